#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// The folder the program runs from. Tests point it elsewhere (their CONFIG.INI, Connect.ini and
// Tarvo.ini go there too) and give an empty text to go back to the program's own folder.
QString programFolder();
void setProgramFolder(const QString& folder);

// The folder of this account's CONFIG.INI, Connect.ini and Tarvo.ini: beside the program when this
// account may write the program's folder (a build, a copy in a folder of one's own), otherwise a
// folder of the account's own, $XDG_CONFIG_HOME/tarvo-dep (~/.config/tarvo-dep), made for it alone
// when missing. So an installed program's folder stays the system's: no account that runs the
// program needs to write where the program lies, nor can it change what another account runs.
QString settingsFolder();

// Values of this workstation that the program once had written into its code: access codes,
// passwords and the external programs it starts. They are read from "Tarvo.ini" in the settings
// folder each time they are needed; a value that is not there keeps its old built-in default.
namespace settings {

QString file();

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
