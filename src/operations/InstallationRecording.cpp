#include "operations/InstallationRecording.h"

#include "accounts_payables/CashPosting.h"
#include "operations/OperationRefusal.h"
#include "operations/ReportColumns.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "shell/CommitOrUndo.h"

#include <cmath>


namespace operations {

namespace {

// What the installer's ledger holds for the item: the value and the quantity of its entries, less
// its reversals. The ledger names an item by its order, room and description, as its rows are
// written (cut to their columns).
struct Recorded {
    double value = 0;
    double quantity = 0;
};

Recorded recordedFor(db::Transaction& tr, const InstallationEntry& e) {
    db::Statement st(tr, QStringLiteral("select coalesce(sum(CREDI), 0) as CREDI, coalesce(sum(METRAGEM), 0) as METRAGEM "
                                        "from COMICOLO where CODCOL = :CODCOL and VENDA = :VENDA "
                                        "and coalesce(CLIENTE, '') = :CLIENTE and coalesce(HISTORICO, '') = :HISTORICO"));
    st.bind(QStringLiteral("CODCOL"), e.installer.codigo);
    st.bind(QStringLiteral("VENDA"), e.item.order);
    st.bind(QStringLiteral("CLIENTE"), e.item.ambiente.left(kLedgerClienteWidth));
    st.bind(QStringLiteral("HISTORICO"), e.item.descricao.left(kLedgerHistoricoWidth));
    const QVariantMap sums = st.firstRow();
    return {text::roundMoney(sums.value(QStringLiteral("CREDI")).toDouble()),
            sums.value(QStringLiteral("METRAGEM")).toDouble()};
}

// What a reversal of the entry's quantity takes back of what the installer recorded: the value his
// entries credited for it, at the prices they were recorded at (a price corrected since changes
// nothing of it). The whole of it for all he recorded, its share for part.
double valueToTakeBack(const Recorded& r, const InstallationEntry& e) {
    if (!(e.quantity > 0))
        throw OperationRefusal(kNothingToReverse);
    if (r.quantity <= 0 || e.quantity > r.quantity + kInstallationTolerance)
        throw OperationRefusal(kReversalBeyondRecorded.arg(e.installer.nome.trimmed(),
                                                            text::formatFloat(QStringLiteral("#,0.00"), r.value),
                                                            text::formatFloat(QStringLiteral("#,0.00"), r.quantity)));
    if (e.quantity >= r.quantity - kInstallationTolerance)
        return r.value;
    return text::roundMoney(r.value * e.quantity / r.quantity);
}

// Moves the item by the entry (the signs given) and writes its ledger row, in the caller's
// transaction.
void postEntry(db::Transaction& tr, const InstallationEntry& e, double sign) {
    QString sql = QStringLiteral(
        "update MOVIMENTO1 set MAODEOBRA = round(coalesce(MAODEOBRA, 0) + :VALOR, 2), "
        "METRAGEM = coalesce(METRAGEM, 0) + :QTDE, NOMCOL = :NOMCOL, DTCOL = :DTCOL "
        "where I_VENDAS = :I_VENDAS");
    if (sign > 0)
        sql += QStringLiteral(" and coalesce(METRAGEM, 0) + :QTDE <= coalesce(QTDE, 0) + %1")
                   .arg(kInstallationTolerance);
    db::Statement item(tr, sql);
    item.bind(QStringLiteral("VALOR"), sign * text::roundMoney(e.value));
    item.bind(QStringLiteral("QTDE"), sign * e.quantity);
    item.bind(QStringLiteral("NOMCOL"), e.installer.nome.left(50));
    item.bind(QStringLiteral("DTCOL"), e.date);
    item.bind(QStringLiteral("I_VENDAS"), e.item.key);
    item.execute();
    if (item.affectedRows() != 1) {
        db::Statement exists(tr, QStringLiteral("select 1 from MOVIMENTO1 where I_VENDAS = :I_VENDAS"));
        exists.bind(QStringLiteral("I_VENDAS"), e.item.key);
        exists.openCursor();
        const bool found = exists.fetch();
        exists.closeCursor();
        throw OperationRefusal(found ? kNoInstallationBalance : shell::kWriteFailed);
    }
    LedgerRow row;
    row.venda = e.item.order;
    row.cliente = e.item.ambiente;
    row.historico = e.item.descricao;
    row.data = e.date;
    row.credi = sign * text::roundMoney(e.value);
    row.installer = e.installer;
    row.metragem = sign * e.quantity;
    appendLedgerRow(tr, row);
}

} // namespace

InstallationItem itemAt(db::Query& q) {
    InstallationItem item;
    item.key = static_cast<int>(q.fieldByName(QStringLiteral("I_VENDAS")).asInteger());
    item.order = static_cast<int>(q.fieldByName(QStringLiteral("N_VENDAS")).asInteger());
    item.qtde = numberOf(q, "QTDE");
    item.prCusto = numberOf(q, "PR_CUSTO");
    item.metragem = numberOf(q, "METRAGEM");
    item.maodeobra = numberOf(q, "MAODEOBRA");
    item.ambiente = q.fieldByName(QStringLiteral("AMBIENTE")).asString();
    item.descricao = q.fieldByName(QStringLiteral("DESCRICAO")).asString();
    return item;
}

double remainingValue(const InstallationItem& item) {
    return text::roundMoney(item.qtde * item.prCusto - item.maodeobra);
}

double remainingQuantity(const InstallationItem& item) { return item.qtde - item.metragem; }

double shareOfRemaining(const InstallationItem& item, int percent) {
    return remainingQuantity(item) * percent / 100.0;
}

double valueOf(double quantity, double price) { return text::roundMoney(quantity * price); }

void recordInstallation(db::Database& database, const InstallationEntry& entry) {
    accounts_payables::postInOwnTransaction(database, [&](db::Transaction& tr) { postEntry(tr, entry, 1); });
}

void reverseInstallation(db::Database& database, const InstallationEntry& entry) {
    accounts_payables::postInOwnTransaction(database, [&](db::Transaction& tr) { reverseInstallation(tr, entry); });
}

double reversalValue(db::Database& database, const InstallationEntry& entry) {
    db::Transaction tr(database);
    return valueToTakeBack(recordedFor(tr, entry), entry);
}

void reverseInstallation(db::Transaction& transaction, const InstallationEntry& entry) {
    // The item is held first, so what the installer recorded for it is read as it stands for good:
    // an entry or reversal of the item at another workstation is counted, or waited for.
    db::Statement hold(transaction, QStringLiteral("select I_VENDAS from MOVIMENTO1 where I_VENDAS = :I with lock"));
    hold.bind(QStringLiteral("I"), entry.item.key);
    if (hold.firstRow().isEmpty())
        throw OperationRefusal(shell::kWriteFailed);
    InstallationEntry reversal = entry;
    reversal.value = valueToTakeBack(recordedFor(transaction, entry), entry);
    if (std::abs(reversal.value - text::roundMoney(entry.value)) >= 0.005)
        throw OperationRefusal(kReversalChanged);
    postEntry(transaction, reversal, -1);
}

void correctInstallationItem(db::Database& database, int itemKey, double price, double quantity) {
    accounts_payables::postInOwnTransaction(database, [&](db::Transaction& tr) {
        db::Statement st(tr, QStringLiteral("update MOVIMENTO1 set PR_CUSTO = :PRECO, QTDE = :QTDE where I_VENDAS = :I"));
        st.bind(QStringLiteral("PRECO"), text::roundMoney(price));
        st.bind(QStringLiteral("QTDE"), text::roundMoney(quantity));   // the column keeps two decimals
        st.bind(QStringLiteral("I"), itemKey);
        st.execute();
        if (st.affectedRows() != 1)
            throw OperationRefusal(shell::kWriteFailed);
    });
}

} // namespace operations
