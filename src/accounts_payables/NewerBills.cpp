/*
 * Searches, enters, alters, deletes and settles the rows of CONTASP, where each instalment of a
 * bill is a row of its own. The search rewrites fixed lines of a query owned by the caller, while
 * the writes run as statements in the caller's transaction and leave committing to it. Alteration
 * and deletion put their condition inside the statement itself and then count the rows affected; a
 * count other than one leads to a second look at the table, which only picks the message of the
 * refusal. Deletion and settlement build their log text from the columns the write returns, so the
 * log shows the row that was really touched.
 */
#include "accounts_payables/NewerBills.h"

#include "accounts_payables/BillPaid.h"
#include "accounts_payables/BillSettlement.h"
#include "accounts_payables/CashPosting.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "shell/ActivityLog.h"
#include "shell/U_DM.h"

#include <QDateTime>

namespace accounts_payables {

namespace {

// Lines of the data module's qrPagar that the search writes.
constexpr int kDateLine = 2;
// These are positions in the query's SQL text, so they must move with it: a line added above them
// there would make the search overwrite the wrong one.
constexpr int kSupplierLine = 3;
constexpr int kDocumentLine = 4;
constexpr int kObservationLine = 5;
constexpr int kCompetenceLine = 6;
constexpr int kStateLine = 7;
constexpr int kClassificationLine = 8;
constexpr int kOrderLine = 10;

// Cuts the text to the width given by the caller and turns empty text into null. Blanks alone are
// not empty here, which is why the competence is trimmed before it is passed in.
QVariant textOrNull(const QString& text, int width) {
    return text.isEmpty() ? QVariant() : QVariant(text.left(width));
}

// Same null rule as textOrNull, but long comments go in uncut.
QVariant memoOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

QVariant dateOrNull(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

template <class T>
QVariant optionalValue(const std::optional<T>& value) {
    return value ? QVariant(*value) : QVariant();
}

// The bill's own line of a log entry, as the window shows its fields.
QString billLogText(const db::Statement& st) {
    return QStringLiteral("PLANO DE CONTAS = ") + st.value(0).toString() + QStringLiteral(" - DATA = ")
        + text::dateToStr(st.value(1).toDate()) + QStringLiteral(" - FORNECEDOR = ") + st.value(2).toString()
        + QStringLiteral(" - VENCIMENTO ") + text::dateToStr(st.value(3).toDate()) + QStringLiteral(" - PARCELA = ")
        + st.value(4).toString() + QStringLiteral(" - DOCUMENTO = ") + st.value(5).toString()
        + QStringLiteral(" - VALOR R$ ") + text::formatFloat(QStringLiteral("#0.00"), st.value(6).toDouble())
        + QLatin1Char('.');
}
// The order of these columns is what billLogText reads by position, 0 for PLCON up to 6 for DEBIT;
// change both together. On a delete, returning is what still gives the values once the row is
// gone.
const QString kLoggedColumns = QStringLiteral(" returning PLCON, DTLAN, NOMFOR, PRED, PARC, NUMD, DEBIT");

// Why a conditional write found no bill: gone, or paid meanwhile.
[[noreturn]] void refuseMissed(db::Transaction& tr, int code, const QString& whenPaid) {
    // Runs only after the write has missed, in the same transaction, to tell a bill that is still
    // there but failed the condition from one that no longer exists.
    db::Statement st(tr, QStringLiteral("select 1 from CONTASP where CODIGO = :K"));
    st.bind(QStringLiteral("K"), code);
    st.openCursor();
    const bool present = st.fetch();
    st.closeCursor();
    throw CashPostingRefusal(present ? whenPaid : settlement::billGone);
}

} // namespace

// Each search rewrites all its lines, so no condition of the previous one survives. The query is
// closed before its text changes and opened once every parameter is set.
void searchBills(db::Query& q, const BillSearch& s) {
    q.close();
    // A column name cannot be a bound parameter, so it is joined into the text; it comes from the
    // enum, not from typed text.
    q.sql()[kDateLine] = QStringLiteral(" where ") + billDateColumn(s.dateKind)
        + QStringLiteral(" between :xDataIni and :xDataFim ");
    q.setParam(QStringLiteral("xDataIni"), QDateTime(s.from, QTime(0, 0)));
    // The range runs to the last second of the final day, so a bill stamped 15:30 on that day is
    // still found.
    q.setParam(QStringLiteral("xDataFim"), QDateTime(s.to, QTime(23, 59, 59)));
    // A blank field puts a single space on its line, which removes the condition and its parameter
    // together; the value is therefore bound only when the condition is there. Trimming decides
    // only whether the field counts as filled: the pattern keeps the text as typed, so "abc"
    // becomes "%abc%".
    const auto like = [&q](int line, const QString& text, const QString& condition, const QString& param) {
        const bool on = !text.trimmed().isEmpty();
        q.sql()[line] = on ? condition : QStringLiteral(" ");
        if (on)
            q.setParam(param, QStringLiteral("%") + text + QStringLiteral("%"));
    };
    like(kSupplierLine, s.supplier, QStringLiteral(" and nomfor like :xNomeFor"), QStringLiteral("xNomeFor"));
    like(kDocumentLine, s.document, QStringLiteral(" and NumD like :xDocumento"), QStringLiteral("xDocumento"));
    like(kObservationLine, s.observation, QStringLiteral(" and Hist1 like :xHistorico"), QStringLiteral("xHistorico"));
    like(kCompetenceLine, s.competence, QStringLiteral(" and Competencia like :xCompetencia"),
         QStringLiteral("xCompetencia"));
    // A bill paid in part keeps PC '0' until its whole value is reached, so it is listed among the
    // open ones.
    q.sql()[kStateLine] = s.state == PaymentState::Paid   ? QStringLiteral("  and PC = '1'")
                          : s.state == PaymentState::Open ? QStringLiteral("  and PC = '0'")
                                                          : QStringLiteral(" ");
    q.sql()[kClassificationLine] = classificationCondition(s.classification);
    if (s.classification != Classification::All)
        q.setParam(QStringLiteral("xClassificacao"), classificationValue(s.classification));
    // The key breaks ties, so bills sharing a date or a supplier come in a stable order.
    q.sql()[kOrderLine] = QStringLiteral(" order by ") + orderField(s.order) + QStringLiteral(", Codigo ");
    q.open();
}

void resetBillSearch(db::Query& q) {
    q.close();
    q.sql()[kSupplierLine] = QStringLiteral(" ");
    q.sql()[kDocumentLine] = QStringLiteral(" ");
}

// Entry leaves the switch and takes the final return, so the function has a column for it without
// a case of its own.
QString orderField(BillOrder order) {
    switch (order) {
    case BillOrder::Due: return QStringLiteral("PRED");
    case BillOrder::Payment: return QStringLiteral("DTPAG");
    case BillOrder::Supplier: return QStringLiteral("NOMFOR");
    case BillOrder::Entry: break;
    }
    return QStringLiteral("DTLAN");
}

// Checks the shape only: "03/2024" passes, while "3/2024" is refused for having six characters.
bool competenceValid(const QString& competence) {
    const QString trimmed = competence.trimmed();
    return trimmed.isEmpty() || (trimmed.size() == 7 && trimmed.indexOf(QLatin1Char('/')) == 2);
}

QList<QDate> monthlyDueDates(const QDate& first, int count) {
    QList<QDate> dates;
    if (!first.isValid())
        return dates;
    // Each date is built from the day of the first, not from the date before, so a short month
    // does not pull the later ones down: from 31 January, March is again the 31st. The year turns
    // after month 12: 30 November 2024 is followed by 30 December 2024 and 30 January 2025.
    int month = first.month(), year = first.year();
    for (int k = 1; k <= count; ++k) {
        if (k == 1) {
            dates << first;
            continue;
        }
        if (++month > 12) {
            month = 1;
            ++year;
        }
        dates << TDM::MontaData(first.day(), month, year);
    }
    return dates;
}

QList<int> enterBill(db::Transaction& tr, const NewBill& b, const QList<CostCentre>& centres) {
    if (b.instalments < 1 || b.instalments > kMaxInstalments)
        throw CashPostingRefusal(QStringLiteral("A quantidade de parcelas deve ser igual ou superior a 1 (Um)"));
    // An invalid first date gives an empty list, whose size cannot match a count of at least 1, so
    // the bill is refused before any row is written.
    const QList<QDate> dues = monthlyDueDates(b.firstDue, b.instalments);
    if (dues.size() != b.instalments)
        throw CashPostingRefusal(refusal::invalidDate);
    db::Statement insert(
        tr, QStringLiteral(
                "insert into CONTASP (CODIGO, DTLAN, NUMD, PLCONH, PLCON, HIST, CODFOR, NOMFOR, TITUL, COMPETENCIA, "
                "HISTORICO, DATAD, PEDIDO, FORPGTO, COD_FPGTO, NSEQ, NPAR, PARC, PRED, DEBIT, HIST1, PC) "
                "values (gen_id(GEN_CONTASP_ID, 1), :DTLAN, :NUMD, :PLCONH, :PLCON, :HIST, :CODFOR, :NOMFOR, :TITUL, "
                ":COMPETENCIA, :HISTORICO, :DATAD, :PEDIDO, :FORPGTO, :COD_FPGTO, :NSEQ, :NPAR, :PARC, :PRED, :DEBIT, "
                ":HIST1, '0') returning CODIGO"));
    // The value is not divided: 100.00 in 3 instalments writes three rows with a DEBIT of 100.00
    // each.
    const double value = text::roundMoney(b.value);
    QList<int> codes;
    for (int k = 1; k <= b.instalments; ++k) {
        insert.bind(QStringLiteral("DTLAN"), QDate::currentDate());
        insert.bind(QStringLiteral("NUMD"), textOrNull(b.numd, 10));
        insert.bind(QStringLiteral("PLCONH"), textOrNull(b.classification, 10));
        insert.bind(QStringLiteral("PLCON"), textOrNull(b.plcon, 5));
        insert.bind(QStringLiteral("HIST"), textOrNull(b.planName, 50));
        insert.bind(QStringLiteral("CODFOR"), QString::number(b.supplierCode));
        insert.bind(QStringLiteral("NOMFOR"), textOrNull(b.supplierName, 45));
        insert.bind(QStringLiteral("TITUL"), textOrNull(b.supplierName, 52));
        insert.bind(QStringLiteral("COMPETENCIA"), textOrNull(b.competence.trimmed(), 30));
        insert.bind(QStringLiteral("HISTORICO"), memoOrNull(b.comments));
        insert.bind(QStringLiteral("DATAD"), dateOrNull(b.emission));
        insert.bind(QStringLiteral("PEDIDO"), optionalValue(b.pedido));
        // The name is stored only along with a code, so a bill without a payment form has both
        // columns null.
        insert.bind(QStringLiteral("FORPGTO"), b.formCode ? textOrNull(b.formName, 20) : QVariant());
        insert.bind(QStringLiteral("COD_FPGTO"), optionalValue(b.formCode));
        insert.bind(QStringLiteral("NSEQ"), k);
        insert.bind(QStringLiteral("NPAR"), b.instalments);
        // The second of three instalments reads "2/3". The number k starts at 1 and the list of
        // dates at 0, hence k - 1 below.
        insert.bind(QStringLiteral("PARC"), QStringLiteral("%1/%2").arg(k).arg(b.instalments));
        insert.bind(QStringLiteral("PRED"), dues[k - 1]);
        insert.bind(QStringLiteral("DEBIT"), value);
        insert.bind(QStringLiteral("HIST1"), textOrNull(b.observation, 50));
        insert.execute();
        codes << insert.value(0).toInt();
    }
    // The links need the generated keys, so they are written once every instalment has been
    // inserted.
    linkCostCentres(tr, codes, centres);
    return codes;
}

void alterBill(db::Transaction& tr, int code, const BillChanges& c) {
    // The nothing-paid condition is part of the update, so a payment made after the dialog was
    // opened makes it miss instead of being overwritten. An empty form name binds null, and
    // coalesce then keeps the stored FORPGTO.
    db::Statement st(tr, QStringLiteral("update CONTASP set DTLAN = :DTLAN, PRED = :PRED, DATAD = :DATAD, HIST1 = :HIST1, "
                                        "COMPETENCIA = :COMPETENCIA, NUMD = :NUMD, HISTORICO = :HISTORICO, "
                                        "COD_FPGTO = :COD_FPGTO, FORPGTO = coalesce(:FORPGTO, FORPGTO), "
                                        "DEBIT = :DEBIT, PEDIDO = :PEDIDO where CODIGO = :K and ")
                             + kNothingPaid);
    st.bind(QStringLiteral("DTLAN"), dateOrNull(c.dtlan));
    st.bind(QStringLiteral("PRED"), dateOrNull(c.pred));
    st.bind(QStringLiteral("DATAD"), dateOrNull(c.datad));
    st.bind(QStringLiteral("HIST1"), textOrNull(c.hist1, 50));
    st.bind(QStringLiteral("COMPETENCIA"), textOrNull(c.competencia.trimmed(), 30));
    st.bind(QStringLiteral("NUMD"), textOrNull(c.numd, 10));
    st.bind(QStringLiteral("HISTORICO"), memoOrNull(c.historico));
    st.bind(QStringLiteral("COD_FPGTO"), optionalValue(c.formCode));
    st.bind(QStringLiteral("FORPGTO"), textOrNull(c.formName, 20));
    st.bind(QStringLiteral("DEBIT"), text::roundMoney(c.debit));
    st.bind(QStringLiteral("PEDIDO"), optionalValue(c.pedido));
    st.bind(QStringLiteral("K"), code);
    st.execute();
    if (st.affectedRows() != 1)
        refuseMissed(tr, code, bills::paidCannotAlter);
}

void deleteNewerBill(db::Transaction& tr, int code) {
    db::Statement st(tr, QStringLiteral("delete from CONTASP where CODIGO = :K and ") + kNothingPaid + kLoggedColumns);
    st.bind(QStringLiteral("K"), code);
    st.execute();
    if (st.affectedRows() != 1)
        refuseMissed(tr, code, bills::paidCannotDelete);
    // Only reached when exactly one row was deleted, so the returned columns are there to be read.
    const QString event = QStringLiteral(" - EXCLUSÃO DE CONTAS A PAGAR, ") + billLogText(st);
    // The links go with the bill, so that no cost centre stays held by a bill that is gone.
    db::Statement links(tr, QStringLiteral("delete from PAGARCENTROCUSTO where PAGCODIGO = :K"));
    links.bind(QStringLiteral("K"), code);
    links.execute();
    shell::appendToActivityLog(tr, shell::logEntry(bills::logModule, event));
}

void settleWithoutPayment(db::Transaction& tr, int code) {
    // Only the key is tested, unlike in alteration and deletion, so a bill already paid in part is
    // accepted and its CREDI stays as it was.
    db::Statement st(tr, QStringLiteral("update CONTASP set PC = '1' where CODIGO = :K") + kLoggedColumns);
    st.bind(QStringLiteral("K"), code);
    st.execute();
    // With no condition but the key, a miss means the bill is gone, so both messages are the same.
    if (st.affectedRows() != 1)
        refuseMissed(tr, code, settlement::billGone);
    shell::appendToActivityLog(
        tr, shell::logEntry(bills::logModule, QStringLiteral(" - QUITAÇÃO SEM PAGAMENTO (MODO SUPORTE), ") + billLogText(st)));
}

} // namespace accounts_payables
