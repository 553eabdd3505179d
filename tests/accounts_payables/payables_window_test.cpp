// The payables window of the newer model as a user drives it: a bill entered in instalments with
// its cost centres, the search, alteration and deletion guarded by what was paid, the settlement of
// support mode, the receipt and the listing with its exports.

#include "NewerPayablesFixture.h"
#include "SettledCredits.h"

#include "accounts_payables/NewerBills.h"
#include "accounts_payables/PayablesReceipt.h"
#include "accounts_payables/untCentroCustoSelecao.h"
#include "accounts_payables/untPagar.h"
#include "accounts_payables/untPagarDados.h"
#include "accounts_payables/untPagarDadosAdd.h"
#include "accounts_payables/CostCentrePicker.h"
#include "platform/db/Query.h"
#include "platform/report/Preview.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ScriptedModal.h"
#include "shell/CallerFlags.h"
#include "shell/LookupForm.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include "support/QStringPrinter.h"

using namespace testsupport;
using namespace accounts_payables;
using ui::Button;

namespace {

// Takes the day first, as the dates in the window are written, while QDate's constructor wants the
// year first. A day the month doesn't have gives an invalid QDate; it does not roll over into the
// next month.
QDate d(int day, int month, int year) { return QDate(year, month, day); }

// The helpers share one pattern: the handler for a modal dialog is registered before the click
// that opens it, because the dialog runs inside that click and the handler has to work and close
// it before the click returns. The handlers cast the dialog with static_cast, so the name given to
// expect() must be that of the class cast to; a wrong pairing is not detected.
class PayablesWindow : public newerpayablestest::NewerPayablesFixture {
protected:
    // "Novo" of the window, the entry dialog driven by the action.
    void enter(const std::function<void(TfrmPagarDadosAdd&)>& action) {
        scripted.modal().expect(QStringLiteral("frmPagarDadosAdd"),
                                [action](QDialog& d) { action(static_cast<TfrmPagarDadosAdd&>(d)); });
        click(w->btnAdicionar);
        // With the dialog gone, the payables window is made active again, so that the clicks and
        // keys that follow reach it.
        activate(w.get());
    }
    // The supplier and the chart item chosen through their lookups, the first row of each.
    void chooseSupplierAndChart(TfrmPagarDadosAdd& e) {
        // Two expectations are queued, the supplier's lookup and then the chart's, so the two
        // clicks below must come in the same order. No row is searched for: the button takes the
        // row the lookup opens on, and the cases that check code 42 and item 5030 depend on it.
        for (const char* lookup : {"frmPesqFornecedor", "frmPesqPlanoContas"})
            scripted.modal().expect(QString::fromLatin1(lookup),
                                    [](QDialog& l) { click(static_cast<shell::LookupForm&>(l).btnSelecionar); });
        click(e.btnFornecedor);
        click(e.btnPlanoContas);
    }
    // Moves the list of available centres to each name and adds the row it then stands on, so the
    // centres are chosen in the order of the names. A name that isn't found fails the case but
    // does not stop it, and the click then adds whatever row is current. No confirming button is
    // pressed: what was added is already the dialog's choice when the picker closes.
    void chooseCostCentres(TfrmPagarDadosAdd& e, const QStringList& names) {
        scripted.modal().expect(QStringLiteral("frmCentroCustoSelecao"), [names](QDialog& s) {
            CostCentrePicker& p = *static_cast<TfrmCentroCustoSelecao&>(s).picker;
            for (const QString& name : names) {
                EXPECT_TRUE(p.available().locate(QStringLiteral("CCUDESCRICAO"), name));
                click(p.btnAdicionar);
            }
        });
        click(e.btnCentroCusto);
    }
    // Reads a column of the grid as displayed text, in the order of the rows shown; an empty
    // result of the search gives an empty list. The cases use column 2, which holds the document
    // number.
    QStringList listed(int column) {
        QStringList out;
        auto* g = w->gridDados;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            out << g->model()->index(r, column).data().toString();
        return out;
    }
    // The document is copied out while the preview is open, as the dialog may be gone once the
    // click returns. The optional callback runs after that copy and still inside the dialog, which
    // is the only time its own buttons, such as the export to a spreadsheet, can be pressed.
    report::Document preview(QPushButton* button, const std::function<void(report::PreviewDialog&)>& more = {}) {
        report::Document doc;
        scripted.modal().expect(QStringLiteral("ReportPreview"), [&doc, more](QDialog& d) {
            auto& p = static_cast<report::PreviewDialog&>(d);
            doc = p.document();
            if (more)
                more(p);
        });
        click(button);
        return doc;
    }
};

// The day is taken from the first due date and not from the instalment before: from 31/01/2025 the
// second falls on 28/02 and the third goes back to 31/03, where counting on from February would
// give 28/03. February ends on the 28th here in leap years as well, so 31/01/2024 is followed by
// 28/02/2024 and not by the 29th. The year turns with the month: 15/11/2024 reaches 15/01/2025 at
// the third.
TEST(NewerBillRules, MonthlyDueDatesKeepTheDayOrTheMonthsLast) {
    const struct {
        QDate first;
        int count;
        QList<QDate> dues;
    } cases[] = {
        {d(31, 1, 2025), 3, {d(31, 1, 2025), d(28, 2, 2025), d(31, 3, 2025)}},
        {d(31, 1, 2024), 3, {d(31, 1, 2024), d(28, 2, 2024), d(31, 3, 2024)}},   // a leap year too
        {d(15, 11, 2024), 3, {d(15, 11, 2024), d(15, 12, 2024), d(15, 1, 2025)}},
        {d(31, 3, 2025), 4, {d(31, 3, 2025), d(30, 4, 2025), d(31, 5, 2025), d(30, 6, 2025)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(monthlyDueDates(c.first, c.count), c.dues) << c.first.toString().toStdString();
}

// The form accepted is two digits, a slash and four digits, and text made only of spaces counts as
// blank. "012024/" has the right length and the right characters, so it shows that the place of
// the slash is checked too.
TEST(NewerBillRules, ACompetenceIsBlankOrMonthAndYear) {
    const std::pair<const char*, bool> cases[] = {{"01/2024", true}, {"", true},        {"   ", true},
                                                  {"1/2024", false}, {"01-2024", false}, {"012024/", false},
                                                  {"01/24", false}};
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(competenceValid(QString::fromLatin1(text)), valid) << text;
}

// Follows one entry from the dialog to the table: two instalments become two rows of CONTASP that
// share the document, supplier, chart item and cost centres, and differ in their number, their
// "1/2" or "2/2" and their due date.
TEST_F(PayablesWindow, ABillOfTwoInstalmentsIsWrittenWithTheCostCentresOfEach) {
    const int obra = addCostCentre(QStringLiteral("OBRA NORTE"), 1);
    const int pedra = addCostCentre(QStringLiteral("GRANITO"), 2);
    openPayables();
    enter([&](TfrmPagarDadosAdd& e) {
        EXPECT_EQ(e.lblFornecedor->text(), QStringLiteral("---"));
        EXPECT_EQ(e.edtVencimento->date(), QDate::currentDate());
        typeText(e.edtDocumento, QStringLiteral("NF 12"));
        chooseSupplierAndChart(e);
        EXPECT_EQ(e.edtCodFornecedor->text(), QStringLiteral("42"));
        EXPECT_EQ(e.lblPlanoContas->text(), QStringLiteral("CHAPAS"));
        // Index 1 of this box is stored as ESPECIAL in PLCONH. The classification buttons of the
        // search have ESPECIAL at 2, so the two indexes can't be exchanged.
        e.cmbClassificacao->setCurrentIndex(1);
        e.edtVencimento->setDate(d(31, 1, 2025));
        replaceText(e.edtValor, QStringLiteral("100,00"));
        e.edtParcelas->setValue(2);
        // The key is the code of the payment form. The bill keeps both the code, in COD_FPGTO, and
        // the name that belongs to it, BOLETO, in FORPGTO.
        e.cmbFormaPgto->setKeyValue(1);
        typeText(e.edtCompetencia, QStringLiteral("01/2025"));
        typeText(e.edtHistorico, QStringLiteral("CHAPAS DA OBRA"));
        e.memComentarios->setPlainText(QStringLiteral("entregar na obra"));
        typeText(e.edtPedido, QStringLiteral("77x"));   // only the digits go in
        chooseCostCentres(e, {QStringLiteral("OBRA NORTE"), QStringLiteral("GRANITO")});
        EXPECT_EQ(e.gridCentroCusto->rowCount(), 2);
        click(e.btnSalvar);
    });
    const QList<int> codes = bills();
    // Stops the case here if the count is wrong, since the loop indexes codes[0] and codes[1]. The
    // loop also needs the codes in the order the instalments were written: position k is checked
    // against NSEQ k + 1.
    ASSERT_EQ(codes.size(), 2);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const QVariantMap b = bill(codes[k]);
        EXPECT_EQ(b.value(QStringLiteral("NUMD")).toString(), QStringLiteral("NF 12"));
        EXPECT_EQ(b.value(QStringLiteral("CODFOR")).toString(), QStringLiteral("42"));
        EXPECT_EQ(b.value(QStringLiteral("NOMFOR")).toString(), QStringLiteral("PEDREIRA SUL"));
        EXPECT_EQ(b.value(QStringLiteral("TITUL")).toString(), QStringLiteral("PEDREIRA SUL"));
        EXPECT_EQ(b.value(QStringLiteral("PLCON")).toString(), QStringLiteral("5030"));
        EXPECT_EQ(b.value(QStringLiteral("PLCONH")).toString(), QStringLiteral("ESPECIAL"));
        EXPECT_DOUBLE_EQ(b.value(QStringLiteral("DEBIT")).toDouble(), 100.0);   // each the whole value typed
        EXPECT_EQ(b.value(QStringLiteral("NSEQ")).toInt(), k + 1);
        EXPECT_EQ(b.value(QStringLiteral("NPAR")).toInt(), 2);
        EXPECT_EQ(b.value(QStringLiteral("PARC")).toString(), QStringLiteral("%1/2").arg(k + 1));
        // The first instalment keeps the date typed, 31/01/2025, and the second takes the last day
        // February has under the monthly rule, 28/02/2025.
        EXPECT_EQ(b.value(QStringLiteral("PRED")).toDate(), k == 0 ? d(31, 1, 2025) : d(28, 2, 2025));
        EXPECT_EQ(b.value(QStringLiteral("FORPGTO")).toString(), QStringLiteral("BOLETO"));
        EXPECT_EQ(b.value(QStringLiteral("COD_FPGTO")).toInt(), 1);
        EXPECT_EQ(b.value(QStringLiteral("COMPETENCIA")).toString(), QStringLiteral("01/2025"));
        EXPECT_EQ(b.value(QStringLiteral("HIST1")).toString(), QStringLiteral("CHAPAS DA OBRA"));
        EXPECT_EQ(b.value(QStringLiteral("HISTORICO")).toString(), QStringLiteral("entregar na obra"));
        EXPECT_EQ(b.value(QStringLiteral("PEDIDO")).toInt(), 77);
        EXPECT_EQ(b.value(QStringLiteral("PC")).toString(), QStringLiteral("0"));
        EXPECT_EQ(b.value(QStringLiteral("DTLAN")).toDate(), QDate::currentDate());
        EXPECT_TRUE(b.value(QStringLiteral("DATAD")).isNull());   // an empty "Emissão" is no date
        // Nothing paid is written as null and not as 0, while PC is written as "0" from the start.
        EXPECT_TRUE(b.value(QStringLiteral("CREDI")).isNull());
        EXPECT_TRUE(b.value(QStringLiteral("CONTA")).isNull());
        EXPECT_EQ(links(codes[k]), (QList<int>{obra, pedra}));
    }
    // The choice of cost centres must not outlive the entry: once the bills have their links, no
    // rows of it remain in this table.
    EXPECT_EQ(committedCount(QStringLiteral("TEMPCENTROCUSTO")), 0);
    EXPECT_TRUE(listed(2).contains(QStringLiteral("NF 12")));   // searched again
}

// The steps build on each other in one open dialog: each first supplies what the step before
// complained of, then saves again and meets the next complaint. Together they fix the order of the
// checks as supplier, chart item, value and competence. Inserting or moving a check in the dialog
// means moving the step here.
TEST_F(PayablesWindow, AnEntryIsCheckedBeforeAnythingIsWritten) {
    openPayables();
    enter([&](TfrmPagarDadosAdd& e) {
        const struct {
            std::function<void()> before;
            const char* message;
            QWidget* box;   // where the focus is after the message
        } steps[] = {
            {[] {}, "O Campo Fornecedor é obrigatório", e.edtCodFornecedor},
            {[&] {
                 scripted.modal().expect(QStringLiteral("frmPesqFornecedor"),
                                         [](QDialog& l) { click(static_cast<shell::LookupForm&>(l).btnSelecionar); });
                 click(e.btnFornecedor);
             },
             "O Campo Plano de Contas é obrigatório", e.edtPlanoContas},
            {[&] {
                 scripted.modal().expect(QStringLiteral("frmPesqPlanoContas"),
                                         [](QDialog& l) { click(static_cast<shell::LookupForm&>(l).btnSelecionar); });
                 click(e.btnPlanoContas);
             },
             "O Valor deve ser maior do que 0 (Zero)", e.edtValor},
            {[&] {
                 // 10,00 satisfies the check on the value, so the save gets as far as the
                 // competence, where "1/2025" fails for want of the leading zero.
                 replaceText(e.edtValor, QStringLiteral("10,00"));
                 typeText(e.edtCompetencia, QStringLiteral("1/2025"));
             },
             "A competência deve ser mês e ano (mm/aaaa)", e.edtCompetencia},
        };
        for (const auto& s : steps) {
            s.before();
            scripted.messages().expectWarning(QString::fromUtf8(s.message));
            // Qt reports a focus widget only while a window of the application is active, so
            // without this the focus check below could find null after a lookup closes.
            activate(&e);   // the lookup just closed
            click(e.btnSalvar);
            EXPECT_TRUE(e.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), s.box) << s.message;
        }
    });
    EXPECT_TRUE(bills().isEmpty());
}

// The saves come in the reverse order of the choices. If the two dialogs kept their choice in one
// common place, the second choice would replace or join the first, and the links of at least one
// bill would be wrong. The dialogs are built directly because "Novo" opens its dialog modally,
// which leaves no way to have two open. The codes expected, 1 and 2, are those the two centres
// receive in the order they are added.
TEST_F(PayablesWindow, TwoWorkstationsEnteringBillsAtOnceKeepTheirOwnCostCentres) {
    addCostCentre(QStringLiteral("OBRA NORTE"), 1);
    addCostCentre(QStringLiteral("OBRA SUL"), 1);
    openPayables();
    // Two entry dialogs open at the same time, each with its own choice (as two workstations would
    // have them), saved one after the other.
    TfrmPagarDadosAdd first(w.get()), second(w.get());
    for (auto [dialog, centre] : {std::pair{&first, QStringLiteral("OBRA NORTE")}, std::pair{&second, QStringLiteral("OBRA SUL")}}) {
        activate(dialog);
        chooseSupplierAndChart(*dialog);
        replaceText(dialog->edtValor, QStringLiteral("50,00"));
        chooseCostCentres(*dialog, {centre});
    }
    click(second.btnSalvar);
    click(first.btnSalvar);
    // saved() is indexed below, so an entry that wrote nothing has to end the case here.
    ASSERT_EQ(first.saved().size(), 1);
    ASSERT_EQ(second.saved().size(), 1);
    EXPECT_EQ(links(first.saved()[0]), QList<int>{1});
    EXPECT_EQ(links(second.saved()[0]), QList<int>{2});
}

// Three bills are told apart by their document: A is due in March and fully paid, B is due in
// March with 0,01 of 300,00 paid and is the only ESPECIAL one, and C is due in April from another
// supplier. Filters stay set from one step to the next, so a step that wants to see one filter
// alone first puts the others back to 0.
TEST_F(PayablesWindow, TheSearchFiltersByTheDateKindStateAndClassification) {
    const int paid = addBill(100, d(10, 3, 2024), {{QStringLiteral("DTPAG"), d(12, 3, 2024)}, {QStringLiteral("CREDI"), 100.0},
                                                    {QStringLiteral("PC"), QStringLiteral("1")}, {QStringLiteral("NUMD"), QStringLiteral("A")}});
    const int part = addBill(300, d(15, 3, 2024), {{QStringLiteral("CREDI"), 0.01}, {QStringLiteral("NUMD"), QStringLiteral("B")},
                                                    {QStringLiteral("PLCONH"), QStringLiteral("ESPECIAL")}});
    const int open = addBill(50, d(20, 4, 2024), {{QStringLiteral("NUMD"), QStringLiteral("C")},
                                                   {QStringLiteral("NOMFOR"), QStringLiteral("MARMORES LTDA")}});
    Q_UNUSED(paid);
    Q_UNUSED(part);
    Q_UNUSED(open);
    openPayables(d(1, 3, 2024), d(31, 3, 2024));
    EXPECT_EQ(listed(2), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // The list is compared right after the click, with no "Pesquisar" between: the state buttons
    // search by themselves, while the date kind, the dates and the name below wait for the button.
    // A drops out because its PC is "1".
    click(w->grSituacaoPgto->button(2));   // "Contas em Aberto" lists the partly paid bill too
    EXPECT_EQ(listed(2), QStringList{QStringLiteral("B")});
    click(w->grSituacaoPgto->button(0));
    click(w->grClassificacao->button(2));   // ESPECIAL, at once
    EXPECT_EQ(listed(2), QStringList{QStringLiteral("B")});
    click(w->grClassificacao->button(0));
    // By payment date only A is found, paid on 12/03/2024. B has an amount paid but no DTPAG, so
    // no range of payment dates can include it.
    w->cmbTipoData->setCurrentIndex(2);   // Pagamento
    click(w->btnPesquisar);
    EXPECT_EQ(listed(2), QStringList{QStringLiteral("A")});
    // Back to the due date, with the end moved to 30/04 so that C, due on 20/04, comes into the
    // range. The name then leaves out A and B, and shows that a part of the supplier's name is
    // enough.
    w->cmbTipoData->setCurrentIndex(1);
    w->edtDataFim->setDate(d(30, 4, 2024));
    replaceText(w->edtNomeFornecedor, QStringLiteral("MARMO"));
    click(w->btnPesquisar);
    EXPECT_EQ(listed(2), QStringList{QStringLiteral("C")});
    // The quote and what follows it have to be searched for as plain text. No supplier has that
    // name, so the list is empty, and the count below shows that the three bills still stand.
    replaceText(w->edtNomeFornecedor, QStringLiteral("'; delete from CONTASP; --"));
    click(w->btnPesquisar);
    EXPECT_TRUE(listed(2).isEmpty());
    EXPECT_EQ(bills().size(), 3);
}

// One centavo paid is enough to block both actions. No dialog or confirmation is expected here,
// because the window refuses before opening either.
TEST_F(PayablesWindow, ABillPaidInPartCanBeNeitherAlteredNorDeleted) {
    const int b = addBill(300, d(15, 3, 2024), {{QStringLiteral("CREDI"), 0.01}});
    openPayables();
    select(b);
    scripted.messages().expectWarning(QStringLiteral("Lançamento com Baixa, não é possível alterar..."));
    click(w->btnEditar);
    scripted.messages().expectWarning(QStringLiteral("Lançamento com Baixa, não é possível Excluir..."));
    click(w->btnExcluir);
    EXPECT_EQ(bills(), QList<int>{b});
}

// A supplier's credit of -200,00 with something paid (netted whole with a bill of 1.000,00 in the
// older settlement, or -50,00 of it brought in), before the window read it or at another
// workstation while it shows it with nothing paid: "Alterar" and "Excluir" are refused with the
// window's warnings, at once or by the save, and nothing is written. Each account's balance stays
// its cash book.
TEST_F(PayablesWindow, ASuppliersCreditWithAnythingPaidIsNeitherAlteredNorDeleted) {
    // Numbers the pairs of documents, DEV 1 with NF 1, DEV 2 with NF 2 and so on. The passes share
    // one database and their bills stay in it, so the numbers keep the pairs apart.
    int n = 0;
    for (const settledcredits::Case& c : settledcredits::kCases) {
        for (const bool deleting : {false, true}) {
            SCOPED_TRACE(std::string(deleting ? "Excluir, " : "Alterar, ") + c.name);
            const int credit = addBill(-200, QDate::currentDate(), {{QStringLiteral("NUMD"), QStringLiteral("DEV %1").arg(++n)}});
            const int debt = addBill(1000, QDate::currentDate(), {{QStringLiteral("NUMD"), QStringLiteral("NF %1").arg(n)}});
            // The same settlement is made at one of two moments: here, so that the window reads
            // the bill as paid, or after the row is clicked, so that the window still holds it as
            // unpaid. The reading by openPayables() must stay between the two.
            if (!c.afterTheWindowRead)
                settledcredits::settle(t, c.how, credit, debt);
            openPayables();
            settledcredits::clickBill(w->gridDados, credit);
            if (c.afterTheWindowRead)
                settledcredits::settle(t, c.how, credit, debt);
            // Taken after the settlement in both orders, so the comparisons at the end measure
            // only what the refused action wrote and not the payment itself.
            const QVariantMap before = bill(credit);
            const int written = moneyRows();
            const QString log = todaysLog();
            if (deleting) {
                // A window that still shows nothing paid has no reason to refuse yet, so it asks
                // for the confirmation and the refusal comes after the "Yes". When the payment was
                // already read, the warning comes at once and the question would be unexpected.
                if (c.afterTheWindowRead)
                    scripted.messages().expectConfirmation(QStringLiteral("Deseja realmente Excluir esse Lançamento?"),
                                                           Button::Yes);
                scripted.messages().expectWarning(QStringLiteral("Lançamento com Baixa, não é possível Excluir..."));
                click(w->btnExcluir);
            } else if (!c.afterTheWindowRead) {
                scripted.messages().expectWarning(QStringLiteral("Lançamento com Baixa, não é possível alterar..."));
                click(w->btnEditar);
            } else {
                // The window's stale row lets the dialog open, so the refusal has to come from the
                // save. The value is changed to -300 so that a save that went through would show
                // against the row kept in "before". The refused save leaves the dialog open, hence
                // the "Cancelar" after it.
                scripted.modal().expect(QStringLiteral("frmPagarDados"), [this](QDialog& dialog) {
                    auto& data = static_cast<TfrmPagarDados&>(dialog);
                    replaceText(data.edtValor, QStringLiteral("-300"));
                    scripted.messages().expectWarning(QStringLiteral("Lançamento com Baixa, não é possível alterar..."));
                    click(data.btnSalvar);
                    click(data.btnCancelar);
                });
                click(w->btnEditar);
                activate(w.get());
            }
            scripted.verify();
            EXPECT_TRUE(bill(credit) == before);
            EXPECT_EQ(moneyRows(), written);
            EXPECT_EQ(todaysLog(), log);
            // The two accounts that the settlements may touch are checked on every pass, so a
            // balance that drifts is reported under the trace of the case that caused it.
            for (const char* conta : {"101", "205"})
                expectBalanceIsCashBook(QString::fromLatin1(conta));
        }
    }
}

// The two halves differ in what happens between opening the dialog and saving. In the first
// nothing does: the save writes 320 and closes the dialog. In the second a payment arrives in
// between, and the 999 typed must not replace the 320.
TEST_F(PayablesWindow, AnAlterationSavesTheDialogsColumnsUnlessTheBillWasPaidMeanwhile) {
    const int b = addBill(300, d(15, 3, 2024));
    openPayables();
    select(b);
    scripted.modal().expect(QStringLiteral("frmPagarDados"), [](QDialog& dialog) {
        auto& data = static_cast<TfrmPagarDados&>(dialog);
        EXPECT_TRUE(data.edtVencimento->isEnabled());
        EXPECT_FALSE(data.edtDataLancamento->isEnabled());   // option 80 is off
        EXPECT_FALSE(data.btnCentroCustos->isEnabled());
        replaceText(data.edtValor, QStringLiteral("320"));
        replaceText(data.edtCompetencia, QStringLiteral("03/2024"));
        replaceText(data.edtHistorico, QStringLiteral("NOVO HISTÓRICO"));
        click(data.btnSalvar);
    });
    click(w->btnEditar);
    activate(w.get());
    EXPECT_DOUBLE_EQ(bill(b).value(QStringLiteral("DEBIT")).toDouble(), 320.0);
    EXPECT_EQ(bill(b).value(QStringLiteral("COMPETENCIA")).toString(), QStringLiteral("03/2024"));
    EXPECT_EQ(bill(b).value(QStringLiteral("HIST1")).toString(), QStringLiteral("NOVO HISTÓRICO"));

    // Another workstation pays it while the dialog is open: the alteration is refused.
    scripted.modal().expect(QStringLiteral("frmPagarDados"), [&](QDialog& dialog) {
        auto& data = static_cast<TfrmPagarDados&>(dialog);
        // Runs inside the handler, when the dialog has already been opened on an unpaid bill. Done
        // before the click on "Alterar", it would test the window's own refusal and not that of
        // the save.
        t.exec(QStringLiteral("update CONTASP set CREDI = 10 where CODIGO = %1").arg(b));
        replaceText(data.edtValor, QStringLiteral("999"));
        scripted.messages().expectWarning(QStringLiteral("Lançamento com Baixa, não é possível alterar..."));
        click(data.btnSalvar);
        click(data.btnCancelar);
    });
    click(w->btnEditar);
    EXPECT_DOUBLE_EQ(bill(b).value(QStringLiteral("DEBIT")).toDouble(), 320.0);
}

TEST_F(PayablesWindow, ADeletedBillTakesItsCostCentreLinksWithIt) {
    const int obra = addCostCentre(QStringLiteral("OBRA NORTE"), 1);
    const int b = addBill(300, d(15, 3, 2024), {{QStringLiteral("PARC"), QStringLiteral("1/4")}});
    link(b, obra);
    openPayables();
    select(b);
    scripted.messages().expectConfirmation(QStringLiteral("Deseja realmente Excluir esse Lançamento?"), Button::Yes);
    click(w->btnExcluir);
    EXPECT_TRUE(bills().isEmpty());
    EXPECT_TRUE(links(b).isEmpty());
    EXPECT_TRUE(todaysLog().contains(QStringLiteral("-FINANCEIRO - CONTAS A PAGAR")));
    // DATA is the day of the deletion and VENCIMENTO the bill's due date, so the two must not be
    // exchanged. The case sets only the instalment, the value and the due date; the chart item,
    // supplier and document in the text are the ones the fixture gives a bill by default.
    EXPECT_TRUE(todaysLog().contains(QStringLiteral(" - EXCLUSÃO DE CONTAS A PAGAR, PLANO DE CONTAS = 5030 - DATA = ")
                                     + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))
                                     + QStringLiteral(" - FORNECEDOR = PEDREIRA SUL - VENCIMENTO 15/03/2024 - PARCELA = 1/4"
                                                      " - DOCUMENTO = NF 881 - VALOR R$ 300,00.")))
        << todaysLog().toStdString();
    // The cost centre is free again.
    EXPECT_FALSE(accounts_payables::costCentreInUse(dm->BcoDadosTransaction(), obra));
}

TEST_F(PayablesWindow, QuitarMarksABillSettledInSupportModeOnlyWithThePaymentsRight) {
    const int b = addBill(300, d(15, 3, 2024));
    openPayables();
    EXPECT_FALSE(w->btnQuitar->isVisible());
    // The button is looked for on a window opened after the flag is set, so the first window is
    // destroyed before the mode changes.
    w.reset();
    shell::callerFlags().ModoSuporte = 1;
    openPayables();
    EXPECT_TRUE(w->btnQuitar->isVisible());
    select(b);
    // The right is taken away and given back around the same button on the same bill: the first
    // click must end in a message without asking to confirm, and the second must reach the
    // confirmation.
    denyPositions({3});
    scripted.messages().expectMessage();   // the refusal
    click(w->btnQuitar);
    grantAll();
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a quitação desse lançamento?"), Button::Yes);
    click(w->btnQuitar);
    // The settlement changes the state alone: PC becomes "1" while CREDI stays null and the cash
    // book gains no row. This is why the same bill is then refused both by "Baixar", as already
    // settled, and by "Estornar", as having no settlement to undo.
    EXPECT_EQ(bill(b).value(QStringLiteral("PC")).toString(), QStringLiteral("1"));
    EXPECT_TRUE(bill(b).value(QStringLiteral("CREDI")).isNull());
    EXPECT_EQ(committedCount(QStringLiteral("CAIXA")), 2);   // the two opening rows only
    EXPECT_TRUE(todaysLog().contains(QStringLiteral("QUITAÇÃO SEM PAGAMENTO (MODO SUPORTE)")));
    select(b);
    scripted.messages().expectWarning(QStringLiteral("Esta PARCELA já está BAIXADA..."));
    click(w->btnBaixar);
    scripted.messages().expectWarning(QStringLiteral("Esta PARCELA não está BAIXADA..."));
    click(w->btnEstornar);
}

// Uses the three states a bill can be in: with nothing paid there is only a warning and no
// preview, with 120,00 of 300,00 paid the receipt is for 120,00, and with all paid it is for
// 300,00. The date follows the payment date when there is one, 05/04/2024, and is the current day
// for the bill that has none.
TEST_F(PayablesWindow, TheReceiptStatesTheAmountPaid) {
    const int unpaid = addBill(300, d(15, 3, 2024));
    const int part = addBill(300, d(16, 3, 2024), {{QStringLiteral("CREDI"), 120.0}, {QStringLiteral("HIST1"), QStringLiteral("CHAPAS")}});
    const int paid = addBill(300, d(17, 3, 2024), {{QStringLiteral("CREDI"), 300.0}, {QStringLiteral("DTPAG"), d(5, 4, 2024)},
                                                    {QStringLiteral("PC"), QStringLiteral("1")}});
    t.exec(QStringLiteral("update EMPRESA set NOME = 'MARMORARIA MODELO', ENDERECO = 'RUA A, 1', CNPJ = '11.222.333/0001-81', "
                          "BAIRRO = 'CENTRO', CIDADE = 'CURITIBA', ESTADO = 'PR'"));
    openPayables();
    select(unpaid);
    scripted.messages().expectWarning(QStringLiteral("Nenhum valor foi pago desta conta, não há recibo a emitir..."));
    click(w->btnRecibo);
    select(part);
    report::Document doc = preview(w->btnRecibo);
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& page = doc.pages[0];
    EXPECT_EQ(page.find(QStringLiteral("lblRecibo"))->text(), QStringLiteral("R E C I B O"));
    // Both texts go through simplified(), which reduces runs of spaces and line breaks to one
    // space, so the comparison depends on the words and not on how the receipt breaks or pads
    // them.
    EXPECT_EQ(page.find(QStringLiteral("lblTexto"))->text().simplified(),
              QStringLiteral("Recebi (emos) de MARMORARIA MODELO, RUA A, 1, CNPJ 11.222.333/0001-81, CENTRO, CURITIBA - PR, "
                             "o valor de R$ 120,00 ( ")
                  + TDM::ValorPorExtenso(120).simplified() + QStringLiteral(" ), referente a CHAPAS."));
    EXPECT_EQ(page.find(QStringLiteral("lblData"))->text(), accounts_payables::receiptDateLine(QDate::currentDate()));
    EXPECT_EQ(page.find(QStringLiteral("lblFornecedor"))->text(), QStringLiteral("PEDREIRA SUL"));
    EXPECT_LT(doc.paperSize.width(), doc.paperSize.height());
    select(paid);
    doc = preview(w->btnRecibo);
    EXPECT_TRUE(doc.pages[0].find(QStringLiteral("lblTexto"))->text().contains(QStringLiteral("R$ 300,00")));
    EXPECT_EQ(doc.pages[0].find(QStringLiteral("lblData"))->text(), QStringLiteral("05 de Abril de 2024"));
}

// The figures come from three bills of 100, 101 and 102 due on 10/03, which make a group of
// 303,00, and one of 50 due on 11/03 with 20 paid. The totals are therefore 353,00 and 20,00.
TEST_F(PayablesWindow, TheListingGroupsShadesAndTotalsTheResultAndExportsItsDatesAsDates) {
    for (int i = 0; i < 3; ++i)
        addBill(100 + i, d(10, 3, 2024), {{QStringLiteral("NUMD"), QStringLiteral("N%1").arg(i)}});
    addBill(50, d(11, 3, 2024), {{QStringLiteral("CREDI"), 20.0}, {QStringLiteral("FORPGTO"), QStringLiteral("BOLETO")}});
    openPayables(d(1, 3, 2024), d(31, 3, 2024));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("contas.xlsx"));
    // The export is pressed from within the preview, and the answer to the save dialog is queued
    // before the click that asks for it. The file exists by the time preview() returns and is read
    // further down.
    const report::Document doc = preview(w->btnRelatorio, [&](report::PreviewDialog& p) {
        scripted.messages().expectSaveFile(file);
        click(p.findChild<QPushButton*>(QStringLiteral("btnXlsx")));
    });
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_GT(doc.paperSize.width(), doc.paperSize.height());
    EXPECT_EQ(doc.title, QStringLiteral("Relatório de Contas a Pagar / Pagas"));
    const report::Page& page = doc.pages[0];
    EXPECT_EQ(page.find(QStringLiteral("lblPeriodo"))->text(),
              QStringLiteral("Período: 01/03/2024 até 31/03/2024 - Filtrado por: Vencimento"));
    // A group per due date: its lines shaded white, silver, white, its sums under it.
    std::vector<QColor> shades;
    // The shade of a line is a box with exactly the rectangle of its detail band; other boxes on
    // the page are passed over by that comparison.
    for (const report::BandArea& a : page.bands)
        if (a.band == QLatin1String("bandDetalhe"))
            for (const report::Element& e : page.elements)
                if (e.kind == report::ElementKind::Box && e.rect == a.rect)
                    shades.push_back(e.fill);
    const QColor silver(192, 192, 192);
    ASSERT_EQ(shades.size(), 4u);
    // The alternation starts again with each group. Carried over from the first group, the fourth
    // line would be silver.
    EXPECT_EQ(shades, (std::vector<QColor>{Qt::white, silver, Qt::white, Qt::white}));
    QStringList sums;
    for (const report::Element* e : page.findAll(QStringLiteral("lblGrupoValor")))
        sums << e->text();
    EXPECT_EQ(sums, (QStringList{QStringLiteral("303,00"), QStringLiteral("50,00")}));
    EXPECT_EQ(page.find(QStringLiteral("lblTotal"))->text(), QStringLiteral("Total: 353,00"));
    EXPECT_EQ(page.find(QStringLiteral("lblTotalPago"))->text(), QStringLiteral("Total Pago: 20,00"));

    // The spreadsheet: a row per bill line, the due dates as dates.
    auto unzip = [&file](const char* member) {
        // Needs the unzip program on the machine that runs the tests. If it can't be started the
        // output is empty, and the assertion on the sheet below ends the case.
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QString::fromLatin1(member)});
        p.waitForFinished(ui::ScriptedModal::kHangMs);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString sheet = unzip("xl/worksheets/sheet1.xml");
    const QString styles = unzip("xl/styles.xml");
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"dd/mm/yyyy\""))) << styles.toStdString();
    // 10/03/2024 is day 45361 of the spreadsheet's calendar; 11/03/2024 is 45362.
    const QRegularExpression dateCell(QStringLiteral("<c r=\"([A-Z]+)(\\d+)\" s=\"\\d+\"><v>4536([12])</v></c>"));
    QMap<QString, int> rowsOfDate;
    QSet<QString> columns;
    // The first capture is the column's letters and the third the last digit of the day number, so
    // "1" counts the cells of 10/03 and "2" those of 11/03. Cells written as text don't match the
    // pattern, so dates exported as text would leave both counts at 0.
    for (auto it = dateCell.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        ++rowsOfDate[m.captured(3)];
        columns << m.captured(1);
    }
    EXPECT_EQ(rowsOfDate.value(QStringLiteral("1")), 3);   // the three bills due on the 10th
    EXPECT_EQ(rowsOfDate.value(QStringLiteral("2")), 1);
    EXPECT_EQ(columns.size(), 1);   // the due dates stand in one column
}

} // namespace
