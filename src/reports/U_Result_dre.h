#pragma once

#include "platform/report/PrintForm.h"
#include "reports/PeriodReport.h"

#include <memory>

class QCheckBox;
namespace db { class Query; }
namespace ui { class DbGrid; }

// "Demonstrativo de Resultado": the income statement of a period, one line per row of the user's
// X_DEMORESUL rows, coloured by the kind of line; printed and saved as a spreadsheet.
class TF_Result_dre : public reports::PeriodReportWindow {
    Q_OBJECT
public:
    explicit TF_Result_dre(QWidget* owner = nullptr);
    ~TF_Result_dre() override;

    QCheckBox* CheckBox1() const { return costOfGoods_; }   // "Cons. C.M.V."
    QCheckBox* CheckBox2() const { return commissions_; }   // "Comissões/Vendas"
    QCheckBox* CheckBox3() const { return rt_; }            // "R. T. /Vendas"
    QCheckBox* CheckBox4() const { return taxes_; }         // "Impostos S/Vendas"
    QPushButton* BitBtn4() const { return export_; }        // "Salvar em Exel"
    ui::DbGrid* DBGrid1() const { return grid_; }
    db::Query& Qy_Demoresul() const { return *lines_; }
    // The spreadsheet last saved.
    const QString& lastExport() const { return lastExport_; }

    void BitBtn4Click();

protected:
    int runSteps() const override;
    bool process(const reports::Period& period, reports::RunProgress& progress) override;
    std::unique_ptr<report::PrintForm> makePrintForm() override;
    void closeData() override;

private:
    std::unique_ptr<db::Query> lines_;
    QCheckBox* costOfGoods_ = nullptr;
    QCheckBox* commissions_ = nullptr;
    QCheckBox* rt_ = nullptr;
    QCheckBox* taxes_ = nullptr;
    QPushButton* export_ = nullptr;
    ui::DbGrid* grid_ = nullptr;
    QString lastExport_;
};

// The statement printed line by line with the colours of the kinds of line.
class TF_Result_DRE1 : public report::PrintForm {
public:
    explicit TF_Result_DRE1(TF_Result_dre& window);

private:
    QColor background_, text_;
};

inline const QString kNothingToExport = QStringLiteral("Não possui registros para exportar");
