// The repairs of the SQL window, the counters resynchronisation, the remote alias and the local
// work files, run as the administrator runs them, against the real database.

#include "AdminToolsFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "shell/SqlRepairs.h"
#include "shell/UIndexa.h"
#include "shell/U_Codificacao.h"
#include "shell/U_Remoto.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
namespace repairs = shell::repairs;

namespace {

// The repairs run on the data module's database, while the helpers read through other attachments.
// What they return is therefore committed work, not something the repair still has pending.
class AdminTools : public AdminToolsTest {
protected:
    // Writes the bytes as given, so each test decides its own line breaks. The file is closed when
    // f goes out of scope, before the importer opens it.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // One text per customer in key order, so a comparison also checks that the lines were imported
    // in the file's order.
    QStringList committedCustomers() {
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, QStringLiteral("SELECT CLI_NOME, CLI_TELEFONE, CLI_CPF FROM CLIENTES ORDER BY CLI_NUMERO"));
        st.openCursor();
        QStringList out;
        while (st.fetch())
            out << st.value(0).toString() + QLatin1Char('|') + st.value(1).toString() + QLatin1Char('|') + st.value(2).toString();
        return out;
    }
    // The column name is put into the SQL text because a parameter can stand only for a value. A
    // null counter reads as 0.
    qint64 counter(const QString& column) {
        return committed(QStringLiteral("SELECT %1 FROM CODIFICADOR").arg(column)).toLongLong();
    }

    QTemporaryDir folder;
};

} // namespace

TEST(ImportLines, FieldsAreSplitAtTheSeparatorBlanksOutsideQuotesAndQuotedTexts) {
    struct Case {
        const char* line;
        QStringList fields;
    };
    // Blanks around a separator belong to it, so "  ANA @ 1234 " gives two fields, while blanks
    // between words split them. Two separators in a row give an empty field and a final one gives
    // an empty last field. Inside quotes, blanks and @ are plain text and a doubled quote stands
    // for one. An empty line gives no field at all, not one empty field.
    const Case cases[] = {
        {"JOAO@3333-4444", {"JOAO", "3333-4444"}},
        {"\"JOAO DA SILVA\"@3333-4444", {"JOAO DA SILVA", "3333-4444"}},
        {"JOAO DA SILVA@3333", {"JOAO", "DA", "SILVA", "3333"}},
        {"  ANA @ 1234 ", {"ANA", "1234"}},
        {"ANA@@1234", {"ANA", "", "1234"}},
        {"ANA@", {"ANA", ""}},
        {"\"O \"\"BOM\"\" @ CIA\"@9", {"O \"BOM\" @ CIA", "9"}},
        {"SOZINHO", {"SOZINHO"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(repairs::splitFields(QString::fromUtf8(c.line)), c.fields) << c.line;
}

// The file mixes a quoted name, an empty line and a last line with no break. The empty line is
// passed over and PEDRO still counts, which makes 3.
TEST_F(AdminTools, AnImportFileWithoutAFinalLineBreakImportsEveryLine) {
    const QString path = writeFile(QStringLiteral("CLIENTES.TXT"),
                                   "JOAO@3333-4444\r\n\"MARIA DA PENHA\"@5555-6666\r\n\r\nPEDRO@7777-8888");
    const repairs::Result r = repairs::importCustomers(dm->IBDatabase1(), path);
    EXPECT_TRUE(r.kept);
    EXPECT_EQ(r.changed, 3);
    EXPECT_EQ(r.message, QStringLiteral("Arquivo importado com sucesso. 3 cliente(s) importado(s)."));
    // The file carries only name and telephone, so the import fills in the CPF with zeros.
    EXPECT_EQ(committedCustomers(), (QStringList{QStringLiteral("JOAO|3333-4444|000.000.000-00"),
                                                 QStringLiteral("MARIA DA PENHA|5555-6666|000.000.000-00"),
                                                 QStringLiteral("PEDRO|7777-8888|000.000.000-00")}));
    // With its final line break the same file imports the same lines.
    const QString withBreak = writeFile(QStringLiteral("OUTRO.TXT"), "ANA@1\nBIA@2\n");
    EXPECT_EQ(repairs::importCustomers(dm->IBDatabase1(), withBreak).changed, 2);
    // The second import adds to the first: 3 customers and 2 more make 5.
    EXPECT_EQ(committedCustomers().size(), 5);
}

// The bad line is the second, after a good one. JOAO must not be stored either: an import keeps
// the whole file or nothing, so it can be repeated after the file is corrected without doubling
// customers.
TEST_F(AdminTools, AnImportStopsBeforeAnythingIsStoredOnABadLineOrAPathThatIsNoFile) {
    const QString bad = writeFile(QStringLiteral("RUIM.TXT"), "JOAO@3333\nSOZINHO\nPEDRO@4444\n");
    const repairs::Result r = repairs::importCustomers(dm->IBDatabase1(), bad);
    EXPECT_FALSE(r.kept);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("Erro ao importar arquivo.")));
    EXPECT_TRUE(r.message.contains(QStringLiteral("linha 2")));
    EXPECT_TRUE(committedCustomers().isEmpty());

    // A folder with a .TXT name exists as a path but can't be read as a file, so it needs its own
    // message. The path tried after it doesn't exist at all.
    QDir(folder.path()).mkdir(QStringLiteral("PASTA.TXT"));
    const repairs::Result folderResult = repairs::importCustomers(dm->IBDatabase1(), folder.filePath(QStringLiteral("PASTA.TXT")));
    EXPECT_FALSE(folderResult.kept);
    EXPECT_TRUE(folderResult.message.contains(QStringLiteral("não é um arquivo")));
    EXPECT_FALSE(repairs::importCustomers(dm->IBDatabase1(), folder.filePath(QStringLiteral("NADA.TXT"))).kept);
    EXPECT_TRUE(committedCustomers().isEmpty());
}

TEST_F(AdminTools, ReceiptTextsGiveTheirOrderNumbers) {
    struct Case {
        int code;
        const char* history;
        QVariant before, after;
    };
    // In the first text the number ends at the hyphen, so "1234- JOSE" gives 1234. The texts
    // without an order number must keep what the row had, whether that is 7 or null.
    const Case cases[] = {
        {1, "PEDIDO Nº 1234- JOSE DA SILVA", QVariant(), 1234},
        {2, "ESTORNO DO RECEBIMENTO DO PEDIDO Nº 98765", 5, 98765},   // a number already there is replaced
        {3, "ESTORNO CURTO", 7, 7},                                     // too short: left alone
        {4, "RECEBIMENTO AVULSO", QVariant(), QVariant()},
    };
    for (const Case& c : cases)
        exec({QStringLiteral("INSERT INTO LANCRE (CODIGO, HIST, PEDIDO) VALUES (%1, '%2', %3)")
                  .arg(c.code)
                  .arg(QString::fromUtf8(c.history))
                  .arg(c.before.isNull() ? QStringLiteral("NULL") : c.before.toString())});
    const repairs::Result r = repairs::receiptOrderNumbers(dm->IBDatabase1());
    EXPECT_TRUE(r.kept);
    // Rows 1 and 2 get a number; the other two aren't counted as changed.
    EXPECT_EQ(r.changed, 2);
    for (const Case& c : cases) {
        const QVariant got = committed(QStringLiteral("SELECT PEDIDO FROM LANCRE WHERE CODIGO = :C"), {{QStringLiteral("C"), c.code}});
        // Null is compared separately because a null also converts to 0, and the number check
        // alone would accept one for the other.
        EXPECT_EQ(got.isNull(), c.after.isNull()) << c.history;
        EXPECT_EQ(got.toInt(), c.after.toInt()) << c.history;
    }
}

// Of the two orders, one deadline is a date and the other is "30 DIAS", hence 1 changed and 1
// skipped. The quote has a readable date but is counted in neither.
TEST_F(AdminTools, DeliveryDatesAreReadFromTheDeadlinesThatAreDates) {
    exec({QStringLiteral("INSERT INTO MOVIMENTO (CODIGO, TIPO, PRENTREGA) VALUES (1, '2', '15/03/2024')"),
          QStringLiteral("INSERT INTO MOVIMENTO (CODIGO, TIPO, PRENTREGA) VALUES (2, '2', '30 DIAS')"),
          QStringLiteral("INSERT INTO MOVIMENTO (CODIGO, TIPO, PRENTREGA) VALUES (3, '1', '01/01/2024')")});
    const repairs::Result r = repairs::deliveryDates(dm->IBDatabase1());
    EXPECT_TRUE(r.kept);
    EXPECT_EQ(r.changed, 1);
    EXPECT_EQ(r.skipped, 1);
    EXPECT_TRUE(r.message.contains(QStringLiteral("1 prazo(s)")));
    auto date = [this](int code) {
        return committed(QStringLiteral("SELECT DT_ENTREGA FROM MOVIMENTO WHERE CODIGO = :C"), {{QStringLiteral("C"), code}});
    };
    // The text is read with the day first: 15/03/2024 is 15 March.
    EXPECT_EQ(date(1).toDate(), QDate(2024, 3, 15));
    EXPECT_TRUE(date(2).isNull());
    EXPECT_TRUE(date(3).isNull());   // a quote is no order
}

TEST_F(AdminTools, TheTickedCountersRiseToTheHighestKeysAndNeverGoBack) {
    // CONTATOS gets 41 before 7, so the highest key and not the last one inserted must win.
    // PRODUTOS starts at 50 with no products, and VENDAS and VENDAS1 start below their tables'
    // highest keys of 900 and 3000.
    exec({QStringLiteral("INSERT INTO CONTATOS (CODIGO) VALUES (41)"), QStringLiteral("INSERT INTO CONTATOS (CODIGO) VALUES (7)"),
          QStringLiteral("INSERT INTO AGENDA_I (CODIGO) VALUES (12)"), QStringLiteral("INSERT INTO MOVIMENTO (CODIGO) VALUES (900)"),
          QStringLiteral("INSERT INTO MOVIMENTO1 (I_VENDAS) VALUES (3000)"),
          QStringLiteral("INSERT INTO MARCAS (CODIGO, DESCRICAO) VALUES (5, 'A')"),
          QStringLiteral("UPDATE CODIFICADOR SET VENDAS = 77, VENDAS1 = 78, PRODUTOS = 50, MARCAS = 1")});
    TF_Codificacao w;
    activate(&w);
    EXPECT_EQ(w.counterBox(QStringLiteral("VENDAS"))->text(), QStringLiteral("77"));
    // This one tick governs both VENDAS and VENDAS1, so both must keep their values, 77 and 78, in
    // the first run.
    w.tick(QStringLiteral("Codificação do Arquivo de Vendas"))->setChecked(false);
    // A value typed over an unticked counter is written too.
    w.tick(QStringLiteral("Codificação do Arquivo de Marcas"))->setChecked(false);
    // The highest key in MARCAS is 5, so a stored 300 can only come from the box.
    replaceText(w.counterBox(QStringLiteral("MARCAS")), QStringLiteral("300"));
    click(w.runButton());

    EXPECT_EQ(counter(QStringLiteral("CONTATOS")), 41);
    EXPECT_EQ(counter(QStringLiteral("AGENDA")), 12);
    EXPECT_EQ(counter(QStringLiteral("PRODUTOS")), 50);   // above its (empty) table: numbers drawn stay drawn
    EXPECT_EQ(counter(QStringLiteral("CLIENTES")), 0);    // an empty table and no number drawn: the next is 1
    EXPECT_EQ(counter(QStringLiteral("VENDAS")), 77);    // unticked: unchanged
    EXPECT_EQ(counter(QStringLiteral("VENDAS1")), 78);
    EXPECT_EQ(counter(QStringLiteral("MARCAS")), 300);
    // The box shows the new value after the run, not the one loaded when the window opened.
    EXPECT_EQ(w.counterBox(QStringLiteral("CONTATOS"))->text(), QStringLiteral("41"));

    // Ticked again, the two counters rise from 77 to 900, the highest order key, and from 78 to
    // 3000, the highest item key.
    w.tick(QStringLiteral("Codificação do Arquivo de Vendas"))->setChecked(true);
    click(w.runButton());
    EXPECT_EQ(counter(QStringLiteral("VENDAS")), 900);
    EXPECT_EQ(counter(QStringLiteral("VENDAS1")), 3000);

    // A typed value that is no number writes nothing.
    replaceText(w.counterBox(QStringLiteral("CONTATOS")), QStringLiteral("4x"));
    // Unticked, so the typed text is what would be stored and has to be checked as a number.
    w.tick(QStringLiteral("Codificação do Arquivo de Contatos"))->setChecked(false);
    // The expected message is registered before the click that raises it, and verify then checks
    // that it came.
    scripted.messages().expectMessage(QStringLiteral("Valor inválido para CONTATOS: informe um número inteiro."));
    click(w.runButton());
    scripted.verify();
    EXPECT_EQ(counter(QStringLiteral("CONTATOS")), 41);
}

TEST_F(AdminTools, TheRemoteAliasIsStoredForTheUserTakenAndAFilledOneStaysWithAnEmptyBox) {
    exec({QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA, ALIAS_REMOTO) VALUES ('00001', 'ANA', 'x', 'S', NULL)"),
          QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA, ALIAS_REMOTO) VALUES ('00002', 'BIA', 'y', 'S', '2')")});
    TF_Remoto w;
    activate(&w);
    EXPECT_FALSE(w.saveButton()->isEnabled());   // nothing to store before a user is taken
    auto alias = [this](const char* code) {
        return committed(QStringLiteral("SELECT ALIAS_REMOTO FROM USUARIOS WHERE CODIGO = :C"),
                         {{QStringLiteral("C"), QString::fromLatin1(code)}});
    };
    struct Case {
        const char* code;
        const char* typed;
        const char* stored;
    };
    // The order matters: the first case needs the '2' that the third one overwrites. An empty box
    // keeps the filled alias of 00002, but gives 00001, whose alias is null, the value TMP_M.
    const Case cases[] = {{"00002", "", "2"}, {"00001", "", "TMP_M"}, {"00002", "REMOTO1", "REMOTO1"}};
    for (const Case& c : cases) {
        // Stops the test if the user isn't found, since the clicks below would then act on
        // whichever row is current.
        ASSERT_TRUE(w.users().locate(QStringLiteral("CODIGO"), QString::fromLatin1(c.code)));
        click(w.alterButton());
        w.aliasBox()->setText(QString::fromLatin1(c.typed));
        click(w.saveButton());
        EXPECT_EQ(alias(c.code).toString(), QString::fromLatin1(c.stored)) << c.code << " " << c.typed;
    }
}

TEST_F(AdminTools, TheRebuildOfLocalFilesSaysThereIsNothingToRebuild) {
    TFrmIndexa w;
    activate(&w);
    click(w.startButton());
    // The button stays disabled once the run has ended, so the rebuild can't be started a second
    // time from the same window.
    EXPECT_FALSE(w.startButton()->isEnabled());
    EXPECT_TRUE(w.resultLabel()->text().startsWith(QStringLiteral("Não há arquivos temporários locais a reconstruir")));
}
