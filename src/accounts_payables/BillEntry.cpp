/*
 * Enters, alters, deletes and locks rows of CONTASP in the caller's transaction, which nothing
 * here commits or rolls back. Alteration, deletion and locking carry the condition kNothingPaid in
 * the statement itself, so no payment can slip in between a check and the write. When no row
 * answers, refuseChanged finds out why and throws, before the log line is written. Each row
 * entered, altered or deleted gets one log line in the same transaction, so both are kept or lost
 * together.
 */
#include "accounts_payables/BillEntry.h"

#include "accounts_payables/BillPaid.h"
#include "accounts_payables/CashPosting.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "shell/ActivityLog.h"

#include <cmath>

namespace accounts_payables {

namespace {

QString valueText(double value) { return text::formatFloat(QStringLiteral("0.00"), value); }

void logEvent(db::Transaction& tr, const QString& event) {
    shell::appendActivityLines(tr, entry::logModule, event);
}

// What a bill of the entry is missing when its row is gone or paid: the refusal for the user.
[[noreturn]] void refuseChanged(db::Transaction& tr, int code, const QString& paid) {
    // The caller knows only that no row matched its key and the unpaid condition. Looking for the
    // key alone tells the two causes apart: a row still there was kept out by a payment.
    db::Statement st(tr, QStringLiteral("select count(*) from CONTASP where CODIGO = :K"));
    st.bind(QStringLiteral("K"), code);
    st.openCursor();
    const bool present = st.fetch() && st.value(0).toInt() > 0;
    st.closeCursor();
    throw CashPostingRefusal(present ? paid : QStringLiteral("Esta conta foi excluída em outra estação."));
}

// The columns an entry and an alteration both write from the window's boxes.
void bindBoxes(db::Statement& st, const BillFields& b) {
    // Texts are cut to fixed lengths without a message, HISTORICO excepted. PRED is left to the
    // callers, because each instalment has its own.
    st.bind(QStringLiteral("CODFOR"), QString::number(b.supplierCode));
    st.bind(QStringLiteral("NOME"), b.supplierName.left(45));
    st.bind(QStringLiteral("RECUR"), b.recur.isEmpty() ? QVariant() : QVariant(b.recur.left(30)));
    st.bind(QStringLiteral("PLCON"), b.plcon.left(5));
    st.bind(QStringLiteral("HIST"), b.planDescription.left(50));
    st.bind(QStringLiteral("DTLAN"), b.dtlan);
    st.bind(QStringLiteral("NUMD"), b.numd.left(10));
    st.bind(QStringLiteral("DEBIT"), text::roundMoney(b.value));
    st.bind(QStringLiteral("HIST1"), b.hist1.left(50));
    // A PEDIDO not given is bound as null: the insert stores the null, while the update's coalesce
    // keeps the value already in the row.
    st.bind(QStringLiteral("PEDIDO"), b.pedido ? QVariant(*b.pedido) : QVariant());
    st.bind(QStringLiteral("PLCONH"), b.forma.left(10));
    st.bind(QStringLiteral("HISTORICO"), b.historico);
}

} // namespace

QList<QDate> instalmentDueDates(const QDate& first, int count) {
    QList<QDate> dates;
    // With no valid first date the list is empty, so enterBill writes no row and returns no keys.
    if (!first.isValid())
        return dates;
    int month = first.month();
    int year = first.year();
    for (int k = 0; k < count; ++k) {
        // The day is taken from the first date each time, not from the previous instalment, so a
        // short month does not shorten those after it: 31 January gives 28 February, 31 March, 30
        // April.
        int day = first.day();
        if (month == 2)
            day = qMin(day, 28);
        else if (month == 4 || month == 6 || month == 9 || month == 11)
            day = qMin(day, 30);
        dates << QDate(year, month, day);
        // December passes into January of the next year: three instalments from 30 November end on
        // 30 January.
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return dates;
}

QList<int> enterBill(db::Transaction& tr, const BillFields& b, double instalments) {
    // Rounded to the nearest whole number, halves away from zero: 2.5 gives 3 and 0.4 gives 0.
    // Zero or less yields no due dates, so the loop below does not run.
    const int n = static_cast<int>(std::lround(instalments));
    const QList<QDate> dues = instalmentDueDates(b.due, n);
    // One statement serves all the instalments and is bound again for each. NOME fills both TITUL
    // and NOMFOR, and the key drawn from the generator comes back through returning.
    db::Statement st(tr, QStringLiteral(
        "insert into CONTASP (CODIGO, CONTA, CODFOR, TITUL, RECUR, PLCON, HIST, PRED, NOMFOR, DTLAN, NUMD, DEBIT, HIST1, "
        "PEDIDO, CREDI, PC, PLCONH, HISTORICO, NPAR, NSEQ, PARC) values (gen_id(GEN_CONTASP_ID, 1), ' ', :CODFOR, "
        ":NOME, :RECUR, :PLCON, :HIST, :PRED, :NOME, :DTLAN, :NUMD, :DEBIT, :HIST1, :PEDIDO, 0, '0', :PLCONH, "
        ":HISTORICO, :NPAR, :NSEQ, :PARC) returning CODIGO"));
    QList<int> codes;
    for (int k = 1; k <= dues.size(); ++k) {
        // The value is not divided among the instalments: 300 in 3 instalments writes three rows
        // of 300, with PARC 1/3, 2/3 and 3/3.
        bindBoxes(st, b);
        st.bind(QStringLiteral("PRED"), dues[k - 1]);
        st.bind(QStringLiteral("NPAR"), n);
        st.bind(QStringLiteral("NSEQ"), k);
        st.bind(QStringLiteral("PARC"), QStringLiteral("%1/%2").arg(k).arg(n));
        st.execute();
        codes << st.value(0).toInt();
        logEvent(tr, QStringLiteral("INCLUSÃO DE CONTAS A PAGAR, PLANO DE CONTAS = ") + b.plcon + QStringLiteral(" - DATA = ")
                         + text::dateToStr(b.dtlan) + QStringLiteral(" - FORNECEDOR = ") + b.supplierName
                         + QStringLiteral(" - VENCIMENTO ") + text::dateToStr(dues[k - 1]) + QStringLiteral(" - PARC. ")
                         + QString::number(k) + QLatin1Char('/') + QString::number(n) + QStringLiteral(" - VALOR R$ ")
                         + valueText(b.value) + QLatin1Char('.'));
    }
    return codes;
}

// Changes this one row: other instalments entered with it stay as they are, and so do its own
// NPAR, NSEQ, PARC and TITUL.
void alterBill(db::Transaction& tr, int code, const BillFields& b) {
    // Only while nothing of it is paid, as the row stands now.
    db::Statement st(tr, QStringLiteral(
        "update CONTASP set CONTA = ' ', CODFOR = :CODFOR, NOMFOR = :NOME, RECUR = :RECUR, PLCON = :PLCON, HIST = :HIST, "
        "DTLAN = :DTLAN, PRED = :PRED, NUMD = :NUMD, DEBIT = :DEBIT, HIST1 = :HIST1, "
        "PEDIDO = coalesce(:PEDIDO, PEDIDO), CREDI = 0, PC = '0', PLCONH = :PLCONH, HISTORICO = :HISTORICO "
        "where CODIGO = :K and ") + kNothingPaid);
    bindBoxes(st, b);
    st.bind(QStringLiteral("PRED"), b.due);
    st.bind(QStringLiteral("K"), code);
    st.execute();
    if (st.affectedRows() != 1)
        refuseChanged(tr, code, entry::paidCannotAlter);
    logEvent(tr, QStringLiteral("ALTERAÇÃO DE CONTAS A PAGAR, PLANO DE CONTAS = ") + b.plcon + QStringLiteral(" - DATA = ")
                     + text::dateToStr(b.dtlan) + QStringLiteral(" - FORNECEDOR = ") + b.supplierName
                     + QStringLiteral(" - VENCIMENTO ") + text::dateToStr(b.due) + QStringLiteral(" - DOCUMENTO = ")
                     + b.numd + QStringLiteral(" - VALOR R$ ") + valueText(b.value) + QLatin1Char('.'));
}

void holdUnpaidBill(db::Transaction& tr, int code) {
    db::Statement st(tr, QStringLiteral("select 1 from CONTASP where CODIGO = :K and ") + kNothingPaid
                             + QStringLiteral(" with lock"));
    // The lock lasts until the caller's transaction ends, so no other station can pay or delete
    // the bill before the correction is written.
    st.bind(QStringLiteral("K"), code);
    st.openCursor();
    const bool held = st.fetch();
    st.closeCursor();
    if (!held)
        refuseChanged(tr, code, entry::paidCannotAlter);
}

void deleteBill(db::Transaction& tr, int code) {
    // The returning clause hands back the values of the deleted row itself, so the log tells what
    // was stored, not what a window was showing, and no earlier read is needed.
    db::Statement st(tr, QStringLiteral("delete from CONTASP where CODIGO = :K and ") + kNothingPaid
                             + QStringLiteral(" returning PLCON, DTLAN, NOMFOR, PRED, NUMD, DEBIT"));
    st.bind(QStringLiteral("K"), code);
    st.execute();
    if (st.affectedRows() != 1)
        refuseChanged(tr, code, entry::paidCannotDelete);
    logEvent(tr, QStringLiteral("EXCLUSÃO DE CONTAS A PAGAR, PLANO DE CONTAS = ") + st.value(0).toString()
                     + QStringLiteral(" - DATA = ") + text::dateToStr(st.value(1).toDate())
                     + QStringLiteral(" - FORNECEDOR = ") + st.value(2).toString() + QStringLiteral(" - VENCIMENTO ")
                     + text::dateToStr(st.value(3).toDate()) + QStringLiteral(" - DOCUMENTO = ") + st.value(4).toString()
                     + QStringLiteral(" - VALOR R$ ") + valueText(st.value(5).toDouble()) + QLatin1Char('.'));
}

} // namespace accounts_payables
