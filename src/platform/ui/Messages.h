#pragma once

#include <QString>

#include <optional>

namespace ui {

enum class Button { None, Ok, Yes, No, Cancel };

// One request to the user: a message box, a question, an input box or a file dialog.
struct MessageRequest {
    enum class Kind { Message, Information, Warning, Error, Confirmation, Input, OpenFile, SaveFile };
    Kind kind = Kind::Message;
    QString caption;
    QString text;      // the message, the question or the input box's prompt
    QString value;     // the input box's default; the file dialog's starting folder or file
    QString filters;   // file dialogs: "Imagens JPEG (*.jpg *.jpeg);;Todos (*)"
    QString detail;    // for support, behind the message (the database's own text)
    Button defaultButton = Button::None;
};

struct MessageReply {
    Button button = Button::Ok;
    QString value;     // the text typed, or the file chosen
};

// Whoever answers the requests: Qt dialogs in the program, a script in the tests.
class MessageHost {
public:
    virtual ~MessageHost() = default;
    virtual MessageReply show(const MessageRequest& request) = 0;
};

// Every message box, question, input box and file dialog of the system goes through here.
class Messages {
public:
    // A plain message; its caption is the application's title.
    static void showMessage(const QString& text);
    static void information(const QString& text, const QString& caption = {});
    static void warning(const QString& text, const QString& caption = QStringLiteral("Atenção"));
    // A warning whose detail (the database's own text) is kept for support behind the message.
    static void warning(const QString& text, const QString& caption, const QString& detail);
    static void error(const QString& text, const QString& caption = {});
    // An error whose detail (the database's own text) is kept for support behind the message.
    static void error(const QString& text, const QString& caption, const QString& detail);
    // A Yes/No question; true when answered Yes.
    static bool confirm(const QString& text, const QString& caption = QStringLiteral("Confirmação"),
                        Button defaultButton = Button::Yes);
    // A Yes/No question that undoes what the same command wrote before (a toggle pressed again on
    // the same row): No is its default, so a second press answered by Enter undoes nothing.
    static bool confirmUndoing(const QString& text, const QString& caption = QStringLiteral("Confirmação")) {
        return confirm(text, caption, Button::No);
    }
    // The text typed, or nothing when the box was cancelled.
    static std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                           const QString& defaultValue = {});
    // The file chosen, empty when the dialog was cancelled.
    static QString openFileName(const QString& caption, const QString& filters, const QString& start = {});
    static QString saveFileName(const QString& caption, const QString& filters, const QString& start = {});

    // Caption of the plain messages; the program sets it empty.
    static QString applicationTitle();
    static void setApplicationTitle(const QString& title);

    // How many requests have been made so far: a caller tells whether something it ran asked the
    // user anything.
    static int requestsSoFar();

    static MessageHost& host();
    // Replaces the host (tests); nullptr restores the Qt dialogs. The caller keeps ownership.
    static void setHost(MessageHost* host);
};

} // namespace ui
