/*
 * Carries out the changes to one receivable other than receiving money: splitting off a programmed
 * instalment, and changing its payment form, account, due date and amount, comment, charges or
 * printed marks. Each change runs as a callback of inOwnTransaction and writes CONTASR through
 * updateInstalment, so a refusal thrown midway undoes all of it. Those that touch amounts or due
 * dates first call lockInstalment with the reading the caller was shown; the others write by key
 * alone. Splitting and altering also decide the commission rows again before the commit.
 */
#include "receivables/InstalmentChanges.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "receivables/CommissionRows.h"
#include "receivables/ReceiptPosting.h"
#include "shell/ActivityLog.h"
#include "shell/Session.h"

#include <cmath>
#include <functional>

namespace receivables {

namespace {

constexpr int kPaymentFormPosition = 163;
constexpr int kAlterDataPosition = 165;


// One change in a transaction of its own, committed once; started again from the beginning while
// another workstation holds a row it writes.
void inOwnTransaction(db::Database& database, const shell::LockRetry& retry,
                      const std::function<void(db::Transaction&)>& change) {
    // The callback may run several times, so it must work out its results afresh on each run and
    // leave nothing behind outside the transaction that a repeat would count twice.
    shell::retryWhileLocked(retry,
                            QStringLiteral("Não foi possível gravar: outra estação está alterando esta parcela. "
                                           "Nada foi gravado; tente de novo em instantes."),
                            [&] {
                                // Opened inside the retried part, so each attempt has its own
                                // transaction; when the change throws, commit is not reached and
                                // the end action rolls back.
                                db::Transaction tr(database, db::TransactionParams::posting(),
                                                   db::EndAction::Rollback);
                                change(tr);
                                tr.commit();
                            });
}

// Runs a statement on the instalment's row; refused when the row is gone.
void updateInstalment(db::Transaction& tr, int codigo, const QString& set, const QVariantMap& values) {
    // The set text becomes part of the SQL, so callers pass fixed fragments and send the data
    // through values. The name C is taken by the key and must not be used in values.
    db::Statement st(tr, QStringLiteral("update CONTASR set %1 where CODIGO = :C").arg(set));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        st.bind(it.key(), it.value());
    st.bind(QStringLiteral("C"), codigo);
    st.execute();
    // CODIGO picks one row, so any other count means there was nothing to write. The exception
    // leaves the callback and takes the earlier writes of the same transaction with it.
    if (st.affectedRows() != 1)
        throw ReceiptRefusal(message::instalmentGone);
}

} // namespace

InstalmentChanges::InstalmentChanges(db::Database& database, shell::LockRetry retry)
    : database_(database), retry_(retry) {}

// The value may exceed what is unpaid by the settling tolerance and no more. With 100.00 owed and
// 60.00 received, 40.01 passes (10001 < 10001 is false) and 40.02 is refused. The discount is not
// counted here.
void InstalmentChanges::checkProgrammed(const Instalment& i, double value, const QString& paymentForm) {
    if (!accounts_payables::isMoneyAmount(value) || inCents(value) <= 0)
        throw ReceiptRefusal(message::wrongValue, ReceiptRefusal::Focus::Value);
    if (paymentForm.trimmed().isEmpty())
        throw ReceiptRefusal(message::noPaymentForm);
    if (inCents(i.valorPa) + inCents(kSettleTolerance) < inCents(value + i.valorPg))
        throw ReceiptRefusal(message::noBalanceToProgram, ReceiptRefusal::Focus::Value);
}

int InstalmentChanges::program(const Instalment& shown, double value, const QDate& due, const QString& paymentForm) {
    checkProgrammed(shown, value, paymentForm);
    if (!due.isValid())
        throw ReceiptRefusal(message::dueDateRequired, ReceiptRefusal::Focus::DueDate);
    const double amount = text::roundMoney(value);
    int created = 0;
    inOwnTransaction(database_, retry_, [&](db::Transaction& tr) {
        const Instalment i = lockInstalment(tr, shown);
        // The first check refused bad input before a transaction was opened; this one repeats it
        // on the locked instalment and the rounded amount that will really be written.
        checkProgrammed(i, amount, paymentForm);
        // The key is drawn ahead of the insert because it is needed three times: for the new row,
        // for PROGRAMADA on the source, and as the result.
        created = static_cast<int>(shell::drawGenerator(tr, QStringLiteral("GEN_CONTASR_ID")));
        // The new row copies the source inside the database, HIST_PGTO included, so this insert
        // must run before the update below: after it, a source settled by this split would pass
        // '1' on and the new instalment would start out settled. VALOR_PG starts at 0, and ORIGEM
        // keeps the link to the source.
        db::Statement st(tr, QStringLiteral(
            "insert into CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, SEQU, HIST_PGTO, PLCON, CONTABIL, MULTA, "
            "JUROS, CARTORIO, TARIFA, PARCELA, DATAD, DTLAN, DTVEN, VALOR_PA, VALOR_PG, TIPO, FPGTO, ORIGEM) "
            "select :K, C_VENDA, C_CLIENTE, CLIENTE, SEQU, HIST_PGTO, PLCON, CONTABIL, MULTA, JUROS, CARTORIO, "
            "TARIFA, PARCELA, DATAD, :HOJE, :DTVEN, :VALOR, 0, '6', :FPGTO, CODIGO from CONTASR where CODIGO = :C"));
        st.bind(QStringLiteral("K"), created);
        st.bind(QStringLiteral("HOJE"), QDate::currentDate());
        st.bind(QStringLiteral("DTVEN"), due);
        st.bind(QStringLiteral("VALOR"), amount);
        st.bind(QStringLiteral("FPGTO"), paymentForm);
        st.bind(QStringLiteral("C"), i.codigo);
        st.execute();
        // The value split off counts as received on the instalment it came from.
        const bool settled = inCents(i.valorPa) - inCents(i.valorPg + amount) <= 0;
        // Settled by the split, it was not settled by a receipt (VALOR_BAIXA), and says so: once its
        // programmed instalments are deleted, nothing else tells it from a receipt an earlier version
        // wrote. It names the split that settled it: once that one is deleted, the money that was to
        // complete it never comes, whatever its other splits bring.
        QVariantMap values{{QStringLiteral("VALOR"), amount},
                           {QStringLiteral("DTVEN"), due},
                           {QStringLiteral("HIST"), settled ? QVariant(kSettled) : nullWhenEmpty(i.histPgto)}};
        // P is bound only when settled because only then does the statement below contain :P.
        // Settling here allows no tolerance: with 100.00 owed and 60.00 received, a split of 40.00
        // settles the source, and one of 39.99 leaves it open.
        if (settled)
            values.insert(QStringLiteral("P"), created);
        // The sum is made by the database, with coalesce because adding to a null VALOR_PG would
        // give null. DTPGTO takes the due date of the split, not today's date.
        updateInstalment(tr, i.codigo,
                         QStringLiteral("VALOR_PG = round(coalesce(VALOR_PG, 0) + :VALOR, 2), DTPGTO = :DTVEN, "
                                        "HIST_PGTO = :HIST%1")
                             .arg(settled ? QStringLiteral(", VALOR_BAIXA = null, BAIXA_PROGRAMADA = 'S', PROGRAMADA = :P")
                                          : QString()),
                         values);
        // Settled by the split, the source's money is in only when that of its splits is.
        decideCommissionRows(tr, commissionDaysOf(tr, i.codigo));
    });
    return created;
}

bool InstalmentChanges::mayChangePaymentForm() { return shell::userIsAdministratorOrHas(kPaymentFormPosition); }

// Writes the form to the order and to this instalment together. The order's row count is not
// checked, so a receivable without a matching order is still changed; a missing instalment undoes
// the order's change as well.
void InstalmentChanges::changePaymentForm(const Instalment& shown, const QString& paymentForm) {
    if (paymentForm.trimmed().isEmpty())
        throw ReceiptRefusal(message::noPaymentForm);
    inOwnTransaction(database_, retry_, [&](db::Transaction& tr) {
        db::Statement order(tr, QStringLiteral("update MOVIMENTO set TIPO_PGTO = :F where CODIGO = :V"));
        order.bind(QStringLiteral("F"), paymentForm);
        order.bind(QStringLiteral("V"), shown.cVenda);
        order.execute();
        updateInstalment(tr, shown.codigo, QStringLiteral("FPGTO = :F"), {{QStringLiteral("F"), paymentForm}});
    });
}

// Only the account code comes from the caller. Bank and description are copied from CONTAS, so the
// three columns agree, and an unknown account is refused before anything is written.
void InstalmentChanges::assignAccount(const Instalment& shown, const QString& conta) {
    inOwnTransaction(database_, retry_, [&](db::Transaction& tr) {
        db::Statement account(tr, QStringLiteral("select CONTA, BANCO, DESCRI from CONTAS where CONTA = :C"));
        account.bind(QStringLiteral("C"), conta);
        account.openCursor();
        if (!account.fetch())
            throw ReceiptRefusal(accounts_payables::refusal::noAccount);
        // The values are taken out while the cursor still stands on the row, before it is closed.
        const QVariantMap values{{QStringLiteral("CONTA"), account.value(0)},
                                 {QStringLiteral("BANCO"), account.value(1)},
                                 {QStringLiteral("DESCRI"), account.value(2)}};
        account.closeCursor();
        updateInstalment(tr, shown.codigo, QStringLiteral("CONTA = :CONTA, BANCO = :BANCO, DESCRI = :DESCRI"), values);
    });
}

bool InstalmentChanges::mayAlterData() { return shell::userIsAdministratorOrHas(kAlterDataPosition); }

// Two tests, because a row can be settled with VALOR_PG at zero; either state alone bars the
// change.
void InstalmentChanges::checkAlterData(const Instalment& i) {
    if (inCents(i.valorPg) != 0)
        throw ReceiptRefusal(message::somethingReceived);
    if (i.settled())
        throw ReceiptRefusal(message::writtenOffCannotAlter);
}

void InstalmentChanges::alterData(const Instalment& shown, const QDate& due, double value, const QString& paymentForm) {
    checkAlterData(shown);
    if (!due.isValid())
        throw ReceiptRefusal(message::dueDateRequired, ReceiptRefusal::Focus::DueDate);
    // The amount is written as typed, nothing or less included: what is owed may be corrected to
    // a credit, as a receivable entered by hand may be one.
    if (!std::isfinite(value))
        throw ReceiptRefusal(message::wrongValue, ReceiptRefusal::Focus::Value);
    inOwnTransaction(database_, retry_, [&](db::Transaction& tr) {
        const Instalment i = lockInstalment(tr, shown);
        checkAlterData(i);
        // Read while the row still has its old due date. Moving it from 10 May to 10 June needs
        // both days decided, and after the update only the new one could be found from the
        // receivable.
        QList<CommissionDay> days = commissionDaysOf(tr, i.codigo);
        updateInstalment(tr, i.codigo, QStringLiteral("DTVEN = :DTVEN, VALOR_PA = :VALOR, FPGTO = :F"),
                         {{QStringLiteral("DTVEN"), due},
                          {QStringLiteral("VALOR"), text::roundMoney(value)},
                          {QStringLiteral("F"), nullWhenEmpty(paymentForm)}});
        // Comes before the deciding, so that the rows naming this receivable already show the new
        // day when they are looked up. The old date is taken from the locked reading.
        carryCommissionRows(tr, i.codigo, i.dtven, due);
        decideCommissionRows(tr, days + commissionDaysOf(tr, i.codigo));
    });
}

// The log entry is written in the same transaction, so the comment and its trace are kept or
// undone together. An empty comment is stored as null.
void InstalmentChanges::saveComment(const Instalment& shown, const QString& comment) {
    inOwnTransaction(database_, retry_, [&](db::Transaction& tr) {
        updateInstalment(tr, shown.codigo, QStringLiteral("COMENTARIO = :T"), {{QStringLiteral("T"), nullWhenEmpty(comment)}});
        shell::appendToActivityLog(
            tr, shell::logEntry(kLogModule, QStringLiteral("MODIFICAÇÃO DO COMENTÁRIO  - DATA = %1 - CLIENTE = %2-%3.")
                                                .arg(text::dateToStr(QDate::currentDate()))
                                                .arg(shown.cCliente)
                                                .arg(shown.cliente)));
    });
}

// The amounts are replaced, not added to the earlier ones. The discount goes to CARTORIO and so
// lowers balance(): 100.00 owed with 5.00 discount leaves 95.00. HIST_PGTO is not touched, so even
// a discount of the whole amount leaves the instalment open.
void InstalmentChanges::saveFineFeeDiscount(const Instalment& shown, double fine, double fee, double discount) {
    for (const double amount : {fine, fee, discount})
        accounts_payables::moneyAmount(amount);
    inOwnTransaction(database_, retry_, [&](db::Transaction& tr) {
        const Instalment i = lockInstalment(tr, shown);
        updateInstalment(tr, i.codigo, QStringLiteral("MULTA = :M, TARIFA = :T, CARTORIO = :D"),
                         {{QStringLiteral("M"), text::roundMoney(fine)},
                          {QStringLiteral("T"), text::roundMoney(fee)},
                          {QStringLiteral("D"), text::roundMoney(discount)}});
    });
}

// Sets one mark and leaves the other as it was; either is enough for printed(). The fragments hold
// their values as literals, so the map is empty and only the key is bound.
void InstalmentChanges::markPrinted(const Instalment& shown, PrintedDocument document) {
    inOwnTransaction(database_, retry_, [&](db::Transaction& tr) {
        updateInstalment(tr, shown.codigo,
                         document == PrintedDocument::Boleto ? QStringLiteral("IE_B = '1'") : QStringLiteral("IE_D = '1'"),
                         {});
    });
}

} // namespace receivables
