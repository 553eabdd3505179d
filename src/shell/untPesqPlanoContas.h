#pragma once

#include "shell/LookupForm.h"

#include <QString>

#include <optional>

// "Pesquisa de Plano de Contas": the expense-account lookup of the payables windows, opened by
// TDM::PesquisaPlanoContas. Lists the accounts whose description matches the text typed (as typed:
// the match is case-sensitive); the choice is the account's chart code (PLCON) and description.
class TfrmPesqPlanoContas : public shell::LookupForm {
    Q_OBJECT
public:
    struct Choice {
        QString plcon;
        QString descri;
    };

    explicit TfrmPesqPlanoContas(db::Transaction& transaction, QWidget* parent = nullptr);

    // Set when the user chose (an empty list chooses two empty texts); empty when the window was
    // closed without a choice.
    const std::optional<Choice>& choice() const { return choice_; }

    ui::Edit* const edtDescricao;
    db::Query* const qrPlanoContas;

protected:
    void search() override;
    void choose() override;

private:
    std::optional<Choice> choice_;
};
