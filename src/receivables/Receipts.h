#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace db {
class Database;
class Transaction;
}

// The shop's numbered receipts (RECIBO): what one holds, the rules of its amount in words and
// address, and how it is written.
namespace receivables {

struct Receipt {
    int numero = 0;
    QDate data;
    QString historico;
    QString valore;   // the amount in words, upper case
    double valor = 0;
    int codcli = 0;
    QString cliente;
    QString endereco1, endereco2;
    QString emitente;
    QString cpfCnpj;
    QString usuario;   // the name of the user who saved it
};

// Room of the receipt's text columns (the window's boxes take no more).
inline constexpr int kHistoricoLength = 300;
inline constexpr int kClienteLength = 50;
inline constexpr int kEmitenteLength = 30;
inline constexpr int kCpfCnpjLength = 20;
inline constexpr int kWordsLineLength = 70;
inline constexpr int kAddressLength = 60;

// The amount in words in upper case, on two lines of 70 characters: what goes beyond the second
// line is not kept.
std::array<QString, 2> amountInWords(double amount);
// The first address line: the street and its number, "RUA DAS PEDRAS, 120" (no more than the
// column holds).
QString addressLine1(const QString& endereco, const QString& numero);
// The second address line: district, city and state as the receipt prints them.
QString addressLine2(const QString& bairro, const QString& cidade, const QString& uf);

// The receipts as the receipt window writes them. Each write is one short transaction of its own,
// committed at once.
class ReceiptBook {
public:
    explicit ReceiptBook(db::Database& database) : database_(database) {}

    // A receipt without a date, or whose amount is no money a column keeps, is refused
    // (accounts_payables::CashPostingRefusal) before anything is written.
    // Writes a new receipt numbered the highest number stored plus one. The number is drawn in the
    // writing transaction with the highest row held, so two workstations saving at once take
    // consecutive numbers and a refused save leaves no gap; returns it.
    int add(const Receipt& receipt);
    // Rewrites the receipt of that number; false when it no longer exists.
    bool change(const Receipt& receipt);
    // Deletes the receipt of that number (nothing when it is gone already).
    void remove(int numero);

    std::optional<Receipt> read(int numero);
    // The receipt of the lowest number; none when there is no receipt.
    std::optional<Receipt> first();

private:
    db::Database& database_;
};

} // namespace receivables
