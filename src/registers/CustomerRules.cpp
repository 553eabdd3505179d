/*
 * Checks a customer's entry before a save in a fixed order and returns the first refusal, or an
 * empty one when all the checks pass.
 */
#include "registers/CustomerRules.h"

namespace registers {

CustomerSaveRefusal customerSaveRefusal(const CustomerSaveEntry& e) {
    // A number box left empty counts as one holding only blanks.
    if (e.registryNumber.isEmpty() || e.registryNumber.startsWith(QLatin1Char(' ')))
        return {QStringLiteral("É obrigatório informar o CPF/CNPJ"), QStringLiteral("CLI_CPF")};
    // The billing street is asked for only when a street is given, while both postal codes below
    // are required even without one.
    if (!e.street.isEmpty() && e.billingStreet.isEmpty())
        return {QStringLiteral("É obrigatório informar o endereço de entrega"), QStringLiteral("CLI_END_COB")};
    if (e.postalCode.isEmpty())
        return {QStringLiteral("É obrigatório informar o CEP no endereço do cliente"), QStringLiteral("CLI_CEP")};
    if (e.billingPostalCode.isEmpty())
        return {QStringLiteral("É obrigatório informar o CEP no endereço de cobrança"), QStringLiteral("CLI_CEP_COB")};
    return {};
}

} // namespace registers
