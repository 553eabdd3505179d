#pragma once

#include "platform/ui/Form.h"

#include <QString>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbGrid;
class Edit;
}

// Internal messages: the messages the logged user sent or received, oldest first; writing and
// sending a new one to another user; a received message clicked in the list is marked read. A
// message and a read mark are committed at once, so the addressee's poll sees them within a second.
class TF_Agenda_IN : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Agenda_IN(QWidget* owner = nullptr);
    ~TF_Agenda_IN() override;

    db::Query& Qy_Agenda() const { return *Qy_Agenda_; }
    db::Query& Qy_Usuario() const { return *Qy_Usuario_; }
    // "1" while a new message is being written.
    const QString& ModoAgenda() const { return ModoAgenda_; }

    QLabel* LbUsuario() const { return LbUsuario_; }
    QLabel* LbData() const { return LbData_; }
    QLabel* LbHora() const { return LbHora_; }
    ui::Edit* EdPara() const { return EdPara_; }
    QToolButton* BtUsuarios() const { return BtUsuarios_; }
    QLabel* LbNomePara() const { return LbNomePara_; }
    QPlainTextEdit* MemoTexto() const { return MemoTexto_; }
    QPushButton* BtIncluir() const { return BtIncluir_; }
    QPushButton* BtEnviar() const { return BtEnviar_; }
    QPushButton* BtSair() const { return BtSair_; }
    ui::DbGrid* DBGrid1() const { return DBGrid1_; }   // the messages
    ui::DbGrid* DBGrid2() const { return DBGrid2_; }   // the users, on the hidden panel
    QWidget* PanelUsuarios() const { return PanelUsuarios_; }

    void BtIncluirClick();
    void BtEnviarClick();
    void BtUsuariosClick();
    // The user chosen on the users panel goes into the addressee box.
    void chooseUser();
    // Leaving the addressee box: the name of the user with that code, empty when there is none.
    void EdParaExit();
    // A click on a message: a received one is marked read; any one is shown.
    void messageClicked();

protected:
    void firstShow() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void showCurrentMessage();
    void setComposing(bool composing);
    // The row of USUARIOS with that code, the users query standing on it; false when none.
    bool findUser(const QString& codigo);

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> Qy_Agenda_;
    std::unique_ptr<db::Query> Qy_Usuario_;
    QString ModoAgenda_;

    QLabel* LbUsuario_ = nullptr;
    QLabel* LbData_ = nullptr;
    QLabel* LbHora_ = nullptr;
    ui::Edit* EdPara_ = nullptr;
    QToolButton* BtUsuarios_ = nullptr;
    QLabel* LbNomePara_ = nullptr;
    QPlainTextEdit* MemoTexto_ = nullptr;
    QPushButton* BtIncluir_ = nullptr;
    QPushButton* BtEnviar_ = nullptr;
    QPushButton* BtSair_ = nullptr;
    ui::DbGrid* DBGrid1_ = nullptr;
    ui::DbGrid* DBGrid2_ = nullptr;
    QWidget* PanelUsuarios_ = nullptr;
};
