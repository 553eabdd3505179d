#pragma once

#include "registers/RegisterFrame.h"

#include <QHash>
#include <QSet>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TRealEdit;

namespace ui {
class DbLookupComboBox;
}

namespace registers {
class FieldEdit;
class PictureBox;
struct PriceEntries;
}

// The product register: slabs, resale products, services and labour, each with its cost in a
// currency, the percentages its sale price is composed from, its stock figures and its picture.
// The kind chosen decides the list shown, the entries open and how the price is composed.
class TF_Produto : public registers::RegisterFrame {
    Q_OBJECT
public:
    explicit TF_Produto(QWidget* owner = nullptr);
    ~TF_Produto() override;

    // The box that edits a column of PRODUTOS.
    QWidget* fieldBox(const QString& column) const { return boxes_.value(column); }
    QRadioButton* RadioButton(int n) const;       // 1-4: kinds '1'-'4'; 5-7: currencies '1'-'3'
    ui::DbLookupComboBox* DBLookupComboBox1() const { return lookupGroup_; }
    ui::DbLookupComboBox* DBLookupComboBox2() const { return lookupBrand_; }
    ui::DbLookupComboBox* DBLookupComboBox3() const { return lookupSupplier_; }
    TRealEdit* DBEdit9() const { return cost_; }  // the cost, in the product's currency
    TRealEdit* suggestedPrice() const { return suggested_; }
    QPushButton* BitBtn1() const { return compose_; }   // "Compor Preço de Venda"
    QPushButton* Sp1() const { return deriveMargin_; }  // "OK" beside the suggested price
    QLabel* currencySymbol() const { return currencySymbol_; }
    QLabel* convertedCost() const { return converted_; }
    QLabel* dollarQuote() const { return dollarQuote_; }
    QLabel* euroQuote() const { return euroQuote_; }
    QLabel* weightLabel() const { return weightLabel_; }
    QLabel* costLabel() const { return costLabel_; }
    QLabel* lossLabel() const { return lossLabel_; }
    registers::PictureBox* Image1() const { return picture_; }

    // The kind selected ('1' to '4'), empty before one is chosen.
    QString selectedKind() const;
    QString selectedCurrency() const;

    // Shows the current product's picture.
    void MostraImagem();
    void BitBtn1Click();
    void Sp1Click();

protected:
    QWidget* firstField() const override;
    bool checkBeforeSave() override;
    bool checkBeforeDelete() override;
    void beforePost() override;
    void included() override;
    void altered() override;
    void saved() override;
    void beforeCancel() override;
    void cancelled() override;
    void deleted() override;
    std::unique_ptr<registers::SearchWindow> createSearchWindow() override;
    void searched() override;
    void started() override;
    bool allowsEditing(QWidget* control) const override;

private:
    void buildBasicPage(QWidget* page);
    void buildTaxPage(QWidget* page);
    registers::FieldEdit* edit(QWidget* parent, const QString& column, const QString& objectName = {});

    // The steps of choosing a kind, by the user or by the program.
    void chooseKind(const QString& code);
    void selectKind(const QString& code);     // checks its selector and runs the steps
    void selectCurrency(const QString& code);
    void listKind(const QString& code);
    void relistKeeping(const QString& code);
    void resetForKind(const QString& code);
    void applyKindRule();
    void displayCurrent();
    void showConvertedCost();
    void zeroIfBelowZeroText(const QString& column);
    // A box left holding only blanks typed: the message, the focus given back.
    void requireText(registers::FieldEdit* box, const QString& message);
    // At the save, before its question: a box left empty or blank is refused, the focus put on it.
    bool refuseBlank(registers::FieldEdit* box, const QString& message);
    void setNumber(const QString& column, double value);
    registers::PriceEntries priceEntries() const;
    void readQuotes();

    QHash<QString, QWidget*> boxes_;
    QSet<QWidget*> stockEntries_, freightEntries_, lossEntries_, currencyEntries_;
    registers::FieldEdit* description_ = nullptr;
    registers::FieldEdit* unit_ = nullptr;
    QWidget* ipiEntry_ = nullptr;
    bool ipiOpened_ = false;
    double dollar_ = 0;
    double euro_ = 0;

    QTabWidget* pages_ = nullptr;
    QButtonGroup* kinds_ = nullptr;
    QButtonGroup* currencies_ = nullptr;
    QList<QRadioButton*> radios_;
    ui::DbLookupComboBox* lookupGroup_ = nullptr;
    ui::DbLookupComboBox* lookupBrand_ = nullptr;
    ui::DbLookupComboBox* lookupSupplier_ = nullptr;
    std::unique_ptr<db::Query> QRGrupo_, QRMarcas_, QRFornecedores_;
    TRealEdit* cost_ = nullptr;
    TRealEdit* suggested_ = nullptr;
    QPushButton* compose_ = nullptr;
    QPushButton* deriveMargin_ = nullptr;
    QLabel* currencySymbol_ = nullptr;
    QLabel* converted_ = nullptr;
    QLabel* dollarQuote_ = nullptr;
    QLabel* euroQuote_ = nullptr;
    QLabel* weightLabel_ = nullptr;
    QLabel* costLabel_ = nullptr;
    QLabel* lossLabel_ = nullptr;
    registers::PictureBox* picture_ = nullptr;
};
