/*
 * Prints a cash flow that starts from the accounts' balance and moves it up or down with each
 * line, date by date. Two sums are carried through the callbacks: day_ starts again at each date
 * heading, while running_ starts from the accounts' balance and is never reset between dates. The
 * detail band's callback updates both before its row prints, the row shows day_, and the footer of
 * the date shows running_. The summary then adds the overdue receivables and takes off the overdue
 * payables to reach the final balance.
 */
#include "accounts_payables/U_Relfluxo.h"

#include "accounts_payables/FinancePrintParts.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"

using namespace accounts_payables;

namespace {

// Left edges of the three amount columns, in millimetres. They stand 30 apart and are 28 wide,
// which leaves 2 between them; the last ends at 188, inside the 190 between the margins of the A4
// page.
constexpr double kFlowReceive = 100, kFlowPay = 130, kFlowBalance = 160, kFlowAmountWidth = 28;

// Only the value 1 marks a receivable; a line with any other value is treated as a payable and
// subtracted.
bool isReceivable(db::Query& lines) { return lines.fieldByName(QStringLiteral("N_VENDAS")).asInteger() == 1; }

} // namespace

// The balance and the position are copied into members, but `lines` is kept by address and has to
// stay open until printing has ended.
TF_Relfluxo::TF_Relfluxo(db::Query& lines, double accountsBalance, const Position& position, const QString& from,
                         const QString& to, db::Transaction& transaction)
    : accountsBalance_(accountsBalance), position_(position) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Fluxo de Caixa"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const double width = r.page().contentWidth();
    // The balance starts from what the accounts hold, not from zero. If there are no lines,
    // running_ keeps this value and the summary still works from it.
    r.beforePrint = [this](report::Report&) {
        day_ = 0;
        running_ = accountsBalance_;
    };

    auto& header = r.addPageHeader(20);
    header.setName(QStringLiteral("PageHeaderBand1"));
    addFinanceHeading(header, width, transaction);
    addText(header, QStringLiteral("QRLabelTitulo"), QRectF(0, 13, width - 45, 5),
            QStringLiteral("FLUXO DE CAIXA DO PERIODO:   ") + from + QStringLiteral("   ATÉ   ") + to, true)
        .setFont(printFont(10, true));
    header.add<report::Line>(QRectF(0, 19, width, 0));

    auto& title = r.addTitle(8);
    title.setName(QStringLiteral("TitleBand1"));
    addText(title, QString(), QRectF(kFlowReceive, 1.5, 50, 4), QStringLiteral("Saldo das Contas"), true);
    addAmount(title, QStringLiteral("QRLabelSaldoContas"), QRectF(kFlowBalance, 1.5, kFlowAmountWidth, 4),
              [this] { return amountText(accountsBalance_); }, true);

    db::Query* q = &lines;
    auto& detail = r.addDetail(q, 4.5);
    detail.setName(QStringLiteral("DetailBand1"));

    // The heading hangs on DATA, so the lines must come ordered by date; a date that came back
    // later would get a second heading and a day sum of its own.
    auto& date = r.addGroupHeader(detail, QStringLiteral("DATA"), 7);
    date.setName(QStringLiteral("QRGroupData"));
    // Only the day's sum is cleared here. Clearing running_ too would lose the balance brought
    // from the dates before.
    date.beforePrint = [this](report::Band&, bool&) { day_ = 0; };
    date.addNamed<report::DbText>(QStringLiteral("DATA"), QRectF(0, 2, 30, 4), q, QStringLiteral("DATA"),
                                  QStringLiteral("dd/mm/yyyy"))
        .setFont(printFont(8, true));
    addText(date, QString(), QRectF(kFlowReceive, 2, kFlowAmountWidth, 4), QStringLiteral("Receber"), true, Qt::AlignRight);
    addText(date, QString(), QRectF(kFlowPay, 2, kFlowAmountWidth, 4), QStringLiteral("Pagar"), true, Qt::AlignRight);
    addText(date, QString(), QRectF(kFlowBalance, 2, kFlowAmountWidth, 4), QStringLiteral("Saldo"), true, Qt::AlignRight);

    // Runs before the row is printed, so SALDO already counts it. From a balance of 1000,
    // receiving 300 and paying 120 on one date gives day_ 300 then 180, and running_ 1300 then
    // 1180; a payment of 200 on the next date gives day_ -200 and running_ 980.
    detail.beforePrint = [this, q](report::Band&, bool&) {
        const double amount = numberOf(*q, QStringLiteral("TOTAL_VISTA"));
        const double signedAmount = isReceivable(*q) ? amount : -amount;
        day_ = text::roundMoney(day_ + signedAmount);
        running_ = text::roundMoney(running_ + signedAmount);
    };
    detail.addNamed<report::DbText>(QStringLiteral("DESCRICAO"), QRectF(10, 0, 80, 4), q, QStringLiteral("DESCRICAO"))
        .setFont(printFont(8));
    // The amount goes into one of the two columns, chosen by the same test that gives it its sign
    // above; the other column gets zero.
    addAmount(detail, QStringLiteral("RECEBER"), QRectF(kFlowReceive, 0, kFlowAmountWidth, 4),
              [q] { return amountText(isReceivable(*q) ? numberOf(*q, QStringLiteral("TOTAL_VISTA")) : 0.0); });
    addAmount(detail, QStringLiteral("PAGAR"), QRectF(kFlowPay, 0, kFlowAmountWidth, 4),
              [q] { return amountText(isReceivable(*q) ? 0.0 : numberOf(*q, QStringLiteral("TOTAL_VISTA"))); });
    // The row's balance is that of the date alone, so it can be negative while the accounts are
    // not.
    addAmount(detail, QStringLiteral("SALDO"), QRectF(kFlowBalance, 0, kFlowAmountWidth, 4), [this] { return amountText(day_); });

    auto& dayEnd = r.addGroupFooter(date, 6);
    dayEnd.setName(QStringLiteral("QRGroupFooterData"));
    addText(dayEnd, QString(), QRectF(kFlowReceive, 0.5, 50, 4), QStringLiteral("Saldo do Dia"), true);
    // Unlike the rows, the footer shows the balance carried from the accounts, 1180 and then 980
    // in the example above.
    addAmount(dayEnd, QStringLiteral("SALDO_DIA"), QRectF(kFlowBalance, 0.5, kFlowAmountWidth, 4),
              [this] { return amountText(running_); }, true);
    dayEnd.add<report::Line>(QRectF(0, 5.5, width, 0));

    auto& summary = r.addSummary(20);
    summary.setName(QStringLiteral("SummaryBand1"));
    // The amounts from before the period are not among the sums built up by the rows; they enter
    // the balance only in the last line of this band.
    addText(summary, QString(), QRectF(kFlowReceive - 50, 2, 90, 4), QStringLiteral("Contas a receber antes do periodo:"), true);
    addAmount(summary, QStringLiteral("QRLabelReceberAntes"), QRectF(kFlowBalance, 2, kFlowAmountWidth, 4),
              [this] { return amountText(position_.overdueReceivables); });
    addText(summary, QString(), QRectF(kFlowReceive - 50, 7, 90, 4), QStringLiteral("Contas a pagar antes do período"), true);
    addAmount(summary, QStringLiteral("QRLabelPagarAntes"), QRectF(kFlowBalance, 7, kFlowAmountWidth, 4),
              [this] { return amountText(position_.overduePayables); });
    addText(summary, QString(), QRectF(kFlowReceive - 50, 13, 90, 4), QStringLiteral("Saldo Final"), true);
    // With running_ at 980, 500 overdue to receive and 50 overdue to pay, the final balance is 980
    // + 500 - 50 = 1430.
    addAmount(summary, QStringLiteral("QRLabelSaldoFinal"), QRectF(kFlowBalance, 13, kFlowAmountWidth, 4), [this] {
        return amountText(running_ + position_.overdueReceivables - position_.overduePayables);
    }, true);
}

TF_Relfluxo::~TF_Relfluxo() = default;
