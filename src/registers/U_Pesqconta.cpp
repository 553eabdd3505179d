#include "registers/U_Pesqconta.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

registers::SearchProfile contactSearch() {
    registers::SearchProfile p;
    p.objectName = QStringLiteral("F_Pesqconta");
    p.caption = QStringLiteral("Pesquisa de Contatos");
    p.listSql = QStringLiteral("Select * from CONTATOS Order By Nome");
    p.filterSql = {QStringLiteral("SELECT * FROM CONTATOS "), QStringLiteral("WHERE UPPER(NOME) LIKE :N"),
                   QStringLiteral("Order By Nome")};
    p.keyField = QStringLiteral("CODIGO");
    p.label = QStringLiteral("Descrição:");
    const auto column = registers::searchColumn;
    p.columns = {column("CODIGO", QStringLiteral("CÓDIGO"), 70), column("NOME", QStringLiteral("NOME"), 240),
                 column("CONTATO", QStringLiteral("OBS/ATIVIDADE/CONTATO"), 200),
                 column("TELEFONE", QStringLiteral("TELEFONE"), 110), column("CELULAR", QStringLiteral("CELULAR"), 110),
                 column("CIDADE", QStringLiteral("CIDADE"), 120), column("UF", QStringLiteral("UF"), 30)};
    return p;
}

} // namespace

TF_Pesqconta::TF_Pesqconta(QWidget* owner) : registers::SearchWindow(contactSearch(), owner) {
    RadioButton1 = new QRadioButton(QStringLiteral("Por Nome:"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Por Obs/Ramo Atividade/Contato"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto* choices = new QHBoxLayout;
    choices->addWidget(RadioButton1);
    choices->addWidget(RadioButton2);
    choices->addStretch(1);
    formLayout()->insertLayout(1, choices);
}

QStringList TF_Pesqconta::filterLines() const {
    if (!RadioButton2->isChecked())
        return SearchWindow::filterLines();
    return {QStringLiteral("SELECT * FROM CONTATOS "), QStringLiteral("WHERE UPPER(CONTATO) LIKE :N"),
            QStringLiteral("Order By Nome")};
}

#include "moc_U_Pesqconta.cpp"
