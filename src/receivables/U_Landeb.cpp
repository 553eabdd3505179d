/*
 * Gives the shared manual entry window its expense chart query and debit texts, and turns an entry
 * handed to it into a manual debit of the cash posting.
 */
#include "receivables/U_Landeb.h"

#include "accounts_payables/CashPosting.h"

TF_Landeb::TF_Landeb(QWidget* owner)
    : ManualEntryWindow({QStringLiteral("F_Landeb"), QStringLiteral("Lançamento de Débitos"),
                         QStringLiteral("Select * from TABDES Order By Descri"), QStringLiteral("Despesa:"),
                         QStringLiteral("Confirma o Débito?"),
                         QStringLiteral("Informe o valor do débito: um débito de valor zero não é gravado."),
                         QStringLiteral("débito")},
                        owner) {}

accounts_payables::CashPostingResult TF_Landeb::post(accounts_payables::CashPosting& posting,
                                                     const accounts_payables::ManualEntry& entry) {
    // The values are matched by position, so their order must follow the parameter of
    // manualDebit(); the last one is left at its default.
    return posting.manualDebit({entry.conta, entry.date, entry.amount, entry.plcon, entry.itemDescription, entry.history,
                         entry.document, {}});
}

#include "moc_U_Landeb.cpp"
