/*
 * Searches customers by name and, on closing, writes the chosen one into the billing labels of the
 * window that opened it. billingSearch names the columns to fetch, and done fills the labels from
 * the chosen row unless the search was cancelled.
 */
#include "order_printing/U_Pescliven1.h"

#include "order_printing/CustomerCardSearch.h"
#include "orders_products/BillingCustomer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// done reads its values from these columns by name; one taken off the list would leave its label
// blank.
registers::SearchProfile billingSearch() {
    return order_printing::customerNameSearch(
        QStringLiteral("F_Pescliven1"),
        {QStringLiteral("CLI_NUMERO"), QStringLiteral("CLI_NOME"), QStringLiteral("CLI_END_COB"), QStringLiteral("CLI_CIDADE_COB"),
         QStringLiteral("CLI_BAIRRO_COB"), QStringLiteral("CLI_CEP_COB"), QStringLiteral("CLI_UF_COB"), QStringLiteral("CLI_TELEFONE"),
         QStringLiteral("CLI_CPF"), QStringLiteral("CLI_CIDADE"), QStringLiteral("CLI_CELULAR"), QStringLiteral("CLI_CONTATO")});
}

} // namespace

TF_Pescliven1::TF_Pescliven1(const BillingLabels& labels, QWidget* opener)
    : registers::SearchWindow(billingSearch(), opener), labels_(labels) {
    auto* buttons = new QHBoxLayout;
    search_ = new QPushButton(QStringLiteral("&Pesquisa"), this);
    search_->setObjectName(QStringLiteral("BitBtn1"));
    leave_ = new QPushButton(QStringLiteral("Sair"), this);
    leave_->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton* b : {search_, leave_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    formLayout()->addLayout(buttons);
    connectGuarded(leave_, &QPushButton::clicked, [this] { close(); });
}

QString TF_Pescliven1::billingAddress(const QVariantMap& c) { return orders_products::billingAddress(c); }

void TF_Pescliven1::done(int result) {
    // The base class finishes first; its outcome is read through cancelled() and chosenRow()
    // afterwards.
    registers::SearchWindow::done(result);
    if (cancelled())
        return;
    const QVariantMap& row = chosenRow();
    // A label destroyed together with its window is skipped.
    auto put = [](const QPointer<QLabel>& label, const QString& text) {
        if (label)
            label->setText(text);
    };
    // Closing without a customer is a valid result: the code becomes 0 and the other labels are
    // emptied.
    put(labels_.code, row.isEmpty() ? QStringLiteral("0") : row.value(QStringLiteral("CLI_NUMERO")).toString());
    put(labels_.name, row.value(QStringLiteral("CLI_NOME")).toString());
    // The joined address keeps its separators for empty columns, so an empty row is handled apart.
    put(labels_.address, row.isEmpty() ? QString() : billingAddress(row));
    put(labels_.cep, row.value(QStringLiteral("CLI_CEP_COB")).toString());
    put(labels_.phone, row.value(QStringLiteral("CLI_TELEFONE")).toString());
    put(labels_.registry, row.value(QStringLiteral("CLI_CPF")).toString());
}

#include "moc_U_Pescliven1.cpp"
