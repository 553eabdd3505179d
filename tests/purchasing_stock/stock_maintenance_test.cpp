// Hand corrections of a product's stock: the balance, the addition gross or net of loss, the
// minimum, the unit and the forecasts, each written to the product's row at once; the list by kind
// and by a part of the description.

#include "StockFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "purchasing_stock/ProductStock.h"
#include "purchasing_stock/U_Estoque.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QApplication>
#include <QLineEdit>
#include <limits>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include "support/PressTwice.h"
#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

class StockMaintenance : public stocktest::StockFixture {
protected:
    void SetUp() override {
        addProduct(1, QStringLiteral("GRANITO PRETO"), QStringLiteral("1"),
                   {{QStringLiteral("SALDO_M2"), 20.0}, {QStringLiteral("PERDA"), 10.0}, {QStringLiteral("PREV15"), 10.0},
                    {QStringLiteral("PREV30"), 0.0}, {QStringLiteral("PREV60"), 5.0}, {QStringLiteral("PREV90"), 0.0},
                    {QStringLiteral("UN"), QStringLiteral("M2")}});
        addProduct(2, QStringLiteral("Cola para granito"), QStringLiteral("2"), {{QStringLiteral("SALDO_M2"), 4.0}});
        addProduct(3, QStringLiteral("MARMORE BRANCO"), QStringLiteral("1"), {{QStringLiteral("SALDO_M2"), 0.0}});
        w = std::make_unique<TF_Estoque>();
        activate(w.get());
    }
    void TearDown() override { w.reset(); }

    double column(int code, const char* name) { return product(code)[QString::fromLatin1(name)].toDouble(); }
    QStringList listed() {
        QStringList names;
        db::Query& q = w->Qy_Produtos();
        for (q.first(); !q.eof(); q.next())
            names << q.fieldByName(QStringLiteral("DESCRICAO")).asString();
        return names;
    }

    std::unique_ptr<TF_Estoque> w;
};

} // namespace

TEST_F(StockMaintenance, OpensOnEveryProductByDescriptionShowingTheFirst) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Manutenção e Acerto de Estoque"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Cola para granito"), QStringLiteral("GRANITO PRETO"),
                                     QStringLiteral("MARMORE BRANCO")}));
    EXPECT_EQ(w->RealEdit1()->text().trimmed(), QStringLiteral("4,00"));
}

TEST_F(StockMaintenance, AdditionsGrossAndNetOfLoss) {
    const struct { bool net; double quantity; double expected; } cases[] = {
        {false, 100, 120}, {true, 100, 110}, {true, 12.5, 31.25}};
    for (const auto& c : cases) {
        t.exec(QStringLiteral("UPDATE PRODUTOS SET SALDO_M2 = 20 WHERE CODIGO = 1"));
        w->Qy_Produtos().locate(QStringLiteral("CODIGO"), 1);
        click(c.net ? w->RadioButton6() : w->RadioButton5());
        replaceText(w->RealEdit3(), QString::number(c.quantity).replace(u'.', u','));
        click(w->BitBtn5());
        EXPECT_NEAR(column(1, "SALDO_M2"), c.expected, 0.005) << c.net << " " << c.quantity;
        EXPECT_DOUBLE_EQ(column(1, "SALPREV"), 0.0);   // the addition leaves the forecast balance
        EXPECT_NEAR(w->Qy_Produtos().fieldByName(QStringLiteral("SALDO_M2")).asFloat(), c.expected, 0.005);
    }
}

// Stock 20; "Adicionar:" 100 and "&Confirma" pressed twice in a row: 120. The box is empty after
// the addition (the focus back in it), so the second press, or any later one on the way to "Saldo
// Atual", adds nothing until a quantity is typed again.
TEST_F(StockMaintenance, AnAdditionPressedTwiceAddsOnce) {
    for (const TwoPresses way : kTwoPresses) {
        SCOPED_TRACE(describe(way));
        t.exec(QStringLiteral("UPDATE PRODUTOS SET SALDO_M2 = 20 WHERE CODIGO = 1"));
        ASSERT_TRUE(w->Qy_Produtos().locate(QStringLiteral("CODIGO"), 1));
        replaceText(w->RealEdit3(), QStringLiteral("100"));
        QSignalSpy pressed(w->BitBtn5(), &QPushButton::clicked);

        // Its letter, which "Saldo Atual"'s "&Confirma" shares, brings the focus to it; Space presses it.
        if (way == TwoPresses::AltLetter) {
            pressAltLetter(w->RealEdit3(), 'c');
            ASSERT_EQ(QApplication::focusWidget(), w->BitBtn5());
        }
        pressTwice(w->BitBtn5(), way == TwoPresses::AltLetter ? TwoPresses::Space : way);
        scripted.verify();

        // Both presses arrived, the second finding the box empty; by Space the addition sent the focus
        // back to "Adicionar:", where the second Space types nothing.
        const bool bySpace = way == TwoPresses::Space || way == TwoPresses::AltLetter;
        EXPECT_EQ(pressed.count(), bySpace ? 1 : 2);
        if (bySpace) {
            EXPECT_EQ(QApplication::focusWidget(), w->RealEdit3());
        }
        EXPECT_DOUBLE_EQ(column(1, "SALDO_M2"), 120.0);
        EXPECT_TRUE(w->RealEdit3()->text().isEmpty());
    }
    // A quantity typed again is added again.
    const double before = column(1, "SALDO_M2");
    replaceText(w->RealEdit3(), QStringLiteral("5"));
    click(w->BitBtn5());
    EXPECT_DOUBLE_EQ(column(1, "SALDO_M2"), before + 5);
}

TEST_F(StockMaintenance, AnAdditionAddsToWhatAnotherWorkstationPostedMeanwhile) {
    w->Qy_Produtos().locate(QStringLiteral("CODIGO"), 1);
    t.exec(QStringLiteral("UPDATE PRODUTOS SET SALDO_M2 = SALDO_M2 - 7 WHERE CODIGO = 1"));   // an order elsewhere
    replaceText(w->RealEdit3(), QStringLiteral("5"));
    click(w->BitBtn5());
    EXPECT_DOUBLE_EQ(column(1, "SALDO_M2"), 18.0);
}

// An addition confirmed by a click, then Enter from "Adicionar:" on towards "Saldo Atual": Enter
// passes "&Confirma" without pressing it, so the stock rises once.
TEST_F(StockMaintenance, EnterFromTheAdditionPassesConfirmaAndAddsNothingMore) {
    w->Qy_Produtos().locate(QStringLiteral("CODIGO"), 1);
    replaceText(w->RealEdit3(), QStringLiteral("100"));
    click(w->BitBtn5());
    ASSERT_DOUBLE_EQ(column(1, "SALDO_M2"), 120.0);
    focus(w->RealEdit3());
    for (int press = 0; press < 6 && QApplication::focusWidget() != w->RealEdit1(); ++press)
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->RealEdit1());   // "Saldo Atual" is reached
    EXPECT_DOUBLE_EQ(column(1, "SALDO_M2"), 120.0);
}

// Enter in the product list moves on to the next control as from the other fields, and a key let
// go in the list shows the product it stands on, as a click does.
TEST_F(StockMaintenance, EnterFromTheListMovesOnAndAKeyLetGoThereShowsTheProduct) {
    const double stockBefore = column(1, "SALDO_M2");
    focus(w->EvDBGrid3D1());
    w->RealEdit1()->clear();
    pressKey(w->EvDBGrid3D1(), Qt::Key_Down);
    EXPECT_FALSE(w->RealEdit1()->text().isEmpty());   // the product shown again
    pressKey(w->EvDBGrid3D1(), Qt::Key_Return);
    QWidget* reached = QApplication::focusWidget();
    EXPECT_NE(reached, w->EvDBGrid3D1());
    EXPECT_TRUE(w->isAncestorOf(reached));
    EXPECT_DOUBLE_EQ(column(1, "SALDO_M2"), stockBefore);
}

TEST_F(StockMaintenance, TheBalanceAndTheForecastsGiveTheForecastBalance) {
    w->Qy_Produtos().locate(QStringLiteral("CODIGO"), 1);
    replaceText(w->RealEdit1(), QStringLiteral("50"));
    click(w->BitBtn1());
    EXPECT_DOUBLE_EQ(column(1, "SALDO_M2"), 50.0);
    EXPECT_DOUBLE_EQ(column(1, "SALPREV"), 65.0);   // 50 + 10 + 0 + 5 + 0, the stored forecasts

    t.exec(QStringLiteral("UPDATE PRODUTOS SET SALDO_M2 = 20 WHERE CODIGO = 1"));
    const char* typed[4] = {"1", "2", "3", "4"};
    for (int i = 0; i < 4; ++i)
        replaceText(w->forecast(i), QString::fromLatin1(typed[i]));
    click(w->BitBtn6());
    const QVariantMap r = product(1);
    EXPECT_DOUBLE_EQ(r[QStringLiteral("SALPREV")].toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(r[QStringLiteral("PREV90")].toDouble(), 4.0);
}

TEST_F(StockMaintenance, MinimumAndUnit) {
    w->Qy_Produtos().locate(QStringLiteral("CODIGO"), 3);
    replaceText(w->RealEdit2(), QStringLiteral("7,5"));
    click(w->BitBtn3());
    replaceText(w->Edit2(), QStringLiteral("PC"));
    click(w->BitBtn4());
    const QVariantMap r = product(3);
    EXPECT_DOUBLE_EQ(r[QStringLiteral("SALDO_MINIMO")].toDouble(), 7.5);
    EXPECT_EQ(r[QStringLiteral("UN")].toString(), QStringLiteral("PC"));
    EXPECT_EQ(w->Qy_Produtos().fieldByName(QStringLiteral("UN")).asString(), QStringLiteral("PC"));
}

TEST_F(StockMaintenance, AValueTheStockColumnsCannotHoldIsRefusedByName) {
    w->Qy_Produtos().locate(QStringLiteral("CODIGO"), 1);
    // Typing stops at the seven digits of SALDO_M2 and SALDO_MINIMO.
    replaceText(w->RealEdit1(), QStringLiteral("123456789"));
    EXPECT_EQ(w->RealEdit1()->text(), QStringLiteral("1234567"));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value;
        QString refusal;
    } cases[] = {
        {nan, QStringLiteral("O valor de Saldo Atual não é um número válido.")},
        {1e308, QStringLiteral("O valor de Saldo Atual é grande demais para o campo (até 7 algarismos antes da vírgula).")},
    };
    for (const auto& c : cases) {
        scripted.messages().expectMessage(c.refusal);
        EXPECT_FALSE(purchasing_stock::productstock::setBalance(DM()->IBDatabase1(), 1, c.value));
        scripted.verify();
        EXPECT_DOUBLE_EQ(column(1, "SALDO_M2"), 20.0);
    }
    w->forecast(2)->SetValue(1e14);
    scripted.messages().expectMessage(
        QStringLiteral("O valor de Prev-60 é grande demais para o campo (até 13 algarismos antes da vírgula)."));
    click(w->BitBtn6());
    EXPECT_DOUBLE_EQ(column(1, "PREV60"), 5.0);
}

TEST_F(StockMaintenance, AProductDeletedElsewhereIsReportedNotWritten) {
    w->Qy_Produtos().locate(QStringLiteral("CODIGO"), 3);
    t.exec(QStringLiteral("DELETE FROM PRODUTOS WHERE CODIGO = 3"));
    replaceText(w->RealEdit1(), QStringLiteral("9"));
    scripted.messages().expectMessage(QStringLiteral("Houve erro na gravação!"));
    click(w->BitBtn1());
}

TEST_F(StockMaintenance, TheSearchKeepsToTheChosenKindWhateverTheCase) {
    click(w->RadioButton1());
    typeText(w->Edit1(), QStringLiteral("gra"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("GRANITO PRETO")});   // not the resale glue
    click(w->RadioButton4());
    EXPECT_TRUE(w->Edit1()->text().isEmpty());
    EXPECT_EQ(listed().size(), 3);
    typeText(w->Edit1(), QStringLiteral("z"));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(saysNothingFound(w.get()));
}
