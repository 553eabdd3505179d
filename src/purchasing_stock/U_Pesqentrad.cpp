/*
 * Lets the user find a purchase document and hands its code to the window that opened the search.
 * A radio button, a period or a typed text each lead to a condition, and openHeaders turns that
 * condition into a new header query limited to the window's kind. Whenever the header list moves,
 * showItems reloads the item query for the row it stands on, while the boxes of the second page
 * show further columns of that same row. Both queries share one read-only transaction. On closing,
 * done stores the chosen code before it closes the queries.
 */
#include "purchasing_stock/U_Pesqentrad.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SearchKeys.h"
#include "platform/ui/TextInput.h"
#include "registers/SearchWindow.h"
#include "shell/U_DM.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace purchasing_stock {

namespace {

const QString kMoney = QStringLiteral("#########,0.00");


// The invoice data of the header, shown read-only on the second page.
struct NoteField {
    const char* column;
    const char* caption;
};
// Each entry supplies the selected column, the name and field of its box, and the caption, so a
// field added here reaches the query and the page together. The column must exist in ENTRADA.
const NoteField kNoteFields[] = {
    {"NAT_OPER", "NATUREZA DA OPERAÇÃO"}, {"CFOP", "CFOP"}, {"IEST", "INSC.EST. SUB. TRIBUTÁRIO"},
    {"DTEMISSAO", "DATA DA EMISSÃO"}, {"DTSAIDA", "DATA DA SAIDA"}, {"BASEICMS", "BASE DE CALC. ICMS"},
    {"VLICMS", "VALOR DO ICMS"}, {"BASEICMSSUB", "BASE CALC. ICMS SUBST."}, {"VLSUBS", "VL. ICMS SUBSTITUIÇÃO"},
    {"VLTOTAL", "VL. TOTAL DOS PROD."}, {"VLFRETE", "VALOR DO FRETE"}, {"VLSEGURO", "VALOR DO SEGURO"},
    {"ACESS", "OUTRAS DESP. ACESS."}, {"VLIPI", "VALOR DO IPI"}, {"VLNOTA", "VALOR TOTAL DA NOTA"},
    {"NOMETRANS", "TRANSPORTADORA"}, {"PORCONTA", "FRETE POR CONTA DE?"}, {"PLACA", "PLACA"}, {"UF", "UF"},
    {"CODTRIBU", "CODIGO TRIBUTÁRIO"}, {"CLASSFISCAL", "CLASSIFICAÇÃO FISCAL"},
};

// The fixed columns serve the list and the item lookup; the fields of the second page follow, so
// its boxes can read from the same row without another query.
QString headerColumns() {
    QString columns = QStringLiteral("CODIGO, COD_FOR, FORNECEDOR, DATA_ENTRADA, QTDE, N_NOTA, VALOR");
    for (const NoteField& f : kNoteFields)
        columns += QStringLiteral(", ") + QString::fromLatin1(f.column);
    return columns;
}

} // namespace

// The queries are built from *transaction_, which works because the header declares transaction_
// before them; members are initialised in the order of declaration.
DocumentSearch::DocumentSearch(PurchaseKind kind, QWidget* owner)
    : ui::Form(owner), kind_(kind), transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), purchasing_stock::readOnlyParams())),
      headers_(std::make_unique<db::Query>(*transaction_)), items_(std::make_unique<db::Query>(*transaction_)) {
    const bool slab = kind == PurchaseKind::Slab;
    setObjectName(slab ? QStringLiteral("F_Pesqentrad") : QStringLiteral("F_Pesqentra"));
    setWindowTitle(QStringLiteral("Pesquisa de Orçamentos e Pedidos de Compra"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    headers_->setObjectName(QStringLiteral("Qy_MovEntrada"));
    items_->setObjectName(QStringLiteral("Qy_MovEntrada1"));
    // :N is the CODIGO of a header, bound in showItems each time the list moves to another row.
    items_->setSql(QStringLiteral("Select CODIGO, N_ENTRADA, COD_PRO, PRODUTO, QTDE, VALOR, COD_FOR, FORNECEDOR, "
                                  "DATA_ENTRADA, DATA_MOVIMENTO from ENTRADA1 Where N_ENTRADA = :N Order By CODIGO"));

    auto radio = [this](const char* name, const QString& caption) {
        auto* b = new QRadioButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    RadioButton1 = radio("RadioButton1", QStringLiteral("Orçamento"));
    RadioButton2 = radio("RadioButton2", QStringLiteral("Aprovado"));
    RadioButton3 = radio("RadioButton3", QStringLiteral("Pedido"));
    // Done before the toggled signals are connected, so it opens no query; the first list comes
    // from firstShow.
    RadioButton1->setChecked(true);

    auto dateBox = [this](const char* name) {
        auto* e = new ui::MaskEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setEditMask(QString::fromLatin1(ui::DateEdit::dateMask));
        e->setMaximumWidth(100);
        return e;
    };
    MaskEdit1 = dateBox("MaskEdit1");
    MaskEdit2 = dateBox("MaskEdit2");
    auto textBox = [this](const char* name) {
        auto* e = new ui::Edit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    Edit1 = textBox("Edit1");
    Edit2 = textBox("Edit2");
    Edit3 = textBox("Edit3");
    Edit1->setMaxLength(9);
    Edit2->setMaxLength(38);   // FORNECEDOR holds 40, and the "%" around the text take two
    Edit3->setMaxLength(13);

    const auto column = registers::searchColumn;
    const auto money = [](ui::GridColumn c) { return registers::withFormat(std::move(c), kMoney); };
    EvDBGrid3D1 = new ui::DbGrid(this);
    EvDBGrid3D1->setObjectName(QStringLiteral("EvDBGrid3D1"));
    EvDBGrid3D1->setColumns({column("CODIGO", QStringLiteral("CÓDIGO"), 70), column("COD_FOR", QStringLiteral("COD. FORN."), 80),
                             column("FORNECEDOR", QStringLiteral("FORNECEDOR"), 240),
                             column("DATA_ENTRADA", QStringLiteral("DT. ENTRADA"), 90), money(column("QTDE", QStringLiteral("QTDE"), 70)),
                             column("N_NOTA", QStringLiteral("N. NOTA"), 90), money(column("VALOR", QStringLiteral("VALOR"), 90))});
    EvDBGrid3D1->setQuery(headers_.get());
    EvDBGrid3D1->setSelectionBehavior(QAbstractItemView::SelectRows);
    EvDBGrid3D1->setAlternatingRowColors(true);
    DBGrid2 = new ui::DbGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setColumns({column("N_ENTRADA", QStringLiteral("DOCUMENTO"), 80), column("COD_PRO", QStringLiteral("COD. PROD."), 80),
                         column("PRODUTO", QStringLiteral("PRODUTO"), 220), money(column("QTDE", QStringLiteral("QTDE"), 70)),
                         money(column("VALOR", QStringLiteral("VALOR"), 90)), column("COD_FOR", QStringLiteral("COD. FORN."), 80),
                         column("FORNECEDOR", QStringLiteral("FORNECEDOR"), 200),
                         column("DATA_ENTRADA", QStringLiteral("DATA ENTRADA"), 90),
                         column("DATA_MOVIMENTO", QStringLiteral("DATA MOVIMENTO"), 100), column("CODIGO", QStringLiteral("CÓDIGO"), 70)});
    DBGrid2->setQuery(items_.get());

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("Período"), this), 0, 0);
    filters->addWidget(MaskEdit1, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("Até"), this), 0, 2);
    filters->addWidget(MaskEdit2, 0, 3);
    filters->addWidget(new QLabel(slab ? QStringLiteral("N. PEDIDO") : QStringLiteral("Nº Documento:"), this), 0, 4);
    filters->addWidget(Edit1, 0, 5);
    filters->addWidget(new QLabel(QStringLiteral("Fornecedor:"), this), 1, 0);
    filters->addWidget(Edit2, 1, 1, 1, 3);
    filters->addWidget(new QLabel(slab ? QStringLiteral("N. NOTA") : QStringLiteral("N. Nota"), this), 1, 4);
    filters->addWidget(Edit3, 1, 5);
    auto* entryPage = new QWidget(this);
    auto* entryLayout = new QVBoxLayout(entryPage);
    entryLayout->addLayout(filters);
    entryLayout->addWidget(EvDBGrid3D1, 2);
    entryLayout->addWidget(DBGrid2, 1);

    auto* notePage = new QWidget(this);
    auto* noteLayout = new QGridLayout(notePage);
    int i = 0;
    for (const NoteField& f : kNoteFields) {
        auto* box = new ui::DbEdit(notePage);
        box->setObjectName(QString::fromLatin1(f.column));
        // Bound to the header query, so the box follows the list row and needs no loading code of
        // its own.
        box->setField(headers_.get(), QString::fromLatin1(f.column));
        box->setReadOnly(true);
        // Three fields to a row, each caption in an even grid row with its box right below. For i
        // = 4 the caption goes to row 2, column 1, and the box to row 3, column 1.
        noteLayout->addWidget(new QLabel(QString::fromUtf8(f.caption), notePage), (i / 3) * 2, i % 3);
        noteLayout->addWidget(box, (i / 3) * 2 + 1, i % 3);
        ++i;
    }
    // The row after the last box takes the spare height, which keeps the fields together at the
    // top of the page.
    noteLayout->setRowStretch(noteLayout->rowCount(), 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(entryPage, QStringLiteral("Dados da Entrada"));
    PageControl1->addTab(notePage, QStringLiteral("Dados da Nota"));

    auto* radios = new QHBoxLayout;
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
        radios->addWidget(r);
    radios->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(radios);
    layout->addWidget(PageControl1, 1);
    resize(860, 560);

    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
        connectGuarded(r, &QRadioButton::toggled, [this](bool on) {
            // A change of choice toggles two buttons, one off and one on. Acting only on the one
            // switched on lists the documents once.
            if (on)
                listState();
        });
    // Only leaving the second date starts the period search, as both ends are needed; leaving the
    // first does nothing by itself.
    ui::onExit(MaskEdit2, [this] { listPeriod(); });
    connectGuarded(Edit1, &QLineEdit::textEdited, [this](const QString& t) {
        // The same box searches a different column by kind: CODIGO for slabs, N_ENTRADA for
        // products.
        narrow(kind_ == PurchaseKind::Slab ? QStringLiteral("CODIGO") : QStringLiteral("N_ENTRADA"), t);
    });
    // textEdited fires for typing but not for text set by code, so filling a box from the program
    // does not start a search.
    connectGuarded(Edit2, &QLineEdit::textEdited, [this](const QString& t) { narrow(QStringLiteral("FORNECEDOR"), t); });
    connectGuarded(Edit3, &QLineEdit::textEdited, [this](const QString& t) { narrow(QStringLiteral("N_NOTA"), t); });
    // Keeps the items in step with the header row, however the list is moved.
    headers_->afterScroll = [this](db::Query&) { showItems(); };
    connectGuarded(EvDBGrid3D1, &ui::DbGrid::rowDoubleClicked, [this] { accept(); });
    // Enter on a row chooses it, as a double click does; Esc leaves with nothing.
    new ui::SearchKeys(this, EvDBGrid3D1, [this] { accept(); }, [this] { reject(); });
}

DocumentSearch::~DocumentSearch() {
    items_->close();
    headers_->close();
}

void DocumentSearch::firstShow() { listState(); }

// textFilter matters only for the third button. Plain and period lists ask for TIPO = '2', while a
// text search takes every TIPO above '0', so rows with TIPO '1' can appear there as well. The
// other two buttons give the same condition either way.
QString DocumentSearch::stateCondition(bool textFilter) const {
    if (RadioButton2->isChecked())
        return QStringLiteral("TIPO = '1' AND APROVADO = 'OK'");
    if (RadioButton3->isChecked())
        return textFilter ? QStringLiteral("TIPO > '0'") : QStringLiteral("TIPO = '2'");
    return QStringLiteral("TIPO = '1' AND APROVADO IS NULL");
}

// The newest document first: the list stands on the highest number without fetching the others.
void DocumentSearch::openHeaders(const QString& where, const QVariantMap& params) {
    // The items belong to the old header row, so they are closed before the headers are replaced.
    items_->close();
    headers_->close();
    // The where text becomes part of the statement, so values the user types must come in through
    // params. All three parts are filled in by one arg call, so a percent sign inside one of them
    // is not taken for a place marker.
    headers_->setSql(QStringLiteral("Select %1 from ENTRADA Where %2 AND %3 Order By CODIGO DESC")
                         .arg(headerColumns(), where, kindCondition(kind_)));
    // Each key must be the name of a parameter in the where text; the values are bound after the
    // statement is set and before it is opened.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        headers_->setParam(it.key(), it.value());
    headers_->open();
    headers_->first();
    // Called here as well as on scrolling, so the item grid matches the new list even when the
    // result is empty.
    showItems();
}

void DocumentSearch::listState() { openHeaders(stateCondition(false), {}); }

void DocumentSearch::listPeriod() {
    bool okFrom = false, okTo = false;
    const QDate from = text::parseDate(MaskEdit1->text(), &okFrom);
    const QDate to = text::parseDate(MaskEdit2->text(), &okTo);
    // Both dates must be valid; otherwise the user gets the message and the list stays as it was.
    if (!okFrom || !okTo || !from.isValid() || !to.isValid()) {
        ui::Messages::showMessage(QStringLiteral("Informe um período válido (dd/mm/aaaa)."));
        return;
    }
    // Both ends are included, and the date tested is DATA_MOVIMENTO, not the DATA_ENTRADA shown in
    // the header list. The state of the chosen radio button still applies.
    openHeaders(stateCondition(false) + QStringLiteral(" AND DATA_MOVIMENTO >= :DE AND DATA_MOVIMENTO <= :ATE"),
                {{QStringLiteral("DE"), from}, {QStringLiteral("ATE"), to}});
}

// Runs at each edit and replaces the list, so the boxes do not combine with one another or with
// the period. The column is written into the statement and must stay a fixed name from the code;
// the typed text is bound. Typing "gran" for the supplier gives UPPER(FORNECEDOR) LIKE :N with
// "%GRAN%". An emptied box gives "%%", which matches every row where the column is not null.
void DocumentSearch::narrow(const QString& column, const QString& typed) {
    openHeaders(stateCondition(true) + QStringLiteral(" AND UPPER(%1) LIKE :N").arg(column),
                {{QStringLiteral("N"), QStringLiteral("%%1%").arg(ui::applyCharCase(typed, ui::CharCase::Upper))}});
}

void DocumentSearch::showItems() {
    items_->close();
    // Without a header row there is no code to bind, so the items stay closed and the grid empty.
    if (!headers_->isActive() || headers_->isEmpty())
        return;
    // The header's CODIGO is what the items carry as N_ENTRADA. The query was closed above, so
    // opening it reads the rows of the new document.
    items_->setParam(QStringLiteral("N"), headers_->fieldByName(QStringLiteral("CODIGO")).asInteger());
    items_->open();
}

void DocumentSearch::done(int result) {
    ui::runGuarded([this, result] {
        // Reset first, so that a cancel, an empty list or a failed read all leave 0, which callers
        // take as no choice.
        chosen_ = 0;
        // The code has to be read while the header query is still open, hence before the closes
        // below. Accepting on an empty list counts as no choice.
        if (result == QDialog::Accepted && headers_->isActive() && !headers_->isEmpty())
            chosen_ = headers_->fieldByName(QStringLiteral("CODIGO")).asInteger();
    });
    items_->close();
    headers_->close();
    ui::Form::done(result);
}

} // namespace purchasing_stock

// The two windows differ only in the kind they pass, which sets the object name, some captions,
// the column searched by number and the kind condition.
TF_Pesqentrad::TF_Pesqentrad(QWidget* owner) : DocumentSearch(purchasing_stock::PurchaseKind::Slab, owner) {}
TF_Pesqentra::TF_Pesqentra(QWidget* owner) : DocumentSearch(purchasing_stock::PurchaseKind::Product, owner) {}

#include "moc_U_Pesqentrad.cpp"
