// Both order windows driven as a user drives them through sequences of up to three steps (an item
// added, altered down or up, reopened, deleted or marked "EX", the architect taken off or his
// percentage lowered, "Parcelas", a discount typed at the limit of the total shown or a cent over
// it), then "&Gravar". After each step "Total de Vendas:" is what the items the grid shows add up
// to, by the rule the window shows them with: as entered, or, once "Parcelas" showed the totals the
// document will be stored with, with the architect's R.T. the save builds into each. At the save a
// discount above the limit of the total shown is stored only once a supervisor released it, and one
// typed at the limit of the total shown after the last change asks nothing. The sums and the limit
// are worked out here from the grid's rows, with no code of the program.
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

enum class Step { Added, AlteredDown, AlteredUp, Reopened, Removed, ArchitectOff, ArchitectLowered, Parcelas, AtLimit, CentOver };
constexpr Step kSteps[] = {Step::Added,        Step::AlteredDown,      Step::AlteredUp, Step::Reopened, Step::Removed,
                           Step::ArchitectOff, Step::ArchitectLowered, Step::Parcelas,  Step::AtLimit,  Step::CentOver};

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
    }
    return "";
}

constexpr long long kLimit = 10;   // LIMITE_C5, per cent

long long cents(double v) { return std::llround(v * 100); }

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
    bool storedRule = false;   // "Parcelas" showed the totals the document will be stored with
    double architect = 0;      // his percentage
    // The largest discount a supervisor released, as discount and total in cents.
    std::optional<std::pair<long long, long long>> released;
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
        addProduct(QStringLiteral("ACABAMENTO"), QStringLiteral("3"), 100, 0);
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
                       {QStringLiteral("VL_VENDA"), 100.0}, {QStringLiteral("VL_CUSTO"), 50.0}, {QStringLiteral("MOEDA"), QStringLiteral("Real")},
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
    // the products window's 100 m2 of floor at 100,00 and 10 finishings at 100,00, the second entered
    // after him with his R.T. in it; the slab window's slabs of 3 m2 and 2 m2 at 100,00, which enter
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

    // The rows of the item grid as it shows them, not marked "EX": what each adds up to by the
    // rule the window shows them with.
    long long expectedSales() {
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
        long long sum = 0;
        for (int row = 0; row < m->rowCount(); ++row) {
            auto cell = [&](const char* title) { return m->data(m->index(row, columnOf(QString::fromUtf8(title)))).toString(); };
            if (slabDocument_ && cell("EX").trimmed() == QLatin1String("X"))
                continue;
            if (!model_.storedRule) {
                sum += cents(shownNumber(cell("VL. TOTAL")));
                continue;
            }
            // The save's rule: the item's value worked out from its quantity, measures and price, and
            // the architect's R.T. on top, so that his share of the whole is his percentage.
            double value = shownNumber(cell("QTDE")) * shownNumber(cell("VL. VENDA"));
            if (slabDocument_)
                value *= shownNumber(cell("COMP.")) * shownNumber(cell("LARG."));
            sum += cents(value * 100 / (100 - model_.architect));
        }
        return sum;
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
            model_.storedRule = true;
            generateInstalments();
            break;
        case Step::AtLimit:
        case Step::CentOver: {
            if (!v.RealEdit13()->isEnabled())
                return false;
            const long long total = cents(v.RealEdit10()->Value());
            const long long discount = total * kLimit / 100 + (s == Step::CentOver ? 1 : 0);
            const bool over = discount * 100 > kLimit * total;
            replaceText(v.RealEdit13(), money(discount));
            pressKey(v.RealEdit13(), Qt::Key_Tab);
            scripted.verify();
            EXPECT_EQ(v.Panel6()->isVisible(), over) << "the discount's exit, " << money(discount).toStdString() << " of "
                                                     << money(total).toStdString();
            if (v.Panel6()->isVisible()) {
                release(discount, total);
            }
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

    // "&Gravar", as a user who keeps the order's instalments to its total; the supervisor asked
    // where the discount is above the limit of the total shown and nobody released that much.
    void save() {
        orders_products::OrderWindowBase& v = win();
        if (v.RadioButton2()->isChecked() && model_.instalmentsFor &&
            cents(*model_.instalmentsFor) != cents(v.RealEdit11()->Value())) {
            click(v.Button1());
            generateInstalments();
        }
        const long long total = cents(v.RealEdit10()->Value());
        const long long discount = cents(v.RealEdit13()->Value());
        const bool over = discount * 100 > kLimit * total;
        const bool covered = model_.released && discount * model_.released->second <= model_.released->first * total;
        if (model_.atLimitOn) {
            EXPECT_EQ(total, *model_.atLimitOn) << "the total shown moved since the discount was typed";
            EXPECT_FALSE(over);
        }
        ASSERT_TRUE(v.BitBtn2()->isEnabled());
        if (over && !covered) {
            scripted.messages().expectMessage();
            click(v.BitBtn2());
            scripted.verify();
            ASSERT_TRUE(v.Panel6()->isVisible()) << "the save asked for no supervisor";
            EXPECT_EQ(cents(v.RealEdit10()->Value()), total);
            release(discount, total);
        }
        answerTheSaveQuestion();
        click(v.BitBtn2());
        scripted.verify();
        ASSERT_TRUE(mode().isEmpty()) << "not saved";
        const int document = v.Edit1()->text().toInt();
        const long long stored =
            cents(committedValue(QStringLiteral("SELECT DESCONTO FROM MOVIMENTO WHERE CODIGO = %1").arg(document)).toDouble());
        EXPECT_EQ(stored, discount);
        EXPECT_TRUE(stored * 100 <= kLimit * total || (over && model_.released &&
                                                          stored * model_.released->second <= model_.released->first * total))
            << "stored " << money(stored).toStdString() << " of " << money(total).toStdString() << " unreleased";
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
        }
        save();
    }

    void runAll(bool slabs) {
        slabDocument_ = slabs;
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
        std::cout << (slabs ? "slab" : "product") << " window: " << sequences.size() << " sequences, " << taken_
                  << " steps taken, " << skipped_ << " not offered\n";
    }
    bool slabDocument_ = false;
    int floor_ = 0;
    int slab_ = 100;
    int taken_ = 0, skipped_ = 0;
    Model model_;
    std::unique_ptr<TF_Vendasd> slabs_;
};

} // namespace

TEST_F(OrderTotalsSequences, TheProductWindowShowsWhatItsItemsAddUpToAndStoresNoDiscountUnreleased) { runAll(false); }

TEST_F(OrderTotalsSequences, TheSlabWindowShowsWhatItsItemsAddUpToAndStoresNoDiscountUnreleased) { runAll(true); }
