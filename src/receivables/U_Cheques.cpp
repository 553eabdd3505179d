/*
 * Edits the CHEQUES rows of one customer on top of ListRegister, whose hooks are overridden here.
 * While a cheque is being typed, entering a field writes the instalment's proposal into it through
 * eventFilter(), and leaving the bank list fills the bank's number and name. Before the save the
 * value is checked and the customer is stamped on the row. The bank list is enabled only between
 * the start of an edit and its save or cancellation.
 */
#include "receivables/U_Cheques.h"

#include "orders_products/ChequeRules.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QueryModel.h"
#include "registers/BoxLayout.h"
#include "registers/FieldEdits.h"
#include "shell/AmountBox.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kCustomerParam = QStringLiteral("CLIENTE");

} // namespace

TF_Cheques::TF_Cheques(const receivables::Instalment& instalment, QWidget* owner)
    : accounts_payables::ListRegister(
          accounts_payables::listProfile(QStringLiteral("F_Cheques"), QStringLiteral("Lançamento de Cheques Recebidos"),
                                         QStringLiteral("CHEQUES"), {}, QStringLiteral("CODIGO"),
                                         QStringLiteral("GEN_CHEQUES_ID")),
          owner),
      instalment_(instalment) {
    // Every cheque of the customer, not only those of this instalment or order.
    Query1().setSql(QStringLiteral("select * from CHEQUES where CLIENTE = :CLIENTE"));
    // Taken from the window's own copy of the instalment, so later changes to the caller's object
    // do not reach this window.
    Query1().setParam(kCustomerParam, instalment_.cCliente);

    QWidget* b = body();
    QGridLayout* g = boxes();
    banks_ = new QComboBox(b);
    banks_->setObjectName(QStringLiteral("ComboBox1"));
    banks_->addItems(orders_products::bankList());
    // No bank is selected at first, and bankChosen() ignores an index below zero, so passing
    // through the list untouched writes nothing.
    banks_->setCurrentIndex(-1);
    banks_->setEnabled(false);
    registers::place(g, 0, 0, registers::caption(b, QStringLiteral("BANCOS")), banks_, 5);
    const struct {
        const char* column;
        const char* caption;
        int row, col;
    } fields[] = {{"BANCO", "BANCO", 1, 0},         {"N_BANCO", "NOME DO BANCO", 1, 2}, {"AGENCIA", "AGÊNCIA", 1, 4},
                  {"CONTA", "CONTA", 2, 0},         {"EMITENTE", "EMITENTE", 2, 2},     {"DATA", "DATA", 3, 0},
                  {"DTVEN", "VENCIMENTO", 3, 2},    {"VALOR", "VALOR", 3, 4},           {"DOCUMENTO", "Nº CHEQUE", 4, 0},
                  {"PEDIDO", "Nº DO PEDIDO", 4, 2}};
    for (const auto& f : fields) {
        const QString column = QString::fromLatin1(f.column);
        QWidget* box = column == QLatin1String("DATA") || column == QLatin1String("DTVEN")
                           ? static_cast<QWidget*>(fieldDateEdit(b, column))
                           : static_cast<QWidget*>(fieldEdit(b, column));
        // The filter is what brings the proposals: eventFilter() uses the object name of the box
        // as the column to fill.
        box->installEventFilter(this);
        registers::place(g, f.row, f.col, registers::caption(b, QString::fromUtf8(f.caption)), box);
        // Tab goes from the bank list to BANCO, although the list was created apart from the field
        // boxes.
        if (column == QLatin1String("BANCO"))
            setTabOrder(banks_, box);
    }
    addGrid(b, {ui::gridColumn(QStringLiteral("BANCO")), ui::gridColumn(QStringLiteral("N_BANCO")),
                ui::gridColumn(QStringLiteral("AGENCIA"), QStringLiteral("AGÊNCIA")), ui::gridColumn(QStringLiteral("CONTA")),
                ui::gridColumn(QStringLiteral("EMITENTE")), ui::gridColumn(QStringLiteral("DATA")),
                ui::gridColumn(QStringLiteral("PRED")), ui::gridColumn(QStringLiteral("DTVEN")),
                ui::gridColumn(QStringLiteral("VALOR"))});
    // Has to follow addGrid(), as the grid is looked up by its object name.
    bodyLayout()->addWidget(findChild<QWidget*>(QStringLiteral("DBGrid1")), 1);
    // The bank is applied on leaving the list, not at every change, so scrolling through the banks
    // leaves the cheque alone.
    connect(registers::FieldEvents::of(banks_), &registers::FieldEvents::exited, this, ui::guarded([this] { bankChosen(); }));
    resize(760, 480);
}

QWidget* TF_Cheques::firstField() const { return fieldBox(QStringLiteral("BANCO")); }

bool TF_Cheques::checkBeforeSave() {
    // A cheque of no value (or less) is no money the customer handed over.
    const db::Field& value = Query1().fieldByName(QStringLiteral("VALOR"));
    // Compared in whole cents, with an empty field counted as zero. A value of -10 gets the
    // negative-amount message; zero or an empty field gets the one for a cheque without value.
    const qint64 cents = value.isNull() ? 0 : receivables::inCents(value.asFloat());
    if (cents > 0)
        return true;
    ui::Messages::showMessage(cents < 0 ? shell::kNegativeAmount : receivables::kChequeWithoutValue);
    // When the focus arrives from another box while the cheque is still being edited,
    // eventFilter() runs for VALOR and replaces the refused value with the proposal.
    if (QWidget* box = fieldBox(QStringLiteral("VALOR")))
        box->setFocus();
    return false;
}

void TF_Cheques::started() { focusToolbar(); }

void TF_Cheques::included() { banks_->setEnabled(true); }

void TF_Cheques::altered() { banks_->setEnabled(true); }

// No box shows CLIENTE, so it is set here on every save, for altered cheques too; it is also the
// column the list is filtered by.
void TF_Cheques::beforePost() { Query1().fieldByName(QStringLiteral("CLIENTE")).setValue(instalment_.cCliente); }

void TF_Cheques::beforeCancel() { banks_->setEnabled(false); }

void TF_Cheques::saved() { banks_->setEnabled(false); }

// Does nothing outside an edit, when the fields cannot be written. The focus then jumps to
// AGENCIA, past the two fields just filled.
void TF_Cheques::bankChosen() {
    if (!Query1().isEditing() || banks_->currentIndex() < 0)
        return;
    const QString item = banks_->currentText();
    Query1().fieldByName(QStringLiteral("BANCO")).setValue(orders_products::bankNumber(item));
    Query1().fieldByName(QStringLiteral("N_BANCO")).setValue(orders_products::bankName(item));
    fieldBox(QStringLiteral("AGENCIA"))->setFocus();
}

// A column with no proposal, such as AGENCIA or CONTA, returns an invalid QVariant, which tells
// eventFilter() to leave the field alone.
QVariant TF_Cheques::proposal(const QString& column) const {
    if (column == QLatin1String("EMITENTE"))
        return instalment_.cliente;
    if (column == QLatin1String("DATA"))
        return instalment_.dtlan;
    if (column == QLatin1String("DTVEN"))
        return instalment_.dtven;
    // What is still open of the instalment: with several cheques, or after a part received, the
    // whole instalment would be more than the customer owes. With nothing open (a settled
    // instalment, reached through its order), the instalment's amount, as the cashier always had.
    if (column == QLatin1String("VALOR")) {
        // For an instalment of 300 with 200 still open this proposes 200; with 0 open it proposes
        // 300.
        const double open = instalment_.balance();
        return receivables::inCents(open) > 0 ? open : instalment_.valorPa;
    }
    if (column == QLatin1String("PEDIDO"))
        return instalment_.cVenda;
    return {};
}

// The proposal replaces whatever the field held, in an altered cheque as well as in a new one. The
// event is passed on to the base class in every case, so its own handling still takes place.
bool TF_Cheques::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && Query1().isEditing()) {
        const QString column = watched->objectName();
        const QVariant value = proposal(column);
        if (value.isValid()) {
            Query1().fieldByName(column).setValue(value);
            // The proposal is selected, so what the user types replaces it; after a click too, once
            // the click has placed the cursor.
            if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                box->selectAll();
                // A zero timer runs once the events now being handled are done. The box is the
                // timer's context, so nothing runs if it is destroyed first, and the focus is
                // tested again because the user may already have moved on.
                QTimer::singleShot(0, box, [box] {
                    if (box->hasFocus())
                        box->selectAll();
                });
            }
        }
    }
    return accounts_payables::ListRegister::eventFilter(watched, event);
}

#include "moc_U_Cheques.cpp"
