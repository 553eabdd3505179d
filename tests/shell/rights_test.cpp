/*
 * Checks how rights are read from a user's permission string, how passwords are stored and
 * compared, and how an administrator is found by password. A right is a one-based position in the
 * string, granted by a capital S, while the administrator flag is a separate value that only some
 * checks consult. A stored password may be a salted hash or clear text, and both must match. The
 * last test needs a database, because its lookup searches USUARIOS; the others work on plain
 * values.
 */
#include "shell/PasswordHash.h"
#include "shell/Rights.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <gtest/gtest.h>

#include "support/QStringPrinter.h"

using namespace shell;

TEST(Rights, EveryPositionFromOneTo140HasExactlyOneBox) {
    const auto& positions = rightPositions();
    // Stops the test on a wrong size, because the loop and the fixed indexes below would otherwise
    // read outside the table.
    ASSERT_EQ(static_cast<int>(positions.size()), kRightPositions);
    for (int i = 0; i < kRightPositions; ++i)
        EXPECT_EQ(positions[static_cast<size_t>(i)].position, i + 1);
    // Indexes are one less than positions: index 58 holds position 59.
    EXPECT_STREQ(positions[58].caption, "Relatório Análitico de Comissões - Vendedor/Arquiteto ");   // 59, trailing blank
    EXPECT_STREQ(positions[113].caption, "MODULOS ESPECIAIS - NFE - AMOXARIFADO");                   // 114, above the pages
    EXPECT_TRUE(positions[109].hidden);    // 110: alter receipts
    EXPECT_STREQ(positions[4].row, "Cadastro de Clientes.............:");
    EXPECT_STREQ(positions[4].caption, "I");
    EXPECT_EQ(kRightPositions, 140);   // the users window's boxes, and no position beyond them
}

TEST(Rights, APositionIsGrantedOnlyByACapitalSTheStringReaches) {
    // Twenty-two N's and one S put the only grant at position 23. Position 22 then reads an N, and
    // 24 lies past the end of the string, which counts as not granted.
    const QString only23 = QString(22, QLatin1Char('N')) + QLatin1Char('S');
    struct Case { QString libera; int position; bool granted; };
    const Case cases[] = {
        {only23, 23, true},   {only23, 22, false}, {only23, 24, false}, {only23, 1, false},
        {QString(), 1, false}, {QStringLiteral("s"), 1, false},      {QStringLiteral("S"), 0, false},
        {QString(140, QLatin1Char('S')), 140, true}, {QString(140, QLatin1Char('S')), 141, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grantsPosition(c.libera, c.position), c.granted) << c.libera.size() << " @" << c.position;
}

TEST(Rights, AdministratorsPassOnlyTheTestsThatAskForThem) {
    const QString none(140, QLatin1Char('N'));
    EXPECT_TRUE(isAdministrator(QStringLiteral("S")));
    EXPECT_FALSE(isAdministrator(QStringLiteral("N")));
    EXPECT_FALSE(isAdministrator(QStringLiteral("s")));
    EXPECT_FALSE(grantsPosition(none, 5));                                      // a plain test refuses
    EXPECT_TRUE(administratorOrPosition(QStringLiteral("S"), none, 5));
    EXPECT_TRUE(administratorOrPosition(QStringLiteral("S"), none, 163));      // beyond the string
    // The string does have an S at character 163, yet the answer is no: a position above 140 is
    // open to administrators alone, however long the string is.
    EXPECT_FALSE(administratorOrPosition(QStringLiteral("N"), QString(200, QLatin1Char('S')), 163));
}

TEST(PasswordHash, HashesAreSaltedAndClearValuesStillMatch) {
    const QString a = hashPassword(QStringLiteral("ABC123"));
    const QString b = hashPassword(QStringLiteral("ABC123"));
    // The same password gives a different text each time, so stored values cannot be compared for
    // equality; passwordMatches has to be used.
    EXPECT_NE(a, b);   // salted
    EXPECT_TRUE(isPasswordHash(a));
    EXPECT_LE(a.size(), 128);   // fits USUARIOS.SENHA
    EXPECT_TRUE(passwordMatches(QStringLiteral("ABC123"), a));
    EXPECT_FALSE(passwordMatches(QStringLiteral("abc123"), a));
    EXPECT_FALSE(passwordMatches(QString(), a));
    EXPECT_FALSE(a.contains(QStringLiteral("ABC123")));
    EXPECT_TRUE(passwordMatches(QStringLiteral("SENHA1"), QStringLiteral("SENHA1")));   // stored before hashing
    EXPECT_FALSE(isPasswordHash(QStringLiteral("SENHA1")));
    // This value has the hash prefix but an unreadable count and empty fields. It must be refused
    // without failing.
    EXPECT_FALSE(passwordMatches(QStringLiteral("x"), QStringLiteral("pbkdf2$abc$$")));
}

TEST(PasswordHash, AnEmptyTypedPasswordNeverMatchesEvenAnEmptyStoredOne) {
    EXPECT_FALSE(passwordMatches(QString(), QString()));
    // The typed text equals the one that was hashed, so comparing hashes alone would accept it;
    // emptiness has to be refused on its own.
    EXPECT_FALSE(passwordMatches(QString(), hashPassword(QString())));
    EXPECT_FALSE(passwordMatches(QStringLiteral(""), QStringLiteral("")));
}

TEST(PasswordHash, TheStoredIterationCountIsTakenWithinItsRange) {
    // A hash made at a bound still matches when its row states a count far beyond it: the count
    // used is the bound, so a crafted row cannot make a login run for minutes.
    const auto withCount = [](QString hash, const QString& count) {
        // The iteration count is the second field between the dollar signs. Only that field is
        // replaced, so the salt and digest remain those of the original hash.
        QStringList parts = hash.split(QLatin1Char('$'));
        parts[1] = count;
        return parts.join(QLatin1Char('$'));
    };
    const QString atMost = hashPassword(QStringLiteral("ABC123"), kMaxPasswordIterations);
    const QString atLeast = hashPassword(QStringLiteral("ABC123"), kMinPasswordIterations);
    struct Case { QString stored; bool matches; };
    // A count of 2000000000 is lowered to the maximum, the count atMost was made with, so it
    // matches; 99999999999999 does too, although it does not fit 32 bits. Likewise -5 is raised to
    // the minimum used for atLeast. Text that is no number is refused, and 2000 gives another
    // digest because it is applied unchanged.
    const Case cases[] = {
        {withCount(atMost, QStringLiteral("2000000000")), true},
        {withCount(atMost, QStringLiteral("99999999999999")), true},
        {withCount(atLeast, QStringLiteral("1")), true},
        {withCount(atLeast, QStringLiteral("0")), true},
        {withCount(atLeast, QStringLiteral("-5")), true},
        {withCount(atLeast, QStringLiteral("x")), false},
        {withCount(atLeast, QStringLiteral("2000")), false},   // a count in range is used as it stands
    };
    for (const Case& c : cases)
        EXPECT_EQ(passwordMatches(QStringLiteral("ABC123"), c.stored), c.matches) << c.stored.toStdString();
    // A hash made without an explicit count records the default one, so it can still be checked
    // after that default changes, as long as the old count stays in range.
    EXPECT_TRUE(hashPassword(QStringLiteral("A")).startsWith(QStringLiteral("pbkdf2$%1$").arg(kPasswordIterations)));
}

TEST(AdministratorPassword, AnswersWhichAdministratorsPasswordWasTypedAndNobodyElses) {
    testsupport::TestDatabase t;
    {
        // The inner block commits the users and ends the transaction before the lookups begin.
        db::Transaction tr(t.db());
        db::Statement st(tr, QStringLiteral("insert into USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) values (:C, :N, :S, 'S', :M)"));
        // The passwords all differ, so the code returned tells whose password matched. LIBERA is
        // the same for everyone, which leaves MASTER as the reason BETO is not found.
        const struct { const char* codigo; const char* nome; QString senha; const char* master; } users[] = {
            {"00001", "ANA", hashPassword(QStringLiteral("ANA111")), "S"},
            {"00002", "BETO", hashPassword(QStringLiteral("BETO22")), "N"},   // not an administrator
            {"00003", "CAIO", QStringLiteral("CAIO33"), "S"},                  // clear, from before hashing
            {"00004", "DINA", QStringLiteral(""), "S"},                              // an empty password left behind
        };
        for (const auto& u : users) {
            st.bind(QStringLiteral("C"), QString::fromLatin1(u.codigo));
            st.bind(QStringLiteral("N"), QString::fromLatin1(u.nome));
            st.bind(QStringLiteral("S"), u.senha);
            st.bind(QStringLiteral("M"), QString::fromLatin1(u.master));
            st.execute();
        }
        tr.commit();
    }
    struct Case { QString typed; QString codigo; };
    const Case cases[] = {
        {QStringLiteral("ANA111"), QStringLiteral("00001")},
        {QStringLiteral("CAIO33"), QStringLiteral("00003")},
        {QStringLiteral("BETO22"), QString()},   // an ordinary user's password releases nothing
        {QStringLiteral("ana111"), QString()},
        {QString(), QString()},                  // not even the administrator with an empty one
        {QStringLiteral("X"), QString()},
    };
    for (const Case& c : cases) {
        const auto found = administratorWithPassword(t.db(), c.typed);
        // No administrator found is turned into an empty code, so an empty codigo in a case means
        // that nobody may match.
        EXPECT_EQ(found ? found->codigo : QString(), c.codigo) << c.typed.toStdString();
        if (found && c.codigo == QLatin1String("00001")) {
            EXPECT_EQ(found->nome, QStringLiteral("ANA"));
        }
    }
}
