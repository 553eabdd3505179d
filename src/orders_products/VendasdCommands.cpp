// The slab order window's commands beside the document: a saved quote's reservation cancelled, an
// unpaid order turned back into a quote, and the list of the free slabs of the stock from which a
// slab is picked into the document.

#include "orders_products/U_Vendasd.h"

#include "orders_products/OrderPrintForms.h"
#include "orders_products/SlabReservation.h"
#include "orders_products/VendasControls.h"
#include "orders_products/VendasVariables.h"
#include "orders_products/WrittenOffInstalments.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SearchNote.h"
#include "platform/ui/TextInput.h"
#include "shell/CommitOrUndo.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace orders_products::controls;

namespace {

// Deleting a saved quote is deleting a document: the sales documents' delete right.
constexpr int kCancelReservationRight = 51;
constexpr int kReturnToReservationRight = 139;
// Tested with userHasPosition(), whereas the two rights above go through
// userIsAdministratorOrHas().
constexpr int kStockReportRight = 88;

// Shared by both reservation commands: the cancellation shows it for the Paid outcome, the return
// both in its early check and for that outcome.
const QString kPaid = QStringLiteral("Possui pagamento, esta operação não pode ser ralizada");
const QString kGone = QStringLiteral("O documento não existe mais: foi excluído em outra estação.");
const QString kSlabChanged = QStringLiteral("Uma chapa deste pedido foi liberada ou excluída do estoque em outra estação "
                                            "depois que ele foi consultado. Nada foi gravado.");

// Says, naming them, when the order has instalments written off without money, which a return
// would bill again in full.
bool refusedAsWrittenOff(int document) {
    // Only reads, so the transaction ends in a rollback. The result is true when a message was
    // shown and the caller must stop, false when the order has no such instalments. The return
    // command calls this twice: before its question, and again to name the instalments if the
    // stored step itself reports them.
    db::Transaction tr(DM()->IBDatabase1(), db::TransactionParams::readCommitted(), db::EndAction::Rollback);
    const auto writtenOff = orders_products::writtenOffInstalments(tr, document);
    if (writtenOff.empty())
        return false;
    ui::Messages::showMessage(orders_products::writtenOffRefusal(writtenOff));
    return true;
}

// The slab columns the list shows.
const QString kSlabColumns = QStringLiteral(
    "SELECT CODIGO, NUMERO, DESCRICAO, COMP, ALTURA, QTDE_M2, VL_VENDA, CODPRO, CODFOR, NLOTE, ENTRADA, DATA, MOEDA, STATUS, "
    "SEQU, CONT, LARGURA, CODEMP, RETALHO, CAVALETE, CONSIGNACAO FROM CHAPA ");

} // namespace

// Builds the pop-up entries, the stock button and the hidden slab panel, then connects them. One
// query, freeSlabs_, serves the full list and both searches; listSlabs() only exchanges its SQL,
// parameter and filter.
void TF_Vendasd::buildSlabCommands() {
    buildAllItemsCommand();
    buildSmallCommands(QStringLiteral("Normas para entrega do material"), "Normasparaexecu1");
    // The handler comes as a member pointer, so each entry needs just a caption, an object name
    // and a method; ui::guarded() wraps the call.
    auto entry = [this](const QString& caption, const char* name, void (TF_Vendasd::*handler)()) {
        QAction* a = PopupMenu1_->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, ui::guarded([this, handler] { (this->*handler)(); }));
        return a;
    };
    CancelarReserva1_ = entry(QStringLiteral("Cancelar Reserva"), "CancelarReserva1", &TF_Vendasd::CancelarReserva1Click);
    RetornarumPedidoparaReserva1_ = entry(QStringLiteral("Retornar um Pedido para Reserva"), "RetornarumPedidoparaReserva1",
                                          &TF_Vendasd::RetornarumPedidoparaReserva1Click);

    BitBtn14_ = button(this, "BitBtn14", QStringLiteral("C.Estoque"));
    // Columns count from 0, so columnCount() is the first one after those in use: with columns 0
    // to 6 taken it is 7, and the button lands at the end of the first row.
    entryLine()->addWidget(BitBtn14_, 0, entryLine()->columnCount());

    freeSlabs_ = std::make_unique<db::Query>(*trans_);
    freeSlabs_->setReadOnly(true);
    // The slabs picked since the list was opened have left it.
    freeSlabs_->setFilterFunction([this](const db::Query& q) {
        // Applies only while the query is set to filtered. The search by code switches that off,
        // so there a picked slab is still listed.
        return !pickedSlabs_.contains(q.findField(QStringLiteral("NUMERO"))->asString());
    });
    Panel9_ = named(new QGroupBox(QStringLiteral("Chapas em Estoque"), this), "Panel9");
    auto* list = new QVBoxLayout(Panel9_);
    auto* search = new QHBoxLayout;
    Edit11_ = named(new ui::Edit(Panel9_), "Edit11");
    Edit12_ = named(new ui::Edit(Panel9_), "Edit12");
    // Each is searched for anywhere in its column, with room left in the pattern for the "%".
    Edit11_->setMaxLength(ui::containsSearchLength(ui::kIntegerAsTextWidth));   // CHAPA.CODIGO as text
    Edit12_->setMaxLength(ui::containsSearchLength(60));                         // CHAPA.DESCRICAO
    BitBtn17_ = button(Panel9_, "BitBtn17", QStringLiteral("Fechar"));
    search->addWidget(new QLabel(QStringLiteral("Codigo:"), Panel9_));
    search->addWidget(Edit11_);
    search->addWidget(new QLabel(QStringLiteral("Descrição:"), Panel9_));
    search->addWidget(Edit12_, 1);
    search->addWidget(BitBtn17_);
    list->addLayout(search);
    DBGrid2_ = named(new ui::DbGrid(Panel9_), "DBGrid2");
    // The grid receives a plain pointer while freeSlabs_ keeps the ownership, so the query must
    // not be replaced while the grid exists; later lists reuse the same object.
    DBGrid2_->setQuery(freeSlabs_.get());
    // The field names must match those selected in kSlabColumns, which all the list's queries
    // share; a column added here has to be added there too.
    DBGrid2_->setColumns({column("CODIGO", QStringLiteral("CÓDIGO"), 60), column("NUMERO", QStringLiteral("NÚMERO"), 90),
                          column("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 220),
                          column("COMP", QStringLiteral("COMP."), 60, QStringLiteral("#####,0.000")),
                          column("ALTURA", QStringLiteral("ALTURA"), 60, QStringLiteral("#####,0.000")),
                          column("QTDE_M2", QStringLiteral("M2"), 70, QStringLiteral("#####,0.00")),
                          column("VL_VENDA", QStringLiteral("VL. VENDA"), 80, QStringLiteral("#########,0.00")),
                          column("CODPRO", QStringLiteral("PRODUTO"), 60), column("CODFOR", QStringLiteral("FORNEC."), 60),
                          column("NLOTE", QStringLiteral("LOTE"), 60), column("ENTRADA", QStringLiteral("ENTRADA"), 60),
                          column("DATA", QStringLiteral("DATA"), 80), column("MOEDA", QStringLiteral("MOEDA"), 60),
                          column("STATUS", QStringLiteral("STATUS"), 50), column("SEQU", QStringLiteral("SEQ."), 50),
                          column("CONT", QStringLiteral("CONT."), 50), column("LARGURA", QStringLiteral("LARGURA"), 60),
                          column("CODEMP", QStringLiteral("EMPRESA"), 50), column("RETALHO", QStringLiteral("RETALHO"), 60),
                          column("CAVALETE", QStringLiteral("CAVALETE"), 60),
                          column("CONSIGNACAO", QStringLiteral("CONSIGNAÇÃO"), 80)});
    list->addWidget(DBGrid2_);
    slabNote_ = ui::SearchNote::below(Edit11_);
    // Hidden from the start, as BitBtn14Click() takes a visible panel to mean that the list is
    // already open.
    Panel9_->setVisible(false);
    panelsRow()->insertWidget(0, Panel9_);

    connectGuarded(BitBtn14_, &QPushButton::clicked, [this] { BitBtn14Click(); });
    // textEdited follows the user's typing only, not clear() or setText(), so emptying the boxes
    // from code starts no search.
    connectGuarded(Edit11_, &QLineEdit::textEdited, [this] { Edit11Change(); });
    connectGuarded(Edit12_, &QLineEdit::textEdited, [this] { Edit12Change(); });
    connectGuarded(DBGrid2_, &ui::DbGrid::rowDoubleClicked, [this] { DBGrid2DblClick(); });
    connectGuarded(BitBtn17_, &QPushButton::clicked, [this] { BitBtn17Click(); });
}

void TF_Vendasd::printRules() { orders_products::showWindowPrintForm(QStringLiteral("TF_Normasd"), *this); }

// ---- the reservation given back ----------------------------------------------------------------------

int TF_Vendasd::consultedDocument(const QString& refusal) {
    // Passes only a stored document that is being viewed: a non-empty ModoDocumento means one is
    // being edited, and a closed or empty query means none was loaded. In these cases the refusal
    // is shown and 0 returned, which the callers take as the order to stop.
    if (!vars().ModoDocumento.isEmpty() || !QY_MOVIMENTO_->isActive() || QY_MOVIMENTO_->isEmpty()) {
        ui::Messages::showMessage(refusal);
        return 0;
    }
    return static_cast<int>(QY_MOVIMENTO_->fieldByName(QStringLiteral("CODIGO")).asInteger());
}

// Checks the right, the consulted document and its kind before asking, so the user confirms only
// what the window can go on with. The stored document is judged once more by cancelReservation(),
// whose outcome decides what follows.
void TF_Vendasd::CancelarReserva1Click() {
    if (!shell::userIsAdministratorOrHas(kCancelReservationRight)) {
        shell::refuse(shell::refusal::standard);
        return;
    }
    const int document = consultedDocument(QStringLiteral("Consulte a reserva gravada (\"&Consultar\") para cancelá-la."));
    if (!document)
        return;
    // Judges by what the window shows; the NotAQuote outcome below covers a document whose stored
    // kind is no longer that.
    if (!RadioButton1_->isChecked()) {
        ui::Messages::showMessage(QStringLiteral("Nao se trata de reserva, operação não realizada"));
        return;
    }
    if (!ui::Messages::confirm(QStringLiteral("Confirma o cancelamento desta reserva?")))
        return;
    orders_products::ReservationOutcome outcome;
    try {
        outcome = orders_products::cancelReservation(DM()->IBDatabase1(), document);
    } catch (const db::Error& e) {
        ui::Messages::error(shell::kDeleteFailed, {}, e.message());
        return;
    }
    // Only Done returns from here, with the window emptied. The other outcomes leave the switch
    // and reach the reload at the end, so the user sees the document as it now stands.
    switch (outcome) {
    case orders_products::ReservationOutcome::Done: resetDocument(); return;
    case orders_products::ReservationOutcome::NotAQuote:
        ui::Messages::showMessage(QStringLiteral("Nao se trata de reserva, operação não realizada"));
        break;
    case orders_products::ReservationOutcome::Paid: ui::Messages::showMessage(kPaid); break;
    case orders_products::ReservationOutcome::Gone: ui::Messages::showMessage(kGone); break;
    case orders_products::ReservationOutcome::SlabChanged:   // a return's outcomes only
    case orders_products::ReservationOutcome::WrittenOff:
    case orders_products::ReservationOutcome::Changed: break;
    }
    // What another workstation changed meanwhile is shown as stored now.
    if (openStoredDocument(document))
        showStoredDocument();
}

// Turns an unpaid order back into a quote. Payment and write-offs are checked before the question,
// to spare the user a pointless confirmation, and their outcomes are handled again afterwards
// because the data may change while the question is open.
void TF_Vendasd::RetornarumPedidoparaReserva1Click() {
    if (!shell::userIsAdministratorOrHas(kReturnToReservationRight)) {
        shell::refuse(QStringLiteral("Usuario Não Autorizado"));
        return;
    }
    const int document = consultedDocument(QStringLiteral("Consulte o pedido gravado (\"&Consultar\") para retorná-lo para reserva."));
    if (!document)
        return;
    {
        // The block ends this read-only transaction before the confirmation, so it does not stay
        // open for as long as the user takes to answer.
        db::Transaction tr(DM()->IBDatabase1(), db::TransactionParams::readCommitted(), db::EndAction::Rollback);
        if (orders_products::hasPayment(tr, document)) {
            ui::Messages::showMessage(kPaid);
            return;
        }
    }
    if (refusedAsWrittenOff(document))
        return;
    if (!ui::Messages::confirm(QStringLiteral("Deseja retornar este pedido para reserva, confirma a alteração?")))
        return;
    orders_products::ReservationOutcome outcome;
    orders_products::DocumentState written;
    // Slabs deleted from the stock before the consult are no change since it.
    const QSet<QString> missing = slabsMissingWhenConsulted(document);
    try {
        // Hands over the state remembered from the consult along with the slabs already missing
        // then, so that changes made since can be told from those known before. written is used
        // only after Done.
        outcome = orders_products::returnToReservation(DM()->IBDatabase1(), document, consultedState(document), &written, missing);
    } catch (const db::Error& e) {
        ui::Messages::error(shell::kDeleteFailed, {}, e.message());
        return;
    }
    // Paid and WrittenOff can still turn up here although both were tested above, since those
    // checks ended before the question was put. Every branch but Gone falls through to the reload
    // at the end.
    if (outcome == orders_products::ReservationOutcome::Paid)
        ui::Messages::showMessage(kPaid);
    else if (outcome == orders_products::ReservationOutcome::WrittenOff)
        refusedAsWrittenOff(document);
    else if (outcome == orders_products::ReservationOutcome::SlabChanged)
        ui::Messages::showMessage(kSlabChanged);
    else if (outcome == orders_products::ReservationOutcome::Changed)
        ui::Messages::showMessage(orders_products::changedSinceConsulted(document));
    else if (outcome == orders_products::ReservationOutcome::Gone) {
        // There is no stored document left to reload, so the window is emptied and the method
        // returns before the common ending.
        ui::Messages::showMessage(kGone);
        resetDocument();
        return;
    } else if (outcome == orders_products::ReservationOutcome::Done) {
        // What this return stored is what the next save of the quote must find.
        rememberWrittenState(document, written, missing);
    }
    // The window stays on the document, now a quote without instalments that can be altered.
    if (openStoredDocument(document))
        showStoredDocument();
}

// ---- the free slabs of the stock ---------------------------------------------------------------------

void TF_Vendasd::listSlabs(const QString& sql, const QString& typed, bool freeOnly) {
    // The parameters go together with the old SQL: the full list has no :N, so a value left from
    // an earlier search must not remain.
    freeSlabs_->close();
    freeSlabs_->clearParams();
    freeSlabs_->setSql(sql);
    // A null string means the full list, an empty one a search. The difference matters when the
    // user empties a box: that SQL still contains :N and needs a value, which then becomes "%%"
    // and matches any text.
    const bool searching = !typed.isNull();
    if (searching)
        freeSlabs_->setParam(QStringLiteral("N"), QStringLiteral("%%1%").arg(text::upperAsDatabase(typed)));
    // The percent signs around the typed text come from the pattern above: typing gran gives
    // "%GRAN%", found anywhere in the column. The filter is set before opening, so slabs already
    // picked do not appear first and vanish later.
    freeSlabs_->setFiltered(freeOnly);
    freeSlabs_->open();
    // The note appears only for a search that found nothing; a full list without rows leaves it
    // off.
    slabNote_->follow(searching && freeSlabs_->isEmpty());
}

void TF_Vendasd::BitBtn14Click() {
    if (!shell::userHasPosition(kStockReportRight)) {
        shell::refuse(shell::refusal::standard);
        return;
    }
    // The list is read from the slabs themselves at this moment; pressed again while it is open,
    // the open list stays as it is.
    if (Panel9_->isVisible())
        return;
    // The picks belong to one opening of the list. They are emptied before the new read, or the
    // filter would go on hiding slabs picked in an earlier round.
    pickedSlabs_.clear();
    Edit11_->clear();
    Edit12_->clear();
    listSlabs(kSlabColumns + QStringLiteral("WHERE STATUS = '0' ORDER BY DESCRICAO, CODPRO, NUMERO"), QString(), true);
    Panel9_->setVisible(true);
}

// Passing false also turns off the filter on picked slabs, so a slab just picked can still be
// found by its code.
void TF_Vendasd::Edit11Change() {
    // By code every slab of the stock is listed, whatever its status; the slab entry refuses the
    // ones reserved or sold.
    listSlabs(kSlabColumns + QStringLiteral("WHERE UPPER(CODIGO) LIKE :N ORDER BY CODPRO, DESCRICAO, NUMERO"), Edit11_->text(), false);
}

// Keeps to the free slabs and leaves out the picked ones, so the result is a part of the list that
// BitBtn14Click() opened.
void TF_Vendasd::Edit12Change() {
    listSlabs(kSlabColumns + QStringLiteral("WHERE STATUS = '0' AND UPPER(DESCRICAO) LIKE :N ORDER BY DESCRICAO, CODPRO, NUMERO"),
              Edit12_->text(), true);
}

// Picks the slab on the current row: it leaves the list and goes into the document through the
// same entry box as a typed number.
void TF_Vendasd::DBGrid2DblClick() {
    if (!freeSlabs_->isActive() || freeSlabs_->isEmpty())
        return;
    // An enabled Edit10_ is the sign that a document accepts slabs. The test comes before the pick
    // is recorded, so a refused double-click leaves the list unchanged.
    if (!Edit10_->isEnabled()) {
        ui::Messages::showMessage(QStringLiteral("Inicie um orçamento (\"&Novo\") ou altere o consultado para incluir a chapa."));
        return;
    }
    // Copied before the filter is applied again, because that removes this very row and the cursor
    // then stands on another slab or on none.
    const QString number = freeSlabs_->fieldByName(QStringLiteral("NUMERO")).asString();
    pickedSlabs_.insert(number);
    freeSlabs_->setFiltered(false);   // filtered again with the slab left out
    // After a search by code, which lists unfiltered, this also switches the filter on, so the
    // picked slab leaves that list as well.
    freeSlabs_->setFiltered(true);
    // The slab entry of that number, as if typed; then back to the list.
    Edit10_->setText(number);
    // setText() does not count as leaving the box, so the exit handler that takes the slab into
    // the document is called directly.
    Edit10Exit();
    DBGrid2_->setFocus();
}

void TF_Vendasd::BitBtn17Click() {
    // Closing the query frees the list, and the next opening reads the stock anew. The panel has
    // to be hidden as well, or BitBtn14Click() would take the list for open and return at once.
    freeSlabs_->close();
    pickedSlabs_.clear();
    Panel9_->setVisible(false);
}
