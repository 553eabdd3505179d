#include "reports/PersonPeriodWindow.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "registers/SearchWindow.h"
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
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      people_(std::make_unique<db::Query>(*transaction_, profile_.personSql)) {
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
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("Edit1"));
    code_->setMaxLength(7);   // CODVEN
    code_->setMaximumWidth(80);
    search_ = new QToolButton(this);
    search_->setObjectName(QStringLiteral("SpeedButton1"));
    search_->setText(QStringLiteral("..."));
    search_->setFocusPolicy(Qt::NoFocus);
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("Label3"));
    QFont bold = name_->font();
    bold.setBold(true);
    name_->setFont(bold);
    print_ = ui::commandButton(this, "BitBtn1", QStringLiteral("&Imprimir"));
    print_->setEnabled(false);
    leave_ = ui::commandButton(this, "BitBtn2", QStringLiteral("&Sair"));

    grid_ = new QGridLayout;
    grid_->addWidget(new QLabel(QStringLiteral("Período:"), this), 0, 0);
    grid_->addWidget(from_, 0, 1);
    grid_->addWidget(new QLabel(QStringLiteral("Até"), this), 0, 2);
    grid_->addWidget(to_, 0, 3);
    grid_->addWidget(new QLabel(profile_.personLabel, this), 1, 0);
    auto* person = new QHBoxLayout;
    person->addWidget(code_);
    person->addWidget(search_);
    person->addWidget(name_, 1);
    grid_->addLayout(person, 1, 1, 1, 4);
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

    connect(code_, &QLineEdit::textEdited, this, [this] { person_.clear(); });
    ui::onExit(code_, [this] { codeExit(); });
    connectGuarded(search_, &QToolButton::clicked, [this] { SpeedButton1Click(); });
    connectGuarded(print_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(leave_, &QPushButton::clicked, [this] { close(); });
}

PersonPeriodWindow::~PersonPeriodWindow() = default;

QString PersonPeriodWindow::personName() const { return name_->text(); }

void PersonPeriodWindow::codeExit() {
    const QString code = code_->text().trimmed();
    if (code.isEmpty())
        return;
    people_->close();
    people_->open();
    bool isNumber = false;
    const int number = code.toInt(&isNumber);
    if (!isNumber || !people_->locate(QStringLiteral("CODIGO"), number)) {
        person_.clear();
        ui::Messages::showMessage(profile_.notFound);
        code_->setFocus();
        return;
    }
    person_ = code;
    name_->setText(people_->value(profile_.nameField).toString());
    print_->setEnabled(true);
    print_->setFocus();
}

void PersonPeriodWindow::SpeedButton1Click() {
    std::unique_ptr<registers::SearchWindow> search = profile_.search(this);
    ui::execModal(*search);
    const QVariantMap row = search->chosenRow();
    if (row.isEmpty())
        return;
    code_->setText(row.value(QStringLiteral("CODIGO")).toString());
    name_->setText(row.value(profile_.nameField).toString());
    person_.clear();   // the lookup accepts it when the user leaves the box
    code_->setFocus();
}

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
    if (needsPerson() && person_.isEmpty())
        return;
    const std::optional<Period> period = typedPeriod(needsPerson());
    if (!period)
        return;
    // Accepting a person again enables it.
    if (needsPerson())
        print_->setEnabled(false);
    print(*period);
}

void PersonPeriodWindow::done(int result) {
    closeData();
    people_->close();
    if (transaction_->isActive())
        transaction_->commit();
    ui::Form::done(result);
}

} // namespace reports
