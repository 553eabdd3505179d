/*
 * Lists products and lets the user correct the stock figures of the row the list stands on. The
 * list is one read-only query in the window's own transaction; firstShow() opens it, and a chosen
 * kind or a typed search rewrites its SQL through reopen(). showProduct() copies the current row
 * into the edit boxes. A confirm button then passes the product's code and its box to a
 * productstock function, and afterWrite() rereads the row if that reports success. done() closes
 * the data before the form.
 */
#include "purchasing_stock/U_Estoque.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Edit.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SearchNote.h"
#include "platform/ui/TextInput.h"
#include "purchasing_stock/ProductStock.h"
#include "purchasing_stock/PurchaseDocument.h"
#include "purchasing_stock/StockWindowParts.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The columns the list shows and the corrections read; the rest of the product stays unread.
const QString kSelectMaintenance = QStringLiteral(
    "SELECT CODIGO, DESCRICAO, UN, SALDO_M2, PREV15, PREV30, PREV60, PREV90, SALDO_MINIMO, GRUPO, PERDA, LINHA, "
    "SALPREV FROM PRODUTOS ");
const QString kOrderMaintenance = QStringLiteral("Order By Descricao");
// Same order as forecasts_ and as the arguments of setForecasts(): index 0 is PREV15 and index 3
// is PREV90. Changing one order alone would show or save a forecast under the wrong column.
const char* const kForecastColumnsMaintenance[4] = {"PREV15", "PREV30", "PREV60", "PREV90"};

TRealEdit* numberEditMaintenance(QWidget* parent, const char* name) {
    auto* e = new TRealEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->SetFormatSize(QStringLiteral("10.2"));
    e->SetValue(0);
    return e;
}


} // namespace

// Builds the window without reading data. The query is created on *transaction_, so the
// transaction has to be constructed first, which the declaration order in the header ensures. Read
// committed lets refresh() see corrections committed after this transaction began.
TF_Estoque::TF_Estoque(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      produtos_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Estoque"));
    setWindowTitle(QStringLiteral("Manutenção e Acerto de Estoque"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    // The list only reads: corrections are written by the productstock functions, which get the
    // database and not this query.
    produtos_->setReadOnly(true);
    produtos_->setSql(kSelectMaintenance + kOrderMaintenance);

    auto* top = new QHBoxLayout;
    search_ = new ui::Edit(this);
    search_->setObjectName(QStringLiteral("Edit1"));
    top->addWidget(new QLabel(QStringLiteral("Pesquisa:"), this));
    top->addWidget(search_, 1);
    rawMaterial_ = new QRadioButton(QStringLiteral("Matéria Prima"), this);
    rawMaterial_->setObjectName(QStringLiteral("RadioButton1"));
    resale_ = new QRadioButton(QStringLiteral("Produto de Revenda"), this);
    resale_->setObjectName(QStringLiteral("RadioButton2"));
    allKinds_ = new QRadioButton(QStringLiteral("Todos"), this);
    allKinds_->setObjectName(QStringLiteral("RadioButton4"));
    allKinds_->setChecked(true);
    for (QRadioButton* r : {rawMaterial_, resale_, allKinds_})
        top->addWidget(r);

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("EvDBGrid3D1"));
    grid_->setQuery(produtos_.get());
    grid_->setColumns({purchasing_stock::gridColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓD."), 60),
                       purchasing_stock::gridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), 260),
                       purchasing_stock::gridColumn(QStringLiteral("UN"), QStringLiteral("UN"), 40),
                       purchasing_stock::gridColumn(QStringLiteral("SALDO_M2"), QStringLiteral("SALDO"), 80, QStringLiteral("#########,0.00")),
                       purchasing_stock::gridColumn(QStringLiteral("PREV15"), QStringLiteral("PREV-15"), 70, QStringLiteral("#########,0.00")),
                       purchasing_stock::gridColumn(QStringLiteral("PREV30"), QStringLiteral("PREV-30"), 70, QStringLiteral("#########,0.00")),
                       purchasing_stock::gridColumn(QStringLiteral("PREV60"), QStringLiteral("PREV-60"), 70, QStringLiteral("#########,0.00")),
                       purchasing_stock::gridColumn(QStringLiteral("PREV90"), QStringLiteral("PREV-90"), 70, QStringLiteral("#########,0.00")),
                       purchasing_stock::gridColumn(QStringLiteral("SALDO_MINIMO"), QStringLiteral("SALDO MÍNIMO"), 90, QStringLiteral("#########,0.00")),
                       purchasing_stock::gridColumn(QStringLiteral("GRUPO"), QStringLiteral("GRUPO"), 120)});
    navigator_ = new ui::DbNavigator(this);
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));
    navigator_->setQuery(produtos_.get());

    auto* edits = new QGridLayout;
    added_ = numberEditMaintenance(this, "RealEdit3");
    added_->SetMaxIntegerDigits(purchasing_stock::kStockDigits);   // SALDO_M2 and SALDO_MINIMO: NUMERIC(9,2)
    purchasing_stock::emptiedByWrites(added_);   // empty after an addition
    gross_ = new QRadioButton(QStringLiteral("Bruto"), this);
    gross_->setObjectName(QStringLiteral("RadioButton5"));
    gross_->setChecked(true);
    net_ = new QRadioButton(QStringLiteral("Liquido"), this);
    net_->setObjectName(QStringLiteral("RadioButton6"));
    auto* lossGroup = new QButtonGroup(this);   // apart from the kind buttons
    lossGroup->addButton(gross_);
    lossGroup->addButton(net_);
    confirmAdded_ = purchasing_stock::namedButton(this, "BitBtn5", QStringLiteral("&Confirma"));
    ui::keys::setWritesUnasked(confirmAdded_);
    edits->addWidget(new QLabel(QStringLiteral("Adicionar:"), this), 0, 0);
    edits->addWidget(added_, 0, 1);
    edits->addWidget(gross_, 0, 2);
    edits->addWidget(net_, 0, 3);
    edits->addWidget(confirmAdded_, 0, 4);
    balance_ = numberEditMaintenance(this, "RealEdit1");
    balance_->SetMaxIntegerDigits(purchasing_stock::kStockDigits);
    confirmBalance_ = purchasing_stock::namedButton(this, "BitBtn1", QStringLiteral("&Confirma"));
    ui::keys::setWritesUnasked(confirmBalance_);
    edits->addWidget(new QLabel(QStringLiteral("Saldo Atual"), this), 1, 0);
    edits->addWidget(balance_, 1, 1);
    edits->addWidget(confirmBalance_, 1, 2);
    minimum_ = numberEditMaintenance(this, "RealEdit2");
    minimum_->SetMaxIntegerDigits(purchasing_stock::kStockDigits);
    confirmMinimum_ = purchasing_stock::namedButton(this, "BitBtn3", QStringLiteral("Confirma"));
    edits->addWidget(new QLabel(QStringLiteral("Saldo Minimo"), this), 2, 0);
    edits->addWidget(minimum_, 2, 1);
    edits->addWidget(confirmMinimum_, 2, 2);
    unit_ = new QLineEdit(this);
    unit_->setObjectName(QStringLiteral("Edit2"));
    unit_->setMaxLength(5);
    confirmUnit_ = purchasing_stock::namedButton(this, "BitBtn4", QStringLiteral("Confirma"));
    edits->addWidget(new QLabel(QStringLiteral("UN"), this), 3, 0);
    edits->addWidget(unit_, 3, 1);
    edits->addWidget(confirmUnit_, 3, 2);
    auto* forecastRow = new QHBoxLayout;
    const char* forecastCaptions[4] = {"Prev-15", "Prev-30", "Prev-60", "Prev-90"};
    for (int i = 0; i < 4; ++i) {
        // i from 0 to 3 gives the names RealEdit4 to RealEdit7. The temporary byte array lives
        // until the call returns, which is long enough because the helper turns the name into a
        // QString of its own.
        forecasts_[i] = numberEditMaintenance(this, QStringLiteral("RealEdit%1").arg(4 + i).toLatin1().constData());
        forecastRow->addWidget(new QLabel(QString::fromLatin1(forecastCaptions[i]), this));
        forecastRow->addWidget(forecasts_[i]);
    }
    confirmForecasts_ = purchasing_stock::namedButton(this, "BitBtn6", QStringLiteral("Confirma"));
    forecastRow->addWidget(confirmForecasts_);
    auto* leave = purchasing_stock::namedButton(this, "BitBtn2", QStringLiteral("&Sair"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addWidget(navigator_);
    layout->addLayout(edits);
    layout->addLayout(forecastRow);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(leave);
    layout->addLayout(bottom);
    resize(900, 600);

    // A change of kind toggles two buttons, one off and one on; acting on the ticked one alone
    // reopens the list once.
    for (QRadioButton* r : {rawMaterial_, resale_, allKinds_})
        connectGuarded(r, &QRadioButton::toggled, [this](bool on) {
            if (on)
                kindChosen();
        });
    connectGuarded(search_, &QLineEdit::textChanged, [this] { searchChanged(); });
    note_ = ui::SearchNote::below(search_);
    connectGuarded(navigator_, &ui::DbNavigator::clicked, [this] { showProduct(false); });
    connectGuarded(grid_, &ui::DbGrid::cellClicked, [this] { showProduct(true); });
    // A key let go in the grid shows the product as a click does.
    connectGuarded(grid_, &ui::DbGrid::keyLetGo, [this] { showProduct(true); });

    // Each confirm button first checks that the list has a row, since product() reads the code
    // from it. A kept balance moves the focus to the minimum, and a kept minimum moves it to the
    // unit, so the boxes can be worked through in turn.
    connectGuarded(confirmBalance_, &QPushButton::clicked, [this] {
        if (hasProduct())
            afterWrite(purchasing_stock::productstock::setBalance(DM()->IBDatabase1(), product(), balance_->GetValue()),
                       minimum_);
    });
    connectGuarded(confirmMinimum_, &QPushButton::clicked, [this] {
        if (hasProduct())
            afterWrite(purchasing_stock::productstock::setMinimum(DM()->IBDatabase1(), product(), minimum_->GetValue()),
                       unit_);
    });
    connectGuarded(confirmUnit_, &QPushButton::clicked, [this] {
        if (hasProduct())
            afterWrite(purchasing_stock::productstock::setUnit(DM()->IBDatabase1(), product(), unit_->text()), nullptr);
    });
    connectGuarded(confirmAdded_, &QPushButton::clicked, [this] {
        // An empty box adds nothing: it is what an addition leaves behind.
        if (!hasProduct() || added_->text().trimmed().isEmpty())
            return;
        // The last argument is true for a net quantity and false for a gross one. The result
        // decides whether the box is cleared: a failed addition keeps the typed quantity for
        // another try.
        const bool added = purchasing_stock::productstock::addReceived(DM()->IBDatabase1(), product(), added_->GetValue(),
                                                                       net_->isChecked());
        // The quantity added is not offered again: a second press (a double click, the letter
        // again) adds nothing until a quantity is typed.
        if (added)
            added_->clear();
        afterWrite(added, added_);
    });
    connectGuarded(confirmForecasts_, &QPushButton::clicked, [this] {
        if (hasProduct())
            afterWrite(purchasing_stock::productstock::setForecasts(DM()->IBDatabase1(), product(),
                                                                     forecasts_[0]->GetValue(), forecasts_[1]->GetValue(),
                                                                     forecasts_[2]->GetValue(), forecasts_[3]->GetValue()),
                       nullptr);
    });
    connectGuarded(leave, &QPushButton::clicked, [this] { close(); });
}

// Defaulted here because the header only forward-declares db::Query and db::Transaction, and
// unique_ptr needs the complete types to delete them.
TF_Estoque::~TF_Estoque() = default;

// The query has to be open before showProduct(), which does nothing without a current row.
void TF_Estoque::firstShow() {
    produtos_->open();
    showProduct(false);
    navigator_->setFocus();
}

// The query and transaction are closed before the base class finishes the dialog, whatever the
// result code.
void TF_Estoque::done(int result) {
    purchasing_stock::closeWindowData(*transaction_, {produtos_.get()});
    ui::Form::done(result);
}

// Only the first two buttons are tested; any other state gives an empty string, which the callers
// read as no condition. The text carries neither Where nor and, because kindChosen() starts a
// clause with it and searchChanged() extends one.
QString TF_Estoque::kindCondition() const {
    if (rawMaterial_->isChecked())
        return QStringLiteral("Linha = '1'");
    if (resale_->isChecked())
        return QStringLiteral("Linha = '2'");
    return {};
}

// Lists the chosen kind in full, dropping the search text.
void TF_Estoque::kindChosen() {
    {
        // Without the blocker, clearing a typed text would emit textChanged, and searchChanged()
        // would reopen the list once more before the query below.
        const QSignalBlocker quiet(search_);
        search_->clear();
    }
    const QString kind = kindCondition();
    reopen({kSelectMaintenance + (kind.isEmpty() ? QString() : QStringLiteral("Where ") + kind), kOrderMaintenance});
    showProduct(false);
}

// Runs at each change of the search text and keeps the chosen kind. "gra" is bound as %GRA%, which
// matches the text anywhere in the description; an empty box gives %%, which matches every
// description that is not null.
void TF_Estoque::searchChanged() {
    const QString kind = kindCondition();
    produtos_->setParam(QStringLiteral("N"),
                        QStringLiteral("%%1%").arg(ui::applyCharCase(search_->text(), ui::CharCase::Upper)));
    // The kind follows the search condition as "and Linha = '1'"; without a kind that line is
    // empty, which SQL ignores.
    reopen({kSelectMaintenance + QStringLiteral("WHERE UPPER(DESCRICAO) LIKE :N"),
            kind.isEmpty() ? QString() : QStringLiteral("and ") + kind, kOrderMaintenance});
    note_->follow(*produtos_);
}

// Replaces the whole SQL text while the query is closed; the edit boxes are not touched here.
void TF_Estoque::reopen(const QStringList& lines) {
    produtos_->close();
    produtos_->sql() = lines;
    produtos_->open();
}

// isEmpty() is asked only of an open query; the confirm buttons and showProduct() rely on this
// test before reading fields.
bool TF_Estoque::hasProduct() const { return produtos_->isActive() && !produtos_->isEmpty(); }

// Precondition: hasProduct() is true, as the code comes from the current row.
int TF_Estoque::product() const { return static_cast<int>(produtos_->fieldByName(QStringLiteral("CODIGO")).asInteger()); }

// Copies the current row into the boxes. With no row it returns early and the boxes keep their
// contents.
void TF_Estoque::showProduct(bool withForecasts) {
    if (!hasProduct())
        return;
    db::Query& q = *produtos_;
    balance_->SetValue(q.fieldByName(QStringLiteral("SALDO_M2")).asFloat());
    minimum_->SetValue(q.fieldByName(QStringLiteral("SALDO_MINIMO")).asFloat());
    unit_->setText(q.fieldByName(QStringLiteral("UN")).asString());
    if (withForecasts)
        for (int i = 0; i < 4; ++i)
            forecasts_[i]->SetValue(q.fieldByName(QString::fromLatin1(kForecastColumnsMaintenance[i])).asFloat());
}

// Common end of the confirm buttons. kept is the result of the write: false leaves the row, the
// boxes and the focus as they are. A null nextFocus refreshes the row without moving the focus, as
// after the unit and the forecasts.
void TF_Estoque::afterWrite(bool kept, QWidget* nextFocus) {
    if (!kept)
        return;
    produtos_->refresh();   // the row as it now stands, the other columns included
    if (nextFocus)
        nextFocus->setFocus();
}

#include "moc_U_Estoque.cpp"
