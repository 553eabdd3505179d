// The payment terms of the order windows: cash or instalments, the payment forms, the instalments
// generated and unlocked for hand editing, the payment redo of a saved order, and "&Gravar": the
// document posted in one transaction, the cheques entered inside it.

#include "orders_products/OrderWindowBase.h"

#include "orders_products/ChequeRules.h"
#include "orders_products/DiscountLimits.h"
#include "orders_products/InstalmentPlan.h"
#include "orders_products/OrderRefusal.h"
#include "orders_products/SellerByName.h"
#include "orders_products/OrderWorkRows.h"
#include "orders_products/VendasControls.h"
#include "orders_products/VendasVariables.h"
#include "orders_products/WrittenOffInstalments.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgressGauge.h"
#include "orders_products/U_Lanchec.h"
#include "shell/ActivityLog.h"
#include "shell/CommitOrUndo.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"
#include "shell/WorkRows.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>

namespace orders_products {

using namespace controls;
namespace it = itementry;

// ---- building the payment panels ------------------------------------------------------------------

void OrderWindowBase::buildPaymentPanels() {
    // The instalment query, the popup menu, the payment radio buttons and Button1_ must exist
    // before this runs, because the panels are wired to them below. Both payment form lists read
    // through trans_, not through the transaction of the work rows.
    Fpgto1_ = std::make_unique<db::Query>(*trans_);
    Fpgto2_ = std::make_unique<db::Query>(*trans_);
    for (db::Query* q : {Fpgto1_.get(), Fpgto2_.get()})
        q->setReadOnly(true);
    Panel17_ = named(new QGroupBox(QStringLiteral("Forma de Pagamento"), this), "Panel17");
    auto* p17 = new QHBoxLayout(Panel17_);
    ComboBox3_ = named(new QComboBox(Panel17_), "ComboBox3");
    Button3_ = button(Panel17_, "Button3", QStringLiteral("OK"));
    p17->addWidget(ComboBox3_, 1);
    p17->addWidget(Button3_);

    Panel4_ = named(new QGroupBox(QStringLiteral("Parcelas"), this), "Panel4");
    auto* p4 = new QGridLayout(Panel4_);
    RealEdit15_ = realEdit(Panel4_, "RealEdit15");
    ComboBox1_ = named(new QComboBox(Panel4_), "ComboBox1");
    ComboBox1_->addItems({QStringLiteral("Dinheiro"), QStringLiteral("Cheque"), QStringLiteral("Cartão")});
    // A combo box selects its first entry when it is filled, so the choice is taken back: -1
    // stands for nothing chosen, which BitBtn10Click tests. The box stays disabled until
    // RealEdit15Exit sees a down payment above zero.
    ComboBox1_->setCurrentIndex(-1);
    ComboBox1_->setEnabled(false);
    RealEdit14_ = realEdit(Panel4_, "RealEdit14", QStringLiteral("10.0"));
    MaskEdit2_ = named(new ui::MaskEdit(Panel4_), "MaskEdit2");
    MaskEdit2_->setEditMask(kDateMask);
    EvDBGrid3D1_ = named(new ui::DbGrid(Panel4_), "EvDBGrid3D1");
    EvDBGrid3D1_->setQuery(tParcetemp_.get());
    EvDBGrid3D1_->setColumns({column("PARCELA", QStringLiteral("Nº"), 40), column("VENCIMENTO", QStringLiteral("Vcto"), 90),
                              column("VALOR", QStringLiteral("VALOR"), 100, QStringLiteral("########,0.00"))});
    ComboBox2_ = named(new QComboBox(Panel4_), "ComboBox2");
    BitBtn10_ = button(Panel4_, "BitBtn10", QStringLiteral("Confirmar"));
    BitBtn8_ = button(Panel4_, "BitBtn8", QStringLiteral("Gerar"));
    // Enabled by RealEdit14Exit once the number of instalments is acceptable.
    BitBtn8_->setEnabled(false);
    BitBtn9_ = button(Panel4_, "BitBtn9", QStringLiteral("Abortar"));
    Label46_ = named(new QLabel(text::formatFloat(QStringLiteral("########,0.00"), 0), Panel4_), "Label46");
    Sbt1_ = named(new QToolButton(Panel4_), "Sbt1");
    Sbt1_->setText(QStringLiteral("🔒"));
    Sbt1_->setToolTip(QStringLiteral("Travar Edição de Parcelas"));
    // Follows the grid's editable state through setInstalmentsEditable, so it can be clicked while
    // there is something to lock.
    Sbt1_->setEnabled(false);
    Panel11_ = named(new QGroupBox(QStringLiteral("Senha para Liberação:"), Panel4_), "Panel11");
    auto* p11 = new QHBoxLayout(Panel11_);
    Edit9_ = passwordBox(Panel11_, "Edit9");
    p11->addWidget(new QLabel(QStringLiteral("Senha......:"), Panel11_));
    p11->addWidget(Edit9_);
    Panel11_->setVisible(false);
    p4->addWidget(BitBtn8_, 1, 4);
    p4->addWidget(BitBtn9_, 0, 4);
    p4->addWidget(new QLabel(QStringLiteral("Total das Parcelas:"), Panel4_), 4, 0);
    p4->addWidget(Label46_, 4, 1);
    p4->addWidget(Sbt1_, 4, 2);
    p4->addWidget(Panel11_, 5, 0, 1, 5);
    p4->addWidget(new QLabel(QStringLiteral("Entrada:"), Panel4_), 0, 0);
    p4->addWidget(RealEdit15_, 0, 1);
    p4->addWidget(new QLabel(QStringLiteral("Forma  Pgto.:"), Panel4_), 0, 2);
    p4->addWidget(ComboBox1_, 0, 3);
    p4->addWidget(new QLabel(QStringLiteral("Nº de Parcelas:"), Panel4_), 1, 0);
    p4->addWidget(RealEdit14_, 1, 1);
    p4->addWidget(new QLabel(QStringLiteral("Vcto 1º Parc."), Panel4_), 1, 2);
    p4->addWidget(MaskEdit2_, 1, 3);
    p4->addWidget(EvDBGrid3D1_, 2, 0, 1, 4);
    p4->addWidget(new QLabel(QStringLiteral("F.Pgto:"), Panel4_), 3, 0);
    p4->addWidget(ComboBox2_, 3, 1);
    p4->addWidget(BitBtn10_, 3, 3);

    for (QGroupBox* p : {Panel17_, Panel4_}) {
        p->setVisible(false);
        panelsRow()->addWidget(p);
    }

    Refazerformadepagamento1_ = PopupMenu1_->addAction(QStringLiteral("Refazer forma de pagamento"));
    Refazerformadepagamento1_->setObjectName(QStringLiteral("Refazerformadepagamento1"));
    connect(Refazerformadepagamento1_, &QAction::triggered, this, ui::guarded([this] { Refazerformadepagamento1Click(); }));
    connectGuarded(Button3_, &QPushButton::clicked, [this] { Button3Click(); });
    // The signal toggled also fires when a button is released and when code changes it, so the
    // handlers run just for the button that became checked.
    connectGuarded(RadioButton3_, &QRadioButton::toggled, [this](bool on) { if (on) RadioButton3Click(); });
    connectGuarded(RadioButton4_, &QRadioButton::toggled, [this](bool on) { if (on) RadioButton4Click(); });
    connectGuarded(Button1_, &QPushButton::clicked, [this] { Button1Click(); });
    RealEdit15_->OnExit = [this] { RealEdit15Exit(); };
    RealEdit14_->OnExit = [this] { RealEdit14Exit(); };
    ui::onExit(MaskEdit2_, [this] { MaskEdit2Exit(); });
    connectGuarded(BitBtn8_, &QPushButton::clicked, [this] { BitBtn8Click(); });
    connectGuarded(BitBtn9_, &QPushButton::clicked, [this] { BitBtn9Click(); });
    connectGuarded(BitBtn10_, &QPushButton::clicked, [this] { BitBtn10Click(); });
    connectGuarded(EvDBGrid3D1_, &ui::DbGrid::rowDoubleClicked, [this] { EvDBGrid3D1DblClick(); });
    ui::onExit(Edit9_, [this] { Edit9Exit(); });
    connectGuarded(Sbt1_, &QToolButton::clicked, [this] { Sbt1Click(); });
    // A hand-edited instalment is kept at once, and the sum shown follows it.
    tParcetemp_->afterPost = [this](db::Query&) {
        shell::commitOrUndo(*Transtemp_);
        // Summed again from the work rows whatever commitOrUndo answered, so the label shows what
        // the table holds and not what was typed.
        showInstalmentSum();
    };
}

// The payment forms of cash sales and of sales in instalments, in their lists.
void OrderWindowBase::openPaymentForms() {
    // PLCON separates the two lists: 'X' goes to the cash list and null to the instalment list,
    // and a form with another value appears in neither. The second query also brings PLCONC, which
    // offerCheques reads later.
    Fpgto1_->setSql(QStringLiteral("SELECT CODIGO, DESCRI FROM TABDESH WHERE PLCON = 'X' ORDER BY CODIGO"));
    Fpgto1_->open();
    Fpgto2_->setSql(QStringLiteral("SELECT CODIGO, DESCRI, PLCONC FROM TABDESH WHERE PLCON IS NULL ORDER BY CODIGO"));
    Fpgto2_->open();
    for (auto [list, box] : {std::pair{Fpgto1_.get(), ComboBox3_}, {Fpgto2_.get(), ComboBox2_}}) {
        box->clear();
        // The form's CODIGO travels as item data. The stored payment is found by it and
        // commonPostingDocument sends it, so the order or wording of the list can change without
        // harm.
        for (list->first(); !list->eof(); list->next())
            box->addItem(list->fieldByName(QStringLiteral("DESCRI")).asString(), list->fieldByName(QStringLiteral("CODIGO")).value());
        // Filling the box selected its first entry; clearing that makes the user choose a form.
        box->setCurrentIndex(-1);
    }
}

void OrderWindowBase::closePaymentForms() {
    // The password panel goes too, so an unlock that was begun does not stay on screen. The combo
    // boxes keep their entries, though the queries behind them are closed.
    Panel11_->setVisible(false);
    for (db::Query* q : {Fpgto1_.get(), Fpgto2_.get()})
        q->close();
}

// The payment of the stored document QY_MOVIMENTO holds: its form chosen in its list, its down
// payment, number of instalments and first due date.
void OrderWindowBase::showStoredPayment() {
    // Needs the lists filled by openPaymentForms and reloadedInstalments_ already loaded for this
    // document.
    db::Query& m = *QY_MOVIMENTO_;
    const QString tipoV = m.fieldByName(QStringLiteral("TIPO_V")).asString();
    Panel17_->setVisible(false);
    // TIPO_V "1" picks from the cash list and "2" from the instalment list; with another value
    // neither box is touched. A code missing from its list makes findData return -1, which leaves
    // that box without a choice.
    QComboBox* form = tipoV == QLatin1String("1") ? ComboBox3_ : tipoV == QLatin1String("2") ? ComboBox2_ : nullptr;
    if (form)
        form->setCurrentIndex(form->findData(m.fieldByName(QStringLiteral("TIPO_PGTO")).asString().toInt()));
    RealEdit15_->SetValue(reloadedInstalments_.downPayment);
    RealEdit14_->SetValue(reloadedInstalments_.count);
    // While no document is in edition, BitBtn10Click merely closes the panel, and the caption says
    // so.
    BitBtn10_->setText(QStringLiteral("Fechar"));
    const QDate firstDue = reloadedInstalments_.firstDue;
    MaskEdit2_->setText(text::dateToStr(firstDue.isValid() ? firstDue : QDate::currentDate()));
}

// Gathers what the window shows into the document that the posting works from. It reads boxes and
// variables and writes nothing, though finding the architect moves the cursor of Qy_Arquiteto_.
PostingDocument OrderWindowBase::commonPostingDocument() const {
    const VendasVariables& v = vars();
    PostingDocument d;
    d.mode = v.ModoDocumento;
    d.codigo = Edit1_->text().trimmed().toInt();
    d.loaded = consultedState(d.codigo);
    d.order = RadioButton2_->isChecked();
    // With neither button checked the terms are None; it is not assumed to be a cash sale.
    d.payment = RadioButton3_->isChecked()   ? PaymentTerms::Cash
                : RadioButton4_->isChecked() ? PaymentTerms::Instalments
                                             : PaymentTerms::None;
    d.customer = Edit5_->text().trimmed().toInt();
    d.customerName = Edit2_->text();
    d.date = text::parseDate(MaskEdit1_->text());
    d.sellerName = DBLookupComboBox1_->keyValue().toString();
    // The commissions go to the employee the seller's name is, however a document saved before
    // spelt it: the document and its commission rows then name him as the register does.
    if (const std::optional<RegisteredSeller> seller = sellerByName(*trans_, d.sellerName)) {
        d.sellerName = seller->name;
        d.sellerCode = QString::number(seller->code);
    }
    d.architectName = DBLookupComboBox2_->keyValue().toString();
    // The name is kept even when it is not found in the list, and then the code stays empty. An
    // empty name is not searched for.
    if (!d.architectName.isEmpty() && Qy_Arquiteto_->locate(QStringLiteral("DESCRICAO"), d.architectName))
        d.architectCode = Qy_Arquiteto_->fieldByName(QStringLiteral("CODIGO")).asString();
    d.marketing = DBLookupComboBox3_->keyValue().toString();
    d.obs = Memo1_->toPlainText();
    d.deliveryTerm = Edit16_->text();
    d.discount = RealEdit13_->Value();
    d.shownSalesTotal = RealEdit10_->Value();
    d.shownDiscountPercent = RealEdit9_->Value();
    // Tells the posting which total and down payment the rows were generated for; empty when no
    // instalments are remembered.
    d.instalmentBasis = instalmentBasis_;
    d.architectPercent = RealEdit16_->Value();
    d.allItemsPercent = RealEdit18_->Value();
    // An empty text means that no form was chosen, for cash here and for instalments in the next
    // line.
    d.cashForm = ComboBox3_->currentIndex() >= 0 ? ComboBox3_->currentData().toString() : QString();
    d.instalmentForm = ComboBox2_->currentIndex() >= 0 ? ComboBox2_->currentData().toString() : QString();
    d.downPayment = RealEdit15_->Value();
    d.downPaymentKind = ComboBox1_->currentText();
    d.userName = shell::currentUser().nome;
    d.administrator = shell::currentUser().master == QLatin1String("S");
    d.refazPagamento = v.RefazPagamento == QLatin1String("1");
    d.releases = releases_;
    return d;
}

// The message comes first, so that the focus set afterwards is not taken by the message box. Other
// kinds of refusal leave the focus alone.
void OrderWindowBase::postingRefused(const OrderRefusal& refusal) {
    ui::Messages::showMessage(refusal.text());
    if (refusal.kind() == OrderRefusal::Kind::DeliveryTerm)
        ui::focusNamedBox(Edit16_);
    else if (refusal.kind() == OrderRefusal::Kind::PaymentKind)
        ui::focusNamedBox(RadioButton3_);
    // The discount passed its limit on "Total de Vendas:" as shown (something changed after it was
    // left): its own exit, on the boxes as they stand, asks for a supervisor.
    if (refusal.kind() == OrderRefusal::Kind::DiscountLimit)
        RealEdit13Exit();
}

bool OrderWindowBase::confirmPosting() { return ui::Messages::confirm(QStringLiteral("Confirma a Gravação?")); }

// The window works in the posting's own transaction and is modal, so that transaction stays open
// until the user closes it, and the cheques are stored or undone together with the document.
void OrderWindowBase::openCheques(const ChequeOrder& order, db::Transaction& transaction) {
    TF_Lanchec cheques(order, &transaction, this);
    ui::execModal(cheques);
}

// ---- payment terms and instalments -------------------------------------------------------------

void OrderWindowBase::RadioButton4Click() {
    // Instalments can be opened for orders alone. BitBtn2_ is disabled here and comes back when
    // BitBtn10Click accepts the rows, so choosing the option is not enough to go on.
    if (!RadioButton2_->isChecked())
        return;
    Panel17_->setVisible(false);
    BitBtn2_->setEnabled(false);
    Button1_->setEnabled(true);
    Button1_->setFocus();
}

void OrderWindowBase::RadioButton3Click() {
    // An empty mode means that no document is in edition: the button was checked by showing a
    // stored one, and nothing should open.
    const QString mode = vars().ModoDocumento;
    if (mode.isEmpty())
        return;
    Panel17_->setVisible(true);
    ComboBox3_->setFocus();
    Button1_->setEnabled(false);
    // In mode "2" it is enabled at once; in other modes Button3Click enables it after a form is
    // chosen.
    if (mode == QLatin1String("2"))
        BitBtn2_->setEnabled(true);
}

void OrderWindowBase::Button1Click() {
    // Stays disabled until BitBtn10Click has accepted the instalments.
    BitBtn2_->setEnabled(false);
    Panel4_->setVisible(true);
    // A document that was loaded brings its payment form back into the matching list; a new one
    // has no row here and keeps the boxes as they are.
    if (QY_MOVIMENTO_->isActive() && !QY_MOVIMENTO_->isEmpty()) {
        const QString tipoV = QY_MOVIMENTO_->fieldByName(QStringLiteral("TIPO_V")).asString();
        QComboBox* form = tipoV == QLatin1String("1") ? ComboBox3_ : tipoV == QLatin1String("2") ? ComboBox2_ : nullptr;
        if (form)
            form->setCurrentIndex(form->findData(QY_MOVIMENTO_->fieldByName(QStringLiteral("TIPO_PGTO")).asString().toInt()));
    }
    RealEdit15_->setFocus();
    Label46_->setText(text::formatFloat(QStringLiteral("########,0.00"), 0));
    // The instalments finance the total the document will be stored with: shown before they are
    // generated from it, "Desconto (%)" its share and the IPI following it, as the save stores them.
    try {
        // Fills RealEdit11_, the total that BitBtn8Click finances, so this has to come before
        // generation. The flag is set only after a successful preview and makes
        // showTotalsAfterAChange keep using the posting's figures; a refusal leaves both boxes and
        // flag as they were.
        showPostingTotals(OrderPosting(DM()->IBDatabase1(), shell::workrows::owner()).preview(documentToBeStored(), false));
        showsPostingTotals_ = true;
    } catch (const OrderRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
    }
}

void OrderWindowBase::RealEdit15Exit() {
    // The typed text is normalised before its value is read.
    RealEdit15_->Reformat();
    if (RealEdit15_->Value() > 0) {
        ComboBox1_->setEnabled(true);
        ComboBox1_->setFocus();
    } else {
        // Without a down payment its kind must be empty as well, or a choice made earlier would
        // still reach the posting document.
        ComboBox1_->setCurrentIndex(-1);
        ComboBox1_->setEnabled(false);
    }
}

// Empties the instalment rows and forgets what they financed. With the basis gone,
// instalmentsFinanceTheDocument answers false, so BitBtn10Click cannot accept the panel before
// rows are generated again.
void OrderWindowBase::clearInstalmentRows() {
    OrderWorkRows rows(*Transtemp_);
    rows.clearInstalments();
    shell::commitOrUndo(*Transtemp_, shell::kDeleteFailed);
    // The grid's query is opened again after the commit, so that it shows the table as it now
    // stands.
    rows.openInstalments(*tParcetemp_);
    financed_.reset();
    instalmentBasis_.reset();
}

void OrderWindowBase::RealEdit14Exit() {
    RealEdit14_->Reformat();
    const double n = RealEdit14_->Value();
    // The cast alone would let 3.5 through as 3, so the value must also equal its floor. A count
    // of 3 enables generation; 3.5, 0 or 25 fall through, which removes the rows made for an
    // earlier count.
    if (instalmentCountAccepted(static_cast<int>(n)) && n == std::floor(n)) {
        BitBtn8_->setEnabled(true);
        return;
    }
    clearInstalmentRows();
    BitBtn8_->setEnabled(false);
}

void OrderWindowBase::MaskEdit2Exit() {
    // A payment redo may keep the first due date of the saved order, which can well be in the
    // past.
    if (vars().RefazPagamento == QLatin1String("1"))
        return;
    const QDate first = text::parseDate(MaskEdit2_->text());
    // Text that is no date passes without a word here; BitBtn8Click stops on it.
    if (first.isValid() && firstDueDateBeforeToday(first, QDate::currentDate())) {
        ui::Messages::showMessage(QStringLiteral("Data de vencimento invalida"));
        MaskEdit2_->setFocus();
    }
}

// Turns the panel's terms into work rows. It checks the date and the down payment, has
// generateInstalments compute the plan, replaces the rows in one commit, and only then remembers
// what they finance.
void OrderWindowBase::BitBtn8Click() {
    VendasVariables& v = vars();
    const QDate first = text::parseDate(MaskEdit2_->text());
    if (!first.isValid()) {
        // Nothing is written for a date that is none.
        ui::Messages::showMessage(QStringLiteral("Data de vencimento invalida"));
        MaskEdit2_->setFocus();
        return;
    }
    // There is no return here: a past date is told and used. It shortens the interest term: 10
    // days ago with 2 instalments gives -10 + 30 = 20 days.
    if (v.RefazPagamento != QLatin1String("1") && firstDueDateBeforeToday(first, QDate::currentDate())) {
        ui::Messages::showMessage(QStringLiteral("Data de vencimento invalida"));
        MaskEdit2_->setFocus();
    }
    if (downPaymentAboveTotal(RealEdit15_->Value(), RealEdit11_->Value())) {
        ui::Messages::showMessage(kDownPaymentAboveTotal);
        RealEdit15_->setFocus();
        return;
    }
    InstalmentTerms terms;
    terms.totalGeral = RealEdit11_->Value();
    terms.entrada = RealEdit15_->Value();
    // RealEdit14Exit enables this button for whole counts from 1 to 24, so the cast drops nothing
    // from a count it accepted.
    terms.count = static_cast<int>(RealEdit14_->Value());
    terms.firstDue = first;
    terms.today = QDate::currentDate();
    terms.interestPerDay = param("PAR1").toDouble();
    terms.daysFree = param("PAR2").toDouble();
    const InstalmentPlan plan = generateInstalments(terms);

    v.TotalParcelas = 0;
    OrderWorkRows rows(*Transtemp_);
    // The old rows leave and the new ones arrive in the same transaction, so the table is not left
    // with half a plan.
    rows.clearInstalments();
    for (const Instalment& i : plan.rows)
        rows.addInstalment(QString::number(i.parcela), i.vencimento, i.valor);
    // On failure the grid is opened again and the method ends before financed_ and
    // instalmentBasis_ change, so they still describe the rows that were there before.
    if (!shell::commitOrUndo(*Transtemp_)) {
        rows.openInstalments(*tParcetemp_);
        return;
    }
    rows.openInstalments(*tParcetemp_);
    financed_ = plan.financed;
    // Document 0 marks rows generated in this window, as opposed to rows reloaded with a stored
    // document. The total and the down payment are kept to notice a later change in either.
    instalmentBasis_ = InstalmentBasis{terms.totalGeral, terms.entrada, plan.financed, 0};
    showInstalmentSum();
    ComboBox2_->setFocus();
}

void OrderWindowBase::showInstalmentSum() {
    // Summed from the work table and not from the grid, so an edit counts once it has been posted.
    const double sum = it::cents(OrderWorkRows(*Transtemp_).instalmentSum());
    vars().TotalParcelas = sum;
    Label46_->setText(text::formatFloat(QStringLiteral("########,0.00"), sum));
}

void OrderWindowBase::BitBtn9Click() {
    // Cash can be chosen again once the instalments are given up. Their rows are removed as well,
    // so none is left for a later confirmation.
    RadioButton3_->setEnabled(true);
    clearInstalmentRows();
    Panel4_->setVisible(false);
}

// The one place that unlocks the grid, so that the lock button is enabled exactly when there is
// something to lock.
void OrderWindowBase::setInstalmentsEditable(bool editable) {
    EvDBGrid3D1_->setEditable(editable);
    Sbt1_->setEnabled(editable);
}

void OrderWindowBase::EvDBGrid3D1DblClick() {
    // The password is asked for only while BitBtn7_ is enabled; otherwise a double click does
    // nothing.
    if (!BitBtn7_->isEnabled())
        return;
    Panel11_->setVisible(true);
    Edit9_->clear();
    Edit9_->setFocus();
}

void OrderWindowBase::Edit9Exit() {
    // An exit that arrives after the panel was hidden is ignored; otherwise an empty password
    // would be checked and refused with a message.
    if (!Panel11_->isVisible())
        return;
    // Read before the box is cleared, so the password does not remain on screen or wait there for
    // the next unlock.
    const QString typed = typedPassword(Edit9_);
    Edit9_->clear();
    Panel11_->setVisible(false);
    // Any user's own password, checked against the stored hashes, unlocks the rows.
    const ReleaseAnswer answer = checkReleasePassword(DM()->IBDatabase1(), typed);
    if (answer.outcome == ReleaseOutcome::NotFound) {
        ui::Messages::showMessage(limittext::notFound);
        return;
    }
    setInstalmentsEditable(true);
    // Leaves a record of whose password unlocked the rows and for which document, since that
    // person need not be the current user.
    DM()->GravaLog(shell::logEntry(QStringLiteral("VENDAS - PARCELAS"),
                                   QStringLiteral("Edição das parcelas do documento %1 liberada por %2").arg(Edit1_->text(), answer.nome)));
}

void OrderWindowBase::Sbt1Click() {
    // An edit still open in the grid is settled before editing is turned off.
    tParcetemp_->checkBrowseMode();
    setInstalmentsEditable(false);
}

void OrderWindowBase::BitBtn10Click() {
    // Settles an open edit first, because the checks below read the rows and would otherwise miss
    // the value being typed.
    tParcetemp_->checkBrowseMode();
    // A stored document that is merely being looked at has nothing to confirm, so the panel closes
    // without any check.
    if (vars().ModoDocumento.isEmpty()) {
        Panel4_->setVisible(false);
        setInstalmentsEditable(false);
        return;
    }
    OrderWorkRows rows(*Transtemp_);
    if (rows.instalmentCount() == 0) {
        ui::Messages::showMessage(QStringLiteral("É Obrigatório Gerar as Parcelas"));
        return;
    }
    if (ComboBox2_->currentIndex() < 0) {
        ui::Messages::showMessage(QStringLiteral("É Obrigatório Informar a Forma de Pagamento"));
        ui::focusNamedBox(ComboBox2_);
        return;
    }
    // A down payment is received in some form of its own, apart from the form of the instalments,
    // so its kind is required when there is one.
    if (RealEdit15_->Value() > 0 && ComboBox1_->currentIndex() < 0) {
        ui::Messages::showMessage(QStringLiteral("É obrigatório informar a forma de pagamento..."));
        ComboBox1_->setFocus();
        return;
    }
    // The rows finance this document as it stands: generated here from this total and down payment,
    // or reloaded with it and left as they were. Otherwise they are generated again.
    if (!instalmentsFinanceTheDocument()) {
        // The sum check below cannot see this case. If the total goes from 1000 to 1200 after
        // generation, the rows still add up to the old amount and would pass.
        ui::Messages::showMessage(QStringLiteral("É Obrigatório Gerar as Parcelas"));
        return;
    }
    // Rows edited by hand must still add up to what is financed.
    if (financed_) {
        // The rows are read through the grid's own query, so the grid is left at its end
        // afterwards.
        std::vector<Instalment> current;
        for (tParcetemp_->first(); !tParcetemp_->eof(); tParcetemp_->next())
            current.push_back({tParcetemp_->fieldByName(QStringLiteral("PARCELA")).asString().toInt(),
                               tParcetemp_->fieldByName(QStringLiteral("VENCIMENTO")).asDate(),
                               tParcetemp_->fieldByName(QStringLiteral("VALOR")).asFloat()});
        // Compares with the amount including interest, as kept at generation or reload, and not
        // with the total of the document.
        if (const auto refusal = instalmentEditRefusal(current, *financed_)) {
            ui::Messages::showMessage(*refusal);
            return;
        }
    }
    // Reached when every check has passed. The sum is refreshed, the rows are locked again and
    // BitBtn2_ is enabled, while the customer's name and SpeedButton1_ are disabled from here on.
    showInstalmentSum();
    setInstalmentsEditable(false);
    BitBtn2_->setEnabled(true);
    SpeedButton1_->setEnabled(false);
    Edit2_->setEnabled(false);
    Panel4_->setVisible(false);
}

bool OrderWindowBase::instalmentsFinanceTheDocument() const {
    // No basis means that no rows were generated or reloaded, or that they were cleared since.
    if (!instalmentBasis_)
        return false;
    const InstalmentBasis& b = *instalmentBasis_;
    const int document = Edit1_->text().trimmed().toInt();
    // Rows generated here carry document 0 and fit whatever document is open. Reloaded rows belong
    // to the code they came with and never to a document in mode "1".
    const bool thisDocument = b.document == 0 || (vars().ModoDocumento != QLatin1String("1") && b.document == document);
    // Compared in cents, so binary residue does not count as a change. A basis of 1000 with 100
    // down stops matching when the discount brings the total to 950.
    return thisDocument && it::cents(b.totalGeral) == it::cents(RealEdit11_->Value()) &&
           it::cents(b.downPayment) == it::cents(RealEdit15_->Value());
}

// Gives a reloaded document the same memory that BitBtn8Click leaves after generating. It needs
// reloadedInstalments_ and the work rows of that document to be loaded already.
void OrderWindowBase::rememberReloadedInstalments(int document, double totalGeral) {
    const OrderWorkRows::ReloadedInstalments& r = reloadedInstalments_;
    // A document with neither instalments nor a down payment has no plan, so what was remembered
    // from the previous one is dropped.
    if (r.count == 0 && r.downPayment == 0) {
        financed_.reset();
        instalmentBasis_.reset();
        return;
    }
    // The interest terms are not worked out again: what the stored rows add up to is what was
    // financed. Rows of 334, 333 and 333 give 1000, and hand edits must keep that sum.
    const double rows = it::cents(OrderWorkRows(*Transtemp_).instalmentSum());
    financed_ = rows;
    instalmentBasis_ = InstalmentBasis{totalGeral, r.downPayment, rows, document};
}

// Takes a picture of the boxes so that postDocument can put them back when the save does not go
// through. The values are given by position, in the order in which TotalsShown declares its
// members.
OrderWindowBase::TotalsShown OrderWindowBase::totalsShown() const {
    return {RealEdit10_->Value(), RealEdit13_->Value(), RealEdit23_->Value(), RealEdit11_->Value(), RealEdit9_->Value(),
            RealEdit8_->Value(),  RealEdit6_->Value(),  RealEdit17_->Value(), Label39_->text()};
}

// The counterpart of totalsShown: a box added to one has to be added to the other, or it would
// keep the previewed figure after a cancelled save.
void OrderWindowBase::showTotals(const TotalsShown& t) {
    RealEdit10_->SetValue(t.sales);
    RealEdit13_->SetValue(t.discount);
    RealEdit23_->SetValue(t.ipi);
    RealEdit11_->SetValue(t.general);
    RealEdit9_->SetValue(t.percent);
    RealEdit8_->SetValue(t.commission);
    RealEdit6_->SetValue(t.rt);
    RealEdit17_->SetValue(t.rtTotal);
    Label39_->setText(t.rtLabel);
}

// The discount amount in RealEdit13_ is left out on purpose of the boxes written here, being the
// user's entry that the result was computed from. The R.T. of the document goes to two boxes and a
// label.
void OrderWindowBase::showPostingTotals(const PostingResult& result) {
    const DocumentTotals& t = result.totals;
    RealEdit10_->SetValue(t.salesTotal);
    RealEdit23_->SetValue(t.ipi);
    RealEdit11_->SetValue(result.totalGeral);
    RealEdit9_->SetValue(t.discountPercent);
    RealEdit8_->SetValue(t.commission);
    RealEdit6_->SetValue(t.documentRt);
    RealEdit17_->SetValue(t.documentRt);
    Label39_->setText(text::formatFloat(QStringLiteral("#########,0.00"), t.documentRt));
}

// Refreshes the totals after the items or the terms change. While the panel shows the posting's
// figures they are previewed again; failing that, the totals are summed from the work rows.
void OrderWindowBase::showTotalsAfterAChange() {
    if (showsPostingTotals_) {
        try {
            showPostingTotals(OrderPosting(DM()->IBDatabase1(), shell::workrows::owner()).preview(documentToBeStored(), false));
            return;
        } catch (const OrderRefusal&) {
        } catch (const db::Error&) {
        }
        // Nothing the posting could store is left (no item, or items of no value): the items as they
        // stand again.
        showsPostingTotals_ = false;
    }
    // The simpler path: the kept items' total in cents, the discount's share of it and the general
    // total. Commission and R.T. are not touched here.
    const double sales = it::cents(OrderWorkRows(*Transtemp_).itemSums().keptTotalVista);
    const double discount = RealEdit13_->Value();
    RealEdit10_->SetValue(sales);
    RealEdit9_->SetValue(it::cents(discountPercentOf(discount, sales)));
    showGeneralTotal(sales, discount);
}

void OrderWindowBase::architectChanged() {
    // Compared in cents with the percentage the items were last valued at, so leaving the box
    // unchanged does not rewrite the rows.
    const double percent = RealEdit16_->Value();
    if (it::cents(percent) == it::cents(percentOfItems_))
        return;
    // Remembered before the items are valued, so the next call compares with the percentage now in
    // use.
    percentOfItems_ = percent;
    // The items carry his share as he now stands, and none of an architect taken off.
    valueItemsAsStored();
    // Comes after the items are valued, because the totals are drawn from the rows just rewritten.
    showTotalsAfterAChange();
}

void OrderWindowBase::valueItemsAsStored() {
    // Valued in the work rows, which the grid, the totals and the IPI are worked out from.
    try {
        // Opening the items again loses the grid's position, so the current COD1 is kept and
        // looked up afterwards. An empty grid gives an invalid key and no search.
        const QVariant key = tMovitemp_->isActive() && !tMovitemp_->isEmpty()
                                 ? tMovitemp_->fieldByName(QStringLiteral("COD1")).value() : QVariant();
        // The work rows are rewritten by the posting's own rules; the grid is opened again only if
        // that succeeds, since both catches skip it.
        OrderPosting(DM()->IBDatabase1(), shell::workrows::owner()).revalue(documentToBeStored());
        reopenItems();
        if (key.isValid())
            tMovitemp_->locate(QStringLiteral("COD1"), key);
    } catch (const OrderRefusal&) {
        // No item, or items of no value: nothing to value.
    } catch (const db::Error& error) {
        ui::Messages::error(shell::kWriteFailed, {}, error.message());
    }
}

PostingDocument OrderWindowBase::documentToBeStored() const {
    PostingDocument d = postingDocument();
    // The percentage on screen may be older than the change being previewed, so it is not sent for
    // comparison. postDocument uses postingDocument() directly and does send it.
    d.shownDiscountPercent.reset();
    return d;
}

// Called by the posting just before it commits. Saying no simply returns, and the document is then
// stored without cheques.
void OrderWindowBase::offerCheques(db::Transaction& transaction, const PostingResult& result,
                             const PostingDocument& document) {
    if (!result.offerCheques || !ui::Messages::confirm(QStringLiteral("Deseja fazer inclusão de cheques recebidos?")))
        return;
    ChequeOrder order;
    order.pedido = result.codigo;
    order.cliente = document.customer;
    order.customerName = document.customerName;
    order.data = document.date;
    order.instalments = document.payment == PaymentTerms::Instalments;
    order.downPayment = document.downPayment;
    order.downPaymentKind = document.downPaymentKind;
    order.totalGeral = result.totalGeral;
    // The order of the conditions matters: locate must place Fpgto2_ on the chosen form before
    // PLCONC is read, and neither happens for a cash sale or when no form was chosen.
    order.instalmentFormTakesCheques = order.instalments && !document.instalmentForm.isEmpty() &&
                                       Fpgto2_->locate(QStringLiteral("CODIGO"), document.instalmentForm.toInt()) &&
                                       Fpgto2_->fieldByName(QStringLiteral("PLCONC")).asString() == QLatin1String("X");
    // The due dates and amounts come from the work rows, so instalments corrected by hand reach
    // the cheques as corrected.
    for (tParcetemp_->first(); !tParcetemp_->eof(); tParcetemp_->next())
        order.instalments_.push_back({tParcetemp_->fieldByName(QStringLiteral("VENCIMENTO")).asDate(),
                                      tParcetemp_->fieldByName(QStringLiteral("VALOR")).asFloat()});
    openCheques(order, transaction);
}

void OrderWindowBase::Refazerformadepagamento1Click() {
    VendasVariables& v = vars();
    // The conditions go from the cheapest to those that query the database, and the variables
    // change only after the user has confirmed, so a refusal leaves the window as it was.
    if (!RadioButton2_->isChecked()) {
        ui::Messages::showMessage(QStringLiteral("Não se trada de pedido..."));
        return;
    }
    if (!v.ModoDocumento.isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Este orçamento esta em edição..."));
        return;
    }
    if (!shell::userIsAdministratorOrHas(128)) {
        ui::Messages::showMessage(QStringLiteral("Usuario não autorizado..."));
        return;
    }
    if (!QY_MOVIMENTO_->isActive() || QY_MOVIMENTO_->isEmpty())
        return;
    // Checked again by the posting, inside its transaction, before anything is rewritten.
    db::Statement paid(*trans_, QStringLiteral("SELECT COUNT(*) FROM CONTASR WHERE C_VENDA = :C_VENDA AND VALOR_PG > 0"));
    // One receivable of this order with an amount paid is enough to stop the redo.
    paid.bind(QStringLiteral("C_VENDA"), QY_MOVIMENTO_->fieldByName(QStringLiteral("CODIGO")).asInteger());
    paid.openCursor();
    const bool anyPaid = paid.fetch() && paid.value(0).toInt() > 0;
    paid.closeCursor();
    if (anyPaid) {
        ui::Messages::showMessage(QStringLiteral("Possui pagamento, esta operação não pode ser ralizada"));
        return;
    }
    // An instalment written off without money would be billed again in full by the new instalments.
    if (const auto writtenOff = writtenOffInstalments(*trans_, QY_MOVIMENTO_->fieldByName(QStringLiteral("CODIGO")).asInteger());
        !writtenOff.empty()) {
        ui::Messages::showMessage(writtenOffRefusal(writtenOff));
        return;
    }
    if (!ui::Messages::confirm(QStringLiteral("Alterar forma de pagamento, confirma a alteração?")))
        return;
    // Mode "3" counts as a document in edition, which lets the payment handlers act.
    // RefazPagamento "1" turns off the past date check and is passed on in the posting document.
    v.ModoDocumento = QStringLiteral("3");
    v.JaGravado = QStringLiteral("1");
    v.RefazPagamento = QStringLiteral("1");
    // An order already in instalments has this button checked, so toggled will not fire and
    // RadioButton4Click cannot enable Button1_; it is done here instead.
    if (RadioButton4_->isChecked())
        Button1_->setEnabled(true);
    // Swaps the buttons of a document being viewed for those needed to finish the redo, then lets
    // the window add its own steps.
    setButtons({BitBtn1_, BitBtn4_, BitBtn5_, BitBtn6_}, false);
    setButtons({BitBtn7_, BitBtn2_, RadioButton3_, RadioButton4_}, true);
    paymentRedoStarted();
}

void OrderWindowBase::Button3Click() {
    // Without a form chosen the panel stays open and BitBtn2_ stays as it was.
    if (ComboBox3_->currentIndex() < 0)
        return;
    Panel17_->setVisible(false);
    BitBtn2_->setEnabled(true);
}

void OrderWindowBase::postDocument() {
    // Read once and used for both the preview and the posting, so what is stored is built from the
    // same values the user confirmed.
    const PostingDocument document = postingDocument();
    const int owner = shell::workrows::owner();
    // Nothing was written: the document stays as the user left it, editable.
    auto refused = [this](const OrderRefusal& refusal) { postingRefused(refusal); };
    // Every check of the posting first; then the totals it will store are shown, and the user
    // confirms the save with them in front of him.
    const TotalsShown before = totalsShown();
    try {
        showPostingTotals(OrderPosting(DM()->IBDatabase1(), owner).preview(document, true));
    } catch (const OrderRefusal& refusal) {
        refused(refusal);
        return;
    } catch (const db::Error& error) {
        ui::Messages::error(shell::kWriteFailed, {}, error.message());
        return;
    }
    if (!confirmPosting()) {
        // The user declined: the boxes go back to what they showed, since the previewed totals
        // were not stored.
        showTotals(before);
        return;
    }
    // Both buttons are disabled while the posting runs, so it cannot be started a second time or
    // cancelled from the window. The two failure paths enable them again.
    setButtons({BitBtn2_, BitBtn7_}, false);
    Panel10_->setTitle(QStringLiteral("Processando..."));
    LabelAtualizando_->setVisible(true);
    Panel10_->setVisible(true);
    Gauge1_->setValue(0);
    auto stopShowingProgress = [this] {
        Panel10_->setVisible(false);
        LabelAtualizando_->setVisible(false);
    };
    PostingResult result;
    try {
        ui::LongTask task(Gauge1_);
        OrderPosting posting(DM()->IBDatabase1(), owner);
        // The posting reports how much is done in total while the gauge advances by steps, hence
        // the difference: a report of 7 with the gauge at 5 moves it by 2.
        posting.setProgress([&task](int done, int total) {
            task.setTotal(total);
            task.step(done - task.done());
        });
        posting.setConcluding([this] { Panel10_->setTitle(QStringLiteral("Aguarde, Concluindo...")); });
        // Runs inside the posting's transaction, before the commit. The document is captured by
        // reference, which holds because it outlives the posting object.
        posting.setBeforeCommit([this, &document](db::Transaction& transaction, const PostingResult& r) {
            offerCheques(transaction, r, document);
        });
        result = posting.post(document);
    } catch (const OrderRefusal& refusal) {
        // The window is put back before the refusal is told, because postingRefused may move the
        // focus or run RealEdit13Exit, which works on the boxes as they stand.
        stopShowingProgress();
        showTotals(before);
        setButtons({BitBtn2_, BitBtn7_}, true);
        refused(refusal);
        return;
    } catch (const db::Error& error) {
        // Rolled back whole: the user may try again or cancel.
        stopShowingProgress();
        showTotals(before);
        setButtons({BitBtn2_, BitBtn7_}, true);
        // A lost connection is told in the program's words: whether anything was stored.
        if (error.isConnectionLost())
            ui::Messages::error(error.message());
        else
            ui::Messages::error(shell::kWriteFailed, {}, error.message());
        return;
    }
    stopShowingProgress();
    // A non-empty text here comes with a result that was stored, so it is shown as information and
    // the save goes on as successful.
    if (!result.storedDespiteLoss.isEmpty())
        ui::Messages::information(result.storedDespiteLoss);
    // Reached only after a successful posting; the previewed totals stay in place and BitBtn2_ and
    // BitBtn7_ are not enabled again here.
    showSavedDocument(result);
}

} // namespace orders_products
