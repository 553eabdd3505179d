/*
 * Checks the program path taken from the workstation's settings before launching it, and turns
 * each refusal into its own message, so the caller needs only the returned true or false.
 */
#include "shell/ExternalProgram.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/Messages.h"
#include "shell/WorkstationSettings.h"

#include <QFileInfo>

namespace shell {

bool startConfiguredProgram(const QString& name, const QString& program, const QStringList& arguments) {
    if (program.isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("O %1 não está configurado (%2).").arg(name, settings::file()));
        return false;
    }
    // Only a full path: a bare name would be looked up along whatever PATH the program inherited.
    const QFileInfo file(program);
    if (!file.isAbsolute() || !file.isFile() || !file.isExecutable()) {
        QString capitalised = name;
        // The name must not be empty, as its first letter is replaced here: "programa de cópia"
        // starts the sentence as "Programa de cópia".
        capitalised[0] = capitalised[0].toUpper();
        ui::Messages::showMessage(QStringLiteral("%1 não encontrado: %2").arg(capitalised, program));
        return false;
    }
    if (!ui::startProgram(program, arguments)) {
        ui::Messages::showMessage(QStringLiteral("Não foi possível iniciar o %1: %2").arg(name, program));
        return false;
    }
    return true;
}

} // namespace shell
