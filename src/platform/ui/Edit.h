#pragma once

#include "platform/ui/TextInput.h"

#include <QLineEdit>

namespace ui {

// The system's one-line text box: character case per box, and characters the database cannot
// hold refused with a message (typed, pasted or dropped).
class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);

    void setCharCase(CharCase charCase);
    CharCase charCase() const { return validator_->charCase(); }
    // Digits a number box takes before its decimal separator (0: no limit; see TextInputValidator).
    void setMaxIntegerDigits(int digits) { validator_->setMaxIntegerDigits(digits); }

protected:
    // Masked boxes let their mask do the checking.
    void useTextValidator(bool on);

private:
    void refuse(const QString& message);

    TextInputValidator* validator_;
};

} // namespace ui
