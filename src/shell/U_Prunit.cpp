/*
 * Gives unpriced products the price of their latest sale and shows the outcome in two grids. One
 * click makes one pass: sales are read newest first, the first row of each product code goes into
 * the work table under the current user, and its price is then written to the product. The pass
 * and both grids share one transaction, so the queries are closed before it and opened again after
 * it. Closing the window closes the queries and commits a transaction that is still active.
 */
#include "shell/U_Prunit.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "shell/CommitOrUndo.h"
#include "shell/U_DM.h"
#include "shell/WorkRows.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

const QString kWorkTable = QStringLiteral("X_MOVITEMP");
// Sales after this day count.
const QDate kSince{2019, 1, 1};

ui::DbGrid* readOnlyGrid(QWidget* parent, const QString& name, db::Query* query) {
    auto* grid = new ui::DbGrid(parent);
    grid->setObjectName(name);
    grid->setQuery(query);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

} // namespace

TF_Prunit::TF_Prunit(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      work_(std::make_unique<db::Query>(*transaction_)),
      products_(std::make_unique<db::Query>(
          *transaction_, QStringLiteral("SELECT CODIGO, DESCRICAO, VL_VENDA FROM PRODUTOS WHERE VL_VENDA <= 0 ORDER BY CODIGO"))) {
    setObjectName(QStringLiteral("F_Prunit"));
    setWindowTitle(QStringLiteral("Correção de Preço Unitario"));
    // Neither query is opened here, so both grids stay empty until the first run; the work query
    // gets its table only then.
    work_->setReadOnly(true);
    products_->setReadOnly(true);
    run_ = new QPushButton(QStringLiteral("Executar"), this);
    run_->setObjectName(QStringLiteral("BitBtn1"));
    auto* grids = new QHBoxLayout;
    grids->addWidget(readOnlyGrid(this, QStringLiteral("DBGrid1"), work_.get()), 1);
    grids->addWidget(readOnlyGrid(this, QStringLiteral("DBGrid2"), products_.get()), 1);
    auto* page = new QVBoxLayout(this);
    page->addWidget(run_, 0, Qt::AlignLeft);
    page->addLayout(grids, 1);
    resize(900, 500);
    connectGuarded(run_, &QPushButton::clicked, [this] { runClick(); });
}

TF_Prunit::~TF_Prunit() = default;

void TF_Prunit::runClick() {
    work_->close();
    products_->close();
    // The work rows carry the user's code, so that they are the user's own list (and no other
    // user's run deletes them).
    shell::runAndCommit(*transaction_, [this] {
        // Emptied first, so that a second run replaces the user's list instead of adding to it.
        shell::workrows::clear(*transaction_, kWorkTable);
        // Each product code's most recent sale: the newest items first, the first of each code kept.
        db::Statement sales(*transaction_, QStringLiteral(
            "SELECT DATA, COD_PRODUTO, DESCRICAO, PRECO_UNIT FROM MOVIMENTO1 WHERE DATA > :DESDE ORDER BY DATA DESC, I_VENDAS DESC"));
        // The comparison is strict: a sale dated exactly kSince is not read.
        sales.bind(QStringLiteral("DESDE"), kSince);
        db::Statement add(*transaction_, QStringLiteral(
            "INSERT INTO X_MOVITEMP (COD1, DATA, COD_PRODUTO, DESCRICAO, PRECO_UNIT, USUARIO) "
            "VALUES (GEN_ID(GEN_X_MOVITEMP_ID, 1), :DATA, :COD_PRODUTO, :DESCRICAO, :PRECO_UNIT, :USUARIO)"));
        db::Statement price(*transaction_, QStringLiteral(
            "UPDATE PRODUTOS SET VL_VENDA = :PRECO WHERE CODIGO = :CODIGO AND VL_VENDA = 0"));
        const int user = shell::workrows::owner();
        QSet<QString> seen;
        QList<QPair<qint64, double>> prices;
        sales.openCursor();
        while (sales.fetch()) {
            const QString code = sales.value(1).toString();
            // With code 15 sold on 10 March at 12.00 and on 2 February at 11.00, the March row
            // comes first and is kept; the February row finds 15 in the set and is skipped.
            if (seen.contains(code))
                continue;
            seen.insert(code);
            add.bind(QStringLiteral("DATA"), sales.value(0));
            add.bind(QStringLiteral("COD_PRODUTO"), code);
            add.bind(QStringLiteral("DESCRICAO"), sales.value(2));
            add.bind(QStringLiteral("PRECO_UNIT"), sales.value(3));
            add.bind(QStringLiteral("USUARIO"), user);
            add.execute();
            bool ok = false;
            // The sale holds the code as text, the update needs a number. A code that is no whole
            // number stays in the work list but prices no product.
            const qint64 product = code.trimmed().toLongLong(&ok);
            if (ok)
                prices.append({product, sales.value(3).toDouble()});
        }
        // Products with a negative price are left as they are.
        for (const auto& [product, unitPrice] : prices) {
            // The statement itself tests for a price of 0, so a product already at 5.00 matches no
            // row and keeps its price.
            price.bind(QStringLiteral("PRECO"), unitPrice);
            price.bind(QStringLiteral("CODIGO"), product);
            price.execute();
        }
    });
    shell::workrows::open(*work_, kWorkTable, QStringLiteral("COD_PRODUTO"));
    // Read after the update, so products that just received a positive price have left this list.
    products_->open();
}

void TF_Prunit::done(int result) {
    ui::runGuarded([this] {
        work_->close();
        products_->close();
        if (transaction_->isActive())
            transaction_->commit();
    });
    ui::Form::done(result);
}

#include "moc_U_Prunit.cpp"
