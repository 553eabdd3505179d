#pragma once

#include "platform/ui/Form.h"

#include <QList>

namespace registers {
class PictureBox;
}

// Pictures of the shop's catalogues, one shown at a time as its category is chosen.
class TF_Catalogo : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Catalogo(QWidget* owner = nullptr);

    static constexpr int kPictures = 5;
    QWidget* categoryButton(int n) const;      // 1 "Silestones" ... 5 "Tipos de Acabamentos"
    registers::PictureBox* picture(int n) const;

private:
    void showOnly(int n);

    QList<QWidget*> buttons_;
    QList<registers::PictureBox*> pictures_;
};
