// The order window's smaller commands: the e-mail to the customer as a properly encoded mailto:
// link, the calculator of the workstation's settings, the watch on unread internal messages, the
// customer register, the rules printout, the R.T. total and the keys of the header fields.

#include "OrderFixture.h"

#include "orders_products/U_Vendas.h"
#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Edit.h"
#include "shell/CallerFlags.h"
#include "shell/Rights.h"
#include "shell/WorkstationSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "support/QStringPrinter.h"
#include "support/ReportTexts.h"

using namespace testsupport;

namespace {

// Presses the order window's real buttons, menu actions and keys, while the scripted desktop,
// messages and modal dialogs take the place of the user and the system. An expected message or
// dialog is announced before the click that brings it up, because the click runs the whole
// command; what was opened or started is read afterwards from the desktop's lists. The tests
// change database rows and settings directly, often with the window already open, and so also
// check that a command works with the current values. The program folder and the caller flags are
// shared by the whole process, so they are set and cleared with care.
class OrderSmallCommands : public orderstest::OrderFixture {
protected:
    // Each test gets a new, empty program folder, so a settings file or program left there by one
    // test is not found by the next.
    void SetUp() override {
        settingsFolder = std::make_unique<QTemporaryDir>();
        shell::setProgramFolder(settingsFolder->path());
    }
    // The temporary folder is deleted with the fixture, after this has run; the process-wide path
    // must not go on pointing at it.
    void TearDown() override { shell::setProgramFolder(QString()); }
    void setEmail(const QString& email) {
        exec(QStringLiteral("UPDATE CLIENTES SET CLI_EMAIL = :P1 WHERE CLI_NUMERO = :P2"), {email, customer});
    }
    // The local QSettings writes its changes to the file when it is destroyed at the end of this
    // method, so the value is on disk before the next click.
    void setting(const QString& key, const QVariant& value) {
        QSettings s(shell::settings::file(), QSettings::IniFormat);
        s.setValue(key, value);
    }
    std::unique_ptr<QTemporaryDir> settingsFolder;
};

} // namespace

TEST_F(OrderSmallCommands, TheEmailLinkEncodesEveryAddressSoNothingBecomesAHeaderOrAnotherLink) {
    startNewDocument(QStringLiteral("cliente bom"));
    TF_Vendas& v = window();
    // Each address is paired with the exact link it must give. In the last one the percent sign is
    // itself part of the address: "cem%25" becomes "cem%2525", since a link with plain "cem%25"
    // would be read back as "cem%".
    const struct {
        QString address;
        QByteArray url;
    } cases[] = {
        {QStringLiteral("joao@exemplo.com.br"), "mailto:joao@exemplo.com.br"},
        {QStringLiteral("joão.müller@exemplo.com.br"), "mailto:jo%C3%A3o.m%C3%BCller@exemplo.com.br"},
        {QStringLiteral("  maria silva@exemplo.com  "), "mailto:maria%20silva@exemplo.com"},
        {QStringLiteral("pedras&cia@exemplo.com"), "mailto:pedras%26cia@exemplo.com"},
        {QStringLiteral("obra@exemplo.com?subject=oi&body=x"), "mailto:obra@exemplo.com%3Fsubject%3Doi%26body%3Dx"},
        {QStringLiteral("a@exemplo.com; b@exemplo.com"), "mailto:a@exemplo.com;%20b@exemplo.com"},
        {QStringLiteral("cem%25@exemplo.com#x"), "mailto:cem%2525@exemplo.com%23x"},
    };
    for (const auto& c : cases) {
        setEmail(c.address);
        // Emptied on each round, so that the count of one below belongs to this click alone.
        scripted.desktop().clear();
        click(v.BitBtn18());
        // An assertion that ends the test, because first() must not be called on an empty list.
        ASSERT_EQ(scripted.desktop().urls.size(), 1) << c.address.toStdString();
        const QUrl url = scripted.desktop().urls.first();
        EXPECT_EQ(url.toEncoded(), c.url);
        // The mail program reads back exactly the address that is stored.
        EXPECT_EQ(url.path(QUrl::FullyDecoded), c.address.trimmed());
        // With "?subject=oi&body=x" or "#x" in the address, an unencoded sign would end the path
        // and fill one of these two parts instead.
        EXPECT_TRUE(url.query().isEmpty());
        EXPECT_TRUE(url.fragment().isEmpty());
    }

    // Nothing to send to: said plainly, nothing opened.
    scripted.desktop().clear();
    setEmail(QString());
    scripted.messages().expectMessage(QStringLiteral("O cliente não possui e-mail cadastrado."));
    click(v.BitBtn18());
    setEmail(QStringLiteral("sem arroba"));
    scripted.messages().expectMessage(QStringLiteral("O e-mail do cliente não é um endereço válido: sem arroba"));
    click(v.BitBtn18());
    // The list was cleared before the first of the two refused clicks, so this covers both the
    // missing address and the one without an at sign.
    EXPECT_TRUE(scripted.desktop().urls.isEmpty());
}

TEST_F(OrderSmallCommands, EmailAndRulesNeedTheDocumentsCustomer) {
    TF_Vendas& v = window();
    const QString noCustomer = QStringLiteral("Nenhum cliente localizado para este documento: escolha o cliente primeiro.");
    // No document has been started yet, so both the e-mail button and the rules action must stop
    // at the same message.
    scripted.messages().expectMessage(noCustomer);
    click(v.BitBtn18());
    scripted.messages().expectMessage(noCustomer);
    v.Normasparaexecuodopedido1()->trigger();

    startNewDocument(QStringLiteral("cliente bom"));
    v.DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
    // Prints the rules and hands back the pages. The preview exists only while trigger() runs, so
    // the handler copies its document out at that moment; the reference cast throws if another
    // kind of dialog appears.
    auto rules = [&] {
        report::Document doc;
        scripted.modal().expect(QStringLiteral("ReportPreview"),
                                [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
        v.Normasparaexecuodopedido1()->trigger();
        scripted.verify();
        return doc;
    };
    // Without a text of the shop's own, the default rules; the customer signs on the left.
    report::Document doc = rules();
    ASSERT_GE(doc.pageCount(), 1);
    // value(0) gives an empty string when the report holds no such field, so a missing field shows
    // up as a mismatch and not as a crash.
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRTipo")).value(0), QStringLiteral("ORÇAMENTO"));
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRNumero")).value(0), QStringLiteral("Numero.: ") + v.Edit1()->text());
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRCliente")).value(0), QStringLiteral("Nome do Cliente: ") + v.Edit2()->text());
    const QString body = textsOf(doc, QStringLiteral("QRNormas")).join(QLatin1Char('\n'));
    EXPECT_TRUE(body.contains(QStringLiteral("12. Mármores e granitos"))) << body.toStdString();
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRAssinaCliente")).value(0), v.Edit2()->text());

    // The window stays open across this change, so the second printout also shows that the text is
    // read when the rules are printed.
    exec(QStringLiteral("UPDATE TEXTOS SET NORMAS = :P1"), {QStringLiteral("As regras da casa.")});
    doc = rules();
    // The whole body is compared, so the shop's text must replace the default rules and not merely
    // be added to them.
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRNormas")).join(QLatin1Char('\n')), QStringLiteral("As regras da casa."));
}

TEST_F(OrderSmallCommands, TheCalculatorIsTheConfiguredProgramStartedWithoutAShell) {
    TF_Vendas& v = window();
    scripted.messages().expectMessage(
        QStringLiteral("O programa da calculadora não está configurado (%1).").arg(shell::settings::file()));
    click(v.SpeedButton4());

    // Nothing exists at this path yet. The same path is used again below once the file has been
    // created, so only the file's presence and rights differ between refusal and start.
    const QString missing = QDir(settingsFolder->path()).filePath(QStringLiteral("calculadora"));
    setting(QStringLiteral("Calculadora/Programa"), missing);
    scripted.messages().expectMessage(QStringLiteral("Programa da calculadora não encontrado: %1").arg(missing));
    click(v.SpeedButton4());
    // A bare name is not looked up along the PATH.
    setting(QStringLiteral("Calculadora/Programa"), QStringLiteral("sh"));
    scripted.messages().expectMessage(QStringLiteral("Programa da calculadora não encontrado: sh"));
    click(v.SpeedButton4());
    // Covers all three refusals above: no setting, a missing file and a bare name.
    EXPECT_TRUE(scripted.desktop().programs.isEmpty());

    QFile program(missing);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    // A file newly created by QFile is not executable, so the owner's right to run it is added
    // here.
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setting(QStringLiteral("Calculadora/Programa"), missing);
    // The second argument holds spaces and a semicolon, at which a shell would split it. It must
    // arrive as one entry, so two configured arguments are still two in the recorded start.
    setting(QStringLiteral("Calculadora/Argumentos"), QStringList{QStringLiteral("--modo"), QStringLiteral("científico; rm -rf x")});
    click(v.SpeedButton4());
    ASSERT_EQ(scripted.desktop().programs.size(), 1);
    EXPECT_EQ(scripted.desktop().programs.first().first, missing);
    EXPECT_EQ(scripted.desktop().programs.first().second,
              (QStringList{QStringLiteral("--modo"), QStringLiteral("científico; rm -rf x")}));
}

TEST_F(OrderSmallCommands, AnUnreadMessageShowsTheButtonUntilItIsReadInTheMessagesWindow) {
    TF_Vendas& v = window();
    EXPECT_TRUE(v.Timer1()->isActive());
    EXPECT_EQ(v.Timer1()->interval(), 1000);
    EXPECT_FALSE(v.SpeedButton2()->isVisible());
    // A message to another user is not this user's.
    exec(QStringLiteral("INSERT INTO AGENDA_I (CODIGO, ORIGEM, DESTINO, MENSAGEM) VALUES (1, '00002', '00009', 'outro')"));
    // The tick is called directly, so the test does not have to wait out the interval of 1000
    // milliseconds.
    v.Timer1Timer();
    EXPECT_FALSE(v.SpeedButton2()->isVisible());
    exec(QStringLiteral("INSERT INTO AGENDA_I (CODIGO, ORIGEM, DESTINO, MENSAGEM) VALUES (2, '00002', '00001', 'medir a obra')"));
    v.Timer1Timer();
    EXPECT_TRUE(v.SpeedButton2()->isVisible());

    // Read in the messages window: the watch is stopped meanwhile and the button goes at the next tick.
    bool watchRunning = true;
    // watchRunning starts as true and is changed only in this handler, so the check after the
    // click also fails if the window never opens. Marking the message as read here stands for the
    // user reading it.
    scripted.modal().expect(QStringLiteral("F_Agenda_IN"), [&](QDialog&) {
        watchRunning = v.Timer1()->isActive();
        exec(QStringLiteral("UPDATE AGENDA_I SET LIDO = 'S' WHERE CODIGO = 2"));
    });
    click(v.SpeedButton2());
    EXPECT_FALSE(watchRunning);
    EXPECT_TRUE(v.Timer1()->isActive());
    // Closing the messages window restarts the timer; it is this tick that finds no unread message
    // for the user and hides the button.
    v.Timer1Timer();
    EXPECT_FALSE(v.SpeedButton2()->isVisible());

    // "Mensagem Interna" opens the same window.
    scripted.modal().expect(QStringLiteral("F_Agenda_IN"));
    v.MensagemInterna1()->trigger();
}

TEST_F(OrderSmallCommands, TheCustomerRegisterNeedsRight23AndItsChangesAreSeenAfter) {
    TF_Vendas& v = window();
    startNewDocument(QStringLiteral("cliente bom"));
    denyPositions({23});
    scripted.messages().expectMessage(shell::refusal::misspelt);
    v.CadastrodeClientes1()->trigger();
    // The flag is set even though the right was refused, which means it is written before the
    // right is checked.
    EXPECT_EQ(shell::callerFlags().OrigemPesqfun, QStringLiteral("2"));
    grantAll();
    // Cleared so that the check inside the dialog proves that the second call set the flag again,
    // and does not just see the value left by the refused one.
    shell::callerFlags().OrigemPesqfun.clear();

    // The address is changed while the register is open, as a user would do there. The window's
    // customer query must show it once the dialog has closed, without the customer being chosen
    // again.
    scripted.modal().expect(QStringLiteral("F_Clientes"), [this](QDialog&) {
        EXPECT_EQ(shell::callerFlags().OrigemPesqfun, QStringLiteral("2"));
        setEmail(QStringLiteral("novo@exemplo.com"));
    });
    v.CadastrodeClientes1()->trigger();
    EXPECT_EQ(v.Qy_Cliente().fieldByName(QStringLiteral("CLI_EMAIL")).asString(), QStringLiteral("novo@exemplo.com"));
}

TEST_F(OrderSmallCommands, TheRtTotalTogglesAndHeaderKeysMoveOrClear) {
    // Index 29 counts from zero, so it is the thirtieth of the 42 characters that differs. The row
    // is written before window() is first called, so the window opens with it.
    QString controle(42, QLatin1Char('F'));
    controle[29] = QLatin1Char('V');   // no work address asked when the customer is left
    exec(QStringLiteral("UPDATE PARAM SET VERRT = '1', CONTROLE = :P1"), {controle});
    exec(QStringLiteral("INSERT INTO AMBIENTES (CODIGO, DESCRICAO) VALUES (1, 'REVISTA')"));
    TF_Vendas& v = window();
    ASSERT_TRUE(v.Label40()->isVisible());
    ASSERT_TRUE(v.Label39()->isVisible());
    // Label40 is the switch and Label39 the total it hides; a second click must bring the total
    // back.
    click(v.Label40());
    EXPECT_FALSE(v.Label39()->isVisible());
    click(v.Label40());
    EXPECT_TRUE(v.Label39()->isVisible());

    // Escape in "Modalidade de Marketing" clears the choice.
    startNewDocument(QStringLiteral("cliente bom"));
    v.DBLookupComboBox3()->setKeyValue(QStringLiteral("REVISTA"));
    // Makes sure the choice was really taken; otherwise the empty value after Escape would prove
    // nothing.
    ASSERT_EQ(v.DBLookupComboBox3()->keyValue().toString(), QStringLiteral("REVISTA"));
    pressKey(v.DBLookupComboBox3(), Qt::Key_Escape);
    EXPECT_TRUE(v.DBLookupComboBox3()->keyValue().toString().isEmpty());

    // Enter moves through the work address.
    v.Panel12()->setVisible(true);
    // The panel is shown first because a hidden field cannot take the focus. The pairs form three
    // separate runs: Edit18 to Edit10 to Edit32, Edit11 through Edit14 to Edit31, and Edit19 to
    // Edit20; no step from one run to the next is checked.
    const std::pair<QWidget*, QWidget*> moves[] = {{v.Edit18(), v.Edit10()}, {v.Edit10(), v.Edit32()}, {v.Edit11(), v.Edit12()},
                                                   {v.Edit12(), v.Edit13()}, {v.Edit13(), v.Edit14()}, {v.Edit14(), v.Edit31()},
                                                   {v.Edit19(), v.Edit20()}};
    for (const auto& [from, to] : moves) {
        pressKey(from, Qt::Key_Return);
        EXPECT_TRUE(to->hasFocus()) << from->objectName().toStdString();
    }
}

TEST_F(OrderSmallCommands, EverySymbolOnTheWindowsButtonsHasAnInstalledFontToDrawIt) {
    TF_Vendas& v = window();
    // A character no installed font holds is drawn as an empty box.
    auto someFontHas = [](char32_t c) {
        // One family holding the character is enough, whichever font the button itself uses.
        for (const QString& family : QFontDatabase::families())
            if (QFontMetrics(QFont(family)).inFontUcs4(c))
                return true;
        return false;
    };
    int symbols = 0;
    for (const QAbstractButton* b : v.findChildren<QAbstractButton*>()) {
        // Converted to whole code points, so a symbol above U+FFFF is tested as one character and
        // not as two surrogate halves.
        for (const char32_t c : b->text().toUcs4()) {
            // Ordinary and accented letters lie below this bound and are passed over: "Ç" is
            // U+00C7, while an arrow such as U+2192 is tested.
            if (c < 0x2000)
                continue;
            ++symbols;
            EXPECT_TRUE(someFontHas(c)) << b->objectName().toStdString() << " U+" << std::hex << unsigned(c);
        }
    }
    // Without a minimum the test would also pass if no button carried a symbol at all.
    EXPECT_GE(symbols, 2);   // the instalments' lock and the calculator at least
}
