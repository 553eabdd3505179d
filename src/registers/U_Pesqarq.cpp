/*
 * Supplies the architect search window with its profile; all behaviour comes from SearchWindow, so
 * changes to this search are made in the statements and columns below.
 */
#include "registers/U_Pesqarq.h"

namespace {

registers::SearchProfile architectSearch() {
    registers::SearchProfile p;
    p.objectName = QStringLiteral("F_Pesqarq");
    p.caption = QStringLiteral("Pesquisa de Arquitetos");
    p.listSql = QStringLiteral("Select * from Arquiteto Order By DESCRICAO");
    // The column is compared in capitals, so :N needs a capital pattern. The order repeats that of
    // listSql, so filtering does not reshuffle the names.
    p.filterSql = {QStringLiteral("SELECT * FROM ARQUITETO "), QStringLiteral("WHERE UPPER(DESCRICAO) LIKE :N"),
                   QStringLiteral("Order By DESCRICAO")};
    p.keyField = QStringLiteral("CODIGO");
    p.columns = {registers::searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 70),
                 registers::searchColumn("DESCRICAO", QStringLiteral("NOME"), 280),
                 registers::searchColumn("TELEFONE", QStringLiteral("TELEFONE"), 120),
                 registers::searchColumn("CELULAR", QStringLiteral("CELULAR"), 120)};
    return p;
}

} // namespace

TF_Pesqarq::TF_Pesqarq(QWidget* owner) : registers::SearchWindow(architectSearch(), owner) {}

#include "moc_U_Pesqarq.cpp"
