#pragma once

#include "order_printing/DocumentLoader.h"
#include "order_printing/OrderSearchRules.h"
#include "order_printing/SearchActions.h"
#include "platform/ui/Form.h"

#include <QList>

#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TRealEdit;

namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbGrid;
class DbLookupComboBox;
class Edit;
class MaskEdit;
}

// The search of the product order window: quotes and orders listed by type, loss, customer or
// site, number, origin or contract, period, seller or architect, with the items and contacts of
// the current one. Closing it loads the current document into the user's work rows and the order
// window that opened it; its buttons and menu mark a lost quote, write a comment, exchange an order
// item's product, print the list and keep the document's follow-up log.
// It is also the body of the slab order window's search (TF_Conspedd), which reaches the slab
// documents only and differs where DocumentKind says.
class TF_Consped : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Consped(QWidget* owner = nullptr);
    ~TF_Consped() override;

    db::Query& Qy_Movimento() const { return *movimento_; }
    db::Query& tMovimento1() const { return *itens_; }
    db::Query& Qy_Funcionario() const { return *vendedores_; }
    db::Query& Qy_Arquiteto() const { return *arquitetos_; }
    // RadioButton1 "Cliente" ... RadioButton11 "Entregues", by their numbers; nullptr for one the
    // window does not have.
    QRadioButton* RadioButton(int n) const;
    ui::Edit* Edit(int n) const;   // 1 to 7
    ui::MaskEdit* MaskEdit1() const { return mask1_; }
    ui::MaskEdit* MaskEdit2() const { return mask2_; }
    QCheckBox* CheckBox1() const { return loss_; }
    QCheckBox* CheckBox2() const { return noMarked_; }
    ui::DbLookupComboBox* DBLookupComboBox1() const { return sellerBox_; }
    ui::DbLookupComboBox* DBLookupComboBox2() const { return architectBox_; }
    ui::DbGrid* EvDBGrid3D1() const { return grid_; }
    ui::DbGrid* DBGrid2() const { return itemGrid_; }
    QLabel* Label(int n) const;   // the contact line: 9, 10, 11, 13, 15, 17, 27, 28
    QPushButton* BitBtn(int n) const;   // 1 to 8
    QGroupBox* Panel2() const { return commentPanel_; }
    QGroupBox* Panel3() const { return exchangePanel_; }
    TRealEdit* RealEdit1() const { return quantity1_; }
    TRealEdit* RealEdit2() const { return quantity2_; }
    QAction* Imprimir1() const { return print_; }
    QAction* AlterarPedido1() const { return exchange_; }
    QAction* Acompanhamento1() const { return followUp_; }   // nullptr in the slab search

    // The header of the document the closing loaded into the work rows; nothing when none was.
    const std::optional<order_printing::LoadedHeader>& loaded() const { return loaded_; }

    // The handlers, as their controls run them.
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void AlterarPedido1Click();
    void BitBtn6Click();
    void BitBtn8Click();
    void Imprimir1Click();
    void Acompanhamento1Click();
    void MaskEdit2Exit();
    void gridClicked();   // the contact line and the comment of the current document
    // Leaves the search loading nothing, as Esc does.
    void cancel();

    void done(int result) override;

protected:
    TF_Consped(order_printing::DocumentKind kind, QWidget* owner);

    void firstShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    order_printing::DocumentKind kind() const { return kind_; }
    int currentDocument() const;   // 0 without one
    void relistKeepingRow();
    QMenu* popup() const { return popup_; }
    // Where a window of this body adds its own panels, under the document grid's panels.
    QVBoxLayout* panels() const { return panels_; }

private:
    bool restricted() const;
    order_printing::OrderSearchRules rules() const;
    order_printing::DocType type() const;
    void run(const order_printing::SearchStatement& s, bool atLast);
    void typeChosen();
    void lossToggled(bool ticked);
    void noMarkedToggled(bool ticked);
    void modeChosen(int radio);
    // The search boxes take what the columns of that search key hold.
    void fitSearchBoxes(int radio);
    void textTyped(const QString& typed);
    void numberTyped(const QString& typed);
    void sellerChosen(bool byKey);
    void architectChosen();
    std::optional<order_printing::Period> filterPeriod() const;
    bool checked(int radio) const;
    void showExchangePanel(bool on);
    // Shows in the exchange panel what the exchange of the item for the product typed moves.
    void showExchangeFigures();
    void buildControls();

    const order_printing::DocumentKind kind_;
    bool cancelled_ = false;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> movimento_;
    std::unique_ptr<db::Query> itens_;
    std::unique_ptr<db::Query> vendedores_;
    std::unique_ptr<db::Query> arquitetos_;
    QList<QRadioButton*> radios_;   // by number - 1
    QList<ui::Edit*> edits_;        // Edit1 to Edit7
    ui::MaskEdit* mask1_ = nullptr;
    ui::MaskEdit* mask2_ = nullptr;
    QCheckBox* loss_ = nullptr;
    QCheckBox* noMarked_ = nullptr;
    ui::DbLookupComboBox* sellerBox_ = nullptr;
    ui::DbLookupComboBox* architectBox_ = nullptr;
    ui::DbGrid* grid_ = nullptr;
    ui::DbGrid* itemGrid_ = nullptr;
    QHash<int, QLabel*> labels_;
    QHash<int, QPushButton*> buttons_;
    QGroupBox* commentPanel_ = nullptr;
    QGroupBox* exchangePanel_ = nullptr;
    TRealEdit* quantity1_ = nullptr;
    TRealEdit* quantity2_ = nullptr;
    QMenu* popup_ = nullptr;
    QVBoxLayout* panels_ = nullptr;
    QAction* print_ = nullptr;
    QAction* exchange_ = nullptr;
    QAction* followUp_ = nullptr;
    int exchangedItem_ = 0;
    // The exchange's figures as the panel shows them; the exchange moves only these.
    std::optional<order_printing::SearchActions::ExchangeFigures> shownFigures_;
    std::optional<order_printing::LoadedHeader> loaded_;
};
