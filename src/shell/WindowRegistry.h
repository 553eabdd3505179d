#pragma once

#include <QString>

#include <functional>

class QDialog;
class QObject;
class QWidget;

namespace shell {

// A window the main window opens: its class, the form variable it is kept in (the window's object
// name, by which it is found while it exists) and its caption.
struct WindowInfo {
    const char* className;
    const char* formVariable;
    const char* caption;
};

// The window of that class, or nullptr when the main window opens no such window.
const WindowInfo* findWindow(const QString& className);

// The program's window registry: each subsystem registers its windows at the program's start. A
// class nobody registered (in a test program built without its subsystem) opens as a placeholder
// that names the class and its caption.
using WindowFactory = std::function<QDialog*(QWidget* owner)>;
void registerWindow(const QString& className, WindowFactory factory);   // an empty factory: the placeholder again

// Creates the window of that class with the given owner, named after its form variable.
QDialog* createWindow(const QString& className, QWidget* owner);

// The class a window is, or the class a placeholder stands for.
QString windowClassName(const QObject& window);

} // namespace shell
