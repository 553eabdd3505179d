#pragma once

#include "accounts_payables/FinancePrintParts.h"

#include <QByteArray>
#include <QFont>
#include <QRectF>
#include <QString>

namespace db {
class Transaction;
}
namespace report {
class Band;
}

// What the printouts of the newer payables model share: the company row they print from, its logo
// and name (the amount mask and the font are the accounts' printouts', FinancePrintParts).
namespace accounts_payables {

// The first EMPRESA row, as the receipt and the listings print it.
struct PrintedCompany {
    QString nome, endereco, cnpj, bairro, cidade, estado;
    QByteArray logo;   // JPEG; empty when none
};
PrintedCompany readPrintedCompany(db::Transaction& transaction);

inline const QString kListingTitle = QStringLiteral("Relatório de Contas a Pagar / Pagas");
inline const QString kPdfFileName = QStringLiteral("Recibo de Contas a Pagar");
inline const QString kSpreadsheetFileName = QStringLiteral("Relatório de Contas a Pagar x Pagas");
inline const QString kListingNoData = QStringLiteral("Relatório sem dados, efetue uma Pesquisa primeiro...");
// The logo ("imgLogo", kept in its rectangle; an empty or unreadable picture prints nothing) and
// the company's name in bold ("lblEmpresa") beside it.
void addCompanyHeading(report::Band& band, const PrintedCompany& company, const QRectF& logo, const QRectF& name);

} // namespace accounts_payables
