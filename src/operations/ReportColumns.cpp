/*
 * Lays out the headings and the detail texts of a listing from the same column descriptions, so
 * that both line up, and reads fields of a query's current row with null turned into 0 or an empty
 * text.
 */
#include "operations/ReportColumns.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/text/Format.h"

namespace operations {

void addColumnHeads(report::Band& band, std::initializer_list<ReportColumn> columns, double y, const QFont& font) {
    for (const ReportColumn& c : columns) {
        auto& l = band.add<report::Label>(QRectF(c.x, y, c.w, 5), QString::fromUtf8(c.head));
        l.setFont(font);
        if (c.right)
            l.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

report::Expression& addColumnText(report::Band& band, const QString& name, const ReportColumn& c, const QFont& font,
                                  report::Expression::Function value) {
    // The text is 1 mm narrower than its heading: in a right-aligned column at x 10 with w 20, the
    // value ends at 29 and the heading at 30.
    auto& e = band.addNamed<report::Expression>(name, QRectF(c.x, 0, c.w - 1, 5), std::move(value));
    e.setFont(font);
    if (c.right)
        e.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return e;
}

double numberOf(db::Query& q, const char* column) {
    const db::Field& f = q.fieldByName(QString::fromLatin1(column));
    return f.isNull() ? 0 : f.asFloat();
}

QString dateTextOf(db::Query& q, const char* column) {
    const db::Field& f = q.fieldByName(QString::fromLatin1(column));
    return f.isNull() ? QString() : text::dateToStr(f.asDate());
}

} // namespace operations
