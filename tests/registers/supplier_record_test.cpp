// The record-style supplier register driven as a user drives it: the person type and its mask,
// the registry-number checks and duplicate warning, the save rule, the search by company or trade
// name, the refresh of the record shown, and what reaches the database.

#include "SupplierFixture.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Edit.h"
#include "registers/FieldEdits.h"
#include "registers/RegistryNumber.h"
#include "registers/U_Fornecedores.h"
#include "registers/U_Pesqfor.h"
#include "shell/CallerFlags.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using registerstest::company;
using ui::Button;

namespace {

// Each test gets a new window that starts without a record. Its query belongs to the window,
// unlike the dataset shared by the list windows, so q() may be used only while w exists.
class SupplierRecord : public registerstest::SupplierFixture {
protected:
    void SetUp() override {
        // The flag tells the search where its choice goes: 1 moves this register to the chosen
        // supplier, 2 hands the choice to the payables window. It is set before the window is
        // built and may be changed by a test afterwards.
        shell::callerFlags().OrigemPesqfor = QStringLiteral("1");   // as the menu opens it
        w = std::make_unique<TF_Fornecedores>();
        activate(w.get());
    }
    void TearDown() override { w.reset(); }

    QWidget* box(const char* column) const { return w->fieldBox(QString::fromLatin1(column)); }
    void type(const char* column, const QString& value) { replaceText(box(column), value); }
    db::Query& q() const { return w->Query1(); }
    QWidget* focused() const { return QApplication::focusWidget(); }

    // The type box takes the focus first because the type decides the mask and the check of the
    // number: 2 for a company, 1 for a person. Enter leaves the box and so applies the type.
    void startInclude(const QString& personType) {
        click(w->bt_inclui());
        EXPECT_EQ(focused(), w->tipoBox());
        typeText(w->tipoBox(), personType);
        pressKey(w->tipoBox(), Qt::Key_Return);
    }
    // Takes the digits alone and lets the box's mask supply the punctuation. Enter leaves the box,
    // which starts the number check and, while including, the duplicate test; a test that expects
    // a message announces it before calling this.
    void typeNumber(const QString& digits) {
        replaceText(w->cgcBox(), digits);
        pressKey(w->cgcBox(), Qt::Key_Return);
    }
    // Answers the question with Yes. A test of a refused save clicks the button itself, because
    // there the question is not reached.
    void save() {
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(w->bt_grava());
    }
    // Through the search, by company name or (fantasia) by trade name, choosing the first row.
    void searchAndChoose(const QString& typed, bool fantasia = false) {
        // The script is stored and runs during the click further down, so the text and the choice
        // are captured by value. It must be announced first, as the click does not return until
        // the search has closed.
        scripted.modal().expect(QStringLiteral("F_Pesqfor"), [typed, fantasia](QDialog& d) {
            auto& search = static_cast<TF_Pesqfor&>(d);
            if (fantasia)
                click(search.choiceButtons().at(1));
            // Typing narrows the rows at once, without Enter, so the first row is already a match
            // when it is double-clicked.
            typeText(search.Edit1(), typed);
            auto* grid = search.DBGrid1();
            // Column 1 is the name. The click is aimed at the middle of the cell in viewport
            // coordinates, which is what visualRect gives.
            doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 1)).center());
        });
        click(w->bt_pesquisa());
        activate(w.get());
    }
    // Needs an open query with a row; after a deletion or a cancelled edit the query is closed.
    int currentCode() const { return static_cast<int>(q().fieldByName(QStringLiteral("CODIGO")).asInteger()); }

    std::unique_ptr<TF_Fornecedores> w;
};

} // namespace

// With no record shown, including and searching are the ways in, so the four buttons that need a
// record or an edit are disabled. The refresh timer runs from the start, although the query is not
// open yet.
TEST_F(SupplierRecord, OpensEmptyUnderTheCnpjMaskWithTheRefreshRunning) {
    EXPECT_EQ(w->objectName(), QStringLiteral("F_Fornecedores"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Manutenção do Cadastro de Fornecedores"));
    EXPECT_FALSE(q().isActive());
    EXPECT_EQ(w->cgcBox()->editMask(), registers::cnpjMask);
    EXPECT_EQ(w->cgcLabel()->text(), QStringLiteral("CNPJ"));
    EXPECT_TRUE(w->Timer1()->isActive());
    EXPECT_EQ(w->Timer1()->interval(), 1000);
    EXPECT_EQ(w->bt_inclui()->text(), QStringLiteral("&Incluir     "));
    EXPECT_EQ(w->bt_pesquisa()->text(), QStringLiteral("Pesquisa"));
    for (QToolButton* b : {w->bt_alterar(), w->bt_excluir(), w->bt_grava(), w->bt_cancela()})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(w->tipoBox()->isEnabled());
}

// Adds one company and one person in the same window, which also shows that the second include
// switches mask and caption over. A refused number keeps the focus in its box, an accepted one
// moves it on to the name.
TEST_F(SupplierRecord, IncludesACompanyAndAPersonCheckingTheirNumbers) {
    startInclude(QStringLiteral("2"));
    EXPECT_FALSE(w->Timer1()->isActive());   // no refresh while editing
    EXPECT_EQ(w->ModoEdicao(), QStringLiteral("1"));
    EXPECT_FALSE(box("DTCAD")->isEnabled());
    EXPECT_FALSE(box("CODIGO")->isEnabled());
    EXPECT_EQ(focused(), box("INSCRICAO"));   // the date box is passed over

    scripted.messages().expectError(QStringLiteral("CNPJ Inválido !"));
    // The right check digits are 81, so 82 fails by the last digit alone.
    typeNumber(QStringLiteral("11222333000182"));
    EXPECT_EQ(scripted.messages().requests().last().caption, QStringLiteral("Atenção!"));
    EXPECT_EQ(focused(), w->cgcBox());
    typeNumber(QStringLiteral("11222333000181"));
    EXPECT_EQ(focused(), box("RAZAO"));
    type("RAZAO", QStringLiteral("Granitos do Vale Ltda"));
    type("FANTAZIA", QStringLiteral("Granivale"));
    type("EMAIL", QStringLiteral("Vendas@Granivale.COM.br"));
    save();
    // The mode is 1 while including and 2 while altering, and empty again once the save is
    // through; the timer starts again at the same moment.
    EXPECT_TRUE(w->ModoEdicao().isEmpty());
    EXPECT_TRUE(w->Timer1()->isActive());
    const int companyCode = currentCode();
    QVariantMap row = committedSupplier(companyCode);
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row[QStringLiteral("TIPO")].toString(), QStringLiteral("2"));
    // The digits were typed bare, but the punctuated text is what is stored.
    EXPECT_EQ(row[QStringLiteral("CGC")].toString(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(row[QStringLiteral("RAZAO")].toString(), QStringLiteral("Granitos do Vale Ltda"));
    EXPECT_EQ(row[QStringLiteral("EMAIL")].toString(), QStringLiteral("vendas@granivale.com.br"));
    EXPECT_EQ(row[QStringLiteral("DTCAD")].toDateTime().date(), QDate::currentDate());

    startInclude(QStringLiteral("1"));
    EXPECT_EQ(w->cgcBox()->editMask(), registers::cpfMask);
    EXPECT_EQ(w->cgcLabel()->text(), QStringLiteral("CPF"));
    scripted.messages().expectError(QStringLiteral("CPF Inválido !"));
    typeNumber(QStringLiteral("5299822470"));   // one digit short
    EXPECT_EQ(focused(), w->cgcBox());
    // Eleven ones give the check digits 1 and 1 and are accepted here, whereas the save in the
    // list's data window refuses them.
    typeNumber(QStringLiteral("11111111111"));   // repeated digits that fit the rule pass here
    EXPECT_EQ(focused(), box("RAZAO"));
    type("RAZAO", QStringLiteral("José Pedreira"));
    save();
    row = committedSupplier(currentCode());
    EXPECT_EQ(row[QStringLiteral("TIPO")].toString(), QStringLiteral("1"));
    EXPECT_EQ(row[QStringLiteral("CGC")].toString(), QStringLiteral("111.111.111-11"));
    // The later supplier has the higher code.
    EXPECT_GT(currentCode(), companyCode);
}

// The type is refused when the box is left, so the mask stays that of a company, the state the
// window opened in.
TEST_F(SupplierRecord, ATypeOtherThanOneOrTwoIsRefusedAndKeepsTheFocus) {
    click(w->bt_inclui());
    scripted.messages().expectMessage(QStringLiteral("Codificação Errada..."));
    typeText(w->tipoBox(), QStringLiteral("3"));
    pressKey(w->tipoBox(), Qt::Key_Return);
    settle();
    EXPECT_EQ(focused(), w->tipoBox());
    EXPECT_EQ(w->cgcBox()->editMask(), registers::cnpjMask);
}

// The type left empty lets the focus go; the save asks for it before its question, the focus on
// the box, and stores nothing.
TEST_F(SupplierRecord, AnEmptyTypeIsPassedButRefusedAtTheSave) {
    click(w->bt_inclui());
    pressKey(w->tipoBox(), Qt::Key_Tab);
    settle();
    EXPECT_NE(focused(), w->tipoBox());
    // No message may have appeared up to this point; the one expected next belongs to the save.
    scripted.verify();
    scripted.messages().expectMessage(QStringLiteral("Codificação Errada..."));
    click(w->bt_grava());
    EXPECT_EQ(focused(), w->tipoBox());
    EXPECT_TRUE(q().isEditing());
    EXPECT_EQ(committedCount(QStringLiteral("FORNECEDORES")), 0);
}

// The number is optional on the way through the boxes and required at the save, for both types.
// The message speaks of the CNPJ even when the record is a person's.
TEST_F(SupplierRecord, AnEmptyNumberIsPassedForAPersonButRefusedAtTheSave) {
    startInclude(QStringLiteral("1"));
    focus(w->cgcBox());
    pressKey(w->cgcBox(), Qt::Key_Return);
    EXPECT_EQ(focused(), box("RAZAO"));   // nothing typed: no check
    type("RAZAO", QStringLiteral("Sem Documento"));
    scripted.messages().expectMessage(QStringLiteral("É obrigatório informar o CNPJ"));
    click(w->bt_grava());
    // The refused save leaves the record in Insert, so the same record can be turned into a
    // company below.
    EXPECT_EQ(q().state(), db::DatasetState::Insert);
    EXPECT_TRUE(committedSupplierCodes().isEmpty());

    // A company's box that holds only the mask lets the focus go too; the save asks for the number
    // with the focus on its box.
    replaceText(w->tipoBox(), QStringLiteral("2"));
    pressKey(w->tipoBox(), Qt::Key_Return);
    focus(w->cgcBox());
    pressKey(w->cgcBox(), Qt::Key_Return);
    settle();
    EXPECT_EQ(focused(), box("RAZAO"));
    scripted.messages().expectMessage(QStringLiteral("É obrigatório informar o CNPJ"));
    click(w->bt_grava());
    EXPECT_EQ(focused(), w->cgcBox());
    EXPECT_TRUE(committedSupplierCodes().isEmpty());
}

// The second row holds the placeholder number on purpose: typing fourteen zeros would match it if
// the duplicate test did not leave the placeholder out. Fourteen zeros also fit the check sums, so
// no other message comes up.
TEST_F(SupplierRecord, ANumberAnotherSupplierHoldsIsWarnedOfWhileIncludingOnly) {
    addSupplier(company(QStringLiteral("Mármores Aurora"), QStringLiteral("11.222.333/0001-81")));
    addSupplier(company(QStringLiteral("Sem CNPJ"), registers::emptyCnpj));
    startInclude(QStringLiteral("2"));
    type("RAZAO", QStringLiteral("Mármores Aurora Filial"));
    focus(w->cgcBox());
    typeNumber(QStringLiteral("00000000000000"));   // the placeholder is never a duplicate
    settle();
    EXPECT_EQ(focused(), box("RAZAO"));
    scripted.messages().expectMessage(QStringLiteral("Fornecedor cadastrado com o nome de: Mármores Aurora"));
    typeNumber(QStringLiteral("11222333000181"));
    settle();
    EXPECT_EQ(focused(), w->cgcBox());   // back to the number; the save is still possible
    // The duplicate is told and then left to the user, so the count goes up to three with two
    // suppliers on one number.
    save();
    EXPECT_EQ(committedSupplierCodes().size(), 3);

    // Altering the supplier: its own number is no duplicate warning.
    searchAndChoose(QStringLiteral("filial"));
    click(w->bt_alterar());
    EXPECT_EQ(w->ModoEdicao(), QStringLiteral("2"));
    focus(w->cgcBox());
    pressKey(w->cgcBox(), Qt::Key_Return);
    settle();
    EXPECT_EQ(focused(), box("RAZAO"));
    scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
    click(w->bt_cancela());
    // Cancelling does not go back to the record found before; it closes the query and leaves the
    // window empty.
    EXPECT_FALSE(q().isActive());
}

// The search and the register use different orders: the search sorts by name, the register steps
// through its rows as stored. The person is chosen because the caption and the mask must then
// change with the record, and change back when the navigator returns to a company.
TEST_F(SupplierRecord, SearchesByCompanyOrTradeNameAndShowsTheRecordUnderItsType) {
    const int aurora = addSupplier(company(QStringLiteral("Mármores Aurora"), QStringLiteral("11.222.333/0001-81")));
    QVariantMap pessoa = company(QStringLiteral("Carlos Pedreira"), QStringLiteral("529.982.247-25"));
    pessoa[QStringLiteral("TIPO")] = QStringLiteral("1");
    pessoa[QStringLiteral("FANTAZIA")] = QStringLiteral("Pedras do Carlos");
    const int carlos = addSupplier(pessoa);
    QVariantMap zeta = company(QStringLiteral("Zeta Granitos"), QStringLiteral("11.444.777/0001-61"));
    zeta[QStringLiteral("FANTAZIA")] = QStringLiteral("Pedras Zeta");
    addSupplier(zeta);

    scripted.modal().expect(QStringLiteral("F_Pesqfor"), [&](QDialog& d) {
        auto& search = static_cast<TF_Pesqfor&>(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Pesquisa de Fornecedores"));
        ASSERT_EQ(search.choiceButtons().size(), 2);
        EXPECT_TRUE(search.choiceButtons().at(0)->isChecked());
        auto* g = search.DBGrid1();
        QStringList titles;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            titles << g->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titles, (QStringList{QStringLiteral("CÓDIGO"), QStringLiteral("NOME"), QStringLiteral("FANTASIA"),
                                       QStringLiteral("TELEFONE")}));
        auto names = [g] {
            QStringList out;
            for (int r = 0; r < g->model()->rowCount(); ++r)
                out << g->model()->index(r, 1).data().toString();
            return out;
        };
        EXPECT_EQ(names(), (QStringList{QStringLiteral("Carlos Pedreira"), QStringLiteral("Mármores Aurora"),
                                        QStringLiteral("Zeta Granitos")}));
        // The word is in two trade names but in no company name, so an empty grid proves that the
        // search still goes by company name.
        search.Edit1()->setText(QStringLiteral("pedras"));   // no company name holds it
        EXPECT_TRUE(names().isEmpty());
        EXPECT_TRUE(saysNothingFound(&search));
        click(search.choiceButtons().at(1));   // applies from the next change of the text
        EXPECT_TRUE(names().isEmpty());
        // The box is typed into afresh, as choosing the other column does not search again by
        // itself. Both suppliers with "Pedras" in the trade name then appear, sorted by company
        // name.
        replaceText(search.Edit1(), QStringLiteral("pedras"));
        EXPECT_EQ(names(), (QStringList{QStringLiteral("Carlos Pedreira"), QStringLiteral("Zeta Granitos")}));
        // Row 0 is Carlos, the person, under the order checked just above.
        doubleClick(g->viewport(), g->visualRect(g->model()->index(0, 1)).center());
    });
    click(w->bt_pesquisa());
    activate(w.get());
    EXPECT_EQ(currentCode(), carlos);
    EXPECT_EQ(w->cgcLabel()->text(), QStringLiteral("CPF"));
    EXPECT_EQ(w->cgcBox()->editMask(), registers::cpfMask);
    EXPECT_EQ(w->cgcBox()->text(), QStringLiteral("529.982.247-25"));
    EXPECT_TRUE(w->bt_alterar()->isEnabled());
    EXPECT_TRUE(w->bt_excluir()->isEnabled());

    w->DBNavigator1()->click(ui::DbNavigator::Next);   // storage order: back to the company
    EXPECT_NE(currentCode(), carlos);
    w->DBNavigator1()->click(ui::DbNavigator::First);
    // Aurora was added first and so is the first row in storage order, though second by name in
    // the search.
    EXPECT_EQ(currentCode(), aurora);
    EXPECT_EQ(w->cgcLabel()->text(), QStringLiteral("CNPJ"));
    EXPECT_EQ(w->cgcBox()->text(), QStringLiteral("11.222.333/0001-81"));
}

TEST_F(SupplierRecord, TheRecordShownFollowsWhatAnotherWorkstationSaved) {
    const int aurora = addSupplier(company(QStringLiteral("Mármores Aurora"), QStringLiteral("11.222.333/0001-81")));
    searchAndChoose(QStringLiteral("aurora"));
    ASSERT_EQ(currentCode(), aurora);
    // Changes the row behind the window's back, through the test's own connection.
    t.exec(QStringLiteral("UPDATE FORNECEDORES SET RAZAO = 'Mármores Aurora S.A.' WHERE CODIGO = %1").arg(aurora));
    // Has to be longer than the timer's interval of 1000 ms, so that at least one refresh falls
    // within the wait; the events are handled meanwhile.
    QTest::qWait(1300);
    EXPECT_EQ(qobject_cast<QLineEdit*>(box("RAZAO"))->text(), QStringLiteral("Mármores Aurora S.A."));
}

TEST_F(SupplierRecord, DeletesAfterTheQuestionAndIsEmptyAgain) {
    const int aurora = addSupplier(company(QStringLiteral("Mármores Aurora"), QStringLiteral("11.222.333/0001-81")));
    addPayable(aurora);   // this window makes no in-use test
    searchAndChoose(QStringLiteral("aurora"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(w->bt_excluir());
    // After the deletion the query is closed instead of moving to a neighbouring row, so the
    // buttons that need a record are disabled again.
    EXPECT_FALSE(q().isActive());
    EXPECT_TRUE(committedSupplier(aurora).isEmpty());
    EXPECT_FALSE(w->bt_alterar()->isEnabled());
}

TEST_F(SupplierRecord, EachButtonTestsItsRight) {
    const QString refusal = QStringLiteral("Usuário Não Autorizado..., Acesso Negado...");
    // Both positions are taken away at once. A refused include must not open the query, and a
    // refused search must not open its window.
    denyPositions({7, 25});
    scripted.messages().expectMessage(refusal);
    click(w->bt_inclui());
    EXPECT_FALSE(q().isActive());
    scripted.messages().expectMessage(refusal);
    click(w->bt_pesquisa());
    EXPECT_TRUE(scripted.modal().opened().isEmpty());
}

TEST_F(SupplierRecord, InPayablesModeTheChoiceGoesToThePayablesWindowAndTheRegisterIsNotMoved) {
    const int aurora = addSupplier(company(QStringLiteral("Mármores Aurora"), QStringLiteral("11.222.333/0001-81")));
    const int zeta = addSupplier(company(QStringLiteral("Zeta Granitos"), QStringLiteral("11.444.777/0001-61")));
    // The payables entry window's supplier-code box and name caption, as it names them.
    ui::Form payables;
    payables.setObjectName(QStringLiteral("F_ContasP"));
    auto* code = new QLineEdit(&payables);
    code->setObjectName(QStringLiteral("Edit1"));
    auto* name = new QLabel(&payables);
    name->setObjectName(QStringLiteral("Label3"));
    // Changed after SetUp has built the window, so the flag must be read when the search is used
    // and not when the register opens.
    shell::callerFlags().OrigemPesqfor = QStringLiteral("2");
    searchAndChoose(QStringLiteral("zeta"));
    EXPECT_EQ(code->text(), QString::number(zeta));
    EXPECT_EQ(name->text(), QStringLiteral("Zeta Granitos"));
    // Zeta was chosen but the register stands on Aurora, its first row as stored: the choice went
    // to the other window alone.
    EXPECT_EQ(currentCode(), aurora);   // the register's own row, in storage order
}
