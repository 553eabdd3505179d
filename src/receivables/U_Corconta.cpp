/*
 * Recomputes the balances of the accounts in Contas and reports which ones changed. The window's
 * own transaction only feeds the two grids, accounts and cash rows; the correction runs in a
 * separate one through correctBalances. While it works, callbacks move the two bars and show the
 * cash rows of the account in hand. After success the accounts are read again and the report lists
 * each change, or says that none was needed.
 */
#include "receivables/U_Corconta.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgressGauge.h"
#include "receivables/BalanceCorrection.h"
#include "registers/SearchWindow.h"
#include "shell/CommitOrUndo.h"
#include "shell/UnansweredCommit.h"
#include "shell/U_DM.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by the grids' money columns and the report lines, so amounts look the same in both.
const QString kAmountMask = QStringLiteral("###,###,##0.00");

// A rise gets an explicit plus: from 100 to 150.5 the difference 50.5 is written with "+" before
// it. For a fall or no difference nothing is added. The texts go in through a single arg() call,
// so a percent sign inside an account code is not taken for a place marker.
QString changeLine(const receivables::BalanceChange& change) {
    const double difference = change.after - change.before;
    return QStringLiteral("Conta %1: de %2 para %3 (%4%5)")
        .arg(change.conta, text::formatFloat(kAmountMask, change.before), text::formatFloat(kAmountMask, change.after),
             difference > 0 ? QStringLiteral("+") : QString(), text::formatFloat(kAmountMask, difference));
}

} // namespace

TF_Corconta::TF_Corconta(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1())),
      contas_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from Contas Order By Conta"))),
      caixa_(std::make_unique<db::Query>(*transaction_,
                                         QStringLiteral("Select * from Caixa Where CONTA = :CONTA Order By Codigo"))) {
    setObjectName(QStringLiteral("F_Corconta"));
    setWindowTitle(QStringLiteral("Utilitário Para Correção de Saldo das Contas."));

    accountsGrid_ = new ui::DbGrid(this);
    accountsGrid_->setObjectName(QStringLiteral("DBGrid1"));
    accountsGrid_->setColumns({registers::searchColumn("CONTA", QStringLiteral("CONTA"), 90),
                               registers::searchColumn("BANCO", QStringLiteral("BANCO"), 60),
                               registers::searchColumn("DESCRI", QStringLiteral("DESCRIÇÃO"), 170),
                               registers::withFormat(registers::searchColumn("SALDO", QStringLiteral("SALDO"), 110), kAmountMask)});
    accountsGrid_->setQuery(contas_.get());
    accountsGrid_->horizontalHeader()->setStretchLastSection(true);
    cashGrid_ = new ui::DbGrid(this);
    cashGrid_->setObjectName(QStringLiteral("DBGrid2"));
    cashGrid_->setColumns({registers::searchColumn("BANCO", QStringLiteral("BANCO"), 60),
                           registers::searchColumn("CONTA", QStringLiteral("CONTA"), 90),
                           registers::searchColumn("RECUR", QStringLiteral("RECURSO"), 150),
                           registers::withFormat(registers::searchColumn("DEBIT", QStringLiteral("DÉBITO"), 100), kAmountMask),
                           registers::withFormat(registers::searchColumn("CREDI", QStringLiteral("CRÉDITO"), 100), kAmountMask)});
    cashGrid_->setQuery(caixa_.get());
    cashGrid_->horizontalHeader()->setStretchLastSection(true);
    accountsBar_ = new ui::ProgressGauge(this);
    accountsBar_->setObjectName(QStringLiteral("Gauge1"));
    rowsBar_ = new ui::ProgressGauge(this);
    rowsBar_->setObjectName(QStringLiteral("Gauge2"));
    report_ = new QPlainTextEdit(this);
    report_->setObjectName(QStringLiteral("Memo1"));
    report_->setReadOnly(true);
    report_->setMaximumHeight(90);
    process_ = new QPushButton(QStringLiteral("&Processar"), this);
    process_->setObjectName(QStringLiteral("BitBtn1"));
    close_ = new QPushButton(QStringLiteral("&Sair"), this);
    close_->setObjectName(QStringLiteral("BitBtn2"));

    auto* grids = new QHBoxLayout;
    grids->addWidget(accountsGrid_, 1);
    grids->addWidget(cashGrid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(process_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addWidget(accountsBar_);
    layout->addWidget(rowsBar_);
    layout->addWidget(report_);
    layout->addLayout(buttons);
    resize(900, 480);

    connect(process_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

// Both queries run in transaction_, so they are closed while it still exists.
TF_Corconta::~TF_Corconta() {
    caixa_->close();
    contas_->close();
}

void TF_Corconta::firstShow() {
    contas_->open();
    // The statement has a parameter that must be set before opening, though no account is chosen
    // yet. The cash grid does not follow the accounts grid's cursor; accountOpened supplies the
    // account during a run.
    caixa_->setParam(QStringLiteral("CONTA"), QString());
    caixa_->open();
}

// The callbacks hold references to locals of this method, which is sound because they are used
// only during the correction call below. The report is emptied first, so a failed run leaves no
// result of an earlier one on screen.
void TF_Corconta::BitBtn1Click() {
    report_->clear();
    QList<receivables::BalanceChange> changes;
    ui::LongTask task(accountsBar_);
    receivables::CorrectionProgress progress;
    // Sets the accounts bar back to zero before giving the total, so a count that starts again
    // does not add to the old one.
    progress.started = [&](int accounts) {
        accountsBar_->setValue(0);
        task.setTotal(accounts);
    };
    progress.accountOpened = [&](const QString& conta, int rows) {
        // The query has to be closed to take another account. It reads through the window's own
        // transaction, apart from the one doing the correction.
        caixa_->close();
        caixa_->setParam(QStringLiteral("CONTA"), conta);
        caixa_->open();
        // The rows are added up by the database; the bar tells the account's rows as taken.
        rowsBar_->setRange(0, qMax(rows, 1));
        // The bar jumps straight to full: 25 rows show as 25 of 25. An account without rows is
        // shown as 1 of 1, since qMax keeps the range from being 0 to 0.
        rowsBar_->setValue(qMax(rows, 1));
    };
    progress.accountDone = [&] { task.step(); };
    try {
        // It draws no key to look for: a commit whose answer was lost names what to look at.
        shell::commitTellingLoss(
            [&] {
                accounts_payables::postInOwnTransaction(DM()->IBDatabase1(), [&](db::Transaction& tr) {
                    // Assigned, not appended, so if the function runs again the report holds the
                    // changes of the last run only.
                    changes = receivables::correctBalances(tr, progress);
                });
            },
            DM()->IBDatabase1(), {QStringLiteral("correção dos saldos"), true}, [] { return std::nullopt; },
            QStringLiteral("os saldos das contas em %1").arg(windowTitle()));
    } catch (const db::Error& e) {
        // Our own text when other workstations kept an account busy or the connection fell; the
        // standard one otherwise.
        ui::Messages::showMessage(e.isLockConflict() || e.isConnectionLost() ? e.message() : shell::kWriteFailed);
        // Leaves before the accounts are re-read and the report is written, so no corrected
        // balance is announced after a failure.
        return;
    }
    // The new balances were written by the other transaction, so the accounts grid shows them only
    // after reading again.
    contas_->reopen();
    QStringList lines;
    for (const auto& change : changes)
        lines << changeLine(change);
    // An empty list is a normal success: every balance already agreed, and the report says so
    // instead of staying blank.
    report_->setPlainText(lines.isEmpty() ? QStringLiteral("Nenhum saldo precisou de correção.")
                                          : QStringLiteral("Saldos corrigidos:\n") + lines.join(QLatin1Char('\n')));
}

#include "moc_U_Corconta.cpp"
