/*
 * Shows one delivery order, lets an exceptional one have its items changed, and prints it.
 * BitBtn1Click picks the order and load copies its items into the work table X_MOVITEMP, which the
 * grid edits. Each change there is committed at once through workTrans_, while the order itself is
 * read through trans_ and rewritten only by BitBtn2Click. The FINAL field of the loaded order
 * decides whether editing and saving are offered. After a save the window empties itself and waits
 * for the next choice.
 */
#include "operations/U_Vendas_rm.h"

#include "operations/DeliveryOrderItems.h"
#include "operations/OperationRefusal.h"
#include "operations/U_Consped_rm.h"
#include "operations/U_Impedido_rm.h"
#include "operations/WriteFailure.h"
#include "order_printing/PeriodFields.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "registers/SearchWindow.h"
#include "shell/CommitOrUndo.h"
#include "shell/ExternalProgram.h"
#include "shell/MessagePoll.h"
#include "shell/Session.h"
#include "shell/U_DM.h"
#include "shell/WorkRows.h"
#include "shell/WorkstationSettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// COD1 is also the key by which changed rows are written back; as the last sort field it gives
// rows with the same COD2 a fixed order.
const QString kWorkTable = QStringLiteral("X_MOVITEMP");
const QString kWorkOrder = QStringLiteral("COD2, COD1");

// Answers with an empty value when the query is closed or has no row, so callers can ask before
// anything is loaded.
QVariant fieldValue(db::Query& q, const char* field) {
    return q.isActive() && !q.isEmpty() ? q.fieldByName(QString::fromLatin1(field)).value() : QVariant();
}

} // namespace

// Only prepares the queries; firstShow opens the lists and load opens the order. The work rows
// have a transaction to themselves, so committing one does not end the transaction under the
// header and list queries.
TF_Vendas_rm::TF_Vendas_rm(QWidget* owner)
    : ui::Form(owner),
      trans_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      workTrans_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      movimento_(std::make_unique<db::Query>(*trans_, QStringLiteral("SELECT * FROM MOVENTREGA WHERE CODIGO = :CODIGO"))),
      itens_(std::make_unique<db::Query>(*trans_, QStringLiteral("SELECT * FROM MOVENTREGA1 WHERE N_VENDAS = :CODIGO ORDER BY I_VENDAS"))),
      work_(std::make_unique<db::Query>(*workTrans_)),
      sellers_(std::make_unique<db::Query>(*trans_, QStringLiteral("SELECT CODIGO, NOME FROM FUNCIONARIOS WHERE SETOR = '1' ORDER BY NOME"))),
      architects_(std::make_unique<db::Query>(
          *trans_, QStringLiteral("SELECT CODIGO, DESCRICAO, TELEFONE, CELULAR FROM ARQUITETO ORDER BY DESCRICAO"))),
      customer_(std::make_unique<db::Query>(*trans_, QStringLiteral(
          "SELECT CLI_NUMERO, CLI_NOME, CLI_CPF, CLI_ENDERECO, CLI_BAIRRO, CLI_TELEFONE, CLI_CIDADE, CLI_CEP, CLI_UF, CLI_RG, "
          "CLI_CELULAR, CLI_FAX FROM CLIENTES WHERE CLI_NUMERO = :CLI_NUMERO"))),
      texts_(std::make_unique<db::Query>(*trans_, QStringLiteral("SELECT FIRST 1 ENTREGA FROM TEXTOS"))) {
    setObjectName(QStringLiteral("F_Vendas_rm"));
    setWindowTitle(QStringLiteral("Romaneio de Entrega"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    // None of these queries may write: the window changes a delivery order only through
    // delivery_items::rewrite.
    for (db::Query* q : {movimento_.get(), itens_.get(), sellers_.get(), architects_.get(), customer_.get(), texts_.get()})
        q->setReadOnly(true);
    work_->setUpdateTable(kWorkTable, {QStringLiteral("COD1")});
    // Each change of a work row is kept at once; the delivery order itself changes only on "&Gravar".
    work_->afterPost = [this](db::Query&) { workRowKept(shell::commitOrUndo(*workTrans_)); };
    // A removed row is a change to save just like an edited one, so it reports to workRowKept too.
    work_->afterDelete = [this](db::Query&) { workRowKept(shell::commitOrUndo(*workTrans_)); };
    buildWindow();
}

TF_Vendas_rm::~TF_Vendas_rm() = default;

void TF_Vendas_rm::buildWindow() {
    auto* header = new QGroupBox(this);
    auto* grid = new QGridLayout(header);
    Edit1_ = new ui::Edit(header);
    Edit1_->setObjectName(QStringLiteral("Edit1"));
    MaskEdit1_ = new ui::MaskEdit(header);
    MaskEdit1_->setObjectName(QStringLiteral("MaskEdit1"));
    order_printing::makeDateBox(*MaskEdit1_);
    Edit3_ = new ui::Edit(header);
    Edit3_->setObjectName(QStringLiteral("Edit3"));
    Edit2_ = new ui::Edit(header);
    Edit2_->setObjectName(QStringLiteral("Edit2"));
    DBLookupComboBox1_ = new ui::DbLookupComboBox(header);
    DBLookupComboBox1_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // The name serves as both key and display text, because MOVENTREGA is matched by the seller's
    // name in VENDEDOR, not by a code. The architect box works the same way.
    DBLookupComboBox1_->setListSource(sellers_.get(), QStringLiteral("NOME"), QStringLiteral("NOME"));
    DBLookupComboBox2_ = new ui::DbLookupComboBox(header);
    DBLookupComboBox2_->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2_->setListSource(architects_.get(), QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"));
    grid->addWidget(new QLabel(QStringLiteral("Documento:"), header), 0, 0);
    grid->addWidget(Edit1_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Data:"), header), 0, 2);
    grid->addWidget(MaskEdit1_, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Cliente:"), header), 1, 0);
    grid->addWidget(Edit3_, 1, 1);
    grid->addWidget(Edit2_, 1, 2, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Representante Comercial"), header), 2, 0);
    grid->addWidget(DBLookupComboBox1_, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Arquiteto"), header), 2, 3);
    grid->addWidget(DBLookupComboBox2_, 2, 4);
    // The header only shows the delivery order: it is never typed into.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1_, MaskEdit1_, Edit3_, Edit2_, DBLookupComboBox1_, DBLookupComboBox2_})
        w->setEnabled(false);

    SpeedButton1_ = new QToolButton(header);
    SpeedButton1_->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1_->setText(QStringLiteral("🖩"));
    SpeedButton1_->setToolTip(QStringLiteral("Calculadora"));
    SpeedButton2_ = new QToolButton(header);
    SpeedButton2_->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2_->setText(QStringLiteral("Mensagem"));
    // Hidden at first; the timer's check for waiting messages governs it from then on.
    SpeedButton2_->setVisible(false);
    grid->addWidget(SpeedButton1_, 0, 4, Qt::AlignRight);
    grid->addWidget(SpeedButton2_, 1, 5);
    CheckBox1_ = new QCheckBox(QStringLiteral("Imprimir com foto"), header);
    CheckBox1_->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1_->setVisible(false);

    DBGrid1_ = new ui::DbGrid(this);
    DBGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1_->setQuery(work_.get());
    auto column = [](const char* field, const QString& title, const QString& format = {}) {
        return registers::withFormat(registers::searchColumn(field, title, 0), format);
    };
    DBGrid1_->setColumns({column("COD_PRODUTO", QStringLiteral("CÓDIGO")), column("DESCRICAO", QStringLiteral("DESCRIÇÃO")),
                          column("QTDE", QStringLiteral("QTDE"), QStringLiteral("#######,0.00")),
                          column("QTDE_M2", QStringLiteral("M2"), QStringLiteral("######,0.000")),
                          column("PRECO_UNIT", QStringLiteral("VL. VENDA"), QStringLiteral("##########,0.00")),
                          column("TOTAL_VISTA", QStringLiteral("VL. TOTAL"), QStringLiteral("##########,0.00"))});
    DBNavigator1_ = new ui::DbNavigator(this);
    DBNavigator1_->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1_->setQuery(work_.get());
    // No insert button is offered here: the navigator can change or remove the items of the order
    // but not add one.
    DBNavigator1_->setVisibleButtons(ui::DbNavigator::Delete | ui::DbNavigator::Edit | ui::DbNavigator::Post);

    BitBtn1_ = ui::commandButton(this, "BitBtn1", QStringLiteral("&Consultar"));
    BitBtn3_ = ui::commandButton(this, "BitBtn3", QStringLiteral("&Imprimir"));
    BitBtn2_ = ui::commandButton(this, "BitBtn2", QStringLiteral("&Gravar"));
    BitBtn4_ = ui::commandButton(this, "BitBtn4", QStringLiteral("&Sair"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigator1_);
    buttons->addStretch(1);
    for (QPushButton* b : {BitBtn1_, BitBtn3_, BitBtn2_, BitBtn4_})
        buttons->addWidget(b);

    auto* page = new QVBoxLayout(this);
    page->addWidget(header);
    page->addWidget(DBGrid1_, 1);
    page->addLayout(buttons);
    resize(860, 560);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    // One tick a second. The timer does not run until firstShow starts it.
    Timer1_->setInterval(1000);

    connectGuarded(BitBtn1_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(BitBtn2_, &QPushButton::clicked, [this] { BitBtn2Click(); });
    connectGuarded(BitBtn3_, &QPushButton::clicked, [this] { BitBtn3Click(); });
    connect(BitBtn4_, &QPushButton::clicked, this, &QDialog::close);
    connectGuarded(SpeedButton1_, &QToolButton::clicked, [this] { SpeedButton1Click(); });
    connectGuarded(SpeedButton2_, &QToolButton::clicked, [this] { SpeedButton2Click(); });
    connectGuarded(Timer1_, &QTimer::timeout, [this] { Timer1Timer(); });
}

// The lists open before any order is loaded, so that the boxes can resolve the names load gives
// them. Work rows left by an earlier window are still in the table, since closing does not remove
// them, and are cleared here.
void TF_Vendas_rm::firstShow() {
    sellers_->open();
    architects_->open();
    texts_->open();
    // The window shows no delivery order yet, so it holds no work rows either.
    clearWorkRows();
    BitBtn3_->setEnabled(false);
    MaskEdit1_->setText(text::dateToStr(QDate::currentDate()));
    // With no order loaded there is nothing to edit, so the grid is locked and the navigator and
    // save button are hidden.
    setEditable(false);
    Timer1_->start();
}

void TF_Vendas_rm::closeEvent(QCloseEvent* event) {
    // The message check reads through trans_, so the timer must stop before that transaction is
    // rolled back.
    Timer1_->stop();
    // What was not saved into the delivery order is given up; the work rows stay.
    ui::runClosing([this] {
        // All queries close before the rollback ends the transactions they read in. Work rows
        // already posted were committed at the time, which is why the rollback does not take them
        // away.
        for (db::Query* q :
             {work_.get(), movimento_.get(), itens_.get(), sellers_.get(), architects_.get(), customer_.get(), texts_.get()})
            q->close();
        for (db::Transaction* t : {trans_.get(), workTrans_.get()})
            if (t->isActive())
                t->rollback();
    });
    ui::Form::closeEvent(event);
}

// Also false when no order is loaded, because fieldValue then gives an empty value. load, saving
// and printing all go by this one answer.
bool TF_Vendas_rm::isExceptional() const {
    return fieldValue(*movimento_, "FINAL").toString().trimmed() == QLatin1String("1");
}

// Query, grid, navigator and save button switch together; changing one alone would offer an edit
// that another refuses.
void TF_Vendas_rm::setEditable(bool editable) {
    work_->setReadOnly(!editable);
    DBGrid1_->setEditable(editable);
    DBNavigator1_->setVisible(editable);
    BitBtn2_->setVisible(editable);
}

// The grid's query is closed while its rows are deleted and opened again afterwards, so the grid
// never shows rows that are gone.
void TF_Vendas_rm::clearWorkRows() {
    work_->close();
    shell::runAndCommit(*workTrans_, [this] { shell::workrows::clear(*workTrans_, kWorkTable); });
    shell::workrows::open(*work_, kWorkTable, kWorkOrder);
}

// The save button comes on only when the change was committed; one that was undone leaves nothing
// new to save.
void TF_Vendas_rm::workRowKept(bool kept) {
    if (kept)
        BitBtn2_->setEnabled(true);
}

// ---- "&Consultar" ------------------------------------------------------------------------------

void TF_Vendas_rm::BitBtn1Click() {
    // Saving goes off and the work rows go away before the search opens, so leaving the search
    // without a choice shows an empty grid.
    BitBtn2_->setEnabled(false);
    clearWorkRows();
    std::optional<int> chosen;
    {
        // The inner block destroys the search window before the order loads; only the chosen code
        // is carried out of it.
        TF_Consped_rm search(this);
        ui::execModal(search);
        chosen = search.chosen();
    }
    if (!chosen)
        return;
    // load fails only when the order's row is no longer there, although the search listed it.
    if (!load(*chosen))
        ui::Messages::showMessage(QStringLiteral("Esta ordem de entrega foi excluída em outra estação."));
}

// Fills the window from one order. The header is read first, and a missing row returns false
// before the items, work rows or boxes are touched. movimento_ then stays open but empty, a state
// BitBtn3Click and isExceptional both allow for.
bool TF_Vendas_rm::load(int codigo) {
    movimento_->close();
    movimento_->setParam(QStringLiteral("CODIGO"), codigo);
    movimento_->open();
    if (movimento_->isEmpty())
        return false;
    itens_->close();
    itens_->setParam(QStringLiteral("CODIGO"), codigo);
    itens_->open();
    work_->close();
    int rows = 0;
    // rows is set inside the lambda, before the commit. If the commit then fails the count no
    // longer holds, so it goes back to 0 and saving stays off.
    if (!shell::runAndCommit(*workTrans_, [&] { rows = operations::delivery_items::load(*workTrans_, shell::workrows::owner(), codigo); }))
        rows = 0;
    shell::workrows::open(*work_, kWorkTable, kWorkOrder);
    // Needs movimento_ already on the new order, because isExceptional reads FINAL from it.
    setEditable(isExceptional());
    // For an order that is not exceptional the button may be enabled here, but setEditable has
    // just hidden it.
    BitBtn2_->setEnabled(rows > 0);
    BitBtn3_->setEnabled(true);
    db::Query& m = *movimento_;
    Edit1_->setText(m.fieldByName(QStringLiteral("CODIGO")).asString());
    const QDate date = m.fieldByName(QStringLiteral("DATA")).asDate();
    // An order without a date shows today's, and a save passes on the date shown in the box.
    MaskEdit1_->setText(text::dateToStr(date.isValid() ? date : QDate::currentDate()));
    // Trimmed because BitBtn3Click later turns this text into a number to find the customer.
    Edit3_->setText(m.fieldByName(QStringLiteral("CODCLI")).asString().trimmed());
    Edit2_->setText(m.fieldByName(QStringLiteral("NOMCLI")).asString());
    DBLookupComboBox1_->setKeyValue(m.fieldByName(QStringLiteral("VENDEDOR")).asString());
    DBLookupComboBox2_->setKeyValue(m.fieldByName(QStringLiteral("ARQUITETO")).asString());
    return true;
}

// ---- "&Gravar" ---------------------------------------------------------------------------------

void TF_Vendas_rm::BitBtn2Click() {
    // The row being typed is part of what the user sees, so it is saved too.
    if (work_->isEditing())
        work_->post();
    // Tested after the pending row is posted, so a row still being typed counts as something to
    // save.
    if (!work_->isActive() || work_->isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Não existe nada a ser gravado"));
        return;
    }
    // Repeats the rule behind the hidden button: only an exceptional order is ever rewritten.
    if (!isExceptional())
        return;
    BitBtn1_->setEnabled(true);
    // Off while the rewrite runs, so a second click cannot start another. Both failure branches
    // turn it on again, and since the work rows are untouched there, the user can simply retry.
    BitBtn2_->setEnabled(false);
    operations::delivery_items::Header h;
    // The key comes from the loaded row and not from the text of the box, so the save goes to the
    // order that was read.
    h.codigo = static_cast<int>(movimento_->fieldByName(QStringLiteral("CODIGO")).asInteger());
    h.customerCode = Edit3_->text().trimmed();
    h.customerName = Edit2_->text();
    h.date = text::parseDate(MaskEdit1_->text());
    // A name the lists do not hold shows as nothing; the stored name then stays.
    if (const QString seller = DBLookupComboBox1_->keyValue().toString(); !seller.isEmpty())
        h.seller = seller;
    if (const QString architect = DBLookupComboBox2_->displayText(); !architect.isEmpty())
        h.architect = architect;
    try {
        // The rewrite is given neither of this window's transactions, only the owner whose work
        // rows it should take. It depends on those rows being committed, which each post has seen
        // to.
        operations::delivery_items::rewrite(DM()->IBDatabase1(), shell::workrows::owner(), h);
    } catch (const operations::OperationRefusal& refusal) {
        BitBtn2_->setEnabled(true);
        ui::Messages::showMessage(refusal.text());
        return;
    } catch (const db::Error& e) {
        BitBtn2_->setEnabled(true);
        operations::showWriteFailure(e, QStringLiteral("Houve erro na Gravação!"));
        return;
    }
    // Reached only when the rewrite raised nothing, so a failed save keeps everything on screen.
    emptyAfterSave(h.codigo);
}

// Prepares the window for the next order but leaves the saved number in view. Printing goes off as
// well and returns with the next load.
void TF_Vendas_rm::emptyAfterSave(int codigo) {
    Edit1_->setText(QString::number(codigo));
    clearWorkRows();
    Edit2_->clear();
    MaskEdit1_->setText(text::dateToStr(QDate::currentDate()));
    const shell::LoggedUser& user = shell::currentUser();
    // The logged user's name is preselected only when flag 76 of the user's permissions is N;
    // otherwise the box is left empty.
    DBLookupComboBox1_->setKeyValue(text::flagIs(user.libera, 76, QLatin1Char('N')) ? QVariant(user.nome) : QVariant());
    DBLookupComboBox2_->setKeyValue(QVariant());
    BitBtn3_->setEnabled(false);
    BitBtn2_->setEnabled(false);
    BitBtn1_->setEnabled(true);
    // Both queries still hold the saved order's code as their parameter, so reopening them fetches
    // that order as it stands after the rewrite.
    movimento_->reopen();
    itens_->reopen();
}

// ---- "&Imprimir" -------------------------------------------------------------------------------

void TF_Vendas_rm::BitBtn3Click() {
    // Covers a window without an order and a load that found none.
    if (!movimento_->isActive() || movimento_->isEmpty())
        return;
    if (work_->isActive())
        work_->first();
    bool ok = false;
    const int number = Edit3_->text().trimmed().toInt(&ok);
    customer_->close();
    // A customer code that is not a number is looked up as -1, so the printout goes on without
    // customer data instead of stopping.
    customer_->setParam(QStringLiteral("CLI_NUMERO"), ok ? number : -1);
    customer_->open();

    ImpedidoRmHeader h;
    db::Query& m = *movimento_;
    h.orcOrigem = m.fieldByName(QStringLiteral("ORC_ORIGEM")).asString().trimmed();
    h.codigo = static_cast<int>(m.fieldByName(QStringLiteral("CODIGO")).asInteger());
    h.exceptional = isExceptional();
    h.deliveredOn = m.fieldByName(QStringLiteral("DT_ENTREGA")).asDate();
    // The date and the customer's name are taken as the window shows them, while the order's code,
    // origin and delivery date come from the stored row.
    h.data = MaskEdit1_->text();
    h.customerName = Edit2_->text();
    // Each column goes in under its own name, so a field added to the customer query reaches the
    // printout without a change here. With no customer found the map stays empty.
    if (!customer_->isEmpty())
        for (int i = 0; i < customer_->fieldCount(); ++i)
            h.cliente.insert(customer_->field(i).name(), customer_->field(i).value());
    h.arquiteto = DBLookupComboBox2_->displayText();
    // The order keeps the architect's name and no code, so the telephones are found by name. A
    // name missing from the list leaves both numbers empty.
    if (!h.arquiteto.isEmpty() && architects_->locate(QStringLiteral("DESCRICAO"), h.arquiteto)) {
        h.arquitetoCelular = architects_->fieldByName(QStringLiteral("CELULAR")).asString();
        h.arquitetoTelefone = architects_->fieldByName(QStringLiteral("TELEFONE")).asString();
    }
    // fieldValue lets an empty TEXTOS table pass as an empty delivery text.
    h.entrega = fieldValue(*texts_, "ENTREGA").toString();
    // The printout shares trans_, so that transaction has to stay open until the preview ends.
    TF_Impedido_rm printout(h, *trans_);
    printout.preview(this);
}

// ---- the calculator and the message watch -------------------------------------------------------

void TF_Vendas_rm::SpeedButton1Click() {
    shell::startConfiguredProgram(QStringLiteral("programa da calculadora"), shell::settings::calculatorProgram(),
                                  shell::settings::calculatorArguments());
}

// Runs every second while the window is open, on the same thread as the user's typing, so the
// check has to stay short.
void TF_Vendas_rm::Timer1Timer() { shell::showWhileMessagesWait(*SpeedButton2_, *trans_); }

// The timer is handed over along with the window, so the message window's code can act on this
// polling.
void TF_Vendas_rm::SpeedButton2Click() { shell::openMessagesWindow(this, *Timer1_); }

#include "moc_U_Vendas_rm.cpp"
