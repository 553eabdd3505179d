#include "platform/db/Transaction.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/FbClient.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QRegularExpression>

#include <charconv>
#include <mutex>
#include <set>

namespace db {

namespace {

// Generator and savepoint names cannot be parameters; accept only a plain identifier.
const QString& plainIdentifier(const QString& name, const QString& what) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identifier.match(name).hasMatch())
        throw Error(QStringLiteral("Nome de %1 inválido: %2").arg(what, name));
    return name;
}

// Every transaction object alive in the process, for rollbackEveryActive().
std::mutex livingMutex;
std::set<Transaction*>& living() {
    static std::set<Transaction*> all;
    return all;
}

} // namespace

Transaction::Transaction(Database& database, TransactionParams params, EndAction endAction)
    : database_(&database), params_(params), endAction_(endAction) {
    const std::lock_guard lock(livingMutex);
    living().insert(this);
}

Transaction::~Transaction() {
    {
        const std::lock_guard lock(livingMutex);
        living().erase(this);
    }
    for (Query* q : datasets_)
        q->detachTransaction();
    datasets_.clear();
    if (!isActive())
        return;
    try {
        if (writer_)
            endEngine(writer_, endAction_ == EndAction::Commit);
    } catch (const Error&) {
        try {
            endEngine(writer_, false);
        } catch (const Error&) {
        }
    }
    try {
        if (reader_)
            endEngine(reader_, true);
    } catch (const Error&) {
    }
    release();
}

bool Transaction::splits() const {
    return params_.isolation == TransactionParams::Isolation::ReadCommitted && params_.recordVersion && !params_.readOnly;
}

bool Transaction::cannotMissCommittedRows() const {
    return params_.isolation == TransactionParams::Isolation::ReadCommitted && !params_.recordVersion
        && !params_.readOnly;
}

void Transaction::checkKeptStatementsCurrent() {
    if (keptStatementsChecked_)
        return;
    keptStatementsChecked_ = true;
    // The engine writes a table's row of RDB$RELATIONS again at every change of the table: a new
    // format (a column added, dropped or retyped), and a default, a constraint, a trigger, a column
    // renamed or moved, a domain of its columns altered, which make none. So the row's record
    // version (the transaction that wrote it), table by table, changes with any of them; a table
    // dropped or made changes the rows. A procedure's own row changes when it is altered (its
    // number is taken below zero). Read apart, so the posting's own transaction never meets
    // another's uncommitted change.
    Transaction look(*database_, {TransactionParams::Isolation::ReadCommitted, true, false, true});
    look.keepsStatementsPrepared_ = true;
    look.keptStatementsChecked_ = true;
    Statement rows(look, QStringLiteral(
        "select RDB$RELATION_ID, RDB$FORMAT, RDB$RECORD_VERSION from RDB$RELATIONS "
        "union all select -1 - RDB$PROCEDURE_ID, 0, RDB$RECORD_VERSION from RDB$PROCEDURES order by 1"));
    rows.openCursor();
    // Written digit by digit into one array: every posting reads it, and a number made apart for
    // each of its few hundred values cost the posting nearly as much as reading them.
    QByteArray stamp;
    stamp.reserve(4096);
    char digits[24];
    while (rows.fetch())
        for (int i = 0; i < 3; ++i) {
            const auto written = std::to_chars(digits, digits + sizeof digits, rows.value(i).toLongLong());
            stamp.append(digits, written.ptr - digits).append(i < 2 ? ':' : ';');
        }
    database_->preparedStatements().freeIfSchemaChanged(stamp);
}

void Transaction::setParams(const TransactionParams& params) {
    if (isActive())
        throw Error(QStringLiteral("Não é possível mudar os parâmetros de uma transação ativa."));
    params_ = params;
}

Firebird::ITransaction* Transaction::startEngine(bool readOnly) {
    Firebird::ITransaction* started = nullptr;
    fb::call([&] {
        fb::Status st;
        auto* tpb = fb::util()->getXpbBuilder(&st, Firebird::IXpbBuilder::TPB, nullptr, 0);
        try {
            tpb->insertTag(&st, readOnly ? isc_tpb_read : isc_tpb_write);
            if (params_.isolation == TransactionParams::Isolation::ReadCommitted) {
                tpb->insertTag(&st, isc_tpb_read_committed);
                tpb->insertTag(&st, params_.recordVersion || readOnly ? isc_tpb_rec_version : isc_tpb_no_rec_version);
            } else {
                tpb->insertTag(&st, isc_tpb_concurrency);
            }
            tpb->insertTag(&st, params_.wait && !readOnly ? isc_tpb_wait : isc_tpb_nowait);
            started = database_->handle()->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        } catch (...) {
            tpb->dispose();
            throw;
        }
        tpb->dispose();
    });
    return started;
}

void Transaction::leaveLostAttachment() {
    database_->reattachIfLost();
    if ((reader_ || writer_) && onLostAttachment()) {
        // Only what was written went with the attachment; what was read is read again.
        writesLost_ = writesLost_ || wrote_;
        release();   // gone with the attachment, and what the write transaction held with them
    }
    if (!reader_ && !writer_)
        attachmentGeneration_ = database_->attachmentGeneration();
}

bool Transaction::onLostAttachment() const {
    return attachmentGeneration_ != database_->attachmentGeneration();
}

void Transaction::start() {
    leaveLostAttachment();
    if (isActive())
        throw Error(QStringLiteral("A transação já está ativa."));
    if (splits()) {
        reader_ = startEngine(true);
    } else {
        writer_ = startEngine(params_.readOnly);
    }
}

Firebird::ITransaction* Transaction::readHandle() {
    leaveLostAttachment();
    if (writer_)
        return writer_;
    if (!splits())
        return startedWriter();
    if (!reader_)
        reader_ = startEngine(true);
    return reader_;
}

Firebird::ITransaction* Transaction::writeHandle() {
    Firebird::ITransaction* handle = startedWriter();
    if (!params_.readOnly)
        wrote_ = true;
    return handle;
}

Firebird::ITransaction* Transaction::startedWriter() {
    leaveLostAttachment();
    if (writesLost_)
        throw Error::connectionLost();
    if (!writer_) {
        writer_ = startEngine(params_.readOnly);
        ++writerGeneration_;
        writeCursors_ = 0;
    }
    return writer_;
}

int Transaction::cursorOpened(Firebird::ITransaction* handle) {
    if (!splits() || handle != writer_)
        return -1;
    ++writeCursors_;
    return writerGeneration_;
}

void Transaction::cursorClosed(int ticket) {
    if (ticket >= 0 && ticket == writerGeneration_ && writer_ && writeCursors_ > 0)
        --writeCursors_;
}

bool Transaction::endOnEngine(bool commit, bool writes, const std::function<void(fb::Status&)>& end) {
    try {
        fb::call([&] {
            fb::Status st;
            end(st);
        });
    } catch (const Error& e) {
        if (!e.isConnectionLost())
            throw;
        // The engine cannot be told any more: the server ends what the attachment held.
        release();
        // The commit went out and its answer did not come back: what it wrote may be stored.
        if (commit && writes)
            throw Error::commitOutcomeUnknown(e.gdsCodes(), e.sqlCode());
        return false;
    }
    return true;
}

void Transaction::endEngine(Firebird::ITransaction*& handle, bool commit) {
    if (!handle)
        return;
    const bool answered = endOnEngine(commit, &handle == &writer_ && wrote_, [&](fb::Status& st) {
        if (commit)
            handle->commit(&st);   // releases the interface on success
        else
            handle->rollback(&st);
    });
    if (!answered)
        return;
    handle = nullptr;
    if (&handle == &writer_)
        wrote_ = false;
}

void Transaction::commit() {
    leaveLostAttachment();
    if (writesLost_)
        throw Error::connectionLost();
    if (!isActive())
        return;
    closeDatasets();
    endEngine(writer_, true);
    endEngine(reader_, true);
}

void Transaction::rollback() {
    writesLost_ = false;
    if (!isActive())
        return;
    closeDatasets();
    // Handles of an attachment that was lost and replaced: the engine has nothing to end.
    if (onLostAttachment()) {
        release();
        return;
    }
    endEngine(writer_, false);
    endEngine(reader_, true);
}

void Transaction::commitRetaining() {
    leaveLostAttachment();
    if (writesLost_)
        throw Error::connectionLost();
    if (!writer_)
        return;
    if (splits()) {
        endWrite(true);
        return;
    }
    retain(true);
}

void Transaction::rollbackRetaining() {
    writesLost_ = false;
    if (!writer_)
        return;
    if (onLostAttachment()) {
        release();
        return;
    }
    if (splits()) {
        endWrite(false);
        return;
    }
    retain(false);
}

void Transaction::retain(bool commit) {
    const bool answered = endOnEngine(commit, wrote_, [&](fb::Status& st) {
        if (commit)
            writer_->commitRetaining(&st);
        else
            writer_->rollbackRetaining(&st);
    });
    if (answered)
        wrote_ = false;
}

void Transaction::endWrite(bool commit) {
    // Datasets whose cursor is open in the write transaction are opened again on the reading side,
    // on the row they showed. One being edited, or a bare statement's cursor, cannot move.
    struct Moving {
        Query* query;
        int row;
    };
    QList<Moving> moving;
    bool stuck = false;
    for (Query* q : datasets_) {
        if (!q->cursorInWriteTransaction())
            continue;
        if (q->isEditing())
            stuck = true;
        else
            moving.append({q, q->currentRow()});
    }
    if (stuck || writeCursors_ > moving.size()) {
        retain(commit);
        return;
    }
    for (const Moving& m : moving)
        m.query->close();
    endEngine(writer_, commit);
    for (const Moving& m : moving) {
        try {
            m.query->open();
            if (m.row > 0)
                m.query->moveTo(m.row);
        } catch (const Error&) {
            // What was written is committed; the dataset stays closed until it is opened again.
        }
    }
}

void Transaction::rollbackEveryActive() {
    std::set<Transaction*> all;
    {
        const std::lock_guard lock(livingMutex);
        all = living();
    }
    for (Transaction* tr : all) {
        try {
            tr->rollback();
        } catch (const Error&) {
            tr->release();
        }
    }
}

std::int64_t Transaction::genId(const QString& generator, std::int64_t step) {
    Statement st(*this, QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE")
                            .arg(plainIdentifier(generator, QStringLiteral("gerador")))
                            .arg(step));
    st.openCursor();
    if (!st.fetch())
        throw Error(QStringLiteral("O gerador %1 não devolveu valor.").arg(generator));
    const std::int64_t value = st.value(0).toLongLong();
    st.closeCursor();
    return value;
}

void Transaction::savepoint(const QString& name) {
    Statement(*this, QStringLiteral("SAVEPOINT ") + plainIdentifier(name, QStringLiteral("ponto de retorno"))).execute();
}

void Transaction::rollbackToSavepoint(const QString& name) {
    Statement(*this, QStringLiteral("ROLLBACK TO SAVEPOINT ") + plainIdentifier(name, QStringLiteral("ponto de retorno")))
        .execute();
}

void Transaction::addDataset(Query* query) {
    if (!datasets_.contains(query))
        datasets_.append(query);
}

void Transaction::removeDataset(Query* query) { datasets_.removeAll(query); }

void Transaction::closeDatasets() {
    const QList<Query*> open = datasets_;
    for (Query* q : open)
        q->close();
}

void Transaction::release() {
    if (writer_)
        writer_->release();
    if (reader_)
        reader_->release();
    writer_ = reader_ = nullptr;
    wrote_ = false;
    writeCursors_ = 0;
}

} // namespace db
