#pragma once

#include "platform/ui/Form.h"

#include <QHash>
#include <QList>

#include <array>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TRealEdit;

namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbEdit;
class Edit;
}

// The system parameters: the single row of PARAM and the instalment indexes of TAB_FINANCA. The
// boxes are read-only until "&Alterar"; "&Grava" writes every flag and option position as the
// boxes stand, and a number the user left as it was keeps its stored value. The support password
// and the payables model are neither read nor written here.
class TF_Parametro : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Parametro(QWidget* owner = nullptr);
    ~TF_Parametro() override;

    db::Query& Qy_Param() const { return *Qy_Param_; }
    db::Query& Qy_Financa() const { return *Qy_Financa_; }
    QTabWidget* pages() const { return pages_; }

    // The check box of a flag column ("OSI", "RT", "ETIQMOD06", ...), or of "ENTREGA_B"/"ENTREGA_C".
    QCheckBox* flagBox(const QString& column) const { return flagBoxes_.value(column); }
    // The box of a position of CONTROLE, 2 to 42; position 1 has "Cadastro" and "Fabricante".
    QCheckBox* controleBox(int position) const { return controleBoxes_.value(position); }
    QCheckBox* productCodeBox(bool fabricante) const { return fabricante ? CBFabricante_ : CBCadastro_; }
    // "Imp. Orç. Mod. n", 1 to 6.
    QCheckBox* printModelBox(int model) const { return printModels_.at(model - 1); }
    // The numeric edit of a column (PARAM, or I1..I12 and TAC of TAB_FINANCA).
    TRealEdit* numberBox(const QString& column) const { return numberBoxes_.value(column); }
    ui::DbEdit* fieldBox(const QString& column) const { return fieldBoxes_.value(column); }
    ui::Edit* EditAnoI() const { return EditAnoI_; }
    ui::Edit* EditAnoF() const { return EditAnoF_; }
    QPushButton* BtAlterar() const { return BtAlterar_; }
    QPushButton* BtGrava() const { return BtGrava_; }
    QPushButton* BtSair() const { return BtSair_; }
    QPushButton* BtTextos() const { return BtTextos_; }

    // The buttons' tags: 2 alters, 4 saves after the question, 7 closes.
    void Manutencao(int tag);
    void BtTextosClick();

protected:
    void firstShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Layout;
    void buildWindow();
    void loadControls();
    void setEditable(bool editable);
    void followState();
    void save();
    // Ticking one box of the group unticks the others.
    void makeExclusive(const QList<QCheckBox*>& group);

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> Qy_Param_;
    std::unique_ptr<db::Query> Qy_Financa_;
    QTabWidget* pages_ = nullptr;
    QHash<QString, QCheckBox*> flagBoxes_;
    QHash<int, QCheckBox*> controleBoxes_;
    QCheckBox* CBCadastro_ = nullptr;
    QCheckBox* CBFabricante_ = nullptr;
    QList<QCheckBox*> printModels_;
    QHash<QString, TRealEdit*> numberBoxes_;
    QHash<QString, QString> numberFormats_;
    QHash<QString, ui::DbEdit*> fieldBoxes_;
    ui::Edit* EditAnoI_ = nullptr;
    ui::Edit* EditAnoF_ = nullptr;
    QPushButton* BtAlterar_ = nullptr;
    QPushButton* BtGrava_ = nullptr;
    QPushButton* BtSair_ = nullptr;
    QPushButton* BtTextos_ = nullptr;
};
