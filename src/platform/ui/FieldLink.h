#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

namespace db {
class Field;
class Query;
}

namespace ui {

// Ties a control to one field of a dataset: tells the control when to show the current row again
// (opened, closed, scrolled, the row or the field changed, editing started or ended) and writes
// the control's value into the row while the dataset is being edited or inserted. Typing never
// starts an edit: while the dataset browses the control is inert.
class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject* parent = nullptr);

    void setField(db::Query* query, const QString& fieldName);
    db::Query* query() const;
    const QString& fieldName() const { return fieldName_; }
    // The field of the open dataset, or nullptr (no dataset, closed, no such field).
    db::Field* field() const;

    // The dataset is in edit or insert state.
    bool isEditing() const;
    // The row may take a value for this field now.
    bool canWrite() const;

    // Writes into the current row. A refused value shows its error unless quiet; false then.
    bool write(const QVariant& value, bool quiet = false);

    // The text of the current value with the field's display format (grids, labels, boxes that
    // do not have the focus) or edit format (a box being typed in).
    QString displayText() const;
    QString editText() const;

    // Called whenever the control must show the current row again.
    std::function<void()> onShow;

private:
    void show();
    void disconnectQuery();

    QPointer<db::Query> query_;
    QString fieldName_;
    mutable db::Field* found_ = nullptr;   // a dataset keeps its fields while it lives
    QList<QMetaObject::Connection> connections_;
    bool writing_ = false;
};

} // namespace ui
