// The postal-code lookup against a local server that answers as the public service does.

#include "DataModuleFixture.h"

#include "platform/net/HttpGet.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/text/ConversionError.h"
#include "platform/ui/ScriptedModal.h"
#include "shell/CepSettings.h"
#include "shell/U_DM_Routines.h"
#include "shell/WorkstationSettings.h"

#include <QSettings>
#include <QTemporaryDir>

#include "support/QStringPrinter.h"

using testsupport::DataModuleTest;
using testsupport::LocalHttpServer;

namespace {

// The reply spells the code with its hyphen, and a known code is expected to come back in that
// form however it was typed. The "gia" key is one that same() does not compare.
const QByteArray kFound = R"({
  "cep": "01001-000",
  "logradouro": "Praça da Sé",
  "complemento": "lado ímpar",
  "bairro": "Sé",
  "localidade": "São Paulo",
  "uf": "SP",
  "ibge": "3550308",
  "gia": "1004"
})";

// Targets are matched whole, with the code as eight digits. A lookup that passed on the hyphen of
// "01001-000" would miss the first case and end in the status 500 at the bottom.
LocalHttpServer::Response answer(const LocalHttpServer::Request& request) {
    if (request.target == "/ws/01001000/json")
        return {200, kFound};
    // The two replies for unknown codes both carry status 200 and differ only in type: here "erro"
    // is a boolean, in the next case the string "true". Both have to be read as not found.
    if (request.target == "/ws/99999999/json")
        return {200, "{\n  \"erro\": true\n}"};
    if (request.target == "/ws/99999998/json")
        return {200, R"({"erro": "true"})"};
    if (request.target == "/ws/70000000/json")
        return {200, R"({"cep": "70000-000", "logradouro": "Rua 😀 Ł", "uf": "DF"})"};
    // This request gets no reply at all, so only the client's own time limit can end it.
    if (request.target == "/ws/50000000/json") {
        LocalHttpServer::Response silent;
        silent.silent = true;
        return silent;
    }
    // Any other target lands here, for example /ws/12345678/json, so a wrongly built address shows
    // up as an error and not as an empty result.
    return {500, "erro interno"};
}

// Each value set here differs from the one in kFound, so a lookup that writes even one of these
// fields before failing is noticed by same().
TResultCEP prepared() {
    TResultCEP r;
    r.Cep = QStringLiteral("antes");
    r.Logradouro = QStringLiteral("Rua digitada");
    r.Bairro = QStringLiteral("Centro");
    r.Localidade = QStringLiteral("Curitiba");
    r.Uf = QStringLiteral("PR");
    return r;
}

// Compares field by field. A field added to TResultCEP stays unchecked in the failure tests until
// it is added here too.
bool same(const TResultCEP& a, const TResultCEP& b) {
    return a.Cep == b.Cep && a.Logradouro == b.Logradouro && a.Complemento == b.Complemento && a.Bairro == b.Bairro &&
           a.Localidade == b.Localidade && a.Uf == b.Uf && a.Ibge == b.Ibge;
}

} // namespace

class CepLookup : public DataModuleTest {
protected:
    // The folder must be set before useService(), because the path of the settings file is derived
    // from the program folder.
    void SetUp() override {
        DataModuleTest::SetUp();
        shell::setProgramFolder(folder.path());
        useService(server.url().toString());
    }
    void TearDown() override {
        shell::setProgramFolder(QString());
        DataModuleTest::TearDown();
    }
    // The workstation's settings file names the service.
    // The replies of the local server come at once, but a busy build machine can hold one back
    // for as long as a hang allows: only the request nobody answers waits briefly.
    void useService(const QString& address, int timeoutMs = ui::ScriptedModal::kHangMs) {
        // The object is local, so its destructor writes the file before the function returns and
        // the next lookup finds the new values.
        QSettings settings(shell::settings::file(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("CEP/Endereco"), address);
        settings.setValue(QStringLiteral("CEP/TempoLimite"), timeoutMs);
    }
    QTemporaryDir folder;
    // GoogleTest builds a new fixture for each test, so the recorded requests start empty; the
    // checks on their number depend on that.
    LocalHttpServer server{answer};
};

TEST_F(CepLookup, AKnownCodeFillsEveryFieldWithOrWithoutTheHyphen) {
    for (const QString& typed : {QStringLiteral("01001000"), QStringLiteral("01001-000")}) {
        TResultCEP r = prepared();
        EXPECT_TRUE(dm->ConsultaCEP(typed, r));
        EXPECT_EQ(r.Cep, QStringLiteral("01001-000"));
        EXPECT_EQ(r.Logradouro, QStringLiteral("Praça da Sé"));
        EXPECT_EQ(r.Complemento, QStringLiteral("lado ímpar"));
        EXPECT_EQ(r.Bairro, QStringLiteral("Sé"));
        EXPECT_EQ(r.Localidade, QStringLiteral("São Paulo"));
        EXPECT_EQ(r.Uf, QStringLiteral("SP"));
        EXPECT_EQ(r.Ibge, QStringLiteral("3550308"));
    }
    // One request for each typed form: the second lookup is not answered from a remembered result.
    // The assertion also guards the call to first() below.
    ASSERT_EQ(server.requests().size(), 2);
    const auto& request = server.requests().first();
    EXPECT_EQ(request.headers.value("accept"), QByteArray("text/html, */*"));
    EXPECT_EQ(request.headers.value("user-agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
}

TEST_F(CepLookup, AnUnknownCodeLeavesTheRecordAsTheCallerPreparedIt) {
    // The first code gets the boolean form of "erro", the second the string form.
    for (const QString& typed : {QStringLiteral("99999-999"), QStringLiteral("99999998")}) {
        TResultCEP r = prepared();
        EXPECT_FALSE(dm->ConsultaCEP(typed, r)) << typed.toStdString();
        EXPECT_TRUE(same(r, prepared()));
    }
}

TEST_F(CepLookup, AMalformedCodeIsRefusedWithoutAskingTheService) {
    // Among the less obvious cases, the full-width digits would pass a digit test that accepts all
    // of Unicode, and the final line break would pass a pattern whose "$" also matches before one.
    for (const QString& typed : {QStringLiteral("0100100"), QStringLiteral("010010000"), QStringLiteral("0100-1000"),
                                 QStringLiteral("01001-00a"), QStringLiteral(" 01001000"), QStringLiteral("../../x"),
                                 QStringLiteral("01001000/../../admin"), QStringLiteral("01001000?x=1"),
                                 QStringLiteral("０１００１０００"), QStringLiteral("01001000\n"), QString()}) {
        TResultCEP r = prepared();
        // Written as try and catch because the message is checked as well as the type. ADD_FAILURE
        // does not stop the loop, so the remaining values are still tried.
        try {
            dm->ConsultaCEP(typed, r);
            ADD_FAILURE() << "accepted " << typed.toStdString();
        } catch (const text::ConversionError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("O CEP deve ser digitado corretamente, usando ou não o hífen"));
        }
        EXPECT_TRUE(same(r, prepared()));
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(CepLookup, AServerThatDoesNotAnswerEndsInATimeOutAndAnErrorStatusIsAnError) {
    // Half a second keeps the wait for the silent reply short; the usual limit is put back before
    // the next lookup.
    useService(server.url().toString(), 500);
    TResultCEP r = prepared();
    try {
        dm->ConsultaCEP(QStringLiteral("50000-000"), r);
        ADD_FAILURE() << "no time-out";
    } catch (const net::NetworkError& e) {
        EXPECT_EQ(e.kind(), net::NetworkError::Kind::Timeout);
    }
    useService(server.url().toString());
    EXPECT_THROW(dm->ConsultaCEP(QStringLiteral("12345678"), r), net::NetworkError);   // status 500
    // The code is one the local server knows, so the failure can come only from the address.
    useService(LocalHttpServer::closedAddress().toString());
    EXPECT_THROW(dm->ConsultaCEP(QStringLiteral("01001000"), r), net::NetworkError);
    // The same record went through all three failures and must still hold what prepared() put in
    // it.
    EXPECT_TRUE(same(r, prepared()));
}

TEST_F(CepLookup, CharactersTheDatabaseCannotHoldComeOutAsQuestionMarks) {
    TResultCEP r;
    EXPECT_TRUE(dm->ConsultaCEP(QStringLiteral("70000000"), r));
    // The emoji takes two UTF-16 units in a QString yet becomes a single question mark, so
    // replacement goes by character, not by unit.
    EXPECT_EQ(r.Logradouro, QStringLiteral("Rua ? ?"));
    EXPECT_EQ(r.Bairro, QString());   // a key the reply lacks
}

TEST(CepSettings, WithoutASettingTheServiceIsReachedOverHttps) {
    // An empty folder has no settings file, so the values below are the built-in ones. The plain
    // TEST is used because the fixture would write an address.
    QTemporaryDir empty;
    shell::setProgramFolder(empty.path());
    EXPECT_EQ(shell::settings::cepServiceAddress(), QStringLiteral("https://viacep.com.br"));
    EXPECT_EQ(shell::settings::cepTimeoutMs(), 10000);
    shell::setProgramFolder(QString());
}
