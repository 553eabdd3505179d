#pragma once

#include "platform/ui/Form.h"

#include <QDate>
#include <QHash>
#include <QVariantMap>

#include <functional>
#include <optional>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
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
namespace operations {
class ProductionOrders;
}

// "Manutenção da Ordem de Produção": a confirmed sale order is found, quantities of its lines are
// released to production, production orders are generated from them and followed (forecast,
// production, delivery, measurer), printed and removed; a second area lists production orders by
// their state and prints the list.
class TF_Ordprod : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Ordprod(QWidget* owner = nullptr);
    ~TF_Ordprod() override;

    db::Query& Qy_Movimento() const { return *movimento_; }
    db::Query& Qy_Movimento1() const { return *linhas_; }
    db::Query& Qy_Movpro() const { return *movpro_; }
    db::Query& Qy_Movpro1() const { return *movpro1_; }
    db::Query& Qy_Funciona1() const { return *medidores_; }

    QRadioButton* RadioButton(int n) const;   // 1 Cliente … 3 Data; 4 Andamento … 8 Somente Selecionado
    ui::Edit* Edit1() const { return edit1_; }
    ui::Edit* Edit2() const { return edit2_; }
    ui::Edit* Edit3() const { return edit3_; }
    ui::MaskEdit* MaskEdit(int n) const;      // 1 … 7
    TRealEdit* RealEdit1() const { return qtde_; }
    TRealEdit* RealEdit2() const { return comp_; }
    TRealEdit* RealEdit3() const { return larg_; }
    ui::DbGrid* EvDBGrid3D1() const { return orderGrid_; }
    ui::DbGrid* DBGrid2() const { return lineGrid_; }
    ui::DbGrid* EvDBGrid3D2() const { return proGrid_; }
    ui::DbGrid* DBGrid1() const { return itemGrid_; }
    ui::DbGrid* EvDBGrid3D3() const { return listGrid_; }
    ui::DbGrid* DBGrid3() const { return listItemGrid_; }
    ui::DbLookupComboBox* DBLookupComboBox3() const { return medidor_; }
    QCheckBox* CheckBox2() const { return period_; }
    QGroupBox* Panel2() const { return panel2_; }
    QGroupBox* Panel3() const { return panel3_; }
    QPushButton* BitBtn(int n) const;         // by the number of its name
    // Texts of the architect's and the customer's labels: name, phone, mobile.
    QStringList architectLabels() const;
    QStringList customerLabels() const;

    // The customer row of the current sale order, as the production order print reads it.
    QVariantMap currentCustomer() const;

    void BitBtn2Click();    // "Confirma": release
    void BitBtn3Click();    // "Gerar Ord. Prod."
    void BitBtn4Click();    // "Visualizar"
    void BitBtn5Click();    // "Enviar P/ Produção"
    void BitBtn6Click();    // "Enviar para entrega"
    void BitBtn7Click();    // "Previsão da Dt. Entrega"
    void BitBtn8Click();    // "Imprimir" the production order
    void BitBtn10Click();   // "Gravar" the measurer
    void BitBtn11Click();   // "Ok": the line's observation
    void BitBtn12Click();   // "Agendar Colocação"
    void BitBtn13Click();   // "&Desenho", hidden: the internal service order pictures
    void BitBtn16Click();   // "Imprimir" the list
    void BitBtn17Click();   // "Sair" of the listing area
    void reverseRelease();  // double click on the lines
    void removeItem();      // double click on the items
    void removeProductionOrder();   // double click on the production orders
    void listProductionOrders(int radio);   // RadioButton4 … RadioButton8
    void MaskEdit2Exit();   // the period search of the sale orders
    void MaskEdit7Exit();   // the period of the listing
    void CheckBox2Click();

protected:
    void firstShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTopArea(QWidget* area);
    QGroupBox* buildProductionArea();
    QGroupBox* buildListingArea();
    void chooseKey(int key);
    void listOrders(const QString& where, const QVariantMap& values, bool atLast);
    void orderChanged();
    void lineChanged();
    void productionOrderChanged();
    void fillLabels();
    int currentOrder() const;
    int currentLine() const;
    int currentProductionOrder() const;
    bool readNumbers(double& q, double& c, double& l);
    void checkNotNegative(TRealEdit* box);
    void afterRelease();
    void reloadLines();
    void reloadProductionOrders(bool keepRow);
    void listWhere(const QString& where, const QString& order, const QVariantMap& values);
    // Runs a write of the production rules, telling a refusal or a failure; true when it landed.
    bool write(const std::function<void()>& work);
    std::optional<QDate> typedDate(ui::MaskEdit* box);

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> movimento_, linhas_, movpro_, movpro1_, medidores_, mo_, mo1_;
    std::unique_ptr<operations::ProductionOrders> rules_;
    QList<QRadioButton*> radios_;
    QList<ui::MaskEdit*> masks_;
    QHash<int, QPushButton*> buttons_;
    ui::Edit* edit1_ = nullptr;
    ui::Edit* edit2_ = nullptr;
    ui::Edit* edit3_ = nullptr;
    TRealEdit* qtde_ = nullptr;
    TRealEdit* comp_ = nullptr;
    TRealEdit* larg_ = nullptr;
    ui::DbGrid* orderGrid_ = nullptr;
    ui::DbGrid* lineGrid_ = nullptr;
    ui::DbGrid* proGrid_ = nullptr;
    ui::DbGrid* itemGrid_ = nullptr;
    ui::DbGrid* listGrid_ = nullptr;
    ui::DbGrid* listItemGrid_ = nullptr;
    ui::DbLookupComboBox* medidor_ = nullptr;
    QCheckBox* period_ = nullptr;
    QGroupBox* panel2_ = nullptr;
    QGroupBox* panel3_ = nullptr;
    QList<QLabel*> architect_, customer_;
    bool negativeTold_ = false;   // a box just refused a value below zero
};
