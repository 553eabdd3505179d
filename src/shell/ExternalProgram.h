#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// Starts an external program named by this workstation's settings, with its arguments as a list
// and no shell between, and leaves it running. `name` is how the messages call it ("programa de
// cópia de segurança"). A program that is not configured, not an executable file given by its full
// path, or that does not start, is told to the user; false then.
bool startConfiguredProgram(const QString& name, const QString& program, const QStringList& arguments);

} // namespace shell
