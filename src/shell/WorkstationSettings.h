#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// The folder the program runs from. Tests point it elsewhere (their CONFIG.INI, Connect.ini and
// Tarvo.ini go there too) and give an empty text to go back to the program's own folder.
QString programFolder();
void setProgramFolder(const QString& folder);

// The account's own folder of settings files: $XDG_CONFIG_HOME/tarvo-dep (~/.config/tarvo-dep).
QString accountSettingsFolder();

// Where the program reads one of its settings files (CONFIG.INI, Connect.ini, Tarvo.ini): beside the
// program when the file is there, otherwise in the account's own folder when it is there. So a file
// an administrator leaves beside the program is read by every account that runs it and overridden
// by none of their own. A file in neither place is looked for where this account would keep it:
// beside a program whose folder it may write (a build, a copy of its own), otherwise in its own
// folder.
QString settingsFile(const QString& programFolder, const QString& name);

// Where a new Connect.ini is written: beside the CONFIG.INI the program read when that folder may be
// written, otherwise in the account's own folder. An installed program's folder is thus written by
// no one who runs it, root included (its CONFIG.INI lies in root's own folder), and a folder an
// account may only read holds the administrator's files alone.
QString newConnectIniPath(const QString& configIniPath);

// Whether a settings file lies in the account's own folder, the only place where the program keeps
// its files to their owner: one beside the program may be its administrator's, made readable on
// purpose by every account that runs the program (root running it must not shut the others out),
// and is left as it was made.
bool inAccountSettingsFolder(const QString& path);

// Makes the account's own folder, for this account alone, when it is missing; false when it
// cannot be made.
bool makeAccountSettingsFolder();

// Values of this workstation that the program once had written into its code: access codes,
// passwords and the external programs it starts. They are read from "Tarvo.ini" (settingsFile) each
// time they are needed; a value that is not there keeps its old built-in default. A file that is
// there and cannot be read by this account (one left to its administrator alone) gives no code
// or password at all, never the built-in ones, and the other values their defaults.
namespace settings {

QString file();

// What the program's start says, once, when the file is there and this account cannot read it:
// which file, why, what stays off and whom to ask; empty when it can be read or is not there.
QString unreadableFileText();

// [Acesso] CodigoServico: the code typed in the password field that opens the users register
// without a login. A PBKDF2 hash may stand in place of the code; an empty value turns it off.
QString serviceAccessCode();

// [Acesso] CodigoSql: the code that unlocks running statements in the SQL window, for an
// administrator. A PBKDF2 hash may stand in place of the code; an empty value keeps it locked.
QString sqlUnlockCode();

// [Conexao] SenhaConnectIni: the password written into a new Connect.ini.
QString connectIniPassword();

// [Backup] Programa and Argumentos: the backup program the utilities menu starts, with its
// arguments (a comma-separated list). Empty: the entry says that it is not configured.
QString backupProgram();
QStringList backupArguments();

// [Calculadora] Programa and Argumentos: the calculator the order windows start, the same way.
QString calculatorProgram();
QStringList calculatorArguments();

// [Pastas] Dados: the folder that holds the program's own files, such as "Sistema/logoEtiq.jpg".
// The program's folder when not set (an installed program's folder may be read-only).
QString dataFolder();

} // namespace settings

} // namespace shell
