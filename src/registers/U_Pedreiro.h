#pragma once

#include "registers/RegisterFrame.h"
#include "registers/SearchWindow.h"

// The masons and master builders who work on the customers' sites. The code of a new one comes
// from the PEDREIRO counter; the entry date is the day of the inclusion and cannot be typed.
class TF_Pedreiro : public registers::RegisterFrame {
    Q_OBJECT
public:
    explicit TF_Pedreiro(QWidget* owner = nullptr);

protected:
    QWidget* firstField() const override;
    void included() override;
    std::unique_ptr<registers::SearchWindow> createSearchWindow() override;
};

// The mason search, by any part of the name.
class TF_Pesqped : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pesqped(QWidget* owner = nullptr);
};
