/*
 * Books slabs that arrive for one item of a purchase document. receiveBatch checks the typed
 * values first and then, in one transaction, locks the document, raises the item's received
 * quantity, stores one CONCHAPA row for the batch and one CHAPA row for each slab, and moves the
 * material's balance. Refusals are thrown as PurchaseRefusal, also from inside the transaction, so
 * a late step can still turn down the whole receipt. The result is filled in while the transaction
 * runs, and the batch key in it serves to look for the receipt when the commit got no answer.
 */
#include "purchasing_stock/SlabReceipt.h"

#include "purchasing_stock/SlabMaterialStock.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "shell/UnansweredCommit.h"

#include <QVariant>

#include <cmath>
#include <utility>

namespace purchasing_stock {

namespace {

// The largest number of nine digits, the width to which slabNumber pads.
constexpr qint64 kLargestNumber = 999999999;

const QString kItemGone = QStringLiteral("Item não encontrado: o pedido pode ter sido alterado em outra estação.");

// What a receipt needs from the ordered item. The product's description is copied into the batch
// and its slabs, the supplier's name into the batch alone.
struct ItemRow {
    double qtde = 0;
    int codPro = 0;
    QString produto;
    int codFor = 0;
    QString fornecedor;
};

// The item must belong to the given document, so a key from another document finds nothing, and
// neither does a row whose ID is filled. The caller takes an empty result as an item that is gone.
std::optional<ItemRow> readItem(db::Transaction& tr, int document, int item) {
    db::Statement st(tr, QStringLiteral("SELECT QTDE, COD_PRO, PRODUTO, COD_FOR, FORNECEDOR FROM ENTRADA1 "
                                        "WHERE CODIGO = :I AND N_ENTRADA = :D AND ID IS NULL"));
    st.bind(QStringLiteral("I"), item);
    st.bind(QStringLiteral("D"), document);
    st.openCursor();
    std::optional<ItemRow> row;
    if (st.fetch())
        row = ItemRow{st.value(0).toDouble(), st.value(1).toInt(), st.value(2).toString(), st.value(3).toInt(),
                      st.value(4).toString()};
    st.closeCursor();
    return row;
}

// Called after the item's update in the same transaction, so the figure includes the receipt being
// booked. A missing row counts as 0.
double receivedSoFar(db::Transaction& tr, int item) {
    db::Statement st(tr, QStringLiteral("SELECT COALESCE(QTDE_ENTRADA, 0) FROM ENTRADA1 WHERE CODIGO = :I"));
    st.bind(QStringLiteral("I"), item);
    st.openCursor();
    const double received = st.fetch() ? st.value(0).toDouble() : 0;
    st.closeCursor();
    return received;
}

// A blank text gives 0 and "007" gives 7; "12a", "-1" and a number too large for an int are
// refused.
int batchNumber(const QString& lote) {
    const QString typed = lote.trimmed();
    if (typed.isEmpty())
        return 0;
    bool ok = false;
    const int n = typed.toInt(&ok);
    if (!ok || n < 0)
        throw PurchaseRefusal(QStringLiteral("N.Lote deve ser um número inteiro."), PurchaseRefusal::Box::Batch);
    return n;
}

// The batch number as typed ("007"), "0" when none was typed.
QString batchText(const QString& lote) {
    const QString typed = lote.trimmed();
    return typed.isEmpty() ? QStringLiteral("0") : typed;
}

void validate(const BatchReceipt& r) {
    // Called for its refusal alone; receiveBatch works out the number again once all the checks
    // have passed.
    batchNumber(r.lote);
    if (!r.data.isValid())
        throw PurchaseRefusal(QStringLiteral("Data da Entrada inválida."), PurchaseRefusal::Box::EntryDate);
    // isfinite is needed for infinity, which is greater than 0 and would pass the other test. The
    // focus goes to the height only when the length is good by itself; with both wrong it goes to
    // the length.
    if (!std::isfinite(r.comp) || !std::isfinite(r.altura) || !(r.comp > 0) || !(r.altura > 0))
        throw PurchaseRefusal(QStringLiteral("Informe o comprimento e a altura das chapas."),
                              std::isfinite(r.comp) && r.comp > 0 ? PurchaseRefusal::Box::Height : PurchaseRefusal::Box::Length);
    // The focus goes to the first of the three boxes that holds no such number.
    using Box = PurchaseRefusal::Box;
    for (const auto& [v, box] : {std::pair{r.vlCusto, Box::Cost}, std::pair{r.vlVenda, Box::Sale}, std::pair{r.vlNota, Box::InvoiceValue}})
        if (!std::isfinite(v) || v < 0)
            throw PurchaseRefusal(QStringLiteral("Valores de custo, venda e nota devem ser números não negativos."), box);
    // The batch's area is added to the product's stock.
    checkFits(r.comp, kStockDigits, QStringLiteral("Comp."));
    checkFits(r.altura, kStockDigits, QStringLiteral("Altura"));
    // Each factor can fit by itself while the product does not. There is at least one slab by now,
    // so this also covers the area of a single one.
    checkFits(r.comp * r.altura * r.slabs, kStockDigits, QStringLiteral("Qtde Chapas x Comp. x Altura"));
    checkFits(r.vlCusto, kAmountDigits, QStringLiteral("Vlr. Custo"));
    checkFits(r.vlVenda, kAmountDigits, QStringLiteral("Vlr. Venda"));
    checkFits(r.vlNota, kAmountDigits, QStringLiteral("Vlr. Nota"));
}

} // namespace

// The spelling must match exactly: "Real" passes, "real" and "Dólar" do not.
bool isSlabCurrency(const QString& moeda) {
    return moeda == QLatin1String("Real") || moeda == QLatin1String("Dolar") || moeda == QLatin1String("Euro");
}

// Pads the key with zeros to nine digits: 42 gives "000000042". A key below 1 or above nine digits
// gives an empty text, which the caller has to check for.
QString slabNumber(qint64 key) {
    if (key < 1 || key > kLargestNumber)
        return {};
    return QStringLiteral("%1").arg(key, 9, 10, QLatin1Char('0'));
}

// Returns nothing when there were no slabs to receive. beforeCommit, when given, runs as the last
// step inside the transaction, after all the rows are written, so an exception from it comes
// before the commit.
std::optional<ReceivedBatch> receiveBatch(db::Database& database, const BatchReceipt& r,
                                          const std::function<void()>& beforeCommit) {
    // The currency first, then no slabs received stops without a word, whatever else was typed.
    if (!isSlabCurrency(r.moeda))
        throw PurchaseRefusal(kWrongCurrency, PurchaseRefusal::Box::Currency);
    if (r.slabs <= 0)
        return std::nullopt;
    validate(r);
    const int lote = batchNumber(r.lote);
    const double slabArea = r.comp * r.altura;

    ReceivedBatch out;
    // Names the row to look for when the commit got no answer. A batch of 0 means that no key was
    // drawn yet, so there is nothing to find. It reads the result by reference, and so sees the
    // key and the numbers as they stand when it is called.
    const auto drawnBatch = [&]() -> std::optional<shell::DrawnRow> {
        if (out.batch == 0)
            return std::nullopt;
        return shell::DrawnRow{QStringLiteral("CONCHAPA"), QStringLiteral("CODIGO"), out.batch,
                               QStringLiteral("chapas %1 a %2").arg(out.numbers.value(0), out.numbers.value(r.slabs - 1))};
    };
    const auto receive = [&](db::Transaction& tr) {
        // The document first: a deletion at another workstation meets this receipt's lock, or this
        // receipt finds the document gone.
        lockDocument(tr, PurchaseKind::Slab, r.document);
        const std::optional<ItemRow> item = readItem(tr, r.document, r.item);
        if (!item)
            throw PurchaseRefusal(kItemGone);
        if (item->qtde < r.slabs)
            throw PurchaseRefusal(kMoreThanOrdered, PurchaseRefusal::Box::Slabs);

        // The quantity and the invoice value are added to what earlier receipts left, while
        // VLR_LANC and N_PEDIDO are overwritten with this receipt's count and batch number. The
        // 'X' stays unless the item proves complete below.
        db::Statement mark(tr, QStringLiteral(
            "UPDATE ENTRADA1 SET QTDE_ENTRADA = COALESCE(QTDE_ENTRADA, 0) + :N, VLR_ENTRADA = COALESCE(VLR_ENTRADA, 0) + :V, "
            "VLR_LANC = :N, ENTRADA = 'X', N_PEDIDO = :L WHERE CODIGO = :I"));
        mark.bind(QStringLiteral("N"), r.slabs);
        mark.bind(QStringLiteral("V"), r.vlNota);
        mark.bind(QStringLiteral("L"), lote);
        mark.bind(QStringLiteral("I"), r.item);
        mark.execute();
        // Checked before any slab is stored, so that none is booked for an item that the update
        // did not reach.
        if (mark.affectedRows() != 1)
            throw PurchaseRefusal(kItemGone);
        // Complete by this item's own receipts, whatever the other items of the order received.
        const double received = receivedSoFar(tr, r.item);
        // With 10 ordered, 6 received earlier and 4 now, the figure read back is 10 and the item
        // is complete; a larger figure counts as complete too.
        out.itemComplete = item->qtde <= received;
        if (out.itemComplete) {
            db::Statement ok(tr, QStringLiteral("UPDATE ENTRADA1 SET ENTRADA = 'OK' WHERE CODIGO = :I"));
            ok.bind(QStringLiteral("I"), r.item);
            ok.execute();
        }

        // The product's figure is replaced by the item's received total, not added to. The count
        // of changed rows also shows that the product is still in the register before its slabs
        // are stored.
        db::Statement product(tr, QStringLiteral("UPDATE PRODUTOS SET QTDE_ENTRADA = :Q WHERE CODIGO = :P"));
        product.bind(QStringLiteral("Q"), received);
        product.bind(QStringLiteral("P"), item->codPro);
        product.execute();
        if (product.affectedRows() != 1)
            throw PurchaseRefusal(productGone(item->codPro));

        // From here on drawnBatch has a row to name, since it goes by this key being other than 0.
        out.batch = static_cast<int>(tr.genId(QStringLiteral("GEN_CONCHAPA_ID")));
        db::Statement batch(tr, QStringLiteral(
            "INSERT INTO CONCHAPA (CODIGO, ENTRADA, CODPRO, DESCRICAO, CODFOR, FORNECEDOR, DATA, NCHAPA, LOTE, COMP, ALTURA, "
            "QTDE_M2, TOTAL_M2, VL_CUSTO, VL_VENDA, MOEDA) VALUES (:C, :E, :P, :D, :F, :FN, :DT, :N, :L, :CP, :AL, :M2, :T, "
            ":VC, :VV, :MO)"));
        batch.bind(QStringLiteral("C"), out.batch);
        // In CONCHAPA, ENTRADA is the purchase document; in the CHAPA rows below, the column of
        // the same name is the batch.
        batch.bind(QStringLiteral("E"), r.document);
        batch.bind(QStringLiteral("P"), item->codPro);
        batch.bind(QStringLiteral("D"), item->produto);
        batch.bind(QStringLiteral("F"), item->codFor);
        batch.bind(QStringLiteral("FN"), item->fornecedor);
        batch.bind(QStringLiteral("DT"), r.data);
        batch.bind(QStringLiteral("N"), r.slabs);
        // The batch row keeps the text as typed and the slabs keep the number: "007" is stored
        // here and 7 in CHAPA.NLOTE.
        batch.bind(QStringLiteral("L"), batchText(r.lote));
        batch.bind(QStringLiteral("CP"), r.comp);
        batch.bind(QStringLiteral("AL"), r.altura);
        // QTDE_M2 is the area of one slab and TOTAL_M2 that of the batch: 10 slabs of 2.80 by 1.50
        // give 4.20 and 42.00.
        batch.bind(QStringLiteral("M2"), slabArea);
        batch.bind(QStringLiteral("T"), r.slabs * slabArea);
        batch.bind(QStringLiteral("VC"), r.vlCusto);
        batch.bind(QStringLiteral("VV"), r.vlVenda);
        batch.bind(QStringLiteral("MO"), r.moeda);
        batch.execute();

        // The statement is built once and bound anew for each slab. STATUS '0' is one of the two
        // values that areaInStock counts, so the slabs are in stock as soon as they are inserted.
        db::Statement slab(tr, QStringLiteral(
            "INSERT INTO CHAPA (CODIGO, NUMERO, DESCRICAO, COMP, ALTURA, QTDE_M2, VL_CUSTO, VL_VENDA, CODPRO, CODFOR, NLOTE, "
            "ENTRADA, DATA, MOEDA, STATUS, SEQU) VALUES (:C, :NU, :D, :CP, :AL, :M2, :VC, :VV, :P, :F, :L, :E, :DT, :MO, '0', :S)"));
        for (int i = 1; i <= r.slabs; ++i) {
            const qint64 key = tr.genId(QStringLiteral("GEN_CHAPA_ID"));
            const QString number = slabNumber(key);
            // Slabs from earlier turns of the loop may already be inserted here; the message holds
            // because they belong to the same transaction, which this exception leaves before its
            // commit.
            if (number.isEmpty())
                throw PurchaseRefusal(QStringLiteral("Os números de chapa de nove dígitos se esgotaram; nenhuma chapa foi gravada."));
            slab.bind(QStringLiteral("C"), key);
            slab.bind(QStringLiteral("NU"), number);
            slab.bind(QStringLiteral("D"), item->produto);
            slab.bind(QStringLiteral("CP"), r.comp);
            slab.bind(QStringLiteral("AL"), r.altura);
            slab.bind(QStringLiteral("M2"), slabArea);
            slab.bind(QStringLiteral("VC"), r.vlCusto);
            slab.bind(QStringLiteral("VV"), r.vlVenda);
            slab.bind(QStringLiteral("P"), item->codPro);
            slab.bind(QStringLiteral("F"), item->codFor);
            slab.bind(QStringLiteral("L"), lote);
            slab.bind(QStringLiteral("E"), out.batch);
            slab.bind(QStringLiteral("DT"), r.data);
            slab.bind(QStringLiteral("MO"), r.moeda);
            // The slab's place in its batch, such as "3/10" for the third of ten.
            slab.bind(QStringLiteral("S"), QStringLiteral("%1/%2").arg(i).arg(r.slabs));
            slab.execute();
            out.numbers << number;
        }
        // The material's stock is what its slabs in stock hold: these slabs enter it.
        SlabAreaMoves arrived;
        // This must follow the inserts: apply reads the area now in stock and takes this change
        // off it to get the area before. If 42 m2 arrive and 142 are then in stock, it reckons
        // with 100 before and raises the balance by 42.
        arrived.entered(item->codPro, r.slabs * slabArea);
        arrived.apply(tr);

        db::Statement document(tr, QStringLiteral(
            "UPDATE ENTRADA SET N_NOTA = :NN, DATA_MOVIMENTO = :DT WHERE CODIGO = :D"));
        // An empty invoice number is stored as NULL, and a longer one is cut to its first 15
        // characters.
        document.bind(QStringLiteral("NN"), r.nota.isEmpty() ? QVariant() : QVariant(r.nota.left(15)));
        document.bind(QStringLiteral("DT"), r.data);
        document.bind(QStringLiteral("D"), r.document);
        document.execute();
        if (beforeCommit)
            beforeCommit();
    };
    // A receipt whose commit lost its answer is looked for by the batch it drew.
    out.storedDespiteLoss = shell::commitTellingLoss(
        [&] { inOneTransaction(database, receive); }, database, {QStringLiteral("recebimento das chapas")}, drawnBatch,
        QStringLiteral("o item %1 da entrada %2 em Manutenção de Entradas (as chapas recebidas)").arg(r.item).arg(r.document));
    return out;
}

} // namespace purchasing_stock
