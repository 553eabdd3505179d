/*
 * Lists a measurer's production orders of a period with the commission on each, and totals both.
 * TF_Relmed reads the rate, loads the rows into orders_ and hands that open query to TF_Relmed1,
 * whose columns read whatever row the query stands on while the report prints. The form adds up
 * value and commission row by row and prints the sums in its last band, so the query must stay
 * open until preview returns.
 */
#include "reports/U_Relmed.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "reports/PeriodPrint.h"
#include "reports/PersonSearches.h"
#include "reports/WorkRows.h"

namespace {

const QString kAmount = QStringLiteral("##########,0.00");

reports::PersonPeriodProfile measurerReport() {
    reports::PersonPeriodProfile p;
    p.objectName = "F_Relmed";
    p.caption = QStringLiteral("Relatório de Produção por Medidor");
    p.personLabel = QStringLiteral("Medidor");
    p.person.personSql = QStringLiteral("Select * from FUNCIONARIOS");
    p.person.nameField = QStringLiteral("NOME");
    p.person.notFound = QStringLiteral("Vendedor Não Localizado...");
    p.startToday = true;
    p.person.search = [](QWidget* owner) { return std::make_unique<TF_Pesqven>(owner); };
    return p;
}

} // namespace

TF_Relmed::TF_Relmed(QWidget* owner)
    : reports::PersonPeriodWindow(measurerReport(), owner), orders_(std::make_unique<db::Query>(transaction())) {}

TF_Relmed::~TF_Relmed() = default;

void TF_Relmed::print(const reports::Period& period) {
    // One rate, read at print time, applies to each row whatever its production date. A null rate
    // converts to 0, which makes the commissions zero.
    const double percent =
        reports::selectValue(transaction(), QStringLiteral("select first 1 COMISSAO_MEDIDOR from PARAM")).toDouble();
    orders_->close();
    // The measurer as the production orders name him: by the name, not the code.
    orders_->setSql(QStringLiteral("Select * From MOVIPRO where MEDIDOR = :M and DATA_PRODUCAO >= :D1 and "
                                   "DATA_PRODUCAO < :D2 Order By N_Venda, Sequencia"));
    orders_->setParam(QStringLiteral("M"), personName());
    orders_->setParam(QStringLiteral("D1"), QDateTime(period.from, QTime(0, 0)));
    // The upper bound is midnight after the last day and is itself excluded: for a period ending
    // 31 January it is 1 February 00:00, so an order produced on the 31st at 17:30 still counts.
    orders_->setParam(QStringLiteral("D2"), QDateTime(period.to.addDays(1), QTime(0, 0)));
    orders_->open();
    orders_->fetchAll();
    TF_Relmed1(*orders_, transaction(), period, personName(), percent).preview(this);
}

void TF_Relmed::closeData() { orders_->close(); }

TF_Relmed1::TF_Relmed1(db::Query& orders, db::Transaction& transaction, const reports::Period& period,
                       const QString& measurer, double percent) {
    report::Report& r = report();
    r.setName(QStringLiteral("TF_Relmed1"));
    r.setTitle(QStringLiteral("Relatorio de Producao por Medidor"));
    r.previewOptions().minimizeButton = false;
    r.previewOptions().maximizeButton = false;
    const double width = r.page().contentWidth();
    // Reads the row the query stands on when called, not when the form is built; the columns and
    // the sums both go through it.
    auto value = [&orders] { return orders.fieldByName(QStringLiteral("VALOR")).asFloat(); };
    // The rate is a percentage: a value of 250 at a rate of 3 gives 250 * 3 / 100 = 7.50.
    auto commission = [value, percent] { return value() * percent / 100; };
    const QList<reports::PrintColumn> columns = {
        {0, 22, QStringLiteral("Data"), QStringLiteral("DATA_PRODUCAO"),
         [&orders] { return reports::dayText(orders.fieldByName(QStringLiteral("DATA_PRODUCAO")).asDate()); }, false},
        {24, 24, QStringLiteral("Ped./Prod."), QStringLiteral("PEDIDO"),
         [&orders] {
             // Order number and sequence share one cell: order 1520 with sequence 2 prints as
             // 1520/2.
             return orders.value(QStringLiteral("N_VENDA")).toString() + QLatin1Char('/') +
                    orders.value(QStringLiteral("SEQUENCIA")).toString();
         },
         false},
        {50, 80, QStringLiteral("Cliente"), QStringLiteral("DESCRICAO"),
         [&orders] { return orders.value(QStringLiteral("DESCRICAO")).toString(); }, false},
        {width - 58, 28, QStringLiteral("Vlr. Op."), QStringLiteral("VALOR"), [value] { return text::formatFloat(kAmount, value()); }, true},
        {width - 28, 28, QStringLiteral("Valor"), QStringLiteral("COMISSAO"),
         [commission] { return text::formatFloat(kAmount, commission()); }, true}};
    auto& header = reports::addPersonHeader(r, transaction,
                                            QStringLiteral("Relatório de Ordem de Produção por Medidor no Período de:  ") +
                                                reports::dayText(period.from) + QStringLiteral("    Até   ") +
                                                reports::dayText(period.to),
                                            QStringLiteral("Medidor:  ") + measurer, 20);
    // The longest title of the reports: smaller, to stay on its line beside the page number.
    header.itemAs<report::Label>(QStringLiteral("QRLabelTitulo"))->setFont(reports::printFont(8, true));
    reports::addCaptions(header, columns, 20);
    auto& detail = r.addDetail(&orders, 5);
    detail.setName(QStringLiteral("DetailBand1"));
    // Summed at full precision; only the printed figures carry two decimals.
    detail.beforePrint = [this, value, commission](report::Band&, bool&) {
        // Two rows of 10.33 at 5 percent earn 0.5165 each and print as 0.52, but their total is
        // 1.033 and prints as 1.03, not 1.04.
        value_ += value();
        commission_ += commission();
    };
    reports::addCells(detail, columns);
    auto& summary = r.addSummary(7);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.add<report::Label>(QRectF(50, 1, 40, 4.5), QStringLiteral("Totais:")).setFont(reports::printFont(8, true));
    // The x positions and the width of 28 repeat those of the two amount columns, so that the
    // totals stand under their figures; move both together.
    const struct { const char* name; double x; double* sum; } totals[] = {
        {"TotalValor", width - 58, &value_}, {"TotalComissao", width - 28, &commission_}};
    for (const auto& t : totals) {
        // The callback outlives this loop and the local table, so it captures the pointer by
        // value. The pointer leads to a member of the form, which still exists when the summary
        // prints.
        double* sum = t.sum;
        auto& item = summary.addNamed<report::Expression>(QString::fromLatin1(t.name), QRectF(t.x, 1, 28, 4.5),
                                                          [sum] { return text::formatFloat(kAmount, *sum); });
        item.setFont(reports::printFont(8, true));
        item.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    // Each run of the report starts from zero; without this a second run of the same form would
    // add to the totals of the first.
    r.beforePrint = [this](report::Report&) { value_ = commission_ = 0; };
}

#include "moc_U_Relmed.cpp"
