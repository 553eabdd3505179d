/*
 * Runs a report window for one person: a lookup for the person, two dates and a print command that
 * a derived window fills in. The lookup's callbacks drive the command: acceptance enables it, and
 * a print that goes ahead disables it again. The lookup's query reads in the window's own
 * read-committed transaction, which done() commits after the datasets are closed.
 */
#include "reports/PersonPeriodWindow.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports {

PersonPeriodWindow::PersonPeriodWindow(PersonPeriodProfile profile, QWidget* owner)
    : ui::Form(owner),
      profile_(std::move(profile)),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())) {
    setObjectName(QString::fromLatin1(profile_.objectName));
    setWindowTitle(profile_.caption);
    setEnterKeys(ui::EnterKeys::Full);

    from_ = new ui::MaskEdit(this);
    from_->setObjectName(QStringLiteral("MaskEdit1"));
    to_ = new ui::MaskEdit(this);
    to_->setObjectName(QStringLiteral("MaskEdit2"));
    const QString today = dayText(QDate::currentDate());
    for (ui::MaskEdit* box : {from_, to_}) {
        box->setEditMask(QStringLiteral("!99/99/0000;1;_"));
        box->setMaximumWidth(100);
    }
    to_->setText(today);
    if (profile_.startToday)
        from_->setText(today);
    lookup_ = new PersonLookup(this, *transaction_, profile_.person, "Label3");
    // print_ is made a few lines below; the callback runs only when a code is looked up, and by
    // then the pointer is set.
    lookup_->onAccepted = [this] {
        print_->setEnabled(true);
        print_->setFocus();
    };
    lookup_->onRejected = [this] { lookup_->code()->setFocus(); };
    print_ = ui::commandButton(this, "BitBtn1", QStringLiteral("&Imprimir"));
    print_->setEnabled(false);
    leave_ = ui::commandButton(this, "BitBtn2", QStringLiteral("&Sair"));

    grid_ = new QGridLayout;
    grid_->addWidget(new QLabel(QStringLiteral("Período:"), this), 0, 0);
    grid_->addWidget(from_, 0, 1);
    grid_->addWidget(new QLabel(QStringLiteral("Até"), this), 0, 2);
    grid_->addWidget(to_, 0, 3);
    grid_->addWidget(new QLabel(profile_.personLabel, this), 1, 0);
    // The lookup row spans columns 1 to 4, and column 4 takes the spare width so that the name has
    // room.
    grid_->addLayout(lookup_->makeRow(), 1, 1, 1, 4);
    grid_->setColumnStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print_);
    buttons->addWidget(leave_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid_);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(520, 220);

    connectGuarded(print_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(leave_, &QPushButton::clicked, [this] { close(); });
}

PersonPeriodWindow::~PersonPeriodWindow() = default;

QLineEdit* PersonPeriodWindow::Edit1() const { return lookup_->code(); }
QToolButton* PersonPeriodWindow::SpeedButton1() const { return lookup_->searchButton(); }
QLabel* PersonPeriodWindow::Label3() const { return lookup_->name(); }
const QString& PersonPeriodWindow::person() const { return lookup_->accepted(); }
QString PersonPeriodWindow::personName() const { return lookup_->name()->text(); }

// Without withStart, okFrom begins true and the start box is not read, so the period returned has
// a null from and only its end may be used. An incomplete box is never parsed: its flag stays
// false and the message is shown.
std::optional<Period> PersonPeriodWindow::typedPeriod(bool withStart) const {
    bool okFrom = !withStart, okTo = false;
    const QDate from = withStart && from_->isComplete() ? text::parseDate(from_->text(), &okFrom) : QDate();
    const QDate to = to_->isComplete() ? text::parseDate(to_->text(), &okTo) : QDate();
    if (!okFrom || !okTo || (withStart && !from.isValid()) || !to.isValid()) {
        ui::Messages::showMessage(kInvalidPeriod);
        return std::nullopt;
    }
    return Period{from, to};
}

void PersonPeriodWindow::BitBtn1Click() {
    if (needsPerson() && person().isEmpty())
        return;
    // A window that needs no person is asked for no start date either. An invalid period returns
    // before the command is disabled, so the user can correct the dates and print without entering
    // the person again.
    const std::optional<Period> period = typedPeriod(needsPerson());
    if (!period)
        return;
    // Accepting a person again enables it.
    if (needsPerson())
        print_->setEnabled(false);
    print(*period);
}

void PersonPeriodWindow::done(int result) {
    // The datasets close before the transaction they read in is committed, and the commit is
    // skipped when the transaction is not active.
    closeData();
    lookup_->close();
    if (transaction_->isActive())
        transaction_->commit();
    ui::Form::done(result);
}

} // namespace reports
