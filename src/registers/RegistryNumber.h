#pragma once

#include <QString>

namespace db {
class Transaction;
}

namespace registers {

// The registry-number rules of the register windows (customers, employees, architects, the older
// supplier window): the number is kept as typed, with its punctuation, and checked on the
// register's own terms: repeated digits ("111.111.111-11") pass, and a too short number is told
// apart from wrong check digits.

// Masks of the number box for a person (CPF) and for a company (CNPJ).
inline const QString cpfMask = QStringLiteral("000\\.000\\.000\\-00;1;_");
inline const QString cnpjMask = QStringLiteral("00\\.000\\.000\\/0000\\-00;1;_");

// The numbers that stand for "no number" and are never reported as duplicates.
inline const QString emptyCpf = QStringLiteral("000.000.000-00");
inline const QString emptyCnpj = QStringLiteral("00.000.000/0000-00");

enum class RegistryCheck {
    Valid,
    Empty,         // nothing typed: invalid without a message
    TooShort,      // "CPF Inválido !" / "CNPJ Inválido !"
    WrongDigits,   // "CPF Inválido !" / "CGC Inválido !"
};

// Gives digits typed without the mask their punctuation (nnn.nnn.nnn-nn); a text that held
// nothing comes back empty. Texts that start with a blank are the caller's to skip.
QString punctuateCpf(const QString& text);
// The same for a company (nn.nnn.nnn/nnnn-nn).
QString punctuateCnpj(const QString& text);

// Checks a punctuated number. A character that is not a digit where a digit belongs counts as a
// wrong check digit.
RegistryCheck checkCpf(const QString& punctuated);
RegistryCheck checkCnpj(const QString& punctuated);

// The message each outcome shows, empty when there is none.
QString cpfCheckMessage(RegistryCheck check);
QString cnpjCheckMessage(RegistryCheck check);

// The name kept in nameColumn of a row of the table whose numberColumn holds exactly this number;
// a null text when there is none. The table and columns are the register's own constants.
QString holderOfNumber(db::Transaction& transaction, const QString& table, const QString& nameColumn,
                       const QString& numberColumn, const QString& number);

// Check digits of the first nine (twelve) digits, as the data module computes them.
QString cpfCheckDigits(const QString& nineDigits);
QString cnpjCheckDigits(const QString& twelveDigits);

} // namespace registers
