// The work rows the order printouts read: the rooms of the items and the summary lines per
// product code, built for the logged user only.

#include "../registers/RegisterFixture.h"

#include "orders_products/PrintWorkTables.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/U_DM.h"

#include "support/QStringPrinter.h"

namespace {

class PrintWorkTablesTest : public registerstest::RegisterFixture {
protected:
    // An item of a user's document being edited.
    void item(int user, const QVariant& room, const QString& code, const QString& line, double qtde, double m2, double total,
              const QString& brand = {}) {
        // COD1 is filled through the generator named here, not by the caller. A null room is
        // passed on as it is, which is how the missing room gets into the table.
        addRowWithKey(QStringLiteral("X_MOVITEMP"),
                      {{QStringLiteral("USUARIO"), user}, {QStringLiteral("AMBIENTE"), room}, {QStringLiteral("COD_PRODUTO"), code},
                       {QStringLiteral("LINHA"), line}, {QStringLiteral("QTDE"), qtde}, {QStringLiteral("QTDE_M2"), m2},
                       {QStringLiteral("TOTAL_VISTA"), total}, {QStringLiteral("MARCA"), brand}},
                      QStringLiteral("COD1"), QStringLiteral("GEN_X_MOVITEMP_ID"));
    }
    // Takes the build step as a pointer to member, so one helper serves MontaAmbientes,
    // MontaResumo and MontaLinhas. The commit matters: column() reads through another attachment
    // and would not see uncommitted rows.
    void build(void (orders_products::PrintWorkTables::*step)()) {
        db::Transaction tr(dm->IBDatabase1());
        (orders_products::PrintWorkTables(tr).*step)();
        tr.commit();
    }
    // Gives the first column of the result as text, a null becoming an empty string. The second
    // attachment sees only committed data, and it is declared first so that it outlives the
    // transaction and the statement using it.
    QStringList column(const QString& sql) {
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, sql);
        st.openCursor();
        QStringList out;
        while (st.fetch())
            out << st.value(0).toString();
        return out;
    }
    // Ordering by COD1 instead of by name shows the order in which the rows were put in the table,
    // which is what the tests check. After MontaResumo the same table holds product line codes
    // instead of rooms.
    QStringList rooms(int user) {
        return column(QStringLiteral("SELECT NOME FROM X_AMBIENTE WHERE USUARIO = %1 ORDER BY COD1").arg(user));
    }
};

} // namespace

TEST_F(PrintWorkTablesTest, RoomsInPrintOrderEachOnceAndAMissingRoomBecomesAStar) {
    item(1, QStringLiteral("SALA"), QStringLiteral("10"), QStringLiteral("1"), 1, 1, 10);
    // The null room that must turn into a star.
    item(1, QVariant(), QStringLiteral("10"), QStringLiteral("1"), 1, 1, 10);
    item(1, QStringLiteral("COZINHA"), QStringLiteral("11"), QStringLiteral("1"), 1, 1, 10);
    // Differs from SALA only in case and counts as a room of its own.
    item(1, QStringLiteral("Sala"), QStringLiteral("11"), QStringLiteral("1"), 1, 1, 10);
    item(1, QStringLiteral("SALA"), QStringLiteral("12"), QStringLiteral("2"), 1, 1, 10);
    item(2, QStringLiteral("QUARTO"), QStringLiteral("12"), QStringLiteral("2"), 1, 1, 10);
    // A row the second user had before the build; it must neither vanish nor be joined by that
    // user's QUARTO.
    addRowWithKey(QStringLiteral("X_AMBIENTE"), {{QStringLiteral("USUARIO"), 2}, {QStringLiteral("NOME"), QStringLiteral("DE OUTRO")}},
                  QStringLiteral("COD1"), QStringLiteral("GEN_X_AMBIENTE_ID"));
    for (int run = 0; run < 2; ++run) {   // twice: the same rows
        build(&orders_products::PrintWorkTables::MontaAmbientes);
        // The star sorts before the letters, and SALA before Sala because capitals come first.
        // SALA was entered twice but is listed once.
        EXPECT_EQ(rooms(1), (QStringList{QStringLiteral("*"), QStringLiteral("COZINHA"), QStringLiteral("SALA"), QStringLiteral("Sala")}));
    }
    // The star is written back to the item itself, not only to the room list, and still to one
    // item after two runs.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM X_MOVITEMP WHERE USUARIO = 1 AND AMBIENTE = '*'")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(rooms(2), QStringList{QStringLiteral("DE OUTRO")});
}

TEST_F(PrintWorkTablesTest, OneSummaryLinePerProductCodeAndOnlyTheLinesThatHaveOne) {
    // Only product 10 is registered, so the summary rows of 77 and 78 have a null description.
    addRow(QStringLiteral("PRODUTOS"), {{QStringLiteral("CODIGO"), 10}, {QStringLiteral("DESCRICAO"), QStringLiteral("GRANITO PRETO")}});
    // With the next item this makes one summary row for code 10: quantity 2 + 1 = 3, area 3.5 +
    // 1.25 = 4.75, total 100 + 50.5 = 150.5. Room and brand come from the later item.
    item(1, QStringLiteral("SALA"), QStringLiteral("10"), QStringLiteral("1"), 2, 3.5, 100, QStringLiteral("PRIMEIRA"));
    item(1, QStringLiteral("COZINHA"), QStringLiteral("10"), QStringLiteral("1"), 1, 1.25, 50.5, QStringLiteral("ÚLTIMA"));
    item(1, QStringLiteral("SALA"), QStringLiteral("77"), QStringLiteral("3"), 1, 0, 20);   // a code no longer registered
    item(1, QStringLiteral("SALA"), QStringLiteral("78"), QStringLiteral("5"), 1, 0, 5);    // a line nobody prints
    // Another user's line "2" does not keep this user's row "2".
    addRowWithKey(QStringLiteral("X_MOVITEMP1"), {{QStringLiteral("USUARIO"), 2}, {QStringLiteral("LINHA"), QStringLiteral("2")}},
                  QStringLiteral("COD1"), QStringLiteral("GEN_X_MOVITEMP1_ID"));
    for (int run = 0; run < 2; ++run) {
        build(&orders_products::PrintWorkTables::MontaResumo);
        // Here the names are product lines. The items use 1, 3 and 5: 1 and 3 stay, 2 and 4 go for
        // want of items, and 5 gets no row although its item still has a summary row below.
        EXPECT_EQ(rooms(1), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
        // Description and brand are variants so that a null can be expected; for the description,
        // null and empty are told apart by the isNull check.
        struct Expected { const char* code; QVariant descricao; double qtde, m2, total; const char* room; QVariant brand; };
        const Expected expected[] = {
            {"10", QStringLiteral("GRANITO PRETO"), 3, 4.75, 150.5, "COZINHA", QStringLiteral("ÚLTIMA")},   // sums, and the last item's values
            {"77", QVariant(), 1, 0, 20, "SALA", QString()},
            {"78", QVariant(), 1, 0, 5, "SALA", QString()},
        };
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        // The order by code must match the order of the expected table, since the two are walked
        // side by side.
        db::Statement st(tr, QStringLiteral("SELECT COD_PRODUTO, DESCRICAO, QTDE, QTDE_M2, TOTAL_VISTA, AMBIENTE, MARCA "
                                            "FROM X_MOVITEMP1 WHERE USUARIO = 1 ORDER BY COD_PRODUTO"));
        st.openCursor();
        for (const Expected& e : expected) {
            ASSERT_TRUE(st.fetch());
            EXPECT_EQ(st.value(0).toString(), QString::fromLatin1(e.code));
            EXPECT_EQ(st.value(1).isNull(), e.descricao.isNull()) << e.code;
            EXPECT_EQ(st.value(1).toString(), e.descricao.toString());
            EXPECT_DOUBLE_EQ(st.value(2).toDouble(), e.qtde);
            EXPECT_DOUBLE_EQ(st.value(3).toDouble(), e.m2);
            EXPECT_DOUBLE_EQ(st.value(4).toDouble(), e.total);
            EXPECT_EQ(st.value(5).toString(), QString::fromLatin1(e.room));
            EXPECT_EQ(st.value(6).toString(), e.brand.toString());
        }
        // No fourth row: the second run replaced the rows of the first instead of adding to them.
        EXPECT_FALSE(st.fetch());
    }
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM X_MOVITEMP1 WHERE USUARIO = 2")), QStringList{QStringLiteral("1")});

    // No items: no lines, and none of the four product lines stays.
    t.exec(QStringLiteral("DELETE FROM X_MOVITEMP WHERE USUARIO = 1"));
    build(&orders_products::PrintWorkTables::MontaResumo);
    EXPECT_TRUE(rooms(1).isEmpty());
}

// The slab window's print lines: one per slab or resale item in print order, each service or
// labour item after it folded in, across rooms; a service before any slab starts a line of its own.
TEST_F(PrintWorkTablesTest, SlabPrintLinesFoldServicesAndLabourIntoTheLineBefore) {
    // Unlike item(), this fills the two description columns and N_FABRICANTE, from which the print
    // lines are made. Quantity and area are fixed because the test does not look at them.
    auto described = [this](const QString& room, const QString& code, const QString& line, double total, const QString& descricao,
                            const QString& descricao1, const QString& slab) {
        addRowWithKey(QStringLiteral("X_MOVITEMP"),
                      {{QStringLiteral("USUARIO"), 1}, {QStringLiteral("AMBIENTE"), room}, {QStringLiteral("COD_PRODUTO"), code},
                       {QStringLiteral("LINHA"), line}, {QStringLiteral("QTDE"), 1.0}, {QStringLiteral("QTDE_M2"), 2.0},
                       {QStringLiteral("TOTAL_VISTA"), total}, {QStringLiteral("DESCRICAO"), descricao},
                       {QStringLiteral("DESCRICAO1"), descricao1}, {QStringLiteral("N_FABRICANTE"), slab}},
                      QStringLiteral("COD1"), QStringLiteral("GEN_X_MOVITEMP_ID"));
    };
    // Rooms in print order: "A" first, whose first item is a service.
    described(QStringLiteral("A"), QStringLiteral("30"), QStringLiteral("3"), 10, QStringLiteral("FRETE"), {}, {});
    described(QStringLiteral("A"), QStringLiteral("31"), QStringLiteral("3"), 20, QStringLiteral("CORTE"), QStringLiteral("RETO"), {});
    // Forty letters, a space and thirty more make 71 characters, longer than the 60 that DESCRICAO
    // keeps. The short column therefore ends after 19 of the P's, while HIST_MOD3 holds the whole
    // text with the services added.
    described(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("1"), 500, QString(40, QLatin1Char('G')), QString(30, QLatin1Char('P')),
              QStringLiteral("000000101"));
    // This item and the next are in room B but fold into the slab of room A: 500 + 30 + 40 = 570.
    // The line keeps room A and takes the code 40 and the L1 of the last item folded in.
    described(QStringLiteral("B"), QStringLiteral("32"), QStringLiteral("3"), 30, QStringLiteral("POLIMENTO"), {}, {});
    described(QStringLiteral("B"), QStringLiteral("40"), QStringLiteral("4"), 40, QStringLiteral("COLOCAÇÃO"), {}, QStringLiteral("L1"));
    // A resale item closes the slab's line and opens its own. Its second description is empty, yet
    // the joining space stays, hence "CUBA " with a blank at the end.
    described(QStringLiteral("C"), QStringLiteral("20"), QStringLiteral("2"), 70, QStringLiteral("CUBA"), {}, {});
    item(2, QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("1"), 1, 1, 10);   // another user's item stays out
    build(&orders_products::PrintWorkTables::MontaLinhas);
    const QString slabText = QString(40, QLatin1Char('G')) + QLatin1Char(' ') + QString(30, QLatin1Char('P'));
    // A null in a concatenation makes the whole string null, so the columns that may be empty go
    // through COALESCE. The cast gives the total as a plain whole number.
    EXPECT_EQ(column(QStringLiteral("SELECT COALESCE(DESCRICAO, '') || '|' || COALESCE(HIST_MOD3, '') || '|' || CAST(TOTAL_VISTA AS INTEGER) || '|' || "
                                    "COALESCE(N_FABRICANTE, '') || '|' || COD_PRODUTO || '|' || COALESCE(AMBIENTE, '') "
                                    "FROM X_MOVITEMP2 WHERE USUARIO = 1 ORDER BY COD1")),
              (QStringList{
                  // The service that came first left its codes only; the second filled the opening columns.
                  QStringLiteral("CORTE RETO|CORTE RETO|20||31|A"),
                  slabText.left(60) + QLatin1Char('|') + slabText + QStringLiteral(" - POLIMENTO - COLOCAÇÃO|570|L1|40|A"),
                  QStringLiteral("CUBA |CUBA |70||20|C")}));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM X_MOVITEMP2 WHERE USUARIO = 2")), QStringList{QStringLiteral("0")});
}
