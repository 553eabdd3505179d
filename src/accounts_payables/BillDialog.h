#pragma once

#include "platform/ui/Form.h"

#include <QDate>
#include <QString>

class QGridLayout;
class QLineEdit;

namespace db {
class Query;
}
namespace ui {
class DateEdit;
class DbLookupComboBox;
}

namespace accounts_payables {

// What the settlement and reversal dialogs of the newer model share: the bill as the payables
// window showed it, read once when the dialog is made (the figures the operation is checked
// against), shown in read-only boxes; the account list; a date box that right 134 locks for a
// user who is no administrator.
class BillDialog : public ui::Form {
    Q_OBJECT
public:
    ~BillDialog() override;

    ui::DbLookupComboBox* cmbConta;

protected:
    BillDialog(const QString& objectName, const QString& caption, db::Query& bill, QWidget* owner);

    struct ShownBill {
        int code = 0;
        double debit = 0, credi = 0;
        QString conta, nomfor;
    };
    const ShownBill& shown() const { return shown_; }
    // The bill as a user finds it again in "Contas a Pagar": for a payment whose answer was lost.
    QString shownBill() const;

    QGridLayout* billFields() const { return billFields_; }
    // A read-only box with the field's text as the window shows it.
    QLineEdit* addBillField(const QString& caption, const QString& text, const char* objectName);
    // The fields both dialogs show first: "Código" to "Parcela".
    void addIdentityFields();
    QString fieldText(const char* field) const;
    // The date box of the operation: the date given, locked by right 134 for a non-administrator.
    ui::DateEdit* dateBox(const char* objectName, const QDate& date);
    QString chosenAccount() const;
    void reopenAccounts();

private:
    db::Query& bill_;
    ShownBill shown_;
    QGridLayout* billFields_;
    int fieldCount_ = 0;
};

} // namespace accounts_payables
