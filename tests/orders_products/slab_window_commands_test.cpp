// The slab order window's commands beside the document, as a user runs them: a consulted quote's
// reservation cancelled, a consulted order returned to a quote, the free-slab list of the stock
// (also open at two workstations at once) with a slab picked from it, the billing customer, the
// message watch and the rules sheet.

#include "OrderFixture.h"

#include "order_printing/U_Conspedd.h"
#include "orders_products/SlabReservation.h"
#include "orders_products/U_Vendasd.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/report/Preview.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "purchasing_stock/SlabStock.h"
#include "shell/U_DM.h"
#include "shell/WindowRegistry.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "support/QStringPrinter.h"
#include "support/ReportTexts.h"

using namespace testsupport;

namespace {

class SlabWindowCommands : public orderstest::OrderFixture {
protected:
    SlabWindowCommands() {
        exec(QStringLiteral("UPDATE PARAM SET CONTROLE = :P1"), {QStringLiteral("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFVFFFFFFF")});
        granite = addProduct(QStringLiteral("GRANITO PRETO"), QStringLiteral("1"), 80);
    }
    ~SlabWindowCommands() override {
        for (auto* w : {&sw, &second})
            if (*w) {
                (*w)->close();
                w->reset();
            }
        if (searchRegistered_)
            shell::registerWindow(QStringLiteral("TF_Conspedd"), {});
    }
    void addSlab(const QString& number, const QString& status) {
        addRowWithKey(QStringLiteral("CHAPA"),
                      {{QStringLiteral("NUMERO"), number}, {QStringLiteral("DESCRICAO"), QStringLiteral("GRANITO PRETO ") + number},
                       {QStringLiteral("COMP"), 2.0}, {QStringLiteral("ALTURA"), 1.5}, {QStringLiteral("QTDE_M2"), 3.0},
                       {QStringLiteral("VL_VENDA"), 100.0}, {QStringLiteral("MOEDA"), QStringLiteral("Real")},
                       {QStringLiteral("CODPRO"), granite}, {QStringLiteral("STATUS"), status}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_CHAPA_ID"));
    }
    QString status(const QString& number) {
        return committedValue(QStringLiteral("SELECT STATUS FROM CHAPA WHERE NUMERO = '%1'").arg(number)).toString();
    }
    // A stored slab document with one item per slab; it holds those of its slabs that are in the
    // status its type gives them (reserved by a quote, sold by an order).
    int addSlabDocument(const QString& tipo, const QStringList& slabs) {
        const int document = addDocument(tipo, customer, QStringLiteral("OPERADOR"), 100.0 * slabs.size());
        exec(QStringLiteral("UPDATE MOVIMENTO SET ID = '1' WHERE CODIGO = :P1"), {document});
        for (const QString& n : slabs) {
            addRowWithKey(QStringLiteral("MOVIMENTO1"),
                          {{QStringLiteral("N_VENDAS"), document}, {QStringLiteral("N_FABRICANTE"), n},
                           {QStringLiteral("DESCRICAO"), QStringLiteral("GRANITO PRETO")}, {QStringLiteral("TOTAL_VISTA"), 100.0},
                           {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")}},
                          QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
            exec(QStringLiteral("UPDATE CHAPA SET C_VENDA = :P1 WHERE NUMERO = :P2 AND STATUS = :P3"), {document, n, tipo});
        }
        return document;
    }
    QString holder(const QString& number) {
        return committedValue(QStringLiteral("SELECT C_VENDA FROM CHAPA WHERE NUMERO = '%1'").arg(number)).toString();
    }
    int count(const QString& table, const QString& column, int document) {
        return committedValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(table, column).arg(document)).toInt();
    }
    TF_Vendasd& slabWindow() {
        if (!sw) {
            sw = std::make_unique<TF_Vendasd>();
            activate(sw.get());
            settle();
        }
        return *sw;
    }
    // "&Consultar" closing on that document, as the search hands it over.
    void consult(int document) {
        TF_Vendasd& v = slabWindow();
        scripted.modal().expect(QStringLiteral("F_Conspedd"), [&v, document](QDialog&) { v.openStoredDocument(document); });
        click(v.BitBtn5());
    }
    // "&Consultar" with the real search (registered by the test): the orders listed, the search
    // closed on this one, which the window then holds as the search read it with its items.
    void consultWithTheSearch(TF_Vendasd& v, int document) {
        scripted.modal().expect(QStringLiteral("F_Conspedd"), [document](QDialog& d) {
            auto& search = dynamic_cast<TF_Conspedd&>(d);
            click(search.RadioButton(5));   // "Pedido"
            ASSERT_TRUE(search.Qy_Movimento().locate(QStringLiteral("CODIGO"), document));
            d.close();
        });
        click(v.BitBtn5());
        ASSERT_EQ(v.Edit1()->text(), QString::number(document));
    }
    void startSlabQuote() {
        scripted.modal().expect(QStringLiteral("F_Pesclivend"), [](QDialog& d) {
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("cliente bom"));
        });
        click(slabWindow().BitBtn1());
        slabWindow().DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
    }
    static QStringList listedSlabs(TF_Vendasd& v) {
        QStringList numbers;
        db::Query& q = *v.DBGrid2()->query();
        q.fetchAll();
        const int col = q.fieldByName(QStringLiteral("NUMERO")).index();
        for (int r = 0; r < q.rowCount(); ++r)
            numbers << q.valueAt(r, col).toString();
        return numbers;
    }

    // Two orders of two slabs each, 000000001 and 2, 000000003 and 4, with an instalment each, and
    // the order search registered for "&Consultar".
    std::pair<int, int> twoOrdersOfTwoSlabs() {
        shell::registerWindow(QStringLiteral("TF_Conspedd"), [](QWidget* owner) { return new TF_Conspedd(owner); });
        searchRegistered_ = true;
        for (const char* n : {"000000001", "000000002", "000000003", "000000004"})
            addSlab(QString::fromLatin1(n), QStringLiteral("2"));
        const int order = addSlabDocument(QStringLiteral("2"), {QStringLiteral("000000001"), QStringLiteral("000000002")});
        const int other = addSlabDocument(QStringLiteral("2"), {QStringLiteral("000000003"), QStringLiteral("000000004")});
        for (int document : {order, other})
            addInstalment(document, customer, 1, QDate(2024, 4, 1), 200);
        return {order, other};
    }
    // The slab deleted at the slab stock window.
    void deleteAtTheStock(const QString& number) {
        ASSERT_TRUE(purchasing_stock::deleteSlab(
            DM()->IBDatabase1(), committedValue(QStringLiteral("SELECT CODIGO FROM CHAPA WHERE NUMERO = '%1'").arg(number)).toInt()));
    }
    // "Retornar um Pedido para Reserva" of the consulted order, answered Yes: a quote without
    // instalments with its kept slab reserved, or refused as changed since the consult with nothing
    // written.
    void returnToReservation(TF_Vendasd& v, int order, const QString& keptSlab, bool returned) {
        scripted.messages().expectConfirmation(QStringLiteral("Deseja retornar este pedido para reserva, confirma a alteração?"),
                                               ui::Button::Yes);
        if (!returned)
            scripted.messages().expectMessage(QStringLiteral("Uma chapa deste pedido foi liberada ou excluída do estoque em outra "
                                                             "estação depois que ele foi consultado. Nada foi gravado."));
        v.RetornarumPedidoparaReserva1()->trigger();
        scripted.verify();
        EXPECT_EQ(committedValue(QStringLiteral("SELECT TIPO FROM MOVIMENTO WHERE CODIGO = %1").arg(order)).toString(),
                  returned ? QStringLiteral("1") : QStringLiteral("2"));
        EXPECT_EQ(count(QStringLiteral("CONTASR"), QStringLiteral("C_VENDA"), order), returned ? 0 : 1);
        EXPECT_EQ(status(keptSlab), returned ? QStringLiteral("1") : QStringLiteral("2"));
    }

    int granite = 0;
    bool searchRegistered_ = false;
    std::unique_ptr<TF_Vendasd> sw, second;
};

} // namespace

TEST_F(SlabWindowCommands, ACancelledReservationFreesItsOwnReservedSlabsAndOnlyThem) {
    for (const char* n : {"000000001", "000000002", "000000003"})
        addSlab(QString::fromLatin1(n), QStringLiteral("1"));
    addSlab(QStringLiteral("000000004"), QStringLiteral("2"));
    const int quote = addSlabDocument(QStringLiteral("1"), {QStringLiteral("000000001"), QStringLiteral("000000002"),
                                                            QStringLiteral("000000004")});   // 4 was sold since by another order
    const int other = addSlabDocument(QStringLiteral("1"), {QStringLiteral("000000003")});
    const int order = addSlabDocument(QStringLiteral("2"), {QStringLiteral("000000004")});
    TF_Vendasd& v = slabWindow();

    // Only on a consulted document, only a quote, only on Yes.
    scripted.messages().expectMessage(QStringLiteral("Consulte a reserva gravada (\"&Consultar\") para cancelá-la."));
    v.CancelarReserva1()->trigger();
    consult(order);
    scripted.messages().expectMessage(QStringLiteral("Nao se trata de reserva, operação não realizada"));
    v.CancelarReserva1()->trigger();
    consult(quote);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento desta reserva?"), ui::Button::No);
    v.CancelarReserva1()->trigger();
    EXPECT_EQ(count(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), quote), 1);
    EXPECT_EQ(status(QStringLiteral("000000001")), QStringLiteral("1"));

    scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento desta reserva?"), ui::Button::Yes);
    v.CancelarReserva1()->trigger();
    EXPECT_EQ(count(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), quote), 0);
    EXPECT_EQ(count(QStringLiteral("MOVIMENTO1"), QStringLiteral("N_VENDAS"), quote), 0);
    const QStringList after{status(QStringLiteral("000000001")), status(QStringLiteral("000000002")),
                            status(QStringLiteral("000000003")), status(QStringLiteral("000000004"))};
    EXPECT_EQ(after, (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(count(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), other), 1);
    // The window is idle again.
    EXPECT_TRUE(v.Edit1()->text().isEmpty());
    EXPECT_TRUE(v.BitBtn1()->isEnabled());
    EXPECT_FALSE(v.BitBtn4()->isEnabled());
    EXPECT_EQ(workItemCount(), 0);
}

TEST_F(SlabWindowCommands, CancellingAReservationNeedsItsRight) {
    addSlab(QStringLiteral("000000001"), QStringLiteral("1"));
    const int quote = addSlabDocument(QStringLiteral("1"), {QStringLiteral("000000001")});
    denyPositions({51});
    consult(quote);
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
    slabWindow().CancelarReserva1()->trigger();
    EXPECT_EQ(count(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), quote), 1);
    EXPECT_EQ(status(QStringLiteral("000000001")), QStringLiteral("1"));
}

TEST_F(SlabWindowCommands, AnOrderReturnedToReservationLeavesNoReceivableNorCommissionAndReservesItsSlabs) {
    addSlab(QStringLiteral("000000001"), QStringLiteral("2"));
    addSlab(QStringLiteral("000000002"), QStringLiteral("2"));
    const int order = addSlabDocument(QStringLiteral("2"), {QStringLiteral("000000001"), QStringLiteral("000000002")});
    addInstalment(order, customer, 1, QDate(2024, 4, 1), 100);
    addInstalment(order, customer, 2, QDate(2024, 5, 1), 100);
    for (const char* table : {"COMISSOES", "COMIARQ"})
        exec(QStringLiteral("INSERT INTO %1 (CODIGO, C_VENDA, TIPO, VALOR) VALUES (1, :P1, '2', 200)").arg(QString::fromLatin1(table)), {order});
    TF_Vendasd& v = slabWindow();

    denyPositions({139});
    consult(order);
    scripted.messages().expectMessage(QStringLiteral("Usuario Não Autorizado"));
    v.RetornarumPedidoparaReserva1()->trigger();
    grantAll();
    scripted.messages().expectConfirmation(QStringLiteral("Deseja retornar este pedido para reserva, confirma a alteração?"),
                                           ui::Button::No);
    v.RetornarumPedidoparaReserva1()->trigger();
    EXPECT_EQ(count(QStringLiteral("CONTASR"), QStringLiteral("C_VENDA"), order), 2);

    scripted.messages().expectConfirmation(QStringLiteral("Deseja retornar este pedido para reserva, confirma a alteração?"),
                                           ui::Button::Yes);
    v.RetornarumPedidoparaReserva1()->trigger();
    for (const char* table : {"CONTASR", "COMISSOES", "COMIARQ"})
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("C_VENDA"), order), 0) << table;
    EXPECT_EQ(status(QStringLiteral("000000001")), QStringLiteral("1"));
    EXPECT_EQ(status(QStringLiteral("000000002")), QStringLiteral("1"));
    EXPECT_EQ(committedValue(QStringLiteral("SELECT TIPO FROM MOVIMENTO WHERE CODIGO = %1").arg(order)).toString(), QStringLiteral("1"));
    // The window stays on it, now a quote that can be altered.
    EXPECT_EQ(v.Edit1()->text(), QString::number(order));
    EXPECT_TRUE(v.RadioButton1()->isChecked());
    EXPECT_EQ(count(QStringLiteral("MOVIMENTO1"), QStringLiteral("N_VENDAS"), order), 2);
}

TEST_F(SlabWindowCommands, AnOrderIsNotReturnedWhenASlabItSoldWasFreedOrDeletedAtAnotherWorkstation) {
    // After the order was consulted, another workstation frees its second slab in the stock, or
    // deletes it: the quote would claim a slab it does not hold, so nothing is written.
    const char* const changes[] = {"UPDATE CHAPA SET STATUS = '0' WHERE NUMERO = '000000002'",
                                   "DELETE FROM CHAPA WHERE NUMERO = '000000002'"};
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        exec(QStringLiteral("DELETE FROM CHAPA"));
        addSlab(QStringLiteral("000000001"), QStringLiteral("2"));
        addSlab(QStringLiteral("000000002"), QStringLiteral("2"));
        const int order = addSlabDocument(QStringLiteral("2"), {QStringLiteral("000000001"), QStringLiteral("000000002")});
        addInstalment(order, customer, 1, QDate(2024, 4, 1), 200);
        exec(QStringLiteral("INSERT INTO COMISSOES (CODIGO, C_VENDA, TIPO, VALOR) VALUES (:P1, :P1, '2', 200)"), {order});
        consult(order);
        exec(QString::fromLatin1(change));

        scripted.messages().expectConfirmation(QStringLiteral("Deseja retornar este pedido para reserva, confirma a alteração?"),
                                               ui::Button::Yes);
        scripted.messages().expectMessage(QStringLiteral("Uma chapa deste pedido foi liberada ou excluída do estoque em outra "
                                                         "estação depois que ele foi consultado. Nada foi gravado."));
        slabWindow().RetornarumPedidoparaReserva1()->trigger();
        scripted.verify();
        EXPECT_EQ(count(QStringLiteral("CONTASR"), QStringLiteral("C_VENDA"), order), 1);
        EXPECT_EQ(count(QStringLiteral("COMISSOES"), QStringLiteral("C_VENDA"), order), 1);
        EXPECT_EQ(status(QStringLiteral("000000001")), QStringLiteral("2"));
        EXPECT_EQ(committedValue(QStringLiteral("SELECT TIPO FROM MOVIMENTO WHERE CODIGO = %1").arg(order)).toString(),
                  QStringLiteral("2"));
    }
}

// An order sold two slabs; one of them was deleted at the slab stock window before the order was
// consulted: nothing changed since the consult, so the return leaves that slab aside, reserves the
// other, and the quote it became saves at once. A slab deleted after the consult is a change since
// then: refused, nothing written.
TEST_F(SlabWindowCommands, AnOrderWhoseSlabWasDeletedBeforeItWasConsultedGoesBackToReservation) {
    const auto [order, other] = twoOrdersOfTwoSlabs();
    // Each slab of 1 m2 at 100,00, as the posting stores it.
    exec(QStringLiteral("UPDATE MOVIMENTO1 SET TIPO_ITEM = '1', UN = 'M2', QTDE = 1, COMPRIMENTO = 1, LARGURA = 1, PRECO_UNIT = 100, "
                        "QTDE_M2 = 1 WHERE N_VENDAS = :P1"),
         {order});
    TF_Vendasd& v = slabWindow();

    deleteAtTheStock(QStringLiteral("000000002"));
    consultWithTheSearch(v, order);
    returnToReservation(v, order, QStringLiteral("000000001"), true);
    EXPECT_EQ(holder(QStringLiteral("000000001")), QString::number(order));
    EXPECT_TRUE(v.RadioButton1()->isChecked());
    // Altered and saved as the quote it became, the slab still left aside.
    click(v.BitBtn4());
    ASSERT_EQ(orders_products::vendasdVariables().ModoDocumento, QStringLiteral("2"));
    scripted.messages().expectConfirmation(QStringLiteral("20 dias, Confirma Este prazo para entrega?"), ui::Button::Yes);
    click(v.BitBtn2());
    scripted.verify();
    EXPECT_TRUE(orders_products::vendasdVariables().ModoDocumento.isEmpty());
    EXPECT_EQ(status(QStringLiteral("000000001")), QStringLiteral("1"));

    consultWithTheSearch(v, other);
    deleteAtTheStock(QStringLiteral("000000004"));
    returnToReservation(v, other, QStringLiteral("000000003"), false);
}

// The same after the order's payment is redone ("A Vista", "DINHEIRO") and saved: the save knows the
// slab deleted before the consult is still missing, so the return goes through; a slab freed at the
// stock after that save is a change since, and the return is refused with nothing written.
TEST_F(SlabWindowCommands, AfterAPaymentRedoOnlyASlabFreedSinceRefusesTheReturnToReservation) {
    exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI, PLCON) VALUES (8, 'DINHEIRO', 'X')"));
    const auto [order, other] = twoOrdersOfTwoSlabs();
    TF_Vendasd& v = slabWindow();
    auto redoPaymentInCash = [&] {
        scripted.messages().expectConfirmation(QStringLiteral("Alterar forma de pagamento, confirma a alteração?"), ui::Button::Yes);
        v.Refazerformadepagamento1()->trigger();
        ASSERT_EQ(orders_products::vendasdVariables().ModoDocumento, QStringLiteral("3"));
        click(v.RadioButton3());
        v.ComboBox3()->setCurrentIndex(v.ComboBox3()->findText(QStringLiteral("DINHEIRO")));
        click(v.Button3());
        scripted.messages().expectConfirmation(QStringLiteral("20 dias, Confirma Este prazo para entrega?"), ui::Button::Yes);
        click(v.BitBtn2());
        scripted.verify();
        ASSERT_TRUE(orders_products::vendasdVariables().ModoDocumento.isEmpty());
        EXPECT_EQ(committedValue(QStringLiteral("SELECT TIPO_V FROM MOVIMENTO WHERE CODIGO = %1").arg(v.Edit1()->text())).toString(),
                  QStringLiteral("1"));
    };

    deleteAtTheStock(QStringLiteral("000000002"));
    consultWithTheSearch(v, order);
    redoPaymentInCash();
    returnToReservation(v, order, QStringLiteral("000000001"), true);

    consultWithTheSearch(v, other);
    redoPaymentInCash();
    exec(QStringLiteral("UPDATE CHAPA SET STATUS = '0', C_VENDA = NULL WHERE NUMERO = '000000004'"));
    returnToReservation(v, other, QStringLiteral("000000003"), false);
}

// On a consulted quote the return changes no document and says nothing: the quote's slabs are
// reserved by it (its own stay so, one freed at the stock is taken again), a slab another quote
// reserved since stays that quote's.
TEST_F(SlabWindowCommands, AQuoteReturnedToReservationReservesItsOwnSlabsWithoutAWord) {
    for (const char* n : {"000000001", "000000002", "000000003"})
        addSlab(QString::fromLatin1(n), QStringLiteral("1"));
    const int quote = addSlabDocument(QStringLiteral("1"), {QStringLiteral("000000001"), QStringLiteral("000000002"),
                                                            QStringLiteral("000000003")});
    // At the stock, slab 2 is freed, and slab 3 freed and reserved by another quote.
    exec(QStringLiteral("UPDATE CHAPA SET STATUS = '0', C_VENDA = NULL WHERE NUMERO IN ('000000002', '000000003')"));
    const int other = addSlabDocument(QStringLiteral("1"), {QStringLiteral("000000003")});
    exec(QStringLiteral("UPDATE CHAPA SET STATUS = '1', C_VENDA = :P1 WHERE NUMERO = '000000003'"), {other});
    consult(quote);

    scripted.messages().expectConfirmation(QStringLiteral("Deseja retornar este pedido para reserva, confirma a alteração?"),
                                           ui::Button::Yes);
    slabWindow().RetornarumPedidoparaReserva1()->trigger();
    scripted.verify();
    EXPECT_EQ(committedValue(QStringLiteral("SELECT TIPO FROM MOVIMENTO WHERE CODIGO = %1").arg(quote)).toString(), QStringLiteral("1"));
    for (const char* n : {"000000001", "000000002"}) {
        EXPECT_EQ(status(QString::fromLatin1(n)), QStringLiteral("1")) << n;
        EXPECT_EQ(holder(QString::fromLatin1(n)), QString::number(quote)) << n;
    }
    EXPECT_EQ(status(QStringLiteral("000000003")), QStringLiteral("1"));
    EXPECT_EQ(holder(QStringLiteral("000000003")), QString::number(other));
    EXPECT_EQ(count(QStringLiteral("MOVIMENTO1"), QStringLiteral("N_VENDAS"), quote), 3);
    EXPECT_TRUE(slabWindow().RadioButton1()->isChecked());
}

TEST_F(SlabWindowCommands, AnOrderWithAnInstalmentPaidIsNotReturned) {
    addSlab(QStringLiteral("000000001"), QStringLiteral("2"));
    const int order = addSlabDocument(QStringLiteral("2"), {QStringLiteral("000000001")});
    addInstalment(order, customer, 1, QDate(2024, 4, 1), 100, 30);
    consult(order);
    scripted.messages().expectMessage(QStringLiteral("Possui pagamento, esta operação não pode ser ralizada"));
    slabWindow().RetornarumPedidoparaReserva1()->trigger();
    EXPECT_EQ(count(QStringLiteral("CONTASR"), QStringLiteral("C_VENDA"), order), 1);
    EXPECT_EQ(status(QStringLiteral("000000001")), QStringLiteral("2"));

    // A payment that lands after the question is seen inside the return's own transaction.
    const int unpaid = addSlabDocument(QStringLiteral("2"), {});
    addInstalment(unpaid, customer, 1, QDate(2024, 4, 1), 100);
    exec(QStringLiteral("UPDATE CONTASR SET VALOR_PG = 100 WHERE C_VENDA = :P1"), {unpaid});
    EXPECT_EQ(orders_products::returnToReservation(DM()->IBDatabase1(), unpaid), orders_products::ReservationOutcome::Paid);
    EXPECT_EQ(count(QStringLiteral("CONTASR"), QStringLiteral("C_VENDA"), unpaid), 1);
    EXPECT_EQ(committedValue(QStringLiteral("SELECT TIPO FROM MOVIMENTO WHERE CODIGO = %1").arg(unpaid)).toString(), QStringLiteral("2"));
}

// An order with an instalment settled by its discount alone is not returned to reservation: saved
// again as an order it would bill that instalment again in full. Refused with the instalment named,
// also inside the return's own transaction when the write-off lands after the question.
TEST_F(SlabWindowCommands, AnOrderWithAnInstalmentWrittenOffIsNotReturned) {
    addSlab(QStringLiteral("000000001"), QStringLiteral("2"));
    const int order = addSlabDocument(QStringLiteral("2"), {QStringLiteral("000000001")});
    addInstalment(order, customer, 1, QDate(2024, 4, 1), 100);
    exec(QStringLiteral("UPDATE CONTASR SET HIST_PGTO = '1', CARTORIO = 100, TIPO = '2' WHERE C_VENDA = :P1"), {order});
    consult(order);
    scripted.messages().expectMessage(QStringLiteral(
        "Possui parcela baixada ou com desconto sem recebimento (vencimento 01/04/2024, valor 100,00, desconto 100,00). Esta "
        "operação não pode ser realizada: a parcela seria lançada de novo pelo valor inteiro. Estorne antes a baixa ou retire o "
        "desconto no Recebimento de Contas."));
    slabWindow().RetornarumPedidoparaReserva1()->trigger();
    scripted.verify();
    EXPECT_EQ(orders_products::returnToReservation(DM()->IBDatabase1(), order), orders_products::ReservationOutcome::WrittenOff);
    EXPECT_EQ(count(QStringLiteral("CONTASR"), QStringLiteral("C_VENDA"), order), 1);
    EXPECT_EQ(status(QStringLiteral("000000001")), QStringLiteral("2"));
    EXPECT_EQ(committedValue(QStringLiteral("SELECT TIPO FROM MOVIMENTO WHERE CODIGO = %1").arg(order)).toString(), QStringLiteral("2"));
}

TEST_F(SlabWindowCommands, TwoWorkstationsListTheFreeSlabsAtOnceAndAPickedSlabLeavesTheList) {
    addSlab(QStringLiteral("000000001"), QStringLiteral("0"));
    addSlab(QStringLiteral("000000002"), QStringLiteral("0"));
    addSlab(QStringLiteral("000000003"), QStringLiteral("1"));
    TF_Vendasd& v = slabWindow();
    second = std::make_unique<TF_Vendasd>();
    activate(second.get());
    for (TF_Vendasd* w : {&v, second.get()})
        click(w->BitBtn14());
    for (TF_Vendasd* w : {&v, second.get()}) {
        EXPECT_TRUE(w->Panel9()->isVisible());
        EXPECT_EQ(listedSlabs(*w), (QStringList{QStringLiteral("000000001"), QStringLiteral("000000002")}));
    }
    click(v.BitBtn14());   // pressed again: the open list stays
    EXPECT_EQ(listedSlabs(v).size(), 2);

    // Picked into a new quote: written as an item, gone from the list.
    activate(&v);
    startSlabQuote();
    ASSERT_TRUE(v.DBGrid2()->query()->locate(QStringLiteral("NUMERO"), QStringLiteral("000000001")));
    v.DBGrid2DblClick();
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM X_MOVITEMP WHERE USUARIO = 1 AND N_FABRICANTE = '000000001'")).toInt(), 1);
    EXPECT_EQ(listedSlabs(v), (QStringList{QStringLiteral("000000002")}));
    // By code every slab is listed, reserved ones too; by description only the free ones.
    const QString reservedCode = committedValue(QStringLiteral("SELECT CODIGO FROM CHAPA WHERE NUMERO = '000000003'")).toString();
    typeText(v.Edit11(), reservedCode);
    EXPECT_TRUE(listedSlabs(v).contains(QStringLiteral("000000003")));
    typeText(v.Edit12(), QStringLiteral("zz"));
    EXPECT_TRUE(saysNothingFound(&v));
    // Closed and opened again, every free slab is there again: nothing was saved.
    click(v.BitBtn17());
    EXPECT_FALSE(v.Panel9()->isVisible());
    click(v.BitBtn14());
    EXPECT_EQ(listedSlabs(v), (QStringList{QStringLiteral("000000001"), QStringLiteral("000000002")}));

    denyPositions({88});
    click(v.BitBtn17());
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
    click(v.BitBtn14());
    EXPECT_FALSE(v.Panel9()->isVisible());
}

// The searches of the list look for what is typed anywhere in their column: each takes no more
// than the column holds with a "%" on either side, so every key typed finds or finds nothing.
TEST_F(SlabWindowCommands, TheListsSearchesTakeWhatTheirColumnsHoldBesideTheirWildcards) {
    addSlab(QStringLiteral("000000001"), QStringLiteral("0"));
    TF_Vendasd& v = slabWindow();
    click(v.BitBtn14());
    const QString code = committedValue(QStringLiteral("SELECT CODIGO FROM CHAPA WHERE NUMERO = '000000001'")).toString();
    typeText(v.Edit11(), code);
    EXPECT_EQ(listedSlabs(v), QStringList{QStringLiteral("000000001")});
    struct Case {
        ui::Edit* box;
        QString typed;
        int kept;
    };
    const Case cases[] = {{v.Edit11(), QStringLiteral("12345678901"), 9}, {v.Edit12(), QString(61, QLatin1Char('G')), 58}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        c.box->clear();
        typeText(c.box, c.typed);   // an unexpected message (the database refusing a key) fails the test
        EXPECT_EQ(c.box->text(), c.typed.left(c.kept));
        EXPECT_TRUE(saysNothingFound(&v));
    }
}

TEST_F(SlabWindowCommands, ThePopUpMenuListsItsEntriesInTheirOrder) {
    exec(QStringLiteral("UPDATE PARAM SET ROMANEIO = '1'"));   // the manifest entry shown
    TF_Vendasd& v = slabWindow();
    v.PopupMenu1()->aboutToShow();
    QStringList entries;
    for (const QAction* a : v.PopupMenu1()->actions())
        if (!a->isSeparator() && a->isVisible())
            entries << a->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Cadastro de Clientes"), QStringLiteral("Mensagem Interna"),
                                    QStringLiteral("Efetuar (Desconto/Acréscimo)  para Todos o  Itens do Orçamento"),
                                    QStringLiteral("Normas para entrega do material"), QStringLiteral("Situação Financeira"),
                                    QStringLiteral("Refazer forma de pagamento"), QStringLiteral("Gerar/Consultar Endereço de Cobrança"),
                                    QStringLiteral("Impressão do Resumo Completo"), QStringLiteral("Impressão do Resumo Simples"),
                                    QStringLiteral("Impressão do Romaneio de Entrega"), QStringLiteral("Cancelar Reserva"),
                                    QStringLiteral("Retornar um Pedido para Reserva")}));
}

TEST_F(SlabWindowCommands, TheBillingCustomerIsStoredOnlyOnAConsultedDocument) {
    const int quote = addSlabDocument(QStringLiteral("1"), {});
    TF_Vendasd& v = slabWindow();
    const QString consultFirst = QStringLiteral("Consulte o orçamento ou pedido antes de informar o endereço de cobrança.");
    scripted.messages().expectMessage(consultFirst);
    v.GerarEndereodeCobrana1()->trigger();
    EXPECT_FALSE(v.Panel16()->isVisible());

    consult(quote);
    v.GerarEndereodeCobrana1()->trigger();
    EXPECT_TRUE(v.Panel16()->isVisible());
    EXPECT_TRUE(v.Label78()->text().isEmpty());
    scripted.modal().expect(QStringLiteral("F_Pescliven1"), [](QDialog& d) {
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("cliente bom"));
    });
    click(v.SpeedButton7());
    EXPECT_EQ(v.Label78()->text(), QString::number(customer));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma gravar este endereço de cobrança?"), ui::Button::Yes);
    click(v.BitBtn27());
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COD_COLO FROM MOVIMENTO WHERE CODIGO = %1").arg(quote)).toInt(), customer);
}

TEST_F(SlabWindowCommands, TheMessageWatchAndTheRulesSheetWorkAsInTheProductsWindow) {
    TF_Vendasd& v = slabWindow();
    EXPECT_TRUE(v.Timer1()->isActive());
    EXPECT_FALSE(v.SpeedButton2()->isVisible());
    exec(QStringLiteral("INSERT INTO AGENDA_I (CODIGO, ORIGEM, DESTINO, MENSAGEM) VALUES (2, '00002', '00001', 'medir a obra')"));
    v.Timer1Timer();
    EXPECT_TRUE(v.SpeedButton2()->isVisible());

    startSlabQuote();
    report::Document doc;
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    v.Normasparaexecu1()->trigger();
    ASSERT_GE(doc.pageCount(), 1);
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRNumero")).value(0), QStringLiteral("Numero.: ") + v.Edit1()->text());
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRCliente")).value(0), QStringLiteral("Nome do Cliente: ") + v.Edit2()->text());
    v.close();
    EXPECT_FALSE(v.Timer1()->isActive());
}
