// Windows open on a workstation while the server restarts: each closes at its first "&Sair", the
// loss told once on the way, and opened again it reads and the workstation saves.

#include "PrivateServer.h"
#include "ShopFixture.h"
#include "StationWork.h"

#include "operations/U_Vendas_rm.h"
#include "orders_products/OrderPosting.h"
#include "orders_products/OrderWindowBase.h"
#include "orders_products/OrderWindows.h"
#include "orders_products/U_Vendas.h"
#include "orders_products/U_Vendasd.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "receivables/U_Recebimento.h"
#include "registers/U_Arquiteto.h"
#include "shell/CallerFlags.h"
#include "shell/ConnectionConfig.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/U_DM.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

namespace {

const QString kLost = QStringLiteral(
    "A conexão com o servidor foi perdida (o servidor parou ou foi reiniciado, ou a rede caiu). O que estava sendo "
    "feito não foi gravado. Verifique se o servidor está ligado e tente de novo: o sistema se conecta outra vez sozinho.");

class WindowsThroughARestart : public servertest::ShopFixture {
protected:
    WindowsThroughARestart() : rows(servertest::prepareShop(*admin, 1, kStartStock)) {
        const db::ConnectOptions user = servertest::server().workstationUser();
        dm = std::make_unique<TDM>(location, shell::workstationLogin(user.user, user.password));
        setDM(dm.get());
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("OPERADOR"),
                               QString(shell::kRightPositions, QLatin1Char('S')), QStringLiteral("N")});
        orders_products::registerWindows();
        orders_products::resetVendasVariables();
        product = rows.products.value(0);
        // A cash order, whose receivable the receipt window finds by its number.
        servertest::typeItem(*admin, 1, product, 1);
        orders_products::PostingDocument d = servertest::productQuote(rows);
        d.order = true;
        d.payment = orders_products::PaymentTerms::Cash;
        order = orders_products::OrderPosting(*admin, 1).post(d).codigo;
    }
    ~WindowsThroughARestart() override {
        orders_products::resetVendasVariables();
        shell::resetCallerFlags();
        shell::clearCurrentUser();
        setDM(nullptr);
    }

    // A window as the user has it: made, shown, its lookup done.
    struct WindowCase {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
        std::function<void(QDialog&)> lookUp;
    };

    // Its "&Sair" clicked; whether it closed.
    static bool leave(QDialog& window) {
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
            if (b->text() == QStringLiteral("&Sair") && b->isVisible()) {
                click(b);
                settle();
                return !window.isVisible();
            }
        ADD_FAILURE() << "no \"&Sair\" shown";
        return false;
    }

    // A product quote posted through the data module's attachment, as the order window saves.
    void save() {
        servertest::typeItem(DM()->IBDatabase1(), 1, product, 1);
        const orders_products::PostingResult r =
            orders_products::OrderPosting(DM()->IBDatabase1(), 1).post(servertest::productQuote(rows));
        EXPECT_GT(r.codigo, 0);
    }

    std::vector<WindowCase> cases() {
        const auto findProduct = [this](QDialog& w) {
            EXPECT_TRUE(static_cast<orders_products::OrderWindowBase&>(w).locateProduct(QString::number(product)));
        };
        return {
            {"TF_Vendas", [] { return std::make_unique<TF_Vendas>(); }, findProduct},
            {"TF_Vendasd", [] { return std::make_unique<TF_Vendasd>(); }, findProduct},
            {"TF_Vendas_rm", [] { return std::make_unique<TF_Vendas_rm>(); },
             [](QDialog& w) {
                 // Its lists of sellers and architects were read when it was shown; the order search reads again.
                 EXPECT_TRUE(static_cast<TF_Vendas_rm&>(w).isVisible());
             }},
            {"TF_Arquiteto", [] { return std::make_unique<TF_Arquiteto>(); },
             [](QDialog& w) {
                 db::Query& q = static_cast<TF_Arquiteto&>(w).Query1();
                 q.close();
                 q.open();
             }},
            {"TF_Recebimento",
             [] {
                 shell::callerFlags().OrigemPesclirec = QStringLiteral("1");
                 shell::callerFlags().OrigemRecibos = QStringLiteral("1");
                 return std::make_unique<TF_Recebimento>();
             },
             [this](QDialog& w) {
                 auto& r = static_cast<TF_Recebimento&>(w);
                 replaceText(r.Edit2(), QString::number(order));
                 focus(r.Memo2());
                 settle();
             }},
        };
    }

    ScriptedUi scripted;
    std::unique_ptr<TDM> dm;
    servertest::ShopRows rows;
    int product = 0;
    int order = 0;
};

} // namespace

TEST_F(WindowsThroughARestart, EachClosesAtItsFirstSairToldOnceAndOpenedAgainReadsAndSaves) {
    for (const WindowCase& c : cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> window = c.make();
        activate(window.get());
        settle();
        c.lookUp(*window);
        scripted.verify();
        ASSERT_TRUE(scripted.messages().texts().isEmpty()) << scripted.messages().texts().join(QLatin1Char('\n')).toStdString();

        servertest::server().restart();
        // The loss is told once: by the closing when it meets the server, or else by the first
        // lookup of the window opened again.
        scripted.messages().expectError(kLost);
        EXPECT_TRUE(leave(*window));
        window.reset();
        const bool toldAtClosing = scripted.messages().pending().isEmpty();
        window = c.make();
        activate(window.get());
        settle();
        if (!toldAtClosing)
            c.lookUp(*window);   // meets the loss
        c.lookUp(*window);
        scripted.verify();
        save();
        EXPECT_TRUE(leave(*window));
        window.reset();
        scripted.verify();
        scripted.messages().clear();
    }
}
