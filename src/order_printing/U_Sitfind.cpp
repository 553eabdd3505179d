/*
 * Reads the customer code once, at construction; a null box gives an empty code.
 */
#include "order_printing/U_Sitfind.h"

#include <QLineEdit>

TF_Sitfind::TF_Sitfind(const QLineEdit* customerCode, QWidget* opener)
    : order_printing::FinancialSituation(QStringLiteral("F_Sitfind"), customerCode ? customerCode->text() : QString(), opener) {}

#include "moc_U_Sitfind.cpp"
