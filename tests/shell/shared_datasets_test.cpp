// The data module's shared datasets: what they read, the key each gives a new row, and that every
// post is committed at once.

#include "DataModuleFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "shell/KeyCounters.h"

#include "support/QStringPrinter.h"

#include <functional>

using testsupport::DataModuleTest;

// Adds nothing to its base; it gives these tests a suite name of their own, while dm, t and
// committed() come from DataModuleTest.
class SharedDatasets : public DataModuleTest {};

TEST_F(SharedDatasets, NewRowsTakeTheirKeysByTheDatasetsRuleAndEditedRowsKeepThem) {
    // A generator hands out the value after its current one, so 700 leads to key 701 for qrPagar
    // and 50 to 51 for qrChequePre in the cases below.
    t.exec(QStringLiteral("SET GENERATOR GEN_CONTASP_ID TO 700"));
    t.exec(QStringLiteral("SET GENERATOR GEN_PRED_ID TO 50"));
    // Tables once numbered by the highest key plus one, whose generators lag behind.
    t.exec(QStringLiteral("INSERT INTO FORNECEDORES (CODIGO, RAZAO) VALUES (40, 'Antiga')"));
    t.exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI) VALUES (9, 'Boleto')"));
    t.exec(QStringLiteral("INSERT INTO TABDES (CODIGO, DESCRI, PLCON) VALUES (3, 'Aluguel', '5010')"));
    // Two datasets in the cases add to this one table. Highest plus one gives 6 to qrCentroCusto
    // and then 7 to qrCentroCustoConta, so the order of those two cases matters.
    t.exec(QStringLiteral("INSERT INTO CENTROCUSTO (CCUCODIGO, CCUDESCRICAO, CCUNIVEL) VALUES (5, 'Loja', 1)"));
    // Highest plus one would give the next CONTASP row key 2; the 701 expected below shows that
    // this table follows its generator instead.
    t.exec(QStringLiteral("INSERT INTO CONTASP (CODIGO, PC) VALUES (1, 'N')"));

    // One dataset with the table and key column to look in. The fill may be empty, for a row that
    // needs no value from the test, so it is tested before each call.
    struct Case {
        const char* name;
        db::Query* query;
        const char* table;
        const char* key;
        std::function<void(db::Query&)> fill;
        qint64 expected;
    };
    // Builds a fill that sets one field. The lambda copies the pointer, not the text, so the field
    // name must outlive it; the string literals passed below do.
    auto set = [](const char* field, QVariant value) {
        return [field, value](db::Query& q) { q.fieldByName(QString::fromLatin1(field)).setValue(value); };
    };
    const QDate today = QDate::currentDate();
    const Case cases[] = {
        {"qrPagar", dm->qrPagar, "CONTASP", "CODIGO", set("PC", QStringLiteral("N")), 701},
        {"qrChequePre", dm->qrChequePre, "PRED", "CODIGO", {}, 51},
        {"qrFornecedor", dm->qrFornecedor, "FORNECEDORES", "CODIGO", set("RAZAO", QStringLiteral("Nova")), 41},
        {"qrFormaPgto", dm->qrFormaPgto, "TABDESH", "CODIGO", set("DESCRI", QStringLiteral("Pix")), 10},
        {"qrPlanoContas", dm->qrPlanoContas, "TABDES", "CODIGO", set("DESCRI", QStringLiteral("Luz")), 4},
        {"qrCentroCusto", dm->qrCentroCusto, "CENTROCUSTO", "CCUCODIGO", set("CCUNIVEL", 1), 6},
        {"qrCentroCustoConta", dm->qrCentroCustoConta, "CENTROCUSTO", "CCUCODIGO", set("CCUNIVEL", 0), 7},
        {"qrPagarCentroCusto", dm->qrPagarCentroCusto, "PAGARCENTROCUSTO", "PCCCODIGO",
         [](db::Query& q) {
             // The row links the account and the cost centre inserted above, and as the first of
             // its table it is expected to get key 1.
             q.fieldByName(QStringLiteral("PAGCODIGO")).setValue(1);
             q.fieldByName(QStringLiteral("CCUCODIGO")).setValue(5);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::Query& q = *c.query;
        // All four parameters are set on each dataset, whichever of them its SQL names, so that
        // one loop body can open them all. The patterns and dates are wide, to keep a filter from
        // getting in the way.
        q.setParam(QStringLiteral("xRazao"), QStringLiteral("%"));
        q.setParam(QStringLiteral("xDescricao"), QStringLiteral("%"));
        q.setParam(QStringLiteral("xDataIni"), QDate(2000, 1, 1));
        q.setParam(QStringLiteral("xDataFim"), QDate(2100, 1, 1));
        q.open();
        q.append();
        q.fieldByName(QString::fromLatin1(c.key)).setValue(99999);   // a key typed in is replaced
        // Calling an empty std::function throws, and the qrChequePre case has none.
        if (c.fill)
            c.fill(q);
        q.post();
        // After the post the row is still the current one and must already show the drawn key in
        // place of 99999.
        EXPECT_EQ(q.fieldByName(QString::fromLatin1(c.key)).asInteger(), c.expected);
        // Table and column names cannot be SQL parameters, so they are put into the text; the key
        // itself stays the parameter K.
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :K").arg(QString::fromLatin1(c.table),
                                                                                         QString::fromLatin1(c.key));
        // Nothing in this loop commits, so finding the row here depends on the post having done
        // it.
        EXPECT_EQ(committed(count, {{QStringLiteral("K"), c.expected}}).toInt(), 1);

        // The same row is edited and posted again. A rule that drew a key on every post would turn
        // 701 into 702 here.
        q.edit();
        if (c.fill)
            c.fill(q);
        q.post();
        EXPECT_EQ(q.fieldByName(QString::fromLatin1(c.key)).asInteger(), c.expected);
        q.close();
    }
    // The test never fills DTCAD, so the date found on the new supplier 41 was supplied when the
    // row was posted.
    EXPECT_EQ(committed(QStringLiteral("SELECT DTCAD FROM FORNECEDORES WHERE CODIGO = 41")).toDate(), today);
    // The generator moved past the old codes: the older supplier window's draws follow on.
    EXPECT_EQ(committed(QStringLiteral("SELECT GEN_ID(GEN_FORNECEDORES_ID, 0) FROM RDB$DATABASE")).toInt(), 41);
}

// Money moves only through the cash posting, which writes a balance with its cash rows: the shared
// datasets of the cash book, its debits and the accounts read, and refuse a row written past it.
TEST_F(SharedDatasets, TheCashBookItsDebitsAndTheAccountsAreReadOnly) {
    // Each of the three tables gets a row, so that edit and remove have something to act on and a
    // refusal cannot come from an empty dataset.
    t.exec(QStringLiteral("INSERT INTO CONTAS (CONTA, DESCRI, SALDO) VALUES ('001', 'Caixa', 100)"));
    t.exec(QStringLiteral("INSERT INTO CAIXA (CODIGO, CONTA, CREDI, HIST) VALUES (1, '001', 100, 'x')"));
    t.exec(QStringLiteral("INSERT INTO LANDEB (CODIGO, CONTA, DEBIT, HIST) VALUES (1, '001', 0, 'x')"));
    for (db::Query* q : {dm->qrCaixa, dm->qrLanDeb, dm->qrContas}) {
        SCOPED_TRACE(q->objectName().toStdString());
        // Closed first, so that opening it again runs the query with the new parameter.
        q->close();
        q->setParam(QStringLiteral("xCodigo"), 1);
        q->open();
        // Fatal on purpose: without a current row the exceptions below would not show that the
        // dataset is read-only.
        ASSERT_FALSE(q->isEmpty());
        EXPECT_THROW(q->append(), db::Error);
        EXPECT_THROW(q->edit(), db::Error);
        EXPECT_THROW(q->remove(), db::Error);
        q->close();
    }
    // The exceptions alone do not prove that nothing was written, so the row count and the balance
    // are compared with what was inserted.
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM CAIXA")).toInt(), 1);
    EXPECT_EQ(committed(QStringLiteral("SELECT SALDO FROM CONTAS")).toDouble(), 100);
}

TEST_F(SharedDatasets, TheSupplierListMatchesTheLegalNameInNameOrderWithTheCaptionsOfItsGrids) {
    t.exec(QStringLiteral("INSERT INTO FORNECEDORES (CODIGO, RAZAO) VALUES (1, 'Marmoraria Sul')"));
    t.exec(QStringLiteral("INSERT INTO FORNECEDORES (CODIGO, RAZAO) VALUES (2, 'Granitos Norte')"));
    // This trade name contains "Norte" while the legal name does not, so a search that also looked
    // in FANTAZIA would wrongly return a second supplier.
    t.exec(QStringLiteral("INSERT INTO FORNECEDORES (CODIGO, RAZAO, FANTAZIA) VALUES (3, 'Areias', 'Norte Areias')"));
    db::Query& q = *dm->qrFornecedor;
    // Reopens the dataset with another pattern and collects the legal names in the order the query
    // returns them. It leaves the dataset open, and the label checks further down use it in that
    // state.
    auto names = [&q](const QString& pattern) {
        q.close();
        q.setParam(QStringLiteral("xRazao"), pattern);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QStringLiteral("RAZAO")).asString();
        return out;
    };
    // The name order is the reverse of the insertion order (codes 3, 2, 1), so rows returned in
    // key order would fail.
    EXPECT_EQ(names(QStringLiteral("%")),
              (QStringList{QStringLiteral("Areias"), QStringLiteral("Granitos Norte"), QStringLiteral("Marmoraria Sul")}));
    EXPECT_EQ(names(QStringLiteral("%Norte%")), QStringList{QStringLiteral("Granitos Norte")});   // the legal name only
    EXPECT_EQ(q.fieldByName(QStringLiteral("FORPIX")).displayLabel(), QStringLiteral("PIX"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("FORNASCIMENTO")).displayLabel(), QStringLiteral("Nascimento"));
    // This test opens neither this dataset nor qrPagar; their labels and formats have to be there
    // before any query runs.
    EXPECT_EQ(dm->qrPagarCentroCusto->fieldByName(QStringLiteral("PAGCODIGO")).displayLabel(),
              QStringLiteral("Cód. Contas Pagar"));
    EXPECT_EQ(dm->qrPagar->fieldByName(QStringLiteral("DEBIT")).displayFormat(), QStringLiteral("#0.00"));
}

TEST_F(SharedDatasets, TheLinesTheWindowsReplaceAreWhereTheyExpectThem) {
    // Positions count from 0, so with 11 lines the order clause at 10 is the last. A line added to
    // or taken from the SQL would shift the positions that the windows write to.
    EXPECT_EQ(dm->qrPagar->sql().size(), 11);
    EXPECT_EQ(dm->qrPagar->sql().at(10), QStringLiteral("order by dtlan"));
    // An empty line kept as a slot: a window can put a condition there without moving the lines
    // after it.
    EXPECT_EQ(dm->qrCentroCusto->sql().at(3), QString());
    EXPECT_EQ(dm->qrCentroCusto->sql().at(5), QStringLiteral("order by ccuNivel, ccuDescricao"));
    // A cost-centre search as the window runs it: a level in line 3, the order in line 5.
    t.exec(QStringLiteral("INSERT INTO CENTROCUSTO (CCUCODIGO, CCUDESCRICAO, CCUNIVEL) VALUES (1, 'Obra', 2)"));
    t.exec(QStringLiteral("INSERT INTO CENTROCUSTO (CCUCODIGO, CCUDESCRICAO, CCUNIVEL) VALUES (2, 'Loja', 1)"));
    t.exec(QStringLiteral("INSERT INTO CENTROCUSTO (CCUCODIGO, CCUDESCRICAO, CCUNIVEL) VALUES (3, 'Conta', 0)"));
    db::Query& q = *dm->qrCentroCusto;
    // Fills the slot with a condition. Of the three rows only "Obra" has level 2, so one row is
    // expected.
    q.sql()[3] = QStringLiteral("  and ccuNivel = 2");
    q.setParam(QStringLiteral("xDescricao"), QStringLiteral("%"));
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CCUDESCRICAO")).asString(), QStringLiteral("Obra"));
    q.close();
    // Emptying the slot brings back the dataset's own filter, which keeps levels 1 and 2 and drops
    // "Conta" at level 0. The dataset is closed before its text changes, and fetchAll makes the
    // count cover the whole result.
    q.sql()[3] = QString();
    q.open();
    q.fetchAll();
    EXPECT_EQ(q.recordCount(), 2);   // level 0 is an account, not a cost centre
}

TEST_F(SharedDatasets, ARefusedFailedOrCancelledNewRowLeavesNoKeyLockForOtherWorkstations) {
    // The constraint gives the test a post that fails late: level 500 satisfies the required-field
    // check, so a key is drawn before the table refuses the row.
    t.exec(QStringLiteral("ALTER TABLE CENTROCUSTO ADD CONSTRAINT CK_NIVEL CHECK (CCUNIVEL < 100)"));
    auto other = t.attachAnother();
    // Another workstation draws the keys of the same (empty) table and the order contract number,
    // which share the counter row the first draw locks.
    auto othersCanDraw = [&] {
        db::Transaction theirs(*other);
        const shell::LockRetry once{1, 1};
        // Highest plus one: 1 while the table is empty, 2 once the row with key 1 is committed.
        const qint64 key = shell::highestPlusOne(theirs, QStringLiteral("CENTROCUSTO"), QStringLiteral("CCUCODIGO"), once);
        shell::advanceCounter(theirs, QStringLiteral("VENDAS"), once);
        // Undoes both draws and frees the counter rows, so that calling the helper again returns
        // the same key and the dataset under test can draw next.
        theirs.rollback();
        return key;
    };

    db::Query& q = *dm->qrCentroCusto;
    q.setParam(QStringLiteral("xDescricao"), QStringLiteral("%"));
    q.open();
    q.append();
    q.fieldByName(QStringLiteral("CCUDESCRICAO")).setAsString(QStringLiteral("Fábrica"));
    EXPECT_THROW(q.post(), db::Error);   // the level is required: refused before any key is drawn
    EXPECT_EQ(othersCanDraw(), 1);

    // The refused row is still being inserted, so its missing field can be filled in and the same
    // row posted again.
    q.fieldByName(QStringLiteral("CCUNIVEL")).setAsInteger(500);   // refused by the table after the draw
    EXPECT_THROW(q.post(), db::Error);
    // Checked before the cancel: the failed post itself must have let go of the counter, since a
    // user may leave the rejected row on the screen for a long time.
    EXPECT_EQ(othersCanDraw(), 1);
    q.cancel();
    EXPECT_EQ(othersCanDraw(), 1);

    q.append();
    q.fieldByName(QStringLiteral("CCUDESCRICAO")).setAsString(QStringLiteral("Fábrica"));
    q.fieldByName(QStringLiteral("CCUNIVEL")).setAsInteger(1);
    q.post();
    // The refused attempts used up no number, so the first row that is stored gets key 1.
    EXPECT_EQ(q.fieldByName(QStringLiteral("CCUCODIGO")).asInteger(), 1);
    EXPECT_EQ(othersCanDraw(), 2);
}

TEST_F(SharedDatasets, CashAndChequesOpenFilteredNotWhole) {
    for (int i = 1; i <= 3; ++i)
        t.exec(QStringLiteral("INSERT INTO CAIXA (CODIGO, HIST) VALUES (%1, 'x')").arg(i));
    db::Query& caixa = *dm->qrCaixa;
    caixa.close();
    // A comparison with NULL is never true in SQL, so this parameter selects no row although the
    // table holds three.
    caixa.setParam(QStringLiteral("xCodigo"), QVariant());
    caixa.open();
    EXPECT_TRUE(caixa.isEmpty());   // ready for new rows without reading the table
    caixa.close();
    caixa.setParam(QStringLiteral("xCodigo"), 2);
    caixa.open();
    caixa.fetchAll();
    EXPECT_EQ(caixa.recordCount(), 1);
    EXPECT_EQ(caixa.fieldByName(QStringLiteral("CODIGO")).asInteger(), 2);
    caixa.close();

    // The cheques still held that fall due in the period, by due date.
    struct Cheque { int codigo; QDate due; const char* bx; };
    // Cheque 3 drops out because its BX is set and cheque 4 because it falls due in April. The
    // other two come back by due date: 2 (5 March) before 1 (20 March).
    const Cheque cheques[] = {{1, QDate(2026, 3, 20), nullptr}, {2, QDate(2026, 3, 5), nullptr},
                              {3, QDate(2026, 3, 10), "S"},      {4, QDate(2026, 4, 2), nullptr}};
    for (const Cheque& c : cheques)
        t.exec(QStringLiteral("INSERT INTO CHEQUES (CODIGO, DTVEN, BX) VALUES (%1, '%2', %3)")
                   .arg(c.codigo)
                   .arg(c.due.toString(QStringLiteral("yyyy-MM-dd")))
                   .arg(c.bx ? QStringLiteral("'%1'").arg(QString::fromLatin1(c.bx)) : QStringLiteral("NULL")));
    db::Query& q = *dm->qrCheques;
    q.close();
    q.setParam(QStringLiteral("xDataIni"), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    // The period ends at 23:59 of its last day, so that a due date on the 31st falls inside it
    // whatever its time up to then.
    q.setParam(QStringLiteral("xDataFim"), QDateTime(QDate(2026, 3, 31), QTime(23, 59)));
    q.open();
    QList<int> codes;
    for (q.first(); !q.eof(); q.next())
        codes << static_cast<int>(q.fieldByName(QStringLiteral("CODIGO")).asInteger());
    EXPECT_EQ(codes, (QList<int>{2, 1}));
    q.close();
}
