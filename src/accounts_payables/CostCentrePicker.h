#pragma once

#include "accounts_payables/CostCentres.h"

#include "platform/ui/Form.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QTableWidget;

namespace db {
class Query;
}
namespace ui {
class DbGrid;
class Edit;
}

namespace accounts_payables {

// The two lists of a choice of cost centres, as the selection dialog, the link dialog of a bill
// and the report window show them: at the left the cost centres still available (a "Descrição"
// search, level and description), at the right the chosen ones; the add button or a double click
// on the left takes one, the remove button or a double click on the right gives one back. The
// levels already chosen are not offered. What choosing does is the owner's: a choice in memory,
// or the links of a bill.
class CostCentrePicker : public QWidget {
    Q_OBJECT
public:
    struct Source {
        std::function<QList<CostCentre>()> chosen;
        std::function<void(const CostCentre&)> add;
        std::function<void(const CostCentre&)> remove;
    };

    CostCentrePicker(const QString& chosenTitle, QWidget* parent = nullptr);
    ~CostCentrePicker() override;

    void setSource(Source source);
    // Reads both lists again.
    void refresh();

    ui::Edit* edtDescricao;
    QPushButton* btnPesquisar;
    QPushButton* btnAdicionar;
    QPushButton* btnRemover;
    ui::DbGrid* gridDisponiveis;
    QTableWidget* gridDefinidos;
    db::Query& available() const { return *available_; }

    void btnPesquisarClick();
    void btnAdicionarClick();
    void btnRemoverClick();

private:
    void showChosen();

    db::Query* available_;
    Source source_;
    QList<CostCentre> chosen_;
    QString search_;
};

// "Escolha do Centro de Custo": the two lists and "&Fechar"; the selection dialog of a bill being
// entered and the link dialog of an entered bill differ in what choosing does.
class CostCentreChoiceDialog : public ui::Form {
    Q_OBJECT
public:
    ~CostCentreChoiceDialog() override;

    CostCentrePicker* picker;
    QPushButton* btnFechar;

protected:
    CostCentreChoiceDialog(const QString& objectName, QWidget* owner);
    void firstShow() override;
};

} // namespace accounts_payables
