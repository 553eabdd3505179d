#pragma once

#include <QCheckBox>

namespace db { class Query; }

namespace ui {

class FieldLink;

// A check box bound to a field that stores one value when checked and another when not
// ('S'/'N' unless told otherwise). Any other value shows unchecked. Clicking while the dataset
// browses changes nothing.
class DbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DbCheckBox(QWidget* parent = nullptr);
    explicit DbCheckBox(const QString& text, QWidget* parent = nullptr);

    void setField(db::Query* query, const QString& fieldName);
    void setValues(const QString& checked, const QString& unchecked);
    const QString& checkedValue() const { return checked_; }
    const QString& uncheckedValue() const { return unchecked_; }
    FieldLink& link() { return *link_; }

protected:
    void nextCheckState() override;

private:
    void show();

    FieldLink* link_;
    QString checked_ = QStringLiteral("S");
    QString unchecked_ = QStringLiteral("N");
};

} // namespace ui
