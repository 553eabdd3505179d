#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QLabel;
class QPushButton;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbGrid;
class DbNavigator;
class Edit;
class SearchNote;
}

namespace registers {
class PictureBox;
}

// The pictures of the products: a JPEG file chosen on disk is stored in the product's IMAGEM,
// replaced or removed, while the user browses the products by description or finds one by code
// or description.
class TF_Imagem : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Imagem(QWidget* owner = nullptr);
    ~TF_Imagem() override;

    db::Query& Query1() const { return *list_; }
    registers::PictureBox* Image1() const { return picture_; }
    QPushButton* BtGravar() const { return store_; }    // "Selecionar e Gravar Imagem"
    QPushButton* BtExcluir() const { return remove_; }  // "Excluir Imagem"
    QPushButton* BtSair() const { return exit_; }
    QLabel* codeLabel() const { return code_; }
    ui::DbNavigator* DBNavigator1() const { return navigator_; }
    ui::DbGrid* DBGrid1() const { return grid_; }
    ui::Edit* EdCodigo() const { return codeSearch_; }
    ui::Edit* EdDescricao() const { return descriptionSearch_; }

    void MostraImagem();
    void GravarClick();
    void ExcluirClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reopen(const QVariant& code);
    void search(const QString& column, const QString& typed);
    // Sets or clears the current product's picture in a transaction of its own.
    bool writePicture(const QVariant& code, const QVariant& bytes);

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> list_;
    bool started_ = false;

    registers::PictureBox* picture_;
    QPushButton* store_;
    QPushButton* remove_;
    QPushButton* exit_;
    QLabel* code_;
    ui::DbNavigator* navigator_;
    ui::DbGrid* grid_;
    ui::Edit* codeSearch_;
    ui::SearchNote* note_ = nullptr;
    ui::Edit* descriptionSearch_;
};
