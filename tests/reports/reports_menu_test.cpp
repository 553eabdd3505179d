// The report windows as the main menu opens them, each behind its right, the delivery control on
// the entry that tests right 78.

#include "../shell/MainWindowFixture.h"

#include "reports/ReportWindows.h"
#include "shell/WindowRegistry.h"

#include <QAction>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// One line per menu entry: the path through the menus parted by "|", the number of the right
// counted from 1, the name the dialog is expected under and its class. Some entries share a right,
// as 58 and 99 do.
const struct {
    const char* entry;
    int right;
    const char* window;
    const char* className;
} kEntries[] = {
    {"Relatórios|Movimentação de Vendas", 58, "F_Relven", "TF_Relven"},
    {"Relatórios|Relaçao de Vendas p/ Produto", 58, "F_Relvenpro", "TF_Relvenpro"},
    {"Relatórios|Análise Gráfica|Analítico Vendedor", 59, "F_Relcomi", "TF_Relcomi"},
    {"Relatórios|Análise Gráfica|Analítico Arquiteto", 75, "F_Relarqui", "TF_Relarqui"},
    {"Relatórios|Análise Gráfica|Vendas Por Grupo", 99, "F_Relvenda", "TF_Relvenda"},
    {"Relatórios|Análise Gráfica|Detalhamento Geral de Vendas", 99, "F_Relvenp", "TF_Relvenp"},
    {"Relatórios|Controle de Entregas", 78, "F_Check", "TF_Check"},
};

class ReportsMenu : public shelltest::MainWindowFixture {
protected:
    ReportsMenu() { reports::registerWindows(); }
    // The registrations are made through free functions and outlast the fixture. The main window
    // is closed first, then each class named in the table gets an empty registration in place of
    // its own.
    ~ReportsMenu() override {
        closeWindow();
        for (const auto& e : kEntries)
            shell::registerWindow(QString::fromLatin1(e.className), {});
    }
};

} // namespace

TEST_F(ReportsMenu, EachEntryOpensItsReportBehindItsRight) {
    int user = 0;
    for (const auto& e : kEntries) {
        SCOPED_TRACE(e.entry);
        const QString entry = QString::fromUtf8(e.entry);
        // Every right is granted except the one under test. Rights count from 1 and the string
        // from 0, so right 58 is the character at index 57.
        QString libera(140, QLatin1Char('S'));
        libera[e.right - 1] = QLatin1Char('N');
        // Each entry takes two new users, 101 and 102 for the first, 103 and 104 for the second,
        // so no code is added twice.
        const QString refused = QString::number(100 + ++user), granted = QString::number(100 + ++user);
        addUser(QStringLiteral("00%1").arg(refused), QStringLiteral("SEM DIREITO"), refused, libera);
        openWindow();
        logIn(refused);
        // A missing right does not hide the entry; the refusal comes when it is triggered.
        EXPECT_TRUE(reachable(entry));
        scripted.messages().expectMessage(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
        window->entry(entry)->trigger();
        settle();
        scripted.verify();
        closeWindow();

        addUser(QStringLiteral("00%1").arg(granted), QStringLiteral("COM DIREITO"), granted);
        openWindow();
        logIn(granted);
        // Set up before the trigger, since a modal dialog holds the trigger until it closes.
        scripted.modal().expect(QString::fromLatin1(e.window), [&](QDialog& d) {
            EXPECT_EQ(d.metaObject()->className(), QByteArray(e.className));
        });
        window->entry(entry)->trigger();
        settle();
        scripted.verify();
        closeWindow();
    }
}
