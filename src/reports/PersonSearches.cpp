/*
 * Builds the search profiles of four people searches and hands each to the common search window,
 * which does the listing. One helper sets the parts they share: CODIGO as the key, a list for the
 * opening and a filter by name. What differs is the table, the name column and whether a sector
 * narrows the list, the filter or both.
 */
#include "reports/PersonSearches.h"

#include "shell/CallerFlags.h"

namespace {

// filterExtra goes straight after the :N condition, so it must bring its own " and" or be empty.
// For the seller payment the middle line becomes WHERE UPPER(NOME) LIKE :N and SETOR = '1'.
registers::SearchProfile personSearch(const char* objectName, const QString& caption, const QString& listSql,
                                      const QString& table, const QString& nameField, const QString& filterExtra) {
    registers::SearchProfile p;
    p.objectName = QString::fromLatin1(objectName);
    p.caption = caption;
    p.listSql = listSql;
    p.filterSql = {QStringLiteral("SELECT * FROM %1 ").arg(table),
                   QStringLiteral("WHERE UPPER(%1) LIKE :N%2").arg(nameField, filterExtra),
                   QStringLiteral("Order By %1").arg(nameField)};
    p.keyField = QStringLiteral("CODIGO");
    p.nameField = nameField;
    // Any name field but NOME gets the DESCRICAO column, so a table with another name column needs
    // a change here.
    p.columns = {registers::searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 70),
                 registers::searchColumn(nameField == QLatin1String("NOME") ? "NOME" : "DESCRICAO", QStringLiteral("NOME"), 300)};
    return p;
}

registers::SearchProfile architects(const char* objectName) {
    return personSearch(objectName, QStringLiteral("Pesquisa de Arquiteto"),
                        QStringLiteral("Select * from Arquiteto Order By Descricao"), QStringLiteral("ARQUITETO"),
                        QStringLiteral("DESCRICAO"), {});
}

// The flag is read while the window is being made, so the caller must set it first. "2" lists
// sector '6'; any other value lists sector '1'.
registers::SearchProfile employeesOfCaller() {
    const bool measurers = shell::callerFlags().OrigemPesqven == QLatin1String("2");
    return personSearch("F_Pesqven", QStringLiteral("Pesquisa de Vendedor"),
                        QStringLiteral("Select * from Funcionarios Where Setor = '%1' Order By Nome")
                            .arg(measurers ? QLatin1Char('6') : QLatin1Char('1')),
                        QStringLiteral("FUNCIONARIOS"), QStringLiteral("NOME"), {});
}

} // namespace

TF_Pesqfun1::TF_Pesqfun1(QWidget* owner)
    : registers::SearchWindow(personSearch("F_Pesqfun1", QStringLiteral("Pesquisa de Vendedor"),
                                           QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE SETOR = '1' Order By NOME"),
                                           QStringLiteral("FUNCIONARIOS"), QStringLiteral("NOME"),
                                           QStringLiteral(" and SETOR = '1'")),
                              owner) {}

TF_Pesqarqui::TF_Pesqarqui(QWidget* owner) : registers::SearchWindow(architects("F_Pesqarqui"), owner) {}

TF_Pesqarqui1::TF_Pesqarqui1(QWidget* owner) : registers::SearchWindow(architects("F_Pesqarqui1"), owner) {}

TF_Pesqven::TF_Pesqven(QWidget* owner) : registers::SearchWindow(employeesOfCaller(), owner) {}

#include "moc_PersonSearches.cpp"
