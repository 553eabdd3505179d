/*
 * Runs a search list in its own read-committed transaction and hands the current row back as a map
 * of field names to values. Typing closes the list and calls the subclass's runSearch with a new
 * pattern, and done copies the row before closing the list. Esc is told apart from other ways of
 * closing by a flag set before reject.
 */
#include "accounts_payables/EntryLookup.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/SearchKeys.h"
#include "platform/ui/SearchNote.h"
#include "shell/U_DM.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace accounts_payables {

EntryLookup::EntryLookup(const QString& caption, const QList<ui::GridColumn>& columns, QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      list_(std::make_unique<db::Query>(*transaction_)) {
    setWindowTitle(caption);
    list_->setReadOnly(true);
    top_ = new QWidget(this);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("Edit1"));
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(list_.get());
    grid_->setColumns(columns);
    note_ = new ui::SearchNote(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top_);
    layout->addWidget(search_);
    layout->addWidget(note_);
    layout->addWidget(grid_, 1);
    resize(560, 420);
    // textEdited reports typing by the user but not setText, so filling the box from code does not
    // search.
    connectGuarded(search_, &QLineEdit::textEdited, [this] {
        searchAgain();
        note_->follow(*list_);
    });
    connectGuarded(grid_, &ui::DbGrid::rowDoubleClicked, [this] { accept(); });
    new ui::SearchKeys(this, grid_, [this] { accept(); }, [this] {
        // Set before reject, because done reads it while the window closes.
        cancelled_ = true;
        reject();
    });
}

EntryLookup::~EntryLookup() { list_->close(); }

void EntryLookup::firstShow() {
    searchAgain();
    search_->setFocus();
}

void EntryLookup::searchAgain() {
    list_->close();
    list_->clearParams();
    // Typing "abc" passes "%ABC%"; an empty box passes "%%".
    runSearch(QLatin1Char('%') + text::upperAscii(search_->text()) + QLatin1Char('%'));
}

void EntryLookup::done(int result) {
    // Emptied first, so that Esc or an empty list leaves no row from an earlier showing.
    choice_.clear();
    if (!cancelled_ && list_->isActive() && !list_->isEmpty())
        for (int i = 0; i < list_->fieldCount(); ++i)
            choice_.insert(list_->field(i).name(), list_->field(i).value());
    list_->close();
    ui::Form::done(result);
}

} // namespace accounts_payables

#include "moc_EntryLookup.cpp"
