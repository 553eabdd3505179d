/*
 * Repairs the items of documents whose date or type strayed from the document's own. A run first
 * reloads the list for the chosen mode, then works in a transaction of its own: either one
 * statement copies the types, or the orders are compared with their first item and the differing
 * ones are logged and rewritten. The run is committed as a whole or rolled back with a message.
 * The list has a separate, longer-lived transaction that ends when the window closes.
 */
#include "shell/U_Relmov.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgressGauge.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kOrders = QStringLiteral("SELECT CODIGO, TIPO, DATA, NOMCLI FROM MOVIMENTO WHERE TIPO = '2' ORDER BY CODIGO");
const QString kAllDocuments = QStringLiteral("SELECT CODIGO, TIPO, DATA, NOMCLI FROM MOVIMENTO ORDER BY CODIGO");

// A null date becomes the zero date, so the log line has a date text in either case.
QString dateText(const QVariant& value) {
    return text::dateToStr(value.isNull() ? text::zeroDate() : value.toDate());
}

} // namespace

TF_Relmov::TF_Relmov(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      documents_(std::make_unique<db::Query>(*transaction_, kOrders)) {
    setObjectName(QStringLiteral("F_Relmov"));
    setWindowTitle(QStringLiteral("Correção da Data de Movimento com os Itens do Movimento"));
    documents_->setReadOnly(true);
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setColumns({ui::gridColumn(QStringLiteral("CODIGO"), QStringLiteral("NÚMERO")), ui::gridColumn(QStringLiteral("TIPO")),
                       ui::gridColumn(QStringLiteral("DATA")), ui::gridColumn(QStringLiteral("NOMCLI"), QStringLiteral("CLIENTE"))});
    grid_->setQuery(documents_.get());
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    types_ = new QCheckBox(QStringLiteral("Itens do Pedido <> do Pedido"), this);
    types_->setObjectName(QStringLiteral("CheckBox1"));
    // Once ticked the option stays ticked.
    connect(types_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            types_->setEnabled(false);
    });
    run_ = new QPushButton(QStringLiteral("Executar"), this);
    run_->setObjectName(QStringLiteral("BitBtn1"));
    auto* leave = new QPushButton(QStringLiteral("Sair"), this);
    leave->setObjectName(QStringLiteral("BitBtn2"));
    gauge_ = new ui::ProgressGauge(this);
    gauge_->setObjectName(QStringLiteral("ProgressBar1"));
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(types_);
    buttons->addStretch();
    buttons->addWidget(run_);
    buttons->addWidget(leave);
    auto* page = new QVBoxLayout(this);
    page->addWidget(grid_, 2);
    page->addLayout(buttons);
    page->addWidget(gauge_);
    page->addWidget(memo_, 1);
    resize(760, 520);
    connectGuarded(run_, &QPushButton::clicked, [this] { runClick(); });
    connectGuarded(leave, &QPushButton::clicked, [this] { close(); });
}

TF_Relmov::~TF_Relmov() = default;

void TF_Relmov::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    documents_->open();
}

void TF_Relmov::runClick() {
    const bool types = types_->isChecked();
    // The query is closed before its text changes. The list then shows the documents this run
    // covers: the orders alone for dates, all documents for types.
    documents_->close();
    documents_->setSql(types ? kAllDocuments : kOrders);
    documents_->open();
    // Separate from the list's transaction, so that a rollback undoes the writes and leaves the
    // open list alone.
    db::Transaction tr(DM()->IBDatabase1());
    try {
        if (types)
            alignTypes(tr);
        else
            alignDates(tr);
        // The commit stands inside the try, so a commit the database refuses is handled like a
        // failed update.
        tr.commit();
    } catch (const db::Error&) {
        // The rollback can fail too, for instance on a lost connection; its error is swallowed so
        // that the user still gets the message below.
        try {
            if (tr.isActive())
                tr.rollback();
        } catch (const db::Error&) {
            // Nothing was kept either way.
        }
        ui::Messages::showMessage(QStringLiteral("Houve erro na gravação! Nenhum item foi alterado."));
    }
    // Filled on both paths: the type run makes no steps, and a date run may find nothing to step
    // through.
    gauge_->setValue(gauge_->maximum());
}

void TF_Relmov::alignTypes(db::Transaction& tr) {
    // Every item takes its document's type, in one statement.
    db::Statement st(tr, QStringLiteral("UPDATE MOVIMENTO1 I SET TIPO = (SELECT M.TIPO FROM MOVIMENTO M WHERE M.CODIGO = I.N_VENDAS) "
                                        "WHERE EXISTS (SELECT 1 FROM MOVIMENTO M WHERE M.CODIGO = I.N_VENDAS)"));
    // The EXISTS condition leaves out items without a document. For them the subquery would give
    // null and wipe their type.
    st.execute();
}

// Works in two passes, first collecting the differing orders, then logging and rewriting them. The
// first item by I_VENDAS stands for its order in the comparison; the update then writes the date
// to all of that order's items. Returns the number of orders rewritten.
int TF_Relmov::alignDates(db::Transaction& tr) {
    // Each order with the date of its first item; an order without items gives a null item date,
    // listed as the zero date.
    db::Statement orders(tr, QStringLiteral(
        "SELECT M.CODIGO, M.DATA, M.NOMCLI, "
        "(SELECT FIRST 1 I.DATA FROM MOVIMENTO1 I WHERE I.N_VENDAS = M.CODIGO ORDER BY I.I_VENDAS) "
        "FROM MOVIMENTO M WHERE M.TIPO = '2' ORDER BY M.CODIGO"));
    struct Order {
        qint64 code;
        QVariant date, itemDate;
        QString customer;
    };
    // Collected before any update, so the cursor is read to its end first and the gauge knows its
    // number of steps.
    QList<Order> differing;
    orders.openCursor();
    while (orders.fetch()) {
        const QVariant date = orders.value(1), itemDate = orders.value(3);
        // An order of 10 March whose first item says 9 March is collected; one with neither an
        // order date nor an item date counts as equal. Only the day is compared, as toDate drops a
        // time of day.
        if (date.isNull() != itemDate.isNull() || date.toDate() != itemDate.toDate())
            differing.append({orders.value(0).toLongLong(), date, itemDate, orders.value(2).toString()});
    }
    // The heading is written into an empty memo only, so a second run adds its lines below the
    // earlier ones without repeating it.
    if (!differing.isEmpty() && memo_->toPlainText().isEmpty())
        memo_->appendPlainText(QStringLiteral("RELAÇÃO DE INCONSISTÊNCIAS"));
    db::Statement write(tr, QStringLiteral("UPDATE MOVIMENTO1 SET DATA = :DATA WHERE N_VENDAS = :CODIGO"));
    ui::LongTask task(gauge_, differing.size());
    for (const Order& o : differing) {
        memo_->appendPlainText(QStringLiteral("Pedido n.: %1 -  DATA MOV: %2   - DATA ITENS %3   - DESCR.: %4")
                                   .arg(o.code)
                                   .arg(dateText(o.date), dateText(o.itemDate), o.customer));
        write.bind(QStringLiteral("DATA"), o.date);
        write.bind(QStringLiteral("CODIGO"), o.code);
        write.execute();
        task.step();
    }
    return differing.size();
}

void TF_Relmov::done(int result) {
    ui::runGuarded([this] {
        // The list is closed before the transaction it reads in is committed.
        documents_->close();
        if (transaction_->isActive())
            transaction_->commit();
    });
    ui::Form::done(result);
}

#include "moc_U_Relmov.cpp"
