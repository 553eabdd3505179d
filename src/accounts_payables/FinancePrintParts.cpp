/*
 * Builds the parts that the accounts' printouts place on their bands: the heading, fixed texts,
 * and items whose text comes from a callback. The add functions return the item they placed, so a
 * caller can adjust it further, and take their font from printFont.
 */
#include "accounts_payables/FinancePrintParts.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "registers/RecordSheet.h"

namespace accounts_payables {

QString amountText(double value) { return text::formatFloat(kAmountMask, value); }

QFont printFont(double points, bool bold) {
    return report::font(QStringLiteral("Arial"), points, bold ? report::Bold : report::Plain);
}

void addFinanceHeading(report::Band& header, double width, db::Transaction& transaction) {
    // For a width of 190 the name spans 0 to 145 and the page, date and time span 150 to 190,
    // leaving a gap of 5. The three facts stand at heights 0, 4 and 8.
    registers::addCompanyName(header, QRectF(0, 0, width - 45, 6), printFont(12, true), transaction);
    const struct {
        const char* name;
        report::SystemData::Kind kind;
        const char* prefix;
    } facts[] = {{"QRSysDataPagina", report::SystemData::Kind::PageNumber, "Pag.: "},
                 {"QRSysDataData", report::SystemData::Kind::Date, "Data: "},
                 {"QRSysDataHora", report::SystemData::Kind::Time, "Hora: "}};
    double y = 0;
    for (const auto& f : facts) {
        header.addNamed<report::SystemData>(QString::fromLatin1(f.name), QRectF(width - 40, y, 40, 4), f.kind,
                                            QString::fromLatin1(f.prefix))
            .setFont(printFont(8));
        y += 4;
    }
}

report::TextItem& addText(report::Band& band, const QString& name, const QRectF& rect, const QString& text, bool bold,
                          Qt::Alignment alignment) {
    auto& label = band.addNamed<report::Label>(name, rect, text);
    label.setFont(printFont(8, bold));
    // The top alignment is added here, so callers pass just the horizontal part.
    label.setAlignment(alignment | Qt::AlignTop);
    return label;
}

report::TextItem& addAmount(report::Band& band, const QString& name, const QRectF& rect, std::function<QString()> value,
                            bool bold) {
    // The callback is stored in the item and called later, so whatever it captures by reference
    // must outlive the report.
    auto& e = band.addNamed<report::Expression>(name, rect, std::move(value));
    e.setFont(printFont(8, bold));
    e.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return e;
}

report::TextItem& addComputed(report::Band& band, const QString& name, const QRectF& rect,
                              std::function<QString()> value) {
    // Unlike addAmount, this sets no alignment and leaves the item's default.
    auto& e = band.addNamed<report::Expression>(name, rect, std::move(value));
    e.setFont(printFont(8));
    return e;
}

double numberOf(db::Query& rows, const QString& field) { return rows.fieldByName(field).asFloat(); }

} // namespace accounts_payables
