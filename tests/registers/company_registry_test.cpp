// The company-registry lookup of the supplier data window against a local fake of the service:
// the captcha picture, a company found and copied into the supplier, not found, a reply that
// cannot be read and no reply at all; nothing is asked of the service without a captcha.

#include "SupplierFixture.h"

#include "platform/db/Query.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/ScriptedModal.h"
#include "registers/CompanyRegistry.h"
#include "registers/untFornecedor.h"
#include "registers/untFornecedorConsultaCNPJ.h"
#include "registers/untFornecedorDados.h"
#include "shell/WorkstationSettings.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "support/QStringPrinter.h"

using namespace testsupport;
using Lookup = TfrmFornecedorConsultaCNPJ;
using Data = TfrmFornecedorDados;

namespace {

// The irregular values are deliberate inputs for the checks below: repeated blanks in the name and
// district, a lower case state, an empty complement, a postal code without its dash and an e-mail
// with capitals.
const QByteArray kFound = R"({"status": "OK", "nome": "GRANITOS  DO VALE LTDA", "fantasia": "GRANIVALE",
  "logradouro": "Rua das Pedreiras", "numero": "100", "complemento": "", "bairro": "Jardim   América",
  "municipio": "São José", "uf": "sp", "cep": "12345678", "telefone": "(12) 3333-4444",
  "email": "Contato@Granivale.com.br"})";

// Encodes a real PNG in memory, since the window rejects bytes that are not one. The buffer writes
// straight into the returned array and must be open for writing before the save.
QByteArray captchaPicture() {
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The service's answers by CNPJ: found, not found, a broken reply, and none.
LocalHttpServer::Response registryService(const LocalHttpServer::Request& request) {
    // The target is matched as a whole, query included. A number sent with its punctuation or a
    // captcha other than AB12 therefore matches no case and ends in the 500 at the bottom.
    if (request.target == "/captcha") {
        LocalHttpServer::Response r{200, captchaPicture(), "image/png"};
        // The picture hands out the session, and the lookup of the first company succeeds only
        // when this cookie comes back.
        r.headers = {{"Set-Cookie", "sessao=abc123; Path=/"}};
        return r;
    }
    const bool session = request.headers.value("cookie").contains("sessao=abc123");
    if (request.target == "/cnpj/11222333000181?captcha=AB12")
        return session ? LocalHttpServer::Response{200, kFound}
                       : LocalHttpServer::Response{200, R"({"status": "ERRO", "mensagem": "Sessão expirada."})"};
    if (request.target == "/cnpj/11444777000161?captcha=AB12")
        return {404, R"({"status": "ERRO", "mensagem": "CNPJ não encontrado no cadastro."})"};
    if (request.target == "/cnpj/11222333000262?captcha=AB12")
        return {200, "<html>manutenção</html>", "text/html"};
    // The request is accepted but left unanswered, so the client can end it only through its own
    // time limit.
    if (request.target == "/cnpj/11222333000343?captcha=AB12") {
        LocalHttpServer::Response silent;
        silent.silent = true;
        return silent;
    }
    return {500, "erro"};
}

// Drives three windows in turn: the supplier list, the supplier data window and the lookup over
// it. Each opens inside a click in the one before. The settings file lives in a temporary folder
// and points the lookup at the fake service, whose recorded requests tell what was asked.
class CompanyRegistryLookup : public registerstest::SupplierFixture {
protected:
    void SetUp() override {
        // The folder must be set first, because the settings file is located through it and
        // useService writes there.
        shell::setProgramFolder(folder.path());
        useService(service.url().toString());
        w = std::make_unique<TfrmFornecedor>();
        activate(w.get());
    }
    void TearDown() override {
        // The window goes before the folder is reset, so it is never alive with its settings
        // somewhere else. The reset keeps the temporary folder from leaking into the next test.
        w.reset();
        shell::setProgramFolder(QString());
    }
    // The local service answers at once, but a busy build machine can hold a reply back for as
    // long as a hang allows: only the request nobody answers waits briefly.
    void useService(const QString& address, int timeoutMs = ui::ScriptedModal::kHangMs) {
        // QSettings writes its pending values when it is destroyed at the end of this function, so
        // a request started afterwards reads the new address and limit.
        QSettings settings(shell::settings::file(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("CNPJ/Endereco"), address);
        settings.setValue(QStringLiteral("CNPJ/TempoLimite"), timeoutMs);
    }
    static bool waitForCaptcha(Lookup& l) {
        // Not being busy is not enough, as a failed load also ends that way. The picture must have
        // arrived as well.
        return QTest::qWaitFor([&] { return !l.isBusy() && !l.Image1->pixmap().isNull(); }, ui::ScriptedModal::kHangMs);
    }
    static bool waitForAnswer(Lookup& l) { return QTest::qWaitFor([&] { return !l.isBusy(); }, ui::ScriptedModal::kHangMs); }
    // The column's box must be a QLineEdit, since the result of the cast is used without a check.
    static QString text(Data& d, const char* column) {
        return qobject_cast<QLineEdit*>(d.fieldBox(QString::fromLatin1(column)))->text();
    }
    // A new supplier with the number typed, its lookup window driven by the action.
    void lookUp(const QString& cnpj, std::function<void(Lookup&)> action, std::function<void(Data&)> after = {}) {
        // The captures by reference hold because this step runs inside the click on btnNovo at the
        // end, while the arguments are still alive.
        scripted.modal().expect(QStringLiteral("frmFornecedorDados"), [&](QDialog& dialog) {
            auto& d = static_cast<Data&>(dialog);
            replaceText(d.fieldBox(QStringLiteral("CGC")), cnpj);
            // Serves as a marker: a company found overwrites it, and a failed lookup must leave it
            // as typed.
            replaceText(d.fieldBox(QStringLiteral("FANTAZIA")), QStringLiteral("Nome Digitado"));
            // Scripted from inside the outer step, just before the click that opens the lookup, so
            // the two modals are met in the order in which they open.
            scripted.modal().expect(QStringLiteral("frmFornecedorConsultaCNPJ"),
                                    [&](QDialog& l) { action(static_cast<Lookup&>(l)); });
            click(d.btnPesquisarCNPJ);
            // The lookup has closed by now, so the data window gets the activation back before the
            // checks in "after" run.
            activate(&d);
            if (after)
                after(d);
        });
        click(w->btnNovo);
    }
    QStringList targets() const {
        QStringList out;
        for (const auto& r : service.requests())
            out << QString::fromLatin1(r.target);
        return out;
    }

    // Members are destroyed in reverse order: the window goes first, then the service it talks to,
    // and the folder with the settings last.
    QTemporaryDir folder;
    bool brokenCaptcha = false;
    // The handler reads brokenCaptcha on each request, so a test can change the picture while the
    // lookup is open. The flag is declared first so that it exists before the service does.
    LocalHttpServer service{[this](const LocalHttpServer::Request& r) {
        // The status and content type are those of a good picture, so only the content itself can
        // give it away.
        if (brokenCaptcha && r.target == "/captcha")
            return LocalHttpServer::Response{200, "isto não é um PNG", "image/png"};
        return registryService(r);
    }};
    std::unique_ptr<TfrmFornecedor> w;
};

} // namespace

TEST_F(CompanyRegistryLookup, ACompanyFoundIsCopiedIntoTheSupplierAndSavedWithIt) {
    lookUp(
        QStringLiteral("11.222.333/0001-81"),
        [&](Lookup& l) {
            EXPECT_EQ(l.windowTitle(), QStringLiteral("Consulta CNPJ do Fornecedor"));
            EXPECT_EQ(l.EditCNPJ->text(), QStringLiteral("11.222.333/0001-81"));
            EXPECT_TRUE(l.ckRemoverEspacosDuplos->isChecked());
            // Inside a lambda ASSERT leaves only the lambda. The rest of this step is skipped, but
            // the test goes on with the steps after it.
            ASSERT_TRUE(waitForCaptcha(l));
            EXPECT_EQ(targets(), QStringList{QStringLiteral("/captcha")});
            typeText(l.EditCaptcha, QStringLiteral("AB12"));
            click(l.ButBuscar);
            EXPECT_FALSE(l.ButBuscar->isEnabled());   // the window answers while the request runs
            // Success is recognised by the lookup closing itself. With a reply that fails, it
            // stays open and this wait runs out.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !l.isVisible(); }, ui::ScriptedModal::kHangMs));
        },
        [&](Data& d) {
            // The service sent two blanks after "GRANITOS". One is left, because the box for
            // removing repeated blanks starts out ticked.
            EXPECT_EQ(text(d, "RAZAO"), QStringLiteral("GRANITOS DO VALE LTDA"));
            EXPECT_EQ(text(d, "FANTAZIA"), QStringLiteral("GRANITOS DO VALE LTDA"));   // over what was typed
            // Street, number and complement are joined with a comma and a blank. An empty
            // complement still gets its separator, hence the ending after "100".
            EXPECT_EQ(text(d, "ENDERECO"), QStringLiteral("Rua das Pedreiras, 100, "));
            EXPECT_EQ(text(d, "BAIRRO"), QStringLiteral("Jardim América"));
            EXPECT_EQ(text(d, "CIDADE"), QStringLiteral("São José"));
            EXPECT_EQ(text(d, "UF"), QStringLiteral("sp"));
            EXPECT_EQ(text(d, "CEP"), QStringLiteral("12345-678"));
            EXPECT_EQ(text(d, "TELEFONE"), QStringLiteral("(12) 3333-4444"));
            // Read from the data module's dataset, the record that the data window is editing, and
            // not from a box.
            EXPECT_EQ(dm->qrFornecedor->fieldByName(QStringLiteral("EMAIL")).asString(), QStringLiteral("Contato@Granivale.com.br"));
            EXPECT_EQ(text(d, "CGC"), QStringLiteral("11.222.333/0001-81"));
            EXPECT_TRUE(committedSupplierCodes().isEmpty());   // not saved until "&Salvar"
            click(d.btnSalvar);
        });
    // The lookup carried the cookie of the captcha.
    ASSERT_EQ(service.requests().size(), 2);
    EXPECT_TRUE(service.requests().at(1).headers.value("cookie").contains("sessao=abc123"));
    const QList<int> codes = committedSupplierCodes();
    // One click on save must give exactly one supplier, and first() needs the list not to be
    // empty.
    ASSERT_EQ(codes.size(), 1);
    EXPECT_EQ(committedSupplier(codes.first())[QStringLiteral("RAZAO")].toString(), QStringLiteral("GRANITOS DO VALE LTDA"));
}

TEST_F(CompanyRegistryLookup, WithTheCapitalsOptionNamesAndAddressComeInCapitalsButContactsAsReturned) {
    // SetUp has already made the register window, so the test relies on the option being read
    // later than that.
    setCapitalsOption(true);
    lookUp(
        QStringLiteral("11.222.333/0001-81"),
        [&](Lookup& l) {
            ASSERT_TRUE(waitForCaptcha(l));
            // The box starts ticked, so this click clears it and the double blank in the name must
            // survive.
            click(l.ckRemoverEspacosDuplos);   // the blanks as the service sent them
            typeText(l.EditCaptcha, QStringLiteral("AB12"));
            click(l.ButBuscar);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !l.isVisible(); }, ui::ScriptedModal::kHangMs));
        },
        [&](Data& d) {
            EXPECT_EQ(text(d, "RAZAO"), QStringLiteral("GRANITOS  DO VALE LTDA"));
            // Only the plain letters a to z are raised: "América" becomes "AMéRICA", with the
            // accented letter left as it was. The three blanks stay too.
            EXPECT_EQ(text(d, "BAIRRO"), QStringLiteral("JARDIM   AMéRICA"));
            EXPECT_EQ(text(d, "CIDADE"), QStringLiteral("SãO JOSé"));
            EXPECT_EQ(text(d, "UF"), QStringLiteral("SP"));
            EXPECT_EQ(text(d, "ENDERECO"), QStringLiteral("RUA DAS PEDREIRAS, 100, "));
            // The e-mail keeps its mixed case even with the option on.
            EXPECT_EQ(dm->qrFornecedor->fieldByName(QStringLiteral("EMAIL")).asString(), QStringLiteral("Contato@Granivale.com.br"));
            EXPECT_EQ(text(d, "CEP"), QStringLiteral("12345-678"));
        });
}

TEST_F(CompanyRegistryLookup, NotFoundAnUnreadableReplyAndNoReplyAreToldAndWriteNothing) {
    struct Case {
        QString cnpj;
        QString message;
        int timeoutMs = ui::ScriptedModal::kHangMs;
    };
    // The first three numbers have correct check digits and so reach the service, for a refusal, a
    // page that is not JSON and silence. The last should end in 81, not 82, and is told as
    // invalid.
    const Case cases[] = {
        {QStringLiteral("11.444.777/0001-61"), QStringLiteral("CNPJ não encontrado no cadastro.")},
        {QStringLiteral("11.222.333/0002-62"),
         QStringLiteral("O serviço de consulta de CNPJ deu uma resposta que não se pode ler.")},
        {QStringLiteral("11.222.333/0003-43"),
         QStringLiteral("O serviço de consulta de CNPJ não respondeu a tempo. Tente novamente."), 1500},
        {QStringLiteral("11.222.333/0001-82"), QStringLiteral("CNPJ inválido. Confira os números digitados.")},
    };
    for (const Case& c : cases) {
        lookUp(
            c.cnpj,
            [&](Lookup& l) {
                ASSERT_TRUE(waitForCaptcha(l));
                // Written only once this case's picture has arrived, so its short limit falls on
                // the lookup request. It also relies on the settings being read again for that
                // request.
                useService(service.url().toString(), c.timeoutMs);
                typeText(l.EditCaptcha, QStringLiteral("AB12"));
                // Scripted ahead of the click because the invalid number can be refused within the
                // click itself, with no reply to wait for.
                scripted.messages().expectWarning(c.message);
                click(l.ButBuscar);
                ASSERT_TRUE(waitForAnswer(l));
                EXPECT_TRUE(l.isVisible()) << c.message.toStdString();   // the user may try again
                EXPECT_TRUE(l.ButBuscar->isEnabled());
            },
            [&](Data& d) {
                // The typed marker is still there and no company name came in, so a failure copies
                // nothing into the record.
                EXPECT_EQ(text(d, "FANTAZIA"), QStringLiteral("Nome Digitado"));
                EXPECT_TRUE(text(d, "RAZAO").isEmpty());
            });
    }
}

TEST_F(CompanyRegistryLookup, WithoutACaptchaNothingIsAskedAndABadPictureKeepsTheOldOne) {
    lookUp(QStringLiteral("11.222.333/0001-81"), [&](Lookup& l) {
        ASSERT_TRUE(waitForCaptcha(l));
        // A copy of the picture on show, kept to compare with after the failed refresh.
        const QImage shown = l.Image1->pixmap().toImage();
        scripted.messages().expectWarning(QStringLiteral("É necessário digitar o captcha."));
        click(l.ButBuscar);
        EXPECT_EQ(QApplication::focusWidget(), l.EditCaptcha);
        // Still just the first picture request, so the empty captcha was caught before anything
        // was sent.
        EXPECT_EQ(targets(), QStringList{QStringLiteral("/captcha")});

        // A new captcha that is no picture: said, and the old one stays.
        brokenCaptcha = true;
        // Some text has to be in the box for the next checks to tell a refresh that failed, which
        // keeps it, from one that worked, which clears it.
        typeText(l.EditCaptcha, QStringLiteral("ZZ"));
        scripted.messages().expectWarning(QStringLiteral("A imagem do captcha recebida não é um PNG válido."));
        l.LabAtualizarCaptchaClick();
        // Waits only for the request to end. The old picture is still on show, so its presence
        // would say nothing about the new one.
        ASSERT_TRUE(waitForAnswer(l));
        EXPECT_EQ(l.Image1->pixmap().toImage(), shown);
        EXPECT_EQ(l.EditCaptcha->text(), QStringLiteral("ZZ"));

        brokenCaptcha = false;
        l.LabAtualizarCaptchaClick();
        ASSERT_TRUE(waitForAnswer(l));
        EXPECT_TRUE(l.EditCaptcha->text().isEmpty());   // a new picture empties the box
        EXPECT_EQ(QApplication::focusWidget(), l.EditCaptcha);
    });
}

TEST_F(CompanyRegistryLookup, APersonIsNotLookedUpAndAnUnsafeOrMissingAddressIsRefused) {
    scripted.modal().expect(QStringLiteral("frmFornecedorDados"), [&](QDialog& dialog) {
        auto& d = static_cast<Data&>(dialog);
        // Switches the supplier to a person. No lookup window is scripted, so the refusal has to
        // come before one opens.
        d.edtTipo->setItemIndex(1);
        scripted.messages().expectWarning(QStringLiteral("A Consulta esta disponível somente para CNPJ."));
        d.btnPesquisarCNPJClick();
    });
    click(w->btnNovo);

    for (const auto& [address, message] :
         {std::pair{QStringLiteral("http://example.com"),
                    QStringLiteral("O endereço do serviço de consulta de CNPJ deve começar com https://.")},
          std::pair{QString(), QStringLiteral("O endereço do serviço de consulta de CNPJ não está configurado "
                                              "(Tarvo.ini, seção [CNPJ], chave Endereco).")}}) {
        useService(address);
        // Nothing is clicked in the lookup: opening it asks for the picture, and that already
        // raises the warning, so it must be scripted before lookUp.
        scripted.messages().expectWarning(message);
        lookUp(QStringLiteral("11.222.333/0001-81"), [&](Lookup& l) {
            // The warning may come after the window has opened. An empty pending list means that
            // it has been shown.
            EXPECT_TRUE(QTest::qWaitFor([&] { return scripted.messages().pending().isEmpty(); }, ui::ScriptedModal::kHangMs));
            EXPECT_FALSE(l.isBusy());
            EXPECT_TRUE(l.ButBuscar->isEnabled());
        });
    }
    // Neither the person nor the two refused addresses may lead to a request, not even for a
    // picture.
    EXPECT_TRUE(service.requests().isEmpty());
}

// Calls the reader directly, with no window or service. The second argument asks for repeated
// blanks to be removed.
TEST(CompanyRegistryAnswer, RepliesAreReadIntoACompanyOrAReason) {
    EXPECT_EQ(registers::readRegistryAnswer(kFound, true).company.razao, QStringLiteral("GRANITOS DO VALE LTDA"));
    // A status of OK is not enough: a company without a name counts as nothing found.
    EXPECT_EQ(registers::readRegistryAnswer(R"({"status": "OK", "nome": ""})", true).failure,
              QStringLiteral("Nenhum dado foi obtido para este CNPJ."));
    // With no "mensagem" in the reply, the general text stands in for the service's own reason.
    EXPECT_EQ(registers::readRegistryAnswer(R"({"status": "ERRO"})", true).failure,
              QStringLiteral("Nenhum dado foi obtido para este CNPJ."));
    // Valid JSON, but a list where an object is needed, so it is treated like a reply that cannot
    // be read.
    EXPECT_EQ(registers::readRegistryAnswer(R"([1, 2])", true).failure,
              QStringLiteral("O serviço de consulta de CNPJ deu uma resposta que não se pode ler."));
    // Each character outside the database's set turns into one "?". The emoji takes two UTF-16
    // units in a QString and still gives a single mark.
    EXPECT_EQ(registers::readRegistryAnswer(R"({"status": "OK", "nome": "Pedra 😀 Ł"})", true).company.razao,
              QStringLiteral("Pedra ? ?"));   // only what the database can hold
}
