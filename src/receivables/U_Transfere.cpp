/*
 * Runs the window that moves an amount from one account to another. One query over the accounts
 * serves both sides and the picking grid, and its current row is what they share: a typed code or
 * a double click selects the row, and showAccount copies it to a side. "Incluir" opens an entry,
 * "Gravar" posts it and "Cancelar" drops it, the last two returning to the idle state through
 * resetEntry. The window's own transaction serves the account list, while the posting is handed
 * the database.
 */
#include "receivables/U_Transfere.h"

#include "accounts_payables/CashPosting.h"
#include "accounts_payables/WindowPosting.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "receivables/ReceiptPosting.h"
#include "registers/SearchWindow.h"
#include "shell/AmountBox.h"
#include "shell/CommitOrUndo.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared by the grid and the two balance labels, so a balance looks the same in both places.
const QString kBalanceMask = QStringLiteral("###,###,##0.00");

} // namespace

// Both sides are made before the layout, since addSide places their widgets. The entry is reset at
// the very end, because resetEntry touches fields and buttons that must exist by then.
TF_Transfere::TF_Transfere(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1())),
      contas_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from Contas Order By Conta"))) {
    setObjectName(QStringLiteral("F_Transfere"));
    setWindowTitle(QStringLiteral("Lançamento de Transferências"));
    setEnterKeys(ui::EnterKeys::Full);

    makeSide(from_, QStringLiteral("Da"));
    makeSide(to_, QStringLiteral("Para"));
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setColumns({registers::searchColumn("CONTA", QStringLiteral("CONTA"), 90),
                       registers::searchColumn("BANCO", QStringLiteral("BANCO"), 60),
                       registers::searchColumn("DESCRI", QStringLiteral("DESCRIÇÃO"), 170),
                       registers::withFormat(registers::searchColumn("SALDO", QStringLiteral("SALDO"), 110), kBalanceMask)});
    grid_->setQuery(contas_.get());
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The grid stays hidden until one of the "..." buttons asks for it, and is hidden again after
    // a pick.
    grid_->hide();

    date_ = new ui::DateEdit(this);
    date_->setObjectName(QStringLiteral("EdData"));
    history_ = new QLineEdit(this);
    history_->setObjectName(QStringLiteral("EdHist"));
    history_->setMaxLength(50);
    document_ = new QLineEdit(this);
    document_->setObjectName(QStringLiteral("EdDoc"));
    document_->setMaxLength(10);
    amount_ = new TRealEdit(this);
    amount_->setObjectName(QStringLiteral("EdValor"));
    amount_->SetFormatSize(QStringLiteral("10.2"));
    include_ = new QPushButton(QStringLiteral("&Incluir"), this);
    include_->setObjectName(QStringLiteral("BtIncluir"));
    cancel_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancel_->setObjectName(QStringLiteral("BtCancelar"));
    save_ = new QPushButton(QStringLiteral("&Gravar"), this);
    save_->setObjectName(QStringLiteral("BtGravar"));
    close_ = new QPushButton(QStringLiteral("&Sair"), this);
    close_->setObjectName(QStringLiteral("BtSair"));

    auto* accounts = new QGridLayout;
    // Places one side as a row of the grid layout. The lambda captures by reference, which is
    // sound because it is called only inside the constructor.
    auto addSide = [&](int row, const QString& caption, const AccountSide& side) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(side.code);
        accounts->addWidget(l, row, 0);
        accounts->addWidget(side.code, row, 1);
        accounts->addWidget(side.pick, row, 2);
        accounts->addWidget(side.description, row, 3);
        accounts->addWidget(new QLabel(QStringLiteral("Saldo:"), this), row, 4);
        accounts->addWidget(side.balance, row, 5);
    };
    addSide(0, QStringLiteral("Da Conta:"), from_);
    addSide(1, QStringLiteral("Para Conta:"), to_);
    accounts->setColumnStretch(3, 1);

    auto* entryBox = new QGroupBox(QStringLiteral("Lançamento da transferência."), this);
    auto* entry = new QGridLayout(entryBox);
    auto label = [this](const QString& text, QWidget* buddy) { return ui::buddyLabel(this, text, buddy); };
    entry->addWidget(label(QStringLiteral("Data"), date_), 0, 0);
    entry->addWidget(date_, 0, 1);
    entry->addWidget(label(QStringLiteral("Histórico:"), history_), 1, 0);
    entry->addWidget(history_, 1, 1, 1, 3);
    entry->addWidget(label(QStringLiteral("Doc.:"), document_), 2, 0);
    entry->addWidget(document_, 2, 1);
    entry->addWidget(label(QStringLiteral("Valor:"), amount_), 2, 2, Qt::AlignRight);
    entry->addWidget(amount_, 2, 3);
    entry->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(include_);
    buttons->addWidget(cancel_);
    buttons->addWidget(save_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(accounts);
    layout->addWidget(grid_, 1);
    layout->addWidget(entryBox);
    layout->addLayout(buttons);
    resize(640, 360);

    connect(grid_, &ui::DbGrid::rowDoubleClicked, this, ui::guarded([this] { pickFromGrid(); }));
    connect(include_, &QPushButton::clicked, this, ui::guarded([this] { BtIncluirClick(); }));
    connect(cancel_, &QPushButton::clicked, this, ui::guarded([this] { BtCancelarClick(); }));
    connect(save_, &QPushButton::clicked, this, ui::guarded([this] { BtGravarClick(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    // The window therefore starts with "Incluir" enabled, "Cancelar" and "Gravar" disabled, and an
    // empty entry.
    resetEntry();
}

TF_Transfere::~TF_Transfere() {
    contas_->close();
}

// Creates the widgets of one side and connects them. The prefix goes into the object names: "Da"
// gives EdDaConta, BtDaConta, LbDaDescri and LbDaSaldo.
void TF_Transfere::makeSide(AccountSide& side, const QString& objectPrefix) {
    side.code = new QLineEdit(this);
    side.code->setObjectName(QStringLiteral("Ed%1Conta").arg(objectPrefix));
    side.code->setMaxLength(10);
    side.pick = new QToolButton(this);
    side.pick->setObjectName(QStringLiteral("Bt%1Conta").arg(objectPrefix));
    side.pick->setText(QStringLiteral("..."));
    // Without a focus policy the button does not take the focus when clicked; it stays where it
    // was until the handler gives it to the grid.
    side.pick->setFocusPolicy(Qt::NoFocus);
    side.description = new QLabel(this);
    side.description->setObjectName(QStringLiteral("Lb%1Descri").arg(objectPrefix));
    side.balance = new QLabel(this);
    side.balance->setObjectName(QStringLiteral("Lb%1Saldo").arg(objectPrefix));
    side.balance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    side.balance->setMinimumWidth(100);
    // The side is one of the members from_ and to_, so its address stays valid for the handlers as
    // long as the window lives.
    AccountSide* s = &side;
    ui::onExit(side.code, [this, s] { leaveAccount(*s); });
    connect(side.pick, &QToolButton::clicked, this, ui::guarded([this, s] {
                // Remembers which side asked, as both share the grid and the double click does not
                // tell them apart.
                picking_ = s;
                grid_->show();
                grid_->setFocus();
            }));
}

void TF_Transfere::firstShow() { open(); }

// The accounts stay open from here on, because locating a code, showing a side and picking from
// the grid all read this query.
void TF_Transfere::open() {
    contas_->open();
    // Every transfer of such a user is dated today (the posting holds to it as well).
    date_->setEnabled(!accounts_payables::postingDateFixed());
}

// Runs when a code field is left. An empty field passes without a message, so the user can move on
// and come back. A known code makes its row the current one, which showAccount then reads.
void TF_Transfere::leaveAccount(AccountSide& side) {
    const QString code = side.code->text().trimmed();
    if (code.isEmpty())
        return;
    if (!contas_->locate(QStringLiteral("CONTA"), code)) {
        ui::Messages::showMessage(QStringLiteral("Esta Conta Não Existe"));   // what was typed stays
        return;
    }
    showAccount(side);
}

// The field, description and balance of the accounts' current row.
void TF_Transfere::showAccount(AccountSide& side) {
    // The code is written back as the table holds it, replacing what was typed.
    side.code->setText(contas_->value(QStringLiteral("CONTA")).toString());
    side.description->setText(contas_->value(QStringLiteral("DESCRI")).toString());
    side.balance->setText(text::formatFloat(kBalanceMask, contas_->value(QStringLiteral("SALDO")).toDouble()));
}

// A double click counts only while a side is waiting for an account. The side is forgotten last,
// since it is still needed to fill the labels and to return the focus to its field.
void TF_Transfere::pickFromGrid() {
    if (picking_ == nullptr || contas_->isEmpty())
        return;
    showAccount(*picking_);
    grid_->hide();
    picking_->code->setFocus();
    picking_ = nullptr;
}

// Opens an entry: the buttons change over and the date becomes today, also when the field is
// disabled for a fixed date.
void TF_Transfere::BtIncluirClick() {
    include_->setEnabled(false);
    cancel_->setEnabled(true);
    save_->setEnabled(true);
    date_->setDate(QDate::currentDate());
    // The history is proposed from the codes as they stand now: 10 and 20 give "Transf. da C/ 10
    // P/ C/: 20". It does not follow a later change of account. Two codes of the full 10
    // characters make 14 + 10 + 8 + 10 = 42, within the field's 50.
    history_->setText(QStringLiteral("Transf. da C/ ") + from_.code->text().trimmed() + QStringLiteral(" P/ C/: ") +
                      to_.code->text().trimmed());
    date_->setFocus();
}

void TF_Transfere::BtGravarClick() {
    // A transfer of no money writes two empty rows; one of less than none moves the money the
    // other way under the history of this one.
    const std::optional<double> amount = shell::amountToWrite(
        amount_, QStringLiteral("Informe o valor da transferência: uma transferência de valor zero não é gravada."));
    // Without an amount nothing is posted, and the entry stays open as it was typed.
    if (!amount)
        return;
    // The values are given by position, so they must keep the order of Transfer's fields. The
    // codes are trimmed as in leaveAccount, and the same trimmed codes are the keys to the new
    // balances below.
    const accounts_payables::Transfer transfer{from_.code->text().trimmed(),
                                               to_.code->text().trimmed(),
                                               date_->date(),
                                               *amount,
                                               history_->text(),
                                               document_->text(),
                                               {}};
    // Declared outside the callback, which fills it during the posting, because the balances are
    // needed after postFromWindow has returned. When that call reports failure the method ends
    // there and the entry is kept.
    accounts_payables::CashPostingResult result;
    // Both accounts are checked before anything is written; the transfer is committed here.
    if (!accounts_payables::postFromWindow(
            DM()->IBDatabase1(), {QStringLiteral("transferência"), true},
            accounts_payables::accountStatement(transfer.from, transfer.date),
            [&](db::Transaction& tr) { return result = accounts_payables::CashPosting(tr).transfer(transfer); }))
        return;
    // Running the query again brings the new SALDO values into the grid. The labels are set from
    // the posting's own result, so neither account has to be located again.
    contas_->reopen();
    from_.balance->setText(text::formatFloat(kBalanceMask, result.balances.value(transfer.from)));
    to_.balance->setText(text::formatFloat(kBalanceMask, result.balances.value(transfer.to)));
    // Reached only after a successful posting. Both accounts stay filled in, ready for another
    // transfer between them.
    resetEntry();
}

// Nothing is written before "Gravar", so cancelling only has to clear the fields.
void TF_Transfere::BtCancelarClick() {
    resetEntry();
}

// The idle state, shared by the constructor, "Cancelar" and a successful posting. It clears the
// entry but leaves the two accounts and their labels alone.
void TF_Transfere::resetEntry() {
    include_->setEnabled(true);
    cancel_->setEnabled(false);
    save_->setEnabled(false);
    history_->clear();
    document_->clear();
    // A null date empties the field; "Incluir" fills in today's date again.
    date_->setDate({});
    amount_->SetValue(0);
}

#include "moc_U_Transfere.cpp"
