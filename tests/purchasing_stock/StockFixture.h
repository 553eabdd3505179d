#pragma once

#include "../registers/RegisterFixture.h"

#include "platform/report/PageModel.h"

#include <QDate>
#include <QVariantMap>

class QAbstractButton;

namespace stocktest {

// A stock test: the register fixture's fresh database, data module, logged user and scripted
// hosts, with helpers that seed products, slabs and order items as other windows would have
// written them.
class StockFixture : public registerstest::RegisterFixture {
protected:
    // A product of the register; extra columns as given.
    void addProduct(int code, const QString& description, const QString& line, const QVariantMap& extra = {});
    // A slab of a product; returns its key.
    int addSlab(int product, const QString& number, QDate date, double comp, double altura,
                const QVariantMap& extra = {});
    // An item of an order (TIPO '2') of a customer, for a product.
    void addOrderItem(int order, QDate date, int product, const QString& customer, double qtdeM2,
                      const QVariantMap& extra = {});
    // A committed product row as another workstation reads it.
    QVariantMap product(int code) { return committedRow(QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), code); }
    // Latest quotes of the dollar and the euro.
    void addQuote(const QString& table, QDate date, double value);
    void setCompanyName(const QString& name);

    // Clicks a button that opens a report's print preview and returns the pages it showed.
    report::Document printed(QAbstractButton* button);
    // The texts of an item on every page, in order.
    static QStringList column(const report::Document& doc, const char* item);
    // The text of an item on the last page; "<none>" when it is not there.
    static QString single(const report::Document& doc, const char* item);
};

} // namespace stocktest
