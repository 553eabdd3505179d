// Every amount box of the order windows and of the money windows shows the largest amount a shop
// writes, 9.999.999,99, whole: no layout squeezes a box below its widest value.

#include "../registers/RegisterFixture.h"

#include "app/AllWindows.h"
#include "shell/CallerFlags.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"

#include <QDialog>
#include <QStyle>
#include <QStyleOptionFrame>

#include <memory>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// The width the box gives its text, as the line edit paints it: the frame, the text margins and
// its own two pixels either side taken off.
int textRoom(const TRealEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    return contents.marginsRemoved(box->textMargins()).width() - 2 * 2;
}

class MoneyBoxes : public registerstest::RegisterFixture {
protected:
    MoneyBoxes() {
        program::registerAllWindows();
        // As the main menu opens them.
        shell::callerFlags().OrigemRecibos = QStringLiteral("2");
        shell::callerFlags().OrigemPesclirec = QStringLiteral("1");
        shell::callerFlags().ModoPesquisaBaixa = QStringLiteral("2");
        shell::callerFlags().OrigemPesqfor = QStringLiteral("2");
    }
    ~MoneyBoxes() override { shell::resetCallerFlags(); }
};

TEST_F(MoneyBoxes, EveryAmountBoxOfTheOrderAndMoneyWindowsShowsTheLargestAmountWhole) {
    const char* windows[] = {"TF_Vendas",  "TF_Vendasd",  "TF_Recebimento", "TF_Lancre",   "TF_Landeb",
                             "TF_Transfere", "TF_Recibos", "TF_ContasP",     "TF_Bpagar01", "TF_Lanrec",
                             "TF_Transch", "TF_Pgvende", "TF_Pginstal", "TF_Pgarqui", "TF_Cadcheq", "TF_Sitfin"};
    for (const char* name : windows) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> w(shell::createWindow(QString::fromLatin1(name), nullptr));
        ASSERT_NE(w, nullptr);
        activate(w.get());
        settle();
        int checked = 0;
        for (TRealEdit* box : w->findChildren<TRealEdit*>()) {
            if (!box->isVisible() || !box->FormatSize().endsWith(QLatin1String(".2")))
                continue;
            box->SetValue(9999999.99);
            const int needed = box->fontMetrics().horizontalAdvance(box->text().trimmed());
            EXPECT_LE(needed, textRoom(box)) << box->objectName().toStdString() << " shows " << box->width() << " px";
            ++checked;
        }
        EXPECT_GT(checked, 0);
        w->close();
    }
}

} // namespace
