/*
 * Keeps the cheques of one order as rows of CHEQUES, shown in a grid and edited through the boxes
 * above it. The dialog is either browsing or pending: generating, typing, altering or deleting
 * leads to showPending, and "&Gravar" or "&Cancelar" leads back to showBrowsing. The first write
 * of a batch sets a savepoint, which discardPending rolls back to and savePending gives up.
 * ModoCheque tells "&Gravar" whether the boxes hold a cheque to write or the rows are already
 * written.
 */
#include "orders_products/U_Lanchec.h"

#include "orders_products/OrderRefusal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/ConversionError.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "registers/SearchWindow.h"
#include "shell/AmountBox.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orders_products;

namespace {

// The point the pending cheques go back to when they are discarded.
const QString kPendingPoint = QStringLiteral("LANCHEC");

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

} // namespace

TF_Lanchec::TF_Lanchec(const ChequeOrder& order, db::Transaction* transaction, QWidget* owner)
    : ui::Form(owner), order_(order) {
    setObjectName(QStringLiteral("F_Lanchec"));
    setWindowTitle(QStringLiteral("Cadastramento de Cheques Recebidos"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    // own_ is set only when the caller passes no transaction, and the other methods test it to
    // know whether they may start, commit or roll back. It is made here but started in FormShow.
    if (!transaction)
        own_ = std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted(),
                                                 db::EndAction::Rollback);
    transaction_ = transaction ? transaction : own_.get();

    Qy_Cheques = std::make_unique<db::Query>(*transaction_);
    Qy_Cheques->setObjectName(QStringLiteral("Qy_Cheques"));
    Qy_Cheques->setSql(QStringLiteral("Select * from Cheques Where Pedido = :PEDIDO\nOrder By Codigo"));
    Qy_Cheques->setUpdateTable(QStringLiteral("CHEQUES"), {QStringLiteral("CODIGO")});
    Qy_Cheques->setGeneratorField(QStringLiteral("CODIGO"), QStringLiteral("GEN_CHEQUES_ID"));
    Qy_Cheques->fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("#########,0.00"));

    Edit3 = lineEdit(this, "Edit3", 40);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The blank first entry lets the box show no bank; ComboBox1Exit ignores it, so choosing it
    // leaves the number and name as they are.
    ComboBox1->addItem(QString());
    ComboBox1->addItems(bankList());
    Edit4 = lineEdit(this, "Edit4", 5);
    Edit2 = lineEdit(this, "Edit2", 30);
    Edit5 = lineEdit(this, "Edit5", 5);
    Edit6 = lineEdit(this, "Edit6", 10);
    Edit7 = lineEdit(this, "Edit7", 10);
    MaskEdit1 = new ui::MaskEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setEditMask(QString::fromLatin1(ui::DateEdit::dateMask));
    MaskEdit2 = new ui::MaskEdit(this);
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    MaskEdit2->setEditMask(QString::fromLatin1(ui::DateEdit::dateMask));
    RealEdit1 = new TRealEdit(this);
    RealEdit1->setObjectName(QStringLiteral("RealEdit1"));
    RealEdit1->SetFormatSize(QStringLiteral("10.2"));

    auto* fields = new QGridLayout;
    const struct { const char* caption; QWidget* control; int row; int column; } cells[] = {
        {"Emitente", Edit3, 0, 0},   {"Bancos", ComboBox1, 0, 2}, {"Banco", Edit4, 1, 0},
        {"Nome do Banco", Edit2, 1, 2}, {"Agência", Edit5, 2, 0}, {"C/C", Edit6, 2, 2},
        {"Nº Cheque", Edit7, 3, 0},  {"Data", MaskEdit1, 3, 2}, {"Vcto", MaskEdit2, 4, 0},
        {"Valor", RealEdit1, 4, 2},
    };
    for (const auto& c : cells) {
        // The label takes the cell's column and the control the next one, which is why the table
        // uses columns 0 and 2 only.
        fields->addWidget(new QLabel(QString::fromUtf8(c.caption), this), c.row, c.column);
        fields->addWidget(c.control, c.row, c.column + 1);
    }

    DBGrid1 = new ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({
        registers::searchColumn("BANCO", QStringLiteral("BANCO"), 50),
        registers::searchColumn("N_BANCO", QStringLiteral("N_BANCO"), 140),
        registers::searchColumn("AGENCIA", QStringLiteral("AGENCIA"), 60),
        registers::searchColumn("CONTA", QStringLiteral("CONTA"), 80),
        registers::withFormat(registers::searchColumn("VALOR", QStringLiteral("VALOR"), 90), QStringLiteral("#########,0.00")),
        registers::searchColumn("EMITENTE", QStringLiteral("EMITENTE"), 160),
        registers::searchColumn("DOCUMENTO", QStringLiteral("DOCUMENTO"), 80),
        registers::searchColumn("DATA", QStringLiteral("DATA"), 80),
        registers::searchColumn("PRED", QStringLiteral("PRED"), 40),
        registers::searchColumn("DTVEN", QStringLiteral("DTVEN"), 80),
        registers::searchColumn("DESTINO", QStringLiteral("DESTINO"), 100),
        registers::searchColumn("CLIENTE", QStringLiteral("CLIENTE"), 60),
        registers::searchColumn("PEDIDO", QStringLiteral("PEDIDO"), 60),
    });
    DBGrid1->setQuery(Qy_Cheques.get());
    // Rows are never typed in the grid. They change through the boxes and writeRow, so that each
    // write comes after markPendingStart.
    DBGrid1->setEditable(false);

    auto button = [this](const char* name, const QString& caption) { return ui::commandButton(this, name, caption); };
    Incluir = button("Incluir", QStringLiteral("&Gerar Lançamentos"));
    bt_inclui = button("bt_inclui", QStringLiteral("&Incluir"));
    Alterar = button("Alterar", QStringLiteral("&Alterar"));
    Excluir = button("Excluir", QStringLiteral("&Excluir"));
    Confirmar = button("Confirmar", QStringLiteral("&Gravar"));
    Cancelar = button("Cancelar", QStringLiteral("&Cancelar"));
    Sair = button("Sair", QStringLiteral("&Sair"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Incluir, bt_inclui, Alterar, Excluir, Confirmar, Cancelar, Sair})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(820, 480);

    connectGuarded(Incluir, &QPushButton::clicked, [this] { IncluirClick(); });
    connectGuarded(bt_inclui, &QPushButton::clicked, [this] { bt_incluiClick(); });
    connectGuarded(Alterar, &QPushButton::clicked, [this] { AlterarClick(); });
    connectGuarded(Excluir, &QPushButton::clicked, [this] { ExcluirClick(); });
    connectGuarded(Confirmar, &QPushButton::clicked, [this] { ConfirmarClick(); });
    connectGuarded(Cancelar, &QPushButton::clicked, [this] { CancelarClick(); });
    connectGuarded(Sair, &QPushButton::clicked, [this] { close(); });
    // activated comes only when the user picks an entry, so filling the list above does not
    // overwrite the bank boxes.
    connectGuarded(ComboBox1, &QComboBox::activated, [this](int) { ComboBox1Exit(); });
    connectGuarded(DBGrid1, &ui::DbGrid::cellClicked, [this](int, int) { loadSelected(); });
    Qy_Cheques->afterScroll = [this](db::Query&) { loadSelected(); };
}

// The query works in transaction_, so it is closed before own_ goes. With a caller's transaction,
// the dialog must be destroyed while that transaction still exists.
TF_Lanchec::~TF_Lanchec() { Qy_Cheques->close(); }

void TF_Lanchec::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    // Qt sends a show event each time the window is shown again. Without this flag a second one
    // would start own_ again and replace what is in the boxes.
    if (started_)
        return;
    started_ = true;
    ui::runGuarded([this] { FormShow(); });
}

void TF_Lanchec::FormShow() {
    if (own_)
        own_->start();
    reopen();
    showBrowsing();
    // Set after the query is opened, so the customer's name stands in "Emitente" even if a
    // cheque's own issuer was loaded into it.
    Edit3->setText(order_.customerName);
}

void TF_Lanchec::reopen() {
    // Closing and opening runs the select again with the order's number, so the grid shows the
    // rows as the transaction has them now, after a save or a rollback to the savepoint.
    Qy_Cheques->close();
    Qy_Cheques->setParam(QStringLiteral("PEDIDO"), order_.pedido);
    Qy_Cheques->open();
}

void TF_Lanchec::showBrowsing() {
    // Cleared before anything is loaded again: loadSelected does nothing while the mode is "1".
    ModoCheque.clear();
    DBGrid1->setEditable(false);
    const bool any = !Qy_Cheques->isEmpty();
    // Generation only for an order without cheques: generating again would write them twice.
    Incluir->setEnabled(!any);
    bt_inclui->setEnabled(true);
    Alterar->setEnabled(any);
    Excluir->setEnabled(any);
    Confirmar->setEnabled(false);
    Cancelar->setEnabled(false);
}

void TF_Lanchec::showPending() {
    // While something is pending only "&Gravar" and "&Cancelar" stay open among the editing
    // commands, so one batch cannot be mixed with another.
    Incluir->setEnabled(false);
    bt_inclui->setEnabled(false);
    Alterar->setEnabled(false);
    Excluir->setEnabled(false);
    Confirmar->setEnabled(true);
    Cancelar->setEnabled(true);
}

void TF_Lanchec::markPendingStart() {
    // The first savepoint of a batch is kept. If a post fails and the user presses "&Gravar"
    // again, the second attempt goes on from the same point, and a discard still undoes the whole
    // batch.
    if (pending_)
        return;
    transaction_->savepoint(kPendingPoint);
    pending_ = true;
}

void TF_Lanchec::savePending() {
    // On its own the dialog commits; inside the posting the order's commit takes the cheques along.
    if (own_ && pending_)
        own_->commitRetaining();
    // Inside the posting nothing is committed here. Clearing the flag is what keeps the rows,
    // since discardPending no longer rolls back to the point; the next batch sets it anew.
    pending_ = false;
}

void TF_Lanchec::discardPending() {
    // Goes back to the savepoint and not to the start of the transaction, so what the order's
    // posting wrote before the dialog opened is untouched.
    if (pending_)
        transaction_->rollbackToSavepoint(kPendingPoint);
    pending_ = false;
}

ChequeFields TF_Lanchec::typedFields(bool withDates) const {
    ChequeFields f;
    f.emitente = Edit3->text();
    f.banco = Edit4->text();
    f.nBanco = Edit2->text();
    f.agencia = Edit5->text();
    f.conta = Edit6->text();
    f.documento = Edit7->text();
    // Generation passes false and leaves both dates invalid in the result, so empty date boxes do
    // not stop it. With true, a text that is no date throws ConversionError, which ConfirmarClick
    // turns into a message.
    if (withDates) {
        f.data = text::strToDate(MaskEdit1->text());
        f.dtven = text::strToDate(MaskEdit2->text());
    }
    f.valor = RealEdit1->GetValue();
    return f;
}

void TF_Lanchec::writeRow(const ChequeFields& f) {
    // The caller must have put the query in append or edit, and posts it afterwards. CODIGO is not
    // written here: it is the query's generator field. An invalid DATA is stored as null.
    db::Query& q = *Qy_Cheques;
    q.fieldByName(QStringLiteral("CLIENTE")).setValue(order_.cliente);
    q.fieldByName(QStringLiteral("BANCO")).setValue(f.banco);
    q.fieldByName(QStringLiteral("N_BANCO")).setValue(f.nBanco);
    q.fieldByName(QStringLiteral("AGENCIA")).setValue(f.agencia);
    q.fieldByName(QStringLiteral("CONTA")).setValue(f.conta);
    q.fieldByName(QStringLiteral("EMITENTE")).setValue(f.emitente);
    q.fieldByName(QStringLiteral("DOCUMENTO")).setValue(f.documento);
    q.fieldByName(QStringLiteral("DATA")).setValue(f.data.isValid() ? QVariant(f.data) : QVariant());
    q.fieldByName(QStringLiteral("DTVEN")).setValue(f.dtven);
    q.fieldByName(QStringLiteral("VALOR")).setValue(f.valor);
    q.fieldByName(QStringLiteral("PEDIDO")).setValue(order_.pedido);
}

void TF_Lanchec::IncluirClick() {
    std::vector<ChequeFields> rows;
    try {
        // The rows are worked out in memory before the savepoint is set, so a refusal or an empty
        // result leaves the table and the buttons as they were.
        rows = generateCheques(order_, typedFields(false), QDate::currentDate());
    } catch (const OrderRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
        Edit7->setFocus();
        return;
    }
    if (rows.empty()) {
        ui::Messages::showMessage(QStringLiteral("A forma de pagamento deste pedido não tem cheques a lançar."));
        return;
    }
    Incluir->setEnabled(false);
    markPendingStart();
    for (const ChequeFields& row : rows) {
        Qy_Cheques->append();
        writeRow(row);
        Qy_Cheques->post();
    }
    // Offers the number after the last generated one: 850 gives 851. The number passes through an
    // integer, so leading zeros are lost.
    Edit7->setText(QString::number(rows.back().documento.toLongLong() + 1));
    // ModoCheque is still empty here, so "&Gravar" asks to confirm these rows and does not write
    // the boxes as one more cheque.
    showPending();
}

void TF_Lanchec::bt_incluiClick() {
    // Nothing is written yet, so no savepoint is set: ConfirmarClick sets it just before the
    // append. Mode "1" also stops loadSelected from replacing what is being typed.
    ModoCheque = QStringLiteral("1");
    showPending();
    Edit3->setFocus();
}

void TF_Lanchec::AlterarClick() {
    if (Qy_Cheques->isEmpty())
        return;
    // The cheque altered is the query's current row when "&Gravar" is pressed. Choosing another
    // row meanwhile loads that one into the boxes, so boxes and row stay together.
    ModoCheque = QStringLiteral("2");
    loadSelected();
    showPending();
    Edit3->setFocus();   // "Emitente", as "&Incluir" gives it: not the button after "&Alterar"
}

void TF_Lanchec::ExcluirClick() {
    if (Qy_Cheques->isEmpty())
        return;
    if (!ui::Messages::confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    // The savepoint must come before the removal, or "&Cancelar" could not bring the cheque back.
    markPendingStart();
    Qy_Cheques->remove();
    showPending();
}

void TF_Lanchec::ConfirmarClick() {
    if (ModoCheque == QLatin1String("1") || ModoCheque == QLatin1String("2")) {
        // The amount, the dates and the presence of a row are checked before markPendingStart, so
        // a refused cheque leaves nothing pending and the boxes as typed.
        if (!shell::amountToWrite(RealEdit1, orders_products::kChequeWithoutValue))
            return;
        ChequeFields fields;
        try {
            fields = typedFields(true);
        } catch (const text::ConversionError&) {
            ui::Messages::showMessage(QStringLiteral("Informe datas válidas em \"Data\" e \"Vcto\" (dia/mês/ano)."));
            MaskEdit1->setFocus();
            return;
        }
        if (ModoCheque == QLatin1String("2") && Qy_Cheques->isEmpty())
            return;
        markPendingStart();
        if (ModoCheque == QLatin1String("1"))
            Qy_Cheques->append();
        else
            Qy_Cheques->edit();
        writeRow(fields);
        try {
            // If the post fails, pending_, the mode and the boxes stay as they are, so the user
            // can correct the cheque and press "&Gravar" again or discard it.
            Qy_Cheques->post();
        } catch (...) {
            Qy_Cheques->cancel();   // the fields keep what was typed
            throw;
        }
        savePending();
    } else {
        // Generated rows or a deletion: saved only when the user confirms; otherwise they stay
        // pending, to be saved or discarded.
        if (!ui::Messages::confirm(QStringLiteral("Confirma os lançamentos gerados?")))
            return;
        savePending();
    }
    // The rows are read again, then showBrowsing clears the mode, and only then can loadSelected
    // fill the boxes: in mode "1" it would return at once.
    reopen();
    showBrowsing();
    loadSelected();
}

void TF_Lanchec::CancelarClick() {
    // The question asks what the answer Yes does: it discards; No keeps everything as it is.
    if (!ui::Messages::confirm(QStringLiteral("Descartar os lançamentos?")))
        return;
    // The rollback comes before reopen, so the grid reads the rows as they stood before the batch.
    // For a cheque only typed and never posted, nothing is pending and just the mode and boxes are
    // reset.
    discardPending();
    reopen();
    showBrowsing();
    loadSelected();
}

void TF_Lanchec::ComboBox1Exit() {
    const QString item = ComboBox1->currentText();
    if (item.isEmpty())
        return;
    Edit4->setText(bankNumber(item));
    Edit2->setText(bankName(item));
}

void TF_Lanchec::loadSelected() {
    // A cheque being typed in mode "1" is not overwritten when the query scrolls or the grid is
    // clicked. With no rows the boxes also keep their text.
    if (!Qy_Cheques->isActive() || Qy_Cheques->isEmpty() || ModoCheque == QLatin1String("1"))
        return;
    db::Query& q = *Qy_Cheques;
    Edit4->setText(q.fieldByName(QStringLiteral("BANCO")).asString());
    Edit2->setText(q.fieldByName(QStringLiteral("N_BANCO")).asString());
    Edit5->setText(q.fieldByName(QStringLiteral("AGENCIA")).asString());
    Edit6->setText(q.fieldByName(QStringLiteral("CONTA")).asString());
    Edit3->setText(q.fieldByName(QStringLiteral("EMITENTE")).asString());
    Edit7->setText(q.fieldByName(QStringLiteral("DOCUMENTO")).asString());
    const QDate data = q.fieldByName(QStringLiteral("DATA")).asDate();
    const QDate dtven = q.fieldByName(QStringLiteral("DTVEN")).asDate();
    MaskEdit1->setText(data.isValid() ? text::dateToStr(data) : QString());
    MaskEdit2->setText(dtven.isValid() ? text::dateToStr(dtven) : QString());
    RealEdit1->SetValue(q.fieldByName(QStringLiteral("VALOR")).asFloat());
}

void TF_Lanchec::done(int result) {
    // Whatever was not saved goes when the dialog closes.
    ui::runGuarded([this] {
        // The order matters: the open row is dropped, the batch is rolled back to its savepoint,
        // the query is closed, and only then does the dialog's own transaction end. A caller's
        // transaction stays open.
        if (Qy_Cheques->isActive() && Qy_Cheques->isEditing())
            Qy_Cheques->cancel();
        discardPending();
        Qy_Cheques->close();
        if (own_ && own_->isActive())
            own_->rollback();
    });
    ui::Form::done(result);
}

#include "moc_U_Lanchec.cpp"
