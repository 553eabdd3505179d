// The delivery order search as the shop uses it: a manifest posted in the order window is found,
// confirmed delivered (the order then shows as delivered in the order search) and taken back; the
// lists by state, name, number and period, for a user who sees every seller and one who does not.

#include "OperationsFixture.h"

#include "operations/U_Consped_rm.h"
#include "operations/U_Vendas_rm.h"
#include "order_printing/U_Consped.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

const QString kInstallation = QStringLiteral("Possui colocação a ser executada...");
const QString kReverse = QStringLiteral("Já foi informado baixado esta ordem de entrega, deseja estorná-la?");

class DeliverySearch : public operationstest::OperationsFixture {
protected:
    static QList<int> listed(TF_Consped_rm& s) {
        QList<int> codes;
        db::Query& q = s.Qy_Movimento();
        if (!q.isActive())
            return codes;
        q.fetchAll();
        const int col = q.fieldByName(QStringLiteral("CODIGO")).index();
        for (int r = 0; r < q.rowCount(); ++r)
            codes << q.valueAt(r, col).toInt();
        std::sort(codes.begin(), codes.end());
        return codes;
    }
    static int current(TF_Consped_rm& s) {
        return s.Qy_Movimento().isActive() && !s.Qy_Movimento().isEmpty()
                   ? static_cast<int>(s.Qy_Movimento().fieldByName(QStringLiteral("CODIGO")).asInteger())
                   : 0;
    }
    // The panel of the context menu, the day typed, "&Confirma".
    static void confirmOn(TF_Consped_rm& s, const QString& day) {
        s.InformaraDatadaEntrega1()->trigger();
        EXPECT_TRUE(s.Panel1()->isVisible());
        EXPECT_EQ(s.MaskEdit3()->text(), text::dateToStr(QDate::currentDate()));
        replaceText(s.MaskEdit3(), day);
        click(s.BitBtn2());
    }
    static void standOn(TF_Consped_rm& s, int codigo) {
        ASSERT_TRUE(s.Qy_Movimento().locate(QStringLiteral("CODIGO"), codigo));
    }
    // The orders the quote and order search lists under a delivery state (10 "A Entregar", 11 "Entregues").
    QList<int> orderSearchLists(int radio) {
        TF_Consped search;
        activate(&search);
        click(search.RadioButton(radio));
        QList<int> codes;
        db::Query& q = search.Qy_Movimento();
        q.fetchAll();
        for (int r = 0; r < q.rowCount(); ++r)
            codes << q.valueAt(r, q.fieldByName(QStringLiteral("CODIGO")).index()).toInt();
        return codes;
    }
    // "TIPO|DT_ENTREGA", the date as dd/mm/yyyy or "-".
    QString deliveryState(int codigo) {
        const QVariant day = committedValue(QStringLiteral("SELECT DT_ENTREGA FROM MOVENTREGA WHERE CODIGO = %1").arg(codigo));
        return committedValue(QStringLiteral("SELECT TIPO FROM MOVENTREGA WHERE CODIGO = %1").arg(codigo)).toString() +
               QLatin1Char('|') + (day.isNull() ? QStringLiteral("-") : text::dateToStr(day.toDate()));
    }
    QString delivered(int order) {
        return committedValue(QStringLiteral("SELECT COALESCE(ROMANEIO, '-') FROM MOVIMENTO WHERE CODIGO = %1").arg(order)).toString();
    }
};

} // namespace

TEST_F(DeliverySearch, AManifestOfTheOrderWindowIsFoundConfirmedDeliveredAndTakenBack) {
    setParam(QStringLiteral("ENTREGA"), QStringLiteral("1"));   // every item but labour goes out
    const int order = addOrderWithItems({{QStringLiteral("GRANITO PRETO"), QStringLiteral("1"), 1, 2.5, 500},
                                         {QStringLiteral("CUBA INOX"), QStringLiteral("2"), 2, 0, 300},
                                         {QStringLiteral("INSTALAÇÃO"), QStringLiteral("4"), 1, 0, 100}});
    const int manifest = manifestFromOrderWindow(order);
    ASSERT_GT(manifest, 0);
    // The record as the order window writes it: to deliver, first of its order, not yet saved here,
    // with the order's R.T. total.
    EXPECT_EQ(committedList(QStringLiteral("SELECT TIPO, CT_ENTREGA, SEQUENCIA, ORC_ORIGEM, COALESCE(FINAL, '-'), "
                                           "COALESCE(CAST(VALOR AS VARCHAR(20)), '-'), COMISSAO_ARQ, USUARIO "
                                           "FROM MOVENTREGA WHERE CODIGO = :P1"),
                            {manifest}),
              QStringList{QStringLiteral("1|0|1|%1/1|-|-|12.5|OPERADOR").arg(order)});
    EXPECT_EQ(committedValue(QStringLiteral("SELECT FINAL FROM MOVIMENTO WHERE CODIGO = %1").arg(order)).toString(), QStringLiteral("1"));
    EXPECT_TRUE(orderSearchLists(10).contains(order));

    consultDelivery([&](TF_Consped_rm& s) {
        EXPECT_EQ(listed(s), QList<int>{manifest});
        EXPECT_EQ(s.Qy_Movimento().fieldByName(QStringLiteral("ORC_ORIGEM")).asString(), QStringLiteral("%1/1").arg(order));
        EXPECT_EQ(s.Qy_Movimento1().rowCount(), 2);   // the installation is not delivered
        // The order still has its installation to carry out: said once the delivery is saved.
        scripted.messages().expectMessage(kInstallation);
        confirmOn(s, QStringLiteral("15052024"));
        EXPECT_FALSE(s.Panel1()->isVisible());
        EXPECT_EQ(deliveryState(manifest), QStringLiteral("2|15/05/2024"));
        EXPECT_EQ(delivered(order), QStringLiteral("1"));
        EXPECT_TRUE(listed(s).isEmpty());   // back on the delivery orders still to deliver
        click(s.RadioButton(5));   // "Entregues"
        EXPECT_EQ(listed(s), QList<int>{manifest});
    });
    EXPECT_TRUE(orderSearchLists(11).contains(order));
    EXPECT_FALSE(orderSearchLists(10).contains(order));

    // Taken back: to deliver again, and the order no longer delivered.
    consultDelivery([&](TF_Consped_rm& s) {
        click(s.RadioButton(5));
        standOn(s, manifest);
        scripted.messages().expectConfirmation(kReverse, ui::Button::Yes);
        confirmOn(s, QStringLiteral("16052024"));
        EXPECT_EQ(listed(s), QList<int>{manifest});
        EXPECT_TRUE(s.RadioButton(5)->isChecked());   // the state chosen stays; the list is of those to deliver
    });
    EXPECT_EQ(deliveryState(manifest), QStringLiteral("1|-"));
    EXPECT_EQ(delivered(order), QStringLiteral("-"));
    EXPECT_FALSE(orderSearchLists(11).contains(order));
    EXPECT_TRUE(orderSearchLists(10).contains(order));
}

TEST_F(DeliverySearch, TheOrderIsDeliveredWithItsLastDeliveryOrderAndStaysSoWhileOneIsDelivered) {
    const int order = addOrderWithItems({{QStringLiteral("GRANITO PRETO"), QStringLiteral("1"), 1, 2, 400},
                                         {QStringLiteral("CUBA INOX"), QStringLiteral("2"), 1, 0, 300}});
    const int first = manifestFromOrderWindow(order, {0});
    // The first delivery: part of the order, which is not delivered in full.
    consultDelivery([&](TF_Consped_rm& s) {
        standOn(s, first);
        confirmOn(s, QStringLiteral("10052024"));
    });
    EXPECT_EQ(delivered(order), QStringLiteral("-"));
    const int second = manifestFromOrderWindow(order, {1});
    struct Step { int codigo; bool reverse; QString romaneio; };
    const Step steps[] = {
        {second, false, QStringLiteral("1")},   // the rest went out: delivered in full
        {second, true, QStringLiteral("1")},    // the first delivery order is still delivered
        {first, true, QStringLiteral("-")},     // none delivered any more
        {first, false, QStringLiteral("1")},    // a delivery of an order whose items all went out
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.codigo);
        consultDelivery([&](TF_Consped_rm& s) {
            click(s.RadioButton(6));   // "Todos"
            standOn(s, step.codigo);
            if (step.reverse)
                scripted.messages().expectConfirmation(kReverse, ui::Button::Yes);
            confirmOn(s, QStringLiteral("20052024"));
        });
        EXPECT_EQ(delivered(order), step.romaneio);
    }
    EXPECT_EQ(committedList(QStringLiteral("SELECT SEQUENCIA, TIPO FROM MOVENTREGA WHERE N_VENDA = :P1 ORDER BY SEQUENCIA"), {order}),
              (QStringList{QStringLiteral("1|2"), QStringLiteral("2|1")}));

    // Answering no to the question changes nothing.
    consultDelivery([&](TF_Consped_rm& s) {
        click(s.RadioButton(5));
        standOn(s, first);
        scripted.messages().expectConfirmation(kReverse, ui::Button::No);
        confirmOn(s, QStringLiteral("21052024"));
    });
    EXPECT_EQ(deliveryState(first), QStringLiteral("2|20/05/2024"));
}

TEST_F(DeliverySearch, ADayThatIsNoDateOrADeliveryChangedElsewhereSavesNothing) {
    const int order = addOrderWithItems({{QStringLiteral("CUBA INOX"), QStringLiteral("2"), 1, 0, 300}});
    const int codigo = addDeliveryOrder(order, 1, {}, {{{QStringLiteral("DESCRICAO"), QStringLiteral("CUBA INOX")}}});
    consultDelivery([&](TF_Consped_rm& s) {
        standOn(s, codigo);
        scripted.messages().expectError(QStringLiteral("'31/02/2024' não é uma data válida"));
        confirmOn(s, QStringLiteral("31022024"));
        EXPECT_TRUE(s.Panel1()->isVisible());   // open for the day to be corrected
        EXPECT_EQ(deliveryState(codigo), QStringLiteral("1|-"));

        // Another workstation confirmed it while this list showed it still to deliver.
        exec(QStringLiteral("UPDATE MOVENTREGA SET TIPO = '2', DT_ENTREGA = '2024-05-01' WHERE CODIGO = :P1"), {codigo});
        standOn(s, codigo);
        scripted.messages().expectMessage(QStringLiteral("Esta ordem de entrega já foi baixada ou excluída em outra estação."));
        confirmOn(s, QStringLiteral("02052024"));
    });
    EXPECT_EQ(deliveryState(codigo), QStringLiteral("2|01/05/2024"));
}

TEST_F(DeliverySearch, ListsByStateNameNumberAndPeriod) {
    const int order = addOrderWithItems({{QStringLiteral("CUBA INOX"), QStringLiteral("2"), 1, 0, 300}});
    const int a = addDeliveryOrder(order, 1, {{QStringLiteral("DATA"), QDate(2024, 5, 1)}, {QStringLiteral("VALOR"), 300.0}}, {});
    const int b = addDeliveryOrder(order, 2, {{QStringLiteral("DATA"), QDate(2024, 5, 10)}, {QStringLiteral("TIPO"), QStringLiteral("2")}}, {});
    const int c = addDeliveryOrder(9999, 1, {{QStringLiteral("DATA"), QDate(2024, 6, 1)}, {QStringLiteral("NOMCLI"), QStringLiteral("JOÃO D'ÁVILA")},
                                             {QStringLiteral("VALOR"), 50.0}}, {});
    consultDelivery([&](TF_Consped_rm& s) {
        EXPECT_EQ(listed(s), (QList<int>{a, c}));
        EXPECT_EQ(current(s), c);   // on the last one
        click(s.RadioButton(6));
        EXPECT_EQ(listed(s), (QList<int>{a, b, c}));
        click(s.RadioButton(5));
        EXPECT_EQ(listed(s), (QList<int>{b}));

        struct Case { int key; int state; QString typed; QList<int> codes; };
        const Case cases[] = {
            {1, 4, QStringLiteral("cliente"), {a}},
            {1, 6, QStringLiteral("cliente"), {a}},             // "Todos": only those saved with a value
            {1, 6, QStringLiteral("joão d'á"), {c}},            // a quote in a name is only a name
            {2, 6, QStringLiteral("%1/").arg(order), {a}},      // the number users see
            {2, 5, QStringLiteral("/2"), {b}},
        };
        for (const Case& k : cases) {
            click(s.RadioButton(k.state));
            click(s.RadioButton(k.key));
            ui::Edit* box = k.key == 1 ? s.Edit1() : s.Edit2();
            box->clear();
            typeText(box, k.typed);
            EXPECT_EQ(listed(s), k.codes) << k.typed.toStdString() << " state " << k.state;
        }

        click(s.RadioButton(6));
        click(s.RadioButton(3));
        EXPECT_FALSE(s.Edit1()->isEnabled());
        EXPECT_TRUE(s.MaskEdit1()->isEnabled());
        replaceText(s.MaskEdit1(), QStringLiteral("01052024"));
        replaceText(s.MaskEdit2(), QStringLiteral("10052024"));
        focus(s.DBGrid1());
        EXPECT_EQ(listed(s), (QList<int>{a, b}));   // both ends in, whatever the value
        EXPECT_EQ(current(s), a);                   // on the first one
        replaceText(s.MaskEdit2(), QStringLiteral("99"));
        scripted.messages().expectMessage(QStringLiteral("Período inválido: informe as duas datas como dd/mm/aaaa."));
        focus(s.DBGrid1());
    });
}

// A user without right 76 starts with nothing and lists his own by state, but finds any delivery
// order by name, number or period, to record its delivery.
TEST_F(DeliverySearch, AUserWhoListsOnlyHisOwnByStateFindsEveryDeliveryOrderBySearchAndRecordsIt) {
    const int order = addOrderWithItems({{QStringLiteral("CUBA INOX"), QStringLiteral("2"), 1, 0, 300}});
    const int own = addDeliveryOrder(order, 1, {{QStringLiteral("VALOR"), 10.0}}, {});
    const QVariantMap beatriz{{QStringLiteral("VENDEDOR"), QStringLiteral("BEATRIZ")}, {QStringLiteral("VALOR"), 10.0}};
    const int others = addDeliveryOrder(order, 2, beatriz, {});
    const int third = addDeliveryOrder(order, 3, beatriz, {});
    denyPositions({76});
    consultDelivery([&](TF_Consped_rm& s) {
        EXPECT_TRUE(listed(s).isEmpty());
        // "&Retornar" with nothing listed keeps the search open.
        scripted.messages().expectMessage(QStringLiteral("É Necessario Ter Pelo Menos um Item Selecionado..."));
        click(s.BitBtn1());
        EXPECT_TRUE(s.isVisible());
        for (int state : {4, 6}) {
            click(s.RadioButton(state));
            EXPECT_EQ(listed(s), QList<int>{own}) << "state " << state;
        }
        click(s.RadioButton(1));
        typeText(s.Edit1(), QStringLiteral("cliente"));
        EXPECT_EQ(listed(s), (QList<int>{own, others, third}));
        click(s.RadioButton(2));
        typeText(s.Edit2(), QStringLiteral("/2"));
        EXPECT_EQ(listed(s), QList<int>{others});
        click(s.RadioButton(3));
        replaceText(s.MaskEdit1(), QStringLiteral("01012024"));
        replaceText(s.MaskEdit2(), QStringLiteral("31122024"));
        focus(s.DBGrid1());
        EXPECT_EQ(listed(s), (QList<int>{own, others, third}));

        // The one found is recorded delivered; the list then shows every one still to deliver.
        standOn(s, others);
        confirmOn(s, QStringLiteral("15052024"));
        EXPECT_EQ(deliveryState(others), QStringLiteral("2|15/05/2024"));
        EXPECT_EQ(listed(s), (QList<int>{own, third}));
        click(s.RadioButton(5));
        EXPECT_TRUE(listed(s).isEmpty()) << "his own delivered ones";
    });
}

TEST_F(DeliverySearch, ClosingHandsOverTheRowTheListStandsOnOrNothing) {
    const int order = addOrderWithItems({{QStringLiteral("CUBA INOX"), QStringLiteral("2"), 1, 0, 300}});
    const int codigo = addDeliveryOrder(order, 1, {{QStringLiteral("ARQUITETO"), QStringLiteral("ARQ UM")}},
                                        {{{QStringLiteral("DESCRICAO"), QStringLiteral("CUBA INOX")}, {QStringLiteral("QTDE"), 2}}});
    denyPositions({76});
    // Nothing listed when it closes: the window stays empty.
    consultDelivery();
    TF_Vendas_rm& w = deliveryWindow();
    EXPECT_TRUE(w.Edit1()->text().isEmpty());
    EXPECT_FALSE(w.BitBtn3()->isEnabled());
    EXPECT_EQ(w.tMovitemp().rowCount(), 0);

    // Its close box with a row listed loads that row.
    grantAll();
    consultDelivery();
    EXPECT_EQ(w.Edit1()->text(), QString::number(codigo));
    EXPECT_EQ(w.Edit2()->text(), QStringLiteral("Marmoraria Cliente Bom"));
    EXPECT_EQ(w.MaskEdit1()->text(), QStringLiteral("02/05/2024"));
    EXPECT_TRUE(w.BitBtn3()->isEnabled());
    EXPECT_EQ(w.tMovitemp().rowCount(), 1);
}

// Each box is searched for anywhere in its column: it takes the column less the two "%".
TEST_F(DeliverySearch, TheSearchBoxesTakeTheLongestTextTheirColumnsCanBeSearchedFor) {
    consultDelivery([&](TF_Consped_rm& s) {
        click(s.RadioButton(1));
        typeText(s.Edit1(), QString(60, QLatin1Char('W')));
        EXPECT_EQ(s.Edit1()->text().size(), 58);
        click(s.RadioButton(2));
        typeText(s.Edit2(), QString(10, QLatin1Char('1')));
        EXPECT_EQ(s.Edit2()->text().size(), 8);
        EXPECT_TRUE(listed(s).isEmpty());
    });
}
