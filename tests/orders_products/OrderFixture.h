#pragma once

#include "../registers/RegisterFixture.h"
#include "ShownFigures.h"

#include "order_printing/OrderSearchRules.h"
#include "orders_products/OrderPosting.h"

#include <QDate>

#include <functional>
#include <memory>
#include <vector>

class TF_Vendas;
namespace orders_products { class OrderWindowBase; }
namespace db { class Database; }

namespace orderstest {

// A product order test: the register fixture's database and scripted hosts, the order windows and
// their lookups registered, a seller, an architect and a customer to choose, and the logged user
// OPERADOR (code 1) holding every right.
class OrderFixture : public registerstest::RegisterFixture {
protected:
    OrderFixture();
    ~OrderFixture() override;

    // The window, shown and active.
    TF_Vendas& window();
    void closeWindow();

    // A product of a line with a price, stock, and optionally a manufacturer's code; returns its code.
    int addProduct(const QString& description, const QString& linha, double price, double stock = 10,
                   const QString& manufacturer = {});
    int addServiceGroup(const QString& description, double index, const QString& unit);
    // An instalment of a customer's order.
    void addInstalment(int order, int customer, int sequ, const QDate& due, double amount, double paid = 0,
                       const QString& histPgto = QStringLiteral("0"));
    // A stored document and its items, as a posting left them; returns its number.
    int addDocument(const QString& tipo, int customer, const QString& seller, double total, double discount = 0);
    // A work row of the logged user's document, as a confirmed item or a loaded document leaves it.
    void addWorkItem(const QString& description, double total, const QString& room = QStringLiteral("COZINHA"));
    int workItemCount(const QString& user = QStringLiteral("1"));
    int workInstalmentCount(const QString& user = QStringLiteral("1"));
    void loginAs(const QString& code, const QString& name);
    // A statement run and committed as another workstation would, its values bound to :P1, :P2...
    void exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, as another workstation reads it: only what was committed.
    QVariant committedValue(const QString& sql);
    // Every row of a select as another workstation reads it, the columns joined by '|'; values are
    // bound to :P1, :P2...
    QStringList committedList(const QString& sql, const QVariantList& values = {});

    // "&Novo", choosing in the customer search the first customer whose name holds the text.
    void startNewDocument(const QString& customerName);
    // "Inc&luir", the product chosen by its description, the room and quantity typed, "&Confirma".
    void enterItem(const QString& description, const QString& room, const QString& quantity);
    // "&Gravar" of the document, "Confirma a Gravação?" answered Yes.
    void saveDocument();
    // The architect "ANA ARQUITETA" (registered by the test) chosen, and his percentage typed in its
    // panel and left.
    void chooseArchitect(orders_products::OrderWindowBase& window, const QString& percent);
    // "Valor do Desc.:" typed and left: the percentage it then shows, and whether it asked for a
    // supervisor (the panel up, "&Gravar" off); when it asked, the supervisor's password is given
    // and releases it.
    void typeDiscountReleasedIfAsked(orders_products::OrderWindowBase& window, const QString& amount,
                                     const QString& percentShown, bool asks, const QString& supervisorPassword);
    // Escape in the seller's box, which takes the architect and his percentage off.
    void escapeTheArchitect(orders_products::OrderWindowBase& window);
    // Where a discount met the supervisor on its way to the save (flags): at the discount's exit,
    // at an earlier save of the document, or at "&Gravar".
    enum DiscountAsked { NobodyAsked = 0, AskedAtEntry = 1, AskedAtAnEarlierSave = 2, AskedAtSave = 4 };
    // "Valor do Desc.:" typed and left by Tab, as a user leaves it; where that asks for the
    // supervisor, his password (SEG123) typed and Enter. Fails unless it asked as expected.
    void typeDiscountAsAUser(orders_products::OrderWindowBase& window, const QString& amount, int asked);
    // When expected at the save, "&Gravar" refused with the limit's message, "Total de Vendas:"
    // still showing the total the discount was measured on (shownTotal), and the supervisor's
    // password typed in the panel it opens.
    void releaseAtTheSaveIfAsked(orders_products::OrderWindowBase& window, int asked, double shownTotal);
    // The supervisor's password typed in the open discount panel, and Enter.
    void releaseTheDiscount(orders_products::OrderWindowBase& window);
    // The stored document holds the discount typed and its items the total stored; the discount is
    // within the limit (x / 100 in cents) of the total it was measured on (the total shown when it
    // was typed; the total stored when none is given) unless a supervisor was asked.
    void expectStoredDiscount(int document, double typed, double limit, double storedTotal, int asked, double measuredOn = 0);

    // The parts the running test has reported so far, and whether a fatal one came since: a test
    // that runs case after case asks this where HasFatalFailure() would hold for every later case.
    static int reportedParts();
    static bool fatalSince(int parts);

    // The totals panel of a window as the user reads it.
    Figures shownFigures(orders_products::OrderWindowBase& window);
    // The user's work rows that are part of the document (none marked "EX"), and the items of a
    // stored document, as the slab window (slabs) or the products window keeps them.
    std::vector<Item> workItems(bool slabs);
    std::vector<Item> storedItems(int document, bool slabs);
    // A stored document as committed: its items' sum (a slab's with its IPI), DESCONTO, IPI, VALOR and the commissions as
    // the totals panel names them ("Desconto (%)" left 0), its instalments' sum, TIPO, IND_COMARQ
    // (hundredths) and its items. found is false where no such document was committed.
    struct StoredDocument {
        bool found = false;
        Figures f;
        long long instalments = 0, architect = 0;
        QString tipo;
        std::vector<Item> items;
    };
    StoredDocument storedDocument(int document, bool slabs);
    // "&Gravar" as a user saves, the save's question answered Yes. Where the window asks for a
    // supervisor instead (its discount panel, after at most one message that says why), the
    // supervisor's password (afterRelease then runs) and "&Gravar" again, until it stops asking.
    struct SaveOutcome {
        int asks = 0;             // the panels it showed
        bool saved = false;       // the question came and the window left the document
        Figures confirmed;        // the boxes while the question was shown
        Figures asking;           // the boxes while the first panel was shown
        QStringList messages;     // anything else it said
    };
    SaveOutcome saveAsAUser(orders_products::OrderWindowBase& window, const QString& question,
                            const std::function<void()>& afterRelease = {});
    // What the quote and order search does when it closes on a document of that kind: its items
    // loaded into the user's work rows and the window opened on it, its save measured against the
    // state read with those items.
    void loadAsTheSearchCloses(orders_products::OrderWindowBase& window, int document,
                               order_printing::DocumentKind kind = order_printing::DocumentKind::Product);
    // The document's type and version as committed: what a consult reads with its items.
    orders_products::DocumentState storedState(int document);

    int customer = 0;
    int walkIn = 0;
    std::unique_ptr<TF_Vendas> w;

private:
    // Another workstation's attachment, kept for the reads a test repeats after every step.
    std::unique_ptr<db::Database> reader_;
    QStringList readRows(const QString& sql, const QVariantList& values);
};

} // namespace orderstest
