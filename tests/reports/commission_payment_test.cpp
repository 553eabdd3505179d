// Paying sellers and architects: a payment leaves the account through the cash posting with its
// ledger row in one transaction, "Extra Caixa" only after an administrator's password, and what
// the statements then print of the ledgers.

#include "CommissionFixture.h"

#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/MaskEdit.h"
#include "reports/CommissionPayment.h"
#include "reports/ReportWindows.h"
#include "reports/U_Pgarqui.h"
#include "reports/U_Pgvende.h"
#include "reports/U_Relexarqu.h"
#include "reports/U_Relextraven.h"
#include "registers/SearchWindow.h"
#include "shell/CallerFlags.h"
#include "shell/CommitOrUndo.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"
#include "support/FirstValue.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>

#include "support/PressTwice.h"
#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace {

QString money(double value) { return text::formatFloat(QStringLiteral("#########,0.00"), value); }
QString day(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

template <class Window>
class PaymentTest : public commissionstest::CommissionFixture {
protected:
    void SetUp() override {
        w = std::make_unique<Window>();
        activate(w.get());
    }
    void TearDown() override { w.reset(); }

    // The list's entry that begins with the text, as the user picks it.
    static void choose(ui::DbLookupComboBox* box, const QString& text) {
        box->showPopup();   // the list as the user opens it
        box->hidePopup();
        const int row = box->findText(text, Qt::MatchStartsWith);
        ASSERT_GE(row, 0) << text.toStdString();
        box->setCurrentIndex(row);
        emit box->activated(row);
    }
    // The person's code typed and left, the account and the expense chosen, the amount typed.
    void fill(int person, const QString& amount, const QString& conta = QStringLiteral("101")) {
        replaceText(w->Edit1(), QString::number(person));
        focus(w->Edit3());
        if (!conta.isEmpty())
            choose(w->DBLookupComboBox1(), conta);
        choose(w->DBLookupComboBox2(), QStringLiteral("COMISSOES"));
        focus(w->DBLookupComboBox2());
        replaceText(w->RealEdit1(), amount);
        focus(w->Edit2());
    }
    // "Extra Caixa" clicked and the password typed and left.
    void release(const QString& password, QCheckBox* box = nullptr) {
        click(box ? box : w->CheckBox1());
        EXPECT_TRUE(w->Panel1()->isVisible());
        replaceText(w->Edit4(), password);
        focus(w->Edit3());
    }
    int ledgerRows(const char* table, const char* kind) {
        return firstValue(t.db(), QStringLiteral("select count(*) from %1 where TIPO = '%2'")
                                      .arg(QLatin1String(table), QLatin1String(kind)))
            .toInt();
    }

    std::unique_ptr<Window> w;
};

using SellerPayment = PaymentTest<TF_Pgvende>;
using ArchitectPayment = PaymentTest<TF_Pgarqui>;

} // namespace

TEST_F(SellerPayment, OrdersAReceiptAPaymentAndTheStatementAgreeWithTheLedger) {
    setDateBasis(QStringLiteral("1"), QStringLiteral("1"));
    const QDate today = QDate::currentDate();
    const int first = postOrder({{today.addDays(-10), 600.0}, {today.addDays(20), 400.0}}, today.addDays(-40));
    const int second = postOrder({{today.addDays(30), 1000.0}}, today.addDays(-5));
    ASSERT_EQ(firstValue(t.db(), QStringLiteral("select count(*) from COMISSOES where TIPO = '2' and HIST_PGTO = '0'")).toInt(), 3);
    freeDates();
    receive(first, today.addDays(-10), today.addDays(-8), 600.0);
    const double released =
        firstValue(t.db(), QStringLiteral("select COMISSAO_ARQ from COMISSOES where HIST_PGTO = '1'")).toDouble();
    ASSERT_GT(released, 0.0);
    // The receipt released the instalment's row in both ledgers, and nothing else.
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("select count(*) from COMISSOES where HIST_PGTO = '1'")).toInt(), 1);
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("select count(*) from COMIARQ where HIST_PGTO = '1'")).toInt(), 1);

    // The released amount paid out of account 101 today (the user's date stays today).
    EXPECT_FALSE(w->MaskEdit1()->isEnabled());
    fill(seller, money(released));
    EXPECT_EQ(w->Label7()->text(), QStringLiteral("MARIA VENDEDORA"));
    replaceText(w->Edit2(), QStringLiteral("CH 55"));
    replaceText(w->Edit3(), QStringLiteral("COMISSAO DO MES"));
    ASSERT_TRUE(w->BitBtn1()->isEnabled());
    click(w->BitBtn1());

    // The receipt's credit and the payment's debit.
    QList<QVariantMap> caixa = allRows(QStringLiteral("CAIXA"));
    ASSERT_EQ(caixa.size(), 2);
    EXPECT_DOUBLE_EQ(caixa[0][QStringLiteral("CREDI")].toDouble(), 600.0);
    caixa.removeFirst();
    EXPECT_DOUBLE_EQ(caixa[0][QStringLiteral("DEBIT")].toDouble(), released);
    EXPECT_EQ(caixa[0][QStringLiteral("HIST")].toString(), QStringLiteral("PAGAMENTO DO VENDEDOR  MARIA VENDEDORA"));
    EXPECT_EQ(caixa[0][QStringLiteral("HIST1")].toString(), QStringLiteral("COMISSAO DO MES"));
    EXPECT_EQ(caixa[0][QStringLiteral("PLCON")].toString(), QStringLiteral("3050"));
    EXPECT_EQ(caixa[0][QStringLiteral("NUMD")].toString(), QStringLiteral("CH 55"));
    EXPECT_EQ(caixa[0][QStringLiteral("DTLAN")].toDate(), today);
    const QList<QVariantMap> landeb = allRows(QStringLiteral("LANDEB"));
    ASSERT_EQ(landeb.size(), 1);
    EXPECT_EQ(landeb[0][QStringLiteral("CODFOR")].toInt(), 0);
    EXPECT_EQ(landeb[0][QStringLiteral("N_CHEQUE")].toString(), QStringLiteral("CH 55"));
    EXPECT_NEAR(balance(QStringLiteral("101")).toDouble(), 1000.0 + 600.0 - released, 0.001);
    // The account held 1.000,00 before any movement of its cash book.
    EXPECT_NEAR(balance(QStringLiteral("101")).toDouble(), 1000.0 + cashBookBalance(QStringLiteral("101")), 0.001);
    const QVariantMap payment = committedRow(QStringLiteral("COMISSOES"), QStringLiteral("TIPO"), QStringLiteral("0"));
    EXPECT_EQ(payment[QStringLiteral("CODVEN")].toString(), QString::number(seller));
    EXPECT_EQ(payment[QStringLiteral("VENDEDOR")].toString(), QStringLiteral("MARIA VENDEDORA"));
    EXPECT_EQ(payment[QStringLiteral("NOMCLI")].toString(), QStringLiteral("COMISSAO DO MES"));
    EXPECT_EQ(payment[QStringLiteral("DATA_PGTO")].toDate(), today);
    EXPECT_DOUBLE_EQ(payment[QStringLiteral("VALOR_PGTO")].toDouble(), released);
    EXPECT_TRUE(payment[QStringLiteral("C_VENDA")].isNull());
    // Ready for the next payment, which needs its own choices.
    EXPECT_TRUE(w->Edit1()->text().isEmpty());
    EXPECT_TRUE(w->Label7()->text().isEmpty());
    EXPECT_FALSE(w->BitBtn1()->isEnabled());
    EXPECT_DOUBLE_EQ(w->RealEdit1()->Value(), 0.0);

    // The statement of yesterday and today: the released commission before it, the payment in it,
    // the other two commissions waiting for their receipt.
    shell::callerFlags().OrigemPesqven = QStringLiteral("1");
    TF_Relextraven s;
    activate(&s);
    s.MaskEdit1()->setText(day(today.addDays(-1)));
    replaceText(s.Edit1(), QString::number(seller));
    pressKey(s.Edit1(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(s.BitBtn1()->isEnabled());
    const report::Document doc = printed(s.BitBtn1());
    EXPECT_FALSE(s.BitBtn1()->isEnabled());
    const QString basis = QStringLiteral("DATA_PGTO");
    EXPECT_EQ(single(doc, "SaldoAnterior"), money(ledgerBalance(QStringLiteral("COMISSOES"), QString::number(seller), basis, today.addDays(-1))));
    EXPECT_EQ(single(doc, "SaldoAnterior"), money(released));
    EXPECT_EQ(column(doc, "DEBITO"), QStringList{money(released)});
    EXPECT_EQ(column(doc, "NOMCLI"), QStringList{QStringLiteral("COMISSAO DO MES")});
    EXPECT_EQ(single(doc, "SaldoDisponivel"),
              money(ledgerBalance(QStringLiteral("COMISSOES"), QString::number(seller), basis, today.addDays(1))));
    EXPECT_EQ(single(doc, "SaldoDisponivel"), QStringLiteral("0,00"));
    EXPECT_EQ(column(doc, "PEND_DATA"), (QStringList{day(today.addDays(20)), day(today.addDays(30))}));
    EXPECT_EQ(column(doc, "PEND_C_VENDA"), (QStringList{QString::number(first), QString::number(second)}));
    EXPECT_TRUE(column(doc, "LIB_DATA").isEmpty());
    // Everything owed, paid or not: the whole ledger.
    EXPECT_EQ(single(doc, "SaldoTotal"), money(ledgerBalance(QStringLiteral("COMISSOES"), QString::number(seller))));
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Vendedor:  MARIA VENDEDORA")));
}

TEST_F(SellerPayment, AFailureAnywhereInThePaymentLeavesNothingAndKeepsTheInput) {
    failInsertsWhere(QStringLiteral("COMISSOES"), QStringLiteral("NOMCLI"), QStringLiteral("FALHA"));
    fill(seller, QStringLiteral("150,00"));
    replaceText(w->Edit3(), QStringLiteral("FALHA"));
    scripted.messages().expectMessage(shell::kWriteFailed);
    click(w->BitBtn1());

    EXPECT_TRUE(allRows(QStringLiteral("CAIXA")).isEmpty());
    EXPECT_TRUE(allRows(QStringLiteral("LANDEB")).isEmpty());
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0);
    EXPECT_EQ(committedCount(QStringLiteral("COMISSOES")), 0);
    EXPECT_EQ(w->Edit1()->text(), QString::number(seller));
    EXPECT_DOUBLE_EQ(w->RealEdit1()->Value(), 150.0);
    EXPECT_TRUE(w->BitBtn1()->isEnabled());
}

// "Conta:" lists each account by its number and its name.
TEST_F(SellerPayment, TheAccountListShowsEachAccountsNumberAndName) {
    ui::DbLookupComboBox* accounts = w->DBLookupComboBox1();
    accounts->showPopup();
    accounts->hidePopup();
    ASSERT_EQ(accounts->count(), 1);
    EXPECT_EQ(accounts->itemText(0), QStringLiteral("101 - CONTA 101"));
}

// A code typed with a leading zero is the person's number: the payment is written for that number,
// as every other row of the person carries it.
TEST_F(SellerPayment, ACodeTypedWithALeadingZeroIsWrittenAsThePersonsNumber) {
    fill(seller, QStringLiteral("50,00"));
    replaceText(w->Edit1(), QStringLiteral("0") + QString::number(seller));
    focus(w->Edit3());
    EXPECT_EQ(w->Label7()->text(), QStringLiteral("MARIA VENDEDORA"));
    click(w->BitBtn1());
    const QVariantMap payment = committedRow(QStringLiteral("COMISSOES"), QStringLiteral("TIPO"), QStringLiteral("0"));
    EXPECT_EQ(payment[QStringLiteral("CODVEN")].toString(), QString::number(seller));
}

TEST_F(SellerPayment, ANegativePaymentRaisesTheAccountAndWhatThePersonIsOwed) {
    fill(seller, QStringLiteral("-40,00"));
    click(w->BitBtn1());
    EXPECT_DOUBLE_EQ(allRows(QStringLiteral("CAIXA")).value(0)[QStringLiteral("DEBIT")].toDouble(), -40.0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1040.0);
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("COMISSOES"), QString::number(seller)), 40.0);
}

TEST_F(SellerPayment, WhatIsMissingIsToldAndNothingIsWritten) {
    struct Case {
        const char* what;
        std::function<void()> change;
        QString message;
    } cases[] = {
        {"no amount", [this] { replaceText(w->RealEdit1(), QStringLiteral("0,00")); }, reports::kRequiredFields},
        {"a code nobody has",
         [this] {
             scripted.messages().expectMessage(QStringLiteral("Vendedor Não Localizado"));
             replaceText(w->Edit1(), QStringLiteral("999"));
             focus(w->Edit3());
         },
         reports::kRequiredFields},
        {"no date", [this] {
             freeDates();
             w->MaskEdit1()->clear();
         }, reports::kRequiredFields},
        {"no date that exists", [this] { w->MaskEdit1()->setText(QStringLiteral("31/02/2025")); },
         QStringLiteral("Data Inválida...")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(seller, QStringLiteral("10,00"));
        c.change();
        scripted.messages().expectMessage(c.message);
        click(w->BitBtn1());
        scripted.verify();
        EXPECT_EQ(committedCount(QStringLiteral("COMISSOES")), 0);
        EXPECT_TRUE(allRows(QStringLiteral("CAIXA")).isEmpty());
    }
}

TEST_F(SellerPayment, ExtraCaixaNeedsAnAdministratorsPasswordAndWritesTheLedgerAlone) {
    addUser(QStringLiteral("00002"), QStringLiteral("BETO"), QStringLiteral("BETO22"), false);
    addUser(QStringLiteral("00003"), QStringLiteral("CHEFE"), QStringLiteral("CHEFE3"), true);

    // An unknown password, and an ordinary user's whichever the answer, leave it off.
    scripted.messages().expectMessage(QStringLiteral("Usuario Não Localizado"));
    release(QStringLiteral("NADA00"));
    EXPECT_FALSE(w->CheckBox1()->isChecked());
    EXPECT_FALSE(w->Panel1()->isVisible());
    for (Button answer : {Button::Yes, Button::No}) {
        scripted.messages().expectConfirmation(QStringLiteral("Usuario Não Autorizado..."), answer);
        release(QStringLiteral("BETO22"));
        EXPECT_FALSE(w->CheckBox1()->isChecked());
        EXPECT_FALSE(w->CheckBox2()->isEnabled());
    }

    fill(seller, QStringLiteral("25,00"));
    release(QStringLiteral("CHEFE3"));
    ASSERT_TRUE(w->CheckBox1()->isChecked());
    EXPECT_TRUE(w->Edit4()->text().isEmpty());
    EXPECT_TRUE(w->DBLookupComboBox1()->currentText().isEmpty());
    EXPECT_FALSE(w->DBLookupComboBox1()->isEnabled());
    ASSERT_TRUE(w->CheckBox2()->isEnabled());
    EXPECT_TRUE(todaysLog().contains(QStringLiteral("Extra Caixa liberado por CHEFE (00003)")));
    // A hand credit: the ticked credit box asks for the password again.
    release(QStringLiteral("CHEFE3"), w->CheckBox2());
    ASSERT_TRUE(w->CheckBox2()->isChecked());
    click(w->BitBtn1());

    EXPECT_TRUE(allRows(QStringLiteral("CAIXA")).isEmpty());
    EXPECT_TRUE(allRows(QStringLiteral("LANDEB")).isEmpty());
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0);
    EXPECT_EQ(ledgerRows("COMISSOES", "1"), 1);
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("COMISSOES"), QString::number(seller)), 25.0);
    // Every confirm turns it off again; the seller window leaves the credit box and the confirm off.
    EXPECT_FALSE(w->CheckBox1()->isChecked());
    EXPECT_FALSE(w->CheckBox2()->isChecked());
    EXPECT_FALSE(w->CheckBox2()->isEnabled());
    EXPECT_FALSE(w->BitBtn1()->isEnabled());
    EXPECT_TRUE(w->DBLookupComboBox1()->isEnabled());

    // An "Extra Caixa" entry takes only a positive amount.
    fill(seller, QStringLiteral("-5,00"), {});
    release(QStringLiteral("CHEFE3"));
    scripted.messages().expectMessage(reports::kRequiredFields);
    click(w->BitBtn1());
    EXPECT_EQ(committedCount(QStringLiteral("COMISSOES")), 1);
}

TEST_F(ArchitectPayment, AnArchitectIsPaidFromTheAccountAndKeepsTheCreditBoxAfterAnExtraEntry) {
    addUser(QStringLiteral("00003"), QStringLiteral("CHEFE"), QStringLiteral("CHEFE3"), true);
    fill(architect, QStringLiteral("80,00"));
    EXPECT_EQ(w->Label7()->text(), QStringLiteral("ANA ARQUITETA"));
    click(w->BitBtn1());
    const QList<QVariantMap> caixa = allRows(QStringLiteral("CAIXA"));
    ASSERT_EQ(caixa.size(), 1);
    EXPECT_EQ(caixa[0][QStringLiteral("HIST")].toString(), QStringLiteral("PGTO DO ARQUITETO ANA ARQUITETA"));
    EXPECT_EQ(ledgerRows("COMIARQ", "0"), 1);
    EXPECT_EQ(committedCount(QStringLiteral("COMISSOES")), 0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 920.0);

    fill(architect, QStringLiteral("30,00"), {});
    release(QStringLiteral("CHEFE3"));
    click(w->BitBtn1());
    EXPECT_EQ(ledgerRows("COMIARQ", "0"), 2);
    EXPECT_EQ(allRows(QStringLiteral("CAIXA")).size(), 1);
    EXPECT_TRUE(w->BitBtn1()->isEnabled());
    EXPECT_TRUE(w->CheckBox2()->isEnabled());
    EXPECT_FALSE(w->CheckBox1()->isChecked());

    // A wrong password turns both boxes off.
    click(w->CheckBox2());
    EXPECT_TRUE(w->CheckBox2()->isChecked());
    scripted.messages().expectMessage(QStringLiteral("Usuario Não Localizado"));
    replaceText(w->Edit4(), QStringLiteral("NADA00"));
    focus(w->Edit3());
    EXPECT_FALSE(w->CheckBox2()->isChecked());
}

// The payment typed from account 101, "Extra Caixa" clicked, a password that releases nothing typed
// in its panel and Alt+C pressed from there, as a clerk who takes it for the panel's confirmation:
// leaving the password refuses the release ("Extra Caixa" off again), and "&Confirma" is not
// pressed by the letter after that refusal: no money leaves the account, nothing enters the ledger.
TEST_F(SellerPayment, ALetterFromAPasswordThatReleasesNothingPaysNothing) {
    addUser(QStringLiteral("00002"), QStringLiteral("BETO"), QStringLiteral("BETO22"), false);
    const struct {
        const char* what;
        QString password;
        std::function<void()> expect;
    } cases[] = {
        {"an unknown password", QStringLiteral("NADA00"),
         [this] { scripted.messages().expectMessage(QStringLiteral("Usuario Não Localizado")); }},
        {"an ordinary user's", QStringLiteral("BETO22"),
         [this] { scripted.messages().expectConfirmation(QStringLiteral("Usuario Não Autorizado..."), Button::Yes); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fill(seller, QStringLiteral("25,00"));
        ASSERT_TRUE(w->BitBtn1()->isEnabled());
        click(w->CheckBox1());
        ASSERT_TRUE(w->Panel1()->isVisible());
        replaceText(w->Edit4(), c.password);
        c.expect();
        pressAltLetter(w->Edit4(), QLatin1Char('c'));
        scripted.verify();
        EXPECT_FALSE(w->CheckBox1()->isChecked());
        EXPECT_FALSE(w->Panel1()->isVisible());
        EXPECT_EQ(committedCount(QStringLiteral("COMISSOES")), 0) << "the payment was written";
        EXPECT_TRUE(allRows(QStringLiteral("CAIXA")).isEmpty());
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0);
    }
}

// "&Confirma" pressed twice in a row each way: the payment leaves the account once. The window is
// opened afresh for each way, as the second Space may reach "&Sair".
TEST_F(SellerPayment, APaymentPressedTwiceLeavesTheAccountOnce) {
    int payments = 0;
    for (const TwoPresses way : kTwoPresses) {
        SCOPED_TRACE(describe(way));
        w = std::make_unique<TF_Pgvende>();
        activate(w.get());
        fill(seller, QStringLiteral("10,00"));
        ASSERT_TRUE(w->BitBtn1()->isEnabled());

        pressTwice(w->BitBtn1(), way);
        scripted.verify();

        ++payments;
        EXPECT_EQ(ledgerRows("COMISSOES", "0"), payments);
        EXPECT_EQ(static_cast<int>(allRows(QStringLiteral("CAIXA")).size()), payments);
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0 - 10 * payments);
    }
}

// The architect window leaves "&Confirma" on after an "Extra Caixa" entry: pressed again at once,
// it finds the boxes emptied and writes nothing.
TEST_F(ArchitectPayment, AnExtraEntryPressedTwiceIsWrittenOnce) {
    addUser(QStringLiteral("00003"), QStringLiteral("CHEFE"), QStringLiteral("CHEFE3"), true);
    int entries = 0;
    for (const TwoPresses way : kTwoPresses) {
        SCOPED_TRACE(describe(way));
        fill(architect, QStringLiteral("30,00"), {});
        release(QStringLiteral("CHEFE3"));
        ASSERT_TRUE(w->CheckBox1()->isChecked());
        // The second press, when it reaches the button, finds nothing to write.
        scripted.messages().expectMessage(reports::kRequiredFields);

        pressTwice(w->BitBtn1(), way);
        scripted.verify();

        ++entries;
        EXPECT_EQ(ledgerRows("COMIARQ", "0"), entries);
        EXPECT_TRUE(allRows(QStringLiteral("CAIXA")).isEmpty());
    }
}

TEST_F(ArchitectPayment, TheSearchWritesTheChosenArchitectBackAndTheLookupAcceptsIt) {
    addRowWithKey(QStringLiteral("ARQUITETO"), {{QStringLiteral("DESCRICAO"), QStringLiteral("BRUNO PROJETOS")}},
                  QStringLiteral("CODIGO"), QStringLiteral("GEN_ARQUITETO_ID"));
    scripted.modal().expect(QStringLiteral("F_Pesqarqui"), [](QDialog& d) {
        auto& search = dynamic_cast<registers::SearchWindow&>(d);
        EXPECT_EQ(search.Query1().recordCount(), 2);
        search.Query1().locate(QStringLiteral("DESCRICAO"), QStringLiteral("ANA ARQUITETA"));
    });
    click(w->SpeedButton1());
    EXPECT_EQ(w->Edit1()->text(), QString::number(architect));
    EXPECT_EQ(w->Label7()->text(), QStringLiteral("ANA ARQUITETA"));
    focus(w->Edit3());
    fill(architect, QStringLiteral("12,00"));
    click(w->BitBtn1());
    EXPECT_EQ(ledgerRows("COMIARQ", "0"), 1);
}

TEST_F(SellerPayment, TheMenuOpensEachWindowInPlaceOfItsStandIn) {
    reports::registerWindows();
    for (const char* cls : {"TF_Pgvende", "TF_Pgarqui", "TF_Relextraven", "TF_Relexarqu", "TF_Relmed", "TF_Corfun"}) {
        std::unique_ptr<QDialog> opened(shell::createWindow(QString::fromLatin1(cls), nullptr));
        ASSERT_NE(opened, nullptr) << cls;
        EXPECT_STREQ(opened->metaObject()->className(), cls);
    }
}
