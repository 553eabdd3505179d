/*
 * Reads a money box, rounds its amount and either returns it or tells the refusal and returns
 * nothing.
 */
#include "shell/AmountBox.h"

#include "platform/text/ConversionError.h"
#include "platform/text/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "shell/TREdit.h"

namespace shell {

std::optional<double> amountToWrite(TRealEdit* box, const QString& zeroText, const QString& negativeText) {
    double amount = 0;
    try {
        box->Reformat();   // the amount as the box shows it
        amount = text::roundMoney(box->Value());
    } catch (const text::ConversionError&) {
        amount = 0;   // an empty box holds no money
    }
    // The test follows the rounding, so -0.004 counts as zero, not as negative. A negative amount
    // never meets the zero text.
    const QString refusal = amount < 0 ? negativeText : amount == 0 && !zeroText.isEmpty() ? zeroText : QString();
    if (refusal.isEmpty())
        return amount;
    ui::Messages::showMessage(refusal);
    ui::focusNamedBox(box);
    box->selectAll();
    return std::nullopt;
}

} // namespace shell
