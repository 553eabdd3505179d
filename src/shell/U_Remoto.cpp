/*
 * Keeps the remote alias of each user, edited in two steps. The first button remembers the code of
 * the user on the grid's current row, the second writes the alias for that code and forgets it.
 * The two buttons enable each other in turn, so a save belongs to one earlier choice. The list is
 * read in the window's own transaction, while the write goes through a separate helper; after a
 * successful write the list is read again.
 */
#include "shell/U_Remoto.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kDefaultAlias = QStringLiteral("TMP_M");

QToolButton* toolButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

TF_Remoto::TF_Remoto(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      users_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Remoto"));
    setWindowTitle(QStringLiteral("Informar - Alias ( Acesso Remoto )"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    // The grid shows no password: only the columns on view are read.
    users_->setSql(QStringLiteral("SELECT CODIGO, NOME, ALIAS_REMOTO FROM USUARIOS ORDER BY CODIGO"));
    users_->setReadOnly(true);

    alter_ = toolButton(this, QStringLiteral("BtAlterar"), QStringLiteral("&Alterar"));
    save_ = toolButton(this, QStringLiteral("BtGrava"), QStringLiteral("&Grava"));
    // Nothing to store until a user was taken.
    save_->setEnabled(false);
    auto* leave = toolButton(this, QStringLiteral("BtSair"), QStringLiteral("&Sair"));
    auto* tools = new QHBoxLayout;
    tools->addWidget(alter_);
    tools->addWidget(save_);
    tools->addWidget(leave);
    tools->addStretch();

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setColumns({ui::gridColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO")), ui::gridColumn(QStringLiteral("NOME")),
                       ui::gridColumn(QStringLiteral("ALIAS_REMOTO"), QStringLiteral("ALIAS"))});
    grid_->setQuery(users_.get());
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setStretchLastSection(true);

    auto* aliasRow = new QHBoxLayout;
    aliasRow->addWidget(new QLabel(QStringLiteral("ALIAS:"), this));
    alias_ = new QLineEdit(this);
    alias_->setObjectName(QStringLiteral("Edit1"));
    alias_->setMaxLength(10);
    aliasRow->addWidget(alias_);

    auto* page = new QVBoxLayout(this);
    page->addLayout(tools);
    page->addWidget(grid_, 1);
    page->addLayout(aliasRow);
    resize(480, 360);

    connectGuarded(alter_, &QToolButton::clicked, [this] { alterClick(); });
    connectGuarded(save_, &QToolButton::clicked, [this] { saveClick(); });
    connectGuarded(leave, &QToolButton::clicked, [this] { close(); });
}

TF_Remoto::~TF_Remoto() = default;

void TF_Remoto::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    users_->open();
}

void TF_Remoto::alterClick() {
    if (users_->isEmpty())
        return;
    // The code is kept apart from the grid, so moving to another row before saving does not change
    // which user is written.
    editing_ = users_->fieldByName(QStringLiteral("CODIGO")).asString();
    alter_->setEnabled(false);
    save_->setEnabled(true);
    alias_->setFocus(Qt::TabFocusReason);   // what is typed next is the alias
}

void TF_Remoto::saveClick() {
    // The buttons are set back before any check, so each early return below leaves the window
    // ready for a new choice.
    alter_->setEnabled(true);
    save_->setEnabled(false);
    // Taking the code also empties the member, so a second save without a new choice ends at the
    // next test.
    const QString code = std::exchange(editing_, QString());
    if (code.isEmpty())
        return;
    // Tested at the moment of writing: anyone may choose a user, but only an administrator gets
    // past this point.
    if (!shell::userIsAdministrator()) {
        shell::refuse(QStringLiteral("Acesso Negado"));
        return;
    }
    // A typed alias is stored; with the box empty an empty column takes the default and a value
    // already there stays.
    const QString typed = alias_->text();
    // With the box empty the statement itself asks for a null or empty column, so an alias stored
    // by someone else between the look below and the write is not replaced by the default.
    const QString sql = typed.isEmpty()
        ? QStringLiteral("UPDATE USUARIOS SET ALIAS_REMOTO = :ALIAS WHERE CODIGO = :CODIGO "
                         "AND (ALIAS_REMOTO IS NULL OR ALIAS_REMOTO = '')")
        : QStringLiteral("UPDATE USUARIOS SET ALIAS_REMOTO = :ALIAS WHERE CODIGO = :CODIGO");
    const QVariantMap values{{QStringLiteral("ALIAS"), typed.isEmpty() ? kDefaultAlias : typed},
                             {QStringLiteral("CODIGO"), code}};
    // On a filled column the guarded update would match no row. Looking first lets that case end
    // quietly, without an attempt to write.
    if (typed.isEmpty()) {
        db::Transaction tr(DM()->IBDatabase1());
        db::Query current(tr, QStringLiteral("SELECT ALIAS_REMOTO FROM USUARIOS WHERE CODIGO = :CODIGO"));
        current.setParam(QStringLiteral("CODIGO"), code);
        current.open();
        // A user who is no longer in the table counts as not filled, so the code goes on to the
        // write, which then matches no row.
        const bool filled = !current.isEmpty() && !current.fieldByName(QStringLiteral("ALIAS_REMOTO")).asString().isEmpty();
        current.close();
        // This transaction only read, so there is nothing to commit.
        tr.rollback();
        if (filled)
            return;   // a value already present stays
    }
    if (!shell::writeOneRow(DM()->IBDatabase1(), sql, values))
        return;
    // Closing, committing and opening again makes the grid read the stored alias; the row is then
    // looked up by code, since reopening loses the place.
    users_->close();
    transaction_->commit();
    users_->open();
    users_->locate(QStringLiteral("CODIGO"), code);
}

void TF_Remoto::done(int result) {
    ui::runGuarded([this] {
        users_->close();
        if (transaction_->isActive())
            transaction_->commit();
    });
    ui::Form::done(result);
}

#include "moc_U_Remoto.cpp"
