#pragma once

// The printed blocks the order printouts are composed of: the company heading with its logo and
// document box, rows of captioned fields (the customer, work-site and architect blocks), rules,
// the totals box, the conditions and observation texts, signature lines, the payment box with
// its instalment grid, and the company footer. Geometry is in millimetres; the figures the shop's
// forms were drawn in (96 to the inch) go through report::units96ToMm.

#include "order_printing/PrintedOrder.h"

#include "platform/report/PageModel.h"
#include "platform/report/TextItems.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace report {
class Band;
class Report;
class PageHeaderBand;
class PageFooterBand;
class SummaryBand;
class ChildBand;
}

namespace order_printing::blocks {

QFont arial(double points, unsigned style = 0);

report::Label& label(report::Band& band, const QString& name, const QRectF& rect, const QFont& font, const QString& text,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
report::Expression& expression(report::Band& band, const QString& name, const QRectF& rect, const QFont& font,
                               std::function<QString()> text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
void rule(report::Band& band, double y, double x, double width);

// ---- the heading of every page ---------------------------------------------------------------

// A line of the document box at the right of the heading: a text, or a fact of the run (print date,
// time, page number) after a prefix.
struct HeaderLine {
    QString name;
    QString text;
    int column = 0;   // 0 or 1
    int row = 0;      // 0 to 3
    QFont font;
    std::optional<report::SystemData::Kind> system;
};
HeaderLine headerText(const QString& name, const QString& text, int column, int row, const QFont& font);
HeaderLine headerSystem(const QString& name, report::SystemData::Kind kind, const QString& prefix, int column, int row);

struct HeaderSpec {
    double height = 0;                   // mm
    bool fixedHeight = false;            // the band ends at its height: what lies below is not printed
    QColor background;                   // invalid: none
    report::Sides frame = report::Top | report::Bottom;
    bool logo = true;                    // the company logo behind its name
    bool name = true;                    // the company name
    QFont nameFont;
    bool site = false;                   // the web site under the name
    QStringList subtitles;               // under the name, one a line
    QFont subtitleFont;
    bool boxFrame = true;                // the document box drawn framed
    QVector<HeaderLine> lines;
};
// The heading as the shop's forms have it: logo and name at the left, the document box at the
// right. Pre-printed paper (option 14) leaves logo and name out, makes the heading the height the
// parameters give, ending there (the paper has its own heading down to that height, and what the
// band holds below it is not printed over the customer), and prints it on white; the no-logo
// switch leaves logo and name out.
HeaderSpec standardHeader();
void applyPaper(HeaderSpec& spec, const PrintedOrder& order, bool keepNameOnPrePrinted = false);
report::PageHeaderBand& addHeader(report::Report& report, const Company& company, const HeaderSpec& spec);

// The usual lines of the document box.
HeaderLine kindLine(const PrintedOrder& order, int column, int row);
HeaderLine numberLine(const PrintedOrder& order, int column, int row);
HeaderLine typistLine(const PrintedOrder& order, int column, int row);
HeaderLine dateLine(const PrintedOrder& order, int column, int row);
HeaderLine printDateLine(int column, int row);
HeaderLine printTimeLine(int column, int row);
HeaderLine pageLine(int column, int row);
// "Validade..: " and the document date plus the days the parameters give.
HeaderLine validityLine(const PrintedOrder& order, int column, int row);

// ---- rows of captioned fields ------------------------------------------------------------------

// One field: its caption and value printed as one text.
struct Field {
    QString name;
    QString text;
    double x = 0;
    double width = 0;
};
using Row = QVector<Field>;
inline constexpr double kRowHeight = 4.4;
// Lays the rows out from the top; returns where the next row would start.
double addRows(report::Band& band, double top, const QVector<Row>& rows, const QFont& font, double rowHeight = kRowHeight);

// ---- the customer, work site and architect as the forms print them ---------------------------

// "Bairro", "Cidade", "CEP", "UF" on one row; the names start with the prefix ("QR", "QRObra").
Row cityRow(const QString& prefix, const QString& bairro, const QString& cidade, const QString& cep, const QString& uf,
            double width);
// "Telefone", "Celular", "Fax" on one row.
Row phonesRow(const QString& telefone, const QString& celular, const QString& fax, double width,
              const QString& telefoneName = QStringLiteral("QRTelefone"));
// "CPF/CNPJ", "RG/Inscrição" on one row.
Row registryRow(const QString& cpf, const QString& rg, double width);

// "Arquiteto:" with the architect shown, and his mobile and phone only when there is one.
Row architectRow(const QString& name, const QString& celular, const QString& telefone, double width);
Row architectRow(const PrintedOrder& order, double width);
// The customer by his billing address (delivery manifest, conference report): CLI_* columns.
QVector<Row> billingCustomerRows(const QVariantMap& cliente, double width);

// The item line of the delivery manifest and of the conference report: the quantity, the
// description with the first 40 characters of its complement under it, the unit, and the length
// "X" width of raw material; value() reads a column of the item (null when there is none).
void addCheckHeading(report::Band& band, double top, const QStringList& extraCaptions = {});
void addCheckLine(report::Band& band, std::function<QVariant(const char*)> value);

// ---- totals, texts, signatures ---------------------------------------------------------------

struct TotalLine {
    QString name;
    QString caption;
    double value = 0;
    bool shown = true;
    bool bold = true;
    bool ruleAbove = false;
};
// A framed box of captions with their amounts right-aligned; hidden lines leave no gap.
double addTotals(report::Band& band, const QRectF& box, const QVector<TotalLine>& lines, const QFont& font,
                 double valueWidth = 30, double lineHeight = 5);

// The conditions text: the shop's own text when it has one, the given lines otherwise; it grows
// with its text, and its frame with it.
void addConditions(report::Band& band, const QString& name, const QRectF& rect, const QString& shopText,
                   const QStringList& defaultLines, const QFont& font, bool framed = true);

// A signature: a rule with a name under it and further lines under the name.
void addSignature(report::Band& band, const QString& name, double x, double y, double width, const QString& signer,
                  const QStringList& below = {}, const QFont& font = arial(8, 1));

// ---- payment and instalments -------------------------------------------------------------------

// The twelve instalment slots: left column 1 to 6, right column 7 to 12, each a number, a due date
// and an amount.
void addInstalmentGrid(report::Band& band, const PrintedOrder& order, double left, double top, double width);
// The instalments after the twelfth, in a band of their own after the summary, the same slots
// continued; nothing when there are twelve or fewer.
void addInstalmentContinuation(report::Report& report, report::Band& after, const PrintedOrder& order, double width);

// ---- the footer --------------------------------------------------------------------------------

report::PageFooterBand& addFooter(report::Report& report, const PrintedOrder& order, bool sellerAddressAllowed = true,
                                  double heightMm = 6.6);

} // namespace order_printing::blocks
