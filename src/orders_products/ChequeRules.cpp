/*
 * Works out the cheques to be recorded for an order and offers the list of banks to choose from.
 * generateCheques first collects the due dates and values, then numbers the rows in that order, so
 * the down payment's cheque comes before those of the instalments. It returns the rows and stores
 * nothing itself.
 */
#include "orders_products/ChequeRules.h"

#include "orders_products/OrderRefusal.h"

namespace orders_products {

std::vector<ChequeFields> generateCheques(const ChequeOrder& order, const ChequeFields& typed, const QDate& today) {
    std::vector<ChequeFields> dues;
    // Each row starts as a copy of the typed fields, so bank, branch, account and issuer carry
    // over; dates and value are then replaced.
    auto add = [&](const QDate& due, double value) {
        ChequeFields row = typed;
        row.data = order.data;
        row.dtven = due;
        row.valor = value;
        dues.push_back(row);
    };
    if (order.instalments) {
        if (order.downPayment > 0 && order.downPaymentKind == QLatin1String("Cheque"))
            add(today, order.downPayment);
        if (order.instalmentFormTakesCheques)
            for (const ChequeOrder::Due& due : order.instalments_)
                add(due.vencimento, due.valor);
    } else {
        add(today, order.totalGeral);
    }
    // With no cheque to make, the typed number is not checked at all.
    if (dues.empty())
        return dues;
    bool ok = false;
    const qlonglong first = typed.documento.trimmed().toLongLong(&ok);
    if (!ok || first < 0)
        throw OrderRefusal(QStringLiteral("Informe no \"Nº Cheque\" o número do primeiro cheque, só com algarismos: "
                                          "os cheques seguintes são numerados a partir dele."));
    // Numbers run on from the typed one: 850 with three rows gives 850, 851 and 852.
    for (std::size_t k = 0; k < dues.size(); ++k)
        dues[k].documento = QString::number(first + static_cast<qlonglong>(k));
    return dues;
}

const QStringList& bankList() {
    static const QStringList banks = {
        QStringLiteral("001 - Banco do Brasil S.A."),     QStringLiteral("003 - Banco da Amazônia S.A."),
        QStringLiteral("004 - Banco do Nordeste do Brasil S.A."), QStringLiteral("033 - Santander S.A."),
        QStringLiteral("104 - Caixa Econômica Federal"),  QStringLiteral("151 - Nossa Caixa S.A."),
        QStringLiteral("215 - Sudameris S.A."),           QStringLiteral("237 - Bradesco S.A."),
        QStringLiteral("318 - BMG S.A."),                 QStringLiteral("341 - Banco Itaú S.A."),
        QStringLiteral("356 - Banco Real S.A."),          QStringLiteral("389 - Banco Mercantil do Brasil S.A."),
        QStringLiteral("399 - HSBC"),                     QStringLiteral("409 - UNIBANCO"),
        QStringLiteral("422 - Banco Safra S.A."),         QStringLiteral("600 - Banco Luso Brasileiro S.A."),
        QStringLiteral("745 - Citibank S.A."),            QStringLiteral("748 - Sicredi S.A."),
        QStringLiteral("756 - BANCOOB"),
    };
    return banks;
}

// Relies on the fixed "NNN - Name" layout: three digits, then a separator of three characters, so
// the name starts at position 6 and is cut at 40 characters.
QString bankNumber(const QString& item) { return item.left(3); }

QString bankName(const QString& item) { return item.mid(6, 40); }

} // namespace orders_products
