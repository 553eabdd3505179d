/*
 * Shows the form for one manual movement on an account and posts it. The kind passed to the
 * constructor supplies the texts, the chart query and the posting, so one window serves several
 * sorts of entry. Opening it loads the accounts and chart items, and choosing both enables the
 * confirm button. BitBtn1Click then checks the amount, asks the question, gathers a ManualEntry
 * and hands it to postFromWindow; the boxes are cleared for the next entry once that succeeds.
 */
#include "accounts_payables/ManualEntryWindow.h"

#include "accounts_payables/CashPosting.h"
#include "accounts_payables/WindowPosting.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "shell/AmountBox.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts_payables {

ManualEntryWindow::ManualEntryWindow(const ManualEntryKind& kind, QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1())),
      contas_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from Contas Order By Conta"))),
      chart_(std::make_unique<db::Query>(*transaction_, kind.chartQuery)),
      question_(kind.question),
      noAmount_(kind.noAmount),
      posting_(kind.posting) {
    setObjectName(kind.objectName);
    setWindowTitle(kind.title);
    setEnterKeys(ui::EnterKeys::EnterOnly);

    account_ = new ui::DbLookupComboBox(this);
    account_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    account_->setListSource(contas_.get(), QStringLiteral("CONTA"), QStringLiteral("CONTA"));
    accountName_ = new QLabel(this);
    item_ = new ui::DbLookupComboBox(this);
    item_->setObjectName(QStringLiteral("DBLookupComboBox2"));
    // The list is keyed by description, not by code, so the chart code has to be read from the
    // current row of chart_ when posting.
    item_->setListSource(chart_.get(), QStringLiteral("DESCRI"), QStringLiteral("DESCRI"));
    date_ = new ui::DateEdit(this);
    date_->setObjectName(QStringLiteral("DateEdit1"));
    amount_ = new TRealEdit(this);
    amount_->setObjectName(QStringLiteral("RealEdit1"));
    amount_->SetFormatSize(QStringLiteral("10.2"));
    history_ = new QLineEdit(this);
    history_->setObjectName(QStringLiteral("Edit1"));
    history_->setMaxLength(50);
    document_ = new QLineEdit(this);
    document_->setObjectName(QStringLiteral("Edit2"));
    document_->setMaxLength(10);
    confirm_ = new QPushButton(QStringLiteral("&Confirma"), this);
    confirm_->setObjectName(QStringLiteral("BitBtn1"));
    // Stays disabled until followChoices finds both an account and a chart item chosen.
    confirm_->setEnabled(false);
    close_ = new QPushButton(QStringLiteral("&Sair"), this);
    close_->setObjectName(QStringLiteral("BitBtn2"));

    auto* grid = new QGridLayout;
    auto label = [this](const QString& text, QWidget* buddy) { return ui::buddyLabel(this, text, buddy); };
    grid->addWidget(label(QStringLiteral("Conta:"), account_), 0, 0);
    grid->addWidget(account_, 0, 1);
    grid->addWidget(accountName_, 0, 2, 1, 2);
    grid->addWidget(label(kind.chartLabel, item_), 1, 0);
    grid->addWidget(item_, 1, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Data:"), date_), 2, 0);
    grid->addWidget(date_, 2, 1);
    grid->addWidget(label(QStringLiteral("Valor:"), amount_), 2, 2, Qt::AlignRight);
    grid->addWidget(amount_, 2, 3);
    grid->addWidget(label(QStringLiteral("Histórico"), history_), 3, 0);
    grid->addWidget(history_, 3, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Doc.:"), document_), 4, 0);
    grid->addWidget(document_, 4, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirm_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(520, 250);

    connect(account_, &ui::DbLookupComboBox::keyChosen, this, [this] { followChoices(); });
    connect(item_, &ui::DbLookupComboBox::keyChosen, this, [this] { followChoices(); });
    // The guarded wrapper belongs on this button because its handler works with the database;
    // closing needs no such wrapper.
    connect(confirm_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

ManualEntryWindow::~ManualEntryWindow() {
    contas_->close();
    chart_->close();
}

void ManualEntryWindow::firstShow() { open(); }

void ManualEntryWindow::open() {
    // Both lists are opened before the keys are emptied, so the window starts with nothing chosen
    // whatever row the datasets stand on.
    contas_->open();
    chart_->open();
    account_->setKeyValue({});
    item_->setKeyValue({});
    date_->setDate(QDate::currentDate());
    // Every entry of such a user is dated today (the posting holds to it as well).
    date_->setEnabled(!postingDateFixed());
}

// Runs after either choice and after clearing, so the account name and the confirm button are set
// in one place. The name comes from the current row of contas_, which therefore has to be the row
// of the chosen account.
void ManualEntryWindow::followChoices() {
    const bool accountChosen = !account_->keyValue().isNull();
    accountName_->setText(accountChosen ? contas_->value(QStringLiteral("DESCRI")).toString() : QString());
    confirm_->setEnabled(accountChosen && !item_->keyValue().isNull());
}

void ManualEntryWindow::clearForNextEntry() {
    account_->setKeyValue({});
    item_->setKeyValue({});
    amount_->SetValue(0);
    date_->setDate(QDate::currentDate());
    history_->clear();
    document_->clear();
    // Comes last, so the name is blanked and the button disabled for the emptied boxes; the same
    // entry can't be confirmed twice by a second click.
    followChoices();
}

void ManualEntryWindow::BitBtn1Click() {
    // Repeats the condition that enables the button, so the handler keeps to it however it is
    // called.
    if (account_->keyValue().isNull() || item_->keyValue().isNull())
        return;
    // A movement of no money would only put an empty line into the cash book and the lists; a
    // credit or debit below zero would move the account the other way under the entry's name.
    const std::optional<double> amount = shell::amountToWrite(amount_, noAmount_);
    // The amount is tested first, so the user is not asked to confirm an entry that has no amount
    // to write.
    if (!amount || !ui::Messages::confirm(question_))
        return;
    // The values are set by position, so their order must match the members of ManualEntry. They
    // are gathered before posting starts, so the callback works on this copy and not on the boxes.
    const ManualEntry entry{account_->keyValue().toString(),
                            date_->date(),
                            *amount,
                            chart_->value(QStringLiteral("PLCON")).toString(),
                            chart_->value(QStringLiteral("DESCRI")).toString(),
                            history_->text(),
                            document_->text()};
    // The callback posts in the transaction it is handed, not in the window's own transaction_,
    // which serves the two lists. On false the method returns before clearing, so what the user
    // typed stays in the boxes for another try.
    if (!postFromWindow(
            DM()->IBDatabase1(), {posting_}, accountStatement(entry.conta, entry.date), [&](db::Transaction& tr) {
                CashPosting posting(tr);
                return post(posting, entry);
            }))
        return;
    clearForNextEntry();
}

} // namespace accounts_payables

#include "moc_ManualEntryWindow.cpp"
