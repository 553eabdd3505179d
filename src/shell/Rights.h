#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace db { class Database; }

namespace shell {

// One position of a user's rights string (USUARIOS.LIBERA): where its box stands in the users
// window and what it says.
struct RightPosition {
    int position;        // 1-based
    const char* page;    // tab page of the users window; empty for the box above the pages
    const char* row;     // row label of a grid of boxes; empty for a single box
    const char* caption; // the box's own caption
    bool hidden;         // on the page but never shown; loaded and saved like the others
};

constexpr int kRightPositions = 140;

// Every position, ordered by number.
const std::vector<RightPosition>& rightPositions();
// Every position in the order its box stands on its page (grids row by row, then single boxes).
const std::vector<RightPosition>& rightPositionsInLayoutOrder();

// The four kinds of test. All read the logged user's row at the moment of the action.
bool grantsPosition(const QString& libera, int position);   // character p is "S"
bool isAdministrator(const QString& master);                // MASTER is "S"
bool administratorOrPosition(const QString& master, const QString& libera, int position);

// Test 4, an administrator's password typed on the spot to release one step for an ordinary user:
// the administrator whose stored password matches the typed text, so that the caller can record
// who released what. Only the rows whose MASTER is "S" are checked; an empty text never matches.
// The rows are read as they stand now, in a read-only transaction of its own.
struct ReleasingAdministrator {
    QString codigo;
    QString nome;
};
std::optional<ReleasingAdministrator> administratorWithPassword(db::Database& database, const QString& typed);
// The same check over every user, administrator or not: whose password the typed text is, so that
// a release can tell an ordinary user's password from one that matches nobody.
std::optional<ReleasingAdministrator> userWithPassword(db::Database& database, const QString& typed);

// The refusal texts, as each kind of guard shows them.
namespace refusal {
inline const QString standard = QStringLiteral("Usuário Não Autorizado..., Acesso Negado...");
inline const QString suppliers = QStringLiteral("Usuário Não Autorizado, Acesso Negado...");
inline const QString misspelt = QStringLiteral("Usuário Não Atuorizado..., Acesso Negado...");
} // namespace refusal

} // namespace shell
