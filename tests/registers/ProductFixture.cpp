/*
 * Builds product test data on top of RegisterFixture. Each write goes through addRowWithKey, which
 * commits it on a connection of its own, and committedProduct reads back the same way. The two
 * free functions only make values, a column map and image bytes, and touch no database.
 */
#include "ProductFixture.h"

#include <QBuffer>
#include <QImage>

namespace registerstest {

// A CODIGO in the columns is kept and returned; without one the key comes from the generator.
int ProductFixture::addProduct(const QVariantMap& columns) {
    return addRowWithKey(QStringLiteral("PRODUTOS"), columns, QStringLiteral("CODIGO"), QStringLiteral("GEN_PRODUTOS_ID"));
}

void ProductFixture::addOrderItem(int product) {
    addRowWithKey(QStringLiteral("MOVIMENTO1"),
                  {{QStringLiteral("TIPO"), QStringLiteral("2")},
                   {QStringLiteral("COD_PRODUTO"), QString::number(product)},
                   {QStringLiteral("DESCRICAO"), QStringLiteral("ITEM")}},
                  QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
}

void ProductFixture::addQuote(const QString& table, const QDate& date, double value) {
    // The generator name follows the table name, so DOLAR draws its key from GEN_DOLAR_ID.
    addRowWithKey(table, {{QStringLiteral("DATA"), date}, {QStringLiteral("VALOR"), value}}, QStringLiteral("CODIGO"),
                  QStringLiteral("GEN_%1_ID").arg(table));
}

QVariantMap ProductFixture::committedProduct(int code) {
    return committedRow(QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), code);
}

QByteArray pictureBytes(const char* format, const QColor& colour) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes straight into bytes, so the encoded image is there once save returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QVariantMap product(const QString& description, const QString& kind, const QString& currency) {
    return {{QStringLiteral("DESCRICAO"), description}, {QStringLiteral("UN"), QStringLiteral("M2")},
            {QStringLiteral("LINHA"), kind},           {QStringLiteral("ORIGEM"), currency},
            {QStringLiteral("CUSTO"), 10.0},           {QStringLiteral("VL_VENDA"), 50.0}};
}

} // namespace registerstest
