// Seeded sequences of both order windows that start from a stored document: a quote entered (with or
// without the architect, with or without a discount) and saved, consulted again or kept in the window,
// "Al&terar", then steps a clerk takes in any order (an item added, altered, deleted or marked "EX"; a
// floor with the seller's own percentage off, up to its product's AD_DESCONTO; the architect chosen,
// his percentage lowered or he taken off; a discount typed at the limit of the total shown or a cent
// over it and released at once; "Pedido", "A Prazo" and "Parcelas"; "&Gravar", released where it
// asks, and "Al&terar" again), small totals and totals of millions, with the IPI of the parameters
// (products window) or of the slab material (slab window) on and off. An order saved is consulted
// again as the search hands it over, and now and then its payment redone in other instalments.
//
// After each step the window is read as the clerk reads it and held to what the items add up to,
// worked out here afresh from what was typed (SaleValuation.h): each row shows its item's total,
// "Total de Vendas:" is their sum to the cent, "Desconto (%)" is "Valor do Desc.:" as a share of it.
// "Parcelas" and the save change no total the clerk sees. The discount's limit is the last rung of
// "Total de Vendas:" as shown (10 % of it in cents, halves up): a discount at it is never asked, one
// over it is asked once, at its exit or at the save, and a discount its exit settled (asked or not) is
// not asked again while no item nor the architect changed. An item the entry line took is never
// refused later. The save's confirmation shows
// what is stored: each item's total as the posting stores it (a slab's without its IPI, which stays in
// the item's IPI column), the discount, the IPI and "Total Geral:", and an order's instalments as
// generated from it.
//
// Each test runs its sequences from its own seed, counts those that fail by kind and prints the first
// that failed step by step, and the first of each other kind. TARVO_STORED_SEQUENCES=n runs n of each
// window and IPI instead, printing every finding, from seed TARVO_STORED_SEQUENCES_SEED where set.
// runTable runs a fixed table of cases of the products window the same way.

#pragma once

#include "OrderFixture.h"
#include "SaleValuation.h"

#include "orders_products/U_Vendas.h"
#include "orders_products/U_Vendasd.h"
#include "orders_products/VendasVariables.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "shell/PasswordHash.h"
#include "shell/TREdit.h"
#include "shell/WindowRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace storedsequences {

using orderstest::cents;
using orderstest::EnteredItem;
using orderstest::Figures;
using orderstest::money;
using orderstest::Over;
using orderstest::overTheLimit;
using orderstest::percentOf;
using orderstest::Rounded;
using orderstest::within;

constexpr long long kLimit = 1000;   // LIMITE_C5, hundredths of a per cent
constexpr long long kIpi = 1000;     // PARAM.IPI or the marble's IPI when on, hundredths of a per cent

enum class Step {
    FloorAdded, FloorWithOwnPercentage, FinishingAdded, LargeAdded, SlabAdded, MarbleAdded, AlteredDown, AlteredUp,
    Removed, ArchitectChosen, ArchitectLowered, ArchitectOff, DiscountAtLimit, DiscountCentOver, Parcelas, SavedAndAltered
};

std::string str(const QString& s) { return s.toStdString(); }
std::string moneyText(long long c) { return str(money(c)); }
std::string range(const Rounded& r) {
    return r.low == r.high ? moneyText(r.low) : moneyText(r.low) + " or " + moneyText(r.high);
}

// A release a supervisor gave: the discount and the total shown, in cents.
struct Release {
    long long discount = 0, total = 0;
};

// What the sequence knows of the document, from the steps it took.
struct Model {
    std::vector<EnteredItem> items;
    long long architect = 0;    // hundredths of a per cent
    long long discount = 0;     // "Valor do Desc.:" typed, cents
    std::vector<Release> releases;
    std::optional<long long> instalmentsFor;   // "Total Geral:" the instalments were generated from
    bool order = false;         // "Pedido" chosen
    // The discount's exit settled it (asked or not) and no item nor the architect changed since:
    // "Parcelas", a save, a consult or "Al&terar" change none of its figures.
    bool settled = false;
    int document = 0;           // its number once stored
    std::vector<Rounded> rows(bool withMarked = false) const {
        std::vector<Rounded> out;
        for (const EnteredItem& i : items)
            if (withMarked || !i.marked)
                out.push_back(i.shown(architect));
        return out;
    }
    Rounded sales() const { return orderstest::sumOf(rows()); }
    Rounded floors() const {
        std::vector<Rounded> out;
        for (const EnteredItem& i : items)
            if (!i.marked && i.kind == EnteredItem::Floor)
                out.push_back(i.shown(architect));
        return orderstest::sumOf(out);
    }
    bool releasedAsShown(long long d, long long t) const {
        return std::any_of(releases.begin(), releases.end(), [&](const Release& r) { return r.discount == d && r.total == t; });
    }
    // A release of no smaller share: asking again is left open.
    bool releasedAShareAsLarge(long long d, long long t) const {
        return std::any_of(releases.begin(), releases.end(), [&](const Release& r) { return d * r.total <= r.discount * t; });
    }
};

class StoredDocumentSequences : public orderstest::OrderFixture {
protected:
    void SetUp() override {
        orders_products::resetVendasVariables();
        QString controle(42, QLatin1Char('F'));
        controle[2] = QLatin1Char('V');    // sellers may take their own percentage off an item
        controle[26] = QLatin1Char('V');   // the R.T. worked out on the item with it
        controle[29] = QLatin1Char('V');   // no work address
        controle[34] = QLatin1Char('V');   // slab numbers padded
        // The architect's R.T. on every item (RT 'X') added to it (CL '0'); the last rung at 10 %.
        exec(QStringLiteral("UPDATE PARAM SET PAR1 = 0, PAR2 = 0, CONTROLE = :P1, RT = 'X', CL = '0', IND_SER = '0', IPI = 0, "
                            "LIMIRT = 0, LIMITE_C1 = 2, LIMITE_C2 = 4, LIMITE_C3 = 6, LIMITE_C4 = 8, LIMITE_C5 = 10, REDUTOR_1 = 0, "
                            "REDUTOR_2 = 0, REDUTOR_3 = 0, REDUTOR_4 = 0, REDUTOR_5 = 50"),
             {controle});
        exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI) VALUES (9, 'BOLETO')"));
        exec(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) VALUES ('00007', 'CHEFE', :P1, '', 'S')"),
             {shell::hashPassword(QStringLiteral("SEG123"))});
        addRowWithKey(QStringLiteral("ARQUITETO"), {{QStringLiteral("DESCRICAO"), QStringLiteral("ANA ARQUITETA")}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_ARQUITETO_ID"));
        floor_ = addProduct(QStringLiteral("PISO GRANITO"), QStringLiteral("1"), 100, 1e6);
        exec(QStringLiteral("UPDATE PRODUTOS SET AD_DESCONTO = 10 WHERE CODIGO = :P1"), {floor_});
        addProduct(QStringLiteral("QUARTZO NOBRE"), QStringLiteral("1"), 1234.56, 1e6);
        addProduct(QStringLiteral("ACABAMENTO"), QStringLiteral("3"), 33.37, 0);
        marble_ = addProduct(QStringLiteral("MARMORE BRANCO"), QStringLiteral("1"), 100, 1e6);
    }
    ~StoredDocumentSequences() override {
        if (slabs_) {
            slabs_->close();
            slabs_.reset();
        }
        shell::registerWindow(QStringLiteral("TF_Vendasd"), {});
        shell::registerWindow(QStringLiteral("TF_Pesclivend"), {});
    }

    // ---- the windows, driven as a clerk drives them

    orders_products::OrderWindowBase& win() {
        return slabDocument_ ? static_cast<orders_products::OrderWindowBase&>(slabWindow()) : window();
    }
    TF_Vendasd& slabWindow() {
        if (!slabs_) {
            slabs_ = std::make_unique<TF_Vendasd>();
            activate(slabs_.get());
            settle();
        }
        return *slabs_;
    }
    QString mode() const {
        return slabDocument_ ? orders_products::vendasdVariables().ModoDocumento : orders_products::vendasVariables().ModoDocumento;
    }
    QString saveQuestion() const {
        return slabDocument_ ? QStringLiteral("10 dias, Confirma Este prazo para entrega?") : QStringLiteral("Confirma a Gravação?");
    }
    // Messages nobody expected are findings of the sequence, not a stop.
    void listenForMessages() {
        scripted.messages().setFailureHandler([this](const QString& text) { finding("message", str(text)); });
        scripted.modal().setFailureHandler([this](const QString& text) { finding("window", str(text)); });
    }

    void newDocument() {
        orders_products::OrderWindowBase& v = win();
        if (slabDocument_) {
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
    // A product as a clerk enters it; with the seller's own percentage typed in the surcharge box.
    bool enterProduct(const QString& description, long long quantity, long long own) {
        TF_Vendas& v = window();
        if (!v.cmdNovo()->isEnabled())
            return false;
        scripted.modal().expect(QStringLiteral("F_Pespro"), [description](QDialog& d) {
            click(d.findChild<QRadioButton*>(QStringLiteral("RadioButton4")));
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), description);
        });
        click(v.cmdNovo());
        replaceText(v.Edit15(), QStringLiteral("COZINHA"));
        replaceText(v.RealEdit1(), money(quantity));
        focus(v.RealEdit4());   // leaving the quantity works out the total
        if (own != 0) {
            if (v.SpeedButton9()->text() != QLatin1String("%"))
                click(v.SpeedButton9());
            replaceText(v.RealEdit4(), money(own));
            focus(v.Edit6());
        }
        click(v.BitBtn13());
        return true;
    }
    QString newSlab(long long area, long long price, bool marble) {
        const QString number = QStringLiteral("%1").arg(++slab_, 9, 10, QLatin1Char('0'));
        addRowWithKey(QStringLiteral("CHAPA"),
                      {{QStringLiteral("NUMERO"), number}, {QStringLiteral("DESCRICAO"), QStringLiteral("CHAPA ") + number},
                       {QStringLiteral("COMP"), 2.0}, {QStringLiteral("ALTURA"), area / 200.0}, {QStringLiteral("QTDE_M2"), area / 100.0},
                       {QStringLiteral("VL_VENDA"), price / 100.0}, {QStringLiteral("VL_CUSTO"), 50.0},
                       {QStringLiteral("MOEDA"), QStringLiteral("Real")}, {QStringLiteral("CODPRO"), marble ? marble_ : floor_},
                       {QStringLiteral("NLOTE"), 77}, {QStringLiteral("STATUS"), QStringLiteral("0")}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_CHAPA_ID"));
        return number;
    }
    bool enterSlab(long long area, long long price, bool marble) {
        TF_Vendasd& v = slabWindow();
        if (!v.Edit10()->isEnabled())
            return false;
        replaceText(v.Edit10(), newSlab(area, price, marble));
        pressKey(v.Edit10(), Qt::Key_Tab);
        return true;
    }
    // The grid's rows as shown (slabs marked "EX" left out), "VL. TOTAL" in cents.
    std::vector<long long> shownRows() {
        std::vector<long long> out;
        ui::DbGrid* g = win().DBGrid1();
        win().tMovitemp().fetchAll();
        QAbstractItemModel* m = g->model();
        int total = -1, ex = -1;
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString title = m->headerData(c, Qt::Horizontal).toString();
            if (title == QLatin1String("VL. TOTAL"))
                total = c;
            if (title == QLatin1String("EX"))
                ex = c;
        }
        if (total < 0) {
            finding("driving", "no \"VL. TOTAL\" column");
            return out;
        }
        for (int row = 0; row < m->rowCount(); ++row) {
            if (ex >= 0 && m->data(m->index(row, ex)).toString().trimmed() == QLatin1String("X"))
                continue;
            QString text = m->data(m->index(row, total)).toString().trimmed();
            text.remove(QLatin1Char('.'));
            text.replace(QLatin1Char(','), QLatin1Char('.'));
            out.push_back(cents(text.toDouble()));
        }
        return out;
    }
    int gridRows() {
        win().tMovitemp().fetchAll();
        return win().DBGrid1()->model()->rowCount();
    }
    void chooseRow(int row) {
        clickRow(win().DBGrid1(), row, 2);
        settle();
    }
    void release() {
        orders_products::OrderWindowBase& v = win();
        replaceText(v.Edit7(), QStringLiteral("seg123"));
        pressKey(v.Edit7(), Qt::Key_Return);
        if (v.Panel6()->isVisible())
            finding("driving", "the supervisor's password left the panel open");
    }
    void generateInstalments(int count = 3) {
        orders_products::OrderWindowBase& v = win();
        replaceText(v.RealEdit14(), QString::number(count));
        pressKey(v.RealEdit14(), Qt::Key_Tab);
        v.MaskEdit2()->setText(text::dateToStr(QDate::currentDate().addMonths(1)));
        click(v.BitBtn8());
        v.ComboBox2()->setCurrentIndex(v.ComboBox2()->findText(QStringLiteral("BOLETO")));
        const long long general = cents(v.RealEdit11()->Value());
        const long long generated = cents(text::parseFloat(v.Label46()->text()));
        if (generated != general)
            finding("instalments", "generated " + moneyText(generated) + " for a \"Total Geral:\" of " + moneyText(general));
        click(v.BitBtn10());
        if (v.Panel4()->isVisible())
            finding("driving", "\"Confirmar\" left the instalments open");
        model_.instalmentsFor = generated;
    }

    // ---- the oracle

    void finding(const std::string& kind, const std::string& what) {
        findings_.push_back("[" + kind + "] " + what);
    }
    Figures shown() { return shownFigures(win()); }

    // The window after a step, held to what the items add up to.
    void check(const std::string& where) {
        const Figures f = shown();
        // Each row shows its item's total: the rows and the items, both in order of value.
        std::vector<long long> rows = shownRows();
        std::vector<Rounded> expected = model_.rows();
        if (rows.size() != expected.size()) {
            finding("rows", where + ": " + std::to_string(rows.size()) + " rows shown for " + std::to_string(expected.size()) + " items");
        } else {
            std::sort(rows.begin(), rows.end());
            std::sort(expected.begin(), expected.end(), [](const Rounded& a, const Rounded& b) { return a.low < b.low; });
            for (size_t k = 0; k < rows.size(); ++k)
                if (!expected[k].admits(rows[k])) {
                    finding("row total", where + ": a row shows " + moneyText(rows[k]) + " where its item comes to " + range(expected[k]));
                    break;
                }
        }
        const Rounded sales = model_.sales();
        if (!within(sales, f.sales))
            finding("total de vendas", where + ": \"Total de Vendas:\" " + moneyText(f.sales) + ", the items come to " + range(sales) +
                                           " (architect " + moneyText(model_.architect) + " %)");
        long long rowsShown = 0;
        for (long long r : shownRows())
            rowsShown += r;
        if (rowsShown != f.sales)
            finding("total de vendas", where + ": \"Total de Vendas:\" " + moneyText(f.sales) + " beside rows adding up to " +
                                           moneyText(rowsShown));
        if (cents(win().RealEdit13()->Value()) != model_.discount)
            finding("discount", where + ": \"Valor do Desc.:\" " + moneyText(f.discount) + " where " + moneyText(model_.discount) +
                                    " was typed");
        if (f.sales > 0 && !orderstest::shareOf(f.discount, f.sales).admits(f.percent))
            finding("percentage", where + ": \"Desconto (%)\" " + moneyText(f.percent) + " beside " + moneyText(f.discount) + " of " +
                                      moneyText(f.sales));
    }

    // ---- the steps

    long long pick(long long from, long long to) { return std::uniform_int_distribution<long long>(from, to)(random_); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    // An item of the window's kind, as the step names it; false where the window offers no way now.
    bool addItem(Step s, std::string& said) {
        EnteredItem i;
        if (slabDocument_) {
            i.kind = EnteredItem::Slab;
            const bool marble = s == Step::MarbleAdded;
            static const long long areas[] = {100, 200, 300, 437, 512, 999};
            static const long long prices[] = {10037, 25000, 37, 987654, 123456};
            i.area = areas[pick(0, 5)];
            i.price = prices[pick(0, 4)];
            i.ipi = marble && ipi_ ? kIpi : 0;
            if (!enterSlab(i.area, i.price, marble))
                return false;
            said = std::string(marble ? "a marble slab" : "a granite slab") + " of " + moneyText(i.area) + " m2 at " + moneyText(i.price);
        } else {
            QString product;
            switch (s) {
            case Step::FloorAdded:
            case Step::FloorWithOwnPercentage:
                i.kind = EnteredItem::Floor;
                i.price = 10000;
                i.quantity = pick(1, 120) * 100;
                if (s == Step::FloorWithOwnPercentage)
                    i.seller = -50 * pick(1, 20);   // -0,50 to -10,00 %: AD_DESCONTO is 10
                if (floorOfCase_) {
                    i.quantity = floorOfCase_->first;
                    i.seller = floorOfCase_->second;
                }
                product = QStringLiteral("PISO GRANITO");
                break;
            case Step::LargeAdded:
                i.kind = EnteredItem::Floor;
                i.price = 123456;
                i.quantity = pick(100, 5000) * 100;
                product = QStringLiteral("QUARTZO NOBRE");
                break;
            default:
                i.kind = EnteredItem::Finishing;
                i.price = 3337;
                i.quantity = pick(1, 30) * 100;
                product = QStringLiteral("ACABAMENTO");
                break;
            }
            if (!enterProduct(product, i.quantity, i.seller))
                return false;
            if (i.seller != 0) {
                // The amount the box turned the percentage into, as the item's row keeps it.
                const QStringList last = committedList(
                    QStringLiteral("SELECT FIRST 1 TOTAL_PRAZO FROM X_MOVITEMP WHERE USUARIO = :P1 ORDER BY COD1 DESC"),
                    {shell::currentUser().codigo.toInt()});
                const long long amount = last.isEmpty() ? 0 : cents(last.first().toDouble());
                const std::vector<long long> admissible = i.admissibleSurcharges(model_.architect);
                if (std::find(admissible.begin(), admissible.end(), amount) == admissible.end())
                    finding("surcharge", "the seller's " + moneyText(i.seller) + " % of " + moneyText(std::llround(i.value())) +
                                             " turned into " + moneyText(amount));
                i.turnedInto = amount;
            }
            said = str(product) + " x " + moneyText(i.quantity) + (i.seller ? " with the seller's " + moneyText(i.seller) + " %" : "");
        }
        model_.items.push_back(i);
        return true;
    }

    // An item altered: a product's quantity or a slab's price by the m2, 10 % down or up. Items with
    // the seller's own percentage and slabs with IPI are left as entered.
    bool alter(bool up, std::string& said) {
        orders_products::OrderWindowBase& v = win();
        std::vector<int> candidates;
        for (size_t k = 0; k < model_.items.size(); ++k) {
            const EnteredItem& i = model_.items[k];
            if (!i.marked && i.seller == 0 && i.ipi == 0)
                candidates.push_back(int(k));
        }
        if (candidates.empty())
            return false;
        const int k = candidates[pick(0, (long long)candidates.size() - 1)];
        chooseRow(k);
        if (!v.BitBtn15()->isEnabled())
            return false;
        EnteredItem& i = model_.items[k];
        click(v.BitBtn15());
        TRealEdit* box = slabDocument_ ? v.RealEdit5() : v.RealEdit1();
        long long& figure = slabDocument_ ? i.price : i.quantity;
        const long long before = figure;
        // A tenth of it, at least a cent of the price or a whole of the quantity.
        const long long step = slabDocument_ ? std::max(1LL, figure / 10) : std::max(100LL, figure / 1000 * 100);
        figure = up ? figure + step : std::max(slabDocument_ ? 1LL : 100LL, figure - step);
        replaceText(box, money(figure));
        pressKey(box, Qt::Key_Tab);
        if (v.BitBtn13()->isEnabled() && v.BitBtn13()->isVisible())
            click(v.BitBtn13());
        said = std::string("row ") + std::to_string(k + 1) + (slabDocument_ ? " price " : " quantity ") + moneyText(before) + " -> " +
               moneyText(figure);
        return true;
    }

    bool removeItem(std::string& said) {
        orders_products::OrderWindowBase& v = win();
        std::vector<int> live;
        for (size_t k = 0; k < model_.items.size(); ++k)
            if (!model_.items[k].marked)
                live.push_back(int(k));
        if (live.size() < 2)
            return false;
        const int k = live[pick(0, (long long)live.size() - 1)];
        chooseRow(k);
        if (slabDocument_) {
            if (!v.RadioButton1()->isChecked())
                return false;
            ui::DbGrid* g = v.DBGrid1();
            const QModelIndex cell = g->model()->index(k, 2);
            doubleClick(g->viewport(), g->visualRect(cell).center());
            model_.items[k].marked = true;
            said = "row " + std::to_string(k + 1) + " marked EX";
            // Marking a slab may drop the document's discount, as deleting an item does.
            if (cents(v.RealEdit13()->Value()) == 0)
                model_.discount = 0;
        } else {
            if (!window().cmdExcluir()->isEnabled())
                return false;
            scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), ui::Button::Yes);
            click(window().cmdExcluir());
            model_.items.erase(model_.items.begin() + k);
            // Deleting an item takes the document's discount off.
            model_.discount = 0;
            said = "row " + std::to_string(k + 1) + " deleted";
        }
        return true;
    }

    bool architect(Step s, std::string& said) {
        orders_products::OrderWindowBase& v = win();
        switch (s) {
        case Step::ArchitectChosen: {
            if (!architects_ || model_.architect != 0 || !v.SpeedButton3()->isEnabled())
                return false;
            static const long long percents[] = {100, 500, 1000, 1500};
            model_.architect = percents[pick(0, 3)];
            chooseArchitect(v, money(model_.architect));
            said = "the architect chosen at " + moneyText(model_.architect) + " %";
            return true;
        }
        case Step::ArchitectLowered:
            if (model_.architect == 0 || !v.SpeedButton3()->isEnabled())
                return false;
            model_.architect /= 2;
            chooseArchitect(v, money(model_.architect));
            said = "his percentage lowered to " + moneyText(model_.architect) + " %";
            return true;
        default:
            if (model_.architect == 0)
                return false;
            focus(v.DBLookupComboBox1());
            pressKey(v.DBLookupComboBox1(), Qt::Key_Escape);
            model_.architect = 0;
            said = "the architect taken off (Escape in the seller's box)";
            return true;
        }
    }

    bool discount(bool over, std::string& said) {
        orders_products::OrderWindowBase& v = win();
        if (!v.RealEdit13()->isEnabled())
            return false;
        const long long total = cents(v.RealEdit10()->Value());
        if (total <= 0)
            return false;
        const long long d = percentOf(total, kLimit) + (over ? 1 : 0);
        replaceText(v.RealEdit13(), money(d));
        pressKey(v.RealEdit13(), Qt::Key_Tab);
        model_.discount = d;
        model_.settled = true;
        const bool asked = v.Panel6()->isVisible();
        const Over o = overTheLimit(d, total, kLimit);
        said = "\"Valor do Desc.:\" " + moneyText(d) + " of " + moneyText(total) + (over ? " (a cent over the limit)" : " (at the limit)");
        if (o != Over::Either && asked != (o == Over::Yes))
            finding(asked ? "asked at the limit" : "not asked over the limit", said);
        if (asked) {
            ++taken_["released at the exit"];
            release();
            model_.releases.push_back({d, total});
            said += ", released by the supervisor";
        }
        return true;
    }

    bool parcelas(std::string& said) {
        orders_products::OrderWindowBase& v = win();
        // Nobody generates instalments for a discount as large as the sale (slabs marked "EX" under it).
        if (cents(v.RealEdit13()->Value()) >= cents(v.RealEdit10()->Value()))
            return false;
        if (!v.RadioButton2()->isChecked()) {
            if (!v.RadioButton2()->isEnabled())
                return false;
            click(v.RadioButton2());
        }
        model_.order = true;
        if (!v.RadioButton4()->isChecked())
            click(v.RadioButton4());
        if (!v.Button1()->isEnabled())
            return false;
        const Figures before = shown();
        click(v.Button1());
        if (!v.Panel4()->isVisible()) {
            finding("driving", "\"Parcelas\" showed no instalments");
            return true;
        }
        const Figures at = shown();
        if (at.sales != before.sales || at.discount != before.discount)
            finding("parcelas moved a total", "\"Total de Vendas:\" " + moneyText(before.sales) + " -> " + moneyText(at.sales) +
                                                  ", \"Valor do Desc.:\" " + moneyText(before.discount) + " -> " +
                                                  moneyText(at.discount));
        generateInstalments();
        said = "\"Pedido\", \"A Prazo\", \"Parcelas\": 3 instalments generated from " + moneyText(*model_.instalmentsFor);
        return true;
    }

    // "&Gravar" as a clerk saves; the checks of the confirmation and of what is stored. False where
    // the document was not saved.
    bool save(std::string& said) {
        orders_products::OrderWindowBase& v = win();
        if (!v.BitBtn2()->isEnabled())
            return false;
        // An order's instalments are generated again where the "Total Geral:" shown moved since.
        if (v.RadioButton2()->isChecked() && model_.instalmentsFor && *model_.instalmentsFor != cents(v.RealEdit11()->Value())) {
            click(v.Button1());
            generateInstalments();
            said += "instalments generated again; ";
        }
        const Figures before = shown();
        const Over over = overTheLimit(before.discount, before.sales, kLimit);
        const bool inInstalments = v.RadioButton2()->isChecked() && v.RadioButton4()->isChecked();
        const bool releasedAsShown = model_.releasedAsShown(before.discount, before.sales);
        const bool releasedAShare = model_.releasedAShareAsLarge(before.discount, before.sales);
        const OrderFixture::SaveOutcome o = saveAsAUser(v, saveQuestion(), [&] {
            model_.releases.push_back({before.discount, before.sales});
        });
        listenForMessages();
        said += "\"&Gravar\" with " + moneyText(before.discount) + " of " + moneyText(before.sales);
        if (o.asks > 0) {
            ++taken_["released at the save"];
            said += ", released by the supervisor at the save";
        }
        for (const QString& text : o.messages)
            finding(text.contains(QStringLiteral("do produto")) ? "item refused at the save" : "message at the save", str(text));
        if (o.asks > 0 && model_.settled)
            finding("asked for a settled discount", moneyText(before.discount) + " of " + moneyText(before.sales) +
                                                        ": the discount's exit settled it and no item nor the architect changed since");
        if (o.asks > 1)
            finding("asked twice", "the save asked " + std::to_string(o.asks) + " times for " + moneyText(before.discount) + " of " +
                                       moneyText(before.sales));
        if (o.asks > 0 && (over == Over::No || releasedAsShown))
            finding("asked at the save", moneyText(before.discount) + " of " + moneyText(before.sales) +
                                             (over == Over::No ? " is within the limit" : " was released as it stands"));
        if (o.asks == 0 && over == Over::Yes && !releasedAShare)
            finding("not asked at the save", moneyText(before.discount) + " of " + moneyText(before.sales));
        if (!o.saved || !mode().isEmpty()) {
            finding("not saved", said);
            return false;
        }
        const Figures& c = o.confirmed;
        if (c.sales != before.sales || c.discount != before.discount)
            finding("confirmation moved a total", "\"Total de Vendas:\" " + moneyText(before.sales) + " -> " + moneyText(c.sales) +
                                                      ", \"Valor do Desc.:\" " + moneyText(before.discount) + " -> " +
                                                      moneyText(c.discount));
        long long ipi = 0;   // the products window's IPI, the slab window's "Frete" (0 here)
        if (!slabDocument_ && ipi_) {
            const Rounded expected = orderstest::documentIpi(model_.floors(), kIpi, c.percent);
            if (c.ipi < expected.low - 1 || c.ipi > expected.high + 1)
                finding("ipi", "confirmed " + moneyText(c.ipi) + " where the floors' 10 % less " + moneyText(c.percent) + " % is " +
                                   range(expected));
            ipi = c.ipi;
        }
        if (c.general != c.sales - c.discount + ipi)
            finding("total geral", "confirmed " + moneyText(c.general) + " for " + moneyText(c.sales) + " - " + moneyText(c.discount) +
                                       " + " + moneyText(ipi));
        if (c.sales > 0 && !orderstest::shareOf(c.discount, c.sales).admits(c.percent))
            finding("percentage", "confirmed \"Desconto (%)\" " + moneyText(c.percent) + " beside " + moneyText(c.discount) + " of " +
                                      moneyText(c.sales));
        model_.document = v.Edit1()->text().toInt();
        ++taken_[model_.order ? "orders saved" : "quotes saved"];
        checkStored(c, inInstalments);
        return true;
    }

    void checkStored(const Figures& c, bool inInstalments) {
        const QStringList header = committedList(
            QStringLiteral("SELECT DESCONTO, IPI, VALOR, TIPO, (SELECT SUM(VALOR_PA) FROM CONTASR WHERE C_VENDA = m.CODIGO) "
                           "FROM MOVIMENTO m WHERE CODIGO = :P1"),
            {model_.document});
        if (header.size() != 1) {
            finding("not saved", "no document " + std::to_string(model_.document));
            return;
        }
        const QStringList h = header.first().split(QLatin1Char('|'));
        const long long discount = cents(h.value(0).toDouble()), ipi = cents(h.value(1).toDouble()),
                        valor = cents(h.value(2).toDouble()), instalments = cents(h.value(4).toDouble());
        if (discount != c.discount)
            finding("stored", "DESCONTO " + moneyText(discount) + " confirmed " + moneyText(c.discount));
        if (!slabDocument_ && ipi != c.ipi)
            finding("stored", "IPI " + moneyText(ipi) + " confirmed " + moneyText(c.ipi));
        if (valor != c.general)
            finding("stored", "VALOR " + moneyText(valor) + " confirmed \"Total Geral:\" " + moneyText(c.general));
        if ((h.value(3) == QLatin1String("2")) != model_.order)
            finding("stored", "TIPO " + str(h.value(3)));
        if (inInstalments && model_.instalmentsFor && instalments != *model_.instalmentsFor)
            finding("instalments", "stored " + moneyText(instalments) + ", generated " + moneyText(*model_.instalmentsFor));
        if (inInstalments && instalments != valor)
            finding("instalments", "stored " + moneyText(instalments) + " for an order of " + moneyText(valor));

        // Each item as the posting stores it, its IPI aside; together they are the total confirmed.
        const QStringList rows = committedList(
            QStringLiteral("SELECT TOTAL_VISTA, COALESCE(ICMS, 0) FROM MOVIMENTO1 WHERE N_VENDAS = :P1 ORDER BY TOTAL_VISTA, ICMS"),
            {model_.document});
        std::vector<const EnteredItem*> live;
        for (const EnteredItem& i : model_.items)
            if (!i.marked)
                live.push_back(&i);
        std::sort(live.begin(), live.end(),
                  [&](const EnteredItem* a, const EnteredItem* b) {
                      const long double x = a->stored(model_.architect), y = b->stored(model_.architect);
                      return std::fabs((double)(x - y)) > 1e-6 ? x < y : a->rowIpi().low < b->rowIpi().low;
                  });
        if (rows.size() != (qsizetype)live.size()) {
            finding("stored", std::to_string(rows.size()) + " items stored for " + std::to_string(live.size()));
            return;
        }
        long long sum = 0;
        bool misstored = false;
        for (qsizetype k = 0; k < rows.size(); ++k) {
            const QStringList r = rows[k].split(QLatin1Char('|'));
            const double total = r.value(0).toDouble(), icms = r.value(1).toDouble();
            const long double expected = live[size_t(k)]->stored(model_.architect) / 100.0L;
            if (std::fabs((double)((long double)total - expected)) > 0.00501 && !misstored) {
                misstored = true;
                finding("storage rule", "an item stored at " + std::to_string(total) + " where the posting stores " +
                                            std::to_string((double)expected));
            }
            if (slabDocument_ && !live[size_t(k)]->rowIpi().admits(cents(icms)))
                finding("storage rule", "a slab's IPI stored as " + moneyText(cents(icms)) + " for " + range(live[size_t(k)]->rowIpi()));
            sum += cents(total) + (slabDocument_ ? cents(icms) : 0);
        }
        if (sum != c.sales)
            finding("stored", "the items stored add up to " + moneyText(sum) + " (with the slabs' IPI) for a confirmed " +
                                  moneyText(c.sales));
    }

    // "&Consultar" closing on the stored document, as the search hands it over.
    void consult() {
        orders_products::OrderWindowBase& v = win();
        const int document = model_.document;
        if (slabDocument_)
            scripted.modal().expect(QStringLiteral("F_Conspedd"), [this, &v, document](QDialog&) {
                loadAsTheSearchCloses(v, document, order_printing::DocumentKind::Slab);
            });
        else
            scripted.modal().expect(QStringLiteral("F_Consped"), [this, &v, document](QDialog&) { loadAsTheSearchCloses(v, document); });
        click(v.BitBtn5());
        // Slabs marked "EX" left the document at its save.
        model_.items.erase(std::remove_if(model_.items.begin(), model_.items.end(), [](const EnteredItem& i) { return i.marked; }),
                           model_.items.end());
    }
    // The stored order's payment redone in two instalments: "Parcelas" and the save change no total.
    bool redoPayment(std::string& said) {
        orders_products::OrderWindowBase& v = win();
        scripted.messages().expectConfirmation(QStringLiteral("Alterar forma de pagamento, confirma a alteração?"), ui::Button::Yes);
        v.Refazerformadepagamento1()->trigger();
        listenForMessages();
        if (mode() != QLatin1String("3")) {
            finding("driving", "\"Refazer forma de pagamento\" did not open the order");
            return false;
        }
        check("the payment of the stored order redone");
        ++taken_["payments redone"];
        model_.instalmentsFor.reset();
        if (!v.RadioButton4()->isChecked())
            click(v.RadioButton4());
        if (!v.Button1()->isEnabled()) {
            finding("driving", "\"Parcelas\" not offered for the payment redone");
            return false;
        }
        const Figures before = shown();
        click(v.Button1());
        const Figures at = shown();
        if (at.sales != before.sales || at.discount != before.discount)
            finding("parcelas moved a total", "the payment redone: \"Total de Vendas:\" " + moneyText(before.sales) + " -> " +
                                                  moneyText(at.sales));
        generateInstalments(2);
        check("after the instalments of the payment redone");
        said = "\"Refazer forma de pagamento\", \"A Prazo\", \"Parcelas\": 2 instalments generated from " +
               moneyText(*model_.instalmentsFor) + "; ";
        return save(said);
    }

    // After a save, the stored quote altered again: consulted first, or kept in the window.
    bool alterAgain(std::string& said) {
        orders_products::OrderWindowBase& v = win();
        if (chance(50)) {
            consult();
            said += ", consulted";
        } else {
            model_.items.erase(std::remove_if(model_.items.begin(), model_.items.end(), [](const EnteredItem& i) { return i.marked; }),
                               model_.items.end());
        }
        check("the quote stored and shown again");
        if (!v.BitBtn4()->isEnabled()) {
            finding("driving", "\"Al&terar\" not offered for the stored quote");
            return false;
        }
        click(v.BitBtn4());
        ++taken_["quotes altered"];
        if (mode() != QLatin1String("2")) {
            finding("driving", "\"Al&terar\" did not open the quote");
            return false;
        }
        said += ", \"Al&terar\"";
        model_.instalmentsFor.reset();
        return true;
    }

    // A stored document to start from: a quote entered, perhaps with the architect and a discount,
    // saved, and altered again.
    bool startFromStoredQuote() {
        std::string said;
        newDocument();
        trace_.push_back("\"&Novo\"");
        if (chance(40) && architects_) {
            std::string s;
            architect(Step::ArchitectChosen, s);
            trace_.push_back(s);
        }
        const int n = int(pick(1, 3));
        for (int k = 0; k < n; ++k) {
            std::string s;
            const Step kinds[] = {Step::FloorAdded, Step::FloorWithOwnPercentage, Step::FinishingAdded, Step::LargeAdded};
            const Step slabKinds[] = {Step::SlabAdded, Step::MarbleAdded};
            if (!addItem(slabDocument_ ? slabKinds[pick(0, 1)] : kinds[pick(0, chance(10) ? 3 : 2)], s))
                return false;
            trace_.push_back(s);
            check("after " + s);
        }
        if (chance(40)) {
            std::string s;
            discount(chance(50), s);
            trace_.push_back(s);
            check("after the discount");
        }
        if (!save(said))
            return false;
        trace_.push_back(said + " as a quote");
        said = "the quote stored";
        if (!alterAgain(said))
            return false;
        trace_.push_back(said);
        check("the quote altered");
        return true;
    }

    Step randomStep() {
        static const Step products[] = {Step::FloorAdded,      Step::FloorWithOwnPercentage, Step::FinishingAdded, Step::LargeAdded,
                                        Step::AlteredDown,     Step::AlteredUp,              Step::Removed,        Step::ArchitectChosen,
                                        Step::ArchitectLowered, Step::ArchitectOff,          Step::DiscountAtLimit, Step::DiscountCentOver,
                                        Step::Parcelas,        Step::SavedAndAltered};
        static const Step slabs[] = {Step::SlabAdded,       Step::MarbleAdded,     Step::AlteredDown,      Step::AlteredUp,
                                     Step::Removed,         Step::ArchitectChosen, Step::ArchitectLowered, Step::ArchitectOff,
                                     Step::DiscountAtLimit, Step::DiscountCentOver, Step::Parcelas,        Step::SavedAndAltered};
        if (slabDocument_)
            return slabs[pick(0, std::size(slabs) - 1)];
        Step s = products[pick(0, std::size(products) - 1)];
        if (s == Step::LargeAdded && chance(70))   // millions now and then
            s = Step::FinishingAdded;
        return s;
    }

    // A step taken that changes the figures a discount was settled on.
    bool unsettling(bool taken) {
        if (taken)
            model_.settled = false;
        return taken;
    }
    bool take(Step s, std::string& said) {
        switch (s) {
        case Step::FloorAdded:
        case Step::FloorWithOwnPercentage:
        case Step::FinishingAdded:
        case Step::LargeAdded:
        case Step::SlabAdded:
        case Step::MarbleAdded:
            return unsettling(addItem(s, said));
        case Step::AlteredDown:
        case Step::AlteredUp:
            return unsettling(alter(s == Step::AlteredUp, said));
        case Step::Removed:
            return unsettling(removeItem(said));
        case Step::ArchitectChosen:
        case Step::ArchitectLowered:
        case Step::ArchitectOff:
            return unsettling(architect(s, said));
        case Step::DiscountAtLimit:
        case Step::DiscountCentOver:
            return discount(s == Step::DiscountCentOver, said);
        case Step::Parcelas:
            return parcelas(said);
        case Step::SavedAndAltered:
            if (model_.order)
                return false;
            if (!save(said))
                return false;
            return alterAgain(said);
        }
        return false;
    }

    // One sequence: false where it found something.
    bool runOne(int seed) {
        random_.seed(seed);
        model_ = Model{};
        findings_.clear();
        trace_.clear();
        listenForMessages();
        const int parts = reportedParts();
        bool going = startFromStoredQuote();
        const int steps = int(pick(3, 8));
        for (int k = 0; going && k < steps && !fatalSince(parts); ++k) {
            std::string said;
            if (!take(randomStep(), said))
                continue;
            trace_.push_back(said);
            check("after " + said);
            ++taken_["steps"];
        }
        if (going && !fatalSince(parts)) {
            std::string said;
            if (!model_.order && chance(50)) {
                // Saved as an order: perhaps a discount typed last, then "Pedido", "A Prazo", "Parcelas",
                // "&Gravar".
                if (chance(50) && discount(chance(50), said)) {
                    trace_.push_back(said);
                    check("after " + said);
                }
                said.clear();
                if (parcelas(said)) {
                    trace_.push_back(said);
                    check("after " + said);
                }
                said.clear();
            }
            if (save(said)) {
                trace_.push_back(said + (model_.order ? " as an order" : " as a quote"));
                consult();
                trace_.push_back("the document consulted");
                checkConsulted();
                // From the stored order: its payment redone.
                if (model_.order && chance(50)) {
                    said.clear();
                    const bool saved = redoPayment(said);
                    trace_.push_back(said);
                    if (saved) {
                        consult();
                        trace_.push_back("the document consulted");
                        checkConsulted();
                    }
                }
            }
        }
        if (fatalSince(parts))
            finding("driving", "the sequence stopped");
        return findings_.empty();
    }
    // A consulted document shows what was stored: its items, the discount and the total.
    void checkConsulted() {
        const Figures f = shown();
        const QStringList header =
            committedList(QStringLiteral("SELECT DESCONTO, VALOR FROM MOVIMENTO WHERE CODIGO = :P1"), {model_.document});
        if (header.size() != 1)
            return;
        const QStringList h = header.first().split(QLatin1Char('|'));
        if (f.discount != cents(h.value(0).toDouble()) || f.general != cents(h.value(1).toDouble()))
            finding("consulted", "shows " + moneyText(f.discount) + " off, \"Total Geral:\" " + moneyText(f.general) + " for DESCONTO " +
                                     moneyText(cents(h.value(0).toDouble())) + " and VALOR " + moneyText(cents(h.value(1).toDouble())));
        check("the document consulted");
    }

    // One case of the table: a quote of finishings entered with the architect at his percentage and
    // saved; altered, 100 m2 of floor with the seller's own percentage added, the architect kept,
    // taken off or his percentage halved, a discount typed (none, at the limit, a cent over it and
    // released), "Pedido", "A Prazo", "Parcelas" and "&Gravar". False where it found something.
    enum class Change { Kept, TakenOff, Halved };
    enum class Discount { None, AtLimit, CentOver };
    bool runCase(long long percent, long long seller, Change change, Discount typed) {
        model_ = Model{};
        findings_.clear();
        trace_.clear();
        listenForMessages();
        const int parts = reportedParts();
        std::string said;
        newDocument();
        trace_.push_back("\"&Novo\"");
        model_.architect = percent;
        chooseArchitect(win(), money(percent));
        trace_.push_back("the architect chosen at " + moneyText(percent) + " %");
        if (!addItem(Step::FinishingAdded, said) || fatalSince(parts))
            return false;
        trace_.push_back(said);
        check("after " + said);
        said.clear();
        if (!save(said))
            return false;
        trace_.push_back(said + " as a quote");
        said = "the quote stored";
        if (!alterAgain(said))
            return false;
        trace_.push_back(said);
        check("the quote altered");
        said.clear();
        floorOfCase_ = std::make_pair(10000LL, seller);
        const bool entered = addItem(seller ? Step::FloorWithOwnPercentage : Step::FloorAdded, said);
        floorOfCase_.reset();
        if (!entered || fatalSince(parts))
            return false;
        trace_.push_back(said);
        check("after " + said);
        if (change != Change::Kept) {
            said.clear();
            architect(change == Change::TakenOff ? Step::ArchitectOff : Step::ArchitectLowered, said);
            trace_.push_back(said);
            check("after " + said);
        }
        if (typed != Discount::None) {
            said.clear();
            discount(typed == Discount::CentOver, said);
            trace_.push_back(said);
            check("after " + said);
        }
        said.clear();
        if (parcelas(said)) {
            trace_.push_back(said);
            check("after " + said);
        }
        said.clear();
        if (save(said)) {
            trace_.push_back(said + " as an order");
            consult();
            checkConsulted();
        }
        if (fatalSince(parts))
            finding("driving", "the case stopped");
        return findings_.empty();
    }
    void runTable() {
        const long long architects[] = {100, 500, 1000, 1500};
        const long long sellers[] = {0, -500, -1000};
        std::map<std::string, int> byKind;
        std::map<std::string, std::string> firstOfKind;
        int failed = 0, count = 0;
        // TARVO_STORED_CASES=all prints every case that fails.
        const bool every = qEnvironmentVariable("TARVO_STORED_CASES") == QLatin1String("all");
        for (long long a : architects)
            for (long long s : sellers)
                for (Change c : {Change::Kept, Change::TakenOff, Change::Halved})
                    for (Discount d : {Discount::None, Discount::AtLimit, Discount::CentOver}) {
                        random_.seed(count++);
                        const int parts = reportedParts();
                        if (runCase(a, s, c, d) && !fatalSince(parts)) {
                            freshWindows();
                            continue;
                        }
                        ++failed;
                        std::ostringstream o;
                        for (size_t k = 0; k < trace_.size(); ++k)
                            o << "  " << k + 1 << ". " << trace_[k] << "\n";
                        for (size_t f = 0; f < findings_.size() && f < 12; ++f)
                            o << "  -> " << findings_[f] << "\n";
                        if (every)
                            std::cout << "case " << count << ":\n" << o.str();
                        std::set<std::string> seen;
                        for (const std::string& f : findings_)
                            seen.insert(f.substr(1, f.find(']') - 1));
                        for (const std::string& kind : seen) {
                            ++byKind[kind];
                            firstOfKind.emplace(kind, o.str());
                        }
                        freshWindows();
                    }
        std::ostringstream summary;
        summary << "product window cases: " << failed << " of " << count << " failed";
        for (const auto& [kind, n] : byKind)
            summary << "; [" << kind << "] " << n;
        std::cout << summary.str() << "\n";
        std::set<std::string> printed;
        for (const auto& [kind, text] : firstOfKind)
            if (printed.insert(text).second)
                std::cout << "first [" << kind << "]:\n" << text;
        if (failed > 0)
            ADD_FAILURE() << summary.str();
    }

    // Each sequence's document in windows of their own.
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

    // architects: whether the clerk ever chooses one.
    void runAll(bool slabs, bool ipi, int firstSeed, int count, bool architects = true) {
        slabDocument_ = slabs;
        architects_ = architects;
        ipi_ = ipi;
        exec(QStringLiteral("UPDATE PARAM SET IPI = :P1"), {ipi && !slabs ? kIpi / 100.0 : 0.0});
        exec(QStringLiteral("UPDATE PRODUTOS SET IPI = :P1 WHERE CODIGO = :P2"), {ipi && slabs ? kIpi / 100.0 : 0.0, marble_});
        const bool chosen = qEnvironmentVariableIntValue("TARVO_STORED_SEQUENCES") > 0;
        if (chosen)
            count = qEnvironmentVariableIntValue("TARVO_STORED_SEQUENCES");
        if (qEnvironmentVariableIsSet("TARVO_STORED_SEQUENCES_SEED"))
            firstSeed = qEnvironmentVariableIntValue("TARVO_STORED_SEQUENCES_SEED");
        const size_t shownFindings = chosen ? 1000 : 12;
        std::map<std::string, int> byKind;
        std::map<std::string, std::string> firstOfKind;
        int failed = 0;
        std::string first;
        for (int k = 0; k < count; ++k) {
            const int seed = firstSeed + k;
            const int parts = reportedParts();
            const bool ok = runOne(seed);
            const bool fatal = fatalSince(parts);
            if (!ok || fatal) {
                ++failed;
                std::ostringstream o;
                o << "seed " << seed << ":\n";
                for (size_t s = 0; s < trace_.size(); ++s)
                    o << "  " << s + 1 << ". " << trace_[s] << "\n";
                for (size_t f = 0; f < findings_.size() && f < shownFindings; ++f)
                    o << "  -> " << findings_[f] << "\n";
                if (findings_.size() > shownFindings)
                    o << "  -> and " << findings_.size() - shownFindings << " more\n";
                if (first.empty())
                    first = o.str();
                std::set<std::string> seen;
                for (const std::string& f : findings_)
                    seen.insert(f.substr(1, f.find(']') - 1));
                for (const std::string& kind : seen) {
                    ++byKind[kind];
                    if (!firstOfKind.count(kind))
                        firstOfKind[kind] = o.str();
                }
            }
            freshWindows();
        }
        std::ostringstream summary;
        summary << (slabs ? "slab" : "product") << " window" << (ipi ? " with IPI" : "") << (architects ? "" : " without the architect")
                << ": " << failed << " of " << count
                << " sequences failed";
        for (const auto& [kind, n] : byKind)
            summary << "; [" << kind << "] " << n;
        summary << " (";
        for (const auto& [what, n] : taken_)
            summary << (&what == &taken_.begin()->first ? "" : ", ") << n << " " << what;
        summary << ")";
        std::cout << summary.str() << "\n";
        std::set<std::string> printed{first};
        for (const auto& [kind, text] : firstOfKind)
            if (printed.insert(text).second)
                std::cout << "first [" << kind << "] " << text;
        if (failed > 0)
            ADD_FAILURE() << summary.str() << "\nfirst failing sequence, " << first
                          << "(the first sequence of each other kind is printed above)";
    }

    bool slabDocument_ = false;
    bool ipi_ = false;
    bool architects_ = true;
    std::optional<std::pair<long long, long long>> floorOfCase_;   // the floor a case enters: quantity, seller's %
    int floor_ = 0;
    int marble_ = 0;
    int slab_ = 500;
    std::mt19937 random_;
    Model model_;
    std::vector<std::string> findings_;
    std::map<std::string, int> taken_;   // what the sequences did, to print beside the failures
    std::vector<std::string> trace_;
    std::unique_ptr<TF_Vendasd> slabs_;
};

} // namespace storedsequences
