// A clerk's day by keys alone, in the windows the menu opens: a product order made, receiving a
// customer's instalments, a report processed, an order deleted. Each is done once by keys (Tab,
// the arrows, Space, Alt letters) and once by clicks, on rows of the same shape: the rows stored
// are the same. An employee saved without "Admissão" is refused before the question.

#include "ProgramFixture.h"

#include "platform/ui/DbGrid.h"
#include "platform/ui/Messages.h"
#include "support/FirstValue.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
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

// Runs the step on the window the entry opens, the window closed afterwards; the windows it opens
// in turn (its searches) are run by the inner steps queued, one each, in the order they open.
class StepHost : public ui::ModalHost {
public:
    explicit StepHost(std::function<void(QDialog&)> step) : step_(std::move(step)) {}
    std::vector<std::function<void(QDialog&)>> inner;
    int exec(QDialog& dialog) override {
        std::function<void(QDialog&)> step;
        if (depth_ == 0)
            step = [this](QDialog& w) {
                QCoreApplication::processEvents();
                step_(w);
            };
        else if (!inner.empty()) {
            step = [s = inner.front()](QDialog& w) {
                QCoreApplication::processEvents();
                s(w);
            };
            inner.erase(inner.begin());
        } else {
            ADD_FAILURE() << "no step for " << dialog.objectName().toStdString();
        }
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
        host_ = &host;
        chooseFromEventLoop(QString::fromUtf8(path), answers, host);
        host_ = nullptr;
    }
    // The step run on the next window the window being run opens.
    void then(std::function<void(QDialog&)> step) {
        ASSERT_NE(host_, nullptr);
        host_->inner.push_back(std::move(step));
    }

    QStringList rows(const QString& sql) { return testsupport::rowsAsText(*t.attachAnother(), sql); }

    // The columns of a table a saved document is compared by: all but its keys and the dates and
    // times of the day it was saved on, which two saves draw for themselves (the due dates typed
    // are compared).
    QString columnsToCompare(const char* table, const QStringList& keys) {
        QStringList out;
        const QString sql = QStringLiteral("select trim(RF.RDB$FIELD_NAME) || '|' || F.RDB$FIELD_TYPE from RDB$RELATION_FIELDS RF "
                                           "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                           "where RF.RDB$RELATION_NAME = '%1' order by RF.RDB$FIELD_POSITION");
        for (const QString& row : rows(sql.arg(QString::fromLatin1(table)))) {
            const QString name = row.section(QLatin1Char('|'), 0, 0);
            const int type = row.section(QLatin1Char('|'), 1).toInt();
            const bool dayOrTime = type == 12 || type == 13 || type == 35;
            if (!keys.contains(name) && (!dayOrTime || name == QLatin1String("DTVEN")))
                out << name;
        }
        return out.join(QStringLiteral(", "));
    }

    YesAnswers answers;
    StepHost* host_ = nullptr;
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

// ---- a product order

// A customer's work address, which an order asks for, and what the order window lists besides the
// shop's rows: an architect and a form of payment in instalments. The slab product is of the
// separate set, the only one the product search lists to a user with every right.
const QStringList kOrderRows = {
    "UPDATE PRODUTOS SET C_FABRICANTE = '999999' WHERE CODIGO = 1",
    "UPDATE CLIENTES SET CLI_ENDERECO = 'RUA DAS PEDRAS', CLI_NUM = '10', CLI_BAIRRO = 'CENTRO', CLI_CIDADE = 'LAGES', "
    "CLI_UF = 'SC', CLI_CEP = '88500-000', CLI_TELEFONE = '4932220000' WHERE CLI_NUMERO = 1",
    "INSERT INTO ARQUITETO (CODIGO, DESCRICAO) VALUES (1, 'CARLA ARQUITETA')",
    "INSERT INTO TABDESH (CODIGO, DESCRI) VALUES (3, 'CARNE')"};

TEST_F(DayByKeys, AProductOrderIsMadeByKeysAsByClicks) {
    execAll(kOrderRows);
    // The shop's orders and instalments were seeded with codes by hand: their counters follow.
    execAll({"SET GENERATOR GEN_MOVIMENTO_ID TO 100", "SET GENERATOR GEN_CONTASR_ID TO 100"});
    // The first instalment's due date, a month on: the same for both orders.
    const QString firstDue = QDate::currentDate().addDays(30).toString(QStringLiteral("ddMMyyyy"));
    // The customer's search: her name typed, the list reached by Tab, her row by Home and Enter.
    const auto customerByKeys = [](QDialog& search) {
        testsupport::activate(&search);
        QTest::keyClicks(focused(), QStringLiteral("ANA"));
        testsupport::settle();
        ASSERT_TRUE(tabTo(named(search, "DBGrid1")));
        key(Qt::Key_Home);
        key(Qt::Key_Return);
    };
    // The product search: "Chapas" of the filter by Left from "Prod.Revenda", the list reached by
    // Tab, the slab product's row by Home and Enter.
    const auto slabProductByKeys = [](QDialog& search) {
        testsupport::activate(&search);
        auto* slabs = named<QRadioButton>(search, "RadioButton1");
        ASSERT_TRUE(tabTo(named(search, "RadioButton2")));
        key(Qt::Key_Left);
        ASSERT_EQ(focused(), slabs);
        ASSERT_TRUE(slabs->isChecked());
        auto* list = named<ui::DbGrid>(search, "EvDBGrid3D2");
        ASSERT_TRUE(tabTo(list));
        ASSERT_EQ(list->model()->rowCount(), 1);
        key(Qt::Key_Home);
        key(Qt::Key_Return);
    };
    run("Toolbar|&Vendas Produtos", [&](QDialog& w) {
        testsupport::activate(&w);
        // A new quote for the customer, the seller and the architect the first of their lists, the
        // architect's share by "$".
        then(customerByKeys);
        testsupport::pressAltLetter(focused() ? focused() : &w, QLatin1Char('N'));
        ASSERT_EQ(named<QLineEdit>(w, "Edit2")->text(), QStringLiteral("ANA COSTA"));
        // The window active again as its search closes, as the desktop makes it.
        testsupport::activate(&w);
        ASSERT_TRUE(tabTo(named(w, "DBLookupComboBox1")));
        key(Qt::Key_Down);
        ASSERT_TRUE(tabTo(named(w, "DBLookupComboBox2")));
        key(Qt::Key_Down);
        ASSERT_TRUE(tabTo(named(w, "SpeedButton3")));
        key(Qt::Key_Space);
        ASSERT_EQ(focused(), named(w, "RealEdit16"));
        QTest::keyClicks(focused(), QStringLiteral("3"));
        key(Qt::Key_Tab);
        ASSERT_FALSE(named(w, "Panel5")->isVisible());
        // The item: the slab product chosen in the search, 2 of it for the kitchen.
        ASSERT_TRUE(tabTo(named(w, "cmdNovo")));
        then(slabProductByKeys);
        key(Qt::Key_Space);
        testsupport::activate(&w);
        ASSERT_EQ(named<QLineEdit>(w, "Edit3")->text(), QStringLiteral("GRANITO PRETO"));
        ASSERT_TRUE(tabTo(named(w, "Edit15")));
        QTest::keyClicks(focused(), QStringLiteral("COZINHA"));
        ASSERT_TRUE(tabTo(named(w, "RealEdit1")));
        QTest::keyClicks(focused(), QStringLiteral("2"));
        key(Qt::Key_Tab);
        testsupport::pressAltLetter(focused(), QLatin1Char('C'));
        ASSERT_EQ(named<ui::DbGrid>(w, "DBGrid1")->model()->rowCount(), 1) << answers.shown.join(QStringLiteral(" / ")).toStdString();
        // Saved as a quote, then altered into an order in two instalments.
        testsupport::pressAltLetter(focused(), QLatin1Char('G'));
        ASSERT_FALSE(named<QLineEdit>(w, "Edit1")->text().isEmpty()) << answers.shown.join(QStringLiteral(" / ")).toStdString();
        testsupport::pressAltLetter(focused(), QLatin1Char('T'));
        ASSERT_TRUE(tabTo(named(w, "RadioButton2")));
        key(Qt::Key_Space);
        ASSERT_TRUE(named<QRadioButton>(w, "RadioButton2")->isChecked());
        // The payment's stop, on "A Vista" while neither is chosen: "A Prazo" is reached by Down,
        // and by Right once Up went back, and chosen by Space.
        auto* cash = named<QRadioButton>(w, "RadioButton3");
        auto* terms = named<QRadioButton>(w, "RadioButton4");
        ASSERT_TRUE(tabTo(cash));
        key(Qt::Key_Down);
        EXPECT_EQ(focused(), terms);
        key(Qt::Key_Up);
        EXPECT_EQ(focused(), cash);
        key(Qt::Key_Right);
        ASSERT_EQ(focused(), terms);
        EXPECT_FALSE(cash->isChecked());
        key(Qt::Key_Space);
        ASSERT_TRUE(terms->isChecked());
        ASSERT_TRUE(tabTo(named(w, "Button1")));
        key(Qt::Key_Space);
        ASSERT_TRUE(named(w, "Panel4")->isVisible());
        ASSERT_TRUE(tabTo(named(w, "RealEdit14")));
        QTest::keyClicks(focused(), QStringLiteral("2"));
        ASSERT_TRUE(tabTo(named(w, "MaskEdit2")));
        QTest::keyClicks(focused(), firstDue);
        // "Gerar" reached by Tab from "Vcto 1º Parc.", the focus kept in the panel on the way.
        QStringList passed;
        for (int press = 0; press < 8 && focused() != named(w, "BitBtn8"); ++press) {
            key(Qt::Key_Tab);
            passed << focused()->objectName();
            ASSERT_TRUE(named(w, "Panel4")->isAncestorOf(focused())) << passed.join(QStringLiteral(", ")).toStdString();
        }
        ASSERT_EQ(focused(), named(w, "BitBtn8")) << passed.join(QStringLiteral(", ")).toStdString();
        key(Qt::Key_Space);
        ASSERT_EQ(named<ui::DbGrid>(w, "EvDBGrid3D1")->model()->rowCount(), 2);
        ASSERT_TRUE(tabTo(named(w, "ComboBox2")));
        key(Qt::Key_Down);
        ASSERT_TRUE(tabTo(named(w, "BitBtn10")));
        key(Qt::Key_Space);
        ASSERT_FALSE(named(w, "Panel4")->isVisible()) << answers.shown.join(QStringLiteral(" / ")).toStdString();
        // The work's address asked for: the customer's copied, the panel closed, saved again.
        testsupport::pressAltLetter(focused(), QLatin1Char('G'));
        ASSERT_TRUE(named(w, "Panel12")->isVisible()) << answers.shown.join(QStringLiteral(" / ")).toStdString();
        ASSERT_TRUE(tabTo(named(w, "BitBtn25")));
        key(Qt::Key_Space);
        ASSERT_TRUE(tabTo(named(w, "BitBtn17")));
        key(Qt::Key_Space);
        testsupport::pressAltLetter(focused(), QLatin1Char('G'));
        EXPECT_FALSE(named<QAbstractButton>(w, "BitBtn2")->isEnabled()) << answers.shown.join(QStringLiteral(" / ")).toStdString();
    });
    // By clicks, the same steps.
    run("Toolbar|&Vendas Produtos", [&](QDialog& w) {
        testsupport::activate(&w);
        then([](QDialog& search) {
            testsupport::activate(&search);
            testsupport::typeText(named(search, "Edit1"), QStringLiteral("ANA"));
            auto* list = named<ui::DbGrid>(search, "DBGrid1");
            testsupport::doubleClick(list->viewport(), list->visualRect(list->model()->index(0, 1)).center());
        });
        testsupport::click(named(w, "BitBtn1"));
        auto pick = [&](const char* name, int index) {
            auto* box = named<QComboBox>(w, name);
            testsupport::click(box);
            box->hidePopup();
            box->setCurrentIndex(index);
            emit box->activated(index);
            testsupport::settle();
        };
        pick("DBLookupComboBox1", 0);
        pick("DBLookupComboBox2", 0);
        testsupport::click(named(w, "SpeedButton3"));
        testsupport::replaceText(named(w, "RealEdit16"), QStringLiteral("3"));
        testsupport::click(named(w, "DBLookupComboBox3"));
        named<QComboBox>(w, "DBLookupComboBox3")->hidePopup();
        then([](QDialog& search) {
            testsupport::activate(&search);
            testsupport::click(named(search, "RadioButton1"));
            auto* list = named<ui::DbGrid>(search, "EvDBGrid3D2");
            testsupport::doubleClick(list->viewport(), list->visualRect(list->model()->index(0, 1)).center());
        });
        testsupport::click(named(w, "cmdNovo"));
        testsupport::replaceText(named(w, "Edit15"), QStringLiteral("COZINHA"));
        testsupport::replaceText(named(w, "RealEdit1"), QStringLiteral("2"));
        // The quantity left by a click on the item's description, which "&Confirma" waits for.
        testsupport::click(named(w, "Edit15"));
        testsupport::click(named(w, "BitBtn13"));
        ASSERT_EQ(named<ui::DbGrid>(w, "DBGrid1")->model()->rowCount(), 1) << answers.shown.join(QStringLiteral(" / ")).toStdString();
        testsupport::click(named(w, "BitBtn2"));
        ASSERT_FALSE(named<QLineEdit>(w, "Edit1")->text().isEmpty()) << answers.shown.join(QStringLiteral(" / ")).toStdString();
        testsupport::click(named(w, "BitBtn4"));
        testsupport::click(named(w, "RadioButton2"));
        testsupport::click(named(w, "RadioButton4"));
        testsupport::click(named(w, "Button1"));
        testsupport::replaceText(named(w, "RealEdit14"), QStringLiteral("2"));
        testsupport::click(named(w, "MaskEdit2"));
        testsupport::replaceText(named(w, "MaskEdit2"), firstDue);
        testsupport::click(named(w, "BitBtn8"));
        pick("ComboBox2", 0);
        testsupport::click(named(w, "BitBtn10"));
        testsupport::click(named(w, "BitBtn2"));
        testsupport::click(named(w, "BitBtn25"));
        testsupport::click(named(w, "BitBtn17"));
        testsupport::click(named(w, "BitBtn2"));
    });
    const QStringList orders = rows(QStringLiteral("select CODIGO from MOVIMENTO where CODIGO > 2 order by CODIGO"));
    ASSERT_EQ(orders.size(), 2) << answers.shown.join(QStringLiteral(" / ")).toStdString();
    struct Table {
        const char* name;
        QStringList keys;
        const char* documentColumn;
    };
    // The document's own number, drawn by each save, is also its origin and its contract.
    const QStringList documentKeys = {QStringLiteral("CODIGO"), QStringLiteral("N_ORIGEM"), QStringLiteral("ORC_ORIGEM"),
                                      QStringLiteral("CONTRATO")};
    const Table tables[] = {{"MOVIMENTO", documentKeys, "CODIGO"},
                            {"MOVIMENTO1", {QStringLiteral("I_VENDAS"), QStringLiteral("N_VENDAS")}, "N_VENDAS"},
                            {"CONTASR", {QStringLiteral("CODIGO"), QStringLiteral("C_VENDA")}, "C_VENDA"},
                            {"COMISSOES", {QStringLiteral("CODIGO"), QStringLiteral("C_VENDA"), QStringLiteral("CODCONTASR")}, "C_VENDA"},
                            {"COMIARQ", {QStringLiteral("CODIGO"), QStringLiteral("C_VENDA"), QStringLiteral("CODCONTASR")}, "C_VENDA"}};
    for (const Table& table : tables) {
        SCOPED_TRACE(table.name);
        const QString columns = columnsToCompare(table.name, table.keys);
        const QString sql = QStringLiteral("select %1 from %2 where %3 = %4 order by 1").arg(columns, QString::fromLatin1(table.name),
                                                                                         QString::fromLatin1(table.documentColumn));
        const QStringList byKeys = rows(sql.arg(orders[0]));
        EXPECT_FALSE(byKeys.isEmpty());
        EXPECT_EQ(byKeys, rows(sql.arg(orders[1])));
    }
    // An order in instalments, the architect's share and the slab product's item as chosen.
    EXPECT_EQ(rows(QStringLiteral("select TIPO, TIPO_V, ARQUITETO, IND_COMARQ from MOVIMENTO where CODIGO = %1").arg(orders[0])),
              QStringList{QStringLiteral("2|2|CARLA ARQUITETA|3")});
    EXPECT_EQ(rows(QStringLiteral("select DESCRICAO, QTDE from MOVIMENTO1 where N_VENDAS = %1").arg(orders[0])),
              QStringList{QStringLiteral("GRANITO PRETO|2")});
    EXPECT_EQ(rows(QStringLiteral("select count(*) from CONTASR where C_VENDA = %1").arg(orders[0])), QStringList{QStringLiteral("2")});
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

// ---- an employee without "Admissão"

// A save that refuses for a value left empty says so before it asks "Confirma a gravação?", and
// the focus is on the box: what is typed next lands there, not in the address.
// "A save that refuses for a missing value says so before asking "Confirma…?" and puts the focus on
// that box." (d3e7323 took this case away for a while; it stands again.)
TEST_F(DayByKeys, AnEmployeeSavedWithoutAdmissaoIsRefusedBeforeTheQuestionWithTheFocusOnTheBox) {
    run("Cadastros|Cadastros Pessoais|Funcionários", [&](QDialog& w) {
        testsupport::activate(&w);
        testsupport::pressAltLetter(focused() ? focused() : &w, QLatin1Char('I'));
        QWidget* admission = named(w, "DTADM");
        testsupport::replaceText(admission, QString());
        testsupport::replaceText(named(w, "NOME"), QStringLiteral("HELENA CAIXA"));
        answers.shown.clear();
        testsupport::pressAltLetter(focused(), QLatin1Char('G'));
        EXPECT_EQ(answers.shown, QStringList{QStringLiteral("O campo 'Data de Admissão' deve ter um valor.")});
        EXPECT_EQ(focused(), admission);
    });
    EXPECT_EQ(rows(QStringLiteral("select count(*) from FUNCIONARIOS where NOME = 'HELENA CAIXA'")), QStringList{QStringLiteral("0")});
}

} // namespace
} // namespace programtest
