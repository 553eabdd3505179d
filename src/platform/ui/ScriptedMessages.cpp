/*
 * Answers message requests from a queue filled beforehand. The expect calls append to it; show()
 * records each request, compares it with the head of the queue, and either consumes that head and
 * gives its reply or reports a failure and gives a refusal. Expectations must be added in the
 * order the requests will come.
 */
#include "platform/ui/ScriptedMessages.h"

namespace ui {

namespace {

QString kindName(MessageRequest::Kind kind) {
    using Kind = MessageRequest::Kind;
    switch (kind) {
    case Kind::Message: return QStringLiteral("message");
    case Kind::Information: return QStringLiteral("information");
    case Kind::Warning: return QStringLiteral("warning");
    case Kind::Error: return QStringLiteral("error");
    case Kind::Confirmation: return QStringLiteral("confirmation");
    case Kind::Input: return QStringLiteral("input box");
    case Kind::OpenFile: return QStringLiteral("open-file dialog");
    case Kind::SaveFile: return QStringLiteral("save-file dialog");
    }
    return {};
}

// What a request nobody expected gets: the answer that changes nothing.
MessageReply refusal(MessageRequest::Kind kind) {
    using Kind = MessageRequest::Kind;
    // Kinds without a case of their own fall to Ok, so a new kind that asks a question needs a
    // case here.
    switch (kind) {
    case Kind::Confirmation: return {Button::No, {}};
    case Kind::Input:
    case Kind::OpenFile:
    case Kind::SaveFile: return {Button::Cancel, {}};
    default: return {Button::Ok, {}};
    }
}

} // namespace

QString ScriptedMessages::describe(const MessageRequest& r) {
    // Both values go in with one arg() call, so a "%2" inside the message text stays as it is.
    return QStringLiteral("%1 \"%2\"").arg(kindName(r.kind), r.text);
}

ScriptedMessages& ScriptedMessages::expect(Kind kind, const QString& text, MessageReply reply) {
    script_.append({kind, text, reply, {}});
    return *this;
}

ScriptedMessages& ScriptedMessages::whenAsked(std::function<void()> look) {
    // Applies to the expectation added last, so it must follow its expect call; with an empty
    // script the look is dropped.
    if (!script_.isEmpty())
        script_.last().look = std::move(look);
    return *this;
}

ScriptedMessages& ScriptedMessages::expectConfirmation(const QString& text, Button answer) {
    return expect(Kind::Confirmation, text, {answer, {}});
}

ScriptedMessages& ScriptedMessages::expectInput(const QString& prompt, std::optional<QString> answer) {
    // An empty string is still an answer given with Ok; only nullopt cancels.
    return expect(Kind::Input, prompt, answer ? MessageReply{Button::Ok, *answer} : MessageReply{Button::Cancel, {}});
}

ScriptedMessages& ScriptedMessages::expectOpenFile(const QString& file) {
    // The null text makes show() compare the kind alone.
    return expect(Kind::OpenFile, {}, {file.isEmpty() ? Button::Cancel : Button::Ok, file});
}

ScriptedMessages& ScriptedMessages::expectSaveFile(const QString& file) {
    return expect(Kind::SaveFile, {}, {file.isEmpty() ? Button::Cancel : Button::Ok, file});
}

MessageReply ScriptedMessages::show(const MessageRequest& request) {
    requests_.append(request);
    if (script_.isEmpty()) {
        // The database's own text, behind an error, tells which statement refused.
        fail(QStringLiteral("unexpected %1").arg(describe(request)) +
             (request.detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(request.detail)));
        return refusal(request.kind);
    }
    const Expectation& next = script_.first();
    // Null and empty differ here: a null text matches any request, while "" matches only a request
    // without text.
    if (next.kind != request.kind || (!next.text.isNull() && next.text != request.text)) {
        MessageRequest wanted;
        wanted.kind = next.kind;
        wanted.text = next.text;
        fail(QStringLiteral("got %1, expected %2").arg(describe(request), describe(wanted)));
        // The expectation stays at the head: if a warning is expected and an error comes, the
        // error fails and a later warning still gets its reply.
        return refusal(request.kind);
    }
    // Copied first, because removeFirst() ends what next refers to. The removal comes before the
    // look runs, so a request made from inside the look meets the following expectation.
    const MessageReply reply = next.reply;
    const std::function<void()> look = next.look;
    script_.removeFirst();
    if (look)
        look();
    return reply;
}

QStringList ScriptedMessages::texts() const {
    QStringList out;
    for (const MessageRequest& r : requests_)
        out << r.text;
    return out;
}

QStringList ScriptedMessages::pending() const {
    QStringList out;
    for (const Expectation& e : script_) {
        MessageRequest r;
        r.kind = e.kind;
        r.text = e.text;
        out << describe(r);
    }
    return out;
}

void ScriptedMessages::clear() {
    script_.clear();
    requests_.clear();
    failures_.clear();
}

void ScriptedMessages::fail(const QString& message) {
    // Kept before the handler runs, so a handler that reads failures() finds this one too.
    failures_ << message;
    if (onFailure_)
        onFailure_(message);
}

} // namespace ui
