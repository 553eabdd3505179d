/*
 * Searches the slabs with status '2' of one batch within a period, shows them in a grid and prints
 * the same rows. The search sets the parameters of a fixed query and opens it; the report button
 * passes that open query on, and the report walks its rows for the detail lines. Whether the user
 * is an administrator is read when the window first shows, and that one flag governs the cost
 * figures in both grid and printout. The report needs the query and the transaction until its
 * preview returns, since it reads the rows from one and the company's name and logo through the
 * other.
 */
#include "purchasing_stock/untRelChapasVendidas.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Picture.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Messages.h"
#include "purchasing_stock/StockReportParts.h"
#include "purchasing_stock/StockWindowParts.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using purchasing_stock::computedColumn;
using purchasing_stock::gridColumn;
using purchasing_stock::StockColumn;

namespace {

const QString kSoldNumber = QStringLiteral("#,0.00");
// The grid uses this mask alone, so its amounts carry no currency symbol; the printout adds it
// through soldMoney. It must stay below kSoldNumber, which has to be initialised first.
const QString kSoldMoney = kSoldNumber;

// Amounts as currency: the symbol before the figure.
QString soldMoney(double v) { return QStringLiteral("R$ ") + text::formatFloat(kSoldNumber, v); }

} // namespace

// Builds the window with its query closed and the grid without columns; firstShow adds the columns
// once the user's rights are known. chapa_ is built from *transaction_, so transaction_ has to be
// declared before it in the class.
TfrmRelChapasVendidas::TfrmRelChapasVendidas(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->BcoDados(), db::TransactionParams::readCommitted())),
      chapa_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("frmRelChapasVendidas"));
    setWindowTitle(QStringLiteral("Relação de Chapas/Ret Vendidas"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    chapa_->setReadOnly(true);
    // The SQL is fixed, and a search only changes its three parameters. It reads the cost and tax
    // fields for every user; the grid's columns and the report's showCosts decide whether they
    // appear.
    chapa_->sql() = {QStringLiteral("Select CODIGO, NUMERO, DESCRICAO, COMP, ALTURA, QTDE_M2, VL_CUSTO, VL_IMPOSTOS, "
                                    "VL_VENDA, NLOTE, DATA, STATUS, LARGURA, CAVALETE "),
                     QStringLiteral("from Chapa"), QStringLiteral("where Data between :xDataIni and :xDataFim"),
                     QStringLiteral("  and nLote = :xLote"), QStringLiteral("  and Status = '2'"),
                     QStringLiteral("order by Data")};
    from_ = new QDateEdit(this);
    from_->setObjectName(QStringLiteral("edtDataIni"));
    to_ = new QDateEdit(this);
    to_->setObjectName(QStringLiteral("edtDataFim"));
    // A QDateEdit holds a valid date whatever is typed, so the search takes both dates without
    // checking them.
    for (QDateEdit* d : {from_, to_}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    batch_ = new QLineEdit(this);
    batch_->setObjectName(QStringLiteral("edtNumeroLote"));
    search_ = purchasing_stock::namedButton(this, "btnPesquisar", QStringLiteral("&Pesquisar"));
    report_ = purchasing_stock::namedButton(this, "btnRelatorio", QStringLiteral("Relatório"));
    auto* leave = purchasing_stock::namedButton(this, "btnFechar", QStringLiteral("Fechar"));
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("gridDados"));
    grid_->setQuery(chapa_.get());

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Período"), this));
    top->addWidget(from_);
    top->addWidget(new QLabel(QStringLiteral("até"), this));
    top->addWidget(to_);
    top->addWidget(new QLabel(QStringLiteral("Número do Lote"), this));
    top->addWidget(batch_);
    top->addWidget(search_);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(report_);
    bottom->addWidget(leave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);
    resize(1000, 520);
    connectGuarded(search_, &QPushButton::clicked, [this] { btnPesquisarClick(); });
    connectGuarded(report_, &QPushButton::clicked, [this] { btnRelatorioClick(); });
    connectGuarded(leave, &QPushButton::clicked, [this] { close(); });
}

TfrmRelChapasVendidas::~TfrmRelChapasVendidas() = default;

// Completes what depends on the user and sets the starting values: both dates today, no batch, and
// the focus on the first date. The grid stays empty until a search is made.
void TfrmRelChapasVendidas::firstShow() {
    showCosts_ = shell::userIsAdministrator();
    QList<ui::GridColumn> columns = {gridColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60),
                                     gridColumn(QStringLiteral("NUMERO"), QStringLiteral("Número"), 80),
                                     gridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220),
                                     gridColumn(QStringLiteral("COMP"), QStringLiteral("Comprimento"), 80, kSoldNumber),
                                     gridColumn(QStringLiteral("ALTURA"), QStringLiteral("Altura"), 70, kSoldNumber),
                                     gridColumn(QStringLiteral("QTDE_M2"), QStringLiteral("Qtde M2"), 70, kSoldNumber)};
    // The two cost columns go in between the area and the sale price, which is why the list is
    // built in two parts around this test.
    if (showCosts_)
        columns << gridColumn(QStringLiteral("VL_CUSTO"), QStringLiteral("Valor Custo"), 90, kSoldMoney)
                << gridColumn(QStringLiteral("VL_IMPOSTOS"), QStringLiteral("Valor Impostos"), 90, kSoldMoney);
    columns << gridColumn(QStringLiteral("VL_VENDA"), QStringLiteral("Valor Venda"), 90, kSoldMoney)
            << gridColumn(QStringLiteral("NLOTE"), QStringLiteral("Número Lote"), 80)
            << gridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80, QStringLiteral("dd/mm/yyyy"))
            << gridColumn(QStringLiteral("STATUS"), QStringLiteral("Status"), 50)
            << gridColumn(QStringLiteral("LARGURA"), QStringLiteral("Largura"), 70, kSoldNumber)
            << gridColumn(QStringLiteral("CAVALETE"), QStringLiteral("Cavalete"), 80);
    grid_->setColumns(columns);
    from_->setDate(QDate::currentDate());
    to_->setDate(QDate::currentDate());
    batch_->clear();
    from_->setFocus();
}

// Closes the query and its transaction's work before the base class ends the window.
void TfrmRelChapasVendidas::done(int result) {
    purchasing_stock::closeWindowData(*transaction_, {chapa_.get()});
    ui::Form::done(result);
}

// Checks the batch before touching the query, so a refused search leaves the earlier rows in the
// grid. The batch is required because the SQL always compares nLote with it.
void TfrmRelChapasVendidas::btnPesquisarClick() {
    const QString batch = batch_->text().trimmed();
    if (batch.isEmpty()) {
        ui::Messages::warning(QStringLiteral("O preenchimento do Número do Lote é obrigatório para pesquisa..."),
                              QStringLiteral("Atenção"));
        return;
    }
    bool whole = false;
    // toInt refuses "12,5" and "A7", and also numbers beyond the range of an int, such as
    // 3000000000; all of them get the message below.
    const int lot = batch.toInt(&whole);
    if (!whole) {
        ui::Messages::warning(QStringLiteral("O Número do Lote deve ser um número inteiro."), QStringLiteral("Atenção"));
        return;
    }
    chapa_->close();
    // BETWEEN includes both ends, so the period is stretched from the first instant of the first
    // day to the last millisecond of the last. With the same day in both fields, a slab sold at
    // 15:30 is still found. A first date after the last one finds nothing.
    chapa_->setParam(QStringLiteral("xDataIni"), QDateTime(from_->date(), QTime(0, 0)));
    chapa_->setParam(QStringLiteral("xDataFim"), QDateTime(to_->date(), QTime(23, 59, 59, 999)));
    chapa_->setParam(QStringLiteral("xLote"), lot);
    chapa_->open();
}

void TfrmRelChapasVendidas::btnRelatorioClick() {
    // isActive comes first because the query is closed until the first search, and only an open
    // one can be asked for rows.
    if (!chapa_->isActive() || chapa_->isEmpty()) {
        ui::Messages::warning(QStringLiteral("Relatório sem dados, efetue uma Pesquisa primeiro..."),
                              QStringLiteral("Atenção"));
        return;
    }
    const QString period = QStringLiteral("Período: ") + from_->date().toString(QStringLiteral("dd/MM/yyyy")) +
                           QStringLiteral(" até ") + to_->date().toString(QStringLiteral("dd/MM/yyyy"));
    // The report object lives only for this call, and takes the same flag as the grid, so a user
    // who sees no costs on screen gets none on paper.
    SoldSlabsReport printout(*chapa_, *transaction_, period, showCosts_);
    printout.preview(this);
}

// Builds the bands and stores functions that read the query's current row as each band prints.
// Nothing is read from the database here; even the company's data waits for the title band.
SoldSlabsReport::SoldSlabsReport(db::Query& slabs, db::Transaction& transaction, const QString& period, bool showCosts)
    : report_(std::make_unique<report::Report>()) {
    report::Report& r = *report_;
    r.setTitle(QStringLiteral("Relação de Chapas/Ret Vendidas"));
    r.setPage(report::PageSetup::a4(report::Orientation::Landscape).setMargins(10, 10, 10, 10));
    // With 10 mm margins on a landscape A4 page this is 297 - 20 = 277, which is also where the
    // last column ends (245 + 32).
    const double width = r.page().contentWidth();
    db::Query* q = &slabs;
    auto fieldText = [q](const char* f) {
        const QString name = QString::fromLatin1(f);
        return [q, name] { return q->fieldByName(name).asString(); };
    };
    // The field name and the mask are copied into the returned function, which runs long after
    // this constructor has ended.
    auto number = [q](const char* f, const QString& mask) {
        const QString name = QString::fromLatin1(f);
        return [q, name, mask] { return text::formatFloat(mask, q->fieldByName(name).asFloat()); };
    };
    // One list serves the headings and the detail cells, so a column keeps both aligned. Positions
    // are absolute: without the cost column the space from 212 to 244 stays blank and the sale
    // price remains at 245.
    QList<StockColumn> columns = {
        computedColumn(0, 22, QStringLiteral("Data"), QStringLiteral("DATA"),
                       [q] { return q->fieldByName(QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy")); },
                       false),
        computedColumn(23, 25, QStringLiteral("Número"), QStringLiteral("NUMERO"), fieldText("NUMERO"), false),
        computedColumn(49, 80, QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), fieldText("DESCRICAO"), false),
        computedColumn(130, 22, QStringLiteral("Comprimento"), QStringLiteral("COMP"), number("COMP", kSoldNumber)),
        computedColumn(153, 18, QStringLiteral("Altura"), QStringLiteral("ALTURA"), number("ALTURA", kSoldNumber)),
        computedColumn(172, 18, QStringLiteral("Qtde. M2"), QStringLiteral("QTDE_M2"), number("QTDE_M2", kSoldNumber)),
        computedColumn(191, 20, QStringLiteral("Número Lote"), QStringLiteral("NLOTE"), fieldText("NLOTE"))};
    if (showCosts)
        columns << computedColumn(212, 32, QStringLiteral("Valor Custo"), QStringLiteral("VL_CUSTO"),
                                  [q] { return soldMoney(q->fieldByName(QStringLiteral("VL_CUSTO")).asFloat()); });
    columns << computedColumn(245, 32, QStringLiteral("Valor Venda"), QStringLiteral("VL_VENDA"), [q] { return soldMoney(q->fieldByName(QStringLiteral("VL_VENDA")).asFloat()); });

    auto& title = r.addTitle(24);
    title.setName(QStringLiteral("bndTitulo"));
    auto& logo = title.addNamed<report::Picture>(QStringLiteral("imgLogo"), QRectF(0, 0, 40, 24));
    logo.setStretch(true);
    // The text is filled in when the band prints. The label ends at 45 + 170 = 215, clear of the
    // date and page number, which start at 277 - 50 = 227.
    auto& company = title.addNamed<report::Label>(QStringLiteral("lblEmpresa"), QRectF(45, 0, 170, 7));
    company.setFont(purchasing_stock::stockFont(12, true));
    title.addNamed<report::Label>(QStringLiteral("lblPeriodo"), QRectF(45, 8, 170, 5), period)
        .setFont(purchasing_stock::stockFont(9));
    auto& heading = title.addNamed<report::Label>(QStringLiteral("lblTitulo"), QRectF(0, 16, width, 7),
                                                  QStringLiteral("Relação de Chapas/Ret Vendidas"));
    heading.setFont(purchasing_stock::stockFont(12, true));
    heading.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title.addNamed<report::SystemData>(QStringLiteral("sysDataHora"), QRectF(width - 50, 0, 50, 4.5),
                                       report::SystemData::Kind::DateTime)
        .setFont(purchasing_stock::stockFont());
    title.addNamed<report::SystemData>(QStringLiteral("sysPagina"), QRectF(width - 50, 5, 50, 4.5),
                                       report::SystemData::Kind::PageNumber, QStringLiteral("Página: "))
        .setFont(purchasing_stock::stockFont());
    db::Transaction* tr = &transaction;
    // Reads the company with the lowest CODIGO just before the title prints. The values are taken
    // before the cursor closes, and with no company row the name simply stays empty. The captured
    // references point to items of this report's own title band.
    title.beforePrint = [tr, &logo, &company](report::Band&, bool&) {
        db::Statement st(*tr, QStringLiteral("SELECT FIRST 1 NOME, LOGO FROM EMPRESA ORDER BY CODIGO"));
        st.openCursor();
        if (st.fetch()) {
            company.setText(st.value(0).toString());
            const QByteArray picture = st.value(1).toByteArray();
            // A logo that is no picture leaves the report without one.
            if (picture.isEmpty() || !logo.setData(picture))
                logo.clear();
        }
        st.closeCursor();
    };

    auto& header = r.addColumnHeader(7);
    header.setName(QStringLiteral("bndCabecalho"));
    purchasing_stock::addHeadings(header, 1, columns);
    header.add<report::Line>(QRectF(0, 6.5, width, 0));

    auto& detail = r.addDetail(&slabs, 5);
    detail.setName(QStringLiteral("relRelatorioDetalhe"));
    purchasing_stock::addCells(detail, &slabs, columns);
    // Shades every second row: the first is white because silver_ starts as false, the second
    // grey, the third white. The flag is not reset at a page break, so the pattern runs on across
    // pages.
    detail.beforePrint = [this](report::Band& band, bool&) {
        band.setColor(silver_ ? QColor(192, 192, 192) : QColor(Qt::white));
        silver_ = !silver_;
    };
    // Adds each row once it has printed, while the query still stands on it. The cost is summed
    // even when it is not shown; only the footer decides whether it prints.
    detail.afterPrint = [this, q](report::Band&) {
        cost_ += q->fieldByName(QStringLiteral("VL_CUSTO")).asFloat();
        sale_ += q->fieldByName(QStringLiteral("VL_VENDA")).asFloat();
    };
    // Clears the sums and the shading for each run, so that running the same object again neither
    // doubles the totals nor starts on a grey row.
    r.beforePrint = [this](report::Report&) {
        cost_ = 0;
        sale_ = 0;
        silver_ = false;
    };

    // At the foot of every page, the sums so far.
    auto& footer = r.addColumnFooter(7);
    // The totals carry over from page to page: with 2000.00 sold on page one and 1500.00 on page
    // two, the second foot shows 3500.00, so the last page holds the grand total.
    footer.setName(QStringLiteral("bndRodape"));
    footer.setBorder(report::Border{report::Top});
    // Places one sum at the given left edge, with the 32 width of the money columns. The callers
    // pass 212 and 245, the edges of the cost and sale columns, and must follow if those move.
    auto sum = [&footer](const char* name, double x, std::function<QString()> fn) {
        auto& e = footer.addNamed<report::Expression>(QString::fromLatin1(name), QRectF(x, 1, 32, 4.5), std::move(fn));
        e.setFont(purchasing_stock::stockFont(8, true));
        e.setAlignment(Qt::AlignRight | Qt::AlignTop);
    };
    // Follows the same flag as the cost column; without the test, the total cost would print under
    // an empty space for users who may not see it.
    if (showCosts)
        sum("somaCusto", 212, [this] { return soldMoney(cost_); });
    sum("somaVenda", 245, [this] { return soldMoney(sale_); });
}

SoldSlabsReport::~SoldSlabsReport() = default;

report::Document SoldSlabsReport::run() { return report_->run(); }

void SoldSlabsReport::preview(QWidget* owner) { report::preview(*report_, owner); }

#include "moc_untRelChapasVendidas.cpp"
