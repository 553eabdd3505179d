#pragma once

#include "registers/PersonLists.h"
#include "registers/RegisterFrame.h"
#include "registers/SearchWindow.h"

// The register of the outside installers (TERCERIZADO): a new one takes its code from the
// generator when it is saved. A delete leaves the installer's ledger rows as they are: they keep
// his code and name.
class TF_Terceiros : public registers::RegisterFrame {
    Q_OBJECT
public:
    explicit TF_Terceiros(QWidget* owner = nullptr);

protected:
    QWidget* firstField() const override;
    std::unique_ptr<registers::SearchWindow> createSearchWindow() override;
};

// The installer search of the register, by any part of the name.
class TF_Pesqterc : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pesqterc(QWidget* owner = nullptr);
};

// The installers' address list, in code or in name order.
class TF_Relter : public registers::PersonListWindow {
    Q_OBJECT
public:
    explicit TF_Relter(QWidget* owner = nullptr);
};
