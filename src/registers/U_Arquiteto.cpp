/*
 * Builds the architect register on top of RegisterFrame, which receives the table, key and
 * generator through a profile and calls back into the overrides here. The person type steers the
 * number box: leaving the type box picks the mask, and leaving the number box has the number
 * accepted as CPF or CNPJ. Both exit handlers act only while the query is editing, because a box
 * also loses the focus when editing ends.
 */
#include "registers/U_Arquiteto.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldLink.h"
#include "registers/BoxLayout.h"
#include "registers/FieldEdits.h"
#include "registers/RegistryNumber.h"
#include "registers/RegistryNumberBox.h"
#include "registers/U_Pesqarq.h"

#include <QGridLayout>
#include <QVBoxLayout>

using registers::caption;
using registers::place;

namespace {

registers::RegisterProfile architectProfile() {
    registers::RegisterProfile p;
    p.objectName = QStringLiteral("F_Arquiteto");
    p.caption = QStringLiteral("Manutenção do Cadastro de Arquitetos");
    p.table = QStringLiteral("ARQUITETO");
    p.keyField = QStringLiteral("CODIGO");
    p.generator = QStringLiteral("GEN_ARQUITETO_ID");
    p.includePosition = 45;
    p.alterPosition = 46;
    p.deletePosition = 47;
    p.style = registers::RegisterStyle::Record;
    p.closeAfterDelete = true;
    p.keys = ui::EnterKeys::Full;
    return p;
}

} // namespace

// The base is built from the profile first, since Query1() and body() are used straight away. The
// exit and Escape handlers are connected last, when type_ and number_ both exist.
TF_Arquiteto::TF_Arquiteto(QWidget* owner) : registers::RegisterFrame(architectProfile(), owner) {
    Query1().fieldByName(QStringLiteral("DESCRICAO")).setDisplayLabel(QStringLiteral("Nome"));
    QWidget* b = body();
    auto* g = new QGridLayout(b);
    placeCodeKey(b, g, QStringLiteral("Código:"));
    type_ = fieldEdit(b, QStringLiteral("TIPO"));
    type_->setMaximumWidth(40);
    place(g, 0, 2, caption(b, QStringLiteral("1=Fisica - 2=Juridica")), type_);
    number_ = fieldEdit(b, QStringLiteral("CPF"));
    place(g, 0, 4, caption(b, QStringLiteral("CPF/CNPJ:")), number_);
    place(g, 1, 0, caption(b, QStringLiteral("Nome:")), fieldEdit(b, QStringLiteral("DESCRICAO")), 3);
    place(g, 1, 4, caption(b, QStringLiteral("Dt. Nasc.:")), fieldDateEdit(b, QStringLiteral("DTNAS")));
    // The address block starts at row 2 and the bank boxes go on at row 5, so it has rows 2 to 4
    // to itself.
    placeAddressBlock(b, g, 2,
                      {QStringLiteral("Endereço:"), QStringLiteral("Bairro:"), QStringLiteral("Cidade:"),
                       QStringLiteral("UF:"), QStringLiteral("CEP:"), QStringLiteral("Telefone:"),
                       QStringLiteral("Celular:"), QStringLiteral("E-mail:")});
    place(g, 5, 0, caption(b, QStringLiteral("Banco:")), fieldEdit(b, QStringLiteral("BANCO")));
    place(g, 5, 2, caption(b, QStringLiteral("Agência:")), fieldEdit(b, QStringLiteral("AGENCIA")));
    place(g, 5, 4, caption(b, QStringLiteral("Conta:")), fieldEdit(b, QStringLiteral("CONTA")));
    place(g, 6, 0, caption(b, QStringLiteral("Favorecido:")), fieldEdit(b, QStringLiteral("FAVORECIDO")), 5);
    // The empty row below the last boxes takes the spare height, which keeps the boxes together at
    // the top.
    g->setRowStretch(7, 1);
    resize(760, 330);

    connectGuarded(type_, &registers::FieldEdit::exited, [this] { typeExit(); });
    connectGuarded(number_, &registers::FieldEdit::exited, [this] { numberExit(); });
    connectGuarded(number_, &registers::FieldEdit::escapePressed,
                   [this] { registers::blankOnEscape(number_, Query1(), QStringLiteral("CPF")); });
}

TF_Arquiteto::~TF_Arquiteto() = default;

QWidget* TF_Arquiteto::firstField() const { return type_; }

// The number box needs a mask before any type has been entered; it starts as CPF and typeExit()
// changes it.
void TF_Arquiteto::started() { number_->setEditMask(registers::cpfMask); }

void TF_Arquiteto::typeExit() {
    if (!Query1().isEditing())
        return;   // left because the editing ended
    // An empty result means that the type was not accepted; the mask then stays as it was.
    const QString type = registers::acceptPersonType(type_);
    if (type.isEmpty())
        return;
    number_->setEditMask(type == QLatin1String("1") ? registers::cpfMask : registers::cnpjMask);
    // The number is shown again from the row through the new mask.
    if (number_->link().onShow)
        number_->link().onShow();
}

// The frame's question is whether the save may go on, so the refusal is negated.
bool TF_Arquiteto::checkBeforeSave() { return !registers::refuseEmptyPersonType(type_); }

void TF_Arquiteto::numberExit() {
    if (!Query1().isEditing())
        return;
    const QString type = type_->text().trimmed();
    const QString number = number_->text();
    db::Field& column = Query1().fieldByName(QStringLiteral("CPF"));
    // For a person, a blank in the first position means that no number was typed, so nothing is
    // checked and the box can be left. The last argument tells a CPF (true) from a CNPJ (false).
    if (type == QLatin1String("1") && !number.startsWith(QLatin1Char(' ')))
        registers::acceptRegistryNumber(number_, column, true);
    else if (type == QLatin1String("2") && !number.isEmpty())
        registers::acceptRegistryNumber(number_, column, false);
}

std::unique_ptr<registers::SearchWindow> TF_Arquiteto::createSearchWindow() {
    return std::make_unique<TF_Pesqarq>(this);
}

#include "moc_U_Arquiteto.cpp"
