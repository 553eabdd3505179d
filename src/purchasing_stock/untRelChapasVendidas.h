#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace db {
class Query;
class Transaction;
}
namespace report {
class Report;
struct Document;
}
namespace ui { class DbGrid; }

// The sold slabs of one batch in a period, in a grid and in a report with the company's logo. The
// cost columns are an administrator's: other users see sale values only.
class TfrmRelChapasVendidas : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmRelChapasVendidas(QWidget* owner = nullptr);
    ~TfrmRelChapasVendidas() override;

    db::Query& qrChapa() const { return *chapa_; }
    QDateEdit* edtDataIni() const { return from_; }
    QDateEdit* edtDataFim() const { return to_; }
    QLineEdit* edtNumeroLote() const { return batch_; }
    QPushButton* btnPesquisar() const { return search_; }
    QPushButton* btnRelatorio() const { return report_; }
    ui::DbGrid* gridDados() const { return grid_; }

    void btnPesquisarClick();
    void btnRelatorioClick();

protected:
    void firstShow() override;
    void done(int result) override;

private:
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> chapa_;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QLineEdit* batch_ = nullptr;
    QPushButton* search_ = nullptr;
    QPushButton* report_ = nullptr;
    ui::DbGrid* grid_ = nullptr;
    bool showCosts_ = false;
};

// The report of the sold slabs: logo, company, period and title; the slab lines on alternating
// white and silver; the sums of the value columns at the foot of every page, running on.
class SoldSlabsReport {
public:
    SoldSlabsReport(db::Query& slabs, db::Transaction& transaction, const QString& period, bool showCosts);
    ~SoldSlabsReport();

    report::Report& relRelatorio() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    std::unique_ptr<report::Report> report_;
    double cost_ = 0;
    double sale_ = 0;
    bool silver_ = false;
};
