/*
 * Prints the stock of products picked by line and by the sign of their balance, with values at
 * sale price or cost, or as a sheet for counting by hand. The window turns its radio buttons into
 * two indexes, from which filterLine makes the SQL condition and title the matching heading.
 * BitBtn1Click reopens the query with that filter and, if there are rows, gives it to the
 * printout. The printout is set up once in its constructor through functions that read the query's
 * current row while printing, and it adds up the totals row by row.
 */
#include "purchasing_stock/U_Relestoque.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"
#include "purchasing_stock/StockReportParts.h"
#include "purchasing_stock/StockWindowParts.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using purchasing_stock::computedColumn;
using purchasing_stock::StockColumn;

namespace {

const QString kSituationBalance = QStringLiteral("######,0.00");
const QString kSituationValue = QStringLiteral("##########,0.00");

} // namespace

// The query is built on the transaction, so transaction_ has to stay declared before produtos_ in
// the class. The destructor then also runs in the right order, query first.
TF_Relestoque::TF_Relestoque(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      produtos_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Relestoque"));
    setWindowTitle(QStringLiteral("Relação do Estoque"));
    produtos_->setReadOnly(true);
    auto* lineBox = new QGroupBox(this);
    auto* lineLayout = new QVBoxLayout(lineBox);
    const char* lineNames[3][2] = {{"RadioButton1", "Matéria Prima"}, {"RadioButton2", "Produtos de Revenda"},
                                   {"RadioButton4", "Todos"}};
    // The position in lines_ is the line index that chosenLine returns and that filterLine and
    // title use, so the order of these names must match their tables.
    for (int i = 0; i < 3; ++i) {
        lines_[i] = new QRadioButton(QString::fromUtf8(lineNames[i][1]), lineBox);
        lines_[i]->setObjectName(QString::fromLatin1(lineNames[i][0]));
        lineLayout->addWidget(lines_[i]);
    }
    lines_[2]->setChecked(true);
    auto* signBox = new QGroupBox(QStringLiteral("Com Saldos:"), this);
    auto* signLayout = new QVBoxLayout(signBox);
    const char* signNames[4][2] = {{"RadioButton6", "Somente Positivo"}, {"RadioButton7", "Somente zerados"},
                                   {"RadioButton8", "Somente Negativos"}, {"RadioButton9", "Todos"}};
    // As with the lines, the position is the index into the sign tables of filterLine and title.
    for (int i = 0; i < 4; ++i) {
        signs_[i] = new QRadioButton(QString::fromUtf8(signNames[i][1]), signBox);
        signs_[i]->setObjectName(QString::fromLatin1(signNames[i][0]));
        signLayout->addWidget(signs_[i]);
    }
    signs_[3]->setChecked(true);
    countingSheet_ = purchasing_stock::tickedBox(this, "CheckBox1", QStringLiteral("Relação Para Conferência"));
    // Both boxes start off, so the first printout shows balances valued at sale price.
    countingSheet_->setChecked(false);
    costValues_ = purchasing_stock::tickedBox(this, "CheckBox3", QStringLiteral("Valores de Custo"));
    costValues_->setChecked(false);
    print_ = purchasing_stock::namedButton(this, "BitBtn1", QStringLiteral("&Imprimir"));
    auto* leave = purchasing_stock::namedButton(this, "BitBtn2", QStringLiteral("&Sair"));
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(lineBox);
    boxes->addWidget(signBox);
    layout->addLayout(boxes);
    layout->addWidget(countingSheet_);
    layout->addWidget(costValues_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print_);
    buttons->addStretch(1);
    buttons->addWidget(leave);
    layout->addLayout(buttons);
    connectGuarded(print_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(leave, &QPushButton::clicked, [this] { close(); });
}

TF_Relestoque::~TF_Relestoque() = default;

// The query and its transaction are finished before the base class ends the window.
void TF_Relestoque::done(int result) {
    purchasing_stock::closeWindowData(*transaction_, {produtos_.get()});
    ui::Form::done(result);
}

int TF_Relestoque::chosenLine() const {
    for (int i = 0; i < 3; ++i)
        if (lines_[i]->isChecked())
            return i;
    return 2;
}

int TF_Relestoque::chosenSign() const {
    for (int i = 0; i < 4; ++i)
        if (signs_[i]->isChecked())
            return i;
    return 3;
}

QString TF_Relestoque::filterLine(int line, int sign) {
    static const char* const lineConditions[3] = {"Where LINHA = '1'", "Where LINHA = '2'", "Where LINHA <> '3'"};
    static const char* const signConditions[4] = {" and SALDO_M2 > 0", " and SALDO_M2 = 0", " and SALDO_M2 < 0", ""};
    return QString::fromLatin1(lineConditions[line]) + QString::fromLatin1(signConditions[sign]);
}

// Takes the same index ranges as filterLine. title(2, 1) gives "Situação do estoque, com saldo
// zerado"; sign 3 adds no ending. The accents are why the texts are read as UTF-8.
QString TF_Relestoque::title(int line, int sign) {
    static const char* const heads[3] = {"Situação do estoque de materia prima", "Situação do estoque de insumos",
                                         "Situação do estoque"};
    // The raw-material negative title keeps the system's own spelling.
    static const char* const tails[3][4] = {
        {", com saldo positivo", ", com saldo zerado", ", com saldo netativo", ""},
        {", com saldo positivo", ", com saldo zerado", ", com saldo negativo", ""},
        {", com saldo positivo", ", com saldo zerado", ", com saldo negativo", ""}};
    return QString::fromUtf8(heads[line]) + QString::fromUtf8(tails[line][sign]);
}

void TF_Relestoque::BitBtn1Click() {
    // Line and sign are read once and used for both the filter and the title, so the heading
    // describes the rows that were selected.
    const int line = chosenLine();
    const int sign = chosenSign();
    produtos_->close();
    produtos_->sql() = {QStringLiteral("SELECT CODIGO, DESCRICAO, UN, LINHA, SALDO_M2, SALDO_MINIMO, CUSTO, VL_VENDA "
                                       "FROM PRODUTOS"),
                        filterLine(line, sign), QStringLiteral("ORDER BY DESCRICAO")};
    produtos_->open();
    // With no rows the user gets a message and no printout is built. The query stays open until
    // the next print or until the window is done.
    if (produtos_->isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Não há itens a serem impressos"));
        return;
    }
    TF_Relestoque1 printout(*produtos_, *transaction_, title(line, sign), countingSheet_->isChecked(),
                            costValues_->isChecked());
    printout.preview(this);
}

// Nothing is read from the query here; the functions set up below run while the report prints.
// They keep a pointer to products, which must therefore outlive this object. Some also keep this,
// which holds because the class can be neither copied nor moved.
TF_Relestoque1::TF_Relestoque1(db::Query& products, db::Transaction& transaction, const QString& title,
                               bool countingSheet, bool costValues)
    : report_(std::make_unique<report::Report>()) {
    report::Report& r = *report_;
    r.setTitle(QStringLiteral("Relação do Estoque"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    db::Query* q = &products;
    // The field name is copied into the returned function, so that function does not depend on the
    // pointer it was made from.
    auto fieldText = [q](const char* f) {
        const QString name = QString::fromLatin1(f);
        return [q, name] { return q->fieldByName(name).asString(); };
    };
    // Price times balance, used by both the value column and the total so that the two agree. A
    // balance of 12.5 at a price of 40 gives 500; a balance of -2 at 30 gives -60 and lowers the
    // total.
    auto valueOf = [q, costValues] {
        return (costValues ? q->fieldByName(QStringLiteral("CUSTO")) : q->fieldByName(QStringLiteral("VL_VENDA"))).asFloat() *
               q->fieldByName(QStringLiteral("SALDO_M2")).asFloat();
    };
    // The first two numbers are left edge and width. The last column ends at 163 + 27 = 190, the
    // A4 width of 210 less two margins of 10, so widening one column means narrowing another.
    const QList<StockColumn> columns = {
        computedColumn(0, 18, QStringLiteral("Código"), QStringLiteral("CODIGO"), fieldText("CODIGO"), false),
        computedColumn(19, 90, QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), fieldText("DESCRICAO"), false),
        computedColumn(110, 10, QStringLiteral("UN"), QStringLiteral("UN"), fieldText("UN"), false),
        computedColumn(121, 20, QStringLiteral("Sal.Min."), QStringLiteral("SALDO_MINIMO"),
                       [q, countingSheet] {
                           // On a counting sheet the minimum and the value stay blank.
                           return countingSheet ? QString()
                                                : text::formatFloat(kSituationBalance,
                                                                    q->fieldByName(QStringLiteral("SALDO_MINIMO")).asFloat());
                       }),
        computedColumn(142, 20, QStringLiteral("Sal.At."), QStringLiteral("SALDO_M2"),
                       [q, countingSheet] {
                           // The counting sheet prints a space to write in, so the recorded
                           // balance does not show.
                           return countingSheet ? QStringLiteral("|________|")
                                                : text::formatFloat(kSituationBalance,
                                                                    q->fieldByName(QStringLiteral("SALDO_M2")).asFloat());
                       }),
        computedColumn(163, 27, QStringLiteral("Vlr.Est."), QStringLiteral("VALOR"), [countingSheet, valueOf] {
            return countingSheet ? QString() : text::formatFloat(kSituationValue, valueOf());
        })};

    // The items below are placed within the 24 units of this header: the title at 9, the headings
    // at 18 and the rule at 23.
    auto& header = purchasing_stock::addStockPageHeader(r, 24, transaction, true);
    header.addNamed<report::Label>(QStringLiteral("QRLabelTitulo"), QRectF(0, 9, 140, 5), title)
        .setFont(purchasing_stock::stockFont(10, true));
    header.addNamed<report::Label>(QStringLiteral("QRLabelValor"), QRectF(140, 13, 50, 4),
                                   costValues ? QStringLiteral("VALOR DE CUSTO") : QStringLiteral("VALOR DE VENDA"))
        .setFont(purchasing_stock::stockFont(8, true));
    purchasing_stock::addHeadings(header, 18, columns);
    header.add<report::Line>(QRectF(0, 23, r.page().contentWidth(), 0));

    auto& detail = r.addDetail(&products, 5);
    detail.setName(QStringLiteral("QRSubDetail1"));
    purchasing_stock::addCells(detail, &products, columns);
    // The same report can be run more than once, through run or preview; without this reset the
    // sums of the earlier run would be added again.
    r.beforePrint = [this](report::Report&) { totals_ = {}; };
    // Reads the fields of the row just printed, so it relies on the query still standing on that
    // row.
    detail.afterPrint = [this, q, countingSheet, valueOf](report::Band&) {
        if (countingSheet)
            return;   // a counting sheet adds nothing
        totals_.balance += q->fieldByName(QStringLiteral("SALDO_M2")).asFloat();
        totals_.value += valueOf();
    };

    auto& summary = r.addSummary(8);
    summary.setName(QStringLiteral("QRBand2"));
    summary.setBorder(report::Border{report::Top});
    summary.addNamed<report::Label>(QStringLiteral("QRLabelEstoque"), QRectF(90, 1.5, 40, 4.5),
                                    QStringLiteral("ESTOQUE FÍSICO:"))
        .setFont(purchasing_stock::stockFont(8, true));
    // The amounts are passed as functions because totals_ is still zero while the constructor
    // runs. The reference to summary is used only during these two calls.
    auto total = [&summary](const char* name, QRectF rect, std::function<QString()> fn) {
        auto& e = summary.addNamed<report::Expression>(QString::fromLatin1(name), rect, std::move(fn));
        e.setFont(purchasing_stock::stockFont(8, true));
        e.setAlignment(Qt::AlignRight | Qt::AlignTop);
    };
    // Ends at 135 + 27 = 162, the right edge of the balance column (142 + 20). A counting sheet
    // leaves both totals at zero.
    total("TotalSaldo", QRectF(135, 1.5, 27, 4.5), [this] { return text::formatFloat(kSituationValue, totals_.balance); });
    total("TotalValor", QRectF(163, 1.5, 27, 4.5), [this] { return text::formatFloat(kSituationValue, totals_.value); });
}

TF_Relestoque1::~TF_Relestoque1() = default;

report::Document TF_Relestoque1::run() { return report_->run(); }

void TF_Relestoque1::preview(QWidget* owner) { report::preview(*report_, owner); }

#include "moc_U_Relestoque.cpp"
