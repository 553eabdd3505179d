// The customer register driven as a user drives it: the toolbar, the person type and its masks,
// the number checks, the save checks, the in-use refusal, rights, and what reaches the database.

#include "RegisterFixture.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "registers/FieldEdits.h"
#include "registers/RegistryNumber.h"
#include "registers/U_Clientes.h"
#include "shell/CallerFlags.h"
#include "shell/Session.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using registerstest::person;
using ui::Button;

namespace {

// One text serves each refused action tested below: include, search, alter and delete all answer
// with it when the right is missing.
const QString refusal = QStringLiteral("Usuário Não Autorizado..., Acesso Negado...");

// Each test gets a fresh window in w and drives it through its widgets, while the expected
// messages and dialogs are queued in scripted beforehand. Results are read twice: from the
// window's own query through q(), and from the database through the fixture's committed helpers,
// so a change that shows on screen but was not saved is noticed.
class CustomerRegister : public registerstest::RegisterFixture {
protected:
    void SetUp() override {
        // The window is activated as well as built because the tests follow the keyboard focus,
        // and QApplication::focusWidget() gives null when no window of the application is active.
        w = std::make_unique<TF_Clientes>();
        activate(w.get());
    }
    // The window goes while the base fixture still stands. A test may also reset w itself, as the
    // failed commit test does, because reset on an empty pointer does nothing.
    void TearDown() override { w.reset(); }

    QWidget* box(const char* column) const { return w->fieldBox(QString::fromLatin1(column)); }
    // Valid for columns whose box is a ui::MaskEdit. For another kind of widget the cast gives
    // null and the call on it is undefined, so check the box's type before using a new column
    // here.
    QString text(const char* column) const { return qobject_cast<ui::MaskEdit*>(box(column))->text(); }
    // Replaces the content and presses no key to leave the box. The half-typed date test depends
    // on this: its text is still waiting in the box when the save is clicked.
    void type(const char* column, const QString& value) { replaceText(box(column), value); }
    db::Query& q() const { return w->Query1(); }
    QWidget* focused() const { return QApplication::focusWidget(); }

    // Include pressed, the person type typed and left with Enter.
    void startInclude(const QString& personType) {
        click(w->bt_inclui());
        EXPECT_EQ(focused(), w->DBEdit2());
        typeText(w->DBEdit2(), personType);
        pressKey(w->DBEdit2(), Qt::Key_Return);
    }
    // The number typed into its box and left with Enter (the box moves on Enter alone).
    void typeNumber(const QString& digits) {
        replaceText(w->DBEdit7(), digits);
        pressKey(w->DBEdit7(), Qt::Key_Return);
    }
    // Leaves both addresses complete enough for the save checks: the billing street and billing
    // postal code are filled by the button and not typed. The number and the name remain the
    // caller's job.
    void typeAddresses(const QString& street, const QString& postalCode) {
        type("CLI_ENDERECO", street);
        type("CLI_BAIRRO", QStringLiteral("Centro"));
        type("CLI_CIDADE", QStringLiteral("São Paulo"));
        type("CLI_UF", QStringLiteral("SP"));
        type("CLI_CEP", postalCode);
        click(w->SpeedButton2());   // billing address := customer address
    }
    // For saves that get as far as the question. The answer is queued first because the question
    // is asked during the click. A test that expects a refusal before the question, or an answer
    // of No, clicks bt_grava itself.
    void save() {
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(w->bt_grava());
    }
    // Through the search window, choosing the first row listed for the typed text.
    void searchAndChoose(const QString& typed) {
        // The handler is queued before the click because it has to act while the search window is
        // open, inside bt_pesquisa's own click. The text is captured by value, so the handler does
        // not depend on the caller's string.
        scripted.modal().expect(QStringLiteral("F_Pesqcli"), [typed](QDialog& d) {
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), typed);
            auto* grid = d.findChild<ui::DbGrid*>(QStringLiteral("DBGrid1"));
            // Row 0, column 1 is double-clicked at its centre. visualRect gives viewport
            // coordinates, which is why the click goes to the viewport and not to the grid. The
            // typed text must therefore bring the wanted customer to the first row.
            doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 1)).center());
        });
        click(w->bt_pesquisa());
        activate(w.get());   // back in the register once the search closed
    }
    // Reads the record the window's query stands on, so it needs an open query. After a save that
    // is the record just saved, which is how tests learn the number given to a new customer.
    int currentNumber() const { return static_cast<int>(q().fieldByName(QStringLiteral("CLI_NUMERO")).asInteger()); }

    std::unique_ptr<TF_Clientes> w;
};

} // namespace

TEST_F(CustomerRegister, OpensEmptyWithOnlyIncludeSearchAndCloseEnabled) {
    EXPECT_EQ(w->objectName(), QStringLiteral("F_Clientes"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Manutenção do Cadastro de Clientes"));
    EXPECT_FALSE(q().isActive());
    // The transaction is already running although no query is open yet.
    EXPECT_TRUE(w->IBTransaction1().isActive());
    for (QToolButton* b : {w->bt_inclui(), w->bt_pesquisa(), w->bt_sair()})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    for (QToolButton* b : {w->bt_alterar(), w->bt_excluir(), w->bt_grava(), w->bt_cancela(), w->SpeedButton3()})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(w->DBEdit6()->isEnabled());
    // Until a type is known the labels are the neutral ones, covering both kinds of customer, and
    // the number box has no mask. Both change once 1 or 2 is entered.
    EXPECT_EQ(w->nameLabel()->text(), QStringLiteral("Nome:"));
    EXPECT_EQ(w->numberLabel()->text(), QStringLiteral("CPF/CNPJ:"));
    EXPECT_EQ(w->identityLabel()->text(), QStringLiteral("Insc/RG:"));
    EXPECT_TRUE(w->DBEdit7()->editMask().isEmpty());
    EXPECT_FALSE(w->Edit1()->isVisibleTo(w.get()));   // the seller's box is never shown
}

TEST_F(CustomerRegister, IncludesAPersonWhoseCpfPassesItsCheckDigits) {
    startInclude(QStringLiteral("1"));
    EXPECT_EQ(w->ModoEdicao(), QStringLiteral("1"));
    // The registration date is filled in with today's date and its box is disabled, so the user
    // cannot choose it.
    EXPECT_EQ(w->MaskEdit1()->text(), text::dateToStr(QDate::currentDate()));
    EXPECT_FALSE(w->MaskEdit1()->isEnabled());
    EXPECT_FALSE(box("CLI_NUMERO")->isEnabled());
    EXPECT_EQ(w->DBEdit7()->editMask(), registers::cpfMask);
    EXPECT_EQ(w->nameLabel()->text(), QStringLiteral("Nome"));
    EXPECT_EQ(w->numberLabel()->text(), QStringLiteral("CPF:"));
    EXPECT_EQ(w->identityLabel()->text(), QStringLiteral("RG:"));
    EXPECT_TRUE(box("CLI_DATA_NASC")->isEnabled());
    EXPECT_EQ(focused(), w->DBEdit6());   // Enter moved on to the name
    typeText(w->DBEdit6(), QStringLiteral("José da Conceição"));

    scripted.messages().expectError(QStringLiteral("CPF Inválido !"));
    // For 529982247 the weights 10 down to 2 give 295, remainder 9 by 11, so the first check digit
    // is 11 - 9 = 2. The weights 11 down to 2 then give 347, remainder 6, so the second is 5.
    // Ending in 00 is therefore refused and ending in 25 is accepted.
    typeNumber(QStringLiteral("52998224700"));
    EXPECT_EQ(scripted.messages().requests().last().caption, QStringLiteral("Atenção!"));
    EXPECT_EQ(focused(), w->DBEdit7());   // kept in the box until it is right

    typeNumber(QStringLiteral("52998224725"));
    EXPECT_EQ(focused(), box("CLI_RG"));
    typeText(box("CLI_RG"), QStringLiteral("12.345.678-9"));
    // Only digits are typed, in the order day, month, year: 15 03 1980 is read back from the
    // database below as 15 March 1980.
    type("CLI_DATA_NASC", QStringLiteral("15031980"));
    // Typed in mixed case on purpose: the row read back holds it in lower case.
    type("CLI_EMAIL", QStringLiteral("Jose@Exemplo.COM"));
    typeAddresses(QStringLiteral("Rua do Mármore, 12"), QStringLiteral("01001-000"));
    type("CONTATO1", QStringLiteral("Ana"));
    save();

    EXPECT_EQ(q().state(), db::DatasetState::Browse);
    EXPECT_EQ(w->ModoEdicao(), QStringLiteral("1"));   // a save leaves it
    EXPECT_FALSE(w->bt_alterar()->isEnabled());         // until the next search
    const QVariantMap row = committedCustomer(currentNumber());
    // Stops here when the row is missing. Reading an absent key from a const QVariantMap gives a
    // null QVariant, so the two isNull checks at the end would pass on an empty map.
    ASSERT_FALSE(row.isEmpty());
    EXPECT_GT(currentNumber(), 0);
    EXPECT_EQ(row[QStringLiteral("CLI_TIPO")].toInt(), 1);
    EXPECT_EQ(row[QStringLiteral("CLI_NOME")].toString(), QStringLiteral("José da Conceição"));
    EXPECT_EQ(row[QStringLiteral("CLI_CPF")].toString(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(row[QStringLiteral("CLI_RG")].toString(), QStringLiteral("12.345.678-9"));
    EXPECT_EQ(row[QStringLiteral("CLI_DATA_NASC")].toDateTime().date(), QDate(1980, 3, 15));
    EXPECT_EQ(row[QStringLiteral("CLI_DATA_CADASTRO")].toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(row[QStringLiteral("CLI_EMAIL")].toString(), QStringLiteral("jose@exemplo.com"));
    // None of the five billing values was typed; they show that the copy button carried street,
    // district, city, state and postal code into the record.
    EXPECT_EQ(row[QStringLiteral("CLI_END_COB")].toString(), QStringLiteral("Rua do Mármore, 12"));
    EXPECT_EQ(row[QStringLiteral("CLI_BAIRRO_COB")].toString(), QStringLiteral("Centro"));
    EXPECT_EQ(row[QStringLiteral("CLI_CIDADE_COB")].toString(), QStringLiteral("São Paulo"));
    EXPECT_EQ(row[QStringLiteral("CLI_UF_COB")].toString(), QStringLiteral("SP"));
    EXPECT_EQ(row[QStringLiteral("CLI_CEP_COB")].toString(), QStringLiteral("01001-000"));
    EXPECT_EQ(row[QStringLiteral("CONTATO1")].toString(), QStringLiteral("Ana"));
    // Boxes left untouched are stored as NULL and not as empty text.
    EXPECT_TRUE(row[QStringLiteral("CLI_VENDEDOR")].isNull());
    EXPECT_TRUE(row[QStringLiteral("CLI_FAX")].isNull());
}

TEST_F(CustomerRegister, IncludesACompanyUnderTheCnpjMask) {
    startInclude(QStringLiteral("2"));
    EXPECT_EQ(w->DBEdit7()->editMask(), registers::cnpjMask);
    EXPECT_EQ(w->nameLabel()->text(), QStringLiteral("Razão Soc."));
    EXPECT_EQ(w->numberLabel()->text(), QStringLiteral("CNPJ:"));
    EXPECT_EQ(w->identityLabel()->text(), QStringLiteral("Insc.:"));
    // Birth date, birthplace and nationality belong to a person, so type 2 disables them, while
    // type 1 leaves the birth date enabled.
    for (const char* c : {"CLI_DATA_NASC", "CLI_LOCAL_NASC", "CLI_NACIONALIDADE"})
        EXPECT_FALSE(box(c)->isEnabled()) << c;
    typeText(w->DBEdit6(), QStringLiteral("Marmoraria Pedra Bela Ltda"));

    // Two refusals with different texts. Fourteen ones are a full number that fails the check,
    // since the first twelve digits give 58, remainder 3, and so a check digit of 8, not 1. Ten
    // digits are an incomplete number and get the other message.
    scripted.messages().expectError(QStringLiteral("CGC Inválido !"));
    typeNumber(QStringLiteral("11111111111111"));
    EXPECT_EQ(focused(), w->DBEdit7());
    scripted.messages().expectError(QStringLiteral("CNPJ Inválido !"));
    typeNumber(QStringLiteral("1122233300"));
    EXPECT_EQ(focused(), w->DBEdit7());
    // 112223330001 gives 102, remainder 3 by 11, so the first digit is 11 - 3 = 8. With that 8
    // included the sum is 120, remainder 10, so the second is 1, and 81 is accepted.
    typeNumber(QStringLiteral("11222333000181"));
    EXPECT_EQ(focused(), box("CLI_RG"));

    typeAddresses(QStringLiteral("Av. das Indústrias, 500"), QStringLiteral("06460-000"));
    save();
    const QVariantMap row = committedCustomer(currentNumber());
    EXPECT_EQ(row[QStringLiteral("CLI_TIPO")].toInt(), 2);
    EXPECT_EQ(row[QStringLiteral("CLI_CPF")].toString(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(row[QStringLiteral("CLI_NOME")].toString(), QStringLiteral("Marmoraria Pedra Bela Ltda"));
}

TEST_F(CustomerRegister, ATypeOtherThanOneOrTwoIsRefusedAndKeepsTheFocus) {
    click(w->bt_inclui());
    // Nothing typed lets the focus go; the save asks for the type before its question.
    pressKey(w->DBEdit2(), Qt::Key_Return);
    EXPECT_NE(focused(), w->DBEdit2());
    // Verified before the next expectation is queued, so a message raised by Enter on the empty
    // box cannot be taken for the one the save must raise.
    scripted.verify();
    scripted.messages().expectMessage(QStringLiteral("Codificação Errada..."));
    click(w->bt_grava());
    EXPECT_EQ(focused(), w->DBEdit2());
    EXPECT_EQ(q().state(), db::DatasetState::Insert);
    EXPECT_EQ(committedCustomerCount(), 0);
    // The same text as for the save, but here Enter alone raises it: a wrong type is refused when
    // the box is left, an empty one only when the record is saved.
    scripted.messages().expectMessage(QStringLiteral("Codificação Errada..."));
    typeText(w->DBEdit2(), QStringLiteral("3"));
    pressKey(w->DBEdit2(), Qt::Key_Return);
    EXPECT_EQ(focused(), w->DBEdit2());
    // 3 selects neither mask, so the number box stays as it was before a type was entered.
    EXPECT_TRUE(w->DBEdit7()->editMask().isEmpty());
}

TEST_F(CustomerRegister, AlteringACustomerWarnsOfItsOwnNumberAndKeepsTheRegistrationDate) {
    addCustomer(person(QStringLiteral("Maria Souza"), QStringLiteral("529.982.247-25")));
    searchAndChoose(QStringLiteral("souza"));
    EXPECT_EQ(w->DBEdit6()->text(), QStringLiteral("Maria Souza"));
    // Dates are shown day first: 04/05/2020 is 4 May 2020, the date the saved row is compared with
    // at the end. The date and the seller come with the row that person() builds.
    EXPECT_EQ(w->MaskEdit1()->text(), QStringLiteral("04/05/2020"));
    EXPECT_EQ(w->Edit1()->text(), QStringLiteral("CARLOS"));
    for (QToolButton* b : {w->bt_alterar(), w->bt_excluir(), w->SpeedButton3()})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    click(w->bt_alterar());
    EXPECT_EQ(w->ModoEdicao(), QStringLiteral("2"));
    EXPECT_EQ(focused(), w->DBEdit2());
    for (QToolButton* b : {w->bt_alterar(), w->bt_excluir(), w->SpeedButton3(), w->bt_inclui(), w->bt_sair()})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    pressKey(w->DBEdit2(), Qt::Key_Return);
    replaceText(w->DBEdit6(), QStringLiteral("Maria Souza Lima"));
    // The duplicate test finds the customer's own stored row. It names Maria Souza and not the
    // Maria Souza Lima just typed, because the new name is not yet saved.
    scripted.messages().expectMessage(QStringLiteral("Cliente cadastrado com o nome de: Maria Souza"));
    focus(w->DBEdit7());
    pressKey(w->DBEdit7(), Qt::Key_Return);
    EXPECT_EQ(focused(), w->DBEdit7());   // a warning only: the number stays as it is
    save();

    const QVariantMap row = committedCustomer(currentNumber());
    EXPECT_EQ(row[QStringLiteral("CLI_NOME")].toString(), QStringLiteral("Maria Souza Lima"));
    // Altering must not put today's date over the stored one, as an include would. The seller,
    // whose box is hidden, has to survive the save as well.
    EXPECT_EQ(row[QStringLiteral("CLI_DATA_CADASTRO")].toDateTime().date(), QDate(2020, 5, 4));
    EXPECT_EQ(row[QStringLiteral("CLI_VENDEDOR")].toString(), QStringLiteral("CARLOS"));
    EXPECT_EQ(committedCustomerCount(), 1);
}

TEST_F(CustomerRegister, ANumberAlreadyRegisteredIsWarnedOfButSaved) {
    addCustomer(person(QStringLiteral("Maria Souza"), QStringLiteral("529.982.247-25")));
    // A stored customer already holds the all-zero number, so typing it again below would be a
    // duplicate if that number were not exempt.
    addCustomer(person(QStringLiteral("Balcão"), registers::emptyCpf));
    startInclude(QStringLiteral("1"));
    typeText(w->DBEdit6(), QStringLiteral("Maria S. Souza"));
    typeAddresses(QStringLiteral("Rua C, 3"), QStringLiteral("01001-000"));
    typeNumber(QStringLiteral("00000000000"));   // the walk-in number is never a duplicate
    EXPECT_EQ(focused(), box("CLI_RG"));
    scripted.messages().expectMessage(QStringLiteral("Cliente cadastrado com o nome de: Maria Souza"));
    typeNumber(QStringLiteral("52998224725"));
    EXPECT_EQ(focused(), w->DBEdit7());   // the focus comes back to the number
    save();
    // Two customers added at the start plus the one just included. The duplicate number was warned
    // of and still saved.
    EXPECT_EQ(committedCustomerCount(), 3);
    EXPECT_EQ(committedCustomer(currentNumber())[QStringLiteral("CLI_CPF")].toString(), QStringLiteral("529.982.247-25"));
}

TEST_F(CustomerRegister, CancellingAsksFirstAndLeavesNothingBehind) {
    startInclude(QStringLiteral("1"));
    typeText(w->DBEdit6(), QStringLiteral("Cliente Desistente"));
    typeNumber(QStringLiteral("52998224725"));
    typeAddresses(QStringLiteral("Rua D, 4"), QStringLiteral("01001-000"));
    // Each question is answered No first, which must leave the include as it was, with the name
    // box and the save button still enabled. Only the final Yes discards it.
    scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::No);
    click(w->bt_cancela());
    EXPECT_EQ(q().state(), db::DatasetState::Insert);
    EXPECT_TRUE(w->DBEdit6()->isEnabled());
    EXPECT_TRUE(w->bt_grava()->isEnabled());

    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::No);
    click(w->bt_grava());
    EXPECT_EQ(q().state(), db::DatasetState::Insert);   // No keeps the record in editing
    EXPECT_TRUE(w->DBEdit6()->isEnabled());

    scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
    click(w->bt_cancela());
    EXPECT_FALSE(q().isActive());   // record style: the window is empty again
    EXPECT_TRUE(w->ModoEdicao().isEmpty());
    EXPECT_FALSE(w->DBEdit6()->isEnabled());
    EXPECT_TRUE(w->DBEdit6()->text().isEmpty());
    EXPECT_FALSE(w->bt_alterar()->isEnabled());
    EXPECT_FALSE(w->bt_grava()->isEnabled());
    EXPECT_TRUE(w->bt_inclui()->isEnabled());
    EXPECT_EQ(committedCustomerCount(), 0);
}

// Each check refuses with its message, keeps the record in editing and leaves the focus in the box
// the message names, so what is typed next goes there.
TEST_F(CustomerRegister, SaveChecksRefuseWithTheirMessageAndKeepTheRecordInEditing) {
    struct Case {
        const char* what;
        QString number, street, postalCode, billingPostalCode, name;
        // When true, the copy button fills the billing address and billingPostalCode is not typed.
        bool copyBilling;
        QString message;
        bool error;           // the dataset's own refusal, shown in the error box
        const char* focus;    // the column of the box that has the focus afterwards
    };
    const QString cpf = QStringLiteral("52998224725");
    const QString rua = QStringLiteral("Rua A, 1");
    const QString cep = QStringLiteral("01001-000");
    const QString nome = QStringLiteral("Fulano");
    // Each row breaks the rule it names and passes those tested before it. The second lacks the
    // billing postal code too, yet the billing street is reported, so that test comes first. The
    // third and fourth leave the customer's street empty, so the billing street is not demanded
    // and the postal code tests are reached.
    const Case cases[] = {
        {"no number", {}, rua, cep, cep, nome, true, QStringLiteral("É obrigatório informar o CPF/CNPJ"), false, "CLI_CPF"},
        {"street without billing street", cpf, rua, cep, {}, nome, false,
         QStringLiteral("É obrigatório informar o endereço de entrega"), false, "CLI_END_COB"},
        {"no postal code", cpf, {}, {}, {}, nome, false, QStringLiteral("É obrigatório informar o CEP no endereço do cliente"),
         false, "CLI_CEP"},
        {"no billing postal code", cpf, {}, cep, {}, nome, false,
         QStringLiteral("É obrigatório informar o CEP no endereço de cobrança"), false, "CLI_CEP_COB"},
        {"no name", cpf, rua, cep, cep, {}, true, QStringLiteral("O campo 'Nome' deve ter um valor."), false, "CLI_NOME"},
    };
    // All passes share one window. Each ends by cancelling its include, so the next starts from an
    // empty window and the same CPF can be typed again without a duplicate warning.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startInclude(QStringLiteral("1"));
        if (!c.name.isEmpty())
            typeText(w->DBEdit6(), c.name);
        if (!c.number.isEmpty())
            typeNumber(c.number);
        if (!c.street.isEmpty())
            type("CLI_ENDERECO", c.street);
        if (!c.postalCode.isEmpty())
            type("CLI_CEP", c.postalCode);
        if (c.copyBilling)
            click(w->SpeedButton2());
        else if (!c.billingPostalCode.isEmpty())
            type("CLI_CEP_COB", c.billingPostalCode);
        if (c.error) {
            scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
            scripted.messages().expectError(c.message);
        } else {
            // No question is queued before it: these checks refuse before the save asks for
            // confirmation.
            scripted.messages().expectMessage(c.message);
        }
        click(w->bt_grava());
        EXPECT_EQ(q().state(), db::DatasetState::Insert);
        EXPECT_TRUE(w->bt_grava()->isEnabled());
        // Verified inside the loop, so a message that did not come is reported under the case that
        // missed it.
        scripted.verify();
        EXPECT_EQ(committedCustomerCount(), 0);
        if (c.focus) {
            EXPECT_EQ(QApplication::focusWidget(), w->fieldBox(QString::fromLatin1(c.focus)));
        }
        if (c.number.isEmpty()) {
            // The number typed after the refusal lands in the number box.
            typeText(QApplication::focusWidget(), cpf);
            // The first digits are enough to show where the typing landed; the mask then turns
            // 52998224725 into text beginning 529.
            EXPECT_TRUE(w->DBEdit7()->text().startsWith(QStringLiteral("529"))) << w->DBEdit7()->text().toStdString();
        }
        scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
        click(w->bt_cancela());
    }
}

TEST_F(CustomerRegister, ACustomerWithOrdersIsNotDeletedWhateverTheRights) {
    const int withOrders = addCustomer(person(QStringLiteral("Pedro Alves"), QStringLiteral("123.456.789-09")));
    addOrder(withOrders);
    // Without this right a delete is normally answered with the refusal text. Getting the message
    // about orders instead shows which test runs first.
    denyPositions({17});
    searchAndChoose(QStringLiteral("pedro"));
    scripted.messages().expectMessage(QStringLiteral("Este Cliente Possui Movimento, Não Pode Ser Excluido"));
    click(w->bt_excluir());   // the in-use test comes before the rights test
    EXPECT_FALSE(committedCustomer(withOrders).isEmpty());
    EXPECT_EQ(currentNumber(), withOrders);
}

TEST_F(CustomerRegister, ACustomerWithoutOrdersIsDeletedWithTheRightAfterTheConfirmation) {
    const int other = addCustomer(person(QStringLiteral("Ana Lopes"), QStringLiteral("111.111.111-11")));
    const int gone = addCustomer(person(QStringLiteral("Bruno Dias"), QStringLiteral("123.456.789-09")));
    const int next = addCustomer(person(QStringLiteral("Carla Reis"), QStringLiteral("529.982.247-25")));
    addOrder(other);   // orders of other customers do not count
    searchAndChoose(QStringLiteral("bruno"));

    // The same customer goes through three attempts: refused for lack of the right, declined at
    // the question, then confirmed. The row must still be there after the first two.
    denyPositions({17});
    scripted.messages().expectMessage(refusal);
    click(w->bt_excluir());
    EXPECT_FALSE(committedCustomer(gone).isEmpty());

    grantAll();
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::No);
    click(w->bt_excluir());
    EXPECT_FALSE(committedCustomer(gone).isEmpty());

    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(w->bt_excluir());
    EXPECT_TRUE(committedCustomer(gone).isEmpty());
    EXPECT_EQ(committedCustomerCount(), 2);
    EXPECT_TRUE(q().isActive());   // stays open on the next row
    // The three numbers rise in the order the customers were added, so the row after the deleted
    // one is Carla's.
    EXPECT_EQ(currentNumber(), next);
    EXPECT_EQ(w->DBEdit6()->text(), QStringLiteral("Carla Reis"));
    // A record is on screen, yet alter, delete and SpeedButton3 are off after the delete, so a
    // shown record does not by itself mean these buttons are enabled.
    EXPECT_FALSE(w->bt_alterar()->isEnabled());
    EXPECT_FALSE(w->bt_excluir()->isEnabled());
    EXPECT_FALSE(w->SpeedButton3()->isEnabled());
}

TEST_F(CustomerRegister, EachActionTestsItsRightAndRefusesWithoutChangingAnything) {
    addCustomer(person(QStringLiteral("Maria Souza"), QStringLiteral("529.982.247-25")));
    // Both rights are taken away at once, so include and search are each refused in turn. Neither
    // may open the query or a window.
    denyPositions({5, 23});
    scripted.messages().expectMessage(refusal);
    click(w->bt_inclui());
    EXPECT_FALSE(q().isActive());
    EXPECT_TRUE(w->ModoEdicao().isEmpty());
    // Starts from a value other than the one the search writes, so the 2 found afterwards must
    // come from the click.
    shell::callerFlags().OrigemPesqfun = QStringLiteral("1");
    scripted.messages().expectMessage(refusal);
    click(w->bt_pesquisa());   // no search window opens
    EXPECT_TRUE(scripted.modal().opened().isEmpty());
    EXPECT_EQ(shell::callerFlags().OrigemPesqfun, QStringLiteral("2"));   // set before the right is tested

    grantAll();
    searchAndChoose(QStringLiteral("maria"));
    denyPositions({11});
    scripted.messages().expectMessage(refusal);
    click(w->bt_alterar());
    EXPECT_EQ(q().state(), db::DatasetState::Browse);
    EXPECT_TRUE(w->ModoEdicao().isEmpty());
}

TEST_F(CustomerRegister, AFailedCommitIsUndoneAndTold) {
    // Added before the failure is arranged, so this row gets in. It carries the name that makes
    // later commits fail, which lets the delete below fail as well.
    const int kept = addCustomer(person(QStringLiteral("FALHA NO COMMIT"), QStringLiteral("529.982.247-25")));
    // An open window holds an active transaction, so it is destroyed before the failure is
    // arranged and a new one is opened afterwards.
    w.reset();
    failCommitsOfCustomerNamedFalha();
    w = std::make_unique<TF_Clientes>();
    activate(w.get());

    startInclude(QStringLiteral("1"));
    typeText(w->DBEdit6(), QStringLiteral("FALHA NO COMMIT"));
    typeNumber(QStringLiteral("12345678909"));
    typeAddresses(QStringLiteral("Rua B, 2"), QStringLiteral("01001-000"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
    scripted.messages().expectMessage(QStringLiteral("Houve erro na gravação!"));
    click(w->bt_grava());
    EXPECT_EQ(committedCustomerCount(), 1);   // nothing half-saved
    // A failed commit ends the include: the dataset is back in Browse, unlike a refused check,
    // which leaves it in Insert.
    EXPECT_EQ(q().state(), db::DatasetState::Browse);

    searchAndChoose(QStringLiteral("falha"));
    EXPECT_EQ(currentNumber(), kept);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    scripted.messages().expectMessage(QStringLiteral("Houve erro na exclusão!"));
    click(w->bt_excluir());
    // The user confirmed the delete, but the failed commit must leave the row in the database.
    EXPECT_FALSE(committedCustomer(kept).isEmpty());
}

TEST_F(CustomerRegister, EscBlanksTheDatesAndTheNumber) {
    QVariantMap row = person(QStringLiteral("Maria Souza"), QStringLiteral("529.982.247-25"));
    row.insert(QStringLiteral("CLI_DATA_NASC"), QDate(1975, 8, 20));
    // A second date that Esc is not pressed on. It must still be 10 January 1995 after the save,
    // which shows that only the box in focus is cleared.
    row.insert(QStringLiteral("CLI_DATA_EXP"), QDate(1995, 1, 10));
    const int n = addCustomer(row);

    // While including: the text is blanked.
    startInclude(QStringLiteral("1"));
    type("CLI_DATA_NASC", QStringLiteral("01021990"));
    pressKey(box("CLI_DATA_NASC"), Qt::Key_Escape);
    EXPECT_TRUE(qobject_cast<ui::MaskEdit*>(box("CLI_DATA_NASC"))->isBlank());
    // The field is checked as well as the text, since a box that looks blank could still have a
    // value behind it.
    EXPECT_TRUE(q().fieldByName(QStringLiteral("CLI_DATA_NASC")).isNull());
    scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
    click(w->bt_cancela());

    // While altering: the stored value is cleared as well.
    searchAndChoose(QStringLiteral("maria"));
    click(w->bt_alterar());
    pressKey(w->DBEdit2(), Qt::Key_Return);
    focus(box("CLI_DATA_NASC"));
    pressKey(box("CLI_DATA_NASC"), Qt::Key_Escape);
    EXPECT_TRUE(qobject_cast<ui::MaskEdit*>(box("CLI_DATA_NASC"))->isBlank());
    pressKey(box("CLI_DATA_NASC"), Qt::Key_Return);   // Enter moves on
    EXPECT_EQ(focused(), box("CLI_LOCAL_NASC"));
    pressKey(box("CLI_LOCAL_NASC"), Qt::Key_Up);      // full navigation: back to the birth date
    EXPECT_EQ(focused(), box("CLI_DATA_NASC"));
    pressKey(box("CLI_DATA_NASC"), Qt::Key_Down);     // the date box keeps the arrows
    EXPECT_EQ(focused(), box("CLI_DATA_NASC"));
    save();
    // Read after the save, to show that the cleared date reached the database as NULL and was not
    // just blanked on screen.
    const QVariantMap saved = committedCustomer(n);
    EXPECT_TRUE(saved[QStringLiteral("CLI_DATA_NASC")].isNull());
    EXPECT_EQ(saved[QStringLiteral("CLI_DATA_EXP")].toDateTime().date(), QDate(1995, 1, 10));
}

TEST_F(CustomerRegister, AHalfTypedDateStopsTheSaveInsteadOfBeingDropped) {
    startInclude(QStringLiteral("1"));
    typeText(w->DBEdit6(), QStringLiteral("Data Pela Metade"));
    typeNumber(QStringLiteral("52998224725"));
    typeAddresses(QStringLiteral("Rua E, 5"), QStringLiteral("01001-000"));
    // Day and month without a year. It is typed last and the box is not left, so the save itself
    // has to deal with the unfinished text.
    type("CLI_DATA_NASC", QStringLiteral("1503"));   // still in the box when the save is pressed
    // No text is given, so the test does not depend on the wording of the error. No confirmation
    // is queued either, because the save must stop before its question.
    scripted.messages().expectError();
    click(w->bt_grava());
    EXPECT_EQ(q().state(), db::DatasetState::Insert);
    EXPECT_EQ(committedCustomerCount(), 0);

    // The rest of the record is still there after the refusal, so completing the date is enough
    // for the same include to be saved.
    type("CLI_DATA_NASC", QStringLiteral("15031980"));
    save();
    EXPECT_EQ(committedCustomer(currentNumber())[QStringLiteral("CLI_DATA_NASC")].toDateTime().date(), QDate(1980, 3, 15));
}

TEST_F(CustomerRegister, TheNavigatorPresentsEachRecordsTypeAndDate) {
    const int a = addCustomer(person(QStringLiteral("Ana Lopes"), QStringLiteral("111.111.111-11")));
    QVariantMap company = person(QStringLiteral("Granitos Sul Ltda"), QStringLiteral("11.222.333/0001-81"));
    // insert replaces the value person() put under the same key, so this row differs from Ana's in
    // type, date and seller, and each of the three can be seen to change when the navigator moves.
    company.insert(QStringLiteral("CLI_TIPO"), 2);
    company.insert(QStringLiteral("CLI_DATA_CADASTRO"), QDate(2021, 12, 1));
    company.insert(QStringLiteral("CLI_VENDEDOR"), QStringLiteral("RITA"));
    addCustomer(company);
    searchAndChoose(QStringLiteral("ana"));
    EXPECT_EQ(currentNumber(), a);
    EXPECT_TRUE(w->DBEdit7()->editMask().isEmpty());   // the return from a search presents nothing

    click(w->DBNavigator1()->button(ui::DbNavigator::Next));
    EXPECT_EQ(w->DBEdit6()->text(), QStringLiteral("Granitos Sul Ltda"));
    EXPECT_EQ(w->DBEdit7()->editMask(), registers::cnpjMask);
    EXPECT_EQ(w->DBEdit7()->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(w->nameLabel()->text(), QStringLiteral("Razão Soc."));
    EXPECT_EQ(w->MaskEdit1()->text(), QStringLiteral("01/12/2021"));
    EXPECT_EQ(w->Edit1()->text(), QStringLiteral("RITA"));

    // Going back to the person shows that mask, label and date are set again for each record
    // reached, and do not keep the company's.
    click(w->DBNavigator1()->button(ui::DbNavigator::First));
    EXPECT_EQ(w->DBEdit7()->editMask(), registers::cpfMask);
    EXPECT_EQ(w->DBEdit7()->text(), QStringLiteral("111.111.111-11"));
    EXPECT_EQ(w->numberLabel()->text(), QStringLiteral("CPF:"));
    EXPECT_EQ(w->MaskEdit1()->text(), QStringLiteral("04/05/2020"));

    click(w->bt_alterar());
    EXPECT_FALSE(w->DBNavigator1()->isEnabled());   // no moving away from a record being edited
}

TEST_F(CustomerRegister, ClosingTheWindowDiscardsTheRecordBeingEditedWithoutAMessage) {
    startInclude(QStringLiteral("1"));
    typeText(w->DBEdit6(), QStringLiteral("Quase Cliente"));
    typeNumber(QStringLiteral("52998224725"));
    // Closed directly, with the include still open and no question queued. The object has to
    // outlive its closing, because its query and transaction are examined afterwards.
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(q().isActive());
    EXPECT_FALSE(w->IBTransaction1().isActive());
    EXPECT_EQ(committedCustomerCount(), 0);
}

TEST_F(CustomerRegister, CloseButtonIsTheSeventhAction) {
    EXPECT_EQ(w->bt_sair()->property("tag").toInt(), 7);
    click(w->bt_sair());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(CustomerRegister, ADaysSavesInTheWindowLeaveTheEnginesGarbageCollectionFree) {
    const int number = addCustomer(person(QStringLiteral("Maria Souza"), QStringLiteral("529.982.247-25")));
    searchAndChoose(QStringLiteral("souza"));
    for (int i = 1; i <= 120; ++i) {
        // The handler is called directly because a save leaves the alter button disabled until the
        // next search. This way the same record is altered 120 times without searching again.
        w->bt_alterarClick();
        type("CLI_BAIRRO", QStringLiteral("Bairro %1").arg(i));
        save();
        dm->GravaLog(QStringLiteral("ALTERAÇÃO NO CADASTRO DE CLIENTES %1").arg(i));   // the shared transaction too
    }
    EXPECT_EQ(committedCustomer(number)[QStringLiteral("CLI_BAIRRO")].toString(), QStringLiteral("Bairro 120"));
    EXPECT_EQ(currentNumber(), number);   // the window still shows the record

    // The figures are read over a connection of their own, so neither the window's transaction nor
    // the shared one is used for the measuring.
    auto monitor = t.attachAnother();
    db::Transaction tr(*monitor);
    db::Statement st(tr, QStringLiteral("SELECT MON$OLDEST_SNAPSHOT, MON$NEXT_TRANSACTION FROM MON$DATABASE"));
    st.openCursor();
    ASSERT_TRUE(st.fetch());
    const qint64 oldestSnapshot = st.value(0).toLongLong(), next = st.value(1).toLongLong();
    // 120 passes with one save and one log entry each should use at least 240 transactions. This
    // proves the loop really consumed them; otherwise a small gap below would mean nothing.
    EXPECT_GT(next, 240);
    // The engine cannot collect old record versions that its oldest snapshot may still need. If
    // the window or the shared connection kept one transaction open through the loop, the gap
    // would grow with every pass, to more than 200 and not at most 10.
    EXPECT_LE(next - oldestSnapshot, 10) << "oldest snapshot " << oldestSnapshot << ", next transaction " << next;
}

TEST_F(CustomerRegister, SavingACustomerAnotherWorkstationDeletedMeanwhileSaysSoAndKeepsTheTyping) {
    const int number = addCustomer(person(QStringLiteral("Maria Souza"), QStringLiteral("529.982.247-25")));
    searchAndChoose(QStringLiteral("souza"));
    {
        // The block ends the other connection and its transaction before the alter begins, so the
        // save meets a row already gone and not one locked by an open delete.
        auto other = t.attachAnother();
        db::Transaction theirs(*other);
        db::Statement(theirs, QStringLiteral("DELETE FROM CLIENTES WHERE CLI_NUMERO = %1").arg(number)).execute();
        theirs.commit();
    }
    // The window still shows the deleted record and lets it be altered. The loss comes to light at
    // the save, after the question is answered.
    click(w->bt_alterar());
    type("CLI_BAIRRO", QStringLiteral("Lagoa Nova"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
    scripted.messages().expectError(QStringLiteral("O registro não foi gravado: outro usuário o excluiu ou alterou "
                                                   "enquanto ele estava na tela. Pesquise-o de novo."));
    click(w->bt_grava());
    // The dataset stays in Edit here, so the text typed is still in the box. A failed commit, in
    // contrast, returns it to Browse.
    EXPECT_EQ(q().state(), db::DatasetState::Edit);
    EXPECT_EQ(text("CLI_BAIRRO"), QStringLiteral("Lagoa Nova"));
    EXPECT_EQ(committedCustomerCount(), 0);   // nothing came back to life
}

TEST_F(CustomerRegister, HoldsOnlyTheRecordShownAndReachesTheOthersInNumberOrder) {
    const int first = addCustomer(person(QStringLiteral("Ana Lopes"), QStringLiteral("111.111.111-11")));
    const int middle = addCustomer(person(QStringLiteral("Bruno Dias"), QStringLiteral("123.456.789-09")));
    const int last = addCustomer(person(QStringLiteral("Carla Reis"), QStringLiteral("529.982.247-25")));
    searchAndChoose(QStringLiteral("bruno"));
    ASSERT_EQ(currentNumber(), middle);
    // Everything the query can deliver is fetched before counting, so that a count of 1 does not
    // merely mean that one row had been read so far.
    q().fetchAll();
    EXPECT_EQ(q().recordCount(), 1);   // the chosen record alone was read

    struct Move { ui::DbNavigator::Button button; int expected; const char* name; };
    // The order matters, since each move starts where the one before ended: from Bruno to Ana, Ana
    // again, Carla, Carla again, Ana, then Bruno. At either end the record shown stays the same.
    const Move moves[] = {
        {ui::DbNavigator::Prior, first, "prior"},  {ui::DbNavigator::Prior, first, "prior at the start"},
        {ui::DbNavigator::Last, last, "last"},     {ui::DbNavigator::Next, last, "next at the end"},
        {ui::DbNavigator::First, first, "first"},  {ui::DbNavigator::Next, middle, "next"},
    };
    for (const Move& m : moves) {
        click(w->DBNavigator1()->button(m.button));
        EXPECT_EQ(currentNumber(), m.expected) << m.name;
    }

    // Deleting the last record shows the one before it.
    click(w->DBNavigator1()->button(ui::DbNavigator::Last));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(w->bt_excluir());
    EXPECT_TRUE(committedCustomer(last).isEmpty());
    // With no following row to move to, the window falls back to the previous one. A delete in the
    // middle shows the next one instead.
    EXPECT_EQ(currentNumber(), middle);
    EXPECT_EQ(w->DBEdit6()->text(), QStringLiteral("Bruno Dias"));
}

TEST_F(CustomerRegister, IncludingFromARecordShownReadsNoOtherRecordAndTheNewOneComesLast) {
    const int first = addCustomer(person(QStringLiteral("Ana Lopes"), QStringLiteral("111.111.111-11")));
    addCustomer(person(QStringLiteral("Bruno Dias"), QStringLiteral("123.456.789-09")));
    searchAndChoose(QStringLiteral("ana"));
    ASSERT_EQ(currentNumber(), first);

    startInclude(QStringLiteral("1"));
    // Two customers are stored and a third is being included, so a count of 3 would mean that
    // Bruno's row had been read as well.
    EXPECT_EQ(q().recordCount(), 2);   // the record shown and the new one
    typeText(w->DBEdit6(), QStringLiteral("Dora Nunes"));
    typeNumber(QStringLiteral("52998224725"));
    typeAddresses(QStringLiteral("Rua A"), QStringLiteral("01001-000"));
    save();
    const int added = currentNumber();
    EXPECT_FALSE(committedCustomer(added).isEmpty());

    // The new number is the highest, so Last stays on it and Prior must fetch Bruno, a record this
    // window has not held until now.
    click(w->DBNavigator1()->button(ui::DbNavigator::Last));
    EXPECT_EQ(currentNumber(), added);
    click(w->DBNavigator1()->button(ui::DbNavigator::Prior));
    EXPECT_EQ(w->DBEdit6()->text(), QStringLiteral("Bruno Dias"));
}

// By keys alone the billing address is the customer's: "=" is reached by Tab after the billing
// street and pressed by Space, or pressed by Alt+= from the postal code just typed (the box left
// first, as a click leaves it); the save then takes the record.
TEST_F(CustomerRegister, TheBillingAddressIsCopiedByKeysAndTheSaveTakesIt) {
    const QString street = QStringLiteral("Rua A, 1");
    const QString cep = QStringLiteral("01001-000");
    for (const bool byLetter : {false, true}) {
        SCOPED_TRACE(byLetter ? "Alt+=" : "Tab and Space");
        startInclude(QStringLiteral("1"));
        typeText(w->DBEdit6(), byLetter ? QStringLiteral("Fulana") : QStringLiteral("Fulano"));
        // The first pass leaves its customer saved, so the second needs another valid number; the
        // same one would bring up the duplicate warning, for which no message is queued.
        typeNumber(byLetter ? QStringLiteral("11144477735") : QStringLiteral("52998224725"));
        type("CLI_ENDERECO", street);
        type("CLI_CEP", cep);
        if (byLetter) {
            pressAltLetter(box("CLI_CEP"), QLatin1Char('='));
        } else {
            focus(box("CLI_END_COB"));
            pressKey(box("CLI_END_COB"), Qt::Key_Tab);
            // Stops here if Tab went elsewhere, because Space would then be pressed on a button
            // that does not have the focus.
            ASSERT_EQ(focused(), w->SpeedButton2());
            pressKey(w->SpeedButton2(), Qt::Key_Space);
        }
        // Checked before the save, so a copy that failed is told apart from a save that lost the
        // address.
        EXPECT_EQ(text("CLI_END_COB"), street);
        save();
        scripted.verify();
        const QVariantMap row = committedRow(QStringLiteral("CLIENTES"), QStringLiteral("CLI_NUMERO"), currentNumber());
        EXPECT_EQ(row.value(QStringLiteral("CLI_END_COB")).toString(), street);
        EXPECT_EQ(row.value(QStringLiteral("CLI_CEP_COB")).toString(), cep);
    }
}
