// The order window's payment terms, limits and posting as a user meets them: an order paid in
// instalments with interest and saved; a hand edit of the instalments that breaks their sum;
// an over-limit discount refused, released by a supervisor and logged, refused for a plain user.

#include "OrderFixture.h"

#include "orders_products/U_Vendas.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "shell/PasswordHash.h"
#include "shell/TREdit.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using orders_products::vendasVariables;

namespace {

// Each test starts from a new quote for one item worth 1.000,00, built in SetUp, and drives the
// real window through its buttons and exit handlers. Results are checked twice: on the controls
// and vendasVariables(), and by queries that see committed data only. Since the window reads
// parameters and lists when it opens, a test that changes those tables closes it and starts the
// document again.
class OrderPayment : public orderstest::OrderFixture {
protected:
    void SetUp() override {
        // 500 is the unit price and 50 the opening stock: two units make the 1.000,00 total, and
        // posting the order takes the stock from 50 to 48.
        product = addProduct(QStringLiteral("GRANITO PRETO"), QStringLiteral("2"), 500, 50);
        // Interest of 0,1 % a day beyond 30 free days; orders without a work address.
        QString controle(42, QLatin1Char('F'));
        // The index counts from zero, so this is the thirtieth flag of the string.
        controle[29] = QLatin1Char('V');
        // The tests lean on the last rung, LIMITE_C5 = 10: on 1.000,00 a discount of 100 passes
        // and 200 does not. LIMIRT = 5 plays the same part for the architect's percentage, where 5
        // passes and 8 does not.
        exec(QStringLiteral("UPDATE PARAM SET PAR1 = 0.1, PAR2 = 30, CONTROLE = :P1, LIMITE_C1 = 2, LIMITE_C2 = 4, LIMITE_C3 = 6, "
                            "LIMITE_C4 = 8, LIMITE_C5 = 10, REDUTOR_1 = 5, REDUTOR_2 = 10, REDUTOR_3 = 15, REDUTOR_4 = 20, "
                            "REDUTOR_5 = 50, LIMIRT = 5"),
             {controle});
        exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI) VALUES (7, 'BOLETO')"));
        exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI, PLCON) VALUES (8, 'DINHEIRO', 'X')"));
        // The hash is made from the upper-case password while the tests type it in lower case, so
        // they also show that the case typed does not matter. MASTER tells the supervisor ('S')
        // from the plain user ('N').
        exec(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) VALUES ('00007', 'CHEFE', :P1, '', 'S')"),
             {shell::hashPassword(QStringLiteral("SEG123"))});
        exec(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) VALUES ('00008', 'VENDEDOR', :P1, '', 'N')"),
             {shell::hashPassword(QStringLiteral("VEN456"))});
        denyPositions({131});
        // The rows above must be in place by now, because a window already open would not pick
        // them up.
        startNewDocument(QStringLiteral("cliente bom"));
        window().DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
        enterItem(QStringLiteral("GRANITO"), QStringLiteral("COZINHA"), QStringLiteral("2"));   // 1.000,00
    }
    // A new document is a quote: it becomes an order when the saved quote is altered.
    void saveQuoteAndAlter() {
        // A failed ASSERT leaves only this helper, not the test that called it, so later failures
        // in the same test may just follow from the first one here.
        TF_Vendas& v = window();
        saveDocument();
        ASSERT_TRUE(vendasVariables().ModoDocumento.isEmpty());
        // The number is read while the saved quote is still shown; the tests use it later to find
        // the same document once it has become an order.
        quote = v.Edit1()->text().toInt();
        click(v.BitBtn4());
        ASSERT_EQ(vendasVariables().ModoDocumento, QStringLiteral("2"));
    }
    // "Pedido", "A Prazo", "Parcelas", n instalments from the first due date, "Gerar".
    void generate(int count, const QDate& firstDue) {
        saveQuoteAndAlter();
        TF_Vendas& v = window();
        click(v.RadioButton2());
        // Choosing an order blocks saving until its payment terms are confirmed.
        EXPECT_FALSE(v.BitBtn2()->isEnabled());
        EXPECT_TRUE(v.RadioButton4()->isEnabled());
        click(v.RadioButton4());
        EXPECT_TRUE(v.Button1()->isEnabled());
        click(v.Button1());
        EXPECT_TRUE(v.Panel4()->isVisible());
        replaceText(v.RealEdit14(), QString::number(count));
        // The count takes effect in the exit handler, so it is called directly; only then may the
        // instalments be generated.
        v.RealEdit14()->OnExit();
        EXPECT_TRUE(v.BitBtn8()->isEnabled());
        v.MaskEdit2()->setText(text::dateToStr(firstDue));
        click(v.BitBtn8());
    }
    // Reads the generated rows over a second connection, so it sees them only once the window has
    // committed them. Ordering by PARCELA lets the tests compare against a fixed list.
    QList<double> instalmentValues() {
        QList<double> out;
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, QStringLiteral("SELECT VALOR FROM X_PARCETEMP WHERE USUARIO = 1 ORDER BY PARCELA"));
        st.openCursor();
        while (st.fetch())
            out << st.value(0).toDouble();
        return out;
    }
    // Key of the product from SetUp, needed to read its stock and to lock its row.
    int product = 0;
    int quote = 0;
};

} // namespace

TEST_F(OrderPayment, AnOrderPaidInInstalmentsWithInterestIsSaved) {
    TF_Vendas& v = window();
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 1000);
    // Instalments fall 30 days apart, so the first on day 30 puts the last on day 60. With 3 %
    // added, 1.030,00 splits evenly into two of 515.
    generate(2, QDate::currentDate().addDays(30));
    // 60 days of term, 30 of them free: 3 % interest on the 1.000,00 financed.
    EXPECT_EQ(instalmentValues(), (QList<double>{515, 515}));
    EXPECT_EQ(v.Label46()->text(), QStringLiteral("1.030,00"));
    EXPECT_DOUBLE_EQ(vendasVariables().TotalParcelas, 1030);

    // The expected message is registered before the click, since it appears while the click is
    // being handled. Without a form of payment the panel stays open and the focus goes to the
    // missing field.
    scripted.messages().expectMessage(QStringLiteral("É Obrigatório Informar a Forma de Pagamento"));
    click(v.BitBtn10());
    EXPECT_EQ(QApplication::focusWidget(), v.ComboBox2());
    v.ComboBox2()->setCurrentIndex(v.ComboBox2()->findText(QStringLiteral("BOLETO")));
    click(v.BitBtn10());
    EXPECT_FALSE(v.Panel4()->isVisible());
    EXPECT_TRUE(v.BitBtn2()->isEnabled());

    saveDocument();
    // Success is shown only once the whole document is committed.
    const int saved = v.Edit1()->text().toInt();
    // Altering a quote into an order keeps its number; only TIPO moves from 1 to 2.
    EXPECT_EQ(saved, quote);
    EXPECT_EQ(committedValue(QStringLiteral("SELECT TIPO FROM MOVIMENTO WHERE CODIGO = %1").arg(saved)).toString(), QStringLiteral("2"));
    // One receivable for each instalment, and their sum includes the interest: 515 + 515 = 1030,
    // not the 1.000,00 of the goods.
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM CONTASR WHERE C_VENDA = %1").arg(saved)).toInt(), 2);
    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("SELECT SUM(VALOR_PA) FROM CONTASR WHERE C_VENDA = %1").arg(saved)).toDouble(), 1030);
    EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
    EXPECT_TRUE(v.BitBtn1()->isEnabled());
    EXPECT_TRUE(v.BitBtn6()->isEnabled());
    EXPECT_FALSE(v.BitBtn2()->isEnabled());
    EXPECT_FALSE(v.Panel10()->isVisible());
}

TEST_F(OrderPayment, AHandEditThatBreaksTheSumIsRefusedAndAnyUsersPasswordUnlocks) {
    TF_Vendas& v = window();
    // Due on days 10, 40 and 70. 1.040,00 / 3 is 346,67, rounded to 347 for the later two, and the
    // first takes what is left: 1040 - 2 x 347 = 346.
    generate(3, QDate::currentDate().addDays(10));
    // 70 days of term, 40 beyond the free days: 4 % on 1.000,00; the cents of the split on the first.
    EXPECT_EQ(instalmentValues(), (QList<double>{346, 347, 347}));
    // The form is chosen now so that the refusal further down can come only from the broken sum,
    // not from a missing form.
    v.ComboBox2()->setCurrentIndex(v.ComboBox2()->findText(QStringLiteral("BOLETO")));

    // An unknown password does not unlock the rows; any user's does, a plain user's as well as a
    // supervisor's (locked again in between).
    struct Case { QString typed; bool unlocks; QString message; };
    for (const Case& c : {Case{QStringLiteral("nada"), false, QStringLiteral("Usuario Não Localizado")},
                          Case{QStringLiteral("ven456"), true, {}},
                          Case{QStringLiteral("seg123"), true, {}}}) {
        v.EvDBGrid3D1DblClick();
        EXPECT_TRUE(v.Panel11()->isVisible());
        v.Edit9()->setText(c.typed);
        if (!c.message.isEmpty())
            scripted.messages().expectMessage(c.message);
        // Leaving the field checks the password and closes the panel whatever the result; whether
        // the rows were unlocked shows in Sbt1.
        v.Edit9Exit();
        EXPECT_FALSE(v.Panel11()->isVisible());
        EXPECT_EQ(v.Sbt1()->isEnabled(), c.unlocks) << c.typed.toStdString();
        // Sbt1 locks the rows again so that the supervisor's case starts from the locked state.
        // After that last case they stay unlocked, ready for the edit below.
        if (v.Sbt1()->isEnabled() && c.typed != QLatin1String("seg123"))
            click(v.Sbt1());
    }
    EXPECT_GE(committedValue(QStringLiteral("SELECT COUNT(*) FROM ARQLOG")).toInt(), 1);

    // The first instalment edited down: the sum and its label follow, "Confirmar" refuses.
    db::Query& rows = v.tParcetemp();
    rows.first();
    rows.edit();
    rows.fieldByName(QStringLiteral("VALOR")).setValue(300.0);
    // Posting the row is what recomputes the total: 300 + 347 + 347 = 994, against the 1.040,00
    // generated.
    rows.post();
    EXPECT_EQ(v.Label46()->text(), QStringLiteral("994,00"));
    EXPECT_DOUBLE_EQ(vendasVariables().TotalParcelas, 994);
    scripted.messages().expectMessage();
    click(v.BitBtn10());
    EXPECT_TRUE(v.Panel4()->isVisible());
    EXPECT_FALSE(v.BitBtn2()->isEnabled());

    // Put right, it is accepted.
    rows.first();
    rows.edit();
    // Back to 346 + 347 + 347 = 1040, which matches the generated total again.
    rows.fieldByName(QStringLiteral("VALOR")).setValue(346.0);
    rows.post();
    click(v.BitBtn10());
    EXPECT_FALSE(v.Panel4()->isVisible());
    EXPECT_TRUE(v.BitBtn2()->isEnabled());
}

TEST_F(OrderPayment, AnOverLimitDiscountNeedsASupervisorWhoIsLogged) {
    TF_Vendas& v = window();
    // Types the discount and leaves the field, since the limit is checked in the exit handler and
    // not while typing.
    auto typeDiscount = [&v](const QString& amount) {
        replaceText(v.RealEdit13(), amount);
        v.RealEdit13()->OnExit();
    };
    // At the last rung exactly: no panel.
    typeDiscount(QStringLiteral("100"));
    EXPECT_FALSE(v.Panel6()->isVisible());
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 900);

    // Above it: the panel, "&Gravar" disabled.
    struct Case { QString typed; QString message; bool confirmation; double discount, total; };
    // One row for each outcome. Both refusals clear the discount to 0 rather than going back to
    // the 100 accepted earlier, so the total returns to 1000; only the supervisor keeps the 200
    // and gets 800.
    const Case cases[] = {
        {QStringLiteral("nada"), QStringLiteral("Usuario Não Localizado"), false, 0, 1000},
        {QStringLiteral("ven456"), QStringLiteral("Usuario Não Autorizado... Continua a Venda"), true, 0, 1000},   // "Yes": no discount
        {QStringLiteral("seg123"), {}, false, 200, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        typeDiscount(QStringLiteral("200"));
        EXPECT_TRUE(v.Panel6()->isVisible());
        // Saving is held back while the password is awaited, and is given back below whether the
        // discount was released or dropped.
        EXPECT_FALSE(v.BitBtn2()->isEnabled());
        v.Edit7()->setText(c.typed);
        if (c.confirmation)
            scripted.messages().expectConfirmation(c.message, ui::Button::Yes);
        else if (!c.message.isEmpty())
            scripted.messages().expectMessage(c.message);
        v.Edit7Exit();
        EXPECT_FALSE(v.Panel6()->isVisible());
        EXPECT_DOUBLE_EQ(v.RealEdit13()->Value(), c.discount);
        EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), c.total);
        EXPECT_TRUE(v.BitBtn2()->isEnabled());
    }
    // The name kept is that of the supervisor whose password was typed in the last case.
    EXPECT_EQ(v.releases().discountBy, QStringLiteral("CHEFE"));
    const QString log = committedValue(QStringLiteral("SELECT CAST(TEXTO AS VARCHAR(2000)) FROM ARQLOG")).toString();
    EXPECT_TRUE(log.contains(QStringLiteral("CHEFE"))) << log.toStdString();
}

TEST_F(OrderPayment, AnArchitectPercentageAboveTheLimitNeedsASupervisor) {
    TF_Vendas& v = window();
    scripted.messages().expectMessage(QStringLiteral("É Obrigatório Informar o Nome do Arquiteto"));
    // The percentage panel needs an architect first; with none chosen, the user is told and sent
    // to the list.
    click(v.SpeedButton3());
    EXPECT_EQ(QApplication::focusWidget(), v.DBLookupComboBox2());
    addRowWithKey(QStringLiteral("ARQUITETO"), {{QStringLiteral("DESCRICAO"), QStringLiteral("ANA ARQUITETA")}}, QStringLiteral("CODIGO"),
                  QStringLiteral("GEN_ARQUITETO_ID"));
    closeWindow();   // the lists are read when the window opens
    startNewDocument(QStringLiteral("cliente bom"));
    // The window is fetched again because v refers to the one closed above and must not be used
    // from here on.
    TF_Vendas& w2 = window();
    w2.DBLookupComboBox2()->setKeyValue(QStringLiteral("ANA ARQUITETA"));
    click(w2.SpeedButton3());
    EXPECT_TRUE(w2.Panel5()->isVisible());
    // 8 is above the limit of 5. The plain user's password brings a question, and answering Yes
    // goes on with 0; the supervisor's keeps the 8 with no question, which ui::Button::None stands
    // for here.
    for (const auto& [typed, answer, kept] : {std::tuple{QStringLiteral("ven456"), ui::Button::Yes, 0.0}, {QStringLiteral("seg123"), ui::Button::None, 8.0}}) {
        replaceText(w2.RealEdit16(), QStringLiteral("8"));
        w2.RealEdit16()->OnExit();
        EXPECT_TRUE(w2.Panel19()->isVisible());
        w2.Edit29()->setText(typed);
        if (answer != ui::Button::None)
            scripted.messages().expectConfirmation(QStringLiteral("Indice Não Autorizado...Continuar com indice = 0.00"), answer);
        w2.Edit29Exit();
        EXPECT_FALSE(w2.Panel19()->isVisible());
        EXPECT_DOUBLE_EQ(w2.RealEdit16()->Value(), kept);
    }
    EXPECT_EQ(w2.releases().architectBy, QStringLiteral("CHEFE"));
    // At the limit itself no password is asked.
    replaceText(w2.RealEdit16(), QStringLiteral("5"));
    w2.RealEdit16()->OnExit();
    EXPECT_FALSE(w2.Panel19()->isVisible());
}

TEST_F(OrderPayment, ACashOrderWhoseFormTakesChequesOffersThemBeforeTheCommit) {
    // The update replaces the whole string, so the flag at index 29 from SetUp has to be set again
    // along with the new one.
    QString controle(42, QLatin1Char('F'));
    controle[29] = QLatin1Char('V');
    controle[9] = QLatin1Char('V');   // cheques entered with the order
    exec(QStringLiteral("UPDATE PARAM SET CONTROLE = :P1"), {controle});
    exec(QStringLiteral("UPDATE TABDESH SET PLCONC = 'X' WHERE CODIGO = 8"));
    closeWindow();   // the parameters are read when the window opens
    TF_Vendas& v = window();
    startNewDocument(QStringLiteral("cliente bom"));
    v.DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
    enterItem(QStringLiteral("GRANITO"), QStringLiteral("COZINHA"), QStringLiteral("2"));
    saveQuoteAndAlter();
    click(v.RadioButton2());
    // Cash terms have their own panel, confirmed with Button3, in place of the instalment panel.
    click(v.RadioButton3());
    EXPECT_TRUE(v.Panel17()->isVisible());
    v.ComboBox3()->setCurrentIndex(v.ComboBox3()->findText(QStringLiteral("DINHEIRO")));
    click(v.Button3());
    EXPECT_FALSE(v.Panel17()->isVisible());
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a Gravação?"), ui::Button::Yes);
    scripted.messages().expectConfirmation(QStringLiteral("Deseja fazer inclusão de cheques recebidos?"), ui::Button::Yes);
    // The callback runs while the cheque dialog is open. A separate read still finds TIPO 1, which
    // shows that the cheques are asked for before the order is committed.
    scripted.modal().expect(QStringLiteral("F_Lanchec"), [this](QDialog&) {
        // Inside the posting: the order is not committed yet.
        EXPECT_EQ(committedValue(QStringLiteral("SELECT TIPO FROM MOVIMENTO WHERE CODIGO = %1").arg(quote)).toString(), QStringLiteral("1"));
    });
    click(v.BitBtn2());
    EXPECT_EQ(committedValue(QStringLiteral("SELECT TIPO FROM MOVIMENTO WHERE CODIGO = %1").arg(quote)).toString(), QStringLiteral("2"));
    EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
}

TEST_F(OrderPayment, AnOrderThatFailsMidwayLeavesNothingAndStaysReadyToSaveAgain) {
    TF_Vendas& v = window();
    saveQuoteAndAlter();
    click(v.RadioButton2());
    click(v.RadioButton3());
    v.ComboBox3()->setCurrentIndex(v.ComboBox3()->findText(QStringLiteral("DINHEIRO")));
    click(v.Button3());
    // These queries are built only now because quote gets its number in saveQuoteAndAlter(). Each
    // is run twice, after the failed save and after the good one.
    const QString stock = QStringLiteral("SELECT SALDO_M2 FROM PRODUTOS WHERE CODIGO = %1").arg(product);
    const QString receivables = QStringLiteral("SELECT COUNT(*) FROM CONTASR WHERE C_VENDA = %1").arg(quote);
    const QString kind = QStringLiteral("SELECT TIPO FROM MOVIMENTO WHERE CODIGO = %1").arg(quote);
    {
        // Another workstation holds the product's stock row for longer than the posting waits.
        auto other = t.attachAnother();
        db::Transaction holder(*other);
        // Setting DESCRICAO to itself changes no data, but the uncommitted update keeps the row
        // locked until the holder ends.
        db::Statement hold(holder, QStringLiteral("UPDATE PRODUTOS SET DESCRICAO = DESCRICAO WHERE CODIGO = :C"));
        hold.bind(QStringLiteral("C"), product);
        hold.execute();
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a Gravação?"), ui::Button::Yes);
        scripted.messages().expectError(QStringLiteral("Houve erro na gravação!"));
        click(v.BitBtn2());
        // Checks at this point that both dialogs have appeared, before saveDocument() scripts its
        // own.
        scripted.verify();
        // The failed posting is undone as a whole: still a quote, stock still 50, no receivable.
        EXPECT_EQ(committedValue(kind).toString(), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(committedValue(stock).toDouble(), 50);
        EXPECT_EQ(committedValue(receivables).toInt(), 0);
        // The document is still being edited, as the user left it.
        EXPECT_EQ(vendasVariables().ModoDocumento, QStringLiteral("2"));
        EXPECT_TRUE(v.BitBtn2()->isEnabled());
        EXPECT_FALSE(v.Panel10()->isVisible());
        EXPECT_EQ(workItemCount(), 1);
        // Releases the row lock; the second save would otherwise run into the same wait.
        holder.rollback();
    }
    saveDocument();
    EXPECT_EQ(committedValue(kind).toString(), QStringLiteral("2"));
    // 50 less the two units sold, taken once although the order was posted twice. The single
    // receivable below shows likewise that the first try left nothing behind.
    EXPECT_DOUBLE_EQ(committedValue(stock).toDouble(), 48);
    EXPECT_EQ(committedValue(receivables).toInt(), 1);
    EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
}

TEST_F(OrderPayment, EscapeInTheCustomerNameTakesTheArchitectOff) {
    addRowWithKey(QStringLiteral("ARQUITETO"), {{QStringLiteral("DESCRICAO"), QStringLiteral("ANA ARQUITETA")}}, QStringLiteral("CODIGO"),
                  QStringLiteral("GEN_ARQUITETO_ID"));
    closeWindow();
    startNewDocument(QStringLiteral("balcão"));   // the walk-in customer's name can be typed
    TF_Vendas& v = window();
    v.DBLookupComboBox2()->setKeyValue(QStringLiteral("ANA ARQUITETA"));
    v.RealEdit16()->SetValue(3);
    // Escape clears both the architect and the percentage, and must not close the window, as the
    // last check makes sure.
    pressKey(v.Edit2(), Qt::Key_Escape);
    EXPECT_TRUE(v.DBLookupComboBox2()->keyValue().toString().isEmpty());
    EXPECT_DOUBLE_EQ(v.RealEdit16()->Value(), 0);
    EXPECT_TRUE(v.isVisible());
}
