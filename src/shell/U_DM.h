#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace db {
class Database;
class Query;
class Transaction;
struct ConnectOptions;
}
struct TResultCEP;
namespace shell {
struct ConfigIni;
}

// The data module: the program's connections to its one database, made once at start and kept
// until the end. Every window reaches the database through it.
class TDM : public QObject {
    Q_OBJECT
public:
    // Reads the configuration files (beside the program, or the account's own: shell::settingsFile)
    // and connects (the program's start). databaseToCreate: an embedded database made from the
    // schema when CONFIG.INI names this very file and it is not there (scripts/run's first start);
    // any other missing database is reported, and nothing is made.
    explicit TDM(const QString& programFolder, const QString& databaseToCreate = {}, QObject* parent = nullptr);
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
    // The database was reached and refused as it stands (older than this program and this login may
    // not bring it up to date, or it cannot be brought to this version): the user has been told
    // why and what to do, and the program ends without another message.
    bool databaseRefused() const { return databaseRefused_; }

    // ---- services of the data module: keys, work rows, activity log, shared routines, lookup
    // dialogs and shared datasets (kept in U_DM_*.cpp files of their own)

    // Shared datasets on BcoDados, closed until a window opens them. A new row draws its key just
    // before it is posted (shell/KeyCounters.h); every post and delete is committed at once.
    db::Query* qrAux = nullptr;              // scratch: each user sets its own text
    db::Query* qrEmpresa = nullptr;          // read only
    db::Query* qrFornecedor = nullptr;       // key: GEN_FORNECEDORES_ID (*); DTCAD today when empty
    db::Query* qrCentroCustoConta = nullptr; // key: highest plus one
    db::Query* qrCentroCusto = nullptr;      // key: highest plus one
    db::Query* qrPagar = nullptr;            // key: GEN_ContasP_ID
    db::Query* qrFormaPgto = nullptr;        // key: GEN_TABDESH_ID (*)
    db::Query* qrPlanoContas = nullptr;      // key: GEN_TABDES_ID (*)
    db::Query* qrPagarCentroCusto = nullptr; // key: highest plus one
    db::Query* qrTempCentroCusto = nullptr;  // key set by the window that fills it
    db::Query* qrParam = nullptr;
    db::Query* qrCA_Caixa = nullptr;
    db::Query* qrCaixa = nullptr;            // read-only: money moves through the cash posting
    db::Query* qrContas = nullptr;           // read-only
    db::Query* qrLanDeb = nullptr;           // read-only
    db::Query* qrChequePre = nullptr;        // key: GEN_Pred_ID
    db::Query* qrCheques = nullptr;
    db::Query* qrLog = nullptr;              // key: GEN_ARQLOG_ID; the day rows of the log (GravaLog appends in SQL)
    // (*) the table's own generator, which the other windows of the table draw too, moved past the
    // highest key first when it lags behind codes once given as the highest plus one.

    // The next value of a generator, drawn on the given attachment (the order windows' keys).
    static int AutoIncremento(db::Database& connection, const QString& generator);

    // Appends an entry (three lines joined by carriage returns, see shell/ActivityLog.h) to the
    // logged user's row of the day in ARQLOG. A failure reaches the caller.
    void GravaLog(const QString& entry);
    void GravaLog(const QString& entry, const QDate& day);

    // Amount in words, month name, a date from its parts, digits of a text, registry-number checks.
    static QString CentenaPorExtenso(const QString& threeDigits);
    static QString ValorPorExtenso(double amount);
    static QString MesPorExtenso(const QDate& date);
    // The zero date (30/12/1899) when the date cannot be built.
    static QDate MontaData(int day, int month, int year);
    static QString SoNumeros(const QString& text);
    static bool ValidaCPF(const QString& text);
    static bool ValidaCNPJ(const QString& text);

    // Looks an address up by postal code (eight digits, or five, a hyphen and three). Fills the
    // record and returns true when the service knows the code; returns false, leaving the record as
    // it was, when it does not. A malformed code, a failed request or an error status throws. The
    // service's address and time-out are settings of the workstation (shell/CepSettings.h).
    bool ConsultaCEP(const QString& cep, TResultCEP& result);

    // The supplier and expense-account lookups: each shows its dialog modally and keeps the choice
    // in the fields below until the next choice (closing without choosing changes nothing).
    int PesquisaFornecedor();
    void PesquisaPlanoContas();
    int CodigoFornecedor = 0;
    QString NomeFornecedor;
    QString CodigoPlanoContas;
    QString DescricaoPlanoContas;

    // ---- end of services

private:
    // The start-up from the configuration files.
    void DataModuleCreate(const QString& programFolder, const QString& databaseToCreate);
    // Writes a new Connect.ini at path, asking for the server it names. config: CONFIG.INI, when it
    // could be read (its port and its user carry over).
    void CriaArqConexao(const QString& path, const QString& section, const QString& databasePath,
                        const std::optional<shell::ConfigIni>& config);
    void connectAll(const QString& location, const db::ConnectOptions& options);
    // Creates the shared datasets on BcoDados; called once the connections are made.
    void createServices();

    std::unique_ptr<db::Database> main_;
    bool databaseRefused_ = false;
    std::unique_ptr<db::Database> orderKeys_;
    std::unique_ptr<db::Database> shared_;
    std::unique_ptr<db::Transaction> sharedTransaction_;
    // The file name of the database that Connect.ini names.
    QString ArquivoBanco;
};

// The program's one data module. Tests install their own and remove it afterwards.
TDM* DM();
void setDM(TDM* dm);
