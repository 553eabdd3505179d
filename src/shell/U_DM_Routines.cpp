/*
 * Holds the data module's text, date and document-number routines. Amounts are spelled out in
 * Portuguese by cutting the integer part into groups of three digits, each worded by
 * CentenaPorExtenso and joined from the right. SoNumeros reduces typed text to its digits for that
 * routine and for the CPF and CNPJ checks, which share one check-digit calculation. The date
 * routines warn the user about a date they can't use.
 */
#include "shell/U_DM.h"
#include "shell/U_DM_Routines.h"

#include "platform/text/Format.h"
#include "platform/ui/Messages.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace {

// The word tables have no entry for zero, so a digit d is looked up at d - 1. An exact 100 is
// "CEM" and is handled apart.
const std::array<const char*, 9> kHundreds = {"CENTO", "DUZENTOS", "TREZENTOS", "QUATROCENTOS", "QUINHENTOS",
                                              "SEISCENTOS", "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};
// 11 to 19, chosen by the units digit; 10 itself is in kTens.
const std::array<const char*, 9> kTeens = {"ONZE", "DOZE", "TREZE", "QUATORZE", "QUINZE",
                                           "DEZESSEIS", "DEZESSETE", "DEZOITO", "DEZENOVE"};
const std::array<const char*, 9> kTens = {"DEZ", "VINTE", "TRINTA", "QUARENTA", "CINQUENTA",
                                          "SESSENTA", "SETENTA", "OITENTA", "NOVENTA"};
const std::array<const char*, 9> kUnits = {"UM", "DOIS", "TREIS", "QUATRO", "CINCO", "SEIS", "SETE", "OITO", "NOVE"};

// Group words of the 15-digit integer part, from the trillions to the units.
struct GroupWords {
    const char* singular;
    const char* plural;
};
// The singular serves a group worth exactly 1. The last group is blank because the currency word
// follows it.
const std::array<GroupWords, 5> kGroups = {{{"TRILHÃO,", "TRILHOES,"},
                                            {"BILHAO,", "BILHÕES,"},
                                            {"MILHAO,", "MILHÕES,"},
                                            {"MIL,", "MIL,"},
                                            {" ", " "}}};

const std::array<const char*, 12> kMonths = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                             "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// The tables hold UTF-8 bytes, so a Latin-1 conversion would spoil the accented words.
QString extensoWord(const char* w) { return QString::fromUtf8(w); }

void showInvalidDate() { ui::Messages::warning(QStringLiteral("Data Inválida..."), QStringLiteral("Atenção")); }

} // namespace

QString TDM::CentenaPorExtenso(const QString& text) {
    // Three digits are expected; anything else is read as the number its last three digits make.
    const QString threeDigits = SoNumeros(text).right(3).rightJustified(3, QLatin1Char('0'));
    const int value = threeDigits.toInt();
    if (value == 0)
        return QStringLiteral(" ");
    if (value == 100)
        return QStringLiteral("CEM ");
    const int h = threeDigits.at(0).digitValue();
    const int t = threeDigits.at(1).digitValue();
    const int u = threeDigits.at(2).digitValue();
    QString out;
    // The " E" is added only when tens or units follow: "115" gives "CENTO E QUINZE". Spare spaces
    // are left for ValorPorExtenso to collapse.
    if (h > 0)
        out = extensoWord(kHundreds[h - 1]) + (t + u > 0 ? QStringLiteral(" E") : QStringLiteral(" "));
    if (t == 1 && u > 0) {
        out += QLatin1Char(' ') + extensoWord(kTeens[u - 1]);
    } else {
        if (t > 0)
            out += QLatin1Char(' ') + extensoWord(kTens[t - 1]) + (u > 0 ? QStringLiteral(" E") : QStringLiteral(" "));
        out += u > 0 ? QLatin1Char(' ') + extensoWord(kUnits[u - 1]) : QStringLiteral(" ");
    }
    return out + QLatin1Char(' ');
}

// Zero and negative amounts give a single space. 1234.50 gives " UM MIL, DUZENTOS E TRINTA E
// QUATRO REAIS E CINQUENTA CENTAVOS", with a leading space.
QString TDM::ValorPorExtenso(double amount) {
    QString result = QStringLiteral(" ");
    // "000000000000000.00": fifteen integer digits and the cents, rounded as the format rounds.
    const double rounded = text::roundMoney(amount);
    if (rounded > 0) {
        // Working in whole cents keeps binary fractions out of the split: 1234.50 becomes 123450,
        // then 1234 and 50.
        const qint64 cents = std::llround(rounded * 100.0);
        const QString digits = text::zeroPad(cents / 100, 15);
        const int centavos = static_cast<int>(cents % 100);
        const qint64 whole = cents / 100;
        if (centavos > 0)
            result = CentenaPorExtenso(text::zeroPad(centavos, 3)) +
                     (centavos == 1 ? QStringLiteral("CENTAVO") : QStringLiteral("CENTAVOS"));
        if (whole > 0)
            result = (whole == 1 ? QStringLiteral("REAL") : QStringLiteral(" REAIS")) +
                     (centavos > 0 ? QStringLiteral(" E") : QString()) + result;
        // The text grows leftwards, from cents to units to trillions, so the groups run from last
        // to first. The offset group * 3 relies on the padding to 15 digits. Groups of zeros add
        // no words.
        for (int group = 4; group >= 0; --group) {
            const QString part = digits.mid(group * 3, 3);
            const int value = part.toInt();
            if (value > 0)
                result = CentenaPorExtenso(part) +
                         extensoWord(value == 1 ? kGroups[group].singular : kGroups[group].plural) + QLatin1Char(' ') + result;
        }
    }
    // Up to six spaces can meet, as between "DUZENTOS" and "REAIS": the first pass makes them two,
    // the second one.
    result.replace(QStringLiteral("   "), QStringLiteral(" "));
    result.replace(QStringLiteral("  "), QStringLiteral(" "));
    return result;
}

QString TDM::MesPorExtenso(const QDate& date) {
    // The month of the date as the system writes dates: characters 4 and 5 of dd/mm/yyyy.
    bool ok = false;
    // For 15/03/2024 the two characters are "03", which picks "Março".
    const int month = text::dateToStr(date).mid(3, 2).toInt(&ok);
    if (!ok || month < 1 || month > 12) {
        showInvalidDate();
        return {};
    }
    return extensoWord(kMonths[static_cast<size_t>(month - 1)]);
}

QDate TDM::MontaData(int day, int month, int year) {
    // These months return the zero date without a warning; a date that fails to parse below shows
    // one first.
    if (month > 12 || month == 0)
        return text::zeroDate();
    // A day past the end of a short month is pulled back: 31/4 becomes 30/4, and 31/2 becomes
    // 28/2.
    if (month == 2)
        day = std::min(day, 28);
    else if (month == 4 || month == 6 || month == 9 || month == 11)
        day = std::min(day, 30);
    bool ok = false;
    const QDate date = text::parseDate(QStringLiteral("%1/%2/%3").arg(day).arg(month).arg(year), &ok);
    if (!ok || !date.isValid()) {
        showInvalidDate();
        return text::zeroDate();
    }
    return date;
}

QString TDM::SoNumeros(const QString& text) {
    QString out;
    // Only ASCII digits pass; digits of other scripts are dropped.
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

namespace {

// Mod-11 check digit: 11 minus the remainder, 0 when that gives 10 or 11.
int checkDigit(const QString& digits, const std::vector<int>& weights) {
    // For 123456789 with weights 10 down to 2 the sum is 210, the remainder 1, and 11 - 1 = 10
    // gives 0. The digits must be at least as many as the weights.
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i)
        sum += digits.at(static_cast<qsizetype>(i)).digitValue() * weights[i];
    const int d = 11 - sum % 11;
    return d >= 10 ? 0 : d;
}

// The text must not be empty; both callers test the length first.
bool allSame(const QString& digits) { return digits.count(digits.at(0)) == digits.size(); }

} // namespace

bool TDM::ValidaCPF(const QString& text) {
    const QString digits = SoNumeros(text);
    // Repeated digits must be refused here, since a number such as 11111111111 satisfies the
    // check-digit arithmetic.
    if (digits.size() != 11 || allSame(digits))
        return false;
    const int first = checkDigit(digits, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    // The second calculation includes the first check digit as typed. 123456789 followed by 0 sums
    // to 255, remainder 2, so the second digit is 9.
    const int second = checkDigit(digits, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return digits.at(9).digitValue() == first && digits.at(10).digitValue() == second;
}

bool TDM::ValidaCNPJ(const QString& text) {
    const QString digits = SoNumeros(text);
    if (digits.size() != 14 || allSame(digits))
        return false;
    // The weights rise from 2 at the right up to 9, then start again at 2.
    const int first = checkDigit(digits, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    const int second = checkDigit(digits, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return digits.at(12).digitValue() == first && digits.at(13).digitValue() == second;
}
