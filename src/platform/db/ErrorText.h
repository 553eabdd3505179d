#pragma once

#include <QString>

namespace db {

class Error;

// What a user reads when the engine refuses something: said in Portuguese for what the user can
// act on (a text too long for its field, a record in use at another workstation, the database out
// of reach, a key already used). The engine's own text stays in the error, for support. An error
// the data layer raised itself is already written for the user and comes back as it is.
QString userMessage(const Error& error);
// Whether the error is the engine's refusal (its text is then no message for a user), not one the
// data layer wrote itself.
bool isEngineError(const Error& error);

} // namespace db
