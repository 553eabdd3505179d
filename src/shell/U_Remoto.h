#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QLineEdit;
class QToolButton;

namespace db {
class Query;
class Transaction;
}
namespace ui { class DbGrid; }

// Lets an administrator store an alias name in a user's ALIAS_REMOTO: "&Alterar" takes the user
// the grid stands on, "&Grava" stores the typed alias (or "TMP_M" where the column is empty).
class TF_Remoto : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Remoto(QWidget* owner = nullptr);
    ~TF_Remoto() override;

    db::Query& users() const { return *users_; }
    ui::DbGrid* grid() const { return grid_; }
    QLineEdit* aliasBox() const { return alias_; }
    QToolButton* alterButton() const { return alter_; }
    QToolButton* saveButton() const { return save_; }

    void alterClick();
    void saveClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> users_;
    ui::DbGrid* grid_ = nullptr;
    QLineEdit* alias_ = nullptr;
    QToolButton* alter_ = nullptr;
    QToolButton* save_ = nullptr;
    QString editing_;   // the code of the user "&Alterar" took
};
