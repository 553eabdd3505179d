/*
 * Works out what is still owed to architects up to a day and prints it, in two steps that meet in
 * the X_MOVITEMP work rows. writeRtPayable nets the ledger in one ordered pass and stores one row
 * per code; TF_RelRTpg opens those rows and prints them with a total. The writer must run first,
 * because the form calculates no balances and shows whatever work rows it finds.
 */
#include "reports/U_RelRTpg.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "reports/CommissionLedger.h"
#include "reports/PeriodPrint.h"
#include "reports/PeriodReport.h"
#include "shell/WorkRows.h"

namespace reports {

const QString kRtAmount = QStringLiteral("##########,0.00");

int writeRtPayable(db::Transaction& transaction, const QDate& upTo) {
    const QString basis = basisColumn(dateBasis(transaction, Ledger::Architects));
    shell::workrows::clear(transaction, QStringLiteral("X_MOVITEMP"));
    // Grouping below relies on the order by CODVEN: if the rows of one code were not adjacent,
    // that code would get several work rows, each with part of its balance.
    db::Statement rows(transaction,
                       QStringLiteral("select CODVEN, VENDEDOR, TIPO, COMISSAO_ARQ from COMIARQ where %1 >= :D1 and %1 < :D2 "
                                      "and COMISSAO_ARQ <> 0 order by CODVEN, CODIGO")
                           .arg(basis));
    rows.bind(QStringLiteral("D1"), QDateTime(kLedgerStart, QTime(0, 0)));
    // The limit is midnight of the following day and is itself excluded, so entries with a time on
    // the last day still count: for 10 March it is 11 March 00:00.
    rows.bind(QStringLiteral("D2"), QDateTime(upTo.addDays(1), QTime(0, 0)));
    db::Statement append(transaction,
                         QStringLiteral("insert into X_MOVITEMP (COD1, USUARIO, CODCLI, DESCRICAO, TOTAL_VISTA) values "
                                        "(gen_id(GEN_X_MOVITEMP_ID, 1), :U, :C, :N, :V)"));
    append.bind(QStringLiteral("U"), shell::workrows::owner());
    int written = 0;
    QString code, name;
    double total = 0;
    bool open = false;
    // Writes the group gathered so far. Before the first row there is none, so an empty ledger
    // writes nothing and the function returns 0.
    auto flush = [&] {
        if (!open)
            return;
        append.bind(QStringLiteral("C"), code);
        append.bind(QStringLiteral("N"), name);
        append.bind(QStringLiteral("V"), text::roundMoney(total));
        append.execute();
        ++written;
    };
    rows.openCursor();
    while (rows.fetch()) {
        const QString rowCode = rows.value(0).toString();
        if (!open || rowCode != code) {
            flush();
            code = rowCode;
            total = 0;
            open = true;
        }
        // Taken from every row, so the group ends up with the name on its row of highest CODIGO.
        name = rows.value(1).toString();
        const QString kind = rows.value(2).toString();
        // An order commission of 300, a hand credit of 50 and a payment of 200 leave 150. Other
        // kinds change nothing, and a group that nets to zero still gets its row.
        if (kind == kPaymentKind)
            total -= rows.value(3).toDouble();
        else if (kind == kHandCreditKind || kind == kOrderKind)
            total += rows.value(3).toDouble();
    }
    rows.closeCursor();
    // The loop writes a group only when the next code appears, so the last one has to be written
    // here.
    flush();
    return written;
}

} // namespace reports

TF_RelRTpg::TF_RelRTpg(db::Transaction& transaction, const QDate& upTo)
    : rows_(std::make_unique<db::Query>(transaction)) {
    shell::workrows::open(*rows_, QStringLiteral("X_MOVITEMP"), QStringLiteral("COD1"));
    report::Report& r = report();
    r.setName(QStringLiteral("TF_RelRTpg"));
    r.setTitle(QStringLiteral("Relação de RT a Pagar"));
    r.previewOptions().minimizeButton = false;
    r.previewOptions().maximizeButton = false;
    const double width = r.page().contentWidth();
    const QList<reports::PrintColumn> columns = {
        {0, 25, QStringLiteral("Código"), QStringLiteral("CODCLI"),
         [this] { return rows_->value(QStringLiteral("CODCLI")).toString(); }, false},
        {28, 110, QStringLiteral("Profissional"), QStringLiteral("DESCRICAO"),
         [this] { return rows_->value(QStringLiteral("DESCRICAO")).toString(); }, false},
        {width - 40, 40, QStringLiteral("Valor"), QStringLiteral("TOTAL_VISTA"),
         [this] { return text::formatFloat(reports::kRtAmount, rows_->fieldByName(QStringLiteral("TOTAL_VISTA")).asFloat()); }, true}};
    auto& header = reports::addPeriodHeader(r, transaction, QStringLiteral("Relação de RT a pagar até a data de: "),
                                            reports::dayText(upTo), {}, {});
    reports::addCaptions(header, columns);
    auto& detail = r.addDetail(rows_.get(), 5);
    detail.setName(QStringLiteral("DetailBand1"));
    detail.beforePrint = [this](report::Band&, bool&) { sum_ += rows_->fieldByName(QStringLiteral("TOTAL_VISTA")).asFloat(); };
    reports::addCells(detail, columns);
    auto& summary = r.addSummary(7);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.add<report::Label>(QRectF(28, 1, 60, 4.5), QStringLiteral("Valor Total")).setFont(reports::printFont(8, true));
    auto& total = summary.addNamed<report::Expression>(QStringLiteral("ValorTotal"), QRectF(width - 40, 1, 40, 4.5),
                                                       [this] { return text::formatFloat(reports::kRtAmount, sum_); });
    total.setFont(reports::printFont(8, true));
    total.setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The sum grows with each detail row printed; without this reset a second run of the same
    // report would start from the previous total.
    r.beforePrint = [this](report::Report&) { sum_ = 0; };
}

TF_RelRTpg::~TF_RelRTpg() { rows_->close(); }
