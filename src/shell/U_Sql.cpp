/*
 * Runs typed SQL, keeps a history of it, and helps to compose simple statements. The run, export,
 * repair and correction buttons stay disabled until an administrator leaves the key box with the
 * right code, and their handlers test the same flag again. Typed statements and the history share
 * the window's transaction; the repairs get the database itself, and the builder reads the
 * catalogue in short transactions of its own. The builder only edits the text in the statement
 * box, so whatever it composes runs through the same locked buttons. Two markers remember whether
 * the first condition and the first assignment were already placed.
 */
#include "shell/U_Sql.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ProgressGauge.h"
#include "shell/CommitOrUndo.h"
#include "shell/GridExportDialog.h"
#include "shell/PasswordHash.h"
#include "shell/Session.h"
#include "shell/SqlRepairs.h"
#include "shell/SqlStatementBuilder.h"
#include "shell/WindowRegistry.h"
#include "shell/U_DM.h"
#include "shell/WorkstationSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <ibase.h>

#include <memory>

namespace sqltext = shell::sqltext;

namespace {

const QString kWriteFailedCapital = QStringLiteral("Houve erro na Gravação!");

// Setting a counter (SET GENERATOR, ALTER SEQUENCE) is the database owner's: the workstations'
// database users draw numbers and never set them.
bool counterNotSettable(const db::Error& e) {
    // A missing privilege alone is not enough: the engine's text must also name a generator or
    // sequence. A refused UPDATE on a table therefore gets the general message instead of the one
    // about counters.
    return e.hasCode(isc_no_priv)
        && (e.message().contains(QLatin1String("GENERATOR"), Qt::CaseInsensitive)
            || e.message().contains(QLatin1String("SEQUENCE"), Qt::CaseInsensitive));
}

// The database refused a typed statement: said in plain words, the engine's text beside it for
// the administrator who wrote the statement.
void tellRefusal(const db::Error& e) {
    if (counterNotSettable(e)) {
        ui::Messages::error(sqltext::counterNeedsOwner, QStringLiteral("SQL"), e.message());
        return;
    }
    ui::Messages::error(QStringLiteral("O banco de dados recusou o comando; nada foi executado."), QStringLiteral("SQL"),
                        e.message());
}

QComboBox* listBox(QWidget* parent, const QString& name, const QStringList& items = {}) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

} // namespace

TF_Sql::TF_Sql(QWidget* owner)
    : ui::Form(owner),
      IBTransaction1_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      query_(std::make_unique<db::Query>(*IBTransaction1_)) {
    setObjectName(QStringLiteral("F_Sql"));
    setWindowTitle(QStringLiteral("SQL"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    query_->setObjectName(QStringLiteral("Qy_Sql"));
    query_->setReadOnly(true);

    // ---- top: key, statement, result
    key_ = new QLineEdit(this);
    key_->setObjectName(QStringLiteral("Edit_Chave"));
    key_->setEchoMode(QLineEdit::Password);
    // textEdited fires for the user's typing only, so the setText inside does not call this again.
    // setText moves the cursor to the end; without putting it back, a letter typed in the middle
    // would throw the cursor out of place.
    connect(key_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int at = key_->cursorPosition();
        key_->setText(text.toUpper());
        key_->setCursorPosition(at);
    });
    // The key is tested when the focus leaves the box, not at each letter.
    ui::onExit(key_, [this] { keyExit(); });
    statement_ = new QPlainTextEdit(this);
    statement_->setObjectName(QStringLiteral("Memo1"));
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(query_.get());
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* navigator = new ui::DbNavigator(this);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->setQuery(query_.get());
    history_ = new QPlainTextEdit(this);
    history_->setObjectName(QStringLiteral("Memo2"));
    history_->setReadOnly(true);

    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(new QLabel(QStringLiteral("Chave:"), this));
    keyRow->addWidget(key_);
    keyRow->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(keyRow);
    left->addWidget(statement_, 1);
    left->addWidget(navigator);
    left->addWidget(grid_, 2);
    left->addWidget(new QLabel(QStringLiteral("Historico - SQL"), this));
    left->addWidget(history_, 1);

    // ---- buttons
    auto* buttonBox = new QGridLayout;
    // The captions are also the keys under which addButton files the buttons, so the connections
    // further down must repeat them letter for letter.
    const char* const lockedCaptions[] = {"Executar SQL", "Executar Script", "Acerto de Comissoes / Cancelamentos de Pedidos",
                                          "Tabela LANCRE", "Pedido c/OS", "Correção de O.S.", "Salvar em Excel",
                                          "Cod. Chapa", "Exp.Texto", "Plano de Contas", "PRAZ.ENT.P/DATA"};
    int n = 0;
    for (const char* caption : lockedCaptions) {
        // Four buttons to a row: the sixth caption has n = 5 and lands in row 1, column 1, counted
        // from 0.
        buttonBox->addWidget(addButton(this, QString::fromUtf8(caption), true), n / 4, n % 4);
        ++n;
    }
    // After the eleven locked buttons n is 11, so this one takes row 2, column 3. It is never
    // locked: the window can be left without the key.
    buttonBox->addWidget(addButton(this, QStringLiteral("Sair"), false), n / 4, n % 4);

    // ---- builder
    auto* builder = new QGroupBox(this);
    auto* b = new QGridLayout(builder);
    tables_ = listBox(builder, QStringLiteral("ComboTabelas"));
    temporary_ = new QCheckBox(QStringLiteral("Temporarias"), builder);
    kind_ = listBox(builder, QStringLiteral("ComboTipo"),
                    {QStringLiteral("Select"), QStringLiteral("Update"), QStringLiteral("Delete")});
    // No kind is chosen at first; until one is, picking a table fills the column boxes but writes
    // no statement.
    kind_->setCurrentIndex(-1);
    where_ = new QCheckBox(QStringLiteral("Where"), builder);
    conditionColumn_ = listBox(builder, QStringLiteral("ComboCampos"));
    operator_ = listBox(builder, QStringLiteral("ComboOperador"),
                        {QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<>"),
                         QStringLiteral("Like"), QStringLiteral("is Null"), QStringLiteral("Not"),
                         QStringLiteral("Not is Null")});
    value_ = new QLineEdit(builder);
    value_->setObjectName(QStringLiteral("EditValor"));
    addCondition_ = new QPushButton(QStringLiteral("+"), builder);
    varchar_ = new QRadioButton(QStringLiteral("Varchar"), builder);
    varchar_->setChecked(true);
    number_ = new QRadioButton(QStringLiteral("Integer/Num."), builder);
    updatePanel_ = new QWidget(builder);
    auto* u = new QHBoxLayout(updatePanel_);
    u->setContentsMargins(0, 0, 0, 0);
    updateColumn_ = listBox(updatePanel_, QStringLiteral("ComboAlterar"));
    newValue_ = new QLineEdit(updatePanel_);
    newValue_->setObjectName(QStringLiteral("EditValorNovo"));
    auto* addSet = new QPushButton(QStringLiteral("+"), updatePanel_);
    quote_ = new QPushButton(QStringLiteral("'"), updatePanel_);
    // Quoting works on the value being typed: the button leaves the focus in its box, whose exit
    // would otherwise place the value before it is quoted.
    quote_->setFocusPolicy(Qt::NoFocus);
    u->addWidget(new QLabel(QStringLiteral("Campo a ser Alterado"), updatePanel_));
    u->addWidget(updateColumn_);
    u->addWidget(new QLabel(QStringLiteral("="), updatePanel_));
    u->addWidget(new QLabel(QStringLiteral("Valor novo"), updatePanel_));
    u->addWidget(newValue_);
    u->addWidget(addSet);
    u->addWidget(quote_);
    updatePanel_->hide();
    order_ = new QCheckBox(QStringLiteral("Ordenar"), builder);
    desc_ = new QCheckBox(QStringLiteral("Desc"), builder);
    orderColumn_ = listBox(builder, QStringLiteral("ComboOrdem"));
    orderOk_ = new QPushButton(QStringLiteral("OK"), builder);
    auto* clear = new QPushButton(QStringLiteral("Limpar"), builder);
    generatorNumber_ = new QLineEdit(QStringLiteral("0"), builder);
    generatorNumber_->setObjectName(QStringLiteral("EditNumero"));
    generatorNumber_->setMaxLength(10);
    generator_ = new QPushButton(QStringLiteral("Numerar Generator"), builder);
    fileName_ = new QLineEdit(QStringLiteral("CLIENTES.TXT"), builder);
    fileName_->setObjectName(QStringLiteral("EditArquivo"));

    b->addWidget(new QLabel(QStringLiteral("Tabelas"), builder), 0, 0);
    b->addWidget(tables_, 0, 1);
    b->addWidget(temporary_, 0, 2);
    b->addWidget(kind_, 0, 3);
    b->addWidget(where_, 1, 0);
    b->addWidget(conditionColumn_, 1, 1);
    b->addWidget(operator_, 1, 2);
    b->addWidget(value_, 1, 3);
    b->addWidget(addCondition_, 1, 4);
    b->addWidget(varchar_, 2, 1);
    b->addWidget(number_, 2, 2);
    b->addWidget(updatePanel_, 3, 0, 1, 5);
    b->addWidget(order_, 4, 0);
    b->addWidget(desc_, 4, 1);
    b->addWidget(orderColumn_, 4, 2);
    b->addWidget(orderOk_, 4, 3);
    b->addWidget(clear, 5, 0);
    b->addWidget(generatorNumber_, 5, 1);
    b->addWidget(generator_, 5, 2);
    b->addWidget(fileName_, 5, 3);
    // The condition boxes wait for the "Where" tick and the ordering boxes for the kind "Select".
    for (QWidget* w : std::initializer_list<QWidget*>{conditionColumn_, operator_, value_, addCondition_, order_, desc_,
                                                      orderColumn_, orderOk_})
        w->setEnabled(false);

    auto* right = new QVBoxLayout;
    right->addWidget(builder);
    right->addLayout(buttonBox);
    right->addStretch();
    auto* page = new QHBoxLayout(this);
    page->addLayout(left, 3);
    page->addLayout(right, 2);
    resize(1100, 640);

    connectGuarded(button(QStringLiteral("Executar SQL")), &QPushButton::clicked, [this] { executeSqlClick(); });
    connectGuarded(button(QStringLiteral("Executar Script")), &QPushButton::clicked, [this] { executeScriptClick(); });
    connectGuarded(button(QStringLiteral("Salvar em Excel")), &QPushButton::clicked, [this] { exportClick(); });
    connectGuarded(button(QStringLiteral("Tabela LANCRE")), &QPushButton::clicked, [this] { receiptsClick(); });
    connectGuarded(button(QStringLiteral("Exp.Texto")), &QPushButton::clicked, [this] { importClick(); });
    connectGuarded(button(QStringLiteral("PRAZ.ENT.P/DATA")), &QPushButton::clicked, [this] { deliveryDatesClick(); });
    const struct {
        const char* caption;
        const char* window;
    } opened[] = {{"Pedido c/OS", "TF_Corrigeos"},
                  {"Correção de O.S.", "TF_Correcao_os"},
                  {"Acerto de Comissoes / Cancelamentos de Pedidos", "TF_Prunit"},
                  {"Plano de Contas", "TF_Cortabdes"},
                  {"Cod. Chapa", "TF_Codchapa"}};
    for (const auto& o : opened) {
        // The lambda outlives this constructor and the table it loops over, so it holds its own
        // copy of the class name.
        const QString window = QString::fromLatin1(o.window);
        connectGuarded(button(QString::fromUtf8(o.caption)), &QPushButton::clicked, [this, window] { openWindow(window); });
    }
    connectGuarded(button(QStringLiteral("Sair")), &QPushButton::clicked, [this] { close(); });

    // The kind and the "Temporarias" tick share one handler, as both call for a fresh table list.
    connectGuarded(kind_, &QComboBox::activated, [this] { kindChosen(); });
    connectGuarded(temporary_, &QCheckBox::toggled, [this] { kindChosen(); });
    connectGuarded(tables_, &QComboBox::activated, [this] { tableChosen(); });
    // Ordering needs no condition, so for a Select the order column stays enabled when the tick is
    // taken away.
    connectGuarded(where_, &QCheckBox::toggled, [this](bool on) {
        for (QWidget* w : std::initializer_list<QWidget*>{conditionColumn_, operator_, value_, addCondition_, orderColumn_})
            w->setEnabled(on || (w == orderColumn_ && kind_->currentText() == QLatin1String("Select")));
    });
    // Leaving the value box places the first condition by itself; the "+" button adds the later
    // ones.
    ui::onExit(value_, [this] { valueExit(); });
    connectGuarded(addCondition_, &QPushButton::clicked, [this] { addConditionClick(); });
    ui::onExit(newValue_, [this] { newValueExit(); });
    connectGuarded(addSet, &QPushButton::clicked, [this] { addSetClick(); });
    connectGuarded(quote_, &QPushButton::clicked, [this] { quoteClick(); });
    connectGuarded(orderOk_, &QPushButton::clicked, [this] { orderClick(); });
    connectGuarded(clear, &QPushButton::clicked, [this] { clearClick(); });
    connectGuarded(generator_, &QPushButton::clicked, [this] { generatorClick(); });
}

TF_Sql::~TF_Sql() = default;

QPushButton* TF_Sql::addButton(QWidget* parent, const QString& caption, bool locked) {
    auto* button = new QPushButton(caption, parent);
    buttons_.insert(caption, button);
    if (locked) {
        // Kept in a list as well, so that the right key can enable all locked buttons in one loop.
        button->setEnabled(false);
        locked_ << button;
    }
    return button;
}

void TF_Sql::showEvent(QShowEvent* event) {
    // The history is read at each showing, whether or not the key was entered.
    ui::Form::showEvent(event);
    loadHistory();
}

void TF_Sql::done(int result) {
    ui::runGuarded([this] {
        // The result set is closed before the transaction it reads in is committed.
        query_->close();
        if (IBTransaction1_->isActive())
            IBTransaction1_->commit();
    });
    ui::Form::done(result);
}

// ---------------------------------------------------------------- unlock and running

void TF_Sql::keyExit() {
    // Once unlocked the window stays so until it is destroyed; changing the key text later does
    // not lock it again.
    if (unlocked_)
        return;
    // The code opens the running of statements to an administrator only; a wrong code says nothing.
    const QString code = shell::settings::sqlUnlockCode();
    // With no code configured nothing unlocks, whatever is typed. The box holds capitals only, so
    // the configured code is matched against the text in capitals.
    if (code.isEmpty() || !shell::userIsAdministrator() || !shell::passwordMatches(key_->text(), code))
        return;
    unlocked_ = true;
    for (QPushButton* b : locked_)
        b->setEnabled(true);
}

void TF_Sql::executeSqlClick() {
    if (!unlocked_)
        return;
    const QString text = statement_->toPlainText();
    if (text.trimmed().isEmpty())
        return;
    // An earlier result is closed before the text is replaced. The whole box goes in as one entry,
    // line breaks included, so it is sent as a single statement.
    query_->close();
    query_->sql() = QStringList{text};
    try {
        query_->open();
    } catch (const db::Error& e) {
        // A refused statement leaves here and does not enter the history.
        tellRefusal(e);
        return;
    }
    // The history's commit makes the statement permanent too: both run in the window's transaction.
    appendHistory(false, text);
}

void TF_Sql::executeScriptClick() {
    if (!unlocked_)
        return;
    const QString text = statement_->toPlainText();
    if (text.trimmed().isEmpty())
        return;
    // The window's transaction may have been ended by an earlier commit, so it is started again
    // when needed.
    if (!IBTransaction1_->isActive())
        IBTransaction1_->start();
    try {
        // Creating the statement stands inside the try along with running it, so a refusal at
        // either step is told in the same way.
        db::Statement script(*IBTransaction1_, text);
        script.execute();
    } catch (const db::Error& e) {
        tellRefusal(e);
        return;
    }
    // The script is committed before the history is written, so a failure to store the history
    // cannot take the script's work back. The success message depends on the commit, not on the
    // execution alone.
    if (shell::commitOrUndo(*IBTransaction1_, kWriteFailedCapital))
        ui::Messages::showMessage(QStringLiteral("Operação realizada com sucesso..."));
    appendHistory(true, text);
}

// Builds the new history from the text on view, which loadHistory last read, adds the entry on a
// new line and writes the whole column back.
void TF_Sql::appendHistory(bool script, const QString& statement) {
    QString text = history_->toPlainText();
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    text += sqltext::historyEntry(script, statement);
    shell::runAndCommit(*IBTransaction1_, [&] {
        db::Statement write(*IBTransaction1_, QStringLiteral("UPDATE PARAM SET TEXTO_SQL = :TEXTO "
                                                             "WHERE CODIGO = (SELECT MIN(CODIGO) FROM PARAM)"));
        write.bind(QStringLiteral("TEXTO"), text);
        write.execute();
        // No row changed means PARAM is empty. An update that matches nothing is no error to the
        // database, so one is raised here to keep it from passing as stored.
        if (write.affectedRows() != 1)
            throw db::Error(QStringLiteral("A linha de parâmetros não existe."));
    });
    // Read back so that the box shows what the table now holds, scrolled to the newest entry.
    loadHistory();
}

void TF_Sql::loadHistory() {
    // The first row by CODIGO is the one appendHistory writes to through MIN(CODIGO), so reading
    // and writing meet on the same row.
    db::Query param(*IBTransaction1_, QStringLiteral("SELECT TEXTO_SQL FROM PARAM ORDER BY CODIGO"));
    param.setReadOnly(true);
    param.open();
    history_->setPlainText(param.isEmpty() ? QString() : param.fieldByName(QStringLiteral("TEXTO_SQL")).asString());
    param.close();
    history_->verticalScrollBar()->setValue(history_->verticalScrollBar()->maximum());
}

void TF_Sql::exportClick() {
    if (!unlocked_)
        return;
    // A statement can have run without giving columns, so an active query is not enough: there
    // must be at least one field to export.
    if (!query_->isActive() || query_->fieldCount() == 0) {
        ui::Messages::showMessage(QStringLiteral("Não há resultado de consulta para salvar."));
        return;
    }
    shell::GridExportDialog dialog(*query_, QStringLiteral("Salvar em Excel"), this);
    ui::execModal(dialog);
}

// ---------------------------------------------------------------- repairs and correction windows

void TF_Sql::receiptsClick() {
    if (!unlocked_)
        return;
    ui::LongTask task;
    // The repair gets the database and not the window's transaction, so it does not mix with typed
    // statements. Its result carries a message for the user, shown whatever the outcome.
    const shell::repairs::Result r = shell::repairs::receiptOrderNumbers(DM()->IBDatabase1());
    ui::Messages::showMessage(r.message);
}

void TF_Sql::importClick() {
    if (!unlocked_)
        return;
    ui::LongTask task;
    // The file name comes from the builder's box, without blanks at either end.
    const shell::repairs::Result r = shell::repairs::importCustomers(DM()->IBDatabase1(), fileName_->text().trimmed());
    ui::Messages::showMessage(r.message);
}

void TF_Sql::deliveryDatesClick() {
    if (!unlocked_)
        return;
    ui::LongTask task;
    const shell::repairs::Result r = shell::repairs::deliveryDates(DM()->IBDatabase1());
    ui::Messages::showMessage(r.message);
}

void TF_Sql::openWindow(const QString& className) {
    if (!unlocked_)
        return;
    // The pointer owns the window although it also has a parent, so it is destroyed as soon as the
    // modal run ends instead of lingering until this form goes. When no window comes back for the
    // name, nothing opens.
    std::unique_ptr<QDialog> window(shell::createWindow(className, this));
    if (window)
        ui::execModal(*window);
}

// ---------------------------------------------------------------- statement builder

QString TF_Sql::tableName() const { return tables_->currentText().trimmed(); }

// The piece goes to the end of the text wherever the cursor stands. Replacing the whole text also
// clears the editor's undo steps.
void TF_Sql::append(const QString& piece) { statement_->setPlainText(statement_->toPlainText() + piece); }

// Starts the builder over for a kind: reloads the tables, enables what the kind needs and reloads
// the columns. The text in the statement box is left as it is until a table is picked.
void TF_Sql::kindChosen() {
    // The next statement needs its own first condition, so leaving the value box may place one
    // again.
    firstConditionMarker_.clear();
    // Names with a dollar sign are left out, which removes the system tables such as RDB$RELATIONS
    // itself.
    QString sql = QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$RELATION_NAME NOT LIKE '%$%'");
    if (temporary_->isChecked())
        sql += QStringLiteral(" AND RDB$RELATION_NAME LIKE 'X_%'");
    sql += QStringLiteral(" ORDER BY 1");
    db::Transaction tr(DM()->IBDatabase1());
    db::Statement st(tr, sql);
    st.openCursor();
    QStringList names;
    // The catalogue pads its names with blanks; without trimming they would end up in the list and
    // in the composed statements.
    while (st.fetch())
        names << st.value(0).toString().trimmed();
    // Refilling makes the first table current but does not emit activated, so tableChosen does not
    // run; the columns are loaded explicitly at the end.
    tables_->clear();
    tables_->addItems(names);
    const bool select = kind_->currentText() == QLatin1String("Select");
    for (QWidget* w : std::initializer_list<QWidget*>{order_, desc_, orderColumn_, orderOk_})
        w->setEnabled(select);
    updatePanel_->setVisible(kind_->currentText() == QLatin1String("Update"));
    loadColumns();
}

void TF_Sql::loadColumns() {
    QStringList names;
    // With no table current the list stays empty, and the loop below still clears the boxes, so no
    // columns of an earlier table remain.
    if (!tableName().isEmpty()) {
        db::Transaction tr(DM()->IBDatabase1());
        db::Statement st(tr, QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS "
                                            "WHERE RDB$RELATION_NAME = :TABELA ORDER BY 1"));
        st.bind(QStringLiteral("TABELA"), tableName());
        st.openCursor();
        while (st.fetch())
            names << st.value(0).toString().trimmed();
    }
    // The boxes for the condition, the assignment and the ordering offer the same columns, those
    // of the current table.
    for (QComboBox* box : {conditionColumn_, updateColumn_, orderColumn_}) {
        box->clear();
        box->addItems(names);
    }
}

void TF_Sql::tableChosen() {
    loadColumns();
    // Select and Delete begin with a skeleton that needs the table alone. An Update cannot be
    // begun without a column and a value, so its box is emptied and newValueExit writes the
    // opening. With no kind chosen the text stays.
    const QString kind = kind_->currentText();
    if (kind == QLatin1String("Select"))
        statement_->setPlainText(sqltext::skeleton(sqltext::Kind::Select, tableName()));
    else if (kind == QLatin1String("Delete"))
        statement_->setPlainText(sqltext::skeleton(sqltext::Kind::Delete, tableName()));
    else if (kind == QLatin1String("Update"))
        statement_->clear();
}

// Places the first condition once. With "Where" ticked, leaving the box a second time finds the
// marker set and appends nothing, so moving the focus about does not repeat the condition.
void TF_Sql::valueExit() {
    if (!where_->isChecked() || !firstConditionMarker_.isEmpty())
        return;
    append(sqltext::condition(true, conditionColumn_->currentText(), operator_->currentText(), value_->text(),
                              varchar_->isChecked()));
    // Marks the first condition as placed, whatever its value.
    firstConditionMarker_ = value_->text().isEmpty() ? QStringLiteral(" ") : value_->text();
}

// The false says that this is a further condition, not the first. The Varchar choice is handed on,
// as it tells a text value from a number.
void TF_Sql::addConditionClick() {
    append(sqltext::condition(false, conditionColumn_->currentText(), operator_->currentText(), value_->text(),
                              varchar_->isChecked()));
}

// Opens an Update when the new value is left for the first time, replacing the whole statement
// text. Later assignments come from the "+" button, because the marker stops this from running
// again.
void TF_Sql::newValueExit() {
    if (kind_->currentText() != QLatin1String("Update") || !setMarker_.isEmpty())
        return;
    statement_->setPlainText(sqltext::firstSet(tableName(), updateColumn_->currentText(), newValue_->text()));
    // An empty value is marked with a blank; an empty marker would read as nothing placed yet, and
    // the next exit would start the statement over.
    setMarker_ = newValue_->text().isEmpty() ? QStringLiteral(" ") : newValue_->text();
}

// Only appends, so the opening that newValueExit writes has to be in the box already.
void TF_Sql::addSetClick() { append(sqltext::nextSet(updateColumn_->currentText(), newValue_->text())); }

void TF_Sql::quoteClick() { newValue_->setText(sqltext::quoted(newValue_->text())); }

// Without the "Ordenar" tick the button does nothing, even when a column is selected.
void TF_Sql::orderClick() {
    if (order_->isChecked())
        append(sqltext::order(orderColumn_->currentText(), desc_->isChecked()));
}

// Both markers go with the text; if they stayed, the next statement would get neither its first
// condition nor its first assignment on leaving the boxes.
void TF_Sql::clearClick() {
    statement_->clear();
    value_->clear();
    newValue_->clear();
    firstConditionMarker_.clear();
    setMarker_.clear();
    kind_->setFocus();
}

void TF_Sql::generatorClick() {
    bool ok = false;
    // Blanks around the number are allowed; an empty box, or one with letters such as "12a", fails
    // the conversion and leads back to the box.
    const qint64 number = generatorNumber_->text().trimmed().toLongLong(&ok);
    if (!ok) {
        ui::Messages::showMessage(QStringLiteral("Informe um número inteiro para o generator."));
        generatorNumber_->setFocus();
        return;
    }
    // Nothing is set here: the statement is only placed in the box, in place of what was there,
    // and waits for one of the run buttons.
    statement_->setPlainText(sqltext::generatorReset(tableName(), number));
}

#include "moc_U_Sql.cpp"
