// The manual receivables as the office enters them: a customer found by code or by the search,
// receivables entered, altered and deleted, an order's instalments guarded, and a receipt taken
// at the cashier meanwhile never lost by an alteration or a deletion.

#include "ReceivablesFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/QueryModel.h"
#include "receivables/InstalmentChanges.h"
#include "receivables/ManualReceivables.h"
#include "receivables/ReceiptPosting.h"
#include "receivables/U_Lanrec.h"
#include "receivables/U_Pesqclira.h"
#include "receivables/U_Recebimento.h"
#include "shell/TREdit.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace receivablestest {
namespace {

namespace lanrec = receivables::lanrec;

QString today() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

class ManualReceivables : public ReceivablesFixture {
protected:
    void TearDown() override { lr.reset(); }

    TF_Lanrec& open() {
        lr = std::make_unique<TF_Lanrec>();
        activate(lr.get());
        return *lr;
    }
    void chooseCustomer(int code) {
        replaceText(lr->Edit1(), QString::number(code));
        focus(lr->DBGrid1());
        settle();
    }
    QList<int> listed() {
        QList<int> codes;
        ui::QueryModel* model = lr->DBGrid1()->queryModel();
        while (model->canFetchMore({}))
            model->fetchMore({});
        for (int row = 0; row < model->rowCount(); ++row)
            codes << model->value(row, QStringLiteral("CODIGO")).toInt();
        return codes;
    }
    void clickRow(int codigo) {
        const int row = listed().indexOf(codigo);
        ASSERT_GE(row, 0) << codigo;
        ui::DbGrid* grid = lr->DBGrid1();
        grid->scrollTo(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
        settle();
    }
    // "&Incluir", the boxes typed as given (empty: left as "&Incluir" set them) and "&Gravar".
    void include(const QString& due, const QString& value, const QString& order = {}, const QString& history = {}) {
        click(lr->BtIncluir());
        type(due, value, order, history);
        click(lr->BtGravar());
    }
    void type(const QString& due, const QString& value, const QString& order, const QString& history) {
        if (!due.isEmpty())
            replaceText(lr->MaskEdit2(), due);
        replaceText(lr->RealEdit1(), value);
        // An empty box is emptied as a user does it, by deleting what it holds.
        for (QLineEdit* box : {lr->Edit2(), lr->Edit3()}) {
            const QString text = box == lr->Edit2() ? order : history;
            if (text.isEmpty()) {
                focus(box);
                box->selectAll();
                pressKey(box, Qt::Key_Delete);
            } else {
                replaceText(box, text);
            }
        }
    }
    // A receivable of 200,00 due today entered for the customer, and "&Alterar" pressed on it while
    // the list shows it open; its key.
    int enterOneAndStartAlteringIt(const QString& history) {
        open();
        chooseCustomer(customer);
        include(today().remove(QLatin1Char('/')), QStringLiteral("200,00"), {}, history);
        const int code = lastWritten().value(QStringLiteral("CODIGO")).toInt();
        clickRow(code);
        click(lr->BtAlterar());
        EXPECT_EQ(lr->mode(), TF_Lanrec::Mode::Altered);
        return code;
    }
    // The cashier at the receiving window, on the receivable: an account chosen, the row clicked,
    // then what is done there; the window closed afterwards.
    void atTheCashier(int code, const std::function<void()>& work) {
        openWindow();
        chooseAccount(conta);
        clickInstalment(code);
        work();
        closeWindow();
        activate(lr.get());
    }
    // An administrator enters a freight charge of 120,00 with the order's number, due on the day of
    // the order's second instalment; its key.
    int enterFreightOnTheSecondInstalmentsDay() {
        becomeAdministrator();
        open();
        chooseCustomer(customer);
        include(order.dues[1].toString(QStringLiteral("ddMMyyyy")), QStringLiteral("120,00"),
                QString::number(order.codigo), QStringLiteral("FRETE"));
        return lastWritten().value(QStringLiteral("CODIGO")).toInt();
    }
    // At the cashier, the instalment's whole balance split off into a programmed instalment due
    // then (the panel nothing shows in the shop's menus); the programmed instalment's key.
    int splitWholeAtTheCashier(int source, const QDate& due) {
        const QString value = QString::number(instalment(source).value(QStringLiteral("VALOR_PA")).toDouble(), 'f', 2)
                                  .replace(QLatin1Char('.'), QLatin1Char(','));
        int created = 0;
        atTheCashier(source, [&] {
            w().Panel1()->setVisible(true);
            chooseItem(w().ComboBox1(), QStringLiteral("Duplicata"));
            replaceText(w().RealEdit9(), value);
            replaceText(w().MaskEdit2(), due.toString(QStringLiteral("ddMMyyyy")));
            scripted.messages().expectConfirmation(receivables::message::programQuestion, Button::Yes);
            click(w().BitBtn10());
            scripted.verify();
            created = lastWritten().value(QStringLiteral("CODIGO")).toInt();
        });
        EXPECT_EQ(instalment(created).value(QStringLiteral("TIPO")).toString(), QStringLiteral("6"));
        EXPECT_EQ(instalment(source).value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));
        return created;
    }
    // An administrator takes the receivable off its order ("N. PEDIDO" emptied and saved, its due
    // date kept) and then deletes it.
    void takeOffItsOrderAndDelete(int key) {
        const QVariantMap r = instalment(key);
        open();
        chooseCustomer(customer);
        clickRow(key);
        click(lr->BtAlterar());
        ASSERT_EQ(lr->mode(), TF_Lanrec::Mode::Altered);
        type(r.value(QStringLiteral("DTVEN")).toDate().toString(QStringLiteral("ddMMyyyy")),
             QString::number(r.value(QStringLiteral("VALOR_PA")).toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')),
             {}, {});
        click(lr->BtGravar());
        ASSERT_EQ(instalment(key).value(QStringLiteral("C_VENDA")).toInt(), 0);
        clickRow(key);
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
        click(lr->BtExcluir());
        scripted.verify();
        ASSERT_TRUE(instalment(key).isEmpty());
    }
    // The seller's and the architect's row that name the instalment (table, key).
    using RowKeys = QList<QPair<QString, int>>;
    RowKeys ownRows(int key) {
        RowKeys rows;
        for (const QString& table : {QStringLiteral("COMISSOES"), QStringLiteral("COMIARQ")})
            for (const QVariantMap& row : commissionsOf(table, key))
                rows << QPair<QString, int>{table, row.value(QStringLiteral("CODIGO")).toInt()};
        EXPECT_EQ(rows.size(), 2);
        return rows;
    }
    // Those rows as committed now.
    QList<QVariantMap> asStoredNow(const RowKeys& rows) {
        QList<QVariantMap> now;
        for (const auto& [table, key] : rows)
            now << committedRow(table, QStringLiteral("CODIGO"), key);
        return now;
    }
    // The receivable written last, as committed.
    QVariantMap lastWritten() {
        return allRows(QStringLiteral("CONTASR")).last();
    }

    std::unique_ptr<TF_Lanrec> lr;
};

TEST_F(ManualReceivables, AReceivableIsEnteredForACustomerAndListedAsTheWindowOpensWhenItNamesNoOrder) {
    freeDates();
    const int other = addCustomer({{QStringLiteral("CLI_NOME"), QStringLiteral("PEDRO DA PEDRA")},
                                   {QStringLiteral("CLI_TIPO"), 1},
                                   {QStringLiteral("CLI_DATA_CADASTRO"), QDate(2025, 1, 2)},
                                   {QStringLiteral("CLI_CPF"), QStringLiteral("123.456.789-09")}});
    open();
    for (QPushButton* b : {lr->BtIncluir(), lr->BtAlterar(), lr->BtExcluir(), lr->BtCancelar(), lr->BtGravar()})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(lr->BtSair()->isEnabled());
    EXPECT_TRUE(listed().isEmpty()) << "the order's instalments carry their order";

    scripted.messages().expectMessage(lanrec::customerNotFound);
    chooseCustomer(987654);
    scripted.verify();
    EXPECT_FALSE(lr->BtIncluir()->isEnabled());

    chooseCustomer(other);
    EXPECT_EQ(lr->Label2()->text(), QStringLiteral("PEDRO DA PEDRA"));
    EXPECT_TRUE(lr->BtIncluir()->isEnabled());
    EXPECT_FALSE(lr->BtAlterar()->isEnabled()) << "nothing listed to alter";

    click(lr->BtIncluir());
    EXPECT_EQ(lr->MaskEdit1()->text(), today());
    EXPECT_EQ(lr->MaskEdit2()->text(), today());
    EXPECT_TRUE(lr->BtGravar()->isEnabled());
    EXPECT_TRUE(lr->SpeedButton1()->isEnabled());
    replaceText(lr->MaskEdit1(), QStringLiteral("01032026"));
    type(QStringLiteral("15042026"), QStringLiteral("1234,56"), {}, QStringLiteral("SALDO DA PIA DE GRANITO DA COZINHA"));
    click(lr->BtGravar());

    const QVariantMap r = lastWritten();
    EXPECT_EQ(r.value(QStringLiteral("C_VENDA")).toInt(), 0);
    EXPECT_EQ(r.value(QStringLiteral("C_CLIENTE")).toInt(), other);
    EXPECT_EQ(r.value(QStringLiteral("CLIENTE")).toString(), QStringLiteral("PEDRO DA PEDRA"));
    EXPECT_EQ(r.value(QStringLiteral("DTLAN")).toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(r.value(QStringLiteral("DTVEN")).toDate(), QDate(2026, 4, 15));
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("VALOR_PA")).toDouble(), 1234.56);
    EXPECT_EQ(r.value(QStringLiteral("CONTABIL")).toString(), QStringLiteral("SALDO DA PIA DE GRANITO DA COZINHA"));
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("VALOR_PG")).toDouble(), 0);
    EXPECT_EQ(r.value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("0"));
    EXPECT_EQ(r.value(QStringLiteral("SEQU")).toInt(), 0);
    EXPECT_EQ(r.value(QStringLiteral("TIPO")).toString(), QStringLiteral("0"));
    const int manual = r.value(QStringLiteral("CODIGO")).toInt();
    EXPECT_EQ(listed(), QList<int>{manual});
    EXPECT_EQ(lr->mode(), TF_Lanrec::Mode::Idle);
    EXPECT_FALSE(lr->BtGravar()->isEnabled());
    EXPECT_FALSE(lr->SpeedButton1()->isEnabled());
    EXPECT_TRUE(lr->BtAlterar()->isEnabled());

    // One with an order number and a negative value (a credit to the customer) is accepted too;
    // only the one without order number is listed when the window opens.
    include(QStringLiteral("20042026"), QStringLiteral("-50,00"), QStringLiteral("4321"));
    EXPECT_EQ(lastWritten().value(QStringLiteral("C_VENDA")).toInt(), 4321);
    EXPECT_DOUBLE_EQ(lastWritten().value(QStringLiteral("VALOR_PA")).toDouble(), -50.0);
    EXPECT_TRUE(lastWritten().value(QStringLiteral("CONTABIL")).isNull());
    open();
    EXPECT_EQ(listed(), QList<int>{manual});
}

// The refused entry stays, and the focus is on the box the message names.
TEST_F(ManualReceivables, ARefusedEntryIsToldAndStaysToBeMended) {
    open();
    chooseCustomer(customer);
    const int before = committedCount(QStringLiteral("CONTASR"));
    using Box = QWidget* (*)(TF_Lanrec&);
    const struct {
        const char* what;
        const char* customer;
        const char* due;
        const char* value;
        const char* order;
        QString message;
        Box box;
    } cases[] = {
        {"zero", nullptr, "10042026", "0,00", "", lanrec::invalidValue, [](TF_Lanrec& w) -> QWidget* { return w.RealEdit1(); }},
        {"no date", nullptr, "31022026", "10,00", "", lanrec::invalidDate,
         [](TF_Lanrec& w) -> QWidget* { return w.MaskEdit2(); }},
        {"an order that is no number", nullptr, "10042026", "10,00", "12A", lanrec::invalidOrder,
         [](TF_Lanrec& w) -> QWidget* { return w.Edit2(); }},
        // Last: the customer box left empty afterwards forgets the customer.
        {"no customer", "", "10042026", "10,00", "", lanrec::noCustomer, [](TF_Lanrec& w) -> QWidget* { return w.Edit1(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        click(lr->BtIncluir());
        type(QString::fromLatin1(c.due), QString::fromLatin1(c.value), QString::fromLatin1(c.order), {});
        if (c.customer)
            lr->Edit1()->setText(QString::fromLatin1(c.customer));
        scripted.messages().expectMessage(c.message);
        click(lr->BtGravar());
        scripted.verify();
        EXPECT_EQ(committedCount(QStringLiteral("CONTASR")), before);
        EXPECT_EQ(lr->mode(), TF_Lanrec::Mode::New) << "what was typed stays";
        EXPECT_EQ(lr->RealEdit1()->Value(), QString::fromLatin1(c.value) == QLatin1String("0,00") ? 0.0 : 10.0);
        EXPECT_EQ(QApplication::focusWidget(), c.box(*lr));
        click(lr->BtCancelar());
        lr->Edit1()->setText(QString::number(customer));
    }
}

TEST_F(ManualReceivables, AnAlterationKeepsTheHistoryLeftEmptyAndAnOrderNumberEmptiedIsZero) {
    const int code = [&] {
        open();
        chooseCustomer(customer);
        include(QStringLiteral("10042026"), QStringLiteral("300,00"), QStringLiteral("77"), QStringLiteral("MURETA"));
        return lastWritten().value(QStringLiteral("CODIGO")).toInt();
    }();
    clickRow(order.instalments[0]);
    EXPECT_EQ(lr->Edit2()->text(), QString::number(order.codigo)) << "the row clicked fills the boxes";
    clickRow(code);
    EXPECT_EQ(lr->Edit2()->text(), QStringLiteral("77"));
    EXPECT_EQ(lr->Edit3()->text(), QStringLiteral("MURETA"));
    EXPECT_DOUBLE_EQ(lr->RealEdit1()->Value(), 300.0);

    click(lr->BtAlterar());
    ASSERT_EQ(lr->mode(), TF_Lanrec::Mode::Altered);
    type(QStringLiteral("30042026"), QStringLiteral("320,00"), {}, {});
    click(lr->BtGravar());
    const QVariantMap r = committedRow(QStringLiteral("CONTASR"), QStringLiteral("CODIGO"), code);
    EXPECT_EQ(r.value(QStringLiteral("C_VENDA")).toInt(), 0);
    EXPECT_EQ(r.value(QStringLiteral("CONTABIL")).toString(), QStringLiteral("MURETA"));
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("VALOR_PA")).toDouble(), 320.0);
    EXPECT_EQ(r.value(QStringLiteral("DTVEN")).toDate(), QDate(2026, 4, 30));
    EXPECT_EQ(allRows(QStringLiteral("CONTASR")).size(), order.instalments.size() + 1) << "altered, not added";
}

TEST_F(ManualReceivables, AnOrdersInstalmentIsAlteredOnlyByAMasterAndDeletedByNobody) {
    const int ofOrder = order.instalments[1];
    open();
    chooseCustomer(customer);
    clickRow(ofOrder);
    scripted.messages().expectMessage(lanrec::ofAnOrder);
    click(lr->BtAlterar());
    scripted.messages().expectMessage(lanrec::ofAnOrder);
    click(lr->BtExcluir());
    scripted.verify();
    EXPECT_EQ(lr->mode(), TF_Lanrec::Mode::Idle);

    becomeAdministrator();
    open();
    chooseCustomer(customer);
    clickRow(ofOrder);
    scripted.messages().expectMessage(lanrec::ofAnOrder);
    click(lr->BtExcluir());
    scripted.verify();
    click(lr->BtAlterar());
    ASSERT_EQ(lr->mode(), TF_Lanrec::Mode::Altered);
    replaceText(lr->RealEdit1(), QStringLiteral("480,00"));
    click(lr->BtGravar());
    const QVariantMap r = instalment(ofOrder);
    EXPECT_EQ(r.value(QStringLiteral("TIPO")).toString(), QStringLiteral("0"));
    EXPECT_EQ(r.value(QStringLiteral("SEQU")).toInt(), 0);
    EXPECT_EQ(r.value(QStringLiteral("C_VENDA")).toInt(), order.codigo);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("VALOR_PA")).toDouble(), 480.0);
    EXPECT_FALSE(committedRow(QStringLiteral("CONTASR"), QStringLiteral("CODIGO"), ofOrder).isEmpty());
}

// An order's instalment keeps the commission rows that name it whatever it is given: moved to another
// due date, the rows take it and the receipt finds them there; taken off its order ("N. PEDIDO"
// emptied) or given the number of no order, the rows still name it, pending, and its receipt releases
// them wherever it stands (they would otherwise wait for good); given its order again, the same.
TEST_F(ManualReceivables, AnOrdersInstalmentKeepsItsCommissionsWhateverDueDateOrOrderNumberItIsGiven) {
    const int ofOrder = order.instalments[1];
    const QDate oldDue = order.dues[1];
    const QDate newDue = oldDue.addDays(5);
    const QStringList ledgers{QStringLiteral("COMISSOES"), QStringLiteral("COMIARQ")};
    becomeAdministrator();
    auto alter = [&](int key, const QDate& due, const QString& number) {
        open();
        chooseCustomer(customer);
        clickRow(key);
        click(lr->BtAlterar());
        ASSERT_EQ(lr->mode(), TF_Lanrec::Mode::Altered);
        type(due.toString(QStringLiteral("ddMMyyyy")), QStringLiteral("500,00"), number, {});
        click(lr->BtGravar());
        ASSERT_EQ(lr->mode(), TF_Lanrec::Mode::Idle);
    };
    auto receive = [&](int key) {
        openWindow();
        chooseAccount(conta);
        clickInstalment(key);
        baixar();
        ASSERT_EQ(instalment(key).value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));
        closeWindow();
    };

    // Five days later, same order: the instalment and both commission rows move; the others stay.
    alter(ofOrder, newDue, QString::number(order.codigo));
    EXPECT_EQ(instalment(ofOrder).value(QStringLiteral("DTVEN")).toDate(), newDue);
    for (const QString& table : ledgers) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_TRUE(commission(table, order.codigo, oldDue).isEmpty());
        EXPECT_EQ(commission(table, order.codigo, newDue).value(QStringLiteral("CODCONTASR")).toInt(), ofOrder);
        for (int k : {0, 2, 3})
            EXPECT_FALSE(commission(table, order.codigo, order.dues[k]).isEmpty()) << k;
    }

    // Taken off the order, and another one given a number of no order: the rows stay with each,
    // pending, on its order and due date.
    for (const auto& [key, number] : {std::pair{ofOrder, QString()}, std::pair{order.instalments[2], QStringLiteral("4321")}}) {
        SCOPED_TRACE(key);
        const QDate due = instalment(key).value(QStringLiteral("DTVEN")).toDate();
        alter(key, due, number);
        EXPECT_EQ(instalment(key).value(QStringLiteral("C_VENDA")).toInt(), number.toInt());
        for (const QString& table : ledgers) {
            const QList<QVariantMap> rows = commissionsOf(table, key);
            ASSERT_EQ(rows.size(), 1) << table.toStdString();
            EXPECT_EQ(rows[0].value(QStringLiteral("C_VENDA")).toInt(), order.codigo) << table.toStdString();
            EXPECT_EQ(rows[0].value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("0")) << table.toStdString();
        }
    }

    // The one given another number is received at the cashier: its own rows are released, and no
    // other of the order.
    receive(order.instalments[2]);
    EXPECT_EQ(releasedCommissions(), 2);
    for (const QString& table : ledgers)
        EXPECT_EQ(commissionsOf(table, order.instalments[2]).value(0).value(QStringLiteral("HIST_PGTO")).toString(),
                  QStringLiteral("1"))
            << table.toStdString();

    // The first one given its order again: its receipt releases its rows.
    alter(ofOrder, newDue, QString::number(order.codigo));
    receive(ofOrder);
    for (const QString& table : ledgers) {
        const QVariantMap row = commission(table, order.codigo, newDue);
        EXPECT_EQ(row.value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1")) << table.toStdString();
        EXPECT_EQ(row.value(QStringLiteral("CODCONTASR")).toInt(), ofOrder) << table.toStdString();
    }
    EXPECT_EQ(releasedCommissions(), 4);
}

// A charge entered by hand with an order's number, due on the day of one of the order's
// instalments, owns no commission row: moving its due date, here or by "Alterar Dados" at the
// cashier, leaves the instalment's rows with the instalment, and only the instalment's receipt
// releases them.
TEST_F(ManualReceivables, AChargeDueOnTheDayOfAnOrdersInstalmentTakesNoneOfItsCommissions) {
    const QDate due = order.dues[1];
    const int charge = enterFreightOnTheSecondInstalmentsDay();
    auto expectRowsWithTheInstalment = [&] {
        for (const QString& table : {QStringLiteral("COMISSOES"), QStringLiteral("COMIARQ")}) {
            SCOPED_TRACE(table.toStdString());
            EXPECT_TRUE(commissionsOf(table, charge).isEmpty());
            const QList<QVariantMap> rows = commissionsOf(table, order.instalments[1]);
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0].value(QStringLiteral("DATA_VENCIMENTO")).toDate(), due);
            EXPECT_EQ(rows[0].value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("0"));
        }
    };
    expectRowsWithTheInstalment();

    clickRow(charge);
    click(lr->BtAlterar());
    ASSERT_EQ(lr->mode(), TF_Lanrec::Mode::Altered);
    type(due.addDays(10).toString(QStringLiteral("ddMMyyyy")), QStringLiteral("120,00"), QString::number(order.codigo), {});
    click(lr->BtGravar());
    ASSERT_EQ(lr->mode(), TF_Lanrec::Mode::Idle);
    EXPECT_EQ(instalment(charge).value(QStringLiteral("DTVEN")).toDate(), due.addDays(10));
    expectRowsWithTheInstalment();

    openWindow();
    clickInstalment(charge);
    w().AlterarDados()->trigger();
    ASSERT_TRUE(w().Panel2()->isVisible());
    replaceText(w().MaskEdit3(), due.addDays(20).toString(QStringLiteral("ddMMyyyy")));
    click(w().BitBtn11());
    EXPECT_EQ(instalment(charge).value(QStringLiteral("DTVEN")).toDate(), due.addDays(20));
    expectRowsWithTheInstalment();

    // The charge received releases nothing; the instalment received releases its own two rows.
    chooseAccount(conta);
    clickInstalment(charge);
    baixar();
    ASSERT_EQ(instalment(charge).value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));
    EXPECT_EQ(releasedCommissions(), 0);
    clickInstalment(order.instalments[1]);
    baixar();
    EXPECT_EQ(releasedCommissions(), 2);
    for (const QString& table : {QStringLiteral("COMISSOES"), QStringLiteral("COMIARQ")})
        EXPECT_EQ(commissionsOf(table, order.instalments[1]).value(0).value(QStringLiteral("HIST_PGTO")).toString(),
                  QStringLiteral("1"))
            << table.toStdString();
}

// A charge that owns no commission row takes another order number, or none (written 0), while an
// order's instalment keeps its own (see above).
TEST_F(ManualReceivables, AChargeWithoutCommissionsTakesAnyOrderNumberOrNone) {
    const QDate due = order.dues[1];
    const int charge = enterFreightOnTheSecondInstalmentsDay();
    const struct {
        QString typed;
        int stored;
    } cases[] = {{QString(), 0}, {QStringLiteral("4321"), 4321}, {QString::number(order.codigo), order.codigo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        clickRow(charge);
        click(lr->BtAlterar());
        ASSERT_EQ(lr->mode(), TF_Lanrec::Mode::Altered);
        type(due.toString(QStringLiteral("ddMMyyyy")), QStringLiteral("120,00"), c.typed, {});
        click(lr->BtGravar());
        EXPECT_EQ(lr->mode(), TF_Lanrec::Mode::Idle);
        const QVariant stored = instalment(charge).value(QStringLiteral("C_VENDA"));
        EXPECT_FALSE(stored.isNull()) << "an emptied number is written 0";
        EXPECT_EQ(stored.toInt(), c.stored);
    }
    for (const QString& table : {QStringLiteral("COMISSOES"), QStringLiteral("COMIARQ")})
        EXPECT_EQ(commissionsOf(table, order.instalments[1]).size(), 1) << table.toStdString();
}

// A customer's credit, entered as a receivable of -100,00, is settled at the cashier by its receipt:
// the money is paid out (a CAIXA credit and a LANCRE credit of -100,00, the account lowered). It is
// received whole: less of it, more than it, or money taken in on it is told inconsistent.
TEST_F(ManualReceivables, ACustomersCreditIsSettledByItsReceiptPayingTheMoneyOut) {
    open();
    chooseCustomer(customer);
    include(today().remove(QLatin1Char('/')), QStringLiteral("-100,00"), {}, QStringLiteral("DEVOLUCAO"));
    const int credit = lastWritten().value(QStringLiteral("CODIGO")).toInt();
    ASSERT_DOUBLE_EQ(instalment(credit).value(QStringLiteral("VALOR_PA")).toDouble(), -100.0);

    openWindow();
    searchCustomerName(QStringLiteral("OBRA"));
    clickInstalment(credit);
    chooseAccount(conta);
    EXPECT_DOUBLE_EQ(w().RealEdit3()->Value(), -100.0);   // its balance is offered
    const QString before = everythingWritten();
    for (const char* typed : {"-40,00", "-150,00", "50,00"}) {
        SCOPED_TRACE(typed);
        typeAmount(w().RealEdit3(), QString::fromLatin1(typed));
        scripted.messages().expectMessage(receivables::message::inconsistentAmount);
        baixar();
        scripted.verify();
        EXPECT_EQ(everythingWritten(), before);
    }
    typeAmount(w().RealEdit3(), QStringLiteral("-100,00"));
    baixar();
    scripted.verify();
    const QVariantMap settled = instalment(credit);
    EXPECT_EQ(settled.value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(settled.value(QStringLiteral("VALOR_PG")).toDouble(), -100.0);
    EXPECT_DOUBLE_EQ(allRows(QStringLiteral("CAIXA")).last().value(QStringLiteral("CREDI")).toDouble(), -100.0);
    EXPECT_DOUBLE_EQ(allRows(QStringLiteral("LANCRE")).last().value(QStringLiteral("CREDI")).toDouble(), -100.0);
    EXPECT_DOUBLE_EQ(balance(conta).toDouble(), -100.0);
    EXPECT_DOUBLE_EQ(balance(conta).toDouble(), cashBookBalance(conta));
    EXPECT_TRUE(todaysLog().contains(QStringLiteral("RECEBIMENTO DE CONTAS, SISTEMA PADRÃO")));
    closeWindow();
}

TEST_F(ManualReceivables, AReceiptTakenAtTheCashierMeanwhileIsNeverLostByAnAlterationOrADeletion) {
    const int code = enterOneAndStartAlteringIt(QStringLiteral("RECEBER NO CAIXA"));

    // The cashier receives it in full in the receiving window meanwhile.
    atTheCashier(code, [&] { baixar(); });
    ASSERT_DOUBLE_EQ(instalment(code).value(QStringLiteral("VALOR_PG")).toDouble(), 200.0);

    replaceText(lr->RealEdit1(), QStringLiteral("150,00"));
    scripted.messages().expectMessage(lanrec::receivedCannotAlter);
    click(lr->BtGravar());
    scripted.verify();
    QVariantMap r = instalment(code);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("VALOR_PA")).toDouble(), 200.0);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("VALOR_PG")).toDouble(), 200.0);
    EXPECT_EQ(r.value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));
    EXPECT_EQ(lr->mode(), TF_Lanrec::Mode::Idle) << "the list shows it received";

    scripted.messages().expectMessage(lanrec::receivedCannotAlter);
    click(lr->BtAlterar());
    scripted.verify();
    // A deletion is guarded as stored: here the listed row was read again and says so too.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes)
        .expectMessage(lanrec::receivedCannotDelete);
    click(lr->BtExcluir());
    scripted.verify();
    EXPECT_FALSE(instalment(code).isEmpty());
    EXPECT_DOUBLE_EQ(balance(conta).toDouble(), 200.0);
}

// A receivable written off at the cashier by its discount is settled with nothing received: it is
// not altered here (the alteration would reopen it), whether the write-off came before "&Alterar"
// or while the alteration was being typed. Once the write-off is taken back it is altered again.
TEST_F(ManualReceivables, AReceivableWrittenOffByItsDiscountIsNotAlteredUntilTheWriteOffIsTakenBack) {
    const int code = enterOneAndStartAlteringIt(QStringLiteral("FRETE"));

    // The cashier writes its balance off by the discount meanwhile.
    atTheCashier(code, [&] {
        typeAmount(w().RealEdit7(), QStringLiteral("200"));   // "Desconto"
        baixar();
    });
    const QVariantMap writtenOff = instalment(code);
    ASSERT_EQ(writtenOff.value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));

    replaceText(lr->RealEdit1(), QStringLiteral("150,00"));
    scripted.messages().expectMessage(receivables::message::writtenOffCannotAlter);
    click(lr->BtGravar());
    scripted.verify();
    EXPECT_EQ(instalment(code), writtenOff);
    EXPECT_EQ(lr->mode(), TF_Lanrec::Mode::Idle) << "the list shows it settled";
    clickRow(code);
    scripted.messages().expectMessage(receivables::message::writtenOffCannotAlter);
    click(lr->BtAlterar());
    scripted.verify();
    EXPECT_EQ(lr->mode(), TF_Lanrec::Mode::Idle);

    // Taken back at the cashier, it is open again and altered as any open receivable.
    atTheCashier(code, [&] { baixar(receivables::message::settledReversalQuestion); });
    ASSERT_EQ(instalment(code).value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("0"));
    chooseCustomer(customer);
    clickRow(code);
    click(lr->BtAlterar());
    ASSERT_EQ(lr->mode(), TF_Lanrec::Mode::Altered);
    replaceText(lr->RealEdit1(), QStringLiteral("150,00"));
    click(lr->BtGravar());
    EXPECT_EQ(lr->mode(), TF_Lanrec::Mode::Idle);
    EXPECT_DOUBLE_EQ(instalment(code).value(QStringLiteral("VALOR_PA")).toDouble(), 150.0);
}

TEST_F(ManualReceivables, AnUnpaidReceivableIsDeletedAtOnceAndOneDeletedElsewhereIsTold) {
    open();
    chooseCustomer(customer);
    include(QStringLiteral("10042026"), QStringLiteral("90,00"));
    const int first = lastWritten().value(QStringLiteral("CODIGO")).toInt();
    include(QStringLiteral("11042026"), QStringLiteral("91,00"));
    const int second = lastWritten().value(QStringLiteral("CODIGO")).toInt();

    clickRow(first);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::No);
    click(lr->BtExcluir());
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(lr->BtExcluir());
    scripted.verify();
    EXPECT_TRUE(instalment(first).isEmpty());
    EXPECT_FALSE(listed().contains(first));

    clickRow(second);
    t.exec(QStringLiteral("delete from CONTASR where CODIGO = %1").arg(second));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes).expectMessage(lanrec::gone);
    click(lr->BtExcluir());
    scripted.verify();
}

// An order's receivable deleted, once taken off its order: its commission rows wait for it to be
// entered again by hand, on its order and the day they show, whose receipt releases them; so do
// those of an instalment whose programmed instalment of the whole (or the last of a chain of them)
// is deleted: settled by a split that no longer stands, its money never comes.
TEST_F(ManualReceivables, ADeletedInstalmentsCommissionsWaitForItToBeEnteredAgainByHand) {
    becomeAdministrator();
    open();
    const struct {
        const char* name;
        int instalment;   // of the seeded order
        int splits;       // programmed instalments of the whole split off it, one off the other
    } cases[] = {{"the instalment itself", 2, 0}, {"a programmed instalment of its whole", 1, 1},
                 {"the last of a chain of them", 3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int source = order.instalments[c.instalment];
        const RowKeys rows = ownRows(source);
        int deleted = source;
        for (int n = 0; n < c.splits; ++n)
            deleted = splitWholeAtTheCashier(deleted, QDate::currentDate().addDays(100 + n));
        takeOffItsOrderAndDelete(deleted);
        // The day the rows show now.
        const QDate due = asStoredNow(rows).value(0).value(QStringLiteral("DATA_VENCIMENTO")).toDate();

        chooseCustomer(customer);
        include(due.toString(QStringLiteral("ddMMyyyy")), QStringLiteral("120,00"), QString::number(order.codigo),
                QStringLiteral("FRETE"));
        const int entered = lastWritten().value(QStringLiteral("CODIGO")).toInt();
        const int releasedBefore = releasedCommissions();
        atTheCashier(entered, [&] { baixar(); });
        ASSERT_EQ(instalment(entered).value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));
        EXPECT_EQ(releasedCommissions(), releasedBefore + 2);
        for (const QVariantMap& row : asStoredNow(rows)) {
            EXPECT_EQ(row.value(QStringLiteral("HIST_PGTO")).toString(), QLatin1String("1"));
            EXPECT_DOUBLE_EQ(row.value(QStringLiteral("VALOR_PGTO")).toDouble(), 120);
        }
    }
}

// A programmed instalment of the whole that is undone (taken off its order and deleted, the only way
// one of an order is deleted) gives the commission rows it took back to the instalment it was split
// from, whatever due date it had been given meanwhile and wherever that instalment stands in a
// chain: that instalment's receipt (its split taken back first) releases them.
TEST_F(ManualReceivables, AProgrammedInstalmentDeletedGivesItsCommissionsBackToTheInstalmentItCameFrom) {
    becomeAdministrator();
    open();
    const struct {
        const char* name;
        int instalment;   // of the seeded order
        int splits;
        bool dueMoved;    // the deleted one given another due date at the cashier first
        int daysAhead;    // the programmed instalments due then, one day apart
    } cases[] = {{"a single one", 3, 1, false, 100}, {"the last of a chain", 1, 2, false, 110},
                 {"one given another due date", 2, 1, true, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int releasedBefore = releasedCommissions();
        const RowKeys rows = ownRows(order.instalments[c.instalment]);
        QList<int> chain{order.instalments[c.instalment]};
        for (int n = 0; n < c.splits; ++n)
            chain << splitWholeAtTheCashier(chain.last(), QDate::currentDate().addDays(c.daysAhead + n));
        if (c.dueMoved)
            atTheCashier(chain.last(), [&] {
                w().AlterarDados()->trigger();
                ASSERT_TRUE(w().Panel2()->isVisible());
                replaceText(w().MaskEdit3(), QDate::currentDate().addDays(150).toString(QStringLiteral("ddMMyyyy")));
                click(w().BitBtn11());
            });
        takeOffItsOrderAndDelete(chain.takeLast());

        // The split taken back at the cashier (all of it), then the instalment received whole.
        atTheCashier(chain.last(), [&] {
            typeAmount(w().RealEdit3(), QStringLiteral("500"));
            baixar(receivables::message::settledReversalQuestion);
            ASSERT_EQ(instalment(chain.last()).value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("0"));
            clickInstalment(chain.last());
            baixar();
        });
        ASSERT_EQ(instalment(chain.last()).value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));
        EXPECT_EQ(releasedCommissions(), releasedBefore + 2);
        for (const QVariantMap& row : asStoredNow(rows)) {
            EXPECT_EQ(row.value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));
            EXPECT_DOUBLE_EQ(row.value(QStringLiteral("VALOR_PGTO")).toDouble(), 500);
        }
        EXPECT_DOUBLE_EQ(balance(conta).toDouble(), cashBookBalance(conta));
    }
}

TEST_F(ManualReceivables, AUserHeldToTodaysDateEntersEveryReceivableOnIt) {
    open();   // the fixture's user holds position 134 and is no administrator
    EXPECT_FALSE(lr->MaskEdit1()->isEnabled());
    EXPECT_EQ(lr->MaskEdit1()->text(), today());
    chooseCustomer(customer);
    include(QStringLiteral("10042026"), QStringLiteral("10,00"));
    EXPECT_EQ(lastWritten().value(QStringLiteral("DTLAN")).toDate(), QDate::currentDate());

    becomeAdministrator();
    open();
    EXPECT_TRUE(lr->MaskEdit1()->isEnabled());
}

// "&Alterar" by its letter puts the focus in the receivable's first box that may change, as
// "&Incluir" does: the due date for this user, held to today's entry date. What is typed next lands
// there, not on the button the focus would pass to.
TEST_F(ManualReceivables, AlterByItsLetterPutsTheFocusInTheFirstBoxThatChanges) {
    open();
    chooseCustomer(customer);
    include(QStringLiteral("10042026"), QStringLiteral("10,00"));
    clickRow(lastWritten().value(QStringLiteral("CODIGO")).toInt());
    pressAltLetter(lr->DBGrid1(), 'a');
    ASSERT_EQ(lr->mode(), TF_Lanrec::Mode::Altered);
    ASSERT_EQ(QApplication::focusWidget(), lr->MaskEdit2());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("30042026"));
    EXPECT_EQ(lr->MaskEdit2()->text(), QStringLiteral("30/04/2026"));
}

TEST_F(ManualReceivables, TheCustomerSearchHandsItsChoiceToTheWindow) {
    open();
    chooseCustomer(customer);
    click(lr->BtIncluir());
    scripted.modal().expect(QStringLiteral("F_Pesqclira"), [](QDialog& d) {
        auto& search = dynamic_cast<TF_Pesqclira&>(d);
        EXPECT_EQ(search.windowTitle(), QStringLiteral("Pesquisa de Clientes"));
        typeKeyByKey(search.Edit1(), QStringLiteral("joão"));
        search.close();
    });
    lr->Edit1()->clear();
    click(lr->SpeedButton1());
    scripted.verify();
    EXPECT_EQ(lr->Edit1()->text(), QString::number(customer));
    EXPECT_EQ(lr->Label2()->text(), QStringLiteral("JOÃO DA OBRA"));
}

} // namespace
} // namespace receivablestest
