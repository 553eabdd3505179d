#pragma once

#include "registers/RegisterFrame.h"

#include <QHash>
#include <QSet>

class QLabel;
class QTabWidget;
class QToolButton;

namespace ui {
class Edit;
class MaskEdit;
}

namespace registers {
class FieldEdit;
class FieldDateEdit;
}

// The customer register: persons and companies who buy from the shop, with their registry number,
// addresses, phones and five contact persons. The number box follows the person type (CPF or
// CNPJ mask), is punctuated and checked when left; a save needs the number, the billing street
// when a street was given, and both postal codes; a customer with orders is not deleted.
class TF_Clientes : public registers::RegisterFrame {
    Q_OBJECT
public:
    explicit TF_Clientes(QWidget* owner = nullptr);
    ~TF_Clientes() override;

    registers::FieldEdit* DBEdit2() const { return DBEdit2_; }   // person type
    registers::FieldEdit* DBEdit6() const { return DBEdit6_; }   // name
    registers::FieldEdit* DBEdit7() const { return DBEdit7_; }   // CPF / CNPJ
    ui::MaskEdit* MaskEdit1() const { return MaskEdit1_; }       // "Data:", the registration date
    ui::Edit* Edit1() const { return Edit1_; }                   // the seller (hidden)
    QToolButton* SpeedButton1() const { return SpeedButton1_; }  // "?": the seller, from the employee search
    QToolButton* SpeedButton2() const { return SpeedButton2_; }  // billing address := customer address
    QToolButton* SpeedButton3() const { return printButton(); }  // "&Imprimir"
    QTabWidget* pages() const { return pages_; }
    QLabel* nameLabel() const { return nameLabel_; }
    QLabel* numberLabel() const { return numberLabel_; }
    QLabel* identityLabel() const { return identityLabel_; }

protected:
    QWidget* firstField() const override;
    bool checkBeforeSave() override;
    bool checkBeforeDelete() override;
    void beforePost() override;
    void included() override;
    void beforeSearch() override;
    std::unique_ptr<registers::SearchWindow> createSearchWindow() override;
    void searched() override;
    void cancelled() override;
    void deleted() override;
    void printRecord() override;
    bool allowsEditing(QWidget* control) const override;

private:
    void buildPersonalPage(QWidget* page);
    void buildContactPage(QWidget* page, int n);
    registers::FieldEdit* edit(QWidget* parent, const QString& column, const QString& objectName = {}) {
        return fieldEdit(parent, column, objectName);
    }
    registers::FieldDateEdit* dateEdit(QWidget* parent, const QString& column) { return fieldDateEdit(parent, column); }

    void typeExit();
    void numberExit();
    void presentType(const QString& type);
    void copyBillingAddress();
    void chooseSeller();
    void showRecordExtras();
    void setColumnText(const QString& column, const QString& text);
    // The name of a customer already holding this registry number, if any.
    QString customerWithNumber(const QString& number);

    QSet<QWidget*> birthControls_;
    QList<QLabel*> birthLabels_;
    bool birthAllowed_ = true;

    QTabWidget* pages_ = nullptr;
    registers::FieldEdit* DBEdit2_ = nullptr;
    registers::FieldEdit* DBEdit6_ = nullptr;
    registers::FieldEdit* DBEdit7_ = nullptr;
    ui::MaskEdit* MaskEdit1_ = nullptr;
    ui::Edit* Edit1_ = nullptr;
    QToolButton* SpeedButton1_ = nullptr;
    QToolButton* SpeedButton2_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* numberLabel_ = nullptr;
    QLabel* identityLabel_ = nullptr;
};
