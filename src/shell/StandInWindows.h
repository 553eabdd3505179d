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

// Each subsystem registers the windows it has built at the program's start; a window that nobody
// registered opens as a stand-in with its class name and caption, saying that it is not built yet.
using WindowFactory = std::function<QDialog*(QWidget* owner)>;
void registerWindow(const QString& className, WindowFactory factory);   // an empty factory: the stand-in again

// Creates the window of that class with the given owner, named after its form variable.
QDialog* createWindow(const QString& className, QWidget* owner);

// The class a window is, or the class a stand-in stands for.
QString windowClassName(const QObject& window);

} // namespace shell
