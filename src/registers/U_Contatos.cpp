/*
 * Describes the contacts register to RegisterFrame and lays out its boxes. Each box is tied to a
 * column, so moving between records needs no extra code here, and the hooks supply just the first
 * box to focus and the search window.
 */
#include "registers/U_Contatos.h"

#include "platform/db/Query.h"
#include "registers/BoxLayout.h"
#include "registers/FieldEdits.h"
#include "registers/U_Pesqconta.h"

#include <QGridLayout>

using registers::caption;
using registers::place;

namespace {

// The key is numbered from GEN_CONTATOS_ID by way of the profile; table, key column and generator
// have to be changed together.
registers::RegisterProfile contactsProfile() {
    registers::RegisterProfile p;
    p.objectName = QStringLiteral("F_Contatos");
    p.caption = QStringLiteral("Manutenção do Cadastro Contatos");
    p.table = QStringLiteral("CONTATOS");
    p.keyField = QStringLiteral("CODIGO");
    p.generator = QStringLiteral("GEN_CONTATOS_ID");
    // Include and alter are open to whoever may open the window; a contact is deleted without any
    // test of its use elsewhere, so only an administrator may do it.
    p.rights.insert(registers::RegisterFrame::Excluir, registers::RegisterRight{0, true, {}, {}});
    p.style = registers::RegisterStyle::Record;
    p.closeAfterDelete = true;
    p.keys = ui::EnterKeys::Full;
    return p;
}

} // namespace

TF_Contatos::TF_Contatos(QWidget* owner) : registers::RegisterFrame(contactsProfile(), owner) {
    addNavigator();
    QWidget* b = body();
    auto* g = new QGridLayout(b);
    placeCodeKey(b, g, QStringLiteral("Código"));
    // Kept in a member because firstField hands this box to the frame.
    name_ = fieldEdit(b, QStringLiteral("NOME"));
    place(g, 1, 0, caption(b, QStringLiteral("Nome")), name_, 5);
    // The eight captions are matched by position, so their order matters. The block starts on row
    // 2 and the next box sits on row 5, which leaves it rows 2 to 4.
    placeAddressBlock(b, g, 2,
                      {QStringLiteral("Endereço"), QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("UF"),
                       QStringLiteral("CEP"), QStringLiteral("Telefone"), QStringLiteral("Celular"),
                       QStringLiteral("E-Mail")});
    place(g, 5, 0, caption(b, QStringLiteral("Obs/Ramo Atividade/Contato")), fieldEdit(b, QStringLiteral("CONTATO")), 5);
    g->setRowStretch(6, 1);
    resize(720, 300);
}

TF_Contatos::~TF_Contatos() = default;

QWidget* TF_Contatos::firstField() const { return name_; }

std::unique_ptr<registers::SearchWindow> TF_Contatos::createSearchWindow() {
    return std::make_unique<TF_Pesqconta>(this);
}

#include "moc_U_Contatos.cpp"
