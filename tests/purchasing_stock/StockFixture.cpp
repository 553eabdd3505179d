/*
 * Seeds products, slabs, order items and currency quotes for a test, and reads back what a printed
 * report shows. Each row helper that takes extra columns starts from them, lays its own arguments
 * over them and hands the row to the writers of the base fixture. On the reading side, printed()
 * captures the document behind a preview, and column() or single() then look up its elements by
 * item name.
 */
#include "StockFixture.h"

#include "platform/report/Preview.h"

#include <QAbstractButton>

namespace stocktest {

// The arguments are inserted after extra is copied, so they win over a CODIGO, DESCRICAO or LINHA
// given there.
void StockFixture::addProduct(int code, const QString& description, const QString& line, const QVariantMap& extra) {
    QVariantMap row = extra;
    row.insert(QStringLiteral("CODIGO"), code);
    row.insert(QStringLiteral("DESCRICAO"), description);
    row.insert(QStringLiteral("LINHA"), line);
    addRow(QStringLiteral("PRODUTOS"), row);
}

int StockFixture::addSlab(int product, const QString& number, QDate date, double comp, double altura,
                          const QVariantMap& extra) {
    QVariantMap row = extra;
    row.insert(QStringLiteral("CODPRO"), product);
    row.insert(QStringLiteral("NUMERO"), number);
    row.insert(QStringLiteral("DATA"), date);
    row.insert(QStringLiteral("COMP"), comp);
    row.insert(QStringLiteral("ALTURA"), altura);
    // Area and status are defaults that extra can override: a slab of 2.80 x 1.90 gets 5.32 unless
    // the test gives its own QTDE_M2.
    if (!row.contains(QStringLiteral("QTDE_M2")))
        row.insert(QStringLiteral("QTDE_M2"), comp * altura);
    if (!row.contains(QStringLiteral("STATUS")))
        row.insert(QStringLiteral("STATUS"), QStringLiteral("0"));
    return addRowWithKey(QStringLiteral("CHAPA"), row, QStringLiteral("CODIGO"), QStringLiteral("GEN_CHAPA_ID"));
}

void StockFixture::addOrderItem(int order, QDate date, int product, const QString& customer, double qtdeM2,
                                const QVariantMap& extra) {
    QVariantMap row = extra;
    row.insert(QStringLiteral("N_VENDAS"), order);
    row.insert(QStringLiteral("DATA"), date);
    // The product code goes in as text here, while addSlab writes it to CODPRO as a number.
    row.insert(QStringLiteral("COD_PRODUTO"), QString::number(product));
    row.insert(QStringLiteral("CODCLI"), customer);
    row.insert(QStringLiteral("QTDE_M2"), qtdeM2);
    if (!row.contains(QStringLiteral("TIPO")))
        row.insert(QStringLiteral("TIPO"), QStringLiteral("2"));
    addRowWithKey(QStringLiteral("MOVIMENTO1"), row, QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
}

void StockFixture::addQuote(const QString& table, QDate date, double value) {
    // The generator's name is derived from the table's, so DOLAR takes its key from GEN_DOLAR_ID.
    addRowWithKey(table, {{QStringLiteral("DATA"), date}, {QStringLiteral("VALOR"), value}}, QStringLiteral("CODIGO"),
                  QStringLiteral("GEN_%1_ID").arg(table));
}

void StockFixture::setCompanyName(const QString& name) {
    t.exec(QStringLiteral("UPDATE EMPRESA SET NOME = '%1'").arg(name));
}

report::Document StockFixture::printed(QAbstractButton* button) {
    report::Document doc;
    // The handler must be scripted before the click that opens the preview. It copies the document
    // out, so the pages outlive the dialog.
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    testsupport::click(button);
    return doc;
}

QStringList StockFixture::column(const report::Document& doc, const char* item) {
    QStringList texts;
    for (const report::Page& p : doc.pages)
        for (const report::Element* e : p.findAll(QString::fromLatin1(item)))
            texts << e->text();
    return texts;
}

QString StockFixture::single(const report::Document& doc, const char* item) {
    if (doc.pages.empty())
        return QStringLiteral("<none>");
    const report::Element* e = doc.pages.back().find(QString::fromLatin1(item));
    return e ? e->text() : QStringLiteral("<none>");
}

} // namespace stocktest
