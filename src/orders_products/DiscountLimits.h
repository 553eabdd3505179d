#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace db { class Database; }

namespace orders_products {

struct OrderParameters;

// The two limits a seller cannot pass on his own word: a document discount above the ladder's last
// rung and an architect percentage above LIMIRT. A supervisor releases either by typing his own
// password on the spot; the release is recorded on the document being edited and in the activity
// log, and the posting checks both limits again against what was released.

// The document discount as a percentage of the sales total it is measured on, d = V / T x 100, as
// it is (not as the two-decimal box shows it); 0 without sales.
double discountPercentOf(double discount, double salesTotal);
// Money is kept in cents, and so is a limit on it: a percentage of a sales total lets off at most the
// total x the percentage / 100 rounded to the cent, and a discount up to that amount is within it,
// typed as an amount or as a percentage. A discount of nothing is within any limit.
bool discountWithin(double discount, double salesTotal, double percent);
// The discount asks for a supervisor: above what LIMITE_C5 lets off the sales total it is measured
// on, so one at the limit passes and one a cent above it asks, on any total.
bool discountNeedsRelease(double discount, double salesTotal, const OrderParameters& params);
// The architect percentage asks for a supervisor (LIMIRT above 0 and the percentage above it).
bool architectPercentNeedsRelease(double architectPercent, const OrderParameters& params);

// What supervisors released on the document being edited: the highest percentage each allowed
// (the discount's as it was measured, not rounded, which lets off that percentage of any total in
// cents).
struct LimitReleases {
    std::optional<double> discountPercent;
    QString discountBy;            // the supervisor's name
    std::optional<double> architectPercent;
    QString architectBy;
    // The discount each item of a stored document was loaded with (by its work row, COD1), which
    // stands while it does not grow.
    QMap<int, double> itemPercents;
    // Each item's own discount as it was taken, by its work row: the amount and the value it was
    // typed on at the entry line, or as a stored document carried them. The architect's change
    // values the item again afterwards; the verdict on its discount stays with these figures.
    struct ItemDiscount {
        double amount = 0;
        double valueBefore = 0;
    };
    QMap<int, ItemDiscount> itemDiscounts;

    void clear() { *this = LimitReleases{}; }
};

// The posting's check: which limit is passed without a release covering it, and the words to show.
struct LimitRefusal {
    enum class Limit { Discount, Architect };
    Limit limit = Limit::Discount;
    QString text;
};
// The discount is measured on the sales total given: "Total de Vendas:" as the window showed it.
std::optional<LimitRefusal> limitRefusal(double discount, double salesTotal, double architectPercent,
                                         const LimitReleases& releases, const OrderParameters& params);

// An item's own discount (a negative adjustment of the item, TOTAL_PRAZO) as a percentage of the
// item's value before it.
double itemDiscountPercent(double amount, double valueBefore);
// The save's check of an item's own discount, for a seller (an administrator passes): the product's
// AD_DESCONTO per cent of the item's value when CONTROLE position 3 lets sellers give them, none
// otherwise, or what the stored document carried. The words to show when it passes that.
std::optional<QString> itemDiscountRefusal(const QString& description, double amount, double valueBefore,
                                           bool sellersMayDiscount, double productLimit, std::optional<double> released);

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
