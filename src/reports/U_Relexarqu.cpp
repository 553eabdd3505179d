/*
 * Prints either one architect's account or the list of R.T. payable, depending on one tick box.
 * The box decides which inputs are open, whether a person is needed and which branch print takes,
 * so the three have to agree. The account branch runs statement_, shows its opening balance in the
 * window and prints from both; the payable branch first writes and commits its rows.
 */
#include "reports/U_Relexarqu.h"

#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "reports/CommissionStatement.h"
#include "reports/PersonSearches.h"
#include "reports/U_RelRTpg.h"
#include "shell/CommitOrUndo.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

reports::PersonPeriodProfile architectStatement() {
    reports::PersonPeriodProfile p;
    p.objectName = "F_Relexarqu";
    p.caption = QStringLiteral("Extrato do Movimento de Arquiteto");
    p.personLabel = QStringLiteral("Arquiteto:");
    p.person.personSql = QStringLiteral("Select * from ARQUITETO");
    p.person.nameField = QStringLiteral("DESCRICAO");
    p.person.notFound = QStringLiteral("Arquiteto Não Localizado...");
    p.person.search = [](QWidget* owner) { return std::make_unique<TF_Pesqarqui1>(owner); };
    return p;
}

} // namespace

TF_Relexarqu::TF_Relexarqu(QWidget* owner)
    : reports::PersonPeriodWindow(architectStatement(), owner),
      statement_(std::make_unique<reports::CommissionStatement>(transaction(), reports::Ledger::Architects)) {
    payable_ = new QCheckBox(QStringLiteral("Relação de RT a pagar"), this);
    payable_->setObjectName(QStringLiteral("CheckBox1"));
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setMaximumHeight(60);
    memo_->setTabChangesFocus(true);
    opening_ = new TRealEdit(this);
    opening_->setObjectName(QStringLiteral("RealEdit1"));
    opening_->SetFormatSize(QStringLiteral("12.2"));
    opening_->setReadOnly(true);
    grid()->addWidget(payable_, 2, 1, 1, 3);
    grid()->addWidget(new QLabel(QStringLiteral("Saldo Anterior:"), this), 3, 0);
    grid()->addWidget(opening_, 3, 1);
    grid()->addWidget(memo_, 4, 0, 1, 5);
    resize(560, 300);
    connect(payable_, &QCheckBox::toggled, this, [this](bool on) { payableToggled(on); });
}

// Defined here, where CommissionStatement is complete: the header only forward-declares it, and a
// unique_ptr cannot delete an incomplete type.
TF_Relexarqu::~TF_Relexarqu() = default;

bool TF_Relexarqu::needsPerson() const { return !payable_->isChecked(); }

// Ticking closes the architect inputs, which the payable list does not use, and opens BitBtn1 at
// once; unticking reopens them and disables BitBtn1, whatever architect was entered before.
void TF_Relexarqu::payableToggled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{MaskEdit1(), Edit1(), SpeedButton1()})
        w->setEnabled(!on);
    BitBtn1()->setEnabled(on);
}

void TF_Relexarqu::print(const reports::Period& period) {
    // Cleared first, so that the payable list does not leave the balance of an earlier statement
    // on show.
    opening_->SetValue(0);
    if (payable_->isChecked()) {
        // A false result ends the print before any preview. Only the end date is passed on;
        // period.from plays no part in this branch.
        if (!shell::runAndCommit(transaction(), [&] { reports::writeRtPayable(transaction(), period.to); }))
            return;
        TF_RelRTpg(transaction(), period.to).preview(this);
        return;
    }
    statement_->run(person(), period);
    // The report takes the opening balance from the window's box, as the window shows it.
    opening_->SetValue(statement_->opening());
    // The form borrows the statement and reads the balance through this window, so both must stay
    // alive until preview returns.
    reports::StatementPrint form(*statement_, transaction(),
                                 {QStringLiteral("TF_Relexarq1"), QStringLiteral("Extrato de Arquiteto"),
                                  QStringLiteral("Arquiteto:  ") + personName(), QStringLiteral("Saldo Disponivel"),
                                  memo_->toPlainText(), [this] { return opening_->Value(); }});
    form.preview(this);
}

void TF_Relexarqu::closeData() { statement_->close(); }

#include "moc_U_Relexarqu.cpp"
