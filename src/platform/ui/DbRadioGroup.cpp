/*
 * Shows a field's value as one checked button and writes the value of the button clicked. A click
 * reaches choose() through the button's nextCheckState(); choose() writes a bound field first and
 * moves the check only if the write is accepted. In the other direction the link's onShow calls
 * show(), which looks the field's value up among the items. Both ways end in setItemIndex().
 * buttons_ and values_ run in parallel by index and must change together.
 */
#include "platform/ui/DbRadioGroup.h"

#include "platform/db/Field.h"
#include "platform/ui/FieldLink.h"

#include <QGridLayout>
#include <QRadioButton>

namespace ui {

// A radio button that asks its group before it takes a click.
class GroupRadioButton : public QRadioButton {
public:
    GroupRadioButton(const QString& text, DbRadioGroup* group) : QRadioButton(text, group), group_(group) {
        // Qt does not let the checked button of an exclusive group be unchecked, which would make
        // index -1 impossible to show.
        setAutoExclusive(false);
    }

protected:
    void nextCheckState() override { group_->choose(static_cast<int>(group_->buttons_.indexOf(this))); }

private:
    DbRadioGroup* group_;
};

DbRadioGroup::DbRadioGroup(QWidget* parent) : DbRadioGroup(QString(), parent) {}

DbRadioGroup::DbRadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), link_(new FieldLink(this)), layout_(new QGridLayout(this)) {
    link_->onShow = [this] { show(); };
}

void DbRadioGroup::setField(db::Query* query, const QString& fieldName) { link_->setField(query, fieldName); }

void DbRadioGroup::addItem(const QString& caption, const QString& value) {
    buttons_.append(new GroupRadioButton(caption, this));
    values_.append(value.isNull() ? caption : value);
    relayout();
    show();
    // In an unbound group show() does nothing, so this gives the new button its check and focus
    // policy; the index is unchanged and no signal goes out.
    setItemIndex(index_);
}

void DbRadioGroup::setItems(const QStringList& captions, const QStringList& values) {
    qDeleteAll(buttons_);
    buttons_.clear();
    values_.clear();
    index_ = -1;
    for (qsizetype i = 0; i < captions.size(); ++i)
        addItem(captions[i], i < values.size() ? values[i] : QString());
}

QString DbRadioGroup::value(int index) const { return values_.value(index); }

void DbRadioGroup::setColumns(int columns) {
    columns_ = qMax(1, columns);
    relayout();
}

void DbRadioGroup::relayout() {
    for (QRadioButton* b : buttons_)
        layout_->removeWidget(b);
    // Rounded up and filled column by column: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 rows,
    // with items 0 to 2 in the first column and 3 and 4 in the second.
    const int perColumn = static_cast<int>((buttons_.size() + columns_ - 1) / columns_);
    for (int i = 0; i < buttons_.size(); ++i)
        layout_->addWidget(buttons_[i], perColumn ? i % perColumn : 0, perColumn ? i / perColumn : 0);
}

void DbRadioGroup::setItemIndex(int index) {
    if (index < -1 || index >= count())
        index = -1;
    // One stop of Tab, as a group of exclusive buttons is: the checked button, the first where none
    // is; the arrows move along the group (ui::Form).
    for (int i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setChecked(i == index);
        buttons_[i]->setFocusPolicy(i == qMax(0, index) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    if (index == index_)
        return;
    index_ = index;
    emit itemIndexChanged(index);
}

bool DbRadioGroup::choose(int index) {
    if (index == index_)
        return true;
    if (!link_->fieldName().isEmpty()) {
        if (!link_->canWrite() || !link_->write(values_.value(index)))
            return false;
    }
    setItemIndex(index);
    return true;
}

void DbRadioGroup::show() {
    if (link_->fieldName().isEmpty())
        return;
    const db::Field* f = link_->field();
    // Where two items share a value the first is shown; a field that is not there gives -1.
    setItemIndex(f ? static_cast<int>(values_.indexOf(f->asString())) : -1);
}

} // namespace ui
