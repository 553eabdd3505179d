#pragma once

#include "platform/ui/Form.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QBoxLayout;
class QToolButton;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbNavigator;
}

namespace registers {

class SearchWindow;

// Record style: the window opens empty and shows a record only after a search; list style: the
// table stays open in a grid.
enum class RegisterStyle { Record, List };

// What each register states about itself on the common frame.
struct RegisterProfile {
    QString objectName;           // the form object, "F_Clientes"
    QString caption;
    QString table;                // Query1 is "select * from <table>"
    QString orderBy;              // list style may order the table
    QString keyField;
    QString generator;            // drawn on post when the key is still empty; none: the key is given
    int includePosition = 0;      // positions of the rights string; 0: nothing tested
    int alterPosition = 0;
    int deletePosition = 0;
    int searchPosition = 0;
    RegisterStyle style = RegisterStyle::Record;
    bool closeAfterDelete = false;   // record style registers that close the query after a delete
    ui::EnterKeys keys = ui::EnterKeys::Full;
};

// The window every master-data register is built on: one table through Query1 in the window's
// own transaction, the toolbar whose tags select the action of Manutencao, the rule that enables
// buttons and fields by the dataset's state, a commit (keeping the cursors) after every post and
// delete, and the companion search window. A register adds its controls below the toolbar, its
// checks and the steps of its own through the hooks.
class RegisterFrame : public ui::Form {
    Q_OBJECT
public:
    // The toolbar's tags, the action codes of Manutencao.
    enum Tag { Incluir = 1, Alterar = 2, Excluir = 3, Grava = 4, Cancela = 5, Pesquisa = 6, Sair = 7 };

    ~RegisterFrame() override;

    const RegisterProfile& profile() const { return profile_; }
    db::Transaction& IBTransaction1() const { return *transaction_; }
    db::Query& Query1() const { return *query_; }
    // "1" while a record is being included, "2" while one is being altered, empty otherwise.
    const QString& ModoEdicao() const { return modoEdicao_; }

    // The dispatcher of the toolbar's actions.
    void Manutencao(int tag, db::Query& dataset);

    // Toolbar buttons (speed buttons: they never take the focus from the field being typed in).
    QToolButton* bt_inclui() const { return btInclui_; }
    QToolButton* bt_alterar() const { return btAlterar_; }
    QToolButton* bt_excluir() const { return btExcluir_; }
    QToolButton* bt_grava() const { return btGrava_; }
    QToolButton* bt_cancela() const { return btCancela_; }
    QToolButton* bt_pesquisa() const { return btPesquisa_; }
    QToolButton* printButton() const { return btPrint_; }
    QToolButton* bt_sair() const { return btSair_; }
    ui::DbNavigator* DBNavigator1() const { return navigator_; }

    // The handlers of the toolbar, as its buttons run them.
    void bt_incluiClick();
    void bt_alterarClick();
    void bt_excluirClick();
    void bt_gravaClick();
    void bt_cancelaClick();
    void bt_pesquisaClick();
    void printClick();
    void bt_sairClick();

    void done(int result) override;

protected:
    RegisterFrame(RegisterProfile profile, QWidget* parent);

    // Where the register puts its controls, below the toolbar.
    QWidget* body() const { return body_; }
    // The register's print button (tag 6), placed before "&Sair".
    QToolButton* addPrintButton(const QString& objectName, const QString& caption);
    // The record navigator (first, prior, next, last), placed at the toolbar's end.
    ui::DbNavigator* addNavigator();
    // A data-entry control: enabled only while a record is being included or altered.
    void addRecordControl(QWidget* control);
    // The key column's box: never enabled.
    void setKeyControl(QWidget* control);
    // Whether a data-entry control may be enabled while editing (the register's own rule).
    virtual bool allowsEditing(QWidget*) const { return true; }
    // Enables the data-entry controls by the dataset's state again.
    void applyStateRule();
    // A dataset of the window whose posts are committed like Query1's (the counter row).
    void commitAfterPost(db::Query& dataset);
    void setModoEdicao(const QString& mode) { modoEdicao_ = mode; }

    // ---- the register's own steps
    // The field that receives the focus when including and altering.
    virtual QWidget* firstField() const = 0;
    // Checks before the save confirmation; false abandons the save (the check told the user).
    virtual bool checkBeforeSave() { return true; }
    // The in-use test before the delete's rights test; false abandons the delete.
    virtual bool checkBeforeDelete() { return true; }
    // Steps between the save confirmation and the post.
    virtual void beforePost() {}
    // Extras after an include started, and after an alteration started.
    virtual void included() {}
    virtual void altered() {}
    // After a post that went through, after a cancel the user confirmed, after a delete.
    virtual void saved() {}
    virtual void cancelled() {}
    virtual void deleted() {}
    // Steps of the search button before its rights test (caller flags the search window reads).
    virtual void beforeSearch() {}
    virtual std::unique_ptr<SearchWindow> createSearchWindow() = 0;
    // What the register does besides being positioned on the record chosen.
    virtual void searched() {}
    // The key the last search handed back (0 when its list was empty).
    const QVariant& chosenKey() const { return chosenKey_; }
    virtual void printRecord() {}
    virtual void started() {}   // after the window's first show

    void showEvent(QShowEvent* event) override;

private:
    void start();
    void setRecordButtonsEnabled(bool enabled);
    // Writes the value of the box that has the focus into the row; false when it does not convert.
    bool writeBoxBeingTyped();
    void locateChosen(const QVariant& key);
    void openQuery();
    QToolButton* addButton(const QString& objectName, const QString& caption, int tag);

    RegisterProfile profile_;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> query_;
    QString modoEdicao_;
    QVariant chosenKey_;
    bool started_ = false;

    QBoxLayout* toolbar_;
    QWidget* body_;
    QToolButton* btInclui_;
    QToolButton* btAlterar_;
    QToolButton* btExcluir_;
    QToolButton* btGrava_;
    QToolButton* btCancela_;
    QToolButton* btPesquisa_;
    QToolButton* btPrint_ = nullptr;
    QToolButton* btSair_;
    ui::DbNavigator* navigator_ = nullptr;
    QList<QWidget*> recordControls_;
    QWidget* keyControl_ = nullptr;
};

} // namespace registers
