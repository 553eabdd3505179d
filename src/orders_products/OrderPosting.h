#pragma once

#include "orders_products/DiscountLimits.h"
#include "orders_products/OrderTotals.h"
#include "shell/KeyCounters.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace db {
class Database;
class Transaction;
}

namespace orders_products {

// The user's work rows a posting writes as items (bound :U, the work rows' owner), with each row's
// service, in the order the items are written; the posting benchmark's bare side reads the same.
inline const QString kPostingWorkRows = QStringLiteral(
    "select m.COD1, m.LINHA, m.UN, m.QTDE, m.PRECO_UNIT, m.COMPRIMENTO, m.LARGURA, m.TOTAL_PRAZO, "
    "m.TOTAL_VISTA, m.QTDE_M2, m.COD_PRODUTO, m.ITEM_SERV, s.CODIGO, s.INDICE, m.ICMS, m.ACRES_SOMADO, "
    "m.EXCLUIR, m.N_FABRICANTE, m.DESCRICAO from X_MOVITEMP m left join SERVICO s on s.CODIGO = m.ITEM_SERV "
    "where m.USUARIO = :U order by m.AMBIENTE, m.JUNTA, m.COD1");

enum class PaymentTerms { None, Cash, Instalments };

// A slab document's freight is never below zero: its column is read back as none then.
inline const QString kNegativeFreight = QStringLiteral(
    "O frete não pode ser negativo. Para reduzir o valor do documento, informe um desconto em \"Valor do Desc.:\".");   // neither, "A Vista", "A Prazo"

// The work address of an order ("Nome Obra:" ... "E-Mail:").
struct WorkAddress {
    QString obra, endereco, complemento, bairro, cidade, uf, telefone, cep, contato, email;
};

// What the instalments of the document were made for: the "Total Geral:" and the down payment of
// that moment, and what the rows then added up to (the total less the down payment, with the
// interest). Instalments generated in the window, or reloaded with a stored document (document:
// its number), whose rows are that document's.
struct InstalmentBasis {
    double totalGeral = 0;
    double downPayment = 0;
    double financed = 0;
    int document = 0;   // 0: generated in the window
};

// What a stored document was when the window loaded it: its type and the version its last save
// gave it (MOVIMENTO.VERSAO, raised by every save). A save of the document writes only over the
// state the window loaded.
struct DocumentState {
    QString tipo;      // "1" quote, "2" order
    int version = 0;

    bool operator==(const DocumentState&) const = default;
};

// The words of a write refused because the stored document is no longer in the state the window
// consulted: another workstation saved or rewrote it since.
QString changedSinceConsulted(int codigo);

// What the order window holds of the document being posted; its items and instalments are the
// owner's work rows, read in the posting's transaction.
struct PostingDocument {
    QString mode;                  // "1" new or copy, "2" a saved quote altered, "3" the payment redone
    int codigo = 0;                // the stored document, in modes "2" and "3"
    std::optional<DocumentState> loaded;   // that document as the window loaded it
    bool order = false;            // "Pedido"; a quote otherwise
    PaymentTerms payment = PaymentTerms::None;
    int customer = 0;              // CLIENTES.CLI_NUMERO
    QString customerName;
    QDate date;                    // the document date
    QString sellerCode, sellerName;         // FUNCIONARIOS.CODIGO and NOME
    QString architectCode, architectName;   // ARQUITETO.CODIGO and DESCRICAO; empty when none
    QString marketing;             // "Modalidade de Marketing"
    QString obs;                   // "Obs/Cond. Pgto.:"
    QString deliveryTerm;          // "Prazo entr.:"
    WorkAddress address;
    double discount = 0;              // "Valor do Desc.:"
    // "Total de Vendas:" as the window shows it when "&Gravar" is pressed: the discount's limit is
    // measured on it, as the discount's exit measures it.
    double shownSalesTotal = 0;
    // "Desconto (%)" as the window shows it then, which the IPI follows; none where the window shows
    // the totals to be stored ("Parcelas"), whose IPI follows their own percentage.
    std::optional<double> shownDiscountPercent;
    double architectPercent = 0;      // "Comissão - Arquiteto (%)"
    double labourAmount = 0;          // the hidden labour amount
    double allItemsPercent = 0;       // the percentage last typed for all items
    QString cashForm;                 // TABDESH.CODIGO of the cash payment form
    QString instalmentForm;           // TABDESH.CODIGO of the instalments' payment form
    double downPayment = 0;           // "Entrada:"
    QString downPaymentKind;          // "Dinheiro", "Cheque" or "Cartão"
    std::optional<InstalmentBasis> instalmentBasis;   // when the window generated or reloaded the instalments
    QString userName;                 // USUARIOS.NOME of the logged user
    bool administrator = false;       // the logged user is an administrator (MASTER "S"): no item limit
    bool jaGravado = false;           // a saved order whose payment is redone
    bool refazPagamento = false;      // its instalments and commissions are rewritten
    int copyOf = 0;                   // a new quote copied from this stored document; 0: not a copy
    bool repriceCopy = false;         // the copy takes today's prices of the registers
    LimitReleases releases;
    // A document of the slab window (ID '1'): its slabs are reserved or sold instead of moving the
    // products' stock, its third total is the freight, it has no work address, and items marked
    // "EX" are left out and their slabs set free.
    bool slabDocument = false;
    double freight = 0;               // "Frete"
};

struct PostingResult {
    int codigo = 0;                   // the saved document's number
    std::optional<int> contrato;      // drawn when an altered quote became an order
    DocumentState stored;             // the saved document's state, for its next save
    DocumentTotals totals;
    double totalGeral = 0;            // "Total Geral:": the document's value and its labour; what it finances
    double totalParcelas = 0;         // sum of the instalment rows
    bool offerCheques = false;        // the payment form takes cheques: offer their entry
    QSet<QString> slabsMissing;       // a slab document's slabs missing from the stock as it was saved
    // The connection fell while the commit's answer was on its way and the document was found
    // stored after: what the user is told of it; empty for a save answered as usual.
    QString storedDespiteLoss;
};

// What a posting whose commit went out without an answer had drawn, to look for it after.
struct UnansweredPosting {
    PostingResult result;              // its number and contract as they would have been stored
    std::optional<qint64> itemKey;     // an item's key drawn for it (an altered document's items)
};

// "&Gravar" of the order windows: checks the document, recomputes its items and totals, and writes
// header, items, stock (or the slabs' statuses), contract number, instalments and commission rows in one transaction on
// one attachment, committed once. Refusals (OrderRefusal) come before anything is written; a
// database failure rolls everything back and reaches the caller as db::Error. When another
// workstation holds a row the posting needs (the product's stock, the contract counter), the whole
// posting is tried again after a pause, from a clean start.
//
// The stored totals are the ones preview() gives, which the window shows before it asks to save;
// the document discount's limit is checked on the sales total the window showed when it was asked
// to save (shownSalesTotal), the architect's percentage as it is, and the instalments must have
// been generated from the total and down payment the document has.
// A payment redo finances the order as stored and recomputes nothing of it. A stored document is
// saved only from the state its window loaded (DocumentState).
// When the connection falls while the commit is on its way, the posting attaches again and looks
// for what it drew: found, it returns as saved (storedDespiteLoss says so); not found, the failure
// says nothing was stored; where it cannot tell, the failure names the document to look up.
class OrderPosting {
public:
    // done and total count the steps (seven per item), for the window's progress gauge.
    using Progress = std::function<void(int done, int total)>;
    // Runs in the posting's transaction after everything else is written and before the commit:
    // the received cheques are entered here so that they land with the order.
    using BeforeCommit = std::function<void(db::Transaction& transaction, const PostingResult& result)>;

    // owner: the user code whose work rows hold the document.
    OrderPosting(db::Database& database, int owner);

    void setProgress(Progress progress) { progress_ = std::move(progress); }
    void setBeforeCommit(BeforeCommit beforeCommit) { beforeCommit_ = std::move(beforeCommit); }
    // Told once the items are written and what is left is the end of the posting.
    void setConcluding(std::function<void()> concluding) { concluding_ = std::move(concluding); }
    void setLockRetry(const shell::LockRetry& retry) { retry_ = retry; }

    PostingResult post(const PostingDocument& document);
    // The totals the posting would store, writing nothing; withChecks runs every check of the
    // posting too (refused the same way).
    PostingResult preview(const PostingDocument& document, bool withChecks);
    // The owner's work rows given the totals the posting would store with the architect as he now
    // stands, committed: what the window shows once he or his percentage changed.
    PostingResult revalue(const PostingDocument& document);

private:
    PostingResult attempt(const PostingDocument& document, std::optional<UnansweredPosting>& unanswered);
    // After a commit the lost connection left unanswered: attaches again and looks whether the
    // posting is stored by what it drew; the result when it is, a failure that says so when it is
    // not or when it cannot be told.
    PostingResult settle(const PostingDocument& document, const UnansweredPosting& unanswered);

    db::Database& database_;
    int owner_;
    Progress progress_;
    BeforeCommit beforeCommit_;
    std::function<void()> concluding_;
    shell::LockRetry retry_;
};

// The registry numbers that mark a customer whose register is still incomplete.
bool incompleteCustomerRegister(const QString& cpf);

} // namespace orders_products
