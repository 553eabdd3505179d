/*
 * Looks up a Brazilian address by postal code over HTTP and copies the JSON answer into the
 * caller's TResultCEP. The address and the time limit come from the settings file at each lookup,
 * with defaults for absent entries. A malformed code, a status other than 200 and an unreadable
 * body end in exceptions, while a code the service doesn't know gives false.
 */
#include "shell/U_DM.h"
#include "shell/U_DM_Routines.h"

#include "platform/net/HttpGet.h"
#include "platform/text/ConversionError.h"
#include "platform/ui/TextInput.h"
#include "shell/CepSettings.h"
#include "shell/WorkstationSettings.h"

#include <QApplication>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSettings>

namespace {

// Numbers keep up to 15 significant digits, so a code sent as 3550308 gives "3550308". Null,
// absent, array and object values give an empty string.
QString textOf(const QJsonValue& value) {
    if (value.isString())
        return ui::fitToWin1252(value.toString());
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// The destructor restores the cursor even when the request throws; Qt stacks override cursors, so
// each set needs its restore.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

namespace shell::settings {

QString cepServiceAddress() {
    return QSettings(file(), QSettings::IniFormat)
        .value(QStringLiteral("CEP/Endereco"), QStringLiteral("https://viacep.com.br"))
        .toString()
        .trimmed();
}

int cepTimeoutMs() {
    bool ok = false;
    const int ms = QSettings(file(), QSettings::IniFormat).value(QStringLiteral("CEP/TempoLimite"), 10000).toInt(&ok);
    // Text that is not a number, zero and negative values all fall back to ten seconds.
    return ok && ms > 0 ? ms : 10000;
}

} // namespace shell::settings

bool TDM::ConsultaCEP(const QString& cep, TResultCEP& result) {
    // Only the digits of a postal code reach the request.
    static const QRegularExpression postalCode(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{5})-?([0-9]{3})")));
    const QRegularExpressionMatch match = postalCode.match(cep);
    if (!match.hasMatch())
        throw text::ConversionError(QStringLiteral("O CEP deve ser digitado corretamente, usando ou não o hífen"));
    // Both "01001-000" and "01001000" become "01001000", requested as /ws/01001000/json.
    const QString digits = match.captured(1) + match.captured(2);

    QUrl url(shell::settings::cepServiceAddress());
    QString base = url.path();
    // A configured address ending in slashes would otherwise put a double slash before "ws".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + QStringLiteral("/ws/%1/json").arg(digits));
    net::GetOptions options;
    options.timeoutMs = shell::settings::cepTimeoutMs();
    options.maxBytes = 64 * 1024;
    options.headers = {{"Accept", "text/html, */*"},
                       {"Accept-Charset", "UTF-8"},
                       {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
    net::Reply reply;
    {
        // The scope ends before the status is tested, so the normal cursor is back before the
        // errors below are thrown.
        WaitCursor busy;
        reply = net::get(url, options);
    }
    if (reply.status != 200)
        throw net::NetworkError(net::NetworkError::Kind::Transport,
                                QStringLiteral("O serviço de CEP respondeu com o código %1.").arg(reply.status));

    bool ok = false;
    const QJsonObject object = net::parseJsonObject(reply.body, &ok);
    if (!ok)
        throw net::NetworkError(net::NetworkError::Kind::Transport,
                                QStringLiteral("O serviço de CEP deu uma resposta que não se pode ler."));
    // The service's "not found": {"erro": true} (some versions send the text "true").
    const QJsonValue erro = object.value(QStringLiteral("erro"));
    // Both tests are needed: toBool() gives false for the text "true", and toString() gives an
    // empty string for a boolean.
    if (erro.toBool() || erro.toString() == QStringLiteral("true"))
        return false;

    // The result is first written here, so a false return or an earlier exception leaves the
    // caller's values as they were.
    result.Cep = textOf(object.value(QStringLiteral("cep")));
    result.Logradouro = textOf(object.value(QStringLiteral("logradouro")));
    result.Complemento = textOf(object.value(QStringLiteral("complemento")));
    result.Bairro = textOf(object.value(QStringLiteral("bairro")));
    result.Localidade = textOf(object.value(QStringLiteral("localidade")));
    result.Uf = textOf(object.value(QStringLiteral("uf")));
    result.Ibge = textOf(object.value(QStringLiteral("ibge")));
    return true;
}
