/*
 * Shows one bill, the current row of the data module's qrPagar, in boxes bound to its fields, with
 * its cost centres and the other instalments of the same document. The editable flag decides
 * between alteration and viewing. Typing goes into the edit state of the shared query, but saving
 * does not post that query: btnSalvarClick copies the fields into a BillChanges, alterBill writes
 * them, and the query's own edit is then cancelled and the row read again. No method here starts
 * the editing, so the query must already be in it for a save to do anything.
 */
#include "accounts_payables/untPagarDados.h"

#include "accounts_payables/CashPosting.h"
#include "accounts_payables/CostCentres.h"
#include "accounts_payables/NewerBills.h"
#include "accounts_payables/NewerWindowParts.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLabel.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "registers/SearchWindow.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace accounts_payables;

// bill_ refers to the data module's query itself, so its current row and edit state are shared
// with whoever else uses qrPagar. The instalments have their own query, which leaves that row
// alone.
TfrmPagarDados::TfrmPagarDados(bool editable, QWidget* owner)
    : ui::Form(owner), bill_(*DM()->qrPagar), editable_(editable) {
    setObjectName(QStringLiteral("frmPagarDados"));
    setWindowTitle(QStringLiteral("Dados da Conta a Pagar"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    instalments_ = new db::Query(DM()->BcoDadosTransaction(), {}, this);
    instalments_->setObjectName(QStringLiteral("qrParcelas"));
    instalments_->setReadOnly(true);

    grpDados = new QGroupBox(this);
    grpDados->setObjectName(QStringLiteral("grpDados"));
    auto* g = new QGridLayout(grpDados);
    // This helper and the two after it create a box inside grpDados and bind it to a field of
    // bill_. Being inside the group matters, since disabling the group is what makes the window
    // one for viewing.
    auto edit = [&](const char* name, const char* field) {
        auto* e = new ui::DbEdit(grpDados);
        e->setObjectName(QString::fromLatin1(name));
        e->setField(&bill_, QString::fromLatin1(field));
        return e;
    };
    auto date = [&](const char* name, const char* field) {
        auto* e = new ui::DbDateEdit(grpDados);
        e->setObjectName(QString::fromLatin1(name));
        e->setField(&bill_, QString::fromLatin1(field));
        return e;
    };
    auto label = [&](const char* name, const char* field) {
        auto* l = new ui::DbLabel(grpDados);
        l->setObjectName(QString::fromLatin1(name));
        l->setField(&bill_, QString::fromLatin1(field));
        return l;
    };
    // The caption takes column col and the box starts at the next one. With col 0 and span 3 the
    // box covers columns 1 to 3, the full width of a row that otherwise holds two captioned boxes.
    auto place = [&](int row, int col, const QString& caption, QWidget* box, int span = 1) {
        auto* l = new QLabel(caption, grpDados);
        l->setBuddy(box);
        g->addWidget(l, row, col);
        g->addWidget(box, row, col + 1, 1, span);
    };
    edtCodigo = edit("edtCodigo", "CODIGO");
    // CODIGO tells btnSalvarClick which bill to alter, so it must not be typed over.
    edtCodigo->setReadOnly(true);
    edtDataLancamento = date("edtDataLancamento", "DTLAN");
    edtHistorico = edit("edtHistorico", "HIST1");
    edtCompetencia = edit("edtCompetencia", "COMPETENCIA");
    // Seven characters are exactly the mm/aaaa that btnSalvarClick asks for.
    edtCompetencia->setMaxLength(7);
    edtVencimento = date("edtVencimento", "PRED");
    edtClassificacao = edit("edtClassificacao", "PLCONH");
    // The boxes disabled in this constructor only show their field. Enabling one would not be
    // enough to make it alterable, because btnSalvarClick does not copy these fields into
    // BillChanges.
    edtClassificacao->setEnabled(false);
    edtDocumento = edit("edtDocumento", "NUMD");
    cmbFormaPgto = new ui::DbLookupComboBox(grpDados);
    cmbFormaPgto->setObjectName(QStringLiteral("cmbFormaPgto"));
    // The list offers DESCRI and the bill keeps the matching CODIGO in COD_FPGTO. No method of
    // this class opens qrFormaPgto.
    cmbFormaPgto->setListSource(DM()->qrFormaPgto, QStringLiteral("CODIGO"), QStringLiteral("DESCRI"));
    cmbFormaPgto->setField(&bill_, QStringLiteral("COD_FPGTO"));
    edtValor = edit("edtValor", "DEBIT");
    edtPagamento = date("edtPagamento", "DTPAG");
    edtPagamento->setEnabled(false);
    edtValorPago = edit("edtValorPago", "CREDI");
    edtValorPago->setEnabled(false);
    edtPlanoContas = edit("edtPlanoContas", "PLCON");
    edtPlanoContas->setEnabled(false);
    lblPlanoContas = label("lblPlanoContas", "HIST");
    edtFornecedor = edit("edtFornecedor", "CODFOR");
    edtFornecedor->setEnabled(false);
    lblFornecedor = label("lblFornecedor", "NOMFOR");
    edtParcela = edit("edtParcela", "NPAR");
    edtParcela->setEnabled(false);
    memComentarios = new ui::DbMemo(grpDados);
    memComentarios->setObjectName(QStringLiteral("memComentarios"));
    memComentarios->setField(&bill_, QStringLiteral("HISTORICO"));
    memComentarios->setMaximumHeight(60);
    edtPedido = edit("edtPedido", "PEDIDO");
    edtEmissao = date("edtEmissao", "DATAD");
    // Supplier, chart account and cost centres of an entered bill are not changed here.
    btnFornecedor = ui::commandButton(grpDados, "btnFornecedor", QStringLiteral("..."));
    btnPlanoContas = ui::commandButton(grpDados, "btnPlanoContas", QStringLiteral("..."));
    btnCentroCustos = ui::commandButton(grpDados, "btnCentroCustos", QStringLiteral("..."));
    for (QPushButton* b : {btnFornecedor, btnPlanoContas, btnCentroCustos})
        b->setEnabled(false);
    gridCentroCusto = costCentreTable(grpDados, "gridCentroCusto");
    gridCentroCusto->setEnabled(false);
    gridCentroCusto->setMaximumHeight(90);

    place(0, 0, QStringLiteral("Código"), edtCodigo);
    place(0, 2, QStringLiteral("Data Lançamento"), edtDataLancamento);
    place(1, 0, QStringLiteral("Histórico"), edtHistorico, 3);
    place(2, 0, QStringLiteral("Competência"), edtCompetencia);
    place(2, 2, QStringLiteral("Vencimento"), edtVencimento);
    place(3, 0, QStringLiteral("Classificação"), edtClassificacao);
    place(3, 2, QStringLiteral("Documento"), edtDocumento);
    place(4, 0, QStringLiteral("Forma Pagto."), cmbFormaPgto);
    place(4, 2, QStringLiteral("Valor"), edtValor);
    place(5, 0, QStringLiteral("Pagamento"), edtPagamento);
    place(5, 2, QStringLiteral("Valor Pago"), edtValorPago);
    // Puts three widgets side by side as one box for place, the last taking the spare width. They
    // move into the new widget but stay below grpDados, so disabling the group still reaches them.
    auto pair = [&](QWidget* a, QWidget* b, QWidget* c) {
        auto* w = new QWidget(grpDados);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a);
        h->addWidget(b);
        h->addWidget(c, 1);
        return w;
    };
    place(6, 0, QStringLiteral("Plano Contas"), pair(edtPlanoContas, btnPlanoContas, lblPlanoContas), 3);
    place(7, 0, QStringLiteral("Fornecedor"), pair(edtFornecedor, btnFornecedor, lblFornecedor), 3);
    place(8, 0, QStringLiteral("Parcela"), edtParcela);
    place(8, 2, QStringLiteral("Pedido"), edtPedido);
    place(9, 0, QStringLiteral("Emissão"), edtEmissao);
    place(10, 0, QStringLiteral("Comentários"), memComentarios, 3);
    // The empty widget only fills the third place and takes up the spare width.
    place(11, 0, QStringLiteral("Centro de Custos"), pair(gridCentroCusto, btnCentroCustos, new QWidget(grpDados)), 3);

    gridParcelas = new ui::DbGrid(this);
    gridParcelas->setObjectName(QStringLiteral("gridParcelas"));
    // The names are looked up in instalments_, which selects everything from ContasP, so a column
    // added here must exist in that table.
    gridParcelas->setColumns({registers::searchColumn("DTLAN", QStringLiteral("Data Lanc."), 80), registers::searchColumn("NUMD", QStringLiteral("Documento"), 80),
                              registers::searchColumn("PARC", QStringLiteral("Parcela"), 60), registers::searchColumn("PEDIDO", QStringLiteral("Pedido"), 60),
                              registers::searchColumn("PRED", QStringLiteral("Vencimento"), 80), registers::searchColumn("DEBIT", QStringLiteral("Valor"), 80),
                              registers::searchColumn("FORPGTO", QStringLiteral("Forma Pgto"), 100),
                              registers::searchColumn("DTPAG", QStringLiteral("Data Pgto"), 80), registers::searchColumn("CREDI", QStringLiteral("Valor Pago"), 80),
                              registers::searchColumn("NOMFOR", QStringLiteral("Nome do Fornecedor"), 180),
                              registers::searchColumn("HIST1", QStringLiteral("Histórico"), 180)});
    gridParcelas->setEditTriggers(QAbstractItemView::NoEditTriggers);

    btnSalvar = ui::commandButton(this, "btnSalvar", QStringLiteral("&Salvar"));
    btnCancelar = ui::commandButton(this, "btnCancelar", QStringLiteral("&Cancelar"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grpDados);
    layout->addWidget(gridParcelas, 1);
    layout->addLayout(buttonRow({btnSalvar, btnCancelar}));
    resize(760, 720);

    // For viewing, the whole group and the save button are off. For alteration the group is on,
    // and firstShow then closes single boxes according to the bill's state.
    grpDados->setEnabled(editable_);
    btnSalvar->setEnabled(editable_);
    connectGuarded(btnSalvar, &QPushButton::clicked, [this] { btnSalvarClick(); });
    connectGuarded(btnCancelar, &QPushButton::clicked, [this] { btnCancelarClick(); });
}

// The query was created before the grid, and Qt deletes an object's children in the order they
// were added. The grid would thus outlive its query for a moment, so it is taken off the query
// first.
TfrmPagarDados::~TfrmPagarDados() {
    gridParcelas->setQuery(nullptr);
}

// Loads what depends on the bill: its cost centres, its instalments and, for alteration, which
// boxes may be changed.
void TfrmPagarDados::firstShow() {
    db::Transaction& tr = DM()->BcoDadosTransaction();
    const int code = static_cast<int>(bill_.fieldByName(QStringLiteral("CODIGO")).asInteger());
    showCostCentres(gridCentroCusto, billCostCentres(tr, code));
    const QString numd = bill_.fieldByName(QStringLiteral("NUMD")).asString();
    // Supplier and document number are what tie instalments together, so a bill without a number,
    // or with NPAR of 1 or less, leaves the grid without a query. With NPAR 3, the grid gets the
    // rows of ContasP that share both values, in the order of nSeq.
    if (!numd.isEmpty() && bill_.fieldByName(QStringLiteral("NPAR")).asInteger() > 1) {
        instalments_->sql() = {QStringLiteral("select * "), QStringLiteral("from ContasP"),
                               QStringLiteral("where CodFor = :xCodFor"), QStringLiteral("  and NumD = :xPedido"),
                               QStringLiteral("order by nSeq")};
        instalments_->setParam(QStringLiteral("xCodFor"), bill_.fieldByName(QStringLiteral("CODFOR")).asString());
        instalments_->setParam(QStringLiteral("xPedido"), numd);
        instalments_->open();
        // The amounts get their two decimals before the grid is given the query, so it shows them
        // that way from the start.
        for (const char* amount : {"DEBIT", "CREDI"})
            instalments_->fieldByName(QString::fromLatin1(amount)).setDisplayFormat(QStringLiteral("#0.00"));
        gridParcelas->setQuery(instalments_);
    }
    if (editable_) {
        // A filled DTPAG closes the due date, the value and the entry date. The entry date also
        // needs the option in kEntryDateOption, which is looked up only for an unpaid bill.
        const bool unpaid = bill_.fieldByName(QStringLiteral("DTPAG")).isNull();
        edtVencimento->setEnabled(unpaid);
        edtValor->setEnabled(unpaid);
        edtDataLancamento->setEnabled(unpaid && controle1Option(tr, kEntryDateOption));
    }
    edtVencimento->setFocus();
}

// Each failed check returns with the query still in editing, so what was typed is kept and can be
// corrected.
void TfrmPagarDados::btnSalvarClick() {
    if (!bill_.isEditing())
        return;
    // The box with the focus may hold text not yet in its field, as when Alt+S is pressed while
    // typing. The checks and the copy below read the fields, so this has to come first.
    ui::writeBoxBeingTyped(focusWidget());
    if (!competenceValid(bill_.fieldByName(QStringLiteral("COMPETENCIA")).asString())) {
        ui::Messages::warning(QStringLiteral("A competência deve ser mês e ano (mm/aaaa)"));
        edtCompetencia->setFocus();
        return;
    }
    auto value = [this](const char* field) -> const db::Field& { return bill_.fieldByName(QString::fromLatin1(field)); };
    // Due date and entry date are both required; the issue date DATAD may be missing.
    if (!value("PRED").asDate().isValid() || !value("DTLAN").asDate().isValid()) {
        ui::Messages::warning(refusal::invalidDate);
        edtVencimento->setFocus();
        return;
    }
    BillChanges c;
    c.dtlan = value("DTLAN").asDate();
    c.pred = value("PRED").asDate();
    // A null DATAD is passed on as a null QDate, which stands for no issue date.
    c.datad = value("DATAD").isNull() ? QDate() : value("DATAD").asDate();
    c.hist1 = value("HIST1").asString();
    c.competencia = value("COMPETENCIA").asString();
    c.numd = value("NUMD").asString();
    c.historico = value("HISTORICO").asString();
    // Without a payment form, formCode keeps the default BillChanges gives it; pedido below is
    // treated the same way.
    if (!value("COD_FPGTO").isNull())
        c.formCode = static_cast<int>(value("COD_FPGTO").asInteger());
    // The field holds only the code, so the name is taken from the text the box displays, and a
    // blank one is not passed on.
    if (!cmbFormaPgto->displayText().trimmed().isEmpty())
        c.formName = cmbFormaPgto->displayText();
    c.debit = value("DEBIT").asFloat();
    if (!value("PEDIDO").isNull())
        c.pedido = static_cast<int>(value("PEDIDO").asInteger());
    const int code = static_cast<int>(value("CODIGO").asInteger());
    // When the write fails the window stays open and the edit is not cancelled, so the user can
    // try again.
    if (!runWrite([&](db::Transaction& tr) { alterBill(tr, code, c); }))
        return;
    // alterBill has already written the changes, so the query's pending copy is dropped instead of
    // being posted a second time. The cancel comes before the refresh so that the row is read
    // again outside editing.
    bill_.cancel();
    bill_.refresh();   // the row as it was saved
    close();
}

// Only the edit in the shared query has to be undone, as nothing reaches alterBill before a save.
// In viewing, the query is left as it is.
void TfrmPagarDados::btnCancelarClick() {
    if (editable_ && bill_.isEditing())
        bill_.cancel();
    close();
}

// Drops an edit still open when the window ends without either button having cancelled it, so that
// qrPagar is not left in editing for its other users. After a save or a cancel the test finds
// nothing to do. The base class's done comes last, once the instalments are closed.
void TfrmPagarDados::done(int result) {
    ui::runGuarded([this] {
        if (bill_.isEditing())
            bill_.cancel();
        instalments_->close();
    });
    ui::Form::done(result);
}

#include "moc_untPagarDados.cpp"
