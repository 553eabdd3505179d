#pragma once

#include "operations/InstallerLedger.h"

#include <QDate>
#include <QString>

namespace db {
class Database;
class Query;
class Transaction;
}

namespace operations {

// An installation item of an order (MOVIMENTO1, TIPO_ITEM '4') as the recording reads it.
struct InstallationItem {
    int key = 0;              // I_VENDAS
    int order = 0;            // N_VENDAS
    double qtde = 0;          // quantity sold
    double prCusto = 0;       // installation price per unit
    double metragem = 0;      // quantity already recorded as installed
    double maodeobra = 0;     // value already recorded
    QString ambiente;
    QString descricao;
};

// The current row of a query over MOVIMENTO1.
InstallationItem itemAt(db::Query& items);

// What is left of the item to record: its value (QTDE × PR_CUSTO − MAODEOBRA, to the cent) and
// its quantity (QTDE − METRAGEM).
double remainingValue(const InstallationItem& item);
double remainingQuantity(const InstallationItem& item);
// The quantity a share button proposes: the remaining quantity × percent / 100.
double shareOfRemaining(const InstallationItem& item, int percent);
// The value of a quantity at the item's price, to the cent.
double valueOf(double quantity, double price);

// One entry of the recording window: a quantity installed by an installer on a day, and its value.
struct InstallationEntry {
    InstallationItem item;
    Installer installer;
    QDate date;
    double quantity = 0;
    double value = 0;
};

inline const QString kNoInstallationBalance = QStringLiteral("Não tem saldo para este lançamento...");
// The recorded quantity may pass the quantity sold by less than half a hundredth.
inline constexpr double kInstallationTolerance = 0.005;

// Records the entry: the installer's ledger is credited with the value and the item gains the
// value and the quantity, its last installer and date, in one transaction committed once. The
// balance is tested on the item as stored, in the statement that moves it, so two workstations
// never record the same quantity twice; without it OperationRefusal(kNoInstallationBalance) and
// nothing is written.
void recordInstallation(db::Database& database, const InstallationEntry& entry);
// What a reversal of the entry's quantity takes back: what the chosen installer's entries credited
// for that quantity (his entries less his reversals, as the ledger stands), whatever the item's price
// is now; all of it for all he recorded, its share for part. A quantity of nothing, or beyond what he
// recorded, is refused (kNothingToReverse, kReversalBeyondRecorded).
double reversalValue(db::Database& database, const InstallationEntry& entry);
// Reverses the entry's quantity: a ledger row of minus the reversalValue and minus the quantity,
// taken off the item, in one transaction. The value is read again once the item is held, so an
// entry or a reversal of the item at another workstation is counted or waited for and the same
// entry is never taken back twice; it must still be the value the window showed (entry.value),
// else kReversalChanged and nothing is written. The second form runs in the caller's posting
// transaction.
void reverseInstallation(db::Database& database, const InstallationEntry& entry);
void reverseInstallation(db::Transaction& transaction, const InstallationEntry& entry);

// %1 the installer, %2 the value and %3 the quantity he has recorded for the item.
inline const QString kReversalBeyondRecorded = QStringLiteral(
    "O extorno é maior que o lançado para este item pelo colocador %1 (valor %2, quantidade %3). Nada foi gravado.");
inline const QString kNothingToReverse = QStringLiteral("Informe a metragem a estornar.");
inline const QString kReversalChanged = QStringLiteral(
    "O lançado para este item foi alterado em outra estação. Nada foi gravado; escolha o item de novo.");
// Corrects the item's price per unit and quantity sold (the quantity to the column's two decimals).
void correctInstallationItem(db::Database& database, int itemKey, double price, double quantity);

} // namespace operations
