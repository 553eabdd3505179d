// Pictures of the accounts register, the credit entry and the printed balances, to look at.
// Written only when TARVO_SCREENSHOT_DIR names a folder.

#include "CashFixture.h"

#include "accounts_payables/CashPosting.h"
#include "accounts_payables/U_Conta.h"
#include "accounts_payables/U_Disponibilidade.h"
#include "accounts_payables/U_Lancre.h"
#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "platform/report/Painter.h"
#include "platform/report/Preview.h"
#include "platform/ui/DbComboBox.h"
#include "shell/TREdit.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

using namespace testsupport;

namespace cashtest {
namespace {

// One set of postings feeds all the pictures, so their figures can be checked by hand: CAIXA holds
// 1850.40, 12345-6 holds 23540.00 - 10000.00 = 13540.00, and 9876-0 holds the 10000.00 transferred
// to it.
TEST_F(CashFixture, AccountWindowsPictures) {
    const QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    // The check comes before any row is inserted, and an ordinary run reports the test as skipped,
    // not as passed.
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    // Saving an image does not create folders, so without this each save into a new folder would
    // return false and fail its expectation.
    QDir().mkpath(dir);
    freeDates();
    addAccount(QStringLiteral("CAIXA"), {}, QStringLiteral("000"), QStringLiteral("MARMORARIA PEDRA FORTE"), QStringLiteral("DINHEIRO"));
    addAccount(QStringLiteral("12345-6"), {}, QStringLiteral("001"), QStringLiteral("MARMORARIA PEDRA FORTE"), QStringLiteral("PROPRIO"));
    addAccount(QStringLiteral("9876-0"), {}, QStringLiteral("341"), QStringLiteral("MARMORARIA PEDRA FORTE"), QStringLiteral("APLICACAO"));
    // The credit entry's lists are filled from the tables, and the loop further down takes entry 0
    // of each; without a revenue row there would be nothing to choose.
    addRow(QStringLiteral("TABREC"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRI"), QStringLiteral("VENDA DE RETALHOS")},
                                      {QStringLiteral("PLCON"), QStringLiteral("1020")}});
    // Posted before any window is built, so that each one reads the final balances when it opens.
    accounts_payables::postInOwnTransaction(dm->IBDatabase1(), [](db::Transaction& tr) {
        accounts_payables::CashPosting cash(tr);
        const QDate day(2026, 12, 1);
        cash.manualCredit({QStringLiteral("CAIXA"), day, 1850.40, QStringLiteral("1020"), QStringLiteral("RETALHOS"), {}, {}});
        cash.manualCredit({QStringLiteral("12345-6"), day, 23540.00, QStringLiteral("1020"), QStringLiteral("DEPOSITO"), {}, {}});
        cash.transfer({QStringLiteral("12345-6"), QStringLiteral("9876-0"), day, 10000, QStringLiteral("APLICACAO"), {}, {}});
    });
    {
        // Each of the first two windows lives in its own block and is destroyed before the next
        // one is activated.
        TF_Conta w;
        activate(&w);
        w.Query1().locate(QStringLiteral("CONTA"), QStringLiteral("12345-6"));
        settle();
        EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/accounts-register.png")));
    }
    {
        TF_Lancre w;
        activate(&w);
        // Setting the index from code does not emit activated, which Qt keeps for a choice made by
        // the user. It is therefore emitted by hand, so that the window reacts as it would to a
        // real choice.
        for (ui::DbLookupComboBox* box : {w.DBLookupComboBox1(), w.DBLookupComboBox2()}) {
            box->showPopup();
            box->hidePopup();
            box->setCurrentIndex(0);
            emit box->activated(0);
        }
        typeText(w.RealEdit1(), QStringLiteral("350,00"));
        typeText(w.Edit1(), QStringLiteral("VENDA DE RETALHOS DE GRANITO"));
        typeText(w.Edit2(), QStringLiteral("NF 1207"));
        settle();
        EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/credit-entry.png")));
    }
    TF_Disponibilidade w;
    activate(&w);
    settle();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/account-balances.png")));
    report::Document doc;
    // The handler has to be in place before the click, because the preview opens while the click
    // is being handled. It copies the document out, since the dialog may be gone once the click
    // returns.
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    click(w.BitBtn1());
    // An assertion, not an expectation: the next line takes page 0, which does not exist in an
    // empty document.
    ASSERT_FALSE(doc.pages.empty());
    EXPECT_TRUE(report::renderPage(doc.pages.at(0), 96).save(dir + QStringLiteral("/account-balances-page.png")));
}

} // namespace
} // namespace cashtest
