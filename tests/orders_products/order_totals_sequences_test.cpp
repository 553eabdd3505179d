// Both order windows driven as a user drives them through sequences of up to three steps (an item
// added, altered down or up, reopened, deleted or marked "EX"; a floor entered with the seller's own
// 5 % off, or a slab of a marble whose IPI the window adds to its total; the architect taken off or
// his percentage lowered; "Parcelas"; a discount typed at the limit of the total shown or a cent over
// it, or typed as a percentage, the limit or a hundredth over it), then "&Gravar", with the IPI of
// the parameters on and off in the products window and a slab material with and without IPI in the
// slab window. After each step the boxes are read as the user reads them: "Desconto (%)" is "Valor
// do Desc.:" as a share of "Total de Vendas:" as shown, "Total Geral:" their difference with the
// "Frete" shown, or with the IPI shown (which the products window may leave out until "Parcelas"),
// and "Total de Vendas:" holds the items with no share of an architect no longer chosen, nor at a
// percentage no longer his (each item without a share yet, with his percentage of it as the entry
// line adds it, or with the share the posting builds in).
//
// The discount is measured on the total shown: its exit asks for a supervisor above the limit of
// that total (the total x the limit / 100 in cents), and "&Gravar" asks above the limit of the total
// it shows when no release covers that share; once released it asks no more and saves as it stands.
// The save's confirmation shows what it stores: each item as the posting builds it (its value, with
// the seller's own surcharge, over 1 - the architect's percentage; a slab without its IPI), the IPI of
// the slabs and raw material as the grid shows them less "Desconto (%)" as the window shows it, and
// the discount; the instalments, generated again only where a step after "Parcelas" moved the "Total
// Geral:" shown, are stored as generated. The sums are worked out here from the grid, the work rows
// and the boxes, with no code of the program.
//
// CI runs every sequence of up to two steps and a fixed sample of three, and stops at the first that
// fails; TARVO_ORDER_SEQUENCES=all runs every sequence of three too, TARVO_ORDER_SEQUENCES_GO_ON=1 runs
// on past failures and counts them by kind, TARVO_ORDER_SEQUENCES_FROM=k starts at the k-th.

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
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <random>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

enum class Step {
    Added, AlteredDown, AlteredUp, Reopened, Removed, ArchitectOff, ArchitectLowered, Parcelas, AtLimit, CentOver,
    PercentAtLimit, PercentOver, Surcharged
};
constexpr Step kSteps[] = {Step::Added,   Step::AlteredDown,  Step::AlteredUp,        Step::Reopened,
                           Step::Removed, Step::ArchitectOff, Step::ArchitectLowered, Step::Parcelas,
                           Step::AtLimit, Step::CentOver,     Step::PercentAtLimit,   Step::PercentOver,
                           Step::Surcharged};

const char* nameOf(Step s, bool slabs) {
    switch (s) {
    case Step::Added: return "item added";
    case Step::AlteredDown: return "altered down";
    case Step::AlteredUp: return "altered up";
    case Step::Reopened: return "reopened";
    case Step::Removed: return slabs ? "marked EX" : "deleted";
    case Step::ArchitectOff: return "architect taken off";
    case Step::ArchitectLowered: return "architect's % lowered";
    case Step::Parcelas: return "Parcelas";
    case Step::AtLimit: return "discount at the limit";
    case Step::CentOver: return "a cent over";
    case Step::PercentAtLimit: return "the limit typed as a percentage";
    case Step::PercentOver: return "a hundredth over it typed as a percentage";
    case Step::Surcharged: return slabs ? "a marble slab added" : "floor added with the seller's -5 %";
    }
    return "";
}

constexpr long long kLimit = 10;   // LIMITE_C5, per cent
constexpr double kIpi = 10;        // PARAM.IPI, when on

long long cents(double v) { return std::llround(v * 100); }

// Hundredths of a per cent of an amount in cents, rounded to the cent (halves up).
long long percentOf(long long amount, long long hundredths) { return (amount * hundredths + 5000) / 10000; }
// The most the limit lets off a total, in cents.
long long limitOf(long long total) { return percentOf(total, kLimit * 100); }

// A number as the grid shows it ("1.234,56").
double shownNumber(QString text) {
    text = text.trimmed();
    text.remove(QLatin1Char('.'));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text.toDouble();
}

QString money(long long c) { return QStringLiteral("%1,%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0')); }

// What the test knows of the document, from the steps it took: no code of the program.
struct Model {
    double architect = 0;      // his percentage
    // The largest discount a supervisor released, as discount and total in cents: it lets off that
    // share of another total, in cents.
    std::optional<std::pair<long long, long long>> released;
    bool covers(long long discount, long long total) const {
        return released && discount <= (2 * total * released->first + released->second) / (2 * released->second);
    }
    // The discount was last typed at the limit of the total shown, nothing changed since: cents.
    std::optional<long long> atLimitOn;
    std::optional<long long> instalmentsFor;   // "Total Geral:" the instalments were generated for, cents
};

class OrderTotalsSequences : public orderstest::OrderFixture {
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
        floor_ = addProduct(QStringLiteral("PISO GRANITO"), QStringLiteral("1"), 100, 100000);
        exec(QStringLiteral("UPDATE PRODUTOS SET AD_DESCONTO = 10 WHERE CODIGO = :P1"), {floor_});
        // A slab material whose IPI (12,5 %) the slab window adds to the slab's total.
        marble_ = addProduct(QStringLiteral("MARMORE BRANCO"), QStringLiteral("1"), 100, 100000);
        exec(QStringLiteral("UPDATE PRODUTOS SET IPI = 12.5 WHERE CODIGO = :P1"), {marble_});
        // A price whose totals leave fractions of a cent under the limit.
        addProduct(QStringLiteral("ACABAMENTO"), QStringLiteral("3"), 33.37, 0);
    }
    ~OrderTotalsSequences() override {
        if (slabs_) {
            slabs_->close();
            slabs_.reset();
        }
        shell::registerWindow(QStringLiteral("TF_Vendasd"), {});
        shell::registerWindow(QStringLiteral("TF_Pesclivend"), {});
    }

    orders_products::OrderWindowBase& win() { return slabDocument_ ? static_cast<orders_products::OrderWindowBase&>(slabWindow())
                                                                   : window(); }
    TF_Vendasd& slabWindow() {
        if (!slabs_) {
            slabs_ = std::make_unique<TF_Vendasd>();
            activate(slabs_.get());
            settle();
        }
        return *slabs_;
    }
    // A slab of granite, or of the marble whose IPI the window adds to the slab's total.
    QString newSlab(double area, bool marble = false) {
        const QString number = QStringLiteral("%1").arg(++slab_, 9, 10, QLatin1Char('0'));
        addRowWithKey(QStringLiteral("CHAPA"),
                      {{QStringLiteral("NUMERO"), number}, {QStringLiteral("DESCRICAO"), QStringLiteral("CHAPA ") + number},
                       {QStringLiteral("COMP"), 2.0}, {QStringLiteral("ALTURA"), area / 2}, {QStringLiteral("QTDE_M2"), area},
                       {QStringLiteral("VL_VENDA"), 100.37}, {QStringLiteral("VL_CUSTO"), 50.0}, {QStringLiteral("MOEDA"), QStringLiteral("Real")},
                       {QStringLiteral("CODPRO"), marble ? marble_ : floor_}, {QStringLiteral("NLOTE"), 77},
                       {QStringLiteral("STATUS"), QStringLiteral("0")}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_CHAPA_ID"));
        return number;
    }
    void enterSlab(const QString& number) {
        TF_Vendasd& v = slabWindow();
        replaceText(v.Edit10(), number);
        pressKey(v.Edit10(), Qt::Key_Tab);
    }
    // An item of the products window as a seller enters it; with his own surcharge, typed as a
    // percentage.
    void enterProduct(const QString& description, const QString& quantity, const QString& surcharge = {}) {
        TF_Vendas& v = window();
        if (!v.cmdNovo()->isEnabled())
            return;
        scripted.modal().expect(QStringLiteral("F_Pespro"), [description](QDialog& d) {
            click(d.findChild<QRadioButton*>(QStringLiteral("RadioButton4")));
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), description);
        });
        click(v.cmdNovo());
        replaceText(v.Edit15(), QStringLiteral("COZINHA"));
        replaceText(v.RealEdit1(), quantity);
        focus(v.RealEdit4());   // leaving the quantity works out the total
        if (!surcharge.isEmpty()) {
            if (v.SpeedButton9()->text() != QLatin1String("%"))
                click(v.SpeedButton9());
            replaceText(v.RealEdit4(), surcharge);
            focus(v.Edit6());
        }
        click(v.BitBtn13());
    }
    void answerTheSaveQuestion() {
        if (slabDocument_)
            scripted.messages().expectConfirmation(QStringLiteral("10 dias, Confirma Este prazo para entrega?"), ui::Button::Yes);
        else
            scripted.messages().expectConfirmation(QStringLiteral("Confirma a Gravação?"), ui::Button::Yes);
    }
    QString mode() const {
        return slabDocument_ ? orders_products::vendasdVariables().ModoDocumento : orders_products::vendasVariables().ModoDocumento;
    }

    // A quote saved without an architect, "Al&terar", the architect chosen, the first item clicked:
    // the products window's 100 m2 of floor at 100,00 and 10 finishings at 33,37, the second entered
    // after him with his R.T. in it; the slab window's slabs of 3 m2 and 2 m2 at 100,37, which enter
    // without it.
    void startDocument() {
        orders_products::OrderWindowBase& v = win();
        model_ = Model{};
        if (slabDocument_) {
            scripted.modal().expect(QStringLiteral("F_Pesclivend"), [](QDialog& d) {
                typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("cliente bom"));
            });
            click(v.BitBtn1());
            v.DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
            replaceText(v.Edit16(), QStringLiteral("10 dias"));
            enterSlab(newSlab(3));
            enterSlab(newSlab(2));
        } else {
            startNewDocument(QStringLiteral("cliente bom"));
            v.DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
            enterProduct(QStringLiteral("PISO"), QStringLiteral("100"));
        }
        answerTheSaveQuestion();
        click(v.BitBtn2());
        scripted.verify();
        ASSERT_TRUE(mode().isEmpty());
        click(v.BitBtn4());
        ASSERT_EQ(mode(), QStringLiteral("2"));
        chooseArchitect(v, slabDocument_ ? QStringLiteral("5") : QStringLiteral("10"));
        model_.architect = slabDocument_ ? 5 : 10;
        if (!slabDocument_)
            enterProduct(QStringLiteral("ACABAMENTO"), QStringLiteral("10"));
        ASSERT_TRUE(v.BitBtn2()->isEnabled());
        // The user looks at the first item: its "&Alterar" offered until it is used, "Pedido" or not.
        chooseRow(0);
    }

    // What the products' slabs and raw material (the floor) show as their totals: the IPI's base.
    long long floorTotals() {
        long long sum = 0;
        forEachRow([&](const std::function<QString(const char*)>& cell) {
            if (cell("DESCRIÇÃO").contains(QLatin1String("PISO GRANITO")))
                sum += cents(shownNumber(cell("VL. TOTAL")));
        });
        return sum;
    }
    void forEachRow(const std::function<void(const std::function<QString(const char*)>&)>& each) {
        ui::DbGrid* g = win().DBGrid1();
        QAbstractItemModel* m = g->model();
        auto columnOf = [m](const QString& title) {
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->headerData(c, Qt::Horizontal).toString() == title)
                    return c;
            ADD_FAILURE() << "no column " << title.toStdString();
            return 0;
        };
        win().tMovitemp().fetchAll();
        for (int row = 0; row < m->rowCount(); ++row) {
            auto cell = [&](const char* title) { return m->data(m->index(row, columnOf(QString::fromUtf8(title)))).toString(); };
            if (slabDocument_ && cell("EX").trimmed() == QLatin1String("X"))
                continue;
            each(cell);
        }
    }
    int itemRows() {
        win().tMovitemp().fetchAll();
        return win().DBGrid1()->model()->rowCount();
    }
    // A row of the grid clicked, as the user chooses it.
    void chooseRow(int row) {
        clickRow(win().DBGrid1(), row, 2);
        settle();
    }

    void generateInstalments() {
        orders_products::OrderWindowBase& v = win();
        ASSERT_TRUE(v.Panel4()->isVisible());
        replaceText(v.RealEdit14(), QStringLiteral("2"));
        pressKey(v.RealEdit14(), Qt::Key_Tab);
        v.MaskEdit2()->setText(text::dateToStr(QDate::currentDate().addMonths(1)));
        click(v.BitBtn8());
        v.ComboBox2()->setCurrentIndex(v.ComboBox2()->findText(QStringLiteral("BOLETO")));
        const long long general = cents(v.RealEdit11()->Value());
        EXPECT_EQ(cents(text::parseFloat(v.Label46()->text())), general) << "[instalments] generated for another total";
        click(v.BitBtn10());
        ASSERT_FALSE(v.Panel4()->isVisible());
        model_.instalmentsFor = general;
    }

    // One step as a user takes it; false where the window offers no way to take it now.
    bool take(Step s) {
        orders_products::OrderWindowBase& v = win();
        switch (s) {
        case Step::Added:
            if (slabDocument_) {
                if (!slabWindow().Edit10()->isEnabled())
                    return false;
                enterSlab(newSlab(1));
            } else {
                if (!window().cmdNovo()->isEnabled())
                    return false;
                enterProduct(QStringLiteral("ACABAMENTO"), QStringLiteral("2"));
            }
            break;
        case Step::AlteredDown:
        case Step::AlteredUp:
        case Step::Reopened: {
            chooseRow(0);
            if (!v.BitBtn15()->isEnabled())
                return false;
            click(v.BitBtn15());
            if (s != Step::Reopened) {
                const double factor = s == Step::AlteredDown ? 0.9 : 1.1;
                // Slabs by their price by the m2, products by their quantity.
                TRealEdit* box = slabDocument_ ? v.RealEdit5() : v.RealEdit1();
                replaceText(box, text::formatFloat(QStringLiteral("0.00"), std::round(box->Value() * factor * 100) / 100));
                pressKey(box, Qt::Key_Tab);
            }
            if (!v.BitBtn13()->isEnabled())
                return false;
            click(v.BitBtn13());
            break;
        }
        case Step::Removed: {
            if (itemRows() < 2)
                return false;
            chooseRow(itemRows() - 1);
            if (slabDocument_) {
                if (!v.RadioButton1()->isChecked())
                    return false;
                ui::DbGrid* g = v.DBGrid1();
                const QModelIndex cell = g->model()->index(itemRows() - 1, 2);
                doubleClick(g->viewport(), g->visualRect(cell).center());
            } else {
                if (!window().cmdExcluir()->isEnabled())
                    return false;
                scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), ui::Button::Yes);
                click(window().cmdExcluir());
                // Deleting an item takes the document's discount off.
                model_.atLimitOn.reset();
            }
            break;
        }
        case Step::ArchitectOff:
            if (model_.architect == 0)
                return false;
            escapeTheArchitect(v);
            model_.architect = 0;
            break;
        case Step::ArchitectLowered:
            if (model_.architect == 0 || !v.SpeedButton3()->isEnabled())
                return false;
            model_.architect /= 2;
            chooseArchitect(v, text::formatFloat(QStringLiteral("0.00"), model_.architect));
            break;
        case Step::Parcelas:
            if (!v.RadioButton2()->isChecked()) {
                if (!v.RadioButton2()->isEnabled())
                    return false;
                click(v.RadioButton2());
            }
            if (!v.RadioButton4()->isChecked())
                click(v.RadioButton4());
            if (!v.Button1()->isEnabled())
                return false;
            click(v.Button1());
            observe("at \"Parcelas\"", true);
            generateInstalments();
            break;
        case Step::Surcharged:
            if (slabDocument_) {
                if (!slabWindow().Edit10()->isEnabled())
                    return false;
                enterSlab(newSlab(1.5, true));
            } else {
                if (!window().cmdNovo()->isEnabled())
                    return false;
                enterProduct(QStringLiteral("PISO"), QStringLiteral("2"), QStringLiteral("-5"));
            }
            break;
        case Step::AtLimit:
        case Step::CentOver:
        case Step::PercentAtLimit:
        case Step::PercentOver: {
            const bool typedAsPercent = s == Step::PercentAtLimit || s == Step::PercentOver;
            if (!(typedAsPercent ? v.RealEdit9() : v.RealEdit13())->isEnabled())
                return false;
            const long long total = cents(v.RealEdit10()->Value());
            long long discount = limitOf(total) + (s == Step::CentOver ? 1 : 0);
            if (typedAsPercent) {
                // The percentage's exit turns it into its amount in cents, whose own exit follows.
                const long long hundredths = kLimit * 100 + (s == Step::PercentOver ? 1 : 0);
                discount = percentOf(total, hundredths);
                replaceText(v.RealEdit9(), money(hundredths));
                pressKey(v.RealEdit9(), Qt::Key_Tab);
                if (v.RealEdit13()->hasFocus())
                    pressKey(v.RealEdit13(), Qt::Key_Tab);
                EXPECT_EQ(cents(v.RealEdit13()->Value()), discount) << "the amount of " << money(hundredths).toStdString()
                                                                    << " % of " << money(total).toStdString();
            } else {
                replaceText(v.RealEdit13(), money(discount));
                pressKey(v.RealEdit13(), Qt::Key_Tab);
            }
            scripted.verify();
            const orderstest::Over over = orderstest::overTheLimit(discount, total, kLimit * 100);
            const bool asked = v.Panel6()->isVisible();
            EXPECT_TRUE(over == orderstest::Over::Either || asked == (over == orderstest::Over::Yes))
                << (asked ? "[asked at the limit] " : "[exit asked no supervisor] ") << "the discount's exit, "
                << money(discount).toStdString() << " of " << money(total).toStdString();
            if (asked)
                release(discount, total);
            if (asked)
                model_.atLimitOn.reset();
            else
                model_.atLimitOn = total;
            return true;
        }
        }
        // Anything else that moves the total shown: a discount typed before was not typed after it.
        model_.atLimitOn.reset();
        return true;
    }
    void release(long long discount, long long total) {
        orders_products::OrderWindowBase& v = win();
        replaceText(v.Edit7(), QStringLiteral("seg123"));
        pressKey(v.Edit7(), Qt::Key_Return);
        ASSERT_FALSE(v.Panel6()->isVisible());
        if (!model_.released || discount * model_.released->second > model_.released->first * total)
            model_.released = std::make_pair(discount, total);
    }

    using Figures = orderstest::Figures;
    Figures shown() { return shownFigures(win()); }
    long long architect() const { return std::llround(model_.architect * 100); }

    // The boxes as the user reads them after a step: "Desconto (%)" the discount's share of the
    // total shown, "Total Geral:" their difference with the IPI or "Frete", and the total the items
    // with no share of an architect no longer chosen, nor at a percentage no longer his.
    // worked: the window worked its totals out to be stored ("Parcelas").
    Figures observe(const std::string& where, bool worked = false) {
        const Figures f = shown();
        if (f.sales > 0)
            EXPECT_TRUE(orderstest::shareOf(f.discount, f.sales).admits(f.percent))
                << "[percentage] " << where << ": \"Desconto (%)\" " << money(f.percent).toStdString() << " beside "
                << money(f.discount).toStdString() << " of " << money(f.sales).toStdString();
        // The products window works its IPI out when "Parcelas" and the save show the totals to be
        // stored; while the items are edited its "Total Geral:" may leave out the IPI it shows.
        const bool withIpi = f.general == f.sales - f.discount + f.ipi;
        EXPECT_TRUE(withIpi || (!slabDocument_ && !worked && f.general == f.sales - f.discount))
            << "[total geral] " << where << ": " << money(f.sales).toStdString() << " - " << money(f.discount).toStdString() << " + "
            << money(f.ipi).toStdString() << " shown as " << money(f.general).toStdString();
        const std::vector<orderstest::Item> items = workItems(slabDocument_);
        if (!orderstest::isFreshTotal(f.sales, items, architect())) {
            const std::vector<double> fresh = orderstest::freshTotals(items, architect());
            ADD_FAILURE() << "[stale total] " << where << ": \"Total de Vendas:\" " << money(f.sales).toStdString()
                          << " is not its items with the architect's " << model_.architect << " % ("
                          << money(std::llround(fresh.front())).toStdString() << " to "
                          << money(std::llround(fresh.back())).toStdString() << ")";
        }
        return f;
    }

    // "&Gravar", as a user who keeps the order's instalments to the "Total Geral:" shown: the
    // supervisor asked where the discount is above the limit of the total shown and no release covers
    // it, once; after the release it saves as it stands. The confirmation shows what is then stored:
    // the items as the posting builds them, the IPI of the floor as the grid shows it less "Desconto
    // (%)" as shown, the discount; the instalments as generated.
    void save() {
        orders_products::OrderWindowBase& v = win();
        if (model_.atLimitOn)
            EXPECT_EQ(cents(v.RealEdit10()->Value()), *model_.atLimitOn) << "[stale total] the total shown moved since the discount was typed";
        // Generated again only where the window showed another "Total Geral:" since.
        if (v.RadioButton2()->isChecked() && model_.instalmentsFor && *model_.instalmentsFor != cents(v.RealEdit11()->Value())) {
            click(v.Button1());
            generateInstalments();
            if (fatalSince(caseStart_))
                return;
        }
        const Figures before = observe("before the save");
        const bool inInstalments = v.RadioButton2()->isChecked() && v.RadioButton4()->isChecked();
        long long sales = 0;   // the items as the posting builds them, a slab's row with its IPI
        for (const orderstest::Item& i : workItems(slabDocument_))
            sales += cents(i.built(architect())) + (slabDocument_ ? cents(i.ipi) : 0);
        long long ipi = 0;
        if (ipi_ && !slabDocument_) {
            const double i = floorTotals() * kIpi / 100;
            ipi = std::llround(i - before.percent / 100.0 * i / 100);
        }
        orderstest::Over ask = orderstest::overTheLimit(before.discount, before.sales, kLimit * 100);
        if (model_.covers(before.discount, before.sales))
            ask = orderstest::Over::No;
        ASSERT_TRUE(v.BitBtn2()->isEnabled());
        const QString question =
            slabDocument_ ? QStringLiteral("10 dias, Confirma Este prazo para entrega?") : QStringLiteral("Confirma a Gravação?");
        const SaveOutcome o = saveAsAUser(v, question, [&] {
            const Figures released = observe("released at the save");
            EXPECT_EQ(released.general, before.general) << "[release moved the totals]";
            if (!model_.released || before.discount * model_.released->second > model_.released->first * before.sales)
                model_.released = std::make_pair(before.discount, before.sales);
        });
        if (o.asks > 0 && ask == orderstest::Over::No)
            ADD_FAILURE() << "[asked at the save] " << money(before.discount).toStdString() << " of " << money(before.sales).toStdString()
                          << " is within the limit shown or released before";
        if (o.asks == 0 && ask == orderstest::Over::Yes)
            ADD_FAILURE() << "[save asked no supervisor] " << money(before.discount).toStdString() << " of "
                          << money(before.sales).toStdString();
        if (o.asks > 1)
            ADD_FAILURE() << "[asked twice] the save asked " << o.asks << " times";
        for (const QString& text : o.messages)
            ADD_FAILURE() << "[message at the save] " << text.toStdString();
        ASSERT_TRUE(o.saved && mode().isEmpty()) << "[not saved]";
        const Figures confirmed = o.confirmed;
        EXPECT_EQ(confirmed.sales, sales) << "[confirmed] \"Total de Vendas:\", the items as the posting builds them";
        EXPECT_EQ(confirmed.discount, before.discount) << "[confirmed] \"Valor do Desc.:\"";
        if (!slabDocument_)
            EXPECT_EQ(confirmed.ipi, ipi) << "[confirmed] IPI";
        EXPECT_EQ(confirmed.general, confirmed.sales - confirmed.discount + confirmed.ipi) << "[total geral] confirmed";
        if (confirmed.sales > 0)
            EXPECT_TRUE(orderstest::shareOf(confirmed.discount, confirmed.sales).admits(confirmed.percent))
                << "[percentage] confirmed: " << money(confirmed.percent).toStdString() << " beside "
                << money(confirmed.discount).toStdString() << " of " << money(confirmed.sales).toStdString();

        const StoredDocument document = storedDocument(v.Edit1()->text().toInt(), slabDocument_);
        ASSERT_TRUE(document.found) << "[not saved]";
        const Figures& stored = document.f;
        EXPECT_EQ(stored.sales, confirmed.sales) << "[stored] the items";
        EXPECT_EQ(stored.discount, confirmed.discount) << "[stored] DESCONTO";
        EXPECT_EQ(stored.ipi, confirmed.ipi) << "[stored] IPI";
        EXPECT_EQ(stored.general, confirmed.general) << "[stored] VALOR";
        EXPECT_EQ(stored.commission, confirmed.commission) << "[stored] the seller's commission";
        EXPECT_EQ(stored.rt, confirmed.rt) << "[stored] the architect's R.T.";
        for (const orderstest::Item& i : document.items)
            EXPECT_NEAR(i.total, i.built(architect()), 0.006) << "[storage rule] an item of " << i.quantity << " x " << i.price;
        if (inInstalments && model_.instalmentsFor) {
            EXPECT_EQ(document.instalments, *model_.instalmentsFor) << "[instalments] stored, not as generated";
            if (confirmed.sales == before.sales)
                EXPECT_EQ(stored.general, *model_.instalmentsFor) << "[instalments] the order's total, generated for it";
        }
        EXPECT_TRUE(orderstest::overTheLimit(stored.discount, before.sales, kLimit * 100) != orderstest::Over::Yes ||
                    model_.covers(stored.discount, before.sales))
            << "[stored unreleased] " << money(stored.discount).toStdString() << " of " << money(before.sales).toStdString();
    }

    void run(const std::vector<Step>& steps) {
        std::string trace = slabDocument_ ? "slabs:" : "products:";
        for (Step s : steps)
            trace += std::string(" ") + nameOf(s, slabDocument_);
        SCOPED_TRACE(trace);
        caseStart_ = reportedParts();
        startDocument();
        if (fatalSince(caseStart_))
            return;
        observe("the document started");
        for (Step s : steps) {
            SCOPED_TRACE(nameOf(s, slabDocument_));
            if (take(s))
                ++taken_;
            else
                ++skipped_;
            scripted.verify();
            if (fatalSince(caseStart_))
                return;
            observe(std::string("after ") + nameOf(s, slabDocument_));
        }
        save();
    }

    // Each sequence's document in windows of their own, as an earlier failing one may leave them
    // anywhere.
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

    // ipi: the products window with the IPI of the parameters, the slab window with its granite's
    // own IPI (10 %).
    void runAll(bool slabs, bool ipi) {
        slabDocument_ = slabs;
        ipi_ = ipi;
        exec(QStringLiteral("UPDATE PARAM SET IPI = :P1"), {ipi && !slabs ? kIpi : 0.0});
        exec(QStringLiteral("UPDATE PRODUTOS SET IPI = :P1 WHERE CODIGO = :P2"), {ipi && slabs ? kIpi : 0.0, floor_});
        std::vector<std::vector<Step>> sequences{{}};
        for (Step a : kSteps) {
            sequences.push_back({a});
            for (Step b : kSteps)
                sequences.push_back({a, b});
        }
        std::vector<std::vector<Step>> threes;
        for (Step a : kSteps)
            for (Step b : kSteps)
                for (Step c : kSteps)
                    threes.push_back({a, b, c});
        if (qEnvironmentVariable("TARVO_ORDER_SEQUENCES") == QLatin1String("all")) {
            sequences.insert(sequences.end(), threes.begin(), threes.end());
        } else {
            std::mt19937 pick(113);
            std::shuffle(threes.begin(), threes.end(), pick);
            sequences.insert(sequences.end(), threes.begin(), threes.begin() + 40);
        }
        // The first sequence that fails is the one to read; TARVO_ORDER_SEQUENCES_GO_ON=1 runs them
        // all and counts the failures by kind.
        const bool goOn = qEnvironmentVariableIntValue("TARVO_ORDER_SEQUENCES_GO_ON") == 1;
        const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        std::map<std::string, int> kinds;
        int run = 0, failed = 0;
        int index = 0;
        for (const auto& steps : sequences) {
            if (index++ < qEnvironmentVariableIntValue("TARVO_ORDER_SEQUENCES_FROM"))
                continue;
            const int parts = result->total_part_count();
            this->run(steps);
            ++run;
            if (result->total_part_count() == parts)
                continue;
            ++failed;
            std::set<std::string> seen;
            for (int k = parts; k < result->total_part_count(); ++k) {
                const std::string m = result->GetTestPartResult(k).message();
                const size_t open = m.find('['), close = m.find(']');
                if (m.rfind("messages:", 0) == 0)
                    seen.insert("unexpected message");
                else if (open != std::string::npos && close != std::string::npos && close > open)
                    seen.insert(m.substr(open + 1, close - open - 1));
                else
                    seen.insert("other");
            }
            for (const std::string& k : seen)
                ++kinds[k];
            if (!goOn)
                break;
            freshWindows();
        }
        std::cout << (slabs ? "slab" : "product") << " window" << (ipi ? ", IPI on" : "") << ": " << run << " of " << sequences.size()
                  << " sequences run, " << failed << " failed, " << taken_ << " steps taken, " << skipped_ << " not offered";
        for (const auto& [kind, n] : kinds)
            std::cout << "; [" << kind << "] " << n;
        std::cout << "\n";
    }
    bool slabDocument_ = false;
    bool ipi_ = false;   // PARAM.IPI on
    int floor_ = 0;
    int marble_ = 0;
    int slab_ = 100;
    int taken_ = 0, skipped_ = 0;
    int caseStart_ = 0;   // the parts reported when the sequence began
    Model model_;
    std::unique_ptr<TF_Vendasd> slabs_;
};

} // namespace

TEST_F(OrderTotalsSequences, TheProductWindowShowsWhatItsItemsAddUpToAndStoresWhatItConfirmsNoDiscountUnreleased) {
    runAll(false, false);
}

TEST_F(OrderTotalsSequences, TheProductWindowWithIpiStoresWhatItConfirmsAndItsInstalmentsPayIt) { runAll(false, true); }

TEST_F(OrderTotalsSequences, TheSlabWindowShowsWhatItsItemsAddUpToAndStoresWhatItConfirmsNoDiscountUnreleased) {
    runAll(true, false);
}

TEST_F(OrderTotalsSequences, TheSlabWindowWithItsMaterialsIpiStoresWhatItConfirms) { runAll(true, true); }
