/*
 * Stores purchase documents as one ENTRADA row with its ENTRADA1 items, and moves them from quote
 * through approval to order or deletes them. The functions that take a Database do their writing
 * through inOneTransaction. The state a step requires stands in the WHERE clause of its UPDATE or
 * DELETE, and changeOneRow turns a statement that matched no row into a PurchaseRefusal, which
 * undoes the whole transaction. Saving validates everything before a transaction is opened, and
 * deletion locks the document's row before it touches slabs, batches or items.
 */
#include "purchasing_stock/PurchaseDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "purchasing_stock/SlabMaterialStock.h"

#include <QVariant>

#include <cmath>

namespace purchasing_stock {

namespace {

const QString kChanged = QStringLiteral(
    "Este documento foi alterado em outra estação. Pesquise-o novamente antes de continuar.");

QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// Must agree with kindCondition: a row written with this value is later found by that condition.
QVariant kindId(PurchaseKind kind) { return kind == PurchaseKind::Product ? QVariant(QStringLiteral("1")) : QVariant(); }

// Runs a statement that must change exactly one row; another workstation changed the document
// meanwhile when it does not.
void changeOneRow(db::Statement& st) {
    st.execute();
    // The callers put the expected state in the WHERE clause, so zero rows means the document is
    // gone or no longer in that state. The exception leaves the undoing to whoever owns the
    // transaction.
    if (st.affectedRows() != 1)
        throw PurchaseRefusal(kChanged);
}

bool finite(double v) { return std::isfinite(v); }

} // namespace

// Turns the text from numberRefusal into an exception; an empty text means the value fits.
void checkFits(double value, int integerDigits, const QString& field) {
    const QString refusal = db::numberRefusal(value, integerDigits, field);
    if (!refusal.isEmpty())
        throw PurchaseRefusal(refusal);
}

// Stops at the first fault, so the order of the checks decides which message the user gets. It
// reads the request alone and needs no database, which lets saveDocument call it before starting a
// transaction.
void validateSave(const SaveRequest& r) {
    const PurchaseHeader& h = r.header;
    if (h.codFor <= 0)
        throw PurchaseRefusal(QStringLiteral("Escolha o fornecedor do documento."), PurchaseRefusal::Box::Supplier);
    if (!h.dataEntrada.isValid())
        throw PurchaseRefusal(QStringLiteral("Data do Orçamento inválida."), PurchaseRefusal::Box::DocumentDate);
    // A slab document always needs items; an altered product document too, so that a save never
    // empties a document that had them.
    if (r.items.isEmpty() && (r.kind == PurchaseKind::Slab || r.code != 0))
        throw PurchaseRefusal(kNoItems);
    // NaN compares false with everything, so v < 0 alone would let it through; the finite test
    // catches it and the infinities too.
    for (double v : {h.frete, h.impostos, h.outros})
        if (!finite(v) || v < 0)
            throw PurchaseRefusal(QStringLiteral("Valores de frete, impostos e outros devem ser números não negativos."));
    checkFits(h.frete, kAmountDigits, QStringLiteral("Valor do Frete"));
    checkFits(h.impostos, kAmountDigits, QStringLiteral("Impostos-Frete"));
    checkFits(h.outros, kAmountDigits, QStringLiteral("Outros"));
    for (const PurchaseItem& i : r.items) {
        if (i.codPro <= 0)
            throw PurchaseRefusal(QStringLiteral("Item sem produto: remova-o e inclua-o novamente."));
        // A price of zero is accepted, a quantity of zero is not.
        if (!finite(i.qtde) || !(i.qtde > 0) || !finite(i.valor) || i.valor < 0)
            throw PurchaseRefusal(QStringLiteral("Quantidade Invalida"));
        // Length and height are required for slabs alone; on product items they are ignored here
        // and stored as NULL by insertItems.
        if (r.kind == PurchaseKind::Slab && (!finite(i.comp) || !(i.comp > 0) || !finite(i.altura) || !(i.altura > 0)))
            throw PurchaseRefusal(QStringLiteral("Quantidade Invalida"));
        // The quantity, and a slab item's area, reach the product's stock when received.
        checkFits(i.qtde, kStockDigits, QStringLiteral("Qtde"));
        checkFits(i.valor, kAmountDigits, r.kind == PurchaseKind::Slab ? QStringLiteral("Custo") : QStringLiteral("Custo Unitário"));
        if (r.kind == PurchaseKind::Slab) {
            checkFits(i.comp, kStockDigits, QStringLiteral("Comp."));
            checkFits(i.altura, kStockDigits, QStringLiteral("Altura"));
            checkFits(i.qtdeM2, kStockDigits, QStringLiteral("Total"));
        }
    }
    // Items that fit one by one can still overflow the header's total: two items of 6,000,000 have
    // seven digits each, but their sum of 12,000,000 has eight.
    double quantity = 0;
    for (const PurchaseItem& i : r.items)
        quantity += i.qtde;
    checkFits(quantity, kStockDigits, QStringLiteral("Qtde"));
    // The same function supplies the VALOR that bindHeader writes, so the amount checked is the
    // amount stored.
    checkFits(documentValue(r), kAmountDigits, QStringLiteral("Valor Total"));
}

namespace {

// Binds the parameters that the INSERT and the UPDATE of saveDocument have in common. A parameter
// added here must appear in both statements; those that differ are bound by saveDocument itself.
void bindHeader(db::Statement& st, const SaveRequest& r) {
    const PurchaseHeader& h = r.header;
    st.bind(QStringLiteral("COD_FOR"), h.codFor);
    st.bind(QStringLiteral("FORNECEDOR"), h.fornecedor.left(40));
    st.bind(QStringLiteral("DATA_ENTRADA"), h.dataEntrada);
    // The entry date of the document's first item; none on a product document without items.
    st.bind(QStringLiteral("DATA_MOVIMENTO"),
            r.items.isEmpty() ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(r.items.first().dataLancamento));
    // What the search lists for the document: its value as "Valor Total" shows it, and the
    // quantity of all its items (slabs, or the products' units).
    double quantity = 0;
    for (const PurchaseItem& i : r.items)
        quantity += i.qtde;
    st.bind(QStringLiteral("VALOR"), documentValue(r));
    st.bind(QStringLiteral("QTDE"), quantity);
    st.bind(QStringLiteral("VLR_FRETE"), h.frete);
    st.bind(QStringLiteral("VLR_IMPOSTOS"), h.impostos);
    st.bind(QStringLiteral("VLR_OUTROS"), h.outros);
    // The texts are cut to a fixed number of characters before the empty test, so a long text is
    // shortened without a message.
    st.bind(QStringLiteral("TIPO_FRETE"), textOrNull(h.tipoFrete.left(20)));
    st.bind(QStringLiteral("PRAZO_PGTO"), textOrNull(h.prazo.left(100)));
    st.bind(QStringLiteral("CONDI_PGTO"), textOrNull(h.condicao.left(100)));
}

// Runs one statement again for each item, rebinding all its parameters. Keys are drawn from the
// generator in list order, and lastPrice relies on that order: when a material appears twice in a
// document, the later item gives the price.
void insertItems(db::Transaction& tr, const SaveRequest& r, int code) {
    db::Statement st(tr, QStringLiteral(
        "INSERT INTO ENTRADA1 (CODIGO, N_ENTRADA, COD_FOR, FORNECEDOR, N_FABRICANTE, COD_PRO, PRODUTO, DATA_ENTRADA, "
        "DATA_MOVIMENTO, QTDE, VALOR, PLCON_H, PLCON_D, TIPO, COMP, ALTURA, QTDE_M2, ID) "
        "VALUES (GEN_ID(GEN_ENTRADA1_ID, 1), :N_ENTRADA, :COD_FOR, :FORNECEDOR, :N_FABRICANTE, :COD_PRO, :PRODUTO, "
        ":DATA_ENTRADA, :DATA_MOVIMENTO, :QTDE, :VALOR, :PLCON_H, :PLCON_D, :TIPO, :COMP, :ALTURA, :QTDE_M2, :ID)"));
    const bool slab = r.kind == PurchaseKind::Slab;
    // A null that still carries the type double, for the three measures a product item does not
    // have.
    const QVariant none(QMetaType(QMetaType::Double));
    for (const PurchaseItem& i : r.items) {
        // In ENTRADA1 this column holds the header's CODIGO, which is how items are found for
        // deletion and conversion. It is not the user's number that a new header may carry in its
        // own N_ENTRADA.
        st.bind(QStringLiteral("N_ENTRADA"), code);
        st.bind(QStringLiteral("COD_FOR"), r.header.codFor);
        st.bind(QStringLiteral("FORNECEDOR"), r.header.fornecedor.left(40));
        st.bind(QStringLiteral("N_FABRICANTE"), textOrNull(i.nFabricante.left(15)));
        st.bind(QStringLiteral("COD_PRO"), i.codPro);
        st.bind(QStringLiteral("PRODUTO"), i.produto.left(50));
        st.bind(QStringLiteral("DATA_ENTRADA"), r.header.dataEntrada);
        st.bind(QStringLiteral("DATA_MOVIMENTO"), i.dataLancamento);
        st.bind(QStringLiteral("QTDE"), i.qtde);
        st.bind(QStringLiteral("VALOR"), i.valor);
        st.bind(QStringLiteral("PLCON_H"), textOrNull(i.plconH.left(10)));
        st.bind(QStringLiteral("PLCON_D"), textOrNull(i.plconD.left(60)));
        st.bind(QStringLiteral("TIPO"), r.asOrder ? QStringLiteral("2") : QStringLiteral("1"));
        st.bind(QStringLiteral("COMP"), slab ? QVariant(i.comp) : none);
        st.bind(QStringLiteral("ALTURA"), slab ? QVariant(i.altura) : none);
        // The area as the window showed it ("Total", rounded as typed there), so that the document
        // found again, and its printout, total what the window totalled.
        st.bind(QStringLiteral("QTDE_M2"), slab ? QVariant(i.qtdeM2) : none);
        st.bind(QStringLiteral("ID"), kindId(r.kind));
        st.execute();
    }
}

} // namespace

// The commit stands inside the try, so a failing commit takes the same path as failing work. The
// work must not commit or roll back the transaction itself.
void inOneTransaction(db::Database& database, const std::function<void(db::Transaction&)>& work) {
    db::Transaction tr(database);
    tr.start();
    try {
        work(tr);
        tr.commit();
    } catch (...) {
        // A failed commit may already have ended the transaction, so it is rolled back only while
        // active. The bare throw keeps the exception's type, and callers can still tell a
        // PurchaseRefusal from a database error.
        if (tr.isActive())
            tr.rollback();
        throw;
    }
}

QString productGone(int product) {
    return QStringLiteral("O produto %1 não existe mais: foi excluído em outra estação. Nada foi gravado.").arg(product);
}

db::TransactionParams readOnlyParams() {
    db::TransactionParams p = db::TransactionParams::readCommitted();
    p.readOnly = true;
    return p;
}

// The text has no leading AND and no table alias, so the caller supplies the AND and the statement
// must have a single ID column in reach.
QString kindCondition(PurchaseKind kind) {
    return kind == PurchaseKind::Product ? QStringLiteral("ID = '1'") : QStringLiteral("ID IS NULL");
}

// Null and empty texts count the same, as isEmpty is true for both. Combinations outside the four
// become Other: for example TIPO "2" without approval, or TIPO "1" with CONFIRMACAO "1".
DocumentState documentState(const QString& tipo, const QString& aprovado, const QString& confirmacao) {
    const bool approved = aprovado == QLatin1String("OK");
    const bool settled = confirmacao == QLatin1String("1");
    if (tipo == QLatin1String("1") && aprovado.isEmpty() && confirmacao.isEmpty())
        return DocumentState::Quote;
    if (tipo == QLatin1String("1") && approved && confirmacao.isEmpty())
        return DocumentState::ApprovedQuote;
    if (tipo == QLatin1String("2") && approved && confirmacao.isEmpty())
        return DocumentState::Order;
    if (tipo == QLatin1String("2") && approved && settled)
        return DocumentState::SettledOrder;
    return DocumentState::Other;
}

QString statusText(DocumentState state) {
    switch (state) {
    case DocumentState::Quote: return QStringLiteral("ORÇAMENTO");
    case DocumentState::ApprovedQuote: return QStringLiteral("ORÇAMENTO APROVADO");
    case DocumentState::Order: return QStringLiteral("PEDIDO");
    case DocumentState::SettledOrder: return QStringLiteral("PEDIDO LIQUIDADO");
    case DocumentState::Other: break;
    }
    return {};
}

// The braces fill the fields in their declared order: convert, approve, alter, remove, receive.
// Approving is thus open for a quote, converting for an approved quote and receiving for an order.
// A settled order returns a value with everything closed, which differs from the nullopt of an
// unknown state.
std::optional<OpenOperations> openOperations(DocumentState state) {
    switch (state) {
    case DocumentState::Quote: return OpenOperations{false, true, true, true, false};
    case DocumentState::ApprovedQuote: return OpenOperations{true, false, true, true, false};
    case DocumentState::Order: return OpenOperations{false, false, true, true, true};
    case DocumentState::SettledOrder: return OpenOperations{};
    case DocumentState::Other: break;
    }
    return std::nullopt;
}

double itemValue(PurchaseKind kind, const PurchaseItem& item) {
    return (kind == PurchaseKind::Slab ? item.qtdeM2 : item.qtde) * item.valor;
}

// Freight 50, taxes 10 and one slab item worth 1000 give 1060. Without items the value is the
// three charges alone.
double documentValue(const SaveRequest& r) {
    double value = r.header.frete + r.header.impostos + r.header.outros;
    for (const PurchaseItem& i : r.items)
        value += itemValue(r.kind, i);
    return value;
}

int saveDocument(db::Database& database, const SaveRequest& r) {
    validateSave(r);
    int code = r.code;
    inOneTransaction(database, [&](db::Transaction& tr) {
        if (r.code == 0) {
            // Generators stand outside transaction control, so a save that is rolled back leaves a
            // gap in the codes.
            code = static_cast<int>(tr.genId(QStringLiteral("GEN_ENTRADA_ID")));
            db::Statement st(tr, QStringLiteral(
                "INSERT INTO ENTRADA (CODIGO, N_ENTRADA, COD_FOR, FORNECEDOR, DATA_ENTRADA, DATA_MOVIMENTO, VALOR, QTDE, TIPO, "
                "VLR_FRETE, VLR_IMPOSTOS, VLR_OUTROS, TIPO_FRETE, PRAZO_PGTO, CONDI_PGTO, USUARIO, APROVADO, APROVADOR, ID) "
                "VALUES (:CODIGO, :N_ENTRADA, :COD_FOR, :FORNECEDOR, :DATA_ENTRADA, :DATA_MOVIMENTO, :VALOR, :QTDE, :TIPO, "
                ":VLR_FRETE, :VLR_IMPOSTOS, :VLR_OUTROS, :TIPO_FRETE, :PRAZO_PGTO, :CONDI_PGTO, :USUARIO, :APROVADO, "
                ":APROVADOR, :ID)"));
            st.bind(QStringLiteral("CODIGO"), code);
            // The number the user typed, or a typed null when there is none. It plays no part in
            // finding the document's items.
            st.bind(QStringLiteral("N_ENTRADA"), r.nEntrada ? QVariant(*r.nEntrada) : QVariant(QMetaType(QMetaType::Int)));
            bindHeader(st, r);
            st.bind(QStringLiteral("TIPO"), r.asOrder ? QStringLiteral("2") : QStringLiteral("1"));
            st.bind(QStringLiteral("USUARIO"), textOrNull(r.userName.left(30)));
            // An order saved directly counts as approved by the user who saves it; documentState
            // needs TIPO "2" and APROVADO "OK" together to recognise an order.
            st.bind(QStringLiteral("APROVADO"), r.asOrder ? QVariant(QStringLiteral("OK")) : QVariant());
            st.bind(QStringLiteral("APROVADOR"), r.asOrder ? textOrNull(r.userName.left(30)) : QVariant());
            st.bind(QStringLiteral("ID"), kindId(r.kind));
            st.execute();
        } else {
            // Only a quote of this kind is altered; TIPO stays "1" and APROVADO as it was.
            db::Statement st(tr, QStringLiteral(
                "UPDATE ENTRADA SET N_ENTRADA = :CODIGO, COD_FOR = :COD_FOR, FORNECEDOR = :FORNECEDOR, "
                "DATA_ENTRADA = :DATA_ENTRADA, DATA_MOVIMENTO = :DATA_MOVIMENTO, VALOR = :VALOR, QTDE = :QTDE, TIPO = '1', "
                "VLR_FRETE = :VLR_FRETE, VLR_IMPOSTOS = :VLR_IMPOSTOS, VLR_OUTROS = :VLR_OUTROS, TIPO_FRETE = :TIPO_FRETE, "
                "PRAZO_PGTO = :PRAZO_PGTO, CONDI_PGTO = :CONDI_PGTO "
                "WHERE CODIGO = :CODIGO AND TIPO = '1' AND CONFIRMACAO IS NULL AND ") + kindCondition(r.kind));
            // CODIGO serves twice in this statement: it selects the row and is also written to
            // N_ENTRADA.
            st.bind(QStringLiteral("CODIGO"), r.code);
            bindHeader(st, r);
            // Must come before the items are deleted: it proves that the document is still an open
            // quote, and the updated row stays held by this transaction until it ends.
            changeOneRow(st);
            // The items are replaced as a whole, so edits, additions and removals need no
            // matching. They get new keys in insertItems, which makes an altered document's prices
            // the latest for lastPrice.
            db::Statement del(tr, QStringLiteral("DELETE FROM ENTRADA1 WHERE N_ENTRADA = :N"));
            del.bind(QStringLiteral("N"), r.code);
            del.execute();
        }
        // Here code is the freshly drawn key for a new document, or the unchanged r.code for an
        // altered one.
        insertItems(tr, r, code);
    });
    return code;
}

void approveDocument(db::Database& database, PurchaseKind kind, int code, const PurchaseHeader& freight,
                     const QString& approver) {
    inOneTransaction(database, [&](db::Transaction& tr) {
        // The old charges are taken out of VALOR and the new ones put in, leaving the items' share
        // as it was: 1000 with charges 50, 20 and 0, approved with 80, 20 and 10, becomes 1040.
        // Requiring APROVADO IS NULL refuses a second approval.
        db::Statement st(tr, QStringLiteral(
            // The document's value follows the freight, taxes and others approved with it.
            "UPDATE ENTRADA SET APROVADO = 'OK', VALOR = COALESCE(VALOR, 0) - COALESCE(VLR_FRETE, 0) - "
            "COALESCE(VLR_IMPOSTOS, 0) - COALESCE(VLR_OUTROS, 0) + CAST(:F AS DOUBLE PRECISION) + "
            "CAST(:I AS DOUBLE PRECISION) + CAST(:O AS DOUBLE PRECISION), "
            "VLR_FRETE = :F, VLR_IMPOSTOS = :I, VLR_OUTROS = :O, TIPO_FRETE = :T, "
            "APROVADOR = :A WHERE CODIGO = :C AND TIPO = '1' AND APROVADO IS NULL AND ") + kindCondition(kind));
        // Of the header passed in, the three charges and the freight type are used; supplier, date
        // and terms are not written.
        st.bind(QStringLiteral("F"), freight.frete);
        st.bind(QStringLiteral("I"), freight.impostos);
        st.bind(QStringLiteral("O"), freight.outros);
        st.bind(QStringLiteral("T"), textOrNull(freight.tipoFrete.left(20)));
        st.bind(QStringLiteral("A"), textOrNull(approver.left(30)));
        st.bind(QStringLiteral("C"), code);
        changeOneRow(st);
    });
}

void convertToOrder(db::Database& database, PurchaseKind kind, int code) {
    inOneTransaction(database, [&](db::Transaction& tr) {
        db::Statement st(tr, QStringLiteral("UPDATE ENTRADA SET TIPO = '2' WHERE CODIGO = :C AND TIPO = '1' "
                                            "AND APROVADO = 'OK' AND ") + kindCondition(kind));
        st.bind(QStringLiteral("C"), code);
        changeOneRow(st);
        // Items carry their own copy of TIPO, which has to follow the header. This runs after
        // changeOneRow, so a refused conversion never reaches them.
        db::Statement items(tr, QStringLiteral("UPDATE ENTRADA1 SET TIPO = '2' WHERE N_ENTRADA = :C"));
        items.bind(QStringLiteral("C"), code);
        items.execute();
    });
}

bool hasSlabsInUse(db::Transaction& tr, int code) {
    // ENTRADA names different things in the two tables: in CHAPA it is the batch, in CONCHAPA the
    // document. A slab with a null STATUS does not match the comparison and so counts as free, as
    // in deleteDocument. No lock is taken, so the answer can be outdated as soon as it is given.
    db::Statement st(tr, QStringLiteral(
        "SELECT FIRST 1 1 FROM CHAPA C JOIN CONCHAPA B ON B.CODIGO = C.ENTRADA "
        "WHERE B.ENTRADA = :C AND C.STATUS <> '0'"));
    st.bind(QStringLiteral("C"), code);
    st.openCursor();
    const bool found = st.fetch();
    st.closeCursor();
    return found;
}

void lockDocument(db::Transaction& tr, PurchaseKind kind, int code) {
    db::Statement st(tr, QStringLiteral("SELECT CODIGO FROM ENTRADA WHERE CODIGO = :C AND ") + kindCondition(kind) +
                             QStringLiteral(" WITH LOCK"));
    st.bind(QStringLiteral("C"), code);
    st.openCursor();
    // WITH LOCK locks a row when it is fetched, so the fetch both takes the lock and shows that
    // the document exists. The lock lasts until the transaction ends, not until the cursor closes.
    const bool found = st.fetch();
    st.closeCursor();
    if (!found)
        throw PurchaseRefusal(kChanged);
}

void deleteDocument(db::Database& database, PurchaseKind kind, int code) {
    inOneTransaction(database, [&](db::Transaction& tr) { deleteDocument(tr, kind, code); });
}

void deleteDocument(db::Transaction& tr, PurchaseKind kind, int code) {
    // A receipt locks the document first as well: it either lands before the deletion, which
    // then takes its slabs too, or finds the document gone.
    lockDocument(tr, kind, code);
    if (kind == PurchaseKind::Slab) {
        // The slabs are locked while they are looked at, so none is reserved or sold meanwhile.
        SlabAreaMoves gone;
        db::Statement slabs(tr, QStringLiteral(
            "SELECT CODPRO, COALESCE(QTDE_M2, 0), STATUS FROM CHAPA "
            "WHERE ENTRADA IN (SELECT CODIGO FROM CONCHAPA WHERE ENTRADA = :C) WITH LOCK"));
        slabs.bind(QStringLiteral("C"), code);
        slabs.openCursor();
        bool inUse = false;
        // Reads on to the last row even after a slab in use is found. The areas gathered in gone
        // have no effect before apply, so a refusal simply drops them.
        while (slabs.fetch()) {
            inUse = inUse || (!slabs.value(2).isNull() && slabs.value(2).toString() != QLatin1String("0"));
            gone.left(slabs.value(0).toInt(), slabs.value(1).toDouble());
        }
        slabs.closeCursor();
        // Comes before the first DELETE, so a refusal for slabs in use leaves nothing to undo,
        // even in a caller's transaction.
        if (inUse)
            throw PurchaseRefusal(kSlabsInUse);
        // Slabs go before their batches, because the subquery finds them through CONCHAPA; with
        // the batches deleted first it would match nothing and the slabs would remain.
        db::Statement remove(tr, QStringLiteral(
            "DELETE FROM CHAPA WHERE ENTRADA IN (SELECT CODIGO FROM CONCHAPA WHERE ENTRADA = :C)"));
        remove.bind(QStringLiteral("C"), code);
        remove.execute();
        // Applied in the same transaction as the deletion, so stock and slabs change together or
        // not at all.
        gone.apply(tr);
        db::Statement batches(tr, QStringLiteral("DELETE FROM CONCHAPA WHERE ENTRADA = :C"));
        batches.bind(QStringLiteral("C"), code);
        batches.execute();
    }
    db::Statement items(tr, QStringLiteral("DELETE FROM ENTRADA1 WHERE N_ENTRADA = :C"));
    items.bind(QStringLiteral("C"), code);
    items.execute();
    // A settled document is refused here, after its items and slabs were already deleted. The
    // refusal therefore depends on a rollback: inOneTransaction does it for the Database overload,
    // and a caller passing its own transaction must do it when this throws.
    db::Statement header(tr, QStringLiteral("DELETE FROM ENTRADA WHERE CODIGO = :C AND CONFIRMACAO IS NULL AND ") +
                                 kindCondition(kind));
    header.bind(QStringLiteral("C"), code);
    changeOneRow(header);
}

std::optional<double> lastPrice(db::Transaction& tr, int supplier, int material) {
    db::Statement st(tr, QStringLiteral(
        "SELECT FIRST 1 VALOR FROM ENTRADA1 WHERE COD_FOR = :F AND COD_PRO = :P ORDER BY CODIGO DESC"));
    st.bind(QStringLiteral("F"), supplier);
    st.bind(QStringLiteral("P"), material);
    st.openCursor();
    std::optional<double> price;
    // A stored null price returns 0, while nullopt is kept for a supplier and material with no
    // item at all.
    if (st.fetch())
        price = st.value(0).isNull() ? 0.0 : st.value(0).toDouble();
    st.closeCursor();
    return price;
}

} // namespace purchasing_stock
