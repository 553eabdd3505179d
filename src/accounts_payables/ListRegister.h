#pragma once

#include "registers/RegisterFrame.h"

class QGridLayout;
class QVBoxLayout;

namespace registers { class FieldEdit; }

namespace accounts_payables {

// A register of this folder on the list-style frame: one table in a grid that stays open, the
// record navigator, the toolbar Incluir, Alterar, Excluir | Grava, Cancela | (Imprimir) Sair, the
// boxes of the record above the grid.
class ListRegister : public registers::RegisterFrame {
    Q_OBJECT
public:
    registers::FieldEdit* box(const QString& column) const;

protected:
    ListRegister(registers::RegisterProfile profile, QWidget* owner);

    QVBoxLayout* bodyLayout() const { return bodyLayout_; }
    QGridLayout* boxes() const { return boxes_; }
    // The print button (tag 6) before "&Sair", usable whenever no record is being edited.
    void addPrintCommand();
    // The first row of a chart item's boxes: its key, its description and, when asked for, the
    // code the program gives it (never typed).
    void addChartBoxes(const QString& descriptionColumn, bool withCode);

private:
    void arrange();

    QVBoxLayout* bodyLayout_;
    QGridLayout* boxes_;
};

// The profile of a list-style register of this folder: alter and delete follow the dataset's
// state, Enter and the arrows move between the boxes.
registers::RegisterProfile listProfile(const QString& objectName, const QString& caption, const QString& table,
                                       const QString& orderBy, const QString& keyField, const QString& generator = {});

} // namespace accounts_payables
