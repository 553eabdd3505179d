/*
 * Gives list columns readable Portuguese headings. A fixed table pairs stored column names with
 * titles, a linear scan finds the pair, and a name the table lacks serves as its own title.
 */
#include "registers/ColumnTitles.h"

#include <QByteArrayView>

namespace registers {

namespace {

// Orders and items share one table, so a field name can have only one title: on a duplicate, the
// first entry wins.
const ColumnTitle kTitles[] = {
    // orders
    {"CODIGO", "CÓDIGO"}, {"NOMCLI", "CLIENTE"}, {"REP_COM", "REP. COM."}, {"OBS", "OBS."},
    {"TIPO_ATEND", "TIPO ATEND."}, {"MAODEOBRA", "MÃO DE OBRA"}, {"COMISSAO_ARQ", "COMISSÃO ARQ."},
    {"COMISSAO_VEN", "COMISSÃO VEND."}, {"DATA_PGTO", "DT. PGTO"}, {"VALOR_PGTO", "VLR. PGTO"},
    {"HIST_PGTO", "HIST. PGTO"}, {"ENDERECO", "ENDEREÇO"},
    // their items
    {"COD_PRODUTO", "CÓDIGO"}, {"DESCRICAO", "DESCRIÇÃO"}, {"QTDE_M2", "M2"}, {"UM", "UN"},
    {"COND_PGTO", "COND. PGTO"}, {"N_FABRICANTE", "Nº FABRICANTE"}, {"TOTAL_ICMS", "TOTAL ICMS"},
    {"PRECO_UNIT", "PREÇO UNIT."}, {"PRECO_VISTA", "PREÇO À VISTA"}, {"PRECO_PRAZO", "PREÇO A PRAZO"},
    {"TOTAL_VISTA", "TOTAL À VISTA"}, {"TOTAL_PRAZO", "TOTAL A PRAZO"}, {"COMISSAO_VISTA", "COMISSÃO À VISTA"},
    {"COMISSAO_PRAZO", "COMISSÃO A PRAZO"}, {"TIPO_ITEM", "TIPO ITEM"}, {"I_VENDAS", "ITEM"},
};

} // namespace

// The comparison is exact, so "codigo" does not find "CODIGO".
QString titleIn(std::span<const ColumnTitle> titles, const char* field) {
    for (const ColumnTitle& t : titles)
        if (QByteArrayView(t.field) == QByteArrayView(field))
            return QString::fromUtf8(t.title);
    return {};
}

// "TIPO_ATEND" gives "TIPO ATEND."; "BAIRRO", absent from the table, comes back unchanged.
QString columnTitle(const char* field) {
    const QString title = titleIn(kTitles, field);
    return title.isEmpty() ? QString::fromLatin1(field) : title;
}

} // namespace registers
