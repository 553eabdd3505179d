#pragma once

#include <QLabel>

namespace db { class Query; }

namespace ui {

// What a search that finds nothing while the user types says: a line in its own window, in place
// of a message box that would take the keys still being typed (typing "abc" left "a" behind it).
class SearchNote : public QLabel {
public:
    explicit SearchNote(QWidget* parent);

    // A note placed in the window's layout on the line below the search box (below the row or
    // grid of boxes that holds it).
    static SearchNote* below(QWidget* searchBox);

    // Shown while the list the search rebuilt is empty; hidden once the list holds a row again,
    // however it came to be listed again (another choice of the window, say).
    void follow(db::Query& list);
    // Shown or hidden by the window's own test of what the search found.
    void follow(bool empty);

private:
    QList<db::Query*> watched_;
};

// The words of that note, the same as the message box of the searches started by a button.
QString nothingFound();

} // namespace ui
