#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace orders_products {

// What the received-cheques dialog reads of the order it belongs to.
struct ChequeOrder {
    int pedido = 0;               // the document number
    int cliente = 0;              // the customer number
    QString customerName;
    QDate data;                   // the document date: the date of every cheque generated
    bool instalments = false;     // "A Prazo"; "A Vista" otherwise
    double downPayment = 0;       // "Entrada:"
    QString downPaymentKind;      // "Dinheiro", "Cheque" or "Cartão"
    bool instalmentFormTakesCheques = false;   // the instalments' payment form has PLCONC 'X'
    struct Due {
        QDate vencimento;
        double valor = 0;
    };
    std::vector<Due> instalments_;   // the instalment rows in their order
    double totalGeral = 0;           // "Total Geral:"
};

// Told when a cheque is typed with no value: a cheque of no money is no cheque.
inline const QString kChequeWithoutValue = QStringLiteral("Informe o valor do cheque: um cheque sem valor não é gravado.");

// The fields of a cheque as typed in the dialog.
struct ChequeFields {
    QString emitente, banco, nBanco, agencia, conta, documento;
    QDate data, dtven;
    double valor = 0;
};

// The rows "&Gerar Lançamentos" writes: the down payment paid by cheque and, when the instalments'
// payment form takes cheques, one per instalment (an instalment order); the whole total (a cash
// order). Each takes the typed bank, account, issuer, the order's date and the next cheque number
// (a cheque without a date is found by no search of the cheques by period). A cheque number
// that is not a whole number is refused (OrderRefusal) before any row is made.
std::vector<ChequeFields> generateCheques(const ChequeOrder& order, const ChequeFields& typed, const QDate& today);

// The banks offered in the list, "NNN - Name", and the two parts of a chosen one.
const QStringList& bankList();
QString bankNumber(const QString& item);
QString bankName(const QString& item);

} // namespace orders_products
