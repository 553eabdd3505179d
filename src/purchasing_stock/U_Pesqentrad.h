#pragma once

#include "platform/ui/Form.h"
#include "purchasing_stock/PurchaseDocument.h"

#include <memory>

class QRadioButton;
class QTabWidget;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbGrid;
class Edit;
class MaskEdit;
}

namespace purchasing_stock {

// The document search of a purchase window: the quotes, approved quotes or orders of its own kind,
// narrowed by period, number, supplier or invoice, with the items and the invoice data of the
// document the list stands on. Only a double click on the list chooses; closing otherwise hands
// nothing over.
class DocumentSearch : public ui::Form {
    Q_OBJECT
public:
    DocumentSearch(PurchaseKind kind, QWidget* owner);
    ~DocumentSearch() override;

    QRadioButton* RadioButton1;   // "Orçamento", chosen at start
    QRadioButton* RadioButton2;   // "Aprovado"
    QRadioButton* RadioButton3;   // "Pedido"
    ui::MaskEdit* MaskEdit1;      // "Período"
    ui::MaskEdit* MaskEdit2;      // "Até"
    ui::Edit* Edit1;              // number
    ui::Edit* Edit2;              // supplier
    ui::Edit* Edit3;              // invoice
    ui::DbGrid* EvDBGrid3D1;      // headers
    ui::DbGrid* DBGrid2;          // items of the header the list stands on
    QTabWidget* PageControl1;

    db::Query& Qy_MovEntrada() const { return *headers_; }
    db::Query& Qy_MovEntrada1() const { return *items_; }

    // The document chosen by a double click; 0 when the window closed without a choice.
    int chosenCode() const { return chosen_; }

    // Lists the documents of the period typed (what leaving "Até" does).
    void listPeriod();

    void done(int result) override;

protected:
    void firstShow() override;

private:
    QString stateCondition(bool textFilter) const;
    void listState();
    void narrow(const QString& column, const QString& typed);
    void openHeaders(const QString& where, const QVariantMap& params);
    void showItems();

    PurchaseKind kind_;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> headers_;
    std::unique_ptr<db::Query> items_;
    int chosen_ = 0;
};

} // namespace purchasing_stock

class TF_Pesqentrad : public purchasing_stock::DocumentSearch {
    Q_OBJECT
public:
    explicit TF_Pesqentrad(QWidget* owner = nullptr);
};

class TF_Pesqentra : public purchasing_stock::DocumentSearch {
    Q_OBJECT
public:
    explicit TF_Pesqentra(QWidget* owner = nullptr);
};
