#pragma once

#include "platform/ui/Form.h"

#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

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
class SearchNote;
}

// Loose price labels: a product's code as a Code 39 bar code with a free text and, when asked, its
// sale price, two to a row, as many rows as asked.
class TF_Impetio : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Impetio(QWidget* owner = nullptr);
    ~TF_Impetio() override;

    QPushButton* BitBtn1() const { return search_; }
    QLabel* Label1() const { return code_; }
    QSpinBox* edtQuantidade() const { return quantity_; }
    QCheckBox* chkComValor() const { return withPrice_; }
    QLabel* lblValor() const { return price_; }
    QPlainTextEdit* Memo1() const { return text_; }
    QPushButton* BitBtn31() const { return print_; }

    // What the product search hands over when it closes.
    void productChosen(const QString& code, const QString& description, double price);
    void BitBtn31Click();

private:
    QPushButton* search_ = nullptr;
    QLabel* code_ = nullptr;
    QSpinBox* quantity_ = nullptr;
    QCheckBox* withPrice_ = nullptr;
    QLabel* price_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QPushButton* print_ = nullptr;
    QString priceText_;
};

// The product search of the loose labels, by code, maker's code, description or brand.
class TF_Pesqproe : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Pesqproe(TF_Impetio& labels, QWidget* owner = nullptr);
    ~TF_Pesqproe() override;

    db::Query& Query1() const { return *query_; }
    ui::DbGrid* DBGrid1() const { return grid_; }
    ui::Edit* Edit1() const { return text_; }
    QRadioButton* byCode() const { return byCode_; }
    QRadioButton* byDescription() const { return byDescription_; }
    QRadioButton* byBrand() const { return byBrand_; }
    QRadioButton* byMakerCode() const { return byMaker_; }

protected:
    void firstShow() override;
    void done(int result) override;

private:
    void searchChanged();

    TF_Impetio& labels_;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> query_;
    ui::SearchNote* note_ = nullptr;
    bool cancelled_ = false;   // left with Esc: nothing goes to the labels
    ui::DbGrid* grid_ = nullptr;
    ui::Edit* text_ = nullptr;
    QRadioButton* byCode_ = nullptr;
    QRadioButton* byDescription_ = nullptr;
    QRadioButton* byBrand_ = nullptr;
    QRadioButton* byMaker_ = nullptr;
};

// The label sheet: a custom page of 103 x 25 mm, a band of two identical labels printed the
// number of times asked.
class LooseLabels {
public:
    LooseLabels(const QString& text, const QString& code, const QString& price, bool withPrice, int copies);
    ~LooseLabels();

    report::Report& relEtiqueta() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    std::unique_ptr<report::Report> report_;
};
