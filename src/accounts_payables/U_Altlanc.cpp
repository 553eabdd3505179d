#include "accounts_payables/U_Altlanc.h"

#include "accounts_payables/FinancePrintParts.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "shell/U_DM.h"

#include <QVBoxLayout>

namespace {

ui::GridColumn latestColumn(const char* field, const char* title, int width, const QString& format = {}) {
    ui::GridColumn c = ui::gridColumn(QString::fromLatin1(field), QString::fromLatin1(title));
    c.width = width;
    c.displayFormat = format;
    return c;
}

} // namespace

TF_Altlanc::TF_Altlanc(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      rows_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Altlanc"));
    setWindowTitle(QStringLiteral("Ultimos Lançamentos"));
    rows_->setReadOnly(true);
    // In date order with the cursor on the latest: the movements are read newest first through the
    // descending index and turned round, so that the list opens without reading the years before;
    // the earlier ones are read as the grid is scrolled up to them.
    rows_->setSql(QStringLiteral("SELECT CODIGO, CONTA, DTLAN, HIST1, DEBIT, CREDI FROM CAIXA "
                                 "ORDER BY DTLAN DESC, CODIGO DESC"));
    rows_->setReadBackwards(true);
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(rows_.get());
    grid_->setColumns({latestColumn("CONTA", "CONTA", 90), latestColumn("DTLAN", "DATA", 90, QStringLiteral("dd/mm/yyyy")),
                       latestColumn("HIST1", "HISTORICO", 300),
                       latestColumn("DEBIT", "DEBITO", 100, accounts_payables::kAmountMask),
                       latestColumn("CREDI", "CREDITO", 100, accounts_payables::kAmountMask)});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    resize(740, 420);
    connect(grid_, &ui::DbGrid::rowDoubleClicked, this, &QDialog::close);
}

TF_Altlanc::~TF_Altlanc() = default;

void TF_Altlanc::firstShow() {
    rows_->open();
    rows_->last();
}

void TF_Altlanc::done(int result) {
    rows_->close();
    if (transaction_->isActive())
        transaction_->rollback();
    ui::Form::done(result);
}

#include "moc_U_Altlanc.cpp"
