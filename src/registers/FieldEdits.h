#pragma once

#include "platform/ui/DbEdit.h"

namespace registers {

// What a register's box does with Enter and the arrows besides the window's own navigation.
enum class FieldKeys {
    Window,      // the window's navigation (Enter, Down and Up)
    EnterOnly,   // Enter moves on; the arrows stay in the box
    None,        // the box keeps every key
};

// A box bound to a field that tells when the user leaves it for another control of the window
// (after the value was written into the row) and when Esc is pressed in it. Leaving for another
// window, a menu or a message box is not leaving it.
class FieldEdit : public ui::DbEdit {
    Q_OBJECT
public:
    explicit FieldEdit(QWidget* parent = nullptr);
    void setKeys(FieldKeys keys);

signals:
    void exited();
    void escapePressed();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    FieldKeys keys_ = FieldKeys::Window;
};

// The same for a date box (mask "!99/99/0000;1;_" with its calendar).
class FieldDateEdit : public ui::DbDateEdit {
    Q_OBJECT
public:
    explicit FieldDateEdit(QWidget* parent = nullptr);
    void setKeys(FieldKeys keys);

signals:
    void exited();
    void escapePressed();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    FieldKeys keys_ = FieldKeys::Window;
};

// The same two signals for any other data-entry control of a register (a radio group, a combo
// box, a memo), made on first use and owned by the control: leaving the control, or the group
// of buttons it holds, for another control of the window, and Esc pressed inside it.
// connect(FieldEvents::of(RadioGroup1), &FieldEvents::exited, ...).
class FieldEvents : public QObject {
    Q_OBJECT
public:
    static FieldEvents* of(QWidget* control);

signals:
    void exited();
    void escapePressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FieldEvents(QWidget* control);
    void watch(QWidget* widget);
    bool holds(const QWidget* widget) const;
    void focusMoved(QWidget* from, QWidget* to);

    QWidget* control_;
};

// Gives the focus back to a box once the focus change under way has ended, its text selected
// (a box whose check failed when it was left).
void focusAgain(QWidget* box);

} // namespace registers
