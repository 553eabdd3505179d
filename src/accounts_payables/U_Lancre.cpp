/*
 * Configures the shared manual entry window for credits and turns a confirmed entry into a credit
 * posting. The base window gets its texts and the query that fills its chart list.
 */
#include "accounts_payables/U_Lancre.h"

#include "accounts_payables/CashPosting.h"

TF_Lancre::TF_Lancre(QWidget* owner)
    : ManualEntryWindow({QStringLiteral("F_Lancre"), QStringLiteral("Lançamentos de Créditos"),
                         QStringLiteral("Select * from Tabrec Order By Descri"), QStringLiteral("Receita:"),
                         QStringLiteral("Confirma o Crédito?"),
                         QStringLiteral("Informe o valor do crédito: um crédito de valor zero não é gravado."),
                         QStringLiteral("crédito")},
                        owner) {}

accounts_payables::CashPostingResult TF_Lancre::post(accounts_payables::CashPosting& posting,
                                                     const accounts_payables::ManualEntry& entry) {
    // The values go by position, so their order must follow the parameter's members; the last is
    // passed empty.
    return posting.manualCredit({entry.conta, entry.date, entry.amount, entry.plcon, entry.history, entry.document, {}});
}

#include "moc_U_Lancre.cpp"
