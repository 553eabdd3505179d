#include "platform/ui/Form.h"

#include "platform/ui/FocusColour.h"
#include "platform/ui/Modal.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace ui {

namespace {

constexpr const char* ownKeysProperty = "ui_ownKeys";

QList<Form*>& openForms() {
    static QList<Form*> forms;
    return forms;
}

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// The window-level key handling of Enter and the arrows, for every window of the system.
class FormKeysFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // Only the focused control's own event, not the copies that travel up to its parents.
        if (!w || w != QApplication::focusWidget())
            return false;
        auto* form = qobject_cast<Form*>(w->window());
        if (!form)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier)
            return false;
        const bool enter = isEnter(key);
        if (enter && isCommandButton(w)) {
            // Keys move, they never write: Enter on a button moves on as Tab does, in every
            // window; a button is pressed by a click, Space or its Alt letter.
            form->moveFocus(true);
            return true;
        }
        if (form->enterKeys() == EnterKeys::None)
            return false;
        const bool arrow = form->enterKeys() == EnterKeys::Full &&
                           (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up);
        if (!enter && !arrow)
            return false;
        if (keepsKeys(w, form))
            return false;
        form->moveFocus(key->key() != Qt::Key_Up);
        return true;
    }

private:
    static bool isCommandButton(QWidget* w) { return qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w); }

    static bool keepsKeys(QWidget* w, Form* form) {
        if (ownsKeys(w))
            return true;
        for (QWidget* p = w; p && p != form; p = p->parentWidget()) {
            if (qobject_cast<QPlainTextEdit*>(p) || qobject_cast<QTextEdit*>(p))
                return true;   // memos keep their lines
            if (qobject_cast<QAbstractItemView*>(p))
                return true;   // grids and lists move their own rows
        }
        return false;
    }
};

void installFormKeys() {
    static FormKeysFilter* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new FormKeysFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

} // namespace

Form::Form(QWidget* parent) : QDialog(parent) {
    installFormKeys();
    FocusColour::install();
    openForms().append(this);
}

Form::~Form() { openForms().removeAll(this); }

int Form::showModal() { return execModal(*this); }

void Form::bringToFront() {
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

bool Form::moveFocus(bool forward) { return focusNextPrevChild(forward); }

Form* Form::find(const QString& objectName) {
    for (Form* f : openForms())
        if (f->objectName() == objectName)
            return f;
    return nullptr;
}

bool Form::bringToFrontIfOpen(const QString& objectName) {
    Form* f = find(objectName);
    if (!f)
        return false;
    f->bringToFront();
    return true;
}

void Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    runGuarded([this] { firstShow(); });
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    if (isEnter(event)) {
        // An Enter that no control used (a list, a search box, a window without Enter keys) ends
        // here: a dialog would press its default button with it, and no button of the system is
        // pressed by Enter.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void setOwnKeys(QWidget* control, bool own) { control->setProperty(ownKeysProperty, own); }

bool ownsKeys(const QWidget* control) {
    for (const QWidget* p = control; p && !p->isWindow(); p = p->parentWidget())
        if (p->property(ownKeysProperty).toBool())
            return true;
    return false;
}

QPushButton* commandButton(QWidget* parent, const char* objectName, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    return b;
}

QLabel* buddyLabel(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace ui
