#pragma once

#include <QString>

#include <stdexcept>

namespace orders_products {

// A document the rules will not accept, with the words the user reads. Thrown before anything is
// written, so the caller only has to show the text and let the user correct the document.
class OrderRefusal : public std::runtime_error {
public:
    // What the window does after showing the text: most refusals leave the document as it is; an
    // incomplete customer register sends the window back to browsing; an incomplete work address
    // opens the work-address panel; a discount above the limit, unreleased, opens the supervisor's
    // panel of the discount; a missing delivery deadline or payment kind puts the focus on the box
    // the text names.
    enum class Kind { Document, IncompleteCustomer, WorkAddress, DiscountLimit, DeliveryTerm, PaymentKind };

    explicit OrderRefusal(const QString& text, Kind kind = Kind::Document)
        : std::runtime_error(text.toStdString()), text_(text), kind_(kind) {}
    const QString& text() const { return text_; }
    Kind kind() const { return kind_; }

private:
    QString text_;
    Kind kind_;
};

} // namespace orders_products
