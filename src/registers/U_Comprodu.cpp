/*
 * Sets up the production staff register and its name search, and carries the job function between
 * the current row and a combo box that has no field link. The other boxes are bound to their
 * columns through fieldEdit, so the code here mostly looks after that one box. showFunction copies
 * row to box after a search or a navigator click, and beforePost copies box to row before the
 * write. The box is enabled by included and altered, and disabled again by checkBeforeSave or
 * beforeCancel, so those hooks must stay paired.
 */
#include "registers/U_Comprodu.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DbNavigator.h"
#include "registers/BoxLayout.h"
#include "registers/FieldEdits.h"
#include "registers/SearchWindow.h"

#include <QComboBox>
#include <QGridLayout>

namespace {

registers::RegisterProfile productionStaffProfile() {
    registers::RegisterProfile p;
    p.objectName = QStringLiteral("F_Comprodu");
    p.caption = QStringLiteral("Manutenção do Cadastro  -  Funcionários da Produção");
    p.table = QStringLiteral("COMPRODU");
    p.keyField = QStringLiteral("CODIGO");
    p.generator = QStringLiteral("GEN_COMPRODU_ID");
    // Include and alter are open to whoever opens the window; removing people is an administrator's.
    registers::RegisterRight administratorOnly;
    administratorOnly.position = 0;   // no position of the rights string grants it: administrators alone
    administratorOnly.administratorPasses = true;
    p.rights.insert(registers::RegisterFrame::Excluir, administratorOnly);
    p.style = registers::RegisterStyle::Record;
    p.closeAfterDelete = true;
    p.keys = ui::EnterKeys::Full;
    return p;
}

// nameSearch supplies the base profile, and the assignments after it replace its label and column
// list; they must therefore come after the call.
registers::SearchProfile productionStaffSearch() {
    using registers::searchColumn;
    registers::SearchProfile p =
        registers::nameSearch(QStringLiteral("F_Pesqcompro"), QStringLiteral("Pesquisa de Funcionários da Produção"),
                              QStringLiteral("COMPRODU"));
    p.label = QStringLiteral("Descrição:");
    p.editDoubleClickCloses = true;
    p.columns = {searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 60), searchColumn("NOME", QStringLiteral("NOME"), 200),
                 searchColumn("TELEFONE", QStringLiteral("TELEFONE"), 100),
                 searchColumn("CELULAR", QStringLiteral("CELULAR"), 100),
                 searchColumn("FUNCAO", QStringLiteral("FUNÇÃO"), 150),
                 searchColumn("ENDERECO", QStringLiteral("ENDEREÇO"), 200),
                 searchColumn("BAIRRO", QStringLiteral("BAIRRO"), 120), searchColumn("CIDADE", QStringLiteral("CIDADE"), 120),
                 searchColumn("UF", QStringLiteral("UF"), 30)};
    return p;
}

} // namespace

TF_Comprodu::TF_Comprodu(QWidget* owner) : registers::RegisterFrame(productionStaffProfile(), owner) {
    // The lambda reads function_ when a click arrives, not now, so it may be connected before the
    // combo box exists. Without this connection the box would keep the function of the row left
    // behind.
    connectGuarded(addNavigator(), &ui::DbNavigator::clicked, [this] { showFunction(); });
    QWidget* b = body();
    auto* g = new QGridLayout(b);
    using registers::caption;
    using registers::place;
    placeCodeKey(b, g, QStringLiteral("CÓDIGO"));
    // The boxes stay enabled while browsing; they take typing only while a record is edited.
    place(g, 1, 0, caption(b, QStringLiteral("NOME")), fieldEdit(b, QStringLiteral("NOME"), {}, false), 3);
    function_ = new QComboBox(b);
    function_->setObjectName(QStringLiteral("ComboBox1"));
    function_->setEditable(true);
    // Text typed by hand stays in the edit line and is not added to the list when Enter is
    // pressed.
    function_->setInsertPolicy(QComboBox::NoInsert);
    function_->addItems({QStringLiteral("SERRADOR"), QStringLiteral("AJUDANTE DE SERRA"), QStringLiteral("ACABADOR"),
                         QStringLiteral("MOTORISTA"), QStringLiteral("POLIDOR"), QStringLiteral("POLIDOR DE BORDA"),
                         QStringLiteral("AJUDANTE GERAL"), QStringLiteral("AJUDANTE DE ENTREGA"), QStringLiteral("MEDIDOR"),
                         QStringLiteral("GERENTE DE PRODUÇÃO"), QStringLiteral("ALMOXARIFE"),
                         QStringLiteral("OPERADOR DE PONTE ROLANTE"), QStringLiteral("GERENTE DE OBRA"),
                         QStringLiteral("TELEFONISTA"), QStringLiteral("FINANCEIRO"), QStringLiteral("AUXILIAR DE SERVIÇOS")});
    // Filling an empty combo box makes Qt select the first entry; without this reset the window
    // would open showing SERRADOR with no record loaded.
    function_->setCurrentIndex(-1);
    function_->setEnabled(false);
    place(g, 2, 0, caption(b, QStringLiteral("FUNÇÃO")), function_, 3);
    place(g, 3, 0, caption(b, QStringLiteral("ENDEREÇO")), fieldEdit(b, QStringLiteral("ENDERECO"), {}, false), 3);
    place(g, 4, 0, caption(b, QStringLiteral("BAIRRO")), fieldEdit(b, QStringLiteral("BAIRRO"), {}, false));
    place(g, 4, 2, caption(b, QStringLiteral("CIDADE")), fieldEdit(b, QStringLiteral("CIDADE"), {}, false));
    auto* uf = fieldEdit(b, QStringLiteral("UF"), {}, false);
    uf->setMaximumWidth(40);
    place(g, 5, 0, caption(b, QStringLiteral("UF")), uf);
    place(g, 6, 0, caption(b, QStringLiteral("TELEFONE")), fieldEdit(b, QStringLiteral("TELEFONE"), {}, false));
    place(g, 6, 2, caption(b, QStringLiteral("CELULAR")), fieldEdit(b, QStringLiteral("CELULAR"), {}, false));
    // Row 7 lies below the last boxes and takes the spare height, so the rows above stay together.
    g->setRowStretch(7, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    resize(640, 320);
}

QWidget* TF_Comprodu::firstField() const { return fieldBox(QStringLiteral("NOME")); }

// A new record must not inherit the function of the one shown before. That text may have been set
// through setEditText and match no list entry, so both the index and the edit text are cleared.
void TF_Comprodu::included() {
    function_->setEnabled(true);
    function_->setCurrentIndex(-1);
    function_->clearEditText();
}

void TF_Comprodu::altered() { function_->setEnabled(true); }

bool TF_Comprodu::checkBeforeSave() {
    // Whatever the answer to the confirmation, the function is no longer chosen.
    function_->setEnabled(false);
    return true;
}

void TF_Comprodu::beforeCancel() { function_->setEnabled(false); }

// Stores the function by hand, since no field link does it. currentText can still be read although
// checkBeforeSave has disabled the box.
void TF_Comprodu::beforePost() {
    db::Field& f = Query1().fieldByName(QStringLiteral("FUNCAO"));
    QString text = function_->currentText();
    // A size of 0 must skip the cut, because truncate(0) would erase the text. With a size of 10,
    // "AJUDANTE DE SERRA" is stored as "AJUDANTE D".
    if (f.size() > 0)
        text.truncate(f.size());   // a function typed by hand is kept as far as the column holds
    // An empty box is written as null, not as an empty string.
    f.setValue(text.isEmpty() ? QVariant() : QVariant(text));
}

std::unique_ptr<registers::SearchWindow> TF_Comprodu::createSearchWindow() {
    return std::make_unique<TF_Pesqcompro>(this);
}

void TF_Comprodu::searched() { showFunction(); }

// Sets the edit text instead of looking up an index, so a function outside the fixed list is shown
// too. With a closed or empty query the field is not read and the box is blanked.
void TF_Comprodu::showFunction() {
    db::Query& q = Query1();
    function_->setEditText(q.isActive() && !q.isEmpty() ? q.fieldByName(QStringLiteral("FUNCAO")).asString() : QString());
}

TF_Pesqcompro::TF_Pesqcompro(QWidget* owner) : registers::SearchWindow(productionStaffSearch(), owner) {}

#include "moc_U_Comprodu.cpp"
