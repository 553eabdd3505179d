#pragma once

#include "registers/SearchWindow.h"

#include <QByteArray>

class QPushButton;
class QRadioButton;

namespace registers { class PictureBox; }

// The finishing-profile search of the measurement agenda: the service products (line '3') by code
// or description, with the picture of the one the list stands on. The agenda takes the code,
// description and picture of the one it closes on.
class TF_Perfil : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Perfil(QWidget* owner = nullptr);

    QRadioButton* RadioButton1() const { return byCode_; }          // "Por Codigo"
    QRadioButton* RadioButton2() const { return byDescription_; }   // "Por Descrição"
    registers::PictureBox* Image1() const { return picture_; }
    QPushButton* BitBtn1() const { return leave_; }                  // "&Sair"

    // The picture shown when the window closed (empty bytes when none).
    const QByteArray& chosenPicture() const { return chosenPicture_; }

    void done(int result) override;

protected:
    QStringList filterLines() const override;

private:
    void showPicture();

    QRadioButton* byCode_;
    QRadioButton* byDescription_;
    registers::PictureBox* picture_;
    QPushButton* leave_;
    QByteArray shown_;
    QByteArray chosenPicture_;
};
