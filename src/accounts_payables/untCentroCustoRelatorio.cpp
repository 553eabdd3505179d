/*
 * Gathers a period, a date kind, a classification, a level and a set of cost centres, and previews
 * the bills that match. The constructor builds the controls and ties the picker to choice_, which
 * lives only in memory. btnImprimirClick copies the controls into a CostCentreReportFilter, opens
 * the window's own query with it and hands the rows to a BillListing. An invalid date or an empty
 * result ends that path with a warning.
 */
#include "accounts_payables/untCentroCustoRelatorio.h"

#include "accounts_payables/BillListing.h"
#include "accounts_payables/CashPosting.h"
#include "accounts_payables/CostCentrePicker.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Messages.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace accounts_payables;

namespace {


// Creates the buttons and writes each one through the pointer given, so the window's members are
// set as a side effect. The first button starts checked, hence the list must not be empty.
QGroupBox* radioGroup(QWidget* parent, const QString& caption, const char* name,
                      std::initializer_list<std::pair<QRadioButton**, const char*>> buttons) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    auto* l = new QVBoxLayout(group);
    for (const auto& [button, text] : buttons) {
        *button = new QRadioButton(QString::fromUtf8(text), group);
        l->addWidget(*button);
    }
    (*buttons.begin()->first)->setChecked(true);
    return group;
}

} // namespace

TfrmCentroCustoRelatorio::TfrmCentroCustoRelatorio(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("frmCentroCustoRelatorio"));
    setWindowTitle(QStringLiteral("Relatório por Centro de Custo"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    // Created without a statement; openCostCentreReport gets the query to open when the user
    // prints. The form is its parent and deletes it.
    bills_ = new db::Query(DM()->BcoDadosTransaction(), {}, this);
    bills_->setObjectName(QStringLiteral("qrRelatorio"));
    bills_->setReadOnly(true);

    auto* period = new QGroupBox(QStringLiteral("Período do Relatório"), this);
    auto* p = new QHBoxLayout(period);
    edtDataIni = new ui::DateEdit(period);
    edtDataIni->setObjectName(QStringLiteral("edtDataIni"));
    edtDataFim = new ui::DateEdit(period);
    edtDataFim->setObjectName(QStringLiteral("edtDataFim"));
    p->addWidget(edtDataIni);
    p->addWidget(new QLabel(QStringLiteral("até"), period));
    p->addWidget(edtDataFim);
    auto* levelLabel = new QLabel(QStringLiteral("Nível"), this);
    cmbNivel = new QComboBox(this);
    cmbNivel->setObjectName(QStringLiteral("cmbNivel"));
    levelLabel->setBuddy(cmbNivel);
    auto* dates = radioGroup(this, QStringLiteral("  Pesquisa Filtrada e Organizada por   "), "grOrdem",
                             {{&rbLancamento, "Data Lançamento"}, {&rbVencimento, "Data de Vencimento"},
                              {&rbPagamento, "Data de Pagamento"}});
    auto* classes = radioGroup(this, QStringLiteral("  Filtro por Classificação  "), "grClassificacao",
                               {{&rbTodos, "Todos"}, {&rbNormal, "NORMAL"}, {&rbEspecial, "ESPECIAL"}});
    chkPlanoContas = new QCheckBox(QStringLiteral("Totalizar pelo Plano de Contas"), this);
    chkPlanoContas->setObjectName(QStringLiteral("chkPlanoContas"));

    picker = new CostCentrePicker(QStringLiteral("Centro de Custos Selecionados"), this);
    // Adding and removing change only choice_, so nothing is written to the database and the
    // choice ends with the window.
    picker->setSource({[this] { return choice_.centres(); }, [this](const CostCentre& c) { choice_.add(c); },
                       [this](const CostCentre& c) { choice_.remove(c.code); }});

    btnImprimir = ui::commandButton(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnFechar = ui::commandButton(this, "btnFechar", QStringLiteral("&Fechar"));

    auto* top = new QGridLayout;
    top->addWidget(period, 0, 0);
    auto* level = new QHBoxLayout;
    level->addWidget(levelLabel);
    level->addWidget(cmbNivel);
    level->addStretch(1);
    top->addLayout(level, 1, 0);
    top->addWidget(chkPlanoContas, 2, 0);
    // Both radio groups span the three rows taken by the period, the level and the check box on
    // their left.
    top->addWidget(dates, 0, 1, 3, 1);
    top->addWidget(classes, 0, 2, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnImprimir);
    buttons->addWidget(btnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The picker alone has a stretch factor, so it takes the spare height when the window grows.
    layout->addWidget(picker, 1);
    layout->addLayout(buttons);
    resize(780, 520);

    connectGuarded(btnImprimir, &QPushButton::clicked, [this] { btnImprimirClick(); });
    connectGuarded(btnFechar, &QPushButton::clicked, [this] { close(); });
}

// Closed here, while the window's members still exist; the guard keeps an exception from leaving
// the destructor.
TfrmCentroCustoRelatorio::~TfrmCentroCustoRelatorio() {
    ui::runGuarded([this] { bills_->close(); });
}

// Reads the database only when the window is first shown. With no levels the index is -1 and the
// combo's text stays empty.
void TfrmCentroCustoRelatorio::firstShow() {
    cmbNivel->addItems(costCentreLevels(DM()->BcoDadosTransaction()));
    cmbNivel->setCurrentIndex(cmbNivel->count() > 0 ? 0 : -1);
    picker->refresh();
    edtDataIni->setFocus();
}

void TfrmCentroCustoRelatorio::btnImprimirClick() {
    CostCentreReportFilter f;
    f.from = edtDataIni->date();
    f.to = edtDataFim->date();
    // Both dates are needed. The focus goes to the first one that is invalid, so with both wrong
    // it goes to the start date.
    if (!f.from.isValid() || !f.to.isValid()) {
        ui::Messages::warning(refusal::invalidDate);
        (f.from.isValid() ? edtDataFim : edtDataIni)->setFocus();
        return;
    }
    // Entry date is what remains when neither of the other two buttons is checked; the
    // classification below falls back to All in the same way.
    f.dateKind = rbVencimento->isChecked() ? BillDate::Due : rbPagamento->isChecked() ? BillDate::Payment : BillDate::Entry;
    f.classification = rbNormal->isChecked()     ? Classification::Normal
                       : rbEspecial->isChecked() ? Classification::Special
                                                 : Classification::All;
    // An empty combo gives level 0, because toInt returns 0 for text that is not a number.
    f.level = cmbNivel->currentText().toInt();
    for (const CostCentre& c : choice_.centres())
        f.centres << c.code;
    f.byChart = chkPlanoContas->isChecked();
    openCostCentreReport(*bills_, f);
    // Tested after opening, since only the rows found tell whether there is anything to preview.
    if (bills_->isEmpty()) {
        ui::Messages::warning(kListingNoData);
        return;
    }
    // The cost centre comes first in the group fields. With the chart box ticked HIST is added as
    // a second field, so each cost centre is divided further by chart account.
    const ListingGroups groups{f.byChart ? QStringLiteral("CCUDESCRICAO;HIST") : QStringLiteral("CCUDESCRICAO"),
                               QStringLiteral("CCUDESCRICAO"), false};
    // The listing reads bills_ directly, so the query must stay open until preview returns.
    BillListing listing(*bills_, listingPeriod(f.from, f.to, billDateCaption(f.dateKind)), groups,
                        readPrintedCompany(DM()->BcoDadosTransaction()));
    listing.preview(this);
}

#include "moc_untCentroCustoRelatorio.cpp"
