/*
 * Picks the folder a settings file is read from and reads this workstation's values out of
 * Tarvo.ini. The getters go through read(), which works out the path again at each call, so a new
 * program folder counts from the next value on. Codes and passwords pass through secret() first,
 * which tests that the file can be opened. The one state kept here is the folder override, written
 * by setProgramFolder() and read by programFolder().
 */
#include "shell/WorkstationSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace shell {

namespace {

// A static inside the function is built at its first use, so it is ready whatever the order in
// which other files' globals are built. An empty text means no override.
QString& folderOverride() {
    static QString folder;
    return folder;
}

// The default stands in for a missing key only. A key that is there with an empty value gives the
// empty value, which is how a code is turned off.
QVariant read(const QString& key, const QVariant& builtIn) {
    QSettings s(settings::file(), QSettings::IniFormat);
    return s.value(key, builtIn);
}

// Why a settings file that is there cannot be read by this account (the system's words); empty when
// it is not there or can be read.
QString unreadableReason(const QString& path) {
    if (!QFileInfo::exists(path))
        return {};
    QFile f(path);
    // The file is really opened, not judged by its permission bits, so errorString() has the
    // system's own reason to give.
    if (f.open(QIODevice::ReadOnly))
        return {};
    return f.errorString();
}

// A code or password: from the file, or its built-in value when the file is not there; nothing when
// the file is there and cannot be read, which would otherwise give every account the built-in
// code its administrator turned off there.
QString secret(const QString& key, const QString& builtIn) {
    // QSettings gives the default for a file it cannot read just as for a missing key, so this
    // test has to come before read().
    if (!unreadableReason(settings::file()).isEmpty())
        return {};
    return read(key, builtIn).toString();
}

} // namespace

QString programFolder() {
    return folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
}

void setProgramFolder(const QString& folder) { folderOverride() = folder; }

QString accountSettingsFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("tarvo-dep"));
}

QString settingsFile(const QString& programFolder, const QString& name) {
    const QString beside = QDir(programFolder).filePath(name);
    if (QFileInfo::exists(beside))
        return beside;
    const QString own = QDir(accountSettingsFolder()).filePath(name);
    // The path returned may name a file that does not exist yet, in a folder that does not exist
    // either: with no file in either place and a read-only program folder, the answer is still the
    // account's own path.
    if (QFileInfo::exists(own) || !QFileInfo(programFolder).isWritable())
        return own;
    return beside;
}

QString newConnectIniPath(const QString& configIniPath) {
    // Only the folder of the given path matters: "/a/b/CONFIG.INI" gives "/a/b/Connect.ini" when
    // /a/b may be written, whether or not CONFIG.INI is there.
    const QString folder = QFileInfo(configIniPath).absolutePath();
    if (QFileInfo(folder).isWritable())
        return QDir(folder).filePath(QStringLiteral("Connect.ini"));
    return QDir(accountSettingsFolder()).filePath(QStringLiteral("Connect.ini"));
}

bool inAccountSettingsFolder(const QString& path) {
    // The absolute paths are compared as text, without resolving symbolic links, and a file in a
    // subfolder does not count.
    return QFileInfo(path).absolutePath() == QDir(accountSettingsFolder()).absolutePath();
}

bool makeAccountSettingsFolder() {
    const QString own = accountSettingsFolder();
    if (QFileInfo(own).isDir())
        return true;
    // mkpath() also makes missing parent folders, but only the last folder is narrowed to its
    // owner (rwx------). A folder found in place above keeps the permissions it has.
    return QDir().mkpath(own) &&
           QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

namespace settings {

QString file() { return settingsFile(programFolder(), QStringLiteral("Tarvo.ini")); }

QString unreadableFileText() {
    const QString path = file();
    const QString reason = unreadableReason(path);
    if (reason.isEmpty())
        return {};
    // Both values go in with one arg() call, which fills the two %1 places and does not search the
    // inserted text again, so a path that contains "%2" stays whole.
    return QStringLiteral("Não foi possível ler o arquivo de configurações %1 (%2). Enquanto ele não puder ser lido, "
                          "nenhum código ou senha de fábrica vale nesta estação (o código de acesso de serviço fica "
                          "desligado) e as demais configurações ficam nos valores de fábrica. Peça ao administrador "
                          "deste computador que deixe o arquivo legível pelas contas que usam o programa (por "
                          "exemplo, chmod 644 %1).")
        .arg(path, reason);
}

QString serviceAccessCode() { return secret(QStringLiteral("Acesso/CodigoServico"), QStringLiteral("KX4629")); }

QString sqlUnlockCode() { return secret(QStringLiteral("Acesso/CodigoSql"), QStringLiteral("KOVAP_58")); }

QString connectIniPassword() { return secret(QStringLiteral("Conexao/SenhaConnectIni"), QStringLiteral("plonkfiri")); }

namespace {

QString program(const QString& group) { return read(group + QStringLiteral("/Programa"), QString()).toString().trimmed(); }

QStringList arguments(const QString& group) {
    // QSettings gives a list for a value with commas and a plain text for one without: "a, b" is
    // two arguments and "a" is one, wrapped in a list here. An empty value gives no arguments
    // rather than one empty argument.
    const QVariant v = read(group + QStringLiteral("/Argumentos"), QStringList());
    return v.typeId() == QMetaType::QStringList ? v.toStringList()
                                                 : (v.toString().isEmpty() ? QStringList() : QStringList{v.toString()});
}

} // namespace

QString backupProgram() { return program(QStringLiteral("Backup")); }
QStringList backupArguments() { return arguments(QStringLiteral("Backup")); }

QString calculatorProgram() { return program(QStringLiteral("Calculadora")); }
QStringList calculatorArguments() { return arguments(QStringLiteral("Calculadora")); }

QString dataFolder() {
    // Trimmed so that a value of blanks alone counts as not set and falls back to the program's
    // folder.
    const QString folder = read(QStringLiteral("Pastas/Dados"), QString()).toString().trimmed();
    return folder.isEmpty() ? programFolder() : folder;
}

} // namespace settings

} // namespace shell
