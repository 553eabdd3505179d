/*
 * Sets the label's text from the link's display text whenever the FieldLink calls onShow.
 */
#include "platform/ui/DbLabel.h"

#include "platform/ui/FieldLink.h"

namespace ui {

DbLabel::DbLabel(QWidget* parent) : QLabel(parent), link_(new FieldLink(this)) {
    // Data that looks like HTML is shown as typed, not rendered.
    setTextFormat(Qt::PlainText);
    link_->onShow = [this] { setText(link_->displayText()); };
}

void DbLabel::setField(db::Query* query, const QString& fieldName) { link_->setField(query, fieldName); }

} // namespace ui
