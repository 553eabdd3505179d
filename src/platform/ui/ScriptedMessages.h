#pragma once

#include "platform/ui/Messages.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ui {

// A message host that answers from a script instead of asking anybody, for tests. Each request
// must match the next expected one (kind and text; a null text matches any); a request nobody
// expected is a failure and is answered No / Cancel, so nothing waits for a user.
class ScriptedMessages : public MessageHost {
public:
    using Kind = MessageRequest::Kind;

    ScriptedMessages& expect(Kind kind, const QString& text, MessageReply reply = {});
    ScriptedMessages& expectMessage(const QString& text = {}) { return expect(Kind::Message, text); }
    ScriptedMessages& expectInformation(const QString& text = {}) { return expect(Kind::Information, text); }
    ScriptedMessages& expectWarning(const QString& text = {}) { return expect(Kind::Warning, text); }
    ScriptedMessages& expectError(const QString& text = {}) { return expect(Kind::Error, text); }
    ScriptedMessages& expectConfirmation(const QString& text, Button answer);
    // nullopt: the box is cancelled.
    ScriptedMessages& expectInput(const QString& prompt, std::optional<QString> answer);
    // An empty file: the dialog is cancelled.
    ScriptedMessages& expectOpenFile(const QString& file);
    ScriptedMessages& expectSaveFile(const QString& file);
    // Runs when the request last expected comes, before it is answered: a look at what the program
    // shows while it asks.
    ScriptedMessages& whenAsked(std::function<void()> look);

    MessageReply show(const MessageRequest& request) override;

    // Every request, in the order it came.
    const QList<MessageRequest>& requests() const { return requests_; }
    // Texts of the requests, for short assertions.
    QStringList texts() const;
    // Expectations nobody asked for yet.
    QStringList pending() const;
    QStringList failures() const { return failures_; }
    // Called at once with each failure (a test framework's failure report); failures are kept too.
    void setFailureHandler(std::function<void(const QString&)> handler) { onFailure_ = std::move(handler); }
    void clear();

    static QString describe(const MessageRequest& request);

private:
    struct Expectation {
        Kind kind;
        QString text;
        MessageReply reply;
        std::function<void()> look;
    };
    void fail(const QString& message);

    QList<Expectation> script_;
    QList<MessageRequest> requests_;
    QStringList failures_;
    std::function<void(const QString&)> onFailure_;
};

} // namespace ui
