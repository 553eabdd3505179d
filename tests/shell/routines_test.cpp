// The data module's shared routines: amounts in words, month names, dates from their parts and
// the registry-number checks.

#include "shell/U_DM.h"
#include "shell/U_DM_Routines.h"

#include "platform/text/Format.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"

// The blanks belong to the result. Text whose first group is below one hundred starts with a
// blank, while one starting with hundreds does not. An amount without cents ends in a blank, and
// one with cents does not.
TEST(ValorPorExtenso, WordsWithTheirLeadingAndTrailingBlanks) {
    struct Case {
        double amount;
        const char* words;
    };
    // 1234.56 splits into 1, 234 and 56: " UM MIL," then "DUZENTOS E TRINTA E QUATRO REAIS" then
    // the cents. Groups of zero are left out, so 1000000 goes from " UM MILHAO," straight to
    // "REAIS". Zero and negative amounts give a single blank, and 3000000000 lies beyond a signed
    // 32-bit integer.
    const Case cases[] = {
        {0.00, " "},
        {-5.00, " "},
        {0.01, " UM CENTAVO"},
        {0.50, " CINQUENTA CENTAVOS"},
        {1.00, " UM REAL "},
        {1.01, " UM REAL E UM CENTAVO"},
        {3.00, " TREIS REAIS "},
        {11.00, " ONZE REAIS "},
        {15.75, " QUINZE REAIS E SETENTA E CINCO CENTAVOS"},
        {19.19, " DEZENOVE REAIS E DEZENOVE CENTAVOS"},
        {21.00, " VINTE E UM REAIS "},
        {100.00, "CEM REAIS "},
        {101.00, "CENTO E UM REAIS "},
        {999.99, "NOVECENTOS E NOVENTA E NOVE REAIS E NOVENTA E NOVE CENTAVOS"},
        {1000.00, " UM MIL, REAIS "},
        {1234.56, " UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"},
        {1000000.00, " UM MILHAO, REAIS "},
        {2500000.10, " DOIS MILHÕES, QUINHENTOS MIL, REAIS E DEZ CENTAVOS"},
        {3000000000.00, " TREIS BILHÕES, REAIS "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDM::ValorPorExtenso(c.amount), QString::fromUtf8(c.words)) << c.amount;
}

TEST(SoNumeros, KeepsTheDigitsInOrder) {
    EXPECT_EQ(TDM::SoNumeros(QStringLiteral("01.001-000")), QStringLiteral("01001000"));
    // The superscript two and the Arabic-Indic three are dropped. Qt's isDigit would accept the
    // latter, so the test has to be on the range 0 to 9.
    EXPECT_EQ(TDM::SoNumeros(QStringLiteral("a1²b2 ٣3")), QStringLiteral("123"));   // only 0 to 9
    EXPECT_EQ(TDM::SoNumeros(QString()), QString());
}

TEST(RegistryNumbers, CheckDigitsOfCpfAndCnpj) {
    struct Case {
        const char* number;
        bool cpf;
        bool cnpj;
    };
    // By the standard CPF rule, 529982247 weighted 10 down to 2 sums to 295, and 2950 mod 11 gives
    // the first check digit, 2; with it appended, weights 11 down to 2 give 347, and 3470 mod 11
    // gives 5. Eleven ones satisfy the same sums, so repeated digits need a rejection of their
    // own.
    const Case cases[] = {
        {"529.982.247-25", true, false},
        {"52998224725", true, false},
        {"000.000.001-91", true, false},
        {"529.982.247-24", false, false},      // second check digit wrong
        {"529.982.237-25", false, false},      // first check digit wrong
        {"111.111.111-11", false, false},      // repeated digits
        {"5299822472", false, false},          // ten digits
        {"529982247255", false, false},        // twelve digits
        {"11.222.333/0001-81", false, true},
        {"11222333000181", false, true},
        {"00.000.000/0001-91", false, true},
        {"11.222.333/0001-82", false, false},
        {"11.222.333/0001-71", false, false},
        {"11.111.111/1111-11", false, false},
        {"1122233300018", false, false},       // thirteen digits
        {"", false, false},
        {"CPF 529 982 247 25", true, false},   // whatever surrounds the digits
    };
    // Each number goes to both checks, so a valid CPF must also fail as a CNPJ and the reverse.
    for (const Case& c : cases) {
        EXPECT_EQ(TDM::ValidaCPF(QString::fromUtf8(c.number)), c.cpf) << c.number;
        EXPECT_EQ(TDM::ValidaCNPJ(QString::fromUtf8(c.number)), c.cnpj) << c.number;
    }
}

TEST(MontaData, CapsTheDayAtTheMonthsEnd) {
    struct Case {
        int day, month, year;
        QDate expected;
    };
    // Only days up to 31 are capped: 31/4 becomes 30/4. A month outside 1 to 12 gives the zero
    // date silently, unlike a bad day, which the next test covers.
    const Case cases[] = {
        {31, 1, 2024, QDate(2024, 1, 31)},
        {31, 2, 2024, QDate(2024, 2, 28)},   // 28 in every year, leap years too
        {29, 2, 2023, QDate(2023, 2, 28)},
        {31, 4, 2024, QDate(2024, 4, 30)},
        {31, 6, 2024, QDate(2024, 6, 30)},
        {31, 9, 2024, QDate(2024, 9, 30)},
        {31, 11, 2024, QDate(2024, 11, 30)},
        {31, 12, 2024, QDate(2024, 12, 31)},
        {15, 7, 2024, QDate(2024, 7, 15)},
        {15, 13, 2024, text::zeroDate()},    // no message
        {15, 0, 2024, text::zeroDate()},
    };
    testsupport::ScriptedUi scripted;
    for (const Case& c : cases)
        EXPECT_EQ(TDM::MontaData(c.day, c.month, c.year), c.expected) << c.day << "/" << c.month << "/" << c.year;
}

TEST(MontaData, ADayThatIsNoDateIsToldAndGivesTheZeroDate) {
    testsupport::ScriptedUi scripted;
    // 32 is above what the cap accepts, and 0 and -1 are below the first day; the months
    // themselves are valid.
    for (const auto& [day, month] : {std::pair{32, 1}, std::pair{0, 3}, std::pair{-1, 5}}) {
        // Registered anew on each pass and verified at its end, so every bad day has to raise its
        // own warning.
        scripted.messages().expectWarning(QStringLiteral("Data Inválida..."));
        EXPECT_EQ(TDM::MontaData(day, month, 2024), text::zeroDate()) << day << "/" << month;
        // Stops here if nothing was recorded, because last() requires a non-empty list.
        ASSERT_FALSE(scripted.messages().requests().isEmpty());
        EXPECT_EQ(scripted.messages().requests().last().caption, QStringLiteral("Atenção"));
        scripted.verify();
    }
}

TEST(MesPorExtenso, NamesEveryMonthAndTellsAnInvalidDate) {
    const char* names[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                           "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Day 28 exists in every month, so all twelve dates are valid; month m takes its name from
    // index m - 1.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(TDM::MesPorExtenso(QDate(2024, m, 28)), QString::fromUtf8(names[m - 1]));
    testsupport::ScriptedUi scripted;
    scripted.messages().expectWarning(QStringLiteral("Data Inválida..."));
    // A null date has no month to name, so the result is empty text.
    EXPECT_EQ(TDM::MesPorExtenso(QDate()), QString());
}
