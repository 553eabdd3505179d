/*
 * Runs a search window over one query in its own transaction. The first show lists the table;
 * after that, text changes close the query, swap its statement and reopen it, with typed keys
 * going through a zero-delay timer and other changes searching directly. Ending the window passes
 * through done, which settles a waiting search, copies the current row and only then closes the
 * query. Subclasses vary the statements through listLines and filterLines.
 */
#include "registers/SearchWindow.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SearchKeys.h"
#include "platform/ui/SearchNote.h"
#include "platform/ui/TextInput.h"
#include "shell/U_DM.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QHeaderView>
#include <QLabel>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace registers {

namespace {
// The window only reads, so its transaction is read-only. Read committed lets a later search see
// rows that others have committed since the window opened.
db::TransactionParams searchTransactionParams() {
    db::TransactionParams p = db::TransactionParams::readCommitted();
    p.readOnly = true;
    return p;
}
} // namespace

// The bound text is compared with UPPER(NOME), so it must arrive in upper case, which narrowBy
// sees to. nameField is left empty here, so the search box gets no length limit unless the caller
// sets it.
SearchProfile nameSearch(const QString& objectName, const QString& caption, const QString& table) {
    SearchProfile p;
    p.objectName = objectName;
    p.caption = caption;
    p.listSql = QStringLiteral("Select * from %1 Order By Nome").arg(table);
    p.filterSql = {QStringLiteral("SELECT * FROM %1 ").arg(table), QStringLiteral("WHERE UPPER(NOME) LIKE :N"),
                   QStringLiteral("Order By Nome")};
    p.keyField = QStringLiteral("CODIGO");
    return p;
}

ui::GridColumn searchColumn(const char* field, const QString& title, int width) {
    ui::GridColumn c;
    c.field = QString::fromLatin1(field);
    c.title = title;
    c.width = width;
    return c;
}

ui::GridColumn withFormat(ui::GridColumn column, const QString& displayFormat) {
    column.displayFormat = displayFormat;
    return column;
}

// The query is built on the transaction, so transaction_ must stay declared before query_, which
// also destroys the query first. The profile argument has been moved from; the body must read
// profile_.
SearchWindow::SearchWindow(SearchProfile profile, QWidget* parent)
    : ui::Form(parent), profile_(std::move(profile)),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), searchTransactionParams())),
      query_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(profile_.objectName);
    setWindowTitle(profile_.caption);
    setEnterKeys(ui::EnterKeys::EnterOnly);

    auto* label = new QLabel(profile_.label, this);
    edit_ = new ui::Edit(this);
    edit_->setObjectName(profile_.editName);
    label->setBuddy(edit_);
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setColumns(profile_.columns);
    grid_->setQuery(query_.get());
    grid_->horizontalHeader()->setStretchLastSection(true);

    note_ = new ui::SearchNote(this);
    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(edit_, 1);
    for (const SearchFilter& f : profile_.moreFilters) {
        auto* more = new ui::Edit(this);
        more->setObjectName(f.editName);
        auto* moreLabel = new QLabel(f.label, this);
        moreLabel->setBuddy(more);
        top->addWidget(moreLabel);
        top->addWidget(more, 1);
        // The lambda keeps its own copy of the lines because f lasts only for this turn of the
        // loop. These further boxes search on each change, without the timer, and replace the
        // filter of the first box instead of adding to it.
        const QStringList sql = f.sql;
        connectGuarded(more, &QLineEdit::textChanged, [this, sql](const QString& typed) { narrowBy(sql, typed); });
    }
    layout_ = new QVBoxLayout(this);
    layout_->addLayout(top);
    layout_->addWidget(note_);
    layout_->addWidget(grid_, 1);
    resize(640, 420);

    // Keys typed while a search still runs wait in the event queue; each only asks for a search,
    // so the waiting keys are taken together and one search runs for the text they leave instead
    // of one per key behind each other.
    narrowTimer_ = new QTimer(this);
    narrowTimer_->setSingleShot(true);
    narrowTimer_->setInterval(0);
    connect(narrowTimer_, &QTimer::timeout, this, [this] { ui::runGuarded([this] { narrow(edit_->text()); }); });
    edit_->installEventFilter(this);
    connectGuarded(edit_, &QLineEdit::textChanged, [this](const QString& text) {
        if (typing_) {
            narrowTimer_->start();
        } else {   // set by the program: searched at once
            // A search still waiting from earlier keys is dropped, since the one run here already
            // uses the latest text.
            narrowTimer_->stop();
            narrow(text);
        }
    });
    connectGuarded(grid_, &ui::DbGrid::rowDoubleClicked, [this] {
        // When only a double click or Enter may choose, done looks for the Accepted result, so the
        // window must end with accept. Otherwise an ordinary close counts as choosing the current
        // row.
        if (profile_.choiceByDoubleClickOnly)
            accept();
        else
            close();
    });
    // The keyboard alone finishes a search: Enter on a row chooses it, Esc leaves with nothing.
    new ui::SearchKeys(this, grid_, [this] { accept(); }, [this] { cancel(); });
}

void SearchWindow::cancel() {
    // Set before reject, because reject leads into done, which reads the flag to decide whether a
    // row is taken.
    cancelled_ = true;
    reject();
}

// Defined here because the unique_ptr members need the complete Query and Transaction types, which
// the header only declares.
SearchWindow::~SearchWindow() = default;

ui::Edit* SearchWindow::filterEdit(const QString& editName) const { return findChild<ui::Edit*>(editName); }

bool SearchWindow::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the key before the box does, so typing_ is already true when textChanged
    // fires. The zero timer clears it once control is back in the event loop, so a later setText
    // is searched at once.
    if (watched == edit_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod)) {
        typing_ = true;
        QTimer::singleShot(0, this, [this] { typing_ = false; });
    }
    if (profile_.editDoubleClickCloses && watched == edit_ && event->type() == QEvent::MouseButtonDblClick) {
        close();
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

void SearchWindow::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    // A window can receive several show events; only the first lists the table and sets the length
    // limit.
    if (opened_)
        return;
    opened_ = true;
    ui::runGuarded([this] {
        relist();
        // A longer text could match nothing and the database would refuse it as a parameter.
        if (!profile_.nameField.isEmpty() && query_->fieldByName(profile_.nameField).size() > 2)
            edit_->setMaxLength(ui::containsSearchLength(query_->fieldByName(profile_.nameField).size()));
    });
    edit_->setFocus();
}

void SearchWindow::relist() {
    query_->close();
    // listLines is virtual, which is why the first listing waits for showEvent: called from the
    // constructor, it would not reach a subclass's version.
    query_->sql() = listLines();
    query_->open();
}

QList<QRadioButton*> SearchWindow::addChoices(const QStringList& captions) {
    QList<QRadioButton*> buttons;
    auto* row = new QHBoxLayout;
    for (const QString& caption : captions) {
        auto* b = new QRadioButton(caption, this);
        b->setObjectName(QStringLiteral("RadioButton%1").arg(buttons.size() + 1));
        // The list is still empty for the first caption only, so that button starts checked.
        // Sharing one parent makes the buttons exclusive. What a change of choice does is left to
        // the caller.
        b->setChecked(buttons.isEmpty());
        row->addWidget(b);
        buttons << b;
    }
    row->addStretch(1);
    // Index 1 puts the row just under the search boxes and above the note and the grid.
    layout_->insertLayout(1, row);
    return buttons;
}

void SearchWindow::narrow(const QString& typed) { narrowBy(filterLines(), typed); }

void SearchWindow::narrowBy(const QStringList& sql, const QString& typed) {
    query_->close();
    query_->sql() = sql;
    // Upper-cased letter by letter within WIN1252, as the database's UPPER does ("joão" finds "João").
    query_->setParam(QStringLiteral("N"), QStringLiteral("%%1%").arg(ui::applyCharCase(typed, ui::CharCase::Upper)));
    query_->open();
    note_->follow(*query_);
}

void SearchWindow::done(int result) {
    ui::runGuarded([this, result] {
        // The text typed last is searched before the choice is taken from the list.
        if (narrowTimer_->isActive()) {
            narrowTimer_->stop();
            // This can replace the rows, so it has to come before the current row is read below.
            narrow(edit_->text());
        }
        chosenRow_.clear();
        // Without choiceByDoubleClickOnly, a Rejected result from the close box still takes the
        // row, and only cancel prevents it. With it, Accepted is required as well.
        const bool chosen = !cancelled_ && (!profile_.choiceByDoubleClickOnly || result == QDialog::Accepted);
        const bool hasRow = chosen && query_->isActive() && !query_->isEmpty();
        // The key and the columns are copied out here because the query is closed before the
        // opener can ask for them.
        chosen_ = hasRow ? query_->fieldByName(profile_.keyField).value() : QVariant(0);
        if (hasRow)
            for (int i = 0; i < query_->fieldCount(); ++i)
                chosenRow_.insert(query_->field(i).name(), query_->field(i).value());
    });
    query_->close();
    ui::Form::done(result);
}

} // namespace registers

#include "moc_SearchWindow.cpp"
