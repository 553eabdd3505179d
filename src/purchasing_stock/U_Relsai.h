#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QCheckBox;
class QPushButton;

namespace db {
class Query;
class Transaction;
}
namespace report {
class Report;
struct Document;
}
namespace ui {
class DbGrid;
class Edit;
class MaskEdit;
class SearchNote;
}

// The goods entry report for the accountant: the purchase items of a period, of every material or
// of the one selected, with their invoice, fiscal code, tax and supplier.
class TF_Relsai : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Relsai(QWidget* owner = nullptr);
    ~TF_Relsai() override;

    db::Query& Qy_Produtos() const { return *produtos_; }
    db::Query& Qy_Entrada1() const { return *entrada1_; }
    ui::MaskEdit* MaskEdit1() const { return from_; }
    ui::MaskEdit* MaskEdit2() const { return to_; }
    ui::Edit* Edit1() const { return byCode_; }
    ui::Edit* Edit2() const { return byDescription_; }
    QCheckBox* CheckBox1() const { return onlySelected_; }
    QPushButton* BitBtn3() const { return print_; }

    void codeExit();
    void BitBtn3Click();

protected:
    void firstShow() override;
    void done(int result) override;

private:
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> produtos_;
    std::unique_ptr<db::Query> entrada1_;
    ui::MaskEdit* from_ = nullptr;
    ui::MaskEdit* to_ = nullptr;
    ui::DbGrid* grid_ = nullptr;
    ui::Edit* byCode_ = nullptr;
    ui::Edit* byDescription_ = nullptr;
    ui::SearchNote* note_ = nullptr;
    QCheckBox* onlySelected_ = nullptr;
    QPushButton* print_ = nullptr;
};

// The printed entry report, A4 landscape, with the quantity and value totals.
class TF_Relsai1 {
public:
    TF_Relsai1(db::Query& items, const QString& from, const QString& to);
    ~TF_Relsai1();

    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    std::unique_ptr<report::Report> report_;
    double quantity_ = 0;
    double value_ = 0;
};
