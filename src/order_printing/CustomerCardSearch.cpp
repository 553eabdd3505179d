/*
 * Lets the user find a customer, look at the details and hand the choice back to the window that
 * opened the search. The inherited search window does the querying from a profile built here, and
 * its Query1 feeds both the grid and a card panel that starts hidden. While the card is visible,
 * each scroll of the query refills it. Closing goes through done, which lets the base class finish
 * and then calls the opener's callback, unless the search was cancelled.
 */
#include "order_printing/CustomerCardSearch.h"

#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "shell/CallerFlags.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"
#include "shell/U_Abertura.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace order_printing {

namespace {

// Captions hold accented UTF-8 text and are read with fromUtf8; field names are plain ASCII, so
// comparing them as Latin-1 is enough.
struct Title {
    const char* field;
    const char* title;
};
// Every customer column a search lists, titled as the customer card and register caption them.
const Title kColumns[] = {{"CLI_NUMERO", "CÓDIGO"}, {"CLI_NOME", "NOME"}, {"CLI_CIDADE", "CIDADE"}, {"CLI_TELEFONE", "TELEFONE"},
                          {"CLI_CELULAR", "CELULAR"}, {"CLI_CONTATO", "CONTATO"}, {"CLI_TIPO", "PESSOA"}, {"CLI_DATA_CADASTRO", "DATA"},
                          {"CLI_VENDEDOR", "VENDEDOR"}, {"CLI_SITUACAO", "SITUAÇÃO"}, {"CLI_CPF", "CPF"}, {"CLI_RG", "RG"},
                          {"CLI_DATA_EXP", "DT. EXP."}, {"CLI_COMPLEMENTO", "COMPLEMENTO"}, {"CLI_DATA_NASC", "DATA NASC."},
                          {"CLI_LOCAL_NASC", "LOCAL DE NASCIMENTO"}, {"CLI_NACIONALIDADE", "NACIONALIDADE"},
                          {"CLI_ENDERECO", "ENDEREÇO"}, {"CLI_BAIRRO", "BAIRRO"}, {"CLI_UF", "UF"}, {"CLI_CEP", "CEP"},
                          {"CLI_END_COB", "END. COBRANÇA"}, {"CLI_CIDADE_COB", "CIDADE COBRANÇA"}, {"CLI_BAIRRO_COB", "BAIRRO COBRANÇA"},
                          {"CLI_CEP_COB", "CEP COBRANÇA"}, {"CLI_UF_COB", "UF COBRANÇA"}, {"CLI_FAX", "FAX"},
                          {"CLI_EMAIL", "E-MAIL"}, {"CLI_REFERENCIA", "REFERÊNCIA"}};

// The order here is the order of the rows on the card. The column name serves three times: as the
// field read from the query, as the edit's object name and as the key for cardField.
const std::pair<const char*, const char*> kCard[] = {
    {"CLI_NUMERO", "CODIGO"}, {"CLI_NOME", "NOME"}, {"CLI_CIDADE", "CIDADE"}, {"CLI_TELEFONE", "TELEFONE"},
    {"CLI_CELULAR", "CELULAR"}, {"CLI_CONTATO", "CONTATO"}, {"CLI_CPF", "CPF"}, {"CLI_RG", "RG"},
    {"CLI_ENDERECO", "ENDEREÇO"}, {"CLI_BAIRRO", "BAIRRO"}, {"CLI_DATA_NASC", "DATA NASC."},
    {"CLI_LOCAL_NASC", "LOCAL DE NASCIMENTO"}, {"CLI_EMAIL", "E-MAIL"}};

} // namespace

// Both statements select every column, and the card depends on that: fillCard reads fields by
// name, including ones far down the grid. The name is compared in capitals, so the value bound to
// N has to be in capitals as well to match.
registers::SearchProfile customerNameSearch(const QString& objectName, const QStringList& leadingColumns) {
    registers::SearchProfile p;
    p.objectName = objectName;
    p.caption = QStringLiteral("Pesquisa de Clientes");
    p.listSql = QStringLiteral("Select * from clientes Order By CLI_NOME");
    p.filterSql = {QStringLiteral("SELECT * FROM CLIENTES "), QStringLiteral("WHERE UPPER(Cli_Nome) LIKE :N"),
                   QStringLiteral("Order By CLI_NOME")};
    p.keyField = QStringLiteral("CLI_NUMERO");
    p.nameField = QStringLiteral("CLI_NOME");
    p.columns = customerSearchColumns(leadingColumns);
    return p;
}

namespace {

// A free function because the result is needed in the initializer list, before the window itself
// exists.
registers::SearchProfile profile(const QString& objectName) {
    return customerNameSearch(objectName, {QStringLiteral("CLI_NUMERO"), QStringLiteral("CLI_NOME"), QStringLiteral("CLI_CIDADE"),
                                           QStringLiteral("CLI_TELEFONE"), QStringLiteral("CLI_CELULAR"), QStringLiteral("CLI_CONTATO")});
}

} // namespace

// Puts the asked columns first, in the caller's order, and the others after them in the table's
// order. For CLI_NOME and CLI_UF the list starts NOME, UF, CÓDIGO, CIDADE. A field the table
// doesn't know is skipped without notice, and one named twice in leading is listed twice.
QList<ui::GridColumn> customerSearchColumns(const QStringList& leading) {
    QList<ui::GridColumn> columns;
    auto add = [&columns](const Title& t) {
        columns << registers::searchColumn(t.field, QString::fromUtf8(t.title),
                                           QLatin1String(t.field) == QLatin1String("CLI_NOME") ? 260 : 100);
    };
    // The caller's list has to be the outer loop; with the loops swapped the columns would come
    // out in the table's order.
    for (const QString& field : leading)
        for (const Title& t : kColumns)
            if (field == QLatin1String(t.field))
                add(t);
    // Leaves out what the first loop has added, so no leading column shows up again further right.
    for (const Title& t : kColumns)
        if (!leading.contains(QLatin1String(t.field)))
            add(t);
    return columns;
}

// Qt's parent ownership frees the widgets made here, so the pointers kept as members are only for
// access. The signals are connected last, once the panel and its edits exist for the handlers to
// use.
CustomerCardSearch::CustomerCardSearch(const QString& objectName, std::function<void(const QString&, const QString&)> handBack,
                                       QWidget* owner)
    : registers::SearchWindow(profile(objectName), owner), handBack_(std::move(handBack)) {
    auto* buttons = new QHBoxLayout;
    search_ = new QPushButton(QStringLiteral("&Pesquisa"), this);
    search_->setObjectName(QStringLiteral("BitBtn1"));
    card_ = new QPushButton(QStringLiteral("Ficha Detalhada"), this);
    card_->setObjectName(QStringLiteral("BitBtn2"));
    register_ = new QPushButton(QStringLiteral("Cadastro de Clientes"), this);
    register_->setObjectName(QStringLiteral("BitBtn3"));
    for (QPushButton* b : {search_, card_, register_}) {
        // Push buttons in a dialog are auto-default in Qt, so without this Enter in the search box
        // could press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    formLayout()->addLayout(buttons);

    panel_ = new QGroupBox(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    auto* form = new QFormLayout(panel_);
    for (const auto& [column, caption] : kCard) {
        auto* e = new QLineEdit(panel_);
        e->setReadOnly(true);
        e->setObjectName(QString::fromLatin1(column));
        form->addRow(QString::fromUtf8(caption), e);
        cardFields_ << qMakePair(QString::fromLatin1(column), e);
    }
    auto* leave = new QPushButton(QStringLiteral("Sair"), panel_);
    leave->setObjectName(QStringLiteral("BitBtn4"));
    leave->setAutoDefault(false);
    form->addRow(leave);
    // The filter lets a double click on the panel close the card, as the Sair button does.
    panel_->installEventFilter(this);
    panel_->setVisible(false);
    formLayout()->addWidget(panel_);

    // Focus moves to the grid after narrowing so that the arrow keys go straight through the
    // customers found.
    connectGuarded(search_, &QPushButton::clicked, [this] {
        narrow(Edit1()->text());
        DBGrid1()->setFocus();
    });
    // The card is filled before it is shown because scrolling is ignored while it is hidden, so
    // its boxes may still hold an earlier customer.
    connectGuarded(card_, &QPushButton::clicked, [this] {
        fillCard();
        panel_->setVisible(true);
    });
    connectGuarded(leave, &QPushButton::clicked, [this] { panel_->setVisible(false); });
    connectGuarded(register_, &QPushButton::clicked, [this] { openRegister(); });
    connect(&Query1(), &db::Query::scrolled, this, [this] {
        if (panel_->isVisible())
            fillCard();
    });
}

// Returns null for a column that isn't on the card, even if the grid lists it: CLI_UF is such a
// case. The name must match exactly, capitals included.
QLineEdit* CustomerCardSearch::cardField(const QString& column) const {
    for (const auto& [name, edit] : cardFields_)
        if (name == column)
            return edit;
    return nullptr;
}

// The position is set on the first showing only, so a window the user has moved stays there if it
// is hidden and shown again.
void CustomerCardSearch::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        // The main window's "Resolução 800 X 600" puts the search in the corner of a small screen.
        const bool small = F_Abertura() && F_Abertura()->CheckBox1()->isChecked();
        move(small ? QPoint(0, 0) : QPoint(108, 122));
    }
    registers::SearchWindow::showEvent(event);
}

// Returning true stops the double click here. Everything else goes on to the base class, which may
// be filtering events of its own.
bool CustomerCardSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panel_ && event->type() == QEvent::MouseButtonDblClick) {
        panel_->setVisible(false);
        return true;
    }
    return registers::SearchWindow::eventFilter(watched, event);
}

// A query that is closed or has no rows empties every box, so the card can't keep showing a
// customer who is no longer in the list. Values go through the field's display format rather than
// being printed raw.
void CustomerCardSearch::fillCard() {
    db::Query& q = Query1();
    const bool hasRow = q.isActive() && !q.isEmpty();
    for (const auto& [column, edit] : cardFields_)
        edit->setText(hasRow ? text::displayText(q.fieldByName(column).value(), q.fieldByName(column).displayFormat()) : QString());
}

// The origin flag is set before the rights check, so it stays at "2" even when the user is
// refused.
void CustomerCardSearch::openRegister() {
    shell::callerFlags().OrigemPesqfun = QStringLiteral("2");
    if (!shell::userHasPosition(23)) {
        shell::refuse(shell::refusal::misspelt);
        return;
    }
    // The unique_ptr deletes the window once the modal loop ends. Having this as its Qt parent
    // does no harm, since a deleted child takes itself off its parent's list.
    std::unique_ptr<QDialog> window(shell::createWindow(QStringLiteral("TF_Clientes"), this));
    ui::execModal(*window);
}

// The base class runs first, and only then are the cancelled state and the chosen row read. A
// cancelled search returns without calling back, so the opener keeps what it had.
void CustomerCardSearch::done(int result) {
    registers::SearchWindow::done(result);
    if (cancelled())
        return;
    const QVariantMap& row = chosenRow();
    // With no row chosen the opener gets "0" and an empty name, the latter because a missing key
    // yields an invalid QVariant that converts to an empty string. The callback itself may be
    // empty, hence the test.
    if (handBack_)
        handBack_(row.isEmpty() ? QStringLiteral("0") : row.value(QStringLiteral("CLI_NUMERO")).toString(),
                  row.value(QStringLiteral("CLI_NOME")).toString());
}

} // namespace order_printing

#include "moc_CustomerCardSearch.cpp"
