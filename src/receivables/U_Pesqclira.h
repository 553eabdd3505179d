#pragma once

#include "receivables/U_Pesclirec.h"

// "Pesquisa de Clientes" of the manual receivables: the receiving window's customer search, which
// a double click on its search box also closes; the customer under its cursor goes to the opener.
class TF_Pesqclira : public TF_Pesclirec {
    Q_OBJECT
public:
    TF_Pesqclira(HandBack handBack, QWidget* owner = nullptr);
};
