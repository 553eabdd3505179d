#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace db {
class Database;
class Transaction;
struct ConnectOptions;
}

// The data module: the program's connections to its one database, made once at start and kept
// until the end. Every window reaches the database through it.
class TDM : public QObject {
    Q_OBJECT
public:
    // Reads the configuration beside the program and connects (the program's start).
    explicit TDM(const QString& programFolder, QObject* parent = nullptr);
    // Connects to the given database directly (tests, tools).
    TDM(const QString& location, const db::ConnectOptions& options, QObject* parent = nullptr);
    ~TDM() override;

    // The attachment of the older windows, each of which has transactions of its own.
    db::Database& IBDatabase1() const;
    // The attachment through which the order windows draw their document keys.
    db::Database& Conexao() const;
    // The attachment of the shared datasets and newer windows; its transaction commits every post.
    db::Database& BcoDados() const;
    db::Transaction& BcoDadosTransaction() const;

    bool isConnected() const { return main_ != nullptr; }

    // ---- services of the data module: keys, work rows, activity log, shared routines, lookup
    // dialogs and shared datasets (kept in U_DM_*.cpp files of their own)

    // ---- end of services

private:
    void connectAll(const QString& location, const db::ConnectOptions& options);
    // Creates the shared datasets on BcoDados; called once the connections are made.
    void createServices();

    std::unique_ptr<db::Database> main_;
    std::unique_ptr<db::Database> orderKeys_;
    std::unique_ptr<db::Database> shared_;
    std::unique_ptr<db::Transaction> sharedTransaction_;
};

// The program's one data module. Tests install their own and remove it afterwards.
TDM* DM();
void setDM(TDM* dm);
