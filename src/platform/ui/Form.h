#pragma once

#include "platform/ui/Guarded.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {

// What Enter and the arrow keys do in a window (docs/keyboard.md).
enum class EnterKeys {
    None,       // Enter moves only from buttons (the windows of keys::stillWindows)
    EnterOnly,  // Enter moves to the next control
    Full,       // Enter and Down move to the next control, Up to the previous one
};

// The base of every window of the system: key navigation as the table of keys says (KeyRules.h),
// the Alt letters (AltLetters.h), the focus colours, modal showing through execModal, and one instance per name brought to the front.
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    void setEnterKeys(EnterKeys keys) { enterKeys_ = keys; }
    EnterKeys enterKeys() const { return enterKeys_; }

    // Shows the window modally through ui::execModal.
    int showModal();
    // Shows the window, raised above the others and active.
    void bringToFront();
    // Moves the focus to the next (previous) control in tab order.
    bool moveFocus(bool forward);
    // The window's parts scroll within it once it has grown to the screen's free area (a window
    // whose commands show panels below its list): ScreenFit.h. Said in the constructor.
    void setScrollsPastScreen() { scrollsPastScreen_ = true; }

    void setVisible(bool visible) override;

    // A window of the system that exists under this object name, or nullptr.
    static Form* find(const QString& objectName);
    // Brings the window of that name to the front when it exists; false when it does not.
    static bool bringToFrontIfOpen(const QString& objectName);

    // Connects a handler that runs through the window's error catch (see runGuarded).
    template <class Sender, class Signal, class Handler>
    QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, Handler handler) {
        return connect(sender, signal, this, guarded(std::move(handler)));
    }

protected:
    // Esc presses the window's "Sair" or "Fechar" as a click does; a window without one stays open.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Tab, Shift+Tab and Enter: a radio group is reached by whichever of its buttons is enabled.
    bool focusNextPrevChild(bool next) override;
    // Runs once, when the window is first shown, through the window's error catch: where a window
    // opens its datasets and fills its controls.
    virtual void firstShow() {}

private:
    EnterKeys enterKeys_ = EnterKeys::EnterOnly;   // Enter moves on unless the window says otherwise
    bool shownOnce_ = false;
    bool scrollsPastScreen_ = false;
    bool fitted_ = false;
};

// A control that keeps Enter and the arrows for its own handler, out of its window's navigation
// (keys::EnterJob::OwnHandler; a job of the table is given with keys::setEnterJob).
void setOwnKeys(QWidget* control, bool own = true);
// Whether the control, or a box it lies in, keeps Enter and the arrows for a job of its own.
bool ownsKeys(const QWidget* control);

// Turns every page that holds the control to it; a page of a tabbed part by its tab, so that the
// tab bar shows the page and Ctrl+Tab counts from it.
void showPagesOf(QWidget* control);
// Gives the focus to the box a refusal names, every page that holds it turned to it first.
void focusNamedBox(QWidget* box);

// A command button of a window, named as the window's handlers and tests know it. It never
// becomes the dialog's default button, so Enter goes on moving between the fields.
QPushButton* commandButton(QWidget* parent, const char* objectName, const QString& caption);

// The caption of a box, whose shortcut letter moves the focus to the box.
QLabel* buddyLabel(QWidget* parent, const QString& text, QWidget* buddy);

} // namespace ui
