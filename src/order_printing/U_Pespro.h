#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class TF_Vendas;

namespace db {
class Query;
class Transaction;
}
namespace registers { class PictureBox; }
namespace ui {
class DbGrid;
class Edit;
class SearchNote;
}

// The product and service search: products by code, description or manufacturer's code within a
// line, with their stock, expected stock and picture; the cost composition for an administrator
// who types his password; the orders that hold the product. Opened from the product order window
// it writes the product it stands on into the window's entry line when it closes, however it
// closes but with Esc; opened on its own it writes nothing.
class TF_Pespro : public ui::Form {
    Q_OBJECT
public:
    // opener: the product order window, or nullptr for the search of the main window.
    explicit TF_Pespro(TF_Vendas* opener, QWidget* owner = nullptr);
    ~TF_Pespro() override;

    db::Query& Qy_Produtos() const { return *Qy_Produtos_; }
    db::Query& Qy_Grupos() const { return *Qy_Grupos_; }
    db::Query& Qy_Movimento1() const { return *Qy_Movimento1_; }

    ui::Edit* Edit2() const { return Edit2_; }   // "Cód. Prod."
    ui::Edit* Edit3() const { return Edit3_; }   // "Descrição:"
    ui::Edit* Edit6() const { return Edit6_; }   // "Cód. Fab.:"
    QRadioButton* RadioButton1() const { return RadioButton1_; }   // "Chapas"
    QRadioButton* RadioButton2() const { return RadioButton2_; }   // "Prod.Revenda"
    QRadioButton* RadioButton4() const { return RadioButton4_; }   // "Todos os Itens"
    ui::DbGrid* EvDBGrid3D2() const { return EvDBGrid3D2_; }
    registers::PictureBox* Image1() const { return Image1_; }
    QPushButton* cmdVoltar() const { return cmdVoltar_; }
    QMenu* PopupMenu1() const { return PopupMenu1_; }
    QAction* ComposicaoCusto() const { return ComposicaoCusto_; }
    QAction* RelacaoPedidos() const { return RelacaoPedidos_; }
    QGroupBox* Panel4() const { return Panel4_; }   // password
    QLineEdit* Edit4() const { return Edit4_; }
    QGroupBox* Panel3() const { return Panel3_; }   // cost composition
    QLabel* costLabel(const QString& column) const;   // the value shown for a cost column
    QGroupBox* Panel5() const { return Panel5_; }   // orders of the product
    ui::DbGrid* EvDBGrid3D3() const { return EvDBGrid3D3_; }

    // The handlers, as their controls run them.
    void lineClicked();
    void descriptionChanged(const QString& typed);
    void manufacturerChanged(const QString& typed);
    void codeExit();
    void costCompositionClick();
    void passwordExit();
    void ordersClick();
    void closeOrders();
    // Leaves the search with nothing written, as Esc does.
    void cancel();

    void done(int result) override;

protected:
    void firstShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Line { Chapas, Revenda, Todos };
    Line selectedLine() const;
    static QString lineCondition(Line line);
    // The condition that keeps the separate '999999' set apart (option 11 and right 131).
    QString setCondition(bool optionAlwaysOn) const;
    void relist(const QStringList& where, const QString& order, const QString& typed = {});
    void showPicture();
    void writeBack();

    QPointer<TF_Vendas> opener_;
    bool option11_ = false;
    bool right131_ = false;
    bool cancelled_ = false;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> Qy_Produtos_, Qy_Grupos_, Qy_Movimento1_;

    ui::Edit* Edit2_;
    ui::Edit* Edit3_;
    ui::Edit* Edit6_;
    ui::SearchNote* note_ = nullptr;
    QRadioButton* RadioButton1_;
    QRadioButton* RadioButton2_;
    QRadioButton* RadioButton4_;
    ui::DbGrid* EvDBGrid3D2_;
    registers::PictureBox* Image1_;
    QPushButton* cmdVoltar_;
    QMenu* PopupMenu1_;
    QAction* ComposicaoCusto_;
    QAction* RelacaoPedidos_;
    QGroupBox* Panel4_;
    QLineEdit* Edit4_;
    QGroupBox* Panel3_;
    QLabel* currency_;
    QList<QPair<QString, QLabel*>> costs_;
    QGroupBox* Panel5_;
    ui::DbGrid* EvDBGrid3D3_;
};
