#pragma once

#include "platform/ui/Form.h"

class QPushButton;
namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbGrid;
class Edit;
struct GridColumn;
}

namespace shell {

// The shape the data module's lookup dialogs share, centred on the desktop: a group "  Pesquisa  " with a label, a search
// box and the buttons "&Pesquisar" and "&Selecionar" above a read-only grid. Showing it empties
// the box, searches and puts the focus in the box; Enter in the box searches; "&Selecionar", a
// double click or Enter in the grid chooses and closes. Closing closes the list.
class LookupForm : public ui::Form {
    Q_OBJECT
public:
    LookupForm(db::Transaction& transaction, const QString& caption, const QString& label,
               const QString& searchBoxName, QWidget* parent);
    ~LookupForm() override;

    QPushButton* btnPesquisar;
    QPushButton* btnSelecionar;
    ui::DbGrid* gridDados;

protected:
    // The list, with the text typed ("%" on each side) as its parameters.
    virtual void search() = 0;
    // Takes the current row (none when the list is empty) as the choice.
    virtual void choose() = 0;

    static ui::GridColumn gridColumn(const QString& field, const QString& title);

    ui::Edit* searchBox_;
    db::Query* list_;

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void chooseAndClose();
};

} // namespace shell
