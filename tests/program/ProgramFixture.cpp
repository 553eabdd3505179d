#include "ProgramFixture.h"

#include "accounts_payables/AccountsWindows.h"
#include "app/AllWindows.h"
#include "operations/OperationsWindows.h"
#include "order_printing/OrderPrintingWindows.h"
#include "orders_products/OrderWindows.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "purchasing_stock/PurchasingWindows.h"
#include "receivables/ReceivablesWindows.h"
#include "registers/RegisterWindows.h"
#include "reports/ReportWindows.h"
#include "shell/PasswordHash.h"
#include "shell/ShellWindows.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace programtest {

namespace {

// Answers every question No (or cancels it) and every message OK: a window's opening messages
// on an empty database are not what these walks look at.
class AnsweringNo : public ui::MessageHost {
public:
    ui::MessageReply show(const ui::MessageRequest& r) override {
        using Kind = ui::MessageRequest::Kind;
        switch (r.kind) {
        case Kind::Confirmation: return {ui::Button::No, {}};
        case Kind::Input:
        case Kind::OpenFile:
        case Kind::SaveFile: return {ui::Button::Cancel, {}};
        default: return {};
        }
    }
};

// Runs the check on the first window once it is shown in its modal loop, then closes it; a window
// that one opens while it starts is closed at once.
class CheckingHost : public ui::ModalHost {
public:
    explicit CheckingHost(std::function<void(QDialog&)> check) : check_(std::move(check)) {}

    int exec(QDialog& dialog) override {
        QPointer<QDialog> window(&dialog);
        const bool first = depth_ == 0;
        QTimer::singleShot(0, &dialog, [this, window, first] {
            if (!window)
                return;
            if (first) {
                QCoreApplication::processEvents();
                check_(*window);
            }
            if (window)
                window->done(QDialog::Rejected);
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [window] {
            ADD_FAILURE() << "a window stayed open: " << (window ? window->objectName().toStdString() : std::string());
            if (window)
                window->done(QDialog::Rejected);
        });
        watchdog.start(20000);
        ++depth_;
        const int result = dialog.exec();
        --depth_;
        return result;
    }

private:
    std::function<void(QDialog&)> check_;
    int depth_ = 0;
};

} // namespace

ProgramFixture::ProgramFixture() {
    program::registerAllWindows();
    addUser(QStringLiteral("00001"), QStringLiteral("ADMINISTRADOR"), shell::hashPassword(QStringLiteral("ADM123")),
            QString(140, QLatin1Char('S')), QStringLiteral("S"));
    openWindow();
    logIn(QStringLiteral("ADM123"));
}

std::vector<shell::MainMenuEntry> ProgramFixture::windowEntries() {
    std::vector<shell::MainMenuEntry> out;
    QSet<QString> seen;
    for (const auto* list : {&shell::mainMenuEntries(), &shell::toolbarEntries()}) {
        for (const shell::MainMenuEntry& e : *list) {
            const bool opens = e.action == shell::EntryAction::Classic || e.action == shell::EntryAction::Newer ||
                               e.action == shell::EntryAction::Fresh || e.action == shell::EntryAction::ProductionOrder;
            const QString window = e.action == shell::EntryAction::ProductionOrder ? QStringLiteral("(production order)")
                                                                                   : QString::fromUtf8(e.window);
            if (!opens || window.isEmpty() || seen.contains(window))
                continue;
            seen.insert(window);
            out.push_back(e);
        }
    }
    return out;
}

void ProgramFixture::answerEverythingNo() {
    static AnsweringNo answers;
    ui::Messages::setHost(&answers);
}

void ProgramFixture::openFromMenu(const shell::MainMenuEntry& entry, const std::function<void(QDialog&)>& check) {
    AnsweringNo answers;
    CheckingHost host(check);
    ui::Messages::setHost(&answers);
    ui::setModalHost(&host);
    QAction* action = window->entry(QString::fromUtf8(entry.path));
    if (!action) {
        ADD_FAILURE() << "no menu entry " << entry.path;
    } else {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [action, &loop] {
            action->trigger();
            loop.quit();
        });
        loop.exec();
    }
    QCoreApplication::processEvents();
    ui::setModalHost(&scripted.modal());
    ui::Messages::setHost(&scripted.messages());
}

} // namespace programtest
