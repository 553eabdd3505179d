#pragma once

#include "RegisterFixture.h"

#include <QVariantMap>

namespace registerstest {

// Supplier tests: rows written and read as another workstation does.
class SupplierFixture : public RegisterFixture {
protected:
    // A supplier committed by another workstation, with the code given (0: from the generator).
    int addSupplier(const QVariantMap& columns, int code = 0);
    // A payable of the supplier (CONTASP.CODFOR).
    void addPayable(int supplier);
    QVariantMap committedSupplier(int code);
    QList<int> committedSupplierCodes();
    // The text of today's activity-log row of the logged user.
    QString todaysLog();
    // PARAM.CONTROLE1 with position 84 set to "V" (or "F").
    void setCapitalsOption(bool on);
};

QVariantMap company(const QString& razao, const QString& cnpj);

} // namespace registerstest
