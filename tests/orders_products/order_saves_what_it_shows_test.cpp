// The order window saves what it shows: the totals of the panel are the stored totals and what
// the receivables finance, releases given in the window hold when the document is saved again,
// boxes hold what their columns hold, quantities keep their decimals, and no amount goes negative.

#include "OrderFixture.h"

#include "orders_products/U_Lanchec.h"
#include "orders_products/U_Vendas.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "shell/PasswordHash.h"
#include "shell/Session.h"
#include "shell/TREdit.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using orders_products::vendasVariables;

namespace {

class SavesWhatItShows : public orderstest::OrderFixture {
protected:
    void SetUp() override {
        granite = addProduct(QStringLiteral("GRANITO PRETO"), QStringLiteral("1"), 500, 50);
        finish = addProduct(QStringLiteral("ACABAMENTO"), QStringLiteral("3"), 100, 0);
        exec(QStringLiteral("UPDATE PRODUTOS SET IPI = 10 WHERE CODIGO = :P1"), {finish});
        // Orders without a work address, no interest; the ladder's last rung at 10 %.
        setLimits(10, 5);
        exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI) VALUES (7, 'BOLETO')"));
        exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI, PLCON) VALUES (8, 'DINHEIRO', 'X')"));
        // Passwords as the login keeps them: in capitals.
        exec(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) VALUES ('00007', 'CHEFE', :P1, '', 'S')"),
             {shell::hashPassword(QStringLiteral("SEG123"))});
        exec(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) VALUES ('00008', 'VENDEDOR', :P1, '', 'N')"),
             {shell::hashPassword(QStringLiteral("VEN456"))});
        addRowWithKey(QStringLiteral("ARQUITETO"), {{QStringLiteral("DESCRICAO"), QStringLiteral("ANA ARQUITETA")}}, QStringLiteral("CODIGO"),
                      QStringLiteral("GEN_ARQUITETO_ID"));
    }
    // The last rung of the discount ladder and the architect's limit, with the parameters every
    // test here shares.
    void setLimits(double lastRung, double architect) {
        QString controle(42, QLatin1Char('F'));
        controle[29] = QLatin1Char('V');
        exec(QStringLiteral("UPDATE PARAM SET PAR1 = 0, PAR2 = 0, CONTROLE = :P1, LIMITE_C1 = :P2, LIMITE_C2 = :P2, LIMITE_C3 = :P2, "
                            "LIMITE_C4 = :P2, LIMITE_C5 = :P2, REDUTOR_1 = 0, REDUTOR_2 = 0, REDUTOR_3 = 0, REDUTOR_4 = 0, "
                            "REDUTOR_5 = 50, LIMIRT = :P3"),
             {controle, lastRung, architect});
    }
    // The limits of a seller's discounts: the ladder's last rung at 20 %, LIMIRT 1 %, and up to 10 %
    // (AD_DESCONTO) off the floor "PISO GRANITO" (by the m2, 100,00), which sellers may take
    // (CONTROLE position 3); the architect's R.T. worked out on each item (RT 'X') and added to its
    // total (CL '0'), the posting's on the item less its own discount (position 27).
    void setLimitsOfAFloorWithTheArchitectsRt() {
        setLimits(20, 1);
        QString controle(42, QLatin1Char('F'));
        controle[29] = QLatin1Char('V');
        controle[2] = QLatin1Char('V');
        controle[26] = QLatin1Char('V');
        exec(QStringLiteral("UPDATE PARAM SET CONTROLE = :P1, RT = 'X', CL = '0'"), {controle});
        const int floor = addProduct(QStringLiteral("PISO GRANITO"), QStringLiteral("1"), 100, 500);
        exec(QStringLiteral("UPDATE PRODUTOS SET AD_DESCONTO = 10 WHERE CODIGO = :P1"), {floor});
    }
    void newQuote() {
        startNewDocument(QStringLiteral("cliente bom"));
        window().DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
    }
    // An item as a user enters it; with a surcharge, typed as a percentage ("%").
    void enterItem(const QString& description, const QString& quantity, const QString& surcharge = {}) {
        scripted.modal().expect(QStringLiteral("F_Pespro"), [description](QDialog& d) {
            click(d.findChild<QRadioButton*>(QStringLiteral("RadioButton4")));
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), description);
        });
        TF_Vendas& v = window();
        click(v.cmdNovo());
        replaceText(v.Edit15(), QStringLiteral("COZINHA"));
        replaceText(v.RealEdit1(), quantity);
        focus(v.RealEdit4());
        if (!surcharge.isEmpty()) {
            if (v.SpeedButton9()->text() != QLatin1String("%"))
                click(v.SpeedButton9());
            replaceText(v.RealEdit4(), surcharge);
            focus(v.Edit6());
        }
        click(v.BitBtn13());
    }
    void typeDiscount(const QString& amount) {
        replaceText(window().RealEdit13(), amount);
        window().RealEdit13()->OnExit();
    }
    int saveQuote() {
        saveDocument();
        EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
        return window().Edit1()->text().toInt();
    }
    // "Al&terar" of the saved quote, "Pedido".
    void alterIntoOrder() {
        TF_Vendas& v = window();
        click(v.BitBtn4());
        ASSERT_EQ(vendasVariables().ModoDocumento, QStringLiteral("2"));
        click(v.RadioButton2());
    }
    void payCash() {
        TF_Vendas& v = window();
        click(v.RadioButton3());
        v.ComboBox3()->setCurrentIndex(v.ComboBox3()->findText(QStringLiteral("DINHEIRO")));
        click(v.Button3());
    }
    // "A Prazo", "Parcelas", the down payment and the count typed, "Gerar", the form, "Confirmar".
    void payInInstalments(int count, const QString& downPayment = QStringLiteral("0")) {
        TF_Vendas& v = window();
        click(v.RadioButton4());
        click(v.Button1());
        replaceText(v.RealEdit15(), downPayment);
        v.RealEdit15()->OnExit();
        if (v.ComboBox1()->isEnabled())
            v.ComboBox1()->setCurrentIndex(v.ComboBox1()->findText(QStringLiteral("Dinheiro")));
        replaceText(v.RealEdit14(), QString::number(count));
        v.RealEdit14()->OnExit();
        v.MaskEdit2()->setText(text::dateToStr(QDate::currentDate().addDays(30)));
        click(v.BitBtn8());
        v.ComboBox2()->setCurrentIndex(v.ComboBox2()->findText(QStringLiteral("BOLETO")));
        click(v.BitBtn10());
    }
    // The item of that row of the grid chosen, "&Alterar", its quantity typed, "&Confirma".
    void alterQuantity(int row, const QString& quantity) {
        TF_Vendas& v = window();
        ui::DbGrid* g = v.DBGrid1();
        click(g->viewport());
        g->setCurrentIndex(g->model()->index(row, 1));
        v.DBGrid1CellClick();
        click(v.BitBtn15());
        replaceText(v.RealEdit1(), quantity);
        focus(v.RealEdit4());
        click(v.BitBtn13());
    }
    // "Parcelas" of an order whose payment is being redone, the down payment typed; "Gerar" only
    // when asked.
    void openInstalments(const QString& downPayment) {
        TF_Vendas& v = window();
        click(v.Button1());
        ASSERT_TRUE(v.Panel4()->isVisible());
        replaceText(v.RealEdit15(), downPayment);
        v.RealEdit15()->OnExit();
        if (v.ComboBox1()->isEnabled())
            v.ComboBox1()->setCurrentIndex(v.ComboBox1()->findText(QStringLiteral("Dinheiro")));
        v.ComboBox2()->setCurrentIndex(v.ComboBox2()->findText(QStringLiteral("BOLETO")));
    }
    double stored(const QString& sql, int document) { return committedValue(sql.arg(document)).toDouble(); }
    QList<double> column(const QString& sql, int document) {
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, sql.arg(document));
        st.openCursor();
        QList<double> out;
        while (st.fetch())
            out << st.value(0).toDouble();
        return out;
    }
    static double sum(const QList<double>& values) {
        double s = 0;
        for (double v : values)
            s += v;
        return text::roundMoney(s);
    }
    void consult(int document) {
        scripted.modal().expect(QStringLiteral("F_Consped"), [this, document](QDialog&) { loadAsTheSearchCloses(*w, document); });
        click(window().BitBtn5());
    }

    int granite = 0;
    int finish = 0;
};

} // namespace

TEST_F(SavesWhatItShows, ASurchargeAndAnItemsIpiAreStoredAndTheOrderFinancesThem) {
    newQuote();
    enterItem(QStringLiteral("GRANITO"), QStringLiteral("2"), QStringLiteral("10"));   // 1.000,00 and 10 %
    enterItem(QStringLiteral("ACABAMENTO"), QStringLiteral("1"));                        // 100,00 and 10 % of IPI
    TF_Vendas& v = window();
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 1210);

    const int quote = saveQuote();
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT VALOR FROM MOVIMENTO WHERE CODIGO = %1"), quote), 1210);
    EXPECT_EQ(column(QStringLiteral("SELECT TOTAL_VISTA FROM MOVIMENTO1 WHERE N_VENDAS = %1 ORDER BY TOTAL_VISTA"), quote),
              (QList<double>{110, 1100}));
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 1210);

    alterIntoOrder();
    payInInstalments(2);
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 1210);
    saveDocument();
    EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT VALOR FROM MOVIMENTO WHERE CODIGO = %1"), quote), 1210);
    EXPECT_DOUBLE_EQ(sum(column(QStringLiteral("SELECT VALOR_PA FROM CONTASR WHERE C_VENDA = %1"), quote)), 1210);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT CF FROM MOVIMENTO WHERE CODIGO = %1"), quote), 0);
}

TEST_F(SavesWhatItShows, ADiscountAtTheLastRungOfTheTotalShownNeedsNoReleaseAndIsSaved) {
    newQuote();
    enterItem(QStringLiteral("GRANITO"), QStringLiteral("2"), QStringLiteral("10"));
    enterItem(QStringLiteral("ACABAMENTO"), QStringLiteral("1"));
    TF_Vendas& v = window();
    typeDiscount(QStringLiteral("121"));   // 10 % of 1.210,00
    EXPECT_FALSE(v.Panel6()->isVisible());
    const int quote = saveQuote();
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT DESCONTO FROM MOVIMENTO WHERE CODIGO = %1"), quote), 121);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT VALOR FROM MOVIMENTO WHERE CODIGO = %1"), quote), 1089);
}

TEST_F(SavesWhatItShows, AReleasedDiscountHoldsWhenTheQuoteBecomesAnOrderAndItsPaymentIsRedone) {
    // A new shop: every limit at 0 %, so any discount asks for a supervisor.
    setLimits(0, 0);
    newQuote();
    enterItem(QStringLiteral("GRANITO"), QStringLiteral("2"));   // 1.000,00
    TF_Vendas& v = window();
    typeDiscount(QStringLiteral("50"));
    ASSERT_TRUE(v.Panel6()->isVisible());
    v.Edit7()->setText(QStringLiteral("seg123"));   // read as the login reads it: in capitals
    v.Edit7Exit();
    EXPECT_FALSE(v.Panel6()->isVisible());
    EXPECT_EQ(v.releases().discountBy, QStringLiteral("CHEFE"));

    // The saved quote shows what it was stored with, its discount rate included.
    const int quote = saveQuote();
    EXPECT_EQ(v.RealEdit13()->text().trimmed(), QStringLiteral("50,00"));
    EXPECT_EQ(v.RealEdit9()->text().trimmed(), QStringLiteral("5,00"));
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 950);

    // Altered into an order with the discount box disabled: the release stands.
    alterIntoOrder();
    EXPECT_FALSE(v.RealEdit13()->isEnabled());
    payCash();
    saveDocument();
    EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
    EXPECT_EQ(committedValue(QStringLiteral("SELECT TIPO FROM MOVIMENTO WHERE CODIGO = %1").arg(quote)).toString(), QStringLiteral("2"));

    // And so does its payment redo.
    scripted.messages().expectConfirmation(QStringLiteral("Alterar forma de pagamento, confirma a alteração?"), ui::Button::Yes);
    v.Refazerformadepagamento1()->trigger();
    payInInstalments(2);
    saveDocument();
    EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT VALOR_PA FROM CONTASR WHERE C_VENDA = %1 ORDER BY SEQU"), quote), (QList<double>{475, 475}));
}

TEST_F(SavesWhatItShows, ThePanelsThatAskContinueActOnTheAnswerNo) {
    newQuote();
    enterItem(QStringLiteral("GRANITO"), QStringLiteral("2"));
    TF_Vendas& v = window();
    // A plain user's password for a discount above the limit, "Continua a Venda?" No: the discount
    // stays without a release and nothing can be saved until it is changed.
    typeDiscount(QStringLiteral("200"));
    v.Edit7()->setText(QStringLiteral("ven456"));
    scripted.messages().expectConfirmation(QStringLiteral("Usuario Não Autorizado... Continua a Venda"), ui::Button::No);
    v.Edit7Exit();
    EXPECT_FALSE(v.Panel6()->isVisible());
    EXPECT_DOUBLE_EQ(v.RealEdit13()->Value(), 200);
    EXPECT_FALSE(v.BitBtn2()->isEnabled());
    EXPECT_FALSE(v.releases().discountPercent.has_value());

    // The architect's percentage: No leaves both panels up with the percentage typed.
    v.DBLookupComboBox2()->setKeyValue(QStringLiteral("ANA ARQUITETA"));
    click(v.SpeedButton3());
    replaceText(v.RealEdit16(), QStringLiteral("8"));
    v.RealEdit16()->OnExit();
    ASSERT_TRUE(v.Panel19()->isVisible());
    v.Edit29()->setText(QStringLiteral("ven456"));
    scripted.messages().expectConfirmation(QStringLiteral("Indice Não Autorizado...Continuar com indice = 0.00"), ui::Button::No);
    v.Edit29Exit();
    EXPECT_TRUE(v.Panel19()->isVisible());
    EXPECT_TRUE(v.Panel5()->isVisible());
    EXPECT_DOUBLE_EQ(v.RealEdit16()->Value(), 8);
    // A supervisor then releases it.
    v.Edit29()->setText(QStringLiteral("seg123"));
    v.Edit29Exit();
    EXPECT_FALSE(v.Panel19()->isVisible());
    EXPECT_DOUBLE_EQ(v.RealEdit16()->Value(), 8);
}

TEST_F(SavesWhatItShows, TheSaveIsConfirmedWithTheTotalsToBeStoredAndShowsItsProgress) {
    QString controle(42, QLatin1Char('F'));
    controle[29] = QLatin1Char('V');
    controle[9] = QLatin1Char('V');   // cheques entered with the order
    exec(QStringLiteral("UPDATE PARAM SET CONTROLE = :P1"), {controle});
    exec(QStringLiteral("UPDATE TABDESH SET PLCONC = 'X' WHERE CODIGO = 8"));
    newQuote();
    enterItem(QStringLiteral("GRANITO"), QStringLiteral("2"), QStringLiteral("10"));
    TF_Vendas& v = window();

    // No: nothing is written and the document stays as it was.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a Gravação?"), ui::Button::No);
    click(v.BitBtn2());
    EXPECT_EQ(vendasVariables().ModoDocumento, QStringLiteral("1"));
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).toInt(), 0);
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 1100);
    EXPECT_TRUE(v.BitBtn2()->isEnabled());

    const int quote = saveQuote();
    alterIntoOrder();
    payCash();
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a Gravação?"), ui::Button::Yes);
    scripted.messages().expectConfirmation(QStringLiteral("Deseja fazer inclusão de cheques recebidos?"), ui::Button::Yes);
    scripted.modal().expect(QStringLiteral("F_Lanchec"), [&v](QDialog&) {
        // At the end of the posting, before the commit.
        EXPECT_TRUE(v.Panel10()->isVisible());
        EXPECT_TRUE(v.LabelAtualizando()->isVisible());
        EXPECT_EQ(v.LabelAtualizando()->text(), QStringLiteral("Atualizando o Banco, NÃO INTERROMPA, isto pode demorar alguns minutos."));
        EXPECT_EQ(v.Panel10()->title(), QStringLiteral("Aguarde, Concluindo..."));
    });
    click(v.BitBtn2());
    EXPECT_FALSE(v.Panel10()->isVisible());
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT VALOR_PA FROM CONTASR WHERE C_VENDA = %1"), quote), 1100);
}

TEST_F(SavesWhatItShows, ALoadedDocumentShowsItsItemsIpiAndLabourAndItsPaymentRedoFinancesThem) {
    const int order = addDocument(QStringLiteral("2"), customer, QStringLiteral("BEATRIZ"), 600, 50);
    exec(QStringLiteral("UPDATE MOVIMENTO SET IPI = 20, MAODEOBRA = 30, TIPO_V = '1' WHERE CODIGO = :P1"), {order});
    for (double total : {400.0, 250.0})
        addRowWithKey(QStringLiteral("MOVIMENTO1"),
                      {{QStringLiteral("N_VENDAS"), order}, {QStringLiteral("DESCRICAO"), QStringLiteral("PEÇA")},
                       {QStringLiteral("TOTAL_VISTA"), total}, {QStringLiteral("TIPO_ITEM"), QStringLiteral("3")}},
                      QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
    const int empty = addDocument(QStringLiteral("1"), customer, QStringLiteral("BEATRIZ"), 300, 0);
    TF_Vendas& v = window();

    consult(empty);
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 0);
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 0);

    consult(order);
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 650);
    EXPECT_DOUBLE_EQ(v.RealEdit23()->Value(), 20);
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 650);   // 20 + 30 - 50 + 650, not the stored value

    scripted.messages().expectConfirmation(QStringLiteral("Alterar forma de pagamento, confirma a alteração?"), ui::Button::Yes);
    v.Refazerformadepagamento1()->trigger();
    payInInstalments(2, QStringLiteral("50"));
    saveDocument();
    EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT VALOR_PA FROM CONTASR WHERE C_VENDA = %1 ORDER BY SEQU"), order),
              (QList<double>{50, 300, 300}));
}

TEST_F(SavesWhatItShows, EveryBoxHoldsWhatItsColumnHolds) {
    TF_Vendas& v = window();
    auto width = [this](const QString& table, const QString& column) {
        return committedValue(QStringLiteral("SELECT f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS r "
                                             "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                                             "WHERE r.RDB$RELATION_NAME = '%1' AND r.RDB$FIELD_NAME = '%2'")
                                  .arg(table, column))
            .toInt();
    };
    struct Box { QLineEdit* box; const char* table; const char* column; };
    TF_Lanchec cheques(orders_products::ChequeOrder{}, nullptr, &v);
    auto chequeBox = [&cheques](const char* name) { return cheques.findChild<QLineEdit*>(QString::fromLatin1(name)); };
    const Box boxes[] = {
        {v.Edit2(), "MOVIMENTO", "NOMCLI"},       {v.Edit16(), "MOVIMENTO", "PRENTREGA"},
        {v.Edit18(), "MOVIMENTO", "OBRA"},        {v.Edit10(), "MOVIMENTO", "ENDERECO"},
        {v.Edit32(), "MOVIMENTO", "COMPLEMENTO"}, {v.Edit11(), "MOVIMENTO", "BAIRRO"},
        {v.Edit12(), "MOVIMENTO", "CIDADE"},      {v.Edit13(), "MOVIMENTO", "UF"},
        {v.Edit14(), "MOVIMENTO", "TELEFONE"},    {v.Edit31(), "MOVIMENTO", "CEP"},
        {v.Edit19(), "MOVIMENTO", "CONTATO"},     {v.Edit20(), "MOVIMENTO", "ENGENHEIRO"},
        {v.Edit3(), "MOVIMENTO1", "DESCRICAO"},   {v.Edit3(), "X_MOVITEMP", "DESCRICAO"},
        {v.Edit6(), "MOVIMENTO1", "DESCRICAO1"},  {v.Edit6(), "X_MOVITEMP", "DESCRICAO1"},
        {v.Edit15(), "MOVIMENTO1", "AMBIENTE"},   {v.Edit15(), "X_MOVITEMP", "AMBIENTE"},
        {v.Edit4(), "MOVIMENTO1", "UM"},          {v.Edit17(), "MOVIMENTO1", "UN"},
        {chequeBox("Edit3"), "CHEQUES", "EMITENTE"}, {chequeBox("Edit4"), "CHEQUES", "BANCO"},
        {chequeBox("Edit2"), "CHEQUES", "N_BANCO"},  {chequeBox("Edit5"), "CHEQUES", "AGENCIA"},
        {chequeBox("Edit6"), "CHEQUES", "CONTA"},    {chequeBox("Edit7"), "CHEQUES", "DOCUMENTO"},
    };
    for (const Box& b : boxes) {
        ASSERT_NE(b.box, nullptr) << b.column;
        const int columnWidth = width(QString::fromLatin1(b.table), QString::fromLatin1(b.column));
        ASSERT_GT(columnWidth, 0) << b.table << "." << b.column;
        EXPECT_LE(b.box->maxLength(), columnWidth) << b.box->objectName().toStdString() << " " << b.table << "." << b.column;
    }
    // The observations, typed long: no more than the document's column (and the commissions').
    const int obs = std::min(width(QStringLiteral("MOVIMENTO"), QStringLiteral("OBS")), width(QStringLiteral("COMISSOES"), QStringLiteral("OBS")));
    v.Memo1()->setPlainText(QString(obs + 40, QLatin1Char('x')));
    EXPECT_EQ(v.Memo1()->toPlainText().size(), obs);
}

TEST_F(SavesWhatItShows, TextsCopiedInAreCutToTheirBoxesWithTheUserToldAndTheDocumentSaves) {
    exec(QStringLiteral("UPDATE TEXTOS SET COND_PGTO = :P1"), {QString(300, QLatin1Char('c'))});
    exec(QStringLiteral("UPDATE CLIENTES SET CLI_COMPLEMENTO = :P1, CLI_CEP = '29300-000' WHERE CLI_NUMERO = :P2"),
         {QString(60, QLatin1Char('k')), customer});
    scripted.messages().expectWarning(QStringLiteral("O texto de condições de pagamento tem 300 caracteres e a observação do documento "
                                                     "guarda 250: foi cortado. Confira o fim da observação."));
    newQuote();
    TF_Vendas& v = window();
    EXPECT_EQ(v.Memo1()->toPlainText(), QString(250, QLatin1Char('c')));

    v.Panel12()->setVisible(true);
    scripted.messages().expectWarning(QStringLiteral("Texto maior do que o documento guarda, cortado ao tamanho do campo: Complemento."));
    click(v.BitBtn25());
    EXPECT_EQ(v.Edit32()->text(), QString(40, QLatin1Char('k')));
    EXPECT_EQ(v.Edit31()->text(), QStringLiteral("29300-000"));
    click(v.BitBtn17());

    enterItem(QStringLiteral("GRANITO"), QStringLiteral("1"));
    const int quote = saveQuote();
    EXPECT_EQ(committedValue(QStringLiteral("SELECT OBS FROM MOVIMENTO WHERE CODIGO = %1").arg(quote)).toString(),
              QString(250, QLatin1Char('c')));
}

TEST_F(SavesWhatItShows, AQuantityTakesTheDecimalsItsColumnKeepsWhateverTheAreaParameter) {
    for (const bool areaTwoDecimals : {true, false}) {
        SCOPED_TRACE(areaTwoDecimals);
        QString controle(42, QLatin1Char('F'));
        controle[29] = QLatin1Char('V');
        if (areaTwoDecimals)
            controle[8] = QLatin1Char('V');
        exec(QStringLiteral("UPDATE PARAM SET CONTROLE = :P1"), {controle});
        closeWindow();   // the parameters are read when the window opens
        newQuote();
        // MOVIMENTO1.QTDE keeps two decimals: the box, left, shows no more, and the total is of what it shows.
        enterItem(QStringLiteral("GRANITO"), QStringLiteral("1,2345"));
        EXPECT_EQ(committedList(QStringLiteral("SELECT QTDE, QTDE_M2, TOTAL_VISTA FROM X_MOVITEMP WHERE USUARIO = 1")),
                  QStringList{QStringLiteral("1.23|1.23|615")});
        const int quote = saveQuote();
        EXPECT_EQ(committedList(QStringLiteral("SELECT QTDE, TOTAL_VISTA FROM MOVIMENTO1 WHERE N_VENDAS = :P1"), {quote}),
                  QStringList{QStringLiteral("1.23|615")});
    }
}

TEST_F(SavesWhatItShows, NoAmountGoesBelowZero) {
    exec(QStringLiteral("UPDATE PRODUTOS SET COMISSAO1 = 1, VL_VENDA = 13 WHERE CODIGO = :P1"), {finish});
    exec(QStringLiteral("UPDATE PRODUTOS SET IPI = 0 WHERE CODIGO = :P1"), {finish});
    newQuote();
    enterItem(QStringLiteral("ACABAMENTO"), QStringLiteral("1"));   // 13,00
    const int quote = saveQuote();
    alterIntoOrder();
    TF_Vendas& v = window();

    // A down payment above the total is refused: nothing is generated.
    click(v.RadioButton4());
    click(v.Button1());
    replaceText(v.RealEdit15(), QStringLiteral("20"));
    v.RealEdit15()->OnExit();
    v.ComboBox1()->setCurrentIndex(v.ComboBox1()->findText(QStringLiteral("Dinheiro")));
    replaceText(v.RealEdit14(), QStringLiteral("2"));
    v.RealEdit14()->OnExit();
    v.MaskEdit2()->setText(text::dateToStr(QDate::currentDate().addDays(30)));
    scripted.messages().expectMessage(QStringLiteral("A entrada é maior que o total geral do documento. Informe uma entrada até o total geral."));
    click(v.BitBtn8());
    EXPECT_EQ(workInstalmentCount(), 0);
    click(v.BitBtn9());   // "Abortar"

    // 13,00 over 24 instalments with a commission of 0,13: every instalment and every share at or
    // above zero, and they still add up.
    payInInstalments(24);
    saveDocument();
    ASSERT_TRUE(vendasVariables().ModoDocumento.isEmpty());
    const QList<double> instalments = column(QStringLiteral("SELECT VALOR_PA FROM CONTASR WHERE C_VENDA = %1"), quote);
    ASSERT_EQ(instalments.size(), 24);
    EXPECT_GE(*std::min_element(instalments.begin(), instalments.end()), 0.01);
    EXPECT_DOUBLE_EQ(sum(instalments), 13);
    const QList<double> shares = column(QStringLiteral("SELECT COMISSAO_ARQ FROM COMISSOES WHERE C_VENDA = %1"), quote);
    ASSERT_EQ(shares.size(), 24);
    EXPECT_GE(*std::min_element(shares.begin(), shares.end()), 0);
    EXPECT_DOUBLE_EQ(sum(shares), 0.13);
}

TEST_F(SavesWhatItShows, TheSmallerPointsOfTheButtons) {
    // "&Cancelar" of a new document without items leaves the window idle, a quote, as when shown.
    newQuote();
    TF_Vendas& v = window();
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento?"), ui::Button::Yes);
    click(v.BitBtn7());
    EXPECT_TRUE(v.RadioButton1()->isChecked());
    EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());

    // A key released in the grid offers the item's "&Alterar" only while a saved quote is altered;
    // in a new document "&Excluir" only.
    newQuote();
    enterItem(QStringLiteral("GRANITO"), QStringLiteral("1"));
    enterItem(QStringLiteral("ACABAMENTO"), QStringLiteral("1"));
    v.DBGrid1()->setFocus();
    pressKey(v.DBGrid1(), Qt::Key_Down);
    EXPECT_FALSE(v.BitBtn15()->isEnabled());
    EXPECT_TRUE(v.cmdExcluir()->isEnabled());
    saveQuote();
    click(v.BitBtn4());
    v.DBGrid1()->setFocus();
    pressKey(v.DBGrid1(), Qt::Key_Down);
    EXPECT_TRUE(v.BitBtn15()->isEnabled());

    // "Pedido" takes the architect's "$" away with the other boxes of the discount.
    EXPECT_TRUE(v.SpeedButton3()->isEnabled());
    click(v.RadioButton2());
    EXPECT_FALSE(v.SpeedButton3()->isEnabled());

    // "Total das Parcelas:" in the shop's own figures. The discount's boxes stay off once the
    // instalments show the totals the save stores: no discount is typed against them.
    click(v.RadioButton4());
    click(v.Button1());
    EXPECT_EQ(v.Label46()->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(v.RealEdit13()->isEnabled());
    EXPECT_FALSE(v.RealEdit9()->isEnabled());
}

// A discount accepted within the limit grows past it once an item is altered down: 19 % of 1.000,00
// is 31,67 % of 600,00; 38,36 off items that carry the architect's R.T. (shown as the save stores
// them, 90,81 and 101,01: within 20 % of their sum) is 27,14 % of the 141,32 the window shows once
// the second is halved. The save measures it on the total as the window shows it
// and, as the discount's own exit does, asks for a supervisor: the message, the panel and the
// release speak of the same percentage, and nothing is stored until a supervisor releases it.
TEST_F(SavesWhatItShows, ADiscountThatGrewPastTheLimitIsSavedOnlyOnceASupervisorReleasesIt) {
    setLimitsOfAFloorWithTheArchitectsRt();
    struct Item {
        QString product, quantity, surcharge;
    };
    struct Case {
        const char* what;
        QString architect;
        QList<Item> items;
        QString discount;
        int alteredRow;
        QString alteredQuantity;
        double sales;   // "Total de Vendas:" once the item is altered
        QString percent;
        double storedValue;
    };
    const Case cases[] = {
        {"an item", {}, {{QStringLiteral("GRANITO"), QStringLiteral("2"), {}}}, QStringLiteral("190"), 0, QStringLiteral("1,2"),
         600, QStringLiteral("31,67"), 410},
        {"items with the architect's R.T.", QStringLiteral("1"),
         {{QStringLiteral("PISO"), QStringLiteral("1"), QStringLiteral("-10")}, {QStringLiteral("PISO"), QStringLiteral("1"), {}}},
         QStringLiteral("38,36"), 1, QStringLiteral("0,5"), 141.32, QStringLiteral("27,14"), 102.96},
    };
    TF_Vendas& v = window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = committedValue(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).toInt();
        newQuote();
        if (!c.architect.isEmpty())
            chooseArchitect(v, c.architect);
        for (const Item& i : c.items)
            enterItem(i.product, i.quantity, i.surcharge);
        typeDiscount(c.discount);
        ASSERT_FALSE(v.Panel6()->isVisible());
        alterQuantity(c.alteredRow, c.alteredQuantity);
        ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), c.sales);

        scripted.messages().expectMessage(QStringLiteral("O desconto de %1% passa do limite de 20,00% e não foi liberado por um "
                                                         "supervisor. Reduza o desconto ou peça a liberação.")
                                              .arg(c.percent));
        click(v.BitBtn2());
        scripted.verify();
        EXPECT_TRUE(v.Panel6()->isVisible());
        EXPECT_FALSE(v.BitBtn2()->isEnabled());
        EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), c.sales);
        EXPECT_EQ(v.RealEdit9()->text().trimmed(), c.percent);
        EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).toInt(), before);

        v.Edit7()->setText(QStringLiteral("seg123"));
        v.Edit7Exit();
        EXPECT_FALSE(v.Panel6()->isVisible());
        EXPECT_EQ(v.releases().discountBy, QStringLiteral("CHEFE"));
        const int quote = saveQuote();
        scripted.verify();
        EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT DESCONTO FROM MOVIMENTO WHERE CODIGO = %1"), quote),
                         QString(c.discount).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
        EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT VALOR FROM MOVIMENTO WHERE CODIGO = %1"), quote), c.storedValue);
    }
}

// An order of 1.000,00 paid 250 down and 3 x 250 has its payment redone with 400 down: the
// instalments reloaded with it no longer finance the order, so "Confirmar" asks for new ones and the
// receivables add up to the order again. A copy of the order does not take its instalments along.
TEST_F(SavesWhatItShows, ReloadedInstalmentsAreConfirmedAndPostedOnlyWhileTheyFinanceTheOrder) {
    newQuote();
    enterItem(QStringLiteral("GRANITO"), QStringLiteral("2"));   // 1.000,00
    const int order = saveQuote();
    alterIntoOrder();
    payInInstalments(3, QStringLiteral("250"));
    saveDocument();
    ASSERT_EQ(column(QStringLiteral("SELECT VALOR_PA FROM CONTASR WHERE C_VENDA = %1 ORDER BY SEQU"), order),
              (QList<double>{250, 250, 250, 250}));
    TF_Vendas& v = window();

    consult(order);
    scripted.messages().expectConfirmation(QStringLiteral("Alterar forma de pagamento, confirma a alteração?"), ui::Button::Yes);
    v.Refazerformadepagamento1()->trigger();
    openInstalments(QStringLiteral("400"));
    scripted.messages().expectMessage(QStringLiteral("É Obrigatório Gerar as Parcelas"));
    click(v.BitBtn10());
    scripted.verify();
    EXPECT_TRUE(v.Panel4()->isVisible());
    EXPECT_FALSE(v.BitBtn2()->isEnabled());
    // Generated from the new down payment they are accepted, and the order is billed its total.
    replaceText(v.RealEdit14(), QStringLiteral("3"));
    v.RealEdit14()->OnExit();
    v.MaskEdit2()->setText(text::dateToStr(QDate::currentDate().addDays(30)));
    click(v.BitBtn8());
    v.ComboBox2()->setCurrentIndex(v.ComboBox2()->findText(QStringLiteral("BOLETO")));
    click(v.BitBtn10());
    EXPECT_FALSE(v.Panel4()->isVisible());
    saveDocument();
    EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT VALOR_PA FROM CONTASR WHERE C_VENDA = %1 ORDER BY SEQU"), order),
              (QList<double>{400, 200, 200, 200}));

    // The order copied, changed and saved as a quote, then altered into an order in instalments:
    // the order's instalments still in the list are not the copy's.
    consult(order);
    v.GerarumOramentoaPartirDeste1()->trigger();
    enterItem(QStringLiteral("ACABAMENTO"), QStringLiteral("1"));
    const int copy = saveQuote();
    ASSERT_NE(copy, order);
    alterIntoOrder();
    click(v.RadioButton4());
    openInstalments(QStringLiteral("0"));
    scripted.messages().expectMessage(QStringLiteral("É Obrigatório Gerar as Parcelas"));
    click(v.BitBtn10());
    scripted.verify();
    EXPECT_FALSE(v.BitBtn2()->isEnabled());
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM CONTASR WHERE C_VENDA = %1").arg(copy)).toInt(), 0);
}

// A seller (no administrator) takes his own 3 % off 10 basins at 100,00, within the product's 3 %
// when typed: 970,00. The basin's price drops to 90,00, and a copy of the quote with updated values is
// saved: re-priced, its item's 30,00 off as it was typed (3,33 % of 900,00), 870,00.
TEST_F(SavesWhatItShows, AnUpdatedCopyIsStoredRepricedWithItsItemsOwnDiscountAsTyped) {
    QString controle(42, QLatin1Char('F'));
    controle[29] = QLatin1Char('V');
    controle[2] = QLatin1Char('V');   // sellers may take a percentage off an item
    exec(QStringLiteral("UPDATE PARAM SET CONTROLE = :P1"), {controle});
    const int basin = addProduct(QStringLiteral("CUBA INOX"), QStringLiteral("2"), 100, 50);
    exec(QStringLiteral("UPDATE PRODUTOS SET AD_DESCONTO = 3 WHERE CODIGO = :P1"), {basin});
    ASSERT_NE(shell::currentUser().master, QStringLiteral("S"));
    newQuote();
    enterItem(QStringLiteral("CUBA"), QStringLiteral("10"), QStringLiteral("-3"));
    TF_Vendas& v = window();
    ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 970);
    const int quote = saveQuote();

    exec(QStringLiteral("UPDATE PRODUTOS SET VL_VENDA = 90 WHERE CODIGO = :P1"), {basin});
    v.GerarumOramentoaPartirDesteComValoresAtualizados1()->trigger();
    // A copy with updated values is re-priced and stored; an item's own discount is checked where it
    // is typed, not at a copy.
    const int copy = saveQuote();
    scripted.verify();
    ASSERT_NE(copy, quote);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT VALOR FROM MOVIMENTO WHERE CODIGO = %1"), copy), 870);
    EXPECT_EQ(committedList(QStringLiteral("SELECT PRECO_UNIT, TOTAL_PRAZO, TOTAL_VISTA FROM MOVIMENTO1 WHERE N_VENDAS = :P1"),
                            {copy}),
              QStringList{QStringLiteral("90|-30|870")});
}

// A seller's own discount exactly at its product's limit, typed on an item that carries the
// architect's 1 %: 3 % of 10.101,01 (100 m2 at 100,00 and its R.T., as its row will show it) is what the entry line took off,
// and the save measures it on that value, not on the item rebuilt with the R.T. of the posting. A
// limit lowered meanwhile at another workstation puts it above: refused for a seller, saved by an
// administrator.
TEST_F(SavesWhatItShows, AnItemsOwnDiscountIsMeasuredOnTheValueItWasTypedOn) {
    struct Case {
        const char* what;
        double limitAtSave;
        bool administrator;
        QString refusal;
    };
    const Case cases[] = {
        {"at the limit", 3, false, {}},
        {"above a limit lowered since", 2.99, false,
         QStringLiteral("O desconto de 3,00% do item \"PISO GRANITO\" passa do limite de 2,99% do produto. Altere o item.")},
        {"above it, by an administrator", 2.99, true, {}},
    };
    QString controle(42, QLatin1Char('F'));
    controle[29] = QLatin1Char('V');
    controle[2] = QLatin1Char('V');    // sellers may take a percentage off an item
    controle[26] = QLatin1Char('V');   // the posting's R.T. is worked out on the item less its discount
    exec(QStringLiteral("UPDATE PARAM SET CONTROLE = :P1, RT = 'X', CL = '0'"), {controle});
    const int floor = addProduct(QStringLiteral("PISO GRANITO"), QStringLiteral("1"), 100, 500);
    const shell::LoggedUser seller = shell::currentUser();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("UPDATE PRODUTOS SET AD_DESCONTO = 3 WHERE CODIGO = :P1"), {floor});
        newQuote();
        TF_Vendas& v = window();
        chooseArchitect(v, QStringLiteral("1"));
        enterItem(QStringLiteral("PISO"), QStringLiteral("100"), QStringLiteral("-3"));
        ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 9794.92);
        const int before = committedValue(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).toInt();

        exec(QStringLiteral("UPDATE PRODUTOS SET AD_DESCONTO = :P1 WHERE CODIGO = :P2"), {c.limitAtSave, floor});
        shell::LoggedUser user = seller;
        if (c.administrator)
            user.master = QStringLiteral("S");
        shell::setCurrentUser(user);
        if (c.refusal.isEmpty()) {
            saveQuote();
            EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).toInt(), before + 1);
        } else {
            scripted.messages().expectMessage(c.refusal);
            click(v.BitBtn2());
            scripted.verify();
            EXPECT_EQ(vendasVariables().ModoDocumento, QStringLiteral("1"));
            EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).toInt(), before);
        }
        closeWindow();
        orders_products::resetVendasVariables();
        shell::setCurrentUser(seller);
    }
}

// The document discount's last rung (20 %) of "Total de Vendas:" as the window shows it, at exactly
// the limit and a cent over it, where the save stores the items otherwise than the entry line worked
// them out, each shown once entered as the save stores it: on a plain item; on one that carries the
// architect's 1 % and the seller's own 10 % off, 90,81 (its R.T. worked out on the item less its
// discount); on an item whose total carries its IPI; on 3 m2 whose "$" surcharge of 10,00 spreads
// into a price of 103,33 (309,99); on 3 m2 whose total is typed, 100,00 (a price of 33,33, 99,99).
// At the limit a seller saves without a supervisor and nothing is said; a cent over, the exit asks
// for one, whose release saves it.
TEST_F(SavesWhatItShows, ADocumentDiscountAtItsLimitSavesAndACentOverAsksForASupervisor) {
    setLimitsOfAFloorWithTheArchitectsRt();
    QString controle(42, QLatin1Char('F'));
    controle[29] = QLatin1Char('V');
    controle[2] = QLatin1Char('V');
    controle[26] = QLatin1Char('V');
    controle[4] = QLatin1Char('V');   // the unit price and the item total may be typed
    exec(QStringLiteral("UPDATE PARAM SET CONTROLE = :P1"), {controle});
    TF_Vendas& v = window();
    struct Case {
        const char* what;
        QString architect;   // "Comissão - Arquiteto (%)"; none when empty
        QString product, quantity;
        std::function<void()> entryLine;   // after the quantity is left, before "&Confirma"
        double sales;        // "Total de Vendas:" as the window shows it
        double stored;       // as the save stores it
        QString atLimit, centOver;
        QString shownCentOver = QStringLiteral("20,01");   // "Desconto (%)" a cent over
    };
    auto surcharge = [&](const QString& caption, const QString& amount) {
        return [&v, caption, amount] {
            if (v.SpeedButton9()->text() != caption)
                click(v.SpeedButton9());
            replaceText(v.RealEdit4(), amount);
            focus(v.Edit6());
        };
    };
    const Case cases[] = {
        {"a plain item", {}, QStringLiteral("PISO"), QStringLiteral("1"), [] {}, 100, 100, QStringLiteral("20,00"),
         QStringLiteral("20,01")},
        // The limit is of the total shown: 18,16 is 20 % of 90,81, as the save stores it.
        {"the architect's R.T. and the seller's item discount", QStringLiteral("1"), QStringLiteral("PISO"), QStringLiteral("1"),
         surcharge(QStringLiteral("%"), QStringLiteral("-10")), 90.81, 90.81, QStringLiteral("18,16"), QStringLiteral("18,17")},
        {"an item's IPI", {}, QStringLiteral("ACABAMENTO"), QStringLiteral("1"), [] {}, 110, 110, QStringLiteral("22,00"),
         QStringLiteral("22,01")},
        {"a surcharge in \"$\" the price takes in cents", {}, QStringLiteral("PISO"), QStringLiteral("3"),
         surcharge(QStringLiteral("$"), QStringLiteral("10")), 309.99, 309.99, QStringLiteral("62,00"), QStringLiteral("62,01"),
         QStringLiteral("20,00")},
        {"a total typed, the price worked out in cents", {}, QStringLiteral("PISO"), QStringLiteral("3"),
         [&v] {
             replaceText(v.RealEdit7(), QStringLiteral("100"));
             focus(v.Edit6());
             ASSERT_DOUBLE_EQ(v.RealEdit5()->Value(), 33.33);
         },
         99.99, 99.99, QStringLiteral("20,00"), QStringLiteral("20,01")},
    };
    for (const Case& c : cases) {
        for (const bool over : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (over ? ", a cent over" : ", at the limit"));
            const int asked = over ? AskedAtEntry : NobodyAsked;
            newQuote();
            if (!c.architect.isEmpty()) {
                chooseArchitect(v, c.architect);
                ASSERT_FALSE(v.Panel19()->isVisible());   // at LIMIRT
            }
            scripted.modal().expect(QStringLiteral("F_Pespro"), [&c](QDialog& d) {
                click(d.findChild<QRadioButton*>(QStringLiteral("RadioButton4")));
                typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), c.product);
            });
            click(v.cmdNovo());
            replaceText(v.Edit15(), QStringLiteral("COZINHA"));
            replaceText(v.RealEdit1(), c.quantity);
            focus(v.RealEdit4());
            c.entryLine();
            click(v.BitBtn13());
            ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), c.sales);
            const QString discount = over ? c.centOver : c.atLimit;
            typeDiscountAsAUser(v, discount, asked);
            EXPECT_EQ(v.RealEdit9()->text().trimmed(), over ? c.shownCentOver : QStringLiteral("20,00"));
            const int quote = saveQuote();
            scripted.verify();
            expectStoredDiscount(quote, text::parseFloat(discount), 20, c.stored, asked, c.sales);
            EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT VALOR FROM MOVIMENTO WHERE CODIGO = %1"), quote),
                             text::roundMoney(c.stored - text::parseFloat(discount)));
        }
    }
}

// The save measures the discount as its exit does, on "Total de Vendas:" as the window shows it when
// "&Gravar" is pressed. So the quote (or order) is stored with its discount within the last rung
// (20 %) of that total, or a supervisor was asked and released it, at the limit of the total shown
// and a cent over it. The R.T. added to the sale (RT 'X', CL '0'): 100 m2 at 100,00 with the
// architect's 10 % is 11.111,11 as stored, and shown so once entered. The architect
// taken off, or his percentage changed, shows the total worked out with his R.T. as it then stands,
// as the save works it out (10.000,00; 10.526,32 with his 5 %), and the discount is measured there.
// The supervisor is asked at the discount's exit, at the save (once, "Total de Vendas:" unchanged),
// or not at all.
TEST_F(SavesWhatItShows, AStoredDiscountIsWithinItsLimitOrASupervisorReleasedIt) {
    setLimits(20, 15);
    QString controle(42, QLatin1Char('F'));
    controle[29] = QLatin1Char('V');
    exec(QStringLiteral("UPDATE PARAM SET CONTROLE = :P1, RT = 'X', CL = '0'"), {controle});
    addProduct(QStringLiteral("PISO GRANITO"), QStringLiteral("1"), 100, 500);
    TF_Vendas& v = window();
    auto escapeTheArchitect = [&] { OrderFixture::escapeTheArchitect(v); };
    auto floorWithTheArchitect = [&] {
        newQuote();
        chooseArchitect(v, QStringLiteral("10"));
        enterItem(QStringLiteral("PISO"), QStringLiteral("100"));
        ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 11111.11);
    };
    auto floor = [&] {
        newQuote();
        enterItem(QStringLiteral("PISO"), QStringLiteral("100"));
    };
    auto deleteRow = [&](int row) {
        ui::DbGrid* g = v.DBGrid1();
        click(g->viewport());
        g->setCurrentIndex(g->model()->index(row, 1));
        v.DBGrid1CellClick();
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), ui::Button::Yes);
        click(v.cmdExcluir());
    };
    // The quote saved, consulted and altered, as it was stored.
    auto savedAndLoaded = [&] {
        const int quote = saveQuote();
        consult(quote);
        click(v.BitBtn4());
        ASSERT_EQ(vendasVariables().ModoDocumento, QStringLiteral("2"));
    };
    const int Nobody = NobodyAsked, AtEntry = AskedAtEntry, AtSave = AskedAtSave;
    struct Case {
        const char* what;
        std::function<void()> before;   // up to the discount
        QString atLimit, centOver;
        std::function<void()> after;    // after it, up to "&Gravar"
        int askedAtLimit, askedCentOver;
        double total;                   // "Total de Vendas:" as the window shows it at the save, and as it is stored
        bool order = false;             // saved as an order
        bool dropped = false;           // the window drops the discount on the way
    };
    const Case cases[] = {
        {"nothing changed after the discount", floor, QStringLiteral("2000,00"), QStringLiteral("2000,01"), [] {}, Nobody,
         AtEntry, 10000},
        // Without his R.T. the total shown is 10.000,00.
        {"the architect taken off before the discount", [&] { floorWithTheArchitect(); escapeTheArchitect(); },
         QStringLiteral("2000,00"), QStringLiteral("2000,01"), [] {}, Nobody, AtEntry, 10000},
        {"the architect taken off before it, the limit of the total shown with him typed",
         [&] { floorWithTheArchitect(); escapeTheArchitect(); }, QStringLiteral("2222,22"), QStringLiteral("2222,23"), [] {},
         AtEntry, AtEntry, 10000},
        // Without his R.T. the total shown is 10.000,00.
        {"the architect taken off after it", floorWithTheArchitect, QStringLiteral("2222,22"), QStringLiteral("2222,23"),
         escapeTheArchitect, AtSave, AtEntry | AtSave, 10000},
        // With his 5 % the total shown is 10.526,32.
        {"his percentage lowered after it", floorWithTheArchitect, QStringLiteral("2222,22"), QStringLiteral("2222,23"),
         [&] { chooseArchitect(v, QStringLiteral("5")); }, AtSave, AtEntry | AtSave, 10526.32},
        {"his percentage lowered before it, within the limit of the total then shown",
         [&] { floorWithTheArchitect(); chooseArchitect(v, QStringLiteral("5")); }, QStringLiteral("2100,00"),
         QStringLiteral("2100,01"), [] {}, Nobody, Nobody, 10526.32},
        // Without his R.T. the total shown is 10.000,00.
        {"the R.T. taken off after it", floorWithTheArchitect, QStringLiteral("2222,22"), QStringLiteral("2222,23"),
         [&] { chooseArchitect(v, QStringLiteral("0")); }, AtSave, AtEntry | AtSave, 10000},
        {"the R.T. added after it", floor, QStringLiteral("2000,00"), QStringLiteral("2000,01"),
         [&] { chooseArchitect(v, QStringLiteral("10")); }, Nobody, AtEntry, 11111.11},
        {"an item altered down after it", floor, QStringLiteral("2000,00"), QStringLiteral("2000,01"),
         [&] { alterQuantity(0, QStringLiteral("90")); }, AtSave, AtEntry | AtSave, 9000},
        {"an item added after it", floor, QStringLiteral("2000,00"), QStringLiteral("2000,01"),
         [&] { enterItem(QStringLiteral("PISO"), QStringLiteral("1")); }, Nobody, AtEntry, 10100},
        {"an item deleted after it (the discount goes with it)",
         [&] { floor(); enterItem(QStringLiteral("PISO"), QStringLiteral("10")); }, QStringLiteral("2200,00"),
         QStringLiteral("2200,01"), [&] { deleteRow(1); }, Nobody, AtEntry, 10000, false, true},
        {"\"Parcelas\" after it, on the total stored",
         [&] {
             floorWithTheArchitect();
             saveQuote();
             click(v.BitBtn4());
             ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 11111.11);
         },
         QStringLiteral("2222,22"), QStringLiteral("2222,23"),
         [&] {
             const QString shown = v.RealEdit9()->text().trimmed();
             click(v.RadioButton2());
             payInInstalments(2);
             EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 11111.11);
             EXPECT_EQ(v.RealEdit9()->text().trimmed(), shown);
         },
         Nobody, AtEntry, 11111.11, true},
        {"an item with IPI", [&] { newQuote(); enterItem(QStringLiteral("ACABAMENTO"), QStringLiteral("30")); },
         QStringLiteral("660,00"), QStringLiteral("660,01"), [] {}, Nobody, AtEntry, 3300},
        {"a stored document loaded and saved unchanged", floor, QStringLiteral("2000,00"), QStringLiteral("2000,01"),
         savedAndLoaded, Nobody, AtEntry, 10000},
        // Without his R.T. the total shown is 10.000,00.
        {"a stored document with the architect's R.T., loaded, the architect then taken off", floorWithTheArchitect,
         QStringLiteral("2222,22"), QStringLiteral("2222,23"),
         [&] {
             savedAndLoaded();
             ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 11111.11);
             escapeTheArchitect();
         },
         AtSave, AtEntry | AtSave, 10000},
    };
    for (const Case& c : cases) {
        for (const bool over : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (over ? ", a cent over" : ", at the limit"));
            const int asked = over ? c.askedCentOver : c.askedAtLimit;
            c.before();
            typeDiscountAsAUser(v, over ? c.centOver : c.atLimit, asked);
            c.after();
            releaseAtTheSaveIfAsked(v, asked, c.total);
            const int document = saveQuote();
            scripted.verify();
            EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT TIPO FROM MOVIMENTO WHERE CODIGO = %1"), document), c.order ? 2 : 1);
            expectStoredDiscount(document, c.dropped ? 0 : text::parseFloat(over ? c.centOver : c.atLimit), 20, c.total, asked);
        }
    }
}

// The IPI of the parameters (10 %) on the floor, the architect's 10 % added to the sale. A quote of
// 100 m2 at 100,00 saved (10.000,00), altered, the architect chosen: the floor takes his share as the
// save builds it in, 11.111,11 in the grid and in "Total de Vendas:". The discount typed: 500,00
// (4,50 % of it) or 1.000,00 (9,00 %). "Pedido", "A Prazo", "Parcelas" shows the totals to be stored,
// 11.111,11, the IPI of 1.111,11 less the 4,50 % shown (1.061,11): 11.672,22, from which the
// instalments are generated. The save's confirmation shows the same percentage and IPI, and it
// stores the total the instalments pay, at once.
TEST_F(SavesWhatItShows, TheInstalmentsGeneratedFromTheTotalParcelasShowsWithItsIpiAreSavedAsGenerated) {
    setLimits(10, 15);
    exec(QStringLiteral("UPDATE PARAM SET RT = 'X', CL = '0', IPI = 10"));
    addProduct(QStringLiteral("PISO GRANITO"), QStringLiteral("1"), 100, 500);
    struct Case {
        QString discount, percent;   // "Valor do Desc.:" typed, "Desconto (%)" it shows
        double ipi, general;
        QString confirmedPercent;    // "Desconto (%)" of the total stored
    };
    const Case cases[] = {
        {QStringLiteral("500,00"), QStringLiteral("4,50"), 1061.11, 11672.22, QStringLiteral("4,50")},
        {QStringLiteral("1000,00"), QStringLiteral("9,00"), 1011.11, 11122.22, QStringLiteral("9,00")},
    };
    TF_Vendas& v = window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.discount.toStdString());
        newQuote();
        enterItem(QStringLiteral("PISO"), QStringLiteral("100"));
        const int order = saveQuote();
        click(v.BitBtn4());
        chooseArchitect(v, QStringLiteral("10"));
        EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 11111.11);
        EXPECT_DOUBLE_EQ(v.tMovitemp().fieldByName(QStringLiteral("TOTAL_VISTA")).asFloat(), 11111.11);
        typeDiscountAsAUser(v, c.discount, NobodyAsked);
        EXPECT_EQ(v.RealEdit9()->text().trimmed(), c.percent);
        click(v.RadioButton2());
        payInInstalments(2);
        ASSERT_FALSE(v.Panel4()->isVisible());
        EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 11111.11);
        EXPECT_DOUBLE_EQ(v.RealEdit23()->Value(), c.ipi);
        EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), c.general);
        EXPECT_EQ(v.RealEdit9()->text().trimmed(), c.percent);

        QString confirmedPercent;
        double confirmedGeneral = 0;
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a Gravação?"), ui::Button::Yes).whenAsked([&] {
            confirmedPercent = v.RealEdit9()->text().trimmed();
            confirmedGeneral = v.RealEdit11()->Value();
        });
        click(v.BitBtn2());
        scripted.verify();
        ASSERT_TRUE(vendasVariables().ModoDocumento.isEmpty()) << "not saved";
        EXPECT_EQ(confirmedPercent, c.confirmedPercent);
        EXPECT_DOUBLE_EQ(confirmedGeneral, c.general);
        EXPECT_EQ(committedList(QStringLiteral("SELECT TIPO, DESCONTO, IPI, VALOR FROM MOVIMENTO WHERE CODIGO = :P1"), {order}),
                  QStringList{QStringLiteral("2|%1|%2|%3")
                                  .arg(QString::number(text::parseFloat(c.discount), 'g', 10), QString::number(c.ipi, 'g', 10),
                                       QString::number(c.general, 'g', 10))});
        EXPECT_DOUBLE_EQ(sum(column(QStringLiteral("SELECT VALOR_PA FROM CONTASR WHERE C_VENDA = %1"), order)), c.general);
    }
}

// Money is kept in cents, and so is the limit: "Desconto (%)" typed as the last rung (8 %) of
// 5.523,62 takes off 441,89 (441,8896 rounded up), which is within it and saves without a
// supervisor; 8,01 % asks at the exit.
TEST_F(SavesWhatItShows, ThePercentageOfTheLimitTypedIsWithinItWhateverItsCentsRoundTo) {
    setLimits(8, 15);
    addProduct(QStringLiteral("BANCADA SOB MEDIDA"), QStringLiteral("3"), 5523.62, 0);
    TF_Vendas& v = window();
    for (const bool over : {false, true}) {
        SCOPED_TRACE(over ? "8,01 %" : "8 %");
        newQuote();
        enterItem(QStringLiteral("BANCADA"), QStringLiteral("1"));
        ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 5523.62);
        replaceText(v.RealEdit9(), over ? QStringLiteral("8,01") : QStringLiteral("8"));
        pressKey(v.RealEdit9(), Qt::Key_Tab);
        ASSERT_TRUE(v.RealEdit13()->hasFocus());
        EXPECT_DOUBLE_EQ(v.RealEdit13()->Value(), over ? 442.44 : 441.89);
        typeDiscountAsAUser(v, v.RealEdit13()->text(), over ? AskedAtEntry : NobodyAsked);
        const int quote = saveQuote();
        scripted.verify();
        expectStoredDiscount(quote, over ? 442.44 : 441.89, 8, 5523.62, over ? AskedAtEntry : NobodyAsked);
    }
}

// The seller's own discount on an item at its product's limit saves; a cent over it the entry line
// refuses for a seller and takes for an administrator, who saves it. The architect's percentage at
// LIMIRT saves without a supervisor; a cent over it asks for one.
TEST_F(SavesWhatItShows, AnItemDiscountAndTheArchitectsPercentageAtTheirLimitsSaveAndACentOverAsks) {
    setLimitsOfAFloorWithTheArchitectsRt();
    TF_Vendas& v = window();
    const shell::LoggedUser seller = shell::currentUser();

    newQuote();
    enterItem(QStringLiteral("PISO"), QStringLiteral("1"), QStringLiteral("-10"));
    ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 90);
    const int atLimit = saveQuote();
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT VALOR FROM MOVIMENTO WHERE CODIGO = %1"), atLimit), 90);

    // A cent over, typed by a seller: refused where it is typed, the total untouched.
    newQuote();
    scripted.modal().expect(QStringLiteral("F_Pespro"), [](QDialog& d) {
        click(d.findChild<QRadioButton*>(QStringLiteral("RadioButton4")));
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), QStringLiteral("PISO"));
    });
    click(v.cmdNovo());
    replaceText(v.Edit15(), QStringLiteral("COZINHA"));
    replaceText(v.RealEdit1(), QStringLiteral("1"));
    focus(v.RealEdit4());
    if (v.SpeedButton9()->text() != QLatin1String("%"))
        click(v.SpeedButton9());
    replaceText(v.RealEdit4(), QStringLiteral("-10,01"));
    scripted.messages().expectMessage(QStringLiteral("Este valor esta acima do permitido"));
    pressKey(v.RealEdit4(), Qt::Key_Tab);
    scripted.verify();
    EXPECT_TRUE(v.RealEdit4()->hasFocus());
    EXPECT_DOUBLE_EQ(v.RealEdit7()->Value(), 100);
    replaceText(v.RealEdit4(), QStringLiteral("0"));
    focus(v.Edit6());
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento?"), ui::Button::Yes);
    click(v.BitBtn7());

    // By an administrator: taken, and saved.
    shell::LoggedUser administrator = seller;
    administrator.master = QStringLiteral("S");
    shell::setCurrentUser(administrator);
    newQuote();
    enterItem(QStringLiteral("PISO"), QStringLiteral("1"), QStringLiteral("-10,01"));
    ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 89.99);
    const int over = saveQuote();
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT VALOR FROM MOVIMENTO WHERE CODIGO = %1"), over), 89.99);
    shell::setCurrentUser(seller);

    // The architect's percentage: at LIMIRT no supervisor; a cent over, one is asked for.
    for (const bool centOver : {false, true}) {
        SCOPED_TRACE(centOver ? "a cent over LIMIRT" : "at LIMIRT");
        newQuote();
        chooseArchitect(v, centOver ? QStringLiteral("1,01") : QStringLiteral("1"));
        EXPECT_EQ(v.Panel19()->isVisible(), centOver);
        if (centOver) {
            v.Edit29()->setText(QStringLiteral("seg123"));
            v.Edit29Exit();
            ASSERT_FALSE(v.Panel19()->isVisible());
        }
        enterItem(QStringLiteral("PISO"), QStringLiteral("1"));
        const int quote = saveQuote();
        EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT IND_COMARQ FROM MOVIMENTO WHERE CODIGO = %1"), quote), centOver ? 1.01 : 1);
    }
}

// A product with 10 % IPI of its own ("ACABAMENTO", 100,00), 100 units, the architect's R.T. worked
// out on the item (RT 'X') and added to its value (CL '0'). Whatever the architect did around the
// item's entry (taken off after it, lowered after it, chosen only after it), the row, "Total de
// Vendas:", the stored item and VALOR are those of the same item entered fresh under the architect
// as he finally stands: its IPI is 10 % of its value as it now stands (12.222,22 = 11.111,11 with
// his 10 % and 1.111,11; 11.578,95 with his 5 %; 11.000,00 without him), never the amount worked
// out when it was entered.
TEST_F(SavesWhatItShows, AnItemsIpiIsWorkedOutOnItsValueAsTheArchitectNowStands) {
    setLimits(10, 10);
    exec(QStringLiteral("UPDATE PARAM SET RT = 'X', CL = '0'"));
    TF_Vendas& v = window();
    struct Figures {
        double row = 0, sales = 0, storedItem = 0, storedIcms = 0, valor = 0;
    };
    auto quoteSaved = [&](const std::function<void()>& before, const std::function<void()>& after) {
        newQuote();
        if (before)
            before();
        enterItem(QStringLiteral("ACABAMENTO"), QStringLiteral("100"));
        if (after)
            after();
        Figures f;
        f.row = v.tMovitemp().fieldByName(QStringLiteral("TOTAL_VISTA")).asFloat();
        f.sales = v.RealEdit10()->Value();
        const int quote = saveQuote();
        f.storedItem = stored(QStringLiteral("SELECT TOTAL_VISTA FROM MOVIMENTO1 WHERE N_VENDAS = %1"), quote);
        f.storedIcms = stored(QStringLiteral("SELECT ICMS FROM MOVIMENTO1 WHERE N_VENDAS = %1"), quote);
        f.valor = stored(QStringLiteral("SELECT VALOR FROM MOVIMENTO WHERE CODIGO = %1"), quote);
        return f;
    };
    auto architect = [&](const char* percent) { return [&v, this, percent] { chooseArchitect(v, QString::fromLatin1(percent)); }; };
    const struct {
        const char* what;
        std::function<void()> before, after;   // what the architect does before and after the item
        std::function<void()> fresh;           // the architect as he finally stands, before a fresh item
        double row, ipi;
    } cases[] = {
        {"taken off after the item", architect("10"), [&] { escapeTheArchitect(v); }, {}, 11000, 1000},
        {"lowered to 5 % after the item", architect("10"), architect("5"), architect("5"), 11578.95, 1052.63},
        {"chosen only after the item", {}, architect("10"), architect("10"), 12222.22, 1111.11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Figures changed = quoteSaved(c.before, c.after);
        const Figures fresh = quoteSaved(c.fresh, {});
        for (const Figures& f : {changed, fresh}) {
            EXPECT_DOUBLE_EQ(f.row, c.row);
            EXPECT_DOUBLE_EQ(f.sales, c.row);
            EXPECT_DOUBLE_EQ(f.storedItem, c.row);
            EXPECT_DOUBLE_EQ(f.storedIcms, c.ipi);
            EXPECT_DOUBLE_EQ(f.valor, c.row);
        }
    }
}

// 100 units of "ACABAMENTO" quoted at 100,00 with its 10 % IPI (11.000,00); the register's price then
// raised to 200,00. The quote consulted and copied with updated values carries the new price and the
// IPI on it, 22.000,00, as a fresh entry at the new price does; a plain copy keeps the quote's.
TEST_F(SavesWhatItShows, ACopyWithUpdatedValuesTakesTheIpiOfTheNewPrice) {
    newQuote();
    enterItem(QStringLiteral("ACABAMENTO"), QStringLiteral("100"));
    const int quote = saveQuote();
    ASSERT_DOUBLE_EQ(stored(QStringLiteral("SELECT VALOR FROM MOVIMENTO WHERE CODIGO = %1"), quote), 11000);
    exec(QStringLiteral("UPDATE PRODUTOS SET VL_VENDA = 200 WHERE CODIGO = :P1"), {finish});
    for (const bool updated : {true, false}) {
        SCOPED_TRACE(updated ? "with updated values" : "plain");
        consult(quote);
        (updated ? window().GerarumOramentoaPartirDesteComValoresAtualizados1() : window().GerarumOramentoaPartirDeste1())->trigger();
        const int copy = saveQuote();
        ASSERT_NE(copy, quote);
        EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT VALOR FROM MOVIMENTO WHERE CODIGO = %1"), copy), updated ? 22000 : 11000);
        EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT ICMS FROM MOVIMENTO1 WHERE N_VENDAS = %1"), copy), updated ? 2000 : 1000);
    }
}

// The entry line shows the figures the item's row will show: 100 units of "ACABAMENTO" at 100,00
// under the architect's 10 % show 11.111,11 and his R.T. of 1.111,11 once the quantity is left (the
// row's value, his share built in as the save builds it), and 12.222,22 with the IPI once confirmed,
// the row's figure; a surcharge of 10 % then typed shows 12.222,22 before the IPI.
TEST_F(SavesWhatItShows, TheEntryLineShowsTheFigureTheRowWillShow) {
    setLimits(10, 10);
    exec(QStringLiteral("UPDATE PARAM SET RT = 'X', CL = '0'"));
    TF_Vendas& v = window();
    newQuote();
    chooseArchitect(v, QStringLiteral("10"));
    scripted.modal().expect(QStringLiteral("F_Pespro"), [](QDialog& d) {
        click(d.findChild<QRadioButton*>(QStringLiteral("RadioButton4")));
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), QStringLiteral("ACABAMENTO"));
    });
    click(v.cmdNovo());
    replaceText(v.Edit15(), QStringLiteral("COZINHA"));
    replaceText(v.RealEdit1(), QStringLiteral("100"));
    focus(v.RealEdit4());
    EXPECT_DOUBLE_EQ(v.RealEdit7()->Value(), 11111.11);
    EXPECT_DOUBLE_EQ(v.RealEdit6()->Value(), 1111.11);
    click(v.BitBtn13());
    EXPECT_DOUBLE_EQ(v.tMovitemp().fieldByName(QStringLiteral("TOTAL_VISTA")).asFloat(), 12222.22);
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 12222.22);

    scripted.modal().expect(QStringLiteral("F_Pespro"), [](QDialog& d) {
        click(d.findChild<QRadioButton*>(QStringLiteral("RadioButton4")));
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), QStringLiteral("ACABAMENTO"));
    });
    click(v.cmdNovo());
    replaceText(v.Edit15(), QStringLiteral("SALA"));
    replaceText(v.RealEdit1(), QStringLiteral("100"));
    focus(v.RealEdit4());
    if (v.SpeedButton9()->text() != QLatin1String("%"))
        click(v.SpeedButton9());
    replaceText(v.RealEdit4(), QStringLiteral("10"));
    focus(v.Edit6());
    EXPECT_DOUBLE_EQ(v.RealEdit7()->Value(), 12222.22);
    click(v.BitBtn13());
    // 12.222,22 and its IPI of 1.222,22.
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 12222.22 + 13444.44);
}
