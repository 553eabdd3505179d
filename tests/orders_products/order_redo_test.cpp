// The payment redo of a saved order, the work address and the discount typed as a percentage.

#include "OrderFixture.h"

#include "orders_products/U_Vendas.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "shell/TREdit.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using orders_products::vendasVariables;

namespace {

// These tests drive the order window over one saved order: the redo of its payment, then its work
// address and its discount percentage. SetUp writes the order, its item and two instalments
// straight into the tables and loads them through the consult dialog, so a test begins with no
// document being edited. The redo tests change CONTASR by SQL behind the window's back, as another
// workstation would, and then read the table again to see whether the save replaced the
// instalments.
class OrderRedo : public orderstest::OrderFixture {
protected:
    void SetUp() override {
        QString controle(42, QLatin1Char('F'));
        controle[29] = QLatin1Char('V');   // no work address asked
        exec(QStringLiteral("UPDATE PARAM SET CONTROLE = :P1, LIMITE_C5 = 50"), {controle});
        // The form must exist here for threeInstalments to select it: findText returns -1 for an
        // absent text, which would leave the combo without a selection.
        exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI) VALUES (7, 'BOLETO')"));
        order = addDocument(QStringLiteral("2"), customer, QStringLiteral("BEATRIZ"), 300);
        addRowWithKey(QStringLiteral("MOVIMENTO1"), {{QStringLiteral("N_VENDAS"), order}, {QStringLiteral("DESCRICAO"), QStringLiteral("PIA")},
                                                     {QStringLiteral("TOTAL_VISTA"), 300.0}},
                      QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
        // The two instalments of 150 make up the order's 300. The first one's due date, thirty
        // days ahead, is repeated in the refusal text of the write-off test.
        addInstalment(order, customer, 1, QDate::currentDate().addDays(30), 150);
        addInstalment(order, customer, 2, QDate::currentDate().addDays(60), 150);
        // Queued before the click, because the dialog opens and closes inside it. The work item
        // has to be inserted before the UPDATE, which only fills in an existing row; 2 x 150
        // agrees with its total of 300.
        scripted.modal().expect(QStringLiteral("F_Consped"), [this](QDialog&) {
            addWorkItem(QStringLiteral("PIA"), 300);
            exec(QStringLiteral("UPDATE X_MOVITEMP SET QTDE = 2, PRECO_UNIT = 150, LINHA = '2', UM = 'UN' WHERE USUARIO = 1"));
            w->openConsultedDocument(order, storedState(order));
        });
        click(window().BitBtn5());
    }
    // "A Prazo", "Parcelas", three instalments from a first due date five days ahead, "Gerar", the
    // form "BOLETO", "Confirmar".
    void threeInstalments() {
        // The count and the first due date must be in place before BitBtn8 generates from them,
        // and the form before BitBtn10 confirms. The count's exit handler is called directly.
        TF_Vendas& v = window();
        click(v.RadioButton4());
        click(v.Button1());
        replaceText(v.RealEdit14(), QStringLiteral("3"));
        v.RealEdit14()->OnExit();
        v.MaskEdit2()->setText(text::dateToStr(QDate::currentDate().addDays(5)));
        click(v.BitBtn8());
        v.ComboBox2()->setCurrentIndex(v.ComboBox2()->findText(QStringLiteral("BOLETO")));
        click(v.BitBtn10());
    }
    void pay(double amount) {
        // Sets the amount paid on the first instalment and does not add to it, so pay(0) undoes an
        // earlier call. The window is not told.
        exec(QStringLiteral("UPDATE CONTASR SET VALOR_PG = :P1 WHERE C_VENDA = :P2 AND SEQU = 1"), {amount, order});
    }
    int order = 0;
};

} // namespace

// A payment is looked for twice, when the redo is asked for and again when it is saved; the test
// meets both refusals before letting the same redo through.
TEST_F(OrderRedo, RefusedWithoutRightOrOncePaidThenRedoneInInstalments) {
    TF_Vendas& v = window();
    EXPECT_TRUE(v.RadioButton2()->isChecked());

    // Neither right 128 nor an administrator.
    denyPositions({128});
    scripted.messages().expectMessage(QStringLiteral("Usuario não autorizado..."));
    v.Refazerformadepagamento1()->trigger();
    grantAll();

    // Something paid, however little.
    pay(0.01);
    scripted.messages().expectMessage(QStringLiteral("Possui pagamento, esta operação não pode ser ralizada"));
    v.Refazerformadepagamento1()->trigger();
    pay(0);

    scripted.messages().expectConfirmation(QStringLiteral("Alterar forma de pagamento, confirma a alteração?"), ui::Button::Yes);
    v.Refazerformadepagamento1()->trigger();
    // Mode "3" marks a payment redo under way; an empty mode means that no document is being
    // edited.
    EXPECT_EQ(vendasVariables().ModoDocumento, QStringLiteral("3"));
    EXPECT_EQ(vendasVariables().RefazPagamento, QStringLiteral("1"));
    EXPECT_TRUE(v.BitBtn7()->isEnabled());
    EXPECT_FALSE(v.BitBtn1()->isEnabled());

    // Three instalments instead of two.
    threeInstalments();

    // A payment received meanwhile at another workstation: the posting refuses, nothing is
    // rewritten and the window stays editable.
    pay(50);
    // No text is given, so this only requires that some message appears.
    scripted.messages().expectMessage();
    click(v.BitBtn2());
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM CONTASR WHERE C_VENDA = %1").arg(order)).toInt(), 2);
    EXPECT_EQ(vendasVariables().ModoDocumento, QStringLiteral("3"));
    EXPECT_TRUE(v.BitBtn2()->isEnabled());
    EXPECT_TRUE(v.BitBtn7()->isEnabled());
    EXPECT_FALSE(v.Panel10()->isVisible());

    // The instalments generated before the refusal are saved as they are, without generating them
    // again.
    pay(0);
    saveDocument();
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM CONTASR WHERE C_VENDA = %1").arg(order)).toInt(), 3);
    EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
    // The redo keeps the order's number; it does not save a new document.
    EXPECT_EQ(v.Edit1()->text(), QString::number(order));
}

// An instalment written off without money (settled by its discount alone at the receipt, or given a
// discount while still open) is no longer owed in full: new instalments would bill it again, so the
// redo is refused, naming it, also when the write-off lands at another workstation after the redo
// began (nothing is rewritten). Once the write-off is taken back the redo goes through.
TEST_F(OrderRedo, AnInstalmentWrittenOffWithoutMoneyIsNotBilledAgainByARedo) {
    TF_Vendas& v = window();
    auto writeOff = [this](double discount, bool settled) {
        // VALOR_PG is left alone, so the check for money received cannot be what refuses these
        // cases.
        exec(QStringLiteral("UPDATE CONTASR SET CARTORIO = :P1, HIST_PGTO = :P2, TIPO = '2', DTPGTO = :P3 "
                            "WHERE C_VENDA = :P4 AND SEQU = 1"),
             {discount, settled ? QStringLiteral("1") : QStringLiteral("0"), QDate::currentDate(), order});
    };
    auto takeBack = [this] {
        // Resets all the order's instalments, while writeOff touches only the first.
        exec(QStringLiteral("UPDATE CONTASR SET CARTORIO = 0, HIST_PGTO = '0', TIPO = '0', DTPGTO = NULL WHERE C_VENDA = :P1"), {order});
    };
    auto refusal = [](const QString& discount) {
        return QStringLiteral("Possui parcela baixada ou com desconto sem recebimento (vencimento %1, valor 150,00, desconto %2). "
                              "Esta operação não pode ser realizada: a parcela seria lançada de novo pelo valor inteiro. Estorne "
                              "antes a baixa ou retire o desconto no Recebimento de Contas.")
            .arg(text::dateToStr(QDate::currentDate().addDays(30)), discount);
    };
    const struct {
        const char* what;
        double discount;
        bool settled;
        QString refusal;
    } cases[] = {
        {"settled by its discount alone", 150, true, refusal(QStringLiteral("150,00"))},
        {"a discount on it, still open", 50, false, refusal(QStringLiteral("50,00"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeOff(c.discount, c.settled);
        scripted.messages().expectMessage(c.refusal);
        v.Refazerformadepagamento1()->trigger();
        scripted.verify();
        EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
        // Without this the next case would start from an instalment already written off.
        takeBack();
    }

    // Nothing written off when the redo begins; the first instalment is written off at another
    // workstation before "&Gravar".
    scripted.messages().expectConfirmation(QStringLiteral("Alterar forma de pagamento, confirma a alteração?"), ui::Button::Yes);
    v.Refazerformadepagamento1()->trigger();
    threeInstalments();
    // The check at the start has already passed, so only a second one at the save can notice this.
    writeOff(150, true);
    scripted.messages().expectMessage(cases[0].refusal);
    click(v.BitBtn2());
    scripted.verify();
    EXPECT_EQ(vendasVariables().ModoDocumento, QStringLiteral("3"));
    // The first row keeps its write-off, settled with 150 of discount, and the second is
    // untouched: the three new instalments were not posted.
    EXPECT_EQ(committedList(QStringLiteral("SELECT SEQU, VALOR_PA, HIST_PGTO, CARTORIO FROM CONTASR WHERE C_VENDA = :P1 ORDER BY SEQU"),
                            {order}),
              (QStringList{QStringLiteral("1|150|1|150"), QStringLiteral("2|150|0|0")}));

    takeBack();
    saveDocument();
    EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM CONTASR WHERE C_VENDA = %1").arg(order)).toInt(), 3);
}

TEST_F(OrderRedo, NotWhileADocumentIsEditedNorForAQuote) {
    TF_Vendas& v = window();
    vendasVariables().ModoDocumento = QStringLiteral("1");
    scripted.messages().expectMessage(QStringLiteral("Este orçamento esta em edição..."));
    v.Refazerformadepagamento1()->trigger();
    // Cleared by hand so that the next refusal can come only from the document type.
    vendasVariables().ModoDocumento.clear();
    // Only the window's choice changes; the stored document is still an order.
    v.RadioButton1()->setChecked(true);
    scripted.messages().expectMessage(QStringLiteral("Não se trada de pedido..."));
    v.Refazerformadepagamento1()->trigger();
}

TEST_F(OrderRedo, WorkAddressFromTheCustomerAndCompleteForAnOrder) {
    exec(QStringLiteral("UPDATE CLIENTES SET CLI_ENDERECO = 'Rua das Pedras', CLI_NUM = '12', CLI_BAIRRO = NULL, CLI_CIDADE = 'Serra', "
                        "CLI_UF = 'ES', CLI_EMAIL = NULL WHERE CLI_NUMERO = :P1"),
         {customer});
    TF_Vendas& v = window();
    // Shown by hand, since SetUp's parameters ask for no work address.
    v.Panel12()->setVisible(true);
    v.Edit19()->setText(QStringLiteral("Sr. João"));
    click(v.BitBtn25());
    EXPECT_EQ(v.Edit18()->text(), QStringLiteral("Marmoraria Cliente Bom"));
    EXPECT_EQ(v.Edit10()->text(), QStringLiteral("Rua das Pedras, 12"));
    // A NULL column is shown as this placeholder, which counts as filled in: the panel later
    // closes with it still there.
    EXPECT_EQ(v.Edit11()->text(), QStringLiteral("-.-"));
    EXPECT_EQ(v.Edit12()->text(), QStringLiteral("Serra"));
    EXPECT_EQ(v.Edit20()->text(), QStringLiteral("-.-"));
    EXPECT_EQ(v.Edit19()->text(), QStringLiteral("-.-"));   // always overwritten

    v.Edit12()->clear();
    scripted.messages().expectMessage(QStringLiteral("Endereco Incompleto"));
    click(v.BitBtn17());
    EXPECT_TRUE(v.Panel12()->isVisible());
    v.Edit12()->setText(QStringLiteral("Serra"));
    click(v.BitBtn17());
    EXPECT_FALSE(v.Panel12()->isVisible());

    // A quote closes it even empty.
    v.RadioButton1()->setChecked(true);
    v.Panel12()->setVisible(true);
    // The casts give the list a single element type, which the loop needs to deduce it.
    for (QLineEdit* e : {static_cast<QLineEdit*>(v.Edit18()), static_cast<QLineEdit*>(v.Edit10())})
        e->clear();
    click(v.BitBtn17());
    EXPECT_FALSE(v.Panel12()->isVisible());
}

TEST_F(OrderRedo, DiscountTypedAsAPercentage) {
    TF_Vendas& v = window();
    v.RealEdit10()->SetValue(1234.56);
    v.RealEdit9()->setEnabled(true);   // as while a quote is altered
    replaceText(v.RealEdit9(), QStringLiteral("10"));
    v.RealEdit9()->OnExit();
    // 10 % of 1.234,56 is 123,456, rounded to the cent.
    EXPECT_DOUBLE_EQ(v.RealEdit13()->Value(), 123.46);
}
