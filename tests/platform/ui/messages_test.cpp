#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/ScriptedModal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"

using namespace ui;

namespace {

// The scripted hosts are checked here with their failures collected, not reported.
class ScriptedHosts : public ::testing::Test {
protected:
    void SetUp() override {
        Messages::setHost(&messages);
        setModalHost(&modal);
    }
    void TearDown() override {
        Messages::setHost(nullptr);
        setModalHost(nullptr);
    }
    ScriptedMessages messages;
    ScriptedModal modal;
};

// The title and width of the box `show` opens on the real host, which is closed at once.
struct Shown {
    QString title;
    int width = 0;
};
// A box the test failed to answer is closed after a while, so that the test fails instead of hanging.
void closeBoxLeftOpen(QTimer& watchdog) {
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    watchdog.start(ScriptedModal::kHangMs);
}

Shown shownBy(const std::function<void()>& show) {
    Shown shown;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown.width = box->width();
            shown.title = box->windowTitle();
            box->reject();
        }
    });
    QTimer watchdog;
    closeBoxLeftOpen(watchdog);
    show();
    return shown;
}

} // namespace

TEST_F(ScriptedHosts, EachKindOfRequestIsAnsweredFromTheScriptWithItsCaption) {
    Messages::setApplicationTitle(QString());
    messages.expectMessage(QStringLiteral("Nenhum registro encontrado!"))
        .expectWarning(QStringLiteral("Data Inválida..."))
        .expectError()
        .expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes)
        .expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::No)
        .expectInput(QStringLiteral("Exemplo: 192.168.0.1 ou Servidor"), QStringLiteral("servidor"))
        .expectInput(QStringLiteral("Exemplo: 192.168.0.1 ou Servidor"), std::nullopt)
        .expectOpenFile(QStringLiteral("/tmp/logo.jpg"))
        .expectSaveFile(QString());

    Messages::showMessage(QStringLiteral("Nenhum registro encontrado!"));
    Messages::warning(QStringLiteral("Data Inválida..."));
    Messages::error(QStringLiteral("lock conflict on no wait transaction"));
    EXPECT_TRUE(Messages::confirm(QStringLiteral("Confirma a gravação?")));
    EXPECT_FALSE(Messages::confirm(QStringLiteral("Confirma a exclusão?"), QStringLiteral("Exclusão"), Button::No));
    EXPECT_EQ(Messages::inputBox(QStringLiteral("Informe o IP ou Nome do Servidor"),
                                 QStringLiteral("Exemplo: 192.168.0.1 ou Servidor"), QStringLiteral("localhost")),
              QStringLiteral("servidor"));
    EXPECT_EQ(Messages::inputBox(QStringLiteral("Informe o IP ou Nome do Servidor"),
                                 QStringLiteral("Exemplo: 192.168.0.1 ou Servidor")),
              std::nullopt);
    EXPECT_EQ(Messages::openFileName(QStringLiteral("Imagem"), QStringLiteral("All (*.jpg;*.jpeg)")),
              QStringLiteral("/tmp/logo.jpg"));
    EXPECT_EQ(Messages::saveFileName(QStringLiteral("Salvar"), QStringLiteral("PDF (*.pdf)")), QString());

    EXPECT_TRUE(messages.failures().isEmpty()) << messages.failures().join('\n').toStdString();
    EXPECT_TRUE(messages.pending().isEmpty());
    const auto& r = messages.requests();
    ASSERT_EQ(r.size(), 9);
    EXPECT_EQ(r[0].caption, QString());                          // the application's title, empty
    EXPECT_EQ(r[1].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(r[2].caption, QString());
    EXPECT_EQ(r[2].text, QStringLiteral("lock conflict on no wait transaction"));
    EXPECT_EQ(r[3].defaultButton, Button::Yes);
    EXPECT_EQ(r[4].caption, QStringLiteral("Exclusão"));
    EXPECT_EQ(r[4].defaultButton, Button::No);
    EXPECT_EQ(r[5].caption, QStringLiteral("Informe o IP ou Nome do Servidor"));
    EXPECT_EQ(r[5].value, QStringLiteral("localhost"));
    EXPECT_EQ(r[7].filters, QStringLiteral("All (*.jpg;*.jpeg)"));
}

TEST_F(ScriptedHosts, ALookAtTheProgramRunsWhileItsQuestionIsAskedAndNotAfterAnother) {
    QString shown = QStringLiteral("1.000,00");
    QStringList seen;
    messages.expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::No)
        .whenAsked([&] { seen << shown; })
        .expectMessage(QStringLiteral("Gravado"));
    shown = QStringLiteral("1.100,00");
    EXPECT_FALSE(Messages::confirm(QStringLiteral("Confirma a gravação?")));
    shown = QStringLiteral("1.000,00");
    Messages::showMessage(QStringLiteral("Gravado"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("1.100,00")});
    EXPECT_TRUE(messages.failures().isEmpty());
}

TEST_F(ScriptedHosts, AnUnexpectedOrDifferentRequestFailsAndIsAnsweredWithTheHarmlessChoice) {
    EXPECT_FALSE(Messages::confirm(QStringLiteral("Tem certeza que deseja sair do sistema?")));
    messages.expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
    EXPECT_FALSE(Messages::confirm(QStringLiteral("Confirma a exclusão?")));   // not the one scripted
    EXPECT_EQ(Messages::inputBox(QStringLiteral("c"), QStringLiteral("p")), std::nullopt);
    EXPECT_EQ(Messages::openFileName(QStringLiteral("c"), QString()), QString());
    Messages::showMessage(QStringLiteral("x"));

    ASSERT_EQ(messages.failures().size(), 5);
    EXPECT_TRUE(messages.failures()[1].contains(QStringLiteral("Confirma a exclusão?")));
    EXPECT_TRUE(messages.failures()[1].contains(QStringLiteral("Confirma a gravação?")));
    EXPECT_EQ(messages.pending(), QStringList{QStringLiteral("confirmation \"Confirma a gravação?\"")});
}

namespace {

// A small modal window: a text box and a button that accepts.
QDialog* makeDialog(const QString& name, QWidget* parent = nullptr) {
    auto* d = new QDialog(parent);
    d->setObjectName(name);
    auto* layout = new QVBoxLayout(d);
    auto* edit = new QLineEdit(d);
    edit->setObjectName(QStringLiteral("edit"));
    auto* ok = new QPushButton(QStringLiteral("OK"), d);
    ok->setObjectName(QStringLiteral("ok"));
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    layout->addWidget(edit);
    layout->addWidget(ok);
    return d;
}

} // namespace

TEST_F(ScriptedHosts, TheScriptedActionRunsOnTheShownWindowWhichIsThenClosed) {
    std::unique_ptr<QDialog> accepting(makeDialog(QStringLiteral("F_Pesqcli")));
    std::unique_ptr<QDialog> leftOpen(makeDialog(QStringLiteral("F_Pesqfun")));
    bool wasVisible = false;
    modal.expect(QStringLiteral("F_Pesqcli"), [&](QDialog& d) {
        wasVisible = d.isVisible();
        d.findChild<QLineEdit*>(QStringLiteral("edit"))->setText(QStringLiteral("Ana"));
        testsupport::click(d.findChild<QPushButton*>(QStringLiteral("ok")));
    });
    modal.expect(QStringLiteral("F_Pesqfun"), [](QDialog&) {});

    EXPECT_EQ(execModal(*accepting), QDialog::Accepted);
    EXPECT_TRUE(wasVisible);
    EXPECT_EQ(accepting->findChild<QLineEdit*>(QStringLiteral("edit"))->text(), QStringLiteral("Ana"));
    EXPECT_EQ(execModal(*leftOpen), QDialog::Rejected);   // closed by the host after the action
    EXPECT_FALSE(leftOpen->isVisible());
    EXPECT_EQ(modal.opened(), (QStringList{QStringLiteral("F_Pesqcli"), QStringLiteral("F_Pesqfun")}));
    EXPECT_TRUE(modal.failures().isEmpty()) << modal.failures().join('\n').toStdString();
}

TEST_F(ScriptedHosts, AWindowOpenedFromAnotherTakesTheNextStep) {
    std::unique_ptr<QDialog> outer(makeDialog(QStringLiteral("outer")));
    std::unique_ptr<QDialog> inner(makeDialog(QStringLiteral("inner"), outer.get()));
    int innerResult = -1;
    modal.expect(QStringLiteral("outer"), [&](QDialog&) { innerResult = execModal(*inner); });
    modal.expect(QStringLiteral("inner"),
                 [](QDialog& d) { testsupport::click(d.findChild<QPushButton*>(QStringLiteral("ok"))); });
    EXPECT_EQ(execModal(*outer), QDialog::Rejected);
    EXPECT_EQ(innerResult, QDialog::Accepted);
    EXPECT_TRUE(modal.failures().isEmpty()) << modal.failures().join('\n').toStdString();
}

namespace {

// A window that refuses to close, as a window with pending edits may.
class StubbornDialog : public QDialog {
protected:
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

} // namespace

TEST_F(ScriptedHosts, UnscriptedWindowsAndWindowsThatStayOpenAreClosedAndFail) {
    std::unique_ptr<QDialog> unexpected(makeDialog(QStringLiteral("F_Surpresa")));
    EXPECT_EQ(execModal(*unexpected), QDialog::Rejected);
    ASSERT_EQ(modal.failures().size(), 1);
    EXPECT_TRUE(modal.failures()[0].contains(QStringLiteral("F_Surpresa")));

    modal.expect(QStringLiteral("F_Outra"), {});
    std::unique_ptr<QDialog> wrong(makeDialog(QStringLiteral("F_Errada")));
    EXPECT_EQ(execModal(*wrong), QDialog::Rejected);
    EXPECT_EQ(modal.failures().size(), 2);
    EXPECT_EQ(modal.pending(), QStringList{QStringLiteral("F_Outra")});
    modal.clear();

    modal.setWatchdog(200);
    StubbornDialog stubborn;
    stubborn.setObjectName(QStringLiteral("F_Teimosa"));
    modal.expect(QStringLiteral("F_Teimosa"), {});
    EXPECT_EQ(execModal(stubborn), QDialog::Rejected);
    ASSERT_EQ(modal.failures().size(), 1);
    EXPECT_TRUE(modal.failures()[0].contains(QStringLiteral("watchdog")));
}

namespace {

// Works on the window for a while, its timers running meanwhile, as a slow step does.
void workFor(int milliseconds) {
    QElapsedTimer working;
    working.start();
    while (working.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// How long a hang of the tests below lasts when nothing ends it before: many times the watch's
// limit, so that on a working watch it never ends one.
constexpr int kHangOfItsOwnMs = 5000;

// A box of the action's own, which nobody answers.
void hangOnABox(QDialog& d) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Atenção"), QStringLiteral("Confirma a gravação?"),
                    QMessageBox::Yes | QMessageBox::No, &d);
    QTimer::singleShot(kHangOfItsOwnMs, &box, [&box] { box.done(QMessageBox::No); });
    box.exec();
}

} // namespace

// A window's action is watched for its own work: a window it opens counts on that window's own
// watch, so an action whose work and whose window's each stay well within the limit runs to its
// end, both together taking longer than the limit, and its window then closes without a failure.
TEST_F(ScriptedHosts, AWalkThroughAWindowOfItsOwnIsNeverCutByTheWatchdog) {
    modal.setWatchdog(4000);
    std::unique_ptr<QDialog> walk(makeDialog(QStringLiteral("F_Lenta")));
    std::unique_ptr<QDialog> inner(makeDialog(QStringLiteral("F_Passo"), walk.get()));
    QElapsedTimer walking;
    bool openThroughout = true;
    modal.expect(QStringLiteral("F_Lenta"), [&](QDialog& d) {
        walking.start();
        workFor(2400);
        execModal(*inner);
        openThroughout = d.isVisible();
        workFor(2400);
    });
    modal.expect(QStringLiteral("F_Passo"), [](QDialog&) { workFor(2400); });
    EXPECT_EQ(execModal(*walk), QDialog::Rejected);
    EXPECT_GT(walking.elapsed(), 4000);
    EXPECT_TRUE(openThroughout);
    EXPECT_TRUE(modal.failures().isEmpty()) << modal.failures().join('\n').toStdString();
}

// An action that hangs (on a box or menu nobody answers, on a wait for what never comes, also once
// a window of its own has come and gone) is ended after the watch's limit with a failure naming
// its window and what it showed on top of it; the window then closes.
TEST_F(ScriptedHosts, AnActionThatHangsIsEndedNamingItsWindowAndWhatItShowedOnTop) {
    const QString box = QStringLiteral("(shown on top of it: QMessageBox \"Atenção\": Confirma a gravação?)");
    const struct {
        const char* what;
        std::function<void(QDialog&)> hang;
        QString onTop;
    } cases[] = {
        {"a message box of its own", hangOnABox, box},
        {"a pop-up menu",
         [](QDialog& d) {
             QMenu menu(&d);
             menu.setObjectName(QStringLiteral("menuLinha"));
             menu.addAction(QStringLiteral("Excluir"));
             QTimer::singleShot(kHangOfItsOwnMs, &menu, [&menu] { menu.close(); });
             menu.exec(d.mapToGlobal(QPoint(10, 10)));
         },
         QStringLiteral("(shown on top of it: menuLinha)")},
        {"a wait for what never comes",
         [](QDialog& d) {
             QEventLoop wait;
             QObject::connect(&d, &QDialog::finished, &wait, &QEventLoop::quit);
             QTimer::singleShot(kHangOfItsOwnMs, &wait, &QEventLoop::quit);
             wait.exec();
         },
         QStringLiteral("of its own; closed by the watchdog")},
        {"a message box after a window of its own",
         [this](QDialog& d) {
             std::unique_ptr<QDialog> step(makeDialog(QStringLiteral("F_Passo"), &d));
             modal.expect(QStringLiteral("F_Passo"));
             execModal(*step);
             hangOnABox(d);
         },
         box},
    };
    modal.setWatchdog(300);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        modal.clear();
        std::unique_ptr<QDialog> stuck(makeDialog(QStringLiteral("F_Presa")));
        bool ended = false;
        modal.expect(QStringLiteral("F_Presa"), [&](QDialog& d) {
            c.hang(d);
            ended = true;
        });
        EXPECT_EQ(execModal(*stuck), QDialog::Rejected);
        EXPECT_TRUE(ended);
        EXPECT_FALSE(stuck->isVisible());
        EXPECT_EQ(modal.failures().size(), 1);
        const QString failure = modal.failures().value(0);
        EXPECT_TRUE(failure.contains(QStringLiteral("modal window F_Presa has not ended after 300 ms"))) << failure.toStdString();
        EXPECT_TRUE(failure.contains(c.onTop)) << failure.toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

// A window whose action hid it and hangs: the watch names that window and closes nothing that was
// open before the action began, such as the window that opened it.
TEST_F(ScriptedHosts, TheWatchClosesOnlyWhatTheHungActionShowed) {
    modal.setWatchdog(300);
    std::unique_ptr<QDialog> outer(makeDialog(QStringLiteral("F_Pedido")));
    std::unique_ptr<QDialog> inner(makeDialog(QStringLiteral("F_Presa"), outer.get()));
    bool outerOpenAfter = false;
    modal.expect(QStringLiteral("F_Pedido"), [&](QDialog& d) {
        execModal(*inner);
        outerOpenAfter = d.isVisible();
    });
    modal.expect(QStringLiteral("F_Presa"), [](QDialog& d) {
        d.hide();
        QEventLoop wait;
        QObject::connect(&d, &QDialog::finished, &wait, &QEventLoop::quit);
        QTimer::singleShot(kHangOfItsOwnMs, &wait, &QEventLoop::quit);
        wait.exec();
    });
    EXPECT_EQ(execModal(*outer), QDialog::Rejected);
    EXPECT_TRUE(outerOpenAfter);
    EXPECT_EQ(modal.failures().size(), 1);
    const QString failure = modal.failures().value(0);
    EXPECT_TRUE(failure.contains(QStringLiteral("modal window F_Presa has not ended after 300 ms of its own;")))
        << failure.toStdString();
}

// A question keeps Enter on its default answer while the window behind it moves on from buttons
// with Enter: a message box is no window of the system's own.
TEST(QtMessages, EnterAnswersAQuestionWithItsDefault) {
    Messages::setHost(nullptr);
    Form behind;
    behind.show();
    for (const Button answer : {Button::Yes, Button::No}) {
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        });
        QTimer watchdog;
        closeBoxLeftOpen(watchdog);
        EXPECT_EQ(Messages::confirm(QStringLiteral("Confirma a gravação?"), QStringLiteral("Confirmação"), answer),
                  answer == Button::Yes);
    }
}

// A window manager cuts a caption longer than its window ("Informe ...Servidor"); the program's
// own input box is made wide enough to show the whole of it.
TEST(QtMessages, TheInputBoxIsWideEnoughForItsWholeCaption) {
    Messages::setHost(nullptr);
    const QString caption = QStringLiteral("Informe o IP ou Nome do Servidor");
    const Shown shown = shownBy(
        [&] { EXPECT_FALSE(Messages::inputBox(caption, QStringLiteral("Exemplo: 192.168.0.1 ou Servidor")).has_value()); });
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_EQ(shown.title, caption);
    EXPECT_GE(shown.width, QFontMetrics(bold).horizontalAdvance(caption) + 100);
}

// A message box narrower than its title had it cut ("T… p" for "Tarvo_Dep" over "Data Inválida...");
// every box is made wide enough to show its whole title, as the input box is.
TEST(QtMessages, EveryBoxIsWideEnoughForItsWholeTitle) {
    Messages::setHost(nullptr);
    // As the program runs: plain messages have no caption of their own, and the title bar shows
    // the program's name.
    const QString program = Messages::applicationTitle(), name = QCoreApplication::applicationName();
    Messages::setApplicationTitle(QString());
    QCoreApplication::setApplicationName(QStringLiteral("Tarvo_Dep"));
    QFont bold = QApplication::font();
    bold.setBold(true);
    const struct {
        const char* what;
        std::function<void()> show;
        QString title;
    } cases[] = {
        {"message", [] { Messages::showMessage(QStringLiteral("Data Inválida...")); }, QString()},
        {"warning", [] { Messages::warning(QStringLiteral("Ok")); }, QStringLiteral("Atenção")},
        {"error", [] { Messages::error(QStringLiteral("Erro"), QStringLiteral("Houve erro na gravação do lançamento")); },
         QStringLiteral("Houve erro na gravação do lançamento")},
        {"question", [] { Messages::confirm(QStringLiteral("Sair?"), QStringLiteral("Confirmação de saída do sistema")); },
         QStringLiteral("Confirmação de saída do sistema")},
    };
    for (const auto& c : cases) {
        const Shown shown = shownBy(c.show);
        EXPECT_EQ(shown.title, c.title) << c.what;
        const QString titleBar = c.title.isEmpty() ? QStringLiteral("Tarvo_Dep") : c.title;
        EXPECT_GE(shown.width, QFontMetrics(bold).horizontalAdvance(titleBar) + 100) << c.what;
    }
    Messages::setApplicationTitle(program);
    QCoreApplication::setApplicationName(name);
}
