#pragma once

#include "../registers/RegisterFixture.h"

#include <QDate>
#include <QVariantMap>

class TF_Consped;

namespace searchtest {

// Further columns of a row, named as the table names them.
QVariantMap extra(std::initializer_list<std::pair<const char*, QVariant>> columns);

// A stored product document as the order window posts it; only what a test names is filled.
struct Document {
    int codigo = 0;
    QString tipo = QStringLiteral("2");   // '1' quote, '2' order
    QString nomcli = QStringLiteral("CLIENTE");
    QString vendedor = QStringLiteral("ANA");
    double valor = 100;
    QDate data = QDate(2024, 3, 10);
    QVariantMap more = {};                // further columns
};

// Order search and deletion tests: documents, items, products and what hangs on a document,
// seeded straight into the tables as committed rows of another workstation.
class SearchFixture : public registerstest::RegisterFixture {
protected:
    void addDocument(const Document& d);
    void addDocument(int codigo, const QString& tipo, const QString& nomcli = QStringLiteral("CLIENTE")) {
        Document d;
        d.codigo = codigo;
        d.tipo = tipo;
        d.nomcli = nomcli;
        addDocument(d);
    }
    // An item of a document; returns its key.
    int addItem(int document, const QString& product, double qtde, double qtdeM2, const QVariantMap& more = {});
    void addProduct(int codigo, const QString& linha, double saldoM2, const QString& descricao = QStringLiteral("PRODUTO"));
    double stock(int product);
    // Rows of a table whose column holds the value, as committed.
    int countWhere(const QString& table, const QString& column, const QVariant& value);
    // Logs in as a user who sees only the documents of the seller of the same name (right 76 denied).
    void becomeRestricted(const QString& name);
    // The numbers of the documents an order search lists, in ascending order.
    static QList<int> listed(TF_Consped& search);
};

} // namespace searchtest
