// The employee register driven as a user drives it: codes from the counter, the sector and pay
// radio groups with the salary rule, the CPF box, rights, the search in its two modes and the two
// printouts.

#include "RegisterFixture.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "registers/FieldEdits.h"
#include "registers/U_Clientes.h"
#include "registers/U_Funcionarios.h"
#include "shell/CallerFlags.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace {

// Takes the employee register through inclusion, alteration, search, deletion and printing, and
// checks the outcome in the window, in the committed rows and in the counter that hands out codes.
// The register opens with its query closed, so a test either includes an employee with include()
// and save(), or stores one with addEmployee() and fetches it with searchAndChoose(). Answers to
// message boxes and handlers for dialogs are queued before the click that raises them.
class EmployeeRegister : public registerstest::RegisterFixture {
protected:
    void SetUp() override {
        // The flags outlive a single window and one test sets this one to "2", so it is set again
        // here, before the window is built.
        shell::callerFlags().OrigemPesqfun = QStringLiteral("1");   // as the main menu opens it
        w = std::make_unique<TF_Funcionarios>();
        activate(w.get());
    }
    void TearDown() override { w.reset(); }

    // Gives null when the column's box is not a MaskEdit, as qobject_cast does.
    ui::MaskEdit* box(const char* column) const {
        return qobject_cast<ui::MaskEdit*>(w->fieldBox(QString::fromLatin1(column)));
    }
    void type(const char* column, const QString& value) { replaceText(box(column), value); }
    db::Query& q() const { return w->Query1(); }
    QWidget* focused() const { return QApplication::focusWidget(); }
    int code() const { return static_cast<int>(q().fieldByName(QStringLiteral("CODIGO")).asInteger()); }
    // Reads the stored row by its code and gives an empty map when there is none, which is how the
    // tests recognise a deletion.
    QVariantMap row(int code) { return committedRow(QStringLiteral("FUNCIONARIOS"), QStringLiteral("CODIGO"), code); }

    // Fills in the admission date and the name and leaves the rest at its defaults. The date is
    // typed as bare digits, day first: "01022024" is stored as 1 February 2024.
    void include(const QString& name) {
        click(w->bt_inclui());
        type("DTADM", QStringLiteral("01022024"));
        type("NOME", name);
    }
    // Queues the Yes before the click, since the question appears while the click is being
    // handled.
    void save() {
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(w->bt_grava());
    }
    // Writes straight to the table, so the counter does not move; a test can thereby occupy a
    // number the counter has yet to give. Sector and pay type are the stored codes, one more than
    // the radio button's index: sector "7" is button 6.
    void addEmployee(int code, const QString& name, const QString& sector, const QString& type, double salary = 0) {
        addRow(QStringLiteral("FUNCIONARIOS"),
               {{QStringLiteral("CODIGO"), code}, {QStringLiteral("DTADM"), QDate(2019, 3, 1)},
                {QStringLiteral("NOME"), name}, {QStringLiteral("SETOR"), sector}, {QStringLiteral("TIPO"), type},
                {QStringLiteral("SALARIO"), salary}, {QStringLiteral("FUNCAO"), QStringLiteral("VENDEDOR")},
                {QStringLiteral("EST_CIVIL"), QStringLiteral("CASADO")},
                {QStringLiteral("GR_ESC"), QStringLiteral("CURSO SUPERIOR")},
                {QStringLiteral("ULTIMO_EXAME"), QDate(2024, 1, 10)},
                {QStringLiteral("PROXIMO_EXAME"), QDate(2025, 1, 10)}});
    }
    // The employee search, choosing the first row listed for the typed text.
    void searchAndChoose(const QString& typed) {
        scripted.modal().expect(QStringLiteral("F_Pesqfun"), [typed](QDialog& d) {
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), typed);
        });
        // The handler above runs in here and the dialog closes on the first match; the window is
        // then activated again for the keys that follow.
        click(w->bt_pesquisa());
        activate(w.get());
    }

    std::unique_ptr<TF_Funcionarios> w;
};

} // namespace

TEST_F(EmployeeRegister, OpensEmptyAndIncludesACommissionedSellerByDefault) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Manutenção do Cadastro de Funcionários"));
    // Nothing is loaded at opening, which is why printing is disabled until a search.
    EXPECT_FALSE(q().isActive());
    EXPECT_FALSE(w->btImprimir()->isEnabled());
    EXPECT_FALSE(w->btRelExames()->isEnabled());
    EXPECT_FALSE(w->RadioGroupSetor()->isEnabled());
    EXPECT_EQ(w->MonthCalendar1()->selectedDate(), QDate::currentDate());

    click(w->bt_inclui());
    // "1" while a record is being included; the text is empty again after the save.
    EXPECT_EQ(w->ModoEdicao(), QStringLiteral("1"));
    EXPECT_EQ(focused(), box("DTADM"));
    EXPECT_EQ(w->RadioGroupSetor()->itemIndex(), 0);   // "Vendas"
    EXPECT_EQ(w->RadioGroupTipo()->itemIndex(), 1);    // "Comissionado"
    // The default pay type is commission, which fixes the salary at zero and closes its box.
    EXPECT_EQ(box("SALARIO")->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(box("SALARIO")->isEnabled());
    EXPECT_TRUE(w->RadioGroupSetor()->isEnabled());
    // The user cannot type the code, because it comes from the counter when the record is saved.
    EXPECT_FALSE(box("CODIGO")->isEnabled());
    // Always enabled, taking typing only while editing.
    EXPECT_TRUE(box("DT_RG")->isEnabled());
    EXPECT_TRUE(box("BANCO")->isEnabled());
}

TEST_F(EmployeeRegister, InclusionsTakeConsecutiveCodesFromTheCounterAndStoreTheChoices) {
    // The counter holds the last number given, so from 41 the next two inclusions get 42 and 43.
    t.exec(QStringLiteral("UPDATE CODIFICADOR SET FUNCIONARIOS = 41"));
    include(QStringLiteral("ANA PAULA"));
    // Button 5 is stored as "6" and button 0 of the pay types as "1", the index plus one.
    click(w->RadioGroupSetor()->button(5));   // "Medição"
    click(w->RadioGroupTipo()->button(0));    // "Mensalista"
    EXPECT_TRUE(box("SALARIO")->isEnabled());
    // Typed with a decimal comma and stored as the number 2500.50.
    type("SALARIO", QStringLiteral("2500,50"));
    w->ComboBoxCivil()->setCurrentIndex(1);       // "CASADO"
    w->ComboBoxEscolaridade()->setEditText(QStringLiteral("TÉCNICO"));   // free text
    type("FUNCAO", QStringLiteral("MEDIDORA"));
    save();
    EXPECT_EQ(code(), 42);
    EXPECT_EQ(box("CODIGO")->text(), QStringLiteral("42"));
    EXPECT_TRUE(w->ModoEdicao().isEmpty());
    QVariantMap first = row(42);
    EXPECT_EQ(first[QStringLiteral("NOME")].toString(), QStringLiteral("ANA PAULA"));
    EXPECT_EQ(first[QStringLiteral("SETOR")].toString(), QStringLiteral("6"));
    EXPECT_EQ(first[QStringLiteral("TIPO")].toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(first[QStringLiteral("SALARIO")].toDouble(), 2500.50);
    EXPECT_EQ(first[QStringLiteral("EST_CIVIL")].toString(), QStringLiteral("CASADO"));
    EXPECT_EQ(first[QStringLiteral("GR_ESC")].toString(), QStringLiteral("TÉCNICO"));
    EXPECT_EQ(first[QStringLiteral("DTADM")].toDateTime().date(), QDate(2024, 2, 1));

    // Nothing is chosen this time, so the row must hold the defaults: sector "1", pay type "2",
    // salary 0. It also shows that the choices made for the first employee do not carry over.
    include(QStringLiteral("BRUNO"));
    save();
    EXPECT_EQ(code(), 43);
    QVariantMap second = row(43);
    EXPECT_EQ(second[QStringLiteral("SETOR")].toString(), QStringLiteral("1"));
    EXPECT_EQ(second[QStringLiteral("TIPO")].toString(), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(second[QStringLiteral("SALARIO")].toDouble(), 0.0);
    EXPECT_EQ(counter(QStringLiteral("FUNCIONARIOS")), 43);
}

TEST_F(EmployeeRegister, ARefusedSaveGivesTheCounterItsNumberBack) {
    // Another workstation stored an employee by hand under the number the counter gives next: the
    // engine refuses the row the counter drew that number for.
    addEmployee(1, QStringLiteral("POR FORA"), QStringLiteral("1"), QStringLiteral("1"));
    click(w->bt_inclui());
    type("NOME", QStringLiteral("NUMERO TOMADO"));
    type("DTADM", QStringLiteral("05052024"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
    // Expected without a text, because the message is the engine's own.
    scripted.messages().expectError();
    click(w->bt_grava());
    // The record stays in inclusion with what was typed, which lets the same row be saved again
    // below.
    EXPECT_EQ(q().state(), db::DatasetState::Insert);
    // The counter went from 0 to 1 for this save and must be back at 0; otherwise each refusal
    // would leave a gap in the codes.
    EXPECT_EQ(counter(QStringLiteral("FUNCIONARIOS")), 0);
    // The number freed, the same row is saved under it.
    auto other = t.attachAnother();
    {
        // A transaction on a second connection, as another workstation would have. The commit
        // makes the deletion visible to the register, and the block ends the transaction before
        // the next save.
        db::Transaction tr(*other);
        db::Statement(tr, QStringLiteral("DELETE FROM FUNCIONARIOS WHERE CODIGO = 1")).execute();
        tr.commit();
    }
    save();
    EXPECT_EQ(code(), 1);
    EXPECT_EQ(counter(QStringLiteral("FUNCIONARIOS")), 1);
    EXPECT_EQ(committedRow(QStringLiteral("FUNCIONARIOS"), QStringLiteral("CODIGO"), 1)[QStringLiteral("NOME")].toString(),
              QStringLiteral("NUMERO TOMADO"));
}

TEST_F(EmployeeRegister, NoToTheSaveDrawsNoCode) {
    include(QStringLiteral("INDECISO"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::No);
    click(w->bt_grava());
    EXPECT_EQ(q().state(), db::DatasetState::Insert);
    // Still 0: the number is drawn after the Yes, so an answer of No uses none up.
    EXPECT_EQ(counter(QStringLiteral("FUNCIONARIOS")), 0);
    EXPECT_EQ(committedCount(QStringLiteral("FUNCIONARIOS")), 0);
}

TEST_F(EmployeeRegister, CommissionZeroesTheSalaryAndMonthlyPayShowsTheStoredOneAgain) {
    addEmployee(7, QStringLiteral("CARLOS"), QStringLiteral("2"), QStringLiteral("1"), 1800);
    searchAndChoose(QStringLiteral("carlos"));
    EXPECT_EQ(w->RadioGroupTipo()->itemIndex(), 0);
    EXPECT_EQ(box("SALARIO")->text(), QStringLiteral("1.800,00"));
    click(w->bt_alterar());
    EXPECT_TRUE(box("SALARIO")->isEnabled());
    // Choosing commission empties the amount on screen, but the stored row still holds 1800.
    click(w->RadioGroupTipo()->button(1));   // "Comissionado"
    EXPECT_EQ(box("SALARIO")->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(box("SALARIO")->isEnabled());
    // The box stood at 0,00, so the 1.800,00 that returns cannot come from it; the stored salary
    // is shown again.
    click(w->RadioGroupTipo()->button(0));   // "Mensalista"
    EXPECT_EQ(box("SALARIO")->text(), QStringLiteral("1.800,00"));
    EXPECT_TRUE(box("SALARIO")->isEnabled());
    // Back to commission before saving, so this time the zero is written over the 1800.
    click(w->RadioGroupTipo()->button(1));
    save();
    EXPECT_EQ(row(7)[QStringLiteral("TIPO")].toString(), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(row(7)[QStringLiteral("SALARIO")].toDouble(), 0.0);
}

TEST_F(EmployeeRegister, TheCpfBoxPunctuatesChecksAndKeepsTheFocusUntilRight) {
    include(QStringLiteral("DORA"));
    // The CPF box has to be on the visible page to take the focus, and include() ended in another
    // box.
    w->pages()->setCurrentIndex(0);
    auto* cpf = box("CPF");
    // Untouched, the mask's blanks fail without a message.
    focus(cpf);
    pressKey(cpf, Qt::Key_Return);
    // Lets queued events run before the focus is read, so that a focus change still waiting is
    // counted.
    settle();
    EXPECT_EQ(focused(), cpf);
    scripted.messages().expectError(QStringLiteral("CPF Inválido !"));
    // Wrong check digits. For 529982247 the weights 10 down to 2 give 295, which leaves 9 when
    // divided by 11, so the first digit is 11 - 9 = 2; with that digit added, the weights 11 down
    // to 2 give 347, which leaves 6, so the second is 5. The number must end in 25, not 00.
    replaceText(cpf, QStringLiteral("52998224700"));
    pressKey(cpf, Qt::Key_Return);
    settle();
    EXPECT_EQ(scripted.messages().requests().last().caption, QStringLiteral("Atenção!"));
    EXPECT_EQ(focused(), cpf);
    replaceText(cpf, QStringLiteral("52998224725"));
    pressKey(cpf, Qt::Key_Return);
    settle();
    EXPECT_NE(focused(), cpf);
    save();
    // Typed as eleven digits but stored with the mask's dots and dash.
    EXPECT_EQ(row(code())[QStringLiteral("CPF")].toString(), QStringLiteral("529.982.247-25"));
}

// The window opens with the focus in the one box of "Dados Pessoais" that stays enabled; that page's
// "&Imprimir" waits for a search, and keeps no letter meanwhile: Alt+I from there presses the
// toolbar's "&Incluir", the only way to it by keys. The same after a save.
TEST_F(EmployeeRegister, AltIPressesIncluirAsTheWindowOpensAndAfterASave) {
    // The second pass starts from the state the first one leaves, a saved record, so the passes
    // cannot be swapped or run alone.
    for (const char* when : {"as the window opens", "after a save"}) {
        SCOPED_TRACE(when);
        // The case rests on the print button being disabled; enabled, it would compete for Alt+I.
        ASSERT_FALSE(w->btImprimir()->isEnabled());
        // The key comes to the box with the focus, or to the window when none has it.
        QWidget* from = focused() ? focused() : w.get();
        if (from != w.get()) {
            EXPECT_TRUE(w->pages()->widget(0)->isAncestorOf(from)) << from->objectName().toStdString();   // "Dados Pessoais"
        }
        pressAltLetter(from, 'i');
        // The mode and the focus on the admission date together show that the key started an
        // inclusion.
        EXPECT_EQ(w->ModoEdicao(), QStringLiteral("1"));
        EXPECT_EQ(focused(), box("DTADM"));
        type("DTADM", QStringLiteral("01022024"));
        type("NOME", QStringLiteral("CLARA"));
        save();
    }
}

TEST_F(EmployeeRegister, TheSearchShowsTheEmployeesSectorPayTypeAndLists) {
    // Sector "7" and pay type "2" differ from the first button of their groups, so a group left at
    // its start would be noticed.
    addEmployee(3, QStringLiteral("ELIAS"), QStringLiteral("7"), QStringLiteral("2"));
    searchAndChoose(QStringLiteral("eli"));
    EXPECT_EQ(code(), 3);
    EXPECT_EQ(w->RadioGroupSetor()->itemIndex(), 6);   // "Inativo"
    EXPECT_TRUE(w->RadioGroupSetor()->button(6)->isChecked());
    EXPECT_EQ(w->RadioGroupTipo()->itemIndex(), 1);
    EXPECT_EQ(w->ComboBoxCivil()->currentText(), QStringLiteral("CASADO"));
    EXPECT_EQ(w->ComboBoxEscolaridade()->currentText(), QStringLiteral("CURSO SUPERIOR"));
    // The casts give the list one element type, which a braced list in a range-for needs when the
    // button classes differ.
    for (QWidget* b : {static_cast<QWidget*>(w->bt_alterar()), static_cast<QWidget*>(w->bt_excluir()),
                       static_cast<QWidget*>(w->btImprimir()), static_cast<QWidget*>(w->btRelExames())})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // A cancel closes the query and empties the lists; the print buttons stay enabled.
    click(w->bt_alterar());
    scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
    click(w->bt_cancela());
    // The query is closed but the print button stays enabled, so the click further down meets a
    // register without a record and has to answer with a message.
    EXPECT_FALSE(q().isActive());
    EXPECT_TRUE(w->ComboBoxCivil()->currentText().isEmpty());
    EXPECT_TRUE(w->btImprimir()->isEnabled());
    scripted.messages().expectMessage(QStringLiteral("Pesquise um funcionário antes de imprimir."));
    click(w->btImprimir());
}

TEST_F(EmployeeRegister, RightsGuardIncludeAlterAndDelete) {
    addEmployee(5, QStringLiteral("FABIO"), QStringLiteral("1"), QStringLiteral("2"));
    const QString refusal = QStringLiteral("Usuário Não Autorizado..., Acesso Negado...");
    // The rights this register asks for to include, alter and delete.
    denyPositions({6, 12, 18});
    scripted.messages().expectMessage(refusal);
    click(w->bt_inclui());
    // The refusal comes before the query is opened, so the register is as empty as it was.
    EXPECT_FALSE(q().isActive());
    searchAndChoose(QStringLiteral("fabio"));
    scripted.messages().expectMessage(refusal);
    click(w->bt_alterar());
    EXPECT_EQ(q().state(), db::DatasetState::Browse);
    scripted.messages().expectMessage(refusal);
    click(w->bt_excluir());
    // A refused deletion asks for no confirmation here and leaves the row in place.
    EXPECT_FALSE(row(5).isEmpty());

    grantAll();
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(w->bt_excluir());
    EXPECT_TRUE(row(5).isEmpty());
    EXPECT_FALSE(q().isActive());   // the window is empty again
    EXPECT_FALSE(w->bt_alterar()->isEnabled());
}

TEST_F(EmployeeRegister, TheSellerModeListsSellersUntilTheUserTypes) {
    addEmployee(1, QStringLiteral("VENDEDOR UM"), QStringLiteral("1"), QStringLiteral("2"));
    addEmployee(2, QStringLiteral("PRODUTOR"), QStringLiteral("2"), QStringLiteral("1"));
    addEmployee(3, QStringLiteral("VENDEDOR DOIS"), QStringLiteral("1"), QStringLiteral("2"));
    w.reset();
    // Replaces the "1" from SetUp before the search opens; with "2" the search starts with the
    // sellers alone.
    shell::callerFlags().OrigemPesqfun = QStringLiteral("2");   // the customer register's openers set it
    TF_Clientes customers;
    activate(&customers);
    // Starting at -1 shows a handler that did not run, since a row count cannot be negative.
    int listed = -1, typedListed = -1;
    scripted.modal().expect(QStringLiteral("F_Pesqfun"), [&](QDialog& d) {
        auto* grid = d.findChild<ui::DbGrid*>(QStringLiteral("DBGrid1"));
        listed = grid->model()->rowCount();
        // All three names hold an "o", so the count rises from the two sellers to three and
        // includes PRODUTOR, who is in sector "2".
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("o"));
        typedListed = grid->model()->rowCount();
        // Leaves VENDEDOR DOIS by itself, as neither of the other names holds "is"; that is the
        // seller handed back.
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("is"));
    });
    // Calls the button's own click(), because a hidden widget cannot be reached with the mouse.
    customers.SpeedButton1()->click();   // the hidden "?" of the seller
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(typedListed, 3);   // the name filter lists every sector
    EXPECT_EQ(customers.Edit1()->text(), QStringLiteral("VENDEDOR DOIS"));
}

TEST_F(EmployeeRegister, TheRecordSheetAndTheExamListPrintWhatTheRegisterHolds) {
    t.exec(QStringLiteral("UPDATE EMPRESA SET NOME = 'MARMORARIA MODELO'"));
    addEmployee(1, QStringLiteral("ALICE"), QStringLiteral("1"), QStringLiteral("2"));
    addEmployee(2, QStringLiteral("BETO"), QStringLiteral("6"), QStringLiteral("1"), 900);
    // Stores two lines separated by a carriage return and a line feed; the sheet is expected to
    // print them on one line, as "Joana Pedro".
    t.exec(QStringLiteral("UPDATE FUNCIONARIOS SET FILHOS = 'Joana' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Pedro', "
                          "CPF = '529.982.247-25' WHERE CODIGO = 2"));
    searchAndChoose(QStringLiteral("beto"));

    report::Document sheet;
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { sheet = dynamic_cast<report::PreviewDialog&>(d).document(); });
    click(w->btImprimir());
    ASSERT_EQ(sheet.pageCount(), 1);
    const report::Page& page = sheet.pages[0];
    EXPECT_TRUE(page.containsText(QStringLiteral("Ficha Cadastral do Funcionário")));
    struct Expected { const char* item; QString text; };
    // Some items carry the column's name and others a label's name, such as QRLabelCivil for the
    // marital status.
    const Expected values[] = {
        {"CODIGO", QStringLiteral("2")},          {"NOME", QStringLiteral("BETO")},
        {"DTADM", QStringLiteral("01/03/2019")},  {"FUNCAO", QStringLiteral("VENDEDOR")},
        {"CPF", QStringLiteral("529.982.247-25")}, {"QRLabelCivil", QStringLiteral("CASADO")},
        {"QRLabelFilhos", QStringLiteral("Joana Pedro")},
    };
    for (const Expected& v : values) {
        const report::Element* e = page.find(QString::fromLatin1(v.item));
        // Ends the test at a missing item, whose text would otherwise be read through a null
        // pointer.
        ASSERT_NE(e, nullptr) << v.item;
        EXPECT_EQ(e->text(), v.text) << v.item;
    }

    report::Document list;
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { list = dynamic_cast<report::PreviewDialog&>(d).document(); });
    // Prints while the register still stands on BETO, so finding ALICE in the list shows that it
    // reads the table for itself.
    click(w->btRelExames());
    ASSERT_EQ(list.pageCount(), 1);
    const report::Page& exams = list.pages[0];
    EXPECT_EQ(exams.find(QStringLiteral("QRLabelEmpresa"))->text(), QStringLiteral("MARMORARIA MODELO"));
    EXPECT_TRUE(exams.containsText(QStringLiteral("Relação de Exames Períodicos dos Funcionários")));
    for (const char* head : {"Cod.", "Nome", "Função", "Ultimo Exame", "Próximo Exame"})
        EXPECT_TRUE(exams.containsText(QString::fromUtf8(head))) << head;
    // One line per employee, though the register holds only the one it shows.
    EXPECT_TRUE(exams.containsText(QStringLiteral("ALICE")));
    EXPECT_TRUE(exams.containsText(QStringLiteral("BETO")));
    // The next exam that addEmployee() stores, 10 January 2025, printed day first.
    EXPECT_TRUE(exams.containsText(QStringLiteral("10/01/2025")));
}

// Pictures of the register, to look at. Written only when TARVO_SCREENSHOT_DIR names a folder.
TEST_F(EmployeeRegister, Screenshots) {
    const QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    addEmployee(8, QStringLiteral("MARIANA SOUZA"), QStringLiteral("1"), QStringLiteral("2"));
    // Completed before the search, so that the register loads the address and the telephone along
    // with the rest.
    t.exec(QStringLiteral("UPDATE FUNCIONARIOS SET ENDERECO = 'Rua das Pedras, 120', BAIRRO = 'Centro', "
                          "CIDADE = 'Cachoeiro', UF = 'ES', CPF = '529.982.247-25', TELEFONE = '2833334444' WHERE CODIGO = 8"));
    searchAndChoose(QStringLiteral("mariana"));
    // Altering enables the boxes, so the picture shows the form as it looks during editing.
    click(w->bt_alterar());
    settle();
    EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/employee-register.png")));
}
