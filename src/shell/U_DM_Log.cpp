#include "shell/U_DM.h"

#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "shell/ActivityLog.h"
#include "shell/Session.h"

namespace shell {

QString logEntry(const QString& module, const QString& event, const QDateTime& when) {
    return QStringLiteral("-%1\r*%2 - %3 hr: %4\r - %5")
        .arg(module, currentUser().nome, text::dateToStr(when.date()), text::timeToStr(when.time()), event);
}

} // namespace shell

void TDM::GravaLog(const QString& entry) { GravaLog(entry, QDate::currentDate()); }

void TDM::GravaLog(const QString& entry, const QDate& day) {
    const shell::LoggedUser& user = shell::currentUser();
    const int code = user.codigo.toInt();
    qrLog->close();
    qrLog->setParam(QStringLiteral("xData"), day);
    qrLog->setParam(QStringLiteral("xCodUsuario"), code);
    qrLog->open();
    try {
        if (qrLog->isEmpty())
            qrLog->append();   // the key comes from the dataset's rule
        else
            qrLog->edit();
        qrLog->fieldByName(QStringLiteral("DATA")).setValue(day);
        const QString old = qrLog->fieldByName(QStringLiteral("TEXTO")).asString();
        qrLog->fieldByName(QStringLiteral("TEXTO")).setValue(old + QLatin1Char('\r') + entry + QLatin1Char('\r'));
        qrLog->fieldByName(QStringLiteral("CODUSU")).setAsInteger(code);
        qrLog->fieldByName(QStringLiteral("USUARIO")).setAsString(user.nome);
        qrLog->post();   // committed at once by the shared transaction
    } catch (...) {
        qrLog->close();   // the unposted change goes with it
        throw;
    }
    qrLog->close();
}
