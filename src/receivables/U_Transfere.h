#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TRealEdit;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DateEdit;
class DbGrid;
}

// "Lançamento de Transferências": an amount moved from one of the shop's accounts to another
// through the cash posting. Each transfer is committed when "&Gravar" confirms it, so the two
// accounts are never held against other workstations while the window stays open.
class TF_Transfere : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Transfere(QWidget* owner = nullptr);
    ~TF_Transfere() override;

    db::Query& Qy_Contas() const { return *contas_; }
    QLineEdit* EdDaConta() const { return from_.code; }        // "Da Conta:"
    QLabel* LbDaDescri() const { return from_.description; }
    QLabel* LbDaSaldo() const { return from_.balance; }        // its "Saldo:"
    QToolButton* BtDaConta() const { return from_.pick; }
    QLineEdit* EdParaConta() const { return to_.code; }        // "Para Conta:"
    QLabel* LbParaDescri() const { return to_.description; }
    QLabel* LbParaSaldo() const { return to_.balance; }
    QToolButton* BtParaConta() const { return to_.pick; }
    ui::DbGrid* DBGrid1() const { return grid_; }              // the accounts to pick from
    ui::DateEdit* EdData() const { return date_; }             // "Data"
    QLineEdit* EdHist() const { return history_; }             // "Histórico:"
    QLineEdit* EdDoc() const { return document_; }             // "Doc.:"
    TRealEdit* EdValor() const { return amount_; }             // "Valor:"
    QPushButton* BtIncluir() const { return include_; }
    QPushButton* BtCancelar() const { return cancel_; }
    QPushButton* BtGravar() const { return save_; }
    QPushButton* BtSair() const { return close_; }

    void BtIncluirClick();
    void BtGravarClick();
    void BtCancelarClick();

protected:
    void firstShow() override;

private:
    struct AccountSide {
        QLineEdit* code = nullptr;
        QToolButton* pick = nullptr;
        QLabel* description = nullptr;
        QLabel* balance = nullptr;
    };

    void open();
    void makeSide(AccountSide& side, const QString& objectPrefix);
    void leaveAccount(AccountSide& side);
    void showAccount(AccountSide& side);
    void pickFromGrid();
    void resetEntry();

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> contas_;
    AccountSide from_;
    AccountSide to_;
    AccountSide* picking_ = nullptr;
    ui::DbGrid* grid_;
    ui::DateEdit* date_;
    QLineEdit* history_;
    QLineEdit* document_;
    TRealEdit* amount_;
    QPushButton* include_;
    QPushButton* cancel_;
    QPushButton* save_;
    QPushButton* close_;
};
