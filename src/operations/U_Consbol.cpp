/*
 * Supplies the shared search window with the SQL, the customer and installer filters and the grid
 * columns of the bulletin search, then moves the list to its last row the first time it is shown.
 * The three statements share one select and the same CPD condition, so a change to either has to
 * keep them in step.
 */
#include "operations/U_Consbol.h"

#include "platform/db/Query.h"

namespace {

const QString kSelect = QStringLiteral("SELECT CODIGO, PEDIDO, DATA, CLIENTE, COLOCADOR, VISTORIADOR FROM BOLETIM ");

registers::SearchProfile bulletinSearch() {
    using registers::searchColumn;
    registers::SearchProfile p;
    p.objectName = QStringLiteral("F_Consbol");
    p.caption = QStringLiteral("Consulta de Boletim de Ocorrências");
    // In SQL a null CPD also fails CPD <> 9, so rows without a value stay out along with those
    // holding 9.
    p.listSql = kSelect + QStringLiteral("WHERE CPD <> 9 ORDER BY CODIGO");
    p.filterSql = {kSelect, QStringLiteral("WHERE CPD <> 9 AND UPPER(CLIENTE) LIKE :N"), QStringLiteral("ORDER BY PEDIDO")};
    p.label = QStringLiteral("CLIENTE");
    p.keyField = QStringLiteral("CODIGO");
    p.nameField = QStringLiteral("CLIENTE");
    p.moreFilters = {{QStringLiteral("PROFISSIONAL"), QStringLiteral("Edit2"),
                      {kSelect, QStringLiteral("WHERE CPD <> 9 AND UPPER(COLOCADOR) LIKE :N"), QStringLiteral("ORDER BY PEDIDO")}}};
    p.columns = {searchColumn("PEDIDO", QStringLiteral("PEDIDO"), 70), searchColumn("CLIENTE", QStringLiteral("CLIENTE"), 260),
                 searchColumn("COLOCADOR", QStringLiteral("PROFISSIONAL"), 200),
                 searchColumn("VISTORIADOR", QStringLiteral("VISTORIADOR"), 200)};
    return p;
}

} // namespace

TF_Consbol::TF_Consbol(QWidget* owner) : registers::SearchWindow(bulletinSearch(), owner) {}

void TF_Consbol::showEvent(QShowEvent* event) {
    registers::SearchWindow::showEvent(event);
    if (placed_)
        return;
    // Set before the move, so that a later show event leaves the list on the row it stands on.
    placed_ = true;
    // It opens on the last bulletin.
    ui::runGuarded([this] {
        if (Query1().isActive())
            Query1().last();
    });
}

#include "moc_U_Consbol.cpp"
