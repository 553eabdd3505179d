/*
 * Keeps a line edit's text and caret in step with an edit mask that can change at run time.
 * Reading and blank tests go through the mask on the displayed text, or straight to QLineEdit when
 * there is none. The mouse and focus handlers then decide whether typing starts at the front or
 * where the caret was.
 */
#include "platform/ui/MaskEdit.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace ui {

MaskEdit::MaskEdit(QWidget* parent) : Edit(parent) {}

void MaskEdit::setEditMask(const QString& mask) {
    // Read before mask_ is replaced: text(), isBlank() and the literal positions all depend on the
    // old mask.
    const QString oldText = text();
    // What was typed, without the old mask's literals, goes into a new mask.
    QString typed;
    if (mask_.isEmpty()) {
        typed = oldText;
    } else {
        const QString shown = displayText();
        // With '_' as the blank, "12/3_/____" gives "123" and five spaces: literals drop out, and
        // blanks stay as spaces so that later characters keep their places.
        for (int i = 0; i < mask_.length() && i < shown.size(); ++i)
            if (!mask_.isLiteral(i))
                typed += shown[i] == mask_.blank() ? QLatin1Char(' ') : shown[i];
    }
    const bool blank = isBlank();
    mask_ = EditMask(mask);
    if (mask_.isEmpty()) {
        setInputMask(QString());
        useTextValidator(true);
        // An unmasked box takes the text as the old mask read it, not the stripped characters.
        QLineEdit::setText(blank ? QString() : oldText);
    } else {
        useTextValidator(false);
        setInputMask(mask_.qtInputMask());
        setText(blank ? QString() : typed);
    }
}

QString MaskEdit::text() const {
    if (mask_.isEmpty())
        return QLineEdit::text();
    return mask_.textFromDisplay(displayText());
}

void MaskEdit::setText(const QString& text) {
    if (mask_.isEmpty() || !mask_.isBlank(text)) {
        QLineEdit::setText(text);
        return;
    }
    // Qt keeps literals typed into an empty mask; a blank text clears every position.
    QLineEdit::setText(QString());
}

bool MaskEdit::isBlank() const { return mask_.isEmpty() ? QLineEdit::text().isEmpty() : mask_.isBlank(displayText()); }

bool MaskEdit::isComplete() const { return mask_.isEmpty() || mask_.isComplete(displayText()); }

void MaskEdit::mousePressEvent(QMouseEvent* event) {
    // Worked out before the base class handles the press, which moves the caret and drops the
    // selection.
    const bool startAtFirst = !mask_.source().isEmpty() &&
                              (isBlank() || (hasSelectedText() && selectedText().size() == displayText().size()));
    Edit::mousePressEvent(event);
    if (startAtFirst && event->button() == Qt::LeftButton) {
        deselect();
        setCursorPosition(0);
    }
}

void MaskEdit::focusInEvent(QFocusEvent* event) {
    Edit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    const bool returning = reason == Qt::ActiveWindowFocusReason && leftWithWindow_;
    // Cleared at each entry, so one window switch excuses only the next return.
    leftWithWindow_ = false;
    if (mask_.isEmpty() || returning || reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason)
        return;
    // Finds the first position that can be typed into: 1 for a mask that opens with a literal "(".
    for (int i = 0; i < mask_.length(); ++i) {
        if (!mask_.isLiteral(i)) {
            deselect();
            setCursorPosition(i);
            return;
        }
    }
}

void MaskEdit::focusOutEvent(QFocusEvent* event) {
    leftWithWindow_ = event->reason() == Qt::ActiveWindowFocusReason;
    Edit::focusOutEvent(event);
}

} // namespace ui
