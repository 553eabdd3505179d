#include "shell/WorkstationSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace shell {

namespace {

QString& folderOverride() {
    static QString folder;
    return folder;
}

QVariant read(const QString& key, const QVariant& builtIn) {
    QSettings s(settings::file(), QSettings::IniFormat);
    return s.value(key, builtIn);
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
    if (QFileInfo::exists(own) || !QFileInfo(programFolder).isWritable())
        return own;
    return beside;
}

QString newConnectIniPath(const QString& configIniPath) {
    const QString folder = QFileInfo(configIniPath).absolutePath();
    if (QFileInfo(folder).isWritable())
        return QDir(folder).filePath(QStringLiteral("Connect.ini"));
    return QDir(accountSettingsFolder()).filePath(QStringLiteral("Connect.ini"));
}

bool inAccountSettingsFolder(const QString& path) {
    return QFileInfo(path).absolutePath() == QDir(accountSettingsFolder()).absolutePath();
}

bool makeAccountSettingsFolder() {
    const QString own = accountSettingsFolder();
    if (QFileInfo(own).isDir())
        return true;
    return QDir().mkpath(own) &&
           QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

namespace settings {

QString file() { return settingsFile(programFolder(), QStringLiteral("Tarvo.ini")); }

QString serviceAccessCode() {
    return read(QStringLiteral("Acesso/CodigoServico"), QStringLiteral("KX4629")).toString();
}

QString sqlUnlockCode() { return read(QStringLiteral("Acesso/CodigoSql"), QStringLiteral("KOVAP_58")).toString(); }

QString connectIniPassword() {
    return read(QStringLiteral("Conexao/SenhaConnectIni"), QStringLiteral("plonkfiri")).toString();
}

namespace {

QString program(const QString& group) { return read(group + QStringLiteral("/Programa"), QString()).toString().trimmed(); }

QStringList arguments(const QString& group) {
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
    const QString folder = read(QStringLiteral("Pastas/Dados"), QString()).toString().trimmed();
    return folder.isEmpty() ? programFolder() : folder;
}

} // namespace settings

} // namespace shell
