#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QGridLayout;
class QRadioButton;

namespace db { class Query; }

namespace ui {

class FieldLink;

// A group of radio buttons, one per item, each standing for a value (its caption when no value
// is given). Bound to a field, it shows the button of the row's value (none for any other value)
// and a click writes the button's value while the dataset is edited; clicks while it browses
// change nothing. Without a field it is a plain radio group. The items are laid out in columns.
class DbRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit DbRadioGroup(QWidget* parent = nullptr);
    explicit DbRadioGroup(const QString& title, QWidget* parent = nullptr);

    void setField(db::Query* query, const QString& fieldName);
    FieldLink& link() { return *link_; }

    void addItem(const QString& caption, const QString& value = {});
    // Replaces the items; values, when given, pair with the captions by position.
    void setItems(const QStringList& captions, const QStringList& values = {});
    int count() const { return static_cast<int>(buttons_.size()); }
    QRadioButton* button(int index) const { return buttons_.value(index); }
    QString value(int index) const;
    void setColumns(int columns);

    // The checked item, -1 for none.
    int itemIndex() const { return index_; }
    void setItemIndex(int index);

signals:
    // The checked item changed, by a click or by the program.
    void itemIndexChanged(int index);

private:
    friend class GroupRadioButton;
    // A click on an item; false when the group refuses it.
    bool choose(int index);
    void show();
    void relayout();

    FieldLink* link_;
    QGridLayout* layout_;
    QList<QRadioButton*> buttons_;
    QStringList values_;
    int columns_ = 1;
    int index_ = -1;
};

} // namespace ui
