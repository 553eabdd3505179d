/*
 * Runs the product search: a filtered grid with a picture, cost details behind a password and a
 * list of the orders for a product. The constructor only builds widgets and connections; firstShow
 * starts the transaction, reads the option and the right that shape the filters, and opens the
 * first list. Filters and typed text go through relist, which rebuilds the statement behind the
 * grid. On closing, done lets writeBack copy the current product into the order window's entry
 * line, unless the search was cancelled, and then ends the transaction.
 */
#include "order_printing/U_Pespro.h"

#include "order_printing/ProductEntryPrice.h"
#include "orders_products/SellerByName.h"
#include "orders_products/SellerRestriction.h"
#include "orders_products/U_Vendas.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "registers/SearchWindow.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SearchKeys.h"
#include "platform/ui/SearchNote.h"
#include "platform/ui/TextInput.h"
#include "registers/ProductPicture.h"
#include "shell/CallerFlags.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QAction>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// relist appends the conditions and the order to this text. The picture is left out on purpose of
// speed in scrolling: showPicture reads it for one product at a time.
const QString kColumns = QStringLiteral(
    "SELECT CODIGO, DESCRICAO, VL_VENDA, UN, SALDO_M2, PREV15, PREV30, PREV60, PREV90, SALPREV, MARCA, C_FABRICANTE, LINHA, ORIGEM "
    "FROM PRODUTOS");
const QString kByDescription = QStringLiteral("ORDER BY DESCRICAO");

// A grid column: the field, its title, its width and, for amounts, a display format.
ui::GridColumn column(const char* field, const QString& title, int width, const QString& format = {}) {
    return registers::withFormat(registers::searchColumn(field, title, width), format);
}

// The order must match the SELECT in passwordExit, which fills the labels by position. The column
// name also serves as the label's object name and as the key for costLabel.
const std::pair<const char*, const char*> kCosts[] = {
    {"CUSTO", "Custo Unitário do Produto"}, {"FRETE", "Frete(R$)"}, {"PERDA", "Perdas (%)"}, {"GANHO", "Ganho (Margem %)"},
    {"COMISSAO1", "Comis. Vendedor(%)"}, {"AD_DESCONTO", "Desconto (%)"}, {"VL_VENDA", "Preço venda:"}, {"GANHO_LIQ", "Ganho Liquido:"}};

} // namespace

// The opener may be null, in which case the search works alone and writes nothing back. The
// queries are constructed from *transaction_, so that member has to be declared ahead of them in
// the class.
TF_Pespro::TF_Pespro(TF_Vendas* opener, QWidget* owner)
    : ui::Form(owner ? owner : opener), opener_(opener),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1())),
      Qy_Produtos_(std::make_unique<db::Query>(*transaction_)), Qy_Grupos_(std::make_unique<db::Query>(*transaction_)),
      Qy_Movimento1_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Pespro"));
    setWindowTitle(QStringLiteral("Pesquisa de Produtos e Serviços"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    // Nothing is written through this transaction, so ending it by rollback loses nothing.
    transaction_->setEndAction(db::EndAction::Rollback);
    for (db::Query* q : {Qy_Produtos_.get(), Qy_Grupos_.get(), Qy_Movimento1_.get()})
        q->setReadOnly(true);

    auto* layout = new QVBoxLayout(this);
    auto* fields = new QHBoxLayout;
    layout->addLayout(fields);
    auto field = [this, fields](const QString& caption, const char* name) {
        auto* e = new ui::Edit(this);
        e->setObjectName(QString::fromLatin1(name));
        auto* l = new QLabel(caption, this);
        l->setBuddy(e);
        fields->addWidget(l);
        fields->addWidget(e);
        return e;
    };
    Edit2_ = field(QStringLiteral("Cód. Prod."), "Edit2");
    Edit2_->setMaximumWidth(90);
    Edit3_ = field(QStringLiteral("Descrição:"), "Edit3");
    Edit3_->setMaxLength(58);
    Edit6_ = field(QStringLiteral("Cód. Fab.:"), "Edit6");
    Edit6_->setMaxLength(13);
    Edit6_->setMaximumWidth(120);
    Edit3_->installEventFilter(this);

    auto* filters = new QGroupBox(QStringLiteral("Tipos de Filtros"), this);
    auto* fl = new QHBoxLayout(filters);
    RadioButton1_ = new QRadioButton(QStringLiteral("Chapas"), filters);
    RadioButton1_->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2_ = new QRadioButton(QStringLiteral("Prod.Revenda"), filters);
    RadioButton2_->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton4_ = new QRadioButton(QStringLiteral("Todos os Itens"), filters);
    RadioButton4_->setObjectName(QStringLiteral("RadioButton4"));
    // Agrees with the Revenda list that firstShow opens. setChecked does not emit clicked, so no
    // search runs here, before the transaction has been started.
    RadioButton2_->setChecked(true);
    for (QRadioButton* r : {RadioButton1_, RadioButton2_, RadioButton4_}) {
        fl->addWidget(r);
        connectGuarded(r, &QRadioButton::clicked, [this] { lineClicked(); });
    }
    fields->addWidget(filters);

    auto* middle = new QHBoxLayout;
    layout->addLayout(middle, 1);
    EvDBGrid3D2_ = new ui::DbGrid(this);
    EvDBGrid3D2_->setObjectName(QStringLiteral("EvDBGrid3D2"));
    EvDBGrid3D2_->setQuery(Qy_Produtos_.get());
    const QString amount = QStringLiteral("##########,0.00");
    // The positions matter as well as the names: the cell styler below goes by column number, with
    // 4 to 8 for SALDO to PREV-90 and 9 for SALDO PREV.
    EvDBGrid3D2_->setColumns({column("CODIGO", QStringLiteral("CÓDIGO"), 60), column("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 260),
                              column("VL_VENDA", QStringLiteral("VL. VENDA"), 80, amount), column("UN", QStringLiteral("UN"), 40),
                              column("SALDO_M2", QStringLiteral("SALDO"), 70, amount), column("PREV15", QStringLiteral("PREV-15"), 60, amount),
                              column("PREV30", QStringLiteral("PREV-30"), 60, amount), column("PREV60", QStringLiteral("PREV-60"), 60, amount),
                              column("PREV90", QStringLiteral("PREV-90"), 60, amount), column("SALPREV", QStringLiteral("SALDO PREV."), 60, amount),
                              column("MARCA", QStringLiteral("MARCA"), 90), column("C_FABRICANTE", QStringLiteral("CÓD. FAB."), 90)});
    // Out of stock in yellow; an expected balance below zero in red.
    EvDBGrid3D2_->setCellStyler([this](int row, int col, ui::CellStyle& style) {
        // Reads the row being painted; the field's own value would be that of the query's current
        // row.
        const auto value = [this, row](const char* name) {
            return Qy_Produtos_->valueAt(row, Qy_Produtos_->fieldByName(QString::fromLatin1(name)).index()).toDouble();
        };
        // A product with SALDO_M2 0 and SALPREV -3 shows its code, description, balance and the
        // four forecasts in yellow and the expected balance in red, while price, unit, brand and
        // manufacturer's code stay plain.
        if (col <= 1 || (col >= 4 && col <= 8)) {
            if (value("SALDO_M2") <= 0) {
                style.background = Qt::yellow;
                style.foreground = Qt::black;
            }
        } else if (col == 9 && value("SALPREV") < 0) {
            style.background = Qt::red;
            style.foreground = Qt::white;
        }
    });
    QPalette selection = EvDBGrid3D2_->palette();
    selection.setColor(QPalette::Highlight, QColor(0, 128, 255));
    selection.setColor(QPalette::HighlightedText, Qt::white);
    EvDBGrid3D2_->setPalette(selection);
    middle->addWidget(EvDBGrid3D2_, 3);

    auto* side = new QVBoxLayout;
    Image1_ = new registers::PictureBox(this);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setMinimumSize(200, 160);
    side->addWidget(Image1_, 1);

    Panel4_ = new QGroupBox(QStringLiteral("Senha:"), this);
    Panel4_->setObjectName(QStringLiteral("Panel4"));
    auto* p4 = new QHBoxLayout(Panel4_);
    Edit4_ = new QLineEdit(Panel4_);
    Edit4_->setObjectName(QStringLiteral("Edit4"));
    Edit4_->setEchoMode(QLineEdit::Password);
    p4->addWidget(Edit4_);
    // The password, cost and order panels start hidden; costCompositionClick, passwordExit and
    // ordersClick bring them up.
    Panel4_->setVisible(false);
    side->addWidget(Panel4_);

    Panel3_ = new QGroupBox(QStringLiteral("Composição de Custo"), this);
    Panel3_->setObjectName(QStringLiteral("Panel3"));
    auto* p3 = new QFormLayout(Panel3_);
    currency_ = new QLabel(Panel3_);
    currency_->setObjectName(QStringLiteral("Label18"));
    p3->addRow(QStringLiteral("Moeda:"), currency_);
    for (const auto& [name, caption] : kCosts) {
        auto* value = new QLabel(Panel3_);
        value->setObjectName(QString::fromLatin1(name));
        p3->addRow(QString::fromUtf8(caption), value);
        costs_ << qMakePair(QString::fromLatin1(name), value);
    }
    auto* closeCosts = new QPushButton(QStringLiteral("X"), Panel3_);
    closeCosts->setObjectName(QStringLiteral("BitBtn1"));
    closeCosts->setAutoDefault(false);
    p3->addRow(closeCosts);
    Panel3_->setVisible(false);
    side->addWidget(Panel3_);
    middle->addLayout(side, 1);

    Panel5_ = new QGroupBox(this);
    Panel5_->setObjectName(QStringLiteral("Panel5"));
    auto* p5 = new QVBoxLayout(Panel5_);
    EvDBGrid3D3_ = new ui::DbGrid(Panel5_);
    EvDBGrid3D3_->setObjectName(QStringLiteral("EvDBGrid3D3"));
    EvDBGrid3D3_->setQuery(Qy_Movimento1_.get());
    EvDBGrid3D3_->setColumns({column("N_VENDAS", QStringLiteral("NUMERO"), 70), column("DATA", QStringLiteral("DATA"), 80),
                              column("COD_PRODUTO", QStringLiteral("CÓDIGO"), 70), column("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 220),
                              column("AMBIENTE", QStringLiteral("AMBIENTE"), 120), column("QTDE", QStringLiteral("QTDE"), 60, amount),
                              column("QTDE_M2", QStringLiteral("M2"), 60, amount)});
    auto* closeOrdersButton = new QPushButton(QStringLiteral("X"), Panel5_);
    closeOrdersButton->setObjectName(QStringLiteral("BitBtn2"));
    closeOrdersButton->setAutoDefault(false);
    p5->addWidget(EvDBGrid3D3_);
    p5->addWidget(closeOrdersButton, 0, Qt::AlignRight);
    Panel5_->setVisible(false);
    layout->addWidget(Panel5_);

    cmdVoltar_ = new QPushButton(QStringLiteral("Retorna"), this);
    cmdVoltar_->setObjectName(QStringLiteral("cmdVoltar"));
    cmdVoltar_->setAutoDefault(false);
    layout->addWidget(cmdVoltar_, 0, Qt::AlignRight);

    PopupMenu1_ = new QMenu(this);
    ComposicaoCusto_ = PopupMenu1_->addAction(QStringLiteral("Composição de Custo"));
    RelacaoPedidos_ = PopupMenu1_->addAction(QStringLiteral("Relação de Pedidos Deste Proutos"));
    // The caption is rebuilt each time the menu opens, so that it names the product selected at
    // that moment; with no product the number stays empty.
    connect(PopupMenu1_, &QMenu::aboutToShow, this, [this] {
        const QString code = Qy_Produtos_->isActive() && !Qy_Produtos_->isEmpty()
                                 ? Qy_Produtos_->fieldByName(QStringLiteral("CODIGO")).asString()
                                 : QString();
        RelacaoPedidos_->setText(QStringLiteral("Relação de Pedidos do Produto n. ") + code);
    });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { PopupMenu1_->popup(mapToGlobal(at)); });
    EvDBGrid3D2_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so it is mapped from the
    // viewport; mapping from the grid would shift the menu by the header and the frame.
    connect(EvDBGrid3D2_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1_->popup(EvDBGrid3D2_->viewport()->mapToGlobal(at)); });

    connect(ComposicaoCusto_, &QAction::triggered, this, ui::guarded([this] { costCompositionClick(); }));
    connect(RelacaoPedidos_, &QAction::triggered, this, ui::guarded([this] { ordersClick(); }));
    connectGuarded(Edit3_, &QLineEdit::textChanged, [this](const QString& t) { descriptionChanged(t); });
    connectGuarded(Edit6_, &QLineEdit::textChanged, [this](const QString& t) { manufacturerChanged(t); });
    // The code is looked up when the box is left, not at each key, because a half-typed code would
    // bring up the not-found message.
    ui::onExit(Edit2_, [this] { codeExit(); });
    ui::onExit(Edit4_, [this] { passwordExit(); });
    connectGuarded(closeCosts, &QPushButton::clicked, [this] {
        Panel3_->setVisible(false);
        Edit3_->setFocus();
    });
    connectGuarded(closeOrdersButton, &QPushButton::clicked, [this] { closeOrders(); });
    connectGuarded(EvDBGrid3D3_, &ui::DbGrid::rowDoubleClicked, [this] { closeOrders(); });
    connectGuarded(EvDBGrid3D2_, &ui::DbGrid::rowDoubleClicked, [this] { close(); });
    connectGuarded(cmdVoltar_, &QPushButton::clicked, [this] { close(); });
    // Accepting and cancelling both end in close(); the difference is that cancel() sets
    // cancelled_, which makes done leave out writeBack.
    new ui::SearchKeys(this, EvDBGrid3D2_, [this] { close(); }, [this] { cancel(); });
    note_ = ui::SearchNote::below(Edit3_);
    // Moving through the list changes the current row, and the picture follows it.
    connect(Qy_Produtos_.get(), &db::Query::scrolled, this, ui::guarded([this] { showPicture(); }));
    resize(980, 560);
}

TF_Pespro::~TF_Pespro() = default;

// Gives null for a column that is not in kCosts, so callers have to test the result.
QLabel* TF_Pespro::costLabel(const QString& column) const {
    for (const auto& [name, label] : costs_)
        if (name == column)
            return label;
    return nullptr;
}

// ---- the statements ------------------------------------------------------------------------------

TF_Pespro::Line TF_Pespro::selectedLine() const {
    // Revenda is the fallback when neither of the other two buttons is checked.
    return RadioButton1_->isChecked() ? Line::Chapas : RadioButton4_->isChecked() ? Line::Todos : Line::Revenda;
}

QString TF_Pespro::lineCondition(Line line) {
    switch (line) {
    case Line::Chapas: return QStringLiteral("LINHA = '1'");
    case Line::Revenda: return QStringLiteral("LINHA = '2'");
    case Line::Todos: break;
    }
    return QStringLiteral("LINHA < '5'");
}

// Right 131 comes first and shows only the products marked 999999. Otherwise option 11, or a
// caller that passes true, hides exactly those products. In the remaining case the result is
// empty, which relist drops.
QString TF_Pespro::setCondition(bool optionAlwaysOn) const {
    if (right131_)
        return QStringLiteral("C_FABRICANTE = '999999'");
    if (option11_ || optionAlwaysOn)
        // Products without a manufacturer's code are not of the separate set either.
        return QStringLiteral("(C_FABRICANTE <> '999999' OR C_FABRICANTE IS NULL)");
    return {};
}

// Empty conditions are skipped, so callers can pass the result of setCondition unchecked. A null
// typed means that the statement has no :N; an empty but non-null text is still bound, as two
// percent signs, and matches any description that is not NULL.
void TF_Pespro::relist(const QStringList& where, const QString& order, const QString& typed) {
    QStringList conditions;
    for (const QString& w : where)
        if (!w.isEmpty())
            conditions << w;
    Qy_Produtos_->close();
    QStringList sql{kColumns};
    if (!conditions.isEmpty())
        sql << QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (!order.isEmpty())
        sql << order;
    Qy_Produtos_->sql() = sql;
    // Values from the previous search are dropped, since the new statement may have no :N to take
    // them.
    Qy_Produtos_->clearParams();
    // For a typed "gran" the bound value is "%GRAN%", so the text is found anywhere in the column,
    // not just at its start.
    if (!typed.isNull())
        // Upper-cased as the database does it, so that "joão" finds "João".
        Qy_Produtos_->setParam(QStringLiteral("N"), QStringLiteral("%%1%").arg(ui::applyCharCase(typed, ui::CharCase::Upper)));
    Qy_Produtos_->open();
}

// ---- showing ---------------------------------------------------------------------------------------

void TF_Pespro::firstShow() {
    // Has to come first: the parameter row, the groups and the product list are all read through
    // this transaction.
    transaction_->start();
    const shell::CallerFlags& flags = shell::callerFlags();
    option11_ = opener_ && !opener_->Qy_Param().isEmpty()
                    ? text::flagIs(opener_->Qy_Param().fieldByName(QStringLiteral("CONTROLE")).asString(), 11, QLatin1Char('V'))
                    : false;
    // Without an order window there is no parameter row to borrow, so it is read directly. If the
    // table has no row, option 11 stays off.
    if (!opener_) {
        db::Statement st(*transaction_, QStringLiteral("SELECT FIRST 1 CONTROLE FROM PARAM"));
        st.openCursor();
        option11_ = st.fetch() && text::flagIs(st.value(0).toString(), 11, QLatin1Char('V'));
        st.closeCursor();
    }
    // Read before the statements below are put together, because both the group filter and
    // setCondition depend on it.
    right131_ = shell::userHasPosition(131);

    QString groups = QStringLiteral("SELECT CODIGO, DESCRICAO, OP, UM, INDICE FROM SERVICO");
    // The OP IS NULL part is needed because NULL <> 'X' is not true in SQL, and groups without an
    // OP would drop out of the list.
    if (option11_)
        groups += right131_ ? QStringLiteral(" WHERE OP = 'X'") : QStringLiteral(" WHERE OP <> 'X' OR OP IS NULL");
    Qy_Grupos_->setSql(groups + QStringLiteral(" ORDER BY DESCRICAO"));
    Qy_Grupos_->open();

    QStringList where{lineCondition(Line::Revenda)};
    if (option11_)
        where << setCondition(true);
    relist(where, kByDescription);

    // Called from the order window, the search starts on the product that window already has, with
    // the focus on the code; otherwise it starts in the description box.
    if (flags.OrigemPespro == QLatin1String("1") && opener_) {
        Edit2_->setFocus();
        if (opener_->Qy_Produtos().isActive() && !opener_->Qy_Produtos().isEmpty())
            Qy_Produtos_->locate(QStringLiteral("CODIGO"), opener_->Qy_Produtos().fieldByName(QStringLiteral("CODIGO")).value());
        // The groups are not shown in a grid here. Their cursor is set to the service of the
        // order's current item, and writeBack later takes unit and index from that position.
        db::Query& items = opener_->tMovitemp();
        if (items.isActive() && !items.isEmpty())
            Qy_Grupos_->locate(QStringLiteral("CODIGO"), items.fieldByName(QStringLiteral("ITEM_SERV")).value());
    } else {
        Edit3_->setFocus();
    }
    // manufacturerChanged does not apply setCondition, so with Edit6 enabled a user with right 131
    // could list products outside the 999999 set.
    if (right131_) {
        Edit2_->setEnabled(false);
        Edit6_->setEnabled(false);
    }
    showPicture();
}

bool TF_Pespro::eventFilter(QObject* watched, QEvent* event) {
    // Up moves from the description box into the grid. Returning true stops the key there; other
    // keys and events go on to the base class.
    if (watched == Edit3_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Up) {
        EvDBGrid3D2_->setFocus();
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

// ---- filters and searches --------------------------------------------------------------------------

void TF_Pespro::lineClicked() {
    // Lists the whole line again: a text still standing in the description or manufacturer box
    // takes no part in this statement.
    relist({lineCondition(selectedLine()), setCondition(false)}, kByDescription);
    showPicture();
}

void TF_Pespro::descriptionChanged(const QString& typed) {
    // The column is upper-cased by the database and the typed text by relist, so capitals make no
    // difference to the match.
    QStringList where{QStringLiteral("UPPER(DESCRICAO) LIKE :N")};
    // With option 11 the search covers the lines below '5' whichever button is checked, and the
    // separate set is always decided by setCondition. Without the option it stays within the
    // selected line.
    if (option11_)
        where << setCondition(true) << lineCondition(Line::Todos);
    else
        where << lineCondition(selectedLine());
    relist(where, kByDescription, typed);
    showPicture();
    note_->follow(*Qy_Produtos_);
}

void TF_Pespro::manufacturerChanged(const QString& typed) {
    QStringList where{QStringLiteral("UPPER(C_FABRICANTE) LIKE :N")};
    if (selectedLine() != Line::Todos)
        where << lineCondition(selectedLine());
    relist(where, {}, typed);
    showPicture();
    note_->follow(*Qy_Produtos_);
}

void TF_Pespro::codeExit() {
    const QString code = Edit2_->text().trimmed();
    // An empty box is accepted silently; otherwise the user could not leave it without getting the
    // message.
    if (code.isEmpty())
        return;
    bool number = false;
    const int value = code.toInt(&number);
    // The search covers only the rows now listed, so an existing product outside the current
    // filter is also reported as not found. A text such as "12a" fails as a number and is not
    // looked up at all.
    if (!number || !Qy_Produtos_->locate(QStringLiteral("CODIGO"), value)) {
        ui::Messages::showMessage(QStringLiteral("Produto Não Encontrado..."));
        Edit2_->clear();
        Edit2_->setFocus();
    }
    showPicture();
}

void TF_Pespro::showPicture() {
    // With nothing listed, the box is cleared so that the previous product's picture does not stay
    // on screen.
    if (!Qy_Produtos_->isActive() || Qy_Produtos_->isEmpty()) {
        Image1_->clearPicture();
        return;
    }
    // Read for the product shown only, and decoded in memory.
    db::Statement st(*transaction_, QStringLiteral("SELECT IMAGEM FROM PRODUTOS WHERE CODIGO = :CODIGO"));
    st.bind(QStringLiteral("CODIGO"), Qy_Produtos_->fieldByName(QStringLiteral("CODIGO")).value());
    st.openCursor();
    const QByteArray bytes = st.fetch() ? st.value(0).toByteArray() : QByteArray();
    st.closeCursor();
    if (bytes.isEmpty())
        Image1_->clearPicture();
    else
        Image1_->showPicture(bytes);
}

// ---- cost composition --------------------------------------------------------------------------

void TF_Pespro::costCompositionClick() {
    // This only asks for the password; the costs are read in passwordExit once the box is left.
    // The currency is set already: R$ for ORIGEM '1', and US$ for any other value or when no
    // product is selected.
    Panel4_->setVisible(true);
    const bool national = Qy_Produtos_->isActive() && !Qy_Produtos_->isEmpty() &&
                          Qy_Produtos_->fieldByName(QStringLiteral("ORIGEM")).asString() == QLatin1String("1");
    currency_->setText(national ? QStringLiteral("R$") : QStringLiteral("US$"));
    Edit4_->setFocus();
}

void TF_Pespro::passwordExit() {
    // Leaving the box counts only while the password panel is up.
    if (!Panel4_->isVisible())
        return;
    const QString typed = Edit4_->text();
    // The text is cleared and the panel hidden before the check, so the password does not remain
    // in the box whatever the outcome.
    Edit4_->clear();
    Panel4_->setVisible(false);
    // Checked against the stored hashes of the administrators, never against rows loaded here.
    if (!shell::administratorWithPassword(DM()->IBDatabase1(), typed))
        return;
    if (!Qy_Produtos_->isActive() || Qy_Produtos_->isEmpty())
        return;
    db::Statement st(*transaction_, QStringLiteral("SELECT CUSTO, FRETE, PERDA, GANHO, COMISSAO1, AD_DESCONTO, VL_VENDA, GANHO_LIQ "
                                                   "FROM PRODUTOS WHERE CODIGO = :CODIGO"));
    st.bind(QStringLiteral("CODIGO"), Qy_Produtos_->fieldByName(QStringLiteral("CODIGO")).value());
    st.openCursor();
    const bool found = st.fetch();
    // Value i belongs to entry i of kCosts. If the product is no longer found the labels are
    // emptied, so that figures of an earlier product are not taken for this one.
    for (int i = 0; i < costs_.size(); ++i)
        costs_[i].second->setText(found ? text::formatFloat(QStringLiteral("##########,0.00"), st.value(i).toDouble()) : QString());
    st.closeCursor();
    Panel3_->setVisible(true);
}

// ---- orders of the product ---------------------------------------------------------------------

void TF_Pespro::ordersClick() {
    if (!Qy_Produtos_->isActive() || Qy_Produtos_->isEmpty())
        return;
    Panel5_->setVisible(true);
    Qy_Movimento1_->close();
    QStringList sql{QStringLiteral("SELECT I_VENDAS, N_VENDAS, DATA, COD_PRODUTO, DESCRICAO, AMBIENTE, QTDE, QTDE_M2 FROM MOVIMENTO1"),
                    QStringLiteral("WHERE TIPO = '2' AND COD_PRODUTO = :CODIGO")};
    // Cleared first because VENDEDOR is bound only for a restricted user, and the statement
    // differs between the two cases.
    Qy_Movimento1_->clearParams();
    // A user held to his own documents sees only the orders he sold.
    if (const auto seller = orders_products::restrictedSeller()) {
        sql << QStringLiteral("AND ") + orders_products::sameSellerName(QStringLiteral("VENDEDOR"), QStringLiteral("VENDEDOR"));
        // The value bound is the result of sellerNameKey, not the bare name, to fit the comparison
        // written by sameSellerName.
        Qy_Movimento1_->setParam(QStringLiteral("VENDEDOR"), orders_products::sellerNameKey(*seller));
    }
    sql << QStringLiteral("ORDER BY DATA, I_VENDAS");
    Qy_Movimento1_->sql() = sql;
    Qy_Movimento1_->setParam(QStringLiteral("CODIGO"), Qy_Produtos_->fieldByName(QStringLiteral("CODIGO")).asString());
    Qy_Movimento1_->open();
    // The rows run from the oldest date to the newest, so going to the last one shows the latest
    // orders first.
    Qy_Movimento1_->last();
}

void TF_Pespro::closeOrders() {
    Qy_Movimento1_->close();
    Panel5_->setVisible(false);
}

// ---- closing: the product chosen goes into the order's entry line ------------------------------

void TF_Pespro::cancel() {
    // Set before close(), since closing leads to done, which reads the flag.
    cancelled_ = true;
    close();
}

void TF_Pespro::done(int result) {
    // Has to run before the queries are closed, because writeBack takes the product and the group
    // from their current rows. The guard keeps an error there from stopping the clean-up below.
    if (!cancelled_)
        ui::runGuarded([this] { writeBack(); });
    Qy_Produtos_->close();
    Qy_Grupos_->close();
    Qy_Movimento1_->close();
    // The queries are closed first. The test covers a window that is closed before firstShow has
    // started the transaction.
    if (transaction_->isActive())
        transaction_->rollback();
    ui::Form::done(result);
}

void TF_Pespro::writeBack() {
    const shell::CallerFlags& flags = shell::callerFlags();
    // The product goes back only when the order window asked for it: a stand-alone search, another
    // origin or no opener leaves that window untouched.
    if (flags.PesquisaAvulsa == QLatin1String("1") || flags.OrigemPespro != QLatin1String("1") || !opener_)
        return;
    if (!Qy_Produtos_->isActive() || Qy_Produtos_->isEmpty())
        return;
    TF_Vendas& w = *opener_;
    // The order window's own product query is moved to the chosen code, and the values below come
    // from there. It also supplies DESCONTO, which kColumns does not fetch.
    if (!w.locateProduct(Qy_Produtos_->fieldByName(QStringLiteral("CODIGO")).asString()))
        return;
    // Without a group, or when the window cannot find it, the index counts as 0 and the unit and
    // the group code are written as empty.
    const bool hasGroup = Qy_Grupos_->isActive() && !Qy_Grupos_->isEmpty() &&
                          w.locateService(Qy_Grupos_->fieldByName(QStringLiteral("CODIGO")).value());
    db::Query& product = w.Qy_Produtos();
    db::Query& group = w.Qy_Servico();
    auto p = [&product](const char* name) -> db::Field& { return product.fieldByName(QString::fromLatin1(name)); };
    const double index = hasGroup ? group.fieldByName(QStringLiteral("INDICE")).asFloat() : 0;
    const QString groupUnit = hasGroup ? group.fieldByName(QStringLiteral("UM")).asString() : QString();
    const QString linha = p("LINHA").asString();
    const QString indSer = w.Qy_Param().isEmpty() ? QString() : w.Qy_Param().fieldByName(QStringLiteral("IND_SER")).asString();
    const QString controle = w.Qy_Param().isEmpty() ? QString() : w.Qy_Param().fieldByName(QStringLiteral("CONTROLE")).asString();

    w.Edit3()->setText(p("DESCRICAO").asString());
    w.Edit4()->setText(p("UN").asString());
    // The surcharge and the state of its button are optional in the result: where entryPrice gives
    // none, the window keeps what it has.
    const order_printing::EntryPrice price = order_printing::entryPrice(linha, indSer, p("VL_VENDA").asFloat(), index, groupUnit);
    w.RealEdit5()->SetValue(price.price);
    if (price.surcharge)
        w.RealEdit4()->SetValue(*price.surcharge);
    if (price.surchargeButtonEnabled)
        w.SpeedButton9()->setEnabled(*price.surchargeButtonEnabled);
    w.RealEdit6()->SetValue(p("DESCONTO").asFloat());
    w.Edit17()->setText(groupUnit);
    w.RealEdit20()->SetValue(index);
    w.Label69()->setText(hasGroup ? group.fieldByName(QStringLiteral("CODIGO")).asString() : QString());
    // In every mode but "3" the three amounts are reset, so that figures of the previous product
    // are not carried over; in mode "3" they stay for now.
    if (orders_products::vendasVariables().ModoItem != QLatin1String("3")) {
        for (TRealEdit* e : {w.RealEdit1(), w.RealEdit2(), w.RealEdit3()})
            e->SetValue(0);
    }
    // Slabs and raw material (and a product without a line) are measured.
    const bool measured = linha <= QLatin1String("1");
    // Comes after the reset, which would otherwise put the 1 back to 0. A measured product thus
    // starts at 1 in any mode, with RealEdit2 and RealEdit3 open for entry.
    if (measured)
        w.RealEdit1()->SetValue(1);
    w.RealEdit2()->setEnabled(measured);
    w.RealEdit3()->setEnabled(measured);
    w.RealEdit4()->setEnabled(true);
    w.SpeedButton9()->setText(text::flagIs(controle, 8, QLatin1Char('F')) ? QStringLiteral("%") : QStringLiteral("$"));
}

#include "moc_U_Pespro.cpp"
