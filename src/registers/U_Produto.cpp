/*
 * Lets a clerk maintain products in a two-page window over one query, which lists the PRODUTOS
 * rows of the kind chosen, and composes the sale price from cost, quotes and percentages. Choosing
 * a kind sets the captions, lists that kind and renews which entries are open. Column boxes are
 * bound to the query, but the cost, the currency and the three lookups live in their widgets:
 * displayCurrent loads them from the row and beforePost writes them back, so an unbound entry
 * needs both steps. The lookup lists and the quotes are read in started, which leaves the register
 * closed until a kind is chosen.
 */
#include "registers/U_Produto.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Messages.h"
#include "registers/BoxLayout.h"
#include "registers/FieldEdits.h"
#include "registers/PriceComposition.h"
#include "registers/ProductPicture.h"
#include "registers/ProductUse.h"
#include "registers/U_Pesqpro.h"
#include "shell/TREdit.h"

#include <QButtonGroup>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using registers::caption;
using registers::FieldEdit;
using registers::place;
namespace kind = registers::kind;
namespace currency = registers::currency;

namespace {

// Passed to the RegisterFrame constructor, so it is a free function that needs nothing of the
// window, which does not exist yet at that point.
registers::RegisterProfile productProfile() {
    registers::RegisterProfile p;
    p.objectName = QStringLiteral("F_Produto");
    p.caption = QStringLiteral("Manutenção do Cadastro de Produtos e Serviços");
    p.table = QStringLiteral("PRODUTOS");
    p.keyField = QStringLiteral("CODIGO");
    p.generator = QStringLiteral("GEN_PRODUTOS_ID");
    p.includePosition = 37;
    p.alterPosition = 38;
    p.deletePosition = 39;
    // The list of the chosen kind stays open after a save, a cancel and a delete.
    p.style = registers::RegisterStyle::List;
    p.keys = ui::EnterKeys::Full;
    return p;
}

// This text and the next serve two checks: requireText when the box is left holding blanks, and
// refuseBlank at the save.
const QString descriptionRefusal = QStringLiteral("É obrigatório informar a descrição do produto/serviço");
const QString unitRefusal = QStringLiteral("É obrigatório informar a unidade de medida");

// LINHA is the column that holds the kind. listKind binds the parameter again and reopens the
// query to change what is listed.
const QString kindList = QStringLiteral("Select * from Produtos Where Linha = :LINHA Order By Descricao");

// Entries of amounts and percentages show two decimals.
const QStringList twoDecimalColumns = {
    QStringLiteral("SALDO_M2"), QStringLiteral("SALDO_MINIMO"), QStringLiteral("FRETE"), QStringLiteral("PERDA"),
    QStringLiteral("ICMS_D"), QStringLiteral("GANHO"), QStringLiteral("COMISSAO1"), QStringLiteral("AD_DESCONTO"),
    QStringLiteral("VL_VENDA"), QStringLiteral("IPI"), QStringLiteral("GANHO_LIQ")};

// Columns a new product starts with 0 in.
const QStringList zeroOnInclude = {
    QStringLiteral("IPI"), QStringLiteral("AD_DESCONTO"), QStringLiteral("ICMS_D"), QStringLiteral("POLIMENTO"),
    QStringLiteral("CUSTO_FIXO"), QStringLiteral("CUSTO_PRODUCAO"), QStringLiteral("CUSTO_INSUMOS"),
    QStringLiteral("GANHO"), QStringLiteral("FRETE"), QStringLiteral("PERDA"), QStringLiteral("COMISSAO1"),
    QStringLiteral("VL_VENDA"), QStringLiteral("GANHO_LIQ")};

// These columns have no box on either page, so the clerk cannot see or correct them. resetForKind
// sets them to 0 along with the visible columns of the new kind.
const QStringList hiddenCosts = {QStringLiteral("POLIMENTO"), QStringLiteral("CUSTO_FIXO"),
                                 QStringLiteral("CUSTO_PRODUCAO"), QStringLiteral("CUSTO_INSUMOS")};

// Enter in the cost entry moves on, as in the other entries of the window.
class EnterMovesOn : public QObject {
public:
    using QObject::QObject;
    // Returning true stops the key here, so the entry does not handle Enter a second time. Other
    // events go on to the entry unchanged. The filter casts the watched object to a widget, so it
    // must be installed on widgets only.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // The cast gives null when the top-level window is not a ui::Form. Enter is then
                // swallowed without moving the focus.
                if (auto* form = qobject_cast<ui::Form*>(static_cast<QWidget*>(watched)->window()))
                    form->moveFocus(true);
                return true;
            }
        }
        return false;
    }
};

// A lookup with nothing selected has a null key and gives an empty text, which beforePost then
// writes to the product's column.
QString lookupText(const ui::DbLookupComboBox* box) {
    const QVariant key = box->keyValue();
    return key.isNull() ? QString() : key.toString();
}

} // namespace

TF_Produto::TF_Produto(QWidget* owner) : registers::RegisterFrame(productProfile(), owner) {
    db::Query& q = Query1();
    q.setSql(kindList);
    q.setParam(QStringLiteral("LINHA"), QString());
    for (const QString& c : twoDecimalColumns) {
        q.fieldByName(c).setDisplayFormat(QStringLiteral("#0.00"));
        q.fieldByName(c).setEditFormat(QStringLiteral("#0.00"));
    }
    // Moving to another row does not by itself refresh the cost, the currency, the lookups or the
    // picture, because they are not bound to a field. displayCurrent loads them after the
    // navigator is clicked.
    connectGuarded(addNavigator(), &ui::DbNavigator::clicked, [this] { displayCurrent(); });

    // The lists share the register's transaction and are read-only. They are only created here;
    // started opens them.
    auto listOf = [this](const QString& sql) {
        auto list = std::make_unique<db::Query>(IBTransaction1(), sql);
        list->setReadOnly(true);
        return list;
    };
    // The three lists must exist before buildBasicPage runs, as it hands their pointers to the
    // lookup boxes.
    QRGrupo_ = listOf(QStringLiteral("Select DESCRICAO from Grupos order By Descricao"));
    QRMarcas_ = listOf(QStringLiteral("Select DESCRICAO from Marcas Order By Descricao"));
    QRFornecedores_ = listOf(QStringLiteral("Select RAZAO from Fornecedores Order By Razao"));

    pages_ = new QTabWidget(body());
    auto* basic = new QWidget(pages_);
    pages_->addTab(basic, QStringLiteral("Dados Basicos"));
    buildBasicPage(basic);
    auto* tax = new QWidget(pages_);
    pages_->addTab(tax, QStringLiteral("Dados NFe"));
    buildTaxPage(tax);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);

    // Once a kind is chosen the window's own enabling follows every state change.
    connect(&q, &db::Query::stateChanged, this, [this] { applyKindRule(); });
    resize(900, 640);
}

TF_Produto::~TF_Produto() {
    if (QRGrupo_)
        QRGrupo_->close();
    if (QRMarcas_)
        QRMarcas_->close();
    if (QRFornecedores_)
        QRFornecedores_->close();
}

// Creates a box bound to a column and files it in boxes_ under the column name, where fieldBox and
// zeroIfBelowZeroText look it up. Without an object name the column name is used. A second box for
// the same column would replace the first in the map.
FieldEdit* TF_Produto::edit(QWidget* parent, const QString& column, const QString& objectName) {
    auto* box = new FieldEdit(parent);
    box->setObjectName(objectName.isEmpty() ? column : objectName);
    box->setField(&Query1(), column);
    addRecordControl(box);
    boxes_.insert(column, box);
    return box;
}

void TF_Produto::buildBasicPage(QWidget* page) {
    auto* pageLayout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    pageLayout->addLayout(left, 3);

    // Kind and currency
    auto* kindBox = new QGroupBox(QStringLiteral("Tipo"), page);
    auto* kindLayout = new QHBoxLayout(kindBox);
    // Button ids run from 1, so the id written as text is the kind's code: the second button has
    // id 2 and selectedKind returns "2".
    kinds_ = new QButtonGroup(this);
    const QStringList kindCaptions = {QStringLiteral("Chapas"), QStringLiteral("Produto de Revenda"),
                                      QStringLiteral("Serviços"), QStringLiteral("Mão de Obra (Colocação)")};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(kindCaptions[i], kindBox);
        r->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        kinds_->addButton(r, i + 1);
        kindLayout->addWidget(r);
        // The order of radios_ matters. The kinds take indexes 0 to 3 and the currencies, appended
        // further down, 4 to 6; RadioButton and the loops that close or open the kinds rely on it.
        radios_.append(r);
    }
    // Services and labour are kept in the table but not chosen here.
    radios_[2]->setVisible(false);
    // The hidden buttons still belong to the group, so selectKind can check them when a product
    // found by the search is a service or labour.
    radios_[3]->setVisible(false);
    left->addWidget(kindBox);
    // idClicked comes from a click, not from setChecked. Code that checks a kind button itself
    // must therefore call chooseKind too, as selectKind and relistKeeping do.
    connectGuarded(kinds_, &QButtonGroup::idClicked, [this](int id) { chooseKind(QString::number(id)); });

    auto* grid = new QGridLayout;
    left->addLayout(grid);
    auto* codigo = edit(page, QStringLiteral("CODIGO"), QStringLiteral("DBEdit1"));
    codigo->setMaximumWidth(90);
    setKeyControl(codigo);
    place(grid, 0, 0, caption(page, QStringLiteral("Código")), codigo);
    // Built by hand instead of with edit(), which would add it to the record controls. It stays
    // disabled whatever the state of the record, yet fieldBox still finds it through boxes_.
    auto* dtcad = new FieldEdit(page);
    dtcad->setObjectName(QStringLiteral("DTCAD"));
    dtcad->setField(&Query1(), QStringLiteral("DTCAD"));
    dtcad->setEnabled(false);   // the day of the inclusion
    dtcad->setMaximumWidth(110);
    boxes_.insert(QStringLiteral("DTCAD"), dtcad);
    place(grid, 0, 2, caption(page, QStringLiteral("Data Cadastro")), dtcad);

    // The same column serves as key and as text shown, so a product stores the name of its group,
    // brand or supplier and not a code. Renaming one in its own table leaves the products with the
    // old name.
    auto lookup = [this, page](const QString& objectName, db::Query* list, const QString& field) {
        auto* box = new ui::DbLookupComboBox(page);
        box->setObjectName(objectName);
        box->setListSource(list, field, field);
        addRecordControl(box);
        return box;
    };
    lookupGroup_ = lookup(QStringLiteral("DBLookupComboBox1"), QRGrupo_.get(), QStringLiteral("DESCRICAO"));
    place(grid, 1, 0, caption(page, QStringLiteral("Grupo do Produto")), lookupGroup_, 3);
    place(grid, 2, 0, caption(page, QStringLiteral("Número do Fabricante")), edit(page, QStringLiteral("C_FABRICANTE")));
    auto* descricao = edit(page, QStringLiteral("DESCRICAO"));
    place(grid, 3, 0, caption(page, QStringLiteral("Descrição")), descricao, 3);
    lookupBrand_ = lookup(QStringLiteral("DBLookupComboBox2"), QRMarcas_.get(), QStringLiteral("DESCRICAO"));
    place(grid, 4, 0, caption(page, QStringLiteral("Marca")), lookupBrand_, 3);
    auto* un = edit(page, QStringLiteral("UN"));
    un->setCharCase(ui::CharCase::Upper);
    un->setMaximumWidth(70);
    place(grid, 5, 0, caption(page, QStringLiteral("Und")), un);
    auto* saldo = edit(page, QStringLiteral("SALDO_M2"));
    auto* minimo = edit(page, QStringLiteral("SALDO_MINIMO"));
    // The sets filled on this page are what allowsEditing checks. A control left out of all of
    // them, other than the IPI entry, is open for every kind.
    stockEntries_ = {saldo, minimo};
    place(grid, 6, 0, caption(page, QStringLiteral("Saldo Estoque")), saldo);
    place(grid, 6, 2, caption(page, QStringLiteral("Saldo Minimo")), minimo);
    lookupSupplier_ = lookup(QStringLiteral("DBLookupComboBox3"), QRFornecedores_.get(), QStringLiteral("RAZAO"));
    place(grid, 7, 0, caption(page, QStringLiteral("Fornecedores")), lookupSupplier_, 3);
    place(grid, 8, 0, caption(page, QStringLiteral("M2 / UN")), edit(page, QStringLiteral("UNM2")));
    weightLabel_ = caption(page, QStringLiteral("Peso"));
    weightLabel_->setObjectName(QStringLiteral("lblPeso"));
    place(grid, 8, 2, weightLabel_, edit(page, QStringLiteral("PESO")));
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Cost, currency and the percentages of the price
    auto* material = new QGroupBox(QStringLiteral("Material"), page);
    auto* materialLayout = new QHBoxLayout(material);
    currencies_ = new QButtonGroup(this);
    const QStringList currencyCaptions = {QStringLiteral("R$"), QStringLiteral("US$"), QStringLiteral("€")};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(currencyCaptions[i], material);
        // The object names continue after the kinds, RadioButton5 to RadioButton7, while the ids
        // start again at 1. The euro button is RadioButton7 with id 3, stored as "3" in ORIGEM.
        r->setObjectName(QStringLiteral("RadioButton%1").arg(i + 5));
        currencies_->addButton(r, i + 1);
        materialLayout->addWidget(r);
        radios_.append(r);
        addRecordControl(r);
        currencyEntries_.insert(r);
    }
    // Index 4 is the first currency, R$. Checking it here sends no idClicked, so showConvertedCost
    // does not run before its labels are built.
    radios_[4]->setChecked(true);
    materialLayout->addStretch(1);
    connectGuarded(currencies_, &QButtonGroup::idClicked, [this] { showConvertedCost(); });
    left->addWidget(material);

    auto* price = new QGridLayout;
    left->addLayout(price);
    costLabel_ = caption(page, QStringLiteral("Custo Unitário do Produto:"));
    costLabel_->setObjectName(QStringLiteral("lblCusto"));
    // The cost is not bound to CUSTO. What is typed reaches the record in beforePost, and until
    // then the price composition reads it from this entry.
    cost_ = new TRealEdit(page);
    cost_->setObjectName(QStringLiteral("DBEdit9"));
    cost_->SetFormatSize(QStringLiteral("10.2"));
    // The filter is a child of the entry it watches, so both are destroyed together.
    cost_->installEventFilter(new EnterMovesOn(cost_));
    addRecordControl(cost_);
    cost_->OnExit = [this] {
        cost_->Reformat();
        showConvertedCost();
    };
    place(price, 0, 0, costLabel_, cost_);
    currencySymbol_ = new QLabel(page);
    currencySymbol_->setObjectName(QStringLiteral("lblMoeda"));
    price->addWidget(currencySymbol_, 0, 2);
    converted_ = new QLabel(page);
    converted_->setObjectName(QStringLiteral("lblConvertido"));
    price->addWidget(converted_, 0, 3);

    auto* frete = edit(page, QStringLiteral("FRETE"));
    freightEntries_ = {frete};
    place(price, 1, 0, caption(page, QStringLiteral("Frete(R$)")), frete);
    lossLabel_ = caption(page, QStringLiteral("Perdas (%)"));
    lossLabel_->setObjectName(QStringLiteral("lblPerda"));
    auto* perda = edit(page, QStringLiteral("PERDA"));
    lossEntries_ = {perda};
    place(price, 1, 2, lossLabel_, perda);
    place(price, 2, 0, caption(page, QStringLiteral("Imposto(%)")), edit(page, QStringLiteral("ICMS_D")));
    place(price, 2, 2, caption(page, QStringLiteral("Ganho (Margem %)")), edit(page, QStringLiteral("GANHO")));
    place(price, 3, 0, caption(page, QStringLiteral("Comis. Vendedor(%)")), edit(page, QStringLiteral("COMISSAO1")));
    place(price, 3, 2, caption(page, QStringLiteral("Desconto (%)")), edit(page, QStringLiteral("AD_DESCONTO")));
    place(price, 4, 0, caption(page, QStringLiteral("Preço venda:")), edit(page, QStringLiteral("VL_VENDA")));
    ipiEntry_ = edit(page, QStringLiteral("IPI"));
    place(price, 4, 2, caption(page, QStringLiteral("IPI(%):")), ipiEntry_);

    compose_ = new QPushButton(QStringLiteral("Compor Preço de Venda"), page);
    compose_->setObjectName(QStringLiteral("BitBtn1"));
    addRecordControl(compose_);
    price->addWidget(compose_, 5, 0, 1, 2);
    // A working entry with no column behind it. Its value is used by Sp1Click and set back to 0
    // once applied, and also at a save or a cancel.
    suggested_ = new TRealEdit(page);
    suggested_->setObjectName(QStringLiteral("EdSugerido"));
    suggested_->SetFormatSize(QStringLiteral("10.2"));
    addRecordControl(suggested_);
    place(price, 6, 0, caption(page, QStringLiteral("Vlr.Venda Sugerido - $")), suggested_);
    deriveMargin_ = new QPushButton(QStringLiteral("OK"), page);
    deriveMargin_->setObjectName(QStringLiteral("Sp1"));
    addRecordControl(deriveMargin_);
    price->addWidget(deriveMargin_, 6, 2);
    connectGuarded(compose_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(deriveMargin_, &QPushButton::clicked, [this] { Sp1Click(); });
    left->addStretch(1);

    // Picture and quotes
    auto* right = new QVBoxLayout;
    pageLayout->addLayout(right, 2);
    picture_ = new registers::PictureBox(page);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setMinimumSize(300, 240);
    right->addWidget(picture_);
    auto* quotes = new QGridLayout;
    right->addLayout(quotes);
    dollarQuote_ = new QLabel(page);
    dollarQuote_->setObjectName(QStringLiteral("EdDolar"));
    euroQuote_ = new QLabel(page);
    euroQuote_->setObjectName(QStringLiteral("EdEuro"));
    place(quotes, 0, 0, caption(page, QStringLiteral("Dolar:")), dollarQuote_);
    place(quotes, 1, 0, caption(page, QStringLiteral("Euro")), euroQuote_);
    right->addStretch(1);

    for (const QString& c : {QStringLiteral("FRETE"), QStringLiteral("PERDA"), QStringLiteral("ICMS_D"),
                             QStringLiteral("GANHO"), QStringLiteral("COMISSAO1"), QStringLiteral("AD_DESCONTO")}) {
        // The cast holds because edit() created the box of each column in this list. A column
        // added here must have its box made by edit() earlier on the page, or the lookup gives
        // null.
        auto* box = static_cast<FieldEdit*>(boxes_.value(c));
        connectGuarded(box, &FieldEdit::exited, [this, c] { zeroIfBelowZeroText(c); });
    }
    description_ = descricao;
    unit_ = un;
    connectGuarded(descricao, &FieldEdit::exited, [this, descricao] { requireText(descricao, descriptionRefusal); });
    connectGuarded(un, &FieldEdit::exited, [this, un] { requireText(un, unitRefusal); });
    connectGuarded(static_cast<FieldEdit*>(ipiEntry_), &FieldEdit::exited, [this] {
        if (cost_->GetValue() < 0)
            cost_->SetValue(0);
        showConvertedCost();
    });
}

void TF_Produto::buildTaxPage(QWidget* page) {
    auto* grid = new QGridLayout(page);
    place(grid, 0, 0, caption(page, QStringLiteral("EAN")), edit(page, QStringLiteral("EAN")));
    place(grid, 1, 0, caption(page, QStringLiteral("NCM")), edit(page, QStringLiteral("NCM")));
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
}

// Numbers start at 1, so RadioButton(6) is radios_[5], the US$ button. A number outside 1 to 7
// gives null instead of reading past the list.
QRadioButton* TF_Produto::RadioButton(int n) const { return radios_.value(n - 1); }

// checkedId is -1 while no button is checked, which gives the empty text that applyKindRule and
// allowsEditing treat as no kind.
QString TF_Produto::selectedKind() const {
    const int id = kinds_->checkedId();
    return id > 0 ? QString::number(id) : QString();
}

// With no currency checked the cost counts as being in reais, so this text is never empty, unlike
// that of selectedKind.
QString TF_Produto::selectedCurrency() const {
    const int id = currencies_->checkedId();
    return id > 0 ? QString::number(id) : currency::real;
}

QWidget* TF_Produto::firstField() const { return lookupGroup_; }

// ---- opening and the kinds

void TF_Produto::started() {
    QRGrupo_->open();
    QRMarcas_->open();
    QRFornecedores_->open();
    readQuotes();
    Query1().close();   // no kind is chosen yet
    applyKindRule();
}

// Fills dollar_ and euro_ and their labels. Only started calls it, so a quote entered while the
// window stays open is not used here until the window is started again.
void TF_Produto::readQuotes() {
    auto latest = [this](const char* table) {
        // The table name is pasted into the text because SQL takes no parameter there; it comes
        // only from the two literals below. The latest date wins and CODIGO breaks a tie, so of
        // two quotes on the same day the one with the higher code is taken. An empty table gives
        // 0.
        db::Statement st(IBTransaction1(),
                         QStringLiteral("SELECT FIRST 1 VALOR FROM %1 ORDER BY DATA DESC, CODIGO DESC").arg(QLatin1String(table)));
        st.openCursor();
        const double value = st.fetch() ? st.value(0).toDouble() : 0.0;
        st.closeCursor();
        return value;
    };
    dollar_ = latest("DOLAR");
    euro_ = latest("EURO");
    dollarQuote_->setText(text::formatFloat(QStringLiteral("########,0.00"), dollar_));
    euroQuote_->setText(text::formatFloat(QStringLiteral("########,0.00"), euro_));
}

// It only disables, and leaves enabling to applyStateRule. It has to run after that one, as in
// chooseKind, or the buttons could be opened again with no kind chosen.
void TF_Produto::applyKindRule() {
    if (selectedKind().isEmpty()) {
        bt_inclui()->setEnabled(false);
        bt_pesquisa()->setEnabled(false);
    }
}

// Answers for one control by the kind selected. Stock and freight are open for slabs and resale,
// losses for slabs and labour, and the currency for slabs alone. For a service, or with no kind
// chosen, all four groups are closed.
bool TF_Produto::allowsEditing(QWidget* control) const {
    const QString k = selectedKind();
    if (stockEntries_.contains(control) || freightEntries_.contains(control))
        return k == kind::slabs || k == kind::resale;
    if (lossEntries_.contains(control))
        return k == kind::slabs || k == kind::labour;
    if (currencyEntries_.contains(control))
        return k == kind::slabs;
    if (control == ipiEntry_)
        return ipiOpened_;
    return true;
}

// Ignores a code that is not 1 to 4. An empty or non-numeric text converts to 0 and is ignored as
// well, leaving the present kind and list as they are.
void TF_Produto::selectKind(const QString& code) {
    const int id = code.toInt();
    if (id < 1 || id > 4)
        return;
    kinds_->button(id)->setChecked(true);
    chooseKind(code);
}

// Falls back to R$ for a code outside 1 to 3, so a row with an empty ORIGEM is shown in reais. It
// only checks the button; the caller runs showConvertedCost to refresh the symbol and the
// converted cost.
void TF_Produto::selectCurrency(const QString& code) {
    const int id = code.toInt();
    (id >= 1 && id <= 3 ? currencies_->button(id) : currencies_->button(1))->setChecked(true);
}

// The steps depend on their order: the list is reopened first, then the amounts are reset, the
// enabling renewed and the row displayed. The kind's button must already be checked, because the
// enabling reads selectedKind and not this argument.
void TF_Produto::chooseKind(const QString& code) {
    weightLabel_->setText(code == kind::resale ? QStringLiteral("Qtde Peças") : QStringLiteral("Peso"));
    costLabel_->setText(code == kind::labour ? QStringLiteral("Custo de Colocação:")
                                             : QStringLiteral("Custo Unitário do Produto:"));
    lossLabel_->setText(code == kind::labour ? QStringLiteral("Custo-Ajudante:") : QStringLiteral("Perdas (%)"));
    // listKind closes the query, which would lose the row being worked on. In mode "2" the list is
    // therefore left as it is, and the new kind reaches the row in beforePost.
    if (ModoEdicao() != QLatin1String("2"))
        listKind(code);
    if (!ModoEdicao().isEmpty())
        resetForKind(code);
    // The general enabling comes first and applyKindRule then takes buttons away. In the other
    // order its effect could be undone.
    applyStateRule();
    applyKindRule();
    // While a product is edited its typed cost and lookups stay as typed.
    if (Query1().isEditing())
        MostraImagem();
    else
        displayCurrent();
    // Services and labour carry no brand, no supplier and no foreign currency. This comes after
    // displayCurrent, which would otherwise load the row's values over the cleared ones.
    if (code == kind::service || code == kind::labour) {
        lookupBrand_->setKeyValue(QVariant());
        lookupSupplier_->setKeyValue(QVariant());
        selectCurrency(currency::real);
        showConvertedCost();
    }
}

// The new parameter takes effect on reopening, and that loses the position in the list. A caller
// that wants the same product again must locate it, as relistKeeping and searched do.
void TF_Produto::listKind(const QString& code) {
    db::Query& q = Query1();
    q.close();
    q.setParam(QStringLiteral("LINHA"), code);
    q.open();
    picture_->clearPicture();
}

// Lists a kind again and returns to the product shown before. The code must be "1" to "4", since
// the button is used without a check; cancelled ensures this.
void TF_Produto::relistKeeping(const QString& code) {
    db::Query& q = Query1();
    // Read before chooseKind, which reopens the query and moves off the row. If the product is not
    // in the new list, the row chooseKind ended on stays shown.
    const QVariant shown = q.isActive() && !q.isEmpty() ? q.fieldByName(QStringLiteral("CODIGO")).value() : QVariant();
    kinds_->button(code.toInt())->setChecked(true);
    chooseKind(code);
    if (!shown.isNull() && q.locate(QStringLiteral("CODIGO"), shown))
        displayCurrent();
}

// Sets to 0 the columns the new kind does not take over, plus the hidden costs: 4 + 4 = 8 columns
// for resale, 6 + 4 = 10 for a service or labour. For slabs nothing is touched. It writes to the
// current row, so chooseKind calls it only when an editing mode is set.
void TF_Produto::resetForKind(const QString& code) {
    QStringList zero;
    if (code == kind::resale)
        zero = {QStringLiteral("PERDA"), QStringLiteral("GANHO"), QStringLiteral("COMISSAO1"), QStringLiteral("AD_DESCONTO")};
    else if (code == kind::service || code == kind::labour)
        zero = {QStringLiteral("IPI"), QStringLiteral("FRETE"), QStringLiteral("PERDA"), QStringLiteral("ICMS_D"),
                QStringLiteral("GANHO"), QStringLiteral("AD_DESCONTO")};
    else
        return;
    for (const QString& c : zero + hiddenCosts)
        setNumber(c, 0);
}

void TF_Produto::setNumber(const QString& column, double value) {
    Query1().fieldByName(column).setValue(value);
}

// Loads what is not bound to a field: picture, lookups, cost and currency. With the query closed
// or empty it clears them, so nothing of the previous product stays on view. It overwrites typed
// values, which is why chooseKind avoids it during editing.
void TF_Produto::displayCurrent() {
    MostraImagem();
    db::Query& q = Query1();
    const bool shown = q.isActive() && !q.isEmpty();
    auto text = [&](const char* column) {
        return shown ? q.fieldByName(QString::fromLatin1(column)).asString() : QString();
    };
    // An empty column becomes a null key, meaning nothing selected, instead of a search of the
    // list for an empty name.
    auto keyOf = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    lookupGroup_->setKeyValue(keyOf(text("GRUPO")));
    lookupBrand_->setKeyValue(keyOf(text("MARCA")));
    lookupSupplier_->setKeyValue(keyOf(text("FORNECEDOR")));
    cost_->SetValue(shown ? q.fieldByName(QStringLiteral("CUSTO")).asFloat() : 0.0);
    selectCurrency(shown ? text("ORIGEM") : currency::real);
    showConvertedCost();
}

// Shows the currency's symbol and, for dollar and euro, the cost in reais at the quote read by
// started. A cost of 120 in US$ at a quote of 5.20 gives 120 * 5.20 = 624 in reais. A cost already
// in R$ has nothing to convert, so the label is emptied.
void TF_Produto::showConvertedCost() {
    const QString c = selectedCurrency();
    currencySymbol_->setText(c == currency::dollar ? QStringLiteral("US$")
                             : c == currency::euro ? QStringLiteral("€")
                                                   : QStringLiteral("R$"));
    if (c != currency::dollar && c != currency::euro) {
        converted_->clear();
        return;
    }
    double cost = 0;
    try {
        cost = cost_->GetValue();
    } catch (...) {
        converted_->clear();   // a half-typed cost converts when it is a number again
        return;
    }
    const double quote = c == currency::dollar ? dollar_ : euro_;
    converted_->setText(QStringLiteral("R$ ") + text::formatFloat(QStringLiteral("############,0.00"), cost * quote));
}

// With no row the picture is cleared. While the row is being edited the picture is left untouched,
// so changing the kind in the middle of an edit does not remove it.
void TF_Produto::MostraImagem() {
    db::Query& q = Query1();
    if (!q.isActive() || q.isEmpty() || q.isEditing()) {
        if (!q.isEditing())
            picture_->clearPicture();
        return;
    }
    picture_->showPicture(q.fieldByName(QStringLiteral("IMAGEM")).asBytes());
}

// ---- entries

void TF_Produto::zeroIfBelowZeroText(const QString& column) {
    if (!Query1().isEditing())
        return;
    // The test below compares texts, not numbers. "-3" and ",5" sort before "0" and become 0,
    // while "0,50" and "12" do not and stay as typed.
    auto* box = static_cast<FieldEdit*>(boxes_.value(column));
    // Empty, or starting with a minus, a blank or a comma: no number the price can take.
    if (box->text() < QStringLiteral("0")) {
        // Record and box are both set, so what the price is composed from agrees with what the
        // clerk sees.
        setNumber(column, 0);
        box->setText(QStringLiteral("0,00"));
    }
}

void TF_Produto::requireText(FieldEdit* box, const QString& message) {
    // Left empty, the box lets the focus go: the save asks for it (refuseBlank). Only blanks the
    // clerk typed are refused here.
    if (!Query1().isEditing() || box->text().isEmpty() || !box->text().trimmed().isEmpty())
        return;
    // Reached with a text such as three blanks. An empty box and one with a real description have
    // both returned above.
    ui::Messages::showMessage(message);
    registers::focusAgain(box);
}

// Returns true when the box was refused, which stops the save. The caller joins the two checks
// with ||, so with both boxes blank only the description's message appears and the focus goes
// there.
bool TF_Produto::refuseBlank(FieldEdit* box, const QString& message) {
    if (!box->text().trimmed().isEmpty())
        return false;
    ui::Messages::showMessage(message);
    ui::focusNamedBox(box);
    return true;
}

// ---- price composition

registers::PriceEntries TF_Produto::priceEntries() const {
    // Gathers the input for both price calculations. The percentages and the freight come from the
    // record's fields, while kind, currency and cost come from the widgets, as the record receives
    // those only in beforePost. The cost is passed in its own currency together with both quotes,
    // not converted here.
    db::Query& q = Query1();
    auto number = [&q](const char* column) { return q.fieldByName(QString::fromLatin1(column)).asFloat(); };
    registers::PriceEntries e;
    e.kind = selectedKind();
    e.currency = selectedCurrency();
    e.cost = cost_->GetValue();
    e.dollar = dollar_;
    e.euro = euro_;
    e.freight = number("FRETE");
    e.loss = number("PERDA");
    e.tax = number("ICMS_D");
    e.margin = number("GANHO");
    e.commission = number("COMISSAO1");
    e.discount = number("AD_DESCONTO");
    return e;
}

// Composes the sale price from the entries. On a refusal the message is shown and the record keeps
// its former price. On success the price and the net margin are written together, so they always
// belong to the same composition.
void TF_Produto::BitBtn1Click() {
    if (!Query1().isEditing())
        return;
    const registers::PriceResult r = registers::composeSalePrice(priceEntries());
    if (!r.ok()) {
        ui::Messages::showMessage(r.refusal);
        return;
    }
    suggested_->SetValue(0);
    setNumber(QStringLiteral("VL_VENDA"), r.price);
    setNumber(QStringLiteral("GANHO_LIQ"), r.netMargin);
}

// Works backwards: finds the margin that leads to the suggested price, then composes the price
// from it. VL_VENDA is thus the outcome of the normal composition, not a copy of the figure typed.
// If refused, the suggested price stays in its entry to be corrected.
void TF_Produto::Sp1Click() {
    if (!Query1().isEditing())
        return;
    const registers::MarginResult r = registers::marginForSuggestedPrice(priceEntries(), suggested_->GetValue());
    if (!r.ok()) {
        ui::Messages::showMessage(r.refusal);
        return;
    }
    // The margin has to be in the record before BitBtn1Click runs, because priceEntries reads
    // GANHO from there.
    setNumber(QStringLiteral("GANHO"), r.margin);
    suggested_->SetValue(0);
    BitBtn1Click();
}

// ---- toolbar steps

void TF_Produto::included() {
    // Prepares a new product. The bound columns get their starting values through the query; the
    // cost, lookups and picture still show the previous product and are emptied by hand.
    db::Query& q = Query1();
    cost_->SetValue(0);
    q.fieldByName(QStringLiteral("DTCAD")).setValue(QDate::currentDate());
    for (const QString& c : zeroOnInclude)
        setNumber(c, 0);
    const QString k = selectedKind();
    if (k == kind::slabs || k == kind::service)
        ipiOpened_ = true;
    converted_->clear();
    lookupGroup_->setKeyValue(QVariant());
    lookupBrand_->setKeyValue(QVariant());
    lookupSupplier_->setKeyValue(QVariant());
    picture_->clearPicture();
    // The kind of a new product is the one selected when "Incluir" was pressed.
    for (int i = 0; i < 4; ++i)
        radios_[i]->setEnabled(false);
    applyStateRule();
}

void TF_Produto::altered() {
    const QString k = selectedKind();
    if (k == kind::slabs || k == kind::resale)
        ipiOpened_ = true;
    // Comes after ipiOpened_ is set, since allowsEditing answers for the IPI entry from that flag.
    applyStateRule();
}

bool TF_Produto::checkBeforeSave() {
    // Asked before the question, the kind still closed while a new product is being included.
    if (Query1().isEditing() && (refuseBlank(description_, descriptionRefusal) || refuseBlank(unit_, unitRefusal)))
        return false;
    // Undoes the closing done by included. A refusal above returns before this point, so the kind
    // of a new product cannot change while the clerk fills the missing box.
    for (int i = 0; i < 4; ++i)
        radios_[i]->setEnabled(true);
    suggested_->SetValue(0);
    // The cost converts now, before the confirmation, so a wrong number loses nothing.
    cost_->GetValue();
    return true;
}

// Copies into the row what the bound boxes do not carry: lookups, cost, kind and currency. Without
// this step they would be lost at the save, and displayCurrent would then show the old values
// again.
void TF_Produto::beforePost() {
    db::Query& q = Query1();
    // Names of groups and suppliers longer than the product's columns are cut to them by the field.
    auto setText = [&q](const char* column, const QString& value) { q.fieldByName(QString::fromLatin1(column)).setValue(value); };
    setText("GRUPO", lookupText(lookupGroup_));
    setText("MARCA", lookupText(lookupBrand_));
    setText("FORNECEDOR", lookupText(lookupSupplier_));
    q.fieldByName(QStringLiteral("CUSTO")).setValue(cost_->GetValue());
    if (q.fieldByName(QStringLiteral("C_FABRICANTE")).asString().isEmpty())
        setText("C_FABRICANTE", QStringLiteral("0"));
    // A kind chosen while altering a product is stored here, as chooseKind itself does not write
    // LINHA.
    setText("LINHA", selectedKind());
    setText("ORIGEM", selectedCurrency());
}

// The mode is emptied so that the next choice of a kind lists it and resets no amounts of the
// saved product.
void TF_Produto::saved() {
    setModoEdicao({});
    displayCurrent();
}

void TF_Produto::beforeCancel() { suggested_->SetValue(0); }

void TF_Produto::cancelled() {
    // The row's own kind is taken, not the selected one, because the clerk may have clicked
    // another kind before cancelling. With a slab altered, resale clicked and then a cancel, the
    // row still says slab and that kind is selected again. With no row the selected kind is used.
    const QString row = Query1().isActive() && !Query1().isEmpty()
                            ? Query1().fieldByName(QStringLiteral("LINHA")).asString()
                            : selectedKind();
    for (int i = 0; i < 4; ++i)
        radios_[i]->setEnabled(true);
    displayCurrent();
    // The kind of the row shown is selected again, which lists that kind again (on the same row).
    if (row.toInt() >= 1 && row.toInt() <= 4)
        relistKeeping(row);
    else if (!selectedKind().isEmpty())
        relistKeeping(selectedKind());
}

// The row now current, if there is one, replaces the deleted product in the unbound entries; with
// an empty list they are cleared.
void TF_Produto::deleted() { displayCurrent(); }

// True lets the deletion go on. With no current row there is no product to look up among the order
// items, so nothing is refused here. A product in use is refused with a message and stays.
bool TF_Produto::checkBeforeDelete() {
    db::Query& q = Query1();
    if (!q.isActive() || q.isEmpty())
        return true;
    // Asked at the moment of deleting: an item saved since the window opened counts too.
    if (!registers::usedByOrderItems(IBTransaction1(), q.fieldByName(QStringLiteral("CODIGO")).value()))
        return true;
    ui::Messages::showMessage(registers::productInUseText);
    return false;
}

// The window gets the kind selected when the search starts. applyKindRule keeps the search button
// closed while none is chosen.
std::unique_ptr<registers::SearchWindow> TF_Produto::createSearchWindow() {
    return std::make_unique<TF_Pesqpro>(selectedKind(), this);
}

void TF_Produto::searched() {
    const QVariant chosen = chosenKey();
    db::Query& q = Query1();
    // A null key or "0" means no product was picked. The list is then left alone and the current
    // row is simply displayed again.
    if (!chosen.isNull() && chosen.toString() != QLatin1String("0")) {
        // The kind as the search left it (it may have reactivated the product into another):
        // another kind is listed and the product shown in it. An inactive product is in no list;
        // the register stays where it was.
        db::Statement st(IBTransaction1(), QStringLiteral("SELECT LINHA FROM PRODUTOS WHERE CODIGO = :C"));
        st.bind(QStringLiteral("C"), chosen);
        st.openCursor();
        // No matching row gives an empty text, which converts to 0, fails the range test below and
        // changes nothing.
        const QString linha = st.fetch() ? st.value(0).toString() : QString();
        st.closeCursor();
        if (linha.toInt() >= 1 && linha.toInt() <= 4 && linha != selectedKind()) {
            selectKind(linha);
            // selectKind reopened the list, so the product has to be located again. For example,
            // with kind "1" listed and a product of kind "2" picked, kind "2" is listed and the
            // cursor put on that product; displayCurrent below then loads it.
            q.locate(QStringLiteral("CODIGO"), chosen);
        }
    }
    displayCurrent();
}

#include "moc_U_Produto.cpp"
