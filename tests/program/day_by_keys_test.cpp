// A clerk's day by keys alone, in the windows the menu opens: receiving a customer's instalments,
// a report processed, an order deleted. Each is done once by keys (Tab, the arrows, Space, Alt
// letters) and once by clicks, on rows of the same shape: the rows stored are the same.

#include "ProgramFixture.h"

#include "platform/ui/DbGrid.h"
#include "platform/ui/Messages.h"
#include "support/FirstValue.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

#include "support/QStringPrinter.h"

namespace programtest {
namespace {

// Answers every question Yes and every message OK, keeping their texts.
class YesAnswers : public ui::MessageHost {
public:
    ui::MessageReply show(const ui::MessageRequest& r) override {
        shown << r.text + (r.detail.isEmpty() ? QString() : QStringLiteral(" (") + r.detail + QLatin1Char(')'));
        if (r.kind == ui::MessageRequest::Kind::Confirmation)
            return {ui::Button::Yes, {}};
        return {};
    }
    QStringList shown;
};

// Runs the step on the window the entry opens, the window closed afterwards.
class StepHost : public ui::ModalHost {
public:
    explicit StepHost(std::function<void(QDialog&)> step) : step_(std::move(step)) {}
    int exec(QDialog& dialog) override {
        std::function<void(QDialog&)> step;
        if (depth_ == 0)
            step = [this](QDialog& w) {
                QCoreApplication::processEvents();
                step_(w);
            };
        ++depth_;
        const int result = execWatched(dialog, step);
        --depth_;
        return result;
    }

private:
    std::function<void(QDialog&)> step_;
    int depth_ = 0;
};

class DayByKeys : public ProgramFixture {
protected:
    DayByKeys() { addShopRows(); }

    void run(const char* path, const std::function<void(QDialog&)>& step) {
        StepHost host(step);
        chooseFromEventLoop(QString::fromUtf8(path), answers, host);
    }

    QStringList rows(const QString& sql) { return testsupport::rowsAsText(*t.attachAnother(), sql); }

    YesAnswers answers;
};

QWidget* focused() { return QApplication::focusWidget(); }

// Tab (Shift+Tab) from where the focus is until it stands on the control; false when it never
// comes there in a round of the window.
bool tabTo(QWidget* control, bool forward = true) {
    for (int press = 0; press < 200 && focused() != control; ++press) {
        QWidget* from = focused();
        if (!from)
            return false;
        QTest::keyClick(from, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        testsupport::settle();
    }
    if (focused() != control)
        ADD_FAILURE() << "Tab ended at " << (focused() ? focused()->objectName().toStdString() : std::string("nothing"));
    return focused() == control;
}

void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focused(), static_cast<Qt::Key>(k), modifiers);
    testsupport::settle();
}

template <class T = QWidget>
T* named(QDialog& w, const char* name) {
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// ---- receiving

// A second customer's order with two open instalments of the same shape as the first customer's:
// one pair is received by keys, the other by clicks.
const QStringList kSecondCustomersInstalments = {
    "INSERT INTO CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, SEQU, PARCELA, TIPO) "
    "VALUES (3, 2, 2, 'BRUNO LIMA', 'TODAY', 'TODAY', 500, 0, 1, 1, '1')",
    "INSERT INTO CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, SEQU, PARCELA, TIPO) "
    "VALUES (4, 2, 2, 'BRUNO LIMA', 'TODAY', 'TOMORROW', 500, 0, 2, 2, '1')"};

// What a receipt stores of an instalment and in the cash book, the keys and names of the customer
// and order aside: the same text for a receipt by keys and one by clicks.
QString receiptColumns() {
    return QStringLiteral("VALOR_PA, VALOR_PG, DTPGTO, JUROS, MULTA, TARIFA, CONTA, FPGTO, VALOR_BAIXA, SEQU");
}

TEST_F(DayByKeys, TwoInstalmentsOfACustomerAreReceivedByKeysTheSecondChosenByDownAsByClicks) {
    execAll(kSecondCustomersInstalments);
    // The cash book's rows the shop was seeded with took their codes by hand: its counter follows.
    execAll({"SET GENERATOR GEN_CAIXA_ID TO 100"});
    // By keys: the customer's order typed into "Nº Pedido" and left, the list reached by Tab, the
    // first instalment taken up by Home and received by Alt+B; then the second, chosen by Down,
    // received the same way.
    run("Financeiro|Recebimento", [&](QDialog& w) {
        auto* order = named(w, "Edit2");
        auto* list = named<ui::DbGrid>(w, "EvDBGrid3D2");
        auto* baixar = named<QAbstractButton>(w, "BitBtn1");
        testsupport::activate(&w);
        testsupport::focus(order);
        testsupport::replaceText(order, QStringLiteral("1"));
        // The account to receive into: its list's first, by Down.
        ASSERT_TRUE(tabTo(named(w, "DBLookupComboBox1")));
        key(Qt::Key_Down);
        // On by Tab round to "Cliente", which turns "&Baixar" off until a row is taken up, and back
        // to the list by Shift+Tab.
        ASSERT_TRUE(tabTo(named(w, "Edit1")));
        ASSERT_FALSE(baixar->isEnabled());
        ASSERT_TRUE(tabTo(list, false));
        ASSERT_EQ(list->model()->rowCount(), 2);
        key(Qt::Key_Home);
        ASSERT_TRUE(baixar->isEnabled());
        testsupport::pressAltLetter(focused(), QLatin1Char('B'));
        ASSERT_TRUE(tabTo(list));
        key(Qt::Key_Home);
        key(Qt::Key_Down);
        ASSERT_TRUE(baixar->isEnabled());
        testsupport::pressAltLetter(focused(), QLatin1Char('B'));
    });
    // By clicks: the second customer's two instalments, each clicked in the list, "&Baixar"
    // clicked.
    run("Financeiro|Recebimento", [&](QDialog& w) {
        auto* order = named(w, "Edit2");
        auto* list = named<ui::DbGrid>(w, "EvDBGrid3D2");
        auto* baixar = named<QAbstractButton>(w, "BitBtn1");
        testsupport::activate(&w);
        testsupport::click(order);
        testsupport::replaceText(order, QStringLiteral("2"));
        testsupport::click(list);
        // The account's list opened by a click and its first row picked.
        auto* account = named<QComboBox>(w, "DBLookupComboBox1");
        account->showPopup();
        account->hidePopup();
        account->setCurrentIndex(0);
        emit account->activated(0);
        ASSERT_EQ(list->model()->rowCount(), 2);
        testsupport::clickRow(list, 0, 1);
        testsupport::click(baixar);
        testsupport::clickRow(list, 1, 1);
        testsupport::click(baixar);
    });
    const QStringList byKeys = rows(QStringLiteral("select %1 from CONTASR where C_CLIENTE = 1 order by SEQU").arg(receiptColumns()));
    const QStringList byClicks = rows(QStringLiteral("select %1 from CONTASR where C_CLIENTE = 2 order by SEQU").arg(receiptColumns()));
    EXPECT_EQ(byKeys, byClicks);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from CONTASR where C_CLIENTE = 1 and VALOR_PG > 0")), QStringList{QStringLiteral("2")})
        << answers.shown.join(QStringLiteral(" / ")).toStdString();
    const QString cash = QStringLiteral("select DEBIT, CREDI, DTLAN, CONTA from CAIXA where HIST containing '%1' order by CODIGO");
    EXPECT_EQ(rows(cash.arg(QStringLiteral("ANA COSTA"))), rows(cash.arg(QStringLiteral("BRUNO LIMA"))));
}

// ---- the receivables report

// The figures a processed report shows.
QStringList figures(QDialog& w) {
    QStringList out;
    for (int i = 1; i <= 8; ++i)
        out << w.findChild<QLabel*>(QStringLiteral("Label%1").arg(i))->text();
    return out;
}

TEST_F(DayByKeys, TheReceivablesReportIsProcessedWithEveryConditionByKeysAsByClicks) {
    QStringList byKeys, byClicks;
    run("Financeiro|Relatórios do Financeiro|Relatório de Contas a Receber e Recebidas", [&](QDialog& w) {
        auto* open = named<QRadioButton>(w, "RadioButton4");
        auto* all = named<QRadioButton>(w, "RadioButton6");
        testsupport::activate(&w);
        // From the date's group, the next stop is the condition's.
        testsupport::focus(named(w, "RadioButton1"));
        ASSERT_TRUE(tabTo(open));
        // "Todas" is the third of the group: Right, then Down.
        key(Qt::Key_Right);
        key(Qt::Key_Down);
        ASSERT_EQ(focused(), all);
        ASSERT_TRUE(all->isChecked());
        ASSERT_TRUE(tabTo(named(w, "BitBtn1")));
        key(Qt::Key_Space);
        byKeys = figures(w);
    });
    run("Financeiro|Relatórios do Financeiro|Relatório de Contas a Receber e Recebidas", [&](QDialog& w) {
        testsupport::activate(&w);
        testsupport::click(named(w, "RadioButton6"));
        testsupport::click(named(w, "BitBtn1"));
        byClicks = figures(w);
    });
    EXPECT_EQ(byKeys, byClicks);
    EXPECT_NE(byKeys.join(QString()), QString());
}

// ---- deleting an order

TEST_F(DayByKeys, AnOrderIsDeletedInExclusaoByKeysAsByClicks) {
    execAll({"INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO, DATA, DESCRICAO, QTDE) VALUES (1, 1, '2', 'TODAY', 'PIA', 1)",
             "INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO, DATA, DESCRICAO, QTDE) VALUES (2, 2, '2', 'TODAY', 'PIA', 1)"});
    // Order 1's instalments are open: none received, so it may go; order 2 has none.
    run("Utilitários|Exclusão de Orçamento/Pedidos", [&](QDialog& w) {
        testsupport::activate(&w);
        ASSERT_NE(focused(), nullptr);
        ASSERT_EQ(focused()->window(), &w);
        // "Pedido", by the arrows from the type's checked "Orçamento".
        ASSERT_TRUE(tabTo(named(w, "RadioButton4")));
        key(Qt::Key_Right);
        ASSERT_TRUE(named<QRadioButton>(w, "RadioButton5")->isChecked());
        auto* list = named<ui::DbGrid>(w, "EvDBGrid3D1");
        ASSERT_TRUE(tabTo(list));
        ASSERT_EQ(list->model()->rowCount(), 2);
        key(Qt::Key_Home);
        ASSERT_EQ(list->queryModel()->value(0, QStringLiteral("CODIGO")).toInt(), 1);
        ASSERT_TRUE(tabTo(named(w, "BitBtn2")));
        key(Qt::Key_Space);
        // Esc leaves the window, as "Sair" does.
        key(Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    run("Utilitários|Exclusão de Orçamento/Pedidos", [&](QDialog& w) {
        testsupport::activate(&w);
        testsupport::click(named(w, "RadioButton5"));
        auto* list = named<ui::DbGrid>(w, "EvDBGrid3D1");
        ASSERT_EQ(list->model()->rowCount(), 1);
        testsupport::clickRow(list, 0, 1);
        testsupport::click(named(w, "BitBtn2"));
    });
    for (const char* sql : {"select count(*) from MOVIMENTO where CODIGO = %1", "select count(*) from MOVIMENTO1 where N_VENDAS = %1",
                            "select count(*) from CONTASR where C_VENDA = %1"})
        EXPECT_EQ(rows(QString::fromLatin1(sql).arg(1)), rows(QString::fromLatin1(sql).arg(2))) << sql;
    EXPECT_EQ(rows(QStringLiteral("select count(*) from MOVIMENTO where CODIGO in (1, 2)")), QStringList{QStringLiteral("0")});
}

} // namespace
} // namespace programtest
