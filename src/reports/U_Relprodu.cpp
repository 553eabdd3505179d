/*
 * Totals what was produced in a period and lists the services among it, on screen and on paper. A
 * run clears the user's work rows, fills X_MOVITEMP and X_MOVITEMP2 from either the production
 * orders or the deliveries, and sums them into four labels, while the grid reads X_MOVITEMP2. The
 * printed report copies its totals from those labels and takes its lines from the grid's query, so
 * it shows the figures of the last run. Work rows carry the user's code, which keeps the runs of
 * different users apart.
 */
#include "reports/U_Relprodu.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MaskEdit.h"
#include "reports/PeriodPrint.h"
#include "reports/WorkRows.h"
#include "shell/CommitOrUndo.h"

#include <QGridLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

using reports::Period;

namespace {

const QString kProductionTotal = QStringLiteral("#########,0.00");

// The items of the production orders sent to delivery whose production date is in the period, of
// the kinds counted by area ('1') and by quantity ('3'), with their product when it is registered.
const QString kProductionItems = QStringLiteral(
    "SELECT I.COD_PRODUTO, I.DESCRICAO, I.JUNTA, I.M2_LANC, I.QTDE, P.CODIGO, P.DESCRICAO, P.LINHA, P.UN "
    "FROM MOVIPRO O JOIN MOVIPRO1 I ON I.N_VENDA = O.CODIGO LEFT JOIN PRODUTOS P ON P.CODIGO = I.COD_PRODUTO "
    "WHERE O.DATA_PRODUCAO >= :D1 AND O.DATA_PRODUCAO <= :D2 AND O.FINAL = '1' AND I.JUNTA IN ('1', '3') "
    "ORDER BY O.CODIGO, I.COD_PRODUTO, I.CODIGO");

// The items of the delivered delivery orders dated in the period.
const QString kDeliveredItems = QStringLiteral(
    "SELECT I.COD_PRODUTO, I.DESCRICAO, I.TIPO_ITEM, I.QTDE_M2, I.QTDE, I.UM "
    "FROM MOVENTREGA E JOIN MOVENTREGA1 I ON I.N_VENDAS = E.CODIGO "
    "WHERE E.DATA >= :D1 AND E.DATA <= :D2 AND E.TIPO = '2' ORDER BY E.CODIGO, I.COD_PRODUTO, I.I_VENDAS");

const QString kInsertWorkRow = QStringLiteral(
    "INSERT INTO X_MOVITEMP (COD1, COD_PRODUTO, DESCRICAO, LINHA, UM, QTDE, QTDE_M2, USUARIO) "
    "VALUES (GEN_ID(GEN_X_MOVITEMP_ID, 1), :COD, :DESCRICAO, :LINHA, :UM, :QTDE, :M2, :USUARIO)");

// One row for X_MOVITEMP. Area and quantity are kept apart because they feed different totals.
// Fields left unset stay null variants, and both numbers start at 0 so that items can be added up.
struct WorkRow {
    QVariant code, description, line, unit;
    double quantity = 0, area = 0;
};

struct Service {
    QString description, unit;
    double quantity = 0;
};

// The rows a run writes: the work rows of the products and the service list by product code.
class ProductionRows {
public:
    explicit ProductionRows(db::Transaction& transaction) : insert_(transaction, kInsertWorkRow) {}

    // Binds all seven parameters on each call, so no value of the previous row can stay in the
    // reused statement.
    void write(const WorkRow& row) {
        insert_.bind(QStringLiteral("COD"), row.code);
        insert_.bind(QStringLiteral("DESCRICAO"), row.description);
        insert_.bind(QStringLiteral("LINHA"), row.line);
        insert_.bind(QStringLiteral("UM"), row.unit);
        insert_.bind(QStringLiteral("QTDE"), row.quantity);
        insert_.bind(QStringLiteral("M2"), row.area);
        insert_.bind(QStringLiteral("USUARIO"), reports::userCode());
        insert_.execute();
    }
    // Adds up by product code: services_[code] creates an entry with quantity 0 on first use. With
    // 2.5 and then 4 for one code the entry ends at 6.5, and its description and unit are those of
    // the last call. Nothing reaches the database until writeServices.
    void addService(const QString& code, const QString& description, double quantity, const QString& unit) {
        Service& s = services_[code];
        s.description = description;
        s.quantity += quantity;
        s.unit = unit;
    }
    // Must run once, after the last addService, because the sums are final only then; a second
    // call would insert the list again. QMap walks its keys in ascending order, so COD1 rises with
    // the product code and the window's ORDER BY DESCRICAO, COD1 puts equal descriptions in code
    // order.
    void writeServices(db::Transaction& transaction) {
        db::Statement insert(transaction, QStringLiteral(
            "INSERT INTO X_MOVITEMP2 (COD1, COD_PRODUTO, DESCRICAO, QTDE, UM, USUARIO) "
            "VALUES (GEN_ID(GEN_X_MOVITEMP2_ID, 1), :COD, :DESCRICAO, :QTDE, :UM, :USUARIO)"));
        for (auto it = services_.cbegin(); it != services_.cend(); ++it) {
            insert.bind(QStringLiteral("COD"), it.key());
            insert.bind(QStringLiteral("DESCRICAO"), it->description);
            insert.bind(QStringLiteral("QTDE"), it->quantity);
            insert.bind(QStringLiteral("UM"), it->unit);
            insert.bind(QStringLiteral("USUARIO"), reports::userCode());
            insert.execute();
        }
    }

private:
    db::Statement insert_;
    QMap<QString, Service> services_;
};

void bindPeriod(db::Statement& st, const Period& period) {
    st.bind(QStringLiteral("D1"), period.from);
    st.bind(QStringLiteral("D2"), period.to);
}

// Production orders: consecutive items of one product accumulate into one work row; the service
// list takes every work row whose product is not of the area line.
void fromProductionOrders(db::Transaction& transaction, const Period& period, ProductionRows& rows) {
    // The items come sorted by order and then by product, so a product that ends one order and
    // starts the next also merges: with A, B in the first and B, C in the second, B gives one row.
    // Any other repeat gives a row of its own, which leaves the sums unchanged.
    db::Statement st(transaction, kProductionItems);
    bindPeriod(st, period);
    st.openCursor();
    std::optional<WorkRow> current;
    std::vector<WorkRow> written;
    // Called when the product changes and once after the loop. The first call finds current empty
    // and writes nothing; the call after the loop is what saves the last product.
    auto flush = [&] {
        if (current) {
            rows.write(*current);
            written.push_back(*current);
        }
    };
    while (st.fetch()) {
        const QString code = st.value(0).toString();
        // Trimmed so that padding in the column cannot break the comparisons with '1' and '3'.
        const QString kind = st.value(2).toString().trimmed();
        if (!current || current->code.toString() != code) {
            flush();
            current = WorkRow{};
        }
        WorkRow& row = *current;
        row.code = code;
        if (!st.value(5).isNull()) {
            row.description = st.value(6);
            row.line = st.value(7);
            row.unit = st.value(8);
        } else {
            row.description = st.value(1);
            row.line = kind.left(1);
            row.unit = kind == QLatin1String("1") ? QStringLiteral("M2") : QStringLiteral("ML");
        }
        // One row can hold both sums if its product has items of both kinds. An unregistered
        // product with one area item of 12.5 is written with QTDE 0 and QTDE_M2 12.5: it adds 12.5
        // to the first total and 0 to the one for services in M2.
        if (kind == QLatin1String("1"))
            row.area += st.value(3).toDouble();
        else
            row.quantity += st.value(4).toDouble();
    }
    st.closeCursor();
    flush();
    // The product's line decides here, not the kind of its items: a product of line '1' stays off
    // the list even when it has a quantity.
    for (const WorkRow& row : written)
        if (row.line.toString() != QLatin1String("1"))
            rows.addService(row.code.toString(), row.description.toString(), row.quantity, row.unit.toString());
}

// Delivered delivery orders: a work row per item; every item not of the area kind enters the
// service list with its own unit.
void fromDeliveries(db::Transaction& transaction, const Period& period, ProductionRows& rows) {
    db::Statement st(transaction, kDeliveredItems);
    bindPeriod(st, period);
    st.openCursor();
    while (st.fetch()) {
        const QString kind = st.value(2).toString().trimmed();
        // The row keeps only figures and unit; code, description and line stay null. On this path
        // process takes just the area sum from these rows, and the three other totals from
        // X_MOVITEMP2.
        WorkRow row;
        if (kind == QLatin1String("1"))
            row.area = st.value(3).toDouble();
        if (kind == QLatin1String("3")) {
            row.quantity = st.value(4).toDouble();
            row.unit = st.value(5);
        }
        rows.write(row);
        // An item of neither kind writes a work row with two zeros and still enters the service
        // list: 5 PC adds 5 to the total of other units.
        if (kind != QLatin1String("1"))
            rows.addService(st.value(0).toString(), st.value(1).toString(), st.value(4).toDouble(), st.value(5).toString());
    }
    st.closeCursor();
}

} // namespace

TF_Relprodu::TF_Relprodu(QWidget* owner)
    : reports::PeriodReportWindow({.objectName = "F_Relprodu",
                                   .caption = QStringLiteral("Ánalise da Produção"),
                                   .printCaption = QStringLiteral("&Imprimir"),
                                   .gaugeName = "Gauge1",
                                   .chart = false,
                                   .gaugeCaption = QStringLiteral("Processando")},
                                  owner),
      services_(std::make_unique<db::Query>(transaction())) {
    services_->setReadOnly(true);
    services_->setSql(QStringLiteral("SELECT COD_PRODUTO, DESCRICAO, QTDE, UM FROM X_MOVITEMP2 WHERE USUARIO = :USUARIO "
                                     "ORDER BY DESCRICAO, COD1"));
    auto* totals = new QGridLayout;
    // The order fixes what each slot of totals_ means: process fills the slots by the same index,
    // and the Label accessors rely on it. Label9 comes before Label7.
    const struct { const char* caption; const char* name; } captions[] = {
        {"Metragem Quadrada (M2):", "Label4"}, {"Serviço.......................(ML):", "Label5"},
        {"Serviço.......................(M2):", "Label9"}, {"Outras.......(UN, PC, CX,..):", "Label7"}};
    for (int i = 0; i < 4; ++i) {
        totals_[i] = new QLabel(text::formatFloat(kProductionTotal, 0), this);
        totals_[i]->setObjectName(QString::fromLatin1(captions[i].name));
        totals_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(new QLabel(QString::fromUtf8(captions[i].caption), this), i, 0);
        totals->addWidget(totals_[i], i, 1);
    }
    totals->setColumnStretch(2, 1);
    body()->addLayout(totals);
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(services_.get());
    ui::GridColumn quantity = ui::gridColumn(QStringLiteral("QTDE"), QStringLiteral("QTDE"));
    quantity.displayFormat = QStringLiteral("#,##0.00");
    grid_->setColumns({ui::gridColumn(QStringLiteral("COD_PRODUTO"), QStringLiteral("CÓD. PRODUTO")),
                       ui::gridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO")), quantity,
                       ui::gridColumn(QStringLiteral("UM"), QStringLiteral("UN"))});
    body()->addWidget(grid_, 1);
    // A run holds "&Processar" back until the period is left again.
    connect(BitBtn2(), &QPushButton::clicked, this, [this] {
        if (lastPeriod())
            BitBtn2()->setEnabled(false);
    });
    connect(MaskEdit2(), &QLineEdit::editingFinished, this, [this] { BitBtn2()->setEnabled(true); });
}

TF_Relprodu::~TF_Relprodu() = default;

bool TF_Relprodu::process(const Period& period, reports::RunProgress& progress) {
    // Closed before its rows are deleted and written again, and opened only at the end, so the
    // grid shows the new list.
    services_->close();
    const QVariantMap values = reports::periodValues(period);
    // Shops that work with production orders hold a delivery mark below '1'.
    const bool production = reports::selectValue(transaction(), QStringLiteral("SELECT FIRST 1 ENTREGA FROM PARAM"))
                                .toString()
                                .trimmed() < QLatin1String("1");
    const bool written = shell::runAndCommit(transaction(), [&] {
        for (const char* table : {"X_MOVITEMP", "X_MOVITEMP1", "X_MOVITEMP2"})
            reports::deleteUserRows(transaction(), table);
        ProductionRows rows(transaction());
        // The mark was compared as text: '0' or a blank sorts below '1' and chooses the production
        // orders, '1' or '2' the deliveries.
        if (production)
            fromProductionOrders(transaction(), period, rows);
        else
            fromDeliveries(transaction(), period, rows);
        rows.writeServices(transaction());
    });
    progress.step();
    if (!written)
        return false;
    // With production orders the work rows hold all the quantities and are summed directly, so
    // products of line '1' count too. With deliveries only items of kind '3' have a quantity in
    // X_MOVITEMP, so the service list, which has all but the area items, is summed instead.
    const QString source = production ? QStringLiteral("X_MOVITEMP") : QStringLiteral("X_MOVITEMP2");
    auto sum = [&](const QString& sql) { return reports::selectValue(transaction(), sql, values).toDouble(); };
    const double figures[4] = {
        sum(QStringLiteral("SELECT SUM(QTDE_M2) FROM X_MOVITEMP WHERE USUARIO = :USUARIO")),
        sum(QStringLiteral("SELECT SUM(QTDE) FROM %1 WHERE USUARIO = :USUARIO AND UM = 'ML'").arg(source)),
        sum(QStringLiteral("SELECT SUM(QTDE) FROM %1 WHERE USUARIO = :USUARIO AND UM = 'M2'").arg(source)),
        sum(QStringLiteral("SELECT SUM(QTDE) FROM %1 WHERE USUARIO = :USUARIO AND COALESCE(UM, '') NOT IN ('ML', 'M2')")
                .arg(source))};
    for (int i = 0; i < 4; ++i)
        totals_[i]->setText(text::formatFloat(kProductionTotal, figures[i]));
    services_->setParam(QStringLiteral("USUARIO"), reports::userCode());
    services_->open();
    return true;
}

std::unique_ptr<report::PrintForm> TF_Relprodu::makePrintForm() { return std::make_unique<TF_Relproducao>(*this); }

void TF_Relprodu::closeData() { services_->close(); }

TF_Relproducao::TF_Relproducao(TF_Relprodu& window) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Relação de Produção em M2 E ML"));
    // The cells read this query only when the report prints, so the window that owns it must
    // outlive the form. The totals, in contrast, are copied now as text.
    db::Query* q = &window.tMovitemp2();
    const double width = r.page().contentWidth();
    auto& header = r.addTitle(42);
    header.setName(QStringLiteral("TitleBand1"));
    auto label = [&](const char* name, const QRectF& rect, const QString& text, bool bold = false) {
        header.addNamed<report::Label>(QString::fromLatin1(name), rect, text).setFont(reports::printFont(9, bold));
    };
    label("QRLabelTitulo", QRectF(0, 0, width, 6), QStringLiteral("Relatório de Produção"), true);
    label("QRLabelPeriodo", QRectF(0, 6, width, 5),
          QStringLiteral("Relatório no Período de: ") + window.MaskEdit1()->text() + QStringLiteral("   Até   ") +
              window.MaskEdit2()->text());
    const struct { const char* name; const char* caption; QLabel* total; } totals[] = {
        {"QRLabelM2", "Metragem Quadrada (M2):", window.Label4()},
        {"QRLabelML", "Serviço.........................(ML):", window.Label5()},
        {"QRLabelServM2", "Serviço.........................(M2):", window.Label9()},
        {"QRLabelOutros", "Outros....... (UN, PC, CX...):", window.Label7()}};
    // The four lines start at 12, 17, 22 and 27 and end at 32; the column captions stand at 36. A
    // fifth line would run into them.
    for (int i = 0; i < 4; ++i)
        label(totals[i].name, QRectF(0, 12 + 5 * i, 120, 5), QString::fromUtf8(totals[i].caption) + QLatin1Char(' ') +
                                                                   totals[i].total->text());
    const QList<reports::PrintColumn> columns = {
        {0, 22, QStringLiteral("Código"), QStringLiteral("COD_PRODUTO"),
         [q] { return q->fieldByName(QStringLiteral("COD_PRODUTO")).asString(); }, false},
        {23, 110, QStringLiteral("Serviço"), QStringLiteral("DESCRICAO"),
         [q] {
             // Two characters are dropped and up to 58 kept, so '.,Furo' prints as 'Furo'. A
             // description without the mark is returned whole.
             QString text = q->fieldByName(QStringLiteral("DESCRICAO")).asString();
             // A sub-line's mark is not printed.
             if (text.startsWith(QStringLiteral(".,")))
                 text = text.mid(2, 58);
             return text;
         },
         false},
        {134, 30, QStringLiteral("Qtde"), QStringLiteral("QTDE"),
         [q] { return text::formatFloat(QStringLiteral("########,0.00"), q->fieldByName(QStringLiteral("QTDE")).asFloat()); }},
        {166, 20, QStringLiteral("UN"), QStringLiteral("UM"), [q] { return q->fieldByName(QStringLiteral("UM")).asString(); },
         false}};
    for (const reports::PrintColumn& c : columns) {
        auto& caption = header.add<report::Label>(QRectF(c.x, 36, c.width, 4.5), c.caption);
        caption.setFont(reports::printFont(8, true));
        if (c.right)
            caption.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    // With the query closed there is no detail band and the report has only its title. first()
    // takes back the cursor that the grid may have moved, so that printing begins with the first
    // service.
    if (q->isActive()) {
        q->first();
        auto& rows = r.addDetail(q, 4.5);
        rows.setName(QStringLiteral("DetailBand1"));
        reports::addCells(rows, columns, 0.2);
    }
}
