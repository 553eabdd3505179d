#pragma once

#include "platform/ui/Form.h"
#include "receivables/InstalmentChanges.h"
#include "receivables/InstalmentLists.h"
#include "receivables/ReceiptAmounts.h"
#include "receivables/ReceiptPosting.h"

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TRealEdit;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DateEdit;
class DbGrid;
class DbLookupComboBox;
class SearchNote;
}

namespace receivables {
struct ReceiptEntry;
}

// "Recebimento de Contas": the instalments of a customer or an order found and received, with the
// interest for late payment proposed; receipts reversed; the cheques taken for an instalment; the
// instalment's payment form, bank account, due date, amount and comment changed. The operations
// that write (receivables/ReceiptPosting.h, InstalmentChanges.h) each commit on their own and
// refuse when the instalment changed at another workstation since the list was read.
class TF_Recebimento : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Recebimento(QWidget* owner = nullptr);
    ~TF_Recebimento() override;

    // The listed instalments; the current row is the current instalment.
    db::Query& Qy_Contasr() const { return *contasr_; }
    // The current instalment's customer (read when a boleto or duplicata is printed).
    db::Query& Qy_Clientes() const { return *clientes_; }
    // The current instalment as listed; nullopt when the list is empty.
    std::optional<receivables::Instalment> currentInstalment() const;

    QLineEdit* Edit1() const { return cliente_; }                       // "Cliente"; the customer code after its search
    QLabel* Label2() const { return customerName_; }                    // the customer's name, after its search
    ui::DbLookupComboBox* DBLookupComboBox1() const { return account_; } // "Conta:"
    QToolButton* SpeedButton7() const { return accountOk_; }            // "OK" beside the account
    QLineEdit* Edit2() const { return order_; }                         // "Nº Pedido"
    QRadioButton* RadioButton1() const { return all_; }                 // "Todas"
    QRadioButton* RadioButton2() const { return open_; }                // "Abertas"
    QRadioButton* RadioButton3() const { return received_; }            // "Recebidas"
    QComboBox* ComboBox1() const { return paymentForm_; }               // payment forms by description
    QToolButton* SpeedButton6() const { return paymentFormOk_; }        // "OK" beside the payment form
    QLabel* Label15() const { return printed_; }                        // "Impresso"
    ui::DbGrid* EvDBGrid3D2() const { return grid_; }
    ui::DateEdit* MaskEdit1() const { return date_; }                   // "Data:"
    TRealEdit* RealEdit1() const { return valor_; }                     // "Valor:"
    TRealEdit* RealEdit2() const { return juros_; }                     // "Juros"
    TRealEdit* RealEdit3() const { return valorBaixa_; }                // "Vl. Baixa:"
    TRealEdit* RealEdit4() const { return indice_; }                    // "Índice:"
    TRealEdit* RealEdit5() const { return multa_; }                     // "Multa:" (hidden)
    TRealEdit* RealEdit6() const { return tarifa_; }                    // "Tarifa" (hidden)
    TRealEdit* RealEdit7() const { return desconto_; }                  // "Desconto"
    TRealEdit* RealEdit8() const { return valorTotal_; }                // "Valor Total"
    QLabel* Label8() const { return total_; }                           // "Total:"
    QLabel* Label24() const { return saldo_; }                          // "Saldo:"
    QPlainTextEdit* Memo2() const { return comment_; }
    QPushButton* BitBtn1() const { return baixar_; }                    // "&Baixar"
    QPushButton* BitBtn2() const { return cheques_; }                   // "Cheques"
    QPushButton* BitBtn3() const { return estorno_; }                   // "Estorno"
    QPushButton* BitBtn4() const { return saveComment_; }               // "Gravar Comentário"
    QPushButton* BitBtn5() const { return close_; }                     // "&Sair"
    QToolButton* SpeedButton1() const { return customerSearch_; }       // "?" (hidden)
    QPushButton* BitBtn6() const { return receipt_; }                   // "RECIBO" (hidden)
    QPushButton* BitBtn7() const { return alterFees_; }                 // "&Alterar" the fine, fee and discount (hidden)
    QPushButton* BitBtn8() const { return confirmFees_; }               // "&Confirmar" (hidden)
    QPushButton* BitBtn9() const { return cancelFees_; }                // "&Cancelar" (hidden)
    // The programmed instalment's panel (hidden): "Valor:", "Vencimento:", "&Confirma".
    QGroupBox* Panel1() const { return programPanel_; }
    TRealEdit* RealEdit9() const { return programValue_; }
    ui::DateEdit* MaskEdit2() const { return programDue_; }
    QPushButton* BitBtn10() const { return programConfirm_; }
    // "Alterar Dados": "Vencimento:", "Valor", "Forma Pgto:", "&Confirma", "X".
    QGroupBox* Panel2() const { return dataPanel_; }
    ui::DateEdit* MaskEdit3() const { return dataDue_; }
    TRealEdit* RealEdit10() const { return dataValue_; }
    QComboBox* ComboBox2() const { return dataForm_; }
    QPushButton* BitBtn11() const { return dataConfirm_; }
    QPushButton* BitBtn12() const { return dataClose_; }
    // The grid's pop-up menu: "Imprimir Boleto", "Imprimir Duplicata" (both hidden), "Programar
    // Recebimento", "Alterar Dados".
    QMenu* PopupMenu1() const { return popup_; }
    QAction* ImprimirBoleto() const { return printBoleto_; }
    QAction* ImprimirDuplicata() const { return printDuplicata_; }
    QAction* ProgramarRecebimento() const { return programReceipt_; }
    QAction* AlterarDados() const { return alterData_; }

    // The print forms of a boleto and a duplicata, shown once the instalment is marked printed.
    using DocumentPrint = std::function<void(TF_Recebimento& window, receivables::PrintedDocument document)>;
    static void setDocumentPrint(DocumentPrint print);

    // The handlers, as the controls run them.
    void BitBtn1Click();        // "&Baixar": a receipt, or the reversal of a settled instalment
    void BitBtn2Click();        // "Cheques"
    void BitBtn3Click();        // "Estorno"
    void BitBtn4Click();        // "Gravar Comentário"
    void SpeedButton6Click();   // the payment form
    void SpeedButton7Click();   // the bank account
    void SpeedButton1Click();   // the customer search
    void BitBtn6Click();        // the receipt window
    void BitBtn10Click();       // the programmed instalment
    void AlterarDadosClick();
    void BitBtn11Click();       // "Alterar Dados" confirmed
    void ImprimirClick(receivables::PrintedDocument document);

protected:
    void firstShow() override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectHandlers();

    // Searches and lists
    void showList(const receivables::InstalmentList& list);
    void nameSearch();                                   // each change of "Cliente"
    void filterClick(receivables::ListFilter filter);    // "Todas", "Abertas", "Recebidas"
    void titleClick(int column);
    void leaveCliente();
    void orderSearch();                                  // leaving "Nº Pedido"
    void customerChosen();                               // back from the customer search
    void listLoad(receivables::AmountEvent variant);
    void showTotals();
    receivables::ListFilter filter() const;

    // The current instalment
    void rowSelected();
    // Every box filled from the current instalment as that event fills them, or emptied when the
    // list has none: the boxes never show an instalment other than the one selected.
    void showCurrent(receivables::AmountEvent event);
    void showPaymentForm(const QString& code);
    void positionPaymentFormOnOrder();
    void showAmounts(const receivables::ReceiptBoxes& boxes);
    receivables::ReceiptBoxes shownAmounts() const;
    void recompute(receivables::AmountEvent event);
    QDate receiptDate() const;
    void followAccount();
    QString chosenPaymentForm() const;
    QString chosenAccount() const;

    // Operations
    receivables::ReceiptEntry entry() const;
    // Runs an operation and tells its refusal or failure; true when it was written.
    bool write(const std::function<void()>& operation);
    // A change of the current instalment that moves no money, the list read again after it; true
    // when it was written.
    bool changeCurrent(const std::function<void(receivables::InstalmentChanges&, const receivables::Instalment&)>& change);
    void refreshList();
    // After a receipt or reversal: the list read again and "Data:" emptied.
    void afterPosting(const receivables::ReceiptResult& done);
    // "Data:" emptied after every receipt and reversal.
    void emptyDateAfterPosting();
    void setFeeBoxesEnabled(bool enabled);
    void confirmFees();

    std::unique_ptr<db::Transaction> transaction_;   // tsRcbto: the lists' reading
    std::unique_ptr<db::Query> contasr_;
    std::unique_ptr<db::Query> clientes_;
    std::unique_ptr<db::Query> contas_;
    receivables::InterestRule interest_;
    receivables::InstalmentList list_;
    bool listing_ = false;           // "Cliente" written by the customer search: no name search

    QLineEdit* cliente_;
    ui::SearchNote* note_ = nullptr;
    QToolButton* customerSearch_;
    QLabel* customerName_;
    ui::DbLookupComboBox* account_;
    QLabel* accountName_;
    QToolButton* accountOk_;
    QLineEdit* order_;
    QRadioButton* all_;
    QRadioButton* open_;
    QRadioButton* received_;
    QComboBox* paymentForm_;
    QToolButton* paymentFormOk_;
    QLabel* printed_;
    ui::DbGrid* grid_;
    ui::DateEdit* date_;
    TRealEdit* valor_;
    TRealEdit* indice_;
    TRealEdit* juros_;
    TRealEdit* multa_;
    TRealEdit* tarifa_;
    TRealEdit* desconto_;
    TRealEdit* valorBaixa_;
    TRealEdit* valorTotal_;
    QLabel* total_;
    QLabel* saldo_;
    QPlainTextEdit* comment_;
    QPushButton* baixar_;
    QPushButton* cheques_;
    QPushButton* estorno_;
    QPushButton* saveComment_;
    QPushButton* close_;
    QPushButton* receipt_;
    QPushButton* alterFees_;
    QPushButton* confirmFees_;
    QPushButton* cancelFees_;
    QGroupBox* programPanel_;
    TRealEdit* programValue_;
    ui::DateEdit* programDue_;
    QPushButton* programConfirm_;
    QGroupBox* dataPanel_;
    ui::DateEdit* dataDue_;
    TRealEdit* dataValue_;
    QComboBox* dataForm_;
    QPushButton* dataConfirm_;
    QPushButton* dataClose_;
    QMenu* popup_;
    QAction* printBoleto_;
    QAction* printDuplicata_;
    QAction* programReceipt_;
    QAction* alterData_;
};
