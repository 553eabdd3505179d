/*
 * Adds two panels to the product purchase window: the chosen supplier's open payables, and the
 * occurrences noted for a supplier or a document. Choosing a supplier fills both panels, while
 * observacoesClick() and occurrenceText() turn to the current document. All occurrences pass
 * through the single query occurrences_, whose statement openOccurrences() rebuilds for each key,
 * so the rows it holds depend on who opened it last. Both queries run on the base window's
 * transaction, and saving an occurrence commits that transaction.
 */
#include "purchasing_stock/U_Entrada.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "registers/SearchWindow.h"
#include "shell/CommitOrUndo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_Entrada::TF_Entrada(QWidget* owner)
    : PurchaseWindow(purchasing_stock::PurchaseKind::Product, owner),
      payables_(std::make_unique<db::Query>(transaction())), occurrences_(std::make_unique<db::Query>(transaction())) {
    payables_->setObjectName(QStringLiteral("Qy_Contasp"));
    payables_->setSql(QStringLiteral("Select DTLAN, DEBIT, CREDI, PRED, HIST, DTPAG from Contasp "
                                     "Where Pred <= :D and pc < '1' and CODFOR = :F Order By Pred"));
    occurrences_->setObjectName(QStringLiteral("Qy_Ocorrencias"));
    // The table and key for writing, and the generator for CODIGO, are set once here; the select
    // itself changes with each openOccurrences(). The memo and the navigator are tied to the
    // query, not to one statement.
    occurrences_->setUpdateTable(QStringLiteral("OCORRENCIAS"), {QStringLiteral("CODIGO")});
    occurrences_->setGeneratorField(QStringLiteral("CODIGO"), QStringLiteral("GEN_OCORRENCIAS_ID"));

    const auto column = registers::searchColumn;
    const QString money = QStringLiteral("#########,0.00");
    Panel4 = new QFrame(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFrameShape(QFrame::StyledPanel);
    DBGrid2 = new ui::DbGrid(Panel4);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setColumns({column("DTLAN", QStringLiteral("DATA"), 90), registers::withFormat(column("DEBIT", QStringLiteral("DÉBITO"), 90), money),
                         registers::withFormat(column("CREDI", QStringLiteral("CRÉDITO"), 90), money),
                         column("PRED", QStringLiteral("VENCIMENTO"), 90), column("HIST", QStringLiteral("HISTÓRICO"), 240),
                         column("DTPAG", QStringLiteral("DT. PGTO"), 90)});
    DBGrid2->setQuery(payables_.get());
    auto* payablesLayout = new QVBoxLayout(Panel4);
    payablesLayout->addWidget(new QLabel(QStringLiteral("Contas em Aberto"), Panel4));
    payablesLayout->addWidget(DBGrid2);

    Panel5 = new QFrame(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setFrameShape(QFrame::StyledPanel);
    DBMemo1 = new ui::DbMemo(Panel5);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setField(occurrences_.get(), QStringLiteral("TEXTO"));
    DBMemo1->setMaximumHeight(90);
    DBNavigator1 = new ui::DbNavigator(Panel5);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setQuery(occurrences_.get());
    auto button = [](QWidget* parent, const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        // Qt makes buttons in a dialog auto-default, so Enter could press one of them unasked;
        // this turns that off.
        b->setAutoDefault(false);
        return b;
    };
    BitBtn16 = button(Panel5, "BitBtn16", QStringLiteral("&Incluir"));
    BitBtn15 = button(Panel5, "BitBtn15", QStringLiteral("&Alterar"));
    BitBtn13 = button(Panel5, "BitBtn13", QStringLiteral("&Gravar"));
    BitBtn14 = button(Panel5, "BitBtn14", QStringLiteral("&Sair"));
    // Nothing can be saved before an edit begins; setOccurrenceEditing() switches the button on.
    BitBtn13->setEnabled(false);
    auto* occurrenceButtons = new QHBoxLayout;
    occurrenceButtons->addWidget(DBNavigator1);
    occurrenceButtons->addStretch(1);
    for (QPushButton* b : {BitBtn16, BitBtn15, BitBtn13, BitBtn14})
        occurrenceButtons->addWidget(b);
    auto* occurrencesLayout = new QVBoxLayout(Panel5);
    occurrencesLayout->addWidget(new QLabel(QStringLiteral("Observações"), Panel5));
    occurrencesLayout->addWidget(DBMemo1);
    occurrencesLayout->addLayout(occurrenceButtons);

    auto* panels = new QHBoxLayout;
    panels->addWidget(Panel4, 1);
    panels->addWidget(Panel5, 1);
    bodyLayout()->addLayout(panels);
    Panel4->setVisible(false);
    Panel5->setVisible(false);

    // A double click puts the payables away; they come back when supplierChosen() runs again and
    // finds some.
    connectGuarded(DBGrid2, &ui::DbGrid::rowDoubleClicked, [this] {
        Panel4->setVisible(false);
        payables_->close();
    });
    connectGuarded(BitBtn16, &QPushButton::clicked, [this] { BitBtn16Click(); });
    connectGuarded(BitBtn15, &QPushButton::clicked, [this] { BitBtn15Click(); });
    connectGuarded(BitBtn13, &QPushButton::clicked, [this] { BitBtn13Click(); });
    connectGuarded(BitBtn14, &QPushButton::clicked, [this] {
        // setOccurrenceEditing(true) disables this button, so an edit found here was begun some
        // other way. It is dropped, and the buttons return to their resting state before the panel
        // goes.
        if (occurrences_->isEditing())
            occurrences_->cancel();
        setOccurrenceEditing(false);
        Panel5->setVisible(false);
    });
}

// The queries use the transaction of the base class, which is destroyed after this class, so they
// are closed while it still exists.
TF_Entrada::~TF_Entrada() {
    payables_->close();
    occurrences_->close();
}

// Lists the supplier's payables due up to the date in MaskEdit1, then its occurrences. A supplier
// box that holds no number is taken as code 0.
void TF_Entrada::supplierChosen() {
    const int supplier = Edit2->text().toInt();
    // Closed before the date is examined, so that an unreadable date leaves no rows of the
    // previous supplier on show: the query stays closed and Panel4 is hidden below.
    payables_->close();
    bool ok = false;
    const QDate date = text::parseDate(MaskEdit1->text(), &ok);
    if (ok && date.isValid()) {
        payables_->setParam(QStringLiteral("D"), date);
        payables_->setParam(QStringLiteral("F"), QString::number(supplier));
        payables_->open();
    }
    Panel4->setVisible(payables_->isActive() && !payables_->isEmpty());
    openOccurrences(QStringLiteral("CODFOR"), supplier);
    // Shown here only when there is something to read; observacoesClick() shows the panel even
    // when empty, so that a first occurrence can be entered.
    Panel5->setVisible(!occurrences_->isEmpty());
}

// The column goes into the statement as text because a column name cannot be a parameter, so pass
// only fixed names, as the callers here do with CODFOR and N_ENTRADA. The key is bound. Rows with
// a STATUS are left out.
void TF_Entrada::openOccurrences(const QString& column, int key) {
    occurrences_->close();
    occurrences_->setSql(QStringLiteral("Select * from OCORRENCIAS Where %1 = :K and STATUS IS NULL Order By codigo").arg(column));
    occurrences_->setParam(QStringLiteral("K"), key);
    occurrences_->open();
}

void TF_Entrada::observacoesClick() {
    openOccurrences(QStringLiteral("N_ENTRADA"), currentCode());
    Panel5->setVisible(true);
}

// Returns the text of the document's first occurrence by code, or an empty string when it has
// none. As a side effect occurrences_ is left on the document's rows, even if it held a supplier's
// before.
QString TF_Entrada::occurrenceText() {
    openOccurrences(QStringLiteral("N_ENTRADA"), currentCode());
    return occurrences_->isEmpty() ? QString() : occurrences_->fieldByName(QStringLiteral("TEXTO")).asString();
}

// Switches the four buttons as one: while editing, only BitBtn13 works. The navigator is not
// touched.
void TF_Entrada::setOccurrenceEditing(bool editing) {
    BitBtn16->setEnabled(!editing);
    BitBtn15->setEnabled(!editing);
    BitBtn14->setEnabled(!editing);
    BitBtn13->setEnabled(editing);
}

void TF_Entrada::BitBtn16Click() {
    // An occurrence belongs to a saved document: a document still being written has no number yet.
    if (currentCode() == 0 || !Modo().isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Grave o documento antes de registrar uma ocorrência."));
        return;
    }
    // A list already open is kept, even if it is a supplier's; the new row gets its document
    // number in BitBtn13Click().
    if (!occurrences_->isActive())
        openOccurrences(QStringLiteral("N_ENTRADA"), currentCode());
    setOccurrenceEditing(true);
    occurrences_->append();
    DBMemo1->setFocus();
}

// Alters the row the query stands on, so it needs an open list with at least one row.
void TF_Entrada::BitBtn15Click() {
    if (!occurrences_->isActive() || occurrences_->isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Não possui registro a ser alterado"));
        return;
    }
    setOccurrenceEditing(true);
    occurrences_->edit();
    DBMemo1->setFocus();
}

void TF_Entrada::BitBtn13Click() {
    if (!occurrences_->isEditing())
        return;
    // Saved, new or altered, on the document the window shows. While no saved document is shown
    // (a new one being written) an altered occurrence stays on the document it was on.
    db::Field& document = occurrences_->fieldByName(QStringLiteral("N_ENTRADA"));
    if (currentCode() != 0)
        document.setValue(currentCode());
    // Supplier code and name are taken from the window's boxes at each save, so altering an
    // occurrence also moves it to the supplier shown now.
    occurrences_->fieldByName(QStringLiteral("CODFOR")).setValue(Edit2->text().toInt());
    occurrences_->fieldByName(QStringLiteral("NOMFOR")).setValue(Edit3->text());
    // The commit covers the whole window's transaction, not just this row. When the save fails the
    // buttons stay as they are during editing.
    if (!shell::postAndCommit(*occurrences_, transaction()))
        return;
    setOccurrenceEditing(false);
}

// An occurrence still being edited is cancelled, not saved. The queries are closed before the base
// class ends the window, and that last step lies outside the guarded block.
void TF_Entrada::done(int result) {
    ui::runGuarded([this] {
        if (occurrences_->isEditing())
            occurrences_->cancel();
        occurrences_->close();
        payables_->close();
    });
    PurchaseWindow::done(result);
}

#include "moc_U_Entrada.cpp"
