// The payables entry's refusal of a bill with anything paid or netted, at the edge of a cent: what
// is paid is CREDI to the cent, so an amount that rounds to nothing (float dust left by a netting,
// less than half a cent either way, or no CREDI at all) is nothing paid, and half a cent or more,
// either way, is something paid.

#include "PayablesFixture.h"
#include "SettledCredits.h"

#include "accounts_payables/BillEntry.h"
#include "accounts_payables/U_ContasP.h"
#include "platform/ui/DbGrid.h"

#include <QPushButton>
#include <QToolButton>

#include <optional>

namespace payablestest {
namespace {

using testsupport::activate;
using testsupport::click;
using ui::Button;

class NettedCreditEdge : public PayablesFixture {
protected:
    NettedCreditEdge() { addChartAndSupplier(); }
    // A supplier's credit of -200,00 whose CREDI is stored as given (none: null).
    int creditWith(std::optional<double> credi) {
        const int credit = addBill(-200, QDate::currentDate(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("DEV 1"));
        if (credi)
            t.exec(QStringLiteral("update CONTASP set CREDI = %1 where CODIGO = %2").arg(*credi, 0, 'g', 17).arg(credit));
        else
            t.exec(QStringLiteral("update CONTASP set CREDI = null where CODIGO = %1").arg(credit));
        return credit;
    }
    // The entry window opened, the credit chosen in its grid.
    void showOn(int credit) {
        w = std::make_unique<TF_ContasP>();
        activate(w.get());
        settledcredits::clickBill(w->DBGrid1(), credit);
    }
    std::unique_ptr<TF_ContasP> w;
};

struct Edge {
    const char* name;
    std::optional<double> credi;
    bool paid;
};
const Edge kEdges[] = {
    {"float dust of a netting", 1e-9, false},
    {"negative float dust", -1e-9, false},
    {"less than half a cent brought in", -0.004, false},
    {"less than half a cent paid", 0.004, false},
    {"no CREDI at all", std::nullopt, false},
    {"a cent brought in", -0.01, true},
    {"six tenths of a cent brought in", -0.006, true},
    {"a netting whole", -200, true},
};

TEST_F(NettedCreditEdge, AlterarIsRefusedExactlyWhenSomethingIsPaidToTheCent) {
    for (const Edge& e : kEdges) {
        SCOPED_TRACE(e.name);
        const int credit = creditWith(e.credi);
        showOn(credit);
        if (e.paid)
            scripted.messages().expectMessage(accounts_payables::entry::paidCannotAlter);
        click(w->bt_alterar());
        scripted.verify();
        EXPECT_EQ(w->ModoContasP(), e.paid ? QString() : QStringLiteral("2"));
        w.reset();
        t.exec(QStringLiteral("delete from CONTASP where CODIGO = %1").arg(credit));
    }
}

TEST_F(NettedCreditEdge, ExcluirIsRefusedExactlyWhenSomethingIsPaidToTheCent) {
    for (const Edge& e : kEdges) {
        SCOPED_TRACE(e.name);
        const int credit = creditWith(e.credi);
        showOn(credit);
        if (e.paid)
            scripted.messages().expectMessage(accounts_payables::entry::paidCannotDelete);
        else
            scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
        click(w->bt_excluir());
        scripted.verify();
        EXPECT_EQ(bill(credit).isEmpty(), !e.paid);
        w.reset();
        t.exec(QStringLiteral("delete from CONTASP where CODIGO = %1").arg(credit));
    }
}

// The correction grid lists a bill with nothing paid to the cent, and no netted credit.
TEST_F(NettedCreditEdge, TheCorrectionGridListsExactlyTheBillsWithNothingPaid) {
    for (const Edge& e : kEdges) {
        if (!e.credi)
            continue;   // a CREDI left null is not listed, as the grid always did
        SCOPED_TRACE(e.name);
        const int credit = creditWith(e.credi);
        showOn(credit);
        click(w->SpeedButton6());
        EXPECT_EQ(settledcredits::rowOf(w->correctionGrid(), credit) >= 0, !e.paid);
        w.reset();
        t.exec(QStringLiteral("delete from CONTASP where CODIGO = %1").arg(credit));
    }
}

} // namespace
} // namespace payablestest
