/*
 * Drives two editing windows against a database: TF_Textoorc over the print texts in TEXTOS, and
 * TF_Empresa over the company row of EMPRESA. A test prepares its rows with SQL, opens the window,
 * clicks and types as a user would, then reads the stored columns back. The company tests must log
 * a user in first, because the master flag decides whether the window opens. An expected question
 * or message is registered before the action that raises it and checked by verify afterwards.
 */
#include "MainWindowFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "shell/Session.h"
#include "shell/U_Empresa.h"
#include "shell/U_Textoorc.h"

#include <QPushButton>

using namespace shelltest;
using Button = ui::Button;

namespace {

// The columns the first test types into. COLOCACAO and PRODUCAO are absent because that test
// asserts that they keep their stored values.
const char* const kShownTexts[] = {"PEDIDO", "ORCAMENTO", "NORMAS", "ENTREGA", "COND_PGTO"};

// Call this before building the window. All 140 positions of libera are granted whatever master
// is, so a refusal with "N" comes from the master flag and not from a missing right.
void logInAs(const char* master) {
    shell::LoggedUser u;
    u.codigo = QStringLiteral("00001");
    u.nome = QStringLiteral("ANA");
    u.libera = QString(140, QLatin1Char('S'));
    u.master = QString::fromUtf8(master);
    shell::setCurrentUser(u);
}

} // namespace

class PrintTexts : public MainWindowFixture {
protected:
    // The column name is spliced into the SQL, as a name cannot be a bound parameter, so pass
    // fixed names only. Without a where clause this relies on TEXTOS holding one row. Null reads
    // as an empty string here; a test that must tell them apart calls scalar itself.
    QString text(const char* column) {
        return scalar(QStringLiteral("select %1 from TEXTOS").arg(QLatin1String(column))).toString();
    }
    std::unique_ptr<TF_Textoorc> open() {
        auto w = std::make_unique<TF_Textoorc>();
        testsupport::activate(w.get());
        testsupport::settle();
        return w;
    }
};

TEST_F(PrintTexts, SavedTextsAreReadBackAndTheHiddenAndUnloadedOnesKeepTheirValues) {
    // Both columns get values the window must not write over: RTF markup in the hidden memo and
    // accented text in the one it does not load.
    exec(QStringLiteral("update TEXTOS set COLOCACAO = :P1, PRODUCAO = :P2, PEDIDO = :P3"),
         {QStringLiteral("{\\rtf1 colocação}"), QStringLiteral("produção"), QStringLiteral("linha 1\r\nlinha 2")});
    {
        auto w = open();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Edição de Textos"));
        EXPECT_TRUE(w->memo(QStringLiteral("PEDIDO"))->isReadOnly());
        EXPECT_FALSE(w->BtGrava()->isEnabled());
        EXPECT_TRUE(w->memo(QStringLiteral("COLOCACAO"))->isHidden());

        testsupport::click(w->BtAlterar());
        EXPECT_FALSE(w->BtAlterar()->isEnabled());
        EXPECT_TRUE(w->BtGrava()->isEnabled());
        for (const char* column : kShownTexts) {
            ui::DbMemo* memo = w->memo(QString::fromUtf8(column));
            // Selecting everything makes the typing replace the stored text, so the two lines of
            // PEDIDO become exactly "PED ç".
            memo->selectAll();
            testsupport::typeText(memo, QString::fromUtf8(column).left(3) + QStringLiteral(" ç"));
        }
        testsupport::click(w->BtGrava());   // no question
        EXPECT_TRUE(w->BtAlterar()->isEnabled());
        EXPECT_TRUE(w->memo(QStringLiteral("PEDIDO"))->isReadOnly());
        // Committed with the window still open.
        for (const char* column : kShownTexts)
            EXPECT_EQ(text(column), QString::fromUtf8(column).left(3) + QStringLiteral(" ç"));
    }
    EXPECT_EQ(text("COLOCACAO"), QStringLiteral("{\\rtf1 colocação}"));
    EXPECT_EQ(text("PRODUCAO"), QStringLiteral("produção"));

    // The first window was destroyed at the end of its block, so this text can only come from the
    // database.
    auto again = open();
    EXPECT_EQ(again->memo(QStringLiteral("NORMAS"))->toPlainText(), QStringLiteral("NOR ç"));
}

TEST_F(PrintTexts, SavingWithNothingTypedLeavesTheRowAsItWas) {
    // CRLF line ends and an empty line are what a round trip through a memo could alter.
    exec(QStringLiteral("update TEXTOS set PEDIDO = :P1, NORMAS = :P2"),
         {QStringLiteral("a\r\nb\r\n\r\nc"), QStringLiteral("uma linha")});
    // Joining with '|' lets one comparison cover both columns; it needs both non-null, since a
    // null operand makes the whole result null.
    const QString before = scalar(QStringLiteral("select PEDIDO || '|' || NORMAS from TEXTOS")).toString();
    auto w = open();
    testsupport::click(w->BtAlterar());
    testsupport::click(w->BtGrava());
    EXPECT_EQ(scalar(QStringLiteral("select PEDIDO || '|' || NORMAS from TEXTOS")).toString(), before);
    // An untouched null must stay null and not turn into an empty text, which text() could not
    // show.
    EXPECT_TRUE(scalar(QStringLiteral("select ORCAMENTO from TEXTOS")).isNull());
}

TEST_F(PrintTexts, AnEmptyTableGetsItsRowWithKeyOne) {
    // With no row to edit, the window has to insert one on saving, and the count below shows that
    // it inserts just one.
    exec(QStringLiteral("delete from TEXTOS"));
    auto w = open();
    testsupport::click(w->BtAlterar());
    testsupport::typeText(w->memo(QStringLiteral("ORCAMENTO")), QStringLiteral("Validade de 10 dias"));
    testsupport::click(w->BtGrava());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEXTOS")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select CODIGO from TEXTOS")).toInt(), 1);
    EXPECT_EQ(text("ORCAMENTO"), QStringLiteral("Validade de 10 dias"));
}

class CompanyWindow : public MainWindowFixture {
protected:
    // Each column is coalesced because a single null would make the whole concatenation null. An
    // empty column shows as two adjacent bars.
    QString company() {
        return scalar(QStringLiteral("select coalesce(NOME, '') || '|' || coalesce(CNPJ, '') || '|' || "
                                     "coalesce(ENDERECO, '') || '|' || coalesce(CIDADE, '') || '|' || "
                                     "coalesce(ESTADO, '') || '|' || coalesce(SITE, '') from EMPRESA where CODIGO = 1"))
            .toString();
    }
    std::unique_ptr<TF_Empresa> open() {
        auto w = std::make_unique<TF_Empresa>();
        testsupport::activate(w.get());
        testsupport::settle();
        return w;
    }
};

TEST_F(CompanyWindow, TheAddressIsSavedAfterTheQuestionAndTheRestOfTheRowIsLeftAlone) {
    // NOME, CNPJ and CIDADE are not typed into below, so the final comparison shows that saving
    // leaves them alone.
    exec(QStringLiteral("update EMPRESA set NOME = 'MARMORARIA', CNPJ = '12.345.678/0001-90', CIDADE = 'VITÓRIA'"));
    logInAs("S");
    auto w = open();
    EXPECT_EQ(w->box(QStringLiteral("CIDADE"))->text(), QStringLiteral("VITÓRIA"));
    // Typing starts the alteration by itself.
    testsupport::typeText(w->box(QStringLiteral("ENDERECO")), QStringLiteral("Rua das Pedras, 10"));
    EXPECT_TRUE(w->Qy_Empresa().isEditing());
    EXPECT_TRUE(w->BtGrava()->isEnabled());
    testsupport::replaceText(w->box(QStringLiteral("ESTADO")), QStringLiteral("ES"));
    testsupport::typeText(w->box(QStringLiteral("SITE")), QStringLiteral("www.pedras.com.br"));

    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
    testsupport::click(w->BtGrava());
    scripted.verify();
    EXPECT_EQ(company(), QStringLiteral("MARMORARIA|12.345.678/0001-90|Rua das Pedras, 10|VITÓRIA|ES|www.pedras.com.br"));
    w->close();

    auto again = open();
    EXPECT_EQ(again->box(QStringLiteral("ENDERECO"))->text(), QStringLiteral("Rua das Pedras, 10"));
}

TEST_F(CompanyWindow, AnsweringNoKeepsTheTypedValuesUntilTheWindowClosesAndDropsThem) {
    logInAs("S");
    const QString before = company();
    auto w = open();
    testsupport::click(w->BtAlterar());
    testsupport::typeText(w->box(QStringLiteral("CIDADE")), QStringLiteral("SERRA"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::No);
    testsupport::click(w->BtGrava());
    scripted.verify();
    // Answering No cancels only the save: the dataset stays in edit state with the typed value
    // still in its box.
    EXPECT_TRUE(w->Qy_Empresa().isEditing());
    EXPECT_EQ(w->box(QStringLiteral("CIDADE"))->text(), QStringLiteral("SERRA"));
    testsupport::click(w->BtSair());
    EXPECT_EQ(company(), before);
}

TEST_F(CompanyWindow, OnlyAnAdministratorOpensIt) {
    logInAs("N");
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
    // Shown directly instead of through open(), since the refusal has to take effect when the
    // window is shown.
    TF_Empresa w;
    w.show();
    testsupport::settle();
    scripted.verify();
    EXPECT_FALSE(w.isVisible());
    // The query stays closed as well, so a refused user has no company data loaded behind the
    // message.
    EXPECT_FALSE(w.Qy_Empresa().isActive());
}
