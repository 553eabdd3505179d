#include "accounts_payables/untCentroCustoEscolha.h"

#include "accounts_payables/CashPosting.h"
#include "accounts_payables/CostCentrePicker.h"
#include "platform/db/Error.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "shell/U_DM.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace accounts_payables;

namespace {

// One change of the bill's links, committed by itself; a refusal or a failure is told and
// nothing is kept.
void change(const std::function<void(db::Transaction&)>& write) {
    try {
        postInOwnTransaction(DM()->BcoDados(), write);
    } catch (const CashPostingRefusal& r) {
        ui::Messages::warning(r.text());
    } catch (const db::Error&) {
        ui::Messages::warning(shell::kWriteFailed);
    }
}

} // namespace

TfrmCentroCustoEscolha::TfrmCentroCustoEscolha(int bill, QWidget* owner) : ui::Form(owner), bill_(bill) {
    setObjectName(QStringLiteral("frmCentroCustoEscolha"));
    setWindowTitle(QStringLiteral("Escolha do Centro de Custo"));
    picker = new CostCentrePicker(QStringLiteral("Centro de Custos Definidos"), this);
    picker->setSource({[this] { return billCostCentres(DM()->BcoDadosTransaction(), bill_); },
                       [this](const CostCentre& c) {
                           change([&](db::Transaction& tr) { addBillCostCentre(tr, bill_, c); });
                       },
                       [this](const CostCentre& c) {
                           change([&](db::Transaction& tr) { removeBillCostCentre(tr, bill_, c.code); });
                       }});
    btnFechar = ui::commandButton(this, "btnFechar", QStringLiteral("&Fechar"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picker, 1);
    layout->addLayout(buttons);
    resize(720, 400);
    connectGuarded(btnFechar, &QPushButton::clicked, [this] { close(); });
}

TfrmCentroCustoEscolha::~TfrmCentroCustoEscolha() = default;

void TfrmCentroCustoEscolha::firstShow() {
    picker->refresh();
    picker->edtDescricao->setFocus();
}

#include "moc_untCentroCustoEscolha.cpp"
