// Generated cases of the document discount of both order windows, each from its own fixed seed: in
// the product window a floor (sometimes with the seller's own surcharge below zero, down to the
// product's AD_DESCONTO, and sometimes a finishing) at a price and quantity of the seed; in the slab
// window one to three slabs at a width and price of the seed, each of a granite without IPI or of a
// marble whose IPI the window adds to the slab's total (sometimes with "Frete"). The last rung of the
// ladder (LIMITE_C5), the IPI of the parameters on or off, the architect's R.T. added to the sale
// (RT 'X', CL '0', worked out on the item less the seller's surcharge) chosen before the items or
// after the quote was saved, taken off or lowered before or after the discount or after "Parcelas";
// the discount typed as an amount or as a percentage at, around or well past the limit, released
// wherever it is asked for; the document saved as a quote or as an order in instalments generated
// from the "Total Geral:" "Parcelas" shows.
//
// What the user sees, checked after each step and worked out here from the boxes, the work rows and
// the prices, with no code of the program:
// - "Desconto (%)" is "Valor do Desc.:" as a share of "Total de Vendas:" as shown, to the hundredth;
//   "Total Geral:" is "Total de Vendas:" less "Valor do Desc.:" plus the slab window's "Frete", or the
//   products window's IPI as shown (which it may leave out while the items are edited, and works in
//   at "Parcelas" and at the save).
// - "Total de Vendas:" holds each item with no share of an architect no longer chosen, nor at a
//   percentage no longer his: an item carries his percentage of it (as the entry line adds it), the
//   share the save builds in (its value over 1 - his percentage), or none yet (the slab window enters
//   slabs without it); a slab with or without its IPI.
// - The limit is the last rung of "Total de Vendas:" as the window shows it, in cents (halves up; at
//   exactly half a cent either cent). The discount's exit asks for a supervisor when the discount is
//   over it. "&Gravar" asks where the discount is over the limit of the total it shows and no release
//   covers it; a release covers the discount while its share of the total shown is not above the share
//   the supervisor released. So a discount at the limit is never asked, one over it is asked once, and
//   again only where a change after the release raised its share.
// - The save stores what its confirmation shows. The items are stored as the posting builds them:
//   each item's value (less the seller's surcharge) over 1 - the architect's percentage as it stands,
//   a slab without its IPI, which stays in the item's IPI column. The total confirmed may thus be below
//   the total the discount was measured on, and its "Desconto (%)" above the limit: the save asks
//   nothing for that.
// - The instalments generated from the "Total Geral:" "Parcelas" shows are saved as generated, at
//   once, a release at the save included; the clerk generates them again only where a change after
//   "Parcelas" moved the "Total Geral:" the window shows. Where the total stored is below the one
//   shown (a slab's IPI, a surcharge with the R.T.) the order keeps the instalments generated, and the
//   difference stays between them and its total.
// - After "Pedido" the architect's button is off: a case that lowers his percentage after "Parcelas"
//   takes him off instead (Escape), and says so.
//
// Every failure names its kind in brackets. CI runs 30 cases of each window; TARVO_DISCOUNT_CASES=n
// runs n of each, from seed TARVO_DISCOUNT_FIRST (0 unless set).

#include "OrderFixture.h"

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
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "support/QStringPrinter.h"

using namespace testsupport;
using orders_products::vendasVariables;

namespace discountcases {

using orderstest::cents;
using orderstest::Figures;
using orderstest::Item;
using orderstest::money;
using orderstest::Over;
using orderstest::overTheLimit;
using orderstest::percentOf;
using orderstest::Rounded;
using orderstest::shareOf;

enum class ArchitectWhen { None, BeforeItems, AfterQuoteSaved };
enum class ArchitectChange { None, OffBefore, OffAfter, LoweredBefore, LoweredAfter, OffAfterParcelas, LoweredAfterParcelas };
enum class Target { WellBelow, CentBelow, AtLimit, CentOver, WellOver };

struct Slab {
    long long width = 0;   // mm, 2 m long
    long long price = 0;   // cents by the m2
    bool marble = false;   // of the material that carries IPI
};

struct Case {
    bool slabs = false;           // the slab window
    int seed = 0;
    long long limit = 0;          // LIMITE_C5, hundredths of a per cent
    bool ipi = false;             // PARAM.IPI 10
    long long floorPrice = 0;     // cents, by the m2
    long long floorQty = 0;       // hundredths of a m2
    long long surcharge = 0;      // the seller's own on the floor, hundredths of a per cent (below zero)
    long long finishPrice = 0;    // cents; 0: no finishing
    int finishQty = 0;
    long long architect = 0;      // hundredths of a per cent
    ArchitectWhen when = ArchitectWhen::None;
    ArchitectChange change = ArchitectChange::None;
    bool asPercent = false;
    Target target = Target::AtLimit;
    long long wellOffset = 0;     // hundredths of a per cent off the limit for WellBelow/WellOver
    bool order = false;           // "Pedido", "A Prazo", "Parcelas"
    int instalments = 2;
    bool downPayment = false;
    std::vector<Slab> slabList;
    long long marbleIpi = 0;      // the marble's IPI, hundredths of a per cent
    long long freight = 0;        // "Frete", cents

    std::string describe() const {
        std::ostringstream o;
        if (slabs) {
            o << "slab window, seed " << seed << ": LIMITE_C5 " << money(limit).toStdString() << ", slabs";
            for (const Slab& s : slabList)
                o << " 2 x " << s.width / 1000.0 << " m at " << money(s.price).toStdString() << (s.marble ? " (marble)" : "");
            if (marbleIpi)
                o << ", the marble's IPI " << money(marbleIpi).toStdString() << " %";
            if (freight)
                o << ", \"Frete\" " << money(freight).toStdString();
        } else {
            o << "seed " << seed << ": LIMITE_C5 " << money(limit).toStdString() << ", IPI " << (ipi ? "10" : "0") << ", floor "
              << money(floorQty).toStdString() << " m2 at " << money(floorPrice).toStdString();
            if (surcharge)
                o << " with the seller's " << money(surcharge).toStdString() << " %";
        }
        static const char* whens[] = {"no architect", "architect chosen before the items", "architect chosen after the quote was saved"};
        static const char* changes[] = {"", ", taken off before the discount", ", taken off after the discount",
                                        ", lowered to half before the discount", ", lowered to half after the discount",
                                        ", taken off after \"Parcelas\"", ", lowered to half after \"Parcelas\""};
        static const char* targets[] = {"well below", "a cent below", "at", "a cent over", "well over"};
        if (finishPrice)
            o << " + " << finishQty << " finishing at " << money(finishPrice).toStdString();
        o << ", " << whens[int(when)];
        if (when != ArchitectWhen::None)
            o << " " << money(architect).toStdString() << " %" << changes[int(change)];
        o << ", discount typed as " << (asPercent ? "a percentage" : "an amount") << " " << targets[int(target)] << " the limit";
        if (target == Target::WellBelow || target == Target::WellOver)
            o << " (" << money(wellOffset).toStdString() << " points)";
        o << (order ? ", saved as an order in " : ", saved as a quote");
        if (order)
            o << instalments << " instalments" << (downPayment ? " with a down payment" : "");
        return o.str();
    }
};

Case caseOf(int seed, bool slabs) {
    std::mt19937 g((slabs ? 218000 : 118000) + seed);
    auto pick = [&g](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(g)); };
    auto between = [&g](long long a, long long b) { return std::uniform_int_distribution<long long>(a, b)(g); };
    Case c;
    c.seed = seed;
    static const long long limits[] = {500, 800, 1000, 1250, 2000};
    c.limit = limits[pick(5)];
    c.ipi = pick(2) == 1;
    c.floorPrice = between(1000, 25000);
    c.floorQty = between(100, 15000);
    if (pick(2) == 0)
        c.surcharge = -between(50, 1000);
    if (pick(3) == 0) {
        c.finishPrice = between(500, 9999);
        c.finishQty = int(between(1, 20));
    }
    static const long long architects[] = {100, 500, 1000, 1250, 1500};
    c.when = ArchitectWhen(pick(3));
    if (c.when != ArchitectWhen::None) {
        c.architect = architects[pick(5)];
        c.change = ArchitectChange(pick(7));
    }
    c.asPercent = pick(2) == 1;
    c.target = Target(pick(5));
    c.wellOffset = between(50, std::min<long long>(700, c.limit - 50));
    c.order = pick(2) == 1;
    if (!c.order && c.change == ArchitectChange::OffAfterParcelas)
        c.change = ArchitectChange::OffAfter;
    if (!c.order && c.change == ArchitectChange::LoweredAfterParcelas)
        c.change = ArchitectChange::LoweredAfter;
    c.instalments = int(between(1, 4));
    c.downPayment = pick(4) == 0;
    c.slabs = slabs;
    if (slabs) {
        static const long long ipis[] = {500, 1000, 1250};
        c.marbleIpi = ipis[pick(3)];
        const int n = 1 + pick(3);
        for (int k = 0; k < n; ++k)
            c.slabList.push_back({between(300, 2500), between(5000, 40000), pick(2) == 1});
        c.freight = pick(3) == 0 ? between(100, 50000) : 0;
        c.surcharge = 0;
        c.finishPrice = 0;
        c.ipi = false;
    }
    return c;
}

class OrderDiscountCases : public orderstest::OrderFixture {
protected:
    void SetUp() override {
        orders_products::resetVendasVariables();
        exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI) VALUES (9, 'BOLETO')"));
        exec(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) VALUES ('00007', 'CHEFE', :P1, '', 'S')"),
             {shell::hashPassword(QStringLiteral("SEG123"))});
        addRowWithKey(QStringLiteral("ARQUITETO"), {{QStringLiteral("DESCRICAO"), QStringLiteral("ANA ARQUITETA")}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_ARQUITETO_ID"));
        floor_ = addProduct(QStringLiteral("PISO GRANITO"), QStringLiteral("1"), 100, 1000000);
        marble_ = addProduct(QStringLiteral("MARMORE BRANCO"), QStringLiteral("1"), 100, 1000000);
        finish_ = addProduct(QStringLiteral("ACABAMENTO"), QStringLiteral("3"), 10, 0);
    }
    ~OrderDiscountCases() override {
        if (slabs_) {
            slabs_->close();
            slabs_.reset();
        }
        shell::registerWindow(QStringLiteral("TF_Vendasd"), {});
        shell::registerWindow(QStringLiteral("TF_Pesclivend"), {});
    }

    // The parameters of a case: no work address, slab numbers padded, no interest, no architect's
    // limit, the ladder's rungs below its last; sellers may take up to 10 % off the floor with a
    // surcharge below zero (CONTROLE position 3, AD_DESCONTO), the R.T. worked out on the item less it
    // (position 27).
    void setUpCase(const Case& c) {
        QString controle(42, QLatin1Char('F'));
        controle[2] = QLatin1Char('V');
        controle[26] = QLatin1Char('V');
        controle[29] = QLatin1Char('V');
        controle[34] = QLatin1Char('V');
        const double l = c.limit / 100.0;
        exec(QStringLiteral("UPDATE PARAM SET PAR1 = 0, PAR2 = 0, CONTROLE = :P1, RT = 'X', CL = '0', IND_SER = '0', IPI = :P2, "
                            "LIMIRT = 0, LIMITE_C1 = :P3, LIMITE_C2 = :P4, LIMITE_C3 = :P5, LIMITE_C4 = :P6, LIMITE_C5 = :P7, "
                            "REDUTOR_1 = 0, REDUTOR_2 = 10, REDUTOR_3 = 20, REDUTOR_4 = 30, REDUTOR_5 = 50"),
             {controle, c.ipi ? 10.0 : 0.0, l / 5, 2 * l / 5, 3 * l / 5, 4 * l / 5, l});
        exec(QStringLiteral("UPDATE PRODUTOS SET VL_VENDA = :P1, AD_DESCONTO = 10 WHERE CODIGO = :P2"), {c.floorPrice / 100.0, floor_});
        exec(QStringLiteral("UPDATE PRODUTOS SET IPI = :P1 WHERE CODIGO = :P2"), {c.marbleIpi / 100.0, marble_});
        exec(QStringLiteral("UPDATE PRODUTOS SET VL_VENDA = :P1 WHERE CODIGO = :P2"), {(c.finishPrice ? c.finishPrice : 1000) / 100.0, finish_});
    }

    orders_products::OrderWindowBase& win() {
        if (slabDocument_)
            return slabWindow();
        return window();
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
        return slabDocument_ ? orders_products::vendasdVariables().ModoDocumento : vendasVariables().ModoDocumento;
    }
    QString saveQuestion() const {
        return slabDocument_ ? QStringLiteral("10 dias, Confirma Este prazo para entrega?") : QStringLiteral("Confirma a Gravação?");
    }

    void startDocument() {
        if (slabDocument_) {
            TF_Vendasd& v = slabWindow();
            scripted.modal().expect(QStringLiteral("F_Pesclivend"), [](QDialog& d) {
                typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("cliente bom"));
            });
            click(v.BitBtn1());
            v.DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
            replaceText(v.Edit16(), QStringLiteral("10 dias"));
        } else {
            startNewDocument(QStringLiteral("cliente bom"));
            window().DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
        }
    }
    // An item of the product window as a seller enters it; with his own surcharge, typed as a
    // percentage.
    void enterProduct(const QString& description, const QString& quantity, long long surcharge) {
        scripted.modal().expect(QStringLiteral("F_Pespro"), [description](QDialog& d) {
            click(d.findChild<QRadioButton*>(QStringLiteral("RadioButton4")));
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), description);
        });
        TF_Vendas& v = window();
        click(v.cmdNovo());
        replaceText(v.Edit15(), QStringLiteral("COZINHA"));
        replaceText(v.RealEdit1(), quantity);
        focus(v.RealEdit4());   // leaving the quantity works out the total
        if (surcharge) {
            if (v.SpeedButton9()->text() != QLatin1String("%"))
                click(v.SpeedButton9());
            replaceText(v.RealEdit4(), money(surcharge));
            focus(v.Edit6());
        }
        click(v.BitBtn13());
    }
    void enterItems(const Case& c) {
        if (slabDocument_) {
            TF_Vendasd& v = slabWindow();
            for (const Slab& s : c.slabList) {
                const QString number = QStringLiteral("%1").arg(++slab_, 9, 10, QLatin1Char('0'));
                addRowWithKey(QStringLiteral("CHAPA"),
                              {{QStringLiteral("NUMERO"), number}, {QStringLiteral("DESCRICAO"), QStringLiteral("CHAPA ") + number},
                               {QStringLiteral("COMP"), 2.0}, {QStringLiteral("ALTURA"), s.width / 1000.0},
                               {QStringLiteral("QTDE_M2"), 2 * s.width / 1000.0}, {QStringLiteral("VL_VENDA"), s.price / 100.0},
                               {QStringLiteral("VL_CUSTO"), 50.0}, {QStringLiteral("MOEDA"), QStringLiteral("Real")},
                               {QStringLiteral("CODPRO"), s.marble ? marble_ : floor_}, {QStringLiteral("NLOTE"), 77},
                               {QStringLiteral("STATUS"), QStringLiteral("0")}},
                              QStringLiteral("CODIGO"), QStringLiteral("GEN_CHAPA_ID"));
                replaceText(v.Edit10(), number);
                pressKey(v.Edit10(), Qt::Key_Tab);
            }
            if (c.freight) {
                replaceText(v.RealEdit23(), money(c.freight));
                pressKey(v.RealEdit23(), Qt::Key_Tab);
            }
        } else {
            enterProduct(QStringLiteral("PISO"), money(c.floorQty), c.surcharge);
            if (c.finishPrice)
                enterProduct(QStringLiteral("ACABAMENTO"), QString::number(c.finishQty), 0);
        }
    }

    Figures shown() { return shownFigures(win()); }

    // The boxes as the user reads them at a step of the case: the percentage is the discount's share
    // of the total shown, "Total Geral:" their difference with the IPI or "Frete", and the total holds
    // no share of an architect no longer chosen.
    // worked: the window worked its totals out to be stored ("Parcelas").
    Figures observe(const std::string& where, bool worked = false) {
        const Figures f = shown();
        if (f.sales > 0) {
            const Rounded share = shareOf(f.discount, f.sales);
            EXPECT_TRUE(share.admits(f.percent)) << "[percentage] " << where << ": \"Desconto (%)\" " << money(f.percent).toStdString()
                                                 << " beside " << money(f.discount).toStdString() << " of "
                                                 << money(f.sales).toStdString() << " (" << money(share.low).toStdString() << ")";
        }
        // The products window works its IPI out when "Parcelas" and the save show the totals to be
        // stored; while the items are edited its "Total Geral:" may leave out the IPI it shows.
        const bool withIpi = f.general == f.sales - f.discount + f.ipi;
        EXPECT_TRUE(withIpi || (!slabDocument_ && !worked && f.general == f.sales - f.discount))
            << "[total geral] " << where << ": " << money(f.sales).toStdString() << " - " << money(f.discount).toStdString() << " + "
            << money(f.ipi).toStdString() << " shown as " << money(f.general).toStdString();
        const std::vector<Item> items = workItems(slabDocument_);
        if (!orderstest::isFreshTotal(f.sales, items, architect_)) {
            const std::vector<double> fresh = orderstest::freshTotals(items, architect_);
            ADD_FAILURE() << "[stale total] " << where << ": \"Total de Vendas:\" " << money(f.sales).toStdString()
                          << " is not its items with the architect's " << money(architect_).toStdString() << " % ("
                          << money(std::llround(fresh.front())).toStdString() << " to " << money(std::llround(fresh.back())).toStdString()
                          << ")";
        }
        return f;
    }

    // The supervisor's password in the open discount panel, and Enter.
    void release() {
        orders_products::OrderWindowBase& v = win();
        ASSERT_TRUE(v.Panel6()->isVisible());
        replaceText(v.Edit7(), QStringLiteral("seg123"));
        pressKey(v.Edit7(), Qt::Key_Return);
        ASSERT_FALSE(v.Panel6()->isVisible());
    }
    bool covered(long long discount, long long total) const {
        return released_ && discount * released_->second <= released_->first * total;
    }

    void changeArchitect(const Case& c, const char* when) {
        orders_products::OrderWindowBase& v = win();
        const bool lowered = c.change == ArchitectChange::LoweredBefore || c.change == ArchitectChange::LoweredAfter ||
                             c.change == ArchitectChange::LoweredAfterParcelas;
        if (lowered && v.SpeedButton3()->isEnabled()) {
            architect_ = c.architect / 2;
            chooseArchitect(v, money(architect_));
            ASSERT_FALSE(v.Panel19()->isVisible());
        } else {
            if (lowered)
                std::cout << "[lowering not offered] " << c.describe() << ": the architect taken off instead\n";
            escapeTheArchitect(v);
            architect_ = 0;
        }
        observe(std::string("the architect changed ") + when);
    }

    // "Parcelas", the down payment and the instalments typed, "Gerar", the form, "Confirmar": the
    // instalments are what "Total Geral:" shows, as "Total das Parcelas:" says.
    void generate(const Case& c) {
        orders_products::OrderWindowBase& v = win();
        click(v.Button1());
        ASSERT_TRUE(v.Panel4()->isVisible());
        const Figures f = observe("at \"Parcelas\"", true);
        if (!parcelas_)
            parcelas_ = f;
        const long long down = c.downPayment ? f.general / 10 : 0;
        replaceText(v.RealEdit15(), money(down));
        pressKey(v.RealEdit15(), Qt::Key_Tab);
        if (v.ComboBox1()->isEnabled())
            v.ComboBox1()->setCurrentIndex(v.ComboBox1()->findText(QStringLiteral("Dinheiro")));
        replaceText(v.RealEdit14(), QString::number(c.instalments));
        pressKey(v.RealEdit14(), Qt::Key_Tab);
        v.MaskEdit2()->setText(text::dateToStr(QDate::currentDate().addMonths(1)));
        click(v.BitBtn8());
        v.ComboBox2()->setCurrentIndex(v.ComboBox2()->findText(QStringLiteral("BOLETO")));
        generated_ = cents(text::parseFloat(v.Label46()->text())) + down;
        EXPECT_EQ(*generated_, f.general) << "[instalments] generated for " << money(*generated_).toStdString() << ", \"Total Geral:\" "
                                          << money(f.general).toStdString();
        click(v.BitBtn10());
        scripted.verify();
        ASSERT_FALSE(v.Panel4()->isVisible()) << "[instalments] \"Confirmar\" refused them";
    }

    // "&Gravar" as a user saves: where the window asks for a supervisor, he releases and "&Gravar"
    // again. It was to ask where the discount is over the limit of the total shown and no release
    // covers it; it asks once at most, and after the release it saves as it stands.
    void save(const Case& c, const std::string& which) {
        orders_products::OrderWindowBase& v = win();
        scripted.verify();
        const Figures before = observe("before " + which);
        Over ask = overTheLimit(before.discount, before.sales, c.limit);
        if (ask != Over::No && covered(before.discount, before.sales))
            ask = Over::No;
        const SaveOutcome o = saveAsAUser(v, saveQuestion(), [&] {
            released_ = std::make_pair(before.discount, before.sales);
            const Figures afterRelease = observe("released at the " + which);
            EXPECT_EQ(afterRelease.general, before.general) << "[release moved the totals] \"Total Geral:\"";
            EXPECT_EQ(afterRelease.discount, before.discount) << "[release moved the totals] \"Valor do Desc.:\"";
        });
        asks_ += o.asks;
        if (o.asks > 0 && ask == Over::No)
            ADD_FAILURE() << "[asked at the save] " << money(before.discount).toStdString() << " of " << money(before.sales).toStdString()
                          << " is within the limit shown or released before";
        if (o.asks == 0 && ask == Over::Yes)
            ADD_FAILURE() << "[save asked no supervisor] " << money(before.discount).toStdString() << " of "
                          << money(before.sales).toStdString() << " over the limit " << money(percentOf(before.sales, c.limit)).toStdString();
        if (o.asks > 1)
            ADD_FAILURE() << "[asked twice] the save asked " << o.asks << " times for the figures released";
        for (const QString& text : o.messages)
            ADD_FAILURE() << "[message at the save] " << text.toStdString();
        if (!o.saved || !mode().isEmpty()) {
            ADD_FAILURE() << "[not saved] " << which;
            return;
        }
        const Figures confirmed = o.confirmed;
        confirmed_ = confirmed;
        const Figures after = shown();

        // The confirmation as the user read it.
        if (confirmed.sales > 0)
            EXPECT_TRUE(shareOf(confirmed.discount, confirmed.sales).admits(confirmed.percent))
                << "[percentage] confirmed: \"Desconto (%)\" " << money(confirmed.percent).toStdString() << " beside "
                << money(confirmed.discount).toStdString() << " of " << money(confirmed.sales).toStdString();
        EXPECT_EQ(confirmed.general, confirmed.sales - confirmed.discount + confirmed.ipi) << "[total geral] confirmed";
        EXPECT_EQ(confirmed.discount, before.discount) << "[confirmed] \"Valor do Desc.:\"";
        if (slabDocument_)
            EXPECT_EQ(confirmed.ipi, c.freight) << "[confirmed] \"Frete\"";
        else if (!c.ipi)
            EXPECT_EQ(confirmed.ipi, 0) << "[confirmed] IPI";

        const StoredDocument s = storedDocument(v.Edit1()->text().toInt(), slabDocument_);
        if (!s.found) {
            ADD_FAILURE() << "[not saved] no document " << v.Edit1()->text().toStdString();
            return;
        }
        stored_ = s.f;
        EXPECT_EQ(s.f.sales, confirmed.sales) << "[stored] the items";
        EXPECT_EQ(s.f.discount, confirmed.discount) << "[stored] DESCONTO";
        EXPECT_EQ(s.f.ipi, confirmed.ipi) << "[stored] IPI";
        EXPECT_EQ(s.f.general, confirmed.general) << "[stored] VALOR";
        EXPECT_EQ(s.f.commission, confirmed.commission) << "[stored] COMISSAO_VEN";
        EXPECT_EQ(s.f.rt, confirmed.rt) << "[stored] COMISSAO_ARQ";
        EXPECT_EQ(s.architect, architect_) << "[stored] IND_COMARQ";
        // Each item as the posting builds it: its value with the seller's surcharge over 1 - his
        // percentage; a slab without its IPI, which its IPI column keeps.
        for (const Item& i : s.items) {
            EXPECT_NEAR(i.total, i.built(architect_), 0.006) << "[storage rule] an item of " << i.quantity << " x " << i.price << " ("
                                                             << i.length << " x " << i.width << ", surcharge " << i.surcharge << ")";
            // Its IPI, of the slab's total in cents or not.
            if (i.slab && i.ipi > 0)
                EXPECT_NEAR(i.ipi, i.value() * c.marbleIpi / 10000.0, 0.01) << "[storage rule] the slab's IPI";
        }
        EXPECT_EQ(after.sales, confirmed.sales) << "[after the save] \"Total de Vendas:\"";
        EXPECT_EQ(after.discount, confirmed.discount) << "[after the save] \"Valor do Desc.:\"";
        EXPECT_EQ(after.general, confirmed.general) << "[after the save] \"Total Geral:\"";
        if (generated_) {
            EXPECT_EQ(s.tipo, QStringLiteral("2"));
            EXPECT_EQ(s.instalments, *generated_) << "[instalments] stored, generated for " << money(*generated_).toStdString();
            if (confirmed.sales == before.sales)
                EXPECT_EQ(s.f.general, *generated_) << "[instalments] the order's total, the instalments generated for it";
        }
        EXPECT_TRUE(overTheLimit(s.f.discount, before.sales, c.limit) != Over::Yes || released_ || asks_ > 0)
            << "[stored unreleased] " << money(s.f.discount).toStdString() << " of " << money(before.sales).toStdString() << " shown";
    }

    // Each case in windows of its own, as a user opens them, whatever an earlier case left.
    void freshWindows() {
        closeWindow();
        if (slabs_) {
            slabs_->close();
            slabs_.reset();
        }
        orders_products::resetVendasVariables();
        orders_products::vendasdVariables() = orders_products::VendasVariables{};
        scripted.verify();
    }

    void run(const Case& c) {
        SCOPED_TRACE(c.describe());
        freshWindows();
        caseStart_ = reportedParts();
        slabDocument_ = c.slabs;
        setUpCase(c);
        orders_products::OrderWindowBase& v = win();
        architect_ = 0;
        released_.reset();
        parcelas_.reset();
        generated_.reset();
        asks_ = 0;

        startDocument();
        if (c.when == ArchitectWhen::BeforeItems) {
            chooseArchitect(v, money(c.architect));
            architect_ = c.architect;
        }
        enterItems(c);
        scripted.verify();
        entered_ = observe("the items entered");
        if (c.order || c.when == ArchitectWhen::AfterQuoteSaved) {
            save(c, "first save");
            if (fatalSince(caseStart_) || !mode().isEmpty())
                return;
            click(v.BitBtn4());
            ASSERT_EQ(mode(), QStringLiteral("2"));
            observe("the quote altered");
        }
        if (c.when == ArchitectWhen::AfterQuoteSaved) {
            chooseArchitect(v, money(c.architect));
            architect_ = c.architect;
            observe("the architect chosen");
        }
        if (c.change == ArchitectChange::OffBefore || c.change == ArchitectChange::LoweredBefore)
            changeArchitect(c, "before the discount");
        if (fatalSince(caseStart_))
            return;

        // The discount, on the total shown.
        const long long shownSales = cents(v.RealEdit10()->Value());
        long long discount = 0;
        if (c.asPercent) {
            long long hundredths = c.limit;
            switch (c.target) {
            case Target::WellBelow: hundredths -= c.wellOffset; break;
            case Target::CentBelow: hundredths -= 1; break;
            case Target::AtLimit: break;
            case Target::CentOver: hundredths += 1; break;
            case Target::WellOver: hundredths += c.wellOffset; break;
            }
            discount = percentOf(shownSales, hundredths);
            replaceText(v.RealEdit9(), money(hundredths));
            pressKey(v.RealEdit9(), Qt::Key_Tab);
            if (v.RealEdit13()->hasFocus())
                pressKey(v.RealEdit13(), Qt::Key_Tab);
            EXPECT_EQ(cents(v.RealEdit13()->Value()), discount)
                << "[percentage typed] the amount of " << money(hundredths).toStdString() << " % of " << money(shownSales).toStdString();
            discount = cents(v.RealEdit13()->Value());
        } else {
            const long long limitShown = percentOf(shownSales, c.limit);
            switch (c.target) {
            case Target::WellBelow: discount = percentOf(shownSales, c.limit - c.wellOffset) + 7; break;
            case Target::CentBelow: discount = limitShown - 1; break;
            case Target::AtLimit: discount = limitShown; break;
            case Target::CentOver: discount = limitShown + 1; break;
            case Target::WellOver: discount = percentOf(shownSales, c.limit + c.wellOffset) + 7; break;
            }
            replaceText(v.RealEdit13(), money(discount));
            pressKey(v.RealEdit13(), Qt::Key_Tab);
        }
        scripted.verify();
        const Over over = overTheLimit(discount, shownSales, c.limit);
        const bool askedAtExit = v.Panel6()->isVisible();
        if (askedAtExit)
            ++asks_;
        EXPECT_TRUE(over == Over::Either || askedAtExit == (over == Over::Yes))
            << (askedAtExit ? "[asked at the limit] " : "[exit asked no supervisor] ") << "the discount's exit, "
            << money(discount).toStdString() << " on " << money(shownSales).toStdString() << " (limit "
            << money(percentOf(shownSales, c.limit)).toStdString() << ")";
        if (askedAtExit) {
            // The panel shows the share it asks for.
            EXPECT_TRUE(shareOf(discount, shownSales).admits(cents(v.RealEdit9()->Value()))) << "[percentage] at the panel";
            release();
            released_ = std::make_pair(discount, shownSales);
        }
        if (fatalSince(caseStart_))
            return;
        exit_ = observe("the discount typed");

        if (c.change == ArchitectChange::OffAfter || c.change == ArchitectChange::LoweredAfter)
            changeArchitect(c, "after the discount");
        if (fatalSince(caseStart_))
            return;

        if (c.order) {
            click(v.RadioButton2());
            click(v.RadioButton4());
            generate(c);
            if (fatalSince(caseStart_))
                return;
            if (c.change == ArchitectChange::OffAfterParcelas || c.change == ArchitectChange::LoweredAfterParcelas) {
                changeArchitect(c, "after \"Parcelas\"");
                // The instalments no longer pay the total shown: "Parcelas" again.
                if (cents(v.RealEdit11()->Value()) != *generated_)
                    generate(c);
                if (fatalSince(caseStart_))
                    return;
            }
        }
        save(c, "save");
    }

    bool slabDocument_ = false;
    int floor_ = 0;
    int marble_ = 0;
    int finish_ = 0;
    int slab_ = 100;
    long long architect_ = 0;   // his percentage as it stands, hundredths
    std::optional<std::pair<long long, long long>> released_;   // discount and total the supervisor saw, cents
    std::optional<Figures> parcelas_;    // what "Parcelas" showed first
    std::optional<long long> generated_; // what the instalments last generated add up to
    Figures entered_, exit_, confirmed_, stored_;
    int asks_ = 0;                       // the supervisor's panels shown
    int caseStart_ = 0;                  // the parts reported when the case began
    std::unique_ptr<TF_Vendasd> slabs_;
};

int casesToRun() {
    const int n = qEnvironmentVariableIntValue("TARVO_DISCOUNT_CASES");
    return n > 0 ? n : 30;
}
int firstCase() { return qEnvironmentVariableIntValue("TARVO_DISCOUNT_FIRST"); }

class ProductDiscountCase : public OrderDiscountCases, public ::testing::WithParamInterface<int> {};
class SlabDiscountCase : public OrderDiscountCases, public ::testing::WithParamInterface<int> {};

} // namespace discountcases

using discountcases::OrderDiscountCases;
using discountcases::ProductDiscountCase;
using discountcases::SlabDiscountCase;

TEST_P(ProductDiscountCase, ShowsItsShareAsksOnceOverTheLimitShownAndStoresWhatItConfirms) {
    run(discountcases::caseOf(GetParam(), false));
}

TEST_P(SlabDiscountCase, ShowsItsShareAsksOnceOverTheLimitShownAndStoresWhatItConfirms) {
    run(discountcases::caseOf(GetParam(), true));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ProductDiscountCase,
                         ::testing::Range(discountcases::firstCase(), discountcases::firstCase() + discountcases::casesToRun()));
INSTANTIATE_TEST_SUITE_P(Seeds, SlabDiscountCase,
                         ::testing::Range(discountcases::firstCase(), discountcases::firstCase() + discountcases::casesToRun()));

namespace {

discountcases::Case fixedCase(bool slabs, long long limit) {
    discountcases::Case c;
    c.seed = -1;
    c.slabs = slabs;
    c.limit = limit;
    c.target = discountcases::Target::AtLimit;
    return c;
}

} // namespace

// A slab of 2 x 1,5 m at 100,00 the m2 of a marble whose IPI is 10 %, LIMITE_C5 10: the window shows
// 330,00 and 33,00 off is 10,00 % of it, the limit. No supervisor is asked at the exit nor at the
// save, which stores the slab at 300,00 with its IPI of 30,00 in its IPI column and the 33,00 off,
// and confirms the total shown: 330,00 less 33,00 (10,00 %), 297,00. A cent over, 33,01, is asked
// once, at the exit, and the save asks nothing more.
TEST_F(OrderDiscountCases, ASlabWhoseMaterialCarriesIpiTakesTheDiscountAtTheLimitOfTheTotalShown) {
    for (const bool over : {false, true}) {
        SCOPED_TRACE(over ? "a cent over" : "at the limit");
        discountcases::Case c = fixedCase(true, 1000);
        c.slabList = {{1500, 10000, true}};
        c.marbleIpi = 1000;
        c.target = over ? discountcases::Target::CentOver : discountcases::Target::AtLimit;
        run(c);
        EXPECT_EQ(entered_.sales, 33000);
        EXPECT_EQ(exit_.discount, over ? 3301 : 3300);
        EXPECT_EQ(exit_.percent, 1000);
        EXPECT_EQ(asks_, over ? 1 : 0);
        EXPECT_EQ(confirmed_.sales, 33000);
        EXPECT_EQ(confirmed_.percent, 1000);
        EXPECT_EQ(confirmed_.general, over ? 29699 : 29700);
        EXPECT_EQ(stored_.general, over ? 29699 : 29700);
    }
}

// 100 m2 of floor at 100,00 with the architect's 1 %, entered by a seller who takes his own 10 % off
// (AD_DESCONTO 10), LIMITE_C5 20: the entry line takes 1.010,10 off (10 % of 10.101,01, the floor
// with his 1 % built in as its row will show it) and the window shows the floor as the posting stores
// it, 9.080,71 (his share worked out on the item less the seller's 10 %); 1.816,14 off is 20,00 % of
// it, the limit. No supervisor is
// asked at the exit nor at the save, which confirms and stores what was shown. A cent over is asked
// once.
TEST_F(OrderDiscountCases, ASellersSurchargeBelowZeroWithTheArchitectsShareTakesTheDiscountAtTheLimitShown) {
    for (const bool over : {false, true}) {
        SCOPED_TRACE(over ? "a cent over" : "at the limit");
        discountcases::Case c = fixedCase(false, 2000);
        c.floorPrice = 10000;
        c.floorQty = 10000;
        c.surcharge = -1000;
        c.architect = 100;
        c.when = discountcases::ArchitectWhen::BeforeItems;
        c.target = over ? discountcases::Target::CentOver : discountcases::Target::AtLimit;
        run(c);
        EXPECT_EQ(entered_.sales, 908071);
        EXPECT_EQ(exit_.discount, over ? 181615 : 181614);
        EXPECT_EQ(exit_.percent, 2000);
        EXPECT_EQ(asks_, over ? 1 : 0);
        EXPECT_EQ(confirmed_.sales, 908071);
        EXPECT_EQ(confirmed_.percent, 2000);
        EXPECT_EQ(stored_.discount, over ? 181615 : 181614);
    }
}

// The IPI of the parameters at 10 %, LIMITE_C5 20, the architect's 10 % chosen before 100 m2 of floor
// at 100,00; the quote saved and altered shows 11.111,11, and 2.222,22 off is 20,00 % of it: no
// supervisor. The architect taken off, "Total de Vendas:" shows the floor alone, 10.000,00, beside
// 22,22 %; "Parcelas" shows the same with the IPI of 1.000,00 less 22,22 % (777,80): 8.555,58, and
// two instalments are generated for it. "&Gravar" asks for a supervisor once (22,22 % is over the
// limit), who releases, and "&Gravar" again saves the order with the instalments as generated. Taken
// off after "Parcelas", the instalments generated for 9.777,78 are generated again for 8.555,58 before
// the save; lowered to 5 %, the discount is over the limit of what is then shown and asked once too.
TEST_F(OrderDiscountCases, AnOrderWhoseArchitectIsTakenOffAfterTheDiscountIsAskedOnceAndSavesItsInstalmentsAsGenerated) {
    using discountcases::ArchitectChange;
    for (const ArchitectChange change : {ArchitectChange::OffAfter, ArchitectChange::OffAfterParcelas, ArchitectChange::LoweredAfter}) {
        discountcases::Case c = fixedCase(false, 2000);
        c.ipi = true;
        c.floorPrice = 10000;
        c.floorQty = 10000;
        c.architect = 1000;
        c.when = discountcases::ArchitectWhen::BeforeItems;
        c.change = change;
        c.order = true;
        c.instalments = 2;
        SCOPED_TRACE(c.describe());
        run(c);
        EXPECT_EQ(exit_.sales, 1111111);
        EXPECT_EQ(exit_.discount, 222222);
        EXPECT_EQ(exit_.percent, 2000);
        EXPECT_EQ(asks_, 1);
        if (change == ArchitectChange::LoweredAfter)
            continue;
        if (change == ArchitectChange::OffAfter) {
            ASSERT_TRUE(parcelas_.has_value());
            EXPECT_EQ(parcelas_->sales, 1000000);
            EXPECT_EQ(parcelas_->percent, 2222);
            EXPECT_EQ(parcelas_->ipi, 77780);
            EXPECT_EQ(parcelas_->general, 855558);
        }
        EXPECT_EQ(confirmed_.sales, 1000000);
        EXPECT_EQ(stored_.general, 855558);
        EXPECT_EQ(generated_.value_or(0), 855558);
    }
}

// "Parcelas" of an order in either window, its instalments generated: a double click on them asks for
// a password, and any valid user's unlocks them for a hand edit, the clerk's own and another seller's
// as well as a supervisor's; one that matches no user is refused and they stay locked.
TEST_F(OrderDiscountCases, AnyValidUsersPasswordUnlocksTheInstalmentsForAHandEdit) {
    exec(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) VALUES ('00001', 'OPERADOR', :P1, '', 'N')"),
         {shell::hashPassword(QStringLiteral("OPE789"))});
    exec(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) VALUES ('00008', 'VENDEDOR', :P1, '', 'N')"),
         {shell::hashPassword(QStringLiteral("VEN456"))});
    for (const bool slabs : {false, true}) {
        SCOPED_TRACE(slabs ? "slab window" : "product window");
        discountcases::Case c = fixedCase(slabs, 1000);
        c.floorPrice = 10000;
        c.floorQty = 1000;
        c.slabList = {{1000, 10000, false}};
        slabDocument_ = slabs;
        setUpCase(c);
        orders_products::OrderWindowBase& v = win();
        startDocument();
        enterItems(c);
        save(c, "quote");
        ASSERT_TRUE(mode().isEmpty());
        click(v.BitBtn4());
        click(v.RadioButton2());
        click(v.RadioButton4());
        click(v.Button1());
        ASSERT_TRUE(v.Panel4()->isVisible());
        replaceText(v.RealEdit14(), QStringLiteral("2"));
        pressKey(v.RealEdit14(), Qt::Key_Tab);
        v.MaskEdit2()->setText(text::dateToStr(QDate::currentDate().addMonths(1)));
        click(v.BitBtn8());
        scripted.verify();
        ui::DbGrid* grid = v.EvDBGrid3D1();
        ASSERT_EQ(grid->model()->rowCount(), 2);
        const struct {
            const char* whose;
            QString typed;
            bool unlocks;
            QString message;
        } cases[] = {
            {"nobody's", QStringLiteral("nada"), false, QStringLiteral("Usuario Não Localizado")},
            {"the clerk's own", QStringLiteral("ope789"), true, {}},
            {"another seller's", QStringLiteral("ven456"), true, {}},
            {"a supervisor's", QStringLiteral("seg123"), true, {}},
        };
        for (const auto& k : cases) {
            SCOPED_TRACE(k.whose);
            doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
            ASSERT_TRUE(v.Panel11()->isVisible());
            if (!k.message.isEmpty())
                scripted.messages().expectMessage(k.message);
            replaceText(v.Edit9(), k.typed);
            pressKey(v.Edit9(), Qt::Key_Return);
            scripted.verify();
            EXPECT_FALSE(v.Panel11()->isVisible());
            EXPECT_EQ(v.Sbt1()->isEnabled(), k.unlocks);
            EXPECT_EQ(grid->editTriggers() != QAbstractItemView::NoEditTriggers, k.unlocks);
            if (v.Sbt1()->isEnabled())
                click(v.Sbt1());
            EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers) << "locked again";
        }
        click(v.BitBtn9());   // "Abortar"
        scripted.verify();
    }
}

// On a large total "Desconto (%)" rounds the discount's share to the hundredth, and that percentage
// taken again of the total misses the discount by cents or more: 1.000,00 off 98.765,43 shows 1,01 %,
// and 1,01 % of 98.765,43 is 997,53; 2.345,67 off 123.593,84 shows 1,90 %, which is 2.348,28 of it.
// "Parcelas" and the save take the discount as the clerk typed it: the instalments pay "Total de
// Vendas:" less "Valor do Desc.:", and the order stores that discount and that total. A percentage
// typed takes its share of the total off, to the cent, and that amount is the discount from then on.
// In both windows, typed on the new quote (the order then reads it back from the quote stored) or
// after the quote was altered; LIMITE_C5 20, so no supervisor is asked.
TEST_F(OrderDiscountCases, ParcelasAndTheSaveTakeTheDiscountAsTypedNotItsRoundedShareOfALargeTotal) {
    using discountcases::Slab;
    struct Row {
        const char* what;
        bool slabs;
        long long floorPrice, floorQty;   // the product window's floor: cents by the m2, hundredths of a m2
        long long finishPrice;            // and 3 finishings at that price (cents), or none
        std::vector<Slab> slabList;       // the slab window's slabs, 2 m long, of a granite without IPI
        long long sales;                  // "Total de Vendas:" the items add up to, cents
        bool asPercent;                   // typed in "Desconto (%)" rather than "Valor do Desc.:"
        long long typed;                  // cents, or hundredths of a per cent
        bool onTheQuote;                  // typed before the quote was first saved
        long long discount, percent;      // "Valor do Desc.:" and "Desconto (%)" the window then shows
        int instalments;
        bool downPayment;
    };
    const Row rows[] = {
        {"products: 1.000,00 off 98.765,43 (1,01 % would be 997,53)", false, 9876543, 100, 0, {}, 9876543, false, 100000,
         false, 100000, 101, 3, false},
        {"products: 1.000,00 off 98.765,43 typed on the quote", false, 9876543, 100, 0, {}, 9876543, false, 100000, true,
         100000, 101, 2, true},
        {"products: 2.345,67 off 7 m2 at 17.636,69 and finishings (1,90 % would be 2.348,28)", false, 1763669, 700, 4567, {},
         12359384, false, 234567, false, 234567, 190, 4, false},
        {"products: 3,33 % of 98.765,43 (3.288,89 off)", false, 9876543, 100, 0, {}, 9876543, true, 333, false, 328889, 333, 2, false},
        {"slabs: 1.000,00 off 98.765,43 typed on the quote (1,01 % would be 997,53)", true, 10000, 0, 0,
         {{2500, 1543211, false}, {1000, 1080244, false}}, 9876543, false, 100000, true, 100000, 101, 3, false},
        {"slabs: 2.345,67 off 123.456,84 (1,90 % would be 2.345,68)", true, 10000, 0, 0, {{2000, 3086421, false}}, 12345684,
         false, 234567, false, 234567, 190, 2, true},
        {"slabs: 7,77 % of 123.456,84 (9.592,60 off)", true, 10000, 0, 0, {{2000, 3086421, false}}, 12345684, true, 777, false, 959260, 777, 4,
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        discountcases::Case c = fixedCase(r.slabs, 2000);
        c.floorPrice = r.floorPrice;
        c.floorQty = r.floorQty;
        c.finishPrice = r.finishPrice;
        c.finishQty = r.finishPrice ? 3 : 0;
        c.slabList = r.slabList;
        c.order = true;
        c.instalments = r.instalments;
        c.downPayment = r.downPayment;
        c.asPercent = r.asPercent;
        const long long general = r.sales - r.discount;

        freshWindows();
        const int start = reportedParts();
        slabDocument_ = r.slabs;
        setUpCase(c);
        architect_ = 0;
        released_.reset();
        parcelas_.reset();
        generated_.reset();
        asks_ = 0;
        orders_products::OrderWindowBase& v = win();
        startDocument();
        enterItems(c);
        scripted.verify();
        EXPECT_EQ(observe("the items entered").sales, r.sales);

        auto typeTheDiscount = [&] {
            if (r.asPercent) {
                replaceText(v.RealEdit9(), orderstest::money(r.typed));
                pressKey(v.RealEdit9(), Qt::Key_Tab);
                if (v.RealEdit13()->hasFocus())
                    pressKey(v.RealEdit13(), Qt::Key_Tab);
            } else {
                replaceText(v.RealEdit13(), orderstest::money(r.typed));
                pressKey(v.RealEdit13(), Qt::Key_Tab);
            }
            scripted.verify();
            EXPECT_FALSE(v.Panel6()->isVisible()) << "a supervisor asked for a discount within the limit";
            const orderstest::Figures f = observe("the discount typed");
            EXPECT_EQ(f.sales, r.sales);
            EXPECT_EQ(f.discount, r.discount);
            EXPECT_EQ(f.percent, r.percent);
            EXPECT_EQ(f.general, general);
        };
        if (r.onTheQuote)
            typeTheDiscount();
        save(c, "the quote");
        if (fatalSince(start) || !mode().isEmpty())
            continue;
        click(v.BitBtn4());
        if (mode() != QLatin1String("2")) {
            ADD_FAILURE() << "the quote not altered";
            continue;
        }
        if (!r.onTheQuote)
            typeTheDiscount();

        click(v.RadioButton2());
        click(v.RadioButton4());
        generate(c);
        if (fatalSince(start) || !parcelas_)
            continue;
        EXPECT_EQ(parcelas_->sales, r.sales) << "\"Parcelas\": \"Total de Vendas:\"";
        EXPECT_EQ(parcelas_->discount, r.discount) << "\"Parcelas\": \"Valor do Desc.:\"";
        EXPECT_EQ(parcelas_->percent, r.percent) << "\"Parcelas\": \"Desconto (%)\"";
        EXPECT_EQ(parcelas_->general, general) << "\"Parcelas\": \"Total Geral:\"";
        EXPECT_EQ(generated_.value_or(0), general) << "the instalments generated";

        save(c, "the order");
        EXPECT_EQ(asks_, 0) << "a supervisor asked";
        const StoredDocument s = storedDocument(v.Edit1()->text().toInt(), r.slabs);
        if (!s.found)
            continue;   // the save said why
        EXPECT_EQ(s.tipo, QStringLiteral("2"));
        EXPECT_EQ(s.f.sales, r.sales) << "the items stored";
        EXPECT_EQ(s.f.discount, r.discount) << "DESCONTO";
        EXPECT_EQ(s.f.general, general) << "VALOR";
        EXPECT_EQ(s.instalments, general) << "the instalments stored";
    }
}
