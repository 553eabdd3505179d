#include "GridTitles.h"

#include "platform/ui/DbGrid.h"

#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

namespace programtest {

namespace {

// Titles written as a stored column's name that the window is given so: the users know the
// column by it from the same window's forms and printouts.
struct KeptTitle {
    const char* window;   // the window's object name
    const char* title;
};
const KeptTitle kKeptTitles[] = {
    // The purchase documents' lists: the day the document was entered.
    {"F_Entrada", "DATA_LANÇAMENTO"},
    {"F_Entradad", "DATA_LANÇAMENTO"},
    // The installation records and the production orders: the quantity and length already released.
    {"F_Lancol", "QTDE_L"},
    {"F_Ordprod", "QTDE_L"},
    {"F_Ordprod", "COMP_L"},
    // The bills list: the payment day.
    {"F_ContasP", "DT_PGTO"},
    // The settlement's bills: the amount paid.
    {"F_Bpagar01", "VL_PAGO"},
    // The result statement: its lines' description, headed as its spreadsheet heads it.
    {"F_Result_dre", "DESCRICAO"},
    // The expense chart: the mark the window's own box names so ("Marcar p/ Custos - Impostos - EADRE").
    {"F_PlconD", "EADRE"},
    // The slab movement: the order the slab went out with, as its printout heads it.
    {"F_Movestoque", "PV"},
};

bool kept(const QDialog& window, const QString& title) {
    for (const KeptTitle& k : kKeptTitles)
        if (window.objectName() == QLatin1String(k.window) && title == QString::fromUtf8(k.title))
            return true;
    return false;
}

// Column names that are the shop's own words, written as it writes them: as titles in capitals
// they read as the program's other titles do ("DATA", "VALOR"; "UN" the unit, "BX" the mark of a
// row chosen to be settled, as the printed lists head them).
const QStringList kWords = {
    "ALTURA", "AMBIENTE", "ARQUITETO", "BAIRRO", "BAIXA", "BANCO", "BX", "CAVALETE", "CELULAR", "CEP", "CIDADE", "CLIENTE", "COLOCADOR",
    "COMPRIMENTO", "CONTA", "CONTRATO", "CUSTO", "DATA", "DESCONTO", "DESTINO", "DOCUMENTO", "EMITENTE", "ENTRADA",
    "ENTREGA", "ESTADO", "FONE", "FORNECEDOR", "GRUPO", "HORA", "ICMS", "LARGURA", "LIDO", "MARCA", "MOEDA", "MOTIVO", "NOME",
    "OBRA", "PEDIDO", "PRODUTO", "QTDE", "RETALHO", "SALDO", "STATUS", "TELEFONE", "TIPO", "UF", "UN", "VALOR", "VENDA",
    "VENDEDOR", "VISTORIADOR",
};

// A stored column's name: capitals joined by underscores (VL_VENDA, COD_GRU), or the very name of
// the field the column shows where that is no word (DESCRI, DTVEN, CODIGO without its accent).
bool storedName(const QString& title, const QString& field) {
    if (title.contains(QLatin1Char('_')) && !title.contains(QLatin1Char(' ')) && title == title.toUpper())
        return true;
    return !title.isEmpty() && title == field && !kWords.contains(title);
}

// Whether the title is drawn cut: wider than the place for its text in the section, in bold where
// the header draws the titles of selected columns bold.
bool cut(QHeaderView* header, int column, const QString& title) {
    QStyleOptionHeader option;
    option.initFrom(header);
    option.rect = QRect(0, 0, header->sectionSize(column), header->height());
    option.text = title;
    QFont font = header->font();
    font.setBold(header->highlightSections());
    const QRect place = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
    return QFontMetrics(font).horizontalAdvance(title) > place.width();
}

} // namespace

QStringList faultyGridTitles(QDialog& window) {
    QStringList faulty;
    for (QTableView* grid : window.findChildren<QTableView*>()) {
        QHeaderView* header = grid->horizontalHeader();
        if (!grid->model() || header->isHidden())
            continue;
        // A list on a panel the window shows later is read for its words; only one shown is laid out.
        const bool shown = grid->isVisible();
        auto* dbGrid = qobject_cast<ui::DbGrid*>(grid);
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
            const QString field = dbGrid ? dbGrid->queryModel()->columns().value(column).field : QString();
            const QString where = grid->objectName() + QLatin1Char('.') + title;
            if (shown && cut(header, column, title))
                faulty << where + QStringLiteral(" (cut)");
            if (storedName(title, field) && !kept(window, title))
                faulty << where + QStringLiteral(" (stored name)");
        }
    }
    return faulty;
}

} // namespace programtest
