// A stored document saved again from a window that consulted it before another workstation saved
// or rewrote it: whatever the window did meanwhile (the billing customer stored, the date changed
// or an order item's product exchanged in a search), the save finds the document changed since and
// writes nothing. The same commands with no other workstation in between still save.

#include "OrderFixture.h"
#include "SecondStation.h"

#include "order_printing/OrderPrintingWindows.h"
#include "order_printing/U_Consped.h"
#include "order_printing/U_Conspedd.h"
#include "orders_products/U_Vendas.h"
#include "orders_products/U_Vendasd.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "shell/TREdit.h"
#include "shell/WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using orders_products::vendasdVariables;
using orders_products::vendasVariables;

namespace {

const QString kChanged = QStringLiteral("O documento %1 foi alterado em outra estação depois de ser consultado aqui. Nada foi "
                                        "gravado. Consulte novamente.");

class StaleWindow : public orderstest::OrderFixture {
protected:
    StaleWindow() {
        // The real searches: closing one is the consult.
        order_printing::registerWindows();
        QString controle(42, QLatin1Char('F'));
        controle[29] = QLatin1Char('V');   // orders without a work address
        exec(QStringLiteral("UPDATE PARAM SET CONTROLE = :P1, LIMITE_C5 = 50"), {controle});
        exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI, PLCON) VALUES (8, 'DINHEIRO', 'X')"));
        basin = addProduct(QStringLiteral("CUBA INOX"), QStringLiteral("2"), 500, 50);
        sink = addProduct(QStringLiteral("CUBA LOUCA"), QStringLiteral("2"), 500, 50);
        granite = addProduct(QStringLiteral("GRANITO PRETO"), QStringLiteral("1"), 100, 0);
        shell::LoggedUser other = shell::currentUser();
        other.codigo = QStringLiteral("00002");
        other.nome = QStringLiteral("BEATRIZ");
        other.master = QStringLiteral("S");   // exchanges an order item's product
        station = std::make_unique<orderstest::SecondStation>(t.path(), other);
        becomeAdministrator();
    }
    ~StaleWindow() override {
        if (slabs) {
            slabs->close();
            slabs.reset();
        }
        station.reset();
        shell::registerWindow(QStringLiteral("TF_Consped"), {});
        shell::registerWindow(QStringLiteral("TF_Conspedd"), {});
    }

    TF_Vendasd& slabWindow() {
        if (!slabs) {
            slabs = std::make_unique<TF_Vendasd>();
            activate(slabs.get());
            settle();
        }
        return *slabs;
    }

    // ---- the searches, as a user works in them

    // The document's row clicked in the list of a type: "Todos" (6) or "Pedido" (5).
    static void chooseDocument(TF_Consped& search, int document, int type = 6) {
        click(search.RadioButton(type));
        db::Query& list = search.Qy_Movimento();
        list.fetchAll();
        const int column = list.fieldByName(QStringLiteral("CODIGO")).index();
        for (int row = 0; row < list.rowCount(); ++row)
            if (list.valueAt(row, column).toInt() == document) {
                clickRow(search.EvDBGrid3D1(), row);
                return;
            }
        ADD_FAILURE() << "document " << document << " is not listed";
    }
    // "&Consultar" of an order window: its search opened, the document chosen, what the test does
    // in the search, "&Retornar".
    void consult(QPushButton* consultar, const QString& search, int document,
                 const std::function<void(TF_Consped&)>& inSearch = {}) {
        scripted.modal().expect(search, [document, inSearch](QDialog& d) {
            auto& s = dynamic_cast<TF_Consped&>(d);
            chooseDocument(s, document);
            if (inSearch)
                inSearch(s);
            click(s.BitBtn(1));
        });
        click(consultar);
        scripted.verify();
    }
    // "Alterar Data de Pedido/Orçamento" of the slab search, the new date typed and confirmed.
    void changeDate(TF_Consped& search, const QDate& date) {
        auto& s = dynamic_cast<TF_Conspedd&>(search);
        s.AlterarData1()->trigger();
        replaceText(s.MaskEdit4(), date.toString(QStringLiteral("ddMMyyyy")));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma esta alteração?"), ui::Button::Yes);
        click(s.BitBtn9());
        scripted.verify();
        click(s.BitBtn10());
    }
    // "Alterar Pedido" of the search on the order's first item: its product exchanged for the sink.
    void exchangeFirstItem(TF_Consped& s, int order) {
        chooseDocument(s, order, 5);   // "Pedido" offers the exchange
        clickRow(s.DBGrid2(), 0);
        s.AlterarPedido1()->trigger();
        ASSERT_TRUE(s.Panel3()->isVisible());
        typeText(s.Edit(6), QString::number(sink));
        typeText(s.Edit(7), QStringLiteral("CUBA LOUCA"));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma esta alteração?"), ui::Button::Yes);
        click(s.BitBtn(6));
        click(s.BitBtn(7));
    }

    // ---- the products order window

    // A quote of two basins (1.000,00) written and saved in the window, which stays on it.
    int saveBasinQuote(TF_Vendas& v) {
        scripted.modal().expect(QStringLiteral("F_Pescliven"), [](QDialog& d) {
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("cliente bom"));
        });
        click(v.BitBtn1());
        v.DBLookupComboBox1()->setKeyValue(QStringLiteral("OPERADOR"));
        scripted.modal().expect(QStringLiteral("F_Pespro"), [](QDialog& d) {
            click(d.findChild<QRadioButton*>(QStringLiteral("RadioButton4")));
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), QStringLiteral("CUBA INOX"));
        });
        click(v.cmdNovo());
        replaceText(v.Edit15(), QStringLiteral("COZINHA"));
        replaceText(v.RealEdit1(), QStringLiteral("2"));
        focus(v.RealEdit4());
        click(v.BitBtn13());
        save(v, 0);
        return v.Edit1()->text().toInt();
    }
    // "&Gravar" of an order window and its answer: the document saved once the window's question
    // is answered Yes, or refused as changed since the consult with nothing written, the edit then
    // abandoned.
    void save(orders_products::OrderWindowBase& v, int document, bool refused = false,
              const QString& question = QStringLiteral("Confirma a Gravação?")) {
        const QStringList was = stored(document);
        if (refused)
            scripted.messages().expectMessage(kChanged.arg(document));
        else
            scripted.messages().expectConfirmation(question, ui::Button::Yes);
        click(v.BitBtn2());
        scripted.verify();
        EXPECT_EQ(v.BitBtn1()->isEnabled(), !refused);   // "&Novo": no document in edit
        if (!refused)
            return;
        EXPECT_EQ(stored(document), was);
        scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento?"), ui::Button::Yes);
        click(v.BitBtn7());
    }
    // "A Vista", the cash form chosen, "OK".
    static void payCash(orders_products::OrderWindowBase& v) {
        click(v.RadioButton3());
        v.ComboBox3()->setCurrentIndex(v.ComboBox3()->findText(QStringLiteral("DINHEIRO")));
        click(v.Button3());
    }
    // "Al&terar", "Pedido", "A Vista".
    static void alterIntoCashOrder(orders_products::OrderWindowBase& v) {
        click(v.BitBtn4());
        click(v.RadioButton2());
        payCash(v);
    }
    // "Refazer forma de pagamento" of the consulted order, paid "A Vista".
    void redoPaymentInCash(TF_Vendas& v) {
        scripted.messages().expectConfirmation(QStringLiteral("Alterar forma de pagamento, confirma a alteração?"), ui::Button::Yes);
        v.Refazerformadepagamento1()->trigger();
        ASSERT_EQ(vendasVariables().ModoDocumento, QStringLiteral("3"));
        click(v.RadioButton4());   // "A Prazo" first: the cash form is chosen again
        payCash(v);
    }
    // "Gerar/Consultar Endereço de Cobrança": the customer chosen in its search and stored.
    void storeBillingCustomer(orders_products::OrderWindowBase& v, const QString& search) {
        v.GerarEndereodeCobrana1()->trigger();
        ASSERT_TRUE(v.Panel16()->isVisible());
        scripted.modal().expect(search, [](QDialog& d) {
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("cliente bom"));
        });
        click(v.SpeedButton7());
        scripted.messages().expectConfirmation(QStringLiteral("Confirma gravar este endereço de cobrança?"), ui::Button::Yes);
        click(v.BitBtn27());
        scripted.verify();
        click(v.BitBtn26());
    }

    // ---- the slab order window

    // A stored slab quote of two reserved slabs (3 m2 at 100,00 each), numbered from `first`; or an
    // order that sold them. The document holds its slabs.
    int addSlabQuote(int first, bool order = false) {
        const int document = addDocument(order ? QStringLiteral("2") : QStringLiteral("1"), customer, QStringLiteral("OPERADOR"), 600);
        exec(QStringLiteral("UPDATE MOVIMENTO SET ID = '1' WHERE CODIGO = :P1"), {document});
        for (const QString& number : {text::zeroPad(first, 9), text::zeroPad(first + 1, 9)}) {
            addRowWithKey(QStringLiteral("CHAPA"),
                          {{QStringLiteral("NUMERO"), number}, {QStringLiteral("DESCRICAO"), QStringLiteral("GRANITO PRETO")},
                           {QStringLiteral("COMP"), 2.0}, {QStringLiteral("ALTURA"), 1.5}, {QStringLiteral("QTDE_M2"), 3.0},
                           {QStringLiteral("VL_VENDA"), 100.0}, {QStringLiteral("MOEDA"), QStringLiteral("Real")},
                           {QStringLiteral("CODPRO"), granite}, {QStringLiteral("STATUS"), order ? QStringLiteral("2") : QStringLiteral("1")},
                           {QStringLiteral("C_VENDA"), document}},
                          QStringLiteral("CODIGO"), QStringLiteral("GEN_CHAPA_ID"));
            addRowWithKey(QStringLiteral("MOVIMENTO1"),
                          {{QStringLiteral("N_VENDAS"), document}, {QStringLiteral("N_FABRICANTE"), number},
                           {QStringLiteral("COD_PRODUTO"), QString::number(granite)}, {QStringLiteral("DESCRICAO"), QStringLiteral("GRANITO PRETO")},
                           {QStringLiteral("TIPO_ITEM"), QStringLiteral("1")}, {QStringLiteral("UM"), QStringLiteral("M2")},
                           {QStringLiteral("QTDE"), 1.0}, {QStringLiteral("COMPRIMENTO"), 2.0}, {QStringLiteral("LARGURA"), 1.5},
                           {QStringLiteral("QTDE_M2"), 3.0}, {QStringLiteral("PRECO_UNIT"), 100.0}, {QStringLiteral("TOTAL_VISTA"), 300.0},
                           {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")}},
                          QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
        }
        return document;
    }
    // "Al&terar" of the consulted slab quote and "&Gravar", its deadline confirmed or the save
    // refused as above.
    void alterAndSaveSlabQuote(TF_Vendasd& v, int document, bool refused = false) {
        click(v.BitBtn4());
        ASSERT_EQ(vendasdVariables().ModoDocumento, QStringLiteral("2"));
        save(v, document, refused, QStringLiteral("20 dias, Confirma Este prazo para entrega?"));
    }

    // ---- what the database holds

    // Every row a save of the document writes, as committed: equal before and after means nothing
    // was written.
    QStringList stored(int document) {
        QStringList rows;
        rows << committedList(QStringLiteral("SELECT TIPO, VERSAO, DATA, CONTRATO, COD_COLO, VALOR, TIPO_V FROM MOVIMENTO "
                                             "WHERE CODIGO = :P1"),
                              {document})
             << committedList(QStringLiteral("SELECT I_VENDAS, COD_PRODUTO, DATA, TOTAL_VISTA FROM MOVIMENTO1 WHERE N_VENDAS = :P1 "
                                             "ORDER BY I_VENDAS"),
                              {document});
        for (const auto& [table, amount] : {std::pair{"CONTASR", "VALOR_PA"}, {"COMISSOES", "COMISSAO_ARQ"}, {"COMIARQ", "COMISSAO_ARQ"}})
            rows << committedList(QStringLiteral("SELECT CODIGO, %1 FROM %2 WHERE C_VENDA = :P1 ORDER BY CODIGO")
                                      .arg(QString::fromLatin1(amount), QString::fromLatin1(table)),
                                  {document});
        rows << committedList(QStringLiteral("SELECT CODIGO, SALDO_M2 FROM PRODUTOS ORDER BY CODIGO"))
             << committedList(QStringLiteral("SELECT NUMERO, STATUS FROM CHAPA ORDER BY NUMERO"))
             << committedList(QStringLiteral("SELECT VENDAS FROM CODIFICADOR"));
        return rows;
    }
    double stock(int product) {
        return committedValue(QStringLiteral("SELECT SALDO_M2 FROM PRODUTOS WHERE CODIGO = %1").arg(product)).toDouble();
    }
    int receivables(int document) {
        return committedValue(QStringLiteral("SELECT COUNT(*) FROM CONTASR WHERE C_VENDA = %1").arg(document)).toInt();
    }

    int basin = 0, sink = 0, granite = 0;
    std::unique_ptr<orderstest::SecondStation> station;
    std::unique_ptr<TF_Vendasd> slabs;
};

} // namespace

// The quote saved at this workstation and still shown; another workstation saves it as an order;
// here the billing customer is stored, then the quote is altered into an order: refused, one stock
// movement, one receivable and one contract. Without the other workstation the same steps save.
TEST_F(StaleWindow, AQuoteIsMadeAnOrderOnceWhateverTheWindowDidSinceItsConsult) {
    for (const bool otherStationSaves : {true, false}) {
        SCOPED_TRACE(otherStationSaves ? "another workstation saved it as an order" : "no other workstation");
        TF_Vendas& v = window();
        const double before = stock(basin);
        const int quote = saveBasinQuote(v);
        const qint64 contracts = counter(QStringLiteral("VENDAS"));
        if (otherStationSaves) {
            station->at([&] {
                TF_Vendas other;
                activate(&other);
                consult(other.BitBtn5(), QStringLiteral("F_Consped"), quote);
                alterIntoCashOrder(other);
                save(other, quote);
                other.close();
            });
            activate(&v);
            ASSERT_DOUBLE_EQ(stock(basin), before - 2);
            ASSERT_EQ(receivables(quote), 1);
        }
        storeBillingCustomer(v, QStringLiteral("F_Pescliven1"));
        alterIntoCashOrder(v);
        save(v, quote, otherStationSaves);
        EXPECT_DOUBLE_EQ(stock(basin), before - 2);
        EXPECT_EQ(receivables(quote), 1);
        EXPECT_EQ(counter(QStringLiteral("VENDAS")), contracts + 1);
        EXPECT_EQ(committedValue(QStringLiteral("SELECT COD_COLO FROM MOVIMENTO WHERE CODIGO = %1").arg(quote)).toInt(), customer);
    }
}

// A consulted order whose item another workstation exchanged for another product since: the
// payment redone here is refused. The exchange made in this workstation's own search before the
// consult is what the consult loads, and the redo saves.
TEST_F(StaleWindow, AnOrderItemExchangedSinceTheConsultStopsThePaymentRedo) {
    for (const bool atTheOtherStation : {true, false}) {
        SCOPED_TRACE(atTheOtherStation ? "exchanged at another workstation" : "exchanged in this workstation's search");
        TF_Vendas& v = window();
        const int order = saveBasinQuote(v);
        alterIntoCashOrder(v);
        save(v, order);
        if (atTheOtherStation) {
            consult(v.BitBtn5(), QStringLiteral("F_Consped"), order);
            station->at([&] {
                TF_Vendas other;
                activate(&other);
                consult(other.BitBtn5(), QStringLiteral("F_Consped"), order, [this, order](TF_Consped& s) { exchangeFirstItem(s, order); });
                other.close();
            });
            activate(&v);
        } else {
            consult(v.BitBtn5(), QStringLiteral("F_Consped"), order, [this, order](TF_Consped& s) { exchangeFirstItem(s, order); });
        }
        EXPECT_EQ(committedValue(QStringLiteral("SELECT COD_PRODUTO FROM MOVIMENTO1 WHERE N_VENDAS = %1").arg(order)).toInt(), sink);
        redoPaymentInCash(v);
        const QStringList was = stored(order);
        save(v, order, atTheOtherStation);
        EXPECT_EQ(stored(order) == was, atTheOtherStation);
        EXPECT_EQ(receivables(order), 1);
    }
}

// The slab window alike: a consulted slab quote altered at another workstation, or re-dated in
// its search, is not saved over; the billing customer stored here meanwhile changes nothing of
// that. With no other workstation, the billing customer stored and the date changed in this
// workstation's own search before the consult, the quote saves.
TEST_F(StaleWindow, ASlabQuoteIsNotSavedOverAnotherWorkstationsAlterationOrDate) {
    enum class Meanwhile { Nothing, OtherSaves, OtherChangesDate, ChangedHereBeforeTheConsult };
    struct Case {
        const char* what;
        Meanwhile meanwhile;
        bool billing;
    };
    const Case cases[] = {
        {"the billing customer stored, no other workstation", Meanwhile::Nothing, true},
        {"altered and saved at another workstation, the billing customer stored here", Meanwhile::OtherSaves, true},
        {"re-dated at another workstation", Meanwhile::OtherChangesDate, false},
        {"re-dated in this workstation's search, then consulted", Meanwhile::ChangedHereBeforeTheConsult, false},
    };
    const QDate newDate(2024, 6, 20);
    int firstSlab = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int quote = addSlabQuote(firstSlab);
        firstSlab += 2;
        TF_Vendasd& v = slabWindow();
        if (c.meanwhile == Meanwhile::ChangedHereBeforeTheConsult)
            consult(v.BitBtn5(), QStringLiteral("F_Conspedd"), quote, [&](TF_Consped& s) { changeDate(s, newDate); });
        else
            consult(v.BitBtn5(), QStringLiteral("F_Conspedd"), quote);
        if (c.meanwhile == Meanwhile::OtherSaves || c.meanwhile == Meanwhile::OtherChangesDate) {
            station->at([&] {
                TF_Vendasd other;
                activate(&other);
                if (c.meanwhile == Meanwhile::OtherSaves) {
                    consult(other.BitBtn5(), QStringLiteral("F_Conspedd"), quote);
                    alterAndSaveSlabQuote(other, quote);
                } else {
                    consult(other.BitBtn5(), QStringLiteral("F_Conspedd"), quote, [&](TF_Consped& s) { changeDate(s, newDate); });
                }
                other.close();
            });
            activate(&v);
        }
        if (c.billing)
            storeBillingCustomer(v, QStringLiteral("F_Pescliven1"));
        const bool stale = c.meanwhile == Meanwhile::OtherSaves || c.meanwhile == Meanwhile::OtherChangesDate;
        alterAndSaveSlabQuote(v, quote, stale);
        if (!stale) {
            EXPECT_EQ(committedValue(QStringLiteral("SELECT VERSAO FROM MOVIMENTO WHERE CODIGO = %1").arg(quote)).toInt(),
                      c.meanwhile == Meanwhile::ChangedHereBeforeTheConsult ? 2 : 1);
        }
        if (c.meanwhile == Meanwhile::OtherChangesDate || c.meanwhile == Meanwhile::ChangedHereBeforeTheConsult) {
            EXPECT_EQ(committedValue(QStringLiteral("SELECT DATA FROM MOVIMENTO WHERE CODIGO = %1").arg(quote)).toDate(), newDate);
        }
    }
}

// "Retornar um Pedido para Reserva" acts on the order the window shows: re-dated at another
// workstation since the consult, the order is not returned. Returned, the quote it became is the
// window's own writing, and altering and saving it goes through at once. A consulted quote returned
// stays the quote the window shows, and saves as well.
TEST_F(StaleWindow, AnOrderIsReturnedToReservationOnlyAsConsultedAndItsQuoteSavesAfterwards) {
    const struct {
        const char* name;
        bool order, reDatedElsewhere;
        int firstSlab;
        int versionAfterTheSave;
    } cases[] = {
        {"an order re-dated at another workstation", true, true, 1, 0},
        {"an order, no other workstation", true, false, 3, 2},
        {"a quote, no other workstation", false, false, 5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int order = addSlabQuote(c.firstSlab, c.order);
        TF_Vendasd& v = slabWindow();
        consult(v.BitBtn5(), QStringLiteral("F_Conspedd"), order);
        ASSERT_EQ(v.RadioButton2()->isChecked(), c.order);
        if (c.reDatedElsewhere) {
            station->at([&] {
                TF_Vendasd other;
                activate(&other);
                consult(other.BitBtn5(), QStringLiteral("F_Conspedd"), order,
                        [&](TF_Consped& s) { changeDate(s, QDate(2024, 6, 20)); });
                other.close();
            });
            activate(&v);
        }
        const QStringList was = stored(order);
        scripted.messages().expectConfirmation(QStringLiteral("Deseja retornar este pedido para reserva, confirma a alteração?"),
                                               ui::Button::Yes);
        if (c.reDatedElsewhere)
            scripted.messages().expectMessage(kChanged.arg(order));
        v.RetornarumPedidoparaReserva1()->trigger();
        scripted.verify();
        if (c.reDatedElsewhere) {
            EXPECT_EQ(stored(order), was);
            continue;
        }
        EXPECT_EQ(committedValue(QStringLiteral("SELECT TIPO FROM MOVIMENTO WHERE CODIGO = %1").arg(order)).toString(), QStringLiteral("1"));
        ASSERT_TRUE(v.RadioButton1()->isChecked());
        alterAndSaveSlabQuote(v, order);
        EXPECT_EQ(committedValue(QStringLiteral("SELECT VERSAO FROM MOVIMENTO WHERE CODIGO = %1").arg(order)).toInt(),
                  c.versionAfterTheSave);
    }
}
