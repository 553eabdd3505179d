// Where received cheques go: destination, write-off and its reversal, compensation, the checking
// list and the query with its listing, driven as a user drives the windows.

#include "../accounts_payables/CashFixture.h"
#include "GridClicks.h"

#include "accounts_payables/U_Bpagar.h"
#include "accounts_payables/U_Bpagar01.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "receivables/ChequeWindowParts.h"
#include "receivables/U_Baixach.h"
#include "receivables/U_Consch.h"
#include "receivables/U_Destch.h"
#include "support/PressTwice.h"
#include "support/ReportTexts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;
namespace chq = ::receivables::cheques;

namespace receivablestest {
namespace {

// Read when each case runs: a run that goes past midnight gets the day the windows write.
QDate lifeDay() { return QDate::currentDate(); }

// Common ground for the cheque windows: cheques are inserted straight into CHEQUES, each test
// opens the window it needs, and the outcome is read from the committed row and not from the
// screen.
class ChequeLifeWindows : public cashtest::CashFixture {
protected:
    // The entry date goes to DATA and the due date to DTVEN; most period tests depend on telling
    // the two apart. BX, DTBX, PRED and DESTINO are not set unless the caller passes them.
    int addCheque(const QString& documento, double valor, const QDate& entry, const QDate& due,
                  const QVariantMap& more = {}) {
        QVariantMap row{{QStringLiteral("CLIENTE"), 7},
                        {QStringLiteral("EMITENTE"), QStringLiteral("CONSTRUTORA ALFA")},
                        {QStringLiteral("DATA"), entry},
                        {QStringLiteral("DTVEN"), due},
                        {QStringLiteral("VALOR"), valor},
                        {QStringLiteral("DOCUMENTO"), documento}};
        // Inserting one map into another replaces equal keys, so the caller can override a default
        // such as EMITENTE as well as add columns.
        row.insert(more);
        return addRowWithKey(QStringLiteral("CHEQUES"), row, QStringLiteral("CODIGO"), QStringLiteral("GEN_CHEQUES_ID"));
    }
    QVariantMap cheque(int code) { return committedRow(QStringLiteral("CHEQUES"), QStringLiteral("CODIGO"), code); }
    // The preview is modal, so its handler is registered before the click and copies the document
    // out while the dialog is still there. A dialog of another type makes the cast throw.
    report::Document printed(QPushButton* button) {
        report::Document doc;
        scripted.modal().expect(QStringLiteral("ReportPreview"),
                                [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
        click(button);
        return doc;
    }
};

// ---- destination and write-off

class Destination : public ChequeLifeWindows {
protected:
    // The cheques are committed before the window opens, so its first list already holds them: a
    // is due today and b in ten days, both entered five days ago.
    void SetUp() override {
        a = addCheque(QStringLiteral("000100"), 100, lifeDay().addDays(-5), lifeDay());
        b = addCheque(QStringLiteral("000200"), 200, lifeDay().addDays(-5), lifeDay().addDays(10));
        w = std::make_unique<TF_Destch>();
        activate(w.get());
    }
    void TearDown() override { w.reset(); }
    void select(int code) { clickRow(w->DBGrid1(), w->Qy_Cheques(), QStringLiteral("CODIGO"), code); }
    // The text is recorded when the box loses the focus, so the move to EdCheque is part of the
    // action.
    void typeDestination(const QString& text) {
        replaceText(w->EdDestino(), text);
        focus(w->EdCheque());
    }
    int a = 0, b = 0;
    std::unique_ptr<TF_Destch> w;
};

// Follows one cheque through its whole course; each step starts from the state the one before it
// left, so the order of the blocks matters.
TEST_F(Destination, AChequeWrittenOffAndReversedKeepsItsDestinationAndEachStepIsLogged) {
    EXPECT_EQ(listedKeys(w->DBGrid1(), w->Qy_Cheques()), (QList<int>{a, b}));
    select(a);
    typeDestination(QStringLiteral("DEPOSITADO NO ITAU"));
    EXPECT_EQ(cheque(a).value(QStringLiteral("DESTINO")).toString(), QStringLiteral("DEPOSITADO NO ITAU"));
    EXPECT_TRUE(todaysLog().contains(QStringLiteral(" - INFORMAR O DESTINO DO CHEQUE N° 000100- DATA = ") + text::dateToStr(lifeDay())
                                     + QStringLiteral(" - EMITENTE = CONSTRUTORA ALFA - VALOR = 100,00")));

    // Yesterday is typed so that DTBX shows whether the window took the date from the box or
    // simply used today.
    replaceText(w->MaskEdit3(), text::dateToStr(lifeDay().addDays(-1)));
    click(w->BtBaixa());
    QVariantMap c = cheque(a);
    EXPECT_EQ(c.value(QStringLiteral("BX")).toString(), QStringLiteral("1"));
    EXPECT_EQ(c.value(QStringLiteral("DTBX")).toDate(), lifeDay().addDays(-1));
    EXPECT_TRUE(todaysLog().contains(QStringLiteral(" - BAIXA DO CHEQUE N° 000100- DATA = ")));

    // Each answer is queued before its click. No must leave BX at '1', which is what lets the same
    // question come up again for the Yes.
    scripted.messages().expectConfirmation(QStringLiteral("Cheque Baixado, Confirma Extorno?"), Button::No);
    click(w->BtBaixa());
    EXPECT_EQ(cheque(a).value(QStringLiteral("BX")).toString(), QStringLiteral("1"));
    scripted.messages().expectConfirmation(QStringLiteral("Cheque Baixado, Confirma Extorno?"), Button::Yes);
    click(w->BtBaixa());
    c = cheque(a);
    EXPECT_TRUE(c.value(QStringLiteral("BX")).isNull());
    EXPECT_TRUE(c.value(QStringLiteral("DTBX")).isNull());
    EXPECT_EQ(c.value(QStringLiteral("DESTINO")).toString(), QStringLiteral("DEPOSITADO NO ITAU"));
    EXPECT_TRUE(todaysLog().contains(QStringLiteral(" - EXTORNO DE BAIXA DO CHEQUE N° 000100- DATA = ")));

    // An empty destination records nothing; the same text again is recorded and logged again.
    const QString before = todaysLog();
    // The box needs the focus before it is cleared, or there would be no leaving it and the check
    // would pass without testing anything.
    focus(w->EdDestino());
    w->EdDestino()->clear();
    focus(w->EdCheque());
    EXPECT_EQ(todaysLog(), before);
    EXPECT_EQ(cheque(a).value(QStringLiteral("DESTINO")).toString(), QStringLiteral("DEPOSITADO NO ITAU"));
    typeDestination(QStringLiteral("DEPOSITADO NO ITAU"));
    // Two entries: the first typing and this one. The emptied box in between added none.
    EXPECT_EQ(todaysLog().count(QStringLiteral("INFORMAR O DESTINO DO CHEQUE N° 000100")), 2);
}

// "Baixa" pressed twice in a row on a cheque, each way a clerk does it: the second press offers the
// reversal of the write-off the first made, with No as its default, so an Enter on the question
// undoes nothing. The same for the compensation window's "&Confirma".
TEST_F(Destination, APressTwiceWritesOffOnceAndTheReversalQuestionDefaultsToNo) {
    const QString question = QStringLiteral("Cheque Baixado, Confirma Extorno?");
    // Looks through the recorded questions and keeps the last match, so the latest round decides.
    // None comes back if the question was never asked, and the comparison with No then fails.
    auto defaultOf = [this, &question] {
        ui::Button answer = ui::Button::None;
        for (const ui::MessageRequest& r : scripted.messages().requests())
            if (r.text == question)
                answer = r.defaultButton;
        return answer;
    };
    int k = 0;
    for (const TwoPresses way : {TwoPresses::Clicks, TwoPresses::DoubleClick, TwoPresses::Space}) {
        SCOPED_TRACE(describe(way));
        // Each way of pressing gets its own cheque, 000901 to 000903, so no round starts from one
        // already written off.
        const int code = addCheque(QStringLiteral("00090%1").arg(++k), 50, lifeDay().addDays(-1), lifeDay());
        // The cheque was added after the window read its list, so without reading it again the row
        // could not be clicked.
        w->Qy_Cheques().reopen();
        select(code);
        // One question is expected for two presses: the first press writes off without asking, the
        // second finds the cheque written off and asks.
        scripted.messages().expectConfirmation(question, Button::No);   // Enter: the default answer
        pressTwice(w->BtBaixa(), way);
        EXPECT_EQ(defaultOf(), Button::No);
        scripted.verify();
        EXPECT_EQ(cheque(code).value(QStringLiteral("BX")).toString(), QStringLiteral("1"));
    }

    // Added before the compensation window opens, so no reopening is needed here. That window
    // marks PRED where the other marks BX.
    const int compensated = addCheque(QStringLiteral("000999"), 70, lifeDay(), lifeDay());
    auto c = std::make_unique<TF_Baixach>();
    activate(c.get());
    clickRow(c->DBGrid1(), c->Qy_Cheques(), QStringLiteral("CODIGO"), compensated);
    scripted.messages().expectConfirmation(question, Button::No);
    pressTwice(c->BtConfirma(), TwoPresses::Clicks);
    EXPECT_EQ(defaultOf(), Button::No);
    scripted.verify();
    EXPECT_EQ(cheque(compensated).value(QStringLiteral("PRED")).toString(), QStringLiteral("1"));
}

// The window acts on the row as it was read. Each of the first two parts changes the cheque behind
// its back between the reading and the action, and expects a message, the other side's values kept
// and nothing of its own written.
TEST_F(Destination, AChequeHandedOnElsewhereMeanwhileIsReportedAndNotOverwritten) {
    select(b);
    // A settlement at another workstation hands it to a supplier after the list was read.
    t.exec(QStringLiteral("update CHEQUES set BX = '1', DESTINO = 'PEDREIRA SUL' where CODIGO = %1").arg(b));
    // The message is a template completed with the cheque's DOCUMENTO, not with its key.
    scripted.messages().expectMessage(chq::chequeChanged.arg(QStringLiteral("000200")));
    click(w->BtBaixa());
    scripted.verify();
    EXPECT_EQ(cheque(b).value(QStringLiteral("DESTINO")).toString(), QStringLiteral("PEDREIRA SUL"));
    // The outside update set BX and DESTINO but no date, so a date in DTBX could only have come
    // from this window.
    EXPECT_TRUE(cheque(b).value(QStringLiteral("DTBX")).isNull());
    EXPECT_FALSE(todaysLog().contains(QStringLiteral("BAIXA DO CHEQUE N° 000200")));

    // The list read again, a destination typed over a cheque changed since is refused the same way.
    select(a);
    // Made after the row was selected, so the list still holds the cheque without this
    // destination.
    t.exec(QStringLiteral("update CHEQUES set DESTINO = 'OUTRO' where CODIGO = %1").arg(a));
    scripted.messages().expectMessage(chq::chequeChanged.arg(QStringLiteral("000100")));
    typeDestination(QStringLiteral("COFRE"));
    scripted.verify();
    EXPECT_EQ(cheque(a).value(QStringLiteral("DESTINO")).toString(), QStringLiteral("OUTRO"));

    // A cheque picked by a settlement ('X') is offered the reversal.
    t.exec(QStringLiteral("update CHEQUES set BX = 'X' where CODIGO = %1").arg(a));
    // Here the list is read again on purpose: with the 'X' already in it the cheque counts as
    // unchanged, and the press leads to the reversal question instead of the refusal.
    w->Qy_Cheques().reopen();
    select(a);
    scripted.messages().expectConfirmation(QStringLiteral("Cheque Baixado, Confirma Extorno?"), Button::Yes);
    click(w->BtBaixa());
    EXPECT_TRUE(cheque(a).value(QStringLiteral("BX")).isNull());
}

// The third cheque is entered yesterday and due in eleven days, one day past the first period.
// That period runs from today to the tenth day, so a and b sit exactly on its two ends and show
// that both are included.
TEST_F(Destination, PeriodsTakeTheLastDayAndTheIssuerAndNumberSearchesFindTheirCheques) {
    const int c = addCheque(QStringLiteral("000300"), 300, lifeDay().addDays(-1), lifeDay().addDays(11), {{QStringLiteral("EMITENTE"), QStringLiteral("JOSÉ D'ÁVILA")}});
    replaceText(w->MaskEdit1(), text::dateToStr(lifeDay()));
    replaceText(w->MaskEdit2(), text::dateToStr(lifeDay().addDays(10)));
    focus(w->EdDestino());
    EXPECT_EQ(listedKeys(w->DBGrid1(), w->Qy_Cheques()), (QList<int>{a, b}));   // due from today to the tenth day
    // The same two date boxes now filter on the entry date. a and b were entered five days ago, so
    // a period of yesterday alone leaves c.
    click(w->RbLancamento());
    replaceText(w->MaskEdit1(), text::dateToStr(lifeDay().addDays(-1)));
    replaceText(w->MaskEdit2(), text::dateToStr(lifeDay().addDays(-1)));
    focus(w->EdDestino());
    EXPECT_EQ(listedKeys(w->DBGrid1(), w->Qy_Cheques()), QList<int>{c});   // entered on that day
    // Lower case, an accent and an apostrophe in one search: it has to find "JOSÉ D'ÁVILA"
    // whatever the case, with the apostrophe taken as part of the name.
    typeKeyByKey(w->EdEmitente(), QStringLiteral("d'á"));
    EXPECT_EQ(listedKeys(w->DBGrid1(), w->Qy_Cheques()), QList<int>{c});
    // b was neither entered yesterday nor issued by the name just typed, so finding it shows that
    // the number search does not keep the earlier filters.
    typeText(w->EdCheque(), QStringLiteral("0002"));
    click(w->BtOk());
    EXPECT_EQ(listedKeys(w->DBGrid1(), w->Qy_Cheques()), QList<int>{b});
    // None of the numbers 000100, 000200 and 000300 contains a 9.
    replaceText(w->EdCheque(), QStringLiteral("9"));
    scripted.messages().expectMessage(chq::kNothingFound);
    click(w->BtOk());
}

// The cheques from SetUp are removed first, because a is due today and would enter the totals.
TEST_F(Destination, TheCheckingListTotalsTheChequesByTheirCompensation) {
    t.exec(QStringLiteral("delete from CHEQUES"));
    addCheque(QStringLiteral("1"), 100, lifeDay(), lifeDay(), {{QStringLiteral("PRED"), QStringLiteral("1")}});
    addCheque(QStringLiteral("2"), 100, lifeDay(), lifeDay());
    addCheque(QStringLiteral("3"), 100, lifeDay(), lifeDay(), {{QStringLiteral("PRED"), QStringLiteral("X")}});
    addCheque(QStringLiteral("4"), 40.25, lifeDay().addDays(-9), lifeDay().addDays(-9));   // outside the period
    focus(w->MaskEdit2());
    focus(w->EdDestino());   // the period of today
    const report::Document doc = printed(w->BtImprimir());
    // The three fall due on one day, the list's order, so the engine may list them in any order.
    QStringList documents = textsOf(doc, QStringLiteral("DOCUMENTO"));
    documents.sort();
    EXPECT_EQ(documents, (QStringList{"1", "2", "3"}));
    // All three cheques of the day count in the total, but the two partial sums make 200: the one
    // with PRED 'X' belongs neither to the compensated nor to those still to compensate.
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelTotal")), QStringList{"300,00"});
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelCompensados")), QStringList{"100,00"});
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelACompensar")), QStringList{"100,00"});
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelTitulo")), QStringList{"Relação de Cheques Para Conferência"});
}

// ---- compensation

TEST_F(ChequeLifeWindows, CompensationMarksAndReversesChequesEnteredInThePeriodUpToItsLastDay) {
    // All three cheques share one due date and differ in their entry date, so a filter on the
    // wrong column would list the third one too.
    const QDate first(2025, 3, 1);
    const int inMarch = addCheque(QStringLiteral("1"), 10, first, first);
    // Entered on the last day of the period, and used for the marking below as well.
    const int lastDay = addCheque(QStringLiteral("2"), 20, QDate(2025, 3, 31), first);
    addCheque(QStringLiteral("3"), 30, QDate(2025, 4, 1), first);
    auto w = std::make_unique<TF_Baixach>();
    activate(w.get());
    replaceText(w->MaskEdit1(), QStringLiteral("01/03/2025"));
    replaceText(w->MaskEdit2(), QStringLiteral("31/03/2025"));
    // Going back to the first box leaves the second, which applies the period once both dates are
    // in.
    focus(w->MaskEdit1());
    EXPECT_EQ(listedKeys(w->DBGrid1(), w->Qy_Cheques()), (QList<int>{inMarch, lastDay}));

    clickRow(w->DBGrid1(), w->Qy_Cheques(), QStringLiteral("CODIGO"), lastDay);
    click(w->BtConfirma());
    EXPECT_EQ(cheque(lastDay).value(QStringLiteral("PRED")).toString(), QStringLiteral("1"));   // committed at once
    // The second press finds PRED set by the first and asks. Yes clears it, which gives the cheque
    // back its uncompensated state.
    scripted.messages().expectConfirmation(QStringLiteral("Cheque Baixado, Confirma Extorno?"), Button::Yes);
    click(w->BtConfirma());
    EXPECT_TRUE(cheque(lastDay).value(QStringLiteral("PRED")).isNull());

    // Compensated at another workstation after the list was read: reported, not undone.
    t.exec(QStringLiteral("update CHEQUES set PRED = '1' where CODIGO = %1").arg(inMarch));
    // The list was not read again after the update, so the row clicked still shows the cheque as
    // uncompensated.
    clickRow(w->DBGrid1(), w->Qy_Cheques(), QStringLiteral("CODIGO"), inMarch);
    scripted.messages().expectMessage(chq::chequeChanged.arg(QStringLiteral("1")));
    click(w->BtConfirma());
    scripted.verify();
    // A press on a cheque already compensated would normally offer the reversal; the mark still
    // there shows that the outdated row led to neither a write nor a reversal.
    EXPECT_EQ(cheque(inMarch).value(QStringLiteral("PRED")).toString(), QStringLiteral("1"));
}

// A cheque the bank compensated is money the shop has already: no settlement offers it to pay a
// supplier, neither in the whole list of cheques in hand nor in a period of due dates.
TEST_F(ChequeLifeWindows, ACompensatedChequeIsNotOfferedToASupplier) {
    // Both cheques have the same dates, so the compensation is what can keep the first one out of
    // the lists.
    const int compensated = addCheque(QStringLiteral("000310"), 310, lifeDay(), lifeDay());
    const int inHand = addCheque(QStringLiteral("000320"), 320, lifeDay(), lifeDay());
    {
        // The mark is made through the compensation window and not seeded, so the settlements are
        // tested against what that window writes. The block closes it before they open.
        TF_Baixach w;
        activate(&w);
        replaceText(w.MaskEdit1(), text::dateToStr(lifeDay()));
        replaceText(w.MaskEdit2(), text::dateToStr(lifeDay()));
        focus(w.MaskEdit1());
        clickRow(w.DBGrid1(), w.Qy_Cheques(), QStringLiteral("CODIGO"), compensated);
        click(w.BtConfirma());
    }
    // Stops here if the cheque was not compensated, since the lists below would then be judged on
    // a wrong starting point.
    ASSERT_EQ(cheque(compensated).value(QStringLiteral("PRED")).toString(), QStringLiteral("1"));
    // Generic because the two settlement windows are separate types with the same member names. It
    // returns two lists: the one shown after CheckBox2 is clicked, and the one left after a period
    // of due dates is set.
    auto offered = [&](auto& settlement) {
        activate(&settlement);
        click(settlement.CheckBox2());
        const QList<int> whole = listedKeys(settlement.EvDBGrid3D2(), settlement.Qy_Cheques());
        replaceText(settlement.MaskEdit5(), text::dateToStr(lifeDay()));
        replaceText(settlement.MaskEdit6(), text::dateToStr(lifeDay()));
        focus(settlement.MaskEdit5());
        return QList<QList<int>>{whole, listedKeys(settlement.EvDBGrid3D2(), settlement.Qy_Cheques())};
    };
    // The first inner list is for the whole list and the second for the period; both hold the
    // cheque in hand alone.
    const QList<QList<int>> inHandOnly{{inHand}, {inHand}};
    TF_Bpagar01 settlement;
    EXPECT_EQ(offered(settlement), inHandOnly);
    TF_Bpagar older;
    EXPECT_EQ(offered(older), inHandOnly);
}

// ---- the query

class ChequeQuery : public ChequeLifeWindows {
protected:
    // The four cheques are entered on 9, 10, 11 and 12 May and each falls due the day after, so
    // one date picks different cheques by entry and by due date. BX is unset, '1', 'X' and unset
    // in turn. The orders 1234, 5123 and 9123 share the digits 123, and the amounts 50, 150 and
    // 505 share 50, which the text searches rely on.
    void SetUp() override {
        open = addCheque(QStringLiteral("000050"), 50, QDate(2025, 5, 9), QDate(2025, 5, 10),
                         {{QStringLiteral("PEDIDO"), 1234}, {QStringLiteral("N_BANCO"), QStringLiteral("Banco Itaú S.A.")}});
        off = addCheque(QStringLiteral("000150"), 150, QDate(2025, 5, 10), QDate(2025, 5, 11),
                        {{QStringLiteral("BX"), QStringLiteral("1")}, {QStringLiteral("PEDIDO"), 5123},
                         {QStringLiteral("DESTINO"), QStringLiteral("PEDREIRA SUL")}});
        picked = addCheque(QStringLiteral("000505"), 505, QDate(2025, 5, 11), QDate(2025, 5, 12),
                           {{QStringLiteral("BX"), QStringLiteral("X")}, {QStringLiteral("PEDIDO"), 9123}});
        other = addCheque(QStringLiteral("000077"), 77, QDate(2025, 5, 12), QDate(2025, 5, 13));
        w = std::make_unique<TF_Consch>();
        activate(w.get());
    }
    void TearDown() override { w.reset(); }
    QList<int> listed() { return listedKeys(w->DBGrid1(), w->Qy_Cheques()); }
    // The kind is chosen first so that the dates are read as that kind; leaving the second box
    // then applies them.
    void period(TF_Consch::Kind kind, const QString& from, const QString& to) {
        click(w->kindButton(kind));
        replaceText(w->MaskEdit1(), from);
        replaceText(w->MaskEdit2(), to);
        focus(w->MaskEdit1());
    }
    int open = 0, off = 0, picked = 0, other = 0;
    std::unique_ptr<TF_Consch> w;
};

// The state and the kind of search are set by separate buttons and combine, so each part first
// sets the state it needs.
TEST_F(ChequeQuery, StatesAndPeriodsListTheirChequesUpToTheLastDay) {
    EXPECT_EQ(listed(), (QList<int>{open, off, picked, other}));
    click(w->stateButton(TF_Consch::State::WrittenOff));
    EXPECT_EQ(listed(), (QList<int>{off, picked}));   // the flag set, picks included
    click(w->stateButton(TF_Consch::State::InHand));
    EXPECT_EQ(listed(), (QList<int>{open, other}));

    // Back to all states, or the choice of cheques in hand would still narrow the periods that
    // follow.
    click(w->stateButton(TF_Consch::State::All));
    // On 10 May one cheque falls due and another is entered; listing the first alone shows that
    // the due date is the one compared.
    period(TF_Consch::Kind::DuePeriod, QStringLiteral("10/05/2025"), QStringLiteral("10/05/2025"));
    EXPECT_EQ(listed(), QList<int>{open});
    period(TF_Consch::Kind::EntryPeriod, QStringLiteral("10/05/2025"), QStringLiteral("11/05/2025"));
    EXPECT_EQ(listed(), (QList<int>{off, picked}));
    click(w->stateButton(TF_Consch::State::InHand));
    // The period covers all four entry dates, so it is the state that drops the written-off cheque
    // and the picked one.
    period(TF_Consch::Kind::EntryPeriod, QStringLiteral("09/05/2025"), QStringLiteral("12/05/2025"));
    EXPECT_EQ(listed(), (QList<int>{open, other}));
}

TEST_F(ChequeQuery, TextAndValueSearchesMatchAnywhereWithTheirState) {
    // Each case combines a kind, a state and a typed text. In the order search the written-off
    // state leaves out the cheque with 'X', although the plain list of that state includes it.
    const struct {
        TF_Consch::Kind kind;
        TF_Consch::State state;
        const char* typed;
        QList<int> expected;
    } cases[] = {
        {TF_Consch::Kind::Value, TF_Consch::State::All, "50", {open, off, picked}},
        {TF_Consch::Kind::Order, TF_Consch::State::WrittenOff, "123", {off}},   // a pick is not '1'
        {TF_Consch::Kind::Order, TF_Consch::State::All, "123", {open, off, picked}},
        {TF_Consch::Kind::Bank, TF_Consch::State::InHand, "itaú", {open}},
        {TF_Consch::Kind::Destination, TF_Consch::State::All, "sul", {off}},
        {TF_Consch::Kind::Number, TF_Consch::State::InHand, "0000", {open, other}},
        {TF_Consch::Kind::Issuer, TF_Consch::State::All, "' or 1=1 --", {}},
    };
    // The cases share one window, so each sets both its state and its kind and does not rely on
    // the case before. The last one types a quote, which is searched as plain text and matches no
    // issuer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        click(w->stateButton(c.state));
        click(w->kindButton(c.kind));
        // The value search has a box of its own; the other kinds used here share Edit1.
        QLineEdit* box = c.kind == TF_Consch::Kind::Value ? w->Edit2() : w->Edit1();
        ASSERT_TRUE(box->isVisible());
        box->setText(QString::fromUtf8(c.typed));   // one search for the whole text
        EXPECT_EQ(listed(), c.expected);
        // The notice must show when the list is empty and be absent when it is not, so each case
        // checks both directions.
        EXPECT_EQ(saysNothingFound(w.get()), c.expected.isEmpty());
        // Two cases in a row type "123". Setting a line edit to the text it already holds emits no
        // textChanged, so the box is emptied in between.
        box->clear();
    }
}

TEST_F(ChequeQuery, TheListingCarriesTheTitleOfItsSearchAndTheTotal) {
    // Entries of 9 and 10 May take the first two cheques: 50 + 150 = 200, the total expected
    // below.
    period(TF_Consch::Kind::EntryPeriod, QStringLiteral("09/05/2025"), QStringLiteral("10/05/2025"));
    report::Document doc = printed(w->BtImprimir());
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelTitulo")),
              QStringList{"Relação de cheques correspondentes ao período de   09/05/2025  até  10/05/2025"});
    EXPECT_EQ(textsOf(doc, QStringLiteral("DOCUMENTO")), (QStringList{"000050", "000150"}));
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelTotal")), QStringList{"200,00"});

    // The second printing goes through the same window, so the title and the total have to follow
    // the new search and not keep those of the period.
    click(w->kindButton(TF_Consch::Kind::Number));
    typeKeyByKey(w->Edit1(), QStringLiteral("000077"));
    doc = printed(w->BtImprimir());
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelTitulo")), QStringList{"Relação de cheques por cheque"});
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelTotal")), QStringList{"77,00"});
    // Nothing is typed or printed: the title is asked from the window directly, and this kind gets
    // the general one.
    click(w->kindButton(TF_Consch::Kind::Destination));
    EXPECT_EQ(w->listingTitle(), QStringLiteral("Relação de Cheques"));
}

} // namespace
} // namespace receivablestest
