#pragma once

#include <QFlags>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QToolButton;

namespace db { class Query; }

namespace ui {

// Buttons that move through a dataset and, where a window shows them, edit it. Each click is
// done on the dataset (errors shown, the rest abandoned) and then reported by clicked().
class DbNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button {
        First = 0x01,
        Prior = 0x02,
        Next = 0x04,
        Last = 0x08,
        Delete = 0x10,   // after the confirmation "Excluir registro?"
        Edit = 0x20,
        Post = 0x40,
        Cancel = 0x80,
    };
    Q_DECLARE_FLAGS(Buttons, Button)
    Q_FLAG(Buttons)

    explicit DbNavigator(QWidget* parent = nullptr);

    void setQuery(db::Query* query);
    db::Query* query() const;
    // First, prior, next and last unless told otherwise.
    void setVisibleButtons(Buttons buttons);
    QToolButton* button(Button which) const { return buttons_.value(which); }
    // Does what the button does, as a click would.
    void click(Button which);
    // Moves done by the window instead of the dataset, for a window that holds only the row it
    // shows and reaches the others by their keys: first, prior, next and last call it, and stay
    // enabled while a row is shown.
    using Mover = std::function<void(Button)>;
    void setMover(Mover mover);

signals:
    void clicked(ui::DbNavigator::Button button);

private:
    void act(Button which);
    void updateButtons();

    QPointer<db::Query> query_;
    Mover mover_;
    QHash<int, QToolButton*> buttons_;
    QList<QMetaObject::Connection> connections_;
};

} // namespace ui

Q_DECLARE_OPERATORS_FOR_FLAGS(ui::DbNavigator::Buttons)
