// The cheques received with an order: generated from its payments, typed, altered and deleted,
// saved as one batch or discarded, on their own or inside the order's posting.

#include "OrderRulesFixture.h"

#include "orders_products/ChequeRules.h"
#include "orders_products/OrderRefusal.h"
#include "orders_products/U_Lanchec.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MaskEdit.h"
#include "shell/AmountBox.h"
#include "shell/TREdit.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace orders_products;
using testsupport::click;
using testsupport::replaceText;
using ui::Button;

namespace {

// Read when each case runs: a run that goes past midnight gets the day the windows write.
QDate chequeDay() { return QDate::currentDate(); }
// A fixed day in the past, so that it can't equal chequeDay(). A cheque dated with the order's day
// and one dated today are then told apart in every check.
const QDate kOrderDay(2024, 3, 5);

// An order of 1400: a down payment of 500 and three instalments of 300, due one, two and three
// months from today. The kind of down payment decides how many cheques come out: "Cheque" gives
// four, "Dinheiro" only the three instalments. The customer, 7, and the order number, 1520, are
// looked for again in the saved rows.
ChequeOrder instalmentOrder(const char* downPaymentKind) {
    ChequeOrder o;
    o.pedido = 1520;
    o.cliente = 7;
    o.customerName = QStringLiteral("JOÃO DA OBRA");
    o.data = kOrderDay;
    o.instalments = true;
    o.downPayment = 500;
    o.downPaymentKind = QString::fromUtf8(downPaymentKind);
    // One case of the generation test clears this flag, and the instalments then give no cheque at
    // all.
    o.instalmentFormTakesCheques = true;
    o.instalments_ = {{chequeDay().addMonths(1), 300}, {chequeDay().addMonths(2), 300}, {chequeDay().addMonths(3), 300}};
    o.totalGeral = 1400;
    return o;
}

// What a user types before generating: issuer, bank and first number. Dates and value stay unset
// because the generation takes them from the order. The number is text, so that the tests can also
// pass one that isn't a number.
ChequeFields typedCheque(const char* number) {
    ChequeFields f;
    f.emitente = QStringLiteral("JOÃO DA OBRA");
    f.banco = QStringLiteral("341");
    f.documento = QString::fromLatin1(number);
    return f;
}

// Drives the cheque window through its own buttons and boxes, and reads the table apart from it,
// so that pending rows and committed rows can be compared at each step. A test may open several
// windows in turn; w holds the latest.
class Cheques : public orderstest::OrderRulesFixture {
protected:
    // Destroys the window while the members of the base fixture still exist.
    ~Cheques() override { w.reset(); }

    // With no transaction the window saves by itself; with one it writes inside the caller's,
    // whose commit decides whether the cheques stay. On a second call the new window is built
    // before the old one is destroyed, so a test must close or leave the old one first.
    void open(const ChequeOrder& order, db::Transaction* transaction = nullptr) {
        w = std::make_unique<TF_Lanchec>(order, transaction);
        testsupport::activate(w.get());
    }
    // Finds the child by its object name. A name that doesn't exist, or one of another type, gives
    // null, and the callers use the result without a check.
    QPushButton* button(const char* name) { return w->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QLineEdit* edit(const char* name) { return w->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    ui::MaskEdit* mask(const char* name) { return w->findChild<ui::MaskEdit*>(QString::fromLatin1(name)); }
    // Counts only the cheques of order 1520, the number instalmentOrder() gives. The posting test
    // gets its number from the posting, so it counts the whole table instead.
    int committedCheques() {
        return committedValue(QStringLiteral("select count(*) from CHEQUES where PEDIDO = 1520")).toInt();
    }
    // Needs an open window whose "Incluir" is enabled, that is, an order without saved cheques.
    // The answer is queued before the click because the question comes up while the click is
    // handled. For instalmentOrder("Cheque") it leaves four committed cheques, 100 to 103.
    void generateAndSave() {
        replaceText(edit("Edit7"), QStringLiteral("100"));
        click(button("Incluir"));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma os lançamentos gerados?"), Button::Yes);
        click(button("Confirmar"));
    }

    // Empty until open() is called; the posting test empties it again before its transaction ends.
    std::unique_ptr<TF_Lanchec> w;
};

} // namespace

// Calls the generation rule directly, with no window and no database. The day is passed in, so the
// expected due dates can be worked out from the same chequeDay().
TEST(ChequeGeneration, OneChequePerPaymentNumberedFromTheTypedOne) {
    struct Case {
        const char* what;
        ChequeOrder order;
        std::vector<std::pair<QDate, double>> rows;
    };
    // No instalments are set, so the whole 1250 becomes a single cheque due today.
    ChequeOrder cash;
    cash.data = kOrderDay;
    cash.totalGeral = 1250;
    // Both sources of cheques are closed here: the down payment is in cash and the instalment form
    // takes none. The result is an empty list, not a refusal.
    ChequeOrder noChequeForm = instalmentOrder("Dinheiro");
    noChequeForm.instalmentFormTakesCheques = false;
    const Case cases[] = {
        {"down payment by cheque and three instalments", instalmentOrder("Cheque"),
         {{chequeDay(), 500}, {chequeDay().addMonths(1), 300}, {chequeDay().addMonths(2), 300}, {chequeDay().addMonths(3), 300}}},
        {"down payment in cash", instalmentOrder("Dinheiro"),
         {{chequeDay().addMonths(1), 300}, {chequeDay().addMonths(2), 300}, {chequeDay().addMonths(3), 300}}},
        {"a cash order: the whole total today", cash, {{chequeDay(), 1250}}},
        {"instalments of a form without cheques", noChequeForm, {}},
    };
    for (const Case& c : cases) {
        const std::vector<ChequeFields> rows = generateCheques(c.order, typedCheque("100"), chequeDay());
        // Stops the test when the sizes differ, since the loop below indexes both lists with the
        // same k.
        ASSERT_EQ(rows.size(), c.rows.size()) << c.what;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_EQ(rows[k].dtven, c.rows[k].first) << c.what;
            EXPECT_DOUBLE_EQ(rows[k].valor, c.rows[k].second) << c.what;
            // Numbers run on from the typed one without gaps: the fourth cheque of the first case
            // is 100 + 3 = 103.
            EXPECT_EQ(rows[k].documento, QString::number(100 + static_cast<int>(k))) << c.what;
            EXPECT_EQ(rows[k].banco, QStringLiteral("341")) << c.what;
            // Dated as the order: the searches of the cheques by period find them.
            EXPECT_EQ(rows[k].data, kOrderDay) << c.what;
        }
    }
    // The number has to be all digits to be counted up from. An empty one, one with a letter and
    // one with a dash each throw, even though the order itself would give four cheques.
    for (const char* number : {"", "A100", "12-3"})
        EXPECT_THROW(generateCheques(instalmentOrder("Cheque"), typedCheque(number), chequeDay()), OrderRefusal) << number;
    // One list entry yields both parts. The number is compared as text, so its leading zero has to
    // survive.
    EXPECT_EQ(bankNumber(bankList().at(3)), QStringLiteral("033"));
    EXPECT_EQ(bankName(bankList().at(3)), QStringLiteral("Santander S.A."));
}

// Follows one batch through its states: nothing generated, pending, refused at the question, then
// committed. "Incluir" and "Confirmar" are enabled in opposition while the batch is pending, which
// keeps a second generation from being laid over the first.
TEST_F(Cheques, GeneratedChequesAreSavedAsOneBatchOnlyWhenConfirmed) {
    open(instalmentOrder("Cheque"));
    EXPECT_EQ(edit("Edit3")->text(), QStringLiteral("JOÃO DA OBRA"));
    EXPECT_TRUE(button("Incluir")->isEnabled());
    EXPECT_FALSE(button("Confirmar")->isEnabled());
    replaceText(edit("Edit7"), QStringLiteral("100"));
    click(button("Incluir"));
    EXPECT_TRUE(button("Confirmar")->isEnabled());
    EXPECT_FALSE(button("Incluir")->isEnabled());
    // Four cheques took 100 to 103, so the box moves on to the next free number.
    EXPECT_EQ(edit("Edit7")->text(), QStringLiteral("104"));
    EXPECT_EQ(committedCheques(), 0);   // pending, invisible to other workstations

    // Not confirmed: still pending, still to be saved or discarded.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma os lançamentos gerados?"), Button::No);
    click(button("Confirmar"));
    EXPECT_TRUE(button("Confirmar")->isEnabled());
    EXPECT_EQ(committedCheques(), 0);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma os lançamentos gerados?"), Button::Yes);
    click(button("Confirmar"));
    // Ordered by CODIGO, so that the indexes below follow the order of generation: row 0 is the
    // down payment and row 3 the last instalment.
    const QList<QVariantMap> rows = committedRows(
        QStringLiteral("select DOCUMENTO, DTVEN, VALOR, CLIENTE, EMITENTE, DATA from CHEQUES where PEDIDO = 1520 order by CODIGO"));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].value(QStringLiteral("DOCUMENTO")).toString(), QStringLiteral("100"));
    EXPECT_EQ(rows[3].value(QStringLiteral("DOCUMENTO")).toString(), QStringLiteral("103"));
    EXPECT_EQ(rows[0].value(QStringLiteral("DTVEN")).toDate(), chequeDay());
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("VALOR")).toDouble(), 500);
    EXPECT_EQ(rows[3].value(QStringLiteral("DTVEN")).toDate(), chequeDay().addMonths(3));
    EXPECT_EQ(rows[1].value(QStringLiteral("CLIENTE")).toInt(), 7);
    EXPECT_EQ(rows[1].value(QStringLiteral("DATA")).toDate(), kOrderDay);
    EXPECT_FALSE(button("Incluir")->isEnabled());   // the order has its cheques now
    EXPECT_TRUE(button("Alterar")->isEnabled());
}

TEST_F(Cheques, LeavingWithoutSavingKeepsNothingAndASecondOpeningShowsTheSaved) {
    open(instalmentOrder("Cheque"));
    replaceText(edit("Edit7"), QStringLiteral("100"));
    click(button("Incluir"));
    // Leaves with four rows pending. No question is scripted here, and the count below shows that
    // they were dropped.
    click(button("Sair"));
    EXPECT_EQ(committedCheques(), 0);

    open(instalmentOrder("Cheque"));
    generateAndSave();
    w->close();
    open(instalmentOrder("Cheque"));
    // This window generated nothing: its four rows come from the table. Their presence alone turns
    // "Incluir" off.
    EXPECT_EQ(w->findChild<ui::DbGrid*>(QStringLiteral("DBGrid1"))->query()->recordCount(), 4);
    EXPECT_FALSE(button("Incluir")->isEnabled());
    EXPECT_TRUE(button("Excluir")->isEnabled());
}

TEST_F(Cheques, CancelAsksToDiscardAndOnlyYesDiscardsNeverWhatWasSaved) {
    open(instalmentOrder("Cheque"));
    generateAndSave();
    // A deletion pending, then "&Cancelar": No keeps it pending, Yes puts the cheque back.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a Exclusão?"), Button::Yes);
    click(button("Excluir"));
    // The grid already shows the deletion, 3 rows, while the table still holds 4 until
    // "Confirmar".
    EXPECT_EQ(w->findChild<ui::DbGrid*>(QStringLiteral("DBGrid1"))->query()->recordCount(), 3);
    scripted.messages().expectConfirmation(QStringLiteral("Descartar os lançamentos?"), Button::No);
    click(button("Cancelar"));
    EXPECT_TRUE(button("Confirmar")->isEnabled());
    EXPECT_EQ(committedCheques(), 4);
    scripted.messages().expectConfirmation(QStringLiteral("Descartar os lançamentos?"), Button::Yes);
    click(button("Cancelar"));
    EXPECT_EQ(w->findChild<ui::DbGrid*>(QStringLiteral("DBGrid1"))->query()->recordCount(), 4);
    EXPECT_EQ(committedCheques(), 4);
    EXPECT_FALSE(button("Confirmar")->isEnabled());
    EXPECT_FALSE(button("Incluir")->isEnabled());   // no second generation over the saved cheques

    // The deletion saved this time.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a Exclusão?"), Button::Yes);
    // The same deletion again, now kept. It takes two answers, one for the deletion and one for
    // saving the batch, and 4 - 1 = 3 cheques remain.
    click(button("Excluir"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma os lançamentos gerados?"), Button::Yes);
    click(button("Confirmar"));
    EXPECT_EQ(committedCheques(), 3);
}

// A cheque typed by hand of no value, or of less, is no money the customer hands over: told before
// anything is kept, its value box to be mended.
TEST_F(Cheques, AChequeTypedWithNoValueOrLessIsRefusedAndItsBoxIsMended) {
    open(instalmentOrder("Cheque"));
    click(button("bt_inclui"));
    replaceText(edit("Edit7"), QStringLiteral("555"));
    // Digits only, as day, month and four-digit year: 10/02/2031. Both dates are valid, so the
    // value is the only thing left to refuse.
    replaceText(mask("MaskEdit1"), QStringLiteral("10022031"));
    replaceText(mask("MaskEdit2"), QStringLiteral("10032031"));
    TRealEdit* value = w->findChild<TRealEdit*>(QStringLiteral("RealEdit1"));
    // Zero and a negative amount are refused with different messages, so each is paired with its
    // own.
    const std::pair<const char*, QString> refused[] = {{"0", orders_products::kChequeWithoutValue},
                                                        {"-250,50", shell::kNegativeAmount}};
    for (const auto& [typed, message] : refused) {
        SCOPED_TRACE(typed);
        replaceText(value, QString::fromLatin1(typed));
        scripted.messages().expectMessage(message);
        click(button("Confirmar"));
        scripted.verify();
        EXPECT_EQ(QApplication::focusWidget(), value);
        EXPECT_EQ(w->ModoCheque, QStringLiteral("1"));   // what was typed stays
        EXPECT_EQ(committedCheques(), 0);
    }
    // Only the value is typed again; number and dates are still in their boxes. A cheque typed by
    // hand is saved by "Confirmar" without the question asked for a generated batch.
    replaceText(value, QStringLiteral("250,50"));
    click(button("Confirmar"));
    EXPECT_TRUE(w->ModoCheque.isEmpty());
    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("select VALOR from CHEQUES")).toDouble(), 250.5);
}

TEST_F(Cheques, ChequesTypedAndAlteredByHandWithFourDigitYears) {
    open(instalmentOrder("Cheque"));
    click(button("bt_inclui"));
    EXPECT_EQ(w->ModoCheque, QStringLiteral("1"));
    replaceText(edit("Edit7"), QStringLiteral("555"));
    replaceText(mask("MaskEdit1"), QStringLiteral("10022031"));
    replaceText(mask("MaskEdit2"), QStringLiteral("31022031"));   // no such day
    replaceText(w->findChild<TRealEdit*>(QStringLiteral("RealEdit1")), QStringLiteral("250,50"));
    scripted.messages().expectMessage(QStringLiteral("Informe datas válidas em \"Data\" e \"Vcto\" (dia/mês/ano)."));
    click(button("Confirmar"));
    EXPECT_EQ(committedCheques(), 0);
    EXPECT_EQ(w->ModoCheque, QStringLiteral("1"));   // what was typed stays
    // Correcting the due date alone is enough, because the refusal kept the other boxes as typed.
    replaceText(mask("MaskEdit2"), QStringLiteral("10032031"));
    click(button("Confirmar"));
    EXPECT_TRUE(w->ModoCheque.isEmpty());
    QList<QVariantMap> rows = committedRows(QStringLiteral("select DOCUMENTO, DATA, DTVEN, VALOR from CHEQUES"));
    ASSERT_EQ(rows.size(), 1);
    // Proves that the day is read first: 10022031 is 10 February, where month first would give 2
    // October.
    EXPECT_EQ(rows[0].value(QStringLiteral("DATA")).toDate(), QDate(2031, 2, 10));
    EXPECT_EQ(rows[0].value(QStringLiteral("DTVEN")).toDate(), QDate(2031, 3, 10));
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("VALOR")).toDouble(), 250.5);

    click(button("Alterar"));
    EXPECT_EQ(mask("MaskEdit2")->text(), QStringLiteral("10/03/2031"));
    replaceText(w->findChild<TRealEdit*>(QStringLiteral("RealEdit1")), QStringLiteral("260,00"));
    click(button("Confirmar"));
    rows = committedRows(QStringLiteral("select VALOR from CHEQUES"));
    // Still one row: the alteration changed the saved cheque and added no second one.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("VALOR")).toDouble(), 260);
}

// "&Incluir" and "&Alterar" by their letters put the focus in "Emitente", the cheque's first box:
// what is typed next lands there, not on the button the focus would pass to.
TEST_F(Cheques, IncludeAndAlterByTheirLettersPutTheFocusInTheIssuer) {
    open(instalmentOrder("Cheque"));
    // Saved cheques are needed so that the letter 'a' has one to alter.
    generateAndSave();
    auto* grid = w->findChild<ui::DbGrid*>(QStringLiteral("DBGrid1"));
    for (const char letter : {'i', 'a'}) {
        SCOPED_TRACE(letter);
        // Each pass starts from the grid, so focus found in "Edit3" can only have been moved there
        // by the letter.
        testsupport::focus(grid);
        testsupport::pressAltLetter(grid, QLatin1Char(letter));
        ASSERT_EQ(QApplication::focusWidget(), edit("Edit3"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ANA"));
        EXPECT_TRUE(edit("Edit3")->text().contains(QStringLiteral("ANA")));
        // Discards the entry, so that the next letter starts with no cheque being typed or
        // altered.
        scripted.messages().expectConfirmation(QStringLiteral("Descartar os lançamentos?"), Button::Yes);
        click(button("Cancelar"));
        scripted.verify();
    }
}

TEST_F(Cheques, InsideThePostingTheChequesLandWithTheOrder) {
    addUnitItem(addProduct(QStringLiteral("3"), 0), 1, 1250);
    setParam({{QStringLiteral("CONTROLE"), QStringLiteral("V") + QString(8, QLatin1Char('F')) + QStringLiteral("V")}});
    PostingDocument d = document(true, PaymentTerms::Cash);
    d.cashForm = QString::number(addPaymentForm(QStringLiteral("CHEQUE"), true));
    OrderPosting posting(t.db(), kOwner);
    int pedido = 0;
    // Runs within post(), after the order has its number and before the commit. A failed ASSERT in
    // here leaves only this function; the posting goes on, and the row count at the end then fails
    // too.
    posting.setBeforeCommit([&](db::Transaction& tr, const PostingResult& r) {
        ASSERT_TRUE(r.offerCheques);
        ChequeOrder order;
        // The number is also kept outside the callback, to compare with the cheque's PEDIDO once
        // the order is committed.
        order.pedido = pedido = r.codigo;
        order.cliente = customer;
        order.totalGeral = r.totals.totalGeral;
        // Handing over the posting's transaction is what ties the two together: "Confirmar" below
        // writes the cheque but commits nothing.
        open(order, &tr);
        replaceText(edit("Edit7"), QStringLiteral("900"));
        click(button("Incluir"));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma os lançamentos gerados?"), Button::Yes);
        click(button("Confirmar"));
        EXPECT_EQ(committedValue(QStringLiteral("select count(*) from CHEQUES")).toInt(), 0);   // the order commits them
        w->close();
        w.reset();   // the dialog goes before the posting's transaction ends
    });
    posting.post(d);
    // Read after post() has returned. The order has no instalments, so its total, 1 x 1250, is one
    // cheque bearing the typed number 900.
    const QList<QVariantMap> rows = committedRows(QStringLiteral("select PEDIDO, VALOR, DOCUMENTO from CHEQUES"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(QStringLiteral("PEDIDO")).toInt(), pedido);
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("VALOR")).toDouble(), 1250);
    EXPECT_EQ(rows[0].value(QStringLiteral("DOCUMENTO")).toString(), QStringLiteral("900"));
}
