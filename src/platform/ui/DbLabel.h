#pragma once

#include <QLabel>

namespace db { class Query; }

namespace ui {

class FieldLink;

// A label that shows a field of the current row with its display format.
class DbLabel : public QLabel {
    Q_OBJECT
public:
    explicit DbLabel(QWidget* parent = nullptr);
    void setField(db::Query* query, const QString& fieldName);
    FieldLink& link() { return *link_; }

private:
    FieldLink* link_;
};

} // namespace ui
