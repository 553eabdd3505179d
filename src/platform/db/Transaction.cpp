#include "platform/db/Transaction.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/FbClient.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QRegularExpression>

namespace db {

Transaction::Transaction(Database& database, TransactionParams params, EndAction endAction)
    : database_(&database), params_(params), endAction_(endAction) {}

Transaction::~Transaction() {
    for (Query* q : datasets_)
        q->detachTransaction();
    datasets_.clear();
    if (!isActive())
        return;
    try {
        if (endAction_ == EndAction::Commit)
            commit();
        else
            rollback();
    } catch (const Error&) {
        try {
            rollback();
        } catch (const Error&) {
            release();
        }
    }
}

void Transaction::setParams(const TransactionParams& params) {
    if (isActive())
        throw Error(QStringLiteral("Não é possível mudar os parâmetros de uma transação ativa."));
    params_ = params;
}

void Transaction::start() {
    if (isActive())
        throw Error(QStringLiteral("A transação já está ativa."));
    fb::call([&] {
        fb::Status st;
        auto* tpb = fb::util()->getXpbBuilder(&st, Firebird::IXpbBuilder::TPB, nullptr, 0);
        try {
            tpb->insertTag(&st, params_.readOnly ? isc_tpb_read : isc_tpb_write);
            if (params_.isolation == TransactionParams::Isolation::ReadCommitted) {
                tpb->insertTag(&st, isc_tpb_read_committed);
                tpb->insertTag(&st, params_.recordVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version);
            } else {
                tpb->insertTag(&st, isc_tpb_concurrency);
            }
            tpb->insertTag(&st, params_.wait ? isc_tpb_wait : isc_tpb_nowait);
            handle_ = database_->handle()->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        } catch (...) {
            tpb->dispose();
            throw;
        }
        tpb->dispose();
    });
}

Firebird::ITransaction* Transaction::handle() {
    if (!isActive())
        start();
    return handle_;
}

void Transaction::commit() {
    if (!isActive())
        return;
    closeDatasets();
    fb::call([&] {
        fb::Status st;
        handle_->commit(&st);   // releases the interface on success
    });
    handle_ = nullptr;
}

void Transaction::commitRetaining() {
    if (!isActive())
        return;
    fb::call([&] {
        fb::Status st;
        handle_->commitRetaining(&st);
    });
}

void Transaction::rollback() {
    if (!isActive())
        return;
    closeDatasets();
    fb::call([&] {
        fb::Status st;
        handle_->rollback(&st);
    });
    handle_ = nullptr;
}

void Transaction::rollbackRetaining() {
    if (!isActive())
        return;
    fb::call([&] {
        fb::Status st;
        handle_->rollbackRetaining(&st);
    });
}

std::int64_t Transaction::genId(const QString& generator, std::int64_t step) {
    // A generator name cannot be a parameter; accept only a plain identifier.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identifier.match(generator).hasMatch())
        throw Error(QStringLiteral("Nome de gerador inválido: %1").arg(generator));
    Statement st(*this, QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(step));
    st.openCursor();
    if (!st.fetch())
        throw Error(QStringLiteral("O gerador %1 não devolveu valor.").arg(generator));
    const std::int64_t value = st.value(0).toLongLong();
    st.closeCursor();
    return value;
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
    if (handle_)
        handle_->release();
    handle_ = nullptr;
}

} // namespace db
