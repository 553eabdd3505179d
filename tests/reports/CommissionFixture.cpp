/*
 * Prepares a database with the data commission tests need and gives them short calls to act on it
 * and read the results. The constructor stores the order parties and an account; postOrder then
 * creates instalments for those parties, and receive pays one of them through the real posting
 * code. Balances are read back by SQL, while printed reports are caught as a document whose item
 * texts column and single pick out. An order must be posted before receive can find its
 * instalment.
 */
#include "CommissionFixture.h"

#include "receivables/Instalment.h"
#include "receivables/ReceiptPosting.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Preview.h"
#include "shell/PasswordHash.h"
#include "support/FirstValue.h"

#include <QDialog>

namespace commissionstest {

CommissionFixture::CommissionFixture() {
    setCompanyName();
    const receivablestest::OrderParties parties = receivablestest::addOrderParties(t.db());
    // The whole set is kept because postOrder passes it on; the three separate codes are copies
    // for tests to use.
    parties_ = parties;
    customer = parties.customer;
    seller = parties.seller;
    architect = parties.architect;
    addRegisterRow(QStringLiteral("TABDES"), {{QStringLiteral("DESCRI"), QStringLiteral("COMISSOES")},
                                              {QStringLiteral("PLCON"), QStringLiteral("3050")}},
                   QStringLiteral("CODIGO"));
    // receive books its receipts to this same account code, so the two must change together.
    addAccount(QStringLiteral("101"), 1000.0);
}

void CommissionFixture::setCompanyName() {
    t.exec(QStringLiteral("UPDATE EMPRESA SET NOME = 'MARMORARIA MODELO'"));
}

int CommissionFixture::postOrder(const QList<QPair<QDate, double>>& instalments, const QDate& orderDate) {
    return receivablestest::postOrderWithInstalments(t.db(), parties_, instalments, orderDate).codigo;
}

// The order and due date together pick the instalment, so an order's due dates should differ: only
// the first matching row is read. No match fails the test.
void CommissionFixture::receive(int order, const QDate& due, const QDate& day, double amount) {
    receivables::Instalment shown;
    {
        db::Transaction tr(t.db());
        db::Statement st(tr, QStringLiteral("select %1 from CONTASR where C_VENDA = :V and DTVEN = :D")
                                 .arg(receivables::instalmentColumns()));
        st.bind(QStringLiteral("V"), order);
        st.bind(QStringLiteral("D"), due);
        st.openCursor();
        EXPECT_TRUE(st.fetch());
        shown = receivables::instalmentFrom(st);
        st.closeCursor();
        tr.commit();
    }
    receivables::ReceiptEntry entry;
    entry.date = day;
    // The entry carries date and amount both as values and as text, and the two must agree: 150.5
    // becomes 150.50.
    entry.dateText = day.toString(QStringLiteral("dd/MM/yyyy"));
    entry.amount = amount;
    entry.amountText = QString::number(amount, 'f', 2);
    entry.conta = QStringLiteral("101");
    receivables::ReceiptPosting(t.db()).receive(shown, entry);
}

// Rows with TIPO 0 are subtracted and the others added, so 30 of another type and 10 of type 0
// give 20. The limit is strict: a row dated on the day itself is left out. Reading over a second
// connection shows what was committed.
double CommissionFixture::ledgerBalance(const QString& table, const QString& person, const QString& basis,
                                        const QDate& before) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    // Table and column names cannot be bound as parameters, so they are put into the text;
    // coalesce turns the null sum of no rows into 0.
    db::Statement st(tr, QStringLiteral("select coalesce(sum(case when TIPO = '0' then -COMISSAO_ARQ else COMISSAO_ARQ end), 0) "
                                        "from %1 where CODVEN = :C and %2 < :B")
                             .arg(table, basis));
    st.bind(QStringLiteral("C"), person);
    st.bind(QStringLiteral("B"), before);
    st.openCursor();
    return st.fetch() ? st.value(0).toDouble() : 0.0;
}

// Every user gets all 140 rights, so only MASTER sets an administrator apart here.
void CommissionFixture::addUser(const QString& code, const QString& name, const QString& password, bool administrator) {
    addRow(QStringLiteral("USUARIOS"), {{QStringLiteral("CODIGO"), code},
                                        {QStringLiteral("NOME"), name},
                                        {QStringLiteral("SENHA"), shell::hashPassword(password, shell::kMinPasswordIterations)},
                                        {QStringLiteral("LIBERA"), QString(140, QLatin1Char('S'))},
                                        {QStringLiteral("MASTER"), administrator ? QStringLiteral("S") : QStringLiteral("N")}});
}

void CommissionFixture::setDateBasis(const QString& sellers, const QString& architects) {
    db::Transaction tr(t.db());
    // Without a WHERE clause this changes every PARAM row, and it needs one to exist already.
    db::Statement st(tr, QStringLiteral("UPDATE PARAM SET CM_VENDEDOR = :S, CM_ARQUITETO = :A"));
    st.bind(QStringLiteral("S"), sellers);
    st.bind(QStringLiteral("A"), architects);
    st.execute();
    tr.commit();
}

report::Document CommissionFixture::printed(QAbstractButton* button) {
    report::Document doc;
    // The handler must be in place before the click, since a modal preview holds up the click
    // until it is closed. The document is copied out while the dialog still exists, and a dialog
    // of another type makes the cast throw.
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    testsupport::click(button);
    return doc;
}

// Texts come in page order, and an item that is on no page gives an empty list.
QStringList CommissionFixture::column(const report::Document& doc, const char* item) {
    QStringList texts;
    for (const report::Page& p : doc.pages)
        for (const report::Element* e : p.findAll(QString::fromLatin1(item)))
            texts << e->text();
    return texts;
}

QString CommissionFixture::single(const report::Document& doc, const char* item) {
    // Pages are searched from the last, so an item on pages 1 and 2 of three gives the text from
    // page 2. The marker returned at the end tells a missing item from one with empty text.
    for (auto page = doc.pages.rbegin(); page != doc.pages.rend(); ++page)
        if (const report::Element* e = page->find(QString::fromLatin1(item)))
            return e->text();
    return QStringLiteral("<none>");
}

} // namespace commissionstest
