#pragma once

// The edit control for amounts, percentages, measures and quantities: a number shown by a
// width-and-decimals pattern, typed as digits, one decimal separator and a leading minus, and
// handed to the windows as a floating-point Value.

#include <QLineEdit>
#include <QString>

#include <functional>

enum TRealFormat { fNumber, fMoney, fFixed };

class TRealEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TRealEdit(QWidget* parent = nullptr);

    TRealFormat FormatReal() const { return formatReal_; }
    // The style shows at the next SetValue.
    void SetFormatReal(TRealFormat format);
    // Width and decimals, "10.2"; shows at the next SetValue.
    QString FormatSize() const { return formatSize_; }
    void SetFormatSize(const QString& size);
    // The most digits typing or pasting may leave before the decimal separator: what the column
    // the box is written to holds. Unless a window sets it, 15 less the format's decimals (at
    // least two): an amount of a double precision column, 13 digits and its cents.
    int MaxIntegerDigits() const;
    void SetMaxIntegerDigits(int digits) { maxIntegerDigits_ = digits; }
    // The most digits typing or pasting may leave after the decimal separator: what the column the
    // box is written to keeps, so that the number typed is the number stored. Unless a window sets
    // it, any number.
    int MaxDecimals() const { return maxDecimals_; }
    void SetMaxDecimals(int decimals) { maxDecimals_ = decimals; }

    // The number the text holds, read on every call. An empty text or one that is no number
    // throws text::ConversionError; "-" alone reads 0.
    double GetValue() const;
    double Value() const { return GetValue(); }
    void SetValue(double value);
    // SetValue(GetValue()): the text shown again in the control's format.
    void Reformat();

    // Removes every blank and thousand separator and the first currency symbol.
    static QString StripFormatting(const QString& text);

    // No layout makes the box narrower than the widest value it is made for, shown in its format
    // with its thousand separators and a minus sign: a total of 1.512,00 is never cut to "2,00".
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // The widest text the box is made for: its integer digits (no more than kShownIntegerDigits)
    // and its decimals, "-9.999.999,99" for an amount.
    QString WidestText() const;
    static constexpr int kShownIntegerDigits = 7;

    // The window's handlers for entering and leaving the control, run through the window's error
    // display. OnExit starts as Reformat; a window that sets its own replaces it.
    std::function<void()> OnEnter;
    std::function<void()> OnExit;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The typed character after the control's rules; a null character when refused.
    QChar filtered(QChar typed) const;

    TRealFormat formatReal_ = fNumber;
    QString formatSize_;
    int maxIntegerDigits_ = 0;   // 0: by the format
    int maxDecimals_ = -1;       // -1: any
};

// The value a TRealEdit of that format gives back after being set to value: the arithmetic of
// the windows that pass intermediate results through such a control, without a control.
double roundAsEdit(double value, const QString& formatSize, TRealFormat format = fNumber);
