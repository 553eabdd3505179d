/*
 * Sets up the installer register, its search and its address list, all three on the TERCERIZADO
 * table. The working behaviour comes from the base classes in registers; the code here gives them
 * profiles and places the fields. The register creates its search window through
 * createSearchWindow, while the list window stands by itself.
 */
#include "operations/U_Terceiros.h"

#include "registers/BoxLayout.h"
#include "registers/FieldEdits.h"

#include <QGridLayout>

namespace {

// The table, key field and generator belong together: the generator has to yield values for CODIGO
// of this same table.
registers::RegisterProfile installerProfile() {
    registers::RegisterProfile p;
    p.objectName = QStringLiteral("F_Terceiros");
    p.caption = QStringLiteral("Manutenção do Cadastro de Colocadores");
    p.table = QStringLiteral("TERCERIZADO");
    p.keyField = QStringLiteral("CODIGO");
    p.generator = QStringLiteral("GEN_TERCERIZADO_ID");
    p.style = registers::RegisterStyle::Record;
    p.closeAfterDelete = true;
    p.keys = ui::EnterKeys::Full;
    return p;
}

// nameSearch gives the starting profile and the lines after it replace the label, name field and
// columns, so they must follow that call.
registers::SearchProfile installerSearch() {
    using registers::searchColumn;
    registers::SearchProfile p =
        registers::nameSearch(QStringLiteral("F_Pesqterc"), QStringLiteral("Pesquisa de Tercerizados"),
                              QStringLiteral("TERCERIZADO"));
    p.label = QStringLiteral("Descrição:");
    p.nameField = QStringLiteral("NOME");
    p.columns = {searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 60), searchColumn("NOME", QStringLiteral("NOME"), 220),
                 searchColumn("TELEFONE", QStringLiteral("TELEFONE"), 110),
                 searchColumn("CELULAR", QStringLiteral("CELULAR"), 110),
                 searchColumn("ENDERECO", QStringLiteral("ENDEREÇO"), 200),
                 searchColumn("CIDADE", QStringLiteral("CIDADE"), 120), searchColumn("UF", QStringLiteral("UF"), 30)};
    return p;
}

registers::PersonListLayout installersList() {
    registers::PersonListLayout l = registers::peopleList(QStringLiteral("F_Relter"), QStringLiteral("Relação de Tercerizados"),
                                                          QStringLiteral("TERCERIZADO"));
    l.nameCaption = QStringLiteral("CODIGO/NOME:");
    return l;
}

} // namespace

// The code goes in the top row, the name in row 1 and the address block from row 2.
TF_Terceiros::TF_Terceiros(QWidget* owner) : registers::RegisterFrame(installerProfile(), owner) {
    addNavigator();
    QWidget* b = body();
    auto* g = new QGridLayout(b);
    placeCodeKey(b, g, QStringLiteral("Código"));
    registers::place(g, 1, 0, registers::caption(b, QStringLiteral("Nome")), fieldEdit(b, QStringLiteral("NOME")), 5);
    // The captions are matched by position, so their order must stay as it is.
    placeAddressBlock(b, g, 2,
                      {QStringLiteral("Endereço"), QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("UF"),
                       QStringLiteral("CEP"), QStringLiteral("Telefone"), QStringLiteral("Celular"),
                       QStringLiteral("E-Mail")});
    // Row 5 takes the spare height, which keeps the fields together at the top when the window
    // grows.
    g->setRowStretch(5, 1);
    resize(720, 280);
}

// Entry begins at the name because the code of a new installer comes from the generator.
QWidget* TF_Terceiros::firstField() const { return fieldBox(QStringLiteral("NOME")); }

// The caller owns the returned window and decides how long it lives.
std::unique_ptr<registers::SearchWindow> TF_Terceiros::createSearchWindow() {
    return std::make_unique<TF_Pesqterc>(this);
}

TF_Pesqterc::TF_Pesqterc(QWidget* owner) : registers::SearchWindow(installerSearch(), owner) {}

TF_Relter::TF_Relter(QWidget* owner) : registers::PersonListWindow(installersList(), owner) {}

#include "moc_U_Terceiros.cpp"
