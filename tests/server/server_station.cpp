// One workstation of the shop as a process of its own, for the tests on the server.
//
//   server_station program <folder>
//     The program's start (CONFIG.INI and Connect.ini of that folder, the data module, the main
//     window, offscreen), driven by lines on standard input; each reply ends with "DONE":
//       login <password>     "&Data e Hora OK", the password typed, Enter
//       button               whether the main window's message button shows ("button shown|hidden")
//       send <code> <text>   a message written and sent to that user in "Agenda Interna"
//       quit                 the main window closed ("Sair")
//     Every message the program shows is written as "MESSAGE <text>".
//
//   server_station post <location> <owner> <rounds> <shop rows...> [hold <file>]
//     Each round draws a key, receives a batch of slabs and sells an order, writing what it did:
//       KEY <key>   RECEIVED <product> <area> <slab numbers>   SOLD <product> <quantity> <document> <contract>
//     With hold, one more sale then stops inside its order's transaction, before the commit: it writes
//     "HELD <product> <quantity> <document>", creates the file and waits to be killed.
//     The database user and password come in TARVO_STATION_USER and TARVO_STATION_PASSWORD.
//
//   server_station cash <location> <station> <rounds> <account> <account> <account>
//     Each round posts through the cash posting a credit (logged), a debit and a transfer among the
//     three accounts, each in its own transaction, writing what it did:
//       CREDIT <account> <amount>   DEBIT <account> <amount>   TRANSFER <from> <to> <amount>
//     The login as for post.
//
//   server_station commissions <location> <station> <rounds> <account>
//     Each round pays a seller's and an architect's commission out of the account through the
//     commission payment, writing "SELLER <amount>" and "ARCHITECT <amount>". The login as for post.
//
//   server_station settle <location> <station> <rounds> <account>
//     Each round pays the station's next open bill (CODFOR = station + 1) from the account with the
//     two first received cheques that the list of available cheques shows at that moment (what they
//     make, at most the bill's open amount), as the
//     settlement's "Confirma" does: "PAID <bill> <cheque> <cheque> <amount>", or "TAKEN <text>" when
//     another workstation handed one of them on first, after which it lists the cheques again.
//     The login as for post.
//
//   server_station newer <location> <station> <rounds> <account>
//     Each round enters a bill of two instalments with cost centres 1 and 2 linked to each, as
//     "Adicionar Contas a Pagar" saves it ("ENTERED <bill> <bill>"), then pays half of the oldest
//     bill of which nothing is paid, as "Baixa da Conta a Pagar" shows it at that moment, from the
//     account: "PAID <bill> <amount>", or "CHANGED <bill>" when another workstation paid it first.
//     The login as for post.
//
//   server_station counters <location> <owner> <rounds> <shop rows...>
//     Each round includes an employee in the employee register ("&Incluir", name and admission
//     date typed, "&Grava") and sells an order, writing "EMPLOYEE <code>" (0 when the register
//     refused it) and "SOLD ...", and every message shown.
//
//   server_station resync <location> <stop file>
//     "Atualizar todas as Codificaçoes" with every box ticked ("OPEN <location>" once it shows), "Executar"
//     pressed again and again until the file exists; then "RESYNCS <presses>".
//
//   Both log in as TARVO_STATION_USER with TARVO_STATION_PASSWORD, through the data module.
//
//   server_station confirm <location> <document> <item> <rounds>
//     Each round confirms the receipt of one unit of the product order's item ("&Confirma" of the
//     goods receipt), tried again while another workstation holds the item: "CONFIRMED 1", or
//     "REFUSED <text>".
//   server_station stockpost <location> <document> <stop file>
//     "Lançar as Entradas" of the product order again and again until the file exists: "POSTED <items>".
//   server_station shop <location> <station> <owner> <seconds> <seed> <account,account,account>
//                       <instalment,...> <shared slab,...> <own slab,...> <shop rows...>
//     The whole shop at one workstation: until the seconds are up, a mix drawn from the seed of one
//     round of post (as the owner), cash, settle, commissions, newer, instalments (one of the
//     instalments) and chequetransfer (from the second account to the third), a slab order (its
//     next own slab and two of the shared ones, of the shop's first product, as owner + 100),
//     installers paid ("INSTALLER <amount>") and a receipt saved in "Emissão de Recibos" opened for
//     it, as recibos saves one ("RECEIPT <number>", or "UNSAVED <round>"), each writing what it
//     writes alone. The settlements and the cheque transfers take their cheques from the head of
//     the same list of cheques in hand, so that they meet.
//     The login as for post.
//   server_station receive <location> <rounds> <shop rows...> [pause <round> <go file>]
//     Each round receives a batch of slabs on the station's item: "RECEIVED <product> <area>
//     <slab numbers>", or "REFUSED <text>" once the document is gone; "BUSY <text>" each time it
//     meets rows another workstation holds. With pause, it stops before that round ("PAUSED
//     <round>") until the file exists.
//   server_station chequetransfer <location> <station> <rounds> <from> <to> [<go file>]
//     Each round chooses three of the first four received cheques in hand that the transfer's list
//     shows at that moment (an even station the first three, an odd one the last three) into its
//     user's work rows, as "+" does, and transfers them from one account to the other, as
//     "Confirma" does: "TRANSFERRED <total> <cheque> <cheque> <cheque>", or "TAKEN <text>" when
//     another workstation booked one of them first. With the go file, it says "READY <station>" and waits for
//     the file before its first round. The login as for post.
//   server_station instalments <location> <station> <rounds> <account> <instalment,...>
//     Receives and reverses the instalments as the receiving window does (InstalmentReceipts.h).
//
//   server_station slabs <location> <owner> <customer> <cash form> <product> <shared,...> <own,...> [hold <file>]
//     Sells its own slabs and the shared ones through the slab posting (SlabSales.h).
//   server_station recibos <location> <station> <rounds> <go file>
//     "Emissão de Recibos" open ("OPEN <station>"); once the file exists, each round includes a receipt of
//     customer station + 1 and saves it: "RECEIPT <number>", or "REFUSED <round>" when the window kept it.
//     The login as for post.
//   server_station manifest <location> <owner> <order> <item> <go file>
//     The order consulted with the item marked for delivery: "LOADED <owner>"; once the file exists, its
//     delivery manifest posted: "MANIFEST <number>", or "REFUSED <text>".

#include "InstalmentReceipts.h"
#include "SlabSales.h"
#include "StationWork.h"

#include "accounts_payables/BillSettlement.h"
#include "accounts_payables/CashPosting.h"
#include "accounts_payables/NewerBills.h"
#include "accounts_payables/NewerSettlement.h"
#include "receivables/ChequeTransfer.h"
#include "platform/text/Format.h"
#include "shell/ActivityLog.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/Statement.h"
#include "orders_products/DeliveryManifest.h"
#include "orders_products/OrderRefusal.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScriptedModal.h"
#include "purchasing_stock/ProductReceipt.h"
#include "receivables/U_Recibos.h"
#include "shell/TREdit.h"
#include "reports/CommissionPayment.h"
#include "registers/U_Funcionarios.h"
#include "shell/CallerFlags.h"
#include "shell/ConnectionConfig.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/U_Abertura.h"
#include "shell/U_Agenda_IN.h"
#include "shell/U_Codificacao.h"
#include "shell/U_DM.h"
#include "shell/WorkstationSettings.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include "platform/ui/Edit.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>

int runNewerPayables(const QStringList& a);

namespace {

void say(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// A left click at the button's centre on whatever shows there, as a user's mouse meets it. A button
// hidden, or covered there by another widget, is no click a user could make: the station says so
// and stops, which fails the test that drives it.
void clickAtItsCentre(QWidget* button) {
    QWidget* top = button->window();
    const QPoint at = button->mapTo(top, button->rect().center());
    QWidget* there = top->childAt(at);
    if (!button->isVisible() || !there || (there != button && !button->isAncestorOf(there))) {
        say(QStringLiteral("FAILED no click at the centre of %1 reaches it").arg(button->objectName()));
        std::exit(3);
    }
    QTest::mouseClick(there, Qt::LeftButton, {}, there->mapFrom(top, at));
}

// Writes every message out and answers as a user who says yes and cancels input boxes.
class PrintingHost : public ui::MessageHost {
public:
    ui::MessageReply show(const ui::MessageRequest& request) override {
        say(QStringLiteral("MESSAGE ") + QString(request.text).replace(QLatin1Char('\n'), QStringLiteral(" | ")));
        ui::MessageReply reply;
        if (request.kind == ui::MessageRequest::Kind::Confirmation)
            reply.button = ui::Button::Yes;
        else if (request.kind == ui::MessageRequest::Kind::Input)
            reply.button = ui::Button::Cancel;
        return reply;
    }
};

class ProgramDriver : public QObject {
public:
    explicit ProgramDriver(TF_Abertura& window) : window_(window), input_(STDIN_FILENO, QSocketNotifier::Read) {
        connect(&input_, &QSocketNotifier::activated, this, [this] { readInput(); });
    }

private:
    void readInput() {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {   // the test went away: close as "Sair" would
            input_.setEnabled(false);
            window_.close();
            return;
        }
        pending_.append(buffer, static_cast<int>(n));
        int end;
        while ((end = pending_.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending_.left(end)).trimmed();
            pending_.remove(0, end + 1);
            run(line);
            say(QStringLiteral("DONE"));
        }
    }

    void run(const QString& line) {
        const QString command = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        if (command == QLatin1String("login")) {
            // "Data e Hora OK" shows until the date is confirmed; after a refused login the user types
            // the password again in the box that stays.
            if (auto* dateOk = window_.findChild<QPushButton*>(QStringLiteral("BitBtn2")); dateOk->isVisible())
                clickAtItsCentre(dateOk);
            QApplication::processEvents();
            auto* password = window_.findChild<QLineEdit*>(QStringLiteral("Edit2"));
            password->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(password, rest);
            QTest::keyClick(password, Qt::Key_Return);
            QApplication::processEvents();
            say(QStringLiteral("logged ") + shell::currentUser().codigo);
        } else if (command == QLatin1String("button")) {
            QApplication::processEvents();
            const bool shown = !window_.findChild<QToolButton*>(QStringLiteral("SpeedButton7"))->isHidden();
            say(shown ? QStringLiteral("button shown") : QStringLiteral("button hidden"));
        } else if (command == QLatin1String("send")) {
            TF_Agenda_IN messages(&window_);
            messages.show();
            QApplication::processEvents();
            messages.BtIncluirClick();
            messages.EdPara()->setText(rest.section(QLatin1Char(' '), 0, 0));
            messages.EdParaExit();
            messages.MemoTexto()->setPlainText(rest.section(QLatin1Char(' '), 1));
            messages.BtEnviarClick();
            messages.close();
        } else if (command == QLatin1String("quit")) {
            input_.setEnabled(false);
            window_.close();
        } else {
            say(QStringLiteral("unknown command ") + command);
        }
    }

    TF_Abertura& window_;
    QSocketNotifier input_;
    QByteArray pending_;
};

int runProgram(QApplication& app, const QString& folder) {
    PrintingHost host;
    ui::Messages::setHost(&host);
    ui::Messages::setApplicationTitle(QString());
    shell::setProgramFolder(folder);
    auto dm = std::make_unique<TDM>(folder);
    setDM(dm.get());
    auto window = std::make_unique<TF_Abertura>();
    setF_Abertura(window.get());
    QObject::connect(window.get(), &TF_Abertura::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window->show();
    window->activateWindow();
    ProgramDriver driver(*window);
    say(QStringLiteral("READY"));
    app.exec();
    setF_Abertura(nullptr);
    window.reset();
    setDM(nullptr);
    dm.reset();
    ui::Messages::setHost(nullptr);
    return 0;
}

db::ConnectOptions stationLogin() {
    return shell::workstationLogin(qEnvironmentVariable("TARVO_STATION_USER"), qEnvironmentVariable("TARVO_STATION_PASSWORD"));
}

// Eight stations on three products meet often: each posting is tried again for up to ~20 s.
const shell::LockRetry kPatientRetry{400, 50};

// The data module of a workstation, its messages written out, and a user holding every right.
class StationSession {
public:
    explicit StationSession(const QString& location) : dm_(location, stationLogin()) {
        ui::Messages::setHost(&host_);
        ui::Messages::setApplicationTitle(QString());
        setDM(&dm_);
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("OPERADOR"),
                               QString(shell::kRightPositions, QLatin1Char('S')), QStringLiteral("N")});
    }
    ~StationSession() {
        shell::clearCurrentUser();
        setDM(nullptr);
        ui::Messages::setHost(nullptr);
    }
    TDM& dm() { return dm_; }

private:
    PrintingHost host_;
    TDM dm_;
};

void typeInto(QWidget* box, const QString& text) {
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QApplication::processEvents();
}

// One employee included as the register's user includes one; its code, 0 when it was refused.
int includeEmployee(const QString& name) {
    shell::callerFlags().OrigemPesqfun = QStringLiteral("1");   // as the main menu opens it
    TF_Funcionarios w;
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    clickAtItsCentre(w.bt_inclui());
    typeInto(w.fieldBox(QStringLiteral("DTADM")), QStringLiteral("01022024"));
    typeInto(w.fieldBox(QStringLiteral("NOME")), name);
    clickAtItsCentre(w.bt_grava());   // "Confirma a gravação?": yes
    QApplication::processEvents();
    if (w.Query1().isEditing())
        return 0;
    return static_cast<int>(w.Query1().fieldByName(QStringLiteral("CODIGO")).asInteger());
}

int runCounters(const QStringList& a) {
    // location owner rounds, the shop rows
    const QString location = a.value(0);
    const int owner = a.value(1).toInt();
    const int rounds = a.value(2).toInt();
    const servertest::ShopRows rows = servertest::shopFromArguments(a.mid(3, 6));
    StationSession session(location);
    for (int r = 0; r < rounds; ++r) {
        say(QStringLiteral("EMPLOYEE %1").arg(includeEmployee(QStringLiteral("FUNCIONARIO %1-%2").arg(owner).arg(r))));
        const int product = rows.products[(owner + r) % rows.products.size()];
        const servertest::Sale sale = servertest::sell(session.dm().IBDatabase1(), rows, owner, product, 1, kPatientRetry);
        say(QStringLiteral("SOLD %1 1 %2 %3").arg(product).arg(sale.document).arg(sale.contract));
    }
    return 0;
}

int runResync(const QStringList& a) {
    // location stopFile
    StationSession session(a.value(0));
    TF_Codificacao w;
    w.show();
    QApplication::processEvents();
    say(QStringLiteral("OPEN %1").arg(a.value(0)));
    int presses = 0;
    while (!QFile::exists(a.value(1))) {
        clickAtItsCentre(w.runButton());
        QApplication::processEvents();
        ++presses;
        QThread::msleep(10);
    }
    say(QStringLiteral("RESYNCS %1").arg(presses));
    return 0;
}

// Runs a write as a user who presses the button again while another workstation holds the rows;
// false, with the refusal written out, when it is refused.
bool patiently(const std::function<void()>& write) {
    try {
        shell::retryWhileLocked(kPatientRetry, QStringLiteral("ocupado"), [&] {
            try {
                write();
            } catch (const db::Error& e) {
                // Met rows another workstation holds: said at once, so that a test can wait for it.
                if (e.isLockConflict())
                    say(QStringLiteral("BUSY ") + e.message().left(60).replace(QLatin1Char('\n'), QLatin1Char(' ')));
                throw;
            }
        });
        return true;
    } catch (const purchasing_stock::PurchaseRefusal& refusal) {
        say(QStringLiteral("REFUSED ") + refusal.text());
    } catch (const db::Error& e) {
        say(QStringLiteral("REFUSED ") + e.message().replace(QLatin1Char('\n'), QStringLiteral(" | ")));
    }
    return false;
}

int runConfirmations(const QStringList& a) {
    // location document item rounds
    auto database = db::Database::attach(a.value(0), stationLogin());
    const int document = a.value(1).toInt();
    const int item = a.value(2).toInt();
    for (int r = 0; r < a.value(3).toInt(); ++r)
        if (patiently([&] { purchasing_stock::productreceipt::confirm(*database, document, item, 1, 10, QString()); }))
            say(QStringLiteral("CONFIRMED 1"));
    return 0;
}

int runStockPostings(const QStringList& a) {
    // location document stopFile
    auto database = db::Database::attach(a.value(0), stationLogin());
    const int document = a.value(1).toInt();
    while (!QFile::exists(a.value(2))) {
        int items = 0;
        if (patiently([&] { items = purchasing_stock::productreceipt::post(*database, document, QStringLiteral("NF-7"), QDate(2024, 6, 20)); }))
            say(QStringLiteral("POSTED %1").arg(items));
    }
    return 0;
}

int runReceipts(const QStringList& a) {
    // location rounds, the shop rows (the station's item among them), and optionally "pause <round> <go file>"
    auto database = db::Database::attach(a.value(0), stationLogin());
    const servertest::ShopRows rows = servertest::shopFromArguments(a.mid(2, 6));
    const int pauseAt = a.value(8) == QLatin1String("pause") ? a.value(9).toInt() : -1;
    for (int r = 0; r < a.value(1).toInt(); ++r) {
        if (r == pauseAt) {
            say(QStringLiteral("PAUSED %1").arg(r));
            while (!QFile::exists(a.value(10)))
                QThread::msleep(5);
        }
        const int slabs = 1 + r % 2;
        QStringList numbers;
        if (patiently([&] { numbers = servertest::receive(*database, rows, 0, slabs, shell::LockRetry{1, 0}); }))
            say(QStringLiteral("RECEIVED %1 %2 %3").arg(rows.itemProducts.value(0)).arg(slabs * servertest::kSlabArea).arg(numbers.join(QLatin1Char(','))));
    }
    return 0;
}

int runPostings(const QStringList& a) {
    // location owner rounds, the shop rows, and optionally "hold <file>"
    const QString location = a.value(0);
    const int owner = a.value(1).toInt();
    const int rounds = a.value(2).toInt();
    const servertest::ShopRows rows = servertest::shopFromArguments(a.mid(3, 6));
    const QString holdFile = a.value(9) == QLatin1String("hold") ? a.value(10) : QString();

    auto database = db::Database::attach(location, stationLogin());
    const shell::LockRetry retry = kPatientRetry;
    const QList<int>& products = rows.products;
    for (int r = 0; r < rounds; ++r) {
        say(QStringLiteral("KEY %1").arg(database->genId(servertest::kKeyGenerator)));
        const int slabs = 1 + (owner + r) % 2;
        const QStringList numbers = servertest::receive(*database, rows, 0, slabs, retry);
        say(QStringLiteral("RECEIVED %1 %2 %3").arg(rows.itemProducts.value(0)).arg(slabs * servertest::kSlabArea).arg(numbers.join(QLatin1Char(','))));
        const int product = products[(owner + r) % products.size()];
        const double quantity = 1 + r % 3;
        const servertest::Sale sale = servertest::sell(*database, rows, owner, product, quantity, retry);
        say(QStringLiteral("SOLD %1 %2 %3 %4").arg(product).arg(quantity).arg(sale.document).arg(sale.contract));
    }
    if (!holdFile.isEmpty()) {
        const int product = products.value(0);
        servertest::sell(*database, rows, owner, product, 5, retry, [&](db::Transaction&, const orders_products::PostingResult& r) {
            say(QStringLiteral("HELD %1 5 %2").arg(product).arg(r.codigo));
            QFile mark(holdFile);
            mark.open(QIODevice::WriteOnly);
            mark.close();
            for (;;)
                QThread::sleep(1);   // until killed
        });
    }
    return 0;
}

// A user of its own per workstation, holding no right (its dates are free).
void actAsStationUser(int station) {
    shell::setCurrentUser({QStringLiteral("%1").arg(station + 1, 5, 10, QLatin1Char('0')),
                           QStringLiteral("ESTACAO %1").arg(station + 1), QString(), QStringLiteral("N")});
}

int runCash(const QStringList& a) {
    const QString location = a.value(0);
    const int station = a.value(1).toInt();
    const int rounds = a.value(2).toInt();
    const QStringList accounts = a.mid(3, 3);
    auto database = db::Database::attach(location, stationLogin());
    actAsStationUser(station);
    const shell::LockRetry retry{400, 20};
    const QDate today = QDate::currentDate();
    auto amount = [&](int r, double base) { return text::roundMoney(base * (station + 1) + 0.37 * r + 0.01 * (r % 7)); };
    namespace ap = accounts_payables;
    for (int r = 0; r < rounds; ++r) {
        const QString x = accounts[(station + r) % 3];
        const QString y = accounts[(station + r + 1) % 3];
        const QString document = QStringLiteral("E%1R%2").arg(station + 1).arg(r);
        const double credit = amount(r, 10.01);
        ap::postInOwnTransaction(*database, [&](db::Transaction& tr) {
            ap::CashPosting(tr).manualCredit({x, today, credit, QStringLiteral("1010"), QStringLiteral("CREDITO"), document,
                                              shell::logEntry(QStringLiteral("FINANCEIRO - CREDITO"), document)});
        }, retry);
        say(QStringLiteral("CREDIT %1 %2").arg(x, QString::number(credit, 'f', 2)));
        const double debit = amount(r, 3.33);
        ap::postInOwnTransaction(*database, [&](db::Transaction& tr) {
            ap::CashPosting(tr).manualDebit({y, today, debit, QStringLiteral("5010"), QStringLiteral("DESPESA"),
                                             QStringLiteral("DEBITO"), document, {}});
        }, retry);
        say(QStringLiteral("DEBIT %1 %2").arg(y, QString::number(debit, 'f', 2)));
        const double moved = amount(r, 1.11);
        ap::postInOwnTransaction(*database, [&](db::Transaction& tr) {
            ap::CashPosting(tr).transfer({x, y, today, moved, QStringLiteral("TRANSFERENCIA"), document, {}});
        }, retry);
        say(QStringLiteral("TRANSFER %1 %2 %3").arg(x, y, QString::number(moved, 'f', 2)));
    }
    return 0;
}

int runSettle(const QStringList& a) {
    const QString location = a.value(0);
    const int station = a.value(1).toInt();
    const int rounds = a.value(2).toInt();
    const QString account = a.value(3);
    auto database = db::Database::attach(location, stationLogin());
    actAsStationUser(station);
    namespace ap = accounts_payables;
    const ap::SettlementStyle style{ap::PaymentHistory::SupplierWithBillNote, true, {}, true};
    const shell::LockRetry retry{400, 20};
    // What the settlement's lists show at this moment, in their order.
    auto firstRows = [&](const QString& sql, int count) {
        db::Transaction tr(*database, db::TransactionParams::readCommitted());
        db::Statement st(tr, sql);
        st.openCursor();
        QList<QVariantList> rows;
        while (rows.size() < count && st.fetch())
            rows << QVariantList{st.value(0), st.value(1), st.value(2)};
        st.closeCursor();
        tr.commit();
        return rows;
    };
    int paid = 0;
    while (paid < rounds) {
        const QList<QVariantList> bill = firstRows(
            QStringLiteral("select CODIGO, DEBIT, coalesce(CREDI, 0) from CONTASP where CODFOR = '%1' and PC is distinct from '1' "
                           "order by CODIGO").arg(station + 1), 1);
        const QList<QVariantList> cheques =
            firstRows(QStringLiteral("select CODIGO, DOCUMENTO, VALOR from CHEQUES where BX is null order by CODIGO"), 2);
        if (bill.isEmpty() || cheques.size() < 2)
            break;
        ap::OneBillPayment payment{bill[0][0].toInt(), bill[0][1].toDouble(), bill[0][2].toDouble(), account,
                                   QDate::currentDate(), 0, {}, {}, {}};
        for (const QVariantList& c : cheques) {
            payment.receivedCheques << ap::ChosenCheque{c[0].toInt(), c[1].toString(), c[2].toDouble()};
            payment.amount += c[2].toDouble();
        }
        // "Vlr. Pgto:" shows the bill's open amount: the user pays what the cheques make, never more
        // than that (the settlement takes more as a bill paid in full, which a long run would reach).
        payment.amount = text::roundMoney(std::min(payment.amount, bill[0][1].toDouble() - bill[0][2].toDouble()));
        try {
            ap::postInOwnTransaction(*database, [&](db::Transaction& tr) { ap::payBill(tr, payment, style); }, retry);
        } catch (const ap::CashPostingRefusal& refusal) {
            say(QStringLiteral("TAKEN ") + refusal.text());
            continue;
        }
        say(QStringLiteral("PAID %1 %2 %3 %4")
                .arg(payment.bill)
                .arg(payment.receivedCheques[0].codigo)
                .arg(payment.receivedCheques[1].codigo)
                .arg(QString::number(payment.amount, 'f', 2)));
        ++paid;
    }
    return 0;
}

int runChequeTransfers(const QStringList& a) {
    const QString location = a.value(0);
    const int station = a.value(1).toInt();
    const int rounds = a.value(2).toInt();
    const QString from = a.value(3);
    const QString to = a.value(4);
    auto database = db::Database::attach(location, stationLogin());
    actAsStationUser(station);
    const int user = station + 1;
    namespace ap = accounts_payables;
    namespace rc = ::receivables::cheques;
    const shell::LockRetry retry{400, 20};
    const QDate today = QDate::currentDate();
    if (const QString go = a.value(5); !go.isEmpty()) {
        say(QStringLiteral("READY %1").arg(station));
        while (!QFile::exists(go))
            QThread::msleep(5);
    }
    int transferred = 0;
    for (int attempt = 0; transferred < rounds && attempt < rounds * 20; ++attempt) {
        QList<rc::TransferChoice> shown;
        {
            db::Transaction tr(*database, db::TransactionParams::readCommitted());
            db::Statement st(tr, QStringLiteral("select CODIGO, DOCUMENTO, EMITENTE, DTVEN, VALOR from CHEQUES "
                                                "where DTVEN >= :D and DTVEN <= :D and BX is null order by CODIGO"));
            st.bind(QStringLiteral("D"), today);
            st.openCursor();
            while (shown.size() < 4 && st.fetch())
                shown << rc::TransferChoice{st.value(0).toInt(), st.value(1).toString(), st.value(2).toString(),
                                            st.value(3).toDate(), st.value(4).toDouble(), today, from, to};
            st.closeCursor();
            tr.commit();
        }
        if (shown.size() < 4)
            break;
        const QList<rc::TransferChoice> chosen = shown.mid(station % 2, 3);
        ap::postInOwnTransaction(*database, [&](db::Transaction& tr) {
            rc::clearChosen(tr, user);
            for (const rc::TransferChoice& c : chosen)
                rc::chooseForTransfer(tr, user, c);
        }, retry);
        QThread::msleep(40);   // the user reads the choice before "Confirma"
        double total = 0;
        try {
            ap::postInOwnTransaction(*database, [&](db::Transaction& tr) {
                total = rc::transferChosen(tr, user, today, QStringLiteral("DEPOSITO")).total;
            }, retry);
        } catch (const ap::CashPostingRefusal& refusal) {
            say(QStringLiteral("TAKEN ") + refusal.text());
            continue;
        }
        QString line = QStringLiteral("TRANSFERRED ") + QString::number(total, 'f', 2);
        for (const rc::TransferChoice& c : chosen)
            line += QLatin1Char(' ') + QString::number(c.cheque);
        say(line);
        ++transferred;
    }
    return 0;
}

int runCommissions(const QStringList& a) {
    const QString location = a.value(0);
    const int station = a.value(1).toInt();
    const int rounds = a.value(2).toInt();
    auto database = db::Database::attach(location, stationLogin());
    actAsStationUser(station);
    const shell::LockRetry retry{400, 20};
    for (int r = 0; r < rounds; ++r) {
        for (const reports::Ledger ledger : {reports::Ledger::Sellers, reports::Ledger::Architects}) {
            reports::CommissionPaymentEntry e;
            e.ledger = ledger;
            e.person = QString::number(station + 1);
            e.personName = QStringLiteral("PESSOA %1").arg(station + 1);
            e.conta = a.value(3);
            e.expenseChosen = true;
            e.plcon = QStringLiteral("3050");
            e.date = QDate::currentDate();
            e.amount = text::roundMoney(1.07 * (station + 1) + 0.31 * r + (ledger == reports::Ledger::Sellers ? 0 : 0.5));
            e.history = QStringLiteral("E%1R%2").arg(station + 1).arg(r);
            reports::postCommissionPayment(*database, e, retry);
            say(QStringLiteral("%1 %2").arg(ledger == reports::Ledger::Sellers ? QStringLiteral("SELLER") : QStringLiteral("ARCHITECT"),
                                            QString::number(e.amount, 'f', 2)));
        }
    }
    return 0;
}

// An installer's labour paid from the account through the cash posting.
int runInstaller(const QString& location, int station, int round, const QString& account) {
    auto database = db::Database::attach(location, stationLogin());
    actAsStationUser(station);
    const double amount = text::roundMoney(40 + 3.5 * (station + 1) + 0.13 * round);
    accounts_payables::postInOwnTransaction(*database, [&](db::Transaction& tr) {
        accounts_payables::CashPosting(tr).installerPayment({account, QDate::currentDate(), amount, QStringLiteral("3070"),
                                                             QString::number(1000 + round), QStringLiteral("COLOCACAO"),
                                                             QStringLiteral("E%1R%2").arg(station + 1).arg(round), {}});
    }, shell::LockRetry{400, 20});
    say(QStringLiteral("INSTALLER %1").arg(QString::number(amount, 'f', 2)));
    return 0;
}

// One receipt of customer station + 1 included in the receipt window and saved, as its user does
// it: its number, or nothing when the window kept it (what was typed is then cancelled).
std::optional<int> saveReceipt(TF_Recibos& w, int station, int round) {
    clickAtItsCentre(w.BtIncluir());
    w.Edit1()->setText(QString::number(station + 1));
    w.Edit2()->setText(QStringLiteral("CLIENTE %1").arg(station + 1));
    w.RealEdit1()->SetValue(10 * (station + 1) + round + 0.25);
    clickAtItsCentre(w.BtGravar());
    QApplication::processEvents();
    if (w.BtGravar()->isEnabled()) {   // refused: what was typed is still there
        clickAtItsCentre(w.BtCancelar());
        return std::nullopt;
    }
    return w.currentNumber().value_or(0);
}

// "Emissão de Recibos" opened at the workstation and one receipt saved in it: "RECEIPT <number>",
// or "UNSAVED <round>" when the window kept it.
void runReceipt(const QString& location, int station, int round) {
    StationSession session(location);
    TF_Recibos w;
    w.show();
    QApplication::processEvents();
    if (const std::optional<int> number = saveReceipt(w, station, round))
        say(QStringLiteral("RECEIPT %1").arg(*number));
    else
        say(QStringLiteral("UNSAVED %1").arg(round));
}

int runShop(const QStringList& a) {
    const QString location = a.value(0);
    const QString station = a.value(1);
    const QString owner = a.value(2);
    const qint64 until = QDateTime::currentMSecsSinceEpoch() + 1000 * a.value(3).toLongLong();
    std::mt19937 random(a.value(4).toUInt());
    const QStringList accounts = a.value(5).split(QLatin1Char(','));
    const QStringList instalments = a.value(6).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList shared = a.value(7).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList own = a.value(8).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList rows = a.mid(9, 6);
    const servertest::ShopRows shop = servertest::shopFromArguments(rows);
    int nextOwn = 0;
    const QString one = QStringLiteral("1");
    int round = 0;
    while (QDateTime::currentMSecsSinceEpoch() < until) {
        const unsigned kind = random() % 10;
        const QString instalment = instalments.value(static_cast<int>(random() % std::max<qsizetype>(1, instalments.size())));
        say(QStringLiteral("OPERATION %1").arg(kind));
        switch (kind) {
        case 0: runPostings(QStringList{location, owner, one} + rows); break;
        case 1: runCash(QStringList{location, station, one} + accounts); break;
        case 2: runSettle({location, station, one, accounts.value(0)}); break;
        case 3: runCommissions({location, station, one, accounts.value(1)}); break;
        case 4: runNewerPayables({location, station, one, accounts.value(2)}); break;
        case 5: servertest::runInstalmentReceipts({location, station, one, accounts.value(0), instalment}); break;
        case 6:
            if (nextOwn < own.size() && shared.size() >= 2) {
                const int first = static_cast<int>(random() % static_cast<unsigned>(shared.size()));
                const int second = (first + 1 + static_cast<int>(random() % static_cast<unsigned>(shared.size() - 1))) %
                                   static_cast<int>(shared.size());
                servertest::runSlabSales({location, QString::number(owner.toInt() + 100), QString::number(shop.customer),
                                          QString::number(shop.cashForm), QString::number(shop.products.value(0)),
                                          shared[first] + QLatin1Char(',') + shared[second], own[nextOwn++]});
            }
            break;
        case 7: runInstaller(location, station.toInt(), round, accounts.value(1)); break;
        case 8: runReceipt(location, station.toInt(), round); break;
        default: runChequeTransfers({location, station, one, accounts.value(1), accounts.value(2)}); break;
        }
        ++round;
    }
    say(QStringLiteral("ROUNDS %1").arg(round));
    return 0;
}

} // namespace

int runManifest(const QStringList& a) {
    // location owner order item goFile
    auto database = db::Database::attach(a.value(0), stationLogin());
    const int owner = a.value(1).toInt();
    const int order = a.value(2).toInt();
    servertest::consultForManifest(*database, owner, order, a.value(3).toInt());
    say(QStringLiteral("LOADED %1").arg(owner));
    for (int waited = 0; !QFile::exists(a.value(4)) && waited < ui::ScriptedModal::kHangMs; waited += 5)
        QThread::msleep(5);
    orders_products::ManifestDocument document;
    document.order = order;
    document.entrega = QStringLiteral("0");
    document.lineType = QStringLiteral("1");
    document.paymentCode = QStringLiteral("1");
    document.userName = QStringLiteral("ESTACAO %1").arg(owner);
    orders_products::DeliveryManifest manifest(*database, owner);
    manifest.setLockRetry(kPatientRetry);
    try {
        say(QStringLiteral("MANIFEST %1").arg(manifest.post(document).codigo));
    } catch (const orders_products::OrderRefusal& refusal) {
        say(QStringLiteral("REFUSED ") + refusal.text());
    }
    return 0;
}

int runReceiptNumbers(const QStringList& a) {
    // location station rounds goFile
    StationSession session(a.value(0));
    const int station = a.value(1).toInt();
    TF_Recibos w;
    w.show();
    QApplication::processEvents();
    say(QStringLiteral("OPEN %1").arg(station));
    for (int waited = 0; !QFile::exists(a.value(3)) && waited < ui::ScriptedModal::kHangMs; waited += 5)
        QThread::msleep(5);
    for (int r = 0; r < a.value(2).toInt(); ++r) {
        if (const std::optional<int> number = saveReceipt(w, station, r))
            say(QStringLiteral("RECEIPT %1").arg(*number));
        else
            say(QStringLiteral("REFUSED %1").arg(r));
    }
    return 0;
}

int runNewerPayables(const QStringList& a) {
    const QString location = a.value(0);
    const int station = a.value(1).toInt();
    const int rounds = a.value(2).toInt();
    const QString account = a.value(3);
    auto database = db::Database::attach(location, stationLogin());
    actAsStationUser(station);
    namespace ap = accounts_payables;
    const shell::LockRetry retry{400, 20};
    const QList<ap::CostCentre> centres{{1, QStringLiteral("OBRA NORTE"), 1}, {2, QStringLiteral("GRANITO"), 2}};
    for (int r = 0; r < rounds; ++r) {
        ap::NewBill bill;
        bill.numd = QStringLiteral("E%1R%2").arg(station + 1).arg(r);
        bill.supplierCode = station + 1;
        bill.supplierName = QStringLiteral("FORNECEDOR %1").arg(station + 1);
        bill.plcon = QStringLiteral("5010");
        bill.planName = QStringLiteral("DESPESA");
        bill.classification = QStringLiteral("NORMAL");
        bill.firstDue = QDate::currentDate();
        bill.value = text::roundMoney(100 + 10 * station + r + 0.25);
        bill.instalments = 2;
        QList<int> entered;
        ap::postInOwnTransaction(*database, [&](db::Transaction& tr) { entered = ap::enterBill(tr, bill, centres); },
                                 retry);
        say(QStringLiteral("ENTERED %1 %2").arg(entered.value(0)).arg(entered.value(1)));

        ap::NewerPayment payment;
        {
            db::Transaction tr(*database, db::TransactionParams::readCommitted());
            db::Statement st(tr, QStringLiteral("select first 1 CODIGO, DEBIT, coalesce(CREDI, 0) from CONTASP "
                                                "where PC is distinct from '1' and coalesce(CREDI, 0) = 0 order by CODIGO"));
            st.openCursor();
            if (!st.fetch())
                continue;
            payment.bill = st.value(0).toInt();
            payment.shownDebit = st.value(1).toDouble();
            payment.shownCredi = st.value(2).toDouble();
            st.closeCursor();
            tr.commit();
        }
        payment.conta = account;
        payment.date = QDate::currentDate();
        payment.amount = text::roundMoney(payment.shownDebit / 2);
        try {
            ap::postInOwnTransaction(*database, [&](db::Transaction& tr) { ap::payNewerBill(tr, payment); }, retry);
        } catch (const ap::CashPostingRefusal&) {
            say(QStringLiteral("CHANGED %1").arg(payment.bill));
            continue;
        }
        say(QStringLiteral("PAID %1 %2").arg(payment.bill).arg(QString::number(payment.amount, 'f', 2)));
    }
    return 0;
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    try {
        if (a.value(0) == QLatin1String("program") && a.size() == 2)
            return runProgram(app, a[1]);
        if (a.value(0) == QLatin1String("post") && a.size() >= 10)
            return runPostings(a.mid(1));
        if (a.value(0) == QLatin1String("cash") && a.size() == 7)
            return runCash(a.mid(1));
        if (a.value(0) == QLatin1String("settle") && a.size() == 5)
            return runSettle(a.mid(1));
        if (a.value(0) == QLatin1String("chequetransfer") && (a.size() == 6 || a.size() == 7))
            return runChequeTransfers(a.mid(1));
        if (a.value(0) == QLatin1String("commissions") && a.size() == 5)
            return runCommissions(a.mid(1));
        if (a.value(0) == QLatin1String("newer") && a.size() == 5)
            return runNewerPayables(a.mid(1));
        if (a.value(0) == QLatin1String("counters") && a.size() == 10)
            return runCounters(a.mid(1));
        if (a.value(0) == QLatin1String("resync") && a.size() == 3)
            return runResync(a.mid(1));
        if (a.value(0) == QLatin1String("confirm") && a.size() == 5)
            return runConfirmations(a.mid(1));
        if (a.value(0) == QLatin1String("stockpost") && a.size() == 4)
            return runStockPostings(a.mid(1));
        if (a.value(0) == QLatin1String("receive") && (a.size() == 9 || a.size() == 12))
            return runReceipts(a.mid(1));
        if (a.value(0) == QLatin1String("instalments") && a.size() == 6)
            return servertest::runInstalmentReceipts(a.mid(1));
        if (a.value(0) == QLatin1String("shop") && a.size() == 16)
            return runShop(a.mid(1));
        if (a.value(0) == QLatin1String("recibos") && a.size() == 5)
            return runReceiptNumbers(a.mid(1));
        if (a.value(0) == QLatin1String("manifest") && a.size() == 6)
            return runManifest(a.mid(1));
        if (a.value(0) == QLatin1String("slabs") && a.size() >= 8)
            return servertest::runSlabSales(a.mid(1));
    } catch (const std::exception& e) {
        say(QStringLiteral("ERROR ") + QString::fromUtf8(e.what()).replace(QLatin1Char('\n'), QStringLiteral(" | ")));
        return 1;
    }
    std::fputs("usage: server_station program <folder> | post <location> <owner> <rounds> <shop rows> [hold <file>]\n"
               "     | cash <location> <station> <rounds> <account> <account> <account>\n"
               "     | settle <location> <station> <rounds> <account>\n"
               "     | commissions <location> <station> <rounds> <account>\n"
               "     | chequetransfer <location> <station> <rounds> <from> <to> [<go file>]\n"
               "     | newer <location> <station> <rounds> <account>\n"
               "     | counters <location> <owner> <rounds> <shop rows> | resync <location> <stop file>\n"
               "     | confirm <location> <document> <item> <rounds> | stockpost <location> <document> <stop file>\n"
               "     | receive <location> <rounds> <shop rows> [pause <round> <go file>]\n"
               "     | manifest <location> <owner> <order> <item> <go file>\n"
               "     | slabs <location> <owner> <customer> <cash form> <product> <shared,...> <own,...> [hold <file>]\n"
               "     | recibos <location> <station> <rounds> <go file>\n"
               "     | instalments <location> <station> <rounds> <account> <instalment,...>\n"
               "     | shop <location> <station> <owner> <seconds> <seed> <accounts> <instalments> <shared slabs> <own slabs>"
               " <shop rows>\n",
               stderr);
    return 2;
}
