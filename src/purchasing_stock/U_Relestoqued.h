/*
 * Declares the slab stock window and hands out its queries and controls by the object names they
 * carry. The window owns one transaction and four queries over it; Qt's parent links own the
 * controls. firstShow loads the data, the click handlers drive the three panels, and done closes
 * the queries. The print handlers go through printFilter, while the slab grid builds its own
 * narrower selection.
 */
#pragma once

#include "platform/ui/Form.h"
#include "purchasing_stock/SlabStock.h"

#include <memory>

// Forward declarations are enough because the header holds these types by pointer or reference.
// For the db types inside unique_ptr, this requires the destructor to be defined in the source
// file.
class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class QToolButton;
class QWidget;

namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbGrid;
class Edit;
class SearchNote;
}

// The stock of numbered slabs: one product's slabs printed by status, batch, supplier and currency,
// the summary of every product, the grid of a product's slabs coloured by status where a slab is
// deleted or released, and the check list of every free slab with its spreadsheet and printout.
class TF_Relestoqued : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Relestoqued(QWidget* owner = nullptr);
    ~TF_Relestoqued() override;

    // The accessors bear the object names set in the constructor, while the fields say what a
    // control is for: CheckBox3 is oneProduct_. What they return belongs to the window and must
    // not be used after it is gone.
    db::Query& Qy_Produtos() const { return *produtos_; }
    db::Query& Qy_Chapa() const { return *chapa_; }
    db::Query& tMovitemp() const { return *movitemp_; }
    db::Query& tChapatemp() const { return *chapatemp_; }
    ui::DbGrid* EvDBGrid3D1() const { return products_; }
    ui::DbGrid* DBGrid1() const { return slabGrid_; }
    ui::DbGrid* DBGrid2() const { return checkGrid_; }
    ui::Edit* Edit1() const { return byCode_; }
    ui::Edit* Edit2() const { return byDescription_; }
    ui::Edit* Edit3() const { return batch_; }
    QCheckBox* CheckBox3() const { return oneProduct_; }
    QCheckBox* CheckBox4() const { return costValues_; }
    QCheckBox* CheckBox5() const { return withBarcodes_; }
    QCheckBox* CheckBox6() const { return originCurrency_; }
    QCheckBox* CheckBox7() const { return bySupplier_; }
    QCheckBox* CheckBox9() const { return alphabetical_; }
    QComboBox* DBLookupComboBox1() const { return supplier_; }
    QComboBox* ComboBox1() const { return currency_; }
    QRadioButton* RadioButton3() const { return free_; }
    QRadioButton* RadioButton5() const { return reserved_; }
    QRadioButton* RadioButton10() const { return all_; }
    QPushButton* BitBtn1() const { return print_; }
    QPushButton* BitBtn3() const { return showSlabs_; }
    QPushButton* BitBtn4() const { return deleteSlab_; }
    QPushButton* BitBtn5() const { return showCheckList_; }
    QPushButton* BitBtn6() const { return excel_; }
    QPushButton* BitBtn7() const { return printCheckList_; }
    QPushButton* BitBtn8() const { return leaveCheckList_; }
    QPushButton* BitBtn9() const { return releaseSlab_; }
    QToolButton* SpeedButton1() const { return closeSlabs_; }
    QWidget* Panel2() const { return panel2_; }
    QWidget* Panel3() const { return panel3_; }
    QProgressBar* ProgressBar1() const { return progress_; }
    // Holds default values until firstShow has read the rates.
    const purchasing_stock::Rates& rates() const { return rates_; }
    // The path of the last spreadsheet written (tests).
    const QString& lastExport() const { return lastExport_; }

    // Connected to the buttons of the same names, yet callable directly: the checks on rights, the
    // selected product and open lists are made inside the handlers, not by disabling buttons.
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn9Click();

protected:
    void firstShow() override;
    void done(int result) override;

private:
    void filterProducts(ui::Edit* box, const QString& column);
    bool hasProduct() const;
    int currentSlab() const;
    // Returns no filter when an entry is not acceptable, after telling the user why.
    std::optional<purchasing_stock::SlabFilter> printFilter();
    void reopenSlabGrid();
    void showPanel(QWidget* panel);
    void printOneProduct();
    void printSummary();

    // Must stay declared before the queries. Members are built in this order and destroyed in
    // reverse, so the queries go while their transaction still exists.
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> produtos_;
    // Shared by the slab grid and the printouts; whichever ran last decides its SQL and
    // parameters.
    std::unique_ptr<db::Query> chapa_;
    // Reads the work rows of the summary, which printSummary rebuilds for each print.
    std::unique_ptr<db::Query> movitemp_;
    std::unique_ptr<db::Query> chapatemp_;
    purchasing_stock::Rates rates_;
    // This pointer and the widget pointers below do not own anything; the objects are deleted with
    // their Qt parents.
    QStackedLayout* panels_ = nullptr;
    QWidget* panel1_ = nullptr;
    QWidget* panel2_ = nullptr;
    QWidget* panel3_ = nullptr;
    ui::DbGrid* products_ = nullptr;
    ui::DbGrid* slabGrid_ = nullptr;
    ui::DbGrid* checkGrid_ = nullptr;
    ui::Edit* byCode_ = nullptr;
    ui::Edit* byDescription_ = nullptr;
    ui::SearchNote* note_ = nullptr;
    ui::Edit* batch_ = nullptr;
    QCheckBox* oneProduct_ = nullptr;
    QCheckBox* originCurrency_ = nullptr;
    QCheckBox* costValues_ = nullptr;
    QCheckBox* withBarcodes_ = nullptr;
    QCheckBox* bySupplier_ = nullptr;
    QCheckBox* alphabetical_ = nullptr;
    QComboBox* supplier_ = nullptr;
    QComboBox* currency_ = nullptr;
    QRadioButton* free_ = nullptr;
    QRadioButton* reserved_ = nullptr;
    QRadioButton* all_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* showSlabs_ = nullptr;
    QPushButton* showCheckList_ = nullptr;
    QPushButton* deleteSlab_ = nullptr;
    QPushButton* releaseSlab_ = nullptr;
    QToolButton* closeSlabs_ = nullptr;
    QPushButton* excel_ = nullptr;
    QPushButton* printCheckList_ = nullptr;
    QPushButton* leaveCheckList_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QString lastExport_;
};
