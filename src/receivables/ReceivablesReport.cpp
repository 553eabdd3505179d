/*
 * Turns the choices of a receivables run into SQL and fills the per-user work tables that its
 * output is read from. A ReceivablesFilter becomes statement text plus named values, and a few
 * shared helpers supply the date column, the condition and the customer-name test, so that each
 * placeholder in the text has its value. markSpecialCustomers has to run before the selection is
 * opened, because selectionOf leaves out rows with T_ESP set. clearWorkRows has to run before
 * either writer, because both only insert. spreadsheetSelect then reads back what the writers
 * stored, including the dates kept as text.
 */
#include "receivables/ReceivablesReport.h"

#include "accounts_payables/SituationFigures.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "reports/WorkRows.h"

#include <QHash>
#include <QStringList>

namespace receivables {

namespace {

// The result always carries the two-character prefix "R.", the alias of CONTASR in selectionOf.
// markSpecialCustomers cuts exactly those two characters off, so a longer alias would break it.
// Due leaves the switch and shares the final return, which also covers a value outside the enum.
const char* periodColumn(PeriodDate date) {
    switch (date) {
    case PeriodDate::Entry: return "R.DTLAN";
    case PeriodDate::Payment: return "R.DTPGTO";
    case PeriodDate::Due: break;
    }
    return "R.DTVEN";
}

// The terms of the condition, as the report has always chosen them: "Recebidas" asks for an amount
// received in some combinations and for a payment date in the others.
QStringList conditionTerms(const ReceivablesFilter& f) {
    // The placeholders :CLIENTE and :FPGTO appear here only under byCustomer or byPaymentForm, and
    // selectionOf binds them under the same tests in the same order. When both flags are set the
    // customer wins in both places; changing one side alone would leave a placeholder without a
    // value.
    const QString customer = QStringLiteral("R.C_CLIENTE = :CLIENTE");
    const QString form = QStringLiteral("R.FPGTO = :FPGTO");
    const QString paid = QStringLiteral("R.DTPGTO IS NOT NULL");
    const QString amountReceived = QStringLiteral("R.VALOR_PG > 0");
    QStringList terms;
    switch (f.condition) {
    case Condition::Open: terms << QStringLiteral("R.HIST_PGTO <> '1'"); break;
    case Condition::Settled: terms << QStringLiteral("R.HIST_PGTO = '1'"); break;
    case Condition::All: break;
    case Condition::Received:
        // Received returns its complete list from inside the switch, so the customer and form
        // terms after it serve only the other conditions. For example, by payment form with the
        // Payment date gives "VALOR_PG > 0" and the form, while the same choice with the Due date
        // gives "DTPGTO IS NOT NULL" and the form.
        if (f.byCustomer)
            return {customer, paid};
        if (f.byPaymentForm)
            return {f.date == PeriodDate::Payment ? amountReceived : paid, form};
        return {f.date == PeriodDate::Due ? amountReceived : paid};
    }
    if (f.byCustomer)
        terms << customer;
    else if (f.byPaymentForm)
        terms << form;
    return terms;
}

// The customer list of the window: every customer, or those whose name holds the typed text.
QString inCustomerList(const QString& name, const std::optional<QString>& typed) {
    // :NOME is in the text only when a name was typed, which is the same test periodAndList uses
    // to supply its value. A null name satisfies neither form, so a row joined to no customer is
    // never counted as being in the list.
    return typed ? QStringLiteral("UPPER(%1) LIKE :NOME").arg(name) : QStringLiteral("%1 IS NOT NULL").arg(name);
}

// Supplies the values for both the period and inCustomerList, so a statement using these must
// contain :D1 and :D2, and :NOME exactly when customerName is set. The name is upper-cased to meet
// the UPPER() in the SQL: "ana" is bound as "%ANA%".
QVariantMap periodAndList(const ReceivablesFilter& f) {
    QVariantMap values{{QStringLiteral("D1"), f.period.from}, {QStringLiteral("D2"), f.period.to}};
    if (f.customerName)
        values.insert(QStringLiteral("NOME"), QLatin1Char('%') + text::upperAsDatabase(*f.customerName) + QLatin1Char('%'));
    return values;
}

// A text cut to its column.
QVariant fitted(const QString& text, int size) { return text.isEmpty() ? QVariant() : QVariant(text.left(size)); }

// Stores a day as text, because the work table keeps its dates that way; spreadsheetSelect
// converts them back. A null date stays null instead of becoming the text of an invalid day.
QVariant dayOrNull(const db::Field& field) {
    return field.isNull() ? QVariant() : QVariant(text::dateToStr(field.asDate()));
}

} // namespace

BoundSql selectionOf(const ReceivablesFilter& f, const std::optional<QString>& seller) {
    BoundSql out;
    out.values = periodAndList(f);
    const QString column = QString::fromLatin1(periodColumn(f.date));
    // Both ends of the period are included. An instalment whose chosen date is null fails the
    // comparisons, so with the Payment date unpaid instalments drop out whatever the condition.
    QStringList where{column + QStringLiteral(" >= :D1"), column + QStringLiteral(" <= :D2")};
    where << conditionTerms(f) << QStringLiteral("R.T_ESP IS NULL");
    // A null customer or payment form is still bound, as null. Since "= NULL" is never true in
    // SQL, the run then lists nothing rather than everything.
    if (f.byCustomer)
        out.values.insert(QStringLiteral("CLIENTE"), f.customer);
    else if (f.byPaymentForm)
        out.values.insert(QStringLiteral("FPGTO"), f.paymentForm.isNull() ? QVariant() : QVariant(f.paymentForm.toString()));
    // These tests on M turn the left join to MOVIMENTO into a required match: an instalment with
    // no order has a null VENDEDOR and is dropped from a seller run.
    if (seller) {
        where << QStringLiteral("M.VENDEDOR = :VENDEDOR") << QStringLiteral("M.TIPO = '2'");
        out.values.insert(QStringLiteral("VENDEDOR"), *seller);
    }
    // Received without a seller is ordered by payment date and ignores the sort choice; a seller
    // run keeps the chosen due or entry order. R.CODIGO follows in the ORDER BY, so instalments of
    // the same day come out in a fixed order.
    QString order = f.sort == SortDate::Due ? QStringLiteral("R.DTVEN") : QStringLiteral("R.DTLAN");
    if (f.condition == Condition::Received && !seller)
        order = QStringLiteral("R.DTPGTO");
    // The customer-name test sits in a CASE, not in the WHERE, so it only decides whether
    // NOME_LISTA is filled and never removes an instalment. TABDESH.CODIGO is cast to text so that
    // the join with FPGTO compares texts, and an FPGTO that is not a number simply finds no form.
    out.sql = QStringLiteral(
                  "SELECT R.CODIGO, R.C_VENDA, R.C_CLIENTE, R.CLIENTE, R.CONTABIL, R.DTLAN, R.DTVEN, R.DTPGTO,\n"
                  " R.VALOR_PA, R.VALOR_PG, R.JUROS, R.CARTORIO, R.TARIFA, R.FPGTO, R.HIST_PGTO, R.IE_B, R.IE_D,\n"
                  " M.CODIGO AS MOV_CODIGO, M.VENDEDOR AS MOV_VENDEDOR, M.TIPO_PGTO AS MOV_TIPO_PGTO,\n"
                  " C.CLI_NOME, CASE WHEN %1 THEN C.CLI_NOME END AS NOME_LISTA, T.CODIGO AS FORMA_CODIGO, T.DESCRI AS FORMA\n"
                  "FROM CONTASR R\n"
                  "LEFT JOIN MOVIMENTO M ON M.CODIGO = R.C_VENDA\n"
                  "LEFT JOIN CLIENTES C ON C.CLI_NUMERO = R.C_CLIENTE\n"
                  "LEFT JOIN TABDESH T ON CAST(T.CODIGO AS VARCHAR(11)) = R.FPGTO\n"
                  "WHERE %2\n"
                  "ORDER BY %3, R.CODIGO")
                  .arg(inCustomerList(QStringLiteral("C.CLI_NOME"), f.customerName),
                       where.join(QStringLiteral(" AND ")), order);
    return out;
}

quint64 markSpecialCustomers(db::Transaction& transaction, const ReceivablesFilter& f) {
    // The UPDATE gives CONTASR no alias, so "R.DTVEN" has to become "DTVEN".
    const QString column = QString::fromLatin1(periodColumn(f.date)).mid(2);
    // The T_ESP inside the subquery is the customer's, the outer one the instalment's. IS DISTINCT
    // FROM also lets a null T_ESP through, which a plain <> would skip, leaving unmarked rows
    // unmarked. Only the date, the period and the typed name of the filter count here; condition,
    // customer and payment form do not narrow the marking.
    return reports::execute(transaction,
                            QStringLiteral("UPDATE CONTASR SET T_ESP = 'X'\n"
                                           "WHERE %1 >= :D1 AND %1 <= :D2 AND T_ESP IS DISTINCT FROM 'X'\n"
                                           " AND C_CLIENTE IN (SELECT CLI_NUMERO FROM CLIENTES\n"
                                           "  WHERE T_ESP = 'X' AND %2)")
                                .arg(column, inCustomerList(QStringLiteral("CLI_NOME"), f.customerName)),
                            periodAndList(f));
}

QString reportTitle(PeriodDate date, Condition condition, const QString& from, const QString& to) {
    // Received has one title for all three dates, so date is not looked at. Otherwise the title
    // joins two parts: Settled with Entry gives "CONTAS RECEBIDAS COM DATA DE LANÇAMENTO ENTRE:"
    // followed by the two dates.
    if (condition == Condition::Received)
        return QStringLiteral("VALORES RECEBIDOS NO PERÍODO DE:  ") + from + QStringLiteral("  ATÉ  ") + to;
    const QString what = condition == Condition::Settled ? QStringLiteral("CONTAS RECEBIDAS")
                         : condition == Condition::All   ? QStringLiteral("CONTAS A RECEBER E RECEBIDAS")
                                                         : QStringLiteral("CONTAS A RECEBER");
    const QString by = date == PeriodDate::Entry     ? QStringLiteral("DATA DE LANÇAMENTO")
                       : date == PeriodDate::Payment ? QStringLiteral("DATA DE PAGAMENTO")
                                                     : QStringLiteral("VENCIMENTO");
    return what + QStringLiteral(" COM ") + by + QStringLiteral(" ENTRE:  ") + from + QStringLiteral("  E  ") + to;
}

ReceivablesFigures receivablesFigures(db::Transaction& transaction, const reports::Period& period, const QDate& today,
                                      double dailyRate) {
    ReceivablesFigures f;
    // Spreads one set of figures over four results. Due and overdue share openRows because the
    // overdue amount is worked out while reading the open instalments; the row count of overdue is
    // therefore not the number of instalments past due.
    auto fill = [](const accounts_payables::ReceivableFigures& r, Figure& due, Figure& overdue, Figure& received,
                   Figure& total) {
        due = {r.open(), r.openRows};
        overdue = {r.overdue, r.openRows};
        received = {r.received, r.receivedRows};
        total = {r.total(), r.allRows};
    };
    fill(accounts_payables::receivableFiguresOf(transaction, accounts_payables::Period{period.from, period.to}, today,
                                                dailyRate),
         f.dueInPeriod, f.overdueInPeriod, f.receivedInPeriod, f.totalInPeriod);
    // std::nullopt in place of a period asks for the position of all instalments, with the same
    // day and rate as the first call so that the two sets can be compared.
    fill(accounts_payables::receivableFiguresOf(transaction, std::nullopt, today, dailyRate), f.dueAll, f.overdueAll,
         f.receivedAll, f.totalAll);
    return f;
}

// Both tables are shared between users and told apart by USUARIO alone, so the deletes must keep
// that condition. Without this call a new run would add its rows to those of the previous one.
void clearWorkRows(db::Transaction& transaction, int user) {
    const QVariantMap values{{QStringLiteral("USUARIO"), user}};
    reports::execute(transaction, QStringLiteral("DELETE FROM X_RELCTAR WHERE USUARIO = :USUARIO"), values);
    reports::execute(transaction, QStringLiteral("DELETE FROM X_MOVDESP1 WHERE USUARIO = :USUARIO"), values);
}

void writeInstalmentRows(db::Transaction& transaction, db::Query& selection, RunKind kind, int user,
                         const std::function<void()>& step) {
    db::Statement row(transaction,
                      QStringLiteral("INSERT INTO X_RELCTAR (CODIGO, C_VENDA, CLIENTE, DT_VENDA, DT_VENCIMENTO, "
                                     "DT_PAGAMENTO, VL_PARCELA, VL_PAGO, ABERTO, USUARIO, FPGTO) "
                                     "VALUES (GEN_ID(GEN_X_RELCTAR_ID, 1), :C_VENDA, :CLIENTE, :DT_VENDA, :DT_VENCIMENTO, "
                                     ":DT_PAGAMENTO, :VL_PARCELA, :VL_PAGO, :ABERTO, :USUARIO, :FPGTO)"));
    // The open amount of each payment form, by its code as text; "" gathers what names no form.
    QHash<QString, double> open;
    // Takes the open amount of the instalments joined to no TABDESH row; it becomes the "9999" row
    // at the end.
    double manual = 0;
    // The fields are looked up once and then read again on each pass, where they give the values
    // of the row the selection stands on.
    const db::Field& codigoVenda = selection.fieldByName(QStringLiteral("C_VENDA"));
    const db::Field& cliente = selection.fieldByName(QStringLiteral("CLIENTE"));
    const db::Field& listed = selection.fieldByName(QStringLiteral("NOME_LISTA"));
    const db::Field& dtlan = selection.fieldByName(QStringLiteral("DTLAN"));
    const db::Field& dtven = selection.fieldByName(QStringLiteral("DTVEN"));
    const db::Field& dtpgto = selection.fieldByName(QStringLiteral("DTPGTO"));
    const db::Field& valorPa = selection.fieldByName(QStringLiteral("VALOR_PA"));
    const db::Field& valorPg = selection.fieldByName(QStringLiteral("VALOR_PG"));
    const db::Field& cartorio = selection.fieldByName(QStringLiteral("CARTORIO"));
    const db::Field& fpgto = selection.fieldByName(QStringLiteral("FPGTO"));
    const db::Field& formaCodigo = selection.fieldByName(QStringLiteral("FORMA_CODIGO"));
    const db::Field& forma = selection.fieldByName(QStringLiteral("FORMA"));
    // The user is bound once for all the inserts; the loop rebinds each of the other parameters on
    // every pass, so no value carries over from the previous instalment.
    row.bind(QStringLiteral("USUARIO"), user);
    for (selection.first(); !selection.eof(); selection.next()) {
        const double pa = valorPa.asFloat(), pg = valorPg.asFloat();
        // The amount summed per payment form also takes off CARTORIO, while the ABERTO column of
        // the row does not. With VALOR_PA 100, VALOR_PG 30 and CARTORIO 5, 65 goes to the form's
        // total and 70 into ABERTO.
        const double a = pa - (cartorio.asFloat() + pg);
        if (formaCodigo.isNull())
            manual += a;
        else
            open[fpgto.asString()] += a;

        row.bind(QStringLiteral("C_VENDA"), codigoVenda.isNull() ? QVariant() : QVariant(codigoVenda.asString()));
        // In a seller run a customer outside the list has a null NOME_LISTA, and the name kept on
        // the instalment is used instead.
        const QString name = kind == RunKind::Seller && !listed.isNull() ? listed.asString() : cliente.asString();
        row.bind(QStringLiteral("CLIENTE"), fitted(name, 60));
        row.bind(QStringLiteral("DT_VENDA"), dayOrNull(dtlan));
        row.bind(QStringLiteral("DT_VENCIMENTO"), dayOrNull(dtven));
        row.bind(QStringLiteral("DT_PAGAMENTO"), dayOrNull(dtpgto));
        row.bind(QStringLiteral("VL_PARCELA"), pa);
        row.bind(QStringLiteral("VL_PAGO"), pg);
        row.bind(QStringLiteral("ABERTO"), pa - pg);
        row.bind(QStringLiteral("FPGTO"), kind == RunKind::Main ? fitted(forma.asString(), 15) : QVariant());
        row.execute();
        if (step)
            step();
    }
    // The loop ends past the last row; this puts the selection back on its first one so that the
    // caller can read it again.
    selection.first();

    db::Statement form(transaction,
                       QStringLiteral("INSERT INTO X_MOVDESP1 (COD1, COD_PRODUTO, DESCRICAO, PRECO_VISTA, USUARIO) "
                                      "VALUES (GEN_ID(GEN_X_MOVDESP1_ID, 1), :COD, :DESCRICAO, :VALOR, :USUARIO)"));
    form.bind(QStringLiteral("USUARIO"), user);
    auto add = [&form](const QString& code, const QString& description, const QVariant& amount) {
        form.bind(QStringLiteral("COD"), code);
        form.bind(QStringLiteral("DESCRICAO"), fitted(description, 60));
        form.bind(QStringLiteral("VALOR"), amount);
        form.execute();
    };
    db::Statement forms(transaction, QStringLiteral("SELECT CODIGO, DESCRI FROM TABDESH ORDER BY CODIGO"));
    forms.openCursor();
    while (forms.fetch()) {
        const QString code = forms.value(0).toString();
        const auto it = open.constFind(code);
        // Each form gets a row, even one no instalment used, whose amount is then null rather than
        // 0. The sums are rounded only here, so cents are not lost instalment by instalment. The
        // lookup works because the key, FPGTO, equalled the code's text in the selection's join.
        add(code, forms.value(1).toString(), it == open.cend() ? QVariant() : QVariant(text::roundMoney(*it)));
    }
    forms.closeCursor();
    add(QStringLiteral("9999"), QStringLiteral("MANUAL"), text::roundMoney(manual));
}

int writeCustomerTotals(db::Transaction& transaction, const reports::Period& period,
                        const std::optional<QString>& customerName, int user) {
    // This filter exists only to carry the period and the name into periodAndList; its other
    // members stay at their defaults and are not used.
    ReceivablesFilter f;
    f.period = period;
    f.customerName = customerName;
    // Reads CONTASR directly instead of going through selectionOf, so T_ESP plays no part here.
    // The statement has no ORDER BY; spreadsheetSelect sorts by name for this kind of run.
    db::Statement totals(transaction,
                         QStringLiteral("SELECT C.CLI_NUMERO, C.CLI_NOME, SUM(R.VALOR_PA), SUM(R.VALOR_PG)\n"
                                        "FROM CONTASR R JOIN CLIENTES C ON C.CLI_NUMERO = R.C_CLIENTE\n"
                                        "WHERE R.DTVEN >= :D1 AND R.DTVEN <= :D2 AND R.HIST_PGTO = '0' AND %1\n"
                                        "GROUP BY C.CLI_NUMERO, C.CLI_NOME")
                             .arg(inCustomerList(QStringLiteral("C.CLI_NOME"), customerName)));
    reports::bindValues(totals, periodAndList(f));
    db::Statement row(transaction, QStringLiteral("INSERT INTO X_RELCTAR (CODIGO, C_VENDA, CLIENTE, ABERTO, USUARIO) "
                                                  "VALUES (GEN_ID(GEN_X_RELCTAR_ID, 1), :C_VENDA, :CLIENTE, :ABERTO, :USUARIO)"));
    row.bind(QStringLiteral("USUARIO"), user);
    int written = 0;
    totals.openCursor();
    while (totals.fetch()) {
        const double pa = text::roundMoney(totals.value(2).toDouble());
        const double pg = text::roundMoney(totals.value(3).toDouble());
        // Rounding both sums and then their difference keeps floating-point residue from counting
        // as debt. Sums of 100.00 and 99.999 both round to 100.00, leave 0 and are skipped, as is
        // a customer who paid more than was due.
        const double open = text::roundMoney(pa - pg);
        if (open <= 0)
            continue;
        // In these rows C_VENDA holds the customer number, not an order.
        row.bind(QStringLiteral("C_VENDA"), totals.value(0).toString());
        row.bind(QStringLiteral("CLIENTE"), fitted(totals.value(1).toString(), 60));
        row.bind(QStringLiteral("ABERTO"), open);
        row.execute();
        ++written;
    }
    totals.closeCursor();
    return written;
}

QString spreadsheetSelect(bool byCustomerName) {
    // The dates were written as day/month/year texts.
    auto asDate = [](const char* column) {
        // "25/03/2024" is cut at positions 7, 4 and 1 into '2024-03-25' and cast. A null or a text
        // that is not 10 characters long gives null instead of a failing cast. The result keeps
        // the column's own name, so readers of the select see no difference.
        const QString c = QString::fromLatin1(column);
        return QStringLiteral("CASE WHEN CHAR_LENGTH(%1) = 10 THEN CAST(SUBSTRING(%1 FROM 7 FOR 4) || '-' || "
                              "SUBSTRING(%1 FROM 4 FOR 2) || '-' || SUBSTRING(%1 FROM 1 FOR 2) AS DATE) END AS %1")
            .arg(c);
    };
    // CODIGO comes from a generator that steps up by 1, so sorting by it gives the order of
    // writing; after CLIENTE it separates customers of the same name.
    return QStringLiteral("SELECT CODIGO, C_VENDA, CLIENTE, %1, %2, %3, VL_PARCELA, VL_PAGO, ABERTO, FPGTO\n"
                          "FROM X_RELCTAR WHERE USUARIO = :USUARIO ORDER BY %4")
        .arg(asDate("DT_VENDA"), asDate("DT_VENCIMENTO"), asDate("DT_PAGAMENTO"),
             byCustomerName ? QStringLiteral("CLIENTE, CODIGO") : QStringLiteral("CODIGO"));
}

} // namespace receivables
