#pragma once

#include <QString>

#include <optional>

namespace db { class Database; }

namespace orders_products {

struct OrderParameters;

// The two limits a seller cannot pass on his own word: a document discount above the ladder's last
// rung and an architect percentage above LIMIRT. A supervisor releases either by typing his own
// password on the spot; the release is recorded on the document being edited and in the activity
// log, and the posting checks both limits again against what was released.

// The discount percentage asks for a supervisor (strictly above LIMITE_C5).
bool discountNeedsRelease(double discountPercent, const OrderParameters& params);
// The architect percentage asks for a supervisor (LIMIRT above 0 and the percentage above it).
bool architectPercentNeedsRelease(double architectPercent, const OrderParameters& params);

// What supervisors released on the document being edited: the highest percentage each allowed.
struct LimitReleases {
    std::optional<double> discountPercent;
    QString discountBy;            // the supervisor's name
    std::optional<double> architectPercent;
    QString architectBy;

    void clear() { *this = LimitReleases{}; }
};

// The posting's check: the words to show when a limit is passed without a release covering it.
std::optional<QString> limitRefusal(double discountPercent, double architectPercent, const LimitReleases& releases,
                                    const OrderParameters& params);

// Whose password was typed in a release panel. Checked against the stored hashes of the users as
// they stand now, never against rows the window loaded.
enum class ReleaseOutcome {
    Released,        // a supervisor (MASTER "S"): the value stands
    NotAuthorised,   // an ordinary user: "Usuario Não Autorizado..." and the question of the panel
    NotFound,        // nobody: "Usuario Não Localizado"
};
struct ReleaseAnswer {
    ReleaseOutcome outcome = ReleaseOutcome::NotFound;
    QString codigo;   // the user whose password it is, when one is
    QString nome;
};
ReleaseAnswer checkReleasePassword(db::Database& database, const QString& typed);

// Records a release in the activity log of the logged user (who released what, to which value).
// kind: "Desconto" or "Comissão do arquiteto".
void logRelease(const QString& kind, double percent, const ReleaseAnswer& answer, const QString& document = {});

// The texts of the panels.
namespace limittext {
inline const QString notFound = QStringLiteral("Usuario Não Localizado");
inline const QString discountNotAuthorised = QStringLiteral("Usuario Não Autorizado... Continua a Venda");
inline const QString architectNotAuthorised = QStringLiteral("Indice Não Autorizado...Continuar com indice = 0.00");
inline const QString architectRequired = QStringLiteral("É Obrigatório Informar o Nome do Arquiteto");
} // namespace limittext

} // namespace orders_products
