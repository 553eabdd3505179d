// Both order windows driven as a user drives them through sequences of up to three steps (an item
// added, altered down or up, reopened, deleted or marked "EX", the architect taken off or his
// percentage lowered, "Parcelas", a discount typed at the limit of the total shown or a cent over
// it, or typed as a percentage, the limit or a hundredth over it), then "&Gravar", with the IPI of
// the parameters on and off. After each step "Total de Vendas:" is what the items the grid shows add
// up to, by the rule the window shows them with: as entered, or, once the architect's percentage
// changed or "Parcelas" showed the totals the document will be stored with, with the architect's
// R.T. the save builds into each; "Desconto (%)" is the discount's share of it. The save's
// confirmation shows the totals it stores: the items with the architect's R.T. built in, the IPI on
// the slabs and raw material as the grid shows them less "Desconto (%)" of the total stored, and
// the discount; the document is stored with those, its instalments (generated again only where that
// total moved) paying them. A discount above the limit of the total shown (the total x the limit /
// 100 in cents), at its exit or at "&Gravar", is stored only once a supervisor released it. The sums
// and the limit are worked out here from the grid's rows and the boxes, with no code of the program.
//
// CI runs every sequence of up to two steps and a fixed sample of three; TARVO_ORDER_SEQUENCES=all
// runs every sequence of three too.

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
#include <random>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

enum class Step {
    Added, AlteredDown, AlteredUp, Reopened, Removed, ArchitectOff, ArchitectLowered, Parcelas, AtLimit, CentOver,
    PercentAtLimit, PercentOver
};
constexpr Step kSteps[] = {Step::Added,   Step::AlteredDown,  Step::AlteredUp,        Step::Reopened,
                           Step::Removed, Step::ArchitectOff, Step::ArchitectLowered, Step::Parcelas,
                           Step::AtLimit, Step::CentOver,     Step::PercentAtLimit,   Step::PercentOver};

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
    // The architect's percentage changed, or "Parcelas" showed the totals the document will be stored
    // with: the totals shown are worked out as the save works them out.
    bool storedRule = false;
    double architect = 0;      // his percentage
    // The largest discount a supervisor released, as discount and total in cents: it lets off that
    // share of another total, in cents.
    std::optional<std::pair<long long, long long>> released;
    bool covers(long long discount, long long total) const {
        return released && discount <= (2 * total * released->first + released->second) / (2 * released->second);
    }
    // The discount was last typed at the limit of the total shown, nothing changed since: cents.
    std::optional<long long> atLimitOn;
    std::optional<double> instalmentsFor;   // "Total Geral:" the instalments were generated for
};

class OrderTotalsSequences : public orderstest::OrderFixture {
protected:
    void SetUp() override {
        orders_products::resetVendasVariables();
        QString controle(42, QLatin1Char('F'));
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
    QString newSlab(double area) {
        const QString number = QStringLiteral("%1").arg(++slab_, 9, 10, QLatin1Char('0'));
        addRowWithKey(QStringLiteral("CHAPA"),
                      {{QStringLiteral("NUMERO"), number}, {QStringLiteral("DESCRICAO"), QStringLiteral("CHAPA ") + number},
                       {QStringLiteral("COMP"), 2.0}, {QStringLiteral("ALTURA"), area / 2}, {QStringLiteral("QTDE_M2"), area},
                       {QStringLiteral("VL_VENDA"), 100.37}, {QStringLiteral("VL_CUSTO"), 50.0}, {QStringLiteral("MOEDA"), QStringLiteral("Real")},
                       {QStringLiteral("CODPRO"), floor_}, {QStringLiteral("NLOTE"), 77}, {QStringLiteral("STATUS"), QStringLiteral("0")}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_CHAPA_ID"));
        return number;
    }
    void enterSlab(const QString& number) {
        TF_Vendasd& v = slabWindow();
        replaceText(v.Edit10(), number);
        pressKey(v.Edit10(), Qt::Key_Tab);
    }
    void enterProduct(const QString& description, const QString& quantity) {
        if (!window().cmdNovo()->isEnabled())
            return;
        enterItem(description, QStringLiteral("COZINHA"), quantity);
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
        model_.storedRule = true;
        if (!slabDocument_)
            enterProduct(QStringLiteral("ACABAMENTO"), QStringLiteral("10"));
        ASSERT_TRUE(v.BitBtn2()->isEnabled());
        // The user looks at the first item: its "&Alterar" offered until it is used, "Pedido" or not.
        chooseRow(0);
    }

    // The rows of the item grid as it shows them, not marked "EX": what each adds up to by the rule
    // the window shows them with, or the save's rule (storedRule).
    long long itemsSum(bool storedRule) {
        long long sum = 0;
        forEachRow([&](const std::function<QString(const char*)>& cell) {
            if (!storedRule) {
                sum += cents(shownNumber(cell("VL. TOTAL")));
                return;
            }
            // The save's rule: the item's value worked out from its quantity, measures and price, and
            // the architect's R.T. on top, so that his share of the whole is his percentage.
            double value = shownNumber(cell("QTDE")) * shownNumber(cell("VL. VENDA"));
            if (slabDocument_)
                value *= shownNumber(cell("COMP.")) * shownNumber(cell("LARG."));
            sum += cents(value * 100 / (100 - model_.architect));
        });
        return sum;
    }
    long long expectedSales() { return itemsSum(model_.storedRule); }
    // The IPI of the parameters on the floor's totals less the discount's share of "Total de Vendas:"
    // as shown (the products' window only).
    long long ipiShown() {
        if (!ipi_ || slabDocument_)
            return 0;
        const double i = floorTotals() * kIpi / 100;
        return std::llround(i - shareOfTheTotalShown() / 100.0 * i / 100);
    }
    // The discount's share of "Total de Vendas:" as shown, in hundredths of a per cent (halves up).
    long long shareOfTheTotalShown() {
        const long long sales = cents(win().RealEdit10()->Value()), discount = cents(win().RealEdit13()->Value());
        return sales > 0 ? (discount * 10000 * 2 + sales) / (2 * sales) : 0;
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
        click(v.BitBtn10());
        ASSERT_FALSE(v.Panel4()->isVisible());
        model_.instalmentsFor = v.RealEdit11()->Value();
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
            model_.storedRule = true;
            break;
        case Step::ArchitectLowered:
            if (model_.architect == 0 || !v.SpeedButton3()->isEnabled())
                return false;
            model_.architect /= 2;
            chooseArchitect(v, text::formatFloat(QStringLiteral("0.00"), model_.architect));
            model_.storedRule = true;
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
            model_.storedRule = true;
            generateInstalments();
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
            const bool over = discount > limitOf(total);
            EXPECT_EQ(over, s == Step::CentOver || s == Step::PercentOver);
            EXPECT_EQ(v.Panel6()->isVisible(), over) << "the discount's exit, " << money(discount).toStdString() << " of "
                                                     << money(total).toStdString();
            if (v.Panel6()->isVisible())
                release(discount, total);
            if (over)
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

    // The totals panel, in cents.
    struct Figures {
        long long sales = 0, discount = 0, ipi = 0, general = 0, commission = 0, rt = 0;
    };
    Figures shown() {
        orders_products::OrderWindowBase& v = win();
        return {cents(v.RealEdit10()->Value()), cents(v.RealEdit13()->Value()), cents(v.RealEdit23()->Value()),
                cents(v.RealEdit11()->Value()), cents(v.RealEdit8()->Value()),  cents(v.RealEdit17()->Value())};
    }
    // What the save stores, worked out from the grid and the boxes: the items by the save's rule, the
    // discount typed, the IPI on the floor's totals less the discount's share of the total stored (in
    // hundredths of a per cent), and the total.
    Figures toBeStored() {
        orders_products::OrderWindowBase& v = win();
        Figures f;
        f.sales = itemsSum(true);
        f.discount = cents(v.RealEdit13()->Value());
        if (ipi_ && !slabDocument_) {
            const double i = floorTotals() * kIpi / 100;
            const long long percent = f.sales > 0 ? (f.discount * 10000 * 2 + f.sales) / (2 * f.sales) : 0;
            f.ipi = std::llround(i - percent / 100.0 * i / 100);
        }
        f.general = f.sales - f.discount + f.ipi;
        return f;
    }

    // "&Gravar", as a user who keeps the order's instalments to its total; the supervisor asked where
    // the discount is above the limit of the total shown and nobody released that much. The
    // confirmation shows the figures then stored.
    void save() {
        orders_products::OrderWindowBase& v = win();
        if (model_.atLimitOn)
            EXPECT_EQ(cents(v.RealEdit10()->Value()), *model_.atLimitOn) << "the total shown moved since the discount was typed";
        const Figures expected = toBeStored();
        const long long shownSales = cents(v.RealEdit10()->Value());
        const bool over = expected.discount > limitOf(shownSales);
        ASSERT_TRUE(v.BitBtn2()->isEnabled());
        if (over && !model_.covers(expected.discount, shownSales)) {
            const long long generalShown = cents(v.RealEdit11()->Value());
            scripted.messages().expectMessage();
            click(v.BitBtn2());
            scripted.verify();
            ASSERT_TRUE(v.Panel6()->isVisible()) << "the save asked for no supervisor";
            EXPECT_EQ(cents(v.RealEdit10()->Value()), shownSales) << "the save measured on another total";
            release(expected.discount, shownSales);
            // The release changes no figure: the instalments generated from "Total Geral:" still pay it.
            EXPECT_EQ(cents(v.RealEdit11()->Value()), generalShown) << "the release moved \"Total Geral:\"";
        }
        // Generated again only where the window showed another "Total Geral:" since.
        if (v.RadioButton2()->isChecked() && model_.instalmentsFor &&
            cents(*model_.instalmentsFor) != cents(v.RealEdit11()->Value())) {
            click(v.Button1());
            generateInstalments();
        }
        const bool inInstalments = v.RadioButton2()->isChecked() && v.RadioButton4()->isChecked();
        Figures confirmed;
        answerTheSaveQuestion();
        scripted.messages().whenAsked([&] { confirmed = shown(); });
        click(v.BitBtn2());
        scripted.verify();
        ASSERT_TRUE(mode().isEmpty()) << "not saved";
        EXPECT_EQ(confirmed.sales, expected.sales) << "\"Total de Vendas:\" confirmed";
        EXPECT_EQ(confirmed.discount, expected.discount);
        EXPECT_EQ(confirmed.ipi, expected.ipi) << "IPI confirmed";
        EXPECT_EQ(confirmed.general, expected.general) << "\"Total Geral:\" confirmed";

        const int document = v.Edit1()->text().toInt();
        const QStringList row = committedList(
            QStringLiteral("SELECT (SELECT SUM(TOTAL_VISTA) FROM MOVIMENTO1 WHERE N_VENDAS = m.CODIGO), DESCONTO, IPI, VALOR, "
                           "COMISSAO_VEN, COMISSAO_ARQ, (SELECT SUM(VALOR_PA) FROM CONTASR WHERE C_VENDA = m.CODIGO) "
                           "FROM MOVIMENTO m WHERE CODIGO = :P1"),
            {document});
        ASSERT_EQ(row.size(), 1);
        const QStringList cells = row.first().split(QLatin1Char('|'));
        auto column = [&](int k) { return cents(cells.value(k).toDouble()); };
        const Figures stored{column(0), column(1), column(2), column(3), column(4), column(5)};
        EXPECT_EQ(stored.sales, confirmed.sales) << "the items stored";
        EXPECT_EQ(stored.discount, confirmed.discount);
        EXPECT_EQ(stored.ipi, confirmed.ipi) << "IPI stored";
        EXPECT_EQ(stored.general, confirmed.general) << "VALOR";
        EXPECT_EQ(stored.commission, confirmed.commission) << "the seller's commission";
        EXPECT_EQ(stored.rt, confirmed.rt) << "the architect's R.T.";
        if (inInstalments)
            EXPECT_EQ(column(6), stored.general) << "the instalments";
        EXPECT_TRUE(stored.discount <= limitOf(shownSales) || model_.covers(stored.discount, shownSales))
            << "stored " << money(stored.discount).toStdString() << " of " << money(shownSales).toStdString() << " shown, unreleased";
    }

    void run(const std::vector<Step>& steps) {
        std::string trace = slabDocument_ ? "slabs:" : "products:";
        for (Step s : steps)
            trace += std::string(" ") + nameOf(s, slabDocument_);
        SCOPED_TRACE(trace);
        startDocument();
        if (HasFatalFailure())
            return;
        for (Step s : steps) {
            SCOPED_TRACE(nameOf(s, slabDocument_));
            if (take(s))
                ++taken_;
            else
                ++skipped_;
            scripted.verify();
            if (HasFatalFailure())
                return;
            ASSERT_EQ(cents(win().RealEdit10()->Value()), expectedSales()) << "\"Total de Vendas:\" is not what the items add up to";
            EXPECT_EQ(cents(win().RealEdit9()->Value()), shareOfTheTotalShown()) << "\"Desconto (%)\" is not the discount's share";
            const Figures now = shown();
            EXPECT_EQ(now.ipi, ipiShown()) << "the IPI does not follow \"Desconto (%)\"";
            EXPECT_EQ(now.general, now.sales - now.discount + now.ipi) << "\"Total Geral:\"";
        }
        save();
    }

    void runAll(bool slabs, bool ipi) {
        slabDocument_ = slabs;
        ipi_ = ipi;
        exec(QStringLiteral("UPDATE PARAM SET IPI = :P1"), {ipi ? kIpi : 0.0});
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
        for (const auto& steps : sequences) {
            run(steps);
            // The first sequence that fails is the one to read; the window may be left anywhere.
            if (HasFailure())
                return;
        }
        std::cout << (slabs ? "slab" : "product") << " window" << (ipi ? ", IPI on" : "") << ": " << sequences.size() << " sequences, " << taken_
                  << " steps taken, " << skipped_ << " not offered\n";
    }
    bool slabDocument_ = false;
    bool ipi_ = false;   // PARAM.IPI on
    int floor_ = 0;
    int slab_ = 100;
    int taken_ = 0, skipped_ = 0;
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

TEST_F(OrderTotalsSequences, TheSlabWindowWithTheIpiOfTheParametersStoresWhatItConfirms) { runAll(true, true); }
