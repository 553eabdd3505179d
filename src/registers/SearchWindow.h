#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/QueryModel.h"

#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class QLabel;
class QRadioButton;
class QTimer;
class QVBoxLayout;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbGrid;
class Edit;
class SearchNote;
}

namespace registers {

// A further search box of a search window, narrowing the list by its own statement.
struct SearchFilter {
    QString label;
    QString editName;
    QStringList sql;   // select, filter with :N and, where there is one, the order
};

// What one register's search window lists and how it narrows the list.
struct SearchProfile {
    QString objectName;        // the form object, "F_Pesqcli"
    QString caption;           // "Pesquisa de Clientes"
    QString listSql;           // the whole table ordered by its name column
    QStringList filterSql;     // select, name filter with :N, order
    QString keyField;          // what the register locates
    QList<ui::GridColumn> columns;
    QString label = QStringLiteral("Pesquisa");   // beside the search box
    QString editName = QStringLiteral("Edit1");   // the search box's object name
    bool editDoubleClickCloses = false;           // a double click on the search box chooses too
    QList<SearchFilter> moreFilters;              // boxes beside the first one
    QString nameField;   // the column the filter matches: the search box takes no more than it can hold
    // Only a double click on the list, or Enter on one of its rows, chooses; closing the window
    // otherwise hands nothing over.
    bool choiceByDoubleClickOnly = false;
};

// The search of a whole table keyed by CODIGO, by any part of its NOME: the list in name order
// and its filter. The caller adds the columns and what else it has.
SearchProfile nameSearch(const QString& objectName, const QString& caption, const QString& table);

// A grid column of a search: the field, its title and width.
ui::GridColumn searchColumn(const char* field, const QString& title, int width);
// The same column shown with a display format ("##########,0.00").
ui::GridColumn withFormat(ui::GridColumn column, const QString& displayFormat);

// The register's companion search: the list of its table narrowed at each key typed by a match
// anywhere in the name, whatever the letters' case (keys typed while a search runs are searched
// together, once); a text that matches nothing says so in the window. A double click, Enter on a
// row or the close box ends it, the key of the row the grid stands on being the choice (0 when the
// list is empty); Esc ends it with no choice.
class SearchWindow : public ui::Form {
    Q_OBJECT
public:
    explicit SearchWindow(SearchProfile profile, QWidget* parent = nullptr);
    ~SearchWindow() override;

    db::Query& Query1() { return *query_; }
    ui::Edit* Edit1() const { return edit_; }   // the search box, whatever its name
    ui::DbGrid* DBGrid1() const { return grid_; }
    // A further search box by its object name.
    ui::Edit* filterEdit(const QString& editName) const;

    // The key of the row the grid stood on when the window closed; 0 when the list was empty.
    QVariant chosenKey() const { return chosen_; }
    // Every column of that row by name, for searches that write more than the key into their
    // opener (its code and name); empty when the list was empty.
    const QVariantMap& chosenRow() const { return chosenRow_; }
    // Whether the window was left with Esc: its opener takes nothing from it.
    bool cancelled() const { return cancelled_; }
    // Leaves the window with no choice, as Esc does.
    void cancel();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The statement listed at opening, and the lines of the narrowed list (select, a filter with
    // :N, order): the profile's, unless the search varies them by choices of its own.
    virtual QStringList listLines() const { return {profile_.listSql}; }
    virtual QStringList filterLines() const { return profile_.filterSql; }
    // Lists again without the text (listLines), or narrowed by the text as it stands.
    void relist();
    void narrow(const QString& typed);
    // Narrowed by the text through the given lines (the further search boxes).
    void narrowBy(const QStringList& sql, const QString& typed);
    // Where a search adds controls of its own, below the grid.
    QVBoxLayout* formLayout() const { return layout_; }
    // A row of radio buttons, RadioButton1 onwards, the first chosen, for a search that lets the
    // user choose the column searched.
    QList<QRadioButton*> addChoices(const QStringList& captions);
    // The window hands its choice to somebody other than the register: the register locates nothing.
    void forgetChoice() {
        chosen_ = 0;
        chosenRow_.clear();
    }

private:

    SearchProfile profile_;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> query_;
    ui::Edit* edit_;
    ui::DbGrid* grid_;
    QVBoxLayout* layout_;
    ui::SearchNote* note_;
    QTimer* narrowTimer_;
    bool typing_ = false;      // a key is being handled by the search box
    bool cancelled_ = false;   // left with Esc: nothing chosen
    QVariant chosen_ = 0;
    QVariantMap chosenRow_;
    bool opened_ = false;
};

} // namespace registers
