#include "reports/U_Pgarqui.h"

#include "reports/PersonSearches.h"

namespace {

reports::CommissionPaymentProfile architectPayment() {
    reports::CommissionPaymentProfile p;
    p.ledger = reports::Ledger::Architects;
    p.objectName = "F_Pgarqui";
    p.caption = QStringLiteral("Pagamento de Comissão de Arquiteto");
    p.personLabel = QStringLiteral("Arquiteto:");
    p.personSql = QStringLiteral("Select * from ARQUITETO");
    p.nameField = QStringLiteral("DESCRICAO");
    p.notFound = QStringLiteral("Arquiteto Não Localizado...");
    p.creditCaption = QStringLiteral("Lançamento de R.T. a Credito");
    p.logModule = QStringLiteral("FINANCEIRO - PAGAMENTO DE ARQUITETO");
    p.architect = true;
    p.search = [](QWidget* owner) { return std::make_unique<TF_Pesqarqui>(owner); };
    return p;
}

} // namespace

TF_Pgarqui::TF_Pgarqui(QWidget* owner) : reports::CommissionPaymentWindow(architectPayment(), owner) {}

#include "moc_U_Pgarqui.cpp"
