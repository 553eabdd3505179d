// The supplier list and data windows on the shared dataset, driven as a user drives them: adding a
// company and a person, the save checks, the duplicate warning, the postal-code lookup, the list's
// search, deletion and its log; and the one numbering both supplier windows share.

#include "SupplierFixture.h"

#include "platform/db/Query.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Edit.h"
#include "registers/FieldEdits.h"
#include "registers/RegistryNumber.h"
#include "registers/SupplierRules.h"
#include "registers/U_Fornecedores.h"
#include "registers/untFornecedor.h"
#include "registers/untFornecedorDados.h"
#include "shell/CallerFlags.h"
#include "shell/WorkstationSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using registerstest::company;
using ui::Button;

namespace {

const QByteArray kSe = R"({"cep": "01001-000", "logradouro": "Praça da Sé", "complemento": "lado ímpar",
  "bairro": "Sé", "localidade": "São Paulo", "uf": "SP", "ibge": "3550308"})";

// Knows one postal code and wants it without the hyphen in the path, so both spellings typed by a
// user must arrive as 01001000. Any other request is answered with status 200 too, the failure
// being told in the body; a lookup that tested the status alone would take it for an address.
LocalHttpServer::Response cepService(const LocalHttpServer::Request& request) {
    if (request.target == "/ws/01001000/json")
        return {200, kSe};
    return {200, R"({"erro": true})"};
}

using Data = TfrmFornecedorDados;

// Runs the list window against a settings file in a temporary folder and a postal-code service on
// this machine. The list and the data window work on one dataset, so the tests read its state
// through q() while either window is open.
class SupplierList : public registerstest::SupplierFixture {
protected:
    // The program folder is set before the settings file is asked for, so that the file lies in
    // the temporary folder. The local QSettings writes its values out when it is destroyed at the
    // end of this method, before a test opens a window.
    void SetUp() override {
        shell::setProgramFolder(folder.path());
        QSettings settings(shell::settings::file(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("CEP/Endereco"), cep.url().toString());
        settings.setValue(QStringLiteral("CEP/TempoLimite"), 2000);
    }
    // The window goes first, while the program folder it was opened under is still set.
    void TearDown() override {
        w.reset();
        shell::setProgramFolder(QString());
    }
    // Called by the tests and not by SetUp, so that suppliers and options can be put in place
    // before the window reads them. A test that opens the list again resets w first, because the
    // assignment would build the new window before freeing the old one.
    void open() {
        w = std::make_unique<TfrmFornecedor>();
        activate(w.get());
    }
    db::Query& q() const { return *dm->qrFornecedor; }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static QWidget* box(Data& d, const char* column) { return d.fieldBox(QString::fromLatin1(column)); }
    static void type(Data& d, const char* column, const QString& text) { replaceText(box(d, column), text); }
    // Meant for columns shown in a line edit; a box of another kind gives a null cast.
    static QString text(Data& d, const char* column) { return qobject_cast<QLineEdit*>(box(d, column))->text(); }
    // The button's position is not the stored value: button 0, the company, is stored as TIPO 2,
    // and button 1, the person, as TIPO 1.
    static void choosePerson(Data& d) { click(d.edtTipo->button(1)); }
    // The data window opened by a button of the list, driven by the action.
    void withData(QPushButton* button, std::function<void(Data&)> action) {
        // The action is queued before the click because the click opens the modal window and comes
        // back after it has closed. The expected window name is what makes the static_cast right.
        // Actions may capture the test's locals by reference, since they run within this call.
        scripted.modal().expect(QStringLiteral("frmFornecedorDados"), [action](QDialog& d) { action(static_cast<Data&>(d)); });
        click(button);
        activate(w.get());
    }
    // Column 3 of the grid holds the company name; the names come in the order shown, so the tests
    // can check the sorting as well.
    QStringList listed() const {
        QStringList names;
        auto* g = w->gridFornecedor;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            names << g->model()->index(r, 3).data().toString();
        return names;
    }
    // Index 0 searches by company name and 1 by trade name. The choice is made before the text is
    // typed, and Enter in the box starts the search; an empty text lists all suppliers.
    void search(const QString& typed, int by = 0) {
        w->cmbPesquisa->setCurrentIndex(by);
        replaceText(w->edtNome, typed);
        pressKey(w->edtNome, Qt::Key_Return);
    }

    QTemporaryDir folder;
    LocalHttpServer cep{cepService};
    // Null until open() is called. Being declared last it would also be destroyed first, ahead of
    // the service and the folder.
    std::unique_ptr<TfrmFornecedor> w;
};

} // namespace

TEST_F(SupplierList, NewOpensACompanyAndThePersonTypeChangesTheCaptions) {
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Fornecedores"));
    withData(w->btnNovo, [&](Data& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Dados do Fornecedor"));
        // The new record is already begun when the data window appears, which is why closing it
        // without saving has to bring the dataset back to Browse.
        EXPECT_EQ(q().state(), db::DatasetState::Insert);
        EXPECT_EQ(d.edtTipo->itemIndex(), 0);
        EXPECT_EQ(d.edtTipo->button(0)->text(), QStringLiteral("Jurídica"));
        EXPECT_EQ(d.lblCNPJ->text(), QStringLiteral("CNPJ"));
        EXPECT_EQ(d.lblRazao->text(), QStringLiteral("Razão Social"));
        EXPECT_TRUE(d.btnPesquisarCNPJ->isEnabled());
        EXPECT_TRUE(d.btnSalvar->isEnabled());
        EXPECT_EQ(focused(), d.edtCNPJ);
        choosePerson(d);
        // The choice reaches the dataset at once and not at the save, and the captions follow it
        // in the same step.
        EXPECT_EQ(q().fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("1"));
        EXPECT_EQ(d.lblCNPJ->text(), QStringLiteral("CPF"));
        EXPECT_EQ(d.lblInscrEst->text(), QStringLiteral("Identidade (RG)"));
        EXPECT_EQ(d.lblRazao->text(), QStringLiteral("Nome Completo"));
        EXPECT_EQ(d.lblFantasia->text(), QStringLiteral("Apelido"));
        EXPECT_FALSE(d.btnPesquisarCNPJ->isEnabled());
    });
    EXPECT_EQ(q().state(), db::DatasetState::Browse);   // closed without saving: nothing kept
    EXPECT_TRUE(committedSupplierCodes().isEmpty());
}

// The typed values are compared with the rows committed to the database, not with the boxes. That
// shows what is changed on the way: the e-mail is stored in small letters, the Pix key stays as
// typed, and the registration date is filled in with today's.
TEST_F(SupplierList, AddsACompanyAndAPersonAndListsThem) {
    open();
    withData(w->btnNovo, [&](Data& d) {
        type(d, "CGC", QStringLiteral("11.222.333/0001-81"));
        type(d, "RAZAO", QStringLiteral("Granitos do Vale Ltda"));
        type(d, "FANTAZIA", QStringLiteral("Granivale"));
        type(d, "EMAIL", QStringLiteral("Compras@Granivale.com"));
        type(d, "FORPIX", QStringLiteral("11.222.333/0001-81"));
        click(d.btnSalvar);
        EXPECT_FALSE(d.isVisible());
    });
    withData(w->btnNovo, [&](Data& d) {
        choosePerson(d);
        type(d, "CGC", QStringLiteral("529.982.247-25"));
        type(d, "INSCRICAO", QStringLiteral("12.345.678-9"));
        // Eight digits without separators are read as day, month and year: 15031975 is 15 March
        // 1975.
        type(d, "FORNASCIMENTO", QStringLiteral("15031975"));
        type(d, "RAZAO", QStringLiteral("Carlos Pedreira"));
        focus(d.edtObs);
        pressKey(d.edtObs, Qt::Key_Return);
        EXPECT_EQ(focused(), d.btnSalvar);   // Enter in "Obs" goes to the save button
        click(d.btnSalvar);
    });
    const QList<int> codes = committedSupplierCodes();
    ASSERT_EQ(codes.size(), 2);
    QVariantMap granivale = committedSupplier(codes[0]);
    EXPECT_EQ(granivale[QStringLiteral("TIPO")].toString(), QStringLiteral("2"));
    EXPECT_EQ(granivale[QStringLiteral("RAZAO")].toString(), QStringLiteral("Granitos do Vale Ltda"));
    EXPECT_EQ(granivale[QStringLiteral("EMAIL")].toString(), QStringLiteral("compras@granivale.com"));
    EXPECT_EQ(granivale[QStringLiteral("FORPIX")].toString(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(granivale[QStringLiteral("DTCAD")].toDateTime().date(), QDate::currentDate());
    QVariantMap carlos = committedSupplier(codes[1]);
    EXPECT_EQ(carlos[QStringLiteral("TIPO")].toString(), QStringLiteral("1"));
    EXPECT_EQ(carlos[QStringLiteral("CGC")].toString(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(carlos[QStringLiteral("FORNASCIMENTO")].toDateTime().date(), QDate(1975, 3, 15));
    // The list is sorted by name, so Carlos comes before Granitos although he was added second.
    search(QString());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Carlos Pedreira"), QStringLiteral("Granitos do Vale Ltda")}));
}

// Each case starts a new record and leaves it unsaved, so the cases do not affect one another. The
// number cases carry a usable name and the name cases a number with right check digits, so the
// message shows which check refused. A name of blanks counts as empty.
TEST_F(SupplierList, TheSaveChecksRefuseInTheirOrderAndKeepTheRecordInEditing) {
    struct Case {
        bool person;
        QString number;
        QString name;
        QString message;
        const char* focusColumn;
    };
    // The person's number of eleven ones fits the CPF sums and is still refused here, while
    // checkCpf and the record-style window let it pass. The numbers without punctuation must get
    // through the number check, or the message about the name would not come up.
    const Case cases[] = {
        {false, QStringLiteral("11.222.333/0001-82"), QStringLiteral("Granitos"),
         QStringLiteral("CNPJ inválido, preencha corretamente..."), "CGC"},
        {false, QStringLiteral("11.111.111/1111-11"), QStringLiteral("Granitos"),   // equal digits
         QStringLiteral("CNPJ inválido, preencha corretamente..."), "CGC"},
        {true, QStringLiteral("111.111.111-11"), QStringLiteral("Carlos"),
         QStringLiteral("CPF inválido, preencha corretamente..."), "CGC"},
        {true, QString(), QStringLiteral("Carlos"), QStringLiteral("CPF inválido, preencha corretamente..."), "CGC"},
        {false, QStringLiteral("11222333000181"), QStringLiteral("   "),
         QStringLiteral("Campo Razão Social, deve ser preenchido obrigatoriamente..."), "RAZAO"},
        {true, QStringLiteral("52998224725"), QString(),
         QStringLiteral("Campo Nome Completo, deve ser preenchido obrigatoriamente..."), "RAZAO"},
    };
    open();
    for (const Case& c : cases) {
        withData(w->btnNovo, [&](Data& d) {
            // The type comes before the number because it decides whether the number is checked as
            // a CNPJ or as a CPF.
            if (c.person)
                choosePerson(d);
            type(d, "CGC", c.number);
            type(d, "RAZAO", c.name);
            // Announced before the click, since the message is shown and answered while the click
            // is still being handled.
            scripted.messages().expectWarning(c.message);
            click(d.btnSalvar);
            EXPECT_EQ(scripted.messages().requests().last().caption, QStringLiteral("Atenção"));
            EXPECT_TRUE(d.isVisible()) << c.message.toStdString();
            EXPECT_EQ(q().state(), db::DatasetState::Insert);
            EXPECT_EQ(focused(), box(d, c.focusColumn)) << c.message.toStdString();
        });
    }
    EXPECT_TRUE(committedSupplierCodes().isEmpty());
}

// The duplicate test runs when the number box is left, and it depends on the dataset state: in
// Insert a match is warned of, in Edit the supplier's own number is let through. The warning does
// not block the save, so two suppliers may end up with the same number.
TEST_F(SupplierList, ANumberAnotherSupplierHoldsIsWarnedOfOnlyWhileAdding) {
    const int aurora = addSupplier(company(QStringLiteral("Mármores Aurora"), QStringLiteral("11.222.333/0001-81")));
    open();
    withData(w->btnNovo, [&](Data& d) {
        // The name is filled in first, so that nothing but the duplicate is left to complain about
        // when the save is clicked.
        type(d, "RAZAO", QStringLiteral("Aurora Filial"));
        scripted.messages().expectWarning(QStringLiteral("Cadastro existente: Mármores Aurora.\nVerifique os dados..."));
        type(d, "CGC", QStringLiteral("11.222.333/0001-81"));
        pressKey(d.edtCNPJ, Qt::Key_Return);
        // Lets pending events run before the focus is read, as the window may send it back to the
        // number after the key has been handled.
        settle();
        EXPECT_EQ(focused(), d.edtCNPJ);
        click(d.btnSalvar);   // a warning only, told once
    });
    EXPECT_EQ(committedSupplierCodes().size(), 2);

    search(QStringLiteral("Mármores"));
    ASSERT_EQ(q().fieldByName(QStringLiteral("CODIGO")).asInteger(), aurora);
    withData(w->btnAlterar, [&](Data& d) {
        EXPECT_EQ(q().state(), db::DatasetState::Edit);
        focus(d.edtCNPJ);
        pressKey(d.edtCNPJ, Qt::Key_Return);   // its own number: no warning
        settle();
        EXPECT_NE(focused(), d.edtCNPJ);
        type(d, "FANTAZIA", QStringLiteral("Aurora"));
        click(d.btnSalvar);
    });
    EXPECT_EQ(committedSupplier(aurora)[QStringLiteral("FANTAZIA")].toString(), QStringLiteral("Aurora"));
    // The row keeps the registration date it was added with; altering a supplier must not stamp
    // today's date on it.
    EXPECT_EQ(committedSupplier(aurora)[QStringLiteral("DTCAD")].toDateTime().date(), QDate(2021, 6, 1));
}

// Tells three outcomes apart: a malformed code is refused without asking the service, an unknown
// one is asked for and leaves the typed address alone, and a known one overwrites the address,
// district, city and state.
TEST_F(SupplierList, ThePostalCodeFillsTheAddressOrSaysItWasNotFound) {
    open();
    withData(w->btnNovo, [&](Data& d) {
        type(d, "ENDERECO", QStringLiteral("Rua Digitada, 5"));
        type(d, "BAIRRO", QStringLiteral("Centro"));
        // Eight digits with the hyphen one place too early, seven digits, and nine digits with the
        // hyphen in the right place: both the count and the position matter.
        for (const QString& malformed : {QStringLiteral("0100-1000"), QStringLiteral("0100100"), QStringLiteral("01001-0000")}) {
            type(d, "CEP", malformed);
            scripted.messages().expectWarning(QStringLiteral("O CEP deve ser digitado corretamente, usando ou não o hífen"));
            click(d.btnPesquisarCEP);
        }
        // Proves that the refusals came from the check of the text itself, before a request was
        // sent.
        EXPECT_TRUE(cep.requests().isEmpty());

        type(d, "CEP", QStringLiteral("99999-999"));
        scripted.messages().expectWarning(QStringLiteral("CEP não localizado. O endereço digitado foi mantido."));
        click(d.btnPesquisarCEP);
        EXPECT_EQ(text(d, "ENDERECO"), QStringLiteral("Rua Digitada, 5"));
        EXPECT_EQ(text(d, "BAIRRO"), QStringLiteral("Centro"));

        for (const QString& typed : {QStringLiteral("01001000"), QStringLiteral("01001-000")}) {
            type(d, "CEP", typed);
            click(d.btnPesquisarCEP);
            EXPECT_EQ(text(d, "ENDERECO"), QStringLiteral("Praça da Sé"));
            EXPECT_EQ(text(d, "BAIRRO"), QStringLiteral("Sé"));
            EXPECT_EQ(text(d, "CIDADE"), QStringLiteral("São Paulo"));
            EXPECT_EQ(text(d, "UF"), QStringLiteral("SP"));
            EXPECT_EQ(text(d, "CEP"), typed);   // the postal code itself is left as typed
        }
    });
}

// The capitals are made for the plain letters a to z and accented ones stay as they came: "Praça
// da Sé" becomes "PRAçA DA Sé". The mixed result is the expected one, so a conversion that knows
// accents would fail here.
TEST_F(SupplierList, WithTheCapitalsOptionTheLookedUpAddressComesInCapitalsButItsAccents) {
    // Set before the window is built, so that the option holds from the start.
    setCapitalsOption(true);
    open();
    withData(w->btnNovo, [&](Data& d) {
        type(d, "CEP", QStringLiteral("01001-000"));
        click(d.btnPesquisarCEP);
        EXPECT_EQ(text(d, "ENDERECO"), QStringLiteral("PRAçA DA Sé"));
        EXPECT_EQ(text(d, "BAIRRO"), QStringLiteral("Sé"));
        EXPECT_EQ(text(d, "CIDADE"), QStringLiteral("SãO PAULO"));
    });
}

// The search minds capitals: "aurora" does not find "MÁRMORES AURORA". The second supplier has
// Aurora in its trade name alone, so the same word gives another row once the search goes by trade
// name.
TEST_F(SupplierList, TheListSearchTakesTheNameAsTyped) {
    addSupplier(company(QStringLiteral("MÁRMORES AURORA"), QStringLiteral("11.222.333/0001-81")));
    QVariantMap zeta = company(QStringLiteral("Zeta Granitos"), QStringLiteral("11.444.777/0001-61"));
    zeta[QStringLiteral("FANTAZIA")] = QStringLiteral("Aurora Pedras");
    addSupplier(zeta);
    open();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("MÁRMORES AURORA"), QStringLiteral("Zeta Granitos")}));
    search(QStringLiteral("aurora"));
    EXPECT_TRUE(listed().isEmpty());   // small letters do not find capitals
    search(QStringLiteral("AURORA"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("MÁRMORES AURORA")}));
    search(QStringLiteral("Aurora"), 1);   // by trade name
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Zeta Granitos")}));
    w->close();
    EXPECT_FALSE(q().isActive());
    // The last search went by trade name. Closing has to leave the shared query with its
    // company-name condition and order, because the dataset outlives the window and its next user
    // starts from this text. The lines are counted from 0.
    EXPECT_EQ(q().sql().at(2), QStringLiteral("Where Razao like :xRazao"));
    EXPECT_EQ(q().sql().at(3), QStringLiteral("order by Razao"));
}

// The data window is the one used for altering, but the dataset stays in Browse and the group of
// boxes is disabled, so the record can be read and not edited.
TEST_F(SupplierList, ViewingChangesNothing) {
    addSupplier(company(QStringLiteral("Mármores Aurora"), QStringLiteral("11.222.333/0001-81")));
    open();
    withData(w->btnVisualizar, [&](Data& d) {
        EXPECT_EQ(q().state(), db::DatasetState::Browse);
        EXPECT_FALSE(d.grpDados->isEnabled());
        EXPECT_FALSE(d.btnSalvar->isEnabled());
        EXPECT_EQ(text(d, "RAZAO"), QStringLiteral("Mármores Aurora"));
        click(d.btnCancelar);
    });
    EXPECT_EQ(q().state(), db::DatasetState::Browse);
}

// Goes through what can stop a deletion: payables of the supplier, the missing right, a No to the
// question, and an empty list. Where a warning is expected no question is, so a refusal must come
// before the question. The log is read after the one deletion that went through.
TEST_F(SupplierList, DeletesASupplierWithoutPayablesAndLogsIt) {
    const int aurora = addSupplier(company(QStringLiteral("Mármores Aurora"), QStringLiteral("11.222.333/0001-81")));
    const int zeta = addSupplier(company(QStringLiteral("Zeta Granitos"), QStringLiteral("11.444.777/0001-61")));
    addPayable(aurora);
    open();
    // The list opens on its first row by name, so Mármores Aurora is selected without a search.
    ASSERT_EQ(q().fieldByName(QStringLiteral("CODIGO")).asInteger(), aurora);
    scripted.messages().expectWarning(QStringLiteral("Fornecedor com movimentação no sistema, não é possível Excluir..."));
    click(w->btnExcluir);
    EXPECT_FALSE(committedSupplier(aurora).isEmpty());

    search(QStringLiteral("Zeta"));
    denyPositions({19});
    scripted.messages().expectWarning(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
    click(w->btnExcluir);
    grantAll();
    scripted.messages().expectConfirmation(QStringLiteral("Deseja realmente Excluir esse Fornecedor?"), Button::No);
    click(w->btnExcluir);
    EXPECT_FALSE(committedSupplier(zeta).isEmpty());
    scripted.messages().expectConfirmation(QStringLiteral("Deseja realmente Excluir esse Fornecedor?"), Button::Yes);
    click(w->btnExcluir);
    EXPECT_EQ(scripted.messages().requests().last().caption, QStringLiteral("Exclusão"));
    EXPECT_TRUE(committedSupplier(zeta).isEmpty());
    const QString log = todaysLog();
    // The log separates its lines with a bare carriage return, and the entry names the supplier as
    // code, hyphen and name. The code has to be noted before the row is deleted, as here in zeta.
    EXPECT_TRUE(log.contains(QStringLiteral("\r-CADASTROS PESSOAIS - FORNECEDORES\r*OPERADOR - "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("\r - EXCLUSÃO NO CADASTRO DE FORNECEDORES  - DATA = %1 - FORNECEDOR EXCLUIDO = %2-Zeta Granitos.\r")
                                 .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))
                                 .arg(zeta)))
        << log.toStdString();

    search(QStringLiteral("Nada"));
    scripted.messages().expectWarning(QStringLiteral("Nenhum Fornecedor selecionado, não é possível Excluir..."));
    click(w->btnExcluir);
}

// Adds suppliers by turns through the list and through the record window. Starting from a row
// numbered 50, each new code must be above the one before; a window that took its number from a
// sequence still behind the existing rows would give a code below 50 and break the order.
TEST_F(SupplierList, KeysFromBothSupplierWindowsNeverCollide) {
    // A supplier numbered by the highest-plus-one rule of old, far ahead of the generator.
    addSupplier(company(QStringLiteral("Antigo"), QStringLiteral("11.444.777/0001-61")), 50);
    int branch = 0;
    // Each call gives a new number with right check digits, so neither window stops at its number
    // check or warns of a duplicate. The first is 1122233300 with branch 01 and the digits 81. The
    // branch has two places, which is enough for 99 calls.
    auto nextNumber = [&branch] {
        const QString twelve = QStringLiteral("1122233300%1").arg(++branch, 2, 10, QLatin1Char('0'));
        return twelve + registers::cnpjCheckDigits(twelve);
    };
    auto addThroughList = [&](const QString& name) {
        open();
        withData(w->btnNovo, [&](Data& d) {
            type(d, "CGC", nextNumber());
            type(d, "RAZAO", name);
            click(d.btnSalvar);
        });
        // Frees the list window before the record window is opened on the same table.
        w.reset();
    };
    auto addThroughRecord = [&](const QString& name) {
        TF_Fornecedores r;
        activate(&r);
        click(r.bt_inclui());
        typeText(r.tipoBox(), QStringLiteral("2"));
        pressKey(r.tipoBox(), Qt::Key_Return);
        replaceText(r.fieldBox(QStringLiteral("RAZAO")), name);
        replaceText(r.cgcBox(), nextNumber());
        // The record window asks before it saves, while the list's data window saves straight
        // away.
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(r.bt_grava());
    };
    addThroughList(QStringLiteral("Lista 1"));
    addThroughRecord(QStringLiteral("Ficha 1"));
    addThroughList(QStringLiteral("Lista 2"));
    addThroughRecord(QStringLiteral("Ficha 2"));
    const QList<int> codes = committedSupplierCodes();
    ASSERT_EQ(codes.size(), 5);
    EXPECT_EQ(codes.first(), 50);
    // Strictly greater, so a code given twice would fail as well as one out of order.
    for (int i = 1; i < codes.size(); ++i)
        EXPECT_GT(codes[i], codes[i - 1]);
}

// Pictures of the two windows for the documentation; run under a virtual display with
// TARVO_SCREENSHOT_DIR set (skipped otherwise).
TEST_F(SupplierList, Screenshots) {
    const QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    // QPixmap::save does not make folders, so the folder has to be there before the first picture.
    QDir().mkpath(dir);
    QVariantMap aurora = company(QStringLiteral("Mármores Aurora Ltda"), QStringLiteral("11.222.333/0001-81"));
    aurora.insert({{QStringLiteral("FANTAZIA"), QStringLiteral("Aurora")},
                   {QStringLiteral("ENDERECO"), QStringLiteral("Rua das Pedreiras, 100")},
                   {QStringLiteral("BAIRRO"), QStringLiteral("Centro")},
                   {QStringLiteral("CIDADE"), QStringLiteral("Cachoeiro de Itapemirim")},
                   {QStringLiteral("UF"), QStringLiteral("ES")},
                   {QStringLiteral("CEP"), QStringLiteral("29300-000")},
                   {QStringLiteral("CONTATO"), QStringLiteral("Marcos")},
                   {QStringLiteral("EMAIL"), QStringLiteral("vendas@aurora.com.br")}});
    addSupplier(aurora);
    QVariantMap carlos = company(QStringLiteral("Carlos Pedreira"), QStringLiteral("529.982.247-25"));
    // The inserted map replaces values already set under the same key, so the type given here
    // takes the place of any in the base row.
    carlos.insert({{QStringLiteral("TIPO"), QStringLiteral("1")},
                   {QStringLiteral("FANTAZIA"), QStringLiteral("Carlão")},
                   {QStringLiteral("CIDADE"), QStringLiteral("São Paulo")},
                   {QStringLiteral("UF"), QStringLiteral("SP")}});
    addSupplier(carlos);
    addSupplier(company(QStringLiteral("Granitos do Vale S.A."), QStringLiteral("11.444.777/0001-61")));
    open();
    // Gives the window a chance to lay itself out and paint before it is grabbed.
    settle();
    EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/supplier-list.png")));
    // Carlos Pedreira is first by name and so selected, which makes this a picture of the person
    // form of the data window.
    withData(w->btnAlterar, [&](Data& d) {
        settle();
        EXPECT_TRUE(d.grab().save(dir + QStringLiteral("/supplier-data.png")));
    });
}
