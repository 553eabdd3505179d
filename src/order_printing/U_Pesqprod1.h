#pragma once

#include "registers/SearchWindow.h"

class QButtonGroup;

// The small product search of the order item exchange: products by code, description or brand,
// optionally of one line. Closing hands over the code and description of the row it stands on.
class TF_Pesqprod1 : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pesqprod1(QWidget* owner = nullptr);

    QButtonGroup* modes() const { return modes_; }   // 1 code, 2 description, 3 brand
    QButtonGroup* lines() const { return lines_; }   // lines '1' to '3'

protected:
    QStringList listLines() const override;
    QStringList filterLines() const override;

private:
    QString lineCondition() const;

    QButtonGroup* modes_;
    QButtonGroup* lines_;
};
