#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TRealEdit;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DateEdit;
class DbGrid;
class DbLookupComboBox;
}

// "Pagamento de Mão de Obra": pays an installer what his ledger says he is owed, out of an account
// through the cash posting, or with "Extra Caixa" credits him in the ledger alone. Each confirm is
// one transaction.
class TF_Pginstal : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Pginstal(QWidget* owner = nullptr);
    ~TF_Pginstal() override;

    db::Query& Qy_Terceiros() const { return *installers_; }
    db::Query& Qy_Contas() const { return *contas_; }
    db::Query& Qy_Tabdes() const { return *tabdes_; }
    db::Query& Qy_Comicolo() const { return *ledger_; }
    ui::DbLookupComboBox* CbColocador() const { return installer_; }   // "Colocador"
    ui::DbLookupComboBox* CbConta() const { return account_; }         // "Conta:"
    ui::DbLookupComboBox* CbDespesa() const { return expense_; }       // "Despesa:"
    ui::DbGrid* DBGrid1() const { return grid_; }
    ui::DateEdit* EdData() const { return date_; }                     // "Data:"
    TRealEdit* EdValor() const { return amount_; }                     // "Valor:"
    QLineEdit* EdDoc() const { return document_; }                     // "Doc.:"
    QLineEdit* EdHistorico() const { return history_; }                // "Histórico"
    QCheckBox* CkExtraCaixa() const { return extra_; }                 // "Extra Caixa"
    QPushButton* BtConfirma() const { return confirm_; }

    void installerChosen();
    void extraCaixaClick();
    void BtConfirmaClick();

    void done(int result) override;

protected:
    void firstShow() override;

private:
    void open();
    void reloadLedger();
    void clearForNextEntry();

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> installers_;
    std::unique_ptr<db::Query> contas_;
    std::unique_ptr<db::Query> tabdes_;
    std::unique_ptr<db::Query> ledger_;
    ui::DbLookupComboBox* installer_;
    ui::DbLookupComboBox* account_;
    ui::DbLookupComboBox* expense_;
    ui::DbGrid* grid_;
    ui::DateEdit* date_;
    TRealEdit* amount_;
    QLineEdit* document_;
    QLineEdit* history_;
    QCheckBox* extra_;
    QPushButton* confirm_;
    int chosenInstaller_ = 0;   // the installer the ledger grid shows; 0: none
    double shownBalance_ = 0;   // his balance as proposed, moved by what this window wrote since
};
