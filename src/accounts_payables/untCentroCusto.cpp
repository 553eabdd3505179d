/*
 * Keeps the search of the cost centre register by rewriting two lines of a statement that the data
 * module owns. setSearchLines fills the level and order lines from the controls, and the
 * destructor puts neutral text back, because the query outlives the window. The level list is read
 * from the database on first show and again after each data dialog.
 */
#include "accounts_payables/untCentroCusto.h"

#include "accounts_payables/CostCentres.h"
#include "accounts_payables/untCentroCustoDados.h"
#include "platform/db/Query.h"
#include "platform/ui/Guarded.h"
#include "shell/U_DM.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace {

// Lines of the data module's qrCentroCusto that the search replaces.
constexpr int kLevelLine = 3;
constexpr int kOrderLine = 5;
const QString kLevelAndDescription = QStringLiteral("order by ccuNivel, ccuDescricao");

} // namespace

TfrmCentroCusto::TfrmCentroCusto(QWidget* owner)
    : CostCentreRegister({QStringLiteral("frmCentroCusto"), QStringLiteral("Cadastro de Centro de Custos"), 1,
                          QStringLiteral("Centro de Custo usado em Lançamento, não é possível Excluir..."),
                          QStringLiteral("Deseja realmente Excluir essa Conta?")},
                         *DM()->qrCentroCusto, owner) {
    chkNivel = new QCheckBox(QStringLiteral("Nível"), this);
    chkNivel->setObjectName(QStringLiteral("chkNivel"));
    cmbNivel = new QComboBox(this);
    cmbNivel->setObjectName(QStringLiteral("cmbNivel"));
    auto* order = new QGroupBox(QStringLiteral("  Ordenar por   "), this);
    order->setObjectName(QStringLiteral("grOrdem"));
    auto* o = new QHBoxLayout(order);
    rbNivelDescricao = new QRadioButton(QStringLiteral("Nível + Descrição"), order);
    rbNivelDescricao->setObjectName(QStringLiteral("rbNivelDescricao"));
    rbDescricao = new QRadioButton(QStringLiteral("Descrição"), order);
    rbDescricao->setObjectName(QStringLiteral("rbDescricao"));
    // Starts on the same order that kLevelAndDescription gives, so the first search agrees with
    // the button shown.
    rbNivelDescricao->setChecked(true);
    o->addWidget(rbNivelDescricao);
    o->addWidget(rbDescricao);
    addSearchControl(chkNivel);
    addSearchControl(cmbNivel);
    addSearchControl(order);
}

// The blank level line also drops :xNivel, so the next user of the query is not left with a
// parameter to fill. The work is guarded because an exception leaving a destructor would end the
// program.
TfrmCentroCusto::~TfrmCentroCusto() {
    ui::runGuarded([] {
        db::Query& q = *DM()->qrCentroCusto;
        q.close();
        q.sql()[kLevelLine] = QStringLiteral(" ");
        q.sql()[kOrderLine] = kLevelAndDescription;
    });
}

// Selects the first level, or -1 when there are none; the empty text that follows makes
// setSearchLines ignore the level filter.
void TfrmCentroCusto::fillLevels() {
    cmbNivel->clear();
    cmbNivel->addItems(accounts_payables::costCentreLevels(DM()->BcoDadosTransaction()));
    cmbNivel->setCurrentIndex(cmbNivel->count() > 0 ? 0 : -1);
}

void TfrmCentroCusto::firstShow() {
    fillLevels();
    CostCentreRegister::firstShow();
}

void TfrmCentroCusto::setSearchLines() {
    db::Query& q = rows();
    // A ticked box without a level to choose counts as no filter.
    const bool oneLevel = chkNivel->isChecked() && !cmbNivel->currentText().isEmpty();
    q.sql()[kLevelLine] = oneLevel ? QStringLiteral("  and ccuNivel = :xNivel") : QString();
    // The parameter exists only while its line is in the statement, so it is set after the line
    // and only then. With "2" chosen, the search keeps rows whose ccuNivel is 2.
    if (oneLevel)
        q.setParam(QStringLiteral("xNivel"), cmbNivel->currentText().toInt());
    q.sql()[kOrderLine] = rbDescricao->isChecked() ? QStringLiteral(" order by ccuDescricao") : kLevelAndDescription;
}

// The dialog may have brought in a new level or changed one, so the list is read again and the
// selection returns to its first entry.
void TfrmCentroCusto::dataDialogClosed() {
    fillLevels();
}

void TfrmCentroCusto::showData(bool editable) {
    TfrmCentroCustoDados data(editable, this);
    data.showModal();
}

#include "moc_untCentroCusto.cpp"
