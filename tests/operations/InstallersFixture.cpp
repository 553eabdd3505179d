/*
 * Seeds database rows for tests of the installer screens and drives their widgets as a user would.
 * The insert helpers fill fixed sample values and take as arguments what a test varies; several
 * return the new row's key, which later calls use to link or find rows. The reading helpers fetch
 * rows back so a test can check what was stored, and the grid and combo helpers imitate mouse and
 * list choices.
 */
#include "InstallersFixture.h"

#include "operations/InstallerList.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Edit.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QTest>

namespace installerstest {

int InstallersFixture::addInstaller(const QString& name, const QString& celular) {
    return addInstallerRow({{QStringLiteral("NOME"), name}, {QStringLiteral("CELULAR"), celular}});
}

// Stores a 50-character name, types all 50 characters and expects the filter to keep 48. The
// shortened text must still bring the list to the new row, which is checked by its key.
void InstallersFixture::typeTheLongestName(operations::InstallerList& installers) {
    const int longest = addInstaller(QString(50, QLatin1Char('W')));   // TERCERIZADO.NOME
    testsupport::typeText(installers.filterEdit(), QString(50, QLatin1Char('W')));
    EXPECT_EQ(installers.filterEdit()->text(), QString(48, QLatin1Char('W')));
    EXPECT_EQ(installers.current().codigo, longest);
}

int InstallersFixture::addInstallerRow(const QVariantMap& columns) {
    return addRowWithKey(QStringLiteral("TERCERIZADO"), columns, QStringLiteral("CODIGO"), QStringLiteral("GEN_TERCERIZADO_ID"));
}

// The caller supplies the order number, so no generator is involved and nothing is returned. Pass
// the same number to addItem to attach items. The customer name and address stay the same whatever
// customer code is given.
void InstallersFixture::addInstallationOrder(int number, int customer, const QString& tipo) {
    addRow(QStringLiteral("MOVIMENTO"), {{QStringLiteral("CODIGO"), number},
                                         {QStringLiteral("TIPO"), tipo},
                                         {QStringLiteral("DATA"), QDate(2026, 3, 2)},
                                         {QStringLiteral("CODCLI"), QString::number(customer)},
                                         {QStringLiteral("NOMCLI"), QStringLiteral("MARIA DAS PEDRAS")},
                                         {QStringLiteral("OBRA"), QStringLiteral("RESIDENCIA MARIA")},
                                         {QStringLiteral("ENDERECO"), QStringLiteral("Rua do Granito, 5")},
                                         {QStringLiteral("BAIRRO"), QStringLiteral("Jardim")},
                                         {QStringLiteral("CIDADE"), QStringLiteral("Campinas")},
                                         {QStringLiteral("VENDEDOR"), QStringLiteral("CARLOS")},
                                         {QStringLiteral("MEDIDOR"), QStringLiteral("PAULO")}});
}

// Returns the I_VENDAS key, which item() takes to read the row back; order goes into N_VENDAS.
int InstallersFixture::addItem(int order, const QString& description, double qtde, double price, const QString& room,
                               const QString& tipoItem) {
    return addRowWithKey(QStringLiteral("MOVIMENTO1"),
                         {{QStringLiteral("N_VENDAS"), order},
                          {QStringLiteral("TIPO"), QStringLiteral("2")},
                          {QStringLiteral("DATA"), QDate(2026, 3, 2)},
                          {QStringLiteral("DESCRICAO"), description},
                          {QStringLiteral("DESCRICAO1"), QStringLiteral("COLOCAÇÃO")},
                          {QStringLiteral("TIPO_ITEM"), tipoItem},
                          {QStringLiteral("UM"), QStringLiteral("ML")},
                          {QStringLiteral("QTDE"), qtde},
                          {QStringLiteral("PR_CUSTO"), price},
                          {QStringLiteral("AMBIENTE"), room}},
                         QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
}

void InstallersFixture::addExpense(const QString& description, const QString& plcon) {
    addRowWithKey(QStringLiteral("TABDES"), {{QStringLiteral("DESCRI"), description}, {QStringLiteral("PLCON"), plcon}},
                  QStringLiteral("CODIGO"), QStringLiteral("GEN_TABDES_ID"));
}

// A nonzero venda makes a row with SALA and PISO as its texts; zero makes a payment row with
// Pagamento and ACERTO, and VENDA is still written as 0.
void InstallersFixture::addLedgerRow(int installer, const QString& name, const QDate& date, double credi, double debit,
                                     int venda, double metragem) {
    QVariantMap row{{QStringLiteral("VENDA"), venda},
                    {QStringLiteral("CLIENTE"), venda ? QStringLiteral("SALA") : QStringLiteral("Pagamento")},
                    {QStringLiteral("HISTORICO"), venda ? QStringLiteral("PISO") : QStringLiteral("ACERTO")},
                    {QStringLiteral("DATA"), date},
                    {QStringLiteral("CODCOL"), installer},
                    {QStringLiteral("COLOCADOR"), name}};
    // Zero amounts are left out of the insert instead of being written as 0. Negative values are
    // still written.
    if (credi != 0)
        row.insert(QStringLiteral("CREDI"), credi);
    if (debit != 0)
        row.insert(QStringLiteral("DEBIT"), debit);
    if (metragem != 0)
        row.insert(QStringLiteral("METRAGEM"), metragem);
    addRowWithKey(QStringLiteral("COMICOLO"), row, QStringLiteral("CODIGO"), QStringLiteral("GEN_COMICOLO_ID"));
}

QVariantMap InstallersFixture::item(int key) { return committedRow(QStringLiteral("MOVIMENTO1"), QStringLiteral("I_VENDAS"), key); }

QList<QVariantMap> InstallersFixture::ledger() { return allRows(QStringLiteral("COMICOLO")); }

// Credits minus debits over the installer's rows: credits of 100 and a debit of 30 give 70. An
// empty amount counts as 0, and so does an installer without rows.
double InstallersFixture::ledgerBalance(int installer) {
    double balance = 0;
    for (const QVariantMap& row : ledger())
        if (row.value(QStringLiteral("CODCOL")).toInt() == installer)
            balance += row.value(QStringLiteral("CREDI")).toDouble() - row.value(QStringLiteral("DEBIT")).toDouble();
    // Rounding to cents removes binary residue, so tests can compare exactly: 0.1 + 0.2 sums to
    // slightly over 0.3 and comes back as 0.3.
    return std::round(balance * 100) / 100;
}

void InstallersFixture::clickRow(QAbstractItemView* grid, int row, int column) {
    const QModelIndex index = grid->model()->index(row, column);
    // Scroll before asking for the rectangle: visualRect is in viewport coordinates, and a cell
    // out of view would put the click outside the visible area.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(index).center());
    testsupport::settle();
}

void InstallersFixture::doubleClickRow(QAbstractItemView* grid, int row, int column) {
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    // The event goes to the viewport, the child widget that receives an item view's mouse input
    // and whose coordinates visualRect uses.
    testsupport::doubleClick(grid->viewport(), grid->visualRect(index).center());
    testsupport::settle();
}

void InstallersFixture::choose(ui::DbLookupComboBox* box, const QString& text) {
    // Opening comes before the search, so whatever the box does on opening is done when findText
    // runs.
    box->showPopup();   // the list as the user opens it
    box->hidePopup();
    const int row = box->findText(text);
    // A missing text ends only this helper; the calling test carries on unless it checks for the
    // fatal failure.
    ASSERT_GE(row, 0) << text.toStdString();
    box->setCurrentIndex(row);
    // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so it is
    // emitted by hand to reach the slots connected to it.
    emit box->activated(row);
}

} // namespace installerstest
