/*
 * Fills a test database with the rows a purchase needs (suppliers, materials, goods receipts and
 * their items), reads back what was committed, and scripts the search dialogs that open along the
 * way. The add functions return the new row's key, and a test passes it on: supplier and material
 * first, then the document, then its items. Reads go through a second attachment, so they show
 * only what the program really committed. The dialog functions merely register an answer, so they
 * must be called before the action that opens the dialog.
 */
#include "PurchaseFixture.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "purchasing_stock/U_Pesqentrad.h"

#include <QDialog>
#include <QRadioButton>

using namespace testsupport;

namespace purchasetest {

// An empty fantasia leaves FANTAZIA out of the row instead of storing empty text.
int PurchaseFixture::addSupplier(const QString& razao, const QString& fantasia) {
    QVariantMap row{{QStringLiteral("RAZAO"), razao}};
    if (!fantasia.isEmpty())
        row.insert(QStringLiteral("FANTAZIA"), fantasia);
    return addRowWithKey(QStringLiteral("FORNECEDORES"), row, QStringLiteral("CODIGO"), QStringLiteral("GEN_FORNECEDORES_ID"));
}

int PurchaseFixture::addMaterial(const QString& descricao, double custo, const QString& fabricante, const QString& un) {
    QVariantMap row{{QStringLiteral("DESCRICAO"), descricao}, {QStringLiteral("CUSTO"), custo}, {QStringLiteral("UN"), un},
                    {QStringLiteral("LINHA"), QStringLiteral("1")}, {QStringLiteral("CODIGO_PC"), QStringLiteral("1.01.02")},
                    {QStringLiteral("DESCRI_PC"), QStringLiteral("COMPRA DE MATERIA-PRIMA PARA REVENDA E PRODUCAO PROPRIA")}};
    if (!fabricante.isEmpty())
        row.insert(QStringLiteral("C_FABRICANTE"), fabricante);
    return addRowWithKey(QStringLiteral("PRODUTOS"), row, QStringLiteral("CODIGO"), QStringLiteral("GEN_PRODUTOS_ID"));
}

// A product receipt is told from a slab receipt by ID = "1"; for slabs the column is left out, as
// is APROVADO when aprovado is empty. One date serves as both entry and movement date.
int PurchaseFixture::addDocument(bool product, const QString& tipo, const QString& aprovado, int supplier,
                                 const QString& fornecedor, const QDate& movimento) {
    QVariantMap row{{QStringLiteral("TIPO"), tipo}, {QStringLiteral("COD_FOR"), supplier},
                    {QStringLiteral("FORNECEDOR"), fornecedor}, {QStringLiteral("DATA_ENTRADA"), movimento},
                    {QStringLiteral("DATA_MOVIMENTO"), movimento}, {QStringLiteral("VALOR"), 0.0}};
    if (!aprovado.isEmpty())
        row.insert(QStringLiteral("APROVADO"), aprovado);
    if (product)
        row.insert(QStringLiteral("ID"), QStringLiteral("1"));
    return addRowWithKey(QStringLiteral("ENTRADA"), row, QStringLiteral("CODIGO"), QStringLiteral("GEN_ENTRADA_ID"));
}

int PurchaseFixture::addItem(int document, int material, double qtde, double valor, double comp, double altura, int supplier,
                             bool product) {
    // The item carries its own copy of the material's description, read from the committed
    // PRODUTOS row. With no such row, material 7 is named "MATERIAL 7". Both dates are fixed,
    // whatever date the document was given.
    QVariantMap row{{QStringLiteral("N_ENTRADA"), document}, {QStringLiteral("COD_PRO"), material},
                    {QStringLiteral("PRODUTO"), committedRow(QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), material)
                                                    .value(QStringLiteral("DESCRICAO"), QStringLiteral("MATERIAL %1").arg(material))},
                    {QStringLiteral("DATA_ENTRADA"), QDate(2024, 5, 10)},
                    {QStringLiteral("QTDE"), qtde}, {QStringLiteral("VALOR"), valor}, {QStringLiteral("TIPO"), QStringLiteral("1")},
                    {QStringLiteral("COD_FOR"), supplier}, {QStringLiteral("DATA_MOVIMENTO"), QDate(2024, 5, 10)}};
    if (product) {
        row.insert(QStringLiteral("ID"), QStringLiteral("1"));
    } else {
        row.insert(QStringLiteral("COMP"), comp);
        row.insert(QStringLiteral("ALTURA"), altura);
        // Total area of the line, not of one slab: 10 slabs of 2.8 by 1.9 give 53.2.
        row.insert(QStringLiteral("QTDE_M2"), comp * altura * qtde);
    }
    return addRowWithKey(QStringLiteral("ENTRADA1"), row, QStringLiteral("CODIGO"), QStringLiteral("GEN_ENTRADA1_ID"));
}

// Rows come in CODIGO order, so a test can address them by position; a document without items
// gives an empty list.
QList<QVariantMap> PurchaseFixture::committedItems(int document) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("SELECT * FROM ENTRADA1 WHERE N_ENTRADA = :N ORDER BY CODIGO"));
    st.bind(QStringLiteral("N"), document);
    st.openCursor();
    QList<QVariantMap> rows;
    while (st.fetch()) {
        rows << st.rowValues();
    }
    return rows;
}

int PurchaseFixture::countWhere(const QString& table, const QString& condition) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    // Table and condition are pasted into the SQL as they stand, so text values in the condition
    // need their own quotes. COUNT(*) always yields one row, hence the single unchecked fetch.
    db::Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition));
    st.openCursor();
    st.fetch();
    return st.value(0).toInt();
}

void PurchaseFixture::setControle(const QString& controle) {
    // Without a WHERE, this changes every row of PARAM.
    t.exec(QStringLiteral("UPDATE PARAM SET CONTROLE = '%1'").arg(controle));
}

void PurchaseFixture::chooseInSearch(const QString& objectName, const QString& column, const QVariant& value) {
    // The values are captured by copy because the handler runs after this function has returned.
    scripted.modal().expect(objectName, [column, value](QDialog& d) {
        auto* grid = d.findChild<ui::DbGrid*>(QStringLiteral("DBGrid1"));
        if (!grid)
            grid = d.findChild<ui::DbGrid*>(QStringLiteral("EvDBGrid3D1"));
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(grid->query()->locate(column, value)) << column.toStdString();
        const int row = grid->query()->currentRow();
        // Pending events are handled before the row's rectangle is measured, so the double click
        // lands where the row is after the move.
        settle();
        doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(row, 1)).center());
    });
}

void PurchaseFixture::chooseDocument(const QString& objectName, int code, int state) {
    scripted.modal().expect(objectName, [code, state](QDialog& d) {
        auto& search = dynamic_cast<purchasing_stock::DocumentSearch&>(d);
        const QList<QRadioButton*> states{search.RadioButton1, search.RadioButton2, search.RadioButton3};
        // States 1 to 3 click the matching radio button, and 0 keeps the dialog's own choice. This
        // comes before the search for the code, which looks in the list as it then stands.
        if (state > 0)
            click(states.at(state - 1));
        ASSERT_TRUE(search.Qy_MovEntrada().locate(QStringLiteral("CODIGO"), code));
        const int row = search.Qy_MovEntrada().currentRow();
        doubleClick(search.EvDBGrid3D1->viewport(), search.EvDBGrid3D1->visualRect(search.EvDBGrid3D1->model()->index(row, 1)).center());
    });
}

void PurchaseFixture::closeSearch(const QString& objectName) {
    // Leaves the search without choosing a row.
    scripted.modal().expect(objectName, [](QDialog& d) { d.close(); });
}

// A filled-in batch whose measures, prices, lot and date are fixed; it comes back by value, so a
// test can alter single fields before using it.
purchasing_stock::BatchReceipt PurchaseFixture::slabBatch(int document, int item, int slabs) {
    purchasing_stock::BatchReceipt r;
    r.document = document;
    r.item = item;
    r.slabs = slabs;
    r.comp = 2.8;
    r.altura = 1.9;
    r.vlCusto = 90;
    r.vlVenda = 180;
    r.moeda = QStringLiteral("Real");
    r.lote = QStringLiteral("77");
    r.data = QDate(2024, 6, 20);
    return r;
}

} // namespace purchasetest
