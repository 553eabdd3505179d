// The delivery order window as the shop uses it: a delivery order chosen in the search is shown
// with its items; an exceptional one is corrected in the grid and saved again with every column of
// its items, in one transaction that lands whole or not at all; the others stay read-only.

#include "OperationsFixture.h"

#include "operations/U_Consped_rm.h"
#include "operations/U_Vendas_rm.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// Every column of an item that the window carries through its work rows and back.
const QString kCarried = QStringLiteral(
    "COD_ITEM, TIPO, COND_PGTO, N_FABRICANTE, COD_PRODUTO, DESCRICAO, DESCRICAO1, MARCA, QTDE, QTDE_M2, UM, UN, ICMS, "
    "TOTAL_ICMS, PRECO_UNIT, PRECO_VISTA, PRECO_PRAZO, TOTAL_PRAZO, TOTAL_VISTA, DESCONTO, GL, COMPRIMENTO, LARGURA, "
    "AMBIENTE, MAODEOBRA, GRUPO, COMISSAO_VISTA, COMISSAO_PRAZO, TIPO_ITEM, PR_FRETE, PR_ICMS_D, PR_CUSTO_PRODUCAO, "
    "PR_CUSTO_FIXO, PR_CUSTO_INSUMOS, PR_GANHO_LIQ, PR_CUSTO");

// Figures are derived from `base` so that columns mixed up on the way show in a comparison: with
// 11, the costs from PR_FRETE to PR_CUSTO run from 12 to 18, TOTAL_ICMS is 11.25 and DESCONTO
// 11.5. PRECO_UNIT is the total over 2.345 square metres, about 213.22 for 500. DATA is 1 March,
// unlike the delivery order's 2 May, and CODCLI is missing, so a save that takes both from the
// header can be seen.
QVariantMap item(int base, const QString& descricao, const QString& linha, double total) {
    // Sums made with `b` are doubles even when whole, so the numeric columns get a double and not
    // an int.
    const double b = base;
    return {{QStringLiteral("COD_ITEM"), base},           {QStringLiteral("TIPO"), QStringLiteral("2")},
            {QStringLiteral("DATA"), QDate(2024, 3, 1)},   {QStringLiteral("VENDEDOR"), QStringLiteral("OPERADOR")},
            {QStringLiteral("COND_PGTO"), QStringLiteral("2")}, {QStringLiteral("N_FABRICANTE"), QStringLiteral("FAB-%1").arg(base)},
            {QStringLiteral("COD_PRODUTO"), QString::number(100 + base)}, {QStringLiteral("DESCRICAO"), descricao},
            {QStringLiteral("DESCRICAO1"), QStringLiteral("ACABAMENTO %1").arg(base)}, {QStringLiteral("MARCA"), QStringLiteral("MARCA %1").arg(base)},
            {QStringLiteral("QTDE"), 2.0},                 {QStringLiteral("QTDE_M2"), 2.345},
            {QStringLiteral("UM"), QStringLiteral("M2")},  {QStringLiteral("UN"), QStringLiteral("PC")},
            {QStringLiteral("ICMS"), 12.0},                {QStringLiteral("TOTAL_ICMS"), b + 0.25},
            {QStringLiteral("PRECO_UNIT"), total / 2.345}, {QStringLiteral("PRECO_VISTA"), total},
            {QStringLiteral("PRECO_PRAZO"), total + 20},   {QStringLiteral("TOTAL_PRAZO"), total + 20},
            {QStringLiteral("TOTAL_VISTA"), total},        {QStringLiteral("DESCONTO"), b + 0.5},
            {QStringLiteral("GL"), b + 1.5},               {QStringLiteral("COMPRIMENTO"), 2.345},
            {QStringLiteral("LARGURA"), 1.0},              {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")},
            {QStringLiteral("MAODEOBRA"), b + 30},         {QStringLiteral("GRUPO"), QStringLiteral("GRANITOS")},
            {QStringLiteral("COMISSAO_VISTA"), 3.0},       {QStringLiteral("COMISSAO_PRAZO"), 3.5},
            {QStringLiteral("TIPO_ITEM"), linha},          {QStringLiteral("PR_FRETE"), b + 1},
            {QStringLiteral("PR_ICMS_D"), b + 2},          {QStringLiteral("PR_CUSTO_PRODUCAO"), b + 3},
            {QStringLiteral("PR_CUSTO_FIXO"), b + 4},      {QStringLiteral("PR_CUSTO_INSUMOS"), b + 5},
            {QStringLiteral("PR_GANHO_LIQ"), b + 6},       {QStringLiteral("PR_CUSTO"), b + 7}};
}

// A test stores a delivery order, loads it through the search, edits the window's work rows in the
// grid and saves with BitBtn2. stored() and header() read what is committed, so they show the old
// contents until a save succeeds.
class DeliveryOrderWindow : public operationstest::OperationsFixture {
protected:
    // An exceptional delivery order (FINAL '1') of a stored order with three items.
    int addExceptional(const QString& final = QStringLiteral("1")) {
        // The stored order has one item of its own; the delivery order's three are given apart
        // from it, with totals 500, 300 and 80, 880 in all. Tests count on this order and these
        // totals.
        order = addOrderWithItems({{QStringLiteral("GRANITO"), QStringLiteral("1")}});
        return addDeliveryOrder(order, 1, {{QStringLiteral("FINAL"), final}, {QStringLiteral("ARQUITETO"), QStringLiteral("ARQ UM")}},
                                {item(11, QStringLiteral("GRANITO PRETO"), QStringLiteral("1"), 500),
                                 item(12, QStringLiteral("CUBA INOX"), QStringLiteral("2"), 300),
                                 item(13, QStringLiteral("RODAPÉ"), QStringLiteral("1"), 80)});
    }
    void load(int codigo) {
        // The action just moves the search's list; the row it stands on when the search closes is
        // the one the window loads.
        consultDelivery([codigo](TF_Consped_rm& s) { ASSERT_TRUE(s.Qy_Movimento().locate(QStringLiteral("CODIGO"), codigo)); });
    }
    QStringList stored(int codigo, const QString& columns = kCarried) {
        // Gives one text per item, its columns joined by "|" in the order asked for. Sorting by
        // I_VENDAS, a generated key, gives the items in the order they were written.
        return committedList(QStringLiteral("SELECT %1 FROM MOVENTREGA1 WHERE N_VENDAS = :P1 ORDER BY I_VENDAS").arg(columns), {codigo});
    }
    QVariant header(int codigo, const char* column) {
        return committedValue(QStringLiteral("SELECT %1 FROM MOVENTREGA WHERE CODIGO = %2").arg(QString::fromLatin1(column)).arg(codigo));
    }
    // A cell typed into as a user does: clicked, F2, the text, Enter; the navigator's post keeps it.
    void typeInCell(int row, int column, const QString& text) {
        ui::DbGrid* grid = deliveryWindow().DBGrid1();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, column)).center());
        QTest::keyClick(grid, Qt::Key_F2);
        // F2 opens the cell's editor, which takes the focus. If the focus is still on the grid, no
        // editor opened, and the ASSERT stops before the text goes to the wrong widget.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != grid);
        replaceText(editor, text);
        pressKey(editor, Qt::Key_Return);
        // Enter ends the editing of the cell; the post then puts the row into the work rows, which
        // is where the save takes it from.
        click(deliveryWindow().DBNavigator1()->button(ui::DbNavigator::Post));
    }
    void deleteRow(int row) {
        ui::DbGrid* grid = deliveryWindow().DBGrid1();
        // A click on the row makes it the current one, which the navigator's delete acts on.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
        scripted.messages().expectConfirmation(QStringLiteral("Excluir registro?"), ui::Button::Yes);
        click(deliveryWindow().DBNavigator1()->button(ui::DbNavigator::Delete));
    }
    // Builds the expected text from a stored one by exchanging single values in its first row.
    // Positions count from 0 in kCarried, not in the grid: QTDE is 8 here and column 2 in the
    // grid. Splitting at "|" relies on no value containing that character.
    static QStringList replaced(QStringList row, const QList<QPair<int, QString>>& cells) {
        for (const auto& [column, value] : cells) {
            QStringList parts = row.isEmpty() ? QStringList{} : row.first().split(QLatin1Char('|'));
            parts[column] = value;
            row.first() = parts.join(QLatin1Char('|'));
        }
        return row;
    }

    // The number of the stored order behind the delivery order, set by addExceptional.
    int order = 0;
};

} // namespace

TEST_F(DeliveryOrderWindow, AnExceptionalDeliveryOrderIsCorrectedAndReadBackWithEveryColumn) {
    // Gives the architect lookup a row for the name in the header, so that it has "ARQ UM" to
    // show.
    addRowWithKey(QStringLiteral("ARQUITETO"), {{QStringLiteral("DESCRICAO"), QStringLiteral("ARQ UM")}}, QStringLiteral("CODIGO"),
                  QStringLiteral("GEN_ARQUITETO_ID"));
    const int codigo = addExceptional();
    const QStringList before = stored(codigo);
    TF_Vendas_rm& w = deliveryWindow();
    // Before a delivery order is loaded there is nothing to save or print: one button is hidden,
    // the other disabled.
    EXPECT_FALSE(w.BitBtn2()->isVisible());
    EXPECT_FALSE(w.BitBtn3()->isEnabled());
    load(codigo);
    EXPECT_TRUE(w.BitBtn2()->isVisible());
    EXPECT_TRUE(w.BitBtn2()->isEnabled());
    EXPECT_TRUE(w.DBNavigator1()->isVisible());
    EXPECT_TRUE(w.DBGrid1()->queryModel()->isEditable());
    EXPECT_EQ(w.DBLookupComboBox1()->keyValue().toString(), QStringLiteral("OPERADOR"));
    EXPECT_EQ(w.DBLookupComboBox2()->displayText(), QStringLiteral("ARQ UM"));
    ASSERT_EQ(w.tMovitemp().rowCount(), 3);
    EXPECT_EQ(w.DBGrid1()->queryModel()->text(0, 1), QStringLiteral("GRANITO PRETO"));
    EXPECT_EQ(w.DBGrid1()->queryModel()->text(0, 3), QStringLiteral("2,345"));

    // Typing a quantity or a total makes the window recalculate nothing else: the row expected
    // below differs in QTDE and TOTAL_VISTA alone, and PRECO_VISTA stays at 500.
    typeInCell(0, 2, QStringLiteral("3"));        // QTDE
    typeInCell(0, 5, QStringLiteral("450,00"));   // VL. TOTAL
    deleteRow(2);
    // Nothing of it reaches the delivery order before "&Gravar".
    EXPECT_EQ(stored(codigo), before);
    // Denied after the load, so the delivery order was opened with full rights. It shows once the
    // save has reset the window: the seller box then holds the user, while in the next test,
    // without this denial, it ends up empty.
    denyPositions({76});
    click(w.BitBtn2());

    // Columns: 8 QTDE, 18 TOTAL_VISTA.
    const QStringList expected = replaced({before[0]}, {{8, QStringLiteral("3")}, {18, QStringLiteral("450")}}) + QStringList{before[1]};
    // The third row is absent because deleteRow(2) took it out of the work rows, and the save
    // carries that over to the table.
    EXPECT_EQ(stored(codigo), expected);
    // The items take the delivery order's date, its seller and its customer.
    EXPECT_EQ(stored(codigo, QStringLiteral("DATA, VENDEDOR, CODCLI")),
              QStringList(2, QStringLiteral("2024-05-02T00:00:00.000Z|OPERADOR|%1").arg(customer)));
    // The header's value is the sum of the remaining totals, 450 + 300. The deleted 80 is out, and
    // the new quantity of 3 doesn't multiply anything.
    EXPECT_DOUBLE_EQ(header(codigo, "VALOR").toDouble(), 750);
    EXPECT_EQ(committedList(QStringLiteral("SELECT CODCLI, NOMCLI, VENDEDOR, REP_COM, ARQUITETO, FINAL FROM MOVENTREGA WHERE CODIGO = :P1"), {codigo}),
              QStringList{QStringLiteral("%1|Marmoraria Cliente Bom|OPERADOR|OPERADOR|ARQ UM|1").arg(customer)});

    // The window holds nothing to print or save any more; a user held to his own delivery orders
    // gets himself as the seller.
    EXPECT_EQ(w.Edit1()->text(), QString::number(codigo));
    EXPECT_EQ(w.Edit3()->text(), QString::number(customer));
    // The customer's name is cleared although his number and the delivery order's stay in their
    // boxes.
    EXPECT_TRUE(w.Edit2()->text().isEmpty());
    EXPECT_EQ(w.MaskEdit1()->text(), text::dateToStr(QDate::currentDate()));
    EXPECT_EQ(w.DBLookupComboBox1()->keyValue().toString(), QStringLiteral("OPERADOR"));
    EXPECT_TRUE(w.DBLookupComboBox2()->displayText().isEmpty());
    EXPECT_FALSE(w.BitBtn2()->isEnabled());
    EXPECT_FALSE(w.BitBtn3()->isEnabled());
    // The work rows go too, so none of these items is left over for the next delivery order.
    EXPECT_EQ(workItemCount(), 0);
}

TEST_F(DeliveryOrderWindow, AFailureMidwayInTheSaveLeavesTheDeliveryOrderAsItWas) {
    // Comes before deliveryWindow(), because it replaces the data module and the window has to be
    // made on the new one.
    failInsertsOfDeliveryItemsNamedFalha();
    const int codigo = addExceptional();
    // I_VENDAS is read as well: items deleted and written again with the same contents would have
    // new keys, so equality shows that the rows themselves were left alone.
    const QStringList before = stored(codigo, QStringLiteral("I_VENDAS, ") + kCarried);
    TF_Vendas_rm& w = deliveryWindow();
    load(codigo);
    // The header and the first item are written before the second one fails.
    typeInCell(1, 1, QStringLiteral("FALHA"));
    scripted.messages().expectError(QStringLiteral("Houve erro na Gravação!"));
    click(w.BitBtn2());
    EXPECT_EQ(stored(codigo, QStringLiteral("I_VENDAS, ") + kCarried), before);
    // addDeliveryOrder stores no VALOR, so null means that the header's update was undone together
    // with the items.
    EXPECT_TRUE(header(codigo, "VALOR").isNull());
    // The window still shows it, ready to be corrected and saved.
    EXPECT_EQ(w.tMovitemp().rowCount(), 3);
    EXPECT_TRUE(w.BitBtn2()->isEnabled());
    EXPECT_TRUE(w.BitBtn3()->isEnabled());

    // Nothing is loaded again: the correction is made in the work rows that survived the failed
    // save, and the same button saves them.
    typeInCell(1, 1, QStringLiteral("CUBA DE LOUÇA"));
    click(w.BitBtn2());
    EXPECT_EQ(stored(codigo, QStringLiteral("DESCRICAO")),
              (QStringList{QStringLiteral("GRANITO PRETO"), QStringLiteral("CUBA DE LOUÇA"), QStringLiteral("RODAPÉ")}));
    // All three items count this time, 500 + 300 + 80; the new description changes no total.
    EXPECT_DOUBLE_EQ(header(codigo, "VALOR").toDouble(), 880);
    EXPECT_TRUE(w.DBLookupComboBox1()->keyValue().isNull());   // a user who sees every seller's
}

TEST_F(DeliveryOrderWindow, WhatTheItemsCannotHoldOrNoItemAtAllSavesNothing) {
    const int codigo = addExceptional();
    const QStringList before = stored(codigo);
    TF_Vendas_rm& w = deliveryWindow();
    load(codigo);
    // 12,345,678 is over the limit of less than 10,000,000. The window refuses it with a message
    // naming the item, unlike the failed insert above, which ends in the general error.
    typeInCell(0, 2, QStringLiteral("12345678"));
    scripted.messages().expectMessage(QStringLiteral("No item \"GRANITO PRETO\", a quantidade passa do que o romaneio comporta "
                                                     "(menos de 10.000.000). Corrija o item; nada foi gravado."));
    click(w.BitBtn2());
    EXPECT_EQ(stored(codigo), before);
    EXPECT_TRUE(w.BitBtn2()->isEnabled());

    // From the last row up, because a deletion moves the rows below it one place up. Going from 0,
    // the second step would skip an item and the third would find no row 2.
    for (int row = 2; row >= 0; --row)
        deleteRow(row);
    scripted.messages().expectMessage(QStringLiteral("Não existe nada a ser gravado"));
    click(w.BitBtn2());
    // The deletions emptied the work rows alone; the three stored items are still there after the
    // refused save.
    EXPECT_EQ(stored(codigo), before);
    EXPECT_TRUE(header(codigo, "VALOR").isNull());
}

TEST_F(DeliveryOrderWindow, AnOrdinaryDeliveryOrderIsShownReadOnly) {
    // With a FINAL other than '1' the same delivery order is no longer an exceptional one, so what
    // differs below comes from that column.
    const int codigo = addExceptional(QString());
    TF_Vendas_rm& w = deliveryWindow();
    load(codigo);
    EXPECT_EQ(w.tMovitemp().rowCount(), 3);
    EXPECT_FALSE(w.BitBtn2()->isVisible());
    EXPECT_FALSE(w.DBNavigator1()->isVisible());
    // Editing is shut off at three levels: the grid's model, the grid's edit triggers and the work
    // table itself.
    EXPECT_FALSE(w.DBGrid1()->queryModel()->isEditable());
    EXPECT_EQ(w.DBGrid1()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(w.tMovitemp().isReadOnly());
    // Printing stays possible: the button depends on a delivery order being loaded, not on its
    // being editable.
    EXPECT_TRUE(w.BitBtn3()->isEnabled());
    // The header only shows it.
    for (QWidget* box : std::initializer_list<QWidget*>{w.Edit1(), w.Edit2(), w.Edit3(), w.MaskEdit1(), w.DBLookupComboBox1(),
                                                         w.DBLookupComboBox2()})
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
}

TEST_F(DeliveryOrderWindow, AnUnreadMessageShowsTheMessageButton) {
    TF_Vendas_rm& w = deliveryWindow();
    EXPECT_TRUE(w.Timer1()->isActive());
    EXPECT_EQ(w.SpeedButton1()->toolTip(), QStringLiteral("Calculadora"));
    EXPECT_FALSE(w.SpeedButton2()->isVisible());
    exec(QStringLiteral("INSERT INTO AGENDA_I (CODIGO, ORIGEM, DESTINO, MENSAGEM) VALUES (2, '00002', '00001', 'entregar amanhã')"));
    // Calls the timer's handler directly, so the test doesn't wait for the interval to pass.
    w.Timer1Timer();
    EXPECT_TRUE(w.SpeedButton2()->isVisible());
    // Checked inside the dialog, since the timer is stopped just while the messages are open;
    // after the click returns it has to be running again.
    scripted.modal().expect(QStringLiteral("F_Agenda_IN"), [&](QDialog&) { EXPECT_FALSE(w.Timer1()->isActive()); });
    click(w.SpeedButton2());
    EXPECT_TRUE(w.Timer1()->isActive());
}
