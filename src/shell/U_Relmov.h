#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbGrid;
class ProgressGauge;
}

// Brings the items of the documents in line with their document: by default the date of every
// order's items becomes the order's date, each order whose first item differed listed under
// "RELAÇÃO DE INCONSISTÊNCIAS"; with "Itens do Pedido <> do Pedido" ticked every item takes its
// document's type. Each run is committed as a whole at its end.
class TF_Relmov : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Relmov(QWidget* owner = nullptr);
    ~TF_Relmov() override;

    QCheckBox* typesTick() const { return types_; }
    QPushButton* runButton() const { return run_; }
    QPlainTextEdit* memo() const { return memo_; }
    db::Query& documents() const { return *documents_; }

    void runClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int alignDates(db::Transaction& tr);
    void alignTypes(db::Transaction& tr);

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> documents_;
    ui::DbGrid* grid_ = nullptr;
    QCheckBox* types_ = nullptr;
    QPushButton* run_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    ui::ProgressGauge* gauge_ = nullptr;
};
