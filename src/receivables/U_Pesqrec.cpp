/*
 * Sets up the common search window for receipts, with a second search box for the customer's name,
 * and hands the chosen number to the opener. The profile must reach the base first, because the
 * constructor body then works on the query and boxes the base has made from it. done() passes the
 * number on once the base has finished.
 */
#include "receivables/U_Pesqrec.h"

#include "platform/db/Query.h"
#include "platform/ui/Edit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kListedReceiptColumns = QStringLiteral("NUMERO, DATA, CLIENTE, VALOR, HISTORICO");

registers::SearchProfile receiptNumberSearch() {
    registers::SearchProfile p;
    p.objectName = QStringLiteral("F_Pesqrec");
    p.caption = QStringLiteral("Pesquisa de Recibos");
    p.listSql = QStringLiteral("Select %1 From RECIBO Order By Numero").arg(kListedReceiptColumns);
    p.label = QStringLiteral("Número");
    // The number is compared as text so that part of it is enough: 12 finds 12, 112 and 120. The
    // nine digits the box takes and a "%" on each side make 11 characters, the length of the cast.
    p.filterSql = {QStringLiteral("SELECT %1 FROM RECIBO ").arg(kListedReceiptColumns),
                   QStringLiteral("WHERE CAST(NUMERO AS VARCHAR(11)) LIKE :N"), QStringLiteral("Order By Numero")};
    // The second box has its own statement over the same columns, so either search fills the same
    // grid.
    p.moreFilters = {{QStringLiteral("Cliente"), QStringLiteral("Edit2"),
                      {QStringLiteral("SELECT %1 FROM RECIBO ").arg(kListedReceiptColumns),
                       QStringLiteral("WHERE UPPER(CLIENTE) LIKE :N"), QStringLiteral("Order By Numero")}}};
    p.keyField = QStringLiteral("NUMERO");
    p.columns = {registers::searchColumn("NUMERO", QStringLiteral("NÚMERO"), 70),
                 registers::searchColumn("DATA", QStringLiteral("DATA"), 80),
                 registers::searchColumn("CLIENTE", QStringLiteral("CLIENTE"), 220),
                 registers::withFormat(registers::searchColumn("VALOR", QStringLiteral("VALOR"), 90),
                                       QStringLiteral("###,###,##0.00")),
                 registers::searchColumn("HISTORICO", QStringLiteral("HISTÓRICO"), 250)};
    return p;
}

} // namespace

TF_Pesqrec::TF_Pesqrec(HandBack handBack, QWidget* owner)
    : registers::SearchWindow(receiptNumberSearch(), owner), handBack_(std::move(handBack)) {
    // Every listing stands on its last receipt, the newest.
    Query1().afterOpen = [](db::Query& q) { q.last(); };
    // The texts the statements compare with take no more than the columns, "%" on each side.
    Edit1()->setMaxLength(9);
    // The box is looked up by the object name given in moreFilters, so the two names must agree.
    filterEdit(QStringLiteral("Edit2"))->setMaxLength(48);
    close_ = ui::commandButton(this, "BtSair", QStringLiteral("&Sair"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(close_);
    formLayout()->addLayout(row);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

// With no row or no callback nothing is handed over.
void TF_Pesqrec::done(int result) {
    registers::SearchWindow::done(result);
    const QVariantMap& row = chosenRow();
    if (handBack_ && !row.isEmpty())
        handBack_(row.value(QStringLiteral("NUMERO")).toInt());
}

#include "moc_U_Pesqrec.cpp"
