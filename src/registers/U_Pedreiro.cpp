/*
 * Maintains the PEDREIRO table through RegisterFrame: a profile sets up the frame, the constructor
 * lays out one box per column, and the overridden hooks supply the first field, the entry date and
 * the search window. The search window takes its own profile, built from the common search by name
 * with a few parts replaced.
 */
#include "registers/U_Pedreiro.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "registers/BoxLayout.h"
#include "registers/FieldEdits.h"
#include "registers/SearchWindow.h"

#include <QDate>
#include <QGridLayout>

namespace {

// Record style shows one mason at a time, so no grid is added in the constructor, and
// closeAfterDelete is set to go with it. Codes come from a named counter here, not from a
// generator as in the patrimony register.
registers::RegisterProfile masonProfile() {
    registers::RegisterProfile p;
    p.objectName = QStringLiteral("F_Pedreiro");
    p.caption = QStringLiteral("Manutenção do Cadastro de Mestres de Obras e Pedreiros");
    p.table = QStringLiteral("PEDREIRO");
    p.keyField = QStringLiteral("CODIGO");
    p.counter = QStringLiteral("PEDREIRO");
    p.includePosition = 91;
    p.alterPosition = 92;
    p.deletePosition = 93;
    p.refusal = QStringLiteral("Usuário Não Atuorizado..., Acesso Negado...");
    p.style = registers::RegisterStyle::Record;
    p.closeAfterDelete = true;
    p.keys = ui::EnterKeys::Full;
    return p;
}

// nameSearch fills in the whole profile first, so the label, edit name and columns must be
// assigned after it or they would be overwritten.
registers::SearchProfile masonSearch() {
    using registers::searchColumn;
    registers::SearchProfile p =
        registers::nameSearch(QStringLiteral("F_Pesqped"), QStringLiteral("Pesquisa de Mestre de Obras / Pedreiro"),
                              QStringLiteral("PEDREIRO"));
    p.label = QStringLiteral("Descrição:");
    p.editName = QStringLiteral("Edit3");
    p.columns = {searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 60), searchColumn("NOME", QStringLiteral("NOME"), 200),
                 searchColumn("TELEFONE", QStringLiteral("TELEFONE"), 100),
                 searchColumn("ENDERECO", QStringLiteral("ENDEREÇO"), 200),
                 searchColumn("CIDADE", QStringLiteral("CIDADE"), 120), searchColumn("UF", QStringLiteral("UF"), 30),
                 searchColumn("DTNAS", QStringLiteral("DT. NASC."), 80),
                 searchColumn("FUNCAO", QStringLiteral("FUNÇÃO"), 120)};
    return p;
}

} // namespace

TF_Pedreiro::TF_Pedreiro(QWidget* owner) : registers::RegisterFrame(masonProfile(), owner) {
    addNavigator();
    QWidget* b = body();
    auto* g = new QGridLayout(b);
    placeCodeKey(b, g, QStringLiteral("Código"));
    // The entry date is written by the include: never typed.
    auto* entry = fieldDateEdit(b, QStringLiteral("DTLAN"), false);
    // Disabling the control keeps the user out, but does not stop included from setting the field
    // through the query.
    entry->setEnabled(false);
    registers::place(g, 0, 2, registers::caption(b, QStringLiteral("Data")), entry);
    registers::place(g, 1, 0, registers::caption(b, QStringLiteral("Nome")), fieldEdit(b, QStringLiteral("NOME")), 3);
    registers::place(g, 2, 0, registers::caption(b, QStringLiteral("Função")), fieldEdit(b, QStringLiteral("FUNCAO")), 3);
    registers::place(g, 3, 0, registers::caption(b, QStringLiteral("Endereço")), fieldEdit(b, QStringLiteral("ENDERECO")), 3);
    registers::place(g, 4, 0, registers::caption(b, QStringLiteral("Cidade")), fieldEdit(b, QStringLiteral("CIDADE")));
    auto* uf = fieldEdit(b, QStringLiteral("UF"));
    uf->setMaximumWidth(40);
    registers::place(g, 4, 2, registers::caption(b, QStringLiteral("UF")), uf);
    registers::place(g, 5, 0, registers::caption(b, QStringLiteral("Telefone")), fieldEdit(b, QStringLiteral("TELEFONE")));
    registers::place(g, 6, 0, registers::caption(b, QStringLiteral("Data de Nascimento")),
                     fieldDateEdit(b, QStringLiteral("DTNAS")));
    // Row 7 lies just below the last one used and takes the spare height, which keeps the fields
    // together at the top. A field added there means moving this stretch down.
    g->setRowStretch(7, 1);
    g->setColumnStretch(1, 1);
    resize(620, 330);
}

QWidget* TF_Pedreiro::firstField() const { return fieldBox(QStringLiteral("NOME")); }

// Runs for a new row only, so altering a mason later leaves the original entry date in place.
void TF_Pedreiro::included() { Query1().fieldByName(QStringLiteral("DTLAN")).setValue(QDate::currentDate()); }

std::unique_ptr<registers::SearchWindow> TF_Pedreiro::createSearchWindow() { return std::make_unique<TF_Pesqped>(this); }

TF_Pesqped::TF_Pesqped(QWidget* owner) : registers::SearchWindow(masonSearch(), owner) {}

#include "moc_U_Pedreiro.cpp"
