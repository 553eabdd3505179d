/*
 * Looks up expense chart items by their description, giving the base lookup its title, two columns
 * and query.
 */
#include "accounts_payables/U_Pesplan.h"

#include "platform/db/Query.h"
#include "platform/ui/QueryModel.h"

TF_Pesplan::TF_Pesplan(QWidget* owner)
    : EntryLookup(QStringLiteral("Pesquisa no Plano de Contas"),
                  {ui::gridColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO")),
                   ui::gridColumn(QStringLiteral("DESCRI"), QStringLiteral("DESCRIÇÃO"))},
                  owner) {
    setObjectName(QStringLiteral("F_Pesplan"));
}

// DESCRI is raised to upper case before the comparison, so a pattern with lower case letters finds
// nothing.
void TF_Pesplan::runSearch(const QString& like) {
    list().sql() = {QStringLiteral("select * from TABDES where upper(DESCRI) like :N"), QStringLiteral("order by DESCRI")};
    list().setParam(QStringLiteral("N"), like);
    list().open();
}

#include "moc_U_Pesplan.cpp"
