/*
 * Lays out the printed statement on letter paper as a chain of bands under one empty detail:
 * cash-book rows, totals, post-dated cheques, account balances and the position. The constructor
 * only builds the bands; the amounts are worked out while printing, by functions that read the
 * current row or the running sums balance_, cheques_ and accounts_. Each band adds its row to a
 * sum before its cells are printed, and the last band uses the finished sums, so the order in
 * which the bands are added matters. The queries are borrowed and must outlive the printout.
 */
#include "accounts_payables/U_Extcon1.h"

#include "accounts_payables/FinancePrintParts.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"

#include <QColor>

using namespace accounts_payables;

namespace {

// Cells are 4 mm high, which leaves half a millimetre between rows.
constexpr double kStatementRow = 4.5;

// Columns of the rows: left edge and width, mm.
struct StatementColumn {
    double x, w;
};
// The columns must not overlap and must fit the page: the balance ends at 176 + 19.5 = 195.5 mm,
// just inside the 195.9 mm that letter paper, 215.9 mm wide, leaves between two margins of 10 mm.
constexpr StatementColumn kDate{0, 18}, kHistory{19, 69}, kAccount{89, 14}, kCheque{104, 16}, kDocument{121, 16},
    kDebit{138, 18.5}, kCredit{157, 18.5}, kBalance{176, 19.5};

QRectF statementCell(const StatementColumn& c, double y = 0) { return QRectF(c.x, y, c.w, 4); }

// The history as the statement tells it: HIST alone when HIST1 repeats it.
QString historyOf(db::Query& rows) {
    // With HIST "Venda" and HIST1 "Venda" the cell reads "Venda"; with HIST1 "Loja 2" it reads
    // "Venda - Loja 2".
    const QString hist = rows.fieldByName(QStringLiteral("HIST")).asString();
    const QString hist1 = rows.fieldByName(QStringLiteral("HIST1")).asString();
    return hist == hist1 ? hist : hist + QStringLiteral(" - ") + hist1;
}

// An amount printed only when it is not zero.
QString unlessZero(double value) { return text::roundMoney(value) == 0 ? QString() : amountText(value); }

} // namespace

// Null cheques leave out the cheque band, and null accountLines leave out both the account
// balances and the position. The functions stored in the bands keep pointers to the queries and to
// this object, and run long after the constructor has returned.
TF_Extcon1::TF_Extcon1(const StatementSheet& sheet, db::Query& rows, db::Query* cheques, db::Query* accountLines,
                       db::Transaction& transaction)
    : sheet_(sheet) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Extrato de Conta Corrente"));
    r.setPage(report::PageSetup::letter().setMargins(10, 10, 10, 10));
    const double width = r.page().contentWidth();
    // Every run has to start from the opening balance and empty sums; otherwise a second run of
    // the same printout would carry on from the end of the first.
    r.beforePrint = [this](report::Report&) {
        balance_ = sheet_.totals.opening;
        cheques_ = 0;
        accounts_ = 0;
    };

    auto& header = r.addPageHeader(33);
    header.setName(QStringLiteral("PageHeaderBand1"));
    addFinanceHeading(header, width, transaction);
    const QString period = sheet_.from + QStringLiteral("   ATÉ   ") + sheet_.to;
    addText(header, QStringLiteral("QRLabelTitulo"), QRectF(0, 13, width, 5),
            sheet_.generalCash ? QStringLiteral("MOVIMENTO DE CAIXA NO PERÍODO DE:   ") + period
                               : QStringLiteral("EXTRATO DA CONTA ") + sheet_.account +
                                     QStringLiteral("  NO PERÍODO DE:   ") + period,
            true)
        .setFont(printFont(10, true));
    addText(header, QStringLiteral("QRLabelAnterior"), QRectF(kDebit.x, 19, 38, 4), QStringLiteral("Saldo Anterior.............."), true);
    // This is the opening balance of the period on every page, not the balance carried over from
    // the page before.
    addAmount(header, QStringLiteral("QRLabelSaldoAnterior"), statementCell(kBalance, 19), [this] { return amountText(sheet_.totals.opening); }, true);
    const struct {
        StatementColumn c;
        const char* text;
        bool right;
    } heads[] = {{kDate, "Data", false},      {kHistory, "Histórico", false}, {kAccount, "Conta", false},
                 {kCheque, "N.Cheque", false}, {kDocument, "Doc.", false},     {kDebit, "Débito", true},
                 {kCredit, "Crédito", true},   {kBalance, "Saldo", true}};
    for (const auto& h : heads)
        addText(header, QString(), statementCell(h.c, 26), QString::fromUtf8(h.text), true, h.right ? Qt::AlignRight : Qt::AlignLeft);
    header.add<report::Line>(QRectF(0, 31.5, width, 0));

    // The parts print one after the other, each once or once per row of its list.
    auto& parts = r.addDetail(nullptr, 0);
    // This detail has no query and no height, so it prints nothing itself and only holds the bands
    // that follow.
    parts.setName(QStringLiteral("DetailBand1"));

    // 2. the cash book's rows with the running balance
    db::Query* q = &rows;
    auto& detail = r.addSubDetail(parts, q, kStatementRow);
    detail.setName(QStringLiteral("QRSubDetailCaixa"));
    // Runs before the cells of the row are printed, so SALDO already includes that row. From an
    // opening 100.00, a credit of 50.00 prints 150.00 and a debit of 30.00 then prints 120.00.
    // Rounding at each row keeps small binary errors from adding up.
    detail.beforePrint = [this, q](report::Band&, bool&) {
        balance_ = text::roundMoney(balance_ + numberOf(*q, QStringLiteral("CREDI")) - numberOf(*q, QStringLiteral("DEBIT")));
    };
    detail.addNamed<report::DbText>(QStringLiteral("DTLAN"), statementCell(kDate), q, QStringLiteral("DTLAN"), QStringLiteral("dd/mm/yyyy"))
        .setFont(printFont(8));
    addComputed(detail, QStringLiteral("HISTORICO"), statementCell(kHistory), [q] { return historyOf(*q); });
    for (const auto& [c, field] : {std::pair{kAccount, "CONTA"}, std::pair{kCheque, "N_CHEQUE"}, std::pair{kDocument, "NUMD"}})
        detail.addNamed<report::DbText>(QString::fromLatin1(field), statementCell(c), q, QString::fromLatin1(field)).setFont(printFont(8));
    addAmount(detail, QStringLiteral("DEBIT"), statementCell(kDebit), [q] { return unlessZero(numberOf(*q, QStringLiteral("DEBIT"))); });
    addAmount(detail, QStringLiteral("CREDI"), statementCell(kCredit), [q] { return unlessZero(numberOf(*q, QStringLiteral("CREDI"))); });
    addAmount(detail, QStringLiteral("SALDO"), statementCell(kBalance), [this] { return amountText(balance_); });

    // 3. totals
    auto& totals = r.addSubDetail(parts, nullptr, 7);
    // Without a query the band prints once. Its figures come from the totals in the sheet and not
    // from balance_, so they do not depend on the rows printed above.
    totals.setName(QStringLiteral("QRBandTotais"));
    totals.add<report::Line>(QRectF(kDebit.x, 0.5, width - kDebit.x, 0));
    addText(totals, QString(), QRectF(kCheque.x, 1.5, 34, 4), QStringLiteral("TOTAIS................:"), true);
    addAmount(totals, QStringLiteral("QRLabelTotalDebito"), statementCell(kDebit, 1.5), [this] { return amountText(sheet_.totals.debits); }, true);
    addAmount(totals, QStringLiteral("QRLabelTotalCredito"), statementCell(kCredit, 1.5), [this] { return amountText(sheet_.totals.credits); }, true);
    addAmount(totals, QStringLiteral("QRLabelSaldoFinal"), statementCell(kBalance, 1.5), [this] { return amountText(sheet_.totals.closing()); }, true);

    // 4. the open post-dated cheques, the balance growing by each
    if (cheques) {
        db::Query* c = cheques;
        auto& band = r.addSubDetail(parts, c, kStatementRow);
        band.setName(QStringLiteral("QRSubDetailPre"));
        // The cheques have a sum of their own and leave balance_ untouched; the balance cell adds
        // that sum to the closing balance. With a closing balance of 120.00, cheques of 40.00 and
        // 60.00 print 160.00 and 220.00.
        band.beforePrint = [this, c](report::Band&, bool&) { cheques_ = text::roundMoney(cheques_ + numberOf(*c, QStringLiteral("VALOR"))); };
        addComputed(band, QStringLiteral("PRE_CONTA"), QRectF(0, 0, 34, 4), [c] {
            return QStringLiteral("Conta: ") + c->fieldByName(QStringLiteral("CONTA")).asString();
        });
        addComputed(band, QStringLiteral("PRE_DTVEN"), QRectF(35, 0, 30, 4), [c] {
            return QStringLiteral("Venc.: ") + text::dateToStr(c->fieldByName(QStringLiteral("DTVEN")).asDate());
        });
        addComputed(band, QStringLiteral("PRE_DATA"), QRectF(66, 0, 30, 4), [c] {
            return QStringLiteral("Data : ") + text::dateToStr(c->fieldByName(QStringLiteral("DATA")).asDate());
        });
        addComputed(band, QStringLiteral("PRE_DOCUMENTO"), QRectF(97, 0, 30, 4), [c] {
            return QStringLiteral("Doc. : ") + c->fieldByName(QStringLiteral("DOCUMENTO")).asString();
        });
        addText(band, QString(), QRectF(128, 0, 10, 4), QStringLiteral("Valor:"));
        addAmount(band, QStringLiteral("PRE_VALOR"), statementCell(kDebit), [c] { return amountText(numberOf(*c, QStringLiteral("VALOR"))); });
        addText(band, QString(), QRectF(kCredit.x + 8, 0, 10, 4), QStringLiteral("Saldo:"));
        addAmount(band, QStringLiteral("PRE_SALDO"), statementCell(kBalance), [this] { return amountText(sheet_.totals.closing() + cheques_); });
    }

    // A statement of one account ends here. The position goes together with the account balances
    // because its result needs their sum.
    if (!sheet_.generalCash || !accountLines)
        return;

    // 5. each account's balance
    db::Query* a = accountLines;
    auto& lines = r.addSubDetail(parts, a, kStatementRow);
    lines.setName(QStringLiteral("QRSubDetailContas"));
    // Besides printing the line, this builds the sum that the position band shows as the balance
    // of the accounts; that band must therefore come after this one.
    lines.beforePrint = [this, a](report::Band&, bool&) { accounts_ = text::roundMoney(accounts_ + numberOf(*a, QStringLiteral("VALOR_PA"))); };
    addComputed(lines, QStringLiteral("CONTA_NUMERO"), QRectF(0, 0, 40, 4), [a] {
        return QStringLiteral("Conta.:  ") + a->fieldByName(QStringLiteral("HIST1")).asString();
    });
    addText(lines, QString(), QRectF(42, 0, 10, 4), QStringLiteral("Saldo:"));
    addAmount(lines, QStringLiteral("CONTA_SALDO"), QRectF(52, 0, 25, 4), [a] { return amountText(numberOf(*a, QStringLiteral("VALOR_PA"))); });
    // Matches the flag used when the lines were written, so these columns appear only when the
    // lines were prepared for them.
    if (sheet_.showAccountMovement) {
        addText(lines, QString(), QRectF(82, 0, 12, 4), QStringLiteral("Debito:"));
        addAmount(lines, QStringLiteral("CONTA_DEBITO"), QRectF(94, 0, 25, 4), [a] { return amountText(numberOf(*a, QStringLiteral("DEBIT"))); });
        addText(lines, QString(), QRectF(124, 0, 14, 4), QStringLiteral("Crédito:"));
        addAmount(lines, QStringLiteral("CONTA_CREDITO"), QRectF(138, 0, 25, 4), [a] { return amountText(numberOf(*a, QStringLiteral("CREDI"))); });
    }

    // 6. the position of the shop on the first day
    auto& summary = r.addSubDetail(parts, nullptr, 42);
    summary.setName(QStringLiteral("QRBandPosicao"));
    summary.add<report::Line>(QRectF(0, 1, width, 0));
    struct Figure {
        const char* caption;
        const char* name;
        std::function<double()> value;
    };
    // The signs in the captions match those used in result() below; the day's sales carry no sign
    // because they are shown for information and do not enter the result.
    const Figure figures[] = {
        {"Total de Vendas do Dia:", "QRLabelVendasDia", [this] { return sheet_.position.salesOfTheDay; }},
        {"(+) Receber a Vencer....:", "QRLabelReceberVencer", [this] { return sheet_.position.receivablesToCome; }},
        {"(+) Receber Vencidas...:", "QRLabelReceberVencidas", [this] { return sheet_.position.overdueReceivables; }},
        {"(+) Saldo das Contas....:", "QRLabelSaldoContas", [this] { return accounts_; }},
        {"(-) Pagar a Vencer........:", "QRLabelPagarVencer", [this] { return sheet_.position.payablesToCome; }},
        {"(-) Pagar Vencidas.......:", "QRLabelPagarVencidas", [this] { return sheet_.position.overduePayables; }},
    };
    double y = 3;
    for (const Figure& f : figures) {
        addText(summary, QString(), QRectF(0, y, 45, 4), QString::fromUtf8(f.caption), true);
        // The function is copied into the cell because figures is a local array, gone by the time
        // the report prints; a reference to f would be left dangling.
        addAmount(summary, QString::fromLatin1(f.name), QRectF(45, y, 30, 4), [v = f.value] { return amountText(v()); });
        y += 5;
    }
    // With 500 to receive, 100 overdue, 300 to pay, 50 overdue and 200 in the accounts, the result
    // is 500 + 100 - 300 - 50 + 200 = 450. It is a function and not a value because accounts_ is
    // still being summed until the account lines have printed.
    auto result = [this] {
        const Position& p = sheet_.position;
        return text::roundMoney(p.receivablesToCome + p.overdueReceivables - p.payablesToCome - p.overduePayables + accounts_);
    };
    addText(summary, QString(), QRectF(0, y, 45, 4), QStringLiteral("Resultado....................:"), true);
    auto& resultText = addAmount(summary, QStringLiteral("QRLabelResultado"), QRectF(45, y, 30, 4),
                                 [result] { return amountText(result()); }, true);
    report::TextItem* resultItem = &resultText;
    // The colour can be chosen only now, when the sum of the accounts is complete. Blue is for a
    // result above zero; zero itself prints red.
    summary.beforePrint = [resultItem, result](report::Band&, bool&) {
        resultItem->setColor(result() > 0 ? QColor(Qt::blue) : QColor(Qt::red));
    };
    // The cheque total stands beside the figures and is not part of the result. By now cheques_
    // holds the sum of the whole cheque band.
    if (cheques) {
        addText(summary, QString(), QRectF(90, 3, 12, 4), QStringLiteral("+ Pré:"), true);
        addAmount(summary, QStringLiteral("QRLabelPre"), QRectF(102, 3, 30, 4), [this] { return amountText(cheques_); });
    }
}

TF_Extcon1::~TF_Extcon1() = default;
