/*
 * Stores sale orders, production orders and measurers, works the production order window on them
 * and reads the outcome back. addSaleOrder leaves the keys of its lines in `lines`, and release()
 * and line() find a line by its index there, so the sale order has to be stored first. release()
 * types into the window that window() has made and placed on an order. The figures a test checks
 * come from committed rows, read apart from the window's own work.
 */
#include "ProductionFixture.h"

#include "operations/OperationsWindows.h"
#include "operations/U_Ordprod.h"
#include "platform/db/Query.h"
#include "platform/report/Preview.h"
#include "platform/ui/DbGrid.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"
#include "support/FirstValue.h"

#include <QAbstractButton>
#include <QPushButton>

using namespace testsupport;

namespace productiontest {

ProductionFixture::ProductionFixture() { operations::registerWindows(); }

ProductionFixture::~ProductionFixture() {
    // Closed before the base fixture takes down the database the window works on; its registry
    // entry is emptied afterwards so that it doesn't reach the next test.
    if (production) {
        production->close();
        production.reset();
    }
    shell::registerWindow(QStringLiteral("TF_Ordprod"), {});
}

int ProductionFixture::addEarlierProductionOrder(int order, int sequencia, double value) {
    // The key returned is the production order's CODIGO, which is what addEarlierItem expects; the
    // sale order's number is kept in N_VENDA.
    return addRowWithKey(QStringLiteral("MOVIPRO"),
                         {{QStringLiteral("N_VENDA"), order}, {QStringLiteral("SEQUENCIA"), sequencia},
                          {QStringLiteral("DESCRICAO"), QStringLiteral("Marmoraria Cliente Bom")},
                          {QStringLiteral("DATA"), QDate(2024, 3, 4)}, {QStringLiteral("CODCLI"), customer},
                          {QStringLiteral("VENDEDOR"), QStringLiteral("OPERADOR")}, {QStringLiteral("VALOR"), value}},
                         QStringLiteral("CODIGO"), QStringLiteral("GEN_MOVIPRO_ID"));
}

int ProductionFixture::addEarlierItem(int productionOrder, int sequencia, double kept, int line, int product,
                                      const QString& junta, const QVariant& value) {
    // The measures and the three M2 columns are zero, so `kept` in QTDE is the one quantity the
    // item carries.
    QVariantMap row{{QStringLiteral("N_VENDA"), productionOrder}, {QStringLiteral("SEQUENCIA"), sequencia},
                    {QStringLiteral("DESCRICAO"), QStringLiteral("PECA - ")}, {QStringLiteral("QTDE"), kept},
                    {QStringLiteral("M2_SAIDA"), 0.0}, {QStringLiteral("M2_SALDO"), 0.0}, {QStringLiteral("M2_LANC"), 0.0},
                    {QStringLiteral("DATA"), QDate(2024, 3, 4)}, {QStringLiteral("N_ITEM"), line},
                    {QStringLiteral("COD_PRODUTO"), product}, {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")},
                    {QStringLiteral("COMPRIMENTO"), 0.0}, {QStringLiteral("LARGURA"), 0.0}, {QStringLiteral("JUNTA"), junta}};
    // An invalid variant means no value was given, and the column stays out of the insert. A value
    // of 0.0 is valid and is written.
    if (value.isValid())
        row.insert(QStringLiteral("VALOR"), value);
    return addRowWithKey(QStringLiteral("MOVIPRO1"), row, QStringLiteral("CODIGO"), QStringLiteral("GEN_MOVIPRO1_ID"));
}

int ProductionFixture::addSaleOrder(const QList<SaleLine>& list, double value, double discount) {
    const int order = addDocument(QStringLiteral("2"), customer, QStringLiteral("OPERADOR"), value, discount);
    // Indexes count from 0 within the latest sale order. The header's value is independent of the
    // lines: two lines with the default total add up to 200 under a default value of 1000.
    lines.clear();
    for (const SaleLine& s : list) {
        QVariantMap row{{QStringLiteral("N_VENDAS"), order}, {QStringLiteral("TIPO"), QStringLiteral("2")},
                        {QStringLiteral("DESCRICAO"), s.descricao}, {QStringLiteral("DESCRICAO1"), s.descricao1},
                        {QStringLiteral("TIPO_ITEM"), s.linha}, {QStringLiteral("QTDE"), s.qtde},
                        {QStringLiteral("QTDE_M2"), s.m2}, {QStringLiteral("TOTAL_VISTA"), s.total},
                        {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")},
                        {QStringLiteral("COD_PRODUTO"), QString::number(100 + lines.size())},
                        {QStringLiteral("UM"), s.linha == QLatin1String("1") ? QStringLiteral("M2") : QStringLiteral("UN")}};
        lines << addRowWithKey(QStringLiteral("MOVIMENTO1"), row, QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
    }
    return order;
}

void ProductionFixture::addMeasurer(const QString& name) {
    addRowWithKey(QStringLiteral("FUNCIONARIOS"),
                  {{QStringLiteral("NOME"), name}, {QStringLiteral("SETOR"), QStringLiteral("6")}, {QStringLiteral("DTADM"), QDate(2020, 1, 2)}},
                  QStringLiteral("CODIGO"), QStringLiteral("GEN_FUNCIONARIOS_ID"));
}

namespace {

// Runs a query with one parameter, K, and returns the first column of its rows in the order the
// SQL gives; no row gives an empty list. The query is declared after its transaction and is
// therefore destroyed before it.
QList<int> keys(db::Database& database, const QString& sql, int key) {
    QList<int> out;
    db::Transaction tr(database);
    db::Query q(tr, sql);
    q.setParam(QStringLiteral("K"), key);
    q.open();
    for (; !q.eof(); q.next())
        out << q.field(0).value().toInt();
    return out;
}

} // namespace

QList<int> ProductionFixture::productionOrdersOf(int order) {
    // A second attachment sees committed rows alone, so work the window still holds in an open
    // transaction doesn't count. `other` lives until keys() has returned.
    auto other = t.attachAnother();
    return keys(*other, QStringLiteral("select CODIGO from MOVIPRO where N_VENDA = :K order by SEQUENCIA"), order);
}

QList<int> ProductionFixture::itemLinesOf(int productionOrder) {
    auto other = t.attachAnother();
    // N_VENDA here is the production order's key, whereas in MOVIPRO the column of the same name
    // holds the sale order's number.
    return keys(*other, QStringLiteral("select N_ITEM from MOVIPRO1 where N_VENDA = :K order by SEQUENCIA"), productionOrder);
}

TF_Ordprod& ProductionFixture::window(int order) {
    if (!production) {
        production = std::make_unique<TF_Ordprod>();
        activate(production.get());
        settle();
    }
    // Done on every call, so a second call with another order moves the existing window instead of
    // making a new one.
    production->Qy_Movimento().locate(QStringLiteral("CODIGO"), order);
    return *production;
}

void ProductionFixture::release(int lineIndex, const QString& q, const QString& c, const QString& l) {
    // There must have been a window() call before: nothing is created here.
    TF_Ordprod& w = *production;
    // An index past the end of `lines` yields key 0; if no line of the order has that key, the
    // ASSERT stops the release before anything is typed.
    ASSERT_TRUE(w.Qy_Movimento1().locate(QStringLiteral("I_VENDAS"), lines.value(lineIndex)));
    replaceText(w.RealEdit1(), q);
    // An empty measure leaves the box as the window filled it, so this helper can't be used to
    // clear one.
    if (!c.isEmpty())
        replaceText(w.RealEdit2(), c);
    if (!l.isEmpty())
        replaceText(w.RealEdit3(), l);
    // The answer is queued ahead of the click, since the question comes up while the click is
    // being handled.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), ui::Button::Yes);
    click(w.BitBtn(2));
    settle();
}

report::Document ProductionFixture::printed(QAbstractButton* button) {
    report::Document doc;
    // Runs inside the click below and stores the pages in the local `doc`, which outlives the
    // dialog. The cast is to a reference, so a dialog of another type throws std::bad_cast. If no
    // preview opens, an empty document is returned.
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    click(button);
    return doc;
}

} // namespace productiontest
