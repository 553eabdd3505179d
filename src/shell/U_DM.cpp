#include "shell/U_DM.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"

namespace {
TDM* theDataModule = nullptr;
}

TDM* DM() { return theDataModule; }
void setDM(TDM* dm) { theDataModule = dm; }

TDM::TDM(const QString& programFolder, QObject* parent) : QObject(parent) {
    Q_UNUSED(programFolder);
    // The configuration files are read by the program's start-up; see the start-up module.
}

TDM::TDM(const QString& location, const db::ConnectOptions& options, QObject* parent) : QObject(parent) {
    connectAll(location, options);
}

TDM::~TDM() {
    sharedTransaction_.reset();
    if (theDataModule == this)
        theDataModule = nullptr;
}

void TDM::connectAll(const QString& location, const db::ConnectOptions& options) {
    main_ = db::Database::attach(location, options);
    orderKeys_ = db::Database::attach(location, options);
    shared_ = db::Database::attach(location, options);
    sharedTransaction_ = std::make_unique<db::Transaction>(*shared_, db::TransactionParams::readCommitted(),
                                                           db::EndAction::Commit);
    sharedTransaction_->setAutoCommit(true);
    createServices();
}

namespace {
[[noreturn]] void notConnected() { throw db::Error(QStringLiteral("Sem conexão com o banco de dados.")); }
}

db::Database& TDM::IBDatabase1() const {
    if (!main_)
        notConnected();
    return *main_;
}

db::Database& TDM::Conexao() const {
    if (!orderKeys_)
        notConnected();
    return *orderKeys_;
}

db::Database& TDM::BcoDados() const {
    if (!shared_)
        notConnected();
    return *shared_;
}

db::Transaction& TDM::BcoDadosTransaction() const {
    if (!sharedTransaction_)
        notConnected();
    return *sharedTransaction_;
}
