// Keys move, they never write: a clerk who presses nothing but Enter changes no row of the shop.
// Every window the main menu opens, and the windows they open that write (the slab and product
// receipts, stock maintenance, receiving, the production order, installation scheduling), gets
// thirty Enters from its first control: once as it opens and once after each command that starts
// an entry ("Incluir", "Novo", "Alterar", a row of its list chosen); and thirty Enters from each of
// its lists, where Enter moves on as from any control. Every table of the shop but the per-user
// work tables and the activity log reads as it did before.

#include "ProgramFixture.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "shell/U_Abertura.h"
#include "support/FirstValue.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <functional>
#include <memory>

#include "support/QStringPrinter.h"

namespace programtest {
namespace {

constexpr int kEnters = 30;

// Every row of the shop's tables as text, by table; the per-user work tables (X_) and the
// activity log (ARQLOG) aside.
using ShopRows = QMap<QString, QStringList>;

// Reads the shop's rows as another workstation sees them: what is committed.
class ShopReader {
public:
    explicit ShopReader(const testsupport::TestDatabase& t) : attachment_(t.attachAnother()) {
        db::Transaction tr(*attachment_);
        db::Statement st(tr, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
                                            "where RDB$SYSTEM_FLAG = 0 and RDB$VIEW_BLR is null"));
        st.openCursor();
        while (st.fetch()) {
            const QString table = st.value(0).toString();
            if (!table.startsWith(QLatin1String("X_")) && table != QLatin1String("ARQLOG"))
                tables_ << table;
        }
    }

    ShopRows read() const {
        ShopRows out;
        for (const QString& table : tables_) {
            QStringList rows = testsupport::rowsAsText(*attachment_, QStringLiteral("select * from ") + table);
            rows.sort();
            out.insert(table, rows);
        }
        return out;
    }

private:
    std::unique_ptr<db::Database> attachment_;
    QStringList tables_;
};

// What changed between two readings: per table, the rows gone and the rows come.
QStringList changes(const ShopRows& before, const ShopRows& after) {
    QStringList out;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const QStringList was = before.value(it.key());
        if (was == it.value())
            continue;
        QStringList gone, come;
        for (const QString& row : was)
            if (!it.value().contains(row))
                gone << row;
        for (const QString& row : it.value())
            if (!was.contains(row))
                come << row;
        out << QStringLiteral("%1 (%2 -> %3 rows): -[%4] +[%5]")
                   .arg(it.key())
                   .arg(was.size())
                   .arg(it.value().size())
                   .arg(gone.mid(0, 3).join(QStringLiteral("; ")), come.mid(0, 3).join(QStringLiteral("; ")));
    }
    return out;
}

// A message that tells the user something was written: the walk changed the shop.
bool saysWritten(const QString& text) {
    static const QRegularExpression written(
        QStringLiteral("sucesso|efetuad|conclu[ií]d|foi gravad|foram gravad|atualizad[oa]s? em"),
        QRegularExpression::CaseInsensitiveOption);
    return !text.startsWith(QStringLiteral("Não")) && !text.startsWith(QStringLiteral("Nao")) &&
           written.match(text).hasMatch();
}

// Answers as a user who presses Enter on every box: the default answer of each question, OK to
// each message, the proposed text of an input box, no file. While a window closes, every question
// is answered No: the closing is not what the walk looks at.
class DefaultAnswers : public ui::MessageHost {
public:
    ui::MessageReply show(const ui::MessageRequest& r) override {
        using Kind = ui::MessageRequest::Kind;
        shown << r.text;
        if ((r.kind == Kind::Message || r.kind == Kind::Information || r.kind == Kind::Warning) && saysWritten(r.text))
            written << r.text;
        switch (r.kind) {
        case Kind::Confirmation:
            return {closing || r.defaultButton == ui::Button::No ? ui::Button::No : ui::Button::Yes, {}};
        case Kind::Input: return {closing ? ui::Button::Cancel : ui::Button::Ok, r.value};
        case Kind::OpenFile:
        case Kind::SaveFile: return {ui::Button::Cancel, {}};
        default: return {};
        }
    }

    QStringList shown;
    QStringList written;
    bool closing = false;
};

// Runs the expected windows' steps, each on the next window to open, and closes each window once
// its step is done; a window nobody expected (a search, a preview, a sheet) is closed at once and
// noted. A window that stays open past the watchdog fails the test.
class WalkHost : public ui::ModalHost {
public:
    explicit WalkHost(DefaultAnswers& answers) : answers_(answers) {}

    void expect(std::function<void(QDialog&)> step) { steps_.append(std::move(step)); }
    // Drops the steps no window took (the entry opened nothing).
    void forget() { steps_.clear(); }

    int exec(QDialog& dialog) override {
        QPointer<QDialog> window(&dialog);
        std::function<void(QDialog&)> step;
        if (!steps_.isEmpty())
            step = steps_.takeFirst();
        else
            closedAtOnce << dialog.objectName();
        std::function<void(QDialog&)> walk;
        if (step)
            walk = [step](QDialog& shown) {
                testsupport::settle();
                step(shown);
            };
        return execWatched(dialog, walk, [this, window] { close(window); });
    }

    QStringList closedAtOnce;

private:
    void close(const QPointer<QDialog>& window) {
        if (!window || !window->isVisible())
            return;
        const bool was = answers_.closing;
        answers_.closing = true;
        window->done(QDialog::Rejected);
        answers_.closing = was;
    }

    DefaultAnswers& answers_;
    QList<std::function<void(QDialog&)>> steps_;
};

bool takesFocus(const QWidget* w, const QDialog& window) {
    return w->window() == &window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
           !w->focusProxy();
}

// The first control of the window in tab order.
QWidget* firstControl(QDialog& window) {
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (takesFocus(w, window))
            return w;
    return nullptr;
}

QString nameOf(const QWidget* w) {
    if (!w)
        return QStringLiteral("(none)");
    QString name = w->objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(b->text());
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

// Thirty Enters from the first control. Where Enter stays (a list, a memo, a box that searches or
// refuses what it holds), the clerk goes on to the next control as a click on it would, never with
// keys that move a list's rows or type into a memo; the controls reached are returned.
QStringList pressEnters(QDialog& window, QWidget* from = nullptr) {
    QStringList reached;
    QPointer<QWidget> first = from ? from : firstControl(window);
    if (!first)
        return reached;
    first->setFocus(Qt::TabFocusReason);
    testsupport::settle();
    for (int i = 0; i < kEnters && window.isVisible(); ++i) {
        QPointer<QWidget> at = QApplication::focusWidget();
        if (!at || at->window() != &window) {
            // A message or a closed search took the activation away: back to the window.
            window.activateWindow();
            testsupport::settle();
            at = window.focusWidget();
            if (!at || !takesFocus(at, window))
                at = firstControl(window);
            if (!at)
                break;
            at->setFocus(Qt::OtherFocusReason);
        }
        reached << nameOf(at);
        testsupport::pressKey(at, Qt::Key_Return);
        if (!at || !window.isVisible() || QApplication::focusWidget() != at)
            continue;
        if (auto* form = qobject_cast<ui::Form*>(&window))
            form->moveFocus(true);
        testsupport::settle();
    }
    return reached;
}

// A command that starts an entry: the button a user clicks, or the list whose first row a user
// clicks; the window itself where nothing is given.
struct Start {
    QString name;
    std::function<QWidget*(QDialog&)> find;
    bool fromIt = false;   // the Enters start in the control found, given the focus (a list)
};

// A start in each list the window shows, by its name.
std::vector<Start> listStartsOf(QDialog& window) {
    std::vector<Start> starts;
    for (ui::DbGrid* grid : window.findChildren<ui::DbGrid*>())
        if (grid->window() == &window && grid->isVisible() && grid->isEnabled() && !grid->objectName().isEmpty()) {
            const QString name = grid->objectName();
            starts.push_back({QStringLiteral("from the list ") + name,
                              [name](QDialog& w) -> QWidget* {
                                  auto* g = w.findChild<ui::DbGrid*>(name);
                                  return g && g->isVisible() && g->isEnabled() ? g : nullptr;
                              },
                              true});
        }
    return starts;
}

const QString kItemChosen = QStringLiteral("an item chosen");

std::vector<Start> startsOf(const QString& itemList) {
    std::vector<Start> starts{{QStringLiteral("as opened"), [](QDialog& window) -> QWidget* { return &window; }}};
    for (const QString& caption : {QStringLiteral("Incluir"), QStringLiteral("Novo"), QStringLiteral("Alterar")})
        starts.push_back({caption, [caption](QDialog& window) -> QWidget* { return commandCaptioned(window, caption); }});
    starts.push_back({kItemChosen, [itemList](QDialog& window) -> QWidget* { return listWithRows(window, itemList); }});
    return starts;
}

// Gives the start as a user does: a click on the command, a click on the list's first row.
void give(QDialog& window, QWidget* target) {
    if (target == &window)
        return;
    if (auto* grid = qobject_cast<ui::DbGrid*>(target))
        testsupport::clickRow(grid, 0, qMin(1, grid->model()->columnCount() - 1));   // a column that shows, not a mark
    else
        testsupport::click(target);
    testsupport::settle();
}

// The list an item is chosen from where the window's first list is not the one that starts an
// entry, and what a window needs before its items show.
struct WindowSetup {
    const char* window;   // the window's class
    const char* list;
    std::function<void(QDialog&)> before;
};

class EnterWritesNothing : public ProgramFixture {
protected:
    EnterWritesNothing() {
        addShopRows();
        addPurchaseOrders();
        const QStringList rows = {
            // A line of the newest order on its way to production, with the observation the
            // production sheet prints, and an installation item of the other order.
            "INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO, DESCRICAO, TIPO_ITEM, QTDE, QTDE_M2, TOTAL_VISTA, "
            "AMBIENTE, COD_PRODUTO, UM, OBS) VALUES (1, 2, '2', 'PIA DE GRANITO', '1', 2, 3, 900, 'COZINHA', '1', 'M2', "
            "'FURO DE 35 MM')",
            "INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO, DESCRICAO, TIPO_ITEM, QTDE, TOTAL_VISTA, AMBIENTE, UM, "
            "PR_CUSTO) VALUES (2, 1, '2', 'COLOCAÇÃO DE PIA', '4', 3, 300, 'COZINHA', 'UN', 40)",
            "INSERT INTO TERCERIZADO (CODIGO, NOME) VALUES (1, 'ZECA COLOCADOR')",
            "INSERT INTO TERCERIZADO (CODIGO, NOME) VALUES (2, 'ANTONIO COLOCADOR')",
            // The instalments are open, as the order window stores them.
            "UPDATE CONTASR SET HIST_PGTO = '0'",
            // The production order window, not the delivery window, answers its menu entry.
            "UPDATE PARAM SET ENTREGA = '0'",
        };
        execAll(rows);
        window->Qy_Param().close();
        window->Qy_Param().open();
    }

    // Opens the window by its menu entry once for each start it offers and walks it.
    void walkEntry(const QString& path, const WindowSetup* setup) {
        std::vector<Start> starts = startsOf(setup ? QString::fromLatin1(setup->list) : QString());
        QStringList offered;
        for (size_t i = 0; i < starts.size(); ++i) {
            const Start start = starts[i];
            if (!offered.isEmpty() && !offered.contains(start.name))
                continue;
            walks_.expect([&](QDialog& form) {
                if (offered.isEmpty()) {
                    for (const Start& s : starts)
                        if (s.find(form) || (s.name == kItemChosen && setup))
                            offered << s.name;
                    for (Start& s : listStartsOf(form)) {
                        offered << s.name;
                        starts.push_back(std::move(s));
                    }
                }
                walkWindow(form, start, setup, path);
            });
            choose(path);
            walks_.forget();
            if (offered.isEmpty())
                break;   // the entry opened no window
        }
    }

    // One start of one window: the start given, thirty Enters, the shop read again; what changed
    // is a fault.
    void walkWindow(QDialog& form, const Start& start, const WindowSetup* setup, const QString& where) {
        if (start.name == kItemChosen && setup && setup->before)
            setup->before(form);
        QWidget* target = start.find(form);
        if (!target)
            return;
        if (!start.fromIt)
            give(form, target);
        if (!form.isVisible())
            return;
        const ShopRows before = shop_.read();
        answers_.shown.clear();
        answers_.written.clear();
        walks_.closedAtOnce.clear();
        const QStringList reached = pressEnters(form, start.fromIt ? target : nullptr);
        ++walked_;
        listsWalked_ += start.fromIt ? 1 : 0;
        const QString trace = QStringLiteral("%1 (%2), %3: Enter on %4; messages: %5; windows closed at once: %6")
                                  .arg(where, form.objectName(), start.name, reached.join(QStringLiteral(", ")),
                                       answers_.shown.join(QStringLiteral(" / ")),
                                       walks_.closedAtOnce.join(QStringLiteral(", ")));
        EXPECT_EQ(changes(before, shop_.read()), QStringList()) << trace.toStdString();
        EXPECT_EQ(answers_.written, QStringList()) << trace.toStdString();
    }

    // The menu entry or toolbar button chosen as a user chooses it, with the walk's hosts.
    void choose(const QString& path) { chooseFromEventLoop(path, answers_, walks_); }

    ShopReader shop_{t};
    DefaultAnswers answers_;
    WalkHost walks_{answers_};
    int walked_ = 0;
    int listsWalked_ = 0;
};

const WindowSetup kSetups[] = {
    {"TF_Recebimento", "EvDBGrid3D2", {}},
    {"TF_Estoque", "EvDBGrid3D1", {}},
    {"(production order)", "DBGrid2", {}},
    {"TF_Agencol", "DBGrid1", [](QDialog& window) {
         // The order's installation items, loaded by its number.
         auto* number = window.findChild<QLineEdit*>(QStringLiteral("EdPedido"));
         testsupport::replaceText(number, QStringLiteral("1"));
         testsupport::pressKey(number, Qt::Key_Tab);
     }},
};

const WindowSetup* setupOf(const QString& windowClass) {
    for (const WindowSetup& s : kSetups)
        if (windowClass == QLatin1String(s.window))
            return &s;
    return nullptr;
}

TEST_F(EnterWritesNothing, EnterPressedAllOverEveryWindowOfTheMenuWritesNoRow) {
    for (const shell::MainMenuEntry& entry : windowEntries()) {
        const QString windowClass = entry.action == shell::EntryAction::ProductionOrder ? QStringLiteral("(production order)")
                                                                                      : QString::fromUtf8(entry.window);
        SCOPED_TRACE(entry.path);
        walkEntry(QString::fromUtf8(entry.path), setupOf(windowClass));
    }
    EXPECT_GT(walked_, 150);   // the walk reached the windows and their commands, not refusals
    EXPECT_GT(listsWalked_, 50);   // and their lists
}

// The goods receipts open from their purchase windows on an order found by "&Pesquisa"; an item
// chosen is a row of the order's items.
TEST_F(EnterWritesNothing, EnterPressedAllOverTheGoodsReceiptsWritesNoRow) {
    for (const char* entry : {"Rotina Diária|Pedido de Compras - Chapas", "Rotina Diária|Pedido de Compras - Produtos"}) {
        SCOPED_TRACE(entry);
        for (const Start& start : startsOf(QStringLiteral("DBGrid2"))) {
            walks_.expect([&](QDialog& purchase) {
                walks_.expect(chooseFirstOrder);
                testsupport::click(purchase.findChild<QAbstractButton*>(QStringLiteral("BitBtn8")));
                walks_.expect([&](QDialog& receipt) { walkWindow(receipt, start, nullptr, QString::fromUtf8(entry)); });
                testsupport::click(purchase.findChild<QAbstractButton*>(QStringLiteral("BitBtn11")));
            });
            choose(QString::fromUtf8(entry));
            walks_.forget();
        }
    }
    EXPECT_GE(walked_, 4);   // each receipt as it opens and with an item chosen
}

} // namespace
} // namespace programtest
