#pragma once

#include "platform/report/PrintForm.h"

class TF_Situacao;

namespace db {
class Transaction;
}

// The financial situation on paper: every figure of the window as the window shows it, the
// results in the window's colours. A4, portrait.
class TF_Situacao1 : public report::PrintForm {
public:
    TF_Situacao1(const TF_Situacao& window, db::Transaction& transaction);
    ~TF_Situacao1() override;
};
