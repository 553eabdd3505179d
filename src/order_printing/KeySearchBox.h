#pragma once

#include "order_printing/PeriodFields.h"

#include <QGroupBox>
#include <QList>

class QRadioButton;

namespace ui {
class Edit;
class MaskEdit;
}

namespace order_printing {

// The "Pesquisar por" box of the order lists: a search by customer name ("Cliente", Edit1), by
// number ("Número", Edit2) or by period ("Data", MaskEdit1 to MaskEdit2). Choosing a kind enables
// only its own boxes and puts the cursor in the first; every box starts disabled.
class KeySearchBox : public QGroupBox {
    Q_OBJECT
public:
    // `labelled` puts "Cliente:" and "Número:" before the two text boxes.
    KeySearchBox(QWidget* parent, bool labelled);

    QRadioButton* radio(int n) const { return radios_.value(n - 1); }   // 1 Cliente, 2 Número, 3 Data
    ui::Edit* edit1() const { return edit1_; }
    ui::Edit* edit2() const { return edit2_; }
    ui::MaskEdit* mask1() const { return mask1_; }
    ui::MaskEdit* mask2() const { return mask2_; }
    // The period typed, or nothing when either box does not hold a whole valid date.
    std::optional<Period> period() const;

signals:
    void nameTyped(const QString& typed);
    void numberTyped(const QString& typed);
    // The "Até" box was left while the period search is chosen.
    void periodLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseKey(int key);

    QList<QRadioButton*> radios_;
    ui::Edit* edit1_ = nullptr;
    ui::Edit* edit2_ = nullptr;
    ui::MaskEdit* mask1_ = nullptr;
    ui::MaskEdit* mask2_ = nullptr;
};

} // namespace order_printing
