#pragma once

#include "platform/ui/Form.h"

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbGrid;
class ProgressGauge;
}
namespace registers { enum class MailSource; }

// The mailing list: the logged user builds a list of addressees from one of the four person
// registers, one by one (a double-click on the register's grid adds, one on the list removes) or,
// for customers and architects, everyone born within some days of a month, and prints it as
// address labels or as a birthday list. The list is the user's rows of X_CARTA; choosing a
// register starts it empty.
class TF_Mdireta1 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Mdireta1(QWidget* owner = nullptr);
    ~TF_Mdireta1() override;

    db::Query& tCarta() const { return *tCarta_; }
    db::Query& source(registers::MailSource source) const;
    ui::DbGrid* sourceGrid(registers::MailSource source) const;
    ui::DbGrid* listGrid() const { return listGrid_; }
    QRadioButton* categoryButton(registers::MailSource source) const;
    QLineEdit* fromDay() const { return fromDay_; }
    QLineEdit* toDay() const { return toDay_; }
    QLineEdit* month() const { return month_; }
    QPushButton* processButton() const { return process_; }
    QRadioButton* labelsButton() const { return labels_; }
    QRadioButton* listButton() const { return list_; }
    QPushButton* printButton() const { return print_; }
    QLabel* countLabel() const { return count_; }
    ui::ProgressGauge* gauge() const { return gauge_; }

    void categoryClick(registers::MailSource source);
    void addFromSource();
    void removeFromList();
    void processClick();
    void printClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool chosen() const;
    void showCount(int count);
    // Opens the list on the user's rows again, after a change was undone.
    void reopenList();

    std::unique_ptr<db::Transaction> IBTransaction1_;
    std::array<std::unique_ptr<db::Query>, 4> sources_;
    std::unique_ptr<db::Query> tCarta_;
    std::array<QRadioButton*, 4> categories_{};
    std::array<ui::DbGrid*, 4> grids_{};
    int chosen_ = -1;
    int handCount_ = 0;

    ui::DbGrid* listGrid_ = nullptr;
    QLineEdit* fromDay_ = nullptr;
    QLineEdit* toDay_ = nullptr;
    QLineEdit* month_ = nullptr;
    QPushButton* process_ = nullptr;
    QRadioButton* labels_ = nullptr;
    QRadioButton* list_ = nullptr;
    QPushButton* print_ = nullptr;
    QLabel* count_ = nullptr;
    ui::ProgressGauge* gauge_ = nullptr;
};
