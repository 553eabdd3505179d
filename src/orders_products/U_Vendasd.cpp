#include "orders_products/U_Vendasd.h"

#include "orders_products/OrderWorkRows.h"
#include "orders_products/SellerRestriction.h"
#include "orders_products/SlabEntryRules.h"
#include "orders_products/StoredSlabIpi.h"
#include "orders_products/VendasControls.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "registers/SearchWindow.h"
#include "shell/CommitOrUndo.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"
#include "shell/WorkRows.h"

#include <QAction>
#include <QFocusEvent>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>

using namespace orders_products::controls;
using orders_products::OrderWorkRows;
using orders_products::VendasVariables;
namespace it = orders_products::itementry;
namespace slab = orders_products::slabentry;

namespace {

const orders_products::OrderWindowKind kSlabWindow{
    "F_Vendasd", "Panel12", "BitBtn19", QStringLiteral("Frete"), QStringLiteral("10.3"),
    // Only the slab documents: the products window's documents share the table.
    QStringLiteral("SELECT * FROM MOVIMENTO WHERE CODIGO = :CODIGO AND ID = '1'")};

} // namespace

TF_Vendasd::TF_Vendasd(QWidget* owner)
    : OrderWindowBase(kSlabWindow, orders_products::vendasdVariables(), owner) {
    buildEntryLine();
    buildSlabCommands();
    CheckBox9_ = named(new QCheckBox(QStringLiteral("Medidas"), this), "CheckBox9");
    printOptions()->insertWidget(0, CheckBox9_);
    // Made after every other control, "Medidas" would stand last in tab order, where Shift+Tab from
    // the window's first enabled control comes round to it: it takes its place before the other
    // print options, where it is shown.
    QWidget::setTabOrder(CheckBox19_->previousInFocusChain(), CheckBox9_);
    QWidget::setTabOrder(CheckBox9_, CheckBox19_);

    connectGuarded(BitBtn1_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(BitBtn4_, &QPushButton::clicked, [this] { BitBtn4Click(); });
    connectGuarded(BitBtn7_, &QPushButton::clicked, [this] { BitBtn7Click(); });
    connectGuarded(BitBtn5_, &QPushButton::clicked, [this] { BitBtn5Click(); });
    connectGuarded(SpeedButton1_, &QToolButton::clicked, [this] { SpeedButton1Click(); });
    connectGuarded(BitBtn6_, &QPushButton::clicked, [this] { BitBtn6Click(); });
    buildPrintMenu();
    arrangePopupMenu({QStringLiteral("CadastrodeClientes1"), QStringLiteral("MensagemInterna1"),
                      QStringLiteral("EfetuarDescontoparaTotosoItensdoOramento1"), QStringLiteral("Normasparaexecu1"),
                      QStringLiteral("SituaoFinanceira1"), QStringLiteral("Refazerformadepagamento1"),
                      QStringLiteral("GerarEndereodeCobrana1"), QStringLiteral("ImpressodoResumo1"),
                      QStringLiteral("ImpressodoResumoSimples1"), QStringLiteral("ImpressodeRomaneiosemordemdeproduo1"),
                      QStringLiteral("CancelarReserva1"), QStringLiteral("RetornarumPedidoparaReserva1")});
    connectGuarded(BitBtn2_, &QPushButton::clicked, [this] { BitBtn2Click(); });
    // Each runs when its button becomes checked, by the user or by the window.
    connectGuarded(RadioButton1_, &QRadioButton::toggled, [this](bool on) { if (on) RadioButton1Click(); });
    connectGuarded(RadioButton2_, &QRadioButton::toggled, [this](bool on) { if (on) RadioButton2Click(); });
    connectGuarded(Button2_, &QPushButton::clicked, [this] { Button2Click(); });
    connectGuarded(BitBtn13_, &QPushButton::clicked, [this] { BitBtn13Click(); });
    connectGuarded(BitBtn15_, &QPushButton::clicked, [this] { BitBtn15Click(); });
    connectGuarded(DBGrid1_, &ui::DbGrid::rowDoubleClicked, [this] { DBGrid1DblClick(); });
    ui::onExit(Edit10_, [this] { Edit10Exit(); });
    Edit10_->installEventFilter(this);   // after the exit's, so that it sees the focus leave first
    RealEdit1_->OnExit = [this] { RealEdit1Exit(); };
    RealEdit2_->OnExit = [this] { RealEdit2Exit(); };
    RealEdit3_->OnExit = [this] { RealEdit3Exit(); };
    RealEdit4_->OnExit = [this] { RealEdit4Exit(); };
    RealEdit5_->OnExit = [this] { priceExit(); };
    RealEdit9_->OnExit = [this] { RealEdit9Exit(); };
    RealEdit23_->OnEnter = [this] { freightOnEntry_ = RealEdit23_->Value(); };
    RealEdit23_->OnExit = [this] { RealEdit23Exit(); };
}

TF_Vendasd::~TF_Vendasd() = default;

void TF_Vendasd::buildEntryLine() {
    DBGrid1_->setColumns({column("EXCLUIR", QStringLiteral("EX"), 30), column("N_FABRICANTE", QStringLiteral("NÚMERO"), 90),
                          column("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 260),
                          column("QTDE", QStringLiteral("QTDE"), 50, QStringLiteral("#####,0.00")),
                          column("COMPRIMENTO", QStringLiteral("COMP."), 60, QStringLiteral("#####,0.000")),
                          column("LARGURA", QStringLiteral("LARG."), 60, QStringLiteral("#####,0.000")),
                          column("QTDE_M2", QStringLiteral("M2"), 70, QStringLiteral("#####,0.00")),
                          column("PRECO_UNIT", QStringLiteral("VL. VENDA"), 90, QStringLiteral("#########,0.00")),
                          column("ICMS", QStringLiteral("IPI"), 70, QStringLiteral("#########,0.00")),
                          column("TOTAL_VISTA", QStringLiteral("VL. TOTAL"), 100, QStringLiteral("#########,0.00"))});
    DBGrid1_->horizontalHeader()->setStretchLastSection(true);

    Edit10_ = named(new ui::Edit(this), "Edit10");
    Edit10_->setMaxLength(15);   // X_MOVITEMP.N_FABRICANTE
    Edit10_->setToolTip(QStringLiteral("Número da chapa"));
    Button2_ = button(this, "Button2", QStringLiteral("Venda de Chapas com Valor Editado"));
    Button2_->setVisible(false);
    Label4_ = named(new QLabel(QStringLiteral("Desconto"), this), "Label4");
    // In tab order the slab number stands where the entry line shows it, after the item's "&Alterar".
    QWidget::setTabOrder(BitBtn15_, Edit10_);

    QGridLayout* line = entryLine();
    int c = 0;
    line->addWidget(BitBtn15_, 0, c++);
    line->addWidget(Edit10_, 0, c++);
    line->addWidget(new QLabel(QStringLiteral("Descriçao....:"), this), 0, c++);
    line->addWidget(Edit3_, 0, c, 1, 4);
    c = 0;
    line->addWidget(new QLabel(QStringLiteral("Qtde"), this), 1, c++);
    line->addWidget(RealEdit1_, 1, c++);
    line->addWidget(new QLabel(QStringLiteral("Comprimento"), this), 1, c++);
    line->addWidget(RealEdit2_, 1, c++);
    line->addWidget(new QLabel(QStringLiteral("Largura"), this), 1, c++);
    line->addWidget(RealEdit3_, 1, c++);
    line->addWidget(new QLabel(QStringLiteral("Und."), this), 1, c++);
    line->addWidget(Edit4_, 1, c++);
    line->addWidget(Label4_, 1, c++);
    line->addWidget(RealEdit4_, 1, c++);
    line->addWidget(SpeedButton9_, 1, c++);
    line->addWidget(Button2_, 2, addPriceRow(2));
    // Never typed here: a slab takes the room of the item last chosen in the grid, if any.
    for (QWidget* hidden : std::initializer_list<QWidget*>{Edit6_, Edit15_})
        hidden->setVisible(false);
}

// ---- showing and closing -------------------------------------------------------------------------

void TF_Vendasd::firstShow() {
    showCommon();
    // The discount is a percentage from the start where the shop lets sellers give them so;
    // otherwise a value, as after every confirmed item.
    SpeedButton9_->setText(option(3) ? QStringLiteral("%") : QStringLiteral("$"));
    CheckBox9_->setChecked(option(18));
    setButtons({RealEdit5_, RealEdit7_}, option(5));
    setButtons({RealEdit2_, RealEdit3_}, option(40));
    // Without right 129 a seller gives no item discount.
    const bool discounts = shell::userHasPosition(129);
    for (QWidget* w : std::initializer_list<QWidget*>{RealEdit4_, SpeedButton9_, Label4_})
        w->setVisible(discounts);
    BitBtn13_->setVisible(false);
    RealEdit23_->setVisible(true);
    Label96_->setVisible(true);
    Edit10_->setEnabled(false);
    resetDocument();
}

void TF_Vendasd::closeEvent(QCloseEvent* event) {
    closeDatasets();
    OrderWindowBase::closeEvent(event);
}

bool TF_Vendasd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit10_ && event->type() == QEvent::FocusIn)
        ui::runGuarded([this] { Edit10Enter(); });
    if (watched == Edit10_ && event->type() == QEvent::FocusOut)
        edit10Exit_ = static_cast<QFocusEvent*>(event)->reason();
    return OrderWindowBase::eventFilter(watched, event);
}

double TF_Vendasd::generalTotal(double sales, double discount) const {
    // A stored document an earlier version saved, altered or its payment redone, shows the VALOR it
    // stored while its items, discount and freight are as stored, as the save keeps it.
    const QString mode = vars().ModoDocumento;
    if ((mode == QLatin1String("2") || mode == QLatin1String("3")) && QY_MOVIMENTO_->isActive() && !QY_MOVIMENTO_->isEmpty())
        if (const auto stored = orders_products::storedSlabFigures(*trans_, QY_MOVIMENTO_->fieldByName(QStringLiteral("CODIGO")).asInteger()))
            if (const auto kept = orders_products::keptStoredValor(*stored, sales, discount, RealEdit23_->Value()))
                return *kept;
    // The freight is paid on top of the discounted sales.
    return it::cents(sales - discount + RealEdit23_->Value());
}

double TF_Vendasd::storedGeneralTotal() const {
    // One an earlier version saved records nothing of whether its VALOR counts its items' IPI: shown,
    // and its payment redone, by that VALOR.
    db::Query& m = *QY_MOVIMENTO_;
    if (m.fieldByName(QStringLiteral("IPI_ITENS")).asString().trimmed() == QLatin1String(orders_products::kSlabIpiCounted))
        return OrderWindowBase::storedGeneralTotal();
    return it::cents(it::cents(m.fieldByName(QStringLiteral("VALOR")).asFloat()) +
                     it::cents(m.fieldByName(QStringLiteral("MAODEOBRA")).asFloat()));
}

// ---- pieces the commands share -------------------------------------------------------------------

void TF_Vendasd::clearValues() {
    for (TRealEdit* e : {RealEdit1_, RealEdit2_, RealEdit3_, RealEdit4_, RealEdit5_, RealEdit6_, RealEdit7_, RealEdit8_,
                         RealEdit9_, RealEdit10_, RealEdit11_, RealEdit12_, RealEdit13_, RealEdit16_, RealEdit17_, RealEdit18_,
                         RealEdit23_, v_Re7_})
        e->SetValue(0);
    Label39_->setText(text::formatFloat(kRtFormat, 0));
}

// Back to idle: no document, the user's work rows empty, the commands that start one enabled.
void TF_Vendasd::resetDocument() {
    VendasVariables& v = vars();
    const QString summaryKind = v.TipoResumo;   // the summary asked for last stays for the program's run
    v = VendasVariables{};
    v.TipoResumo = summaryKind;
    forgetDocument();
    entered_ = EnteredSlab{};
    clearValues();
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{Edit1_, Edit2_, Edit3_, Edit4_, Edit5_, Edit6_, Edit10_, Edit15_, Edit16_, Edit17_})
        e->clear();
    Memo1_->clear();
    MaskEdit1_->setText(today());
    for (ui::DbLookupComboBox* b : {DBLookupComboBox1_, DBLookupComboBox2_, DBLookupComboBox3_})
        b->setKeyValue(QVariant());
    setSellerToUserWhenRestricted();
    RadioButton1_->setChecked(true);
    uncheck({RadioButton3_, RadioButton4_});
    OrderWorkRows rows(*Transtemp_);
    // Emptied only when there is something to remove: a commit waits for the disk, which on a
    // busy machine held the window's opening (where the login has just emptied them) for a second.
    if (rows.itemSums().count > 0 || rows.instalmentCount() > 0) {
        rows.clearItems();
        rows.clearInstalments();
        shell::commitOrUndo(*Transtemp_, shell::kDeleteFailed);
    }
    rows.openItems(*tMovitemp_);
    rows.openInstalments(*tParcetemp_);
    QY_MOVIMENTO_->close();
    clearPayment();
    for (QGroupBox* p : {Panel5_, Panel6_, Panel19_, Panel4_, Panel17_, Panel13_})
        p->setVisible(false);
    DBGrid1_->setEnabled(true);
    setButtons({BitBtn1_, BitBtn5_, BitBtn3_}, true);
    setButtons({BitBtn4_, BitBtn7_, BitBtn2_, BitBtn6_, BitBtn13_, BitBtn15_, SpeedButton1_, SpeedButton3_, Edit10_, Edit2_, Edit6_,
                Edit15_, DBLookupComboBox1_, DBLookupComboBox2_, DBLookupComboBox3_, RealEdit1_, RealEdit2_, RealEdit3_,
                RealEdit4_, RealEdit5_, RealEdit6_, RealEdit7_, RealEdit9_, RealEdit13_, RealEdit23_, RadioButton1_,
                RadioButton2_, RadioButton3_, RadioButton4_, Button1_, Memo1_, Edit16_},
               false);
    BitBtn13_->setVisible(false);
}

// ---- "&Novo" ---------------------------------------------------------------------------------------

void TF_Vendasd::BitBtn1Click() {
    // The list is emptied before the right is asked for: a refused user finds it empty.
    VendasVariables& v = vars();
    OrderWorkRows rows(*Transtemp_);
    rows.clearItems();
    shell::commitOrUndo(*Transtemp_, shell::kDeleteFailed);
    rows.openItems(*tMovitemp_);
    DBGrid1_->setEnabled(true);
    v.BaseComissao = v.TotalRT = v.ComissaoItemAnterior = v.RTItemAnterior = v.TotalItemAnterior = v.TotalParcelas = 0;
    if (!shell::userHasPosition(49)) {
        shell::refuse(shell::refusal::misspelt);
        return;
    }
    resetDocument();
    v.ModoDocumento = QStringLiteral("1");
    setButtons({SpeedButton1_, SpeedButton3_, RadioButton1_, Edit10_, BitBtn7_, RealEdit13_, RealEdit23_, Edit2_, Edit15_,
                DBLookupComboBox2_, DBLookupComboBox3_, RealEdit9_, Memo1_, Edit16_},
               true);
    DBLookupComboBox1_->setEnabled(!orders_products::restrictedSeller());
    setButtons({BitBtn1_, BitBtn3_, BitBtn4_, BitBtn5_, BitBtn6_}, false);

    // The number the document will probably get; the posting decides.
    db::Statement next(*trans_, QStringLiteral("SELECT FIRST 1 VENDAS FROM CODIFICADOR"));
    next.openCursor();
    const qint64 vendas = next.fetch() ? next.value(0).toLongLong() : 0;
    next.closeCursor();
    Edit1_->setText(QString::number(vendas + 1));
    RealEdit1_->SetValue(1);

    SpeedButton1Click();
    customerLocated();
    Edit2_->setFocus();
    showOverdueInstalments();
}

void TF_Vendasd::SpeedButton1Click() {
    std::unique_ptr<QDialog> search(shell::createWindow(QStringLiteral("TF_Pesclivend"), this));
    ui::execModal(*search);
}

void TF_Vendasd::SituaoFinanceira1Click() {
    std::unique_ptr<QDialog> window(shell::createWindow(QStringLiteral("TF_Sitfind"), this));
    ui::execModal(*window);
}

// ---- "Al&terar" ------------------------------------------------------------------------------------

void TF_Vendasd::BitBtn4Click() {
    vars().RefazPagamento.clear();
    if (!startAlteringQuote())
        return;
    setButtons({Edit10_, RealEdit23_, RealEdit12_}, true);
    // What is typed next lands in the document, never on the button the focus passed to.
    focusFirstAlteredBox({Edit10_, RealEdit23_, RealEdit12_});
}

// ---- "&Cancelar" -----------------------------------------------------------------------------------

void TF_Vendasd::BitBtn7Click() {
    if (!ui::Messages::confirm(QStringLiteral("Confirma o cancelamento?")))
        return;
    // A list with slabs is dropped and the window idle again. Nothing stored changes: slabs
    // entered and never saved stay free.
    if (OrderWorkRows(*Transtemp_).itemSums().count > 0) {
        resetDocument();
        return;
    }
    // An empty list leaves the document's mode as it is and the commands of a document shown.
    VendasVariables& v = vars();
    for (QString* s : {&v.RefazPagamento, &v.JaGravado, &v.DocumentoGravado, &v.OrcamentoOrigem})
        s->clear();
    v.TotalParcelas = v.BaseComissao = v.TotalRT = v.ComissaoItemAnterior = v.RTItemAnterior = 0;
    setButtons({DBGrid1_, BitBtn1_, BitBtn4_, BitBtn6_, BitBtn3_, BitBtn5_}, true);
    setButtons({BitBtn7_, BitBtn2_, BitBtn15_, BitBtn13_, SpeedButton3_, Edit10_, Edit2_, Edit3_, DBLookupComboBox1_,
                DBLookupComboBox2_, DBLookupComboBox3_, RealEdit1_, RealEdit2_, RealEdit3_, RealEdit4_, RealEdit5_, RealEdit6_,
                RealEdit7_, RealEdit9_, RealEdit13_, RealEdit23_, RadioButton1_, RadioButton2_, RadioButton3_, RadioButton4_,
                Memo1_, Edit16_},
               false);
    uncheck({RadioButton3_, RadioButton4_});
    // The type of the stored document shown; a new one that has no stored header stays a quote.
    const bool storedOrder = QY_MOVIMENTO_->isActive() && !QY_MOVIMENTO_->isEmpty() &&
                             QY_MOVIMENTO_->fieldByName(QStringLiteral("TIPO")).asString() != QLatin1String("1");
    (storedOrder ? RadioButton2_ : RadioButton1_)->setChecked(true);
    Panel4_->setVisible(false);
}

// ---- "&Consultar" ----------------------------------------------------------------------------------

void TF_Vendasd::BitBtn5Click() {
    resetDocument();
    std::unique_ptr<QDialog> search(shell::createWindow(QStringLiteral("TF_Conspedd"), this));
    ui::execModal(*search);
    search.reset();
    if (QY_MOVIMENTO_->isActive() && !QY_MOVIMENTO_->isEmpty())
        showStoredDocument();
    reopenItems();
    setWindowTitle(QStringLiteral("Manutenção de Orçamentos/Pedidos"));
}

void TF_Vendasd::showStoredDocument() {
    showStoredHeader();
    showStoredPayment();
    showStoredTotals();
}

// ---- the slab entry --------------------------------------------------------------------------------

void TF_Vendasd::Edit10Enter() {
    BitBtn13_->setVisible(false);
    BitBtn13_->setEnabled(false);
}

void TF_Vendasd::readyForNextSlab() {
    Edit10_->clear();
    // Ready for the next number: no refusal, so a letter that left the box presses its button.
    ui::readyForNextEntry(Edit10_);
}

void TF_Vendasd::Edit10Exit() {
    // The entry moves the focus itself; the exit that move causes is not a second entry.
    if (enteringSlab_)
        return;
    enteringSlab_ = true;
    const auto done = qScopeGuard([this] { enteringSlab_ = false; });
    const QString typed = Edit10_->text().trimmed();
    if (typed.isEmpty()) {
        // Moving on from an empty number (Enter, Tab) ends the list; a click elsewhere does not, nor
        // does Shift+Tab, which goes back as the key sends it.
        const bool movedOn = edit10Exit_ == Qt::TabFocusReason;
        if (movedOn && OrderWorkRows(*Transtemp_).itemSums().count > 0) {
            BitBtn2_->setEnabled(true);
            BitBtn2_->setFocus();
        }
        return;
    }
    if (!editing())
        return;
    const bool byHand = option(35);
    const bool priceTyped = option(5);
    const std::optional<QString> normalised = slab::normalisedNumber(typed, byHand);
    if (!normalised) {
        ui::Messages::showMessage(slab::notANumberMessage(typed));
        readyForNextSlab();
        return;
    }
    const QString number = *normalised;
    auto refuse = [this, &number](const QString& message) {
        ui::Messages::showMessage(message + QStringLiteral(" - Chapa: ") + number);
        readyForNextSlab();
    };

    // The slab as stored now, and the document that holds it when it is reserved or sold.
    db::Query slabRow(*trans_);
    slabRow.setReadOnly(true);
    slabRow.setSql(QStringLiteral("SELECT FIRST 1 * FROM CHAPA WHERE NUMERO = :NUMERO"));
    slabRow.setParam(QStringLiteral("NUMERO"), number);
    slabRow.open();
    auto s = [&slabRow](const char* column) -> db::Field& { return slabRow.fieldByName(QString::fromLatin1(column)); };
    const QString status = slabRow.isEmpty() ? QString() : s("STATUS").asString();
    auto reservedElsewhere = [&]() {
        if (status != QLatin1String("1") && status != QLatin1String("2"))
            return false;
        // The slab names the document that holds it; one reserved before slabs did is looked for
        // among the items.
        QString document = s("C_VENDA").isNull() ? QString() : s("C_VENDA").asString();
        if (document.isEmpty()) {
            db::Statement holder(*trans_, QStringLiteral("SELECT FIRST 1 N_VENDAS FROM MOVIMENTO1 WHERE N_FABRICANTE = :N"));
            holder.bind(QStringLiteral("N"), number);
            holder.openCursor();
            document = holder.fetch() ? holder.value(0).toString() : QString();
            holder.closeCursor();
        }
        refuse(slab::reservedMessage(status, document));
        return true;
    };
    auto inList = [&]() {
        db::Statement listed(*Transtemp_, QStringLiteral("SELECT COUNT(*) FROM X_MOVITEMP WHERE USUARIO = :USUARIO AND N_FABRICANTE = :N"));
        listed.bind(QStringLiteral("USUARIO"), shell::workrows::owner());
        listed.bind(QStringLiteral("N"), number);
        listed.openCursor();
        const bool found = listed.fetch() && listed.value(0).toInt() > 0;
        listed.closeCursor();
        if (found)
            refuse(slab::kAlreadyInList);
        return found;
    };
    if (byHand ? (reservedElsewhere() || inList()) : (inList() || reservedElsewhere()))
        return;

    if (priceTyped)
        setButtons({RealEdit1_, RealEdit2_, RealEdit3_, RealEdit5_, RealEdit7_}, false);
    if (slabRow.isEmpty()) {
        ui::Messages::showMessage(slab::kUnknownSlab + QStringLiteral(" - Chapa: ") + number);
        if (!priceTyped)
            readyForNextSlab();
        return;
    }
    if (status != QLatin1String("0")) {
        if (!priceTyped)
            readyForNextSlab();
        return;
    }

    const bool productFound = locateProduct(s("CODPRO").asString());
    auto latestQuote = [this](const QString& table) {
        db::Statement st(*trans_, QStringLiteral("SELECT FIRST 1 VALOR FROM %1 ORDER BY DATA DESC, CODIGO DESC").arg(table));
        st.openCursor();
        const double value = st.fetch() ? st.value(0).toDouble() : 0;
        st.closeCursor();
        return value;
    };
    slab::SlabPriceInput in;
    in.area = s("QTDE_M2").asFloat();
    in.salePrice = s("VL_VENDA").asFloat();
    in.currency = s("MOEDA").asString().trimmed();
    in.fromProduct = byHand && option(39);
    if (in.fromProduct) {
        if (productFound)
            in.productPrice = product("VL_VENDA").toDouble();
    } else if (in.currency == QLatin1String("Dolar")) {
        in.dollar = latestQuote(QStringLiteral("DOLAR"));
    } else if (in.currency == QLatin1String("Euro")) {
        in.euro = latestQuote(QStringLiteral("EURO"));
    }
    const slab::SlabPrice price = slab::slabPrice(in, number);
    if (!price.refusal.isEmpty()) {
        ui::Messages::showMessage(price.refusal);
        readyForNextSlab();
        return;
    }

    if (!priceTyped) {
        setButtons({RealEdit2_, RealEdit3_, RealEdit5_, RealEdit7_}, false);
    } else if (!byHand) {
        setButtons({RealEdit2_, RealEdit3_, RealEdit5_, RealEdit7_}, true);
    } else {
        setButtons({RealEdit1_, RealEdit5_, RealEdit7_}, false);
        setButtons({RealEdit2_, RealEdit3_}, option(40));
    }
    Edit3_->setText(s("DESCRICAO").asString().left(Edit3_->maxLength()));
    Edit6_->clear();
    Label69_->clear();
    RealEdit1_->SetValue(1);
    RealEdit2_->SetValue(s("COMP").asFloat());
    RealEdit3_->SetValue(s("ALTURA").asFloat());
    RealEdit5_->SetValue(price.unitPrice);
    RealEdit7_->SetValue(price.total);
    Edit4_->setText(QStringLiteral("M2"));
    Edit17_->setText(QStringLiteral("M2"));
    entered_ = EnteredSlab{number, in.area, s("VL_CUSTO").value(), s("NLOTE").value(), productFound, true};

    if (!priceTyped) {
        writeSlabRow(false);
        readyForNextSlab();
        return;
    }
    RealEdit5_->setEnabled(true);
    if (byHand && option(40))
        RealEdit2_->setFocus();
    else
        RealEdit5_->setFocus();
}

// Writes the entered slab as a work row: at once (edited false) or after its price was edited.
void TF_Vendasd::writeSlabRow(bool edited) {
    VendasVariables& v = vars();
    const QDate date = text::parseDate(MaskEdit1_->text());
    if (!date.isValid()) {
        ui::Messages::showMessage(QStringLiteral("Data do documento inválida."));
        MaskEdit1_->setFocus();
        return;
    }
    const bool altering = edited && v.ModoItem == QLatin1String("3");
    db::Query& row = itemRow(altering);
    auto set = [&row](const char* column, const QVariant& value) { row.fieldByName(QString::fromLatin1(column)).setValue(value); };
    // A slab keeps the area it has in the stock, whatever measures the entry line shows.
    const QVariant storedArea = altering ? row.fieldByName(QStringLiteral("QTDE_M2")).value() : QVariant(entered_.area);
    const QVariant storedBatch = row.fieldByName(QStringLiteral("ITEM_SERV")).value();
    writeEntryLine(row, date);
    set("QTDE_M2", storedArea);
    set("ITEM_SERV", storedBatch);
    set("LINHA", QStringLiteral("1"));
    if (!altering) {
        set("N_FABRICANTE", entered_.number);
        set("COD_PRODUTO", entered_.productFound ? product("CODIGO").toString() : QStringLiteral("0"));
        if (entered_.productFound) {
            writeProductSnapshot(row);
            set("PR_CUSTO", entered_.cost);   // the slab's own cost
            set("ITEM_SERV", entered_.batch);
        }
    }
    double total = RealEdit7_->Value();
    // The IPI of the slab's product goes on top of a slab entered at its price.
    if (!edited && entered_.productFound) {
        const double ipi = it::ipiAmount(total, product("IPI").toDouble());
        if (ipi > 0) {
            total = it::cents(total + ipi);
            RealEdit7_->SetValue(total);
            set("ICMS", ipi);
        }
    }
    set("PRECO_VISTA", total - total * RealEdit6_->Value() / 100);
    set("TOTAL_VISTA", total);
    if (!postItem(row, altering, total, 0, altering ? v.RTItemAnterior : 0))
        return;
    entered_.pending = false;
    // Shown from here on as the save stores it, the R.T. of the architect as he stands built in.
    valueItemsAsStored();
    showTotalsAfterAChange();
    // A document with an item can be saved, however the slab came in: typed or picked from the list.
    BitBtn2_->setEnabled(true);
    if (edited) {
        v.ModoItem.clear();
        RealEdit5_->setEnabled(false);
        DBGrid1_->setEnabled(true);
    }
}

void TF_Vendasd::Button2Click() {
    // Only a slab found and not yet written, or an item being altered, is written: leaving the price
    // twice writes nothing twice.
    if (!entered_.pending && vars().ModoItem != QLatin1String("3"))
        return;
    writeSlabRow(true);
    readyForNextSlab();
}

// ---- the item list ---------------------------------------------------------------------------------

void TF_Vendasd::DBGrid1CellClick(bool byKey) {
    const QString mode = vars().ModoDocumento;
    db::Query& row = *tMovitemp_;
    const bool hasRows = row.isActive() && !row.isEmpty();
    const bool offerAlter = mode == QLatin1String("2") || (!byKey && mode == QLatin1String("1"));
    if (RadioButton1_->isChecked() && offerAlter)
        BitBtn15_->setEnabled(hasRows);
    if (!hasRows)
        return;
    copySelectedItem();
}

void TF_Vendasd::DBGrid1DblClick() {
    db::Query& row = *tMovitemp_;
    if (!RadioButton1_->isChecked() || !editing() || !row.isActive() || row.isEmpty())
        return;
    // A marked item is left out of the saved document, so it leaves the totals too.
    const bool marking = row.fieldByName(QStringLiteral("EXCLUIR")).isNull();
    const double total = row.fieldByName(QStringLiteral("TOTAL_VISTA")).asFloat();
    const double commission = row.fieldByName(QStringLiteral("COMISSAO_VISTA")).asFloat() +
                              row.fieldByName(QStringLiteral("COMISSAO_PRAZO")).asFloat();
    row.edit();
    row.fieldByName(QStringLiteral("EXCLUIR")).setValue(marking ? QVariant(QStringLiteral("X")) : QVariant());
    if (!postWorkRow(row))
        return;
    it::RunningTotals totals = runningTotals();
    if (marking)
        totals.replaceItem(total, 0, commission, 0, 0, 0);
    else
        totals.replaceItem(0, total, 0, commission, 0, 0);
    showRunningTotals(totals);
    showTotalsAfterAChange();
}

void TF_Vendasd::BitBtn15Click() {
    db::Query& row = *tMovitemp_;
    if (!row.isActive() || row.isEmpty())
        return;
    VendasVariables& v = vars();
    const bool priceTyped = option(5);
    BitBtn13_->setVisible(!priceTyped);
    BitBtn13_->setEnabled(!priceTyped);
    setButtons({RealEdit1_, RealEdit2_, RealEdit3_, RealEdit4_}, false);
    RealEdit5_->setEnabled(true);
    if (option(40))
        setButtons({RealEdit2_, RealEdit3_}, true);
    v.ComissaoItemAnterior = 0;
    if (locateProduct(row.fieldByName(QStringLiteral("COD_PRODUTO")).asString()) &&
        (RadioButton3_->isChecked() || RadioButton4_->isChecked()))
        v.ComissaoItemAnterior = it::itemCommission(RealEdit7_->Value(), product("COMISSAO1").toDouble());
    SpeedButton9_->setText(RealEdit4_->Value() > 0 ? QStringLiteral("$") : QStringLiteral("%"));
    SpeedButton9_->setEnabled(true);
    v.ModoItem = QStringLiteral("3");
    v.TotalItemAnterior = RealEdit7_->Value();
    // The price has the focus before the button pressed is disabled: the focus would pass on to the
    // slab number after it, whose entry starts a new slab.
    RealEdit5_->setFocus();
    DBGrid1_->setEnabled(false);
    BitBtn15_->setEnabled(false);
}

void TF_Vendasd::BitBtn13Click() {
    VendasVariables& v = vars();
    v_Re7_->SetValue(0);
    BitBtn13_->setVisible(false);
    BitBtn13_->setEnabled(false);
    setButtons({RealEdit5_, RealEdit7_}, false);
    DBGrid1_->setEnabled(true);
    if (!itemConfirmable())
        return;
    const bool altering = v.ModoItem == QLatin1String("3");
    ++v.ContadorItem;
    db::Query& row = itemRow(altering);
    auto set = [&row](const char* column, const QVariant& value) { row.fieldByName(QString::fromLatin1(column)).setValue(value); };
    const bool productFound = Qy_Produtos_->isActive() && !Qy_Produtos_->isEmpty();
    // The total as the price's or the measures' exit left it: the price box, which "Al&terar" gives
    // the focus, is always left before a confirmation, so the IPI a chosen row carries is not in it.
    double total = it::cents(RealEdit7_->Value());
    writeEntryLine(row, text::parseDate(MaskEdit1_->text()));
    if (productFound) {
        const QString linha = product("LINHA").toString();
        set("COD_PRODUTO", product("CODIGO").toString());
        set("MARCA", product("MARCA"));
        set("GRUPO", product("GRUPO").toString().left(30));
        set("LINHA", linha);
        if (const auto gain = it::netGain(linha, RealEdit1_->Value(), RealEdit2_->Value(), RealEdit3_->Value(),
                                          product("GANHO_LIQ").toDouble(), total))
            set("GL", *gain);
        writeProductSnapshot(row);
    }
    // The IPI amount stays in ICMS (the grid's "IPI"), not the product's commission rate. It is on
    // the value as entered, as a slab's entry takes it, never on a total holding the R.T.
    const double ipi = it::ipiAmount(it::cents(enteredValue()), product("IPI").toDouble());
    total = it::cents(total + ipi);
    RealEdit7_->SetValue(total);
    set("ICMS", ipi > 0 ? QVariant(ipi) : QVariant());
    const double rt = RealEdit6_->Value();
    set("PRECO_VISTA", total - rt * total / 100);
    set("TOTAL_VISTA", total);
    const double commission = writeItemCommission(row, total);
    if (!postItem(row, altering, total, commission, rt))
        return;
    valueItemsAsStored();
    showTotalsAfterAChange();
    Edit3_->clear();
    Edit6_->clear();
    RealEdit1_->SetValue(1);
    for (TRealEdit* e : {RealEdit2_, RealEdit3_, RealEdit4_, RealEdit5_, RealEdit6_, RealEdit7_})
        e->SetValue(0);
    SpeedButton9_->setText(QStringLiteral("$"));
    setButtons({RealEdit1_, RealEdit2_, RealEdit3_, RealEdit4_}, false);
    BitBtn2_->setEnabled(true);
    v.ModoItem.clear();
}

// ---- the value fields ------------------------------------------------------------------------------

void TF_Vendasd::RealEdit1Exit() {
    RealEdit1_->Reformat();
    const bool priceTyped = option(5);
    RealEdit5_->setEnabled(priceTyped);
    RealEdit7_->setEnabled(priceTyped);
    const double quantity = RealEdit1_->Value();
    if (quantity == 0) {
        ui::Messages::showMessage(QStringLiteral("É Obrigatório Informar a Quantidade..."));
        RealEdit1_->setFocus();
        return;
    }
    BitBtn13_->setEnabled(true);
    const bool rtCarvedOut = param("CL").toString() == QLatin1String("1");
    const QString linha = product("LINHA").toString();
    double total = RealEdit7_->Value();
    double rt = RealEdit6_->Value();
    if (linha == QLatin1String("2") || linha == QLatin1String("3") || linha == QLatin1String("4")) {
        total = it::cents(quantity * RealEdit5_->Value());
        if (!rtCarvedOut)
            total = it::cents(total + rt);
    }
    if (param("RT").toString() == QLatin1String("X")) {
        rt = it::cents(total * RealEdit16_->Value() / 100);
        if (!rtCarvedOut)
            total = it::cents(total + rt);
    }
    RealEdit7_->SetValue(total);
    RealEdit6_->SetValue(rt);
    if (param("ACRESCIMO").toString() == QLatin1String("1"))
        RealEdit4_->setEnabled(true);
    if (!RealEdit2_->isEnabled())
        BitBtn13_->setFocus();
}

void TF_Vendasd::RealEdit2Exit() {
    RealEdit2_->Reformat();
    if (RealEdit1_->Value() <= 0) {
        ui::Messages::showMessage(QStringLiteral("Quantidade invalida"));
        RealEdit1_->setFocus();
    }
}

void TF_Vendasd::RealEdit3Exit() {
    RealEdit3_->Reformat();
    if (Edit4_->text().trimmed() != QLatin1String("M2"))
        return;
    if (RealEdit2_->Value() == 0 || RealEdit3_->Value() == 0) {
        RealEdit2_->SetValue(1);
        RealEdit3_->SetValue(1);
    }
    const double quantity = RealEdit1_->Value();
    const double length = RealEdit2_->Value();
    const double price = RealEdit5_->Value();
    double total = 0;
    if (param("IND_SER").toString() == QLatin1String("1") && Edit17_->text().trimmed() == QLatin1String("ML")) {
        total = it::cents(quantity * length * price);
    } else {
        v_Re7_->SetValue(RealEdit3_->Value() * length * quantity);
        total = it::cents(price * v_Re7_->Value());
    }
    const double rt = it::cents(total * RealEdit16_->Value() / 100);
    if (param("CL").toString() != QLatin1String("1"))
        total = it::cents(total + rt);
    RealEdit7_->SetValue(total);
    RealEdit6_->SetValue(rt);
    BitBtn13_->setEnabled(true);
}

void TF_Vendasd::RealEdit4Exit() {
    RealEdit4_->Reformat();
    slab::DiscountInput in;
    in.value = RealEdit4_->Value();
    in.total = RealEdit7_->Value();
    in.percent = SpeedButton9_->text() == QLatin1String("%");
    in.master = shell::userIsAdministrator();
    in.onlySurcharges = shell::userHasPosition(136);
    in.negativeAllowed = option(3);
    in.largestNegative = product("AD_DESCONTO").toDouble();
    const slab::DiscountResult r = slab::discountExit(in);
    showItemAdjustment(r.refusal, r.value, r.total, r.lockFields);
}

void TF_Vendasd::priceExit() {
    RealEdit5Exit();
    // Where the price is left open for editing, leaving it writes the slab.
    if (option(5))
        Button2Click();
}

void TF_Vendasd::RealEdit9Exit() {
    RealEdit9_->Reformat();
    RealEdit13_->SetValue(it::cents(RealEdit10_->Value() * RealEdit9_->Value() / 100));
    // Left by Shift+Tab, the focus goes back as the key sends it, never round to "Valor do Desc.".
    if (!ui::leftBackward(RealEdit9_))
        RealEdit13_->setFocus();
    RealEdit13Exit();
}

void TF_Vendasd::RealEdit23Exit() {
    RealEdit23_->Reformat();
    // The document keeps its freight in a column a consult reads as none when below zero, so a
    // freight below zero would be stored and billed but never shown again: a reduction is the
    // discount's.
    if (RealEdit23_->Value() < 0) {
        ui::Messages::showMessage(orders_products::kNegativeFreight);
        RealEdit23_->SetValue(freightOnEntry_);
        RealEdit23_->setFocus();
        return;
    }
    showGeneralTotal(RealEdit10_->Value(), RealEdit13_->Value());
}
