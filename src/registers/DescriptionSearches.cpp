/*
 * Sets up four search windows purely as data: each constructor builds a SearchProfile and passes
 * it to SearchWindow, which does the searching. A profile holds two queries over the same table,
 * one that lists every row and one that is narrowed by the description through the parameter :N.
 * Both sort by description, so rows keep their relative order when the list is narrowed.
 */
#include "registers/DescriptionSearches.h"

namespace {

using registers::searchColumn;

// The frame's filter over a description column: a match anywhere, ordered by description.
registers::SearchProfile descriptionSearch(const char* objectName, const QString& caption, const QString& listSql,
                                           const QString& select, QList<ui::GridColumn> columns) {
    // Both queries must return CODIGO, the key, and each column named in columns; SELECT * in each
    // of the callers sees to that.
    registers::SearchProfile p;
    p.objectName = QString::fromLatin1(objectName);
    p.caption = caption;
    p.listSql = listSql;
    // UPPER is applied to the column only, so the value bound to :N must arrive in capitals and
    // with its own % signs to match anywhere: "%TINTA%" finds "Tinta fosca", "%tinta%" does not.
    p.filterSql = {select, QStringLiteral("WHERE UPPER(DESCRICAO) LIKE :N"), QStringLiteral("Order By DESCRICAO")};
    p.keyField = QStringLiteral("CODIGO");
    p.columns = std::move(columns);
    return p;
}

// The title is a parameter because groups head the description "NOME", while modalities and brands
// use "DESCRIÇÃO".
QList<ui::GridColumn> codeAndDescription(const QString& descriptionTitle) {
    return {searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 70), searchColumn("DESCRICAO", descriptionTitle, 300)};
}

} // namespace

TF_Pesqgru::TF_Pesqgru(QWidget* owner)
    : registers::SearchWindow(descriptionSearch("F_Pesqgru", QStringLiteral("Pesquisa de Grupos"),
                                                QStringLiteral("SELECT * FROM GRUPOS ORDER BY DESCRICAO"),
                                                QStringLiteral("SELECT * FROM GRUPOS"),
                                                codeAndDescription(QStringLiteral("NOME"))),
                              owner) {}

// Has its own column list to show the unit and the index as well; OP, which the register's grid
// lists, is left out here.
TF_Pesqserv::TF_Pesqserv(QWidget* owner)
    : registers::SearchWindow(descriptionSearch("F_Pesqserv", QStringLiteral("Pesquisa de Serviços"),
                                                QStringLiteral("SELECT * FROM SERVICO ORDER BY DESCRICAO"),
                                                QStringLiteral("SELECT * FROM SERVICO"),
                                                {searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 70),
                                                 searchColumn("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 260),
                                                 searchColumn("UM", QStringLiteral("UN"), 50),
                                                 searchColumn("INDICE", QStringLiteral("INDICE (%)"), 70)}),
                              owner) {}

// Searches AMBIENTES, the table whose register is captioned as marketing modalities.
TF_Pesqamb::TF_Pesqamb(QWidget* owner)
    : registers::SearchWindow(descriptionSearch("F_Pesqamb", QStringLiteral("Pesquisa de Ambientes"),
                                                QStringLiteral("SELECT * FROM AMBIENTES ORDER BY DESCRICAO"),
                                                QStringLiteral("SELECT * FROM AMBIENTES"),
                                                codeAndDescription(QStringLiteral("DESCRIÇÃO"))),
                              owner) {}

// Unquoted SQL names ignore case, so Marcas and MARCAS are the same table. The list is sorted here
// although the brand register itself sets no order.
TF_Pesqmarc::TF_Pesqmarc(QWidget* owner)
    : registers::SearchWindow(descriptionSearch("F_Pesqmarc", QStringLiteral("Pesquisa de Marcas"),
                                                QStringLiteral("Select * from Marcas Order By DESCRICAO"),
                                                QStringLiteral("SELECT * FROM MARCAS "),
                                                codeAndDescription(QStringLiteral("DESCRIÇÃO"))),
                              owner) {}

#include "moc_DescriptionSearches.cpp"
