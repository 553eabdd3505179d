#include "accounts_payables/untCentroCustoSelecao.h"

#include "accounts_payables/CostCentrePicker.h"
#include "platform/ui/Edit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using accounts_payables::CostCentre;

TfrmCentroCustoSelecao::TfrmCentroCustoSelecao(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("frmCentroCustoSelecao"));
    setWindowTitle(QStringLiteral("Escolha do Centro de Custo"));
    picker = new accounts_payables::CostCentrePicker(QStringLiteral("Centro de Custos Definidos"), this);
    picker->setSource({[this] { return choice_.centres(); }, [this](const CostCentre& c) { choice_.add(c); },
                       [this](const CostCentre& c) { choice_.remove(c.code); }});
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

TfrmCentroCustoSelecao::~TfrmCentroCustoSelecao() = default;

void TfrmCentroCustoSelecao::firstShow() {
    picker->refresh();
    picker->edtDescricao->setFocus();
}

#include "moc_untCentroCustoSelecao.cpp"
