/*
 * Lays out the printouts of the receivables window over queries that its runs have already opened.
 * InstalmentReport makes the list of instalments in two models, detailed on landscape paper and
 * compact on portrait, and TF_Ctarec3 makes the totals per customer. The constructors build the
 * bands and hook functions to them; row values are read later, as the rows print. Before an
 * instalment prints, its derived values are worked out, its cells coloured and the running sums
 * raised, and the totals band then prints those sums. They go back to zero before a report starts.
 */
#include "receivables/U_Ctarec1.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "receivables/U_Ctarec.h"
#include "reports/PeriodPrint.h"
#include "reports/PeriodReport.h"

#include <QCheckBox>

namespace receivables {

namespace {

const QString kRowAmount = QStringLiteral("#########,0.00");
const QString kFormAmount = QStringLiteral("##########,0.00");
const QColor kBlue(Qt::blue);
const QColor kGreen(0, 128, 0);
const QColor kMaroon(128, 0, 0);
const QColor kRed(Qt::red);

double amountOf(db::Query& row, const char* field) { return row.fieldByName(QString::fromLatin1(field)).asFloat(); }
QString textOf(db::Query& row, const char* field) { return row.fieldByName(QString::fromLatin1(field)).asString(); }

// A payment date prints from 01/01/1900 on; an empty one prints nothing.
QString paymentDay(db::Query& row) {
    const db::Field& f = row.fieldByName(QStringLiteral("DTPGTO"));
    return !f.isNull() && f.asDate() >= QDate(1900, 1, 1) ? reports::dayText(f.asDate()) : QString();
}

// The text of CONTABIL follows whichever name was picked; a null one leaves the name bare.
QString customerOf(db::Query& row, bool compact) {
    QString name = textOf(row, "CLIENTE");
    // The registered name in the compact model; the instalment's own for a customer since removed.
    if (compact && !row.fieldByName(QStringLiteral("CLI_NOME")).isNull())
        name = textOf(row, "CLI_NOME");
    const db::Field& contabil = row.fieldByName(QStringLiteral("CONTABIL"));
    return contabil.isNull() ? name : name + QStringLiteral(" - ") + contabil.asString();
}

// Where each column prints, left to right, with its width; the names are the row band's items.
struct Column {
    // Key of the column: it selects the cell's text, finds the place of its total and names the
    // cell that colourRow() paints, so the spelling must agree in all three.
    const char* name;
    const char* caption;
    double width;
    bool right;
};

// Places the columns side by side with 0.3 between them. The extra gap comes out of the column's
// own width, so those after it do not move: in the compact model Pedido takes 0 to 11, Cliente
// would start at 11.3 but starts at 12.8 with 34.5 of its 36, and Dt.Venda. follows at 47.6 either
// way.
QList<reports::PrintColumn> layOut(const std::vector<Column>& columns) {
    // A text that starts where a right-aligned one ends starts a little in, so that "Pedido" and
    // "Cliente", "Aberto" and "Localização" read as two captions.
    constexpr double kGap = 1.5;
    QList<reports::PrintColumn> out;
    double x = 0;
    bool afterRight = false;
    for (const Column& c : columns) {
        reports::PrintColumn p;
        const double in = afterRight && !c.right ? kGap : 0;
        p.x = x + in;
        p.width = c.width - in;
        p.caption = QString::fromUtf8(c.caption);
        p.name = QString::fromLatin1(c.name);
        p.right = c.right;
        out << p;
        x += c.width + 0.3;
        afterRight = c.right;
    }
    return out;
}

// The result points into the list, so it holds while the list is neither changed nor destroyed. It
// is null for a column the model lacks, such as JUROS in the compact one.
const reports::PrintColumn* columnNamed(const QList<reports::PrintColumn>& columns, const char* name) {
    for (const reports::PrintColumn& c : columns)
        if (c.name == QLatin1String(name))
            return &c;
    return nullptr;
}

} // namespace

// Shared by the cells, the colours and the sums, so that the open amount of a row and the total
// follow the same rule. A null MOV_CODIGO means an instalment without an order, and then the
// seller stays empty.
PrintedInstalment printedInstalment(db::Query& row, bool compact) {
    PrintedInstalment p;
    p.hasOrder = !row.fieldByName(QStringLiteral("MOV_CODIGO")).isNull();
    p.paymentType = textOf(row, "MOV_TIPO_PGTO");
    p.seller = p.hasOrder ? textOf(row, "MOV_VENDEDOR") : QString();
    p.issued = textOf(row, "IE_B") == QLatin1String("1") || textOf(row, "IE_D") == QLatin1String("1");
    // CARTORIO, printed as the discount, counts as paid; the detailed model adds the interest
    // back. With 100 due, 10 discount, 50 paid and 5 interest, paid is 60, and the open amount is
    // 40 in the compact model and 100 - (60 - 5) = 45 in the detailed one.
    const double paid = amountOf(row, "CARTORIO") + amountOf(row, "VALOR_PG");
    p.open = amountOf(row, "VALOR_PA") - (compact ? paid : paid - amountOf(row, "JUROS"));
    const bool formFound = !row.fieldByName(QStringLiteral("FORMA_CODIGO")).isNull();
    // The detailed model names the form only for an instalment of an order.
    p.location = formFound && (compact || p.hasOrder) ? textOf(row, "FORMA") : QStringLiteral("Manual");
    return p;
}

// The bands keep pointers to the window's queries and to this object's sums, so the window has to
// outlive the report, and the object must stay where it was built.
InstalmentReport::InstalmentReport(TF_Ctarec& window, bool compact) : compact_(compact) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Contas a Receber"));
    r.setPage(report::PageSetup::letter(compact ? report::Orientation::Portrait : report::Orientation::Landscape));
    if (!compact)
        reports::previewWithoutResizing(r);
    db::Query* q = &window.Qy_Contasr();
    const double fontSize = compact ? 6.5 : 7;

    // Widths and gaps add up to 195.3 in the compact model and 258.6 in the detailed one; a wider
    // column pushes those to its right along. The interest has a column in the detailed model
    // alone.
    const std::vector<Column> spec =
        compact ? std::vector<Column>{{"C_VENDA", "Pedido", 11, true},     {"CLIENTE", "Cliente", 36, false},
                                      {"DTLAN", "Dt.Venda.", 15, false},   {"DTVEN", "Dt.Vcto.", 15, false},
                                      {"DTPGTO", "Dt.Pgto.", 15, false},   {"VALOR_PA", "Vr. Parc.", 17, true},
                                      {"VALOR_PG", "Vr. Pago", 17, true},  {"CARTORIO", "Vr. Desc.", 14, true},
                                      {"ABERTO", "Aberto", 17, true},      {"LOCALIZACAO", "Localização", 17, false},
                                      {"EM", "", 5, false},                {"VENDEDOR", "Vendedor", 13, false}}
                : std::vector<Column>{{"C_VENDA", "Pedido", 12, true},     {"CLIENTE", "Cliente", 52, false},
                                      {"DTLAN", "Dt.Venda.", 16, false},   {"DTVEN", "Dt.Vcto.", 16, false},
                                      {"DTPGTO", "Dt.Pgto.", 16, false},   {"VALOR_PA", "Vr. Parc.", 19, true},
                                      {"JUROS", "Juros", 15, true},        {"CARTORIO", "Vr. Desc.", 15, true},
                                      {"VALOR_PG", "Vr. Pago", 19, true},  {"ABERTO", "Aberto", 19, true},
                                      {"LOCALIZACAO", "Localização", 25, false}, {"EM", "", 6, false},
                                      {"VENDEDOR", "Vendedor", 25, false}};
    QList<reports::PrintColumn> columns = layOut(spec);
    // The functions set here run when a cell prints and read the row the query stands on then. The
    // last branch ends in CARTORIO, so a new column name without a branch of its own would print
    // the discount.
    for (reports::PrintColumn& c : columns) {
        const QString name = c.name;
        if (name == QLatin1String("C_VENDA"))
            c.text = reports::fieldText(q, "C_VENDA");
        else if (name == QLatin1String("CLIENTE"))
            c.text = [q, compact] { return customerOf(*q, compact); };
        else if (name == QLatin1String("DTLAN") || name == QLatin1String("DTVEN"))
            c.text = name == QLatin1String("DTLAN") ? reports::fieldDate(q, "DTLAN") : reports::fieldDate(q, "DTVEN");
        else if (name == QLatin1String("DTPGTO"))
            c.text = [q] { return paymentDay(*q); };
        else if (name == QLatin1String("ABERTO"))
            c.text = [q, compact] { return text::formatFloat(kRowAmount, printedInstalment(*q, compact).open); };
        else if (name == QLatin1String("LOCALIZACAO"))
            c.text = [q, compact] { return printedInstalment(*q, compact).location; };
        else if (name == QLatin1String("EM"))
            c.text = [q, compact] { return printedInstalment(*q, compact).issued ? QStringLiteral("EM") : QString(); };
        else if (name == QLatin1String("VENDEDOR"))
            c.text = [q, compact] { return printedInstalment(*q, compact).seller; };
        else
            c.text = reports::fieldAmount(q, name == QLatin1String("VALOR_PA")   ? "VALOR_PA"
                                             : name == QLatin1String("VALOR_PG") ? "VALOR_PG"
                                             : name == QLatin1String("JUROS")    ? "JUROS"
                                                                                 : "CARTORIO",
                                          kRowAmount, true);
    }

    auto& header = reports::addPeriodHeader(r, *q->transaction(), window.printTitle(), QString(), QString(), QString());
    reports::addCaptions(header, columns);

    // Has no query of its own: the instalments, the totals, the payment forms and the closing line
    // hang from it, added in that order.
    auto& master = r.addDetail(nullptr, 0);
    master.setName(QStringLiteral("DetailBand1"));

    auto& rows = r.addSubDetail(master, q, 4);
    rows.setName(QStringLiteral("QRSubDetailParcelas"));
    cells_ = reports::addCells(rows, columns, 0.3);
    for (report::TextItem* cell : cells_)
        cell->setFont(reports::printFont(fontSize));
    // Runs before a row's cells print, which is why the colours can still be set here. The sums
    // grow row by row and are complete when the totals band, added after this one, prints.
    rows.beforePrint = [this, q](report::Band&, bool&) {
        const PrintedInstalment printed = printedInstalment(*q, compact_);
        colourRow(*q, printed);
        parcela_ += amountOf(*q, "VALOR_PA");
        pago_ += amountOf(*q, "VALOR_PG");
        desconto_ += amountOf(*q, "CARTORIO");
        juros_ += amountOf(*q, "JUROS");
        aberto_ += printed.open;
        // The side totals take the instalment less what was paid, without discount or interest:
        // 100 with 30 paid adds 70. It goes to cash_ for an order whose payment type is not 1 to
        // 5, to manual_ for an instalment with neither order nor payment form, and otherwise to
        // neither.
        const double balance = amountOf(*q, "VALOR_PA") - amountOf(*q, "VALOR_PG");
        static const QStringList kNamedTypes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                QStringLiteral("4"), QStringLiteral("5")};
        if (printed.hasOrder && !kNamedTypes.contains(printed.paymentType))
            cash_ += balance;
        else if (!printed.hasOrder && q->fieldByName(QStringLiteral("FORMA_CODIGO")).isNull())
            manual_ += balance;
    };

    // The totals under their columns.
    const double width = r.page().contentWidth();
    // The compact band is taller to hold a second line, Manual, which runs from 6.5 to 10.5.
    auto& totals = r.addSubDetail(master, nullptr, compact ? 14 : 8);
    totals.setName(QStringLiteral("QRSubDetailTotais"));
    // Both models have VALOR_PA, so this is not null. The label ends 1 short of that column: in
    // the compact model the column starts at 93.5 and the label runs from 53.5 to 92.5.
    const reports::PrintColumn* firstAmount = columnNamed(columns, "VALOR_PA");
    totals.add<report::Line>(QRectF(0, 0.5, width, 0));
    totals.add<report::Label>(QRectF(firstAmount->x - 40, 1.5, 39, 4), QStringLiteral("Valores Totais...:"))
        .setFont(reports::printFont(fontSize, true));
    const struct {
        const char* column;
        const char* item;
        double* sum;
    } sums[] = {{"VALOR_PA", "TotalParcela", &parcela_}, {"JUROS", "TotalJuros", &juros_},
                {"CARTORIO", "TotalDesconto", &desconto_}, {"VALOR_PG", "TotalPago", &pago_},
                {"ABERTO", "TotalAberto", &aberto_}};
    for (const auto& s : sums) {
        const reports::PrintColumn* c = columnNamed(columns, s.column);
        // Skips the interest total in the compact model, although juros_ is still summed.
        if (!c)
            continue;
        // Copied so that the lambda holds the pointer to the member and not the array element,
        // which is gone when the constructor ends. The sum itself is read when the band prints.
        double* sum = s.sum;
        auto& item = totals.addNamed<report::Expression>(QString::fromLatin1(s.item), QRectF(c->x, 1.5, c->width, 4),
                                                         [sum] { return text::formatFloat(kRowAmount, *sum); });
        item.setFont(reports::printFont(fontSize, true));
        item.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // cash_ and manual_ are summed in both models but printed in this one alone. The pair ends at
    // 36, clear of the totals label at 53.5.
    if (compact) {
        const struct {
            const char* caption;
            const char* item;
            double* sum;
            double y;
        } sides[] = {{"A Vista:", "TotalAVista", &cash_, 1.5}, {"Manual:", "TotalManual", &manual_, 6.5}};
        for (const auto& s : sides) {
            totals.add<report::Label>(QRectF(0, s.y, 14, 4), QString::fromLatin1(s.caption))
                .setFont(reports::printFont(fontSize, true));
            double* sum = s.sum;
            auto& item = totals.addNamed<report::Expression>(QString::fromLatin1(s.item), QRectF(14, s.y, 22, 4),
                                                             [sum] { return text::formatFloat(kRowAmount, *sum); });
            item.setFont(reports::printFont(fontSize, true));
            item.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    totals.add<report::Line>(QRectF(0, totals.height() - 0.5, width, 0));

    // The open amount of each payment form; not on the seller's report.
    db::Query* forms = &window.Qy_Movdesp1();
    auto& formBand = r.addSubDetail(master, forms, 4.5);
    formBand.setName(QStringLiteral("QRSubDetailFormas"));
    formBand.addNamed<report::Expression>(QStringLiteral("FORMA_DESCRICAO"), QRectF(0, 0.3, 70, 4),
                                          reports::fieldText(forms, "DESCRICAO"))
        .setFont(reports::printFont(fontSize));
    auto& formAmount = formBand.addNamed<report::Expression>(QStringLiteral("FORMA_VALOR"), QRectF(72, 0.3, 28, 4),
                                                             reports::fieldAmount(forms, "PRECO_VISTA", kFormAmount, true));
    formAmount.setFont(reports::printFont(fontSize));
    formAmount.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The box is read once, as the report is built. The compact model shows the band whatever the
    // box says.
    formBand.setEnabled(compact || !window.CheckBox3()->isChecked());

    auto& closing = r.addSubDetail(master, nullptr, 2);
    closing.setName(QStringLiteral("QRSubDetailFim"));
    closing.add<report::Line>(QRectF(0, 1, width, 0));

    // Without this, a second pass over the same report would add to the sums of the first: a total
    // of 1.000,00 would come out as 2.000,00.
    r.beforePrint = [this](report::Report&) { parcela_ = pago_ = desconto_ = aberto_ = juros_ = cash_ = manual_ = 0; };
}

// The cells are reused from row to row, so they turn black first; otherwise one row's colour would
// carry over to the next. The detailed model then marks negative instalments in red. The compact
// one goes by payment type when there is an order, and by part payment and location when there is
// none.
void InstalmentReport::colourRow(db::Query& row, const PrintedInstalment& printed) {
    for (report::TextItem* cell : cells_)
        cell->setColor(Qt::black);
    auto paint = [this](std::initializer_list<const char*> names, const QColor& colour) {
        for (report::TextItem* cell : cells_)
            for (const char* name : names)
                if (cell->name() == QLatin1String(name))
                    cell->setColor(colour);
    };
    if (!compact_) {
        if (amountOf(row, "VALOR_PA") < 0)
            for (report::TextItem* cell : cells_)
                cell->setColor(kRed);
        return;
    }
    if (printed.hasOrder) {
        if (printed.paymentType == QLatin1String("2"))
            paint({"C_VENDA", "CLIENTE", "DTLAN", "DTVEN", "DTPGTO", "VALOR_PA", "VALOR_PG", "ABERTO", "LOCALIZACAO"}, kBlue);
        else if (printed.paymentType == QLatin1String("1"))
            paint({"LOCALIZACAO"}, kGreen);
        return;
    }
    // A part payment lies strictly between zero and the instalment: 30 of 100 turns red, while 0
    // or 100 leaves the cells black.
    const double pa = amountOf(row, "VALOR_PA"), pg = amountOf(row, "VALOR_PG");
    if (pg > 0 && pg < pa)
        paint({"VALOR_PG", "ABERTO"}, kRed);
    // Compares with the word printedInstalment() puts in when it names no form, so the two texts
    // must stay the same.
    if (printed.location == QLatin1String("Manual"))
        paint({"LOCALIZACAO"}, kMaroon);
}

} // namespace receivables

TF_Ctarec3::TF_Ctarec3(TF_Ctarec& window) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Relatorio de Contas a Receber Totalizado por Cliente"));
    r.setPage(report::PageSetup::a4());
    db::Query* q = &window.Qy_Relctar();
    // Positions are typed in here, not laid out by layOut(). The Total item in the summary repeats
    // the 150 and 40 of the Valor column, so the two have to change together.
    const QList<reports::PrintColumn> columns = {
        {0, 20, QStringLiteral("Código"), QStringLiteral("C_VENDA"), reports::fieldText(q, "C_VENDA")},
        {22, 120, QStringLiteral("Nome"), QStringLiteral("CLIENTE"), reports::fieldText(q, "CLIENTE"), false},
        {150, 40, QStringLiteral("Valor"), QStringLiteral("ABERTO"), reports::fieldAmount(q, "ABERTO", QStringLiteral("##########,0.00"), true)}};
    auto& header = reports::addPeriodHeader(r, *q->transaction(), QStringLiteral("Contas a Receber no Período de: "),
                                            window.fromText(), window.toText(), QStringLiteral("  Até  "));
    reports::addCaptions(header, columns);

    const double width = r.page().contentWidth();
    auto& rows = r.addDetail(q, 5.5);
    rows.setName(QStringLiteral("DetailBand1"));
    reports::addCells(rows, columns);
    rows.add<report::Line>(QRectF(0, 5, width, 0));
    // The summary prints after the rows and finds the sum complete; its lambda reads total_ then,
    // not while the report is being built.
    rows.beforePrint = [this, q](report::Band&, bool&) { total_ += q->fieldByName(QStringLiteral("ABERTO")).asFloat(); };

    auto& summary = r.addSummary(8);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.add<report::Label>(QRectF(110, 1.5, 38, 5), QStringLiteral("TOTAL:")).setFont(reports::printFont(9, true));
    auto& total = summary.addNamed<report::Expression>(QStringLiteral("Total"), QRectF(150, 1.5, 40, 5), [this] {
        return text::formatFloat(QStringLiteral("##########,0.00"), total_);
    });
    total.setFont(reports::printFont(9, true));
    total.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // As in InstalmentReport, a further pass over the report has to start from zero.
    r.beforePrint = [this](report::Report&) { total_ = 0; };
}
