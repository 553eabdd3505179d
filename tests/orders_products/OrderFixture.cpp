/*
 * Prepares and drives the order windows for tests, and reads back what they leave in the database.
 * The constructor registers the windows, logs a user in and adds two customers; window() then
 * creates the order window on first use, and the entry helpers type, click and script its dialogs.
 * The reading helpers go through a second connection, so they see committed rows and not what the
 * window still holds open. shownFigures and storedDocument return the same figures in the same
 * order, which lets a test compare the screen with the database. Dialogs have to be scripted
 * before the click that raises them.
 */
#include "OrderFixture.h"

#include "order_printing/DocumentLoader.h"
#include "order_printing/OrderPrintingWindows.h"
#include "orders_products/OrderWindowBase.h"
#include "orders_products/OrderWindows.h"
#include "orders_products/OrderWorkRows.h"
#include "orders_products/U_Vendas.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>

#include "shell/TREdit.h"

using namespace testsupport;

namespace orderstest {

OrderFixture::OrderFixture() {
    orders_products::registerWindows();
    order_printing::registerWindows();
    // These tests play the quote and order search themselves (consult); its own tests drive it.
    shell::registerWindow(QStringLiteral("TF_Consped"), {});
    shell::registerWindow(QStringLiteral("TF_Conspedd"), {});
    // These variables live outside the fixture, so values left by an earlier test would carry
    // over. They are reset here and again in the destructor.
    orders_products::resetVendasVariables();
    loginAs(QStringLiteral("00001"), QStringLiteral("OPERADOR"));
    addRowWithKey(QStringLiteral("FUNCIONARIOS"), {{QStringLiteral("NOME"), QStringLiteral("OPERADOR")}, {QStringLiteral("SETOR"), QStringLiteral("1")},
                                                   {QStringLiteral("DTADM"), QDate(2020, 1, 1)}},
                  QStringLiteral("CODIGO"), QStringLiteral("GEN_FUNCIONARIOS_ID"));
    addRowWithKey(QStringLiteral("FUNCIONARIOS"), {{QStringLiteral("NOME"), QStringLiteral("BEATRIZ")}, {QStringLiteral("SETOR"), QStringLiteral("1")},
                                                   {QStringLiteral("DTADM"), QDate(2020, 1, 1)}},
                  QStringLiteral("CODIGO"), QStringLiteral("GEN_FUNCIONARIOS_ID"));
    // addDocument writes this same name into NOMCLI whichever customer it is given, so the two
    // texts need to change together.
    customer = addCustomer(registerstest::person(QStringLiteral("Marmoraria Cliente Bom"), QStringLiteral("529.982.247-25")));
    walkIn = addCustomer(registerstest::person(QStringLiteral("Zé Balcão"), QStringLiteral("000.000.000-00")));
}

// The window is closed first, while the variables and registered windows it may use are still
// there. The registry also outlives the fixture, so these entries are emptied for the next test.
OrderFixture::~OrderFixture() {
    closeWindow();
    orders_products::resetVendasVariables();
    for (const char* name : {"TF_Vendas", "TF_Pespro", "TF_Pescliven", "TF_Sitfin", "TF_Pestroca", "TF_Pescliven1"})
        shell::registerWindow(QString::fromLatin1(name), {});
}

// The window is created on the first call and the same one is returned until closeWindow, after
// which earlier references are no longer valid. Rows that it should find on opening must be added
// before that first call.
TF_Vendas& OrderFixture::window() {
    if (!w) {
        w = std::make_unique<TF_Vendas>();
        activate(w.get());
        settle();
    }
    return *w;
}

// close runs the window's own closing steps while the object still exists; reset then destroys it.
// With no window open this does nothing, so a test may close it itself ahead of the destructor.
void OrderFixture::closeWindow() {
    if (w) {
        w->close();
        w.reset();
    }
}

// The current user is copied, changed and set again, so everything but the code and the name
// carries over from the user before.
void OrderFixture::loginAs(const QString& code, const QString& name) {
    shell::LoggedUser u = shell::currentUser();
    u.codigo = code;
    u.nome = name;
    shell::setCurrentUser(u);
}

// Runs one statement on a connection of its own and commits it, so the change does not depend on
// the window's transactions. Values are bound by position to :P1, :P2 and so on: the first entry
// of the list goes to :P1.
void OrderFixture::exec(const QString& sql, const QVariantList& values) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, sql);
    for (int i = 0; i < values.size(); ++i)
        st.bind(QStringLiteral("P%1").arg(i + 1), values[i]);
    st.execute();
    tr.commit();
}

QVariant OrderFixture::committedValue(const QString& sql) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, sql);
    st.openCursor();
    return st.fetch() ? st.value(0) : QVariant();
}

// Each row becomes one text with its cells joined by "|", so the values 1 and NULL read "1|". NULL
// and empty text look alike, and a "|" inside a value would shift the cells after it for callers
// that split the row.
QStringList OrderFixture::committedList(const QString& sql, const QVariantList& values) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, sql);
    for (int i = 0; i < values.size(); ++i)
        st.bind(QStringLiteral("P%1").arg(i + 1), values[i]);
    st.openCursor();
    QStringList out;
    while (st.fetch()) {
        QStringList cells;
        for (int c = 0; c < st.columns().size(); ++c)
            cells << st.value(c).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Line "1" is sold by M2 and every other line by UN. The product's discount is fixed at 5, and the
// manufacturer column is left unset when none is given. Returns the new product's code.
int OrderFixture::addProduct(const QString& description, const QString& linha, double price, double stock, const QString& manufacturer) {
    QVariantMap row{{QStringLiteral("DESCRICAO"), description}, {QStringLiteral("LINHA"), linha}, {QStringLiteral("VL_VENDA"), price},
                    {QStringLiteral("SALDO_M2"), stock}, {QStringLiteral("UN"), linha == QLatin1String("1") ? QStringLiteral("M2") : QStringLiteral("UN")},
                    {QStringLiteral("DESCONTO"), 5.0}};
    if (!manufacturer.isEmpty())
        row.insert(QStringLiteral("C_FABRICANTE"), manufacturer);
    return addRowWithKey(QStringLiteral("PRODUTOS"), row, QStringLiteral("CODIGO"), QStringLiteral("GEN_PRODUTOS_ID"));
}

int OrderFixture::addServiceGroup(const QString& description, double index, const QString& unit) {
    return addRowWithKey(QStringLiteral("SERVICO"),
                         {{QStringLiteral("DESCRICAO"), description}, {QStringLiteral("INDICE"), index}, {QStringLiteral("UM"), unit}},
                         QStringLiteral("CODIGO"), QStringLiteral("GEN_SERVICO_ID"));
}

// amount and paid are stored side by side, so an instalment of 100 with 40 paid keeps VALOR_PA at
// 100. storedDocument sums that column without taking off what was paid.
void OrderFixture::addInstalment(int order, int cust, int sequ, const QDate& due, double amount, double paid, const QString& histPgto) {
    addRowWithKey(QStringLiteral("CONTASR"),
                  {{QStringLiteral("C_VENDA"), order}, {QStringLiteral("C_CLIENTE"), cust}, {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE")},
                   {QStringLiteral("SEQU"), sequ}, {QStringLiteral("DTLAN"), QDate(2024, 1, 2)}, {QStringLiteral("DTVEN"), due},
                   {QStringLiteral("VALOR_PA"), amount}, {QStringLiteral("VALOR_PG"), paid}, {QStringLiteral("HIST_PGTO"), histPgto}},
                  QStringLiteral("CODIGO"), QStringLiteral("GEN_CONTASR_ID"));
}

// Writes the document's head row alone: it has no items until a test adds them, so storedItems
// returns an empty list for it. The commissions, notes and site are fixed values that a test can
// look for after loading or saving.
int OrderFixture::addDocument(const QString& tipo, int cust, const QString& seller, double total, double discount) {
    return addRowWithKey(QStringLiteral("MOVIMENTO"),
                         {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("TIPO_V"), QStringLiteral("2")}, {QStringLiteral("CODCLI"), QString::number(cust)},
                          {QStringLiteral("NOMCLI"), QStringLiteral("Marmoraria Cliente Bom")}, {QStringLiteral("DATA"), QDate(2024, 3, 1)},
                          {QStringLiteral("VENDEDOR"), seller}, {QStringLiteral("VALOR"), total}, {QStringLiteral("DESCONTO"), discount},
                          {QStringLiteral("COMISSAO_ARQ"), 12.5}, {QStringLiteral("COMISSAO_VEN"), 30.0}, {QStringLiteral("IND_COMARQ"), 2.0},
                          {QStringLiteral("OBS"), QStringLiteral("Entrega combinada")}, {QStringLiteral("PRENTREGA"), QStringLiteral("20 dias")},
                          {QStringLiteral("OBRA"), QStringLiteral("Casa da praia")}},
                         QStringLiteral("CODIGO"), QStringLiteral("GEN_MOVIMENTO_ID"));
}

// Adds a row to the work table through the application's own connection and OrderWorkRows, as
// opposed to the plain SQL of exec. The fields are set on the appended row, post writes it, and
// the commit makes it visible to the counting helpers.
void OrderFixture::addWorkItem(const QString& description, double total, const QString& room) {
    db::Transaction tr(dm->IBDatabase1());
    db::Query items(tr);
    orders_products::OrderWorkRows(tr).openItems(items);
    orders_products::OrderWorkRows::append(items);
    items.fieldByName(QStringLiteral("DESCRICAO")).setValue(description);
    items.fieldByName(QStringLiteral("TOTAL_VISTA")).setValue(total);
    items.fieldByName(QStringLiteral("AMBIENTE")).setValue(room);
    items.post();
    tr.commit();
}

// Rows marked 'X' in EXCLUIR are counted too, unlike in workItems. The user code is compared as a
// number, so "00001" finds the rows of user 1. The result -1 means that no row could be fetched,
// which keeps it apart from a true count of 0.
int OrderFixture::workItemCount(const QString& user) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM X_MOVITEMP WHERE USUARIO = :U"));
    st.bind(QStringLiteral("U"), user.toInt());
    st.openCursor();
    return st.fetch() ? st.value(0).toInt() : -1;
}

int OrderFixture::workInstalmentCount(const QString& user) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM X_PARCETEMP WHERE USUARIO = :U"));
    st.bind(QStringLiteral("U"), user.toInt());
    st.openCursor();
    return st.fetch() ? st.value(0).toInt() : -1;
}

// The customer search is modal, so its handler is set before the click that opens it. It types the
// name and chooses nothing further.
void OrderFixture::startNewDocument(const QString& customerName) {
    scripted.modal().expect(QStringLiteral("F_Pescliven"), [customerName](QDialog& d) {
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), customerName);
    });   // closed by its close box: the row it stands on is the choice
    click(window().BitBtn1());
}

// Adds one item to the document in progress without saving the document. The product is picked in
// the modal search that cmdNovo opens, and room and quantity are filled in once that has closed.
// BitBtn13 comes last because the total must have been worked out before the item is taken over.
void OrderFixture::enterItem(const QString& description, const QString& room, const QString& quantity) {
    scripted.modal().expect(QStringLiteral("F_Pespro"), [description](QDialog& d) {
        click(d.findChild<QRadioButton*>(QStringLiteral("RadioButton4")));
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), description);
    });
    TF_Vendas& v = window();
    click(v.cmdNovo());
    replaceText(v.Edit15(), room);
    replaceText(v.RealEdit1(), quantity);
    focus(v.RealEdit4());   // leaving the quantity works out the total
    click(v.BitBtn13());
}

void OrderFixture::saveDocument() {
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a Gravação?"), ui::Button::Yes);
    click(window().BitBtn2());
}

// The percentage is typed after the button click, and OnExit is called directly because
// replaceText does not take the focus out of the box.
void OrderFixture::chooseArchitect(orders_products::OrderWindowBase& v, const QString& percent) {
    v.DBLookupComboBox2()->setKeyValue(QStringLiteral("ANA ARQUITETA"));
    click(v.SpeedButton3());
    replaceText(v.RealEdit16(), percent);
    v.RealEdit16()->OnExit();
}

// Calls the exit handlers directly, where typeDiscountAsAUser goes through the keyboard. When the
// discount needs a release, Panel6 must show and the save button must be disabled; the password
// then has to close the panel. Without a request the helper ends before touching the password box.
void OrderFixture::typeDiscountReleasedIfAsked(orders_products::OrderWindowBase& v, const QString& amount,
                                               const QString& percentShown, bool asks, const QString& supervisorPassword) {
    replaceText(v.RealEdit13(), amount);
    v.RealEdit13()->OnExit();
    EXPECT_EQ(v.RealEdit9()->text().trimmed(), percentShown);
    EXPECT_EQ(v.Panel6()->isVisible(), asks);
    EXPECT_EQ(v.BitBtn2()->isEnabled(), !asks);
    if (!asks)
        return;
    v.Edit7()->setText(supervisorPassword);
    v.Edit7Exit();
    EXPECT_FALSE(v.Panel6()->isVisible());
}

// Escape in the first box must empty the architect in the second and bring the percentage back to
// 0. A failed ASSERT ends this helper alone, so a caller that needs to stop has to check with
// fatalSince.
void OrderFixture::escapeTheArchitect(orders_products::OrderWindowBase& v) {
    focus(v.DBLookupComboBox1());
    pressKey(v.DBLookupComboBox1(), Qt::Key_Escape);
    ASSERT_TRUE(v.DBLookupComboBox2()->keyValue().toString().isEmpty());
    ASSERT_DOUBLE_EQ(v.RealEdit16()->Value(), 0);
}

// asked is a set of bits: AskedAtEntry says that the panel should appear on leaving the discount
// box, AskedAtSave that it should appear on saving. Tab moves the focus as a user would, so the
// box's own exit handling runs. A panel that appears as expected is released at once.
void OrderFixture::typeDiscountAsAUser(orders_products::OrderWindowBase& v, const QString& amount, int asked) {
    replaceText(v.RealEdit13(), amount);
    pressKey(v.RealEdit13(), Qt::Key_Tab);
    scripted.verify();
    ASSERT_EQ(v.Panel6()->isVisible(), (asked & AskedAtEntry) != 0);
    if (v.Panel6()->isVisible())
        releaseTheDiscount(v);
}

// The first click on save brings a message and the panel rather than a saved document. The helper
// checks that the total on screen is unchanged and releases the discount, but the caller still has
// to click save again.
void OrderFixture::releaseAtTheSaveIfAsked(orders_products::OrderWindowBase& v, int asked, double shownTotal) {
    if (!(asked & AskedAtSave))
        return;
    scripted.messages().expectMessage();
    click(v.BitBtn2());
    scripted.verify();
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), shownTotal);
    releaseTheDiscount(v);
}

// Needs the panel to be open already. Return in the password box is what submits it, and the panel
// closing is the sign that the password was accepted.
void OrderFixture::releaseTheDiscount(orders_products::OrderWindowBase& v) {
    ASSERT_TRUE(v.Panel6()->isVisible());
    replaceText(v.Edit7(), QStringLiteral("seg123"));
    pressKey(v.Edit7(), Qt::Key_Return);
    ASSERT_FALSE(v.Panel6()->isVisible());
}

// Checks a saved document's discount and item total, then that a discount above the limit was not
// stored without someone having been asked.
void OrderFixture::expectStoredDiscount(int document, double typed, double limit, double storedTotal, int asked, double measuredOn) {
    const double discount = committedValue(QStringLiteral("SELECT DESCONTO FROM MOVIMENTO WHERE CODIGO = %1").arg(document)).toDouble();
    EXPECT_DOUBLE_EQ(discount, typed);
    const double total =
        committedValue(QStringLiteral("SELECT SUM(TOTAL_VISTA) FROM MOVIMENTO1 WHERE N_VENDAS = %1").arg(document)).toDouble();
    EXPECT_DOUBLE_EQ(total, storedTotal);
    // Cents of a percentage of cents: halves up.
    const double on = measuredOn > 0 ? measuredOn : storedTotal;
    // Worked in whole cents to avoid floating point at the boundary. For 10.10 at 5%, 1010 * 500 =
    // 505000; adding 5000 and dividing by 10000 gives 51, so 50.5 cents allow a discount of 0.51.
    // Without the 5000 the division would cut it to 0.50.
    const long long allowed = (std::llround(on * 100) * std::llround(limit * 100) + 5000) / 10000;
    EXPECT_TRUE(std::llround(discount * 100) <= allowed || asked != NobodyAsked) << discount << " of " << on;
}

// Take this count before calling helpers and pass it to fatalSince afterwards.
int OrderFixture::reportedParts() { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

// Looks through the results recorded since the given count for a fatal one. It is needed because
// an ASSERT in a helper returns from that helper and the test carries on; failures from EXPECT do
// not count here.
bool OrderFixture::fatalSince(int parts) {
    const ::testing::TestResult* r = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int k = parts; k < r->total_part_count(); ++k)
        if (r->GetTestPartResult(k).fatally_failed())
            return true;
    return false;
}

// The order must match the one in which storedDocument fills its figures: item total, discount,
// discount percentage, IPI, document value, seller's commission, architect's commission. Amounts
// are turned into cents so that both sides compare exactly.
Figures OrderFixture::shownFigures(orders_products::OrderWindowBase& v) {
    return {cents(v.RealEdit10()->Value()), cents(v.RealEdit13()->Value()), cents(v.RealEdit9()->Value()),
            cents(v.RealEdit23()->Value()), cents(v.RealEdit11()->Value()), cents(v.RealEdit8()->Value()),
            cents(v.RealEdit17()->Value())};
}

namespace {

// The cells are read by position, so both SELECTs that feed this must keep their column order:
// TOTAL_PRAZO arrives as the surcharge and ICMS as the IPI. A NULL comes as empty text and becomes
// 0. The slab flag is the caller's and is not read from the row.
std::vector<Item> itemsOf(const QStringList& rows, bool slabs) {
    std::vector<Item> out;
    for (const QString& r : rows) {
        const QStringList f = r.split(QLatin1Char('|'));
        Item i;
        i.line = f.value(0);
        i.quantity = f.value(1).toDouble();
        i.price = f.value(2).toDouble();
        i.length = f.value(3).toDouble();
        i.width = f.value(4).toDouble();
        i.surcharge = f.value(5).toDouble();
        i.ipi = f.value(6).toDouble();
        i.total = f.value(7).toDouble();
        i.slab = slabs;
        out.push_back(i);
    }
    return out;
}

} // namespace

// Gives rows in the form of committedList but attaches its connection once and keeps it for later
// calls. The transaction is new on each call, so rows committed in between are seen.
QStringList OrderFixture::readRows(const QString& sql, const QVariantList& values) {
    if (!reader_)
        reader_ = t.attachAnother();
    db::Transaction tr(*reader_);
    db::Statement st(tr, sql);
    for (int i = 0; i < values.size(); ++i)
        st.bind(QStringLiteral("P%1").arg(i + 1), values[i]);
    st.openCursor();
    QStringList out;
    while (st.fetch()) {
        QStringList cells;
        for (int c = 0; c < st.columns().size(); ++c)
            cells << st.value(c).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Reads the current user's work rows, leaving out those marked as removed. COALESCE matters
// because in SQL a NULL compared with 'X' is not true, and rows that were never marked would drop
// out.
std::vector<Item> OrderFixture::workItems(bool slabs) {
    return itemsOf(readRows(QStringLiteral("SELECT LINHA, QTDE, PRECO_UNIT, COMPRIMENTO, LARGURA, TOTAL_PRAZO, ICMS, TOTAL_VISTA "
                                                "FROM X_MOVITEMP WHERE USUARIO = :P1 AND COALESCE(EXCLUIR, '') <> 'X'"),
                                 {shell::currentUser().codigo.toInt()}),
                   slabs);
}

std::vector<Item> OrderFixture::storedItems(int document, bool slabs) {
    return itemsOf(readRows(QStringLiteral("SELECT TIPO_ITEM, QTDE, PRECO_UNIT, COMPRIMENTO, LARGURA, TOTAL_PRAZO, ICMS, TOTAL_VISTA "
                                                "FROM MOVIMENTO1 WHERE N_VENDAS = :P1"),
                                 {document}),
                   slabs);
}

// Collects a saved document in the form in which the window shows it. When no row has the number,
// the result comes back early with found not set, so callers check that before the figures.
OrderFixture::StoredDocument OrderFixture::storedDocument(int document, bool slabs) {
    StoredDocument s;
    // A slab's row shows its IPI (ICMS) on top of the total stored (slabs valued by area, IND_SER '0').
    const QString items = slabs ? QStringLiteral("TOTAL_VISTA + COALESCE(ICMS, 0)") : QStringLiteral("TOTAL_VISTA");
    const QStringList row = readRows(
        QStringLiteral("SELECT (SELECT SUM(%1) FROM MOVIMENTO1 WHERE N_VENDAS = m.CODIGO), DESCONTO, IPI, VALOR, "
                       "COMISSAO_VEN, COMISSAO_ARQ, (SELECT SUM(VALOR_PA) FROM CONTASR WHERE C_VENDA = m.CODIGO), TIPO, IND_COMARQ "
                       "FROM MOVIMENTO m WHERE CODIGO = :P1").arg(items),
        {document});
    if (row.size() != 1)
        return s;
    const QStringList cells = row.first().split(QLatin1Char('|'));
    auto column = [&](int k) { return cents(cells.value(k).toDouble()); };
    s.found = true;
    // The third figure is the discount percentage, which is not read from the database. It is set
    // to 0 here, so a comparison with shownFigures has to treat that one apart.
    s.f = {column(0), column(1), 0, column(2), column(3), column(4), column(5)};
    s.instalments = column(6);
    s.tipo = cells.value(7);
    s.architect = column(8);
    s.items = storedItems(document, slabs);
    return s;
}

// Saves as a user would, releasing the discount whenever the panel asks for it, and reports what
// happened instead of failing on the spot. The outcome holds the figures at the first request,
// those at the confirmation, the number of requests and the unexpected messages.
OrderFixture::SaveOutcome OrderFixture::saveAsAUser(orders_products::OrderWindowBase& v, const QString& question,
                                                    const std::function<void()>& afterRelease) {
    SaveOutcome out;
    // Earlier expectations are settled before the failure handler is swapped, so their failures do
    // not end up among this save's messages.
    scripted.verify();
    ui::ScriptedMessages& m = scripted.messages();
    QStringList said;
    // The handler refers to the local list said, so it must be replaced again before this function
    // returns.
    m.setFailureHandler([&said](const QString& text) { said << text; });
    // saved is set when the confirmation question is reached and answered Yes. It does not show
    // that the row was written; storedDocument is there for that.
    m.expectConfirmation(question, ui::Button::Yes).whenAsked([&] {
        out.confirmed = shownFigures(v);
        out.saved = true;
    });
    click(v.BitBtn2());
    settle();
    // A save that asks may say why first: one message before its first panel.
    if (v.Panel6()->isVisible() && said.size() == 1 && said.first().startsWith(QStringLiteral("got message")))
        said.clear();
    // Each round releases the discount, lets afterRelease act and saves again, since a change made
    // there may bring up another request. Three rounds at most keep a panel that returns every
    // time from looping forever; asks then stays at 3.
    for (int round = 0; round < 3 && v.Panel6()->isVisible(); ++round) {
        if (++out.asks == 1)
            out.asking = shownFigures(v);
        releaseTheDiscount(v);
        if (afterRelease)
            afterRelease();
        click(v.BitBtn2());
        settle();
    }
    out.messages = said;
    // If the save never reached its question, the scripted answer is still waiting and would be
    // taken by a later dialog. Clearing it and restoring a handler that reports failures leaves
    // the script ready for the next step.
    m.clear();
    m.setFailureHandler([](const QString& text) { ADD_FAILURE() << "messages: " << text.toStdString(); });
    return out;
}

// Hands a stored document to the order window as if the search had closed on it: the loader
// prepares it, and its state and missing slabs are passed on. No seller is given, so the load is
// not limited to one. The ASSERT protects the use of loaded when the document is not found or is
// of the other kind.
void OrderFixture::loadAsTheSearchCloses(orders_products::OrderWindowBase& target, int document,
                                         order_printing::DocumentKind kind) {
    const auto loaded = order_printing::DocumentLoader(dm->IBDatabase1(), kind).load(document);
    ASSERT_TRUE(loaded.has_value());
    target.openConsultedDocument(document, loaded->state, loaded->slabsMissing);
}

// Gives the type and version as committed, with a version never set read as 0. An unknown number
// gives an empty state and no failure.
orders_products::DocumentState OrderFixture::storedState(int document) {
    const QStringList row = committedList(QStringLiteral("SELECT TIPO, COALESCE(VERSAO, 0) FROM MOVIMENTO WHERE CODIGO = :P1"), {document});
    if (row.isEmpty())
        return {};
    const QStringList cells = row.first().split(QLatin1Char('|'));
    return {cells.value(0), cells.value(1).toInt()};
}

} // namespace orderstest
