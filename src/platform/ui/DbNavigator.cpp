/*
 * Keeps a row of tool buttons in step with a dataset and carries out their clicks on it. A click
 * goes through click(), which runs act() under runGuarded, reports success with clicked() and then
 * refreshes the buttons. The dataset's own signals lead to the same updateButtons(), so moves and
 * edits made elsewhere show here too. With a mover set, the four moves go to the window's function
 * and the other actions still go to the dataset.
 */
#include "platform/ui/DbNavigator.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace ui {

// Defined here because QPointer::data() casts to db::Query, which must be a complete type; the
// header only declares it.
db::Query* DbNavigator::query() const { return query_.data(); }

namespace {

struct ButtonLook {
    DbNavigator::Button button;
    const char* name;
    const char* hint;
    QStyle::StandardPixmap icon;
};

// The order of the entries is the order of the buttons in the layout.
constexpr ButtonLook navigatorButtons[] = {
    {DbNavigator::First, "first", "Primeiro", QStyle::SP_MediaSkipBackward},
    {DbNavigator::Prior, "prior", "Anterior", QStyle::SP_MediaSeekBackward},
    {DbNavigator::Next, "next", "Próximo", QStyle::SP_MediaSeekForward},
    {DbNavigator::Last, "last", "Último", QStyle::SP_MediaSkipForward},
    {DbNavigator::Delete, "delete", "Excluir", QStyle::SP_TrashIcon},
    {DbNavigator::Edit, "edit", "Editar", QStyle::SP_ArrowUp},
    {DbNavigator::Post, "post", "Gravar", QStyle::SP_DialogApplyButton},
    {DbNavigator::Cancel, "cancel", "Cancelar", QStyle::SP_DialogCancelButton},
};

} // namespace

DbNavigator::DbNavigator(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (const ButtonLook& look : navigatorButtons) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(look.name));
        b->setToolTip(QString::fromUtf8(look.hint));
        b->setIcon(style()->standardIcon(look.icon));
        b->setAutoRaise(false);
        // A click leaves the keyboard focus where it was, so the box being edited sees no
        // focus-out from it.
        b->setFocusPolicy(Qt::NoFocus);
        const Button which = look.button;
        connect(b, &QToolButton::clicked, this, [this, which] { click(which); });
        layout->addWidget(b);
        buttons_.insert(which, b);
    }
    setVisibleButtons(First | Prior | Next | Last);
}

void DbNavigator::setQuery(db::Query* query) {
    // Without this a former dataset would go on refreshing the buttons, and setting the same one
    // twice would connect each signal twice.
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    query_ = query;
    if (query) {
        connections_ << connect(query, &db::Query::reset, this, &DbNavigator::updateButtons);
        connections_ << connect(query, &db::Query::scrolled, this, &DbNavigator::updateButtons);
        connections_ << connect(query, &db::Query::endsReached, this, &DbNavigator::updateButtons);
        connections_ << connect(query, &db::Query::stateChanged, this, &DbNavigator::updateButtons);
        connections_ << connect(query, &db::Query::rowsFetched, this, &DbNavigator::updateButtons);
        connections_ << connect(query, &db::Query::olderRowsFetched, this, &DbNavigator::updateButtons);
        // The QPointer is already null when destroyed() is emitted, so this last update disables
        // every button.
        connections_ << connect(query, &QObject::destroyed, this, &DbNavigator::updateButtons);
    }
    updateButtons();
}

void DbNavigator::setVisibleButtons(Buttons visible) {
    // The default set is 0x0F, so Delete at 0x10 fails the test and is hidden. A hidden button
    // still works through click(), which asks only whether it is enabled.
    for (auto it = buttons_.begin(); it != buttons_.end(); ++it)
        it.value()->setVisible(visible.testFlag(static_cast<Button>(it.key())));
}

void DbNavigator::click(Button which) {
    if (!query_ || !buttons_.value(which)->isEnabled())
        return;
    if (runGuarded([&] { act(which); }))
        emit clicked(which);
    updateButtons();
}

void DbNavigator::setMover(Mover mover) {
    mover_ = std::move(mover);
    updateButtons();
}

void DbNavigator::act(Button which) {
    db::Query& q = *query_;
    if (mover_ && (which == First || which == Prior || which == Next || which == Last)) {
        // The mover bypasses the dataset's own moves, so an edit under way has to be settled here
        // before the window brings in another row.
        q.checkBrowseMode();
        mover_(which);
        return;
    }
    switch (which) {
    case First: q.first(); break;
    case Prior: q.prior(); break;
    case Next: q.next(); break;
    case Last: q.last(); break;
    case Delete:
        // Refusing throws Abort out of act(), so remove() is not reached.
        if (!Messages::confirm(QStringLiteral("Excluir registro?")))
            throw db::Abort();
        q.remove();
        break;
    case Edit: q.edit(); break;
    case Post: q.post(); break;
    case Cancel: q.cancel(); break;
    }
}

void DbNavigator::updateButtons() {
    const bool open = query_ && query_->isActive();
    const bool editing = open && query_->isEditing();
    const bool any = open && query_->currentRow() >= 0;
    // A window that moves by keys holds no neighbours to tell the ends by.
    const bool atStart = !any || (!mover_ && query_->bof());
    const bool atEnd = !any || (!mover_ && query_->eof());
    // Moving while editing posts the row first, as the dataset does.
    buttons_[First]->setEnabled(!atStart);
    buttons_[Prior]->setEnabled(!atStart);
    buttons_[Next]->setEnabled(!atEnd);
    buttons_[Last]->setEnabled(!atEnd);
    buttons_[Delete]->setEnabled(any && !query_->isReadOnly());
    // Edit needs an open, writable dataset but no current row, unlike Delete.
    buttons_[Edit]->setEnabled(open && !editing && !query_->isReadOnly());
    buttons_[Post]->setEnabled(editing);
    buttons_[Cancel]->setEnabled(editing);
}

} // namespace ui
