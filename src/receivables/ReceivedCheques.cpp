/*
 * Carries out the changes to received cheques: registering, editing, deleting, recording where one
 * went, writing off, reversing a write-off and marking as compensated. Each operation works in the
 * caller's transaction and throws CashPostingRefusal when the cheque is gone, has changed or may
 * not be altered, so the caller has to roll back on that exception. Operations on a ShownCheque
 * compare the stored row with what the user saw, instead of locking it beforehand. Apart from
 * setCompensated, each change appends an activity log entry after its statement succeeds.
 */
#include "receivables/ReceivedCheques.h"

#include "accounts_payables/CashPosting.h"
#include "receivables/ChequeTransfer.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "shell/ActivityLog.h"

namespace receivables::cheques {

namespace {

using accounts_payables::CashPostingRefusal;

// The module an entry is filed under: the first for insert, update and delete, the second for the
// destination, the third for a write-off and its reversal.
const QString kRegisterModule = QStringLiteral("FINANCEIRO - CADASTRAMENTO DE CHEQUES RECEBIDOS");
const QString kDestinationModule = QStringLiteral("FINANCEIRO - DESTINO DE CHEQUES RECEBIDOS");
const QString kWriteOffModule = QStringLiteral("FINANCEIRO - BAIXA DE CHEQUES RECEBIDOS");

// An empty text is stored as null, and a longer one is cut to the column's width instead of making
// the statement fail.
QVariant textOrNull(const QString& text, int width) {
    return text.isEmpty() ? QVariant() : QVariant(text.left(width));
}

QString todayText() { return text::dateToStr(QDate::currentDate()); }

// Takes the same transaction as the change it describes, so the two are kept or undone together.
void appendLog(db::Transaction& tr, const QString& module, const QString& event) {
    shell::appendToActivityLog(tr, shell::logEntry(module, event));
}

// The event line of the register: what the cheque is, piece by piece.
QString registerEvent(const QString& opening, const ChequeData& c, const QString& dueText, const QString& valueShown) {
    // The texts go in at full length, while bindData cuts them to their columns, so the entry can
    // show more than the row holds. Due date and value arrive as ready text. Without an order the
    // part after "PEDIDO = " stays blank.
    return opening + todayText() + QStringLiteral(" - EMITENTE = ") + QString::number(c.cliente) + QLatin1Char('-') + c.emitente
        + QStringLiteral(" - PEDIDO = ") + (c.pedido ? QString::number(*c.pedido) : QString())
        + QStringLiteral(" - BANCO = ") + c.banco + QLatin1Char('-') + c.nBanco + QStringLiteral(" - AGENCIA = ") + c.agencia
        + QStringLiteral(" C/C = ") + c.conta + QStringLiteral(" - N° CHEQUE = ") + c.documento
        + QStringLiteral(" - VENCIMENTO = ") + dueText + QStringLiteral(" - VALOR = ") + valueShown;
}

// The event line of the destination and write-off windows.
QString chequeEvent(const QString& opening, const ShownCheque& c) {
    return opening + c.documento + QStringLiteral("- DATA = ") + todayText() + QStringLiteral(" - EMITENTE = ") + c.emitente
        + QStringLiteral(" - VALOR = ") + valueText(c.valor);
}

// Binds the parameters that the insert and the update have in common. PEDIDO is left to the
// callers, because the insert always has it and the update only sometimes; a column added here
// must be added to both statements.
void bindData(db::Statement& st, const ChequeData& c) {
    st.bind(QStringLiteral("CLIENTE"), c.cliente);
    st.bind(QStringLiteral("EMITENTE"), textOrNull(c.emitente, 40));
    st.bind(QStringLiteral("BANCO"), textOrNull(c.banco, 5));
    st.bind(QStringLiteral("N_BANCO"), textOrNull(c.nBanco, 30));
    st.bind(QStringLiteral("AGENCIA"), textOrNull(c.agencia, 5));
    st.bind(QStringLiteral("CONTA"), textOrNull(c.conta, 10));
    st.bind(QStringLiteral("DOCUMENTO"), textOrNull(c.documento, 10));
    st.bind(QStringLiteral("VALOR"), text::roundMoney(c.valor));
    st.bind(QStringLiteral("DATA"), c.data);
    st.bind(QStringLiteral("DTVEN"), c.dtven.isValid() ? QVariant(c.dtven) : QVariant());
}

// Runs a conditional update of one cheque; no row means someone else changed it first.
void updateShown(db::Transaction& tr, const QString& sql, const ShownCheque& c, const QVariantMap& values) {
    // The SQL has to name :CODIGO and carry the test on the shown state in its WHERE; values
    // supplies all its other parameters.
    db::Statement st(tr, sql);
    st.bind(values);
    st.bind(QStringLiteral("CODIGO"), c.codigo);
    st.execute();
    // Throwing here keeps the caller from reaching its log call, so a refused change leaves no
    // entry.
    if (st.affectedRows() != 1)
        throw CashPostingRefusal(chequeChanged.arg(c.documento));
}

} // namespace

QString valueText(double valor) { return text::formatFloat(QStringLiteral("##########,0.00"), valor); }

// The key comes from the generator inside the statement and is handed back through RETURNING, so
// two users inserting at once cannot get the same one.
int insertCheque(db::Transaction& tr, const ChequeData& c, const QString& dueText, const QString& valueShown) {
    db::Statement st(tr, QStringLiteral("insert into CHEQUES (CODIGO, CLIENTE, EMITENTE, BANCO, N_BANCO, AGENCIA, CONTA, "
                                        "DOCUMENTO, VALOR, DATA, DTVEN, PEDIDO) values (gen_id(GEN_CHEQUES_ID, 1), :CLIENTE, "
                                        ":EMITENTE, :BANCO, :N_BANCO, :AGENCIA, :CONTA, :DOCUMENTO, :VALOR, :DATA, :DTVEN, "
                                        ":PEDIDO) returning CODIGO"));
    bindData(st, c);
    // A new cheque without an order stores null, unlike updateCheque, which leaves the column
    // alone.
    st.bind(QStringLiteral("PEDIDO"), c.pedido ? QVariant(*c.pedido) : QVariant());
    st.execute();
    const int codigo = st.value(0).toInt();
    appendLog(tr, kRegisterModule,
        registerEvent(QStringLiteral("INCLUSÃO DE CHEQUES NO CADASTRO DE CHEQUES RECEBIDOS - DATA = "), c, dueText, valueShown));
    return codigo;
}

void updateCheque(db::Transaction& tr, int codigo, const ChequeData& c, const QString& dueText, const QString& valueShown) {
    // An empty order field keeps the order the cheque has.
    db::Statement st(tr, QStringLiteral("update CHEQUES set CLIENTE = :CLIENTE, EMITENTE = :EMITENTE, BANCO = :BANCO, "
                                        "N_BANCO = :N_BANCO, AGENCIA = :AGENCIA, CONTA = :CONTA, DOCUMENTO = :DOCUMENTO, "
                                        "VALOR = :VALOR, DATA = :DATA, DTVEN = :DTVEN")
                             + (c.pedido ? QStringLiteral(", PEDIDO = :PEDIDO") : QString())
                             + QStringLiteral(" where CODIGO = :CODIGO"));
    bindData(st, c);
    // Must follow the same test that put ":PEDIDO" into the text above, or the bind would name a
    // parameter the statement does not have.
    if (c.pedido)
        st.bind(QStringLiteral("PEDIDO"), *c.pedido);
    st.bind(QStringLiteral("CODIGO"), codigo);
    st.execute();
    // No row means the cheque was deleted in the meantime. The update does not compare the old
    // contents, so of two edits to the same cheque the later one stands.
    if (st.affectedRows() != 1)
        throw CashPostingRefusal(chequeGone);
    appendLog(tr, kRegisterModule,
        registerEvent(QStringLiteral("ALTERAÇÃO DE CHEQUES NO CADASTRO DE CHEQUES RECEBIDOS - DATA = "), c, dueText, valueShown));
}

void deleteCheque(db::Transaction& tr, int codigo) {
    // RETURNING gives the values of the row as it was deleted, so the log entry describes what was
    // stored and needs no separate read that could be out of date.
    db::Statement st(tr, QStringLiteral("delete from CHEQUES where CODIGO = :CODIGO returning CLIENTE, EMITENTE, PEDIDO, "
                                        "BANCO, N_BANCO, AGENCIA, CONTA, DOCUMENTO, DTVEN, VALOR"));
    st.bind(QStringLiteral("CODIGO"), codigo);
    st.execute();
    if (st.affectedRows() != 1)
        throw CashPostingRefusal(chequeGone);
    ChequeData c;
    c.cliente = st.value(QStringLiteral("CLIENTE")).toInt();
    c.emitente = st.value(QStringLiteral("EMITENTE")).toString();
    // toInt() would turn a null order into 0 and the entry would name an order 0; left unset, it
    // shows blank.
    if (!st.value(QStringLiteral("PEDIDO")).isNull())
        c.pedido = st.value(QStringLiteral("PEDIDO")).toInt();
    c.banco = st.value(QStringLiteral("BANCO")).toString();
    c.nBanco = st.value(QStringLiteral("N_BANCO")).toString();
    c.agencia = st.value(QStringLiteral("AGENCIA")).toString();
    c.conta = st.value(QStringLiteral("CONTA")).toString();
    c.documento = st.value(QStringLiteral("DOCUMENTO")).toString();
    const double valor = st.value(QStringLiteral("VALOR")).toDouble();
    appendLog(tr, kRegisterModule,
        registerEvent(QStringLiteral("EXCLUSÃO DE CHEQUES NO CADASTRO DE CHEQUES RECEBIDOS - DATA = "), c,
                      text::dateToStr(st.value(QStringLiteral("DTVEN")).toDate()),
                      text::formatFloat(QStringLiteral("##,###,##0.00"), valor)));
}

void recordDestination(db::Transaction& tr, const ShownCheque& c, const QString& destino) {
    // The update goes through only if BX and DESTINO are still as shown. IS NOT DISTINCT FROM lets
    // null match null, so a cheque shown without a destination can receive one; if another user
    // has filled it since, no row matches and the change is refused.
    updateShown(tr,
                QStringLiteral("update CHEQUES set DESTINO = :DESTINO where CODIGO = :CODIGO "
                               "and BX is not distinct from :BX and DESTINO is not distinct from :OLD"),
                c, {{QStringLiteral("DESTINO"), destino.left(50)}, {QStringLiteral("BX"), c.bx}, {QStringLiteral("OLD"), c.destino}});
    appendLog(tr, kDestinationModule, chequeEvent(QStringLiteral("INFORMAR O DESTINO DO CHEQUE N° "), c));
}

void writeOff(db::Transaction& tr, const ShownCheque& c, const QDate& day) {
    // "BX is null" lets a cheque be written off once only: a second attempt finds no row and is
    // refused, and the first date in DTBX stays.
    updateShown(tr, QStringLiteral("update CHEQUES set BX = '1', DTBX = :DIA where CODIGO = :CODIGO and BX is null"), c,
                {{QStringLiteral("DIA"), day}});
    appendLog(tr, kWriteOffModule, chequeEvent(QStringLiteral("BAIXA DO CHEQUE N° "), c));
}

QString transferReversalHistory(const QString& documento) {
    return QStringLiteral("ESTORNO DA TRANSFERENCIA DO CHEQUE Nº ") + documento;
}

// A cheque handed to a supplier stays with the bill it paid for as long as that payment stands:
// in hand again, it could be handed on or transferred a second time while the bill stays paid.
void refuseWhileItsBillIsPaid(db::Transaction& tr, const ShownCheque& c) {
    // A cheque with no CODCONTASP joins to no bill and passes. CREDI is rounded to cents before
    // the test, so a residue of 0.004 does not hold the cheque back while 0.01 does.
    db::Statement st(tr, QStringLiteral("select p.CODIGO, p.NOMFOR from CHEQUES c join CONTASP p on p.CODIGO = c.CODCONTASP "
                                        "where c.CODIGO = :CODIGO and round(coalesce(p.CREDI, 0), 2) > 0"));
    st.bind(QStringLiteral("CODIGO"), c.codigo);
    st.openCursor();
    if (!st.fetch())
        return;
    // The message is put together before the cursor closes, while the fetched row can still be
    // read.
    const QString refusal = chequePaysBill.arg(c.documento, st.value(0).toString(), st.value(1).toString().trimmed());
    st.closeCursor();
    throw CashPostingRefusal(refusal);
}

QString supplierHandedTo(const QVariant& destino) {
    static const QString kOlderSettlementPrefix = QStringLiteral("Pgto de ");
    // "Pgto de X" gives "X"; a text without the prefix is only trimmed, and a null destination
    // gives an empty string.
    const QString text = destino.toString();
    return (text.startsWith(kOlderSettlementPrefix) ? text.mid(kOlderSettlementPrefix.size()) : text).trimmed();
}

accounts_payables::CashPostingResult reverseWriteOff(db::Transaction& tr, const ShownCheque& c, const QDate& day,
                                                     bool earlierPaymentReversed) {
    // Has to come before the update, which clears CODCONTASP, the link this check finds the bill
    // by.
    refuseWhileItsBillIsPaid(tr, c);
    // The cheque as stored, from the mark the list showed; a transfer's cash rows come back with it.
    // A cheque an earlier version handed on with no bill comes back only on the user's word.
    db::Statement st(tr, QStringLiteral("update CHEQUES set BX = null, DTBX = null, "
                                        "PRED = case when CODCAIXA_ENTRADA is null then PRED end, "
                                        "CODCAIXA_SAIDA = null, CODCAIXA_ENTRADA = null, CODCONTASP = null, "
                                        "REPASSE_SEM_CONTA = null "
                                        "where CODIGO = :CODIGO and BX = :BX "
                                        "and (REPASSE_SEM_CONTA is distinct from 'S' or :CONFIRMED = 1) "
                                        "returning old.CODCAIXA_SAIDA, old.CODCAIXA_ENTRADA, old.PRED, old.DESTINO"));
    // RETURNING asks for the old values because the update itself empties the two cash keys needed
    // further down. PRED is kept when there was no CODCAIXA_ENTRADA and cleared otherwise, so
    // undoing a transfer also takes away the compensated mark. A null shown BX matches nothing, so
    // a cheque listed as not written off cannot be reversed.
    st.bind(QStringLiteral("CODIGO"), c.codigo);
    st.bind(QStringLiteral("BX"), c.bx);
    st.bind(QStringLiteral("CONFIRMED"), earlierPaymentReversed ? 1 : 0);
    st.execute();
    // No row can mean two things, and this second read tells them apart: if the cheque still has
    // the shown mark and REPASSE_SEM_CONTA is 'S', only the user's confirmation was lacking, and
    // the message names the supplier; otherwise the cheque has changed.
    if (st.affectedRows() != 1) {
        db::Statement stored(tr, QStringLiteral("select DESTINO from CHEQUES where CODIGO = :CODIGO and BX = :BX "
                                                "and REPASSE_SEM_CONTA = 'S'"));
        stored.bind(QStringLiteral("CODIGO"), c.codigo);
        stored.bind(QStringLiteral("BX"), c.bx);
        stored.openCursor();
        const bool unconfirmed = stored.fetch();
        const QString supplier = unconfirmed ? supplierHandedTo(stored.value(0)) : QString();
        stored.closeCursor();
        throw CashPostingRefusal(unconfirmed ? earlierHandOverUnconfirmed.arg(c.documento, supplier)
                                             : chequeChanged.arg(c.documento));
    }
    const QVariant out = st.value(0), in = st.value(1);
    accounts_payables::CashPostingResult back;
    if (!out.isNull() && !in.isNull()) {
        // Back the way it went: from the account credited into the account debited, by the amount
        // the transfer moved.
        db::Statement rows(tr, QStringLiteral("select CONTA, coalesce(CREDI, 0) from CAIXA where CODIGO = :K"));
        // Runs the one statement for either key, closing the cursor between uses. A key whose
        // CAIXA row no longer exists stops the reversal; the cheque has already been updated by
        // then, so the caller's rollback must restore it.
        auto row = [&](const QVariant& key) {
            rows.bind(QStringLiteral("K"), key);
            rows.openCursor();
            if (!rows.fetch())
                throw CashPostingRefusal(transferNotRecorded.arg(c.documento));
            const std::pair<QString, double> r{rows.value(0).toString(), rows.value(1).toDouble()};
            rows.closeCursor();
            return r;
        };
        const auto from = row(out);
        const auto into = row(in);
        // If 500 went from account A to account B, "from" is A and "into" is B, and 500 now goes
        // from B to A. The amount is the CREDI of the entry row; the exit row supplies only its
        // account.
        back = accounts_payables::CashPosting(tr).transfer(
            {into.first, from.first, day, into.second, transferReversalHistory(c.documento), c.documento, {}});
    } else if (st.value(2).toString() == QLatin1String("1")
               && st.value(3).toString().startsWith(kTransferDestinationPrefix)) {
        // Reached when at least one cash key is missing although PRED and the destination text say
        // the cheque was transferred. With no pair of rows to reverse, going on would free the
        // cheque and leave the money in the other account.
        throw CashPostingRefusal(transferNotRecorded.arg(c.documento));
    }
    // When there was no transfer to undo, back is returned as it was default-constructed.
    appendLog(tr, kWriteOffModule, chequeEvent(QStringLiteral("EXTORNO DE BAIXA DO CHEQUE N° "), c));
    return back;
}

void setCompensated(db::Transaction& tr, const ShownCheque& c, bool compensated) {
    // Both directions require PRED to be as shown and not yet in the wanted state, so marking a
    // compensated cheque again, or clearing one that is not, matches no row and is refused.
    // Marking uses IS NOT DISTINCT FROM because the shown PRED is usually null then; clearing can
    // use "=", as it only applies to '1'.
    updateShown(tr,
                compensated ? QStringLiteral("update CHEQUES set PRED = '1' where CODIGO = :CODIGO "
                                             "and PRED is not distinct from :PRED and PRED is distinct from '1'")
                            : QStringLiteral("update CHEQUES set PRED = null where CODIGO = :CODIGO and PRED = '1' "
                                             "and PRED = :PRED"),
                c, {{QStringLiteral("PRED"), c.pred}});
}

} // namespace receivables::cheques
