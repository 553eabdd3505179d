#pragma once

#include "platform/ui/Form.h"

#include <QHash>

#include <memory>

class QPushButton;

namespace db {
class Query;
class Transaction;
}
namespace ui { class DbEdit; }

// The address of the company that runs the system: eight columns of the company row (the first
// row of EMPRESA); the names, registry number and logos are other windows' business.
class TF_Empresa : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Empresa(QWidget* owner = nullptr);
    ~TF_Empresa() override;

    db::Query& Qy_Empresa() const { return *Qy_Empresa_; }
    ui::DbEdit* box(const QString& column) const { return boxes_.value(column); }
    QPushButton* BtAlterar() const { return BtAlterar_; }
    QPushButton* BtGrava() const { return BtGrava_; }
    QPushButton* BtSair() const { return BtSair_; }

    // The buttons' tags: 2 alters (the focus in the address), 4 saves after the question, 7 closes.
    void Manutencao(int tag);

protected:
    void firstShow() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row put in edit: "&Grava" enabled, "&Alterar" disabled.
    void startAlteration();

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> Qy_Empresa_;
    QHash<QString, ui::DbEdit*> boxes_;
    QPushButton* BtAlterar_ = nullptr;
    QPushButton* BtGrava_ = nullptr;
    QPushButton* BtSair_ = nullptr;
};
