/*
 * Shows the installers in a grid under a search box and hands out the row the grid's query stands
 * on. One query serves both states: open gives it the full select, and narrow replaces that with a
 * filtered one at each edit. current reads whichever result is open at that moment.
 */
#include "operations/InstallerList.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SearchNote.h"
#include "platform/ui/TextInput.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace operations {

namespace {

const QString kInstallersInNameOrder = QStringLiteral("Select * from TERCERIZADO Order By Nome");

} // namespace

InstallerList::InstallerList(db::Transaction& transaction, QWidget* parent)
    : QWidget(parent), query_(std::make_unique<db::Query>(transaction, kInstallersInNameOrder)) {
    query_->setReadOnly(true);
    filter_ = new ui::Edit(this);
    filter_->setObjectName(QStringLiteral("EdPesquisa"));
    filter_->setMaxLength(ui::containsSearchLength(50));   // TERCERIZADO.NOME
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGridColocador"));
    grid_->setQuery(query_.get());
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto column = [](const char* field, const QString& title, int width) {
        ui::GridColumn c = ui::gridColumn(QString::fromLatin1(field), title);
        c.width = width;
        return c;
    };
    grid_->setColumns({column("CODIGO", QStringLiteral("CÓDIGO"), 60), column("NOME", QStringLiteral("NOME"), 200),
                       column("CELULAR", QStringLiteral("CELULAR"), 100)});
    grid_->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("PESQUISA"), this);
    caption->setBuddy(filter_);
    layout->addWidget(caption);
    layout->addWidget(filter_);
    note_ = new ui::SearchNote(this);
    layout->addWidget(note_);
    layout->addWidget(grid_, 1);
    // textEdited fires for the user's typing only, so a text set by code does not start a search.
    connect(filter_, &QLineEdit::textEdited, this, ui::guarded([this](const QString& typed) { narrow(typed); }));
}

// Defined here because the header only forward-declares db::Query, and unique_ptr needs the
// complete type to delete it.
InstallerList::~InstallerList() = default;

// The select is set again because narrow may have left its filtered one in the query.
void InstallerList::open() {
    query_->close();
    query_->setSql(kInstallersInNameOrder);
    query_->open();
}

void InstallerList::close() { query_->close(); }

// Without a row the default Installer is returned; its codigo of 0 makes isChosen false.
Installer InstallerList::current() const {
    if (!query_->isActive() || query_->isEmpty())
        return {};
    return {static_cast<int>(query_->fieldByName(QStringLiteral("CODIGO")).asInteger()),
            query_->fieldByName(QStringLiteral("NOME")).asString()};
}

// Typing "ana" gives the pattern %ANA%, and an emptied box gives %%, which matches every name that
// is not null. A % or _ typed by the user works as a LIKE wildcard.
void InstallerList::narrow(const QString& typed) {
    query_->close();
    query_->sql() = QStringList{QStringLiteral("SELECT * FROM TERCERIZADO "), QStringLiteral("WHERE UPPER(NOME) LIKE :N"),
                                QStringLiteral("Order By Nome")};
    // Upper-cased within WIN1252 as the database's UPPER does.
    query_->setParam(QStringLiteral("N"), QStringLiteral("%%1%").arg(ui::applyCharCase(typed, ui::CharCase::Upper)));
    query_->open();
    note_->follow(*query_);
}

} // namespace operations

#include "moc_InstallerList.cpp"
