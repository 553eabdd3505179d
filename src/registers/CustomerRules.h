#pragma once

#include <QString>

namespace registers {

// What the customer register reads from its boxes before a save.
struct CustomerSaveEntry {
    QString registryNumber;   // the CPF/CNPJ box as it reads (blanks for empty mask positions)
    QString street;
    QString billingStreet;
    QString postalCode;
    QString billingPostalCode;
};

// The first check the entry fails, as the message the register shows; empty when it may be saved.
QString customerSaveRefusal(const CustomerSaveEntry& entry);

} // namespace registers
