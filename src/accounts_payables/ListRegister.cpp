/*
 * Sets up the toolbar, navigator and record boxes shared by list-style registers, from a profile
 * that listProfile fills. The constructor arranges the toolbar and puts the box grid first in the
 * body, so what a subclass adds to the body layout comes below it. Adding the print button
 * arranges the toolbar again.
 */
#include "accounts_payables/ListRegister.h"

#include "platform/db/Query.h"
#include "platform/ui/DbNavigator.h"
#include "registers/BoxLayout.h"
#include "registers/FieldEdits.h"

#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace accounts_payables {

registers::RegisterProfile listProfile(const QString& objectName, const QString& caption, const QString& table,
                                       const QString& orderBy, const QString& keyField, const QString& generator) {
    registers::RegisterProfile p;
    p.objectName = objectName;
    p.caption = caption;
    p.table = table;
    p.orderBy = orderBy;
    p.keyField = keyField;
    p.generator = generator;
    p.style = registers::RegisterStyle::List;
    p.recordButtonsFollowState = true;
    p.keys = ui::EnterKeys::Full;
    return p;
}

ListRegister::ListRegister(registers::RegisterProfile profile, QWidget* owner)
    : registers::RegisterFrame(std::move(profile), owner) {
    // The navigator has to exist before arrange, which puts it in the toolbar.
    addNavigator();
    arrange();
    bodyLayout_ = new QVBoxLayout(body());
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    boxes_ = new QGridLayout;
    bodyLayout_->addLayout(boxes_);
}

void ListRegister::arrange() {
    // The null entries mark the breaks between groups of buttons.
    QList<QWidget*> order{bt_inclui(), bt_alterar(), bt_excluir(), nullptr, bt_grava(), bt_cancela(), nullptr};
    if (printButton())
        order << printButton();
    order << bt_sair() << DBNavigator1();
    arrangeToolbar(order);
}

registers::FieldEdit* ListRegister::box(const QString& column) const {
    // Gives null when the column's box is of another kind, so callers must check before using it.
    return qobject_cast<registers::FieldEdit*>(fieldBox(column));
}

void ListRegister::addPrintCommand() {
    addPrintButton(QStringLiteral("BtImprimir"), QStringLiteral("&Imprimir"));
    arrange();
    // The signal below comes with the next change of state, so the button's first state is set
    // here.
    printButton()->setEnabled(true);
    connect(&Query1(), &db::Query::stateChanged, this, [this] { printButton()->setEnabled(!Query1().isEditing()); });
}

void ListRegister::addChartBoxes(const QString& descriptionColumn, bool withCode) {
    QWidget* b = body();
    auto* key = fieldEdit(b, QStringLiteral("CODIGO"));
    key->setMaximumWidth(80);
    setKeyControl(key);
    // With a code box, the caption "CÓDIGO" belongs to that box and the key's own caption stays
    // blank.
    registers::place(boxes_, 0, 0, registers::caption(b, withCode ? QString() : QStringLiteral("CÓDIGO")), key);
    registers::place(boxes_, 0, 2, registers::caption(b, QStringLiteral("DESCRIÇÃO")), fieldEdit(b, descriptionColumn));
    boxes_->setColumnStretch(3, 1);
    if (!withCode)
        return;
    auto* code = fieldEdit(b, QStringLiteral("PLCON"), {}, false);
    code->setMaximumWidth(80);
    // Disabled because the program assigns this code; the user can just read it.
    code->setEnabled(false);
    registers::place(boxes_, 0, 4, registers::caption(b, QStringLiteral("CÓDIGO")), code);
}

} // namespace accounts_payables

#include "moc_ListRegister.cpp"
