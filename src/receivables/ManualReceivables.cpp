/*
 * Inserts, rewrites and deletes hand-entered CONTASR rows inside the caller's transaction. Input
 * passes through check() before an insert or update, and a refusal is thrown as
 * ManualReceivableRefusal. The update and the delete carry their own condition on the stored row,
 * so the test and the write are one statement; when no row matches, refuseUnchanged() finds out
 * why. The orders and days a row touches are collected while the row still shows them, and the
 * commission rows are decided last, once the row has its final state.
 */
#include "receivables/ManualReceivables.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "receivables/CommissionRows.h"
#include "receivables/InstalmentChanges.h"
#include "receivables/ReceiptPosting.h"

#include <QVariant>

namespace receivables {

namespace {

constexpr int kNameWidth = 60;      // CONTASR.CLIENTE
constexpr int kHistoryWidth = 35;   // CONTASR.CONTABIL

// The receivable's columns as they will be written, checked before anything is.
struct Columns {
    int customer = 0;
    QString name;
    int order = 0;
    double value = 0;
};

// Stops at the first problem found, in the order customer, value, dates, order number, so the user
// sees one refusal at a time. It only reads the database.
Columns check(db::Transaction& tr, const ManualReceivable& r) {
    Columns c;
    const QString code = r.customerCode.trimmed();
    if (code.isEmpty())
        throw ManualReceivableRefusal{lanrec::noCustomer, ManualReceivableRefusal::Box::Customer};
    bool ok = false;
    // Text such as "12a" or a number too large for an int fails here and is answered like an
    // unknown customer.
    c.customer = code.toInt(&ok);
    if (!ok)
        throw ManualReceivableRefusal{lanrec::customerNotFound, ManualReceivableRefusal::Box::Customer};
    db::Statement customer(tr, QStringLiteral("select CLI_NOME from CLIENTES where CLI_NUMERO = :C"));
    customer.bind(QStringLiteral("C"), c.customer);
    customer.openCursor();
    if (!customer.fetch())
        throw ManualReceivableRefusal{lanrec::customerNotFound, ManualReceivableRefusal::Box::Customer};
    c.name = customer.value(0).toString().left(kNameWidth);
    customer.closeCursor();
    if (!accounts_payables::isMoneyAmount(r.value))
        throw ManualReceivableRefusal{lanrec::invalidValue, ManualReceivableRefusal::Box::Value};
    c.value = text::roundMoney(r.value);
    // Tested after rounding, because an amount too small to survive it would otherwise be stored
    // as zero.
    if (c.value == 0)
        throw ManualReceivableRefusal{lanrec::invalidValue, ManualReceivableRefusal::Box::Value};
    if (!r.entryDate.isValid())
        throw ManualReceivableRefusal{lanrec::invalidDate, ManualReceivableRefusal::Box::EntryDate};
    if (!r.dueDate.isValid())
        throw ManualReceivableRefusal{lanrec::invalidDate, ManualReceivableRefusal::Box::DueDate};
    // Users held to today's date enter every receivable on it, whatever reached the box.
    if (accounts_payables::postingDateFixed() && r.entryDate != QDate::currentDate())
        throw ManualReceivableRefusal{accounts_payables::refusal::dateLocked};
    const QString order = r.order.trimmed();
    if (!order.isEmpty()) {
        // A blank box skips this and leaves the order at 0, the value stored for a receivable
        // without an order.
        c.order = order.toInt(&ok);
        if (!ok)
            throw ManualReceivableRefusal{lanrec::invalidOrder, ManualReceivableRefusal::Box::Order};
    }
    return c;
}

// Shared by the insert and the update, so both must name exactly these parameters; the update
// binds its key K separately.
void bindColumns(db::Statement& st, const Columns& c, const ManualReceivable& r) {
    st.bind(QStringLiteral("C_VENDA"), c.order);
    st.bind(QStringLiteral("C_CLIENTE"), c.customer);
    st.bind(QStringLiteral("CLIENTE"), c.name);
    st.bind(QStringLiteral("DTLAN"), r.entryDate);
    st.bind(QStringLiteral("DTVEN"), r.dueDate);
    st.bind(QStringLiteral("VALOR_PA"), c.value);
    const QString history = r.history.left(kHistoryWidth);
    // An empty history goes in as null: the insert stores that null, while the update's coalesce
    // takes it as a sign to keep the old CONTABIL.
    st.bind(QStringLiteral("CONTABIL"), history.isEmpty() ? QVariant() : QVariant(history));
}

// Why a conditional write found no row: the receivable received meanwhile, written off, or gone.
[[noreturn]] void refuseUnchanged(db::Transaction& tr, int codigo, const QString& received) {
    // Reads the row again without the condition that failed, to tell the cases apart.
    db::Statement st(tr, QStringLiteral("select coalesce(VALOR_PG, 0), HIST_PGTO from CONTASR where CODIGO = :K"));
    st.bind(QStringLiteral("K"), codigo);
    st.openCursor();
    if (!st.fetch())
        throw ManualReceivableRefusal{lanrec::gone};
    // With VALOR_PG 0 and a settled HIST_PGTO the row was written off; with VALOR_PG 50 it counts
    // as received, settled or not, and the caller's own text is used.
    const bool writtenOff = st.value(0).toDouble() <= 0 && st.value(1).toString() == kSettled;
    st.closeCursor();
    throw ManualReceivableRefusal{writtenOff ? message::writtenOffCannotAlter : received};
}

// Nothing received on it, as stored now.
const QString kNothingReceived = QStringLiteral("coalesce(VALOR_PG, 0) <= 0");
// Nor settled: one written off by its discount alone keeps what its write-off released.
const QString kAlterable = kNothingReceived + QStringLiteral(" and coalesce(HIST_PGTO, '0') <> '1'");

} // namespace

// Looks only for existence, so one row is enough.
bool isOrderCode(db::Transaction& tr, int order) {
    db::Statement st(tr, QStringLiteral("select first 1 CODIGO from MOVIMENTO where CODIGO = :C"));
    st.bind(QStringLiteral("C"), order);
    st.openCursor();
    const bool found = st.fetch();
    st.closeCursor();
    return found;
}

int addManualReceivable(db::Transaction& tr, const ManualReceivable& r) {
    const Columns c = check(tr, r);
    // The key comes from the generator within the insert and is handed back by the returning
    // clause, so it needs no second query.
    db::Statement st(tr, QStringLiteral("insert into CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, "
                                        "VALOR_PA, CONTABIL, VALOR_PG, HIST_PGTO, SEQU, TIPO) "
                                        "values (gen_id(GEN_CONTASR_ID, 1), :C_VENDA, :C_CLIENTE, :CLIENTE, :DTLAN, "
                                        ":DTVEN, :VALOR_PA, :CONTABIL, 0, '0', 0, '0') returning CODIGO"));
    bindColumns(st, c, r);
    st.execute();
    const int codigo = st.value(0).toInt();
    // Must follow the insert, since the days are looked up through the new row's key.
    decideCommissionRows(tr, commissionDaysOf(tr, codigo));
    return codigo;
}

void alterManualReceivable(db::Transaction& tr, int codigo, const ManualReceivable& r) {
    const Columns c = check(tr, r);
    // Read before the update, which may move the row to another order or due date and so hide the
    // ones it leaves.
    const QList<CommissionDay> days = commissionDaysOf(tr, codigo);
    // The condition in the where clause keeps a receipt stored in the meantime from being
    // overwritten by the zero in VALOR_PG. The cast gives the parameter inside coalesce a type,
    // and old.DTVEN returns the due date as it was before this statement.
    db::Statement st(tr, QStringLiteral("update CONTASR set C_VENDA = :C_VENDA, C_CLIENTE = :C_CLIENTE, "
                                        "CLIENTE = :CLIENTE, DTLAN = :DTLAN, DTVEN = :DTVEN, VALOR_PA = :VALOR_PA, "
                                        "CONTABIL = coalesce(cast(:CONTABIL as varchar(35)), CONTABIL), VALOR_PG = 0, HIST_PGTO = '0', "
                                        "SEQU = 0, TIPO = '0' where CODIGO = :K and ")
                             + kAlterable + QStringLiteral(" returning old.DTVEN"));
    bindColumns(st, c, r);
    st.bind(QStringLiteral("K"), codigo);
    st.execute();
    if (st.affectedRows() != 1)
        refuseUnchanged(tr, codigo, lanrec::receivedCannotAlter);
    // The rows that name it stay with it, whatever order it names, and those that showed its due
    // date show the new one.
    carryCommissionRows(tr, codigo, st.value(0).toDate(), r.dueDate);
    // Takes the days from before the change together with those from after it, so both the order
    // left and the order reached are decided again.
    decideCommissionRows(tr, days + commissionDaysOf(tr, codigo));
}

void deleteManualReceivable(db::Transaction& tr, int codigo) {
    // Collected first, because after the delete there is no row left to find them by.
    const QList<CommissionDay> days = commissionDaysOf(tr, codigo);
    // Tests only the amount received, unlike the update, so a row settled with nothing received
    // can be deleted.
    db::Statement st(tr, QStringLiteral("delete from CONTASR where CODIGO = :K and ") + kNothingReceived);
    st.bind(QStringLiteral("K"), codigo);
    st.execute();
    if (st.affectedRows() != 1)
        refuseUnchanged(tr, codigo, lanrec::receivedCannotDelete);
    decideCommissionRows(tr, days);
}

} // namespace receivables
