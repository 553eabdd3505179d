#include "platform/ui/Messages.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace ui {

namespace {

// The program's host: Qt's dialogs over the active window, with Portuguese buttons.
class QtMessageHost : public MessageHost {
public:
    MessageReply show(const MessageRequest& r) override {
        QWidget* parent = QApplication::activeWindow();
        using Kind = MessageRequest::Kind;
        switch (r.kind) {
        case Kind::Message:
            return box(parent, QMessageBox::NoIcon, r);
        case Kind::Information:
            return box(parent, QMessageBox::Information, r);
        case Kind::Warning:
            return box(parent, QMessageBox::Warning, r);
        case Kind::Error:
            return box(parent, QMessageBox::Critical, r);
        case Kind::Confirmation:
            return question(parent, r);
        case Kind::Input: {
            QInputDialog dialog(parent);
            dialog.setWindowTitle(r.caption);
            dialog.setLabelText(r.text);
            dialog.setTextValue(r.value);
            dialog.setOkButtonText(QStringLiteral("OK"));
            dialog.setCancelButtonText(QStringLiteral("Cancelar"));
            fitCaption(dialog);
            if (dialog.exec() != QDialog::Accepted)
                return {Button::Cancel, {}};
            return {Button::Ok, dialog.textValue()};
        }
        case Kind::OpenFile: {
            const QString file = QFileDialog::getOpenFileName(parent, r.caption, r.value, r.filters);
            return {file.isEmpty() ? Button::Cancel : Button::Ok, file};
        }
        case Kind::SaveFile: {
            const QString file = QFileDialog::getSaveFileName(parent, r.caption, r.value, r.filters);
            return {file.isEmpty() ? Button::Cancel : Button::Ok, file};
        }
        }
        return {};
    }

private:
    // A caption is the box's question as often as its title ("Informe o IP ou Nome do Servidor"),
    // and a short box would cut even a short title ("T… p" for "Tarvo_Dep"): every box is made
    // wide enough for the title bar to show its title whole, beside the window's buttons.
    static int titleBarWidth(const QString& title) {
        // Title bars commonly draw in a bold face of the desktop's font.
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        return QFontMetrics(titleFont).horizontalAdvance(title) + kTitleBarButtons;
    }
    static constexpr int kTitleBarButtons = 160;

    static void fitCaption(QDialog& dialog) {
        // Resized rather than given a minimum, which the dialog's layout sets again to its own.
        const QSize natural = dialog.sizeHint();
        dialog.resize(qMax(natural.width(), titleBarWidth(dialog.windowTitle())), natural.height());
    }

    // A message box fixes its own size as it is shown, from its layout's least width: a spacer as
    // wide as the title bar needs is that least width.
    // A box without a caption of its own shows the program's name in its title bar.
    static void fitCaption(QMessageBox& box) {
        const QString title = box.windowTitle().isEmpty() ? QCoreApplication::applicationName() : box.windowTitle();
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
            grid->addItem(new QSpacerItem(titleBarWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                          grid->rowCount(), 0, 1, grid->columnCount());
    }

    static MessageReply box(QWidget* parent, QMessageBox::Icon icon, const MessageRequest& r) {
        QMessageBox box(icon, r.caption, r.text, QMessageBox::Ok, parent);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        fitCaption(box);
        if (!r.detail.isEmpty())
            box.setDetailedText(r.detail);
        box.exec();
        return {Button::Ok, {}};
    }

    static MessageReply question(QWidget* parent, const MessageRequest& r) {
        QMessageBox box(QMessageBox::Question, r.caption, r.text, QMessageBox::Yes | QMessageBox::No, parent);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        box.setDefaultButton(r.defaultButton == Button::No ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        fitCaption(box);
        return {box.exec() == QMessageBox::Yes ? Button::Yes : Button::No, {}};
    }
};

QtMessageHost& qtHost() {
    static QtMessageHost host;
    return host;
}

MessageHost* currentMessageHost = nullptr;
QString applicationTitleText;
int requestCount = 0;

MessageReply request(const MessageRequest& r) {
    ++requestCount;
    return Messages::host().show(r);
}

MessageReply ask(MessageRequest::Kind kind, const QString& caption, const QString& text,
                 const QString& value = {}, const QString& filters = {}, Button defaultButton = Button::None) {
    MessageRequest r;
    r.kind = kind;
    r.caption = caption;
    r.text = text;
    r.value = value;
    r.filters = filters;
    r.defaultButton = defaultButton;
    return request(r);
}

void withDetail(MessageRequest::Kind kind, const QString& caption, const QString& text, const QString& detail) {
    MessageRequest r;
    r.kind = kind;
    r.caption = caption;
    r.text = text;
    r.detail = detail;
    request(r);
}

} // namespace

void Messages::showMessage(const QString& text) { ask(MessageRequest::Kind::Message, applicationTitleText, text); }

void Messages::information(const QString& text, const QString& caption) {
    ask(MessageRequest::Kind::Information, caption, text);
}

void Messages::warning(const QString& text, const QString& caption) {
    ask(MessageRequest::Kind::Warning, caption, text);
}

void Messages::warning(const QString& text, const QString& caption, const QString& detail) {
    withDetail(MessageRequest::Kind::Warning, caption, text, detail);
}

void Messages::error(const QString& text, const QString& caption) { ask(MessageRequest::Kind::Error, caption, text); }

void Messages::error(const QString& text, const QString& caption, const QString& detail) {
    withDetail(MessageRequest::Kind::Error, caption, text, detail);
}

bool Messages::confirm(const QString& text, const QString& caption, Button defaultButton) {
    return ask(MessageRequest::Kind::Confirmation, caption, text, {}, {}, defaultButton).button == Button::Yes;
}

std::optional<QString> Messages::inputBox(const QString& caption, const QString& prompt, const QString& defaultValue) {
    const MessageReply reply = ask(MessageRequest::Kind::Input, caption, prompt, defaultValue, {}, Button::Ok);
    if (reply.button != Button::Ok)
        return std::nullopt;
    return reply.value;
}

QString Messages::openFileName(const QString& caption, const QString& filters, const QString& start) {
    const MessageReply reply = ask(MessageRequest::Kind::OpenFile, caption, {}, start, filters);
    return reply.button == Button::Ok ? reply.value : QString();
}

QString Messages::saveFileName(const QString& caption, const QString& filters, const QString& start) {
    const MessageReply reply = ask(MessageRequest::Kind::SaveFile, caption, {}, start, filters);
    return reply.button == Button::Ok ? reply.value : QString();
}

QString Messages::applicationTitle() { return applicationTitleText; }
void Messages::setApplicationTitle(const QString& t) { applicationTitleText = t; }

int Messages::requestsSoFar() { return requestCount; }

MessageHost& Messages::host() { return currentMessageHost ? *currentMessageHost : qtHost(); }
void Messages::setHost(MessageHost* host) { currentMessageHost = host; }

} // namespace ui
