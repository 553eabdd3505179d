/*
 * Looks a company up by its CNPJ in two HTTP steps over one session: requestCaptcha fetches the
 * picture, then lookup sends the text read from it with the digits, and readRegistryAnswer turns
 * the JSON into a company or a message. Both steps must use the same object, because the captcha's
 * cookies stay in its session. The address and the time limit are read from the settings file
 * again at each request. A bad address or CNPJ calls the failure callback before the method
 * returns.
 */
#include "registers/CompanyRegistry.h"

#include "platform/ui/TextInput.h"
#include "shell/U_DM.h"
#include "shell/WorkstationSettings.h"

#include <QHostAddress>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QUrlQuery>

namespace registers {

QString companyRegistryAddress() {
    return QSettings(shell::settings::file(), QSettings::IniFormat)
        .value(QStringLiteral("CNPJ/Endereco"))
        .toString()
        .trimmed();
}

int companyRegistryTimeoutMs() {
    bool ok = false;
    const int ms = QSettings(shell::settings::file(), QSettings::IniFormat)
                       .value(QStringLiteral("CNPJ/TempoLimite"), 15000)
                       .toInt(&ok);
    // Text that is no number, zero and negative values fall back to the default: "abc" and "-5"
    // give 15000, "3000" gives 3000.
    return ok && ms > 0 ? ms : 15000;
}

namespace {

const QString kUnreadable = QStringLiteral("O serviço de consulta de CNPJ deu uma resposta que não se pode ler.");
const QString kNothing = QStringLiteral("Nenhum dado foi obtido para este CNPJ.");

QString networkFailure(const net::NetworkError& e) {
    switch (e.kind()) {
    case net::NetworkError::Kind::Timeout:
        return QStringLiteral("O serviço de consulta de CNPJ não respondeu a tempo. Tente novamente.");
    case net::NetworkError::Kind::TooLarge:
    case net::NetworkError::Kind::Incomplete:
        return kUnreadable;
    // Leaves the switch for the general connection message below.
    case net::NetworkError::Kind::Transport:
        break;
    }
    return QStringLiteral("Não foi possível falar com o serviço de consulta de CNPJ. "
                          "Verifique a conexão com a internet e tente novamente.");
}

QString unavailable(int status) {
    return QStringLiteral("O serviço de consulta de CNPJ está indisponível (código %1). Tente mais tarde.").arg(status);
}

bool loopback(const QString& host) {
    const QHostAddress address(host);
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || address.isLoopback();
}

QString collapsed(QString text, bool collapseBlanks) {
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    // Texts from outside keep only what the database can hold.
    text = ui::fitToWin1252(text).trimmed();
    // Only runs of spaces are joined: "RUA   A" becomes "RUA A". The ends are trimmed whether or
    // not collapseBlanks is set.
    return collapseBlanks ? text.replace(blanks, QStringLiteral(" ")) : text;
}

} // namespace

CompanyRegistry::CompanyRegistry(QObject* parent) : QObject(parent) {}

// Reports the reason through failed before it returns false, so callers just return and must not
// report again. The url is ready for use only on true.
bool CompanyRegistry::serviceUrl(QUrl& url, Failed& failed) const {
    const QString address = companyRegistryAddress();
    if (address.isEmpty()) {
        failed(QStringLiteral("O endereço do serviço de consulta de CNPJ não está configurado "
                              "(Tarvo.ini, seção [CNPJ], chave Endereco)."));
        return false;
    }
    url = QUrl(address);
    const bool https = url.scheme() == QLatin1String("https");
    const bool local = url.scheme() == QLatin1String("http") && loopback(url.host());
    if (!url.isValid() || (!https && !local)) {
        failed(QStringLiteral("O endereço do serviço de consulta de CNPJ deve começar com https://."));
        return false;
    }
    // Trailing slashes go because the callers append "/captcha" or "/cnpj/": a path of "/api/" and
    // one of "/api" both lead to "/api/captcha".
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path);
    return true;
}

net::GetOptions CompanyRegistry::options(qint64 maxBytes) const {
    net::GetOptions o;
    o.timeoutMs = companyRegistryTimeoutMs();
    o.maxBytes = maxBytes;
    return o;
}

void CompanyRegistry::requestCaptcha(std::function<void(const QByteArray&)> done, Failed failed) {
    QUrl url;
    if (!serviceUrl(url, failed))
        return;
    url.setPath(url.path() + QStringLiteral("/captcha"));
    // The lambdas hold their own copies of the callbacks, since the reply comes after this method
    // has returned and its parameters are gone.
    session_.get(
        url, options(512 * 1024),
        [done, failed](const net::Reply& reply) {
            if (reply.status != 200)
                failed(unavailable(reply.status));
            else
                done(reply.body);
        },
        [failed](const net::NetworkError& e) { failed(networkFailure(e)); });
}

void CompanyRegistry::lookup(const QString& cnpj, const QString& captcha, bool collapseBlanks,
                             std::function<void(const CompanyRecord&)> done, Failed failed) {
    const QString digits = TDM::SoNumeros(cnpj);
    // Checked before a request goes out; the length test comes first, so ValidaCNPJ sees only
    // texts of 14 characters.
    if (digits.size() != 14 || !TDM::ValidaCNPJ(digits)) {
        failed(QStringLiteral("CNPJ inválido. Confira os números digitados."));
        return;
    }
    QUrl url;
    if (!serviceUrl(url, failed))
        return;
    url.setPath(url.path() + QStringLiteral("/cnpj/") + digits);
    QUrlQuery query;
    // Encoded by hand so that signs with a meaning in a query reach the service as typed: "a+b"
    // travels as "a%2Bb", where a bare "+" could be read as a blank.
    query.addQueryItem(QStringLiteral("captcha"), QString::fromLatin1(QUrl::toPercentEncoding(captcha)));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    session_.get(
        url, options(256 * 1024),
        [done, failed, collapseBlanks](const net::Reply& reply) {
            // A company the registry does not hold may come with an error status and its message.
            if (reply.status != 200 && reply.status != 404 && reply.status != 400) {
                // A status such as 503 is reported by its number, and the body is not read.
                failed(unavailable(reply.status));
                return;
            }
            const RegistryAnswer answer = readRegistryAnswer(reply.body, collapseBlanks);
            if (answer.failure.isEmpty())
                done(answer.company);
            else
                failed(answer.failure);
        },
        [failed](const net::NetworkError& e) { failed(networkFailure(e)); });
}

// The caller must test failure before using company: a record without a name is filled in first
// and refused at the end.
RegistryAnswer readRegistryAnswer(const QByteArray& json, bool collapseBlanks) {
    RegistryAnswer out;
    bool ok = false;
    const QJsonObject o = net::parseJsonObject(json, &ok);
    // A body that is no JSON object ends here, as does one whose status is missing or is not text.
    if (!ok || !o.value(QStringLiteral("status")).isString()) {
        out.failure = kUnreadable;
        return out;
    }
    if (o.value(QStringLiteral("status")).toString().compare(QLatin1String("OK"), Qt::CaseInsensitive) != 0) {
        // The service's own words go to the user, so blanks are joined whatever the caller asked,
        // and the text is cut to 200 characters.
        const QString said = collapsed(o.value(QStringLiteral("mensagem")).toString(), true).left(200);
        out.failure = said.isEmpty() ? kNothing : said;
        return out;
    }
    // A missing key or a value that is not a JSON string gives an empty field, not a failure:
    // "numero": 12 comes out empty, "numero": "12" as 12.
    auto text = [&](const char* key) { return collapsed(o.value(QLatin1String(key)).toString(), collapseBlanks); };
    CompanyRecord& c = out.company;
    c.razao = text("nome");
    c.fantasia = text("fantasia");
    c.logradouro = text("logradouro");
    c.numero = text("numero");
    c.complemento = text("complemento");
    c.bairro = text("bairro");
    c.municipio = text("municipio");
    c.uf = text("uf");
    c.cep = text("cep");
    c.telefone = text("telefone");
    c.email = text("email");
    // Only the name is required; the other fields may be empty.
    if (c.razao.isEmpty())
        out.failure = kNothing;
    return out;
}

} // namespace registers

#include "moc_CompanyRegistry.cpp"
