/*
 * Lists one customer's instalments from CONTASR in a grid and shows what was due, paid and still
 * open beneath it. The constructor builds the transaction, the query and the widgets but reads
 * nothing; firstShow() binds the customer code, starts the transaction, opens the query and walks
 * it once. The amounts collected on that walk go to addUpInstalments(), which needs no database.
 * The grid and the walk share one query, so the cursor has to be put back afterwards. done()
 * closes the query and rolls the transaction back.
 */
#include "order_printing/FinancialSituation.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "registers/SearchWindow.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace order_printing {

namespace {

const QString kMoney = QStringLiteral("###########,0.00");

// A grid column: the field, its title, its width and, for amounts, a display format.
ui::GridColumn column(const char* field, const QString& title, int width, const QString& format = {}) {
    return registers::withFormat(registers::searchColumn(field, title, width), format);
}

// Rounds by the same "10.2" format the total boxes are given, so a sum and its box agree.
double twoDecimals(double value) { return roundAsEdit(value, QStringLiteral("10.2")); }

} // namespace

// Rows (100.00, 40.00) and (50.50, 0) give 150.50 due, 40.00 paid and 110.50 open. Without rows
// all three stay 0, and an overpaid customer gets a negative open amount.
FinancialTotals addUpInstalments(const std::vector<std::pair<double, double>>& rows) {
    FinancialTotals t;
    for (const auto& [due, paid] : rows) {
        t.parcela = twoDecimals(t.parcela + due);
        t.pagamento = twoDecimals(t.pagamento + paid);
    }
    t.aberto = twoDecimals(t.parcela - t.pagamento);
    return t;
}

// The query is built on the transaction, so transaction_ must stay declared before query_: members
// are initialised in that order and destroyed in reverse.
FinancialSituation::FinancialSituation(const QString& objectName, const QString& customerCode, QWidget* owner)
    : ui::Form(owner), customerCode_(customerCode),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1())),
      query_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Situação Financeira do Cliente"));
    transaction_->setEndAction(db::EndAction::Rollback);
    query_->setReadOnly(true);

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(query_.get());
    grid_->setColumns({column("C_VENDA", QStringLiteral("PEDIDO"), 70), column("CLIENTE", QStringLiteral("CLIENTE"), 220),
                       column("DTLAN", QStringLiteral("DATA"), 80), column("DTVEN", QStringLiteral("VENCIMENTO"), 80),
                       column("VALOR_PA", QStringLiteral("PARCELA"), 90, kMoney), column("VALOR_PG", QStringLiteral("VLR. PAGO"), 90, kMoney),
                       column("DTPGTO", QStringLiteral("DT_PGTO"), 80)});
    grid_->horizontalHeader()->setStretchLastSection(true);

    auto* totals = new QHBoxLayout;
    auto total = [this, totals](const QString& caption, const char* name) {
        auto* e = new TRealEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->SetFormatSize(QStringLiteral("10.2"));
        e->SetValue(0);
        e->setReadOnly(true);
        totals->addWidget(new QLabel(caption, this));
        totals->addWidget(e);
        return e;
    };
    parcela_ = total(QStringLiteral("Parcela"), "RealEdit1");
    pagamento_ = total(QStringLiteral("Pagamento"), "RealEdit2");
    aberto_ = total(QStringLiteral("Aberto"), "RealEdit3");
    totals->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(totals);
    resize(760, 420);
}

// Defaulted here because the header only forward-declares db::Query and db::Transaction, and
// unique_ptr needs the complete types to delete them.
FinancialSituation::~FinancialSituation() = default;

void FinancialSituation::firstShow() {
    for (TRealEdit* e : {parcela_, pagamento_, aberto_})
        e->SetValue(0);
    // The code is bound as a number: a box without one lists nothing.
    bool ok = false;
    // toInt() also returns 0 on failure, so ok is what tells an empty or non-numeric box from a
    // typed 0; -1 is bound in that case.
    const int customer = customerCode_.trimmed().toInt(&ok);
    query_->setSql(QStringLiteral("SELECT CODIGO, C_VENDA, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, DTPGTO FROM CONTASR\n"
                                  "WHERE C_CLIENTE = :CLIENTE ORDER BY CODIGO"));
    query_->setParam(QStringLiteral("CLIENTE"), ok ? customer : -1);
    transaction_->start();
    query_->open();
    std::vector<std::pair<double, double>> rows;
    for (query_->first(); !query_->eof(); query_->next())
        rows.emplace_back(query_->fieldByName(QStringLiteral("VALOR_PA")).asFloat(),
                          query_->fieldByName(QStringLiteral("VALOR_PG")).asFloat());
    // The loop left the grid's own query at its end; go back to the first row.
    query_->first();
    const FinancialTotals t = addUpInstalments(rows);
    parcela_->SetValue(t.parcela);
    pagamento_->SetValue(t.pagamento);
    aberto_->SetValue(t.aberto);
}

// The query is closed before its transaction ends. The check covers a window closed with no
// transaction running, for instance before firstShow() started one.
void FinancialSituation::done(int result) {
    query_->close();
    if (transaction_->isActive())
        transaction_->rollback();
    ui::Form::done(result);
}

} // namespace order_printing

#include "moc_FinancialSituation.cpp"
