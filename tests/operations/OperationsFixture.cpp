/*
 * Stores orders and delivery orders in the test database and drives the order and delivery windows
 * over them. Rows go in through addRowWithKey, and the key it returns links items to their header:
 * N_VENDAS holds the order's number in MOVIMENTO1 and the delivery order's CODIGO in MOVENTREGA1.
 * The delivery window is made by the first deliveryWindow() call and shared through `delivery`
 * afterwards. A test that replaces the data module has to do so before that first call.
 */
#include "OperationsFixture.h"

#include "operations/OperationsWindows.h"
#include "operations/U_Consped_rm.h"
#include "operations/U_Vendas_rm.h"
#include "order_printing/DocumentLoader.h"
#include "orders_products/U_Vendas.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "shell/WindowRegistry.h"
#include "shell/U_DM.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QPushButton>

using namespace testsupport;

namespace operationstest {

// The buffer writes straight into `bytes`, which holds the encoded picture once save() returns.
// JPEG is lossy, so a decoded pixel may differ slightly from `colour`.
QByteArray jpegPicture(Qt::GlobalColor colour) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

OperationsFixture::OperationsFixture() { operations::registerWindows(); }

OperationsFixture::~OperationsFixture() {
    // The window goes while the base fixture's database and data module still exist; the base is
    // destroyed after this body.
    if (delivery) {
        delivery->close();
        delivery.reset();
    }
    // The registry belongs to the shell and not to the fixture, so its entries would outlast the
    // test; each name is registered again with an empty entry.
    for (const char* name : {"TF_Vendas_rm", "TF_Excluped_rm", "TF_Medicao", "TF_Impmed", "TF_Boletim"})
        shell::registerWindow(QString::fromLatin1(name), {});
}

// A `cust` of 0 stands for the fixture's own customer. The header gets value 1000 and discount 100
// whatever the items add up to, so a test can't expect the two to agree.
int OperationsFixture::addOrderWithItems(const QList<OrderItem>& list, int cust) {
    const int order = addDocument(QStringLiteral("2"), cust ? cust : customer, QStringLiteral("OPERADOR"), 1000, 100);
    // Keys of an earlier order are dropped here: a test that stores two orders must copy `items`
    // before the second call.
    items.clear();
    for (const OrderItem& i : list) {
        // The product code is taken before the key is appended, so the first item gets 100, the
        // second 101.
        QVariantMap row{{QStringLiteral("N_VENDAS"), order}, {QStringLiteral("TIPO"), QStringLiteral("2")},
                        {QStringLiteral("DESCRICAO"), i.descricao}, {QStringLiteral("TIPO_ITEM"), i.linha},
                        {QStringLiteral("QTDE"), i.qtde}, {QStringLiteral("QTDE_M2"), i.m2},
                        {QStringLiteral("TOTAL_VISTA"), i.total}, {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")},
                        {QStringLiteral("COD_PRODUTO"), QString::number(100 + items.size())},
                        {QStringLiteral("UM"), i.linha == QLatin1String("1") ? QStringLiteral("M2") : QStringLiteral("UN")}};
        // Without a mark the column is left out of the insert instead of being written as an empty
        // text.
        if (!i.os.isEmpty())
            row.insert(QStringLiteral("OS"), i.os);
        items << addRowWithKey(QStringLiteral("MOVIMENTO1"), row, QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
    }
    return order;
}

void OperationsFixture::setParam(const QString& column, const QVariant& value) {
    // A column name can't be a bound parameter, so it goes into the SQL text while the value is
    // bound. There is no WHERE: every row of PARAM takes the value.
    exec(QStringLiteral("UPDATE PARAM SET %1 = :P1").arg(column), {value});
}

int OperationsFixture::manifestFromOrderWindow(int order, const QList<int>& rows) {
    // Set up before the click, because the click is what opens the search. The script picks
    // nothing in the search's list: it loads the order itself and opens it in the order window. A
    // failed ASSERT here leaves just the lambda, and the steps after it still run.
    scripted.modal().expect(QStringLiteral("F_Consped"), [this, order](QDialog&) {
        ASSERT_TRUE(order_printing::DocumentLoader(dm->IBDatabase1()).load(order));
        w->openStoredDocument(order);
    });
    TF_Vendas& v = window();
    click(v.BitBtn5());   // "&Consultar"
    v.GerarRomaneiodeEntrega1()->trigger();
    if (rows.isEmpty()) {
        click(v.BitBtn29());   // "Marcar Todos"
    } else {
        for (int row : rows) {
            ui::DbGrid* grid = v.DBGrid6();
            // Rows count from 0, so {0, 2} marks the first and the third. visualRect answers in
            // viewport coordinates, which is why the viewport gets the double click.
            doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(row, 1)).center());
        }
    }
    click(v.BitBtn2());   // "&Gravar"
    closeWindow();
    // An order can have several delivery orders, hence the highest key. If none was committed, MAX
    // is null and the result is 0.
    return committedValue(QStringLiteral("SELECT MAX(CODIGO) FROM MOVENTREGA WHERE N_VENDA = %1").arg(order)).toInt();
}

int OperationsFixture::addDeliveryOrder(int order, int sequencia, const QVariantMap& header, const QList<QVariantMap>& itemColumns) {
    QVariantMap h{{QStringLiteral("TIPO"), QStringLiteral("1")}, {QStringLiteral("CT_ENTREGA"), QStringLiteral("0")},
                  {QStringLiteral("N_VENDA"), order}, {QStringLiteral("SEQUENCIA"), sequencia},
                  {QStringLiteral("ORC_ORIGEM"), QStringLiteral("%1/%2").arg(order).arg(sequencia)},
                  {QStringLiteral("DATA"), QDate(2024, 5, 2)}, {QStringLiteral("CODCLI"), QString::number(customer)},
                  {QStringLiteral("NOMCLI"), QStringLiteral("Marmoraria Cliente Bom")},
                  {QStringLiteral("VENDEDOR"), QStringLiteral("OPERADOR")}, {QStringLiteral("REP_COM"), QStringLiteral("OPERADOR")},
                  {QStringLiteral("USUARIO"), QStringLiteral("OPERADOR")}};
    // insert() replaces an existing key, so a caller's {TIPO: '2'} overrides the '1' above, and
    // columns not named there are added.
    for (auto it = header.cbegin(); it != header.cend(); ++it)
        h.insert(it.key(), it.value());
    const int codigo = addRowWithKey(QStringLiteral("MOVENTREGA"), h, QStringLiteral("CODIGO"), QStringLiteral("GEN_MOVENTREGA_ID"));
    // Taken by value, so that N_VENDAS can be set without touching the caller's list; the same map
    // may be given twice for two equal items.
    for (QVariantMap columns : itemColumns) {
        columns.insert(QStringLiteral("N_VENDAS"), codigo);
        addRowWithKey(QStringLiteral("MOVENTREGA1"), columns, QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVENTREGA1_ID"));
    }
    return codigo;
}

TF_Vendas_rm& OperationsFixture::deliveryWindow() {
    // Later calls return the same window with whatever it shows by then, and don't activate it
    // again.
    if (!delivery) {
        delivery = std::make_unique<TF_Vendas_rm>();
        activate(delivery.get());
        settle();
    }
    return *delivery;
}

void OperationsFixture::consultDelivery(const std::function<void(TF_Consped_rm&)>& action) {
    scripted.modal().expect(QStringLiteral("F_Consped_rm"), [action](QDialog& d) {
        auto* search = qobject_cast<TF_Consped_rm*>(&d);
        ASSERT_NE(search, nullptr);
        if (action)
            action(*search);
    });
    // This call also makes the window if the test hasn't yet, which is what gives the activate()
    // below a window to work on.
    click(deliveryWindow().BitBtn1());
    settle();
    // Back in the delivery order window, as the user is once the search has closed.
    activate(delivery.get());
}

void OperationsFixture::failInsertsOfDeliveryItemsNamedFalha() {
    // The exception comes first because the trigger names it. Items with another description, and
    // the header in MOVENTREGA, are still written normally.
    t.exec(QStringLiteral("CREATE EXCEPTION E_FALHA_ITEM 'Falha ao gravar o item'"));
    t.exec(QStringLiteral("CREATE TRIGGER T_MOVENTREGA1_FALHA FOR MOVENTREGA1 BEFORE INSERT AS BEGIN "
                          "IF (NEW.DESCRICAO = 'FALHA') THEN EXCEPTION E_FALHA_ITEM; END"));
    // The data module connects again, so that its attachment reads the new trigger.
    setDM(nullptr);
    // The old data module is destroyed by this assignment, so the global pointer was cleared
    // beforehand and is set again once the new one is in place.
    dm = std::make_unique<TDM>(t.path(), testsupport::testConnectOptions());
    setDM(dm.get());
}

} // namespace operationstest
