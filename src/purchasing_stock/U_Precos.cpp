/*
 * Lets the user select products and prints one of four price and cost reports from them. A single
 * read-only query holds the current selection: firstShow opens it, and a chosen name, Escape in a
 * drop-down or a change of line goes through rebuild, which writes the SQL anew and reopens it.
 * Only one of group, supplier and brand filters at a time, combined with the line. The print
 * button hands the open query to the chosen report along with the ticked columns. The query works
 * inside the window's own transaction, and done closes both.
 */
#include "purchasing_stock/U_Precos.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "purchasing_stock/PriceTablePrints.h"
#include "purchasing_stock/StockWindowParts.h"
#include "shell/U_DM.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// All four reports are handed the query built on this list, so dropping a column here can reach
// each of them. The blank after PRODUTOS is needed because the WHERE text is appended directly.
const QString kPriceColumns = QStringLiteral(
    "SELECT CODIGO, C_FABRICANTE, DESCRICAO, UN, GRUPO, FORNECEDOR, MARCA, LINHA, ORIGEM, SALDO_M2, PREV15, PREV30, "
    "PREV60, PREV90, CUSTO, FRETE, IPI, ICMS_D, POLIMENTO, PERDA, CUSTO_PRODUCAO, CUSTO_FIXO, CUSTO_INSUMOS, GANHO, "
    "GANHO_LIQ, COMISSAO1, AD_DESCONTO, VL_VENDA FROM PRODUTOS ");

// Qt makes radio buttons with the same parent exclude one another, so the parent passed here also
// decides which set the button belongs to.
QRadioButton* radio(QWidget* parent, const char* name, const QString& caption) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

// Loads the first column of the statement and leaves nothing chosen. Qt selects the first entry by
// itself when an empty box receives one, hence the index of -1 at the end.
void fill(QComboBox* box, db::Transaction& transaction, const QString& sql) {
    const QSignalBlocker quiet(box);
    box->clear();
    db::Statement st(transaction, sql);
    st.openCursor();
    while (st.fetch())
        box->addItem(st.value(0).toString());
    st.closeCursor();
    box->setCurrentIndex(-1);
}

} // namespace

// The class declares transaction_ before produtos_, so the query is built on an existing
// transaction and destroyed before it. Keep that order.
TF_Precos::TF_Precos(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      produtos_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Precos"));
    setWindowTitle(QStringLiteral("Tabela de Preços"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    produtos_->setReadOnly(true);

    auto* names = new QGridLayout;
    const char* dropNames[3][2] = {{"DBLookupComboBox1", "Grupos"}, {"DBLookupComboBox2", "Fornecedor"},
                                   {"DBLookupComboBox3", "Marca"}};
    // Pointers to the members let the loop fill them in. The position (0 group, 1 supplier, 2
    // brand) is the number that nameChosen and escapeIn expect.
    QComboBox** drops[3] = {&groups_, &suppliers_, &brands_};
    for (int i = 0; i < 3; ++i) {
        *drops[i] = new QComboBox(this);
        (*drops[i])->setObjectName(QString::fromLatin1(dropNames[i][0]));
        (*drops[i])->installEventFilter(this);
        names->addWidget(new QLabel(QString::fromLatin1(dropNames[i][1]), this), i, 0);
        names->addWidget(*drops[i], i, 1);
        // Qt sends activated only for a choice made by the user, so clearing a box from code does
        // not come back here.
        connectGuarded(*drops[i], &QComboBox::activated, [this, i] { nameChosen(i); });
    }

    auto* lineBox = new QGroupBox(this);
    auto* lineLayout = new QHBoxLayout(lineBox);
    rawMaterial_ = radio(lineBox, "RadioButton3", QStringLiteral("Matéria Prima"));
    resale_ = radio(lineBox, "RadioButton4", QStringLiteral("Produto de Revenda"));
    allLines_ = radio(lineBox, "RadioButton14", QStringLiteral("Todos"));
    // Checked before the toggled handlers exist. Afterwards it would run lineChosen and rebuild,
    // whose orderLine reads orders_ while its pointers are still null.
    allLines_->setChecked(true);
    for (QRadioButton* r : {rawMaterial_, resale_, allLines_}) {
        lineLayout->addWidget(r);
        // A change of line toggles two buttons, one off and one on; the test lets only the second
        // rebuild the list.
        connectGuarded(r, &QRadioButton::toggled, [this](bool on) {
            if (on)
                lineChosen();
        });
    }

    auto* orderBox = new QGroupBox(QStringLiteral("Ordem dos Dados"), this);
    auto* orderLayout = new QHBoxLayout(orderBox);
    const char* orderNames[4][2] = {{"RadioButton6", "Nº Fabricante"}, {"RadioButton7", "Descrição"},
                                    {"RadioButton8", "Marca"}, {"RadioButton9", "Grupo"}};
    for (int i = 0; i < 4; ++i) {
        orders_[i] = radio(orderBox, orderNames[i][0], QString::fromUtf8(orderNames[i][1]));
        orderLayout->addWidget(orders_[i]);
    }
    orders_[1]->setChecked(true);

    auto* reportBox = new QGroupBox(this);
    auto* reportLayout = new QVBoxLayout(reportBox);
    const char* reportNames[4][2] = {{"RadioButton10", "(01) - Tabela de Preços"}, {"RadioButton11", "(02) - Tabela Completa"},
                                     {"RadioButton12", "(03) - Tabela de Custos"},
                                     {"RadioButton13", "(04) - Controle de Produtos de Revenda"}};
    for (int i = 0; i < 4; ++i) {
        reports_[i] = radio(reportBox, reportNames[i][0], QString::fromUtf8(reportNames[i][1]));
        reportLayout->addWidget(reports_[i]);
        // clicked, unlike toggled, is not sent by setChecked. The default set below therefore does
        // not reach reportChosen, which needs pages_, and that is created only later.
        connectGuarded(reports_[i], &QRadioButton::clicked, [this, i] { reportChosen(i); });
    }
    reports_[0]->setChecked(true);

    // One page per report: a note and the column boxes.
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // Indexed by check box number, 0 to 19. Numbers without a box, such as 0 and 18, stay null.
    boxes_.fill(nullptr, 20);
    const struct { const char* note; std::vector<std::pair<int, const char*>> boxes; } pageDefs[] = {
        {"Para uso em balcão e vendas externas: Nº do fabricante, descrição, preço à vista e saldo.",
         {{1, "Nº Fabricante"}, {2, "Descrição dos Produtos"}, {3, "Preço a Vista"}, {4, "Saldo de Estoque"}}},
        {"Uso administrativo: todos os dados do cadastro, composição de custos, saldos e entradas.", {}},
        {"Uso administrativo: composição de custos e saldos.",
         {{9, "Nº Fabricante"}, {10, "Descrição"}, {11, "Saldo Estoque"}, {12, "Custo Un."}, {6, "Frete"},
          {13, "Custo Total"}, {7, "ICMS"}, {8, "IPI"}}},
        {"Relatório para conferência, controle de estoque.",
         {{5, "Nº Fabricante"}, {14, "Descrição"}, {15, "Un"}, {16, "Preço Venda"}, {17, "Saldo"}, {19, "Quantidade"}}}};
    for (int p = 0; p < 4; ++p) {
        auto* page = new QWidget(pages_);
        auto* pageLayout = new QVBoxLayout(page);
        auto* note = new QPlainTextEdit(QString::fromUtf8(pageDefs[p].note), page);
        note->setReadOnly(true);
        note->setMaximumHeight(50);
        pageLayout->addWidget(note);
        for (const auto& [number, caption] : pageDefs[p].boxes) {
            // The temporary byte array behind the name lives only until this statement ends.
            auto* b = purchasing_stock::tickedBox(page, QStringLiteral("CheckBox%1").arg(number).toLatin1().constData(),
                                                  QString::fromUtf8(caption));
            boxes_[number] = b;
            pageLayout->addWidget(b);
        }
        pageLayout->addStretch(1);
        pages_->addTab(page, QStringLiteral("( 0%1 )").arg(p + 1));
    }
    // IPI and ICMS of the cost table are kept off.
    for (int hidden : {7, 8}) {
        // The two boxes stay in boxes_ although hidden, because SpeedButton5Click reads 7 and 8
        // for the cost table.
        boxes_[hidden]->setChecked(false);
        boxes_[hidden]->hide();
    }

    print_ = new QToolButton(this);
    print_->setObjectName(QStringLiteral("SpeedButton5"));
    print_->setText(QStringLiteral("&Imprimir"));
    auto* leave = new QToolButton(this);
    leave->setObjectName(QStringLiteral("SpeedButton4"));
    leave->setText(QStringLiteral("Sair"));

    auto* left = new QVBoxLayout;
    left->addLayout(names);
    left->addWidget(lineBox);
    left->addWidget(orderBox);
    left->addWidget(reportBox);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(pages_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print_);
    buttons->addWidget(leave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    connectGuarded(print_, &QToolButton::clicked, [this] { SpeedButton5Click(); });
    connectGuarded(leave, &QToolButton::clicked, [this] { close(); });
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the full types.
TF_Precos::~TF_Precos() = default;

// Gives null for a number outside the list as well as for one without a box.
QCheckBox* TF_Precos::box(int number) const { return boxes_.value(number); }

void TF_Precos::firstShow() {
    fill(groups_, *transaction_, QStringLiteral("SELECT DESCRICAO FROM GRUPOS ORDER BY DESCRICAO"));
    fill(suppliers_, *transaction_, QStringLiteral("SELECT RAZAO FROM FORNECEDORES ORDER BY RAZAO"));
    fill(brands_, *transaction_, QStringLiteral("SELECT DESCRICAO FROM MARCAS ORDER BY DESCRICAO"));
    dollar_ = latestDollar();
    // Same text as rebuild would give for the starting radio buttons: all lines, ordered by
    // description.
    produtos_->sql() = {kPriceColumns + QStringLiteral("WHERE LINHA < '5'"), QStringLiteral("ORDER BY DESCRICAO")};
    produtos_->open();
}

void TF_Precos::done(int result) {
    purchasing_stock::closeWindowData(*transaction_, {produtos_.get()});
    ui::Form::done(result);
}

// The newest date wins, and the highest CODIGO decides between rates of the same date. An empty
// table gives 0.
double TF_Precos::latestDollar() {
    db::Statement st(*transaction_, QStringLiteral("SELECT FIRST 1 VALOR FROM DOLAR ORDER BY DATA DESC, CODIGO DESC"));
    st.openCursor();
    const double value = st.fetch() ? st.value(0).toDouble() : 0.0;
    st.closeCursor();
    return value;
}

// Without a narrower choice, lines from '5' upwards are left out. A product with a null LINHA
// meets none of the three conditions.
QString TF_Precos::lineCondition() const {
    if (rawMaterial_->isChecked())
        return QStringLiteral("LINHA = '1'");
    if (resale_->isChecked())
        return QStringLiteral("LINHA = '2'");
    return QStringLiteral("LINHA < '5'");
}

QString TF_Precos::orderLine() const {
    static const char* const columns[4] = {"C_FABRICANTE", "DESCRICAO", "MARCA", "GRUPO"};
    for (int i = 0; i < 4; ++i)
        if (orders_[i]->isChecked())
            return QStringLiteral("ORDER BY %1").arg(QLatin1String(columns[i]));
    return QStringLiteral("ORDER BY DESCRICAO");
}

// Column goes into the SQL as an identifier, which a parameter cannot stand for, so callers pass a
// fixed column name or nothing. With brand and resale chosen the filter is "WHERE MARCA = :NOME
// AND LINHA = '2'". Old parameters are cleared first because the text without a name has no NOME.
void TF_Precos::rebuild(const QString& column, const QString& name) {
    produtos_->close();
    produtos_->clearParams();
    QString where = QStringLiteral("WHERE ") + lineCondition();
    if (!column.isEmpty()) {
        // The name is a value, whatever it holds: an apostrophe in a group or supplier is just a letter.
        where = QStringLiteral("WHERE %1 = :NOME AND ").arg(column) + lineCondition();
        produtos_->setParam(QStringLiteral("NOME"), name);
    }
    produtos_->sql() = {kPriceColumns + where, orderLine()};
    produtos_->open();
}

// Empties the other two drop-downs so that the name shown is the one that filters. With nothing
// chosen in its own box it returns and leaves the query as it was.
void TF_Precos::nameChosen(int dropDown) {
    QComboBox* drops[3] = {groups_, suppliers_, brands_};
    static const char* const columns[3] = {"GRUPO", "FORNECEDOR", "MARCA"};
    for (int i = 0; i < 3; ++i)
        if (i != dropDown) {
            const QSignalBlocker quiet(drops[i]);
            drops[i]->setCurrentIndex(-1);
        }
    if (drops[dropDown]->currentIndex() < 0)
        return;
    rebuild(QString::fromLatin1(columns[dropDown]), drops[dropDown]->currentText());
}

void TF_Precos::escapeIn(int dropDown) {
    QComboBox* drops[3] = {groups_, suppliers_, brands_};
    const QSignalBlocker quiet(drops[dropDown]);
    drops[dropDown]->setCurrentIndex(-1);
    rebuild({}, {});
}

// The cast to QKeyEvent relies on the event type being tested first. Returning true keeps Escape
// from going on to the box and the window.
bool TF_Precos::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        QComboBox* drops[3] = {groups_, suppliers_, brands_};
        for (int i = 0; i < 3; ++i)
            if (watched == drops[i]) {
                // This call does not come through connectGuarded, so the guard is put around it
                // here.
                ui::runGuarded([this, i] { escapeIn(i); });
                return true;
            }
    }
    return ui::Form::eventFilter(watched, event);
}

// Choosing a line drops the name filter, so the list then depends on the line alone.
void TF_Precos::lineChosen() {
    for (QComboBox* d : {groups_, suppliers_, brands_}) {
        const QSignalBlocker quiet(d);
        d->setCurrentIndex(-1);
    }
    if (rawMaterial_->isChecked() && reports_[3]->isChecked()) {
        // The raw-material line leaves no report chosen.
        const QSignalBlocker quiet(reports_[3]);
        // Qt refuses to uncheck the chosen button of an exclusive set, so exclusivity is lifted
        // for the moment and then restored. Until another report is clicked, SpeedButton5Click
        // finds none and does nothing.
        reports_[3]->setAutoExclusive(false);
        reports_[3]->setChecked(false);
        reports_[3]->setAutoExclusive(true);
    }
    rebuild({}, {});
}

void TF_Precos::reportChosen(int index) {
    pages_->setCurrentIndex(index);
    // With resale already chosen nothing toggles, so the list and any name filter stay as they
    // are.
    if (index == 3 && !resale_->isChecked())
        resale_->setChecked(true);   // rebuilds the list as a line choice does
}

void TF_Precos::SpeedButton5Click() {
    // Dereferences without a null test, so each number used below must have a box in pageDefs.
    auto on = [this](int number) { return boxes_[number]->isChecked(); };
    if (reports_[0]->isChecked()) {
        TF_Precos1::Columns c;
        c.makerCode = on(1);
        c.description = on(2);
        c.cashPrice = on(3);
        c.balance = on(4);
        TF_Precos1(*produtos_, *transaction_, c).preview(this);
    } else if (reports_[1]->isChecked()) {
        TF_Relcomp(*produtos_, *transaction_).preview(this);
    } else if (reports_[2]->isChecked()) {
        TF_Rbalanco::Columns c;
        c.makerCode = on(9);
        c.description = on(10);
        c.balance = on(11);
        c.unitCost = on(12);
        c.freight = on(6);
        c.totalCost = on(13);
        c.icms = on(7);
        c.ipi = on(8);
        // Only the cost table receives the dollar rate, which was read once in firstShow.
        TF_Rbalanco(*produtos_, *transaction_, c, dollar_).preview(this);
    } else if (reports_[3]->isChecked()) {
        TF_Insumos::Columns c;
        c.makerCode = on(5);
        c.description = on(14);
        c.unit = on(15);
        c.salePrice = on(16);
        c.balance = on(17);
        c.quantity = on(19);
        TF_Insumos(*produtos_, *transaction_, c).preview(this);
    }
}

#include "moc_U_Precos.cpp"
