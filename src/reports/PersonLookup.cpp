/*
 * Turns a typed code into an accepted person for the form that owns it. Typing only clears the
 * accepted code; leaving the box looks the code up, and accepted_ is set to a person there and
 * nowhere else. The search fills in the code and name but accepts no one, so both ways end in
 * codeExit(), which reports through the callbacks.
 */
#include "reports/PersonLookup.h"

#include "platform/db/Query.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "registers/SearchWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace reports {

// The query takes its text from profile_, already moved in, so profile_ must stay declared before
// people_.
PersonLookup::PersonLookup(QWidget* form, db::Transaction& transaction, PersonLookupProfile profile, const char* nameObject)
    : QObject(form),
      profile_(std::move(profile)),
      form_(form),
      people_(std::make_unique<db::Query>(transaction, profile_.personSql)) {
    code_ = new QLineEdit(form);
    code_->setObjectName(QStringLiteral("Edit1"));
    code_->setMaxLength(7);   // CODVEN
    code_->setMaximumWidth(80);
    search_ = new QToolButton(form);
    search_->setObjectName(QStringLiteral("SpeedButton1"));
    search_->setText(QStringLiteral("..."));
    // Without focus of its own the button can be clicked while the code box keeps the focus, so
    // the click itself does not count as leaving the box.
    search_->setFocusPolicy(Qt::NoFocus);
    name_ = new QLabel(form);
    name_->setObjectName(QString::fromLatin1(nameObject));
    QFont bold = name_->font();
    bold.setBold(true);
    name_->setFont(bold);
    // textEdited comes from typing and not from setText(), which is why clear() and search() empty
    // accepted_ themselves.
    connect(code_, &QLineEdit::textEdited, this, [this] { accepted_.clear(); });
    ui::onExit(code_, [this] { codeExit(); });
    connect(search_, &QToolButton::clicked, this, ui::guarded([this] { search(); }));
}

PersonLookup::~PersonLookup() = default;

QHBoxLayout* PersonLookup::makeRow() const {
    auto* row = new QHBoxLayout;
    row->addWidget(code_);
    row->addWidget(search_);
    row->addWidget(name_, 1);
    return row;
}

void PersonLookup::clear() {
    code_->clear();
    name_->clear();
    accepted_.clear();
}

void PersonLookup::close() { people_->close(); }

void PersonLookup::codeExit() {
    const QString code = code_->text().trimmed();
    if (code.isEmpty())
        return;
    people_->close();
    people_->open();
    bool isNumber = false;
    const int number = code.toInt(&isNumber);
    // Text such as "12a" fails toInt() and goes straight to the refusal, without a search in the
    // register.
    if (!isNumber || !people_->locate(QStringLiteral("CODIGO"), number)) {
        accepted_.clear();
        ui::Messages::showMessage(profile_.notFound);
        if (onRejected)
            onRejected();
        return;
    }
    name_->setText(people_->value(profile_.nameField).toString());
    // The register's code, the number typed: "07" is the person 7, written and looked for as 7.
    accepted_ = QString::number(number);
    if (onAccepted)
        onAccepted();
}

void PersonLookup::search() {
    std::unique_ptr<registers::SearchWindow> window = profile_.search(form_);
    ui::execModal(*window);
    const QVariantMap row = window->chosenRow();
    if (row.isEmpty())
        return;
    code_->setText(row.value(QStringLiteral("CODIGO")).toString());
    name_->setText(row.value(profile_.nameField).toString());
    accepted_.clear();   // the lookup accepts it when the user leaves the box
    code_->setFocus();
}

} // namespace reports

#include "moc_PersonLookup.cpp"
