// Generated orders of both order windows, each held to the same document entered fresh with its final
// inputs. An order is built from a seed: products (or slabs) with an IPI of their own and without, the
// architect chosen, lowered, changed or taken off before and after each item, a small discount now and
// then; saved as a quote and consulted; then "Al&terar" and "&Gravar" at once, or altered into an order
// (the architect moved again, an item added, the slab window's "Frete" below, at or above zero) paid in
// instalments, consulted, its payment redone and consulted again, or (products) copied plain or with
// updated values after the register's price changed, the architect moved on the copy or not.
//
// The value of an item is worked out here from what the clerk typed, with no code of the program, in
// cents: its value v (quantity x unit price, a slab's area x its price by the m2) built up with the
// architect's R.T. as it stands at the end (v / (1 - r), R.T. added to the sale), plus its own IPI, a
// share of the item's value. The share is taken of the entry line's total (v with r % of it added) or of
// the value with the R.T. built in (products), or of the plain value or the built one (slabs): one base,
// whichever, for every item of every step of the order, and always the final architect's. Each row shows
// that; "Total de Vendas:" is their sum, "Total Geral:" that less "Valor do Desc.:" plus "Frete"; the
// confirmation, VALOR, the items stored and the receivables say the same, at every save, consult and
// redo. The entry line's "Total do Item" shows what the row will show (with or without the IPI the
// confirmation adds). A negative "Frete" may be taken or refused: the order goes on with what the box
// holds, and every path must give that freight's figures. A save that changed nothing changes nothing
// stored. The summary printed from the products window adds up to the order. A copy with updated values
// is re-priced by its save, after its confirmation: what the confirmation shows of it is left open.
//
// Each window runs its orders from a seed and prints "N run, N failed"; TARVO_GENERATED_ORDERS=n runs n
// of each, from seed TARVO_GENERATED_ORDERS_SEED where set, printing every failing order. Two tests
// take the orders of the faults found so far step by step through the same checks.

#include "OrderFixture.h"

#include "orders_products/U_Vendas.h"
#include "orders_products/U_Vendasd.h"
#include "orders_products/VendasVariables.h"
#include "platform/report/Preview.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "shell/PasswordHash.h"
#include "shell/TREdit.h"
#include "shell/WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <functional>
#include <map>
#include <set>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/QStringPrinter.h"
#include "support/ReportTexts.h"

using namespace testsupport;
using orderstest::cents;
using orderstest::Figures;
using orderstest::money;

namespace {

std::string str(const QString& s) { return s.toStdString(); }
std::string moneyText(long long c) { return str(money(c)); }
std::string moneyText(long double c) { return moneyText((long long)std::llround(c)); }

// Where an item's own IPI is taken from: the entry line's total (the value with r % of it added), the
// value with the R.T. built in as the posting builds it, or the plain value.
enum class IpiBase { EntryLine, Built, Plain };
const char* nameOf(IpiBase b) {
    switch (b) {
    case IpiBase::EntryLine: return "the entry line's total";
    case IpiBase::Built: return "the value with the R.T. built in";
    default: return "the plain value";
    }
}

struct GeneratedItem {
    bool slab = false;
    QString key;             // a product's code and quantity, or a slab's number
    int product = 0;
    long long quantity = 0;  // hundredths: a product's quantity, a slab's area in m2
    long long price = 0;     // cents
    long long ipi = 0;       // hundredths of a per cent
    long double value() const { return (long double)quantity * (long double)price / 100.0L; }
};

// An item's figures in cents, unrounded, the architect at r (hundredths of a per cent).
struct ItemFigures {
    long double built = 0, tax = 0;
    long double row() const { return built + tax; }
};
ItemFigures figuresOf(const GeneratedItem& i, long long r, IpiBase base) {
    const long double v = i.value(), share = (long double)r / 10000.0L;
    ItemFigures f;
    f.built = r > 0 ? v / (1.0L - share) : v;
    const long double on = base == IpiBase::EntryLine ? v * (1.0L + share) : base == IpiBase::Built ? f.built : v;
    f.tax = on * (long double)i.ipi / 10000.0L;
    return f;
}

struct Order {
    std::vector<GeneratedItem> items;
    long long architect = 0;   // hundredths of a per cent
    long long discount = 0;    // cents
    long long freight = 0;     // cents, the slab window's "Frete" as its box holds it
    bool order = false;
    int document = 0;
    long double sales(IpiBase b) const {
        long double s = 0;
        for (const GeneratedItem& i : items)
            s += figuresOf(i, architect, b).row();
        return s;
    }
    long double general(IpiBase b) const { return sales(b) - (long double)discount + (long double)freight; }
    // What the sums may be off by: a cent an item, rounded one way or another.
    long double slack() const { return (long double)items.size() + 0.01L; }
};

class GeneratedItemValues : public orderstest::OrderFixture {
protected:
    void SetUp() override {
        orders_products::resetVendasVariables();
        // The architect's R.T. on every item (RT 'X') added to it (CL '0'); the last rung at 10 %, no
        // document IPI, no limit of the architect's percentage. Each order sets IND_SER and CONTROLE.
        exec(QStringLiteral("UPDATE PARAM SET PAR1 = 0, PAR2 = 0, RT = 'X', CL = '0', IPI = 0, LIMIRT = 0, LIMITE_C1 = 2, "
                            "LIMITE_C2 = 4, LIMITE_C3 = 6, LIMITE_C4 = 8, LIMITE_C5 = 10, REDUTOR_1 = 0, REDUTOR_2 = 0, "
                            "REDUTOR_3 = 0, REDUTOR_4 = 0, REDUTOR_5 = 50"));
        exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI) VALUES (9, 'BOLETO')"));
        exec(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) VALUES ('00007', 'CHEFE', :P1, '', 'S')"),
             {shell::hashPassword(QStringLiteral("SEG123"))});
        addRowWithKey(QStringLiteral("ARQUITETO"), {{QStringLiteral("DESCRICAO"), QStringLiteral("ANA ARQUITETA")}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_ARQUITETO_ID"));
        // Products: a service and a floor with an IPI of their own, a service without.
        products_ = {{QStringLiteral("SERVICO TRIBUTADO"), QStringLiteral("3"), 10000, 1000},
                     {QStringLiteral("PISO TRIBUTADO"), QStringLiteral("1"), 8750, 500},
                     {QStringLiteral("ACABAMENTO SIMPLES"), QStringLiteral("3"), 3337, 0}};
        for (Product& p : products_) {
            p.code = addProduct(p.description, p.line, p.price / 100.0, 1e6);
            exec(QStringLiteral("UPDATE PRODUTOS SET IPI = :P1 WHERE CODIGO = :P2"), {p.ipi / 100.0, p.code});
        }
        granite_ = addProduct(QStringLiteral("GRANITO CINZA"), QStringLiteral("1"), 100, 1e6);
        marble_ = addProduct(QStringLiteral("MARMORE BRANCO"), QStringLiteral("1"), 100, 1e6);
        exec(QStringLiteral("UPDATE PRODUTOS SET IPI = 10 WHERE CODIGO = :P1"), {marble_});
    }
    ~GeneratedItemValues() override {
        if (slabs_) {
            slabs_->close();
            slabs_.reset();
        }
        shell::registerWindow(QStringLiteral("TF_Vendasd"), {});
        shell::registerWindow(QStringLiteral("TF_Pesclivend"), {});
    }

    struct Product {
        QString description, line;
        long long price = 0, ipi = 0;   // cents; hundredths of a per cent
        int code = 0;
    };

    // ---- the windows, driven as a clerk drives them

    orders_products::OrderWindowBase& win() {
        return slabWindow_ ? static_cast<orders_products::OrderWindowBase&>(slabs()) : window();
    }
    TF_Vendasd& slabs() {
        if (!slabs_) {
            slabs_ = std::make_unique<TF_Vendasd>();
            activate(slabs_.get());
            settle();
        }
        return *slabs_;
    }
    QString mode() const {
        return slabWindow_ ? orders_products::vendasdVariables().ModoDocumento : orders_products::vendasVariables().ModoDocumento;
    }
    QString saveQuestion() const {
        return slabWindow_ ? QStringLiteral("10 dias, Confirma Este prazo para entrega?") : QStringLiteral("Confirma a Gravação?");
    }
    void listenForMessages() {
        scripted.messages().setFailureHandler([this](const QString& text) { note("message", str(text)); });
        scripted.modal().setFailureHandler([this](const QString& text) { note("window", str(text)); });
    }
    void freshWindows() {
        closeWindow();
        if (slabs_) {
            slabs_->close();
            slabs_.reset();
        }
        orders_products::resetVendasVariables();
        orders_products::vendasdVariables() = orders_products::VendasVariables{};
        scripted.messages().clear();
        scripted.modal().clear();
    }

    void newDocument() {
        orders_products::OrderWindowBase& v = win();
        if (slabWindow_) {
            scripted.modal().expect(QStringLiteral("F_Pesclivend"), [](QDialog& d) {
                typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("cliente bom"));
            });
            click(v.BitBtn1());
            replaceText(v.Edit16(), QStringLiteral("10 dias"));
        } else {
            startNewDocument(QStringLiteral("cliente bom"));
        }
        v.DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
    }

    bool addProductItem() {
        const size_t which = size_t(pick(0, (long long)products_.size() - 1));
        return addProductItem(which, pick(1, 120) * 100);
    }
    // The product of that row of products_, quantity in hundredths.
    bool addProductItem(size_t which, long long quantity) {
        TF_Vendas& v = window();
        if (!v.cmdNovo()->isEnabled())
            return false;
        Product& p = products_[which];
        GeneratedItem i;
        i.product = p.code;
        i.quantity = quantity;
        i.price = p.price;
        i.ipi = p.ipi;
        i.key = QStringLiteral("%1|%2").arg(p.code).arg(money(i.quantity));
        const QString description = p.description;
        scripted.modal().expect(QStringLiteral("F_Pespro"), [description](QDialog& d) {
            click(d.findChild<QRadioButton*>(QStringLiteral("RadioButton4")));
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), description);
        });
        click(v.cmdNovo());
        replaceText(v.Edit15(), QStringLiteral("COZINHA"));
        replaceText(v.RealEdit1(), money(i.quantity));
        focus(v.RealEdit4());   // leaving the quantity works out the total
        const long long box = cents(v.RealEdit7()->Value());
        const std::string said = str(p.description) + " x " + moneyText(i.quantity) + " at " + moneyText(i.price) +
                                 (i.ipi ? ", its IPI " + moneyText(i.ipi) + " %" : "");
        // The entry line's total is the figure its row will show, before or after the IPI the
        // confirmation adds.
        expectEach("entry line", said + ": \"Total do Item\" shows " + moneyText(box), [&](IpiBase b) {
            const ItemFigures f = figuresOf(i, order_.architect, b);
            return std::fabs((long double)box - f.built) <= 1.01L || std::fabs((long double)box - f.row()) <= 1.01L;
        });
        click(v.BitBtn13());
        order_.items.push_back(i);
        trace(said);
        return true;
    }
    bool addSlab() {
        static const long long areas[] = {100, 300, 437, 512, 999};
        static const long long prices[] = {10037, 30000, 25000, 987654, 123456};
        const bool marble = chance(60);
        const long long area = areas[pick(0, 4)];
        return addSlab(marble, area, prices[pick(0, 4)]);
    }
    // A slab of marble (its material's IPI 10 %) or granite, its area in hundredths of a m2, its price
    // by the m2 in cents.
    bool addSlab(bool marble, long long area, long long price) {
        TF_Vendasd& v = slabs();
        if (!v.Edit10()->isEnabled())
            return false;
        GeneratedItem i;
        i.slab = true;
        i.product = marble ? marble_ : granite_;
        i.quantity = area;
        i.price = price;
        i.ipi = marble ? 1000 : 0;
        i.key = QStringLiteral("%1").arg(++slab_, 9, 10, QLatin1Char('0'));
        addRowWithKey(QStringLiteral("CHAPA"),
                      {{QStringLiteral("NUMERO"), i.key}, {QStringLiteral("DESCRICAO"), QStringLiteral("CHAPA ") + i.key},
                       {QStringLiteral("COMP"), 2.0}, {QStringLiteral("ALTURA"), i.quantity / 200.0},
                       {QStringLiteral("QTDE_M2"), i.quantity / 100.0}, {QStringLiteral("VL_VENDA"), i.price / 100.0},
                       {QStringLiteral("VL_CUSTO"), 50.0}, {QStringLiteral("MOEDA"), QStringLiteral("Real")},
                       {QStringLiteral("CODPRO"), i.product}, {QStringLiteral("NLOTE"), 77}, {QStringLiteral("STATUS"), QStringLiteral("0")}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_CHAPA_ID"));
        replaceText(v.Edit10(), i.key);
        pressKey(v.Edit10(), Qt::Key_Tab);
        order_.items.push_back(i);
        trace(std::string(marble ? "a marble slab (IPI 10 %)" : "a granite slab") + " of " + moneyText(i.quantity) + " m2 at " +
              moneyText(i.price));
        return true;
    }

    // The architect chosen (when none is), lowered, changed to another percentage or taken off.
    void moveTheArchitect() {
        static const long long percents[] = {500, 1000, 1500, 1250};
        if (order_.architect == 0) {
            setArchitect(percents[pick(0, 3)]);
            return;
        }
        const int what = int(pick(0, 2));
        if (what == 0) {
            setArchitect(order_.architect / 2);
        } else if (what == 1) {
            long long next = order_.architect;
            while (next == order_.architect)
                next = percents[pick(0, 3)];
            setArchitect(next);
        } else {
            setArchitect(0);
        }
    }
    // The architect chosen, or his percentage typed, at that percentage (hundredths); at 0 taken off
    // by Escape in the seller's box. Where his button is off, a percentage is left as it is.
    void setArchitect(long long percent) {
        orders_products::OrderWindowBase& v = win();
        if (percent == 0) {
            if (order_.architect == 0)
                return;
            focus(v.DBLookupComboBox1());
            pressKey(v.DBLookupComboBox1(), Qt::Key_Escape);
            order_.architect = 0;
            trace("the architect taken off (Escape in the seller's box)");
        } else {
            if (!v.SpeedButton3()->isEnabled())
                return;
            const char* how = order_.architect == 0 ? "the architect chosen at " : percent < order_.architect ? "his percentage lowered to "
                                                                                                              : "his percentage changed to ";
            order_.architect = percent;
            chooseArchitect(v, money(percent));
            trace(how + moneyText(percent) + " %");
        }
        check("after the architect's change");
    }

    // "Valor do Desc.:" at 1 % of the total shown, well within the limit.
    void typeDiscount() {
        orders_products::OrderWindowBase& v = win();
        if (!v.RealEdit13()->isEnabled())
            return;
        const long long total = cents(v.RealEdit10()->Value());
        if (total <= 100)
            return;
        order_.discount = total / 100;
        replaceText(v.RealEdit13(), money(order_.discount));
        pressKey(v.RealEdit13(), Qt::Key_Tab);
        if (v.Panel6()->isVisible()) {
            note("discount", "1 % of the total asked for a supervisor");
            replaceText(v.Edit7(), QStringLiteral("seg123"));
            pressKey(v.Edit7(), Qt::Key_Return);
        }
        trace("\"Valor do Desc.:\" " + moneyText(order_.discount));
        check("after the discount");
    }

    // "Frete" typed and left; the order goes on with what the box then holds.
    void typeFreight() {
        static const long long freights[] = {-1000, -1, 0, 2550, 99};
        typeFreight(freights[pick(0, 4)]);
    }
    void typeFreight(long long typed) {
        orders_products::OrderWindowBase& v = win();
        if (!v.RealEdit23()->isEnabled())
            return;
        QStringList said;
        scripted.messages().setFailureHandler([&said](const QString& text) { said << text; });
        replaceText(v.RealEdit23(), money(typed));
        pressKey(v.RealEdit23(), Qt::Key_Tab);
        settle();
        listenForMessages();
        order_.freight = cents(v.RealEdit23()->Value());
        if (!said.isEmpty() && typed >= 0)
            for (const QString& s : said)
                note("message", "\"Frete\" " + moneyText(typed) + ": " + str(s));
        trace("\"Frete\" " + moneyText(typed) + (order_.freight != typed ? " (the box holds " + moneyText(order_.freight) + ")" : "") +
              (said.isEmpty() ? "" : ", said \"" + str(said.join(QStringLiteral("\", \""))) + "\""));
        check("after the freight");
    }

    void generateInstalments(int count) {
        orders_products::OrderWindowBase& v = win();
        replaceText(v.RealEdit14(), QString::number(count));
        pressKey(v.RealEdit14(), Qt::Key_Tab);
        v.MaskEdit2()->setText(text::dateToStr(QDate::currentDate().addMonths(1)));
        click(v.BitBtn8());
        v.ComboBox2()->setCurrentIndex(v.ComboBox2()->findText(QStringLiteral("BOLETO")));
        const long long generated = cents(text::parseFloat(v.Label46()->text()));
        expectNear("parcelas", "the instalments generated", generated, [&](IpiBase b) { return order_.general(b); });
        click(v.BitBtn10());
        if (v.Panel4()->isVisible())
            note("driving", "\"Confirmar\" left the instalments open");
    }
    // "Pedido", "A Prazo", "Parcelas", 3 instalments.
    bool payInInstalments() {
        orders_products::OrderWindowBase& v = win();
        if (!v.RadioButton2()->isChecked()) {
            if (!v.RadioButton2()->isEnabled())
                return false;
            click(v.RadioButton2());
        }
        order_.order = true;
        if (!v.RadioButton4()->isChecked())
            click(v.RadioButton4());
        if (!v.Button1()->isEnabled())
            return false;
        click(v.Button1());
        if (!v.Panel4()->isVisible()) {
            note("driving", "\"Parcelas\" showed no instalments");
            return false;
        }
        check("with the instalments open");
        generateInstalments(3);
        trace("\"Pedido\", \"A Prazo\", \"Parcelas\": 3 instalments");
        check("after the instalments");
        return true;
    }

    bool save(const std::string& what) {
        orders_products::OrderWindowBase& v = win();
        if (!v.BitBtn2()->isEnabled()) {
            note("driving", "\"&Gravar\" not offered: " + what);
            return false;
        }
        const OrderFixture::SaveOutcome o = saveAsAUser(v, saveQuestion());
        listenForMessages();
        for (const QString& text : o.messages)
            note("message at the save", str(text));
        if (o.asks > 0)
            note("asked at the save", "a discount of 1 % asked for a supervisor");
        if (!o.saved || !mode().isEmpty()) {
            note("not saved", what);
            return false;
        }
        trace("\"&Gravar\": " + what);
        if (!updatedCopy_)
            checkFigures("the save's confirmation", o.confirmed);
        order_.document = v.Edit1()->text().toInt();
        checkStored(what);
        check("after the save");
        return true;
    }

    void consult() {
        orders_products::OrderWindowBase& v = win();
        const int document = order_.document;
        if (slabWindow_)
            scripted.modal().expect(QStringLiteral("F_Conspedd"), [this, &v, document](QDialog&) {
                loadAsTheSearchCloses(v, document, order_printing::DocumentKind::Slab);
            });
        else
            scripted.modal().expect(QStringLiteral("F_Consped"), [this, &v, document](QDialog&) { loadAsTheSearchCloses(v, document); });
        click(v.BitBtn5());
        trace("\"&Consultar\"");
        check("the document consulted");
    }
    bool alter() {
        orders_products::OrderWindowBase& v = win();
        if (!v.BitBtn4()->isEnabled()) {
            note("driving", "\"Al&terar\" not offered");
            return false;
        }
        click(v.BitBtn4());
        if (mode() != QLatin1String("2")) {
            note("driving", "\"Al&terar\" did not open the quote");
            return false;
        }
        trace("\"Al&terar\"");
        check("the quote altered");
        return true;
    }
    bool redoPayment() {
        orders_products::OrderWindowBase& v = win();
        scripted.messages().expectConfirmation(QStringLiteral("Alterar forma de pagamento, confirma a alteração?"), ui::Button::Yes);
        v.Refazerformadepagamento1()->trigger();
        listenForMessages();
        if (mode() != QLatin1String("3")) {
            note("driving", "\"Refazer forma de pagamento\" did not open the order");
            return false;
        }
        trace("\"Refazer forma de pagamento\"");
        check("the payment redone");
        if (!v.RadioButton4()->isChecked())
            click(v.RadioButton4());
        if (!v.Button1()->isEnabled()) {
            note("driving", "\"Parcelas\" not offered for the payment redone");
            return false;
        }
        click(v.Button1());
        generateInstalments(2);
        trace("\"A Prazo\", \"Parcelas\": 2 instalments");
        check("after the instalments of the payment redone");
        return save("the payment redone");
    }
    // A copy of the consulted quote, the register's price of its products changed first or not.
    bool copy() {
        const bool updated = chance(50);
        if (chance(70)) {
            for (Product& p : products_)
                if (std::any_of(order_.items.begin(), order_.items.end(), [&](const GeneratedItem& i) { return i.product == p.code; })) {
                    setPrice(p, chance(50) ? p.price * 2 : p.price + 1234);
                    break;
                }
        }
        return copy(updated, chance(30));
    }
    void setPrice(Product& p, long long price) {
        p.price = price;
        exec(QStringLiteral("UPDATE PRODUTOS SET VL_VENDA = :P1 WHERE CODIGO = :P2"), {p.price / 100.0, p.code});
        trace("the register's price of " + str(p.description) + " now " + moneyText(p.price));
    }
    // The copy, the architect moved on it before its save or not.
    bool copy(bool updated, bool moveArchitect = false) {
        TF_Vendas& v = window();
        consult();
        if (updated) {
            v.GerarumOramentoaPartirDesteComValoresAtualizados1()->trigger();
            trace("\"Gerar um Orçamento a Partir Deste, Com Valores Atualizados\"");
        } else {
            v.GerarumOramentoaPartirDeste1()->trigger();
            trace("\"Gerar um Orçamento a Partir Deste\"");
        }
        if (orders_products::vendasVariables().ModoDocumento != QLatin1String("1")) {
            note("driving", "the copy opened no new document");
            return false;
        }
        check("the copy, before its save");
        if (moveArchitect)
            moveTheArchitect();
        if (updated) {
            // The saved copy carries the register's prices: the same items entered fresh today.
            for (GeneratedItem& i : order_.items)
                for (const Product& p : products_)
                    if (p.code == i.product)
                        i.price = p.price;
            // The discount was a share of the old total; its figure stays as typed.
            updatedCopy_ = true;
        }
        const bool saved = save(updated ? "the copy with updated values" : "the plain copy");
        updatedCopy_ = false;
        return saved;
    }

    // ---- the oracle

    void note(const std::string& kind, const std::string& what) { common_.push_back("[" + kind + "] " + what); }
    void trace(const std::string& what) { trace_.push_back(what); }
    std::vector<IpiBase> bases() const {
        return slabWindow_ ? std::vector<IpiBase>{IpiBase::Plain, IpiBase::Built} : std::vector<IpiBase>{IpiBase::EntryLine, IpiBase::Built};
    }
    // A finding under each base of the IPI where holds() does not hold.
    void expectEach(const std::string& kind, const std::string& what, const std::function<bool(IpiBase)>& holds) {
        for (IpiBase b : bases())
            if (!holds(b))
                byBase_[b].push_back("[" + kind + "] " + what);
    }
    void expectNear(const std::string& kind, const std::string& what, long long shown, const std::function<long double(IpiBase)>& expected,
                    long double slack = -1) {
        const long double s = slack < 0 ? order_.slack() : slack;
        for (IpiBase b : bases()) {
            const long double e = expected(b);
            if (std::fabs((long double)shown - e) > s)
                byBase_[b].push_back("[" + kind + "] " + what + " " + moneyText(shown) + " where the same order entered fresh comes to " +
                                     moneyText(e) + " (IPI on " + nameOf(b) + ", architect " + moneyText(order_.architect) + " %)");
        }
    }

    // The grid's rows as shown, "VL. TOTAL" in cents.
    std::vector<long long> shownRows() {
        std::vector<long long> out;
        ui::DbGrid* g = win().DBGrid1();
        win().tMovitemp().fetchAll();
        QAbstractItemModel* m = g->model();
        int total = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("VL. TOTAL"))
                total = c;
        if (total < 0) {
            note("driving", "no \"VL. TOTAL\" column");
            return out;
        }
        for (int row = 0; row < m->rowCount(); ++row) {
            QString text = m->data(m->index(row, total)).toString().trimmed();
            text.remove(QLatin1Char('.'));
            text.replace(QLatin1Char(','), QLatin1Char('.'));
            out.push_back(cents(text.toDouble()));
        }
        return out;
    }

    void checkFigures(const std::string& where, const Figures& f) {
        expectNear("total de vendas", where + ": \"Total de Vendas:\"", f.sales, [&](IpiBase b) { return order_.sales(b); });
        expectNear("total geral", where + ": \"Total Geral:\"", f.general, [&](IpiBase b) { return order_.general(b); });
        if (f.discount != order_.discount)
            note("discount", where + ": \"Valor do Desc.:\" " + moneyText(f.discount) + " where " + moneyText(order_.discount) + " was typed");
        if (slabWindow_ && f.ipi != order_.freight)
            note("freight", where + ": \"Frete\" " + moneyText(f.ipi) + " where the box took " + moneyText(order_.freight));
    }
    // The window as the clerk reads it.
    void check(const std::string& where) {
        checkFigures(where, shownFigures(win()));
        std::vector<long long> rows = shownRows();
        if (rows.size() != order_.items.size()) {
            note("rows", where + ": " + std::to_string(rows.size()) + " rows for " + std::to_string(order_.items.size()) + " items");
            return;
        }
        std::sort(rows.begin(), rows.end());
        for (IpiBase b : bases()) {
            std::vector<long double> expected;
            for (const GeneratedItem& i : order_.items)
                expected.push_back(figuresOf(i, order_.architect, b).row());
            std::sort(expected.begin(), expected.end());
            for (size_t k = 0; k < rows.size(); ++k)
                if (std::fabs((long double)rows[k] - expected[k]) > 1.01L) {
                    byBase_[b].push_back("[row] " + where + ": a row shows " + moneyText(rows[k]) + " where its item entered fresh comes to " +
                                         moneyText(expected[k]) + " (IPI on " + nameOf(b) + ", architect " +
                                         moneyText(order_.architect) + " %)");
                    break;
                }
        }
    }

    // The stored document: its header, items and receivables as another workstation reads them.
    QStringList storedState() {
        QStringList out = committedList(QStringLiteral("SELECT VALOR, DESCONTO, IPI, TIPO FROM MOVIMENTO WHERE CODIGO = :P1"), {order_.document});
        out << committedList(QStringLiteral("SELECT COD_PRODUTO, N_FABRICANTE, QTDE, PRECO_UNIT, TOTAL_VISTA, COALESCE(ICMS, 0) "
                                            "FROM MOVIMENTO1 WHERE N_VENDAS = :P1 ORDER BY N_FABRICANTE, COD_PRODUTO, QTDE, TOTAL_VISTA"),
                             {order_.document});
        out << committedList(QStringLiteral("SELECT COUNT(*), SUM(VALOR_PA) FROM CONTASR WHERE C_VENDA = :P1"), {order_.document});
        return out;
    }
    void checkStored(const std::string& what) {
        const QStringList header = committedList(
            QStringLiteral("SELECT VALOR, DESCONTO, IPI, (SELECT COUNT(*) FROM CONTASR WHERE C_VENDA = m.CODIGO), "
                           "(SELECT SUM(VALOR_PA) FROM CONTASR WHERE C_VENDA = m.CODIGO) FROM MOVIMENTO m WHERE CODIGO = :P1"),
            {order_.document});
        if (header.size() != 1) {
            note("not saved", "no document " + std::to_string(order_.document));
            return;
        }
        const QStringList h = header.first().split(QLatin1Char('|'));
        const long long valor = cents(h.value(0).toDouble()), discount = cents(h.value(1).toDouble()), ipi = cents(h.value(2).toDouble());
        expectNear("stored", what + ": VALOR", valor, [&](IpiBase b) { return order_.general(b); });
        if (discount != order_.discount)
            note("stored", what + ": DESCONTO " + moneyText(discount) + " where " + moneyText(order_.discount) + " was typed");
        if (slabWindow_ && ipi != order_.freight)
            note("stored", what + ": the header's freight (IPI) " + moneyText(ipi) + " where the box took " + moneyText(order_.freight));
        if (order_.order) {
            const long long receivables = cents(h.value(4).toDouble());
            if (h.value(3).toInt() == 0)
                note("stored", what + ": an order in instalments without receivables");
            else
                expectNear("receivables", what + ": the receivables add up to", receivables, [&](IpiBase b) { return order_.general(b); });
        }

        const QStringList rows = committedList(
            QStringLiteral("SELECT COD_PRODUTO, QTDE, N_FABRICANTE, TOTAL_VISTA, COALESCE(ICMS, 0) FROM MOVIMENTO1 WHERE N_VENDAS = :P1"),
            {order_.document});
        if (rows.size() != (qsizetype)order_.items.size()) {
            note("stored", what + ": " + std::to_string(rows.size()) + " items stored for " + std::to_string(order_.items.size()));
            return;
        }
        std::vector<bool> used(size_t(rows.size()), false);
        for (const GeneratedItem& i : order_.items) {
            qsizetype at = -1;
            for (qsizetype k = 0; k < rows.size() && at < 0; ++k) {
                const QStringList r = rows[k].split(QLatin1Char('|'));
                const QString key =
                    i.slab ? r.value(2).trimmed() : QStringLiteral("%1|%2").arg(r.value(0).trimmed()).arg(money(cents(r.value(1).toDouble())));
                if (!used[size_t(k)] && key == i.key)
                    at = k;
            }
            if (at < 0) {
                note("stored", what + ": no stored item for " + str(i.key));
                continue;
            }
            used[size_t(at)] = true;
            const QStringList r = rows[at].split(QLatin1Char('|'));
            const long double total = (long double)cents(r.value(3).toDouble()), icms = (long double)cents(r.value(4).toDouble());
            expectEach("stored item", what + ": item " + str(i.key) + " stored at " + moneyText(total) + " with " + moneyText(icms) +
                                          " in its IPI column",
                       [&](IpiBase b) {
                           const ItemFigures f = figuresOf(i, order_.architect, b);
                           // Its IPI in its IPI column beside its value, or within its total (a slab's
                           // then in its IPI column too).
                           const bool apart = std::fabs(total - f.built) <= 1.01L && std::fabs(icms - f.tax) <= 1.01L;
                           const bool within = std::fabs(total - f.row()) <= 1.01L && (!i.slab || std::fabs(icms - f.tax) <= 1.01L);
                           return apart || within;
                       });
        }
    }

    // "Impressão do Resumo Completo" of the document shown: its lines' values, "Sub Total" and "Valor
    // da Venda" are the order's.
    void checkPrinted() {
        report::Document doc;
        bool shown = false;
        scripted.modal().expect(QStringLiteral("ReportPreview"), [&](QDialog& d) {
            doc = dynamic_cast<report::PreviewDialog&>(d).document();
            shown = true;
        });
        window().ImpressodoResumo1()->trigger();
        settle();
        if (!shown) {
            note("driving", "the summary showed no preview");
            scripted.modal().clear();
            listenForMessages();
            return;
        }
        trace("\"Impressão do Resumo Completo\"");
        auto amount = [](QString text) {
            text = text.trimmed();
            text.remove(QLatin1Char('.'));
            text.replace(QLatin1Char(','), QLatin1Char('.'));
            return cents(text.toDouble());
        };
        const QStringList lines = testsupport::textsOf(doc, QStringLiteral("QRValor"));
        if (lines.isEmpty())
            note("driving", "the summary printed no item");
        long long sum = 0;
        for (const QString& l : lines)
            sum += amount(l);
        expectNear("printed", "the summary's lines add up to", sum, [&](IpiBase b) { return order_.sales(b); });
        for (const QString& t : testsupport::textsOf(doc, QStringLiteral("QRSubTotal")))
            expectNear("printed", "the summary's \"Sub Total\"", amount(t), [&](IpiBase b) { return order_.sales(b); });
        for (const QString& t : testsupport::textsOf(doc, QStringLiteral("QRValorVenda")))
            expectNear("printed", "the summary's \"Valor da Venda\"", amount(t), [&](IpiBase b) { return order_.general(b); });
    }

    // "Al&terar" and "&Gravar" at once: nothing stored changes.
    bool saveUnchanged() {
        const QStringList before = storedState();
        if (!alter())
            return false;
        if (!save("altered and saved again with no change"))
            return false;
        const QStringList after = storedState();
        if (after != before)
            note("a save that changed nothing", "stored " + str(before.join(QStringLiteral("; "))) + " became " +
                                                    str(after.join(QStringLiteral("; "))));
        return true;
    }

    // ---- the order

    long long pick(long long from, long long to) { return std::uniform_int_distribution<long long>(from, to)(random_); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    // A new document in a fresh window, with the shop's settings of the order: the batch's index in a
    // slab's value or not (IND_SER), areas to two decimals or not (CONTROLE position 9).
    void beginOrder(bool byIndex, bool twoDecimals) {
        order_ = Order{};
        trace_.clear();
        common_.clear();
        byBase_.clear();
        listenForMessages();
        QString controle(42, QLatin1Char('F'));
        controle[8] = twoDecimals ? QLatin1Char('V') : QLatin1Char('F');
        controle[26] = QLatin1Char('V');   // the R.T. worked out on the item with its surcharge
        controle[29] = QLatin1Char('V');   // no work address
        controle[34] = QLatin1Char('V');   // slab numbers padded
        exec(QStringLiteral("UPDATE PARAM SET CONTROLE = :P1, IND_SER = :P2"),
             {controle, byIndex ? QStringLiteral("1") : QStringLiteral("0")});
        trace(std::string("IND_SER '") + (byIndex ? "1" : "0") + "', areas " + (twoDecimals ? "to two decimals" : "as measured"));
        newDocument();
        trace("\"&Novo\"");
    }
    // What the order was found to do: the findings of every base of the IPI, and those of the base
    // with fewest: the order holds where one base holds for all its figures.
    std::vector<std::string> findings() {
        IpiBase best = bases().front();
        for (IpiBase b : bases())
            if (byBase_[b].size() < byBase_[best].size())
                best = b;
        std::vector<std::string> out = common_;
        out.insert(out.end(), byBase_[best].begin(), byBase_[best].end());
        return out;
    }
    std::string told(const std::vector<std::string>& found, size_t most) {
        std::ostringstream o;
        for (size_t s = 0; s < trace_.size(); ++s)
            o << "  " << s + 1 << ". " << trace_[s] << "\n";
        for (size_t f = 0; f < found.size() && f < most; ++f)
            o << "  -> " << found[f] << "\n";
        if (found.size() > most)
            o << "  -> and " << found.size() - most << " more\n";
        return o.str();
    }

    void runOne(int seed) {
        random_.seed(seed);
        const int parts = reportedParts();
        const bool byIndex = chance(50), twoDecimals = chance(50);
        beginOrder(byIndex, twoDecimals);
        if (chance(50))
            moveTheArchitect();
        const int n = int(pick(1, 3));
        for (int k = 0; k < n && !fatalSince(parts); ++k) {
            if (chance(30))
                moveTheArchitect();
            if (!(slabWindow_ ? addSlab() : addProductItem())) {
                note("driving", "no item could be entered");
                return;
            }
            check("after the item");
            if (chance(50))
                moveTheArchitect();
        }
        if (slabWindow_ && chance(30))
            typeFreight();
        if (chance(25))
            typeDiscount();
        if (fatalSince(parts) || !save("as a quote"))
            return;
        consult();
        const int path = int(pick(0, slabWindow_ ? 1 : 2));
        if (path == 0) {
            if (saveUnchanged())
                consult();
        } else if (path == 1) {
            if (!alter())
                return;
            if (chance(50))
                moveTheArchitect();
            if (chance(30)) {
                if (!(slabWindow_ ? addSlab() : addProductItem())) {
                    note("driving", "no item could be entered in the quote altered");
                    return;
                }
                check("after the item");
            }
            if (slabWindow_ && chance(70))
                typeFreight();
            if (!payInInstalments() || !save("as an order"))
                return;
            consult();
            if (chance(70) && redoPayment())
                consult();
        } else {
            if (!copy())
                return;
            consult();
            if (chance(40) && saveUnchanged())
                consult();
        }
        if (!slabWindow_ && !fatalSince(parts) && trace_.back() == "\"&Consultar\"")
            checkPrinted();
    }

    // An order taken step by step as a case says, held to the same order entered fresh.
    void runCase(const char* what, bool slabWindow, const std::function<void()>& steps) {
        slabWindow_ = slabWindow;
        beginOrder(false, false);
        steps();
        const std::vector<std::string> found = findings();
        EXPECT_TRUE(found.empty()) << what << ":\n" << told(found, 40);
        freshWindows();
    }
    Product& product(const QString& description) {
        for (Product& p : products_)
            if (p.description == description)
                return p;
        ADD_FAILURE() << "no product " << str(description);
        return products_.front();
    }
    size_t productIndex(const QString& description) { return size_t(&product(description) - products_.data()); }

    void runAll(bool slabWindow, int firstSeed, int count) {
        slabWindow_ = slabWindow;
        const bool chosen = qEnvironmentVariableIntValue("TARVO_GENERATED_ORDERS") > 0;
        if (chosen)
            count = qEnvironmentVariableIntValue("TARVO_GENERATED_ORDERS");
        if (qEnvironmentVariableIsSet("TARVO_GENERATED_ORDERS_SEED"))
            firstSeed = qEnvironmentVariableIntValue("TARVO_GENERATED_ORDERS_SEED");
        int failed = 0;
        std::map<std::string, int> byKind;
        std::vector<std::string> shown;
        for (int k = 0; k < count; ++k) {
            const int seed = firstSeed + k;
            const int parts = reportedParts();
            runOne(seed);
            if (fatalSince(parts))
                note("driving", "the order stopped");
            const std::vector<std::string> found = findings();
            if (!found.empty()) {
                ++failed;
                std::set<std::string> kinds;
                for (const std::string& f : found)
                    kinds.insert(f.substr(1, f.find(']') - 1));
                for (const std::string& kind : kinds)
                    ++byKind[kind];
                if (chosen || shown.size() < 6)
                    shown.push_back("seed " + std::to_string(seed) + ":\n" + told(found, 12));
            }
            freshWindows();
        }
        std::ostringstream summary;
        summary << (slabWindow ? "slab" : "product") << " window: " << count << " run, " << failed << " failed";
        for (const auto& [kind, n] : byKind)
            summary << "; [" << kind << "] " << n;
        std::cout << summary.str() << "\n";
        for (const std::string& s : shown)
            std::cout << s;
        if (failed > 0)
            ADD_FAILURE() << summary.str() << "\nfirst failing order, " << shown.front();
    }

    bool slabWindow_ = false;
    bool updatedCopy_ = false;
    std::unique_ptr<TF_Vendasd> slabs_;
    std::vector<Product> products_;
    int granite_ = 0, marble_ = 0, slab_ = 0;
    std::mt19937 random_;
    Order order_;
    std::vector<std::string> trace_, common_;
    std::map<IpiBase, std::vector<std::string>> byBase_;
};

} // namespace

TEST_F(GeneratedItemValues, ProductOrdersShowAndStoreWhatTheSameOrderEnteredFreshComesTo) { runAll(false, 5000, 80); }

TEST_F(GeneratedItemValues, SlabOrdersShowAndStoreWhatTheSameOrderEnteredFreshComesTo) { runAll(true, 9000, 80); }

// A service of 100,00 with 10 % IPI of its own, 100 units: the architect at 10 % when it is entered,
// then taken off or lowered, or chosen only after it; a quote of it copied with updated values after
// its price went up to 200,00, and copied plain. Each shows and stores what the same quote entered
// fresh with its final inputs shows and stores.
TEST_F(GeneratedItemValues, AProductsOwnIpiFollowsTheArchitectAndTheUpdatedPrice) {
    const size_t service = productIndex(QStringLiteral("SERVICO TRIBUTADO"));
    auto quoteConsulted = [this] {
        if (save("as a quote"))
            consult();
    };
    const struct {
        const char* what;
        long long before, after;   // the architect's percentage when the item is entered, and then
    } moves[] = {{"taken off", 1000, 0}, {"lowered to 5 %", 1000, 500}, {"chosen only after the item", 0, 1000}};
    for (const auto& m : moves)
        runCase(m.what, false, [&] {
            setArchitect(m.before);
            addProductItem(service, 10000);
            check("after the item");
            setArchitect(m.after);
            quoteConsulted();
        });
    for (const bool updated : {true, false})
        runCase(updated ? "copied with updated values" : "copied plain", false, [&] {
            addProductItem(service, 10000);
            check("after the item");
            if (!save("as a quote"))
                return;
            setPrice(products_[service], 20000);
            if (copy(updated))
                consult();
        });
}

// A marble slab of 3 m2 at 100,00 with its material's 10 % IPI, saved as a quote, "Al&terar", "Frete"
// below and above zero, "Pedido" in instalments, consulted, its payment redone and consulted again;
// and a quote with a freight below zero altered and saved at once.
TEST_F(GeneratedItemValues, ASlabsIpiStaysWithItsOrderWhateverItsFreight) {
    for (const long long freight : {-1000LL, 1000LL})
        runCase(freight < 0 ? "an order with a freight below zero" : "an order with a freight above zero", true, [&] {
            addSlab(true, 300, 10000);
            check("after the item");
            if (!save("as a quote"))
                return;
            consult();
            if (!alter())
                return;
            typeFreight(freight);
            if (!payInInstalments() || !save("as an order"))
                return;
            consult();
            if (redoPayment())
                consult();
        });
    runCase("a quote with a freight below zero saved again with no change", true, [&] {
        addSlab(true, 300, 10000);
        check("after the item");
        typeFreight(-1000);
        if (!save("as a quote"))
            return;
        consult();
        if (saveUnchanged())
            consult();
    });
}
