#pragma once

#include "receivables/ChequeListForm.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DateEdit;
class SearchNote;
}

// "Consulta de cheques": received cheques found by one of eight kinds of search, each combined
// with their write-off state, and printed as a "Relação de Cheques" (TF_Rconsch). It only reads;
// every value typed is bound.
class TF_Consch : public receivables::ChequeListForm {
    Q_OBJECT
public:
    enum class Kind { None, EntryPeriod, DuePeriod, Issuer, Number, Bank, Order, Destination, Value };
    enum class State { WrittenOff, InHand, All };

    explicit TF_Consch(QWidget* owner = nullptr);

    // "Consulta por:" choice of a kind, and "Baixados", "Não Baixados", "Todos".
    QRadioButton* kindButton(Kind kind) const;
    QRadioButton* stateButton(State state) const;
    ui::DateEdit* MaskEdit1() const { return from_; }     // "Período:"
    ui::DateEdit* MaskEdit2() const { return to_; }       // "Até"
    QLineEdit* Edit1() const { return text_; }            // the text of the kind chosen
    QLabel* LbTexto() const { return textCaption_; }
    QLineEdit* Edit2() const { return value_; }           // "Valores:"
    QPushButton* BtImprimir() const { return print_; }
    QPushButton* BtSair() const { return close_; }
    // The title the listing takes after the search of that kind.
    QString listingTitle() const;

private:
    Kind kind() const;
    State state() const;
    void kindChosen(Kind kind);
    void stateChosen();
    void listPeriod();
    void listText(const QString& column, const QString& typed);

    QList<QRadioButton*> kinds_;     // in the order of Kind, from EntryPeriod
    QList<QRadioButton*> states_;    // in the order of State
    ui::DateEdit* from_;
    ui::DateEdit* to_;
    QLabel* fromCaption_;
    QLabel* toCaption_;
    QLineEdit* text_;
    ui::SearchNote* note_ = nullptr;
    QLabel* textCaption_;
    QLineEdit* value_;
    QLabel* valueCaption_;
    QLabel* valueTo_;
    QPushButton* print_;
    QPushButton* close_;
};
