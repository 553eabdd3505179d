// Delivery manifests made from the order window as a user makes them: the order consulted,
// "Gerar Romaneio de Entrega", items marked in the delivery selection, "&Gravar"; the manifest,
// its lines, the items' delivered marks and the order's delivered flag land together or not at all.

#include "OrderFixture.h"

#include "order_printing/DocumentLoader.h"
#include "orders_products/DeliveryManifest.h"
#include "orders_products/U_Vendas.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using orders_products::vendasVariables;

namespace {

struct Item {
    QString descricao;
    QString linha;
    double qtde = 1;
    double m2 = 0;
    double total = 100;
    QString os = {};
};

class DeliveryManifestTest : public orderstest::OrderFixture {
protected:
    // A stored order of the customer with its items; returns its number. Item numbers in `ids`.
    int addOrder(const QList<Item>& items, int cust = 0) {
        const int order = addDocument(QStringLiteral("2"), cust ? cust : customer, QStringLiteral("OPERADOR"), 1000, 100);
        ids.clear();
        for (const Item& i : items) {
            QVariantMap row{{QStringLiteral("N_VENDAS"), order}, {QStringLiteral("TIPO"), QStringLiteral("2")},
                            {QStringLiteral("DESCRICAO"), i.descricao}, {QStringLiteral("TIPO_ITEM"), i.linha},
                            {QStringLiteral("QTDE"), i.qtde}, {QStringLiteral("QTDE_M2"), i.m2},
                            {QStringLiteral("TOTAL_VISTA"), i.total}, {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")},
                            {QStringLiteral("UM"), i.linha == QLatin1String("1") ? QStringLiteral("M2") : QStringLiteral("UN")}};
            if (!i.os.isEmpty())
                row.insert(QStringLiteral("OS"), i.os);
            ids << addRowWithKey(QStringLiteral("MOVIMENTO1"), row, QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
        }
        return order;
    }
    void setParam(const QString& column, const QString& value) {
        exec(QStringLiteral("UPDATE PARAM SET %1 = :P1").arg(column), {value});
    }
    // "&Consultar", the quote and order search closing on the order.
    void consult(int order) {
        scripted.modal().expect(QStringLiteral("F_Consped"), [this, order](QDialog&) {
            ASSERT_TRUE(order_printing::DocumentLoader(dm->IBDatabase1()).load(order));
            w->openStoredDocument(order);
        });
        click(window().BitBtn5());
    }
    void prepare() { window().GerarRomaneiodeEntrega1()->trigger(); }
    // A double click on a row of the delivery selection (rows in the order of the items).
    void mark(int row) {
        ui::DbGrid* grid = window().DBGrid6();
        doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(row, 1)).center());
    }
    void save() { click(window().BitBtn2()); }
    QStringList marks(int order) {
        return committedList(QStringLiteral("SELECT DESCRICAO, COALESCE(OS, '') FROM MOVIMENTO1 WHERE N_VENDAS = :P1 ORDER BY I_VENDAS"),
                             {order});
    }
    QStringList lines(int order) {
        return committedList(QStringLiteral("SELECT l.DESCRICAO FROM MOVENTREGA1 l JOIN MOVENTREGA m ON m.CODIGO = l.N_VENDAS "
                                            "WHERE m.N_VENDA = :P1 ORDER BY l.I_VENDAS"),
                             {order});
    }
    int manifests(int order) {
        return committedValue(QStringLiteral("SELECT COUNT(*) FROM MOVENTREGA WHERE N_VENDA = %1").arg(order)).toInt();
    }
    // A shop that sells "GRANITO PRETO" for cash, asking no work address.
    void sellGraniteForCash() {
        QString controle(42, QLatin1Char('F'));
        controle[29] = QLatin1Char('V');   // no work address asked
        exec(QStringLiteral("UPDATE PARAM SET CONTROLE = :P1"), {controle});
        exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI, PLCON) VALUES (8, 'DINHEIRO', 'X')"));
        addProduct(QStringLiteral("GRANITO PRETO"), QStringLiteral("2"), 500, 50);
    }
    // The document shown altered into an order paid in cash, and saved.
    void alterIntoCashOrder() {
        TF_Vendas& v = window();
        click(v.BitBtn4());
        click(v.RadioButton2());
        click(v.RadioButton3());
        v.ComboBox3()->setCurrentIndex(v.ComboBox3()->findText(QStringLiteral("DINHEIRO")));
        click(v.Button3());
        saveDocument();
    }
    // A quote of two granite pieces typed in, saved and altered into a cash order; returns its number.
    int newCashOrder() {
        startNewDocument(QStringLiteral("cliente bom"));
        TF_Vendas& v = window();
        v.DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
        enterItem(QStringLiteral("GRANITO"), QStringLiteral("COZINHA"), QStringLiteral("2"));
        saveDocument();
        const int order = v.Edit1()->text().toInt();
        alterIntoCashOrder();
        return order;
    }
    QList<int> ids;
};

} // namespace

TEST_F(DeliveryManifestTest, PartOfAnOrderThenTheRestMarksHeaderAndLinesAgree) {
    const int order = addOrder({{QStringLiteral("GRANITO PRETO"), QStringLiteral("1"), 1, 2.5, 500},
                                {QStringLiteral("CUBA INOX"), QStringLiteral("2"), 2, 0, 300},
                                {QStringLiteral("INSTALAÇÃO"), QStringLiteral("4"), 1, 0, 100, QStringLiteral("G")}});
    consult(order);
    TF_Vendas& v = window();
    prepare();
    EXPECT_TRUE(v.Panel18()->isVisible());
    EXPECT_EQ(vendasVariables().ModoGravacao, QStringLiteral("1"));
    EXPECT_TRUE(vendasVariables().RomaneioFinal.isEmpty());
    EXPECT_TRUE(v.RadioButton1()->isChecked());
    EXPECT_TRUE(v.RadioButton3()->isChecked());
    EXPECT_TRUE(v.BitBtn2()->isEnabled());
    EXPECT_FALSE(v.BitBtn1()->isEnabled());

    mark(0);
    // A date that is no date is refused, the focus on it to be corrected.
    replaceText(v.MaskEdit3(), QStringLiteral("31022024"));
    scripted.messages().expectMessage(QStringLiteral("Data de entrega inválida: corrija ou apague a data."));
    save();
    scripted.verify();
    EXPECT_EQ(QApplication::focusWidget(), v.MaskEdit3());
    replaceText(v.MaskEdit3(), QStringLiteral("20052024"));
    // Another workstation's manifest of the same order lands meanwhile: this one comes after it.
    exec(QStringLiteral("INSERT INTO MOVENTREGA (CODIGO, N_VENDA, SEQUENCIA, TIPO) VALUES (GEN_ID(GEN_MOVENTREGA_ID, 1), :P1, 1, '1')"),
         {order});
    save();

    const QString codigo = committedValue(QStringLiteral("SELECT MAX(CODIGO) FROM MOVENTREGA")).toString();
    EXPECT_EQ(committedList(QStringLiteral("SELECT TIPO, N_VENDA, SEQUENCIA, ORC_ORIGEM, ENTREGA, COALESCE(FINAL, '-'), NOMCLI, "
                                           "DESCONTO, USUARIO FROM MOVENTREGA WHERE CODIGO = :P1"),
                            {codigo}),
              QStringList{QStringLiteral("1|%1|2|%1/2|2024-05-20T00:00:00.000Z|-|Marmoraria Cliente Bom|100|OPERADOR").arg(order)});
    // The discount in per cent of the sales.
    EXPECT_NEAR(committedValue(QStringLiteral("SELECT MAODEOBRA FROM MOVENTREGA WHERE CODIGO = %1").arg(codigo)).toDouble(),
                100.0 / 900 * 100, 1e-9);
    EXPECT_EQ(committedList(QStringLiteral("SELECT COD_ITEM, TIPO, COND_PGTO, TIPO_ITEM, PRECO_UNIT, PRECO_VISTA, QTDE_M2, AMBIENTE "
                                           "FROM MOVENTREGA1 WHERE N_VENDAS = :P1"),
                            {codigo}),
              QStringList{QStringLiteral("%1|1|1|1|200|500|2.5|COZINHA").arg(ids[0])});
    EXPECT_EQ(marks(order), (QStringList{QStringLiteral("GRANITO PRETO|G"), QStringLiteral("CUBA INOX|"), QStringLiteral("INSTALAÇÃO|G")}));
    EXPECT_TRUE(committedValue(QStringLiteral("SELECT FINAL FROM MOVIMENTO WHERE CODIGO = %1").arg(order)).isNull());
    // The window holds no document and shows the manifest's number.
    EXPECT_TRUE(vendasVariables().ModoGravacao.isEmpty());
    EXPECT_EQ(v.Edit1()->text(), codigo);
    EXPECT_EQ(workItemCount(), 0);
    EXPECT_TRUE(v.BitBtn5()->isEnabled());
    EXPECT_FALSE(v.BitBtn2()->isEnabled());

    // The rest of the order: the order is delivered.
    consult(order);
    prepare();
    mark(1);
    save();
    EXPECT_EQ(manifests(order), 3);
    EXPECT_EQ(marks(order), (QStringList{QStringLiteral("GRANITO PRETO|G"), QStringLiteral("CUBA INOX|G"), QStringLiteral("INSTALAÇÃO|G")}));
    EXPECT_EQ(committedValue(QStringLiteral("SELECT FINAL FROM MOVIMENTO WHERE CODIGO = %1").arg(order)).toString(), QStringLiteral("1"));
    EXPECT_EQ(lines(order), (QStringList{QStringLiteral("GRANITO PRETO"), QStringLiteral("CUBA INOX")}));
}

TEST_F(DeliveryManifestTest, AFailureMidwayLeavesNothingAndTheWindowReadyToPostAgain) {
    const int order = addOrder({{QStringLiteral("GRANITO PRETO"), QStringLiteral("1"), 1, 2, 400},
                                {QStringLiteral("CUBA INOX"), QStringLiteral("2"), 1, 0, 300}});
    consult(order);
    prepare();
    click(window().BitBtn29());   // "Marcar Todos"
    // Another workstation holds the second item: the header and the lines are written before its
    // mark fails, and all of it goes back.
    auto other = t.attachAnother();
    auto holder = std::make_unique<db::Transaction>(*other);
    db::Statement hold(*holder, QStringLiteral("UPDATE MOVIMENTO1 SET DESCRICAO = DESCRICAO WHERE I_VENDAS = :I"));
    hold.bind(QStringLiteral("I"), ids[1]);
    hold.execute();
    scripted.messages().expectError(QStringLiteral("Houve erro na Gravação!"));
    save();
    EXPECT_EQ(committedCount(QStringLiteral("MOVENTREGA")), 0);
    EXPECT_EQ(committedCount(QStringLiteral("MOVENTREGA1")), 0);
    EXPECT_EQ(marks(order), (QStringList{QStringLiteral("GRANITO PRETO|"), QStringLiteral("CUBA INOX|")}));
    EXPECT_EQ(vendasVariables().ModoGravacao, QStringLiteral("1"));
    EXPECT_TRUE(window().BitBtn2()->isEnabled());
    EXPECT_TRUE(window().BitBtn7()->isEnabled());
    EXPECT_FALSE(window().Panel10()->isVisible());

    holder->rollback();
    save();
    EXPECT_EQ(lines(order), (QStringList{QStringLiteral("GRANITO PRETO"), QStringLiteral("CUBA INOX")}));
    EXPECT_EQ(committedValue(QStringLiteral("SELECT SEQUENCIA FROM MOVENTREGA WHERE N_VENDA = %1").arg(order)).toInt(), 1);
    EXPECT_EQ(committedValue(QStringLiteral("SELECT FINAL FROM MOVIMENTO WHERE CODIGO = %1").arg(order)).toString(), QStringLiteral("1"));
}

TEST_F(DeliveryManifestTest, AnItemOfNoQuantityIsRefusedNotDividedBy) {
    struct Case {
        Item item;
    };
    const Case cases[] = {{{QStringLiteral("GRANITO SEM AREA"), QStringLiteral("1"), 1, 0, 400}},
                          {{QStringLiteral("CUBA SEM QTDE"), QStringLiteral("2"), 0, 0, 300}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.descricao.toStdString());
        const int order = addOrder({c.item});
        consult(order);
        prepare();
        mark(0);
        scripted.messages().expectMessage(QStringLiteral("O item \"%1\" está com quantidade zero. Corrija o pedido antes de gerar "
                                                         "o romaneio; nada foi gravado.").arg(c.item.descricao));
        save();
        scripted.verify();
        EXPECT_EQ(manifests(order), 0);
        EXPECT_EQ(committedCount(QStringLiteral("MOVENTREGA1")), 0);
        EXPECT_EQ(marks(order), QStringList{c.item.descricao + QStringLiteral("|")});
        EXPECT_EQ(vendasVariables().ModoGravacao, QStringLiteral("1"));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento?"), ui::Button::Yes);
        click(window().BitBtn7());
    }
}

TEST_F(DeliveryManifestTest, EveryDeliveryOptionListsTheMarkedItemsOrIsRefused) {
    struct Case {
        QString entrega;
        bool panel;              // the delivery selection opens
        QStringList lines;       // empty: refused, nothing written
        QString refusal;
    };
    const QString nothing = QStringLiteral("Não existe nada a ser gravado");
    const Case cases[] = {
        // "Mod. B": every item but labour, marked or not.
        {QStringLiteral("1"), true, {QStringLiteral("GRANITO"), QStringLiteral("CUBA"), QStringLiteral("POLIMENTO")}, {}},
        // Neither model, and "Mod. C": the marked items, labour included.
        {QStringLiteral("0"), true, {QStringLiteral("GRANITO"), QStringLiteral("MÃO DE OBRA")}, {}},
        {QStringLiteral("2"), true, {QStringLiteral("GRANITO"), QStringLiteral("MÃO DE OBRA")}, {}},
        // No selection: nothing can be marked.
        {QStringLiteral("9"), false, {}, nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entrega.toStdString());
        closeWindow();
        setParam(QStringLiteral("ENTREGA"), c.entrega);
        const int order = addOrder({{QStringLiteral("GRANITO"), QStringLiteral("1"), 1, 2, 400},
                                    {QStringLiteral("CUBA"), QStringLiteral("2"), 1, 0, 300},
                                    {QStringLiteral("POLIMENTO"), QStringLiteral("3"), 1, 0, 50},
                                    {QStringLiteral("MÃO DE OBRA"), QStringLiteral("4"), 1, 0, 80}});
        consult(order);
        prepare();
        EXPECT_EQ(window().Panel18()->isVisible(), c.panel);
        EXPECT_EQ(vendasVariables().ModoGravacao, QStringLiteral("1"));
        if (c.panel) {
            mark(0);
            mark(3);
        }
        if (!c.refusal.isEmpty())
            scripted.messages().expectMessage(c.refusal);
        save();
        scripted.verify();
        EXPECT_EQ(lines(order), c.lines);
        if (c.lines.isEmpty()) {
            EXPECT_EQ(manifests(order), 0);
            scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento?"), ui::Button::Yes);
            click(window().BitBtn7());
        } else {
            // Only the marked items are delivered, whatever the manifest lists.
            EXPECT_EQ(marks(order), (QStringList{QStringLiteral("GRANITO|G"), QStringLiteral("CUBA|"), QStringLiteral("POLIMENTO|"),
                                                 QStringLiteral("MÃO DE OBRA|G")}));
        }
    }
}

TEST_F(DeliveryManifestTest, AnOrderOfInstallationOnlyGetsAManifestWithoutLines) {
    // Labour is not delivered: with "Mod. B" the manifest lists nothing, yet it is the order's
    // delivery, and the order can then be confirmed delivered.
    setParam(QStringLiteral("ENTREGA"), QStringLiteral("1"));
    const int order = addOrder({{QStringLiteral("COLOCAÇÃO DE PIA"), QStringLiteral("4"), 1, 0, 80},
                                {QStringLiteral("COLOCAÇÃO DE SOLEIRA"), QStringLiteral("4"), 2, 0, 60}});
    consult(order);
    prepare();
    ASSERT_TRUE(window().Panel18()->isVisible());
    mark(0);
    save();
    scripted.verify();
    EXPECT_EQ(manifests(order), 1);
    EXPECT_TRUE(lines(order).isEmpty());
    EXPECT_EQ(committedList(QStringLiteral("SELECT TIPO, ORC_ORIGEM FROM MOVENTREGA WHERE N_VENDA = :P1"), {order}),
              QStringList{QStringLiteral("1|%1/1").arg(order)});
    EXPECT_EQ(marks(order), (QStringList{QStringLiteral("COLOCAÇÃO DE PIA|G"), QStringLiteral("COLOCAÇÃO DE SOLEIRA|")}));
    EXPECT_TRUE(committedValue(QStringLiteral("SELECT FINAL FROM MOVIMENTO WHERE CODIGO = %1").arg(order)).isNull());

    // The rest marked on a second manifest: the order is wholly delivered.
    consult(order);
    scripted.messages().expectConfirmation(QStringLiteral("Já foi feito ordem de produção para este pedido, Deseja fazer outro?"),
                                           ui::Button::Yes);
    prepare();
    mark(1);
    save();
    scripted.verify();
    EXPECT_EQ(manifests(order), 2);
    EXPECT_EQ(committedValue(QStringLiteral("SELECT FINAL FROM MOVIMENTO WHERE CODIGO = %1").arg(order)).toString(),
              QStringLiteral("1"));
}

TEST_F(DeliveryManifestTest, PreparationChecksTheOrderTheRightAndEarlierManifests) {
    // Every item delivered: a user without right 138 is stopped.
    const int delivered = addOrder({{QStringLiteral("GRANITO"), QStringLiteral("1"), 1, 2, 400, QStringLiteral("G")}});
    consult(delivered);
    denyPositions({138});
    scripted.messages().expectMessage(QStringLiteral("Não possui itens a serem entregues"));
    prepare();
    scripted.verify();
    EXPECT_TRUE(vendasVariables().ModoGravacao.isEmpty());
    EXPECT_FALSE(window().Panel18()->isVisible());

    // With the right, a re-delivery: the manifest says the order is complete.
    grantAll();
    prepare();
    EXPECT_EQ(vendasVariables().RomaneioFinal, QStringLiteral("1"));
    scripted.messages().expectMessage(QStringLiteral("Este item já foi entregue"));
    denyPositions({138});
    mark(0);
    scripted.verify();
    grantAll();
    mark(0);   // 'G' becomes empty
    mark(0);   // and marked again
    save();
    EXPECT_EQ(committedValue(QStringLiteral("SELECT FINAL FROM MOVENTREGA WHERE N_VENDA = %1").arg(delivered)).toString(),
              QStringLiteral("1"));

    // A quote gets no manifest.
    const int quote = addDocument(QStringLiteral("1"), customer, QStringLiteral("OPERADOR"), 100);
    addRowWithKey(QStringLiteral("MOVIMENTO1"), {{QStringLiteral("N_VENDAS"), quote}, {QStringLiteral("DESCRICAO"), QStringLiteral("PIA")}},
                  QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
    consult(quote);
    scripted.messages().expectMessage(QStringLiteral("Não se trada de pedido..."));
    prepare();
    scripted.verify();
    EXPECT_TRUE(vendasVariables().ModoGravacao.isEmpty());

    // "Mod. B" asks before another manifest of an order that has one; No leaves the mode unset.
    closeWindow();
    setParam(QStringLiteral("ENTREGA"), QStringLiteral("1"));
    consult(delivered);
    grantAll();
    scripted.messages().expectConfirmation(QStringLiteral("Já foi feito ordem de produção para este pedido, Deseja fazer outro?"),
                                           ui::Button::No);
    prepare();
    scripted.verify();
    EXPECT_TRUE(vendasVariables().ModoGravacao.isEmpty());
    EXPECT_TRUE(window().BitBtn1()->isEnabled());
}

// A release waiting for production ('X') that a manifest takes is out of its line for good: the
// line adds what it took to what delivery orders took of its present round, once. A line whose round
// an earlier version began records nothing, and an item that was waiting for nothing or is knowingly
// delivered again adds nothing.
TEST_F(DeliveryManifestTest, AReleaseAManifestTakesIsAddedOnceToWhatItsLineGaveDeliveryOrders) {
    struct Line {
        Item item;
        QVariant taken, deliveredBefore;   // QTDE_SAIDA, M2_ENTREGUE
        QVariant deliveredAfter;
    };
    const QList<Line> table = {
        {{QStringLiteral("GRANITO"), QStringLiteral("1"), 1, 10, 400, QStringLiteral("X")}, 3.0, 2.0, 5.0},
        {{QStringLiteral("MARMORE"), QStringLiteral("1"), 1, 10, 400, QStringLiteral("X")}, 0.004, 0.0, 0.004},
        {{QStringLiteral("QUARTZO"), QStringLiteral("1"), 1, 10, 400, QStringLiteral("X")}, 4.0, QVariant(), QVariant()},
        {{QStringLiteral("PIA"), QStringLiteral("2"), 1, 0, 100, QStringLiteral("G")}, 1.0, 1.0, 1.0},
        {{QStringLiteral("SOLEIRA"), QStringLiteral("2"), 2, 0, 100}, 2.0, 0.0, 0.0},
    };
    QList<Item> items;
    for (const Line& l : table)
        items << l.item;
    const int order = addOrder(items);
    for (int i = 0; i < table.size(); ++i)
        exec(QStringLiteral("UPDATE MOVIMENTO1 SET QTDE_SAIDA = :P1, M2_ENTREGUE = :P2 WHERE I_VENDAS = :P3"),
             {table[i].taken, table[i].deliveredBefore, ids[i]});
    consult(order);
    grantAll();
    prepare();
    mark(3);   // the item delivered before: its mark taken off
    mark(3);   // and put back, to deliver it again
    mark(4);
    save();
    ASSERT_EQ(manifests(order), 1);
    for (int i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].item.descricao.toStdString());
        const QVariant after = committedValue(QStringLiteral("SELECT M2_ENTREGUE FROM MOVIMENTO1 WHERE I_VENDAS = %1").arg(ids[i]));
        EXPECT_EQ(after.isNull(), table[i].deliveredAfter.isNull());
        EXPECT_NEAR(after.toDouble(), table[i].deliveredAfter.toDouble(), 1e-9);
    }
    EXPECT_EQ(marks(order), (QStringList{QStringLiteral("GRANITO|G"), QStringLiteral("MARMORE|G"), QStringLiteral("QUARTZO|G"),
                                         QStringLiteral("PIA|G"), QStringLiteral("SOLEIRA|G")}));
}

// Two workstations posting manifests of one order: while the other holds the order (its manifest
// not yet committed) this one waits and, when its tries run out, writes nothing; once the other's
// manifest is committed this one takes the next number.
TEST_F(DeliveryManifestTest, ManifestsOfOneOrderTakeTheirNumbersOneAfterTheOther) {
    const int order = addOrder({{QStringLiteral("GRANITO"), QStringLiteral("1"), 1, 2, 400},
                                {QStringLiteral("CUBA"), QStringLiteral("2"), 1, 0, 300}});
    ASSERT_TRUE(order_printing::DocumentLoader(dm->IBDatabase1()).load(order));
    exec(QStringLiteral("UPDATE X_MOVITEMP SET TIPO_ITEM = 'X' WHERE USUARIO = 1 AND DESCRICAO = 'GRANITO'"));
    orders_products::ManifestDocument document;
    document.order = order;
    document.entrega = QStringLiteral("0");
    document.lineType = document.paymentCode = QStringLiteral("1");
    document.customerCode = QString::number(customer);

    auto other = t.attachAnother();
    auto theirs = std::make_unique<db::Transaction>(*other);
    {
        db::Statement lock(*theirs, QStringLiteral("SELECT CODIGO FROM MOVIMENTO WHERE CODIGO = :C WITH LOCK"));
        lock.bind(QStringLiteral("C"), order);
        lock.openCursor();
        ASSERT_TRUE(lock.fetch());
        lock.closeCursor();
        db::Statement st(*theirs, QStringLiteral("INSERT INTO MOVENTREGA (CODIGO, N_VENDA, SEQUENCIA, TIPO) "
                                                 "VALUES (GEN_ID(GEN_MOVENTREGA_ID, 1), :C, 1, '1')"));
        st.bind(QStringLiteral("C"), order);
        st.execute();
    }
    orders_products::DeliveryManifest manifest(dm->IBDatabase1(), 1);
    manifest.setLockRetry({3, 5});
    try {
        manifest.post(document);
        FAIL() << "posted while another workstation held the order";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isLockConflict());
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar o romaneio")));
    }
    EXPECT_EQ(committedCount(QStringLiteral("MOVENTREGA1")), 0);
    EXPECT_EQ(marks(order), (QStringList{QStringLiteral("GRANITO|"), QStringLiteral("CUBA|")}));

    theirs->commit();
    const orders_products::ManifestResult result = manifest.post(document);
    EXPECT_EQ(result.sequencia, 2);
    EXPECT_EQ(result.lines, 1);
    EXPECT_FALSE(result.orderDelivered);
    EXPECT_EQ(committedList(QStringLiteral("SELECT SEQUENCIA FROM MOVENTREGA WHERE N_VENDA = :P1 ORDER BY SEQUENCIA"), {order}),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

// Two workstations with one order consulted and the same item marked: the one that posts second is
// told the item went out on the other's manifest, and writes nothing.
TEST_F(DeliveryManifestTest, AnItemDeliveredAtAnotherWorkstationSinceTheConsultGoesOnNoSecondManifest) {
    const int order = addOrder({{QStringLiteral("GRANITO PRETO"), QStringLiteral("1"), 1, 2.5, 500},
                                {QStringLiteral("CUBA INOX"), QStringLiteral("2"), 2, 0, 300}});
    consult(order);
    prepare();
    mark(0);
    // The other workstation (user 2) has the order consulted with the granite marked, and posts first.
    exec(QStringLiteral("INSERT INTO X_MOVITEMP (COD1, USUARIO, I_VENDAS, DESCRICAO, LINHA, QTDE, QTDE_M2, TOTAL_VISTA, TIPO_ITEM) "
                        "SELECT GEN_ID(GEN_X_MOVITEMP_ID, 1), 2, I_VENDAS, DESCRICAO, TIPO_ITEM, QTDE, QTDE_M2, TOTAL_VISTA, "
                        "CASE WHEN I_VENDAS = :P2 THEN 'X' END FROM MOVIMENTO1 WHERE N_VENDAS = :P1"),
         {order, ids[0]});
    orders_products::ManifestDocument theirs;
    theirs.order = order;
    theirs.entrega = QStringLiteral("0");
    theirs.lineType = theirs.paymentCode = QStringLiteral("1");
    theirs.customerCode = QString::number(customer);
    auto other = t.attachAnother();
    EXPECT_EQ(orders_products::DeliveryManifest(*other, 2).post(theirs).lines, 1);

    scripted.messages().expectMessage(QStringLiteral("O item \"GRANITO PRETO\" já foi entregue em outro romaneio, gravado depois que o "
                                                     "pedido foi consultado. Consulte o pedido de novo; nada foi gravado."));
    save();
    EXPECT_EQ(manifests(order), 1);
    EXPECT_EQ(lines(order), QStringList{QStringLiteral("GRANITO PRETO")});
    EXPECT_EQ(marks(order), (QStringList{QStringLiteral("GRANITO PRETO|G"), QStringLiteral("CUBA INOX|")}));
    EXPECT_EQ(vendasVariables().ModoGravacao, QStringLiteral("1"));
    EXPECT_TRUE(window().BitBtn2()->isEnabled());
}

// A manifest prepared right after the order was posted: the work rows stand for the stored items.
TEST_F(DeliveryManifestTest, AnOrderJustPostedTakesAManifestWithoutBeingConsultedAgain) {
    sellGraniteForCash();
    const int order = newCashOrder();
    ASSERT_EQ(committedValue(QStringLiteral("SELECT TIPO FROM MOVIMENTO WHERE CODIGO = %1").arg(order)).toString(), QStringLiteral("2"));

    prepare();
    mark(0);
    save();
    EXPECT_EQ(manifests(order), 1);
    EXPECT_EQ(lines(order), QStringList{QStringLiteral("GRANITO PRETO")});
    EXPECT_EQ(marks(order), QStringList{QStringLiteral("GRANITO PRETO|G")});
}

// A copy of an order delivered whole is a new document, with nothing of it delivered: saved and
// altered into an order, it takes its manifest at once.
TEST_F(DeliveryManifestTest, ACopyOfADeliveredOrderStartsWithNothingDelivered) {
    sellGraniteForCash();
    const int order = newCashOrder();
    TF_Vendas& v = window();
    prepare();
    mark(0);
    save();
    ASSERT_EQ(marks(order), QStringList{QStringLiteral("GRANITO PRETO|G")});

    // Without right 138 a manifest is made only of items not yet delivered.
    denyPositions({138});
    consult(order);
    v.GerarumOramentoaPartirDeste1()->trigger();
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM X_MOVITEMP WHERE USUARIO = 1 AND TIPO_ITEM IS NOT NULL")).toInt(), 0);
    saveDocument();
    const int copy = v.Edit1()->text().toInt();
    ASSERT_NE(copy, order);
    alterIntoCashOrder();
    prepare();
    EXPECT_TRUE(v.Panel18()->isVisible());
    EXPECT_EQ(vendasVariables().ModoGravacao, QStringLiteral("1"));
    mark(0);
    save();
    EXPECT_EQ(manifests(copy), 1);
    EXPECT_EQ(marks(copy), QStringList{QStringLiteral("GRANITO PRETO|G")});
    EXPECT_EQ(manifests(order), 1);
}
