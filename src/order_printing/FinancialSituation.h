#pragma once

#include "platform/ui/Form.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QLabel;
class TRealEdit;

namespace db {
class Query;
class Transaction;
}
namespace ui { class DbGrid; }

namespace order_printing {

// The three totals of a customer's instalments: what was due, what was paid and what is open.
// Each running total keeps two decimals after every addition, as the boxes that show them do.
struct FinancialTotals {
    double parcela = 0;
    double pagamento = 0;
    double aberto = 0;
};
// Rows of (VALOR_PA, VALOR_PG), in the order listed.
FinancialTotals addUpInstalments(const std::vector<std::pair<double, double>>& rows);

// The financial situation of the customer of an order window: every instalment of the customer,
// with the totals due, paid and open. It writes nothing.
class FinancialSituation : public ui::Form {
    Q_OBJECT
public:
    // customerCode: the text of the order window's customer-code box.
    FinancialSituation(const QString& objectName, const QString& customerCode, QWidget* owner);
    ~FinancialSituation() override;

    db::Query& Qy_Contasr() const { return *query_; }
    ui::DbGrid* grid() const { return grid_; }
    TRealEdit* totalParcela() const { return parcela_; }
    TRealEdit* totalPagamento() const { return pagamento_; }
    TRealEdit* totalAberto() const { return aberto_; }

    void done(int result) override;

protected:
    void firstShow() override;

private:
    QString customerCode_;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> query_;
    ui::DbGrid* grid_;
    TRealEdit* parcela_;
    TRealEdit* pagamento_;
    TRealEdit* aberto_;
};

} // namespace order_printing
