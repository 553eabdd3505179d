/*
 * Declares the bills window, its queries and widgets, and the small state its steps share. Five
 * queries stand on two transactions, one for the list and the lookups and one for the correction
 * grid. mode_ links the buttons that begin an edit to the save that ends it, while the last
 * condition, parameters and order let the list be reopened in the same view. The accessors hand
 * out the window's own widgets and queries, which stay its property.
 */
#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TRealEdit;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbGrid;
class DbNavigator;
class MaskEdit;
class SearchNote;
}

// "Lançamentos de Contas a Pagar": a bill entered as monthly instalments, altered or deleted while
// nothing of it is paid, searched, a supplier's unpaid bills corrected in a grid; the door to the
// two settlement windows. Each save is one transaction with its log lines.
class TF_ContasP : public ui::Form {
    Q_OBJECT
public:
    explicit TF_ContasP(QWidget* owner = nullptr);
    // Defined in the .cpp, where db::Query and db::Transaction are complete types, as unique_ptr
    // needs in order to delete them.
    ~TF_ContasP() override;

    // These queries are owned by the window, so a reference is good only while the window lives.
    // Moving the cursor of Query1 changes which bill an alteration or a deletion acts on.
    db::Query& Query1() const { return *list_; }
    db::Query& Qy_Plcon() const { return *plcon_; }
    db::Query& Qy_ctp() const { return *ctp_; }
    // "1" while a new bill is being entered, "2" while one is being altered, and empty while
    // browsing.
    QString ModoContasP() const { return mode_; }

    // The widget accessors are named after the object names that build() sets, so a name changed
    // in one place has to be changed in the other.
    QLineEdit* Edit4() const { return planCode_; }          // "PLANO DE CONTAS"
    QLabel* Label2() const { return planName_; }
    QToolButton* SpeedButton4() const { return planSearch_; }
    QLineEdit* Edit1() const { return supplierCode_; }      // "FORNECEDOR"
    QLabel* Label3() const { return supplierName_; }
    QToolButton* SpeedButton1() const { return supplierSearch_; }
    QLineEdit* Edit8() const { return pedido_; }            // "PEDIDO"
    ui::MaskEdit* MaskEdit1() const { return date_; }       // "DATA"
    ui::MaskEdit* MaskEdit2() const { return due_; }        // "VENCIMENTO"
    QComboBox* ComboBox1() const { return forma_; }         // "FORMA"
    QLineEdit* Edit6() const { return document_; }          // "DOCUMENTO"
    TRealEdit* RealEdit2() const { return value_; }         // "VALOR"
    QLineEdit* Edit7() const { return history_; }           // "HISTÓRICOS"
    TRealEdit* RealEdit1() const { return instalments_; }   // "N.PARC."
    TRealEdit* RealEdit3() const { return total_; }         // "TOTAL"
    QPlainTextEdit* Memo2() const { return comments_; }     // "Comentários:"
    ui::DbGrid* DBGrid1() const { return grid_; }
    ui::DbNavigator* DBNavigator2() const { return navigator_; }
    QToolButton* SpeedButton2() const { return byHistory_; }
    QToolButton* SpeedButton3() const { return byDocument_; }
    QToolButton* SpeedButton5() const { return bySupplier_; }
    QLineEdit* Edit2() const { return historySearch_; }
    QLineEdit* Edit3() const { return documentSearch_; }
    QLineEdit* Edit5() const { return supplierSearch2_; }
    QToolButton* SpeedButton6() const { return correct_; }  // "&Alterar Itens Lançados"
    QWidget* Panel1() const { return panel_; }
    ui::DbGrid* correctionGrid() const { return ctpGrid_; }
    QToolButton* SpeedButton7() const { return leavePanel_; }
    QPushButton* bt_inclui() const { return include_; }
    QPushButton* bt_alterar() const { return alter_; }
    QPushButton* bt_excluir() const { return delete_; }
    QPushButton* bt_grava() const { return save_; }
    QPushButton* bt_cancela() const { return cancel_; }
    QPushButton* Bt_Sair() const { return leave_; }

    // Run by the signals connected in build(), and public so that they can also be called
    // directly.
    void bt_gravaClick();
    void Edit4Exit();
    void Edit1Exit();
    void DBGrid1DblClick();                // "Baixa de Contas a Pagar" of the menu's settlement
    void BaixadeContasaPagar1Click();      // the older settlement of the pop-up menu

protected:
    // Opens the list and the lookups and shows the last bill. The constructor only prepares the
    // queries, so nothing is fetched for the list before this runs.
    void firstShow() override;

private:
    void build();
    void showBill(bool withForma);
    void reopenList(const QString& where, const QVariantMap& params, const QString& orderBy);
    void startEntry();
    void startAlteration();
    void deleteShown();
    void cancelEdit();
    void browseMode();
    void searchBy(const QString& column, QLineEdit* box);
    void openCorrection();
    void closeCorrection();
    void recomputeTotal();
    void lookUpPlan();
    void lookUpSupplier();
    void openSettlement(const QString& className);
    // Both leave the lookup on the row they found, and callers read the name from there. After
    // false the lookup's row must not be taken as the answer.
    bool locatePlan(const QString& code);
    bool locateSupplier(const QString& code);

    // The transactions are declared before the queries that use them: members are built in this
    // order and destroyed in reverse, so each query goes before its transaction.
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Transaction> ctpTransaction_;
    std::unique_ptr<db::Query> list_;
    std::unique_ptr<db::Query> plcon_;
    std::unique_ptr<db::Query> fornecedor_;
    std::unique_ptr<db::Query> contas_;
    std::unique_ptr<db::Query> ctp_;
    QString mode_;
    // The condition, parameters and order of the latest reopenList call; passing them back repeats
    // the view.
    QString lastWhere_;
    QVariantMap lastParams_;
    QString lastOrder_;

    // Plain pointers without a starting value, set in build(). Qt deletes the widgets through
    // their parents, so none is deleted by hand.
    QLineEdit* planCode_;
    QLabel* planName_;
    QToolButton* planSearch_;
    QLineEdit* supplierCode_;
    QLabel* supplierName_;
    QToolButton* supplierSearch_;
    QLineEdit* pedido_;
    ui::MaskEdit* date_;
    ui::MaskEdit* due_;
    QComboBox* forma_;
    QLineEdit* document_;
    TRealEdit* value_;
    QLineEdit* history_;
    TRealEdit* instalments_;
    TRealEdit* total_;
    QPlainTextEdit* comments_;
    ui::DbGrid* grid_;
    ui::DbNavigator* navigator_;
    QToolButton* byHistory_;
    QToolButton* byDocument_;
    QToolButton* bySupplier_;
    QLineEdit* historySearch_;
    // Null until the end of build(); searchBy reports each search's outcome through it.
    ui::SearchNote* note_ = nullptr;
    QLineEdit* documentSearch_;
    QLineEdit* supplierSearch2_;
    QToolButton* correct_;
    // Holds ctpGrid_ and leavePanel_, and is shown only while grid_ is hidden.
    QWidget* panel_;
    ui::DbGrid* ctpGrid_;
    QToolButton* leavePanel_;
    QPushButton* include_;
    QPushButton* alter_;
    QPushButton* delete_;
    QPushButton* save_;
    QPushButton* cancel_;
    QPushButton* leave_;
};
