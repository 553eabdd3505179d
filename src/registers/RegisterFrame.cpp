/*
 * Runs a master-data window over one table: a toolbar, bound boxes, a query and a transaction of
 * the window's own. A click handler tests the right, opens the query if it is closed and hands the
 * action to Manutencao, which asks for confirmation where needed, changes the dataset and calls
 * the register's hook. The dataset's handlers then commit or undo the write, and its stateChanged
 * signal brings buttons and boxes in line through applyStateRule. Record-style registers without
 * an order of their own hold one row at a time, read by key, and reach the others with small MIN
 * and MAX statements. The transaction starts on the first show, so nothing may read the table
 * before that.
 */
#include "registers/RegisterFrame.h"

#include "shell/CommitOrUndo.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Messages.h"
#include "registers/BoxLayout.h"
#include "registers/FieldEdits.h"
#include "registers/SearchWindow.h"
#include "shell/KeyCounters.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace registers {

namespace {
// The parameter of a record-style register's statement: the key of the record shown.
constexpr const char* kKeyParam = "KEY";
} // namespace

// The profile is moved into profile_, so the body must read profile_ and not the emptied
// parameter. The transaction is declared before the query in the class: it exists when the query
// is built on it and is destroyed after it.
RegisterFrame::RegisterFrame(RegisterProfile profile, QWidget* parent)
    : ui::Form(parent), profile_(std::move(profile)),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted(),
                                                     db::EndAction::Rollback)),
      query_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(profile_.objectName);
    setWindowTitle(profile_.caption);
    setEnterKeys(profile_.keys);

    // With table CLIENTES and key CODIGO, a keyed register gets "select * from clientes where
    // CODIGO = :KEY", which brings one record per opening. The others read the whole table,
    // ordered when the profile says so. keyedRecord looks only at profile_, so the answer here
    // stays the same for the life of the window, and showRecord can count on the parameter being
    // there.
    QString sql = QStringLiteral("select * from %1").arg(profile_.table.toLower());
    if (keyedRecord())
        sql += QStringLiteral("\nwhere %1 = :%2").arg(profile_.keyField, QLatin1String(kKeyParam));
    else if (!profile_.orderBy.isEmpty())
        sql += QStringLiteral(" order by ") + profile_.orderBy;
    query_->setSql(sql);
    if (!profile_.generator.isEmpty())
        query_->setGeneratorField(profile_.keyField, profile_.generator);
    if (!profile_.counter.isEmpty()) {
        // The number is drawn only for a row being inserted; an altered row goes through the same
        // handler and must keep its key. Drawing it on the window's own transaction is what lets
        // the rollback in postOrGiveBack return it when the row is refused.
        query_->beforePost = [this](db::Query& q) {
            if (q.state() == db::DatasetState::Insert)
                q.fieldByName(profile_.keyField).setValue(shell::advanceCounter(*transaction_, profile_.counter));
        };
    }
    commitAfterPost(*query_);
    query_->afterDelete = [this](db::Query&) {
        lastWriteKept_ = shell::commitOrUndo(*transaction_, profile_.deleteFailure.isEmpty() ? shell::kDeleteFailed
                                                                                             : profile_.deleteFailure);
    };
    // Cancelling also gives back whatever the transaction wrote since its last commit, for
    // instance by a register's hook while the row was being edited. The retaining form leaves the
    // transaction usable for the next action.
    query_->afterCancel = [this](db::Query&) {
        if (transaction_->isActive())
            transaction_->rollbackRetaining();
    };
    connect(query_.get(), &db::Query::stateChanged, this, &RegisterFrame::applyStateRule);

    auto* toolbarFrame = new QFrame(this);
    toolbarFrame->setObjectName(QStringLiteral("Toolbar"));
    toolbarFrame->setFrameShape(QFrame::StyledPanel);
    toolbar_ = new QHBoxLayout(toolbarFrame);
    toolbar_->setContentsMargins(4, 2, 4, 2);
    btInclui_ = addButton(QStringLiteral("bt_inclui"), QStringLiteral("&Incluir"), Incluir);
    btAlterar_ = addButton(QStringLiteral("bt_alterar"), QStringLiteral("&Alterar"), Alterar);
    btExcluir_ = addButton(QStringLiteral("bt_excluir"), QStringLiteral("&Excluir"), Excluir);
    btGrava_ = addButton(QStringLiteral("bt_grava"), QStringLiteral("&Grava"), Grava);
    btCancela_ = addButton(QStringLiteral("bt_cancela"), QStringLiteral("&Cancela"), Cancela);
    btPesquisa_ = addButton(QStringLiteral("bt_pesquisa"), QStringLiteral("&Pesquisa"), Pesquisa);
    btSair_ = addButton(QStringLiteral("bt_sair"), QStringLiteral("&Sair"), Sair);
    toolbar_->addStretch(1);

    connectGuarded(btInclui_, &QToolButton::clicked, [this] { bt_incluiClick(); });
    connectGuarded(btAlterar_, &QToolButton::clicked, [this] { bt_alterarClick(); });
    connectGuarded(btExcluir_, &QToolButton::clicked, [this] { bt_excluirClick(); });
    connectGuarded(btGrava_, &QToolButton::clicked, [this] { bt_gravaClick(); });
    connectGuarded(btCancela_, &QToolButton::clicked, [this] { bt_cancelaClick(); });
    connectGuarded(btPesquisa_, &QToolButton::clicked, [this] { bt_pesquisaClick(); });
    connectGuarded(btSair_, &QToolButton::clicked, [this] { bt_sairClick(); });

    body_ = new QWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(toolbarFrame);
    layout->addWidget(body_, 1);

    // The order matters: this turns alter and delete off until a search, and applyStateRule then
    // turns them on again for registers whose record buttons follow the dataset's state. The other
    // way round, those registers would open with both buttons disabled.
    setRecordButtonsEnabled(false);
    applyStateRule();
}

RegisterFrame::~RegisterFrame() {
    // The dataset outlives the controls it would otherwise update while it closes.
    disconnect(query_.get(), nullptr, this, nullptr);
    query_->close();
}

QToolButton* RegisterFrame::addButton(const QString& objectName, const QString& caption, int tag) {
    auto* b = new QToolButton(toolbar_->parentWidget());
    b->setObjectName(objectName);
    b->setText(caption);
    b->setProperty("tag", tag);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(72);
    toolbar_->addWidget(b);
    return b;
}

QToolButton* RegisterFrame::addToolbarButton(const QString& objectName, const QString& caption) {
    auto* b = new QToolButton(toolbar_->parentWidget());
    b->setObjectName(objectName);
    b->setText(caption);
    b->setProperty("tag", static_cast<int>(Pesquisa));   // never dispatched
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(72);
    // The place is taken from the layout at each call, so buttons added one after the other stand
    // in the order of the calls, with "&Sair" still after them.
    toolbar_->insertWidget(toolbar_->indexOf(btSair_), b);
    return b;
}

QToolButton* RegisterFrame::addPrintButton(const QString& objectName, const QString& caption) {
    btPrint_ = addToolbarButton(objectName, caption);
    btPrint_->setEnabled(false);
    connectGuarded(btPrint_, &QToolButton::clicked, [this] { printClick(); });
    return btPrint_;
}

// Takes everything off the layout and builds it again from the list, so it can be called more than
// once. Taking an item off does not touch its widget, which is why the frame's own buttons survive
// and only need adding again. A button not made yet is a null pointer and would be laid out as a
// separator, so the print button and the navigator have to be added before they are named in the
// order.
void RegisterFrame::arrangeToolbar(const QList<QWidget*>& order) {
    const QList<QWidget*> own = {btInclui_, btAlterar_, btExcluir_, btGrava_, btCancela_, btPesquisa_, btPrint_, btSair_, navigator_};
    while (QLayoutItem* item = toolbar_->takeAt(0)) {
        // A separator of an earlier arrangement goes at once: a deferred delete would wait for the
        // event loop the window was made in, which the window's own modal loop keeps from running,
        // and the separator, out of the layout, would lie over the first button.
        if (item->widget() && !own.contains(item->widget()))
            delete item->widget();
        delete item;
    }
    for (QWidget* w : own)
        if (w && !order.contains(w))
            w->hide();
    for (QWidget* w : order) {
        if (w) {
            toolbar_->addWidget(w);
            continue;
        }
        auto* separator = new QFrame(toolbar_->parentWidget());
        separator->setFrameShape(QFrame::VLine);
        separator->setFrameShadow(QFrame::Sunken);
        toolbar_->addWidget(separator);
    }
    toolbar_->addStretch(1);
}

ui::DbNavigator* RegisterFrame::addNavigator() {
    navigator_ = new ui::DbNavigator(toolbar_->parentWidget());
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));
    navigator_->setQuery(query_.get());
    // A keyed query holds a single row, so stepping inside the dataset would lead nowhere; the
    // moves are turned into a new reading by key. A register that holds its whole table keeps the
    // navigator's own moves.
    if (keyedRecord())
        navigator_->setMover([this](ui::DbNavigator::Button move) { moveByKey(move); });
    navigator_->setFocusPolicy(Qt::NoFocus);
    toolbar_->addWidget(navigator_);
    applyStateRule();
    return navigator_;
}

// The control takes the right state at once, since it may be added when no state change is due.
// The list keeps plain pointers that applyStateRule goes through at each change, so a control must
// live as long as the window uses its dataset.
void RegisterFrame::addRecordControl(QWidget* control) {
    recordControls_.append(control);
    control->setEnabled(query_->isEditing() && allowsEditing(control));
}

FieldEdit* RegisterFrame::fieldEdit(QWidget* parent, const QString& column, const QString& objectName,
                                    bool recordControl) {
    auto* box = new FieldEdit(parent);
    box->setObjectName(objectName.isEmpty() ? column : objectName);
    box->setField(query_.get(), column);
    if (recordControl)
        addRecordControl(box);
    // A second box on the same column works like the first but is not entered here, so fieldBox
    // and boxText keep answering with the first one made.
    if (!boxes_.contains(column))
        boxes_.insert(column, box);
    return box;
}

FieldDateEdit* RegisterFrame::fieldDateEdit(QWidget* parent, const QString& column, bool recordControl) {
    auto* box = new FieldDateEdit(parent);
    box->setObjectName(column);
    box->setField(query_.get(), column);
    box->setMaximumWidth(110);
    if (recordControl)
        addRecordControl(box);
    if (!boxes_.contains(column))
        boxes_.insert(column, box);
    return box;
}

// Gives an empty text both for a column without a box and for a box that is not a MaskEdit, so an
// empty answer does not prove that the field is empty.
QString RegisterFrame::boxText(const QString& column) const {
    auto* box = qobject_cast<ui::MaskEdit*>(boxes_.value(column));
    return box ? box->text() : QString();
}

void RegisterFrame::setKeyControl(QWidget* control) {
    keyControl_ = control;
    control->setEnabled(false);
}

void RegisterFrame::commitAfterPost(db::Query& dataset) {
    chain(dataset.afterPost, [this](db::Query& posted) {
        // A new record whose key its generator drew is looked for by it when the commit's answer
        // is lost; a counter's number or a typed key may be drawn again, and an altered record is
        // there either way, so of those it cannot be told.
        const bool record = &posted == query_.get();
        const QVariant key = record ? posted.fieldByName(profile_.keyField).value() : QVariant();
        // The exchange stands first in the condition so that the flag is cleared by whichever post
        // comes, even one of another dataset. Left set, it would make a later alteration pass for
        // a new record.
        const bool drawn = std::exchange(postingNewRecord_, false) && record && !profile_.generator.isEmpty()
                           && !key.isNull();
        // The last argument names what was being saved in the message: key 57 in a window
        // captioned "Clientes" gives "o registro de código 57 em Clientes". Without a key, as for
        // a dataset other than Query1, the window's records are named as a whole.
        lastWriteKept_ = shell::commitOrTell(
            *transaction_, {QStringLiteral("registro")},
            [&]() -> std::optional<shell::DrawnRow> {
                if (!drawn)
                    return std::nullopt;
                return shell::DrawnRow{profile_.table, profile_.keyField, key.toLongLong(),
                                       QStringLiteral("código %1").arg(key.toString())};
            },
            key.isNull() ? QStringLiteral("os registros em %1").arg(profile_.caption)
                         : QStringLiteral("o registro de código %1 em %2").arg(key.toString(), profile_.caption));
    });
}

// Handlers run in the order they were chained: after A, B and C the call runs A, then B, then C.
// The one already set is moved into the new function before the variable is overwritten, so it is
// not lost. If an earlier one throws, the later ones do not run.
void RegisterFrame::chain(std::function<void(db::Query&)>& handler, std::function<void(db::Query&)> next) {
    if (!handler) {
        handler = std::move(next);
        return;
    }
    handler = [first = std::move(handler), next = std::move(next)](db::Query& q) {
        first(q);
        next(q);
    };
}

// An entry in the profile's rights wins whole, with no setting merged from the profile. Otherwise
// the position comes from the tag, and a position of 0 returns before the administrator setting is
// copied, so that button stays open to everyone even in a profile where administrators pass.
// Grava, Cancela and Sair have no position and are tested only if the rights list names them.
RegisterRight RegisterFrame::rightOf(int tag) const {
    const auto own = profile_.rights.constFind(tag);
    if (own != profile_.rights.constEnd())
        return *own;
    RegisterRight r;
    switch (tag) {
    case Incluir: r.position = profile_.includePosition; break;
    case Alterar: r.position = profile_.alterPosition; break;
    case Excluir: r.position = profile_.deletePosition; break;
    case Pesquisa: r.position = profile_.searchPosition; break;
    default: return r;
    }
    if (r.position <= 0)
        return r;
    r.administratorPasses = profile_.administratorPasses;
    r.refusal = profile_.refusal;
    r.refusalCaption = profile_.refusalCaption;
    return r;
}

// Tells the user of a refusal itself, so callers just return. A right with position 0 is still
// tested when its own entry lets administrators pass.
bool RegisterFrame::granted(int tag) const {
    const RegisterRight r = rightOf(tag);
    if (r.position <= 0 && !r.administratorPasses)
        return true;
    const bool ok = r.administratorPasses ? shell::userIsAdministratorOrHas(r.position) : shell::userHasPosition(r.position);
    if (!ok)
        shell::refuse(r.refusal, r.refusalCaption);
    return ok;
}

FieldEdit* RegisterFrame::placeCodeKey(QWidget* parent, QGridLayout* grid, const QString& captionText,
                                       const QString& objectName) {
    auto* code = fieldEdit(parent, QStringLiteral("CODIGO"), objectName);
    code->setMaximumWidth(90);
    // fieldEdit has also listed the box as a record control; naming it the key is what makes
    // applyStateRule leave it disabled while a record is edited.
    setKeyControl(code);
    place(grid, 0, 0, caption(parent, captionText), code);
    return code;
}

// The block takes three rows: from row 2 it fills rows 2, 3 and 4, and the register's next
// controls go from row 5 on. The captions are taken by index, so their order in the array must
// follow the boxes below.
void RegisterFrame::placeAddressBlock(QWidget* parent, QGridLayout* grid, int row, const AddressCaptions& captions) {
    place(grid, row, 0, caption(parent, captions[0]), fieldEdit(parent, QStringLiteral("ENDERECO")), 3);
    place(grid, row, 4, caption(parent, captions[1]), fieldEdit(parent, QStringLiteral("BAIRRO")));
    place(grid, row + 1, 0, caption(parent, captions[2]), fieldEdit(parent, QStringLiteral("CIDADE")));
    auto* state = fieldEdit(parent, QStringLiteral("UF"));
    state->setMaximumWidth(40);
    place(grid, row + 1, 2, caption(parent, captions[3]), state);
    place(grid, row + 1, 4, caption(parent, captions[4]), fieldEdit(parent, QStringLiteral("CEP")));
    place(grid, row + 2, 0, caption(parent, captions[5]), fieldEdit(parent, QStringLiteral("TELEFONE")));
    place(grid, row + 2, 2, caption(parent, captions[6]), fieldEdit(parent, QStringLiteral("CELULAR")));
    auto* email = fieldEdit(parent, QStringLiteral("EMAIL"));
    email->setCharCase(ui::CharCase::Lower);
    place(grid, row + 2, 4, caption(parent, captions[7]), email);
}

ui::DbGrid* RegisterFrame::addGrid(QWidget* parent, const QList<ui::GridColumn>& columns) {
    auto* grid = new ui::DbGrid(parent);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setColumns(columns);
    grid->setQuery(query_.get());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void RegisterFrame::focusToolbar() {
    // The toolbar's buttons take no focus: no field keeps it.
    if (QWidget* w = focusWidget())
        w->clearFocus();
}

// Runs at every state change of Query1 and can be repeated freely, as it sets each state from
// scratch. Alter and delete are touched only when the profile lets them follow the state;
// otherwise setRecordButtonsEnabled alone governs them, as it does the print button.
void RegisterFrame::applyStateRule() {
    const bool editing = query_->isEditing();
    if (profile_.recordButtonsFollowState) {
        btAlterar_->setEnabled(!editing);
        btExcluir_->setEnabled(!editing);
    }
    btInclui_->setEnabled(!editing);
    btPesquisa_->setEnabled(!editing);
    btSair_->setEnabled(!editing);
    btGrava_->setEnabled(editing);
    btCancela_->setEnabled(editing);
    for (QWidget* c : recordControls_)
        c->setEnabled(editing && c != keyControl_ && allowsEditing(c));
    if (keyControl_)
        keyControl_->setEnabled(false);
    // Moving to another row while editing would post it past the checks and the confirmation.
    if (navigator_)
        navigator_->setEnabled(!editing);
}

void RegisterFrame::setRecordButtonsEnabled(bool enabled) {
    btAlterar_->setEnabled(enabled);
    btExcluir_->setEnabled(enabled);
    if (btPrint_)
        btPrint_->setEnabled(enabled);
}

// Does nothing to an open query, so the record a search or the navigator showed stays the current
// one. In an empty table the MIN is null, the condition matches no row and the query opens empty,
// which bt_alterarClick then takes as a reason to include.
void RegisterFrame::openQuery() {
    if (query_->isActive())
        return;
    // A closed record register opens on the first record, as the whole table's opening did.
    if (keyedRecord())
        query_->setParam(QLatin1String(kKeyParam), neighbourKey(ui::DbNavigator::First, {}));
    query_->open();
}

bool RegisterFrame::keyedRecord() const {
    // A register listed in an order of its own keeps its whole table, so the navigator follows it.
    return profile_.style == RegisterStyle::Record && !profile_.keyField.isEmpty() && profile_.orderBy.isEmpty();
}

// The new key takes effect only when the statement is run again, hence the close first. A null key
// equals no row in SQL, so it opens an empty dataset.
void RegisterFrame::showRecord(const QVariant& key) {
    query_->close();
    query_->setParam(QLatin1String(kKeyParam), key);
    query_->open();
}

// With keys 3, 7 and 12, First gives 3, Last 12, Next from 7 gives 12 and Prior from 7 gives 3. An
// aggregate returns a row even when nothing matches, so Next from 12 is told by a null value and
// not by a missing row. Gaps in the numbering do no harm.
QVariant RegisterFrame::neighbourKey(int move, const QVariant& from) {
    // Each is answered from the key's index (ascending, and descending for the maxima) without
    // reading the rows between.
    QString sql;
    switch (move) {
    case ui::DbNavigator::First: sql = QStringLiteral("SELECT MIN(%1) FROM %2"); break;
    case ui::DbNavigator::Last: sql = QStringLiteral("SELECT MAX(%1) FROM %2"); break;
    case ui::DbNavigator::Next: sql = QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %1 > :FROM_KEY"); break;
    case ui::DbNavigator::Prior: sql = QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %1 < :FROM_KEY"); break;
    default: return {};
    }
    db::Statement st(*transaction_, sql.arg(profile_.keyField, profile_.table));
    if (move == ui::DbNavigator::Next || move == ui::DbNavigator::Prior)
        st.bind(QStringLiteral("FROM_KEY"), from);
    st.openCursor();
    QVariant key;
    if (st.fetch())
        key = st.value(0);
    st.closeCursor();
    return key;
}

// With no record shown there is nothing to count Next or Prior from, so they do nothing; First and
// Last still work and bring a record into an empty window.
void RegisterFrame::moveByKey(int move) {
    const bool shown = query_->isActive() && !query_->isEmpty();
    const QVariant from = shown ? query_->fieldByName(profile_.keyField).value() : QVariant();
    if (!shown && (move == ui::DbNavigator::Next || move == ui::DbNavigator::Prior))
        return;
    const QVariant key = neighbourKey(move, from);
    if (key.isNull())
        return;   // at the end already: the record stays
    showRecord(key);
}

void RegisterFrame::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    if (started_)
        return;
    // Set before start runs, so showing the window again, even after a start that failed or while
    // one is still running, does not start it twice.
    started_ = true;
    ui::runGuarded([this] { start(); });
}

void RegisterFrame::start() {
    transaction_->start();
    if (keyedRecord()) {
        // Opened and closed again: the fields are known, no record is read.
        showRecord({});
        query_->close();
    } else {
        // The whole table is opened here. A list keeps it open for its grid, while a record-style
        // register with an order of its own closes it again and stays empty until an action opens
        // it. The hook started() comes last and finds the transaction running and the controls
        // set.
        openQuery();
        if (profile_.style == RegisterStyle::Record)
            query_->close();
    }
    applyStateRule();
    started();
}

void RegisterFrame::done(int result) {
    // Whatever is still being edited is discarded; everything posted was committed already.
    ui::runClosing([this] {
        query_->close();
        if (transaction_->isActive())
            transaction_->rollback();
    });
    ui::Form::done(result);
}

// The rights are tested by the click handlers before they come here. A confirmation answered with
// no returns before the dataset is touched and before the hook that follows the action, so the
// record stays as it was.
void RegisterFrame::Manutencao(int tag, db::Query& dataset) {
    switch (tag) {
    case Incluir:
        dataset.append();
        focusFirstField();
        if (!profile_.recordButtonsFollowState)
            setRecordButtonsEnabled(false);
        break;
    case Alterar:
        dataset.edit();
        focusFirstField();
        if (!profile_.recordButtonsFollowState)
            setRecordButtonsEnabled(false);
        break;
    case Excluir:
        if (!ui::Messages::confirm(QStringLiteral("Confirma a exclusão?")))
            return;
        lastWriteKept_ = true;
        {
            const bool keyed = keyedRecord() && &dataset == query_.get();
            // The key is read before the removal, because afterwards the dataset has no row left
            // to read it from.
            const QVariant removedKey = keyed ? dataset.fieldByName(profile_.keyField).value() : QVariant();
            dataset.remove();
            if (!profile_.recordButtonsFollowState)
                setRecordButtonsEnabled(false);
            if (profile_.closeAfterDelete) {
                query_->close();
            } else if (keyed && dataset.isEmpty()) {
                // The next record takes the deleted one's place; past the end, the new last one.
                QVariant key = neighbourKey(ui::DbNavigator::Next, removedKey);
                // With keys 3, 7 and 12, deleting 7 shows 12, and deleting 12 finds nothing above
                // it and shows 7. When the only record is deleted both answers are null and the
                // window stays empty.
                if (key.isNull())
                    key = neighbourKey(ui::DbNavigator::Prior, removedKey);
                if (!key.isNull())
                    showRecord(key);
            }
        }
        deleted();
        break;
    case Grava:
        if (!ui::Messages::confirm(QStringLiteral("Confirma a gravação?")))
            return;
        beforePost();
        lastWriteKept_ = true;
        // A refused row throws out of here, so saved() is not reached. A commit that fails is told
        // by lastWriteKept instead, so a saved() that depends on the record being stored has to
        // ask it.
        postOrGiveBack(dataset);
        saved();
        break;
    case Cancela:
        if (!ui::Messages::confirm(QStringLiteral("Cancelar a edição?")))
            return;
        // The cancel comes before the close, so that afterCancel runs and returns what was written
        // for the row. A record-style register then goes back to an empty window.
        dataset.cancel();
        if (profile_.style == RegisterStyle::Record)
            query_->close();
        if (!profile_.recordButtonsFollowState) {
            btAlterar_->setEnabled(false);
            btExcluir_->setEnabled(false);
        }
        cancelled();
        break;
    case Sair:
        close();
        break;
    default:
        break;
    }
}

void RegisterFrame::focusFirstField() {
    // Whatever page held the focus, the first box's page is turned to it by its tab, and the box
    // takes the focus with its text selected, ready to be typed over.
    ui::showPagesOf(firstField());
    firstField()->setFocus(Qt::TabFocusReason);
}

void RegisterFrame::postOrGiveBack(db::Query& dataset) {
    // Read before the post, which ends the insert state; afterwards a new row could not be told
    // from an altered one. The handler of commitAfterPost uses the flag and clears it, and the
    // catch below clears it when the post fails before reaching that handler.
    postingNewRecord_ = &dataset == query_.get() && dataset.state() == db::DatasetState::Insert;
    try {
        dataset.post();
    } catch (...) {
        postingNewRecord_ = false;
        // A refused row leaves nothing behind: a counter drawn for it goes back.
        if (transaction_->isActive())
            transaction_->rollbackRetaining();
        throw;
    }
}

void RegisterFrame::bt_incluiClick() {
    if (!granted(Incluir))
        return;
    // Set before the dataset changes state, so the rule in allowsEditing, which runs on that
    // change, can already tell an inclusion from an alteration.
    modoEdicao_ = QStringLiteral("1");
    openQuery();
    Manutencao(Incluir, *query_);
    included();
}

void RegisterFrame::bt_alterarClick() {
    if (!granted(Alterar))
        return;
    openQuery();
    // With no row to alter, editing starts a new row: it is an inclusion, with what an inclusion
    // gives the row (a chart item's code, an account's number typed), not a row saved without it.
    if (query_->isEmpty()) {
        // The inclusion tests its own right as well, so a user who may alter but not include is
        // refused here.
        bt_incluiClick();
        return;
    }
    modoEdicao_ = QStringLiteral("2");
    Manutencao(Alterar, *query_);
    altered();
}

void RegisterFrame::bt_excluirClick() {
    // The in-use test comes first, so a record that cannot go is told as such even to a user
    // without the right to delete.
    if (!checkBeforeDelete())
        return;
    if (!granted(Excluir))
        return;
    openQuery();
    Manutencao(Excluir, *query_);
}

bool RegisterFrame::writeBoxBeingTyped() { return ui::writeBoxBeingTyped(focusWidget()); }

void RegisterFrame::bt_gravaClick() {
    // The toolbar does not take the focus, so the box being typed in was not left: a half-typed
    // value there would otherwise be dropped without a word.
    if (!writeBoxBeingTyped())
        return;
    // Comes after the focused box is written, so the register's checks see the value just typed.
    // The register's own message also wins over the general one about an empty required field.
    if (!checkBeforeSave())
        return;
    if (refuseEmptyRequiredBox())
        return;
    Manutencao(Grava, *query_);
}

// False means only that no box was found to send the user to. A required field that is empty
// without a box the user can fill passes here and is left to beforePost or to the dataset's own
// check at the post.
bool RegisterFrame::refuseEmptyRequiredBox() {
    if (!query_->isEditing())
        return false;
    const QList<db::Field*> missing = query_->missingRequired();
    if (missing.isEmpty())
        return false;
    for (QWidget* box : findChildren<QWidget*>()) {
        ui::FieldLink* link = nullptr;
        if (auto* edit = dynamic_cast<ui::DbEdit*>(box))
            link = &edit->link();
        else if (auto* date = dynamic_cast<ui::DbDateEdit*>(box))
            link = &date->link();
        else
            link = box->findChild<ui::FieldLink*>(QString(), Qt::FindDirectChildrenOnly);
        // Boxes of other datasets in the same window are passed over: only a field of Query1 can
        // be among the missing ones.
        db::Field* field = link && link->query() == query_.get() ? link->field() : nullptr;
        if (!field || !missing.contains(field) || field->isReadOnly())
            continue;
        // A box the clerk cannot fill (disabled, hidden, out of the chain) is the program's to fill.
        if (box->window() != this || !box->isEnabled() || box->isHidden() || !(box->focusPolicy() & Qt::TabFocus))
            continue;
        ui::Messages::showMessage(QStringLiteral("O campo '%1' deve ter um valor.").arg(field->displayLabel()));
        ui::focusNamedBox(box);
        return true;
    }
    return false;
}

void RegisterFrame::bt_cancelaClick() {
    modoEdicao_.clear();
    beforeCancel();
    Manutencao(Cancela, *query_);
}

void RegisterFrame::bt_pesquisaClick() {
    beforeSearch();
    if (!granted(Pesquisa))
        return;
    std::unique_ptr<SearchWindow> search = createSearchWindow();
    if (!search)
        return;   // a register that lists every row itself has no search
    openQuery();
    search->showModal();
    const QVariant key = search->chosenKey();
    // Key and row are taken over before the search window is destroyed, so searched() can still
    // read them through chosenKey and chosenRow.
    chosenKey_ = key;
    chosenRow_ = search->chosenRow();
    search.reset();
    locateChosen(key);
    searched();
    setRecordButtonsEnabled(true);
}

void RegisterFrame::locateChosen(const QVariant& key) {
    // The comparison is made on text, so a numeric 0 and a "0" kept as text are both taken as
    // nothing chosen.
    if (key.isNull() || key.toString() == QLatin1String("0"))
        return;   // an empty list: the register stays where it was
    if (keyedRecord()) {
        showRecord(key);   // read by its key: the rest of the table stays where it is
        return;
    }
    if (query_->locate(profile_.keyField, key))
        return;
    // A record another workstation saved after the query was opened: read the table again.
    query_->close();
    query_->open();
    query_->locate(profile_.keyField, key);
}

std::unique_ptr<SearchWindow> RegisterFrame::createSearchWindow() { return nullptr; }

void RegisterFrame::printClick() { printRecord(); }

void RegisterFrame::bt_sairClick() { Manutencao(Sair, *query_); }

} // namespace registers

#include "moc_RegisterFrame.cpp"
