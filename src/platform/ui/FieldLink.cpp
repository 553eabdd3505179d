/*
 * Keeps a control in step with one field of a query. The query's signals lead to show(), which
 * calls onShow; the control then reads its text through displayText or editText, and stores its
 * value through write. Reading and writing both go through field(), which gives null unless the
 * query is active and the field is found and bound.
 */
#include "platform/ui/FieldLink.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"

namespace ui {

db::Query* FieldLink::query() const { return query_.data(); }

FieldLink::FieldLink(QObject* parent) : QObject(parent) {}

void FieldLink::disconnectQuery() {
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
}

// The old connections go first, so a link moved to another query no longer hears the previous one.
// A null query still ends in show(), which lets the control empty itself.
void FieldLink::setField(db::Query* query, const QString& fieldName) {
    disconnectQuery();
    query_ = query;
    fieldName_ = fieldName;
    found_ = nullptr;
    if (query) {
        connections_ << connect(query, &db::Query::reset, this, &FieldLink::show);
        connections_ << connect(query, &db::Query::scrolled, this, &FieldLink::show);
        connections_ << connect(query, &db::Query::stateChanged, this, &FieldLink::show);
        connections_ << connect(query, &db::Query::rowChanged, this, [this](int row) {
            if (query_ && row == query_->currentRow())
                show();
        });
        connections_ << connect(query, &db::Query::fieldChanged, this, [this](int index) {
            const db::Field* f = field();
            // A change signalled while write() runs is skipped, so the control is not told to show
            // again the value it is just storing.
            if (!writing_ && f && f->index() == index)
                show();
        });
        // Qt clears the QPointer before it emits destroyed, so field() already gives null here and
        // never reaches the stale found_.
        connections_ << connect(query, &QObject::destroyed, this, &FieldLink::show);
    }
    show();
}

db::Field* FieldLink::field() const {
    if (!query_ || !query_->isActive() || fieldName_.isEmpty())
        return nullptr;
    // Only a hit is kept; a name not found is looked up again at the next call.
    if (!found_)
        found_ = query_->findField(fieldName_);
    return found_ && found_->isBound() ? found_ : nullptr;
}

bool FieldLink::isEditing() const { return query_ && query_->isEditing(); }

bool FieldLink::canWrite() const {
    const db::Field* f = field();
    return f && isEditing() && !f->isReadOnly();
}

bool FieldLink::write(const QVariant& value, bool quiet) {
    db::Field* f = field();
    if (!f || !isEditing())
        return false;
    writing_ = true;
    try {
        f->setValue(value);
    } catch (const db::Error& e) {
        // Lowered before the message is shown, so field changes signalled from then on reach the
        // control again.
        writing_ = false;
        if (!quiet)
            Messages::error(e.message());
        return false;
    }
    writing_ = false;
    return true;
}

QString FieldLink::displayText() const {
    const db::Field* f = field();
    if (!f)
        return {};
    if (!f->displayFormat().isEmpty())
        return text::displayText(f->value(), f->displayFormat());
    return f->asString();
}

QString FieldLink::editText() const {
    const db::Field* f = field();
    if (!f)
        return {};
    if (!f->editFormat().isEmpty())
        return text::displayText(f->value(), f->editFormat());
    return f->asString();
}

void FieldLink::show() {
    if (onShow)
        onShow();
}

} // namespace ui
