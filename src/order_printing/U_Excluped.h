#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QPushButton;
class QRadioButton;

namespace db {
class Query;
class Transaction;
}
namespace order_printing { class KeySearchBox; }
namespace ui {
class DbGrid;
class Edit;
class MaskEdit;
}

// Deletion of product quotes and orders (administrators): lists them by type, customer, number or
// period, shows the items of the selected one and deletes it with everything hanging on it.
class TF_Excluped : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Excluped(QWidget* owner = nullptr);
    ~TF_Excluped() override;

    db::Query& Qy_Movimento() const { return *movimento_; }
    db::Query& Qy_Movimento1() const { return *itens_; }
    QRadioButton* RadioButton(int n) const;   // 1 Cliente, 2 Número, 3 Data, 4 Orçamento, 5 Pedido, 6 Todos
    ui::Edit* Edit1() const;
    ui::Edit* Edit2() const;
    ui::MaskEdit* MaskEdit1() const;
    ui::MaskEdit* MaskEdit2() const;
    ui::DbGrid* EvDBGrid3D1() const { return grid_; }
    ui::DbGrid* DBGrid2() const { return itemGrid_; }
    QPushButton* BitBtn2() const { return delete_; }

    void BitBtn2Click();
    // The period search, run when the second date box is left.
    void MaskEdit2Exit();

protected:
    void firstShow() override;

private:
    QString typeCondition() const;
    void listByType();
    void searchByName(const QString& typed);
    void searchByNumber(const QString& typed);
    // Replaces the list's conditions, binds the values and opens it.
    void list(const QString& where, const QVariantMap& values, bool ordered, bool atLast);

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> movimento_;
    std::unique_ptr<db::Query> itens_;
    order_printing::KeySearchBox* keys_;
    QList<QRadioButton*> types_;   // 4 Orçamento, 5 Pedido, 6 Todos
    ui::DbGrid* grid_;
    ui::DbGrid* itemGrid_;
    QPushButton* delete_;
};
