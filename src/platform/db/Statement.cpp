/*
 * Wraps a Firebird statement from preparation to disposal: named values are spread over "?"
 * positions, written into an input message, and run either as a single execution or through a
 * cursor. Rows land in one output buffer, from which the value methods decode columns on demand,
 * so a row has to be read before the next fetch or execution overwrites it. Whether the statement
 * only reads decides which side of the Transaction it runs on. Statements may be borrowed from the
 * database's store of prepared ones and go back there on destruction.
 */
#include "platform/db/Statement.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/FbClient.h"
#include "platform/db/InputMessage.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <cmath>

namespace db {

namespace {
// In SQL dialect 1 double quotes delimit strings just as single quotes do.
constexpr unsigned kDialect = 1;
}

// Maps names to positions, then prepares. For "A = :X OR B = :Y OR C = :X" the positions hold X,
// Y, X, the names X, Y, and positionsOf_ becomes {0, 2} and {1}, so binding X once fills both
// places.
Statement::Statement(Transaction& transaction, const QString& sql)
    : transaction_(&transaction), sql_(sql), params_(NamedParams::parse(sql)) {
    values_.resize(params_.positions.size());
    names_ = params_.names();
    positionsOf_.resize(names_.size());
    for (int i = 0; i < params_.positions.size(); ++i)
        positionsOf_[names_.indexOf(params_.positions[i])].append(i);
    fb::call([&] {
        fb::Status st;
        const QByteArray text = params_.sql.toUtf8();
        Firebird::ITransaction* tr = transaction_->readHandle();
        // The store is keyed by the text with the names already replaced. When it has no such
        // statement, statement_ stays null and is prepared below, yet keptIn_ is set either way,
        // so a new one also ends up in the store. The generation received here is handed back with
        // the statement.
        if (transaction_->keepsStatementsPrepared()) {
            transaction_->checkKeptStatementsCurrent();
            PreparedStatements& kept = transaction_->database().preparedStatements();
            const PreparedStatements::Taken taken = kept.take(text);
            statement_ = taken.statement;
            keptIn_ = &kept;
            keptText_ = text;
            keptGeneration_ = taken.generation;
        }
        attachmentGeneration_ = transaction_->database().attachmentGeneration();
        if (!statement_)
            statement_ = transaction_->database().handle()->prepare(
                &st, tr, static_cast<unsigned>(text.size()), text.constData(), kDialect,
                Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        hasCursor_ = (statement_->getFlags(&st) & Firebird::IStatement::FLAG_HAS_CURSOR) != 0;
        const unsigned type = statement_->getType(&st);
        changesSchema_ = type == isc_info_sql_stmt_ddl;
        // A select that locks its rows writes (the engine calls a "WITH LOCK" select a plain one).
        onlyReads_ = type == isc_info_sql_stmt_select && !sqltext::locksRows(params_.sql);
        Firebird::IMessageMetadata* in = statement_->getInputMetadata(&st);
        input_ = std::make_unique<InputMessage>(in);
        in->release();
        outMetadata_ = statement_->getOutputMetadata(&st);
        columns_ = describeColumns(outMetadata_);
        // Sized once for the row layout and reused for the rows that follow.
        outBuffer_ = QByteArray(static_cast<int>(outMetadata_->getMessageLength(&st)), '\0');
    });
}

Statement::~Statement() {
    // Declared first so that it is destroyed last: the status is disposed after the cursor and
    // statement are dealt with, also when closing throws.
    struct DisposeStatus {
        Firebird::IStatus* status;
        ~DisposeStatus() {
            if (status)
                status->dispose();
        }
    } disposeStatus{fetchStatus_};
    // A destructor must not throw, so an error from closing is dropped. The cursor goes first
    // because the statement under it is about to be given back or freed.
    try {
        closeCursor();
    } catch (const Error&) {
    }
    if (outMetadata_)
        outMetadata_->release();
    input_.reset();
    if (statement_ && keptIn_)
        keptIn_->give(keptText_, statement_, keptGeneration_);
    else if (statement_)
        PreparedStatements::free(statement_);
}

bool Statement::onCurrentAttachment() const {
    return attachmentGeneration_ == transaction_->database().attachmentGeneration();
}

void Statement::setTransaction(Transaction& transaction) {
    // The open cursor's ticket was issued by the current transaction, and closeCursor returns it
    // through transaction_; switching now would hand it to the wrong one.
    if (cursor_)
        throw Error(QStringLiteral("Feche o cursor antes de trocar a transação."));
    transaction_ = &transaction;
}

int Statement::paramIndex(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Statement::bind(const QString& name, const QVariant& value) {
    const int index = paramIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("Parâmetro %1 não encontrado.").arg(name));
    bindAt(index, value);
}

// Throws at the first unknown name; values bound before it stay bound.
void Statement::bind(const QVariantMap& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        bind(it.key(), it.value());
}

// The index must come from paramIndex() and not be -1, since it is used here without a range
// check.
void Statement::bindAt(int paramIndex, const QVariant& value) {
    // The engine would store a NaN or an infinity as it came, and every sum over the column after
    // it would be one too.
    const bool floating = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
    if (floating && !std::isfinite(value.toDouble()))
        throw Error(QStringLiteral("O valor do parâmetro %1 não é um número válido.").arg(names_.value(paramIndex)));
    for (int position : positionsOf_[paramIndex])
        values_[position] = value;
}

void Statement::clearBindings() {
    for (QVariant& v : values_)
        v = QVariant();
}

void Statement::execute() {
    closeCursor();
    // A statement kept prepared may name what this one changes.
    if (changesSchema_)
        PreparedStatements::clearEverywhere();
    fb::call([&] {
        // The input is filled with the same transaction that the statement then runs in.
        Firebird::ITransaction* tr = onlyReads_ ? transaction_->readHandle() : transaction_->writeHandle();
        input_->fill(values_, transaction_->database(), tr);
        fb::Status st;
        statement_->execute(&st, tr, input_->metadata(), input_->buffer(),
                            columns_.isEmpty() ? nullptr : outMetadata_,
                            columns_.isEmpty() ? nullptr : outBuffer_.data());
    });
}

quint64 Statement::affectedRows() const {
    return fb::call([&] {
        fb::Status st;
        return static_cast<quint64>(statement_->getAffectedRecords(&st));
    });
}

// Asks for the short form of the plan; empty when the engine gives none.
QString Statement::plan() const {
    return fb::call([&] {
        fb::Status st;
        const char* text = statement_->getPlan(&st, false);
        return text ? QString::fromUtf8(text).trimmed() : QString();
    });
}

// Closes a cursor left open, so calling it again restarts the select with the values bound now.
void Statement::openCursor() {
    closeCursor();
    fb::call([&] {
        Firebird::ITransaction* tr = onlyReads_ ? transaction_->readHandle() : transaction_->writeHandle();
        input_->fill(values_, transaction_->database(), tr);
        fb::Status st;
        cursor_ = statement_->openCursor(&st, tr, input_->metadata(), input_->buffer(), outMetadata_, 0);
        cursorTicket_ = transaction_->cursorOpened(tr);
    });
}

// False both after the last row and when no cursor is open; engine errors throw. One status object
// is reused so that a long result does not create one per row.
bool Statement::fetch() {
    if (!cursor_)
        return false;
    if (!fetchStatus_)
        fetchStatus_ = fb::master()->getStatus();
    return fb::call([&] {
        fb::Status st(fetchStatus_);
        return cursor_->fetchNext(&st, outBuffer_.data()) == Firebird::IStatus::RESULT_OK;
    });
}

// When two columns share a name the later one wins here, whereas value(name) gives the first: ID =
// 1 and ID = 2 yield 2 in the map and 1 from value("ID").
QVariantMap Statement::rowValues() const {
    QVariantMap row;
    for (int i = 0; i < columns_.size(); ++i)
        row.insert(columns_[i].name, value(i));
    return row;
}

QVariantMap Statement::firstRow() {
    openCursor();
    QVariantMap row;
    // The values are copied out while the cursor is still open, since blobs are read in its
    // transaction.
    if (fetch())
        row = rowValues();
    closeCursor();
    return row;
}

// Harmless when nothing is open. The member is cleared before the engine is called, so a repeated
// call returns at once and the interface is released only once.
void Statement::closeCursor() {
    if (!cursor_)
        return;
    Firebird::IResultSet* rs = cursor_;
    cursor_ = nullptr;
    transaction_->cursorClosed(cursorTicket_);
    cursorTicket_ = -1;
    try {
        fb::Status st;
        rs->close(&st);   // releases the interface on success
    } catch (const Firebird::FbException&) {
        // The transaction that owned the cursor has already ended; nothing is left to close.
        rs->release();
    }
}

QVariant Statement::value(int column) const {
    return decodeColumn(columns_.at(column), outBuffer_.constData(), transaction_);
}

QVariant Statement::value(const QString& column) const {
    const int i = columnIndex(column);
    if (i < 0)
        throw Error(QStringLiteral("Coluna %1 não encontrada.").arg(column));
    return value(i);
}

// Ignores case and returns the first match, or -1, which value(name) turns into an error.
int Statement::columnIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace db
