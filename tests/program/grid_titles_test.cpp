// The lists of every window the main menu opens show their column titles whole and in the shop's
// words, never the name a column is stored under (DESCRI, VL_VENDA, COD_GRU).

#include "GridTitles.h"
#include "ProgramFixture.h"

#include <QDialog>

#include "support/QStringPrinter.h"

namespace programtest {
namespace {

class GridTitles : public ProgramFixture {};

TEST_F(GridTitles, EveryListOfTheMenuWindowsShowsItsColumnTitlesWholeAndInWords) {
    for (const shell::MainMenuEntry& entry : windowEntries()) {
        SCOPED_TRACE(entry.path);
        openFromMenu(entry, [&](QDialog& window) { EXPECT_EQ(faultyGridTitles(window), QStringList()) << window.objectName().toStdString(); });
    }
}

} // namespace
} // namespace programtest
