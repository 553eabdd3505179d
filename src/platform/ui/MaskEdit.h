#pragma once

#include "platform/ui/Edit.h"
#include "platform/ui/EditMask.h"

namespace ui {

// A text box with an edit mask of the system's notation (see EditMask), switchable at run time.
// Empty positions show the mask's blank character; text() reads them as spaces and keeps the
// literals when the mask says so, e.g. "  /  /    " for an empty date.
class MaskEdit : public Edit {
    Q_OBJECT
public:
    explicit MaskEdit(QWidget* parent = nullptr);

    // An empty mask makes it a plain box. The characters typed so far are kept where they fit.
    void setEditMask(const QString& mask);
    QString editMask() const { return mask_.source(); }
    const EditMask& mask() const { return mask_; }

    // The text as the system reads and writes it (hides QLineEdit's, which drops the blanks).
    QString text() const;
    void setText(const QString& text);
    // The text as shown, blanks included.
    QString editText() const { return displayText(); }
    // No position filled (an unmasked box: no text).
    bool isBlank() const;
    // Every required position filled (an unmasked box: always).
    bool isComplete() const;
    void clear() { setText(QString()); }

protected:
    // A click into a masked box that is empty or wholly selected starts typing at its first
    // position: a click past the mask's last position would leave nothing to type into.
    void mousePressEvent(QMouseEvent* event) override;
    // A masked box entered by the keyboard or by the window (Tab, Enter, its label's letter, the
    // window opening on it, the focus given back after a message) starts typing at its first
    // position, as Qt does for Tab alone: from where a text set last left the caret, past the
    // mask's end, the digits typed would be dropped. Coming back to its window, it keeps its caret.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    EditMask mask_;
    bool leftWithWindow_ = false;   // the window lost the activation while the box had the focus
};

} // namespace ui
