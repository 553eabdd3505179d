/*
 * Runs the window that keeps a currency's quotes and reprices slabs from one of them. The profile
 * supplies the table, generator and texts, so the same code serves more than one currency. Typing
 * happens in two free entries, not in the grid: including or altering only sets a mode and fills
 * them, and the list's query is touched when the user saves. The query's afterPost and afterDelete
 * handlers then settle each change at once. The recalculation runs apart from this, with the
 * selected quote.
 */
#include "registers/QuoteWindow.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/ConversionError.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "registers/PriceRecalculation.h"
#include "registers/SearchWindow.h"
#include "shell/CommitOrUndo.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace registers {

// The transaction is declared before the list in the class, so it exists when the query is built
// on it and outlives the query on destruction.
QuoteWindow::QuoteWindow(QuoteProfile profile, QWidget* parent)
    : ui::Form(parent), profile_(std::move(profile)),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted(),
                                                     db::EndAction::Rollback)),
      list_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(profile_.objectName);
    setWindowTitle(profile_.caption);
    setEnterKeys(ui::EnterKeys::EnterOnly);

    list_->setObjectName(QStringLiteral("Qy_Dolar"));
    // The table's name is put into the text because SQL takes no parameter for an identifier; it
    // comes from the profile, not from typing.
    list_->setSql(QStringLiteral("Select * From %1 Order By Data").arg(profile_.table));
    list_->setUpdateTable(profile_.table, {QStringLiteral("CODIGO")});
    list_->setGeneratorField(QStringLiteral("CODIGO"), profile_.generator);
    list_->fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("#########,0.00"));
    // Posting and deleting are each settled on their own, so closing the window later has no saved
    // quote left to write.
    list_->afterPost = [this](db::Query&) { shell::commitOrUndo(*transaction_, shell::kWriteFailed); };
    list_->afterDelete = [this](db::Query&) { shell::commitOrUndo(*transaction_, shell::kDeleteFailed); };

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setColumns({registers::searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 80),
                       registers::searchColumn("DATA", QStringLiteral("DATA"), 110),
                       registers::searchColumn("VALOR", QStringLiteral("VALOR"), 110)});
    grid_->setQuery(list_.get());
    grid_->horizontalHeader()->setStretchLastSection(true);

    date_ = new ui::MaskEdit(this);
    date_->setObjectName(QStringLiteral("MaskEdit1"));
    date_->setEditMask(QString::fromLatin1(ui::DateEdit::dateMask));
    date_->setMaximumWidth(110);
    value_ = new TRealEdit(this);
    value_->setObjectName(QStringLiteral("RealEdit1"));
    value_->SetFormatSize(QStringLiteral("10.2"));
    value_->setMaximumWidth(130);
    auto* entries = new QGridLayout;
    entries->addWidget(new QLabel(QStringLiteral("Data:"), this), 0, 0);
    entries->addWidget(date_, 0, 1);
    entries->addWidget(new QLabel(QStringLiteral("Valor:"), this), 1, 0);
    entries->addWidget(value_, 1, 1);
    entries->setColumnStretch(2, 1);

    auto button = [this](const char* name, const QString& caption) { return ui::commandButton(this, name, caption); };
    include_ = button("BtIncluir", QStringLiteral("&Incluir"));
    alter_ = button("BtAlterar", QStringLiteral("&Alterar"));
    delete_ = button("BtExcluir", QStringLiteral("&Excluir"));
    save_ = button("BtGrava", QStringLiteral("&Grava"));
    cancel_ = button("BtCancelar", QStringLiteral("&Cancelar"));
    exit_ = button("BtSair", QStringLiteral("&Sair"));
    calculate_ = button("BtCalc", QStringLiteral("&Calc.Vlr."));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {include_, alter_, delete_, save_, cancel_, calculate_, exit_})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(entries);
    layout->addLayout(buttons);
    resize(560, 440);

    // The handlers are connected through connectGuarded because some of them, such as saving, let
    // exceptions out.
    connectGuarded(include_, &QPushButton::clicked, [this] { BtIncluirClick(); });
    connectGuarded(alter_, &QPushButton::clicked, [this] { BtAlterarClick(); });
    connectGuarded(delete_, &QPushButton::clicked, [this] { BtExcluirClick(); });
    connectGuarded(save_, &QPushButton::clicked, [this] { BtGravaClick(); });
    connectGuarded(cancel_, &QPushButton::clicked, [this] { BtCancelarClick(); });
    connectGuarded(calculate_, &QPushButton::clicked, [this] { BtCalcClick(); });
    connectGuarded(exit_, &QPushButton::clicked, [this] { close(); });
    // Opens in the browsing state, with saving and cancelling disabled until a mode is chosen.
    setEditing(false);
}

// Closes the list while its transaction still exists.
QuoteWindow::~QuoteWindow() { list_->close(); }

// A window can receive several show events, for example when it is hidden and shown again, but the
// list is opened only at the first. The flag is set before the opening, so a failed attempt is not
// repeated by the next event.
void QuoteWindow::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    if (started_)
        return;
    started_ = true;
    ui::runGuarded([this] {
        transaction_->start();
        list_->open();
        list_->last();   // the most recent quote
    });
}

// Switches between browsing and typing. The exit and recalculation buttons are not touched and
// stay enabled in both.
void QuoteWindow::setEditing(bool editing) {
    include_->setEnabled(!editing);
    alter_->setEnabled(!editing);
    delete_->setEnabled(!editing);
    save_->setEnabled(editing);
    cancel_->setEnabled(editing);
}

void QuoteWindow::clearEntries() {
    date_->clear();
    value_->SetValue(0);
}

// Mode "1" makes the next save append a row, mode "2" makes it change one. Today's date is only a
// proposal that the user can overwrite.
void QuoteWindow::BtIncluirClick() {
    modoEdicao_ = QStringLiteral("1");
    setEditing(true);
    date_->setText(text::dateToStr(QDate::currentDate()));
    value_->setFocus();
}

// Without a row there is nothing to copy into the entries, so the window stays in browsing mode.
void QuoteWindow::BtAlterarClick() {
    if (!list_->isActive() || list_->isEmpty())
        return;
    modoEdicao_ = QStringLiteral("2");
    setEditing(true);
    date_->setText(text::dateToStr(list_->fieldByName(QStringLiteral("DATA")).asDate()));
    value_->SetValue(list_->fieldByName(QStringLiteral("VALOR")).asFloat());
    value_->setFocus();
}

// Saves in three steps: read the entries, put the list into insert or edit state by the mode, then
// post. The mode and the entries are reset only after the post succeeds, so a failure leaves the
// window ready for another attempt.
void QuoteWindow::BtGravaClick() {
    // Both entries are read before anything changes: a wrong date or value loses nothing typed.
    QDate date;
    double value = 0;
    try {
        date = text::strToDate(date_->text());
        value = value_->GetValue();
    } catch (const text::ConversionError&) {
        ui::Messages::showMessage(QStringLiteral("Informe uma data e um valor válidos."));
        date_->setFocus();
        return;
    }
    // An empty mode, or a change when the list has no row, ends here with nothing written.
    if (modoEdicao_ == QLatin1String("1"))
        list_->append();
    else if (modoEdicao_ == QLatin1String("2") && !list_->isEmpty())
        list_->edit();
    else
        return;
    list_->fieldByName(QStringLiteral("DATA")).setValue(date);
    list_->fieldByName(QStringLiteral("VALOR")).setValue(value);
    try {
        // A successful post goes through the afterPost handler set in the constructor.
        list_->post();
    } catch (...) {
        // Takes the query out of its insert or edit state, so that the next save can begin with
        // append or edit again. The error is then passed on to the guarded connection.
        list_->cancel();   // the entries keep what was typed, to correct or cancel
        throw;
    }
    setEditing(false);
    modoEdicao_.clear();
    clearEntries();
}

// Only the window's state needs resetting, because the list is not put into edit state before the
// save.
void QuoteWindow::BtCancelarClick() {
    modoEdicao_.clear();
    setEditing(false);
    clearEntries();
}

void QuoteWindow::BtExcluirClick() {
    if (!list_->isActive() || list_->isEmpty())
        return;
    if (!ui::Messages::confirm(QStringLiteral("Confirma a exclusão?")))
        return;
    // The afterDelete handler settles the deletion.
    list_->remove();
}

// Asks first, then takes the quote from the list and not from the value entry, so a value typed
// but not yet saved has no effect.
void QuoteWindow::BtCalcClick() {
    if (!ui::Messages::confirm(profile_.confirmation))
        return;
    // The quote of the row selected: the latest unless the user chose another.
    const double quote = list_->isActive() && !list_->isEmpty() ? list_->fieldByName(QStringLiteral("VALOR")).asFloat() : 0.0;
    // Written as a negation so that a value that is not a number is refused along with zero and
    // negative ones. A list that is closed or empty arrives here as 0.
    if (!(quote > 0)) {
        ui::Messages::showMessage(QStringLiteral(
            "Não há cotação válida selecionada (falta a cotação ou ela é zero); nenhum preço foi alterado."));
        return;
    }
    RecalculationOutcome outcome;
    try {
        // Works in a transaction of its own, all or nothing, which is why the message below can
        // say that no price was changed.
        outcome = recalculateImportedSlabs(DM()->IBDatabase1(), profile_.origem, quote);
    } catch (const db::Error&) {
        ui::Messages::showMessage(shell::kWriteFailed + QStringLiteral(" Nenhum preço foi alterado."));
        return;
    }
    // Skipped products do not make the run a failure: they are listed first, and the success
    // message follows.
    if (!outcome.skipped.isEmpty())
        ui::Messages::showMessage(
            QStringLiteral("Produtos sem preço recalculado (soma dos índices de 100 ou mais, ou custo zero):\n") +
            outcome.skipped.join(QLatin1Char('\n')));
    ui::Messages::showMessage(QStringLiteral("Os valores foram atualizados com sucesso..."));
}

// Drops an unfinished insert or edit, closes the list and only then ends the transaction the list
// was reading in. The base class is called last, once the data is released.
void QuoteWindow::done(int result) {
    ui::runGuarded([this] {
        if (list_->isActive()) {
            if (list_->isEditing())
                list_->cancel();
            list_->last();
        }
        list_->close();
        if (transaction_->isActive())
            transaction_->rollback();
    });
    ui::Form::done(result);
}

} // namespace registers

#include "moc_QuoteWindow.cpp"
