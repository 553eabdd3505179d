#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace db {
class Database;
class Transaction;
struct TransactionParams;
}

namespace purchasing_stock {

// The two kinds of purchase document share ENTRADA and ENTRADA1 and are told apart by ID:
// NULL on slab documents, "1" on product documents.
enum class PurchaseKind { Slab, Product };

// The transaction of the windows and searches that only read (read committed, read only).
db::TransactionParams readOnlyParams();

// Runs the work in one transaction of its own: committed when it returns, rolled back when it
// throws, so that all of a save, receipt or settlement lands or none of it.
void inOneTransaction(db::Database& database, const std::function<void(db::Transaction&)>& work);

// The SQL condition that keeps a statement on ENTRADA or ENTRADA1 to one kind.
QString kindCondition(PurchaseKind kind);

// A document's state, read from TIPO, APROVADO and CONFIRMACAO together.
enum class DocumentState { Other, Quote, ApprovedQuote, Order, SettledOrder };

DocumentState documentState(const QString& tipo, const QString& aprovado, const QString& confirmacao);
// "ORÇAMENTO", "ORÇAMENTO APROVADO", "PEDIDO", "PEDIDO LIQUIDADO"; empty for any other combination.
QString statusText(DocumentState state);

// Which document operations a loaded document leaves open.
struct OpenOperations {
    bool convert = false;
    bool approve = false;
    bool alter = false;
    bool remove = false;
    bool receive = false;
};
// Nothing for a state outside the four (the window then keeps its buttons as they were).
std::optional<OpenOperations> openOperations(DocumentState state);

// One item as it is typed and kept in the user's work rows.
struct PurchaseItem {
    int codPro = 0;
    QString produto;
    QString nFabricante;
    QDate dataLancamento;   // the day it was typed
    double qtde = 0;        // slabs, or the product's unit
    double valor = 0;       // per square metre for slabs, per unit for products
    QString tipo = QStringLiteral("1");
    QString plconH;
    QString plconD;
    double comp = 0;        // slabs: length and height in metres, and the area of all the slabs
    double altura = 0;
    double qtdeM2 = 0;
};

// The item's value: area × price for slabs, quantity × price for products.
double itemValue(PurchaseKind kind, const PurchaseItem& item);

// The header as the window's fields hold it.
struct PurchaseHeader {
    int codFor = 0;
    QString fornecedor;
    QDate dataEntrada;
    double frete = 0;
    double impostos = 0;
    double outros = 0;
    QString tipoFrete;
    QString prazo;
    QString condicao;
};

// A save of the window: a new document (code 0) or the current one altered.
struct SaveRequest {
    PurchaseKind kind = PurchaseKind::Slab;
    int code = 0;
    std::optional<int> nEntrada;   // the "Nº" field when it holds a number
    PurchaseHeader header;
    QList<PurchaseItem> items;
    QString userName;              // the creator of a new document, and its approver when saved as order
    bool asOrder = false;          // a new document saved straight as an approved order
};

// The document's value as "Valor Total" shows it: its items' values with freight, taxes and others.
double documentValue(const SaveRequest& r);

// A refusal the user can act on, in Portuguese; nothing was written.
class PurchaseRefusal : public std::runtime_error {
public:
    // The entry the text names, where the window puts the focus after the message.
    enum class Box {
        None,
        Supplier,        // the document's supplier, chosen by its search
        DocumentDate,    // "Data do Orçamento"
        Batch,           // "N.Lote"
        EntryDate,       // "Data da Entrada:"
        SettleDate,      // "Data da Liquidação:"
        Length,          // "Comp."
        Height,          // "Altura"
        Slabs,           // "Qtde Chapas"
        Currency,        // "Moeda"
        Cost,            // "Vlr. Custo"
        Sale,            // "Vlr. Venda"
        InvoiceValue,    // "Vlr. Nota"
        CustomerOrder,   // "N. Pedido"
    };
    explicit PurchaseRefusal(const QString& text, Box box = Box::None)
        : std::runtime_error(text.toStdString()), text_(text), box_(box) {}
    const QString& text() const { return text_; }
    Box box() const { return box_; }

private:
    QString text_;
    Box box_;
};

// The product a receipt moves into stock was deleted at another workstation meanwhile.
QString productGone(int product);


inline const QString kNoItems = QStringLiteral("Não possui itens a serem incluidos");

// Digits before the decimal point of the columns purchasing writes: quantities that reach the
// stock (PRODUTOS.SALDO_M2, ENTRADA1.QTDE: NUMERIC(9,2)), and amounts and measures (double
// precision, cents kept exactly).
constexpr int kStockDigits = 7;
constexpr int kAmountDigits = 13;
// Refuses (PurchaseRefusal) a value its column cannot hold, naming the field as the window shows it.
void checkFits(double value, int integerDigits, const QString& field);

// Checks every input of a save; throws PurchaseRefusal with what the user must mend.
void validateSave(const SaveRequest& request);

// Checks every input, then writes the header and its items in one transaction: all of it lands
// or none. An altered document must still be a quote of its kind. Returns the document's code.
// Throws PurchaseRefusal before writing, db::Error when the database refuses (nothing kept).
int saveDocument(db::Database& database, const SaveRequest& request);

// Approves a quote of the kind: APROVADO "OK", the freight values, the approver. Refused when the
// document is no longer an unapproved quote.
void approveDocument(db::Database& database, PurchaseKind kind, int code, const PurchaseHeader& freight,
                     const QString& approver);

// Turns an approved quote into an order, header and items in one transaction.
void convertToOrder(db::Database& database, PurchaseKind kind, int code);

// Locks the document's row in the transaction, so that a receipt and a deletion at two
// workstations take their turns; refused (PurchaseRefusal) when the document is no longer there.
void lockDocument(db::Transaction& transaction, PurchaseKind kind, int code);

// Deletes a document that is not settled with its items, and for slab documents its received
// batches and their slabs, whose area leaves the products' stock, in one transaction. Refused,
// deleting nothing, when a slab of any batch is reserved or sold.
inline const QString kSlabsInUse = QStringLiteral("Possui chapas vendidas ou reservadas, Não Pode Ser Excluido.");
bool hasSlabsInUse(db::Transaction& transaction, int code);
void deleteDocument(db::Database& database, PurchaseKind kind, int code);
// The same deletion in the caller's transaction, which commits or rolls it back.
void deleteDocument(db::Transaction& transaction, PurchaseKind kind, int code);

// The price of the item written last for this supplier and material, of either kind of document;
// nothing when the material was never bought from the supplier.
std::optional<double> lastPrice(db::Transaction& transaction, int supplier, int material);

} // namespace purchasing_stock
