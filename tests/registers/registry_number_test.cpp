// The registers' own registry-number rules: punctuation of digits typed without the mask, and
// the checks with their three ways of failing.

#include "registers/RegistryNumber.h"

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"

using namespace registers;

// Both numbers use weighted sums modulo 11. For 529982247 the weights 10 down to 2 give 295,
// remainder 9, so the first digit is 11 - 9 = 2; with that digit added and weights from 11 down
// the sum is 347, remainder 6, so the second is 5. A remainder of 0 or 1 gives the digit 0, as in
// 123456789, whose first sum is 210, remainder 1.
TEST(RegistryNumber, CheckDigitsAreThoseOfTheRegistries) {
    EXPECT_EQ(cpfCheckDigits(QStringLiteral("529982247")), QStringLiteral("25"));
    EXPECT_EQ(cpfCheckDigits(QStringLiteral("123456789")), QStringLiteral("09"));
    EXPECT_EQ(cnpjCheckDigits(QStringLiteral("112223330001")), QStringLiteral("81"));
    EXPECT_EQ(cnpjCheckDigits(QStringLiteral("000000000000")), QStringLiteral("00"));
}

// The digits are cut into groups, 3-3-3-2 for a CPF and 2-3-3-4-2 for a CNPJ, and the separators
// are put in even when a group is empty: "123" becomes "123..-". Separators already typed are not
// doubled, so punctuating a second time changes nothing.
TEST(RegistryNumber, DigitsTypedWithoutTheMaskGetTheirPunctuation) {
    struct Case { QString typed; QString punctuated; };
    const Case persons[] = {
        {QStringLiteral("52998224725"), QStringLiteral("529.982.247-25")},
        {QStringLiteral("529982247-25"), QStringLiteral("529.982.247-25")},
        {QStringLiteral("529.982.247-25"), QStringLiteral("529.982.247-25")},
        {QStringLiteral("5299822472"), QStringLiteral("529.982.247-2")},
        {QStringLiteral("123"), QStringLiteral("123..-")},
        {QString(), QString()},   // nothing typed stays empty
    };
    for (const Case& c : persons)
        EXPECT_EQ(punctuateCpf(c.typed), c.punctuated) << c.typed.toStdString();
    const Case companies[] = {
        {QStringLiteral("11222333000181"), QStringLiteral("11.222.333/0001-81")},
        {QStringLiteral("11222333/0001-81"), QStringLiteral("11.222.333/0001-81")},
        {QStringLiteral("11.222.333/0001-81"), QStringLiteral("11.222.333/0001-81")},
        {QStringLiteral("52998224725"), QStringLiteral("52.998.224/725-")},
        {QStringLiteral("123"), QStringLiteral("12.3./-")},
        {QString(), QString()},
    };
    for (const Case& c : companies)
        EXPECT_EQ(punctuateCnpj(c.typed), c.punctuated) << c.typed.toStdString();
}

// Repeated digits pass because they fit the sums: nine ones give 54, remainder 10, digit 1, and
// the second sum of 65 gives 1 again. One missing last digit counts as WrongDigits, while a number
// cut off earlier is TooShort. Valid and Empty both have an empty message, so a caller must look
// at the result to tell them apart.
TEST(RegistryNumber, CpfCheckOfTheRegister) {
    struct Case { QString text; RegistryCheck result; QString message; };
    const Case cases[] = {
        {QStringLiteral("529.982.247-25"), RegistryCheck::Valid, {}},
        {QStringLiteral("123.456.789-09"), RegistryCheck::Valid, {}},
        {QStringLiteral("111.111.111-11"), RegistryCheck::Valid, {}},   // repeated digits pass here
        {QStringLiteral("000.000.000-00"), RegistryCheck::Valid, {}},
        {QStringLiteral("529.982.247-52"), RegistryCheck::WrongDigits, QStringLiteral("CPF Inválido !")},
        {QStringLiteral("529.982.247-2 "), RegistryCheck::WrongDigits, QStringLiteral("CPF Inválido !")},
        {QStringLiteral("5x9.982.247-25"), RegistryCheck::WrongDigits, QStringLiteral("CPF Inválido !")},
        {QStringLiteral("529.98 .   -  "), RegistryCheck::TooShort, QStringLiteral("CPF Inválido !")},
        {QStringLiteral("123..-"), RegistryCheck::TooShort, QStringLiteral("CPF Inválido !")},
        {QStringLiteral("   .   .   -  "), RegistryCheck::Empty, {}},
        {QString(), RegistryCheck::Empty, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkCpf(c.text), c.result) << c.text.toStdString();
        EXPECT_EQ(cpfCheckMessage(checkCpf(c.text)), c.message) << c.text.toStdString();
    }
}

// Fourteen ones fail here, unlike eleven in a CPF: the first sum is 58, remainder 3, which asks
// for 8. The two failures differ in wording, CGC for wrong digits and CNPJ for a short number. The
// count of digits alone does not decide: twelve inside the mask are WrongDigits, thirteen without
// it are TooShort.
TEST(RegistryNumber, CnpjCheckOfTheRegister) {
    struct Case { QString text; RegistryCheck result; QString message; };
    const Case cases[] = {
        {QStringLiteral("11.222.333/0001-81"), RegistryCheck::Valid, {}},
        {QStringLiteral("00.000.000/0000-00"), RegistryCheck::Valid, {}},
        {QStringLiteral("11.111.111/1111-11"), RegistryCheck::WrongDigits, QStringLiteral("CGC Inválido !")},
        {QStringLiteral("11.222.333/0001-82"), RegistryCheck::WrongDigits, QStringLiteral("CGC Inválido !")},
        {QStringLiteral("11.222.333/0001-  "), RegistryCheck::WrongDigits, QStringLiteral("CGC Inválido !")},
        {QStringLiteral("11.222.333/00  -  "), RegistryCheck::TooShort, QStringLiteral("CNPJ Inválido !")},
        {QStringLiteral("1122233300018"), RegistryCheck::TooShort, QStringLiteral("CNPJ Inválido !")},
        {QStringLiteral("  .   .   /    -  "), RegistryCheck::Empty, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkCnpj(c.text), c.result) << c.text.toStdString();
        EXPECT_EQ(cnpjCheckMessage(checkCnpj(c.text)), c.message) << c.text.toStdString();
    }
}
