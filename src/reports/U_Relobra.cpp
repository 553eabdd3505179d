/*
 * Finds an order by number or customer and prints its account: materials, receivables, payables,
 * installation, commissions and the result. TF_Relobra keeps one query behind the grid, which
 * firstShow fills and search refills, and BitBtn1Click hands the current row's CODIGO to
 * TF_Relobra1. That form opens one query per section in its constructor, but sums_ is only filled
 * as the rows print; the section totals and the closing figures therefore read it through
 * callbacks, after the rows they depend on.
 */
#include "reports/U_Relobra.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "reports/PeriodPrint.h"
#include "reports/WorkRows.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared start of both grid queries, so that the grid's columns find the same fields after each
// change of SQL. The trailing space is needed, as the WHERE is appended directly.
const QString kOrderColumns = QStringLiteral("SELECT CODIGO, NOMCLI, OBRA, VALOR FROM MOVIMENTO ");
const QString kSummaryAmount = QStringLiteral("#########,0.00");

// Chooses how a section's cell gets its text; Amount also applies the column's mask and aligns
// cell and caption to the right.
enum class Kind { Date, Text, Amount };

const char* const kMoney = "##########,0.00";

} // namespace

// orders_ is built from *transaction_, so transaction_ has to be declared before it in the class:
// members are initialized in the order of their declaration, not of this list.
TF_Relobra::TF_Relobra(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      orders_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Relobra"));
    setWindowTitle(QStringLiteral("Relatório Análitico de Obra"));
    setEnterKeys(ui::EnterKeys::Full);
    orders_->setReadOnly(true);

    byOrder_ = new QLineEdit(this);
    byOrder_->setObjectName(QStringLiteral("Edit1"));
    byOrder_->setMaxLength(10);
    byCustomer_ = new QLineEdit(this);
    byCustomer_->setObjectName(QStringLiteral("Edit2"));
    byCustomer_->setMaxLength(60);
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(orders_.get());
    ui::GridColumn value = ui::gridColumn(QStringLiteral("VALOR"), QStringLiteral("VALOR"));
    value.displayFormat = QStringLiteral("#,##0.00");
    grid_->setColumns({ui::gridColumn(QStringLiteral("CODIGO"), QStringLiteral("PEDIDO")),
                       ui::gridColumn(QStringLiteral("NOMCLI"), QStringLiteral("CLIENTE")),
                       ui::gridColumn(QStringLiteral("OBRA"), QStringLiteral("OBRA")), value});
    print_ = ui::commandButton(this, "BitBtn1", QStringLiteral("Imprimir"));
    leave_ = ui::commandButton(this, "BitBtn2", QStringLiteral("Sair"));

    auto* searches = new QHBoxLayout;
    searches->addWidget(new QLabel(QStringLiteral("Pedido:"), this));
    searches->addWidget(byOrder_);
    searches->addWidget(new QLabel(QStringLiteral("Cliente:"), this));
    searches->addWidget(byCustomer_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print_);
    buttons->addWidget(leave_);
    auto* box = new QVBoxLayout(this);
    box->addLayout(searches);
    box->addWidget(grid_, 1);
    box->addLayout(buttons);
    resize(760, 520);

    // textEdited fires for the user's typing only, so each keystroke runs a new search. The number
    // is compared as text and matches anywhere in it: typing 12 finds orders 12, 125 and 3120. The
    // two boxes do not combine; the one typed in last decides the list.
    connectGuarded(byOrder_, &QLineEdit::textEdited, [this](const QString& typed) {
        search(QStringLiteral("CAST(CODIGO AS VARCHAR(12)) LIKE :N"), typed);
    });
    connectGuarded(byCustomer_, &QLineEdit::textEdited, [this](const QString& typed) {
        search(QStringLiteral("UPPER(NOMCLI) LIKE :N"), typed);
    });
    connectGuarded(print_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(leave_, &QPushButton::clicked, [this] { close(); });
}

TF_Relobra::~TF_Relobra() = default;

// Unlike search, this first list has no condition on VALOR, so it also holds orders whose value is
// zero or null.
void TF_Relobra::firstShow() {
    // Every order in the order of their numbers, the latest chosen: they are read from the latest
    // down and turned round, so that the list starts where the newest jobs are without reading every
    // order; the earlier ones are read as the grid is scrolled up to them.
    orders_->setReadBackwards(true);
    orders_->setSql(kOrderColumns + QStringLiteral("WHERE TIPO = '2' ORDER BY CODIGO DESC"));
    orders_->open();
    orders_->last();
}

// Replaces the grid's rows with the orders that meet the condition. An emptied box searches for
// '%%', which matches any number or name that is not null; it does not bring back the list of
// firstShow.
void TF_Relobra::search(const QString& condition, const QString& typed) {
    orders_->close();
    orders_->setReadBackwards(false);   // the orders found from the first
    // The condition becomes part of the SQL text, so it must be a fixed expression that uses :N;
    // what the user typed goes in only as the parameter.
    orders_->setSql(kOrderColumns + QStringLiteral("WHERE TIPO = '2' AND VALOR > 0 AND ") + condition +
                    QStringLiteral(" ORDER BY CODIGO"));
    // Put in upper case to match the UPPER(NOMCLI) of the customer search: silva becomes %SILVA%.
    // Digits are unaffected, so the number search can share this step.
    orders_->setParam(QStringLiteral("N"), QLatin1Char('%') + text::upperAsDatabase(typed) + QLatin1Char('%'));
    orders_->open();
}

void TF_Relobra::BitBtn1Click() {
    // With no current row there is no order to print, and the click does nothing.
    if (!orders_->isActive() || orders_->isEmpty())
        return;
    // The grid is fed by this same query, so its current row is the order that gets printed.
    TF_Relobra1 form(*transaction_, orders_->fieldByName(QStringLiteral("CODIGO")).asInteger());
    form.preview(this);
}

// The query is closed before its transaction ends, and the commit is skipped when no transaction
// is active. The base class finishes the form last.
void TF_Relobra::done(int result) {
    orders_->close();
    if (transaction_->isActive())
        transaction_->commit();
    ui::Form::done(result);
}

TF_Relobra1::~TF_Relobra1() = default;

// Reads the order's own figures at once and opens the section queries, then lays out header,
// sections and summary. What is known here is captured by value; what depends on printed rows is
// read from sums_ while the report runs.
TF_Relobra1::TF_Relobra1(db::Transaction& transaction, int order) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Relatório Analítico de Obra"));
    reports::previewWithoutResizing(r);
    const QVariantMap c = {{QStringLiteral("C"), order}};
    const double orderValue =
        reports::selectValue(transaction, QStringLiteral("SELECT VALOR FROM MOVIMENTO WHERE CODIGO = :C"), c).toDouble();
    const QString job = reports::selectValue(transaction, QStringLiteral("SELECT OBRA FROM MOVIMENTO WHERE CODIGO = :C"), c).toString();
    const QString customer =
        reports::selectValue(transaction, QStringLiteral("SELECT NOMCLI FROM MOVIMENTO WHERE CODIGO = :C"), c).toString();
    // SUM over no rows is null, which converts to 0, so an order without such items has no area
    // and no fixed cost. The area is rounded to four decimals before any use: 12.34567 becomes
    // 12.3457.
    const double areaSold = text::roundHalfAwayFromZero(
        reports::selectValue(transaction,
                             QStringLiteral("SELECT SUM(QTDE_M2) FROM MOVIMENTO1 WHERE N_VENDAS = :C AND TIPO_ITEM = '1'"), c)
            .toDouble(),
        4);
    const double perM2 =
        reports::selectValue(transaction, QStringLiteral("SELECT FIRST 1 INDICE_COLOCACAO FROM PARAM")).toDouble();

    auto& header = reports::addPersonHeader(r, transaction, QStringLiteral("RELATÓRIO ANALÍTICO DE OBRA"),
                                            QStringLiteral("OBRA: ") + QString::number(order) + QStringLiteral(" - ") + job, 20);
    header.addNamed<report::Label>(QStringLiteral("QRLabelCliente"), QRectF(0, 19.5, r.page().contentWidth() - 45, 5),
                                   QStringLiteral("CLIENTE: ") + customer)
        .setFont(reports::printFont(9, true));

    // The job's sections: each lists its rows with its columns and sums one column as its total.
    struct Column {
        const char* caption;
        const char* field;
        double x, width;
        Kind kind;
        const char* mask;
    };
    // Describes one section as data, so that the loop below can build them all alike. total and
    // second are pointers to members of Sums: they name which sum a section feeds, not a sum of
    // one particular form.
    struct SectionDef {
        const char* name;
        const char* title;
        const char* sql;
        std::vector<Column> columns;
        const char* totalField;
        double Sums::*total;
        // secondField and second are set together or are both null; the row callback tests only
        // second before it reads the field.
        const char* secondField;   // a second sum the summary uses
        double Sums::*second;
    };
    // The order of this table is the order in which the sections are added. Each query takes the
    // order as :C and must return the fields its columns and sums name. COALESCE guards the joined
    // texts and the differences, since one null operand would make the whole result null.
    // Withdrawals are valued at the price now held in AMX_PRODUTO, and the left join keeps those
    // whose product is not found there, at value 0.
    const std::vector<SectionDef> sections = {
        {"Saidas", "Relação de materiais retirados no almoxarifado",
         "SELECT S.DATA_SAIDA, S.N_SAIDA, COALESCE(CAST(S.COD_PRO AS VARCHAR(12)), '') || ' - ' || COALESCE(S.PRODUTO, '') AS PRODUTO, S.QTDE, "
         "COALESCE(S.QTDE * P.VALOR, 0) AS VALOR FROM AMX_SAIDA1 S LEFT JOIN AMX_PRODUTO P ON P.CODIGO = S.COD_PRO "
         "WHERE S.N_PEDIDO = :C",
         {{"Data", "DATA_SAIDA", 0, 20, Kind::Date, ""}, {"N. Saida", "N_SAIDA", 21, 18, Kind::Text, ""},
          {"Produto", "PRODUTO", 40, 90, Kind::Text, ""}, {"Qtde", "QTDE", 131, 25, Kind::Amount, "########,0"},
          {"Valor", "VALOR", 157, 33, Kind::Amount, "########,0.00"}},
         "VALOR", &Sums::withdrawn, nullptr, nullptr},
        {"Entradas", "Relação de materiais adquiridos para obra",
         "SELECT DATA_ENTRADA, N_ENTRADA, COALESCE(CAST(COD_PRO AS VARCHAR(12)), '') || ' - ' || COALESCE(PRODUTO, '') AS PRODUTO, QTDE, VALOR, "
         "COALESCE(VALOR * QTDE, 0) AS TOTAL FROM ENTRADA1 WHERE N_PEDIDO = :C",
         {{"Data", "DATA_ENTRADA", 0, 20, Kind::Date, ""}, {"N. Entrada", "N_ENTRADA", 21, 18, Kind::Text, ""},
          {"Produto", "PRODUTO", 40, 70, Kind::Text, ""}, {"Qtde", "QTDE", 111, 22, Kind::Amount, "########,0.00"},
          {"Valor", "VALOR", 134, 27, Kind::Amount, "#######,0.00"}, {"Total", "TOTAL", 162, 28, Kind::Amount, "#######,0.00"}},
         "TOTAL", &Sums::bought, "QTDE", &Sums::areaBought},
        {"Receber", "Relação de Contas a Receber e Recebidas",
         "SELECT DTVEN, COALESCE(CAST(C_CLIENTE AS VARCHAR(12)), '') || ' - ' || COALESCE(CLIENTE, '') AS CLIENTE, VALOR_PA, VALOR_PG, DTPGTO, "
         "COALESCE(VALOR_PA, 0) - COALESCE(VALOR_PG, 0) AS SALDO FROM CONTASR WHERE C_VENDA = :C",
         {{"Dt. Venc.", "DTVEN", 0, 20, Kind::Date, ""}, {"Cliente", "CLIENTE", 21, 70, Kind::Text, ""},
          {"Valor", "VALOR_PA", 92, 24, Kind::Amount, kMoney}, {"Vl. Rec.", "VALOR_PG", 117, 24, Kind::Amount, kMoney},
          {"Dt. Rec.", "DTPGTO", 142, 20, Kind::Date, ""}, {"A Receber", "SALDO", 163, 27, Kind::Amount, kMoney}},
         "SALDO", &Sums::receivable, nullptr, nullptr},
        {"Pagar", "Relação de Contas a Pagar e Pagas",
         "SELECT PRED, COALESCE(CODFOR, '') || ' - ' || COALESCE(NOMFOR, '') AS FORNECEDOR, DEBIT, CREDI, DTPAG, "
         "COALESCE(DEBIT, 0) - COALESCE(CREDI, 0) AS SALDO FROM CONTASP WHERE PEDIDO = :C",
         {{"Dt. Venc.", "PRED", 0, 20, Kind::Date, ""}, {"Fornecedor", "FORNECEDOR", 21, 70, Kind::Text, ""},
          {"Valor", "DEBIT", 92, 24, Kind::Amount, kMoney}, {"Vl. Pago", "CREDI", 117, 24, Kind::Amount, kMoney},
          {"Dt. Pgto", "DTPAG", 142, 20, Kind::Date, ""}, {"A Pagar", "SALDO", 163, 27, Kind::Amount, kMoney}},
         "SALDO", &Sums::payable, "DEBIT", &Sums::expenses},
        {"Colocacoes", "Relação de Colocações",
         "SELECT DATA, COALESCE(HISTORICO, '') || ' - ' || COALESCE(CLIENTE, '') AS HISTORICO, METRAGEM, CREDI "
         "FROM COMICOLO WHERE VENDA = :C",
         {{"Data", "DATA", 0, 20, Kind::Date, ""}, {"Historico", "HISTORICO", 21, 110, Kind::Text, ""},
          {"Qtde_L", "METRAGEM", 132, 25, Kind::Amount, kMoney}, {"Valor", "CREDI", 158, 32, Kind::Amount, kMoney}},
         "CREDI", &Sums::installation, nullptr, nullptr},
        {"Comissoes", "Comissões de Vendedor",
         "SELECT DATA, NOMCLI, VENDEDOR, COMISSAO_ARQ FROM COMISSOES WHERE C_VENDA = :C AND COMISSAO_ARQ > 0",
         {{"Data", "DATA", 0, 20, Kind::Date, ""}, {"Cliente", "NOMCLI", 21, 80, Kind::Text, ""},
          {"Vendedor", "VENDEDOR", 102, 55, Kind::Text, ""}, {"Valor", "COMISSAO_ARQ", 158, 32, Kind::Amount, kMoney}},
         "COMISSAO_ARQ", &Sums::commissions, nullptr, nullptr},
        {"RT", "Demonstrativo de RT",
         "SELECT DATA, NOMCLI, VENDEDOR, COMISSAO_ARQ FROM COMIARQ WHERE C_VENDA = :C AND COMISSAO_ARQ > 0",
         {{"Data", "DATA", 0, 20, Kind::Date, ""}, {"Cliente", "NOMCLI", 21, 80, Kind::Text, ""},
          {"Profissnal (RT)", "VENDEDOR", 102, 55, Kind::Text, ""}, {"Valor", "COMISSAO_ARQ", 158, 32, Kind::Amount, kMoney}},
         "COMISSAO_ARQ", &Sums::rt, nullptr, nullptr}};

    // Has neither rows nor height of its own; it is there as the parent to which the sections'
    // bands are attached.
    auto& master = r.addDetail(nullptr, 0);
    master.setName(QStringLiteral("DetailBand1"));
    for (const SectionDef& s : sections) {
        auto query = std::make_unique<db::Query>(transaction, QString::fromLatin1(s.sql));
        query->setReadOnly(true);
        query->setParam(QStringLiteral("C"), order);
        query->open();
        // The bands keep this plain pointer while sets_ owns the query. Moving the unique_ptr into
        // sets_ does not move the query itself, so the pointer stays valid as long as the form
        // keeps the set.
        db::Query* q = query.get();
        sets_.push_back(std::move(query));

        auto& heading = r.addSubDetail(master, nullptr, 12);
        heading.setName(QStringLiteral("Titulo") + QString::fromLatin1(s.name));
        // Titles contain accented letters and are decoded as UTF-8; fromLatin1 would garble them.
        // It is enough for the names and fields, which are plain ASCII.
        heading.addNamed<report::Label>(QStringLiteral("QRLabel") + QString::fromLatin1(s.name), QRectF(0, 1, 190, 5),
                                        QString::fromUtf8(s.title))
            .setFont(reports::printFont(10, true));
        QList<reports::PrintColumn> columns;
        for (const Column& col : s.columns) {
            const QString field = QString::fromLatin1(col.field);
            const QString mask = QString::fromLatin1(col.mask);
            std::function<QString()> textOf = col.kind == Kind::Date   ? reports::fieldDate(q, col.field)
                                              : col.kind == Kind::Text ? reports::fieldText(q, col.field)
                                                                       : reports::fieldAmount(q, col.field, mask, true);
            // The section's name goes before the field's, because several sections print the same
            // field: QTDE becomes SaidasQTDE in one and EntradasQTDE in another.
            columns.push_back({col.x, col.width, QString::fromUtf8(col.caption), QString::fromLatin1(s.name) + field,
                               textOf, col.kind == Kind::Amount});
        }
        for (const reports::PrintColumn& col : columns) {
            auto& caption = heading.add<report::Label>(QRectF(col.x, 7, col.width, 4.5), col.caption);
            caption.setFont(reports::printFont(8, true));
            // Amount captions are aligned to the right, like the figures below them.
            if (col.right)
                caption.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
        auto& rows = r.addSubDetail(master, q, 4.5);
        rows.setName(QStringLiteral("Linhas") + QString::fromLatin1(s.name));
        reports::addCells(rows, columns, 0.2);
        // The table of sections ends with this constructor while the callbacks run later, so they
        // take copies of the names and member pointers instead of a reference to the section.
        const QString totalField = QString::fromLatin1(s.totalField);
        const QString secondField = s.secondField ? QString::fromLatin1(s.secondField) : QString();
        const auto total = s.total;
        const auto second = s.second;
        // Adds each row once it has printed, from the row the query still stands on. A purchase of
        // 3 at 20.00 adds 60.00 to bought through TOTAL and 3 to areaBought through QTDE.
        rows.afterPrint = [this, q, totalField, secondField, total, second](report::Band&) {
            sums_.*total += q->fieldByName(totalField).asFloat();
            if (second)
                sums_.*second += q->fieldByName(secondField).asFloat();
        };
        // Added after the rows, because its callback reads the sum when the band prints and needs
        // the section's rows already counted.
        auto& footer = r.addSubDetail(master, nullptr, 7);
        footer.setName(QStringLiteral("Total") + QString::fromLatin1(s.name));
        footer.setBorder(report::Border{report::Top});
        reports::addCells(footer,
                          {{100, 40, {}, QStringLiteral("QRLabelTotal") + QString::fromLatin1(s.name),
                            [] { return QStringLiteral("Total do Item:"); }, false},
                           {150, 40, {}, QStringLiteral("Soma") + QString::fromLatin1(s.name),
                            [this, total] { return text::formatFloat(QString::fromLatin1(kMoney), sums_.*total); }}},
                          1, true);
    }
    // Clears the sums of every section before a run, so that running the report again does not
    // count the rows twice.
    r.beforePrint = [this](report::Report&) { sums_ = {}; };

    auto& summary = r.addSummary(62);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.setBorder(report::Border{report::Top});
    auto amount = [](double value) { return text::formatFloat(kSummaryAmount, value); };
    // A share of the order's value; an order of no value has no shares.
    auto share = [orderValue](double value) {
        return text::formatFloat(kSummaryAmount, orderValue != 0 ? value / orderValue * 100 : 0);
    };
    // Depends only on values read above, so it is worked out once: a rate of 12 per square metre
    // and 50.5 sold give 606.
    const double fixedCost = perM2 * areaSold;
    // One line of the summary. value is a function because the sums are still zero when this table
    // is built; shared adds a column with the figure's percentage of the order's value.
    struct Figure {
        const char* caption;
        const char* name;
        std::function<double()> value;
        bool shared;
    };
    // Of the sections' sums, withdrawn, receivable and payable appear only in their own footers
    // and do not enter these figures. Expenses come from the full DEBIT of the payables, paid or
    // not, rather than from their open balance.
    const std::vector<Figure> figures = {
        {"Qtde M2 Vendido:", "AreaVendida", [areaSold] { return areaSold; }, false},
        {"Qtde M2 Compr.:", "AreaComprada", [this] { return sums_.areaBought; }, false},
        {"Diferença:", "Diferenca", [this, areaSold] { return areaSold - sums_.areaBought; }, false},
        {"Total de Material", "TotalMaterial", [this] { return sums_.bought; }, false},
        {"Total da Venda:", "TotalVenda", [orderValue] { return orderValue; }, false},
        {"Despesas", "Despesas", [this] { return sums_.expenses; }, true},
        {"Comissões", "Comissoes", [this] { return sums_.commissions; }, true},
        {"R T", "RT", [this] { return sums_.rt; }, true},
        {"Colocação:", "Colocacao", [this] { return sums_.installation; }, true},
        {"Custo Fixo:", "CustoFixo", [fixedCost] { return fixedCost; }, true},
        {"Resultado:", "Resultado",
         [this, orderValue, fixedCost] {
             // An order of 10000 with fixed cost 600, expenses 4000, commissions 300, R.T. 100 and
             // installation 1000 leaves 10000 - 6000 = 4000, a share of 40 percent. The purchases
             // in bought have a line of their own and are not deducted here.
             return orderValue - (fixedCost + sums_.expenses + sums_.commissions + sums_.rt + sums_.installation);
         },
         true}};
    // Eleven lines at steps of 5.2 bring y from 1 to 58.2, inside the band's height of 62. A
    // twelfth would reach 63.4, so a new figure needs a taller band.
    double y = 1;
    for (const Figure& f : figures) {
        const QString name = QString::fromLatin1(f.name);
        // The callbacks copy the whole Figure, since the table is gone by the time the summary
        // prints.
        QList<reports::PrintColumn> line = {
            {0, 45, {}, QStringLiteral("QRLabel") + name, [f] { return QString::fromUtf8(f.caption); }, false},
            {46, 35, {}, name, [f, amount] { return amount(f.value()); }}};
        if (f.shared)
            line.push_back({82, 25, {}, QStringLiteral("Perc") + name, [f, share] { return share(f.value()) + QStringLiteral(" %"); }});
        else if (QLatin1String(f.name) == QLatin1String("TotalVenda"))
            line.push_back({82, 25, {}, QStringLiteral("PercTotalVenda"), [] { return QStringLiteral("100,00 %"); }});
        // The last argument is true for Resultado alone, which is picked by name; renaming that
        // figure means changing this test too.
        reports::addCells(summary, line, y, QLatin1String(f.name) == QLatin1String("Resultado"));
        y += 5.2;
    }
}
