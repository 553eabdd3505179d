#pragma once

#include "platform/ui/Form.h"

#include <QVariantMap>

#include <memory>

class QLineEdit;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbGrid;
class SearchNote;
struct GridColumn;
}

namespace accounts_payables {

// The shape the payables entry's two lookups share: a search box over a read-only list whose
// every change searches again, a double click or Enter on a row that closes, and the row current
// when it closes, however it closes but with Esc, as the choice the entry window takes.
class EntryLookup : public ui::Form {
    Q_OBJECT
public:
    ~EntryLookup() override;

    QLineEdit* Edit1() const { return search_; }
    ui::DbGrid* DBGrid1() const { return grid_; }
    db::Query& list() const { return *list_; }
    // The current row of the list when the window closed; empty when the list was empty.
    const QVariantMap& choice() const { return choice_; }
    // Whether the window was left with Esc: the entry window keeps what it had.
    bool cancelled() const { return cancelled_; }

protected:
    EntryLookup(const QString& caption, const QList<ui::GridColumn>& columns, QWidget* owner);
    // The list for the text typed ("%" + upper-cased + "%" as :N, or everything when empty).
    virtual void runSearch(const QString& like) = 0;
    void firstShow() override;
    void done(int result) override;
    void searchAgain();
    QWidget* top_;

private:
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> list_;
    QLineEdit* search_;
    ui::DbGrid* grid_;
    ui::SearchNote* note_;
    QVariantMap choice_;
    bool cancelled_ = false;
};

} // namespace accounts_payables
