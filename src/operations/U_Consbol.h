#pragma once

#include "registers/SearchWindow.h"

// "Consulta de Boletim de Ocorrências": the bulletins by customer or by installer (never an
// order's follow-up notes, which share their table); the bulletin window shows the one it closes on.
class TF_Consbol : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Consbol(QWidget* owner = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
};
