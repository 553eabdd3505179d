// The SQL window as an administrator uses it: unlocked by the code, a select shown and exported,
// an update committed and kept in the history, a refused statement told, scripts and the
// statement builder; refused to anyone else.

#include "AdminToolsFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "shell/GridExportDialog.h"
#include "shell/SqlStatementBuilder.h"
#include "shell/U_Sql.h"
#include "shell/WorkstationSettings.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "support/QStringPrinter.h"

using namespace testsupport;
namespace sqltext = shell::sqltext;

namespace {

// Gives each test a freshly opened, still locked SQL window, two rows in MARCAS and a settings
// folder of its own.
class SqlWindow : public AdminToolsTest {
protected:
    void SetUp() override {
        AdminToolsTest::SetUp();
        // The settings file of this test's own folder: the code keeps its default.
        shell::setProgramFolder(folder.path());
        exec({QStringLiteral("INSERT INTO MARCAS (CODIGO, DESCRICAO) VALUES (1, 'GRANITO')"),
              QStringLiteral("INSERT INTO MARCAS (CODIGO, DESCRICAO) VALUES (2, 'MARMORE')")});
        // Built last, once the settings folder and the rows are in place.
        w = std::make_unique<TF_Sql>();
        activate(w.get());
    }
    // Takes things down in the reverse order of SetUp: the window goes first, while the settings
    // folder and the base fixture it may use are still there.
    void TearDown() override {
        w.reset();
        shell::setProgramFolder(QString());
        AdminToolsTest::TearDown();
    }
    // Types the code and presses Return, as a user would. It does not check the outcome, because
    // some tests expect the window to stay locked.
    void unlock(const QString& code = QStringLiteral("kovap_58")) {
        replaceText(w->keyBox(), code);
        pressKey(w->keyBox(), Qt::Key_Return);
    }
    // Replaces the whole statement and clicks the button with this caption, which decides whether
    // the text runs as SQL or as a script.
    void run(const QString& caption, const QString& statement) {
        w->statementBox()->setPlainText(statement);
        click(w->button(caption));
    }
    // "Salvar em Excel" in the chosen format with the header and footer lines typed, to the file.
    void exportAs(const QString& format, const QString& path, const QString& header = {}, const QString& footer = {}) {
        // The handler is queued before the click, since the click opens a modal dialog and does
        // not return until that closes. The handler in turn scripts the file choice before
        // pressing the export button.
        scripted.modal().expect(QStringLiteral("GridExportDialog"), [=, this](QDialog& d) {
            auto& dialog = dynamic_cast<shell::GridExportDialog&>(d);
            dialog.chooseFormat(format);
            dialog.headerBox()->setPlainText(header);
            dialog.footerBox()->setPlainText(footer);
            scripted.messages().expectSaveFile(path);
            click(dialog.exportButton());
        });
        click(w->button(QStringLiteral("Salvar em Excel")));
        // Reports an expected dialog or file choice that never came up.
        scripted.verify();
    }
    // Reads the history from the PARAM table rather than from the window, so a test can tell what
    // was stored from what is merely displayed.
    QString committedHistory() {
        return committed(QStringLiteral("SELECT TEXTO_SQL FROM PARAM ORDER BY CODIGO")).toString();
    }

    QTemporaryDir folder;
    std::unique_ptr<TF_Sql> w;
};

} // namespace

TEST_F(SqlWindow, TheCodeTypedInLowerCaseUnlocksAndAWrongOneSaysNothing) {
    EXPECT_FALSE(w->button(QStringLiteral("Executar SQL"))->isEnabled());
    EXPECT_TRUE(w->button(QStringLiteral("Sair"))->isEnabled());
    // One character short of the code: the window stays locked, and no message is scripted because
    // none should appear.
    unlock(QStringLiteral("kovap_5"));
    EXPECT_FALSE(w->isUnlocked());
    unlock();
    // The box turns what is typed into capitals, which is why the lower-case code matches.
    EXPECT_EQ(w->keyBox()->text(), QStringLiteral("KOVAP_58"));
    EXPECT_TRUE(w->isUnlocked());
    for (const char* caption : {"Executar SQL", "Executar Script", "Salvar em Excel", "Tabela LANCRE", "Exp.Texto",
                                "PRAZ.ENT.P/DATA", "Pedido c/OS", "Correção de O.S.", "Cod. Chapa", "Plano de Contas",
                                "Acerto de Comissoes / Cancelamentos de Pedidos"})
        EXPECT_TRUE(w->button(QString::fromUtf8(caption))->isEnabled()) << caption;
}

TEST_F(SqlWindow, TheCodeIsASettingAndOpensNothingForAUserWhoIsNoAdministrator) {
    // The file is written after the window was built, so the code has to be read when it is typed,
    // not when the window opens.
    QFile ini(shell::settings::file());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Acesso]\nCodigoSql=OUTRO_1\n");
    ini.close();
    // A code in the settings replaces the default, which no longer unlocks anything.
    unlock();
    EXPECT_FALSE(w->isUnlocked());

    // The right code is tried first without and then with administrator rights; the different
    // outcomes show that both conditions are needed.
    setAdministrator(false);
    unlock(QStringLiteral("OUTRO_1"));
    EXPECT_FALSE(w->isUnlocked());
    setAdministrator(true);
    unlock(QStringLiteral("OUTRO_1"));
    EXPECT_TRUE(w->isUnlocked());
}

TEST_F(SqlWindow, ASelectFillsTheGridIsKeptInTheHistoryAndIsExported) {
    unlock();
    run(QStringLiteral("Executar SQL"), QStringLiteral("SELECT CODIGO, DESCRICAO FROM MARCAS ORDER BY CODIGO"));
    ASSERT_TRUE(w->Qy_Sql().isActive());
    EXPECT_EQ(w->resultGrid()->model()->rowCount(), 2);
    // Row and column count from 0, so this is the DESCRICAO of the second record.
    EXPECT_EQ(w->resultGrid()->model()->index(1, 1).data().toString(), QStringLiteral("MARMORE"));
    // The spaces after the word belong to the stored entry, so the comparison is exact.
    const QString entry = QStringLiteral("SQL        - SELECT CODIGO, DESCRICAO FROM MARCAS ORDER BY CODIGO");
    EXPECT_EQ(w->historyBox()->toPlainText(), entry);
    EXPECT_EQ(committedHistory(), entry);

    exportAs(QStringLiteral("CSV (separado por vírgulas)"), folder.filePath(QStringLiteral("marcas.csv")));
    QFile csv(folder.filePath(QStringLiteral("marcas.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("GRANITO")));
    EXPECT_TRUE(text.contains(QStringLiteral("MARMORE")));
}

TEST_F(SqlWindow, TheResultIsExportedAsDifSylkOrToTheClipboardWithHeaderAndFooterLines) {
    unlock();
    run(QStringLiteral("Executar SQL"), QStringLiteral("SELECT CODIGO, DESCRICAO FROM MARCAS ORDER BY CODIGO"));
    // Each expected piece is a fragment of the file, line ends included. DIF writes text as 1,0
    // with the quoted value on the next line and a number as 0,value followed by V. In SYLK, Y is
    // the row and X the column: the first record is on row 4, below three other rows. The footer
    // must come right before the closing E record.
    const struct {
        const char* format;
        const char* file;
        QByteArray expected;
    } cases[] = {
        {"DIF", "marcas.dif", QByteArray("1,0\r\n\"Marcas do estoque\"\r\n")},
        {"DIF", "sem-extensao", QByteArray("0,2\r\nV\r\n1,0\r\n\"MARMORE\"\r\n")},   // the extension is added
        {"SYLK", "marcas.slk", QByteArray("C;Y4;X1;K1\r\nC;Y4;X2;K\"GRANITO\"\r\n")},
        {"SYLK", "marcas.slk", QByteArray("K\"Fim da lista\"\r\nE\r\n")},
    };
    for (const auto& c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.file));
        exportAs(QString::fromLatin1(c.format), path, QStringLiteral("Marcas do estoque"), QStringLiteral("Fim da lista"));
        // "sem-extensao" was given without a suffix, so the file to read is "sem-extensao.dif".
        QFile written(QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".dif") : path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.file;
        EXPECT_TRUE(written.readAll().contains(c.expected)) << c.format << " " << c.expected.toStdString();
    }

    scripted.modal().expect(QStringLiteral("GridExportDialog"), [](QDialog& d) {
        auto& dialog = dynamic_cast<shell::GridExportDialog&>(d);
        dialog.chooseFormat(QStringLiteral("Área de transferência"));
        click(dialog.exportButton());   // no file to choose
        // The dialog must have closed itself once the copy was made.
        EXPECT_FALSE(dialog.isVisible());
    });
    click(w->button(QStringLiteral("Salvar em Excel")));
    scripted.verify();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    // Fatal, because indexing a shorter list below would be out of range.
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Exportado em ")));
    EXPECT_EQ(lines.mid(1, 3), (QStringList{QStringLiteral("CODIGO\tDESCRICAO"), QStringLiteral("1\tGRANITO"),
                                             QStringLiteral("2\tMARMORE")}));
}

TEST_F(SqlWindow, AnUpdateIsCommittedWithItsHistoryEntryAndARefusedStatementLeavesNone) {
    unlock();
    run(QStringLiteral("Executar SQL"), QStringLiteral("UPDATE MARCAS SET DESCRICAO = 'QUARTZO' WHERE CODIGO = 2"));
    EXPECT_EQ(committed(QStringLiteral("SELECT DESCRICAO FROM MARCAS WHERE CODIGO = 2")).toString(), QStringLiteral("QUARTZO"));
    // An update returns no rows, so the grid stays empty.
    EXPECT_EQ(w->resultGrid()->model()->rowCount(), 0);

    scripted.messages().expectError(QStringLiteral("O banco de dados recusou o comando; nada foi executado."));
    // MARCAS has no column NADA, so the database refuses the statement before changing a row.
    run(QStringLiteral("Executar SQL"), QStringLiteral("UPDATE MARCAS SET NADA = 1"));
    ASSERT_FALSE(scripted.messages().requests().isEmpty());
    // The engine's own words stay behind the message, for the administrator who wrote the statement.
    EXPECT_TRUE(scripted.messages().requests().last().detail.contains(QStringLiteral("NADA")));
    scripted.verify();
    // Still the first entry alone: the refused statement reached neither the data nor the history.
    EXPECT_EQ(committedHistory(), QStringLiteral("SQL        - UPDATE MARCAS SET DESCRICAO = 'QUARTZO' WHERE CODIGO = 2"));
}

TEST_F(SqlWindow, AScriptRunsAsOneStatementAndTheGeneratorTextIsBuiltForIt) {
    unlock();
    // The tables have not been listed in this test. A combo box that is not editable ignores
    // setCurrentText for a text it does not hold, so the item is added first.
    w->tableBox()->addItem(QStringLiteral("CLIENTES"));
    w->tableBox()->setCurrentText(QStringLiteral("CLIENTES"));
    replaceText(w->generatorNumberBox(), QStringLiteral("1234"));
    click(w->generatorButton());
    EXPECT_EQ(w->statementBox()->toPlainText(), QStringLiteral("SET GENERATOR GEN_CLIENTES_ID TO 1234"));
    scripted.messages().expectMessage(QStringLiteral("Operação realizada com sucesso..."));
    // Clicked directly, not through run(), so that the text the builder placed in the box is what
    // gets executed.
    click(w->button(QStringLiteral("Executar Script")));
    scripted.verify();
    EXPECT_EQ(committed(QStringLiteral("SELECT GEN_ID(GEN_CLIENTES_ID, 0) FROM RDB$DATABASE")).toLongLong(), 1234);
    EXPECT_EQ(committedHistory(), QStringLiteral("SCRIPT  - SET GENERATOR GEN_CLIENTES_ID TO 1234"));

    // Two statements are one text to the database, which refuses it.
    scripted.messages().expectError(QStringLiteral("O banco de dados recusou o comando; nada foi executado."));
    // Had the text been split at the semicolon, both deletes would have run; the count of 2 shows
    // that neither did.
    run(QStringLiteral("Executar Script"), QStringLiteral("DELETE FROM MARCAS WHERE CODIGO = 1; DELETE FROM MARCAS"));
    scripted.verify();
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM MARCAS")).toInt(), 2);
}

TEST(SqlStatementBuilder, PiecesOfTheStatementText) {
    struct Case {
        QString got, expected;
    };
    // In condition() the first flag chooses between Where and and, and the last asks for quotes.
    // Like adds quotes and percent signs even without that flag, and "is Null" drops the value. An
    // Update has no skeleton, since firstSet() writes its beginning. In the quoted() case all four
    // inner apostrophes are doubled.
    const Case cases[] = {
        {sqltext::skeleton(sqltext::Kind::Select, QStringLiteral("MARCAS")), QStringLiteral("Select * from MARCAS")},
        {sqltext::skeleton(sqltext::Kind::Delete, QStringLiteral("MARCAS")), QStringLiteral("Delete from MARCAS")},
        {sqltext::skeleton(sqltext::Kind::Update, QStringLiteral("MARCAS")), QString()},
        {sqltext::firstSet(QStringLiteral("MARCAS"), QStringLiteral("DESCRICAO"), QStringLiteral("'X'")),
         QStringLiteral("Update MARCAS set DESCRICAO = 'X'")},
        {sqltext::nextSet(QStringLiteral("CODIGO"), QStringLiteral("3")), QStringLiteral(", CODIGO = 3")},
        {sqltext::condition(true, QStringLiteral("NOME"), QStringLiteral("="), QStringLiteral("ANA"), true),
         QStringLiteral(" Where NOME = 'ANA'")},
        {sqltext::condition(false, QStringLiteral("CODIGO"), QStringLiteral("<>"), QStringLiteral("7"), false),
         QStringLiteral(" and CODIGO <> 7")},
        {sqltext::condition(true, QStringLiteral("NOME"), QStringLiteral("Like"), QStringLiteral("AN"), false),
         QStringLiteral(" Where NOME Like '%AN%'")},
        {sqltext::condition(true, QStringLiteral("EMAIL"), QStringLiteral("is Null"), QStringLiteral("x"), true),
         QStringLiteral(" Where EMAIL is Null")},
        {sqltext::order(QStringLiteral("NOME"), true), QStringLiteral(" Order By NOME Desc")},
        {sqltext::generatorReset(QStringLiteral("CLIENTES"), 1234), QStringLiteral("SET GENERATOR GEN_CLIENTES_ID TO 1234")},
        {sqltext::historyEntry(true, QStringLiteral("X")), QStringLiteral("SCRIPT  - X")},
        {sqltext::historyEntry(false, QStringLiteral("X")), QStringLiteral("SQL        - X")},
        // An apostrophe typed in a value is doubled, so the value stays one literal.
        {sqltext::condition(true, QStringLiteral("NOME"), QStringLiteral("="), QStringLiteral("D'AVILA"), true),
         QStringLiteral(" Where NOME = 'D''AVILA'")},
        {sqltext::condition(false, QStringLiteral("NOME"), QStringLiteral("Like"), QStringLiteral("O'"), true),
         QStringLiteral(" and NOME Like '%O''%'")},
        {sqltext::quoted(QStringLiteral("X' OR '1'='1")), QStringLiteral("'X'' OR ''1''=''1'")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST_F(SqlWindow, TheBuilderComposesASelectFromTheCatalogue) {
    w->kindBox()->setCurrentText(QStringLiteral("Select"));
    // Setting a combo box from code does not emit activated, the signal of a user's choice, so the
    // handler is called directly. The same goes for tableChosen below.
    w->kindChosen();
    ASSERT_GE(w->tableBox()->findText(QStringLiteral("MARCAS")), 0);
    // The database's own system tables are kept out of the list.
    EXPECT_EQ(w->tableBox()->findText(QStringLiteral("RDB$DATABASE")), -1);
    w->tableBox()->setCurrentText(QStringLiteral("MARCAS"));
    w->tableChosen();
    EXPECT_EQ(w->statementBox()->toPlainText(), QStringLiteral("Select * from MARCAS"));
    // Choosing the table has also filled the column lists, which the next steps pick from.
    EXPECT_GE(w->conditionColumnBox()->findText(QStringLiteral("DESCRICAO")), 0);

    click(w->whereTick());
    w->conditionColumnBox()->setCurrentText(QStringLiteral("DESCRICAO"));
    w->operatorBox()->setCurrentText(QStringLiteral("Like"));
    w->valueBox()->setText(QStringLiteral("GRAN"));
    w->valueExit();
    w->valueExit();   // the first condition is placed once
    click(w->orderTick());
    w->orderColumnBox()->setCurrentText(QStringLiteral("CODIGO"));
    w->orderClick();
    EXPECT_EQ(w->statementBox()->toPlainText(), QStringLiteral("Select * from MARCAS Where DESCRICAO Like '%GRAN%' Order By CODIGO"));

    // "Temporarias" keeps the work tables only.
    click(w->temporaryTick());
    for (int i = 0; i < w->tableBox()->count(); ++i)
        EXPECT_TRUE(w->tableBox()->itemText(i).startsWith(QLatin1Char('X'))) << w->tableBox()->itemText(i).toStdString();
    // Without this check the loop above would also pass on an empty list.
    EXPECT_GE(w->tableBox()->findText(QStringLiteral("X_CARTA")), 0);
}

TEST_F(SqlWindow, LeavingTheValueBoxPlacesTheFirstConditionEvenWithNothingTyped) {
    w->kindBox()->setCurrentText(QStringLiteral("Select"));
    w->kindChosen();
    w->tableBox()->setCurrentText(QStringLiteral("MARCAS"));
    w->tableChosen();
    click(w->whereTick());
    w->conditionColumnBox()->setCurrentText(QStringLiteral("DESCRICAO"));
    // This operator takes no value, so an empty value box still makes a complete condition.
    w->operatorBox()->setCurrentText(QStringLiteral("is Null"));
    // The box must have the focus first, or there would be nothing for Enter to leave.
    focus(w->valueBox());
    pressKey(w->valueBox(), Qt::Key_Return);   // Enter leaves the box, unchanged and empty
    EXPECT_EQ(w->statementBox()->toPlainText(), QStringLiteral("Select * from MARCAS Where DESCRICAO is Null"));
}

TEST_F(SqlWindow, AValueWithAnApostropheIsQuotedSoTheBuiltStatementRuns) {
    // The doubled apostrophe is SQL's way of writing one, so the stored name is D'AVILA.
    exec({QStringLiteral("INSERT INTO MARCAS (CODIGO, DESCRICAO) VALUES (3, 'D''AVILA')")});
    unlock();
    w->kindBox()->setCurrentText(QStringLiteral("Update"));
    w->kindChosen();
    w->tableBox()->setCurrentText(QStringLiteral("MARCAS"));
    w->tableChosen();
    w->updateColumnBox()->setCurrentText(QStringLiteral("DESCRICAO"));
    replaceText(w->newValueBox(), QStringLiteral("SANT'ANA"));
    // Turns the typed text into the literal 'SANT''ANA'; Return then places it in the set clause.
    // The condition value further down needs no such click.
    click(w->quoteButton());
    pressKey(w->newValueBox(), Qt::Key_Return);
    click(w->whereTick());
    w->conditionColumnBox()->setCurrentText(QStringLiteral("DESCRICAO"));
    w->operatorBox()->setCurrentText(QStringLiteral("="));
    replaceText(w->valueBox(), QStringLiteral("D'AVILA"));
    pressKey(w->valueBox(), Qt::Key_Return);
    EXPECT_EQ(w->statementBox()->toPlainText(),
              QStringLiteral("Update MARCAS set DESCRICAO = 'SANT''ANA' Where DESCRICAO = 'D''AVILA'"));
    click(w->button(QStringLiteral("Executar SQL")));
    // The stored name has a single apostrophe again, which shows that the doubling existed only in
    // the statement text and that the condition found row 3.
    EXPECT_EQ(committed(QStringLiteral("SELECT DESCRICAO FROM MARCAS WHERE CODIGO = 3")).toString(), QStringLiteral("SANT'ANA"));
}
