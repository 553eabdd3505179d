/*
 * Runs a dataset over one SQL statement. Rows are fetched on demand into rows_, view_ lists the
 * indexes of those the filter accepts, and current_ is a position in view_. Navigation fetches as
 * far as it needs, posts a pending edit and moves through setCurrent(). An edit works on
 * editValues_; post() writes it with given or generated SQL and changes the held row only after
 * the database took it. Code that adds or removes rows must keep view_, current_, fetchEnd_ and
 * insertedRow_ in step.
 */
#include "platform/db/Query.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/FilterExpression.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <ibase.h>

#include <QRegularExpression>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>

namespace db {

namespace {

Field* fieldIn(const std::unordered_map<QString, Field*, text::StringHash>& fields, const QString& name) {
    const auto it = fields.find(name);
    return it == fields.end() ? nullptr : it->second;
}

// A generated update or delete that did not find its one row: another workstation deleted it or
// changed its key meanwhile. Nothing was written.
[[noreturn]] void rowNotFound(bool deleting) {
    throw Error(deleting ? QStringLiteral("O registro não foi excluído: outro usuário o excluiu ou alterou enquanto "
                                          "ele estava na tela. Pesquise-o de novo.")
                         : QStringLiteral("O registro não foi gravado: outro usuário o excluiu ou alterou enquanto "
                                          "ele estava na tela. Pesquise-o de novo."),
                {isc_update_conflict});
}

// Gives back what a failed post or delete took. When the write started the write transaction,
// that transaction is rolled back (nothing else is in it); when it joined one already open and a
// key is drawn, the draw is undone by going back to a savepoint set before it.
class UndoFailedWrite {
public:
    // Whether this write begins the write transaction is settled here, beforehand. Afterwards
    // isWriting() could not tell this write from an earlier one.
    UndoFailedWrite(Transaction& transaction, bool drawsKey)
        : transaction_(transaction), startsWriting_(transaction.splitsWrites() && !transaction.isWriting()) {
        // In a transaction already at work a full rollback would also lose earlier writes, so a
        // savepoint marks the place just before the key is drawn.
        if (drawsKey && !startsWriting_ && transaction.isActive()) {
            transaction.savepoint(savepointName());
            savepoint_ = true;
        }
    }
    UndoFailedWrite(const UndoFailedWrite&) = delete;
    UndoFailedWrite& operator=(const UndoFailedWrite&) = delete;
    // Acts on each exit that did not pass keep(). Database errors are caught because an exception
    // leaving a destructor ends the program.
    ~UndoFailedWrite() {
        if (kept_)
            return;
        try {
            // isWriting() is asked again because the write may have failed before the transaction
            // began, and then there is nothing to roll back.
            if (startsWriting_ && transaction_.isWriting())
                transaction_.rollbackRetaining();
            else if (savepoint_)
                transaction_.rollbackToSavepoint(savepointName());
        } catch (const Error&) {
            // The failure being reported says what the user needs to know.
        }
    }
    void keep() { kept_ = true; }

private:
    static QString savepointName() { return QStringLiteral("TARVO_KEY_DRAW"); }
    Transaction& transaction_;
    bool startsWriting_;
    bool savepoint_ = false;
    bool kept_ = false;
};

void run(const Query::Handler& handler, Query& q) {
    if (handler)
        handler(q);
}

// Names become part of the SQL text and cannot be bound like values, so the form is checked: a
// letter, then letters, digits, "_" or "$". "RDB$ID" passes; a name with a space or a quote
// throws.
QString checkedIdentifier(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identifier.match(name).hasMatch())
        throw Error(QStringLiteral("Nome inválido em instrução gerada: %1").arg(name));
    return name.toUpper();
}

// Two nulls are the same and a null differs from any value. Otherwise the types must match as
// well, so the number 5 and the text "5" count as a change.
bool sameValue(const QVariant& a, const QVariant& b) {
    const bool an = isNullValue(a), bn = isNullValue(b);
    if (an || bn)
        return an == bn;
    return a.typeId() == b.typeId() && a == b;
}

} // namespace

Query::Query(QObject* parent) : QObject(parent) {}

Query::Query(Transaction& transaction, const QString& sql, QObject* parent) : QObject(parent) {
    setTransaction(&transaction);
    if (!sql.isEmpty())
        setSql(sql);
}

Query::~Query() {
    // Handlers may refer to objects already gone; none runs from here on. Nor does a signal: a
    // window's datasets often go before the rest of the window, whose slots would then run on
    // members already destroyed. Whoever shows the dataset hears of its end through destroyed().
    beforeClose = afterClose = nullptr;
    // The signals are blocked and both close handlers are empty by now, so close() only tidies up.
    // An exception must not leave a destructor.
    if (active_) {
        const QSignalBlocker quiet(this);
        try {
            close();
        } catch (...) {
        }
    }
    writeStatements_.clear();
    select_.reset();
    if (transaction_)
        transaction_->removeDataset(this);
}

// ---------------------------------------------------------------- connection

void Query::setTransaction(Transaction* transaction) {
    if (transaction == transaction_)
        return;
    if (active_)
        close();
    if (transaction_)
        transaction_->removeDataset(this);
    writeStatements_.clear();
    select_.reset();
    // Emptied together with select_, so that prepare() makes a new statement for the new
    // transaction.
    preparedText_.clear();
    transaction_ = transaction;
    if (transaction_)
        transaction_->addDataset(this);
}

Database* Query::database() const { return transaction_ ? &transaction_->database() : nullptr; }

// Drops rows, cursor and statements without the signals and handlers of close(), and without
// calling back into the transaction that is being left.
void Query::detachTransaction() {
    active_ = false;
    rows_.clear();
    fetchEnd_ = 0;
    view_.clear();
    current_ = -1;
    state_ = DatasetState::Inactive;
    writeStatements_.clear();
    select_.reset();
    preparedText_.clear();
    transaction_ = nullptr;
}

void Query::setSql(const QString& text) {
    if (active_)
        close();
    // The prepared statement is not touched here. prepare() compares the texts and replaces it
    // when they differ.
    sql_ = text.split(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- parameters

void Query::setParam(const QString& name, const QVariant& value) { params_.insert(name.toUpper(), value); }

QVariant Query::param(const QString& name) const { return params_.value(name.toUpper()); }

QStringList Query::paramNames() { return NamedParams::parse(sqlText()).names(); }

// A parameter that was not set is bound as an empty QVariant.
void Query::bindParams(Statement& st) {
    for (const QString& name : st.paramNames())
        st.bind(name, params_.value(name));
}

// ---------------------------------------------------------------- open and close

void Query::prepare() {
    if (!transaction_)
        throw Error(QStringLiteral("O conjunto de dados não tem transação."));
    const QString text = sqlText();
    if (text.trimmed().isEmpty())
        throw Error(QStringLiteral("O conjunto de dados não tem instrução SQL."));
    // An attachment found lost since the last try is replaced first, so the statement kept from
    // then is known for what it is: one of the lost attachment, prepared again here.
    transaction_->database().reattachIfLost();
    // The same text on the current attachment reuses the statement. fieldsBound_ then stays set,
    // which lets open() skip the column binding; a new statement resets it, as its columns may
    // differ.
    if (select_ && preparedText_ == text && select_->onCurrentAttachment()) {
        select_->setTransaction(*transaction_);
        return;
    }
    // The old statement goes before the new one is prepared. Assigning alone would hold both for a
    // while.
    select_.reset();
    select_ = std::make_unique<Statement>(*transaction_, text);
    preparedText_ = text;
    fieldsBound_ = false;
}

// The master's values are put into params_ just before binding, so they replace values set under
// the same names. A statement without a cursor is executed and the dataset stays inactive, with no
// afterOpen.
void Query::open() {
    if (active_)
        return;
    run(beforeOpen, *this);
    prepare();
    bindMasterParams();
    bindParams(*select_);
    if (!select_->hasCursor()) {
        select_->execute();
        if (transaction_->autoCommit())
            transaction_->commitRetaining();
        return;
    }
    select_->openCursor();
    // The statement kept from the last opening gives the same columns, already bound to the fields.
    if (!fieldsBound_) {
        columns_ = select_->columns();
        bindFields();
        fieldsBound_ = true;
    }
    // The store and the bound fields point into columns_, so it is replaced only together with a
    // new bindFields().
    store_.setColumns(&columns_);
    store_.clear();
    rows_.clear();
    fetchEnd_ = 0;
    view_.clear();
    current_ = -1;
    fetchedAll_ = false;
    active_ = true;
    state_ = DatasetState::Browse;
    eof_ = bof_ = true;
    // The first row is fetched before anyone hears of the new rows: reset() announces them all.
    // Read backwards, that row is the last one, and the dataset stands on it.
    if (backwards_) {
        // A row that was read may be turned down by the filter, so reading goes on until one is
        // visible or the statement ends.
        while (view_.empty() && !fetchedAll_)
            fetchOlder(1);
    } else {
        while (view_.empty() && fetchOne()) {
        }
    }
    if (!view_.empty()) {
        current_ = backwards_ ? static_cast<int>(view_.size()) - 1 : 0;
        eof_ = false;
        bof_ = isFirstRow(current_);
    }
    // Rows, state and ends are settled before the first signal, so a slot may read the dataset at
    // once.
    emit reset();
    emit stateChanged();
    run(afterOpen, *this);
    emit scrolled();
    run(afterScroll, *this);
}

// Returns the number of affected rows. A statement with a cursor is opened and closed just to make
// it run, and reports 0.
quint64 Query::execSql() {
    run(beforeOpen, *this);
    prepare();
    bindMasterParams();
    bindParams(*select_);
    if (select_->hasCursor()) {
        select_->openCursor();
        select_->closeCursor();
        return 0;
    }
    select_->execute();
    const quint64 n = select_->affectedRows();
    if (transaction_->autoCommit())
        transaction_->commitRetaining();
    return n;
}

void Query::close() {
    if (!active_)
        return;
    // beforeClose still sees the open dataset and the edit in progress. An edit that is still open
    // after the handler is dropped, not posted.
    run(beforeClose, *this);
    if (isEditing()) {
        editValues_.clear();
        oldValues_.clear();
        modified_ = false;
        insertedRow_ = -1;
    }
    if (select_)
        select_->closeCursor();
    active_ = false;
    rows_.clear();
    fetchEnd_ = 0;
    store_.clear();
    view_.clear();
    current_ = -1;
    eof_ = bof_ = true;
    fetchedAll_ = true;
    state_ = DatasetState::Inactive;
    emit reset();
    emit stateChanged();
    run(afterClose, *this);
}

// Restores a position, not a record: after the new read the row at that place may be another one.
void Query::reopen() {
    const int keep = current_;
    const int fromEnd = static_cast<int>(view_.size()) - 1 - current_;
    close();
    open();
    if (backwards_) {
        // Read backwards, the row kept is the one as far from the last row.
        if (keep < 0 || fromEnd <= 0)
            return;
        // With 50 visible rows and current_ at 40, fromEnd is 9. Ten rows must then be held again,
        // and the row kept is the one at size - 10.
        while (static_cast<int>(view_.size()) <= fromEnd && !fetchedAll_)
            fetchOlderAnnounced(fromEnd + 1 - static_cast<int>(view_.size()));
        moveTo(std::max(0, static_cast<int>(view_.size()) - 1 - fromEnd));
        return;
    }
    if (keep > 0)
        moveTo(keep);
}

// Switching this on also makes the dataset read-only. Switching it off leaves readOnly_ as it is.
void Query::setReadBackwards(bool backwards) {
    if (active_)
        close();
    backwards_ = backwards;
    if (backwards)
        readOnly_ = true;
}

// Ties the result columns to Field objects. A field is reused by name from one opening to the
// next, so pointers to it stay good; one whose column is gone stays unbound at index -1. Raising
// fieldGeneration_ makes the cached field lists and write plans be worked out again.
void Query::bindFields() {
    ++fieldGeneration_;
    selectTable_.clear();
    generated_.clear();
    bound_.clear();
    for (auto& f : allFields_)
        f->bind(-1, nullptr);
    QHash<QString, int> seen;
    for (int i = 0; i < columns_.size(); ++i) {
        QString name = columns_[i].name.toUpper();
        // A repeated column name gets a suffix, so each field can still be reached by name.
        if (const int n = seen.value(name, 0); n > 0) {
            // Three columns named ID become ID, ID_1 and ID_2: the count seen so far is the
            // suffix, and it goes up with each repeat.
            seen[name] = n + 1;
            name = name + QLatin1Char('_') + QString::number(n);
        } else {
            seen[name] = 1;
        }
        Field* f = fieldIn(fieldsByName_, name);
        if (!f) {
            allFields_.push_back(std::make_unique<Field>(*this, name));
            f = allFields_.back().get();
            fieldsByName_.insert_or_assign(name, f);
        }
        f->bind(i, &columns_[i]);
        bound_.push_back(f);
    }
    selectTable_ = singleSelectTable();
}

// On an open dataset a name without a bound column throws. On a closed one an unknown name creates
// the field, and bindFields() ties it to its column at the next opening.
Field& Query::fieldByName(const QString& name) {
    Field* f = findField(name);
    if (!f || !f->isBound()) {
        // Before opening, a window may set up a field's display settings by name.
        if (!active_ && !f) {
            allFields_.push_back(std::make_unique<Field>(*this, name.toUpper()));
            f = allFields_.back().get();
            fieldsByName_.insert_or_assign(name.toUpper(), f);
            return *f;
        }
        if (!f || active_)
            throw Error(QStringLiteral("Campo '%1' não encontrado.").arg(name));
    }
    return *f;
}

Field* Query::findField(const QString& name) const {
    // Fields are named in capitals, as windows mostly ask for them.
    if (Field* f = fieldIn(fieldsByName_, name))
        return f;
    return fieldIn(fieldsByName_, name.toUpper());
}

// ---------------------------------------------------------------- fetching and the view

bool Query::fetchOne() {
    // True means that a row was read, not that it is visible. Callers that want a visible row
    // therefore look at the size of view_ as well.
    if (fetchedAll_ || !select_)
        return false;
    if (!fetchNext()) {
        fetchedAll_ = true;
        select_->closeCursor();
        return false;
    }
    Row row{store_.add(select_->rowBuffer().constData()), nullptr};
    // fetchEnd_ divides rows_: the statement's rows come before it, and rows the user added at the
    // end lie from there on. When there are none of those, the fetched row simply goes last.
    if (fetchEnd_ == rows_.size()) {
        rows_.push_back(std::move(row));
        ++fetchEnd_;
        if (accepts(rows_.size() - 1))
            view_.push_back(static_cast<int>(rows_.size() - 1));
        return true;
    }
    // Rows appended before the end was reached stay after every row the statement gives.
    const size_t at = fetchEnd_++;
    // Putting a row in the middle moves the rows behind it up by one, so view_, insertedRow_ and
    // current_ have to follow.
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
    size_t viewAt = view_.size();
    // With at = 3 and view_ holding 0, 2, 3, the last entry becomes 4 and viewAt stops at 2. The
    // new index 3 goes there, giving 0, 2, 3, 4.
    while (viewAt > 0 && view_[viewAt - 1] >= static_cast<int>(at))
        ++view_[--viewAt];
    if (insertedRow_ >= static_cast<int>(at))
        ++insertedRow_;
    if (accepts(at)) {
        view_.insert(view_.begin() + static_cast<std::ptrdiff_t>(viewAt), static_cast<int>(at));
        // Keeps the same record current although its place in the view has moved.
        if (current_ >= static_cast<int>(viewAt))
            ++current_;
    }
    return true;
}

bool Query::fetchNext() {
    try {
        return select_->fetch();
    } catch (const Error& e) {
        // The cursor went with the connection: the rows read so far stay, and the list says so
        // once; the next opening reads on the attachment of then.
        if (e.isConnectionLost()) {
            fetchedAll_ = true;
            select_->closeCursor();
        }
        throw;
    }
}

// Counts the visible rows at the end of the view that lie beyond fetchEnd_. It can stop at the
// first other row because view_ is in ascending order.
int Query::tailViewRows() const {
    int n = 0;
    for (auto v = view_.rbegin(); v != view_.rend() && *v >= static_cast<int>(fetchEnd_); ++v)
        ++n;
    return n;
}

// Like ensureViewRow(), but added rows at the end do not count. With 10 fetched rows and 1
// appended, asking for row 10 reads on, as the next fetched row belongs before the appended one.
bool Query::reachViewRow(int viewRow) {
    if (backwards_)
        return ensureViewRow(viewRow);
    const int before = static_cast<int>(view_.size());
    const int tailBefore = tailViewRows();
    while (static_cast<int>(view_.size()) - tailBefore <= viewRow && fetchOne()) {
    }
    emitFetched(before, tailBefore);
    return viewRow >= 0 && viewRow < static_cast<int>(view_.size());
}

// Reports where the new rows stand, which is before the tail. A view that grows from 10 to 13 rows
// with a tail of 1 gives 9 to 11.
void Query::emitFetched(int viewBefore, int tail) {
    const int now = static_cast<int>(view_.size());
    if (now > viewBefore)
        emit rowsFetched(viewBefore - tail, now - 1 - tail);
}

bool Query::ensureViewRow(int viewRow) {
    if (backwards_) {
        // Read backwards, every row after those held was read first: reading more can only give
        // an empty view its rows.
        while (view_.empty() && !fetchedAll_)
            fetchOlderAnnounced(1);
        return viewRow >= 0 && viewRow < static_cast<int>(view_.size());
    }
    const int before = static_cast<int>(view_.size());
    const int tail = tailViewRows();
    while (static_cast<int>(view_.size()) <= viewRow && fetchOne()) {
    }
    emitFetched(before, tail);
    return viewRow >= 0 && viewRow < static_cast<int>(view_.size());
}

void Query::fetchAll() {
    if (!active_)
        return;
    if (backwards_) {
        fetchOlderAnnounced(std::numeric_limits<int>::max());
        return;
    }
    const int before = static_cast<int>(view_.size());
    const int tail = tailViewRows();
    while (fetchOne()) {
    }
    emitFetched(before, tail);
}

// n limits the rows read, while the result counts those that became visible. With a filter the
// result can be smaller, even 0, although rows were read.
int Query::fetchMore(int n) {
    if (!active_)
        return 0;
    if (backwards_)
        return fetchOlderAnnounced(n);
    const int before = static_cast<int>(view_.size());
    const int tail = tailViewRows();
    const size_t rowsBefore = rows_.size();
    while (static_cast<int>(rows_.size() - rowsBefore) < n && fetchOne()) {
    }
    emitFetched(before, tail);
    return static_cast<int>(view_.size()) - before;
}

// Reads up to n more rows and puts them in front of those held, because the statement gives them
// in reverse of the order shown. It sends no signal; that is left to the caller.
int Query::fetchOlder(int n) {
    if (fetchedAll_ || !select_ || n <= 0)
        return 0;
    std::vector<Row> older;   // as the statement gives them: each one before the one read before it
    // fetchAll() passes the largest int, so the room reserved is capped.
    older.reserve(static_cast<size_t>(std::min(n, 1024)));
    while (static_cast<int>(older.size()) < n) {
        if (!fetchNext()) {
            fetchedAll_ = true;
            select_->closeCursor();
            break;
        }
        older.push_back(Row{store_.add(select_->rowBuffer().constData()), nullptr});
    }
    const int k = static_cast<int>(older.size());
    if (k == 0)
        return 0;
    // Pushing to the front one at a time turns the order round: C, B, A read after D end up as A,
    // B, C, D.
    for (Row& row : older)
        rows_.push_front(std::move(row));
    fetchEnd_ = rows_.size();
    // view_ holds row indexes and moves by all k rows. current_ is a view position and moves below
    // only by the rows the filter accepted.
    for (int& v : view_)
        v += k;
    std::vector<int> shown;
    for (int i = 0; i < k; ++i)
        if (accepts(static_cast<size_t>(i)))
            shown.push_back(i);
    view_.insert(view_.begin(), shown.begin(), shown.end());
    const int added = static_cast<int>(shown.size());
    if (current_ >= 0)
        current_ += added;
    if (current_ > 0)
        bof_ = false;
    return added;
}

// open() calls fetchOlder() directly, since its reset() covers the rows. Once the dataset is open,
// listeners have to be told how far the view moved.
int Query::fetchOlderAnnounced(int n) {
    const int added = fetchOlder(n);
    if (added > 0)
        emit olderRowsFetched(added);
    return added;
}

// The text expression is tried first and the function second. A row is visible only when both, as
// far as they are set, accept it.
bool Query::accepts(size_t row) const {
    if (!filtered_)
        return true;
    if (filterExpression_) {
        const bool ok = filterExpression_->accepts([&](int col) { return rowValue(row, col); });
        if (!ok)
            return false;
    }
    if (filterFunction_) {
        // While the function runs, evaluating_ makes currentValue() read the row being tested and
        // not the current one. It is reset on an exception too, or later reads would stay on this
        // row.
        evaluating_ = static_cast<qsizetype>(row);
        bool ok = false;
        try {
            ok = filterFunction_(*this);
        } catch (...) {
            evaluating_ = -1;
            throw;
        }
        evaluating_ = -1;
        return ok;
    }
    return true;
}

void Query::rebuildView() {
    if (!active_)
        return;
    checkBrowseMode();
    // The current record is remembered by its row index, because its view position changes with
    // the filter. If the new filter hides it, the dataset goes to the first visible row, or to the
    // last when read backwards.
    const int currentRowIndex = current_ >= 0 ? view_[static_cast<size_t>(current_)] : -1;
    view_.clear();
    for (size_t i = 0; i < rows_.size(); ++i)
        if (accepts(i))
            view_.push_back(static_cast<int>(i));
    current_ = -1;
    for (size_t v = 0; v < view_.size(); ++v)
        if (view_[v] == currentRowIndex)
            current_ = static_cast<int>(v);
    if (current_ < 0 && ensureViewRow(0))
        current_ = backwards_ ? static_cast<int>(view_.size()) - 1 : 0;
    bof_ = isFirstRow(current_);
    eof_ = view_.empty();
    emit reset();
    emit scrolled();
    run(afterScroll, *this);
}

void Query::setFilter(const QString& expression) {
    // The text is kept so that setFiltered() can compile it when filtering is switched on.
    // Compiling needs the columns, so it takes an open dataset.
    filterText_ = expression;
    filterExpression_.reset();
    if (filtered_ && active_) {
        if (!expression.trimmed().isEmpty())
            filterExpression_ = FilterExpression::compile(expression, columns_);
        rebuildView();
    }
}

void Query::setFilterFunction(std::function<bool(const Query&)> accept) {
    filterFunction_ = std::move(accept);
    if (filtered_ && active_)
        rebuildView();
}

void Query::setFiltered(bool on) {
    if (on == filtered_)
        return;
    filtered_ = on;
    filterExpression_.reset();
    if (!active_)
        return;
    if (on && !filterText_.trimmed().isEmpty())
        filterExpression_ = FilterExpression::compile(filterText_, columns_);
    rebuildView();
}

// ---------------------------------------------------------------- values

QVector<QVariant> Query::decodeRow(size_t row) const {
    // A row has one of two forms: raw, packed in store_, or decoded into values. A row with
    // neither, such as one just inserted, gives an empty value for each column.
    const Row& r = rows_[row];
    if (!r.raw)
        return r.decoded ? *r.decoded : QVector<QVariant>(columns_.size());
    QVector<QVariant> values(columns_.size());
    for (int c = 0; c < columns_.size(); ++c)
        values[c] = store_.value(r.raw, c, transaction_);
    return values;
}

// Const for the caller, yet the first read of a blob that is not null changes the row's form from
// raw to decoded. The content stays the same, and the blob is not read from the database again.
QVariant Query::rowValue(size_t row, int col) const {
    const Row& r = rows_[row];
    if (!r.raw)
        return r.decoded ? r.decoded->value(col) : QVariant();
    if (isBlobColumn(columns_[col]) && !store_.isNull(r.raw, col)) {
        // Blobs are read when first asked for; the row keeps them decoded from then on.
        auto& mutableRow = const_cast<Row&>(r);
        mutableRow.decoded = std::make_unique<QVector<QVariant>>(decodeRow(row));
        mutableRow.raw = nullptr;
        return (*mutableRow.decoded)[col];
    }
    // Just plain values and null blobs get here, so no transaction is needed.
    return store_.value(r.raw, col, nullptr);
}

// The order of the tests matters: a row under filter evaluation comes before the edited values,
// and those before the stored row. A filter that runs during an edit would otherwise see the edit.
QVariant Query::currentValue(int index) const {
    if (evaluating_ >= 0) {
        return rowValue(static_cast<size_t>(evaluating_), index);
    }
    if (isEditing())
        return editValues_.value(index);
    if (!active_)
        throw Error(QStringLiteral("O conjunto de dados está fechado."));
    if (current_ < 0)
        return QVariant();
    return rowValue(static_cast<size_t>(view_[static_cast<size_t>(current_)]), index);
}

// Gives the packed bytes of the row that fields read from, or null when there are none: a decoded
// row, one being edited, a closed dataset or no current row. Callers must handle the null.
const char* Query::currentStoredRow() const {
    if (evaluating_ >= 0)
        return rows_[static_cast<size_t>(evaluating_)].raw;
    if (isEditing() || !active_ || current_ < 0)
        return nullptr;
    return rows_[static_cast<size_t>(view_[static_cast<size_t>(current_)])].raw;
}

bool Query::currentIsNull(int index) const {
    const char* row = currentStoredRow();
    // The stored flag settles the question for a null and for the columns decodesEveryValue()
    // accepts. Any other value is decoded and tested, as it may come out as null.
    if (row && (store_.isNull(row, index) || decodesEveryValue(columns_[index])))
        return store_.isNull(row, index);
    return isNullValue(currentValue(index));
}

std::optional<QDate> Query::currentDay(int index) const {
    const char* row = currentStoredRow();
    return row ? store_.day(row, index) : std::nullopt;
}

// During an insert oldValues_ is empty, so value() gives an empty QVariant for any column.
QVariant Query::currentOldValue(int index) const {
    if (isEditing())
        return oldValues_.value(index);
    return currentValue(index);
}

void Query::setCurrentValue(int index, const QVariant& value) {
    if (!isEditing())
        throw Error(QStringLiteral("O conjunto de dados não está em modo de edição ou inclusão."));
    if (bound_[static_cast<size_t>(index)]->isReadOnly())
        throw Error(QStringLiteral("O campo '%1' não pode ser modificado.").arg(bound_[static_cast<size_t>(index)]->name()));
    // Setting the value a field already has leaves modified_ alone and sends no signal.
    if (sameValue(editValues_[index], value))
        return;
    editValues_[index] = value;
    modified_ = true;
    emit fieldChanged(index);
}

// row is a view position. Outside the rows held so far it gives an empty QVariant and does not
// fetch.
QVariant Query::valueAt(int row, int fieldIndex) {
    if (row == current_ && isEditing())
        return editValues_.value(fieldIndex);
    if (row < 0 || row >= static_cast<int>(view_.size()))
        return QVariant();
    return rowValue(static_cast<size_t>(view_[static_cast<size_t>(row)]), fieldIndex);
}

// ---------------------------------------------------------------- navigation

void Query::refuseReadOnly() {
    throw Error(QStringLiteral("Não é possível modificar um conjunto de dados somente leitura."));
}

void Query::requireActive() const {
    if (!active_)
        throw Error(QStringLiteral("O conjunto de dados está fechado."));
}

// The ends are set before the row is announced: whoever hears scrolled() reads the ends of the row
// it tells. A beforeScroll handler that stops the move leaves the row and its ends as they were.
void Query::setCurrent(int viewRow, bool bof, bool eof) {
    // Staying on the row sends neither scrolled() nor the scroll handlers. Listeners hear of it
    // only when one of the ends changed.
    if (viewRow == current_) {
        const bool endsChanged = bof != bof_ || eof != eof_;
        bof_ = bof;
        eof_ = eof;
        if (endsChanged)
            emit endsReached();
        return;
    }
    run(beforeScroll, *this);
    bof_ = bof;
    eof_ = eof;
    current_ = viewRow;
    emit scrolled();
    run(afterScroll, *this);
}

void Query::first() {
    requireActive();
    checkBrowseMode();
    // fetchAll() turns to the backward reading itself and announces the rows, so current_ has
    // already moved with them when the jump to 0 is made.
    if (backwards_)
        fetchAll();   // the first row is the last one the statement gives
    const bool any = reachViewRow(0);
    setCurrent(any ? 0 : -1, true, !any);
}

void Query::last() {
    requireActive();
    checkBrowseMode();
    // Read backwards, the last row is the first the statement gives.
    if (backwards_)
        ensureViewRow(0);
    else
        fetchAll();
    setCurrent(static_cast<int>(view_.size()) - 1, view_.empty(), true);
}

void Query::next() {
    requireActive();
    checkBrowseMode();
    if (eof_)
        return;
    // Past the last row current_ stays and only eof_ is set, so a loop that runs until eof handles
    // the last row exactly once.
    if (reachViewRow(current_ + 1))
        setCurrent(current_ + 1, false, eof_);
    else
        setCurrent(current_, bof_, true);
}

void Query::prior() {
    requireActive();
    checkBrowseMode();
    if (bof_)
        return;
    // Read backwards, the row before the first one held is read now.
    while (backwards_ && current_ == 0 && !fetchedAll_)
        fetchOlderAnnounced(1);
    // If older rows were just read, current_ has gone up by the number of visible ones, and the
    // step back works as it does when reading forwards.
    if (current_ > 0)
        setCurrent(current_ - 1, bof_, false);
    else
        setCurrent(current_, true, eof_);
}

// Returns the signed number of steps really taken: moveBy(5) from three rows before the last one
// gives 3 and leaves eof_ set.
int Query::moveBy(int distance) {
    int moved = 0;
    while (distance > 0 && !eof_) {
        const int before = current_;
        next();
        if (current_ != before) { ++moved; --distance; } else break;
    }
    while (distance < 0 && !bof_) {
        const int before = current_;
        prior();
        if (current_ != before) { --moved; ++distance; } else break;
    }
    return moved;
}

// May fetch: rows are read until one is visible or the statement ends. A closed dataset counts as
// empty.
bool Query::isEmpty() {
    if (!active_)
        return true;
    return !ensureViewRow(0);
}

// Record numbers start at 1, view positions at 0.
void Query::setRecNo(int recNo) { moveTo(recNo - 1); }

void Query::moveTo(int row) {
    requireActive();
    checkBrowseMode();
    // A position outside the rows leaves the dataset where it is, without an error.
    if (!ensureViewRow(row))
        return;
    setCurrent(row, isFirstRow(row), false);
}

// Searches from the first visible row, not from the current one, and fetches as it goes. When
// nothing matches, the current row stays as it was, though the rows read for the search are kept.
bool Query::locate(const QString& fields, const QVariantList& values, LocateOptions options) {
    requireActive();
    checkBrowseMode();
    const QStringList names = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw Error(QStringLiteral("Locate: %1 campos e %2 valores.").arg(names.size()).arg(values.size()));
    QVector<int> cols;
    for (const QString& n : names)
        cols.append(fieldByName(n.trimmed()).index());

    auto matches = [&](size_t row) {
        for (int k = 0; k < cols.size(); ++k) {
            const QVariant have = rowValue(row, cols[k]);
            const QVariant want = values[k];
            // A null matches a null and nothing else. This is settled before the values are
            // compared.
            if (isNullValue(want) || isNullValue(have)) {
                if (isNullValue(want) != isNullValue(have))
                    return false;
                continue;
            }
            // Only text fields match by prefix, so "Mar" finds "Maria". With partialKey set,
            // fields of other types are still compared whole.
            if (options.partialKey && have.typeId() == QMetaType::QString) {
                if (!have.toString().startsWith(want.toString(),
                                                options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive))
                    return false;
                continue;
            }
            if (compareValues(have, want, options.caseInsensitive) != 0)
                return false;
        }
        return true;
    };

    // Read backwards, the first row that matches may be among the rows not read yet.
    if (backwards_)
        fetchAll();
    // The loop has no upper bound because reachViewRow() returns false once the rows run out.
    for (int v = 0;; ++v) {
        if (!reachViewRow(v))
            return false;
        if (matches(static_cast<size_t>(view_[static_cast<size_t>(v)]))) {
            setCurrent(v, isFirstRow(v), false);
            return true;
        }
    }
}

bool Query::locate(const QString& field, const QVariant& value, LocateOptions options) {
    return locate(field, QVariantList{value}, options);
}

// ---------------------------------------------------------------- editing

void Query::setState(DatasetState state) {
    if (state == state_)
        return;
    state_ = state;
    emit stateChanged();
}

void Query::requireEditing() const {
    if (!isEditing())
        throw Error(QStringLiteral("O conjunto de dados não está em modo de edição ou inclusão."));
}

// Posts the edit even if nothing was changed, so the beforePost and afterPost handlers run. If
// post() throws, the caller stops before it moves, and the user keeps the edited row.
void Query::checkBrowseMode() {
    if (isEditing())
        post();
}

void Query::edit() {
    requireActive();
    if (isEditing())
        return;
    if (isEmpty()) {
        // Editing an empty dataset starts a new row, as the original did.
        insert();
        return;
    }
    if (readOnly_)
        refuseReadOnly();
    run(beforeEdit, *this);
    const size_t row = static_cast<size_t>(view_[static_cast<size_t>(current_)]);
    Row& r = rows_[row];
    // A packed row is decoded once, blobs included, and keeps that form.
    if (r.raw || !r.decoded) {
        r.decoded = std::make_unique<QVector<QVariant>>(decodeRow(row));
        r.raw = nullptr;
    }
    // editValues_ takes the changes, while oldValues_ stays as read, to find the changed columns
    // and the row in the database. The row in rows_ is not touched before post(), so cancel() has
    // nothing to put back.
    editValues_ = *r.decoded;
    oldValues_ = *r.decoded;
    modified_ = false;
    setState(DatasetState::Edit);
    run(afterEdit, *this);
}

// Opens a new row in front of the current one. A pending edit is posted first, and readOnly_ is
// checked before any list changes.
void Query::insert() {
    requireActive();
    checkBrowseMode();
    if (readOnly_)
        refuseReadOnly();
    run(beforeInsert, *this);
    const int viewPos = std::max(current_, 0);
    // The view position is turned into a row index, as hidden rows may lie between. With no
    // visible row to stand before, the new one goes after the rows held.
    const size_t rowPos = view_.empty() || viewPos >= static_cast<int>(view_.size())
                              ? rows_.size()
                              : static_cast<size_t>(view_[static_cast<size_t>(viewPos)]);
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(rowPos), Row{});
    // A row put among the statement's rows makes that part one longer, so later fetches still go
    // behind it.
    if (rowPos < fetchEnd_)
        ++fetchEnd_;
    // Done before the new index is added, or the new row's own entry would be moved as well.
    for (int& v : view_)
        if (v >= static_cast<int>(rowPos))
            ++v;
    view_.insert(view_.begin() + viewPos, static_cast<int>(rowPos));
    insertedRow_ = static_cast<int>(rowPos);
    newEditRow();
    oldValues_.clear();   // a new row has no values as read
    modified_ = false;
    current_ = viewPos;
    eof_ = bof_ = false;
    emit rowInserted(viewPos);
    setState(DatasetState::Insert);
    emit scrolled();
    // Runs in the Insert state, so the handler can fill in starting values; setCurrentValue()
    // refuses them otherwise.
    run(onNewRecord, *this);
    run(afterInsert, *this);
}

void Query::append() {
    requireActive();
    checkBrowseMode();
    // The new row goes after the rows fetched so far; rows fetched later still come before it.
    if (readOnly_)
        refuseReadOnly();
    run(beforeInsert, *this);
    // fetchEnd_ is left as it is, which is what marks this row as part of the tail that fetchOne()
    // inserts before.
    rows_.push_back(Row{});
    view_.push_back(static_cast<int>(rows_.size() - 1));
    insertedRow_ = static_cast<int>(rows_.size() - 1);
    newEditRow();
    oldValues_.clear();   // a new row has no values as read
    modified_ = false;
    current_ = static_cast<int>(view_.size()) - 1;
    eof_ = bof_ = false;
    emit rowInserted(current_);
    setState(DatasetState::Insert);
    emit scrolled();
    run(onNewRecord, *this);
    run(afterInsert, *this);
}

void Query::newEditRow() {
    // Empty values for every column, in the room the last edited row left (no allocation per row).
    editValues_.clear();
    editValues_.resize(columns_.size());
}

void Query::cancel() {
    if (!isEditing())
        return;
    run(beforeCancel, *this);
    const bool wasInsert = state_ == DatasetState::Insert;
    editValues_.clear();
    oldValues_.clear();
    modified_ = false;
    if (wasInsert) {
        const int viewPos = current_;
        // Takes back what insert() or append() did: the row goes, fetchEnd_ drops if the row lay
        // before it, and higher indexes in view_ move down by one.
        rows_.erase(rows_.begin() + insertedRow_);
        if (insertedRow_ < static_cast<int>(fetchEnd_))
            --fetchEnd_;
        view_.erase(view_.begin() + viewPos);
        for (int& v : view_)
            if (v > insertedRow_)
                --v;
        insertedRow_ = -1;
        // Set directly and not through setState(), so that stateChanged() goes out once current_
        // and the ends are right.
        state_ = DatasetState::Browse;
        emit rowRemoved(viewPos);
        // The row behind takes the place of the cancelled one, or else the new last row does. An
        // empty view gives -1.
        current_ = std::min(viewPos, static_cast<int>(view_.size()) - 1);
        eof_ = view_.empty();
        bof_ = current_ <= 0;
        emit stateChanged();
        emit scrolled();
        run(afterScroll, *this);
    } else {
        setState(DatasetState::Browse);
        emit rowChanged(current_);
        emit scrolled();
    }
    run(afterCancel, *this);
}

// Called by post() inside its undo guard, so a failed write can give the key back as well.
void Query::drawKey() {
    if (!keyDraw_ || state_ != DatasetState::Insert)
        return;
    Field& f = fieldByName(keyField_);
    // With keepGivenKey_ a key that is already filled in stands. Without it the draw replaces the
    // value.
    if (keepGivenKey_ && !isNullValue(editValues_[f.index()]))
        return;
    f.setValue(keyDraw_(*this));
}

// Looks at the fields of the table to be written. When the dataset has its own insert or modify
// SQL, or no single table is known, the name stays empty and the required fields of the other
// tables are checked too.
QList<Field*> Query::missingRequired() const {
    // Columns joined in from other tables are not written by this dataset, so they need no value.
    const QString table = insertSql_.isEmpty() && modifySql_.isEmpty() ? resolvedUpdateTable() : QString();
    const bool keyToDraw = keyDraw_ && state_ == DatasetState::Insert;
    QList<Field*> missing;
    for (Field* f : bound_) {
        if (!table.isEmpty() && !f->originTable().isEmpty() && f->originTable() != table)
            continue;
        if (keyToDraw && f->name() == keyField_)
            continue;   // drawn just before the row is written
        if (f->isRequired() && isNullValue(editValues_[f->index()]))
            missing << f;
    }
    return missing;
}

void Query::checkRequired() {
    if (const QList<Field*> missing = missingRequired(); !missing.isEmpty())
        throw Error(QStringLiteral("O campo '%1' deve ter um valor.").arg(missing.first()->displayLabel()));
}

void Query::post() {
    requireEditing();
    // The handler runs before the check, so it can still fill in required fields. If it throws,
    // nothing has been written and the edit stays open.
    run(beforePost, *this);
    checkRequired();
    const bool inserting = state_ == DatasetState::Insert;
    const bool drawsKey = inserting && keyDraw_;
    const int keyIndex = drawsKey ? fieldByName(keyField_).index() : -1;
    const QVariant keyBefore = drawsKey ? editValues_.value(keyIndex) : QVariant();
    try {
        // The guard lives inside the try block, so its destructor has already undone the write
        // when the catch block puts the old key value back.
        UndoFailedWrite undo(*transaction_, drawsKey);
        if (inserting) {
            drawKey();
            writeInsert();
        } else {
            writeModify();
        }
        undo.keep();
    } catch (...) {
        // The row keeps what the user gave it; a key drawn for it went back with the write.
        if (drawsKey && isEditing() && keyIndex < editValues_.size() && !sameValue(editValues_[keyIndex], keyBefore)) {
            editValues_[keyIndex] = keyBefore;
            emit fieldChanged(keyIndex);
        }
        throw;
    }
    const size_t row = inserting ? static_cast<size_t>(insertedRow_)
                                 : static_cast<size_t>(view_[static_cast<size_t>(current_)]);
    // The posted row is kept compactly like a fetched one when its values allow it.
    if (const char* compact = store_.addValues(editValues_)) {
        rows_[row].raw = compact;
        rows_[row].decoded.reset();
    } else {
        // The values could not be packed, so the row stays decoded. raw must be null then, because
        // readers look at it first.
        rows_[row].decoded = std::make_unique<QVector<QVariant>>(editValues_);
        rows_[row].raw = nullptr;
    }
    editValues_.clear();
    oldValues_.clear();
    modified_ = false;
    insertedRow_ = -1;
    setState(DatasetState::Browse);
    emit rowChanged(current_);
    // With autoCommit on, the write is committed before afterPost runs.
    finishWrite();
    run(afterPost, *this);
}

void Query::remove() {
    requireActive();
    // A new row is not in the database yet, so removing it is the same as cancelling it.
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    if (isEditing())
        cancel();
    if (current_ < 0)
        throw Error(QStringLiteral("Não há registro para excluir."));
    if (readOnly_)
        refuseReadOnly();
    run(beforeDelete, *this);
    {
        // The guard ends with this block. A failed delete throws from here, before the row is
        // taken out of rows_ and view_, so the user still sees it.
        UndoFailedWrite undo(*transaction_, false);
        writeDelete();
        undo.keep();
    }
    const int viewPos = current_;
    const int rowPos = view_[static_cast<size_t>(viewPos)];
    rows_.erase(rows_.begin() + rowPos);
    if (rowPos < static_cast<int>(fetchEnd_))
        --fetchEnd_;
    view_.erase(view_.begin() + viewPos);
    for (int& v : view_)
        if (v > rowPos)
            --v;
    emit rowRemoved(viewPos);
    // The next row takes the deleted one's place; past the end, the new last row.
    if (viewPos >= static_cast<int>(view_.size()))
        ensureViewRow(viewPos);
    current_ = std::min(viewPos, static_cast<int>(view_.size()) - 1);
    eof_ = view_.empty();
    bof_ = current_ <= 0;
    finishWrite();
    emit scrolled();
    run(afterScroll, *this);
    run(afterDelete, *this);
}

void Query::finishWrite() {
    if (transaction_ && transaction_->autoCommit())
        transaction_->commitRetaining();
}

// ---------------------------------------------------------------- write-through statements

void Query::setUpdateTable(const QString& table, const QStringList& keyFields) {
    // Generated SQL and the cached field list both depend on the table. The first is dropped here,
    // and a higher generation makes the second be worked out again.
    generated_.clear();
    ++fieldGeneration_;
    updateTable_ = table.toUpper();
    keyFields_.clear();
    for (const QString& k : keyFields)
        keyFields_.append(k.toUpper());
}

void Query::setKeyRule(const QString& field, KeyDraw draw, bool keepGiven) {
    // Kept in capitals because missingRequired() compares it exactly with the field names.
    keyField_ = field.toUpper();
    keyDraw_ = std::move(draw);
    keepGivenKey_ = keepGiven;
}

void Query::setGeneratorField(const QString& field, const QString& generator, int step) {
    // The lambda keeps its own copies of the name and the step and draws from the dataset's
    // transaction at posting time. A key already filled in is kept.
    setKeyRule(
        field, [generator, step](Query& q) { return QVariant::fromValue(q.transaction()->genId(generator, step)); },
        true);
}

bool Query::cursorInWriteTransaction() const { return active_ && select_ && select_->isCursorInWriteTransaction(); }

QString Query::resolvedUpdateTable() const {
    if (!updateTable_.isEmpty())
        return updateTable_;
    return selectTable_;
}

// A select from one table writes back to it.
QString Query::singleSelectTable() const {
    // Computed columns have no relation and are passed over. Columns from T, from no table and
    // from T again give T; columns from T and U give an empty name, and generated writes are then
    // refused unless setUpdateTable() named a table.
    QString table;
    for (const Column& c : columns_) {
        if (c.relation.isEmpty())
            continue;
        if (table.isEmpty())
            table = c.relation;
        else if (table != c.relation)
            return {};
    }
    return table;
}

// Key fields that were set come first. Otherwise the primary key is read from the system tables
// and kept until the table changes.
QStringList Query::resolvedKeyFields() const {
    if (!keyFields_.isEmpty())
        return keyFields_;
    const QString table = resolvedUpdateTable();
    if (primaryKeyTable_ != table) {
        primaryKeyTable_ = table;
        primaryKeyCache_.clear();
        Statement st(*transaction_,
                     QStringLiteral("SELECT s.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS rc "
                                    "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME "
                                    "WHERE rc.RDB$RELATION_NAME = :T AND rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                    "ORDER BY s.RDB$FIELD_POSITION"));
        st.bind(QStringLiteral("T"), table);
        st.openCursor();
        // System names come padded with blanks, so they are trimmed before being compared with a
        // field's column.
        while (st.fetch())
            primaryKeyCache_.append(st.value(0).toString().trimmed());
        st.closeCursor();
    }
    // The dataset's fields that hold the key columns.
    QStringList keys;
    for (const QString& column : primaryKeyCache_) {
        for (Field* f : bound_) {
            if (f->originTable() == table && f->originColumn() == column) {
                keys.append(f->name());
                break;
            }
        }
    }
    // With part of the key missing among the fields the result is empty, because the rest could
    // match several rows.
    return keys.size() == primaryKeyCache_.size() ? keys : QStringList();
}

QList<int> Query::tableFieldIndexes() const {
    // Which fields belong to the table changes only with the generation, so that list is cached.
    if (tableFieldsGeneration_ != fieldGeneration_) {
        const QString table = resolvedUpdateTable();
        tableFields_.clear();
        for (Field* f : bound_)
            if (!f->originColumn().isEmpty() && f->originTable() == table)
                tableFields_.append(f->index());
        tableFieldsGeneration_ = fieldGeneration_;
    }
    // The read-only flag can change between calls, so it is tested each time and not cached.
    QList<int> out;
    out.reserve(tableFields_.size());
    for (int i : tableFields_)
        if (!field(i).isReadOnly())
            out.append(i);
    return out;
}

// Gives the prepared statement for this text, preparing it on first use. The reference is good
// while the caches hold the statement, so use it before asking for another one.
Query::WriteStatement& Query::cachedStatement(const QString& sql) {
    transaction_->database().reattachIfLost();
    auto it = writeStatements_.find(sql);
    if (it != writeStatements_.end() && !(*it)->statement->onCurrentAttachment()) {
        writeStatements_.clear();   // all prepared on an attachment that was lost
        generated_.clear();
        it = writeStatements_.end();
    }
    if (it == writeStatements_.end()) {
        // Once it holds more than 64 statements the cache is emptied whole. generated_ refers to
        // the same statements and goes with it, so the two stay in step.
        if (writeStatements_.size() > 64) {
            writeStatements_.clear();
            generated_.clear();
        }
        auto ws = std::make_shared<WriteStatement>();
        ws->statement = std::make_shared<Statement>(*transaction_, sql);
        it = writeStatements_.insert(sql, ws);
    }
    (*it)->statement->setTransaction(*transaction_);
    return **it;
}

// Finds a statement by a short key of the columns involved, so that build() puts the SQL together
// only on a miss. The key can leave out the table and the field names because bindFields() and
// setUpdateTable() clear generated_.
template <class Build>
Query::WriteStatement& Query::generatedStatement(const QByteArray& key, Build build) {
    transaction_->database().reattachIfLost();
    if (auto it = generated_.find(key); it != generated_.end() && (*it)->statement->onCurrentAttachment()) {
        (*it)->statement->setTransaction(*transaction_);
        return **it;
    }
    WriteStatement& ws = cachedStatement(build());
    generated_.insert(key, writeStatements_.value(ws.statement->sql()));
    return ws;
}

Statement& Query::runWrite(const QString& sql) { return runWrite(cachedStatement(sql)); }

Statement& Query::runWrite(WriteStatement& ws) {
    Statement& st = *ws.statement;
    // The plan says where each parameter gets its value. It is made once for each field
    // generation, because the field indexes in it may be different after a new binding.
    if (ws.planGeneration != fieldGeneration_) {
        // ":OLD_COL" reads the value as fetched, ":COL" the edited one, anything else a parameter.
        ws.plan.clear();
        for (const QString& name : st.paramNames()) {
            WriteStatement::Source src;
            src.param = name;
            // OLD_ID reads the old value of ID when there is such a field. If no bound field has
            // the rest of the name, the whole name is looked up, so a column really called OLD_X
            // is still found.
            Field* old = name.startsWith(QLatin1String("OLD_")) ? findField(name.mid(4)) : nullptr;
            if (old && old->isBound()) {
                src.kind = WriteStatement::Source::OldValue;
                src.field = old->index();
            } else if (Field* f = findField(name); f && f->isBound()) {
                src.kind = WriteStatement::Source::NewValue;
                src.field = f->index();
            }
            ws.plan.append(src);
        }
        ws.planGeneration = fieldGeneration_;
    }
    for (int i = 0; i < ws.plan.size(); ++i) {
        const WriteStatement::Source& src = ws.plan[i];
        switch (src.kind) {
        case WriteStatement::Source::OldValue:
            st.bindAt(i, currentOldValue(src.field));
            break;
        case WriteStatement::Source::NewValue:
            st.bindAt(i, currentValue(src.field));
            break;
        case WriteStatement::Source::Param:
            st.bindAt(i, params_.value(src.param));
            break;
        }
    }
    // The count of affected rows is left on the statement for the caller to read.
    st.execute();
    return st;
}

namespace {

// The left side is the table's column and the right side the dataset's field, which differ under
// an alias: column ID shown as CODE gives "ID = :OLD_CODE". Several parts are joined with AND.
QString keyCondition(const QStringList& keys, const Query& q, bool allColumns, const QList<int>& tableFields) {
    QStringList parts;
    if (!allColumns) {
        for (const QString& k : keys) {
            Field* f = q.findField(k);
            parts.append(QStringLiteral("%1 = :OLD_%2").arg(checkedIdentifier(f->originColumn()), checkedIdentifier(k)));
        }
    } else {
        // No primary key: the row is the one whose every column still holds what was read.
        for (int i : tableFields) {
            const Field& f = q.field(i);
            if (f.dataType() == DataType::Blob || f.dataType() == DataType::Memo)
                continue;
            // IS NOT DISTINCT FROM also holds when both sides are null, where "=" would not and
            // the row would be missed.
            parts.append(QStringLiteral("%1 IS NOT DISTINCT FROM :OLD_%2")
                             .arg(checkedIdentifier(f.originColumn()), checkedIdentifier(f.name())));
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

} // namespace

void Query::writeInsert() {
    if (!insertSql_.isEmpty()) {
        runWrite(insertSql_);
        return;
    }
    const QString table = resolvedUpdateTable();
    if (table.isEmpty() || readOnly_)
        refuseReadOnly();
    // Null columns are left out so their defaults apply; one statement per set of filled columns.
    const QList<int> tableFields = tableFieldIndexes();
    // One mark per table field says whether it is filled: with the first and third of four filled
    // the key is I1010. The next row with the same columns filled finds its statement without
    // building the text.
    writeKey_.resize(0);
    writeKey_.append('I');
    for (int i : tableFields)
        writeKey_.append(isNullValue(editValues_[i]) ? '0' : '1');
    if (!writeKey_.contains('1'))
        throw Error(QStringLiteral("Não há valores para incluir."));
    runWrite(generatedStatement(writeKey_, [&] {
        QStringList cols, values;
        for (int i : tableFields) {
            if (isNullValue(editValues_[i]))
                continue;
            cols.append(checkedIdentifier(field(i).originColumn()));
            values.append(QLatin1Char(':') + checkedIdentifier(field(i).name()));
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(checkedIdentifier(table), cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    }));
}

// Own SQL from modifySql_ runs as given, without the check for one changed row that a generated
// update gets.
void Query::writeModify() {
    if (!modifySql_.isEmpty()) {
        runWrite(modifySql_);
        return;
    }
    const QString table = resolvedUpdateTable();
    if (table.isEmpty() || readOnly_)
        refuseReadOnly();
    // Only the columns that changed are written.
    const QList<int> tableFields = tableFieldIndexes();
    writeKey_.resize(0);
    writeKey_.append('U');
    for (int i : tableFields)
        writeKey_.append(sameValue(editValues_[i], oldValues_[i]) ? '0' : '1');
    // No column of the table changed: no statement is sent, and post() goes on as after a write.
    if (!writeKey_.contains('1'))
        return;
    const quint64 changed = runWrite(generatedStatement(writeKey_, [&] {
        QStringList sets;
        for (int i : tableFields)
            if (!sameValue(editValues_[i], oldValues_[i]))
                sets.append(QStringLiteral("%1 = :%2").arg(checkedIdentifier(field(i).originColumn()),
                                                           checkedIdentifier(field(i).name())));
        const QStringList keys = resolvedKeyFields();
        // Without a key, rows alike in every column are one row to the user: change one of them.
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3%4")
            .arg(checkedIdentifier(table), sets.join(QStringLiteral(", ")),
                 keyCondition(keys, *this, keys.isEmpty(), tableFields),
                 keys.isEmpty() ? QStringLiteral(" ROWS 1") : QString());
    })).affectedRows();
    // Any count but one means that the row as it was read is no longer there. The exception makes
    // the guard in post() undo the write.
    if (changed != 1)
        rowNotFound(false);
}

void Query::writeDelete() {
    // The row being deleted is read through the old values.
    oldValues_ = decodeRow(static_cast<size_t>(view_[static_cast<size_t>(current_)]));
    struct ClearOld {
        QVector<QVariant>& v;
        ~ClearOld() { v.clear(); }
    } clearOld{oldValues_};
    state_ = DatasetState::Edit;   // lets the binding read the old values
    editValues_ = oldValues_;
    // Both guards put things back when the write throws as well. state_ is switched directly, so
    // no stateChanged() is sent for this short time in the Edit state.
    struct Restore {
        Query& q;
        ~Restore() { q.state_ = DatasetState::Browse; q.editValues_.clear(); }
    } restore{*this};
    if (!deleteSql_.isEmpty()) {
        runWrite(deleteSql_);
        return;
    }
    const QString table = resolvedUpdateTable();
    if (table.isEmpty())
        refuseReadOnly();
    // The key is fixed, because a delete's text does not depend on which values are filled or
    // changed.
    const quint64 deleted = runWrite(generatedStatement(QByteArrayLiteral("D"), [&] {
        const QStringList keys = resolvedKeyFields();
        return QStringLiteral("DELETE FROM %1 WHERE %2%3")
            .arg(checkedIdentifier(table), keyCondition(keys, *this, keys.isEmpty(), tableFieldIndexes()),
                 keys.isEmpty() ? QStringLiteral(" ROWS 1") : QString());
    })).affectedRows();
    if (deleted != 1)
        rowNotFound(true);
}

void Query::refresh() {
    requireActive();
    if (current_ < 0)
        return;
    checkBrowseMode();
    const size_t row = static_cast<size_t>(view_[static_cast<size_t>(current_)]);
    // Reads one row again, with refreshSql_ if it is set and otherwise with a select built from
    // the table and its key.
    QString sql = refreshSql_;
    if (sql.isEmpty()) {
        const QString table = resolvedUpdateTable();
        const QStringList keys = resolvedKeyFields();
        // Without a key the single row cannot be found again, so the whole dataset is read anew
        // and returns to its position.
        if (table.isEmpty() || keys.isEmpty()) {
            reopen();
            return;
        }
        // Each column is given its field's name, so that the results can be matched to the fields
        // by name below.
        QStringList cols;
        for (int i : tableFieldIndexes())
            cols.append(QStringLiteral("%1 AS %2").arg(checkedIdentifier(field(i).originColumn()),
                                                       checkedIdentifier(field(i).name())));
        sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                  .arg(cols.join(QStringLiteral(", ")), checkedIdentifier(table),
                       keyCondition(keys, *this, false, {}));
    }
    QVector<QVariant> values = decodeRow(row);
    Statement& st = *cachedStatement(sql).statement;
    // Bind from the row as read.
    for (const QString& name : st.paramNames()) {
        // There is no edit here, so :ID and :OLD_ID both read the value held for ID. Names that
        // match no bound field come from the parameters.
        const QString fieldName = name.startsWith(QLatin1String("OLD_")) && findField(name.mid(4)) ? name.mid(4) : name;
        Field* f = findField(fieldName);
        st.bind(name, f && f->isBound() ? values[f->index()] : params_.value(name));
    }
    st.openCursor();
    // Only columns that match a bound field are replaced. If the row is no longer in the database,
    // the values held stay as they are, without an error.
    if (st.fetch()) {
        for (int c = 0; c < st.columns().size(); ++c)
            if (Field* f = findField(st.columns()[c].name); f && f->isBound())
                values[f->index()] = st.value(c);
    }
    st.closeCursor();
    rows_[row].decoded = std::make_unique<QVector<QVariant>>(values);
    rows_[row].raw = nullptr;
    emit rowChanged(current_);
    emit scrolled();
}

// ---------------------------------------------------------------- master-detail

void Query::setMasterSource(Query* master, const QString& links) {
    // The old connections go first, or the dataset would go on following its former master as
    // well.
    if (master_) {
        disconnect(masterScroll_);
        disconnect(masterReset_);
    }
    master_ = master;
    masterLinks_.clear();
    // Reads "A=B;C" as two links: the master's field A feeds parameter B, and C feeds the
    // parameter of the same name.
    for (const QString& part : links.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList pair = part.split(QLatin1Char('='));
        const QString masterField = pair[0].trimmed().toUpper();
        masterLinks_.append({masterField, pair.size() > 1 ? pair[1].trimmed().toUpper() : masterField});
    }
    if (master_) {
        masterScroll_ = connect(master_, &Query::scrolled, this, &Query::onMasterScrolled);
        masterReset_ = connect(master_, &Query::reset, this, &Query::onMasterChanged);
    }
}

// Collects what the master gives this dataset. Without links, a parameter named like a bound field
// of the master takes that field's value. A master without a current row gives empty values and
// does not leave the names out, so values from an earlier row do not remain in params_.
QVariantMap Query::masterValues() {
    QVariantMap values;
    if (!master_ || !master_->isActive())
        return values;
    const bool hasRow = master_->currentRow() >= 0;
    if (masterLinks_.isEmpty()) {
        for (const QString& name : NamedParams::parse(sqlText()).names())
            if (Field* f = master_->findField(name); f && f->isBound())
                values.insert(name, hasRow ? f->value() : QVariant());
        return values;
    }
    for (const auto& [masterField, paramName] : masterLinks_)
        values.insert(paramName, hasRow ? master_->fieldByName(masterField).value() : QVariant());
    return values;
}

void Query::bindMasterParams() {
    if (!master_ || !master_->isActive())
        return;
    // Remembers the values these rows are read with. onMasterScrolled() compares against them to
    // avoid a needless reading.
    boundMaster_ = masterValues();
    for (auto it = boundMaster_.cbegin(); it != boundMaster_.cend(); ++it)
        params_.insert(it.key(), it.value());
}

void Query::onMasterChanged() {
    if (!master_)
        return;
    // closedByMaster_ tells a dataset closed along with its master from one that was closed by
    // itself or not opened yet. Only the first opens again with the master.
    if (!master_->isActive()) {
        if (active_) {
            close();
            closedByMaster_ = true;
        }
        return;
    }
    // Nothing is read while the master is being edited. The signals it sends after posting or
    // cancelling are handled as usual.
    if ((!active_ && !closedByMaster_) || master_->isEditing())
        return;
    closedByMaster_ = false;
    close();
    open();
}

// A move of the master that keeps the linked values (the move to the first row that follows the
// master's own opening, which already read these rows, or a row with the same values) shows the
// same rows: they are not read again.
void Query::onMasterScrolled() {
    if (active_ && master_ && master_->isActive() && !master_->isEditing() && masterValues() == boundMaster_)
        return;
    onMasterChanged();
}

} // namespace db
