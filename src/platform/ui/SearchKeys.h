#pragma once

#include <QObject>

#include <functional>

class QAbstractItemView;
class QWidget;

namespace ui {

// The keys every search and lookup window answers, whatever else it does: Down in a text box of
// the window goes to its list, on the row the list stands on, so that Down and one Enter hand a row
// back; Enter on a row of its list chooses that row, Esc anywhere in the window cancels it. choose
// runs only while the list stands on a row; both run through the window's error catch.
class SearchKeys : public QObject {
public:
    SearchKeys(QWidget* window, QAbstractItemView* list, std::function<void()> choose, std::function<void()> cancel);

    // Another list of the same window whose rows Enter chooses as well.
    void addList(QAbstractItemView* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The focus to the first list that shows rows; false when none does.
    bool enterList();

    QWidget* window_;
    QList<QAbstractItemView*> lists_;
    std::function<void()> choose_;
    std::function<void()> cancel_;
};

} // namespace ui
