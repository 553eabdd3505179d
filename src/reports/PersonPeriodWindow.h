#pragma once

#include "platform/ui/Form.h"
#include "reports/PeriodReport.h"
#include "reports/PersonLookup.h"

#include <functional>
#include <memory>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace db {
class Query;
class Transaction;
}

namespace ui { class MaskEdit; }

namespace reports {

// What sets one window of a person's period apart.
struct PersonPeriodProfile {
    const char* objectName = "";
    QString caption;
    QString personLabel;      // "Vendedor:"
    PersonLookupProfile person;
    bool startToday = false;  // the start date starts with today too (else empty)
};

// The window of one person's figures over a period: the seller and architect statements and the
// production by measurer. The period in two date boxes, the person's code looked up when the user
// leaves it (or chosen in the search, which writes the code and name back), "&Imprimir", enabled
// by a person accepted and disabled by each print, and "&Sair". The dates are checked before
// anything runs and go into the statements as bound values.
class PersonPeriodWindow : public ui::Form {
    Q_OBJECT
public:
    ~PersonPeriodWindow() override;

    ui::MaskEdit* MaskEdit1() const { return from_; }      // "Período:"
    ui::MaskEdit* MaskEdit2() const { return to_; }        // "Até"
    QLineEdit* Edit1() const;                              // the person's code
    QToolButton* SpeedButton1() const;
    QLabel* Label3() const;                                // the person's name
    QPushButton* BitBtn1() const { return print_; }        // "&Imprimir"
    QPushButton* BitBtn2() const { return leave_; }        // "&Sair"

    // The code and name of the person accepted.
    const QString& person() const;
    QString personName() const;

    void BitBtn1Click();

protected:
    PersonPeriodWindow(PersonPeriodProfile profile, QWidget* owner);

    db::Transaction& transaction() const { return *transaction_; }
    QGridLayout* grid() const { return grid_; }
    // The run of "&Imprimir" over the period typed; the person is accepted unless the window says
    // it needs none (needsPerson()).
    virtual void print(const Period& period) = 0;
    virtual bool needsPerson() const { return true; }
    // The period, after telling the user when it is no period; the start date is asked only when
    // `withStart`.
    std::optional<Period> typedPeriod(bool withStart) const;
    void done(int result) override;
    virtual void closeData() {}

private:
    PersonPeriodProfile profile_;
    std::unique_ptr<db::Transaction> transaction_;
    ui::MaskEdit* from_;
    ui::MaskEdit* to_;
    PersonLookup* lookup_;
    QPushButton* print_;
    QPushButton* leave_;
    QGridLayout* grid_;
};

} // namespace reports
