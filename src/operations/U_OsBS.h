#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QPushButton;

namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbGrid;
}
namespace registers {
class PictureBox;
}

// "Elaboração de Ordem de Serviços Interna": the delivery orders of one sale order with their
// items, and the drawing or photograph kept for the current one (OSI), which a JPEG file replaces
// or which is removed. Opened from the production order window for its current sale order.
class TF_OsBS : public ui::Form {
    Q_OBJECT
public:
    TF_OsBS(int saleOrder, QWidget* owner = nullptr);
    ~TF_OsBS() override;

    db::Query& Qy_Movimento() const { return *entregas_; }
    db::Query& Qy_Movimento1() const { return *itens_; }
    ui::DbGrid* DBGrid1() const { return grid_; }
    ui::DbGrid* DBGrid2() const { return itemGrid_; }
    registers::PictureBox* Image1() const { return picture_; }
    QPushButton* BitBtn1() const { return store_; }    // "Selecionar e Gravar Imagem"
    QPushButton* BitBtn2() const { return remove_; }   // "Excluir Imagem"

    void BitBtn1Click();
    void BitBtn2Click();
    // The picture of the current delivery order, read and decoded in memory.
    void showPicture();

protected:
    void firstShow() override;

private:
    QVariant currentDelivery() const;
    // The OSI row of the current delivery order kept last, null when there is none.
    QVariant pictureRow();

    int saleOrder_;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> entregas_, itens_;
    ui::DbGrid* grid_;
    ui::DbGrid* itemGrid_;
    registers::PictureBox* picture_;
    QPushButton* store_;
    QPushButton* remove_;
};
