#pragma once

#include "accounts_payables/BillSettlement.h"
#include "platform/ui/Form.h"

#include <QMap>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;
class TRealEdit;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbGrid;
class DbLookupComboBox;
class DbNavigator;
class MaskEdit;
class SearchNote;
}

namespace accounts_payables {

// The settlement window of the older payables model and its older twin: list the bills of a
// period or a search, pay one (in part or in full) from an account, pay several marked bills,
// hand received cheques to the supplier, issue an own post-dated cheque, reverse a payment.
// Every payment and reversal is one transaction of its own (BillSettlement), so nothing holds
// the accounts against other workstations while the window is open; the bills and cheques the
// user marks are kept here, not in the shared tables, until the payment hands them on.
class SettlementWindow : public ui::Form {
    Q_OBJECT
public:
    enum class Model {
        Bpagar01,   // "Baixa de Contas a Pagar" of the menu: log lines, "Finalizar", timer, sort
        Bpagar,     // the older one of the entry window's pop-up menu
    };
    SettlementWindow(Model model, QWidget* owner);
    ~SettlementWindow() override;

    db::Query& Qy_Contasp() const { return *contasp_; }
    db::Query& Qy_Conta() const { return *conta_; }
    db::Query& Qy_Cheques() const { return *cheques_; }

    QRadioButton* RadioButton1() const { return open_; }        // "Em Aberto"
    QRadioButton* RadioButton2() const { return settled_; }     // "Baixados"
    QRadioButton* RadioButton3() const { return all_; }         // "Todos"
    QRadioButton* RadioButton4() const { return byPeriod_; }    // "Período de Vencimento"
    QRadioButton* RadioButton5() const { return byDocument_; }  // "Número de Documento"
    QRadioButton* RadioButton6() const { return byHistory_; }   // "Histórico do Documento"
    QRadioButton* RadioButton7() const { return bySupplier_; }  // "Fornecedor"
    ui::MaskEdit* MaskEdit1() const { return from_; }           // "Período:"
    ui::MaskEdit* MaskEdit2() const { return to_; }             // "Até"
    ui::MaskEdit* MaskEdit3() const { return payDate_; }        // "Dt. Pgto:"
    TRealEdit* RealEdit1() const { return amount_; }            // "Vlr. Pgto:"
    ui::DbLookupComboBox* DBLookupComboBox1() const { return account_; }
    QLineEdit* Edit4() const { return chequeNumber_; }          // "N. Ch."
    QLineEdit* Edit1() const { return documentSearch_; }        // "Nº Doc.:"
    QLineEdit* Edit2() const { return textSearch_; }            // "Histórico:" / "Fornecedor"
    QCheckBox* CheckBox3() const { return several_; }           // "Baixar Varios Titulos"
    QCheckBox* CheckBox2() const { return useCheques_; }        // "Usar cheques de terceiros para pagamento"
    TRealEdit* RealEdit3() const { return totalMarked_; }       // "Total a Baixar"
    QPushButton* BitBtn5() const { return payMarked_; }         // "Baixar Vários Títulos (marcados)"
    QPushButton* BitBtn1() const { return confirm_; }           // "Confirma"
    QPushButton* BitBtn10() const { return finish_; }           // "Finalizar"
    QPushButton* BitBtn3() const { return print_; }             // "Imprimir"
    QPushButton* BitBtn7() const { return reverse_; }           // "Estorno"
    QCheckBox* CheckBox1() const { return ownCheque_; }         // "Cheque Pré:"
    QLineEdit* Edit3() const { return ownNumber_; }             // "Nº do Cheque:"
    ui::MaskEdit* MaskEdit4() const { return ownDue_; }         // "Vencimento:"
    TRealEdit* RealEdit2() const { return ownValue_; }          // "Valor:"
    QPushButton* BitBtn4() const { return ownOk_; }             // "OK"
    QLineEdit* Edit5() const { return historyEdit_; }           // "Histórico:" of the history row
    QPushButton* Button1() const { return changeHistory_; }     // "Alterar"
    ui::DbGrid* EvDBGrid3D1() const { return bills_; }
    ui::DbNavigator* DBNavigator1() const { return navigator_; }
    QWidget* chequePanel() const { return chequePanel_; }
    ui::MaskEdit* MaskEdit5() const { return chequesFrom_; }    // "Perido"
    ui::MaskEdit* MaskEdit6() const { return chequesTo_; }      // "Até" of the cheque panel
    TRealEdit* RealEdit4() const { return chequeSum_; }         // "Soma dos Cheques"
    TRealEdit* RealEdit5() const { return chequeDifference_; }  // "Dif.:"
    QPushButton* BitBtn6() const { return closeCheques_; }      // "&Fechar"
    ui::DbGrid* EvDBGrid3D2() const { return chequeGrid_; }
    QWidget* reversalPanel() const { return reversalPanel_; }
    TRealEdit* RealEdit6() const { return reversal_; }          // "Vlr. Estorno:"
    QPushButton* BitBtn8() const { return confirmReversal_; }
    QPushButton* BitBtn9() const { return leaveReversal_; }
    QTimer* Timer1() const { return timer_; }

    // The grid's double clicks and the timer, as the user's actions reach them.
    void EvDBGrid3D1DblClick();
    void EvDBGrid3D2DblClick();
    void EvDBGrid3D1TitleClick(int column);
    void Timer1Timer();

    // The entry window's current bill, which the window lists first when the last search kind
    // chosen in a settlement was not the period (ModoPesquisaBaixa "1").
    void setEntryBill(const QString& hist1, const QString& numd) { entryBill_ = {hist1, numd}; }

    // What this settlement has chosen and not yet handed on.
    bool isBillMarked(int code) const { return markedBills_.contains(code); }
    bool isChequeChosen(int code) const { return chosenCheques_.contains(code); }

protected:
    void firstShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void listBills(const QString& where, const QVariantMap& params, const QString& orderBy = QStringLiteral("PRED"));
    void listPeriod(int state);   // 0 open, 1 settled, 2 all, 3 open after a payment
    void afterListing(bool firstDebit);
    void applyRuleE();
    void search();
    void takeUpBill(bool fromGrid);
    void payOne();
    void toggleSeveral();
    void payMarked();
    void listCheques(bool byPeriod);
    void closeChequePanel();
    void ownChequeTicked();
    void ownChequeOk();
    void confirmReversal();
    void finish();
    void changeHistoryText();
    void printList();
    void resetAfterPayment();
    bool runOperation(const shell::PostingName& name, const QString& lookUp,
                      const std::function<CashPostingResult(db::Transaction&)>& operation);
    // The bill the list stands on, as a user finds it again: for a payment whose answer was lost.
    QString shownBill() const;
    std::optional<QDate> dateOf(const ui::MaskEdit* box) const;
    int currentBill() const;
    double openAmount() const;
    std::optional<double> amountForBill(TRealEdit* box, const QString& zeroText) const;
    QString searchKindHead() const;
    void chequeSums();

    Model model_;
    SettlementStyle style_;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> contasp_;
    std::unique_ptr<db::Query> conta_;
    std::unique_ptr<db::Query> cheques_;

    QRadioButton* open_;
    QRadioButton* settled_;
    QRadioButton* all_;
    QRadioButton* byPeriod_;
    QRadioButton* byDocument_;
    QRadioButton* byHistory_;
    QRadioButton* bySupplier_;
    ui::MaskEdit* from_;
    ui::MaskEdit* to_;
    ui::MaskEdit* payDate_;
    TRealEdit* amount_;
    ui::DbLookupComboBox* account_;
    QLineEdit* chequeNumber_;
    QLineEdit* documentSearch_;
    QLabel* textSearchLabel_;
    QLineEdit* textSearch_;
    ui::SearchNote* note_ = nullptr;
    QCheckBox* several_;
    QCheckBox* useCheques_;
    TRealEdit* totalMarked_;
    QPushButton* payMarked_;
    QPushButton* confirm_;
    QPushButton* finish_;
    QPushButton* print_;
    QPushButton* leave_;
    QPushButton* reverse_;
    QCheckBox* ownCheque_;
    QLineEdit* ownNumber_;
    ui::MaskEdit* ownDue_;
    TRealEdit* ownValue_;
    QPushButton* ownOk_;
    QLineEdit* historyEdit_;
    QPushButton* changeHistory_;
    ui::DbGrid* bills_;
    ui::DbNavigator* navigator_;
    QWidget* chequePanel_;
    ui::MaskEdit* chequesFrom_;
    ui::MaskEdit* chequesTo_;
    TRealEdit* chequeSum_;
    TRealEdit* chequeDifference_;
    QPushButton* closeCheques_;
    ui::DbGrid* chequeGrid_;
    QWidget* reversalPanel_;
    TRealEdit* reversal_;
    QPushButton* confirmReversal_;
    QPushButton* leaveReversal_;
    QTimer* timer_;

    QMap<int, double> markedBills_;           // CONTASP.CODIGO -> DEBIT as shown
    QMap<int, ChosenCheque> chosenCheques_;   // CHEQUES.CODIGO -> the cheque as shown
    std::optional<OwnCheque> pendingOwnCheque_;   // "OK" pressed: goes with the next payment
    std::optional<std::pair<QString, QString>> entryBill_;
};

} // namespace accounts_payables
