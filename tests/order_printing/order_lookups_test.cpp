// The small lookups of the order windows: the customer searches and what they hand back, the
// replacement-material search, and the customer's financial situation with its totals.

#include "../orders_products/OrderFixture.h"

#include "order_printing/FinancialSituation.h"
#include "order_printing/U_Pescliven.h"
#include "order_printing/U_Pescliven1.h"
#include "order_printing/U_Pesclivend.h"
#include "order_printing/U_Pestroca.h"
#include "order_printing/U_Sitfin.h"
#include "order_printing/U_Sitfind.h"
#include "orders_products/U_Vendas.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "shell/CallerFlags.h"
#include "shell/TREdit.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// Drives the customer, billing, replacement-material and financial windows with simulated clicks
// and typing, then checks what each one hands back. A search returns its current row either to the
// order window that owns it or to the line edits and labels given to its constructor, so those
// targets must outlive it. Several tests keep the search in an inner block and read the results
// after it is gone. Modal windows, messages and confirmations are scripted before the action that
// raises them. The later tests run the same lookups from the order window's own menus and panels,
// and read stored results back from the database.
class OrderLookups : public orderstest::OrderFixture {};

// Walks the window's own query, so its cursor is left at the end and not on the row it stood on
// before. A test that then needs a current row has to search or move again.
QStringList column(registers::SearchWindow& s, const QString& field) {
    QStringList out;
    db::Query& q = s.Query1();
    for (q.first(); !q.eof(); q.next())
        out << q.fieldByName(field).asString();
    return out;
}

} // namespace

TEST_F(OrderLookups, CustomerSearchHandsTheCurrentCustomerToTheOrderWindowHoweverItCloses) {
    TF_Vendas& v = window();
    // Disabled first so that the last check can show the handover enables it again.
    v.Edit2()->setEnabled(false);
    {
        TF_Pescliven s(&v);
        activate(&s);
        settle();
        EXPECT_EQ(s.objectName(), QStringLiteral("F_Pescliven"));
        // With nothing typed, the list holds both customers of the fixture.
        EXPECT_EQ(column(s, QStringLiteral("CLI_NOME")), (QStringList{QStringLiteral("Marmoraria Cliente Bom"), QStringLiteral("Zé Balcão")}));
        // Matches inside the name and whatever the case: "BALC" finds "Zé Balcão" and makes that
        // row the current one.
        typeText(s.Edit1(), QStringLiteral("BALC"));
        // The card shows the customer the grid stands on; a double click on it hides it.
        click(s.BitBtn2());
        EXPECT_TRUE(s.Panel1()->isVisible());
        EXPECT_EQ(s.cardField(QStringLiteral("CLI_NOME"))->text(), QStringLiteral("Zé Balcão"));
        EXPECT_EQ(s.cardField(QStringLiteral("CLI_CPF"))->text(), QStringLiteral("000.000.000-00"));
        doubleClick(s.Panel1(), QPoint(5, 5));
        EXPECT_FALSE(s.Panel1()->isVisible());
        // Closed directly, without a selecting button: the current row is handed over by the
        // closing itself.
        s.close();
    }
    EXPECT_EQ(v.Edit5()->text(), QString::number(walkIn));
    EXPECT_EQ(v.Edit2()->text(), QStringLiteral("Zé Balcão"));
    EXPECT_TRUE(v.Edit2()->isEnabled());
}

TEST_F(OrderLookups, CustomerRegisterFromTheSearchNeedsRight23) {
    TF_Vendas& v = window();
    TF_Pescliven s(&v);
    activate(&s);
    // Refuses just position 23, so the first click must end in the message; no modal window is
    // scripted for it.
    denyPositions({23});
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Atuorizado..., Acesso Negado..."));
    click(s.BitBtn3());
    // The flag reads "2" even though the register was refused, so it does not tell whether the
    // register was opened.
    EXPECT_EQ(shell::callerFlags().OrigemPesqfun, QStringLiteral("2"));
    // The same window is used again: a refusal must not stop a later click from opening the
    // register.
    grantAll();
    scripted.modal().expect(QStringLiteral("F_Clientes"));
    click(s.BitBtn3());
}

TEST_F(OrderLookups, SlabWindowCustomerSearchWritesItsOwnBoxes) {
    // These boxes belong to the test and stand in for those of the slab window; both searches
    // below write to them, the second over the "0" left by the first.
    QLineEdit code, name;
    {
        TF_Pesclivend s(&code, &name, nullptr);
        activate(&s);
        // Neither customer name contains a "q", which gives the empty list this step needs.
        typeText(s.Edit1(), QStringLiteral("q"));
        EXPECT_TRUE(saysNothingFound(&s));
        s.close();
    }
    // Closed on an empty list: code "0" and no name.
    EXPECT_EQ(code.text(), QStringLiteral("0"));
    EXPECT_TRUE(name.text().isEmpty());
    TF_Pesclivend s(&code, &name, nullptr);
    activate(&s);
    typeText(s.Edit1(), QStringLiteral("marmo"));
    s.close();
    EXPECT_EQ(code.text(), QString::number(customer));
    EXPECT_EQ(name.text(), QStringLiteral("Marmoraria Cliente Bom"));
}

TEST_F(OrderLookups, BillingSearchJoinsTheBillingAddressKeepingSeparators) {
    // The district is set to NULL on purpose, while the other parts of the billing address are
    // filled, to see what becomes of its place in the joined text.
    exec(QStringLiteral("UPDATE CLIENTES SET CLI_END_COB = 'Rua A, 10', CLI_BAIRRO_COB = NULL, CLI_CIDADE_COB = 'Vitória', "
                        "CLI_UF_COB = 'ES', CLI_CEP_COB = '29000-000', CLI_TELEFONE = '3333-0000' WHERE CLI_NUMERO = :P1"),
         {customer});
    QLabel code, name, address, cep, phone, registry;
    // The labels are matched by position and are all of one type, so two of them swapped would
    // still compile and show up only as wrong texts below.
    TF_Pescliven1::BillingLabels labels{&code, &name, &address, &cep, &phone, &registry};
    {
        TF_Pescliven1 s(labels, nullptr);
        activate(&s);
        typeText(s.Edit1(), QStringLiteral("cliente"));
        click(s.BitBtn1());   // does nothing
        click(s.BitBtn2());   // "Sair"
    }
    EXPECT_EQ(code.text(), QString::number(customer));
    EXPECT_EQ(name.text(), QStringLiteral("Marmoraria Cliente Bom"));
    // A missing district leaves its caption and separators in place: "Rua A, 10", then ", Bairro:
    // " with nothing after it, then ", Cidade: Vitória-ES".
    EXPECT_EQ(address.text(), QStringLiteral("Rua A, 10, Bairro: , Cidade: Vitória-ES"));
    EXPECT_EQ(cep.text(), QStringLiteral("29000-000"));
    EXPECT_EQ(phone.text(), QStringLiteral("3333-0000"));
    // Not among the columns updated above, so this is the value the customer row already had.
    EXPECT_EQ(registry.text(), QStringLiteral("529.982.247-25"));
}

TEST_F(OrderLookups, ReplacementSearchByKeyWithinTheLine) {
    addProduct(QStringLiteral("GRANITO VERDE"), QStringLiteral("1"), 100);
    const int resale = addProduct(QStringLiteral("Cola para granito"), QStringLiteral("2"), 20);
    addProduct(QStringLiteral("RODAPÉ"), QStringLiteral("2"), 30);
    // "FIX" occurs in no description, so the later search by the third key can succeed only
    // through this column.
    exec(QStringLiteral("UPDATE PRODUTOS SET MARCA = 'FIXA' WHERE CODIGO = :P1"), {resale});
    QLineEdit code, description;
    {
        TF_Pestroca s(&code, &description, nullptr);
        activate(&s);
        // Every product at opening, whatever line is selected.
        EXPECT_EQ(column(s, QStringLiteral("DESCRICAO")).size(), 3);
        click(s.lineChoice(2));   // "Insumos"
        EXPECT_EQ(column(s, QStringLiteral("DESCRICAO")), (QStringList{QStringLiteral("Cola para granito"), QStringLiteral("RODAPÉ")}));
        typeText(s.Edit1(), QStringLiteral("granito"));
        EXPECT_EQ(column(s, QStringLiteral("DESCRICAO")), QStringList{QStringLiteral("Cola para granito")});
        click(s.keyChoice(3));
        // Replaces the text because the box still holds "granito" from the previous key.
        replaceText(s.Edit1(), QStringLiteral("FIX"));
        EXPECT_EQ(column(s, QStringLiteral("DESCRICAO")), QStringList{QStringLiteral("Cola para granito")});
        click(s.BitBtn1());
    }
    EXPECT_EQ(code.text(), QString::number(resale));
    EXPECT_EQ(description.text(), QStringLiteral("Cola para granito"));
}

TEST_F(OrderLookups, FinancialSituationTotalsOfTheCustomer) {
    // The customer's two instalments add up to 100 + 50 = 150, with 100 paid and 50 open. The 999
    // of the other customer would spoil all but the paid total if the filter were lost.
    addInstalment(700, customer, 1, QDate(2024, 2, 1), 100, 100, QStringLiteral("1"));
    addInstalment(700, customer, 2, QDate(2024, 3, 1), 50);
    addInstalment(701, walkIn, 1, QDate(2024, 3, 1), 999);
    TF_Vendas& v = window();
    struct Case { QString code; int rows; double parcela, pagamento, aberto; };
    // Besides a real code: an unknown one, an empty one, and a text that would match every
    // instalment if it were read as part of the condition. Each of these must give no rows and
    // zero totals.
    for (const Case& c : {Case{QString::number(customer), 2, 150, 100, 50}, Case{QStringLiteral("424242"), 0, 0, 0, 0},
                          Case{QString(), 0, 0, 0, 0}, Case{QStringLiteral("1 OR 1=1"), 0, 0, 0, 0}}) {
        v.Edit5()->setText(c.code);
        // The checks run in the callback, while the modal window is open inside trigger(); that is
        // why c can be captured by reference.
        scripted.modal().expect(QStringLiteral("F_Sitfin"), [&c](QDialog& d) {
            // The cast is unchecked: it relies on the window scripted as F_Sitfin being a
            // FinancialSituation.
            auto& s = static_cast<order_printing::FinancialSituation&>(d);
            EXPECT_EQ(s.windowTitle(), QStringLiteral("Situação Financeira do Cliente"));
            EXPECT_EQ(s.Qy_Contasr().recordCount(), c.rows) << c.code.toStdString();
            EXPECT_DOUBLE_EQ(s.totalParcela()->Value(), c.parcela);
            EXPECT_DOUBLE_EQ(s.totalPagamento()->Value(), c.pagamento);
            EXPECT_DOUBLE_EQ(s.totalAberto()->Value(), c.aberto);
        });
        v.SituaoFinanceira1()->trigger();
    }
}

TEST(FinancialTotals, EachRunningTotalKeepsTwoDecimals) {
    // Instalments add up to 33.633, kept as 33.63, and payments to 10.106, kept as 10.11. The open
    // amount is 33.63 - 10.11 = 23.52; rounding the raw difference, 23.527, would give 23.53.
    const order_printing::FinancialTotals t = order_printing::addUpInstalments({{0.1, 0}, {0.2, 0.1}, {33.333, 10.006}});
    EXPECT_DOUBLE_EQ(t.parcela, 33.63);
    EXPECT_DOUBLE_EQ(t.pagamento, 10.11);
    EXPECT_DOUBLE_EQ(t.aberto, 23.52);
    const order_printing::FinancialTotals none = order_printing::addUpInstalments({});
    EXPECT_DOUBLE_EQ(none.aberto, 0);
}

TEST_F(OrderLookups, SlabWindowFinancialSituationReadsItsOwnBox) {
    addInstalment(800, walkIn, 1, QDate(2024, 2, 1), 70, 20);
    // The code is already in the box when the window opens, and no order window takes part: 70
    // less the 20 paid leaves 50.
    QLineEdit code(QString::number(walkIn));
    TF_Sitfind s(&code, nullptr);
    activate(&s);
    settle();
    EXPECT_EQ(s.objectName(), QStringLiteral("F_Sitfind"));
    EXPECT_DOUBLE_EQ(s.totalAberto()->Value(), 50);
}

// The replace-material panel of the order window: the chosen item's material swapped, on every item
// of that material, for the product the search hands back; prices and quantities stay.
TEST_F(OrderLookups, TheOrderWindowReplacesAMaterialOnItsItems) {
    const int black = addProduct(QStringLiteral("GRANITO PRETO"), QStringLiteral("1"), 200);
    // Priced at 300 against 200 for the black granite, so a replacement that took over the new
    // price would be noticed.
    const int green = addProduct(QStringLiteral("GRANITO VERDE"), QStringLiteral("1"), 300);
    const int sink = addProduct(QStringLiteral("CUBA INOX"), QStringLiteral("2"), 150);
    TF_Vendas& v = window();
    // No document is being edited yet, so the menu entry has to answer with this message.
    scripted.messages().expectMessage(QStringLiteral("Este orçamento não esta em edição"));
    v.TrocarMaterial1()->trigger();

    scripted.modal().expect(QStringLiteral("F_Pescliven"), [](QDialog& d) {
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("cliente bom"));
    });
    click(v.BitBtn1());
    v.DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
    // Enters one item as a user would: the new-item button opens the product search, whose
    // scripted callback picks the product. The callback copies the description, while the window
    // is captured by reference.
    auto enter = [&](const QString& description, const QString& room, const QString& quantity) {
        scripted.modal().expect(QStringLiteral("F_Pespro"), [description](QDialog& d) {
            click(d.findChild<QRadioButton*>(QStringLiteral("RadioButton4")));
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), description);
        });
        click(v.cmdNovo());
        replaceText(v.Edit15(), room);
        replaceText(v.RealEdit1(), quantity);
        // Takes the focus out of the quantity box before the item is confirmed, as a user moving
        // on would.
        focus(v.RealEdit4());
        click(v.BitBtn13());
    };
    enter(QStringLiteral("GRANITO PRETO"), QStringLiteral("COZINHA"), QStringLiteral("2"));
    enter(QStringLiteral("CUBA"), QStringLiteral("COZINHA"), QStringLiteral("1"));
    enter(QStringLiteral("GRANITO PRETO"), QStringLiteral("SALA"), QStringLiteral("3"));
    // The panel works from the current item, so the cursor is put on a black granite row first;
    // the last item entered is not relied on.
    v.tMovitemp().locate(QStringLiteral("COD_PRODUTO"), QString::number(black));
    v.TrocarMaterial1()->trigger();
    ASSERT_TRUE(v.PanelTroca()->isVisible());
    EXPECT_EQ(v.EditTrocaCodigo()->text(), QString::number(black));
    EXPECT_EQ(v.EditTrocaDescricao()->text(), QStringLiteral("GRANITO PRETO"));

    // Nothing chosen in the search: refused, nothing changed.
    scripted.messages().expectMessage(QStringLiteral("Escolha na pesquisa o material que substitui o do item."));
    click(v.BitBtnTroca());
    scripted.modal().expect(QStringLiteral("F_Pestroca"), [](QDialog& d) {
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("VERDE"));
    });
    click(v.SpeedButtonTroca());
    EXPECT_EQ(v.Edit27()->text(), QString::number(green));
    EXPECT_EQ(v.Edit25()->text(), QStringLiteral("GRANITO VERDE"));
    click(v.BitBtnTroca());
    EXPECT_FALSE(v.PanelTroca()->isVisible());
    // A second connection sees only committed rows, so the replacement must have been committed
    // and not just shown in the window.
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("SELECT COD_PRODUTO, DESCRICAO, PRECO_UNIT, TOTAL_VISTA FROM X_MOVITEMP WHERE USUARIO = 1 "
                                        "ORDER BY COD1"));
    st.openCursor();
    QStringList rows;
    while (st.fetch())
        rows << QStringLiteral("%1 %2 %3 %4").arg(st.value(0).toString(), st.value(1).toString()).arg(st.value(2).toDouble()).arg(st.value(3).toDouble());
    // Both granite rows change, though only one was selected, and keep 200 x 2 = 400 and 200 x 3 =
    // 600; at the green price they would be 600 and 900. The sink stays as it was.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("%1 GRANITO VERDE 200 400").arg(green), QStringLiteral("%1 CUBA INOX 150 150").arg(sink),
                                 QStringLiteral("%1 GRANITO VERDE 200 600").arg(green)}));
}

// The billing customer of a stored document: chosen in the billing customer search and stored with
// "Con&firma"; shown again from the document.
TEST_F(OrderLookups, TheOrderWindowStoresTheBillingCustomerOfItsDocument) {
    exec(QStringLiteral("UPDATE CLIENTES SET CLI_END_COB = 'Rua A, 10', CLI_BAIRRO_COB = 'Centro', CLI_CIDADE_COB = 'Vitória', "
                        "CLI_UF_COB = 'ES', CLI_CEP_COB = '29000-000' WHERE CLI_NUMERO = :P1"),
         {customer});
    // The document belongs to the walk-in customer and the billing goes to the other one, so the
    // stored code cannot be mistaken for the document's own customer.
    const int order = addDocument(QStringLiteral("2"), walkIn, QStringLiteral("OPERADOR"), 100);
    TF_Vendas& v = window();
    scripted.messages().expectMessage(QStringLiteral("Consulte o orçamento ou pedido antes de informar o endereço de cobrança."));
    v.GerarEndereodeCobrana1()->trigger();
    // The callback loads the document directly instead of picking it from the search list.
    scripted.modal().expect(QStringLiteral("F_Consped"), [this, order](QDialog&) { w->openStoredDocument(order); });
    click(v.BitBtn5());

    v.GerarEndereodeCobrana1()->trigger();
    ASSERT_TRUE(v.Panel16()->isVisible());
    // A document without a billing customer opens the panel empty.
    EXPECT_TRUE(v.Label78()->text().isEmpty());
    scripted.modal().expect(QStringLiteral("F_Pescliven1"), [](QDialog& d) {
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("cliente bom"));
    });
    click(v.SpeedButton7());
    EXPECT_EQ(v.Label78()->text(), QString::number(customer));
    EXPECT_EQ(v.Label79()->text(), QStringLiteral("Rua A, 10, Bairro: Centro, Cidade: Vitória-ES"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma gravar este endereço de cobrança?"), ui::Button::Yes);
    click(v.BitBtn27());
    // Checked before the panel is closed, so the confirmation itself must have committed the code.
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COD_COLO FROM MOVIMENTO WHERE CODIGO = %1").arg(order)).toInt(), customer);
    click(v.BitBtn26());
    EXPECT_FALSE(v.Panel16()->isVisible());

    // Shown again from the stored document.
    v.GerarEndereodeCobrana1()->trigger();
    EXPECT_EQ(v.Label82()->text(), QStringLiteral("Marmoraria Cliente Bom"));
    EXPECT_EQ(v.Label80()->text(), QStringLiteral("29000-000"));
}
