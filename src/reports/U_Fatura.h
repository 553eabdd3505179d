#pragma once

#include "platform/chart/ChartDefinition.h"
#include "platform/report/PrintForm.h"
#include "platform/ui/Form.h"

#include <memory>

class QComboBox;
class QLineEdit;
namespace chart { class ChartWidget; }
namespace db { class Transaction; }

// "Gráfico de Faturamento, Recebimento e Despesa": month by month over up to two years, the value
// of the orders placed, the credits and the debits entered, with the totals of the span; five
// charts over the user's rows of X_MESFAT, X_MESREC, X_MESDEP and X_MESRES.
class TF_Fatura : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Fatura(QWidget* owner = nullptr);
    ~TF_Fatura() override;

    QComboBox* ComboBox1() const { return fromMonth_; }   // "Período de:" month
    QComboBox* ComboBox2() const { return fromYear_; }
    QComboBox* ComboBox3() const { return toMonth_; }     // "Até" month
    QComboBox* ComboBox4() const { return toYear_; }
    QPushButton* BitBtn1() const { return process_; }     // "&Processar"
    QPushButton* BitBtn2() const { return print_; }       // "Imprimir"
    QPushButton* BitBtn3() const { return leave_; }       // "&Sair"
    QLineEdit* Edit1() const { return totals_[0]; }       // billing
    QLineEdit* Edit2() const { return totals_[1]; }       // receipts
    QLineEdit* Edit3() const { return totals_[2]; }       // payments
    // The five charts: billing, receipts, payments, receipts against payments, result.
    chart::ChartWidget* chart(int index) const { return charts_[index]; }
    const chart::ChartDefinition& chartDefinition(int index) const { return definitions_[index]; }
    // "MARÇO/2023" and "FEVEREIRO/2024" of the last run; the boxes as they are before it.
    QString printFrom() const;
    QString printTo() const;
    db::Transaction& transaction() const { return *transaction_; }

    void BitBtn1Click();
    void BitBtn2Click();
    void ComboBox2Exit();

protected:
    void firstShow() override;
    void done(int result) override;

private:
    void drawCharts();

    std::unique_ptr<db::Transaction> transaction_;
    QComboBox* fromMonth_ = nullptr;
    QComboBox* fromYear_ = nullptr;
    QComboBox* toMonth_ = nullptr;
    QComboBox* toYear_ = nullptr;
    QPushButton* process_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* leave_ = nullptr;
    QLineEdit* totals_[3] = {};
    chart::ChartWidget* charts_[5] = {};
    chart::ChartDefinition definitions_[5];
    QString printFrom_, printTo_;
};

// The five charts on one page with the span and its three totals.
class TF_Fatura1 : public report::PrintForm {
public:
    explicit TF_Fatura1(TF_Fatura& window);
};

inline const QString kInvalidSpan = QStringLiteral("Período Inválido");
