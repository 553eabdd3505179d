// The discount and architect-percentage limits, their release by a supervisor's password and the
// posting's check of both.

#include "orders_products/DiscountLimits.h"
#include "orders_products/OrderParameters.h"
#include "registers/RegisterFixture.h"
#include "shell/PasswordHash.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

using namespace orders_products;

namespace {

// Exercises the checks on plain numbers first, then the password release against a database. The
// amount tests build an OrderParameters here, whose last rung of 20 % is the ceiling the expected
// results follow, and call the check functions with no stored data. The tests on LimitRelease
// start from two committed users, pass a typed password to checkReleasePassword and hand its
// answer to logRelease, whose entry is then read back from the log. The release itself travels to
// the posting's check as a percentage in LimitReleases, separately for the discount and the
// architect.
OrderParameters limits() {
    OrderParameters p;
    p.limite = {2, 5, 10, 15, 20};
    p.redutor = {10, 20, 30, 40, 50};
    p.limiRt = 10;
    return p;
}

} // namespace

// The discount's limit is an amount in cents: the total x the limit / 100 rounded to the cent; a
// discount up to it passes, typed as an amount or as a percentage, and a release lets off its
// percentage of the total measured on, in cents, no more.
TEST(LimitChecks, WhichValuesNeedASupervisorAndWhatThePostingRefuses) {
    struct Case {
        const char* what;
        double discount, sales;
        double r;
        double limiRt;
        // An empty optional means that nobody released anything. A value is the percentage
        // released, which the discount checks turn back into an amount on the total of the moment.
        std::optional<double> discountReleased;
        std::optional<double> architectReleased;
        // Whether a supervisor has to be asked is independent of a release already given: a
        // discount of 250 on 1000 still expects true here with 25 % released, while refused is
        // false.
        bool discountPanel;
        bool architectPanel;
        bool refused;
    };
    // The cases sit a cent either side of a boundary. 20 % of 2310,03 is 462,006, so 462,01 passes
    // and 462,02 does not. A release of 25 % covers 250 on 999,99, since 249,9975 rounds to
    // 250,00, but on 990 it covers just 247,50. On a total of -50 the limit would work out at -10,
    // and a discount of zero must not count as above it.
    const Case cases[] = {
        {"inside both limits", 100, 1000, 5, 10, {}, {}, false, false, false},
        {"discount equal to the last rung", 200, 1000, 0, 10, {}, {}, false, false, false},
        {"discount a cent above it", 200.01, 1000, 0, 10, {}, {}, true, false, true},
        {"a cent over it on 2.310,00 (shown 20,00)", 462.01, 2310, 0, 10, {}, {}, true, false, true},
        {"20 % of 2.310,03 rounded up to the cent", 462.01, 2310.03, 0, 10, {}, {}, false, false, false},
        {"a cent over that", 462.02, 2310.03, 0, 10, {}, {}, true, false, true},
        {"no discount on a total below zero", 0, -50, 0, 10, {}, {}, false, false, false},
        {"discount released", 250, 1000, 0, 10, 25, {}, true, false, false},
        {"discount raised after the release", 300, 1000, 0, 10, 25, {}, true, false, true},
        {"a cent over the release on 2.310,00", 577.51, 2310, 0, 10, 25, {}, true, false, true},
        {"the release's percentage of a total a cent less, in cents", 250, 999.99, 0, 10, 25, {}, true, false, false},
        {"the release's percentage of a smaller total", 250, 990, 0, 10, 25, {}, true, false, true},
        {"architect equal to LIMIRT", 0, 1000, 10, 10, {}, {}, false, false, false},
        {"architect above LIMIRT", 0, 1000, 12, 10, {}, {}, false, true, true},
        {"architect released", 0, 1000, 12, 10, {}, 12, false, true, false},
        {"architect released for less", 0, 1000, 15, 10, {}, 12, false, true, true},
        {"LIMIRT 0 is no limit", 0, 1000, 99, 0, {}, {}, false, false, false},
        {"discount release does not cover the architect", 250, 1000, 12, 10, 25, {}, true, true, true},
    };
    for (const Case& c : cases) {
        // Each case takes a new set of parameters, so the LIMIRT written into it cannot carry over
        // into the next one.
        OrderParameters p = limits();
        p.limiRt = c.limiRt;
        LimitReleases releases;
        releases.discountPercent = c.discountReleased;
        releases.architectPercent = c.architectReleased;
        // The two functions that decide on asking a supervisor take no releases; limitRefusal
        // takes them and has the last word at the posting.
        EXPECT_EQ(discountNeedsRelease(c.discount, c.sales, p), c.discountPanel) << c.what;
        EXPECT_EQ(architectPercentNeedsRelease(c.r, p), c.architectPanel) << c.what;
        EXPECT_EQ(limitRefusal(c.discount, c.sales, c.r, releases, p).has_value(), c.refused) << c.what;
    }
    // 250 on 1000 is 25 %, above the last rung and with no release, so the refusal must name the
    // discount and quote both percentages.
    const auto discount = limitRefusal(250, 1000, 0, {}, limits());
    ASSERT_TRUE(discount.has_value());
    EXPECT_EQ(discount->limit, LimitRefusal::Limit::Discount);
    EXPECT_EQ(discount->text.toStdString(),
              "O desconto de 25,00% passa do limite de 20,00% e não foi liberado por um supervisor. "
              "Reduza o desconto ou peça a liberação.");
    EXPECT_EQ(limitRefusal(0, 1000, 12, {}, limits())->limit, LimitRefusal::Limit::Architect);
    // A cent over the limit is named with the decimals that show it over.
    EXPECT_EQ(limitRefusal(462.01, 2310, 0, {}, limits())->text.toStdString(),
              "O desconto de 20,0004% passa do limite de 20,00% e não foi liberado por um supervisor. "
              "Reduza o desconto ou peça a liberação.");
    EXPECT_DOUBLE_EQ(discountPercentOf(231, 2310), 10);
    // A total of zero has no percentage to work out; the answer must be 0 and not the result of a
    // division by zero.
    EXPECT_DOUBLE_EQ(discountPercentOf(5, 0), 0);
}

// A percentage typed as the limit is within it whichever way its amount rounds to the cent: 8 % of
// 5.523,62 is 441,8896, taken off as 441,89; 7 % of 11.111,11 is 777,7777, taken off as 777,78; a
// cent more is over. A half cent rounds up (10 % of 501,85 lets off 50,19).
TEST(LimitChecks, APercentageAtTheLimitRoundedToTheCentIsWithinIt) {
    struct Case {
        double discount, sales, percent;
        bool within;
    };
    // 501,85 has no exact binary form, so 10 % of it may land just under the half cent of 50,185.
    // The result still has to be 50,19, which a plain rounding of the product may miss.
    const Case cases[] = {
        {441.89, 5523.62, 8, true}, {441.90, 5523.62, 8, false}, {777.78, 11111.11, 7, true},
        {777.79, 11111.11, 7, false}, {50.19, 501.85, 10, true},  {50.20, 501.85, 10, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(discountWithin(c.discount, c.sales, c.percent), c.within) << c.discount << " of " << c.sales;
}

// An item's own discount, as the save checks it for a seller: within its product's limit (a cent
// over is the entry line's rounding), or within what the stored document carried.
TEST(LimitChecks, AnItemsOwnDiscountWithinItsProductsLimit) {
    struct Case {
        const char* what;
        double amount, valueBefore;
        bool sellersMayDiscount;
        double productLimit;
        // The percentage the stored document already carried, or empty when there is none to
        // honour.
        std::optional<double> released;
        bool refused;
    };
    // 3 % of 333,33 is 9,9999, so 10,00 is within the limit. 30 on 500 is 6 %: refused against 3
    // %, accepted when the document carried 6 %, while 40 is 8 % and refused even then. Where
    // sellers may not discount, 5 on 1000 is refused although 0,5 % is under the product's limit.
    const Case cases[] = {
        {"3 % of 1.000,00 with a limit of 3 %", 30, 1000, true, 3, {}, false},
        {"3 % of 333,33, rounded to the cent", 10, 333.33, true, 3, {}, false},
        {"the same amount on half the value", 30, 500, true, 3, {}, true},
        {"sellers may not discount items", 5, 1000, false, 3, {}, true},
        {"as the stored document carried it", 30, 500, true, 3, 6, false},
        {"more than the stored document carried", 40, 500, true, 3, 6, true},
    };
    for (const Case& c : cases) {
        const auto refusal = itemDiscountRefusal(QStringLiteral("CUBA INOX"), c.amount, c.valueBefore, c.sellersMayDiscount,
                                                 c.productLimit, c.released);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.what;
    }
    EXPECT_EQ(itemDiscountRefusal(QStringLiteral("CUBA INOX"), 30, 500, true, 3, {}).value().toStdString(),
              "O desconto de 6,00% do item \"CUBA INOX\" passa do limite de 3,00% do produto. Altere o item.");
}

// Both users have LIBERA 'S' and differ in MASTER, so the different outcomes expected for them
// cannot come from LIBERA.
class LimitRelease : public registerstest::RegisterFixture {
protected:
    LimitRelease() {
        db::Transaction tr(t.db());
        db::Statement st(tr, QStringLiteral("insert into USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) "
                                            "values (:C, :N, :S, 'S', :M)"));
        const struct { const char* codigo; const char* nome; const char* senha; const char* master; } users[] = {
            {"00007", "SUPERVISORA", "SUP777", "S"},
            {"00008", "VENDEDOR", "VEN888", "N"},
        };
        for (const auto& u : users) {
            st.bind(QStringLiteral("C"), QString::fromLatin1(u.codigo));
            st.bind(QStringLiteral("N"), QString::fromLatin1(u.nome));
            // The check receives the password as typed, so SENHA has to hold its hash for a user
            // to be found.
            st.bind(QStringLiteral("S"), shell::hashPassword(QString::fromLatin1(u.senha), shell::kMinPasswordIterations));
            st.bind(QStringLiteral("M"), QString::fromLatin1(u.master));
            st.execute();
        }
        // The tests read these users in transactions of their own, which would not see rows still
        // pending in this one.
        tr.commit();
    }
};

TEST_F(LimitRelease, ThePasswordIsCheckedAgainstTheStoredHashes) {
    struct Case {
        const char* typed;
        ReleaseOutcome outcome;
        const char* codigo;
    };
    // A known password without the authority still returns its owner's code, whereas an unknown
    // one returns an empty code. Upper and lower case count as different here, and text with
    // quotes in it is compared as a password like the rest.
    const Case cases[] = {
        {"SUP777", ReleaseOutcome::Released, "00007"},
        {"VEN888", ReleaseOutcome::NotAuthorised, "00008"},
        {"sup777", ReleaseOutcome::NotFound, ""},
        {"", ReleaseOutcome::NotFound, ""},
        {"X' OR '1'='1", ReleaseOutcome::NotFound, ""},
    };
    for (const Case& c : cases) {
        const ReleaseAnswer a = checkReleasePassword(t.db(), QString::fromLatin1(c.typed));
        EXPECT_EQ(a.outcome, c.outcome) << c.typed;
        EXPECT_EQ(a.codigo.toStdString(), c.codigo) << c.typed;
    }
}

TEST_F(LimitRelease, WhoReleasedWhatIsInTheActivityLog) {
    const ReleaseAnswer a = checkReleasePassword(t.db(), QStringLiteral("SUP777"));
    logRelease(QStringLiteral("Desconto"), 25, a, QStringLiteral("1520"));
    // A second connection sees committed rows alone, so finding the entry through it proves that
    // logRelease committed its work.
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    // The entry is filed under user 1, not under the supervisor, whose name and code appear within
    // the text.
    db::Statement st(tr, QStringLiteral("select TEXTO from ARQLOG where CODUSU = 1"));
    st.openCursor();
    // The value below exists only once a row has been fetched, so the test stops here when the log
    // has none.
    ASSERT_TRUE(st.fetch());
    const QString text = st.value(0).toString();
    EXPECT_TRUE(text.contains(QStringLiteral("Desconto de 25,00% liberado por SUPERVISORA (00007) - Documento: 1520")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("VENDAS - MANUTENÇÃO DE ORÇAMENTOS/PEDIDOS"))) << text.toStdString();
}
