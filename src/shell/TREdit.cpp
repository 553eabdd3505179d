/*
 * Shows a floating-point value as formatted text and reads it back from that text, which is the
 * only place the number is kept. SetValue formats and GetValue parses, and Reformat joins the two
 * when the focus leaves. Typed keys and input-method text pass character by character through
 * filtered, and the validator then refuses an edit that leaves too many digits. The digit limits
 * and the smallest width both come from the size pattern, unless a window sets the limits itself.
 */
#include "shell/TREdit.h"

#include "platform/text/Format.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/TextInput.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>

namespace {

const QChar decimalSeparator = u',';
const QChar thousandSeparator = u'.';
const QString currencySymbol = QStringLiteral("R$");

// Builds the pattern from its parts: size "10.2" with fMoney gives "%10.2m". An empty size gives
// "%n", which is what the constructor uses for its first value.
QString formatValue(double value, const QString& formatSize, TRealFormat format) {
    const QChar letter = format == fMoney ? u'm' : format == fFixed ? u'f' : u'n';
    return text::formatNumber(u'%' + formatSize + letter, value);
}

// A lone minus, left while a negative number is being typed, reads as zero. Its replacement "0.00"
// loses the point in StripFormatting and is read as "000".
double parseValue(QString s) {
    if (s == QStringLiteral("-"))
        s = QStringLiteral("0.00");
    return text::strToFloat(TRealEdit::StripFormatting(s));
}

// Focus that comes and goes with the whole window or a popup is no entry into or exit from the
// control: the original raised those events only when the focus moved between controls.
bool movesBetweenControls(const QFocusEvent* event) {
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

// Counts only digits after the first separator, so "1,25 " has two decimals and "125" none.
int decimalsOf(const QString& input) {
    const int separator = input.indexOf(decimalSeparator);
    if (separator < 0)
        return 0;
    return static_cast<int>(std::count_if(input.begin() + separator + 1, input.end(), [](QChar c) { return c.isDigit(); }));
}

// Refuses an edit that leaves more digits before or after the decimal separator than the box takes.
class DigitLimit : public QValidator {
public:
    explicit DigitLimit(TRealEdit* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& input, int&) const override {
        // The default limit of -1 skips this test. The answer is never Intermediate, so an edit is
        // either kept or refused at once.
        if (edit_->MaxDecimals() >= 0 && decimalsOf(input) > edit_->MaxDecimals())
            return Invalid;
        return ui::tooManyDigits(input, edit_->MaxIntegerDigits(), edit_) ? Invalid : Acceptable;
    }

private:
    TRealEdit* edit_;
};

} // namespace

TRealEdit::TRealEdit(QWidget* parent) : QLineEdit(parent) {
    resize(121, 21);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetValue(0);   // before the size is set: "0,00" with no leading blanks
    formatSize_ = QStringLiteral("10.2");
    formatReal_ = fNumber;
    OnExit = [this] { Reformat(); };
    setValidator(new DigitLimit(this));
}

void TRealEdit::SetFormatReal(TRealFormat format) {
    if (format == formatReal_)
        return;
    formatReal_ = format;
    update();
}

void TRealEdit::SetFormatSize(const QString& size) { formatSize_ = size; }

// A limit set by the window wins. Otherwise "10.2" gives 15 - 2 = 13 and "10.4" gives 11; a size
// without a point counts as no decimals, and the minimum of two makes it 13 as well.
int TRealEdit::MaxIntegerDigits() const {
    if (maxIntegerDigits_ > 0)
        return maxIntegerDigits_;
    const int point = formatSize_.indexOf(u'.');
    const int decimals = point < 0 ? 0 : formatSize_.mid(point + 1).toInt();
    return 15 - std::max(decimals, 2);
}

QString TRealEdit::WidestText() const {
    const int point = formatSize_.indexOf(u'.');
    const int decimals = point < 0 ? 0 : formatSize_.mid(point + 1).toInt();
    const int digits = std::min(MaxIntegerDigits(), kShownIntegerDigits);
    QString nines = QString(digits, u'9');
    if (decimals > 0)
        nines += u'.' + QString(decimals, u'9');
    return formatValue(-nines.toDouble(), formatSize_, formatReal_).trimmed();
}

QSize TRealEdit::minimumSizeHint() const {
    QSize size = QLineEdit::minimumSizeHint();
    // As the line edit measures its own text: the text, its margins and the frame of the style.
    const QMargins margins = textMargins();
    QStyleOptionFrame option;
    initStyleOption(&option);
    constexpr int kLineEditMargin = 2;   // the line edit's own space either side of the text
    const int textWidth = fontMetrics().horizontalAdvance(WidestText()) + 2 * kLineEditMargin + margins.left() +
                          margins.right() + 1;   // the cursor
    const QSize needed = style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(textWidth, size.height()), this);
    size.setWidth(std::max(size.width(), needed.width()));
    return size;
}

QSize TRealEdit::sizeHint() const {
    QSize size = QLineEdit::sizeHint();
    size.setWidth(std::max(size.width(), minimumSizeHint().width()));
    return size;
}

double TRealEdit::GetValue() const { return parseValue(text()); }

void TRealEdit::SetValue(double value) { setText(formatValue(value, formatSize_, formatReal_)); }

// Digits beyond the format's decimals are lost here, since the value is read again from the
// shorter text afterwards.
void TRealEdit::Reformat() { SetValue(GetValue()); }

// "R$ 1.512,00" becomes "1512,00". The decimal comma stays for the conversion.
QString TRealEdit::StripFormatting(const QString& text) {
    QString s = text;
    s.remove(u' ');
    s.remove(thousandSeparator);
    const int currency = s.indexOf(currencySymbol);
    if (currency >= 0)
        s.remove(currency, currencySymbol.size());
    return s;
}

// A typed point counts as the decimal comma, so either key works. A second separator is refused,
// and a minus is taken only when the box is empty or its whole text is selected and about to be
// replaced.
QChar TRealEdit::filtered(QChar c) const {
    if (c == thousandSeparator)
        c = decimalSeparator;
    const bool accepted = c == u'\b' || c == u'-' || (c >= u'0' && c <= u'9') || c == decimalSeparator;
    if (!accepted)
        return {};
    if (c == decimalSeparator && text().contains(decimalSeparator))
        return {};
    if (c == u'-' && !text().isEmpty() && selectedText().size() != text().size())
        return {};
    return c;
}

void TRealEdit::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers shortcutModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const QString typed = event->text();
    // Editing and moving keys, and shortcuts such as paste, are not typed characters.
    if (typed.isEmpty() || (event->modifiers() & shortcutModifiers) || event->key() == Qt::Key_Backspace
        || event->key() == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    // Each character is judged against the text the earlier ones have already changed, so "1,2,3"
    // arriving in one event loses its second comma.
    for (const QChar c : typed) {
        const QChar kept = filtered(c);
        if (kept.isNull())
            continue;   // refused, Enter included
        if (typed.size() == 1 && kept == c) {
            QLineEdit::keyPressEvent(event);
        } else {
            // A converted character, or one out of a longer text, needs an event of its own,
            // because the line edit inserts the text the event carries.
            QKeyEvent one(QEvent::KeyPress, kept == decimalSeparator ? Qt::Key_Comma : event->key(),
                          event->modifiers(), QString(kept));
            QLineEdit::keyPressEvent(&one);
        }
    }
}

void TRealEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    if (committed.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The composition goes on without its committed text, which would otherwise enter the box
    // unfiltered. The accepted characters are inserted one by one below.
    QInputMethodEvent preedit(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&preedit);
    for (const QChar c : committed) {
        const QChar kept = filtered(c);
        if (!kept.isNull() && kept != u'\b')
            insert(QString(kept));
    }
    event->accept();
}

void TRealEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!movesBetweenControls(event))
        return;
    // With everything selected, the first key replaces the old value, and filtered accepts a minus
    // as that first key.
    selectAll();
    if (OnEnter)
        ui::runGuarded(OnEnter);
}

void TRealEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    ui::noteExit(this, event->reason());   // before OnExit, which may ask ui::leftBackward
    if (movesBetweenControls(event) && OnExit)
        ui::runGuarded(OnExit);
}

// Goes through the same two functions as SetValue and GetValue: 1234.5 with "10.2" becomes
// "1.234,50" and is read back as 1234.5.
double roundAsEdit(double value, const QString& formatSize, TRealFormat format) {
    return parseValue(formatValue(value, formatSize, format));
}

#include "moc_TREdit.cpp"
