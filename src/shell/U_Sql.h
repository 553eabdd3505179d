/*
 * Declares a window whose controls are kept as raw pointers and handed out through const getters,
 * and whose actions are public void methods, so other code can fill a box and run an action
 * directly without raising a widget event. The window owns one transaction and one query, while
 * the unlock state, the list of locked buttons and the builder's marker strings are private state
 * that its methods share. The getters are const only towards the window itself: what they return
 * can be changed freely.
 */
#pragma once

#include "platform/ui/Form.h"

#include <QMap>
#include <memory>

// Names alone are enough here because the class holds only pointers to these controls. Code that
// calls something on a returned control has to include that control's own Qt header.
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace db {
// Query and Transaction stay incomplete in this header, so the unique_ptr members below need a
// destructor defined where both types are complete.
class Query;
class Transaction;
}
namespace ui { class DbGrid; }

// The administrator's SQL console: runs a typed statement (its rows in the grid) or script, keeps
// every statement run in PARAM.TEXTO_SQL, composes simple statements from the catalogue, writes
// the statement that resets a key generator, exports the grid and runs the data repairs. What
// changes data stays locked until the unlock code is typed, and only an administrator may open
// the window at all.
class TF_Sql : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Sql(QWidget* owner = nullptr);
    ~TF_Sql() override;

    QLineEdit* keyBox() const { return key_; }
    QPlainTextEdit* statementBox() const { return statement_; }
    QPlainTextEdit* historyBox() const { return history_; }
    ui::DbGrid* resultGrid() const { return grid_; }
    // Dereferences the owning pointer without a test, so it may be called only while query_ is
    // set. The reference is valid no longer than the window.
    db::Query& Qy_Sql() const { return *query_; }
    // A button by its caption.
    QPushButton* button(const QString& caption) const { return buttons_.value(caption); }
    bool isUnlocked() const { return unlocked_; }

    // Builder controls.
    QComboBox* tableBox() const { return tables_; }
    QCheckBox* temporaryTick() const { return temporary_; }
    QComboBox* kindBox() const { return kind_; }
    QCheckBox* whereTick() const { return where_; }
    QComboBox* conditionColumnBox() const { return conditionColumn_; }
    QComboBox* operatorBox() const { return operator_; }
    QLineEdit* valueBox() const { return value_; }
    QRadioButton* varcharButton() const { return varchar_; }
    QRadioButton* numberButton() const { return number_; }
    QComboBox* updateColumnBox() const { return updateColumn_; }
    QLineEdit* newValueBox() const { return newValue_; }
    QPushButton* quoteButton() const { return quote_; }
    QCheckBox* orderTick() const { return order_; }
    QCheckBox* descTick() const { return desc_; }
    QComboBox* orderColumnBox() const { return orderColumn_; }
    QLineEdit* generatorNumberBox() const { return generatorNumber_; }
    QPushButton* generatorButton() const { return generator_; }
    QLineEdit* fileNameBox() const { return fileName_; }

    void keyExit();
    void executeSqlClick();
    void executeScriptClick();
    void exportClick();
    void kindChosen();
    void tableChosen();
    void valueExit();
    void addConditionClick();
    void newValueExit();
    void addSetClick();
    void quoteClick();
    void orderClick();
    void clearClick();
    void generatorClick();
    void receiptsClick();
    void importClick();
    void deliveryDatesClick();

    // QDialog's accept() and reject() both end in done(), so an override here sees either way of
    // closing, with the result code telling them apart.
    void done(int result) override;

protected:
    // Qt can deliver this more than once, for instance after a hide and a new show, so work placed
    // here must bear repeating.
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* addButton(QWidget* parent, const QString& caption, bool locked);
    void appendHistory(bool script, const QString& statement);
    void loadHistory();
    void loadColumns();
    QString tableName() const;
    void append(const QString& piece);
    void openWindow(const QString& className);

    // Declared before query_ on purpose: members are destroyed in reverse order, so the query goes
    // first, while its transaction still exists.
    std::unique_ptr<db::Transaction> IBTransaction1_;
    std::unique_ptr<db::Query> query_;
    // Looked up with value(), which yields a null pointer for a caption that is not a key.
    QMap<QString, QPushButton*> buttons_;
    QList<QPushButton*> locked_;
    bool unlocked_ = false;
    QString firstConditionMarker_;
    QString setMarker_;

    QLineEdit* key_ = nullptr;
    QPlainTextEdit* statement_ = nullptr;
    QPlainTextEdit* history_ = nullptr;
    ui::DbGrid* grid_ = nullptr;
    QComboBox* tables_ = nullptr;
    QCheckBox* temporary_ = nullptr;
    QComboBox* kind_ = nullptr;
    QCheckBox* where_ = nullptr;
    QComboBox* conditionColumn_ = nullptr;
    QComboBox* operator_ = nullptr;
    QLineEdit* value_ = nullptr;
    QPushButton* addCondition_ = nullptr;
    QRadioButton* varchar_ = nullptr;
    QRadioButton* number_ = nullptr;
    QWidget* updatePanel_ = nullptr;
    QComboBox* updateColumn_ = nullptr;
    QLineEdit* newValue_ = nullptr;
    QPushButton* quote_ = nullptr;
    QCheckBox* order_ = nullptr;
    QCheckBox* desc_ = nullptr;
    QComboBox* orderColumn_ = nullptr;
    QPushButton* orderOk_ = nullptr;
    QLineEdit* generatorNumber_ = nullptr;
    QPushButton* generator_ = nullptr;
    QLineEdit* fileName_ = nullptr;
};
