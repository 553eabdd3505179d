#include "platform/ui/Edit.h"

#include "platform/ui/Messages.h"

#include <QMetaObject>

namespace ui {

Edit::Edit(QWidget* parent) : QLineEdit(parent), validator_(new TextInputValidator(this)) {
    setValidator(validator_);
    connect(validator_, &TextInputValidator::refused, this, &Edit::refuse);
}

void Edit::setCharCase(CharCase charCase) {
    validator_->setCharCase(charCase);
    if (charCase != CharCase::Normal && validator() == validator_)
        QLineEdit::setText(applyCharCase(QLineEdit::text(), charCase));
}

void Edit::useTextValidator(bool on) { setValidator(on ? validator_ : nullptr); }

void Edit::refuse(const QString& message) {
    // Only what the user typed or pasted is told with a message, after the line edit's own
    // processing has taken the rest of the text.
    if (!hasFocus())
        return;
    QMetaObject::invokeMethod(this, [message] { Messages::warning(message); }, Qt::QueuedConnection);
}

} // namespace ui
