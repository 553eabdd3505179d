/*
 * Declares the editing window for the TEXTOS texts, with getters for its query, memos and buttons
 * and public click methods, so code can drive it without mouse events. A saved change takes
 * BtAlterarClick first, then BtGravaClick.
 */
#pragma once

#include "platform/ui/Form.h"

#include <QHash>

#include <memory>

class QPushButton;

namespace db {
class Query;
class Transaction;
}
namespace ui { class DbMemo; }

// The free texts that the printed documents carry: the single row of TEXTOS.
class TF_Textoorc : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Textoorc(QWidget* owner = nullptr);
    ~TF_Textoorc() override;

    db::Query& Qy_Textos() const { return *Qy_Textos_; }
    // The box of a column (COLOCACAO's is hidden).
    ui::DbMemo* memo(const QString& column) const { return memos_.value(column); }
    QPushButton* BtAlterar() const { return BtAlterar_; }
    QPushButton* BtGrava() const { return BtGrava_; }
    QPushButton* BtSair() const { return BtSair_; }

    void BtAlterarClick();
    void BtGravaClick();

protected:
    void firstShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setBoxesEditable(bool editable);

    // Comes before the query so that it outlives it on destruction.
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> Qy_Textos_;
    // Keyed by column name; memo() returns null for a name without a box.
    QHash<QString, ui::DbMemo*> memos_;
    QPushButton* BtAlterar_ = nullptr;
    QPushButton* BtGrava_ = nullptr;
    QPushButton* BtSair_ = nullptr;
};
