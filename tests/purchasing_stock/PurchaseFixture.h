#pragma once

#include "../registers/RegisterFixture.h"
#include "purchasing_stock/SlabReceipt.h"

#include <QDate>
#include <QVariantMap>

class QDialog;

namespace purchasing_stock { class PurchaseWindow; }

namespace purchasetest {

// A purchase test: the register fixture's fresh database, rights and scripted hosts, with
// suppliers, materials and documents written as another workstation would.
class PurchaseFixture : public registerstest::RegisterFixture {
protected:
    int addSupplier(const QString& razao, const QString& fantasia = {});
    // A product with its cost, manufacturer's code, unit and chart-of-accounts code and description.
    int addMaterial(const QString& descricao, double custo, const QString& fabricante = {}, const QString& un = QStringLiteral("M2"));
    // A document header of the kind (product: ID "1") in the given state; returns its code.
    int addDocument(bool product, const QString& tipo, const QString& aprovado = {}, int supplier = 0,
                    const QString& fornecedor = QStringLiteral("FORNECEDOR"), const QDate& movimento = QDate(2024, 5, 10));
    // An item of the document.
    int addItem(int document, int material, double qtde, double valor, double comp = 0, double altura = 0,
                int supplier = 0, bool product = false);
    // A batch of slabs of a document's item as the receipt window takes it: 2.80 x 1.90 m, cost 90
    // and sale price 180 in reais, batch 77, received on 20/06/2024.
    static purchasing_stock::BatchReceipt slabBatch(int document, int item, int slabs);
    QVariantMap committedDocument(int code) { return committedRow(QStringLiteral("ENTRADA"), QStringLiteral("CODIGO"), code); }
    // The committed items of a document, in the order they were written.
    QList<QVariantMap> committedItems(int document);
    int countWhere(const QString& table, const QString& condition);
    void setControle(const QString& controle);

    // Scripts the next modal search to choose its first row whose column holds the text.
    void chooseInSearch(const QString& objectName, const QString& column, const QVariant& value);
    // Scripts the next document search to choose the document, after clicking the radio button of
    // its state when one is given (1 quotes, 2 approved quotes, 3 orders).
    void chooseDocument(const QString& objectName, int code, int state = 0);
    // Scripts the next modal search to be closed by its close box, without a choice.
    void closeSearch(const QString& objectName);
};

} // namespace purchasetest
