// The mailing list as a user builds it: a register chosen, addressees added by hand and by their
// birthdays, rows removed, and the list printed as address labels and as a birthday list, read
// back from the database and from the page model.

#include "RegisterFixture.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ProgressGauge.h"
#include "registers/MailingList.h"
#include "registers/U_Mdireta1.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using registers::MailSource;

namespace {

// Drives TF_Mdireta1 with simulated mouse and keyboard input and compares its count label, grids
// and printed pages with the X_CARTA table. A typical test seeds register rows, activates the
// window, clicks a category button, which empties the user's list, fills the list through
// addByHand() or runBirthdays(), then checks it with committedList() or print(). The category has
// to be chosen first, because a later choice would discard the rows already gathered. Messages and
// the modal preview must be announced to the scripted helper before the click that brings them up.
class MailingList : public registerstest::RegisterFixture {
protected:
    // The logged user's list as committed, in name order: one map per row.
    QList<QVariantMap> committedList(int user = 1) {
        // A second connection sees nothing but committed rows, so a change the window left pending
        // in its own transaction would not pass for a saved one.
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, QStringLiteral("SELECT * FROM X_CARTA WHERE USUARIO = :U ORDER BY NOME"));
        st.bind(QStringLiteral("U"), user);
        st.openCursor();
        QList<QVariantMap> rows;
        while (st.fetch()) {
            rows << st.rowValues();
        }
        return rows;
    }
    // Inherits the name order of committedList(), so tests can compare against a sorted list
    // whatever the order of adding. It reads the default user 1.
    QStringList committedNames() {
        QStringList names;
        for (const QVariantMap& row : committedList())
            names << row.value(QStringLiteral("NOME")).toString();
        return names;
    }
    // An invalid QDate, as from QDate(), leaves CLI_DATA_NASC untouched in the row that person()
    // built. Tests pass it to get a customer without a birth date.
    int addCustomerBorn(const QString& name, const QString& cpf, const QDate& born) {
        QVariantMap row = registerstest::person(name, cpf);
        if (born.isValid())
            row.insert(QStringLiteral("CLI_DATA_NASC"), born);
        return addCustomer(row);
    }
    // A double-click on the row of the register's grid that holds the code.
    void addByHand(TF_Mdireta1& w, MailSource source, int code) {
        // The window's own query is moved, not a copy of it, since the click position below is
        // worked out from its current row.
        db::Query& rows = w.source(source);
        // A failed ASSERT leaves just this helper, not the calling test. The test then runs on
        // with the row missing, and its later checks fail as well.
        ASSERT_TRUE(rows.locate(registers::mailSourceColumns(source).code, code));
        ui::DbGrid* grid = w.sourceGrid(source);
        // The model index turns the current row into a rectangle in viewport coordinates, and the
        // click lands in the middle of its first column. It therefore has to follow locate(), and
        // the grid must be the visible one for the chosen register.
        doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(rows.currentRow(), 0)).center());
    }
    // A double-click on the list's row of that name.
    void removeByHand(TF_Mdireta1& w, const QString& name) {
        ASSERT_TRUE(w.tCarta().locate(QStringLiteral("NOME"), name));
        ui::DbGrid* grid = w.listGrid();
        doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(w.tCarta().currentRow(), 0)).center());
    }
    // An empty text gives replaceText() nothing to type over the old content, so the box is
    // cleared with a key press of its own. The cases with an empty first day depend on this.
    static void retype(QLineEdit* box, const QString& text) {
        replaceText(box, text);
        if (text.isEmpty())
            pressKey(box, Qt::Key_Backspace);   // the selected text goes
    }
    // All three boxes are rewritten on each call, so no value from an earlier run carries over
    // into the next one.
    void runBirthdays(TF_Mdireta1& w, const QString& from, const QString& to, const QString& month) {
        retype(w.fromDay(), from);
        retype(w.toDay(), to);
        retype(w.month(), month);
        click(w.processButton());
    }
    // Chooses the report by radio button, presses print and returns the document the preview was
    // showing. When shot is given, it also receives a picture of the preview dialog.
    report::Document print(TF_Mdireta1& w, bool labels, QImage* shot = nullptr) {
        (labels ? w.labelsButton() : w.listButton())->setChecked(true);
        report::Document doc;
        // The handler is registered before the click because the preview is modal: it runs while
        // click(w.printButton()) is still in progress. Capturing doc and shot by reference is
        // sound for that reason, as both outlive the click.
        scripted.modal().expect(QStringLiteral("ReportPreview"), [&](QDialog& d) {
            // The document is stored in the local variable while the dialog still exists, so it
            // can be returned after the preview has gone. The cast to a reference throws
            // std::bad_cast if the dialog is of another type.
            doc = dynamic_cast<report::PreviewDialog&>(d).document();
            if (shot) {
                d.resize(900, 1000);
                // Lets the resize and repaint take effect before the grab, otherwise the picture
                // could show the earlier layout.
                settle();
                *shot = d.grab().toImage();
            }
        });
        click(w.printButton());
        return doc;
    }
};

} // namespace

// Checks registers::birthdayRange() without a window or database. Days and months are compared as
// texts, so \"10\" to \"15\" gives 10 to 15, while \"15\" to \"10\" gives nobody, as no day text
// is both at or above \"15\" and at or below \"10\".
TEST(MailingListRules, BirthdaysAreTheDaysAndMonthWhoseTwoDigitTextsFallInTheRange) {
    struct Case {
        const char *from, *to, *month;
        // The expected range holds numbers, although the input is text: a first day of \"3\" is
        // expected as day 30, the first day text not below it.
        int fromDay, toDay, monthNumber;   // 0: nobody
    };
    const Case cases[] = {
        {"01", "31", "12", 1, 31, 12},
        {"", "31", "05", 1, 31, 5},     // an empty first day accepts every day
        {"10", "15", "06", 10, 15, 6},
        {"3", "31", "01", 30, 31, 1},   // "3" sorts before "30" and after "29"
        {"5", "31", "12", 0, 0, 0},     // every day text sorts below "5"
        {"01", "", "12", 0, 0, 0},      // an empty last day selects nobody
        {"01", "31", "", 0, 0, 0},      // and so does an empty month
        {"01", "31", "5", 0, 0, 0},     // a month is typed with two digits
        {"01", "31", "13", 0, 0, 0},
        {"15", "10", "06", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Adds the typed values to any failure message, for example \"3-31/01\", since all cases
        // share the same assertions.
        SCOPED_TRACE(std::string(c.from) + "-" + c.to + "/" + c.month);
        const auto range = registers::birthdayRange(QString::fromLatin1(c.from), QString::fromLatin1(c.to),
                                                    QString::fromLatin1(c.month));
        // A month number of 0 stands for an empty optional. The ASSERT also ends the whole test at
        // the first mismatch, so the range is read below just when one was expected.
        ASSERT_EQ(range.has_value(), c.monthNumber != 0);
        if (range) {
            EXPECT_EQ(range->fromDay, c.fromDay);
            EXPECT_EQ(range->toDay, c.toDay);
            EXPECT_EQ(range->month, c.monthNumber);
        }
    }
    // A registry number counts as filled with or without punctuation, and leading zeros do not
    // make it empty. Blanks, a lone \"0\" and a lone \"-\" count as empty in the loop after this
    // one.
    for (const char* filled : {"529.982.247-25", "000.000.001-91", "12345678000195"})
        EXPECT_TRUE(registers::hasRegistryNumber(QString::fromLatin1(filled))) << filled;
    for (const char* empty : {"", "   ", "0", "-"})
        EXPECT_FALSE(registers::hasRegistryNumber(QString::fromLatin1(empty))) << empty;
}

TEST_F(MailingList, EachRegisterFillsItsRowsItsOwnWayAndChoosingARegisterStartsTheListAgain) {
    const int customer = addCustomerBorn(QStringLiteral("ZELIA SEM CPF"), QString(), QDate());
    // The postal code is filled here on purpose: the expected list row still holds 00000-000,
    // which shows that it is ignored and not merely absent.
    addRow(QStringLiteral("ARQUITETO"), {{QStringLiteral("CODIGO"), 7}, {QStringLiteral("DESCRICAO"), QStringLiteral("ARQ")},
                                         {QStringLiteral("CEP"), QStringLiteral("13000-000")}, {QStringLiteral("UF"), QStringLiteral("SP")},
                                         {QStringLiteral("CELULAR"), QStringLiteral("9999-0000")},
                                         {QStringLiteral("EMAIL"), QStringLiteral("arq@x.com")}});
    // The supplier has an e-mail address, yet nine blanks are expected in the list, so the test
    // would notice if the address were copied.
    addRow(QStringLiteral("FORNECEDORES"), {{QStringLiteral("CODIGO"), 8}, {QStringLiteral("RAZAO"), QStringLiteral("FORN")},
                                            {QStringLiteral("EMAIL"), QStringLiteral("f@x.com")}});
    // The mobile is given so that the null expected for it in the list cannot come from an empty
    // source column.
    addRow(QStringLiteral("CONTATOS"), {{QStringLiteral("CODIGO"), 9}, {QStringLiteral("NOME"), QStringLiteral("CONT")},
                                        {QStringLiteral("CEP"), QStringLiteral("14000-000")},
                                        {QStringLiteral("CELULAR"), QStringLiteral("8888-0000")},
                                        {QStringLiteral("EMAIL"), QStringLiteral("c@x.com")}});
    struct Case {
        MailSource source;
        int code;
        QString name, postalCode;
        QVariant email, mobile, born;
    };
    // An invalid QVariant is null, converts to an empty text and to an invalid date, so one value
    // serves for every column expected to be null.
    const QVariant none;
    const Case cases[] = {
        // A customer without a birth date gets the zero date; one without a registry number may be added by hand.
        {MailSource::Customers, customer, QStringLiteral("ZELIA SEM CPF"), QStringLiteral("01001-000"), QString(),
         QString(), QDate(1899, 12, 30)},
        // An architect's postal code is never taken.
        {MailSource::Architects, 7, QStringLiteral("ARQ"), QStringLiteral("00000-000"), QStringLiteral("arq@x.com"),
         QStringLiteral("9999-0000"), QDate(1899, 12, 30)},
        {MailSource::Suppliers, 8, QStringLiteral("FORN"), QStringLiteral("00000-000"), QString(9, QLatin1Char(' ')),
         QString(5, QLatin1Char(' ')), none},
        // A contact's mobile and birth date are not written (an empty text is stored as null, too).
        {MailSource::Contacts, 9, QStringLiteral("CONT"), QStringLiteral("14000-000"), QStringLiteral("c@x.com"), none, none},
    };
    TF_Mdireta1 w;
    activate(&w);
    EXPECT_TRUE(w.listButton()->isChecked());
    // Before any category is chosen, none of the four grids may be showing.
    for (MailSource s : {MailSource::Customers, MailSource::Architects, MailSource::Suppliers, MailSource::Contacts})
        EXPECT_FALSE(w.sourceGrid(s)->isVisible());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The cases build on one another: the row added by the previous case is still in the list
        // at this point, and this click must remove it before the count is read.
        click(w.categoryButton(c.source));
        EXPECT_TRUE(w.sourceGrid(c.source)->isVisible());
        EXPECT_EQ(w.countLabel()->text(), QStringLiteral("0"));
        EXPECT_TRUE(committedList().isEmpty());   // the previous register's row went
        addByHand(w, c.source, c.code);
        EXPECT_EQ(w.countLabel()->text(), QStringLiteral("1"));
        const QList<QVariantMap> rows = committedList();
        ASSERT_EQ(rows.size(), 1);
        const QVariantMap& row = rows[0];
        EXPECT_EQ(row.value(QStringLiteral("CODCLI")).toString(), QString::number(c.code));
        EXPECT_EQ(row.value(QStringLiteral("NOME")).toString(), c.name);
        EXPECT_EQ(row.value(QStringLiteral("CEP")).toString(), c.postalCode);
        // Compared as texts, so a null column and an empty text are equal here. The nine blanks of
        // a supplier still differ from both.
        EXPECT_EQ(row.value(QStringLiteral("EMAIL")).toString(), c.email.toString());
        EXPECT_EQ(row.value(QStringLiteral("CELULAR")).toString(), c.mobile.toString());
        // Separates a missing date from the zero date: customers and architects without one hold
        // 30/12/1899, which is not null, while suppliers and contacts hold a real null.
        EXPECT_EQ(row.value(QStringLiteral("DTNAS")).isNull(), c.born.isNull());
        EXPECT_EQ(row.value(QStringLiteral("DTNAS")).toDate(), c.born.toDate());
        // The window's own query must agree with what the second connection read, so the grid has
        // been refreshed after the add.
        EXPECT_EQ(w.tCarta().recordCount(), 1);
    }
}

TEST_F(MailingList, ChoosingARegisterEmptiesOnlyTheUsersOwnListAndRemovingLowersTheCount) {
    // This row belongs to user 2, while the window works on the list of user 1. It is there to be
    // found again at the end of the test.
    addRow(QStringLiteral("X_CARTA"), {{QStringLiteral("COD"), 900}, {QStringLiteral("USUARIO"), 2},
                                       {QStringLiteral("NOME"), QStringLiteral("LISTA DE OUTRO")}});
    QList<int> codes;
    // Deliberately out of alphabetical order, so that the sorted names below come from the reading
    // and not from the order of adding.
    for (const char* name : {"CARLA", "ABEL", "BRUNO"})
        codes << addCustomerBorn(QString::fromLatin1(name), QStringLiteral("529.982.247-25"), QDate());
    TF_Mdireta1 w;
    activate(&w);
    click(w.categoryButton(MailSource::Customers));
    for (int code : codes)
        addByHand(w, MailSource::Customers, code);
    EXPECT_EQ(w.countLabel()->text(), QStringLiteral("3"));
    EXPECT_EQ(committedNames(), (QStringList{QStringLiteral("ABEL"), QStringLiteral("BRUNO"), QStringLiteral("CARLA")}));

    // Taking out the middle name shows that the row under the double-click is the one removed, not
    // the first or the last.
    removeByHand(w, QStringLiteral("BRUNO"));
    EXPECT_EQ(w.countLabel()->text(), QStringLiteral("2"));
    EXPECT_EQ(committedNames(), (QStringList{QStringLiteral("ABEL"), QStringLiteral("CARLA")}));

    // Clicking the category that is already chosen counts as a new choice, so the two remaining
    // rows are dropped too.
    click(w.categoryButton(MailSource::Customers));   // the same register again
    EXPECT_EQ(w.countLabel()->text(), QStringLiteral("0"));
    EXPECT_TRUE(committedList().isEmpty());
    EXPECT_EQ(committedList(2).size(), 1);   // another user's list is left alone
}

TEST_F(MailingList, ABirthdayMonthSelectsCustomersWithARegistryNumberAndArchitectsWithADate) {
    addCustomerBorn(QStringLiteral("DEZEMBRO"), QStringLiteral("529.982.247-25"), QDate(1980, 12, 5));
    // Born within the days asked for below, so the empty registry number is what keeps this
    // customer out. Adding by hand has no such condition.
    addCustomerBorn(QStringLiteral("DEZEMBRO SEM CPF"), QString(), QDate(1975, 12, 20));
    addCustomerBorn(QStringLiteral("NOVEMBRO"), QStringLiteral("111.444.777-35"), QDate(1980, 11, 5));
    addCustomerBorn(QStringLiteral("SEM DATA"), QStringLiteral("111.444.777-35"), QDate());
    // Sits just beyond the first run's last day of 30 and is picked up by the second run, from 31
    // to 31.
    addCustomerBorn(QStringLiteral("DIA 31"), QStringLiteral("111.444.777-35"), QDate(1990, 12, 31));
    addRow(QStringLiteral("ARQUITETO"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRICAO"), QStringLiteral("ARQ MARCO")},
                                         {QStringLiteral("DTNAS"), QDate(1970, 3, 12)}});
    addRow(QStringLiteral("ARQUITETO"), {{QStringLiteral("CODIGO"), 2}, {QStringLiteral("DESCRICAO"), QStringLiteral("ARQ SEM DATA")}});
    addRow(QStringLiteral("FORNECEDORES"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("RAZAO"), QStringLiteral("FORN")}});

    TF_Mdireta1 w;
    activate(&w);
    click(w.categoryButton(MailSource::Customers));
    runBirthdays(w, QStringLiteral("5"), QStringLiteral("31"), QStringLiteral("12"));
    EXPECT_TRUE(committedList().isEmpty());   // "5" sorts after every day text

    // Of the five customers, DEZEMBRO alone passes: one has no registry number, one was born in
    // November, one has no date, and day 31 lies above \"30\".
    runBirthdays(w, QStringLiteral("01"), QStringLiteral("30"), QStringLiteral("12"));
    ASSERT_EQ(committedNames(), QStringList{QStringLiteral("DEZEMBRO")});
    EXPECT_EQ(w.countLabel()->text(), QStringLiteral("1"));
    // The gauge has to end full even though most of the customers were passed over.
    EXPECT_EQ(w.gauge()->value(), w.gauge()->maximum());
    EXPECT_EQ(committedList()[0].value(QStringLiteral("DTNAS")).toDate(), QDate(1980, 12, 5));

    // A second run adds to the list.
    runBirthdays(w, QStringLiteral("31"), QStringLiteral("31"), QStringLiteral("12"));
    // DEZEMBRO, born on day 5, is outside the second range, so it can be here only because the
    // first run's row was kept.
    EXPECT_EQ(committedNames(), (QStringList{QStringLiteral("DEZEMBRO"), QStringLiteral("DIA 31")}));

    click(w.categoryButton(MailSource::Architects));
    // The empty first day lets day 12 through, and the architect without a birth date stays out.
    // No registry number was given for ARQ MARCO, and none is needed.
    runBirthdays(w, QString(), QStringLiteral("31"), QStringLiteral("03"));
    ASSERT_EQ(committedNames(), QStringList{QStringLiteral("ARQ MARCO")});
    EXPECT_EQ(committedList()[0].value(QStringLiteral("CEP")).toString(), QStringLiteral("00000-000"));

    // For these two registers a run over a full month leaves the list empty and the count at 0,
    // and no message is expected.
    for (MailSource s : {MailSource::Suppliers, MailSource::Contacts}) {
        click(w.categoryButton(s));
        runBirthdays(w, QStringLiteral("01"), QStringLiteral("31"), QStringLiteral("03"));
        EXPECT_TRUE(committedList().isEmpty());
        EXPECT_EQ(w.countLabel()->text(), QStringLiteral("0"));
    }
}

TEST_F(MailingList, AFailedCommitIsToldAndTheListShowsWhatIsKept) {
    // Arranges for the commit to fail once a row with such a name is in X_CARTA. The customer
    // FALHA NO COMMIT sets it off, while ABEL is saved as usual.
    failCommitsOfRowsNamedFalha(QStringLiteral("X_CARTA"), QStringLiteral("NOME"));
    const int good = addCustomerBorn(QStringLiteral("ABEL"), QStringLiteral("529.982.247-25"), QDate(1980, 12, 5));
    const int bad = addCustomerBorn(QStringLiteral("FALHA NO COMMIT"), QStringLiteral("111.444.777-35"), QDate(1980, 12, 6));
    TF_Mdireta1 w;
    activate(&w);
    click(w.categoryButton(MailSource::Customers));
    addByHand(w, MailSource::Customers, good);
    // Has to be announced before the double-click, because the message appears while the click is
    // being handled.
    scripted.messages().expectMessage(QStringLiteral("Houve erro na gravação!"));
    addByHand(w, MailSource::Customers, bad);
    // The failed row must not linger on the screen: both the label and the query go back to the
    // single row that was committed.
    EXPECT_EQ(w.countLabel()->text(), QStringLiteral("1"));
    EXPECT_EQ(w.tCarta().recordCount(), 1);

    // A birthday run that meets the failing row keeps none of its rows.
    scripted.messages().expectMessage(QStringLiteral("Houve erro na gravação!"));
    // Both customers fall between 01 and 31 of December, so the run handles ABEL as well as the
    // failing row. The one ABEL found afterwards is the row added by hand, so the run is kept or
    // dropped as a whole.
    runBirthdays(w, QStringLiteral("01"), QStringLiteral("31"), QStringLiteral("12"));
    EXPECT_EQ(committedNames(), QStringList{QStringLiteral("ABEL")});
    EXPECT_EQ(w.tCarta().recordCount(), 1);
    scripted.verify();
}

TEST_F(MailingList, TheLabelSheetPairsRowsTwoUpAtTheirPlacesAndKeepsLongTextsWholeOnTheLabel) {
    const QString longName = QStringLiteral("MARIA DA CONCEIÇÃO DE ALBUQUERQUE CAVALCANTI FERREIRA");   // 53 letters
    QVariantMap longOne = registerstest::person(longName, QStringLiteral("529.982.247-25"));
    // The street has 45 characters and its fortieth is the blank after KUBITSCHEK. Cutting at
    // forty therefore leaves that blank, which is why the expected label text has a space before
    // the comma.
    longOne.insert(QStringLiteral("CLI_ENDERECO"), QStringLiteral("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OL"));
    longOne.insert(QStringLiteral("CLI_BAIRRO"), QStringLiteral("JARDIM PAULISTANO DAS FLORES"));
    longOne.insert(QStringLiteral("CLI_CIDADE"), QStringLiteral("SÃO JOSÉ DOS CAMPOS DO NORTE"));
    longOne.insert(QStringLiteral("CLI_UF"), QStringLiteral("SP"));
    // The long name is added first but sorts last, after ABEL and BRUNO, which puts it alone on
    // the second band of labels.
    QList<int> codes{addCustomer(longOne)};
    for (const char* name : {"BRUNO", "ABEL"})
        codes << addCustomerBorn(QString::fromLatin1(name), QStringLiteral("529.982.247-25"), QDate());

    TF_Mdireta1 w;
    activate(&w);
    click(w.categoryButton(MailSource::Customers));
    for (int code : codes)
        addByHand(w, MailSource::Customers, code);
    const report::Document doc = print(w, true);
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& page = doc.pages[0];
    EXPECT_NEAR(page.size.width(), 215.9, 0.01);   // US Letter
    EXPECT_NEAR(page.size.height(), 279.4, 0.01);

    // Rows in name order: ABEL and BRUNO on the first band, the long one alone on the second.
    const auto leftNames = page.findAll(QStringLiteral("QRNome1"));
    const auto rightNames = page.findAll(QStringLiteral("QRNome2"));
    // Fatal checks, because the elements are indexed right after them and a shorter vector would
    // be read past its end.
    ASSERT_EQ(leftNames.size(), 2u);
    ASSERT_EQ(rightNames.size(), 1u);
    EXPECT_EQ(leftNames[0]->text(), QStringLiteral("ABEL"));
    EXPECT_EQ(rightNames[0]->text(), QStringLiteral("BRUNO"));
    // The name is cut to forty characters as well, so the 53 letters end in \"CAVALC\".
    EXPECT_EQ(leftNames[1]->text(), longName.left(40));
    EXPECT_EQ(page.findAll(QStringLiteral("QREndereco2")).size(), 1u);   // the blank right label prints nothing

    // Places in millimetres on the paper: margins left 1.0 and top 12.0, bands 25.66 high.
    struct Place {
        // The item name and the index together pick one printed element: index 1 is the same field
        // on the second band. For QRNome1 there, the top is 12.0 + 25.66 + 4.50 = 42.16 mm.
        const char* item;
        size_t index;
        double left, top, width;
    };
    const Place places[] = {
        {"QRNome1", 0, 1.0 + 5.82, 12.0 + 4.50, 71.17},       {"QREndereco1", 0, 1.0 + 5.82, 12.0 + 10.05, 71.17},
        {"QRCidade1", 0, 1.0 + 5.82, 12.0 + 15.08, 71.17},    {"QRNome2", 0, 1.0 + 113.77, 12.0 + 4.76, 78.05},
        {"QREndereco2", 0, 1.0 + 113.77, 12.0 + 10.32, 78.05}, {"QRCidade2", 0, 1.0 + 113.77, 12.0 + 15.35, 78.05},
        {"QRNome1", 1, 1.0 + 5.82, 12.0 + 25.66 + 4.50, 71.17}, {"QRCidade1", 1, 1.0 + 5.82, 12.0 + 25.66 + 15.08, 71.17},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(std::string(p.item) + " " + std::to_string(p.index));
        const auto found = page.findAll(QString::fromLatin1(p.item));
        // Guards the index before the element is dereferenced on the next line.
        ASSERT_GT(found.size(), p.index);
        const report::Element& e = *found[p.index];
        EXPECT_NEAR(e.rect.left(), p.left, 0.01);
        EXPECT_NEAR(e.rect.top(), p.top, 0.01);
        // Left and top must match exactly within the tolerance, but the right edge is just a
        // limit, since a short text may take less than the full width. For the left label the
        // limit is 6.82 + 71.17 = 77.99 mm.
        EXPECT_LE(e.rect.right(), p.left + p.width + 0.01);   // never past the label
    }

    // The long address line prints whole in its place on the label, smaller, not carried over it.
    const report::Element& street = *page.findAll(QStringLiteral("QREndereco1"))[1];
    // The street was cut to the list's forty characters when it was written.
    EXPECT_EQ(street.text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
              QStringLiteral("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK , - JARDIM PAULISTANO DAS FLORES"));
    // Together with the smaller font and the unchanged width checked next, this shows how the text
    // is made to fit: it is reduced, neither clipped nor widened.
    EXPECT_FALSE(street.clip);
    EXPECT_LT(street.font.pointSizeF(), 8);
    EXPECT_NEAR(street.rect.width(), 71.17, 0.01);
    const report::Element& city = *page.findAll(QStringLiteral("QRCidade1"))[1];
    // The city line joins postal code, city and state. The postal code is the one that person()
    // supplies, since the test does not set it.
    EXPECT_EQ(city.text(), QStringLiteral("01001-000 - SÃO JOSÉ DOS CAMPOS DO NORTE SP"));
    EXPECT_LE(city.rect.right(), 1.0 + 5.82 + 71.17 + 0.01);
}

TEST_F(MailingList, TwentyOneLabelsFillASheetOfTenRowsAndBeginASecond) {
    QList<int> codes;
    // The number is padded to two digits so that name order equals number order. Without the
    // padding, \"CLIENTE 10\" would sort before \"CLIENTE 2\".
    for (int i = 1; i <= 21; ++i)
        codes << addCustomerBorn(QStringLiteral("CLIENTE %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("529.982.247-25"),
                                 QDate());
    TF_Mdireta1 w;
    activate(&w);
    click(w.categoryButton(MailSource::Customers));
    for (int code : codes)
        addByHand(w, MailSource::Customers, code);
    const report::Document doc = print(w, true);
    // Two labels on each of ten bands make 20 to a sheet. Ten bands of 25.66 mm below the 12 mm
    // margin end at 268.6 mm, and an eleventh would end at 294.26, beyond the 279.4 mm of the
    // paper.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].findAll(QStringLiteral("QRNome1")).size(), 10u);
    EXPECT_EQ(doc.pages[0].findAll(QStringLiteral("QRNome2")).size(), 10u);
    // Labels run across before they run down, so even numbers stand on the right and the last
    // right label of the sheet is number 20.
    EXPECT_EQ(doc.pages[0].findAll(QStringLiteral("QRNome2")).back()->text(), QStringLiteral("CLIENTE 20"));
    ASSERT_EQ(doc.pages[1].findAll(QStringLiteral("QRNome1")).size(), 1u);
    EXPECT_EQ(doc.pages[1].findAll(QStringLiteral("QRNome1"))[0]->text(), QStringLiteral("CLIENTE 21"));
    // The twenty-first row has no partner, and its empty right half yields no element at all.
    EXPECT_TRUE(doc.pages[1].findAll(QStringLiteral("QRNome2")).empty());
}

TEST_F(MailingList, TheBirthdayListShowsPhonesDatesAndTheAddressLine) {
    const int born = addCustomerBorn(QStringLiteral("ABEL"), QStringLiteral("529.982.247-25"), QDate(1980, 12, 5));
    const int unknown = addCustomerBorn(QStringLiteral("BRUNO"), QStringLiteral("529.982.247-25"), QDate());
    TF_Mdireta1 w;
    activate(&w);
    click(w.categoryButton(MailSource::Customers));
    addByHand(w, MailSource::Customers, born);
    addByHand(w, MailSource::Customers, unknown);
    const report::Document doc = print(w, false);
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& page = doc.pages[0];
    EXPECT_NEAR(page.size.width(), 215.9, 0.01);
    // The headings hold accented letters, so they are decoded as UTF-8. Latin-1 would turn each of
    // them into two wrong characters.
    for (const char* head : {"Relação de Aniversariantes", "Nome/Endereço", "Fone", "Celular", "Data Nasc."})
        EXPECT_TRUE(page.containsText(QString::fromUtf8(head))) << head;
    const auto dates = page.findAll(QStringLiteral("QRDtnas"));
    // Rows come in name order, so index 0 is ABEL and index 1 is BRUNO in the checks that follow.
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_EQ(dates[0]->text(), QStringLiteral("05/12/1980"));
    EXPECT_EQ(dates[1]->text(), QStringLiteral("30/12/1899"));   // added by hand without a birth date
    EXPECT_EQ(page.findAll(QStringLiteral("QREndereco"))[0]->text(),
              QStringLiteral("Rua das Pedras, 10, Bairro:   - Cidade: -"));
    // The list keeps twelve characters of a telephone.
    EXPECT_EQ(page.findAll(QStringLiteral("QRFone"))[0]->text(), QStringLiteral("(11) 3333-44"));
    EXPECT_TRUE(page.containsText(QStringLiteral("Email:")));
}

TEST_F(MailingList, Screenshots) {
    // Writes pictures for a person to look at and compares nothing with a stored image. Without
    // the variable the test counts as skipped, not as passed.
    const QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    const struct {
        const char *name, *street, *district, *city, *postalCode;
    } people[] = {
        {"Ana Beatriz Moreira", "Rua das Acácias, 120", "Jardim América", "Cachoeiro de Itapemirim", "29300-100"},
        {"Bruno Carvalho Lima", "Av. Beira Rio, 455", "Centro", "Vitória", "29010-200"},
        {"Carla Mendes Duarte", "Rua São Pedro, 18", "Vila Nova", "Vila Velha", "29100-300"},
        {"Daniel Souza Prado", "Travessa do Mármore, 7", "Aeroporto", "Cachoeiro de Itapemirim", "29300-400"},
        {"Eduarda Reis Fonseca", "Rua Coronel Borges, 1500", "Independência", "Cariacica", "29140-500"},
    };
    QList<int> codes;
    for (const auto& p : people) {
        QVariantMap row = registerstest::person(QString::fromUtf8(p.name), QStringLiteral("529.982.247-25"));
        // Inserting a whole map replaces the values of keys that person() already set, such as the
        // postal code, and adds the others.
        row.insert({{QStringLiteral("CLI_ENDERECO"), QString::fromUtf8(p.street)},
                    {QStringLiteral("CLI_BAIRRO"), QString::fromUtf8(p.district)},
                    {QStringLiteral("CLI_CIDADE"), QString::fromUtf8(p.city)},
                    {QStringLiteral("CLI_UF"), QStringLiteral("ES")},
                    {QStringLiteral("CLI_CEP"), QString::fromLatin1(p.postalCode)}});
        codes << addCustomer(row);
    }
    TF_Mdireta1 w;
    activate(&w);
    click(w.categoryButton(MailSource::Customers));
    for (int code : codes)
        addByHand(w, MailSource::Customers, code);
    // Lets pending painting finish, so the picture shows the list with all five rows.
    settle();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/mailing-list.png")));
    QImage preview;
    // Passing the image makes print() photograph the preview dialog as well. The returned document
    // is not needed here.
    print(w, true, &preview);
    EXPECT_TRUE(preview.save(dir + QStringLiteral("/mailing-labels-preview.png")));
}
