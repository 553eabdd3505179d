#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Transaction;
}

namespace operations {

// An installer of the register TERCERIZADO, as a window chose him.
struct Installer {
    int codigo = 0;
    QString nome;
    bool isChosen() const { return codigo != 0; }
};

// One row of the installer ledger COMICOLO: installation work recorded (a credit, negative when
// reversed), a payment (a debit) or a credit entered by hand.
struct LedgerRow {
    int venda = 0;          // the order of an installation entry; 0 on payments and hand credits
    QString cliente;        // the item's room, or "Pagamento"
    QString historico;      // the item's description, or the typed history
    QDate data;
    std::optional<double> debit;
    std::optional<double> credi;
    Installer installer;
    std::optional<double> metragem;   // the quantity of an installation entry
};

// The widths the ledger's texts are cut to.
inline constexpr int kLedgerClienteWidth = 50;
inline constexpr int kLedgerHistoricoWidth = 60;

// CLIENTE of payments and hand credits.
inline const QString kLedgerPaymentText = QStringLiteral("Pagamento");

// Appends the row in the caller's transaction, its key drawn from GEN_COMICOLO_ID; texts longer
// than their columns are cut to them. Returns the key.
int appendLedgerRow(db::Transaction& transaction, const LedgerRow& row);

// Σ CREDI − Σ DEBIT of the installer's rows, to the cent: what the shop owes him. With a date, only
// the rows dated after 01.01.1900 and before that day (the balance a statement opens with).
double installerBalance(db::Transaction& transaction, int codcol, const std::optional<QDate>& before = {});

} // namespace operations
