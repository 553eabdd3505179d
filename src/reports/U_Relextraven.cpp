/*
 * Prints one seller's commission account for a period. The profile tells the shared
 * person-and-period window how to look the seller up, print runs the sellers' ledger for the
 * person and period entered, and the statement form is laid out from that result.
 */
#include "reports/U_Relextraven.h"

#include "reports/CommissionStatement.h"
#include "reports/PersonSearches.h"

namespace {

reports::PersonPeriodProfile sellerStatement() {
    reports::PersonPeriodProfile p;
    p.objectName = "F_Relextraven";
    p.caption = QStringLiteral("Extrato de Comissão de Vendedor");
    p.personLabel = QStringLiteral("Vendedor:");
    p.person.personSql = QStringLiteral("Select * from FUNCIONARIOS");   // every sector, as typed
    p.person.nameField = QStringLiteral("NOME");
    p.person.notFound = QStringLiteral("Vendedor Não Localizado...");
    p.person.search = [](QWidget* owner) { return std::make_unique<TF_Pesqven>(owner); };
    return p;
}

} // namespace

TF_Relextraven::TF_Relextraven(QWidget* owner)
    : reports::PersonPeriodWindow(sellerStatement(), owner),
      statement_(std::make_unique<reports::CommissionStatement>(transaction(), reports::Ledger::Sellers)) {}

TF_Relextraven::~TF_Relextraven() = default;

void TF_Relextraven::print(const reports::Period& period) {
    statement_->run(person(), period);
    // Taken after run, so that it belongs to the seller and period just asked for; the form's
    // callback carries its own copy.
    const double opening = statement_->opening();
    reports::StatementPrint form(*statement_, transaction(),
                                 {QStringLiteral("TF_Relextraven1"), QStringLiteral("Extrato de Vendedor"),
                                  QStringLiteral("Vendedor:  ") + personName(), QStringLiteral("Saldo Disponível"), {},
                                  [opening] { return opening; }});
    form.preview(this);
}

void TF_Relextraven::closeData() { statement_->close(); }

#include "moc_U_Relextraven.cpp"
