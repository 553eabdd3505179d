#pragma once

#include "receivables/ChequeListForm.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui { class DateEdit; }

// "Destinação e Baixa de Cheques": received cheques found by a period of due or entry dates, by
// number or by issuer; where each went is recorded, a cheque is written off or its write-off
// reversed, and the list is printed for checking (TF_Relche). Every change is committed at once
// with its log line, from the flags the list showed.
class TF_Destch : public receivables::ChequeListForm {
    Q_OBJECT
public:
    explicit TF_Destch(QWidget* owner = nullptr);

    ui::DateEdit* MaskEdit1() const { return from_; }          // "Período:"
    ui::DateEdit* MaskEdit2() const { return to_; }            // "Até"
    QRadioButton* RbVencimento() const { return byDue_; }
    QRadioButton* RbLancamento() const { return byEntry_; }    // "Data de Lançamento"
    ui::DateEdit* MaskEdit3() const { return writeOffDate_; }  // "Data da Baixa:"
    QLineEdit* EdDestino() const { return destination_; }
    QLineEdit* EdCheque() const { return number_; }            // "Nº Cheque:"
    QPushButton* BtOk() const { return ok_; }
    QLineEdit* EdEmitente() const { return issuer_; }
    QPushButton* BtBaixa() const { return writeOff_; }
    QPushButton* BtImprimir() const { return print_; }
    QPushButton* BtSair() const { return close_; }

protected:
    void firstShow() override;

private:
    void listPeriod();
    void listNumber();
    void listIssuer();
    void recordDestination();
    void toggleWriteOff();
    void reread();

    ui::DateEdit* from_;
    ui::DateEdit* to_;
    QRadioButton* byDue_;
    QRadioButton* byEntry_;
    ui::DateEdit* writeOffDate_;
    QLineEdit* destination_;
    QLineEdit* number_;
    QPushButton* ok_;
    QLineEdit* issuer_;
    QPushButton* writeOff_;
    QPushButton* print_;
    QPushButton* close_;
};
