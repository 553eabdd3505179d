#pragma once

#include "platform/ui/Form.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <functional>
#include <memory>

class QBoxLayout;
class QGridLayout;
class QToolButton;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbGrid;
class DbNavigator;
struct GridColumn;
}

namespace registers {

class FieldDateEdit;
class FieldEdit;
class SearchWindow;

// Record style: the window opens empty and shows a record only after a search; list style: the
// table stays open in a grid.
enum class RegisterStyle { Record, List };

// How one toolbar button is guarded beyond a plain position of the rights string.
struct RegisterRight {
    int position = 0;                   // 0 and no administrator test: nothing tested
    bool administratorPasses = false;   // an administrator passes without looking at the string
    QString refusal;                    // empty: "Usuário Não Autorizado..., Acesso Negado..."
    QString refusalCaption;             // set: the refusal is a warning box with this caption
};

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
    // How the positions above are tested and refused: an administrator may pass without the
    // position (a position beyond the rights string then admits administrators alone), and the register may
    // show its own refusal text, as a warning box when it gives a caption.
    bool administratorPasses = false;
    QString refusal;
    QString refusalCaption;
    // The message of a delete whose commit failed; empty: "Houve erro na exclusão!".
    QString deleteFailure;
    // A button guarded its own way, by its tag (Incluir, Alterar, Excluir, Pesquisa); overrides
    // the position and the settings above for that button.
    QHash<int, RegisterRight> rights;
    RegisterStyle style = RegisterStyle::Record;
    bool closeAfterDelete = false;   // record style registers that close the query after a delete
    ui::EnterKeys keys = ui::EnterKeys::Full;
    // A counter of CODIFICADOR that gives the key of an included row. It is drawn in the saving
    // transaction just before the row is written, so a save that fails gives the number back and
    // two workstations never share one.
    QString counter;
    // Alter and delete usable whenever no record is being edited (on the row the grid shows),
    // instead of only after a search.
    bool recordButtonsFollowState = false;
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

    // The box that edits a column (the first one made for it).
    QWidget* fieldBox(const QString& column) const { return boxes_.value(column); }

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

    // The right that guards a button, by its tag, as the profile states it.
    RegisterRight rightOf(int tag) const;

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

    // Lays the toolbar out in this order, nullptr standing for a separator; the frame's buttons
    // left out are hidden.
    void arrangeToolbar(const QList<QWidget*>& order);
    // Whether the last post or delete was committed (a failed commit was undone and told).
    bool lastWriteKept() const { return lastWriteKept_; }

    // Where the register puts its controls, below the toolbar.
    QWidget* body() const { return body_; }
    // A button of the register's own on the toolbar, before "&Sair"; the frame leaves its state alone.
    QToolButton* addToolbarButton(const QString& objectName, const QString& caption);
    // The register's print button (tag 6), placed before "&Sair".
    QToolButton* addPrintButton(const QString& objectName, const QString& caption);
    // The record navigator (first, prior, next, last), placed at the toolbar's end.
    ui::DbNavigator* addNavigator();
    // A data-entry control: enabled only while a record is being included or altered.
    void addRecordControl(QWidget* control);
    // A box bound to a column of Query1; a record control unless it is to stay enabled.
    FieldEdit* fieldEdit(QWidget* parent, const QString& column, const QString& objectName = {},
                         bool recordControl = true);
    FieldDateEdit* fieldDateEdit(QWidget* parent, const QString& column, bool recordControl = true);
    // The captions of a person's address block, in the order the block lays them out: street,
    // district, city, state, postal code, telephone, mobile and e-mail. Registers word them
    // each in their own way.
    using AddressCaptions = std::array<QString, 8>;
    // The address block of a person register over three rows of the grid from the given row on:
    // boxes on ENDERECO, BAIRRO, CIDADE, UF, CEP, TELEFONE, CELULAR and EMAIL (lower case).
    void placeAddressBlock(QWidget* parent, QGridLayout* grid, int row, const AddressCaptions& captions);
    // The text a column's box shows.
    QString boxText(const QString& column) const;
    // The key column's box: never enabled.
    void setKeyControl(QWidget* control);
    // The CODIGO box as the key, 90 wide, with its caption at the grid's first place.
    FieldEdit* placeCodeKey(QWidget* parent, QGridLayout* grid, const QString& caption, const QString& objectName = {});
    // Whether a data-entry control may be enabled while editing (the register's own rule).
    virtual bool allowsEditing(QWidget*) const { return true; }
    // Enables the data-entry controls by the dataset's state again.
    void applyStateRule();
    // Alter, delete and the print button together (what a search enables and the dispatcher disables).
    void setRecordButtonsEnabled(bool enabled);
    // A read-only grid of Query1 (list style registers).
    ui::DbGrid* addGrid(QWidget* parent, const QList<ui::GridColumn>& columns);
    // Puts the keyboard focus on the toolbar, out of the record's fields.
    void focusToolbar();
    // A dataset of the window whose posts are committed like Query1's (the counter row).
    void commitAfterPost(db::Query& dataset);
    // Adds a register's own dataset handler after the one already set (the frame's commit stays):
    // chain(Query1().afterDelete, [this](db::Query&) { ... }). Assigning the handler directly
    // would drop the commit.
    static void chain(std::function<void(db::Query&)>& handler, std::function<void(db::Query&)> next);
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
    // Steps of the cancel button before its confirmation.
    virtual void beforeCancel() {}
    // After the dataset saved, cancelled or deleted the record (lastWriteKept tells whether the
    // save or the delete was committed).
    virtual void saved() {}
    virtual void cancelled() {}
    virtual void deleted() {}
    // Steps of the search button before its rights test (caller flags the search window reads).
    virtual void beforeSearch() {}
    // The companion search; none: the search button does nothing.
    virtual std::unique_ptr<SearchWindow> createSearchWindow();
    // What the register does besides being positioned on the record chosen.
    virtual void searched() {}
    // The key the last search handed back (0 when its list was empty).
    const QVariant& chosenKey() const { return chosenKey_; }
    // The row the last search closed on, every column it listed (empty when its list was empty).
    const QVariantMap& chosenRow() const { return chosenRow_; }
    virtual void printRecord() {}
    virtual void started() {}   // after the window's first show

    void showEvent(QShowEvent* event) override;

private:
    void start();
    bool granted(int tag) const;
    void postOrGiveBack(db::Query& dataset);
    // The first box of the record given the focus, its page turned to it.
    void focusFirstField();
    // Writes the value of the box that has the focus into the row; false when it does not convert.
    bool writeBoxBeingTyped();
    // A value the row needs left empty in a box the clerk fills: said before "Confirma a
    // gravação?" is asked, in the words of the dataset's own check, and the focus put on the box.
    bool refuseEmptyRequiredBox();
    void locateChosen(const QVariant& key);
    void openQuery();
    // A record-style register holds only the record it shows, read by its key; the navigator
    // reaches the others in key order through the key's index (moves are DbNavigator buttons).
    bool keyedRecord() const;
    void showRecord(const QVariant& key);
    QVariant neighbourKey(int move, const QVariant& from);
    void moveByKey(int move);
    QToolButton* addButton(const QString& objectName, const QString& caption, int tag);

    RegisterProfile profile_;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> query_;
    QString modoEdicao_;
    QVariant chosenKey_;
    QVariantMap chosenRow_;
    bool started_ = false;
    bool lastWriteKept_ = true;   // whether the last post or delete was committed
    // The record being posted through the toolbar is a new one: its key, when its generator draws
    // it, tells after a commit whose answer was lost whether it was stored.
    bool postingNewRecord_ = false;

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
    QHash<QString, QWidget*> boxes_;
    QWidget* keyControl_ = nullptr;
};

} // namespace registers
