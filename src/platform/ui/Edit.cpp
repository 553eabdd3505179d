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

void Edit::refuse(const QString& character) {
    // Only what the user typed or pasted is refused with a message; the box is told after the
    // change is undone, outside the line edit's own processing.
    if (!hasFocus())
        return;
    QMetaObject::invokeMethod(this, [character] { Messages::warning(foreignCharacterMessage(character)); },
                              Qt::QueuedConnection);
}

} // namespace ui
