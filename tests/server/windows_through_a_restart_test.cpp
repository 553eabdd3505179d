// Windows open on a workstation while the server restarts: each closes at its first "&Sair", and
// at its first Esc, the loss told once on the way; opened again it reads and saves through its own
// commands.

#include "PrivateServer.h"
#include "ShopFixture.h"
#include "SlabSales.h"
#include "StationWork.h"

#include "operations/U_Consped_rm.h"
#include "operations/U_Vendas_rm.h"
#include "order_printing/DocumentLoader.h"
#include "orders_products/OrderPosting.h"
#include "orders_products/OrderWindowBase.h"
#include "orders_products/OrderWindows.h"
#include "orders_products/U_Vendas.h"
#include "orders_products/U_Vendasd.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MaskEdit.h"
#include "receivables/U_Recebimento.h"
#include "registers/FieldEdits.h"
#include "registers/U_Arquiteto.h"
#include "shell/CallerFlags.h"
#include "shell/ConnectionConfig.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/U_DM.h"
#include "shell/WindowRegistry.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>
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
        // The quote searches are played by the test: the document chosen is loaded as they load it.
        for (const char* search : {"TF_Consped", "TF_Conspedd"})
            shell::registerWindow(QString::fromLatin1(search), {});
        orders_products::resetVendasVariables();
        product = rows.products.value(0);
        // A cash order, whose receivable the receipt window finds by its number.
        servertest::typeItem(*admin, 1, product, 1);
        orders_products::PostingDocument d = servertest::productQuote(rows);
        d.order = true;
        d.payment = orders_products::PaymentTerms::Cash;
        order = orders_products::OrderPosting(*admin, 1).post(d).codigo;
        // A product quote and a slab quote, which the order windows load and save again.
        servertest::typeItem(*admin, 2, product, 1);
        quote = orders_products::OrderPosting(*admin, 2).post(servertest::productQuote(rows)).codigo;
        servertest::typeSlabs(*admin, 2, product, servertest::addFreeSlabs(*admin, product, 1, 1));
        slabQuote = orders_products::OrderPosting(*admin, 2).post(servertest::newSlabQuote(rows.customer, QString::number(rows.cashForm))).codigo;
        delivery = addExceptionalDelivery();
    }
    ~WindowsThroughARestart() override {
        orders_products::resetVendasVariables();
        shell::resetCallerFlags();
        shell::clearCurrentUser();
        setDM(nullptr);
    }

    // An exceptional delivery order of the cash order (FINAL '1'), whose items the delivery window
    // corrects and saves.
    int addExceptionalDelivery() {
        db::Transaction tr(*admin);
        db::Statement header(tr, QStringLiteral(
            "insert into MOVENTREGA (CODIGO, TIPO, CT_ENTREGA, N_VENDA, SEQUENCIA, ORC_ORIGEM, DATA, CODCLI, NOMCLI, "
            "VENDEDOR, USUARIO, FINAL) values (gen_id(GEN_MOVENTREGA_ID, 1), '1', '0', :O, 1, :ORIGEM, :D, :C, "
            "'JOÃO DA OBRA', 'OPERADOR', 'OPERADOR', '1') returning CODIGO"));
        header.bind(QStringLiteral("O"), order);
        header.bind(QStringLiteral("ORIGEM"), QStringLiteral("%1/1").arg(order));
        header.bind(QStringLiteral("D"), QDate::currentDate());
        header.bind(QStringLiteral("C"), QString::number(rows.customer));
        header.execute();
        const int codigo = header.value(0).toInt();
        db::Statement item(tr, QStringLiteral(
            "insert into MOVENTREGA1 (I_VENDAS, N_VENDAS, COD_PRODUTO, DESCRICAO, QTDE, TOTAL_VISTA, AMBIENTE) "
            "values (gen_id(GEN_MOVENTREGA1_ID, 1), :N, :P, 'PEÇA', 1, 10, 'COZINHA')"));
        item.bind(QStringLiteral("N"), codigo);
        item.bind(QStringLiteral("P"), QString::number(product));
        item.execute();
        tr.commit();
        return codigo;
    }

    // A window as the user has it: made, shown, its lookup done; and saved through its commands.
    struct WindowCase {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
        std::function<void(QDialog&)> lookUp;
        std::function<void(QDialog&)> save;
    };
    enum class Leave { Sair, Esc };

    // Its "&Sair" clicked, or Esc pressed; whether it closed.
    static bool leave(QDialog& window, Leave how) {
        if (how == Leave::Esc) {
            // Where no control takes Esc for itself (the slab window's header boxes take the
            // architect off with it).
            pressKey(&window, Qt::Key_Escape);
            settle();
            return !window.isVisible();
        }
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
            if (b->text() == QStringLiteral("&Sair") && b->isVisible()) {
                click(b);
                settle();
                return !window.isVisible();
            }
        ADD_FAILURE() << "no \"&Sair\" shown";
        return false;
    }

    // A statement committed as another workstation would.
    void run(const QString& sql) {
        db::Transaction tr(*admin);
        db::Statement(tr, sql).execute();
        tr.commit();
    }

    int version(int document) {
        return single(QStringLiteral("select coalesce(VERSAO, 0) from MOVIMENTO where CODIGO = %1").arg(document)).toInt();
    }

    // A stored quote consulted as the search hands it over, altered, and saved with "&Gravar", its
    // questions answered Yes: its version goes up.
    void saveQuoteAgain(QDialog& w, int document, order_printing::DocumentKind kind, const char* search,
                        const QStringList& questions) {
        auto& v = static_cast<orders_products::OrderWindowBase&>(w);
        const int before = version(document);
        scripted.modal().expect(QString::fromLatin1(search), [&v, document, kind](QDialog&) {
            const auto loaded = order_printing::DocumentLoader(DM()->IBDatabase1(), kind).load(document);
            ASSERT_TRUE(loaded.has_value());
            v.openConsultedDocument(document, loaded->state, loaded->slabsMissing);
        });
        click(v.BitBtn5());
        activate(&v);
        click(v.BitBtn4());
        for (const QString& question : questions)
            scripted.messages().expectConfirmation(question, ui::Button::Yes);
        click(v.BitBtn2());
        settle();
        scripted.verify();
        EXPECT_GT(version(document), before);
    }

    std::vector<WindowCase> cases() {
        const auto findProduct = [this](QDialog& w) {
            EXPECT_TRUE(static_cast<orders_products::OrderWindowBase&>(w).locateProduct(QString::number(product)));
        };
        return {
            {"TF_Vendas", [] { return std::make_unique<TF_Vendas>(); }, findProduct,
             [this](QDialog& w) { saveQuoteAgain(w, quote, order_printing::DocumentKind::Product, "F_Consped",
                                              {QStringLiteral("Confirma a Gravação?")}); }},
            {"TF_Vendasd", [] { return std::make_unique<TF_Vendasd>(); }, findProduct,
             [this](QDialog& w) {
                 // The slab window asks for the delivery term instead.
                 saveQuoteAgain(w, slabQuote, order_printing::DocumentKind::Slab, "F_Conspedd",
                                {QStringLiteral("10 dias, Confirma Este prazo para entrega?")});
             }},
            {"TF_Vendas_rm", [] { return std::make_unique<TF_Vendas_rm>(); },
             [](QDialog& w) {
                 // Its lists of sellers and architects were read when it was shown; the order search reads again.
                 EXPECT_TRUE(static_cast<TF_Vendas_rm&>(w).isVisible());
             },
             [this](QDialog& w) {
                 // The exceptional delivery order chosen in its search and saved again as loaded.
                 auto& v = static_cast<TF_Vendas_rm&>(w);
                 scripted.modal().expect(QStringLiteral("F_Consped_rm"), [this](QDialog& d) {
                     ASSERT_TRUE(static_cast<TF_Consped_rm&>(d).Qy_Movimento().locate(QStringLiteral("CODIGO"), delivery));
                 });
                 click(v.BitBtn1());
                 activate(&v);
                 ASSERT_TRUE(v.BitBtn2()->isEnabled());
                 run(QStringLiteral("update MOVENTREGA1 set QTDE = 7 where N_VENDAS = %1").arg(delivery));
                 click(v.BitBtn2());
                 settle();
                 scripted.verify();
                 // Rewritten from the window's rows, the quantity the window showed.
                 EXPECT_EQ(single(QStringLiteral("select QTDE from MOVENTREGA1 where N_VENDAS = %1").arg(delivery)).toDouble(), 1);
             }},
            {"TF_Arquiteto", [] { return std::make_unique<TF_Arquiteto>(); },
             [](QDialog& w) {
                 db::Query& q = static_cast<TF_Arquiteto&>(w).Query1();
                 q.close();
                 q.open();
             },
             [this](QDialog& w) {
                 auto& r = static_cast<TF_Arquiteto&>(w);
                 const int before = single(QStringLiteral("select count(*) from ARQUITETO")).toInt();
                 click(r.bt_inclui());
                 typeText(r.typeBox(), QStringLiteral("1"));
                 pressKey(r.typeBox(), Qt::Key_Return);
                 // A registry number of its own for each architect saved.
                 const QStringList numbers{QStringLiteral("52998224725"), QStringLiteral("11144477735"),
                                           QStringLiteral("39053344705"), QStringLiteral("12345678909")};
                 replaceText(r.numberBox(), numbers.value(before % numbers.size()));
                 pressKey(r.numberBox(), Qt::Key_Return);
                 settle();
                 typeText(qobject_cast<ui::MaskEdit*>(r.fieldBox(QStringLiteral("DESCRICAO"))), QStringLiteral("ARQUITETA %1").arg(before));
                 scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), ui::Button::Yes);
                 click(r.bt_grava());
                 settle();
                 scripted.verify();
                 EXPECT_EQ(single(QStringLiteral("select count(*) from ARQUITETO")).toInt(), before + 1);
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
             },
             [this](QDialog& w) {
                 // The comment of the order's receivable, saved with "Gravar Comentário".
                 auto& r = static_cast<TF_Recebimento&>(w);
                 const QString comment = QStringLiteral("Pagará na entrega %1").arg(++comments);
                 r.Memo2()->setPlainText(comment);
                 click(r.BitBtn4());
                 settle();
                 scripted.verify();
                 EXPECT_EQ(single(QStringLiteral("select COMENTARIO from CONTASR where C_VENDA = %1").arg(order)).toString(),
                           comment);
             }},
        };
    }

    ScriptedUi scripted;
    std::unique_ptr<TDM> dm;
    servertest::ShopRows rows;
    int product = 0;
    int order = 0;
    int quote = 0;
    int slabQuote = 0;
    int delivery = 0;
    int comments = 0;
};

} // namespace

TEST_F(WindowsThroughARestart, EachClosesAtItsFirstSairOrEscToldOnceAndOpenedAgainReadsAndSaves) {
    for (const WindowCase& c : cases())
        for (const Leave how : {Leave::Sair, Leave::Esc}) {
            SCOPED_TRACE(std::string(c.name) + (how == Leave::Sair ? " by \"&Sair\"" : " by Esc"));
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
            EXPECT_TRUE(leave(*window, how));
            window.reset();
            const bool toldAtClosing = scripted.messages().pending().isEmpty();
            window = c.make();
            activate(window.get());
            settle();
            if (!toldAtClosing)
                c.lookUp(*window);   // meets the loss
            c.lookUp(*window);
            scripted.verify();
            c.save(*window);
            EXPECT_TRUE(leave(*window, Leave::Sair));
            window.reset();
            scripted.verify();
            scripted.messages().clear();
        }
}
