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

// The first check the entry fails: the message the register shows and the column of the box it
// names, where the focus goes; an empty text when it may be saved.
struct CustomerSaveRefusal {
    QString text;
    QString column;
};
CustomerSaveRefusal customerSaveRefusal(const CustomerSaveEntry& entry);

} // namespace registers
