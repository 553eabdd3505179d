#pragma once

#include "purchasing_stock/PurchaseWindow.h"

#include <memory>

class QFrame;

namespace ui {
class DbMemo;
class DbNavigator;
}

// The purchase quote and order window for products: items by quantity in the product's unit. It
// also shows the supplier's payables due by the document's date and keeps occurrences about the
// supplier and the document.
class TF_Entrada : public purchasing_stock::PurchaseWindow {
    Q_OBJECT
public:
    explicit TF_Entrada(QWidget* owner = nullptr);
    ~TF_Entrada() override;

    QFrame* Panel4;              // "Contas em Aberto"
    ui::DbGrid* DBGrid2;
    QFrame* Panel5;              // "Observações"
    ui::DbMemo* DBMemo1;
    ui::DbNavigator* DBNavigator1;
    QPushButton* BitBtn16;       // "&Incluir"
    QPushButton* BitBtn15;       // "&Alterar"
    QPushButton* BitBtn13;       // "&Gravar"
    QPushButton* BitBtn14;       // "&Sair"

    db::Query& Qy_Contasp() const { return *payables_; }
    db::Query& Qy_Ocorrencias() const { return *occurrences_; }

    void BitBtn16Click();
    void BitBtn15Click();
    void BitBtn13Click();

    void done(int result) override;

protected:
    void supplierChosen() override;
    QString occurrenceText() override;
    void observacoesClick() override;

private:
    void openOccurrences(const QString& where, int key);
    void setOccurrenceEditing(bool editing);

    std::unique_ptr<db::Query> payables_;
    std::unique_ptr<db::Query> occurrences_;
};
