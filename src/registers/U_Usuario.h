#pragma once

#include "registers/RegisterFrame.h"
#include "registers/UserRights.h"

#include <QVector>

class QCheckBox;
class QTabWidget;

namespace ui {
class DbEdit;
class DbGrid;
class Edit;
}

// The users register: an administrator keeps the users of the system, their passwords, the
// administrator flag and every position of the rights string. A list-style register: the grid
// of all users stays open and the fields and boxes below show the row it points at. The window
// opens only for a logged administrator, or after the service access code of the login.
class TF_Usuario : public registers::RegisterFrame {
    Q_OBJECT
public:
    explicit TF_Usuario(QWidget* owner = nullptr);
    ~TF_Usuario() override;

    ui::DbEdit* DBEdit1() const { return DBEdit1_; }   // NOME
    // SENHA: empty unless a new password is being typed; a stored password is never shown.
    ui::Edit* DBEdit2() const { return DBEdit2_; }
    ui::DbGrid* DBGrid1() const { return DBGrid1_; }
    QCheckBox* CheckBox99() const { return CheckBox99_; }     // "MASTER"
    QCheckBox* CheckBox103() const { return CheckBox103_; }   // "Limpar todas as opções"
    // The box of a position of the rights string (1 to shell::kRightPositions).
    QCheckBox* rightBox(int position) const;
    QTabWidget* pages() const { return pages_; }

    // Who may open the window: a logged administrator, or the service access code of the login.
    static bool mayOpen();

protected:
    QWidget* firstField() const override;
    bool checkBeforeSave() override;
    void beforePost() override;
    void included() override;
    void altered() override;
    void beforeCancel() override;
    void cancelled() override;
    void deleted() override;
    void started() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFields();
    void buildRightPages();
    void refuseAndClose();

    // The boxes and the rows: loading shows a row, the rules follow the two bold boxes.
    void loadBoxes();
    registers::RightBoxes boxes() const;
    void setBoxes(const registers::RightBoxes& boxes);
    void setBoxesEnabled(bool enabled);
    void CheckBox99Click();
    void CheckBox103Click();

    void followState();
    void editingStarted();
    QString highestCode();

    QVector<QCheckBox*> rightBoxes_;   // position p at p - 1
    QCheckBox* CheckBox99_ = nullptr;
    QCheckBox* CheckBox103_ = nullptr;
    ui::DbEdit* DBEdit1_ = nullptr;
    ui::Edit* DBEdit2_ = nullptr;
    ui::DbGrid* DBGrid1_ = nullptr;
    QTabWidget* pages_ = nullptr;
    bool accessChecked_ = false;
    bool refused_ = false;
};
