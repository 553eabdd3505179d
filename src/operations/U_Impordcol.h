#pragma once

#include "order_printing/PrintedOrder.h"
#include "platform/report/PrintForm.h"

#include <QVariantMap>

namespace db {
class Query;
}

// What the installation order prints besides its items.
struct InstallationOrderSheet {
    order_printing::Company empresa;
    QVariantMap movimento;   // the order's header
    QVariantMap cliente;     // the customer's row; empty when not found
    QString colocacao;       // TEXTOS.COLOCACAO, rich text
};

// The installation order ("Ordem de Entrega") the installer takes to the site: the marked items of
// an order with boxes to tick what was installed, the shop's text and a signature line.
class TF_Impordcol : public report::PrintForm {
public:
    TF_Impordcol(db::Query& markedItems, InstallationOrderSheet sheet);
    ~TF_Impordcol() override;

private:
    InstallationOrderSheet sheet_;
};

// The description line of an item: room and description in 8-point type, or, for a description
// that starts with " - .,", eight blanks and the description from its sixth character, in 7 points.
struct ItemDescriptionLine {
    QString text;
    double points = 8;
};
ItemDescriptionLine installationItemLine(const QString& ambiente, const QString& descricao);
