#pragma once

#include "order_printing/PrintedOrder.h"
#include "platform/report/PrintForm.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantMap>

namespace db {
class Query;
class Transaction;
}

// The one-visit print of the measurement agenda: the company's logo, the visit's number and who
// noted, measures and sells it, its dates, the customer with the address and the reason.
class TF_Medicao1 : public report::PrintForm {
public:
    // visit: the ORDMED columns of the visit printed.
    TF_Medicao1(QVariantMap visit, db::Transaction& transaction);

private:
    QVariantMap visit_;
    order_printing::Company empresa_;
};

// The agenda list's prints over the visits selected: either one field sheet per visit, with the
// finishing profile's picture, a squared area for the sketch and the checklist filled in at the
// site, or one block per visit in a continuous list. The period is printed as it was typed.
class MeasurementListPrint : public report::PrintForm {
public:
    enum class Kind { FieldSheets, ContinuousList };
    MeasurementListPrint(Kind kind, db::Query& visits, const QString& from, const QString& to, db::Transaction& transaction);

private:
    void buildSheet();
    QByteArray picture(const QVariant& codper);

    db::Query& visits_;
    db::Transaction& transaction_;
    order_printing::Company empresa_;
    QHash<QString, QByteArray> pictures_;   // profile pictures by code, read once per print
};

// "Impressão da Ordem de Medição - Folha Separada"
class TF_Impmed1 : public MeasurementListPrint {
public:
    TF_Impmed1(db::Query& visits, const QString& from, const QString& to, db::Transaction& transaction)
        : MeasurementListPrint(Kind::FieldSheets, visits, from, to, transaction) {}
};

// "Impressão da Ordem de Medição - Relação Continua"
class TF_Impmed2 : public MeasurementListPrint {
public:
    TF_Impmed2(db::Query& visits, const QString& from, const QString& to, db::Transaction& transaction)
        : MeasurementListPrint(Kind::ContinuousList, visits, from, to, transaction) {}
};
