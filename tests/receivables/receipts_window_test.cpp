// The numbered receipts: written, found again, deleted and printed as a user does it in
// "Emissão de Recibos", read back from another attachment.

#include "../accounts_payables/CashFixture.h"
#include "ReceivablesFixture.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/report/Units.h"
#include "platform/ui/DateEdit.h"
#include "receivables/ReceivablesWindows.h"
#include "receivables/U_Pesqclir.h"
#include "receivables/U_Pesqrec.h"
#include "receivables/U_Recebimento.h"
#include "receivables/U_Recibos.h"
#include "receivables/U_Recibos1.h"
#include "registers/SearchWindow.h"
#include "shell/CallerFlags.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"
#include "support/ReportTexts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>
#include <utility>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace receivablestest {
namespace {

// Works the receipt window through its own buttons and boxes, then checks what the window shows,
// the RECIBO rows and the pages handed to the preview. A receipt passes through typeReceipt and
// "BtGravar"; print catches the previewed document, from which only reads one named text. Each
// dialog or message is scripted before the click that raises it, and verify afterwards fails the
// test if it never came. The last test reaches the same window from the receiving window instead.
const QString kRequired = QStringLiteral("Possui Campo Obrigatório Não Informado");

class NumberedReceipts : public cashtest::CashFixture {
protected:
    // The company row must be filled before open(): the window is expected to show the company's
    // name and CNPJ as issuer before anything is typed.
    void SetUp() override {
        t.exec(QStringLiteral("update EMPRESA set NOME = 'MARMORARIA PEDRA FINA LTDA', ENDERECO = 'AV. DO GRANITO, 500', "
                              "BAIRRO = 'JARDIM', CIDADE = 'CAMPINAS', ESTADO = 'SP', TELEFONE = '(19) 3232-1000', "
                              "CNPJ = '11.222.333/0001-81'"));
        // District, city and state are given here because the window joins them into its second
        // address line, "CENTRO - CAMPINAS-SP".
        QVariantMap joao = registerstest::person(QStringLiteral("JOÃO DA OBRA"), QStringLiteral("529.982.247-25"));
        joao.insert(QStringLiteral("CLI_BAIRRO"), QStringLiteral("CENTRO"));
        joao.insert(QStringLiteral("CLI_CIDADE"), QStringLiteral("CAMPINAS"));
        joao.insert(QStringLiteral("CLI_UF"), QStringLiteral("SP"));
        joao_ = addCustomer(joao);
        maria_ = addCustomer(registerstest::person(QStringLiteral("MARIA DAS PEDRAS"), QStringLiteral("111.444.777-35")));
        open();
    }

    // The flag is set before the window is built, so that both construction and activation see it.
    void open() {
        shell::callerFlags().OrigemRecibos = QStringLiteral("2");   // as the main menu opens it
        w = std::make_unique<TF_Recibos>();
        activate(w.get());
    }

    // "Incluir", the customer chosen in its search by part of the name, the amount typed and
    // left, a history typed.
    void typeReceipt(const QString& customer, const QString& amount, const QString& history = QStringLiteral("SINAL")) {
        // "BtIncluir" has to come first: the customer search button is disabled until a receipt is
        // being typed.
        click(w->BtIncluir());
        // Closing the search is enough to choose: the receipt window takes the customer the search
        // stands on, with no separate confirmation.
        scripted.modal().expect(QStringLiteral("F_Pesqclir"), [&](QDialog& d) {
            typeKeyByKey(dynamic_cast<TF_Pesqclir&>(d).Edit1(), customer);
            d.close();
        });
        click(w->SpeedButton1());
        settle();
        typeAmount(amount);
        typeText(w->Memo1(), history);
    }
    void typeAmount(const QString& amount) {
        // The old amount is replaced rather than added to, and the focus then moves away so that
        // the window has reacted to the amount before the caller goes on.
        replaceText(w->RealEdit1(), amount);
        focus(w->MaskEdit1());   // leaving "Valor:"
        settle();
    }
    // A receipt typed and saved; the number the window stands on afterwards.
    int save(const QString& customer = QStringLiteral("joão"), const QString& amount = QStringLiteral("150,00")) {
        typeReceipt(customer, amount);
        click(w->BtGravar());
        settle();
        // This also covers the customer search scripted in typeReceipt, which leaves its
        // verification to the caller.
        scripted.verify();
        // -1 stands for a window on no receipt. Numbers start at 1, so a comparison with an
        // expected number fails plainly instead of reading an empty optional.
        return w->currentNumber().value_or(-1);
    }
    // Compared with oneTo(n), the list shows a gap, a repeated number and a missing row alike.
    QList<int> stored() {
        QList<int> numbers;
        for (const QVariantMap& row : allRows(QStringLiteral("RECIBO"), QStringLiteral("NUMERO")))
            numbers << row.value(QStringLiteral("NUMERO")).toInt();
        return numbers;
    }
    // oneTo(3) is 1, 2, 3; oneTo(0) is the empty list.
    static QList<int> oneTo(int n) {
        QList<int> out;
        for (int k = 1; k <= n; ++k)
            out << k;
        return out;
    }
    // The document is copied out while the preview is open, since the dialog cannot be relied on
    // after the click returns. If no preview came, doc would still be an empty document, so verify
    // has to run before it is returned.
    report::Document print() {
        report::Document doc;
        scripted.modal().expect(QStringLiteral("ReportPreview"),
                                [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
        click(w->BtImprimir());
        settle();
        scripted.verify();
        return doc;
    }
    // Gives the single text printed under that name, or an empty string if there is none. With two
    // or more it gives a marker such as "<2 texts>", which matches no expected value and shows the
    // count in the failure message.
    static QString only(const report::Document& doc, const char* name) {
        // An empty text prints nothing.
        const QStringList texts = textsOf(doc, QString::fromLatin1(name));
        return texts.size() <= 1 ? texts.value(0) : QStringLiteral("<%1 texts>").arg(texts.size());
    }

    // Customer keys handed out by addCustomer, compared later with CODCLI and with the code box.
    int joao_ = 0;
    int maria_ = 0;
    // Owned by the derived fixture, so the window is destroyed before the members of CashFixture.
    std::unique_ptr<TF_Recibos> w;
};

TEST_F(NumberedReceipts, TheMainWindowOpensTheReceiptWindow) {
    receivables::registerWindows();
    // The window is asked for by class name and without a parent, so the unique_ptr is its sole
    // owner.
    std::unique_ptr<QDialog> window(shell::createWindow(QStringLiteral("TF_Recibos"), nullptr));
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->metaObject()->className(), "TF_Recibos");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Emissão de Recibos"));
    // The hook is static and would outlast this test; it is emptied so that later tests do not
    // inherit it.
    TF_Recebimento::setDocumentPrint({});
}

// Opened, the window offers to include, search and leave; what belongs to a receipt being typed, or
// to one found, waits.
TEST_F(NumberedReceipts, TheWindowOpensOfferingOnlyToIncludeSearchAndLeave) {
    // The object name is streamed into each check because one assertion serves every control, and
    // the line number alone would not tell which one failed.
    const struct {
        QWidget* control;
        bool enabled;
    } cases[] = {{w->BtIncluir(), true},  {w->BtPesquisar(), true}, {w->BtSair(), true},
                 {w->BtExcluir(), false}, {w->BtCancelar(), false}, {w->BtGravar(), false},
                 {w->BtImprimir(), false}, {w->SpeedButton1(), false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.control->isEnabled(), c.enabled) << c.control->objectName().toStdString();
}

// Seven receipts are saved, with one refused attempt after the third. Deleting receipt 7 leaves 1
// to 6, and the next save must give 7 again, not 8.
TEST_F(NumberedReceipts, NumbersRunFromOneWithoutGapsAndTheDeletedLastNumberIsTakenAgain) {
    EXPECT_FALSE(w->BtExcluir()->isEnabled());
    EXPECT_FALSE(w->BtGravar()->isEnabled());
    EXPECT_FALSE(w->BtImprimir()->isEnabled());
    EXPECT_TRUE(w->BtAlterar()->isHidden());
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(save(), k);
        if (k == 3) {   // a refused save draws no number
            // The zero amount causes the refusal. The next turn of the loop expects 4; had the
            // refused attempt used up a number, it would get 5.
            typeReceipt(QStringLiteral("joão"), QStringLiteral("0,00"));
            scripted.messages().expectMessage(kRequired);
            click(w->BtGravar());
            settle();
            scripted.verify();
            // The refusal leaves the window in typing mode, so the attempt is cancelled before the
            // next save presses "BtIncluir" again.
            click(w->BtCancelar());
        }
    }
    EXPECT_EQ(stored(), oneTo(7));
    EXPECT_TRUE(w->BtExcluir()->isEnabled());
    EXPECT_TRUE(w->BtImprimir()->isEnabled());

    // The window stands on receipt 7: deleted, it shows the first receipt.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(w->BtExcluir());
    settle();
    scripted.verify();
    EXPECT_EQ(stored(), oneTo(6));
    EXPECT_EQ(w->currentNumber(), 1);
    EXPECT_EQ(w->Edit2()->text(), QStringLiteral("JOÃO DA OBRA"));

    // Saved for the other customer, so the row taking number 7 is a new receipt and not the
    // deleted one brought back.
    EXPECT_EQ(save(QStringLiteral("maria")), 7);
    EXPECT_EQ(stored(), oneTo(7));
}

TEST_F(NumberedReceipts, TheSavedReceiptHoldsWhatTheWindowShowed) {
    // Nothing has been typed yet: issuer, CNPJ and today's date are what the open window offers by
    // itself.
    EXPECT_EQ(w->Edit7()->text(), QStringLiteral("MARMORARIA PEDRA FINA LTDA"));
    EXPECT_EQ(w->Edit8()->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(w->MaskEdit1()->date(), QDate::currentDate());
    typeReceipt(QStringLiteral("joão"), QStringLiteral("1234,56"), QStringLiteral("Sinal da bancada de granito"));
    EXPECT_EQ(w->Edit3()->text(), QStringLiteral("Rua das Pedras, 10"));
    EXPECT_EQ(w->Edit4()->text(), QStringLiteral("CENTRO - CAMPINAS-SP"));
    // Only digits are typed and the mask supplies the separators: 05032024 becomes 5 March 2024,
    // as the DATA check below confirms.
    replaceText(w->MaskEdit1(), QStringLiteral("05032024"));
    // The issuer is changed to differ from the company's name, so EMITENTE can match only if it is
    // stored from the box. The CNPJ is left as offered.
    replaceText(w->Edit7(), QStringLiteral("PEDRA FINA"));
    click(w->BtGravar());
    settle();
    scripted.verify();

    const QList<QVariantMap> rows = allRows(QStringLiteral("RECIBO"), QStringLiteral("NUMERO"));
    // An assertion that stops the test, because rows[0] is read next.
    ASSERT_EQ(rows.size(), 1);
    const QVariantMap& r = rows[0];
    EXPECT_EQ(r.value(QStringLiteral("NUMERO")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("DATA")).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(r.value(QStringLiteral("HISTORICO")).toString(), QStringLiteral("Sinal da bancada de granito"));
    // The words are shown on two lines but stored as one text, joined with nothing between them.
    EXPECT_EQ(r.value(QStringLiteral("VALORE")).toString(), w->Edit5()->text() + w->Edit6()->text());
    EXPECT_TRUE(r.value(QStringLiteral("VALORE")).toString().startsWith(QStringLiteral("UM MIL, DUZENTOS E TRINTA E QUATRO REAIS")));
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("VALOR")).toDouble(), 1234.56);
    EXPECT_EQ(r.value(QStringLiteral("CODCLI")).toInt(), joao_);
    EXPECT_EQ(r.value(QStringLiteral("CLIENTE")).toString(), QStringLiteral("JOÃO DA OBRA"));
    EXPECT_EQ(r.value(QStringLiteral("ENDERECO1")).toString(), QStringLiteral("Rua das Pedras, 10"));
    EXPECT_EQ(r.value(QStringLiteral("ENDERECO2")).toString(), QStringLiteral("CENTRO - CAMPINAS-SP"));
    EXPECT_EQ(r.value(QStringLiteral("EMITENTE")).toString(), QStringLiteral("PEDRA FINA"));
    EXPECT_EQ(r.value(QStringLiteral("CPF_CNPJ")).toString(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(r.value(QStringLiteral("USUARIO")).toString(), QStringLiteral("OPERADOR"));
    // Once saved, the window leaves typing mode: saving and the customer search are off, and a new
    // receipt can be started.
    EXPECT_FALSE(w->BtGravar()->isEnabled());
    EXPECT_TRUE(w->BtIncluir()->isEnabled());
    EXPECT_FALSE(w->SpeedButton1()->isEnabled());
}

TEST_F(NumberedReceipts, AReceiptWithoutCustomerOrAmountIsRefusedAndKeepsWhatWasTyped) {
    // One case each for a missing code, a missing name, a zero amount and an empty amount; the
    // other fields are filled, so each refusal has a single cause.
    const struct {
        const char* code;
        const char* name;
        const char* amount;
    } cases[] = {{"", "JOÃO DA OBRA", "10,00"}, {"5", "", "10,00"}, {"5", "JOÃO DA OBRA", "0,00"}, {"5", "JOÃO DA OBRA", ""}};
    // Pressed once for all the cases: a refusal keeps the receipt open, so each case overwrites
    // the one before.
    click(w->BtIncluir());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        for (auto [box, typed] : {std::pair{w->Edit1(), c.code}, std::pair{w->Edit2(), c.name}}) {
            // Typing a letter and erasing it makes the box empty through a real edit, even where
            // it was empty already, and clears what the previous case left.
            replaceText(box, QStringLiteral("x"));
            pressKey(box, Qt::Key_Backspace);   // the box emptied as a user empties it
            typeText(box, QString::fromUtf8(typed));
        }
        typeAmount(QString::fromUtf8(c.amount));
        scripted.messages().expectMessage(kRequired);
        click(w->BtGravar());
        settle();
        scripted.verify();
        EXPECT_TRUE(w->BtGravar()->isEnabled());
        EXPECT_EQ(w->Edit2()->text(), QString::fromUtf8(c.name));
    }
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(NumberedReceipts, TheRightsOfTheButtonsAreAskedWhenTheyArePressed) {
    // A receipt is saved first so that "BtExcluir" is enabled and can be pressed.
    save();
    // The rights are withdrawn with the window already open, so a refusal proves they are looked
    // up at the press and not when the window was built.
    denyPositions({109, 111, 112});
    const struct {
        QPushButton* button;
        // The three texts differ in accent and final dots, and each is compared exactly as its
        // button gives it.
        const char* refusal;
    } cases[] = {{w->BtIncluir(), "Usuário Não Autorizado..."},
                 {w->BtExcluir(), "Usuario Não Autorizado..."},
                 {w->BtPesquisar(), "Usuario Não Autorizado"}};
    for (const auto& c : cases) {
        scripted.messages().expectMessage(QString::fromUtf8(c.refusal));
        click(c.button);
        settle();
        scripted.verify();
    }
    // The refused deletion left the receipt in place, and the refused inclusion did not put the
    // window into typing mode.
    EXPECT_EQ(stored(), QList<int>{1});
    EXPECT_TRUE(w->BtIncluir()->isEnabled());
}

// The amount in words on the window's two lines, what is stored, and the printout, for a table
// of amounts.
TEST_F(NumberedReceipts, TheReceiptPrintsTheAmountInFiguresAndInWordsOnTwoLines) {
    // A line holds 70 characters. The words for 1234,56 take 68 and still fit on the first,
    // leaving the second empty; those for 987654321,99 run over.
    const struct {
        const char* typed;
        const char* figures;
        const char* line1;
        const char* line2;
    } cases[] = {
        {"0,01", "0,01", "UM CENTAVO", ""},
        {"1,00", "1,00", "UM REAL", ""},
        {"2,50", "2,50", "DOIS REAIS E CINQUENTA CENTAVOS", ""},
        {"100,00", "100,00", "CEM REAIS", ""},
        {"1234,56", "1.234,56", "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS", ""},
        // Cut at the 70th character, within a word.
        {"987654321,99", "987.654.321,99",
         "NOVECENTOS E OITENTA E SETE MILHÕES, SEISCENTOS E CINQUENTA E QUATRO M",
         "IL, TREZENTOS E VINTE E UM REAIS E NOVENTA E NOVE CENTAVOS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case saves another receipt, so the printed number goes up from case to case and is
        // compared with the window's current one.
        save(QStringLiteral("joão"), QString::fromUtf8(c.typed));
        EXPECT_EQ(w->Edit5()->text(), QString::fromUtf8(c.line1));
        EXPECT_EQ(w->Edit6()->text(), QString::fromUtf8(c.line2));
        const report::Document doc = print();
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(only(doc, "QRValor"), QString::fromUtf8(c.figures));
        EXPECT_EQ(only(doc, "QRExtenso1"), QString::fromUtf8(c.line1));
        EXPECT_EQ(only(doc, "QRExtenso2"), QString::fromUtf8(c.line2));
        EXPECT_EQ(only(doc, "QRNumero"), QString::number(*w->currentNumber()));
    }
}

TEST_F(NumberedReceipts, WordsBeyondTwoLinesAreNotStored) {
    save(QStringLiteral("joão"), QStringLiteral("777777777777,77"));
    const QString stored = allRows(QStringLiteral("RECIBO"), QStringLiteral("NUMERO")).value(0).value(QStringLiteral("VALORE")).toString();
    const QString whole = TDM::ValorPorExtenso(777777777777.77).trimmed();
    // Guards the test itself: with 140 characters or fewer, nothing would be cut and the checks
    // below would prove nothing.
    ASSERT_GT(whole.size(), 140);
    // 140 is two lines of 70. The second line holds characters 71 to 140, hence mid(70, 70), and
    // the rest is dropped both on screen and in the row.
    EXPECT_EQ(stored, whole.left(140));
    EXPECT_EQ(w->Edit6()->text(), whole.mid(70, 70));
}

TEST_F(NumberedReceipts, ThePrintoutNamesCustomerPlaceDateIssuerAndUser) {
    typeReceipt(QStringLiteral("joão"), QStringLiteral("150,00"), QStringLiteral("Sinal da pia"));
    replaceText(w->MaskEdit1(), QStringLiteral("05032024"));
    click(w->BtGravar());
    settle();
    const report::Document doc = print();
    ASSERT_EQ(doc.pageCount(), 1);
    // A4 in millimetres, with a small tolerance for conversion between units.
    EXPECT_NEAR(doc.paperSize.width(), 210, 0.1);
    EXPECT_NEAR(doc.paperSize.height(), 297, 0.1);
    EXPECT_EQ(only(doc, "QRLEmpresa"), QStringLiteral("MARMORARIA PEDRA FINA LTDA"));
    EXPECT_EQ(only(doc, "QRLEndereco"), QStringLiteral("AV. DO GRANITO, 500"));
    EXPECT_EQ(only(doc, "QRLBairro"), QStringLiteral("JARDIM - CAMPINAS-SP   FONE: (19) 3232-1000"));
    EXPECT_EQ(only(doc, "QRLabelRecibo"), QStringLiteral("RECIBO"));
    EXPECT_EQ(only(doc, "QRCliente"), QStringLiteral("JOÃO DA OBRA"));
    EXPECT_EQ(only(doc, "QREndereco"), QStringLiteral("Rua das Pedras, 10 - CENTRO - CAMPINAS-SP"));
    EXPECT_EQ(only(doc, "QRHistorico"), QStringLiteral("Sinal da pia"));
    EXPECT_EQ(only(doc, "QRLocalData"), QStringLiteral("CAMPINAS-SP, 5 de março de 2024"));
    EXPECT_EQ(only(doc, "QREmitente"), QStringLiteral("MARMORARIA PEDRA FINA LTDA"));
    EXPECT_EQ(only(doc, "QRCpfCnpj"), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(only(doc, "QRUsuario"), QStringLiteral("OPERADOR"));
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRImage1")).size(), 0);
}

TEST_F(NumberedReceipts, TheCustomersStreetNumberIsPrintedAndTheCompanysEmptyDataLeaveNoSeparators) {
    // The company is emptied after the window was opened with its full data, so the blank heading
    // below shows that printing does not use values kept from the opening.
    t.exec(QStringLiteral("update EMPRESA set BAIRRO = NULL, CIDADE = NULL, ESTADO = NULL, TELEFONE = NULL"));
    QVariantMap ana = registerstest::person(QStringLiteral("ANA COM NUMERO"), QStringLiteral("390.533.447-05"));
    ana.insert(QStringLiteral("CLI_ENDERECO"), QStringLiteral("Rua do Mármore"));
    // The number goes into its own column, and the window joins it to the street: "Rua do Mármore"
    // and "120" give "Rua do Mármore, 120".
    ana.insert(QStringLiteral("CLI_NUM"), QStringLiteral("120"));
    addCustomer(ana);
    typeReceipt(QStringLiteral("com numero"), QStringLiteral("80,00"));
    EXPECT_EQ(w->Edit3()->text(), QStringLiteral("Rua do Mármore, 120"));
    replaceText(w->MaskEdit1(), QStringLiteral("14122026"));
    click(w->BtGravar());
    settle();
    EXPECT_EQ(committedRow(QStringLiteral("RECIBO"), QStringLiteral("NUMERO"), 1).value(QStringLiteral("ENDERECO1")).toString(),
              QStringLiteral("Rua do Mármore, 120"));
    const report::Document doc = print();
    EXPECT_EQ(only(doc, "QRLBairro"), QString());
    // With neither city nor state, the date stands alone, without a leading comma.
    EXPECT_EQ(only(doc, "QRLocalData"), QStringLiteral("14 de dezembro de 2026"));
    EXPECT_TRUE(only(doc, "QREndereco").startsWith(QStringLiteral("Rua do Mármore, 120 - ")));

    // Companies with only some of their data filled in.
    const struct {
        const char* bairro;
        const char* cidade;
        const char* estado;
        const char* telefone;
        const char* line;
        const char* place;
    } cases[] = {{"", "CAMPINAS", "", "(19) 3232-1000", "CAMPINAS   FONE: (19) 3232-1000", "CAMPINAS, 5 de março de 2024"},
                 {"JARDIM", "", "SP", "", "JARDIM - SP", "SP, 5 de março de 2024"},
                 {"JARDIM", "CAMPINAS", "SP", "1", "JARDIM - CAMPINAS-SP   FONE: 1", "CAMPINAS-SP, 5 de março de 2024"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Both texts are built from a Heading alone, so these cases need neither a window nor a
        // company row. A separator appears just between filled parts: "JARDIM" and "SP" without a
        // city give "JARDIM - SP", and an empty telephone drops "FONE:" too.
        TF_Recibos1::Heading h;
        h.bairro = QString::fromLatin1(c.bairro);
        h.cidade = QString::fromLatin1(c.cidade);
        h.estado = QString::fromLatin1(c.estado);
        h.telefone = QString::fromLatin1(c.telefone);
        EXPECT_EQ(TF_Recibos1::cityLine(h), QString::fromLatin1(c.line));
        // The expected text contains "março", which is outside ASCII, so it is read as UTF-8.
        EXPECT_EQ(TF_Recibos1::placeAndDate(h, QDate(2024, 3, 5)), QString::fromUtf8(c.place));
    }
}

// The heading by the options of the parameters: the company's texts, its logo, or nothing on
// pre-printed paper, whose heading is as high as the parameters say.
TEST_F(NumberedReceipts, TheHeadingFollowsTheLogoAndPrePrintedOptions) {
    // The logo is present in every case, so whether it prints depends on the option and not on a
    // missing picture.
    setCompanyLogo(40, 20, Qt::darkGreen);
    save();
    // NVIAS sets the height just with option 14: 96 gives 25.4 mm, one inch, and 0 gives no
    // heading space. Under options 0 and 7 the 10 has no effect and the heading stays at 30 mm.
    const struct {
        int option;   // the position of CONTROLE holding 'V', 0 for none
        int nvias;
        bool texts, picture;
        double height;   // mm
    } cases[] = {{0, 10, true, false, 30}, {7, 10, false, true, 30}, {14, 96, false, false, 25.4}, {14, 0, false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        QString controle(42, QLatin1Char('F'));
        // Positions count from 1 and the string from 0, so option 14 sets index 13; option 0
        // leaves every position at 'F'.
        if (c.option > 0)
            controle[c.option - 1] = QLatin1Char('V');
        t.exec(QStringLiteral("update PARAM set CONTROLE = '%1', NVIAS = %2").arg(controle).arg(c.nvias));
        const report::Document doc = print();
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(!textsOf(doc, QStringLiteral("QRLEmpresa")).isEmpty(), c.texts);
        EXPECT_EQ(!textsOf(doc, QStringLiteral("QRLBairro")).isEmpty(), c.texts);
        const report::Element* picture = doc.pages[0].find(QStringLiteral("QRImage1"));
        EXPECT_EQ(picture != nullptr && !picture->image.isNull(), c.picture);
        // Starts at 0, so a page without the header band counts as a heading of no height, which
        // the last case accepts.
        double header = 0;
        for (const report::BandArea& band : doc.pages[0].bands)
            if (band.band == QLatin1String("PageHeaderBand1"))
                header = band.rect.height();
        EXPECT_NEAR(header, c.height, 0.1);
        // The body must print whatever the heading does.
        EXPECT_EQ(only(doc, "QRCliente"), QStringLiteral("JOÃO DA OBRA"));
    }
}

TEST_F(NumberedReceipts, TheSearchFindsReceiptsByNumberOrCustomerAndShowsTheOneItStandsOn) {
    save(QStringLiteral("joão"), QStringLiteral("10,00"));
    save(QStringLiteral("maria"), QStringLiteral("20,00"));
    save(QStringLiteral("joão"), QStringLiteral("30,00"));
    // Starting and cancelling a receipt empties the window, so what it shows after the search
    // cannot be left over from receipt 3.
    click(w->BtIncluir());
    click(w->BtCancelar());
    EXPECT_TRUE(w->Edit2()->text().isEmpty());

    scripted.modal().expect(QStringLiteral("F_Pesqrec"), [](QDialog& d) {
        auto& search = dynamic_cast<TF_Pesqrec&>(d);
        EXPECT_EQ(search.Query1().recNo(), 3);   // on the last receipt
        // Receipt 2 is the only one for this customer, so the filter must end on it, away from the
        // last receipt where the search opened.
        typeKeyByKey(search.filterEdit(QStringLiteral("Edit2")), QStringLiteral("maria"));
        EXPECT_EQ(search.Query1().fieldByName(QStringLiteral("NUMERO")).asInteger(), 2);
        click(search.BtSair());
    });
    click(w->BtPesquisar());
    settle();
    scripted.verify();
    EXPECT_EQ(w->currentNumber(), 2);
    EXPECT_EQ(w->Edit2()->text(), QStringLiteral("MARIA DAS PEDRAS"));
    EXPECT_EQ(w->Edit1()->text(), QString::number(maria_));
    EXPECT_EQ(w->RealEdit1()->Value(), 20.0);
    EXPECT_EQ(w->Edit5()->text(), QStringLiteral("VINTE REAIS"));
    EXPECT_TRUE(w->BtImprimir()->isEnabled());
    EXPECT_TRUE(w->BtExcluir()->isEnabled());

    scripted.modal().expect(QStringLiteral("F_Pesqrec"), [](QDialog& d) {
        auto& search = dynamic_cast<TF_Pesqrec&>(d);
        // Of the numbers 1 to 3 only one begins with "1". This search is left by closing the
        // dialog and the earlier one by its own button; both hand over the receipt they stand on.
        typeKeyByKey(search.Edit1(), QStringLiteral("1"));
        EXPECT_EQ(search.Query1().fieldByName(QStringLiteral("NUMERO")).asInteger(), 1);
        d.close();
    });
    click(w->BtPesquisar());
    settle();
    scripted.verify();
    EXPECT_EQ(w->currentNumber(), 1);
    EXPECT_EQ(w->RealEdit1()->Value(), 10.0);
}

TEST_F(NumberedReceipts, WithNoReceiptLeftThereIsNothingToPrint) {
    save();
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(w->BtExcluir());
    settle();
    // With the only receipt deleted there is no first one to fall back on, so the window stands on
    // no number.
    EXPECT_FALSE(w->currentNumber().has_value());
    EXPECT_TRUE(w->Edit2()->text().isEmpty());
    // A message is scripted here and no preview, since printing has to stop before any page is
    // shown.
    scripted.messages().expectMessage(QStringLiteral("Não há recibo à imprimir"));
    click(w->BtImprimir());
    settle();
    scripted.verify();
    EXPECT_TRUE(stored().isEmpty());
}

// Opened by the receiving window's "RECIBO", the receipt takes the customer the receiving
// window shows.
class ReceiptFromReceiving : public ReceivablesFixture {};

TEST_F(ReceiptFromReceiving, TheReceiptTakesTheCustomerOfTheReceivingWindow) {
    receivables::registerWindows();
    openWindow();
    scripted.modal().expect(QStringLiteral("F_Pesclirec"), [](QDialog& d) {
        typeKeyByKey(dynamic_cast<registers::SearchWindow&>(d).Edit1(), QStringLiteral("joão"));
        d.close();
    });
    // The handlers are called directly instead of clicking the buttons. The customer has to be
    // chosen first, as the receipt copies the one shown at that moment.
    w().SpeedButton1Click();
    scripted.modal().expect(QStringLiteral("F_Recibos"), [&](QDialog& d) {
        auto& receipt = dynamic_cast<TF_Recibos&>(d);
        EXPECT_EQ(receipt.Edit1()->text(), QString::number(customer));
        EXPECT_EQ(receipt.Edit2()->text(), QStringLiteral("JOÃO DA OBRA"));
        // With the customer already filled in, the focus is expected on the amount, the next thing
        // to type.
        EXPECT_EQ(QApplication::focusWidget(), receipt.RealEdit1());
    });
    w().BitBtn6Click();
    // The checks on the receipt sit inside the scripted handler, so without this call they would
    // be skipped unnoticed if the window never opened.
    scripted.verify();
    TF_Recebimento::setDocumentPrint({});
}

} // namespace
} // namespace receivablestest
