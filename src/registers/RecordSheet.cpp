/*
 * Lays out the parts that printed record sheets share: caption and value pairs, headings, rules,
 * the page header and the company's name. Positions are fixed, with 190 as the full width of a
 * line. Captions are set at layout time, whereas values come from the record and the company's
 * name from the database when they are printed.
 */
#include "registers/RecordSheet.h"

#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"

namespace registers {

// The value starts where the caption's width ends: x 10 with a caption of 30 puts it at 40. Its
// item bears the column's name, by which it can be found in the band. It keeps a pointer to the
// record, which must therefore live until the sheet is printed.
void SheetWriter::pair(double x, double y, double labelWidth, const QString& label, const QString& column,
                       double valueWidth, const QString& mask) {
    auto& l = band_.add<report::Label>(QRectF(x, y, labelWidth, 5), label);
    l.setFont(report::font(QStringLiteral("Arial"), 9));
    auto& v = band_.addNamed<report::DbText>(column, QRectF(x + labelWidth, y, valueWidth, 5), &record_, column, mask);
    v.setFont(report::font(QStringLiteral("Arial"), 9, report::Bold));
}

void SheetWriter::heading(double y, const QString& text) {
    auto& h = band_.add<report::Label>(QRectF(0, y, 80, 6), text);
    h.setFont(report::font(QStringLiteral("Arial"), 10, report::Bold | report::Underline));
}

void SheetWriter::rule(double y) { band_.add<report::Line>(QRectF(0, y, 190, 0)); }

// The date ends at 158 + 32 = 190, level with the right end of the rule below it.
void addSheetHeader(report::Report& r, const QString& title) {
    auto& header = r.addPageHeader(18);
    header.setName(QStringLiteral("PageHeaderBand1"));
    auto& t = header.addNamed<report::Label>(QStringLiteral("QRLabelTitulo"), QRectF(0, 2, 130, 8), title);
    t.setFont(report::font(QStringLiteral("Arial"), 14, report::Bold));
    header.add<report::Label>(QRectF(146, 4, 12, 5), QStringLiteral("Data:"))
        .setFont(report::font(QStringLiteral("Arial"), 9));
    header.addNamed<report::SystemData>(QStringLiteral("QRSysDataData"), QRectF(158, 4, 32, 5), report::SystemData::Kind::Date)
        .setFont(report::font(QStringLiteral("Arial"), 9));
    header.add<report::Line>(QRectF(0, 14, 190, 0));
}

} // namespace registers

#include "platform/db/Statement.h"

#include <memory>

namespace registers {

namespace {

// The ordering makes the choice definite: the company with the lowest code.
const char kCompanyNameSql[] = "SELECT FIRST 1 NOME FROM EMPRESA ORDER BY CODIGO";

// Gives an empty name when there is no company. Closing the cursor lets the same statement be
// opened again for the next page.
QString readCompanyName(db::Statement& st) {
    st.openCursor();
    QString name;
    if (st.fetch())
        name = st.value(0).toString();
    st.closeCursor();
    return name;
}

} // namespace

// For a single reading; the statement lasts only for this call.
QString companyName(db::Transaction& transaction) {
    db::Statement st(transaction, QString::fromLatin1(kCompanyNameSql));
    return readCompanyName(st);
}

} // namespace registers

namespace registers {

// Adds the label without a text and fills it just before the header prints. This sets the band's
// beforePrint, so a handler assigned earlier is replaced.
void addCompanyName(report::Band& header, const QRectF& rect, const QFont& font, db::Transaction& transaction) {
    header.addNamed<report::Label>(QStringLiteral("QRLabelEmpresa"), rect).setFont(font);
    // The handler keeps this pointer, so the transaction must outlive the printing.
    db::Transaction* tr = &transaction;
    // Read at every page, on a statement prepared at the first: preparing it again took a tenth of
    // a long statement's layout.
    auto statement = std::make_shared<std::unique_ptr<db::Statement>>();
    header.beforePrint = [tr, statement](report::Band& b, bool&) {
        // The handler may be copied, but its copies share one statement through the shared
        // pointer, so it is created only once.
        if (!*statement)
            *statement = std::make_unique<db::Statement>(*tr, QString::fromLatin1(kCompanyNameSql));
        b.itemAs<report::Label>(QStringLiteral("QRLabelEmpresa"))->setText(readCompanyName(**statement));
    };
}

} // namespace registers
