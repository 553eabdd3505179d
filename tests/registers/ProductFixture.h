#pragma once

#include "RegisterFixture.h"

#include <QColor>
#include <QColor>
#include <QDate>
#include <QVariantMap>

namespace registerstest {

// Product windows' tests: products, quotes and order items written as another workstation would.
class ProductFixture : public RegisterFixture {
protected:
    // A product committed with the columns given (a slab in reais by default); returns its code.
    int addProduct(const QVariantMap& columns);
    // An order item that sells the product (MOVIMENTO1.COD_PRODUTO holds the code as text).
    void addOrderItem(int product);
    // A quote of DOLAR or EURO.
    void addQuote(const QString& table, const QDate& date, double value);
    QVariantMap committedProduct(int code);
};

// A small picture in that format ("JPG", "PNG").
QByteArray pictureBytes(const char* format, const QColor& colour);

// A small picture in that format ("JPG", "PNG").
QByteArray pictureBytes(const char* format, const QColor& colour);

// A product of that kind and currency with a description and a unit.
QVariantMap product(const QString& description, const QString& kind, const QString& currency = QStringLiteral("1"));

} // namespace registerstest
