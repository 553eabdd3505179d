#pragma once

#include "accounts_payables/StatementFigures.h"
#include "platform/ui/Form.h"

#include <memory>
#include <optional>

class QCheckBox;
class QProgressBar;
class QPushButton;

namespace db {
class Query;
class Statement;
class Transaction;
}
namespace ui {
class DateEdit;
class DbLookupComboBox;
}

// The statement of the cash book over a period, of one account or of every account together
// (the general cash), with its running balance; or the cash flow of the open receivables and
// payables by due date. "&Situação" opens the financial situation of the same period.
class TF_Extcon : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Extcon(QWidget* owner = nullptr);
    ~TF_Extcon() override;

    ui::DateEdit* MaskEdit1() const { return from_; }   // "De"
    ui::DateEdit* MaskEdit2() const { return to_; }     // "Até"
    QCheckBox* CaixaGeral() const { return generalCash_; }
    ui::DbLookupComboBox* DBLookupComboBox1() const { return account_; }
    QCheckBox* ChequePre() const { return cheques_; }
    QCheckBox* FluxoCaixa() const { return cashFlow_; }
    QPushButton* Imprimir() const { return print_; }
    QPushButton* Situacao() const { return situation_; }
    QProgressBar* ProgressBar1() const { return progress_; }
    db::Query& Qy_Contas() const { return *accounts_; }
    db::Query& Qy_Caixa() const { return *rows_; }           // the rows of the last statement
    db::Query& Qy_Fluxo() const { return *flowLines_; }      // the lines of the last cash flow

    // The period typed, or nothing after telling the user what is wrong with it.
    std::optional<accounts_payables::Period> typedPeriod() const;

    void imprimirClick();
    void situacaoClick();

protected:
    void firstShow() override;
    void done(int result) override;

private:
    void printStatement(const accounts_payables::Period& period, const QString& conta,
                        const accounts_payables::Position& position);
    void printCashFlow(const accounts_payables::Period& period, const accounts_payables::Position& position);
    bool accountMovementShown();

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> accounts_;      // the account list
    std::unique_ptr<db::Query> rows_;          // the cash book's rows of the statement
    std::unique_ptr<db::Query> openCheques_;   // post-dated cheques not cleared yet
    std::unique_ptr<db::Query> accountLines_;  // the user's X_RECTEMP rows
    std::unique_ptr<db::Query> flowLines_;     // the user's cash-flow rows
    // The cash book's totals, kept prepared from one statement to the next, of one account or of
    // the general cash as totalsOfOneAccount_ says.
    std::unique_ptr<db::Statement> totals_;
    bool totalsOfOneAccount_ = false;
    ui::DateEdit* from_ = nullptr;
    ui::DateEdit* to_ = nullptr;
    QCheckBox* generalCash_ = nullptr;
    ui::DbLookupComboBox* account_ = nullptr;
    QCheckBox* cheques_ = nullptr;
    QCheckBox* cashFlow_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* situation_ = nullptr;
    QProgressBar* progress_ = nullptr;
    bool situationAllowed_ = false;   // position 87, as it stood when the window opened
};

namespace accounts_payables {
inline const QString kChooseAccount = QStringLiteral("Escolha a conta do extrato, ou marque Caixa Geral.");
inline const QString kInvalidPeriod = QStringLiteral("Período inválido: informe as duas datas como dd/mm/aaaa.");
} // namespace accounts_payables
