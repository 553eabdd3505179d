#include "shell/PasswordHash.h"
#include "shell/Rights.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace shell;

TEST(Rights, EveryPositionFromOneTo140HasExactlyOneBox) {
    const auto& positions = rightPositions();
    ASSERT_EQ(static_cast<int>(positions.size()), kRightPositions);
    for (int i = 0; i < kRightPositions; ++i)
        EXPECT_EQ(positions[static_cast<size_t>(i)].position, i + 1);
    EXPECT_STREQ(positions[58].caption, "Relatório Análitico de Comissões - Vendedor/Arquiteto ");   // 59, trailing blank
    EXPECT_STREQ(positions[113].caption, "MODULOS ESPECIAIS - NFE - AMOXARIFADO");                   // 114, above the pages
    EXPECT_TRUE(positions[109].hidden);    // 110: alter receipts
    EXPECT_STREQ(positions[4].row, "Cadastro de Clientes.............:");
    EXPECT_STREQ(positions[4].caption, "I");
}

TEST(Rights, APositionIsGrantedOnlyByACapitalSTheStringReaches) {
    const QString only23 = QString(22, QLatin1Char('N')) + QLatin1Char('S');
    struct Case { QString libera; int position; bool granted; };
    const Case cases[] = {
        {only23, 23, true},   {only23, 22, false}, {only23, 24, false}, {only23, 1, false},
        {QString(), 1, false}, {QStringLiteral("s"), 1, false},      {QStringLiteral("S"), 0, false},
        {QString(150, QLatin1Char('S')), 140, true}, {QString(150, QLatin1Char('S')), 141, false},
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
    EXPECT_FALSE(administratorOrPosition(QStringLiteral("N"), QString(200, QLatin1Char('S')), 163));
}

TEST(PasswordHash, HashesAreSaltedAndClearValuesStillMatch) {
    const QString a = hashPassword(QStringLiteral("ABC123"));
    const QString b = hashPassword(QStringLiteral("ABC123"));
    EXPECT_NE(a, b);   // salted
    EXPECT_TRUE(isPasswordHash(a));
    EXPECT_LE(a.size(), 128);   // fits USUARIOS.SENHA
    EXPECT_TRUE(passwordMatches(QStringLiteral("ABC123"), a));
    EXPECT_FALSE(passwordMatches(QStringLiteral("abc123"), a));
    EXPECT_FALSE(passwordMatches(QString(), a));
    EXPECT_FALSE(a.contains(QStringLiteral("ABC123")));
    EXPECT_TRUE(passwordMatches(QStringLiteral("SENHA1"), QStringLiteral("SENHA1")));   // stored before hashing
    EXPECT_FALSE(isPasswordHash(QStringLiteral("SENHA1")));
    EXPECT_FALSE(passwordMatches(QStringLiteral("x"), QStringLiteral("pbkdf2$abc$$")));
}
