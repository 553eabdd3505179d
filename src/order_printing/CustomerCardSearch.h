#pragma once

#include "registers/SearchWindow.h"

#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace order_printing {

// The customer search of the order windows: customers by any part of the name, a card of the
// customer the grid stands on, and the customer register for users who may open it. However it
// closes, the row it stands on is handed to the opener (code "0" and an empty name when the list
// is empty).
class CustomerCardSearch : public registers::SearchWindow {
    Q_OBJECT
public:
    // handBack: receives the code and the name chosen when the window closes.
    CustomerCardSearch(const QString& objectName, std::function<void(const QString& code, const QString& name)> handBack,
                       QWidget* owner);

    QPushButton* BitBtn1() const { return search_; }   // "&Pesquisa"
    QPushButton* BitBtn2() const { return card_; }     // "Ficha Detalhada"
    QPushButton* BitBtn3() const { return register_; } // "Cadastro de Clientes"
    QGroupBox* Panel1() const { return panel_; }       // the card
    // The card's box of a column ("CLI_NOME").
    QLineEdit* cardField(const QString& column) const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillCard();
    void openRegister();

    std::function<void(const QString&, const QString&)> handBack_;
    QPushButton* search_;
    QPushButton* card_;
    QPushButton* register_;
    QGroupBox* panel_;
    QList<QPair<QString, QLineEdit*>> cardFields_;
    bool placed_ = false;
};

// The customer columns as the order windows' customer searches list them after the first ones.
QList<ui::GridColumn> customerSearchColumns(const QStringList& leading);
// The customers by any part of the name, in name order, listing those columns.
registers::SearchProfile customerNameSearch(const QString& objectName, const QStringList& leadingColumns);

} // namespace order_printing
