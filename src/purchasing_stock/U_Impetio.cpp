/*
 * Prints loose product labels from a product picked in a search. TF_Impetio opens TF_Pesqproe as a
 * modal window; when that closes, its done() gives the current row to productChosen(), which fills
 * the code, the text and the price. Printing takes these with the quantity and the price choice,
 * builds a LooseLabels report from them and shows its preview. The report reads no query: what it
 * prints is passed to its constructor.
 */
#include "purchasing_stock/U_Impetio.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Barcode.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SearchKeys.h"
#include "platform/ui/SearchNote.h"
#include "platform/ui/TextInput.h"
#include "purchasing_stock/StockReportParts.h"
#include "purchasing_stock/StockWindowParts.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Shared by the search grid and the printed price, so both show two decimals.
const QString kLabelPrice = QStringLiteral("##########,0.00");
const QString kLabelProducts = QStringLiteral("SELECT CODIGO, C_FABRICANTE, DESCRICAO, UN, VL_VENDA, MARCA FROM PRODUTOS ");

} // namespace

TF_Impetio::TF_Impetio(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_Impetio"));
    setWindowTitle(QStringLiteral("Impressão de Etiquetas Avulsas"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    search_ = purchasing_stock::namedButton(this, "BitBtn1", QStringLiteral("Pesquisa de Produtos"));
    code_ = new QLabel(this);
    code_->setObjectName(QStringLiteral("Label1"));
    quantity_ = new QSpinBox(this);
    quantity_->setObjectName(QStringLiteral("edtQuantidade"));
    quantity_->setRange(1, 40);
    quantity_->setValue(1);
    withPrice_ = purchasing_stock::tickedBox(this, "chkComValor", QStringLiteral("Com valor de venda"));
    withPrice_->setChecked(false);
    price_ = new QLabel(QStringLiteral("R$"), this);
    price_->setObjectName(QStringLiteral("lblValor"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Memo1"));
    print_ = purchasing_stock::namedButton(this, "BitBtn31", QStringLiteral("Imprimir"));
    auto* leave = purchasing_stock::namedButton(this, "BitBtn32", QStringLiteral("Sair"));
    auto* top = new QHBoxLayout;
    top->addWidget(search_);
    top->addWidget(code_, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(new QLabel(QStringLiteral("Quantidade"), this));
    middle->addWidget(quantity_);
    middle->addWidget(withPrice_);
    middle->addWidget(price_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(print_);
    bottom->addWidget(leave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(text_, 1);
    layout->addLayout(bottom);
    resize(420, 300);
    // The search lives on the stack for the length of showModal() and gets this window as its
    // target, which therefore outlives it.
    connectGuarded(search_, &QPushButton::clicked, [this] {
        TF_Pesqproe search(*this, this);
        search.showModal();
    });
    connectGuarded(print_, &QPushButton::clicked, [this] { BitBtn31Click(); });
    connectGuarded(leave, &QPushButton::clicked, [this] { close(); });
}

TF_Impetio::~TF_Impetio() = default;

// Called by the search while it closes. The text box gets the code and the description on separate
// lines and may be edited before printing; the price is kept without the R$, which is added when
// printing.
void TF_Impetio::productChosen(const QString& code, const QString& description, double price) {
    code_->setText(code);
    text_->setPlainText(code + QLatin1Char('\n') + description);
    priceText_ = text::formatFloat(kLabelPrice, price);
    price_->setText(priceText_);
}

// A chosen product is required because the bar code and the price come from it.
void TF_Impetio::BitBtn31Click() {
    if (code_->text().isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Escolha o produto pela Pesquisa de Produtos antes de imprimir."));
        return;
    }
    // The printed text is what stands in the box now, while the bar code uses the chosen code, so
    // an edited text does not change the bars.
    LooseLabels labels(text_->toPlainText(), code_->text(), QStringLiteral("R$ ") + priceText_, withPrice_->isChecked(),
                       quantity_->value());
    labels.preview(this);
}

// labels is kept and called from done(), so it has to outlive this window.
TF_Pesqproe::TF_Pesqproe(TF_Impetio& labels, QWidget* owner)
    : ui::Form(owner), labels_(labels),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      query_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Pesqproe"));
    setWindowTitle(QStringLiteral("Pesquisa de Produtos"));
    query_->setReadOnly(true);
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(query_.get());
    grid_->setColumns({purchasing_stock::gridColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), 70),
                       purchasing_stock::gridColumn(QStringLiteral("C_FABRICANTE"), QStringLiteral("COD. FAB."), 90),
                       purchasing_stock::gridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), 260),
                       purchasing_stock::gridColumn(QStringLiteral("UN"), QStringLiteral("UN"), 40),
                       purchasing_stock::gridColumn(QStringLiteral("VL_VENDA"), QStringLiteral("VALOR"), 90, kLabelPrice)});
    text_ = new ui::Edit(this);
    text_->setObjectName(QStringLiteral("Edit1"));
    byCode_ = new QRadioButton(QStringLiteral("Por Codigo"), this);
    byDescription_ = new QRadioButton(QStringLiteral("Por Descrição"), this);
    byDescription_->setChecked(true);
    byBrand_ = new QRadioButton(QStringLiteral("Por Marca"), this);
    byMaker_ = new QRadioButton(QStringLiteral("Por Código do Fabricante"), this);
    auto* leave = purchasing_stock::namedButton(this, "BitBtn2", QStringLiteral("&Sair"));
    auto* choices = new QHBoxLayout;
    for (QRadioButton* r : {byCode_, byDescription_, byBrand_, byMaker_})
        choices->addWidget(r);
    note_ = new ui::SearchNote(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(choices);
    layout->addWidget(note_);
    layout->addWidget(grid_, 1);
    layout->addWidget(leave, 0, Qt::AlignRight);
    resize(640, 420);
    connectGuarded(text_, &QLineEdit::textChanged, [this] { searchChanged(); });
    connectGuarded(grid_, &ui::DbGrid::rowDoubleClicked, [this] { accept(); });
    // Leaving by this button also goes through accept(), so it hands over the current row as a
    // double click does.
    connectGuarded(leave, &QPushButton::clicked, [this] { accept(); });
    // The first action accepts the row, the second cancels. cancelled_ is set before reject(),
    // because reject() leads straight to done(), which reads it.
    new ui::SearchKeys(this, grid_, [this] { accept(); }, [this] {
        cancelled_ = true;
        reject();
    });
}

TF_Pesqproe::~TF_Pesqproe() = default;

// Starts with the whole product list in order of description, ready for typing.
void TF_Pesqproe::firstShow() {
    query_->sql() = {kLabelProducts, QStringLiteral("Order By Descricao")};
    query_->open();
    text_->setFocus();
}

// Runs at each change of the text with the column chosen at that moment; description is the
// fallback when none of the other three is ticked. The text is looked for anywhere in the column:
// "12" by code becomes %12% and finds 12, 112 and 120.
void TF_Pesqproe::searchChanged() {
    QString column = QStringLiteral("Descricao");
    if (byCode_->isChecked())
        column = QStringLiteral("Codigo");
    else if (byMaker_->isChecked())
        column = QStringLiteral("C_FABRICANTE");
    else if (byBrand_->isChecked())
        column = QStringLiteral("MARCA");
    query_->close();
    // The column name comes from the fixed choices above, as SQL takes no parameter for a name;
    // the typed text is bound as N.
    query_->sql() = {kLabelProducts, QStringLiteral("WHERE UPPER(%1) LIKE :N").arg(column), QStringLiteral("Order By Descricao")};
    query_->setParam(QStringLiteral("N"),
                     QStringLiteral("%%1%").arg(ui::applyCharCase(text_->text(), ui::CharCase::Upper)));
    query_->open();
    note_->follow(*query_);
}

// Hands over the row, then closes the query, ends the transaction and lastly lets the base class
// finish. The fields must be read before the query closes; with an empty result the labels keep
// the product they had.
void TF_Pesqproe::done(int result) {
    ui::runGuarded([this] {
        // Whichever way the search closes but Esc, the row it stands on goes to the labels.
        if (!cancelled_ && query_->isActive() && !query_->isEmpty())
            labels_.productChosen(query_->fieldByName(QStringLiteral("CODIGO")).asString(),
                                  query_->fieldByName(QStringLiteral("DESCRICAO")).asString(),
                                  query_->fieldByName(QStringLiteral("VL_VENDA")).asFloat());
        query_->close();
        if (transaction_->isActive())
            transaction_->commit();
    });
    ui::Form::done(result);
}

// Builds the whole report at once: one detail band without a query, repeated copies times, with
// two labels side by side. A quantity of 3 therefore gives 6 labels.
LooseLabels::LooseLabels(const QString& text, const QString& code, const QString& price, bool withPrice, int copies)
    : report_(std::make_unique<report::Report>()) {
    report::Report& r = *report_;
    r.setTitle(QStringLiteral("Etiquetas Avulsas"));
    r.setPage(report::PageSetup::custom(103, 25).setMargins(0, 0, 0, 0));
    auto& band = r.addDetail(nullptr, 25);
    band.setFixedHeight(true);   // two labels of the sheet
    band.setName(QStringLiteral("bndEtiqueta"));
    band.setCopies(copies);
    // Half of the 103 mm width. Each label starts 1 mm into its column and is 2 mm narrower than
    // it: the items run from 1 to 50.5 mm and from 52.5 to 102 mm.
    const double column = 51.5;
    for (int c = 0; c < 2; ++c) {
        const double x = 1 + c * column;
        const QString n = QString::number(c + 1);
        auto& t = band.addNamed<report::Label>(QStringLiteral("relEtiqTextoCol") + n, QRectF(x, 1, column - 2, 8), text);
        t.setFont(purchasing_stock::stockFont(7, true));
        t.setWordWrap(true);
        // Without a price the strip from 9 to 13 mm stays blank and the bar code keeps its place
        // at 14 mm.
        if (withPrice) {
            auto& p = band.addNamed<report::Label>(QStringLiteral("relEtiqValorCol") + n, QRectF(x, 9, column - 2, 4), price);
            p.setFont(purchasing_stock::stockFont(8, true));
            p.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
        auto& bars = band.addNamed<report::Barcode>(QStringLiteral("relEtiqBarcodeCol") + n, QRectF(x, 14, column - 2, 10), code);
        bars.setRatio(3.0);
    }
}

LooseLabels::~LooseLabels() = default;

report::Document LooseLabels::run() { return report_->run(); }

void LooseLabels::preview(QWidget* owner) { report::preview(*report_, owner); }

#include "moc_U_Impetio.cpp"
