#include "registers/CustomerRules.h"

namespace registers {

QString customerSaveRefusal(const CustomerSaveEntry& e) {
    // A number box left empty counts as one holding only blanks.
    if (e.registryNumber.isEmpty() || e.registryNumber.startsWith(QLatin1Char(' ')))
        return QStringLiteral("É obrigatório informar o CPF/CNPJ");
    if (!e.street.isEmpty() && e.billingStreet.isEmpty())
        return QStringLiteral("É obrigatório informar o endereço de entrega");
    if (e.postalCode.isEmpty())
        return QStringLiteral("É obrigatório informar o CEP no endereço do cliente");
    if (e.billingPostalCode.isEmpty())
        return QStringLiteral("É obrigatório informar o CEP no endereço de cobrança");
    return {};
}

} // namespace registers
