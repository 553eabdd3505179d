#pragma once

#include "platform/ui/Form.h"
#include "receivables/ReceivablesReport.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbGrid;
class MaskEdit;
class ProgressGauge;
class SearchNote;
}

// "Relatório de Contas a Receber e Recebidas": the position of the receivables with interest, and
// the instalments of a period chosen by a date, a condition and a customer or a payment form,
// printed in full, compact, for one seller or totalled per customer, and saved as a spreadsheet.
class TF_Ctarec : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Ctarec(QWidget* owner = nullptr);
    ~TF_Ctarec() override;

    ui::MaskEdit* MaskEdit1() const { return from_; }             // "De:"
    ui::MaskEdit* MaskEdit2() const { return to_; }               // "Até"
    QRadioButton* RadioButton1() const { return byDue_; }         // "Vencimento"
    QRadioButton* RadioButton2() const { return byEntry_; }       // "Lançamento"
    QRadioButton* RadioButton3() const { return byPayment_; }     // "Pagamento"
    QRadioButton* RadioButton4() const { return open_; }          // "A Receber (Total/Parcial)"
    QRadioButton* RadioButton5() const { return settled_; }       // "Liquidadas"
    QRadioButton* RadioButton6() const { return all_; }           // "Todas"
    QRadioButton* RadioButton7() const { return received_; }      // "Recebidas"
    QRadioButton* RadioButton8() const { return sortDue_; }       // "Data de Vencimento"
    QRadioButton* RadioButton9() const { return sortEntry_; }     // "Data de Lançamento"
    QCheckBox* CheckBox1() const { return byCustomer_; }          // "Por Cliente"
    QLineEdit* Edit1() const { return customerName_; }
    ui::DbGrid* DBGrid1() const { return customerGrid_; }
    QCheckBox* CheckBox2() const { return byForm_; }              // "Por Forma de Pagamento"
    ui::DbGrid* DBGrid2() const { return formGrid_; }
    QCheckBox* CheckBox3() const { return bySeller_; }            // "Por Vendedor"
    ui::DbGrid* DBGrid3() const { return sellerGrid_; }
    QCheckBox* CheckBox4() const { return perCustomer_; }         // "Totalizado por Cliente (somente a receber)"
    QCheckBox* CheckBox5() const { return compact_; }             // "Compacto"
    QPushButton* BitBtn1() const { return process_; }             // "Processar"
    QPushButton* cmdImprimir() const { return print_; }           // "&Imprimir"
    QPushButton* BitBtn3() const { return export_; }              // "Gerar Arquivo Excel"
    QPushButton* BitBtn2() const { return leave_; }               // "&Sair"
    ui::ProgressGauge* ProgressBar1() const { return progress_; }
    // The eight figures, "Por Período" then "Geral", in the order of the panel.
    QLabel* figure(int index) const { return figures_.at(static_cast<size_t>(index)); }
    ui::ProgressGauge* figureGauge(int index) const { return gauges_.at(static_cast<size_t>(index)); }

    db::Query& Qy_Clientes() const { return *customers_; }
    db::Query& Qy_Vendedor() const { return *sellers_; }
    db::Query& Qy_Tabdesh() const { return *forms_; }
    // The instalments of the last run, read by the printouts.
    db::Query& Qy_Contasr() const { return *selection_; }
    db::Query& Qy_Movdesp1() const { return *formTotals_; }
    db::Query& Qy_Relctar() const { return *reportRows_; }
    // The spreadsheet last written.
    const QString& lastExport() const { return lastExport_; }

    // What the printouts print of the window's choices.
    QString printTitle() const;
    QString fromText() const;
    QString toText() const;

    // The main run up to its printout: the special customers marked, the selection read and the
    // user's work rows written; false when it stopped (the user was told why).
    bool runMain();

    void BitBtn1Click();
    void cmdImprimirClick();
    void BitBtn4Click();   // the seller's instalments
    void Button1Click();   // the totals per customer
    void BitBtn3Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void RadioButton3Click();
    void Edit1Change();

protected:
    void firstShow() override;
    void done(int result) override;

private:
    receivables::ReceivablesFilter filter(const reports::Period& period) const;
    std::optional<reports::Period> period() const;
    // Marks the special customers, opens the selection and writes the user's work rows; false when
    // it stopped (the user was told why).
    bool runInstalments(const reports::Period& period, const std::optional<QString>& seller);
    void mainRun();
    void enablePeriodConditions(bool enable);
    void resetFigures();

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> customers_;
    std::unique_ptr<db::Query> sellers_;
    std::unique_ptr<db::Query> forms_;
    std::unique_ptr<db::Query> selection_;
    std::unique_ptr<db::Query> formTotals_;
    std::unique_ptr<db::Query> reportRows_;
    double dailyRate_ = 0;
    std::optional<QString> typedName_;
    bool rowsByCustomer_ = false;
    QString lastExport_;

    ui::MaskEdit* from_;
    ui::MaskEdit* to_;
    QRadioButton* byDue_;
    QRadioButton* byEntry_;
    QRadioButton* byPayment_;
    QRadioButton* open_;
    QRadioButton* settled_;
    QRadioButton* all_;
    QRadioButton* received_;
    QRadioButton* sortDue_;
    QRadioButton* sortEntry_;
    QCheckBox* byCustomer_;
    QLineEdit* customerName_;
    ui::SearchNote* note_ = nullptr;
    ui::DbGrid* customerGrid_;
    QCheckBox* byForm_;
    ui::DbGrid* formGrid_;
    QCheckBox* bySeller_;
    ui::DbGrid* sellerGrid_;
    QCheckBox* perCustomer_;
    QCheckBox* compact_;
    QPushButton* process_;
    QPushButton* print_;
    QPushButton* export_;
    QPushButton* leave_;
    ui::ProgressGauge* progress_;
    std::array<QLabel*, 8> figures_{};
    std::array<ui::ProgressGauge*, 8> gauges_{};
};

namespace receivables {
// In the subsystem's namespace: the credits and debits list tells its empty run in words of its own.
inline const QString kNothingToPrint = QStringLiteral("Não há dados à serem impressos...");
inline const QString kNothingToExportToExcel = QStringLiteral("Não existe lançamentos para gerar o arquivo EXCEL");
} // namespace receivables
