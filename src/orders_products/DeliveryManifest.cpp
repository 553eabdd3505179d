#include "orders_products/DeliveryManifest.h"

#include "orders_products/OrderRefusal.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"

#include <QSet>
#include <QVariant>

#include <algorithm>

#include <vector>

namespace orders_products {

namespace {

const QString kManifestNothingMarked = QStringLiteral("Não existe nada a ser gravado");

// A work row of the order as the manifest reads it.
struct ManifestItem {
    int cod1 = 0;
    QVariant iVendas;      // the order item it stands for (MOVIMENTO1.I_VENDAS)
    QString mark;          // TIPO_ITEM: "", "X" this delivery, "G" delivered before
    QString linha;
    QString descricao;
    double qtde = 0, qtdeM2 = 0, totalVista = 0;
};

// The manifest's columns are narrower than the order's in places (address, observations); a text
// is cut to its column rather than failing the whole posting.
QVariant fitColumn(const QString& text, int width) { return text.left(width); }

class ManifestRun {
public:
    ManifestRun(db::Transaction& tr, int owner, const ManifestDocument& doc, const DeliveryManifest::Progress& progress)
        : tr_(tr), owner_(owner), doc_(doc), progress_(progress) {}

    ManifestResult go();

private:
    void step() {
        ++done_;
        if (progress_)
            progress_(std::min(done_, total_), total_);
    }
    void readItems();
    void checkItems();
    void lockOrder();
    void checkItemsBelongToOrder();
    void checkNotDeliveredElsewhere();
    void drawSequence();
    void writeHeader();
    void writeLines();
    void markDelivered();

    db::Transaction& tr_;
    int owner_;
    const ManifestDocument& doc_;
    const DeliveryManifest::Progress& progress_;
    std::vector<ManifestItem> items_;
    std::vector<const ManifestItem*> carried_, marked_;
    ManifestResult result_;
    int done_ = 0;
    int total_ = 1;
};

void ManifestRun::readItems() {
    db::Statement st(tr_, QStringLiteral(
        "select COD1, I_VENDAS, TIPO_ITEM, LINHA, DESCRICAO, QTDE, QTDE_M2, TOTAL_VISTA from X_MOVITEMP "
        "where USUARIO = :U order by COD1"));
    st.bind(QStringLiteral("U"), owner_);
    st.openCursor();
    while (st.fetch()) {
        ManifestItem item;
        item.cod1 = st.value(0).toInt();
        item.iVendas = st.value(1);
        item.mark = st.value(2).toString().trimmed();
        item.linha = st.value(3).toString().trimmed();
        item.descricao = st.value(4).toString().trimmed();
        item.qtde = st.value(5).toDouble();
        item.qtdeM2 = st.value(6).toDouble();
        item.totalVista = st.value(7).toDouble();
        items_.push_back(item);
    }
    st.closeCursor();
    for (const ManifestItem& item : items_) {
        if (manifestCarries(doc_.entrega, item.linha, item.mark))
            carried_.push_back(&item);
        if (item.mark == QLatin1String("X"))
            marked_.push_back(&item);
    }
}

void ManifestRun::checkItems() {
    // An order of installation only (labour is not delivered) gets a manifest without lines: its
    // items are marked delivered with it, so the order can be confirmed delivered.
    if (marked_.empty())
        throw OrderRefusal(kManifestNothingMarked);
    // The unit price of a line is its total over its quantity (its area for slabs and raw material).
    for (const ManifestItem* item : carried_) {
        const double quantity = item->linha == QLatin1String("1") ? item->qtdeM2 : item->qtde;
        if (quantity == 0)
            throw OrderRefusal(QStringLiteral("O item \"%1\" está com quantidade zero. Corrija o pedido antes de gerar "
                                              "o romaneio; nada foi gravado.").arg(item->descricao));
    }
}

void ManifestRun::lockOrder() {
    // Taken first and held to the commit: a second manifest of the same order waits for this one.
    db::Statement st(tr_, QStringLiteral("select CODIGO from MOVIMENTO where CODIGO = :C with lock"));
    st.bind(QStringLiteral("C"), doc_.order);
    st.openCursor();
    const bool found = st.fetch();
    st.closeCursor();
    if (!found)
        throw OrderRefusal(QStringLiteral("O pedido %1 não existe mais: foi excluído em outra estação. Nada foi gravado.")
                               .arg(doc_.order));
}

void ManifestRun::checkItemsBelongToOrder() {
    QSet<int> orderItems;
    db::Statement st(tr_, QStringLiteral("select I_VENDAS from MOVIMENTO1 where N_VENDAS = :C"));
    st.bind(QStringLiteral("C"), doc_.order);
    st.openCursor();
    while (st.fetch())
        orderItems.insert(st.value(0).toInt());
    st.closeCursor();
    // An item typed into the window and not yet saved has no item of the order to point at.
    for (const auto* list : {&carried_, &marked_})
        for (const ManifestItem* item : *list)
            if (item->iVendas.isNull() || !orderItems.contains(item->iVendas.toInt()))
                throw OrderRefusal(QStringLiteral("O item \"%1\" não está gravado no pedido %2. Grave o pedido antes de "
                                                  "gerar o romaneio; nada foi gravado.")
                                       .arg(item->descricao)
                                       .arg(doc_.order));
}

QString deliveredElsewhere(const QString& description) {
    return QStringLiteral("O item \"%1\" já foi entregue em outro romaneio, gravado depois que o pedido foi consultado. "
                          "Consulte o pedido de novo; nada foi gravado.")
        .arg(description);
}

void ManifestRun::checkNotDeliveredElsewhere() {
    // Under the order's lock every earlier manifest of the order is committed and seen here.
    db::Statement st(tr_, QStringLiteral("select OS from MOVIMENTO1 where I_VENDAS = :I and N_VENDAS = :C"));
    st.bind(QStringLiteral("C"), doc_.order);
    for (const ManifestItem* item : marked_) {
        if (doc_.redelivered.contains(item->iVendas.toInt()))
            continue;
        st.bind(QStringLiteral("I"), item->iVendas.toInt());
        st.openCursor();
        const bool delivered = st.fetch() && st.value(0).toString().trimmed() == QLatin1String("G");
        st.closeCursor();
        if (delivered)
            throw OrderRefusal(deliveredElsewhere(item->descricao));
    }
}

void ManifestRun::drawSequence() {
    // Safe under the order's lock: every earlier manifest of the order is committed and seen here.
    db::Statement st(tr_, QStringLiteral("select coalesce(max(SEQUENCIA), 0) + 1 from MOVENTREGA where N_VENDA = :C"));
    st.bind(QStringLiteral("C"), doc_.order);
    st.openCursor();
    st.fetch();
    result_.sequencia = st.value(0).toInt();
    st.closeCursor();
}

void ManifestRun::writeHeader() {
    result_.codigo = static_cast<int>(tr_.genId(QStringLiteral("GEN_MOVENTREGA_ID")));
    db::Statement st(tr_, QStringLiteral(
        "insert into MOVENTREGA (CODIGO, TIPO, CODCLI, NOMCLI, DATA, VENDEDOR, REP_COM, ARQUITETO, COLOCADOR, ENTREGA, "
        "OBS, DESCONTO, MAODEOBRA, IND_COMARQ, COMISSAO_ARQ, OBRA, ENDERECO, BAIRRO, CIDADE, UF, TELEFONE, CT_ENTREGA, "
        "FINAL, USUARIO, N_VENDA, SEQUENCIA, ORC_ORIGEM) values (:CODIGO, '1', :CODCLI, :NOMCLI, :DATA, :VENDEDOR, "
        ":VENDEDOR, :ARQUITETO, :COLOCADOR, :ENTREGA, :OBS, :DESCONTO, :PERCENT, :IND_COMARQ, "
        "(SELECT COMISSAO_ARQ FROM MOVIMENTO WHERE CODIGO = :N_VENDA), :OBRA, :ENDERECO, "
        ":BAIRRO, :CIDADE, :UF, :TELEFONE, '0', :FINAL, :USUARIO, :N_VENDA, :SEQUENCIA, :ORC_ORIGEM)"));
    st.bind(QStringLiteral("CODIGO"), result_.codigo);
    st.bind(QStringLiteral("CODCLI"), fitColumn(doc_.customerCode, 7));
    st.bind(QStringLiteral("NOMCLI"), fitColumn(doc_.customerName, 60));
    st.bind(QStringLiteral("DATA"), QDate::currentDate());
    st.bind(QStringLiteral("VENDEDOR"), fitColumn(doc_.sellerName, 30));
    st.bind(QStringLiteral("ARQUITETO"), fitColumn(doc_.architectName, 40));
    st.bind(QStringLiteral("COLOCADOR"), fitColumn(doc_.marketing, 50));
    st.bind(QStringLiteral("ENTREGA"), doc_.deliveryDate.isValid() ? QVariant(doc_.deliveryDate) : QVariant());
    st.bind(QStringLiteral("OBS"), fitColumn(doc_.obs, 250));
    st.bind(QStringLiteral("DESCONTO"), text::roundMoney(doc_.discount));
    // The discount in per cent; an order without sales has none.
    st.bind(QStringLiteral("PERCENT"), doc_.salesTotal == 0 ? 0.0 : doc_.discount / doc_.salesTotal * 100);
    st.bind(QStringLiteral("IND_COMARQ"), doc_.architectPercent);
    st.bind(QStringLiteral("OBRA"), fitColumn(doc_.obra, 50));
    st.bind(QStringLiteral("ENDERECO"), fitColumn(doc_.endereco, 50));
    st.bind(QStringLiteral("BAIRRO"), fitColumn(doc_.bairro, 30));
    st.bind(QStringLiteral("CIDADE"), fitColumn(doc_.cidade, 30));
    st.bind(QStringLiteral("UF"), fitColumn(doc_.uf, 2));
    st.bind(QStringLiteral("TELEFONE"), fitColumn(doc_.telefone, 20));
    st.bind(QStringLiteral("FINAL"), doc_.allDeliveredBefore ? QVariant(QStringLiteral("1")) : QVariant());
    st.bind(QStringLiteral("USUARIO"), fitColumn(doc_.userName, 30));
    st.bind(QStringLiteral("N_VENDA"), doc_.order);
    st.bind(QStringLiteral("SEQUENCIA"), result_.sequencia);
    st.bind(QStringLiteral("ORC_ORIGEM"), fitColumn(QStringLiteral("%1/%2").arg(doc_.order).arg(result_.sequencia), 10));
    st.execute();
    step();
}

void ManifestRun::writeLines() {
    // The work row's own columns are copied by the database; the room and the second description
    // are cut to the manifest's narrower columns.
    db::Statement st(tr_, QStringLiteral(
        "insert into MOVENTREGA1 (I_VENDAS, N_VENDAS, COD_ITEM, TIPO, DATA, VENDEDOR, CODCLI, COND_PGTO, N_FABRICANTE, "
        "COD_PRODUTO, DESCRICAO, DESCRICAO1, MARCA, UM, UN, AMBIENTE, GRUPO, QTDE, QTDE_M2, ICMS, TOTAL_ICMS, "
        "COMPRIMENTO, LARGURA, PRECO_UNIT, PRECO_VISTA, TOTAL_VISTA, TOTAL_PRAZO, PRECO_PRAZO, GL, DESCONTO, MAODEOBRA, "
        "COMISSAO_VISTA, COMISSAO_PRAZO, TIPO_ITEM, PR_FRETE, PR_ICMS_D, PR_CUSTO_PRODUCAO, PR_CUSTO_FIXO, "
        "PR_CUSTO_INSUMOS, PR_GANHO_LIQ, PR_CUSTO) "
        "select gen_id(GEN_MOVENTREGA1_ID, 1), :N, I_VENDAS, :TIPO, :DATA, :VENDEDOR, :CODCLI, :COND, N_FABRICANTE, "
        "COD_PRODUTO, DESCRICAO, substring(DESCRICAO1 from 1 for 60), MARCA, UM, UN, substring(AMBIENTE from 1 for 30), "
        "GRUPO, round(QTDE, 4), round(QTDE_M2, 4), round(ICMS, 4), round(TOTAL_ICMS, 4), round(COMPRIMENTO, 4), "
        "round(LARGURA, 4), :PRECO, TOTAL_VISTA, TOTAL_VISTA, TOTAL_PRAZO, PRECO_PRAZO, GL, DESCONTO, MAODEOBRA, :C, :C, "
        "LINHA, PR_FRETE, PR_ICMS_D, PR_CUSTO_PRODUCAO, PR_CUSTO_FIXO, PR_CUSTO_INSUMOS, PR_GANHO_LIQ, PR_CUSTO "
        "from X_MOVITEMP where COD1 = :K and USUARIO = :U"));
    st.bind(QStringLiteral("N"), result_.codigo);
    st.bind(QStringLiteral("TIPO"), doc_.lineType);
    st.bind(QStringLiteral("DATA"), doc_.date.isValid() ? QVariant(doc_.date) : QVariant());
    st.bind(QStringLiteral("VENDEDOR"), fitColumn(doc_.sellerName, 30));
    st.bind(QStringLiteral("CODCLI"), fitColumn(doc_.customerCode, 10));
    st.bind(QStringLiteral("COND"), doc_.paymentCode);
    st.bind(QStringLiteral("C"), doc_.commission);
    st.bind(QStringLiteral("U"), owner_);
    for (const ManifestItem* item : carried_) {
        const double quantity = item->linha == QLatin1String("1") ? item->qtdeM2 : item->qtde;
        st.bind(QStringLiteral("PRECO"), item->totalVista / quantity);   // never 0: checked before
        st.bind(QStringLiteral("K"), item->cod1);
        st.execute();
        ++result_.lines;
        step();
    }
}

void ManifestRun::markDelivered() {
    // Only an item still unmarked takes the mark, unless it is knowingly delivered again. A release
    // waiting for production ('X') that the delivery takes stays out of its line for good: the line
    // records it among what delivery orders took of its present round (an earlier version's round,
    // which recorded nothing, stays so).
    const QString delivered = QStringLiteral(
        "update MOVIMENTO1 set OS = 'G', "
        "M2_ENTREGUE = case when OS = 'X' then M2_ENTREGUE + coalesce(QTDE_SAIDA, 0) else M2_ENTREGUE end "
        "where I_VENDAS = :I and N_VENDAS = :C");
    db::Statement mark(tr_, delivered + QStringLiteral(" and (OS is null or OS <> 'G')"));
    db::Statement again(tr_, delivered);
    mark.bind(QStringLiteral("C"), doc_.order);
    again.bind(QStringLiteral("C"), doc_.order);
    for (const ManifestItem* item : marked_) {
        db::Statement& st = doc_.redelivered.contains(item->iVendas.toInt()) ? again : mark;
        st.bind(QStringLiteral("I"), item->iVendas.toInt());
        st.execute();
        if (st.affectedRows() != 1)
            throw OrderRefusal(deliveredElsewhere(item->descricao));
        step();
    }
    db::Statement open(tr_, QStringLiteral(
        "select count(*) from MOVIMENTO1 where N_VENDAS = :C and (OS is null or OS <> 'G')"));
    open.bind(QStringLiteral("C"), doc_.order);
    open.openCursor();
    open.fetch();
    result_.orderDelivered = open.value(0).toInt() == 0;
    open.closeCursor();
    if (result_.orderDelivered) {
        db::Statement complete(tr_, QStringLiteral("update MOVIMENTO set FINAL = '1' where CODIGO = :C"));
        complete.bind(QStringLiteral("C"), doc_.order);
        complete.execute();
    }
}

ManifestResult ManifestRun::go() {
    // Every check first: nothing is written until the manifest has passed them all.
    readItems();
    checkItems();
    total_ = 2 + static_cast<int>(carried_.size() + marked_.size());
    lockOrder();
    checkItemsBelongToOrder();
    checkNotDeliveredElsewhere();
    drawSequence();
    writeHeader();
    writeLines();
    markDelivered();
    tr_.commit();
    step();
    return result_;
}

} // namespace

bool manifestCarries(const QString& entrega, const QString& linha, const QString& mark) {
    if (entrega.trimmed() == QLatin1String("1"))
        return linha.trimmed() != QLatin1String("4");
    return mark.trimmed() == QLatin1String("X");
}

int earlierManifests(db::Transaction& transaction, int order) {
    db::Statement st(transaction, QStringLiteral("select count(*) from MOVENTREGA where N_VENDA = :C"));
    st.bind(QStringLiteral("C"), order);
    st.openCursor();
    const int count = st.fetch() ? st.value(0).toInt() : 0;
    st.closeCursor();
    return count;
}

DeliveryManifest::DeliveryManifest(db::Database& database, int owner) : database_(database), owner_(owner) {}

ManifestResult DeliveryManifest::attempt(const ManifestDocument& document) {
    // The number, the items still to deliver and the order's delivered flag are decided by what is
    // read here: a delivery order or item another workstation is changing (a delivery confirmed or
    // taken back) is a lock conflict, tried again, never read as it was before the change.
    db::Transaction tr(database_, db::TransactionParams::posting(), db::EndAction::Rollback);
    ManifestRun run(tr, owner_, document, progress_);
    return run.go();
}

ManifestResult DeliveryManifest::post(const ManifestDocument& document) {
    ManifestResult result;
    shell::retryWhileLocked(retry_,
                            QStringLiteral("Não foi possível gravar o romaneio: outra estação está gravando este pedido. "
                                           "Nada foi gravado; tente de novo em instantes."),
                            [&] { result = attempt(document); });
    return result;
}

} // namespace orders_products
