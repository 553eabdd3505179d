/*
 * Fills a profile with the ledger, captions, person query and log module of architect payments and
 * hands it to the common commission payment window; the class adds no behaviour of its own.
 */
#include "reports/U_Pgarqui.h"

#include "reports/PersonSearches.h"

namespace {

reports::CommissionPaymentProfile architectPayment() {
    reports::CommissionPaymentProfile p;
    p.ledger = reports::Ledger::Architects;
    p.objectName = "F_Pgarqui";
    p.caption = QStringLiteral("Pagamento de Comissão de Arquiteto");
    p.personLabel = QStringLiteral("Arquiteto:");
    p.person.personSql = QStringLiteral("Select * from ARQUITETO");
    p.person.nameField = QStringLiteral("DESCRICAO");
    p.person.notFound = QStringLiteral("Arquiteto Não Localizado...");
    p.creditCaption = QStringLiteral("Lançamento de R.T. a Credito");
    p.logModule = QStringLiteral("FINANCEIRO - PAGAMENTO DE ARQUITETO");
    p.architect = true;
    // The search window is made anew on each call, and the unique_ptr leaves its lifetime to the
    // caller.
    p.person.search = [](QWidget* owner) { return std::make_unique<TF_Pesqarqui>(owner); };
    return p;
}

} // namespace

TF_Pgarqui::TF_Pgarqui(QWidget* owner) : reports::CommissionPaymentWindow(architectPayment(), owner) {}

#include "moc_U_Pgarqui.cpp"
