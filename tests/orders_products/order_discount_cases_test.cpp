// Generated cases of the document discount of both order windows, each from its own fixed seed:
// in the product window a floor (and sometimes a finishing) at a price and quantity of the seed, in
// the slab window one to three slabs at a width and price of the seed (sometimes with "Frete"); the
// last rung of the
// ladder (LIMITE_C5), the IPI of the parameters on or off, the architect's R.T. added to the sale
// (RT 'X', CL '0') chosen before the items or after the quote was saved, taken off or lowered
// before or after the discount, the discount typed as an amount or as a percentage at, around or
// well past the limit, and the document saved as a quote or as an order in instalments generated
// from the "Total Geral:" "Parcelas" shows.
//
// The oracle is worked out here from the prices, quantities and boxes, with no code of the
// program: money is kept in cents and so is the limit, T x LIMITE_C5 / 100 rounded to the cent; a
// discount up to it is never asked for, at the exit (on "Total de Vendas:" as shown) or at the save
// (on the sales total stored: each item's price x quantity with the architect's share as it then
// stands built in, b / (1 - r / 100)); a discount over the limit of the total stored is stored only
// once a supervisor released at least that share. What the save's confirmation shows is what is
// stored, and the instalments generated from what "Parcelas" shows are saved as generated.
//
// CI runs 12 cases of each window; TARVO_DISCOUNT_CASES=n runs n of each.

#include "OrderFixture.h"

#include "orders_products/U_Vendas.h"
#include "orders_products/U_Vendasd.h"
#include "orders_products/VendasVariables.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "shell/PasswordHash.h"
#include "shell/TREdit.h"
#include "shell/WindowRegistry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "support/QStringPrinter.h"

using namespace testsupport;
using orders_products::vendasVariables;

namespace discountcases {

long long cents(double v) { return std::llround(v * 100); }
// Hundredths of a per cent of an amount in cents, to the cent (halves up).
long long percentOf(long long amount, long long hundredths) { return (amount * hundredths + 5000) / 10000; }
QString money(long long c) {
    return QStringLiteral("%1%2,%3").arg(c < 0 ? QStringLiteral("-") : QString()).arg(std::llabs(c) / 100).arg(std::llabs(c) % 100, 2, 10, QLatin1Char('0'));
}

enum class ArchitectWhen { None, BeforeItems, AfterQuoteSaved };
enum class ArchitectChange { None, OffBefore, OffAfter, LoweredBefore, LoweredAfter, OffAfterParcelas };
enum class Target { WellBelow, CentBelow, AtLimit, CentOver, WellOver };

struct Case {
    bool slabs = false;           // the slab window
    int seed = 0;
    long long limit = 0;          // LIMITE_C5, hundredths of a per cent
    bool ipi = false;             // PARAM.IPI 10
    long long floorPrice = 0;     // cents, by the m2
    long long floorQty = 0;       // hundredths of a m2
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
    std::vector<std::pair<long long, long long>> slabList;   // each slab's width (mm, 2 m long) and price by the m2 (cents)
    long long freight = 0;        // "Frete", cents

    std::string describe() const {
        std::ostringstream o;
        if (slabs) {
            o << "slab window, seed " << seed << ": LIMITE_C5 " << money(limit).toStdString() << ", IPI " << (ipi ? "10" : "0") << ", slabs";
            for (const auto& [width, price] : slabList)
                o << " 2 x " << width / 1000.0 << " m at " << money(price).toStdString();
            if (freight)
                o << ", \"Frete\" " << money(freight).toStdString();
        } else
            o << "seed " << seed << ": LIMITE_C5 " << money(limit).toStdString() << ", IPI " << (ipi ? "10" : "0") << ", floor "
              << money(floorQty).toStdString() << " m2 at " << money(floorPrice).toStdString();
        static const char* whens[] = {"no architect", "architect chosen before the items", "architect chosen after the quote was saved"};
        static const char* changes[] = {"", ", taken off before the discount", ", taken off after the discount",
                                        ", lowered to half before the discount", ", lowered to half after the discount",
                                        ", taken off after \"Parcelas\""};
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
    if (pick(3) == 0) {
        c.finishPrice = between(500, 9999);
        c.finishQty = int(between(1, 20));
    }
    static const long long architects[] = {500, 1000, 1250, 1500};
    c.when = ArchitectWhen(pick(3));
    if (c.when != ArchitectWhen::None) {
        c.architect = architects[pick(4)];
        c.change = ArchitectChange(pick(6));
    }
    c.asPercent = pick(2) == 1;
    c.target = Target(pick(5));
    c.wellOffset = between(50, std::min<long long>(700, c.limit - 50));
    c.order = pick(2) == 1;
    if (c.change == ArchitectChange::OffAfterParcelas && !c.order)
        c.change = ArchitectChange::OffAfter;
    c.instalments = int(between(1, 4));
    c.downPayment = pick(4) == 0;
    c.slabs = slabs;
    if (slabs) {
        const int n = 1 + pick(3);
        for (int k = 0; k < n; ++k)
            c.slabList.emplace_back(between(300, 2500), between(5000, 40000));
        c.freight = pick(3) == 0 ? between(100, 50000) : 0;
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
    // limit, the ladder's rungs below its last.
    void setUpCase(const Case& c) {
        QString controle(42, QLatin1Char('F'));
        controle[29] = QLatin1Char('V');
        controle[34] = QLatin1Char('V');
        const double l = c.limit / 100.0;
        exec(QStringLiteral("UPDATE PARAM SET PAR1 = 0, PAR2 = 0, CONTROLE = :P1, RT = 'X', CL = '0', IND_SER = '0', IPI = :P2, "
                            "LIMIRT = 0, LIMITE_C1 = :P3, LIMITE_C2 = :P4, LIMITE_C3 = :P5, LIMITE_C4 = :P6, LIMITE_C5 = :P7, "
                            "REDUTOR_1 = 0, REDUTOR_2 = 10, REDUTOR_3 = 20, REDUTOR_4 = 30, REDUTOR_5 = 50"),
             {controle, c.ipi ? 10.0 : 0.0, l / 5, 2 * l / 5, 3 * l / 5, 4 * l / 5, l});
        exec(QStringLiteral("UPDATE PRODUTOS SET VL_VENDA = :P1 WHERE CODIGO = :P2"), {c.floorPrice / 100.0, floor_});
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
    void expectTheSaveQuestion() {
        if (slabDocument_)
            scripted.messages().expectConfirmation(QStringLiteral("10 dias, Confirma Este prazo para entrega?"), ui::Button::Yes);
        else
            scripted.messages().expectConfirmation(QStringLiteral("Confirma a Gravação?"), ui::Button::Yes);
    }

    void startDocument(const Case& c) {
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
        (void)c;
    }
    void enterItems(const Case& c) {
        if (slabDocument_) {
            TF_Vendasd& v = slabWindow();
            for (const auto& [width, price] : c.slabList) {
                const QString number = QStringLiteral("%1").arg(++slab_, 9, 10, QLatin1Char('0'));
                addRowWithKey(QStringLiteral("CHAPA"),
                              {{QStringLiteral("NUMERO"), number}, {QStringLiteral("DESCRICAO"), QStringLiteral("CHAPA ") + number},
                               {QStringLiteral("COMP"), 2.0}, {QStringLiteral("ALTURA"), width / 1000.0},
                               {QStringLiteral("QTDE_M2"), 2 * width / 1000.0}, {QStringLiteral("VL_VENDA"), price / 100.0},
                               {QStringLiteral("VL_CUSTO"), 50.0}, {QStringLiteral("MOEDA"), QStringLiteral("Real")},
                               {QStringLiteral("CODPRO"), floor_}, {QStringLiteral("NLOTE"), 77}, {QStringLiteral("STATUS"), QStringLiteral("0")}},
                              QStringLiteral("CODIGO"), QStringLiteral("GEN_CHAPA_ID"));
                replaceText(v.Edit10(), number);
                pressKey(v.Edit10(), Qt::Key_Tab);
            }
            if (c.freight) {
                replaceText(v.RealEdit23(), money(c.freight));
                pressKey(v.RealEdit23(), Qt::Key_Tab);
            }
        } else {
            enterItem(QStringLiteral("PISO"), QStringLiteral("COZINHA"), money(c.floorQty));
            if (c.finishPrice)
                enterItem(QStringLiteral("ACABAMENTO"), QStringLiteral("COZINHA"), QString::number(c.finishQty));
        }
    }

    // The sales total the save stores, from the prices, quantities and the architect's share as it
    // stands: each item's price x quantity with his share built in, to the cent.
    long long storedSales(const Case& c, long long architect) const {
        auto item = [architect](double b) { return cents(b * 10000.0 / (10000.0 - double(architect))); };
        long long sum = 0;
        if (c.slabs) {
            for (const auto& [width, price] : c.slabList)
                sum += item(2.0 * (width / 1000.0) * (price / 100.0));
            return sum;
        }
        sum += item(c.floorPrice / 100.0 * (c.floorQty / 100.0));
        if (c.finishPrice)
            sum += item(c.finishPrice / 100.0 * c.finishQty);
        return sum;
    }

    void release() {
        orders_products::OrderWindowBase& v = win();
        ASSERT_TRUE(v.Panel6()->isVisible());
        replaceText(v.Edit7(), QStringLiteral("seg123"));
        pressKey(v.Edit7(), Qt::Key_Return);
        ASSERT_FALSE(v.Panel6()->isVisible());
    }

    void changeArchitect(const Case& c) {
        orders_products::OrderWindowBase& v = win();
        if (c.change != ArchitectChange::LoweredBefore && c.change != ArchitectChange::LoweredAfter) {
            escapeTheArchitect(v);
            architect_ = 0;
        } else {
            architect_ = c.architect / 2;
            chooseArchitect(v, money(architect_));
            ASSERT_FALSE(v.Panel19()->isVisible());
        }
    }

    struct Figures {
        long long sales = 0, discount = 0, percent = 0, ipi = 0, general = 0, commission = 0, rt = 0;
    };
    Figures shown() {
        orders_products::OrderWindowBase& v = win();
        return {cents(v.RealEdit10()->Value()), cents(v.RealEdit13()->Value()), cents(v.RealEdit9()->Value()),
                cents(v.RealEdit23()->Value()), cents(v.RealEdit11()->Value()), cents(v.RealEdit8()->Value()),
                cents(v.RealEdit17()->Value())};
    }

    void run(const Case& c) {
        SCOPED_TRACE(c.describe());
        slabDocument_ = c.slabs;
        setUpCase(c);
        orders_products::OrderWindowBase& v = win();
        architect_ = 0;
        released_.reset();

        startDocument(c);
        if (c.when == ArchitectWhen::BeforeItems) {
            chooseArchitect(v, money(c.architect));
            architect_ = c.architect;
        }
        enterItems(c);
        scripted.verify();
        if (c.order || c.when == ArchitectWhen::AfterQuoteSaved) {
            expectTheSaveQuestion();
            click(v.BitBtn2());
            scripted.verify();
            ASSERT_TRUE(mode().isEmpty()) << "the quote was not saved";
            click(v.BitBtn4());
            ASSERT_EQ(mode(), QStringLiteral("2"));
        }
        if (c.when == ArchitectWhen::AfterQuoteSaved) {
            chooseArchitect(v, money(c.architect));
            architect_ = c.architect;
        }
        if (c.change == ArchitectChange::OffBefore || c.change == ArchitectChange::LoweredBefore)
            changeArchitect(c);
        if (HasFatalFailure())
            return;

        // The discount, on the total shown.
        const long long shownSales = cents(v.RealEdit10()->Value());
        const long long limitShown = percentOf(shownSales, c.limit);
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
                << "the amount of " << money(hundredths).toStdString() << " % of " << money(shownSales).toStdString();
            discount = cents(v.RealEdit13()->Value());
        } else {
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
        const bool askedAtExit = v.Panel6()->isVisible();
        EXPECT_EQ(askedAtExit, discount > limitShown)
            << "the discount's exit, " << money(discount).toStdString() << " on " << money(shownSales).toStdString() << " (limit "
            << money(limitShown).toStdString() << ")";
        if (askedAtExit) {
            release();
            released_ = std::make_pair(discount, shownSales);
        }
        if (HasFatalFailure())
            return;

        if (c.change == ArchitectChange::OffAfter || c.change == ArchitectChange::LoweredAfter)
            changeArchitect(c);
        if (HasFatalFailure())
            return;

        std::optional<Figures> parcelas;
        auto generate = [&] {
            click(v.Button1());
            ASSERT_TRUE(v.Panel4()->isVisible());
            parcelas = shown();
            const long long general = parcelas->general;
            const long long down = c.downPayment ? general / 10 : 0;
            replaceText(v.RealEdit15(), money(down));
            pressKey(v.RealEdit15(), Qt::Key_Tab);
            if (v.ComboBox1()->isEnabled())
                v.ComboBox1()->setCurrentIndex(v.ComboBox1()->findText(QStringLiteral("Dinheiro")));
            replaceText(v.RealEdit14(), QString::number(c.instalments));
            pressKey(v.RealEdit14(), Qt::Key_Tab);
            v.MaskEdit2()->setText(text::dateToStr(QDate::currentDate().addMonths(1)));
            click(v.BitBtn8());
            v.ComboBox2()->setCurrentIndex(v.ComboBox2()->findText(QStringLiteral("BOLETO")));
            click(v.BitBtn10());
            scripted.verify();
            ASSERT_FALSE(v.Panel4()->isVisible()) << "\"Confirmar\" refused the instalments";
        };
        if (c.order) {
            click(v.RadioButton2());
            click(v.RadioButton4());
            generate();
            if (HasFatalFailure())
                return;
            if (c.change == ArchitectChange::OffAfterParcelas) {
                changeArchitect(c);
                // The instalments no longer pay the total shown: "Parcelas" again.
                if (cents(v.RealEdit11()->Value()) != parcelas->general)
                    generate();
                if (HasFatalFailure())
                    return;
            }
        }
        const long long expectedSales = storedSales(c, architect_);
        const long long limitStored = percentOf(expectedSales, c.limit);
        if (c.order) {
            EXPECT_EQ(parcelas->sales, expectedSales) << "\"Parcelas\" shows another \"Total de Vendas:\" than the one stored";
        }

        // "&Gravar" with nothing changed: the supervisor only where the discount is over the limit
        // of the total stored and no release covers it.
        const bool covered = released_ && discount * released_->second <= released_->first * expectedSales;
        const bool mustAsk = discount > limitStored && !covered;
        if (mustAsk) {
            scripted.messages().expectMessage();
            click(v.BitBtn2());
            scripted.verify();
            ASSERT_TRUE(v.Panel6()->isVisible()) << "the save asked for no supervisor: " << money(discount).toStdString() << " of "
                                                 << money(expectedSales).toStdString() << " (limit " << money(limitStored).toStdString()
                                                 << ") would be stored unreleased";
            EXPECT_EQ(cents(v.RealEdit10()->Value()), expectedSales) << "the save measured on another total";
            const Figures refused = shown();
            release();
            if (HasFatalFailure())
                return;
            released_ = std::make_pair(discount, expectedSales);
            // Nothing was typed since "Parcelas": its instalments still pay the document.
            if (c.order && cents(v.RealEdit11()->Value()) != parcelas->general) {
                const Figures now = shown();
                ADD_FAILURE() << "the release at the save moved \"Total Geral:\" from the " << money(parcelas->general).toStdString()
                              << " \"Parcelas\" showed (IPI " << money(parcelas->ipi).toStdString() << ", \"Desconto (%)\" "
                              << money(parcelas->percent).toStdString() << ") to " << money(now.general).toStdString() << " (IPI "
                              << money(now.ipi).toStdString() << ", \"Desconto (%)\" " << money(now.percent).toStdString()
                              << "); at the refused save: \"Total de Vendas:\" " << money(refused.sales).toStdString()
                              << ", \"Total Geral:\" " << money(refused.general).toStdString() << ", IPI "
                              << money(refused.ipi).toStdString() << ", \"Desconto (%)\" " << money(refused.percent).toStdString()
                              << ": the instalments are generated again";
                generate();
                if (HasFatalFailure())
                    return;
            }
        }
        Figures confirmed;
        expectTheSaveQuestion();
        scripted.messages().whenAsked([&] { confirmed = shown(); });
        click(v.BitBtn2());
        scripted.verify();
        ASSERT_TRUE(mode().isEmpty()) << "not saved";
        const Figures after = shown();

        const int document = v.Edit1()->text().toInt();
        const QStringList row = committedList(
            QStringLiteral("SELECT (SELECT SUM(TOTAL_VISTA) FROM MOVIMENTO1 WHERE N_VENDAS = m.CODIGO), DESCONTO, IPI, VALOR, "
                           "COMISSAO_VEN, COMISSAO_ARQ, (SELECT SUM(VALOR_PA) FROM CONTASR WHERE C_VENDA = m.CODIGO), TIPO "
                           "FROM MOVIMENTO m WHERE CODIGO = :P1"),
            {document});
        ASSERT_EQ(row.size(), 1);
        const QStringList cells = row.first().split(QLatin1Char('|'));
        auto column = [&](int k) { return cents(cells.value(k).toDouble()); };
        const Figures stored{column(0), column(1), 0, column(2), column(3), column(4), column(5)};

        // The oracle's figures.
        EXPECT_EQ(confirmed.sales, expectedSales) << "\"Total de Vendas:\" confirmed";
        EXPECT_EQ(confirmed.discount, discount) << "\"Valor do Desc.:\" confirmed";
        EXPECT_EQ(confirmed.percent, std::llround(double(discount) * 10000.0 / double(expectedSales)))
            << "\"Desconto (%)\" confirmed: of the total stored";
        EXPECT_EQ(confirmed.general, confirmed.sales - confirmed.discount + confirmed.ipi) << "\"Total Geral:\" confirmed";
        if (c.slabs)
            EXPECT_EQ(confirmed.ipi, c.freight) << "\"Frete\" confirmed";
        else if (c.ipi)
            EXPECT_GT(confirmed.ipi, 0) << "IPI confirmed";
        else
            EXPECT_EQ(confirmed.ipi, 0) << "IPI confirmed";
        // Confirmed = stored = shown after the save.
        EXPECT_EQ(stored.sales, confirmed.sales) << "the items stored";
        EXPECT_EQ(stored.discount, confirmed.discount) << "DESCONTO";
        EXPECT_EQ(stored.ipi, confirmed.ipi) << "IPI";
        EXPECT_EQ(stored.general, confirmed.general) << "VALOR";
        EXPECT_EQ(stored.commission, confirmed.commission) << "COMISSAO_VEN";
        EXPECT_EQ(stored.rt, confirmed.rt) << "COMISSAO_ARQ";
        EXPECT_EQ(after.sales, confirmed.sales) << "\"Total de Vendas:\" after the save";
        EXPECT_EQ(after.discount, confirmed.discount) << "\"Valor do Desc.:\" after the save";
        EXPECT_EQ(after.percent, confirmed.percent) << "\"Desconto (%)\" after the save";
        EXPECT_EQ(after.ipi, confirmed.ipi) << "IPI after the save";
        EXPECT_EQ(after.general, confirmed.general) << "\"Total Geral:\" after the save";
        EXPECT_EQ(cells.value(7), c.order ? QStringLiteral("2") : QStringLiteral("1"));
        if (c.order) {
            // Generated from what "Parcelas" showed, saved without being generated again.
            EXPECT_EQ(parcelas->general, stored.general) << "\"Total Geral:\" \"Parcelas\" showed";
            EXPECT_EQ(parcelas->ipi, stored.ipi) << "the IPI \"Parcelas\" showed";
            EXPECT_EQ(column(6), stored.general) << "the instalments";
        }
        EXPECT_TRUE(stored.discount <= percentOf(stored.sales, c.limit) || released_)
            << "stored " << money(stored.discount).toStdString() << " of " << money(stored.sales).toStdString() << " unreleased";
        if (released_) {
            EXPECT_LE(stored.discount * released_->second, released_->first * stored.sales)
                << "stored " << money(stored.discount).toStdString() << " of " << money(stored.sales).toStdString()
                << ", more than the supervisor released";
        }
    }

    bool slabDocument_ = false;
    int floor_ = 0;
    int finish_ = 0;
    int slab_ = 100;
    long long architect_ = 0;   // his percentage as it stands, hundredths
    std::optional<std::pair<long long, long long>> released_;   // discount and total the supervisor saw, cents
    std::unique_ptr<TF_Vendasd> slabs_;
};

int casesToRun() {
    const int n = qEnvironmentVariableIntValue("TARVO_DISCOUNT_CASES");
    return n > 0 ? n : 12;
}

class ProductDiscountCase : public OrderDiscountCases, public ::testing::WithParamInterface<int> {};
class SlabDiscountCase : public OrderDiscountCases, public ::testing::WithParamInterface<int> {};

} // namespace discountcases

using discountcases::OrderDiscountCases;
using discountcases::ProductDiscountCase;
using discountcases::SlabDiscountCase;

// The round figures of one generated case: LIMITE_C5 20, the IPI of the parameters at 10 %, the
// architect's 10 % chosen before 100 m2 of floor at 100,00, the quote saved and altered, 2.222,22
// typed (20 % of the 11.111,11 shown), the architect taken off by Escape, "Pedido", "A Prazo",
// "Parcelas" and two instalments generated from the "Total Geral:" it shows; "&Gravar" asks for the
// supervisor (22,22 % of the 10.000,00 shown since the architect went), who releases it, and saves
// with those instalments.
TEST_F(OrderDiscountCases, AnOrderWhoseDiscountTheSaveReleasesSavesWithTheInstalmentsParcelasGenerated) {
    discountcases::Case c;
    c.seed = -1;
    c.limit = 2000;
    c.ipi = true;
    c.floorPrice = 10000;
    c.floorQty = 10000;
    c.architect = 1000;
    c.when = discountcases::ArchitectWhen::BeforeItems;
    c.change = discountcases::ArchitectChange::OffAfter;
    c.target = discountcases::Target::AtLimit;
    c.order = true;
    c.instalments = 2;
    run(c);
}

TEST_P(ProductDiscountCase, StoresWhatItConfirmsAndNoDiscountOverTheLimitUnreleased) { run(discountcases::caseOf(GetParam(), false)); }

TEST_P(SlabDiscountCase, StoresWhatItConfirmsAndNoDiscountOverTheLimitUnreleased) { run(discountcases::caseOf(GetParam(), true)); }

INSTANTIATE_TEST_SUITE_P(Seeds, ProductDiscountCase, ::testing::Range(0, discountcases::casesToRun()));
INSTANTIATE_TEST_SUITE_P(Seeds, SlabDiscountCase, ::testing::Range(0, discountcases::casesToRun()));
