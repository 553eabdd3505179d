/*
 * Writes the money of a period as a flat run of lines, each handed to the caller's write function
 * as soon as it is made. A Writer holds the transaction and the period's bind values for one call;
 * each section opens its own query, sums while it fetches, closes the cursor and then writes its
 * total. The receipts' total goes from received() into paid(), which prints the difference, so
 * those two run in that order. Nothing is kept between calls.
 */
#include "reports/FinancialMovement.h"

#include "platform/db/Statement.h"
#include "platform/text/Format.h"
#include "reports/PeriodReport.h"
#include "reports/WorkRows.h"
#include "shell/ChartCodeSql.h"

#include <QVariantMap>

namespace reports {

namespace {

// put() cuts each line's text to this length, so a longer text loses its end.
constexpr int kTextWidth = 150;   // X_MOVDIA.HISTORICO
const QString kInstalmentAmount = QStringLiteral("#########,0.00");

// The section texts carry accents in UTF-8; reading them as Latin-1 would garble them.
QString closing(const char* text) { return indented(38, QString::fromUtf8(text)); }

// The period's orders, each followed by its instalments (none: one row with no instalment), with
// the payment form an instalment names, when it names one by its number.
QString ordersWithInstalments() {
    // The left joins keep an order without instalments and an instalment without a payment form.
    // Sorting by M.CODIGO within the date keeps the rows of one order together, which orders()
    // needs to see where the next one begins. The columns are read by position, from 0 to 10, in
    // orders() and instalment(), so a change to this list must be carried over there.
    return QStringLiteral(
               "SELECT M.CODIGO, M.DATA, M.CODCLI, M.NOMCLI, M.VALOR, R.C_VENDA, R.SEQU, R.DTVEN, R.VALOR_PA, F.DESCRI, "
               "F.CODIGO FROM MOVIMENTO M LEFT JOIN CONTASR R ON R.C_VENDA = M.CODIGO "
               "LEFT JOIN TABDESH F ON F.CODIGO = %1 "
               "WHERE M.TIPO = '2' AND M.DATA >= :D1 AND M.DATA <= :D2 ORDER BY M.DATA, M.CODIGO, R.DTLAN, R.CODIGO")
        .arg(wholeNumberOf(QStringLiteral("R.FPGTO")));
}

// Received: the codes between the transfers' 0000 and the expenses' 5000, compared as numbers.
const QString kReceived = QStringLiteral(
    "SELECT DTLAN, CONTA, HIST, CREDI, DEBIT FROM CAIXA WHERE DTLAN >= :D1 AND DTLAN <= :D2 "
    "AND %1 AND %2 ORDER BY DTLAN, CODIGO")
                              .arg(shell::chartCodeAbove(QStringLiteral("PLCON"), 0),
                                   shell::chartCodeBelow(QStringLiteral("PLCON"), 5000));

// One row per expense code: the net of its cash rows and the name of its account (the first by
// key when several accounts share the code; none when no account has it).
const QString kPaid = QStringLiteral(
    "SELECT C.PLCON, SUM(COALESCE(C.DEBIT, 0) - COALESCE(C.CREDI, 0)), "
    "(SELECT FIRST 1 T.DESCRI FROM TABDES T WHERE T.PLCON = C.PLCON ORDER BY T.CODIGO) "
    "FROM CAIXA C WHERE C.DTLAN >= :D1 AND C.DTLAN <= :D2 AND %1 GROUP BY C.PLCON ORDER BY %2")
                          .arg(shell::chartCodeAbove(QStringLiteral("C.PLCON"), 5000),
                               shell::chartCodeOrder(QStringLiteral("C.PLCON")));

// Keeps references to the transaction and to the caller's write function, so both must outlive it.
// The period becomes bind values once, and the three dated queries share them.
class Writer {
public:
    Writer(db::Transaction& transaction, const Period& period, const std::function<void(const MovementLine&)>& write)
        : transaction_(transaction), values_(periodValues(period)), write_(write) {}

    // Breaks on the order's code: the first row of an order writes the order's line and adds its
    // value, and every row that has an instalment writes a text line under it. An order of 300,00
    // in three instalments comes back as three rows but adds 300,00 to the total once.
    void orders() {
        heading(25, "*** R E L A Ç Ã O     D E     P E D I D O S     F E C H A D O S     N O     P E R Í O D O *** ");
        double total = 0;
        db::Statement st(transaction_, ordersWithInstalments());
        open(st);
        QVariant order;
        // Null until the first order, so no blank line goes before that one, and a period without
        // orders gets no closing blank line after the loop.
        while (st.fetch()) {
            if (st.value(0) != order) {
                if (!order.isNull())
                    spacer();
                order = st.value(0);
                const double value = st.value(4).toDouble();
                total += value;
                MovementLine line;
                line.date = st.value(1).toDate();
                line.text = QStringLiteral("Pedido: ") + order.toString() + QStringLiteral("  -  ") + st.value(2).toString() +
                            QLatin1Char('-') + st.value(3).toString();
                line.credit = value;
                put(line);
            }
            // Column 5 is the join's own key, R.C_VENDA, so it is null only when the order has no
            // instalment.
            if (!st.value(5).isNull())
                text(instalment(st));
        }
        st.closeCursor();
        if (!order.isNull())
            spacer();
        closeSection("VALOR TOTAL DOS PEDIDOS DO PERÍODO.................: R$", total);
    }

    // Returns credits less debits over the period, which paid() needs for its difference.
    double received() {
        heading(25, "*** R E L A Ç Ã O     D E     V A L O R E S      R E C E B I D O S     N O     P E R Í O D O *** ");
        double total = 0;
        db::Statement st(transaction_, kReceived);
        open(st);
        while (st.fetch()) {
            const double credit = st.value(3).toDouble(), debit = st.value(4).toDouble();
            MovementLine line;
            line.date = st.value(0).toDate();
            line.text = QStringLiteral("CONTA:  ") + st.value(1).toString() + QStringLiteral("  -  ") + st.value(2).toString();
            // A row without a positive credit shows its debit as a negative credit: credit 0 and
            // debit 50 print -50,00 and lower the total by 50. When both are zero, 0.0 - 0.0 gives
            // a plain zero, where -debit would give a negative one.
            line.credit = credit > 0 ? credit : 0.0 - debit;   // never a "-0,00"
            put(line);
            total += credit - debit;
        }
        st.closeCursor();
        closeSection("VALOR TOTAL DOS RECEBIMENTOS...........................: R$", total);
        return total;
    }

    // The database has already netted each expense code, so one fetched row is one printed line.
    // With 1000 received and 1200 paid, the difference line shows -200.
    void paid(double received) {
        heading(29, "*** R E L A Ç Ã O     D E     V A L O R E S      P A G O S     N O     P E R Í O D O *** ");
        double total = 0;
        db::Statement st(transaction_, kPaid);
        open(st);
        while (st.fetch()) {
            MovementLine line;
            line.account = st.value(0).toString();
            line.text = QStringLiteral("DESP.:") + st.value(2).toString();
            line.debit = st.value(1).toDouble();
            total += *line.debit;
            put(line);
        }
        st.closeCursor();
        closeSection("VALOR TOTAL DOS PAGAMENTOS....................................: R$", total);
        totalLine(closing("DIFERENÇA ENTRE RECEBIDO E PAGO............................: R$"), received - total);
        spacer();
        rule();
    }

    // Takes the balances as they stand when the report runs, whatever the period. The query has no
    // :D1 or :D2, so the cursor is opened directly and not through open().
    void accounts() {
        spacer();
        text(closing("SALDO DAS CONTAS"));
        spacer();
        double total = 0;
        db::Statement st(transaction_, QStringLiteral("SELECT CONTA, DESCRI, SALDO FROM CONTAS ORDER BY CONTA"));
        st.openCursor();
        while (st.fetch()) {
            MovementLine line;
            line.text = QStringLiteral("CONTA:  ") + st.value(0).toString() + QStringLiteral("  -  ") + st.value(1).toString();
            line.debit = st.value(2).toDouble();
            total += *line.debit;
            put(line);
        }
        st.closeCursor();
        spacer();
        totalLine(closing("VALOR TOTAL DOS SALDO DAS CONTAS........................: R$"), total);
        spacer();
        rule();
    }

private:
    QString instalment(const db::Statement& st) const {
        const QString due = text::dateToStr(st.value(7).toDate());
        const QString amount = text::formatFloat(kInstalmentAmount, st.value(8).toDouble());
        // Column 10 is the payment form's own code, null when the join found no form. Such an
        // instalment prints as number 0 and ENTRADA, whatever its SEQU holds; a form found with a
        // null description still takes the first branch.
        if (!st.value(10).isNull())
            return indented(18, QStringLiteral("- Parc: ")) + st.value(6).toString() + QStringLiteral("    Vcto: ") + due +
                   QStringLiteral("    Valor: R$ ") + amount + QStringLiteral("      Forma Pgto = ") + st.value(9).toString();
        return indented(18, QStringLiteral("- Parc: 0    Vcto: ")) + due + QStringLiteral("    Valor: R$ ") + amount +
               QStringLiteral("        Forma Pgto = ENTRADA");
    }

    void open(db::Statement& st) {
        bindValues(st, values_);
        st.openCursor();
    }
    // Every line leaves through here. It is taken by value, so the cut works on a copy of its own.
    void put(MovementLine line) {
        line.text.truncate(kTextWidth);
        write_(line);
    }
    void text(const QString& text) {
        MovementLine line;
        line.text = text;
        put(line);
    }
    // A default MovementLine has no date, no text and no amounts, which makes a blank line.
    void spacer() { put({}); }
    void rule() { text(QString(107, QLatin1Char('='))); }
    void heading(int indent, const char* text) {
        // The parameter hides the method of the same name, so the call needs this->.
        this->text(indented(indent, QString::fromUtf8(text)));
        spacer();
    }
    void totalLine(const QString& text, double value) {
        MovementLine line;
        line.text = text;
        // Totals go in the balance column, apart from the credits and debits of the rows they sum.
        line.balance = value;
        put(line);
    }
    void closeSection(const char* text, double value) {
        totalLine(closing(text), value);
        spacer();
        rule();
        spacer();
    }

    db::Transaction& transaction_;
    QVariantMap values_;
    const std::function<void(const MovementLine&)>& write_;
};

} // namespace

void financialMovement(db::Transaction& transaction, const Period& period, bool listAccounts,
                       const std::function<void(const MovementLine&)>& write, const std::function<void()>& step) {
    auto stepped = [&] {
        // step is empty by default, and calling an empty std::function throws.
        if (step)
            step();
    };
    Writer writer(transaction, period, write);
    writer.orders();
    stepped();
    const double received = writer.received();
    stepped();
    writer.paid(received);
    stepped();
    if (listAccounts)
        writer.accounts();
    // Runs even when the accounts are left out, so a call always makes kFinancialMovementSections
    // steps and a gauge set to that count reaches its end.
    stepped();
}

} // namespace reports
