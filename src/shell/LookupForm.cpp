/*
 * Builds the search box, buttons and grid of a lookup dialog and wires each key and click to one
 * of two paths: searching, or choosing and closing. A derived window supplies search() and
 * choose(), and works on list_ and searchBox_ made here. Errors on both paths are caught by the
 * guarded calls.
 */
#include "shell/LookupForm.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/SearchKeys.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace shell {

LookupForm::LookupForm(db::Transaction& transaction, const QString& caption, const QString& label,
                       const QString& searchBoxName, QWidget* parent)
    : ui::Form(parent) {
    setWindowTitle(caption);
    auto* group = new QGroupBox(QStringLiteral("  Pesquisa  "), this);
    auto* caption_ = new QLabel(label, group);
    searchBox_ = new ui::Edit(group);
    searchBox_->setObjectName(searchBoxName);
    caption_->setBuddy(searchBox_);
    btnPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), group);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnSelecionar = new QPushButton(QStringLiteral("&Selecionar"), group);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    // Enter belongs to the box and the grid, never to a default button of the dialog.
    for (QPushButton* b : {btnPesquisar, btnSelecionar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* row = new QHBoxLayout(group);
    row->addWidget(caption_);
    row->addWidget(searchBox_, 1);
    row->addWidget(btnPesquisar);
    row->addWidget(btnSelecionar);

    list_ = new db::Query(transaction, {}, this);
    list_->setReadOnly(true);
    gridDados = new ui::DbGrid(this);
    gridDados->setObjectName(QStringLiteral("gridDados"));
    gridDados->setQuery(list_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(gridDados, 1);
    resize(780, 440);

    ui::keys::setEnterJob(searchBox_, ui::keys::EnterJob::Searches);
    connectGuarded(searchBox_, &QLineEdit::returnPressed, [this] { search(); });
    connectGuarded(btnPesquisar, &QPushButton::clicked, [this] { search(); });
    // A plain connect is enough here, because chooseAndClose runs choose() under its own guard.
    connect(btnSelecionar, &QPushButton::clicked, this, [this] { chooseAndClose(); });
    connect(gridDados, &ui::DbGrid::rowDoubleClicked, this, [this] { chooseAndClose(); });
    // Enter on a row chooses it; Esc closes with nothing chosen, as the close box does.
    new ui::SearchKeys(this, gridDados, [this] { chooseAndClose(); }, [this] { close(); });
}

LookupForm::~LookupForm() {
    // Qt deletes children in the order they were added, and list_ was added before gridDados, so
    // the grid must let go of the query while both still exist.
    gridDados->setQuery(nullptr);   // the list goes first among the children
}

ui::GridColumn LookupForm::gridColumn(const QString& field, const QString& title) {
    ui::GridColumn c;
    c.field = field;
    c.title = title;
    return c;
}

void LookupForm::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    // A spontaneous show comes from the window system, for instance on restoring a minimized
    // window; it must not wipe the typed text or move the window.
    if (event->spontaneous())
        return;
    // Subtracting the window's own centre gives its top-left corner: on a free area of 1920 by
    // 1040 at the origin, a window of 780 by 440 goes to (959 - 389, 519 - 219), that is (570,
    // 300).
    if (QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
    ui::runGuarded([this] {
        searchBox_->clear();
        search();
        searchBox_->setFocus();
    });
}

void LookupForm::done(int result) {
    // The list is closed here, so choose() must have read the current row before the dialog ends.
    list_->close();
    ui::Form::done(result);
}

void LookupForm::chooseAndClose() {
    // The window closes only when runGuarded returns true; otherwise it stays open with its list,
    // ready for another try.
    if (ui::runGuarded([this] { choose(); }))
        close();
}

} // namespace shell
