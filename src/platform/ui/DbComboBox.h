#pragma once

#include "platform/ui/TextInput.h"

#include <QComboBox>
#include <QVariant>

namespace db { class Query; }

namespace ui {

class FieldLink;
class QueryModel;

// A combo box bound to a text field: the text chosen from the list, or typed when the box is
// editable, is what the field stores. Inert while the dataset browses.
class DbComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DbComboBox(QWidget* parent = nullptr);
    void setField(db::Query* query, const QString& fieldName);
    FieldLink& link() { return *link_; }
    // Free text besides the list (true by default).
    void setEditable(bool editable);
    // Upper or lower case for the text typed.
    void setCharCase(CharCase charCase);

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void show();
    bool inert() const;

    FieldLink* link_;
    TextInputValidator* validator_;
};

// A combo box that lists the rows of a list dataset by one field and stands for the key field
// of the chosen row. Choosing a row moves the list dataset to it. Bound to a field of another
// dataset, it shows the row whose key is the field's value and writes the chosen key into it;
// unbound, it keeps the key itself (keyValue). An empty key shows nothing.
class DbLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DbLookupComboBox(QWidget* parent = nullptr);

    void setListSource(db::Query* list, const QString& keyField, const QString& listField);
    void setField(db::Query* query, const QString& fieldName);
    FieldLink& link() { return *link_; }
    db::Query* listSource() const;

    QVariant keyValue() const;
    void setKeyValue(const QVariant& key);
    // The text shown for the key.
    QString displayText() const { return currentText(); }
    // Escape empties the choice (the key becomes null) instead of going to the window.
    void setEscapeClears(bool on) { escapeClears_ = on; }

    void showPopup() override;

signals:
    // The user chose a row (after the field or keyValue took its key).
    void keyChosen(const QVariant& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void show();
    void choose(int row);
    bool bound() const;
    bool inert() const;
    int rowOfKey(const QVariant& key) const;

    FieldLink* link_;
    QueryModel* model_;
    QString keyField_;
    QVariant key_;
    bool showing_ = false;
    bool escapeClears_ = false;
};

} // namespace ui
