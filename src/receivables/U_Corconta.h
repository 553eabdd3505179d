#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QPlainTextEdit;
class QPushButton;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbGrid;
class ProgressGauge;
}

// "Utilitário Para Correção de Saldo das Contas.": every account's balance recomputed from its
// cash-book rows in one transaction committed at the end of the run; the window then tells which
// accounts it changed and by how much.
class TF_Corconta : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Corconta(QWidget* owner = nullptr);
    ~TF_Corconta() override;

    db::Query& Qy_Contas() const { return *contas_; }
    db::Query& Qy_Caixa() const { return *caixa_; }
    ui::DbGrid* DBGrid1() const { return accountsGrid_; }
    ui::DbGrid* DBGrid2() const { return cashGrid_; }
    ui::ProgressGauge* Gauge1() const { return accountsBar_; }   // accounts
    ui::ProgressGauge* Gauge2() const { return rowsBar_; }       // rows of the current account
    QPlainTextEdit* Memo1() const { return report_; }           // what the last run changed
    QPushButton* BitBtn1() const { return process_; }            // "&Processar"
    QPushButton* BitBtn2() const { return close_; }              // "&Sair"

    void BitBtn1Click();

protected:
    void firstShow() override;

private:
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> contas_;
    std::unique_ptr<db::Query> caixa_;
    ui::DbGrid* accountsGrid_;
    ui::DbGrid* cashGrid_;
    ui::ProgressGauge* accountsBar_;
    ui::ProgressGauge* rowsBar_;
    QPlainTextEdit* report_;
    QPushButton* process_;
    QPushButton* close_;
};
