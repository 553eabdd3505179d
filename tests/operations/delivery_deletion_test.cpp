// Deleting delivery orders: the window lists them as the search does, for every seller, and
// deletes the chosen one with its items in one go; the order it came from keeps its marks.

#include "OperationsFixture.h"

#include "operations/U_Excluped_rm.h"
#include "platform/db/Query.h"
#include "platform/ui/Edit.h"

#include <QPushButton>
#include <QRadioButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// Lets a test compare two views of a deletion: listed() gives what the window shows, count() what
// is committed in the tables.
class DeliveryDeletion : public operationstest::OperationsFixture {
protected:
    // The keys are sorted so that a comparison doesn't depend on the window's own order. A query
    // that isn't open gives an empty list, the same as one without rows.
    static QList<int> listed(TF_Excluped_rm& w) {
        QList<int> codes;
        db::Query& q = w.Qy_Movimento();
        if (!q.isActive())
            return codes;
        // Brings in the rows not fetched yet; without it rowCount() could stop short of the full
        // result.
        q.fetchAll();
        for (int r = 0; r < q.rowCount(); ++r)
            codes << q.valueAt(r, q.fieldByName(QStringLiteral("CODIGO")).index()).toInt();
        std::sort(codes.begin(), codes.end());
        return codes;
    }
    int count(const QString& table, const QString& column, int value) {
        return committedValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(table, column).arg(value)).toInt();
    }
};

} // namespace

// Two delivery orders of one order differ in state, seller and number of items, so deleting the
// wrong one, or the items of both, changes a count checked below.
TEST_F(DeliveryDeletion, TheChosenDeliveryOrderGoesWithItsItemsAndTheOrderKeepsItsMarks) {
    const int order = addOrderWithItems({{QStringLiteral("CUBA INOX"), QStringLiteral("2"), 1, 0, 300, QStringLiteral("G")}});
    // Together with the item's OS 'G' these are the marks read back as "1|1|G" after the deletion.
    exec(QStringLiteral("UPDATE MOVIMENTO SET FINAL = '1', ROMANEIO = '1' WHERE CODIGO = :P1"), {order});
    const QVariantMap one{{QStringLiteral("DESCRICAO"), QStringLiteral("CUBA INOX")}};
    const int kept = addDeliveryOrder(order, 1, {{QStringLiteral("VENDEDOR"), QStringLiteral("BEATRIZ")}}, {one});
    // TIPO '2' puts this one under "Entregue"; `kept` has the default '1' and shows in the list
    // the window opens with.
    const int gone = addDeliveryOrder(order, 2, {{QStringLiteral("TIPO"), QStringLiteral("2")}}, {one, one});
    TF_Excluped_rm w;
    activate(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Exclusão de Ordem de Produção "));
    EXPECT_EQ(listed(w), QList<int>{kept});   // another seller's, to deliver
    click(w.RadioButton(5));   // "Entregue"
    EXPECT_EQ(listed(w), QList<int>{gone});
    // Nobody clicked the row: the items shown already belong to the one delivery order listed.
    EXPECT_EQ(w.Qy_Movimento1().rowCount(), 2);

    // No: nothing goes.
    scripted.messages().expectConfirmation(QStringLiteral("Tem certeza que deseja excluir esta ordem de entrega?"), ui::Button::No);
    click(w.BitBtn1());
    EXPECT_EQ(count(QStringLiteral("MOVENTREGA1"), QStringLiteral("N_VENDAS"), gone), 2);

    scripted.messages().expectConfirmation(QStringLiteral("Tem certeza que deseja excluir esta ordem de entrega?"), ui::Button::Yes);
    click(w.BitBtn1());
    EXPECT_EQ(count(QStringLiteral("MOVENTREGA"), QStringLiteral("CODIGO"), gone), 0);
    EXPECT_EQ(count(QStringLiteral("MOVENTREGA1"), QStringLiteral("N_VENDAS"), gone), 0);
    EXPECT_EQ(count(QStringLiteral("MOVENTREGA1"), QStringLiteral("N_VENDAS"), kept), 1);
    // The last one of the list went: the list and its items are empty.
    EXPECT_TRUE(listed(w).isEmpty());
    EXPECT_EQ(w.Qy_Movimento1().rowCount(), 0);
    EXPECT_EQ(committedList(QStringLiteral("SELECT M.FINAL, M.ROMANEIO, I.OS FROM MOVIMENTO M JOIN MOVIMENTO1 I ON I.N_VENDAS = M.CODIGO "
                                           "WHERE M.CODIGO = :P1"), {order}),
              QStringList{QStringLiteral("1|1|G")});

    // Deleted at another workstation meanwhile.
    click(w.RadioButton(6));
    // The list has to be loaded before this delete, so that it still shows a row the database no
    // longer has. The user is asked first and told afterwards, when the window finds nothing to
    // delete.
    exec(QStringLiteral("DELETE FROM MOVENTREGA WHERE CODIGO = :P1"), {kept});
    scripted.messages().expectConfirmation(QStringLiteral("Tem certeza que deseja excluir esta ordem de entrega?"), ui::Button::Yes);
    scripted.messages().expectMessage(QStringLiteral("Esta ordem de entrega já foi excluída em outra estação."));
    click(w.BitBtn1());
}

TEST_F(DeliveryDeletion, TheNumberSearchMatchesTheKeyAndTheRightIsNeeded) {
    QList<int> codes;
    // Thirteen keys in a row bring in numbers where the digit isn't the first or isn't there at
    // all. From 1 to 13, a search for "1" would find 1, 10, 11, 12 and 13.
    for (int i = 1; i <= 13; ++i)
        codes << addDeliveryOrder(9000 + i, 1, {}, {});
    TF_Excluped_rm w;
    activate(&w);
    click(w.RadioButton(6));
    click(w.RadioButton(2));
    typeText(w.Edit2(), QStringLiteral("1"));
    QList<int> expected;
    // Worked out from the keys really given, so the test holds wherever the generator starts.
    for (int c : codes)
        if (QString::number(c).contains(QLatin1Char('1')))
            expected << c;
    EXPECT_EQ(listed(w), expected);

    // Taken away with the window already open, so the right has to be checked at the click. No
    // confirmation is scripted: the refusal comes in place of the question.
    denyPositions({130});
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
    click(w.BitBtn1());
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM MOVENTREGA")).toInt(), 13);
}

// Each box is searched for anywhere in its column: it takes the column less the two "%", the key
// compared as text included.
TEST_F(DeliveryDeletion, TheSearchBoxesTakeTheLongestTextTheirColumnsCanBeSearchedFor) {
    TF_Excluped_rm w;
    activate(&w);
    click(w.RadioButton(1));
    // Two characters more than the box may keep: 58 and the two "%" make 60.
    typeText(w.Edit1(), QString(60, QLatin1Char('W')));
    EXPECT_EQ(w.Edit1()->text().size(), 58);
    click(w.RadioButton(2));
    // 9 digits and the two "%" make 11, the length of -2147483648, the longest 32-bit integer as
    // text.
    typeText(w.Edit2(), QString(11, QLatin1Char('1')));
    EXPECT_EQ(w.Edit2()->text().size(), 9);
    EXPECT_TRUE(listed(w).isEmpty());
}
