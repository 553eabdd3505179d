/*
 * Describes seller payments as a profile (ledger, texts, person query, search window) and passes
 * it to the common commission payment window, which this class extends with nothing but its
 * constructor.
 */
#include "reports/U_Pgvende.h"

#include "reports/PersonSearches.h"

namespace {

reports::CommissionPaymentProfile sellerPayment() {
    reports::CommissionPaymentProfile p;
    p.ledger = reports::Ledger::Sellers;
    p.objectName = "F_Pgvende";
    p.caption = QStringLiteral("Lançar Pagamento de Vendedor");
    p.personLabel = QStringLiteral("Vendedor:");
    // The filter keeps staff of other sectors out of the result: a row needs SETOR '1' to count as
    // a seller.
    p.person.personSql = QStringLiteral("Select * From Funcionarios Where SETOR = '1'");
    p.person.nameField = QStringLiteral("NOME");
    p.person.notFound = QStringLiteral("Vendedor Não Localizado");
    p.creditCaption = QStringLiteral("A Crédito (Diferença de Comissão)");
    p.logModule = QStringLiteral("FINANCEIRO - PAGAMENTO DE VENDEDOR");
    p.person.search = [](QWidget* owner) { return std::make_unique<TF_Pesqfun1>(owner); };
    return p;
}

} // namespace

TF_Pgvende::TF_Pgvende(QWidget* owner) : reports::CommissionPaymentWindow(sellerPayment(), owner) {}

#include "moc_U_Pgvende.cpp"
