#pragma once

#include "shell/LookupForm.h"

#include <QString>

#include <optional>

// "Pesquisa de Fornecedor": the supplier lookup of the payables windows, opened by
// TDM::PesquisaFornecedor. Lists the suppliers whose legal or trade name matches the text typed
// (as typed: the match is case-sensitive); the choice is the row's code and legal name.
class TfrmPesqFornecedor : public shell::LookupForm {
    Q_OBJECT
public:
    struct Choice {
        int codigo = 0;
        QString razao;
    };

    explicit TfrmPesqFornecedor(db::Transaction& transaction, QWidget* parent = nullptr);

    // Set when the user chose (an empty list chooses code 0 and an empty name); empty when the
    // window was closed without a choice.
    const std::optional<Choice>& choice() const { return choice_; }

    ui::Edit* const edtNomeFornecedor;
    db::Query* const qrFornecedor;

protected:
    void search() override;
    void choose() override;

private:
    std::optional<Choice> choice_;
};
