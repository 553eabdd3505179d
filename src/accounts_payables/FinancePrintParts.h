#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>

namespace db {
class Query;
class Transaction;
}
namespace report {
class Band;
class TextItem;
}

// What the printouts of the accounts share: the heading with the company's name and the page,
// date and time of the print, the amount masks and amounts that read a field.
namespace accounts_payables {

inline const QString kAmountMask = QStringLiteral("#########,0.00");
QString amountText(double value);

QFont printFont(double points, bool bold = false);

// The company's name on the left (read when the band prints) and, on the right of the width,
// "Pag.:", "Data:" and "Hora:" one under the other.
void addFinanceHeading(report::Band& header, double width, db::Transaction& transaction);

// A text item placed on a band, named, in the printouts' font.
report::TextItem& addText(report::Band& band, const QString& name, const QRectF& rect, const QString& text,
                          bool bold = false, Qt::Alignment alignment = Qt::AlignLeft);
// A text computed when the band prints: an amount on the right of its rectangle, other texts on
// the left.
report::TextItem& addAmount(report::Band& band, const QString& name, const QRectF& rect,
                            std::function<QString()> value, bool bold = false);
report::TextItem& addComputed(report::Band& band, const QString& name, const QRectF& rect,
                              std::function<QString()> value);

// A field of the current row as a number (0 when null).
double numberOf(db::Query& rows, const QString& field);

} // namespace accounts_payables
