/*
 * Looks suppliers up by company name or trade name. The constructor gives the base lookup its
 * title and grid columns and puts the two choices in its top area; runSearch then fills the list.
 */
#include "accounts_payables/U_Pespag.h"

#include "platform/db/Query.h"
#include "platform/ui/QueryModel.h"

#include <QHBoxLayout>
#include <QRadioButton>

TF_Pespag::TF_Pespag(QWidget* owner)
    : EntryLookup(QStringLiteral("Pesquisa de Fornecedores"),
                  {ui::gridColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO")),
                   ui::gridColumn(QStringLiteral("RAZAO"), QStringLiteral("NOME")),
                   ui::gridColumn(QStringLiteral("FANTAZIA"), QStringLiteral("FANTASIA")),
                   ui::gridColumn(QStringLiteral("TELEFONE"), QStringLiteral("TELEFONE"))},
                  owner) {
    setObjectName(QStringLiteral("F_Pespag"));
    // Both buttons have top_ as parent, so Qt keeps them exclusive, and exactly one column is
    // searched.
    byName_ = new QRadioButton(QStringLiteral("Razão Social"), top_);
    byName_->setObjectName(QStringLiteral("RadioButton1"));
    byName_->setChecked(true);
    byTrade_ = new QRadioButton(QStringLiteral("Fantasia"), top_);
    byTrade_->setObjectName(QStringLiteral("RadioButton2"));
    auto* row = new QHBoxLayout(top_);
    row->addWidget(byName_);
    row->addWidget(byTrade_);
    row->addStretch(1);
}

// The column is compared in upper case, so the pattern must arrive in upper case to match. Trade
// name searches are still ordered by RAZAO.
void TF_Pespag::runSearch(const QString& like) {
    list().sql() = {byTrade_->isChecked() ? QStringLiteral("select * from FORNECEDORES where upper(FANTAZIA) like :N")
                                          : QStringLiteral("select * from FORNECEDORES where upper(RAZAO) like :N"),
                    QStringLiteral("order by RAZAO")};
    list().setParam(QStringLiteral("N"), like);
    list().open();
}

#include "moc_U_Pespag.cpp"
