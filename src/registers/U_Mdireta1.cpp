/*
 * Fills, shows and prints the logged user's rows of X_CARTA. Four read-only register queries and
 * the list query tCarta_ share one transaction, so a commit or an undo covers all of them.
 * categoryClick must succeed first: it empties the list, opens it and records the register in
 * chosen_, without which adding, removing and the birthday run return at once. Changes go through
 * the shell helpers that commit, and reopenList reads the list back when one fails. printClick
 * needs no chosen register, and done closes the queries and ends the transaction.
 */
#include "registers/U_Mdireta1.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ProgressGauge.h"
#include "registers/MailingList.h"
#include "registers/UEtiqueta1.h"
#include "registers/Uetiqueta.h"
#include "shell/CommitOrUndo.h"
#include "shell/U_DM.h"
#include "shell/WorkRows.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using registers::MailSource;

namespace {

const QString kList = QStringLiteral("X_CARTA");
const QString kListOrder = QStringLiteral("NOME");
// The position here doubles as the index into categories_, sources_ and grids_, and as the value
// kept in chosen_. categoryClick gets that index by casting the enumerator to int, so this order
// has to match the numeric values of MailSource; otherwise a click would show one register and
// copy rows from another.
constexpr std::array<MailSource, 4> kSources{MailSource::Customers, MailSource::Architects, MailSource::Suppliers,
                                             MailSource::Contacts};

// Customers get eight columns, with the full address and the phone; the other three registers get
// code and name alone. The column names come from mailSourceColumns because they differ between
// the tables, while the titles stay the same.
QList<ui::GridColumn> gridColumns(MailSource source) {
    const registers::MailSourceColumns& c = registers::mailSourceColumns(source);
    using ui::gridColumn;
    QList<ui::GridColumn> columns{gridColumn(c.code, QStringLiteral("CÓDIGO"))};
    if (source != MailSource::Customers)
        return columns << gridColumn(c.name, QStringLiteral("NOME"));
    return columns << gridColumn(c.name, QStringLiteral("NOME")) << gridColumn(c.street, QStringLiteral("ENDEREÇO"))
                   << gridColumn(c.district, QStringLiteral("BAIRRO")) << gridColumn(c.city, QStringLiteral("CIDADE"))
                   << gridColumn(c.state, QStringLiteral("ESTADO")) << gridColumn(c.postalCode, QStringLiteral("CEP"))
                   << gridColumn(c.phone, QStringLiteral("TELEFONE"));
}

// The limit is on length, not on content, so birthdayRange receives the text just as it was typed
// and has to cope with blanks and letters.
QLineEdit* twoDigitEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(2);
    edit->setMaximumWidth(40);
    return edit;
}

} // namespace

// The transaction is declared ahead of the queries in the class, so it exists before they are
// built on it and is destroyed after them. Keep that order when adding members.
TF_Mdireta1::TF_Mdireta1(QWidget* owner)
    : ui::Form(owner),
      IBTransaction1_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      tCarta_(std::make_unique<db::Query>(*IBTransaction1_)) {
    setObjectName(QStringLiteral("F_Mdireta1"));
    setWindowTitle(QStringLiteral("Mala Direta"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    tCarta_->setObjectName(QStringLiteral("tCarta"));
    tCarta_->setUpdateTable(kList, {QStringLiteral("COD")});
    tCarta_->setGeneratorField(QStringLiteral("COD"), QStringLiteral("GEN_X_CARTA_ID"));

    auto* categoryBox = new QGroupBox(this);
    auto* categoryRow = new QHBoxLayout(categoryBox);
    const char* const captions[] = {"Clientes", "Arquitetos", "Fornecedores", "Contatos"};
    // Each button captures its own source by value, since the loop variable is gone when the click
    // comes. The signal is clicked, which Qt also sends for a button already checked, so choosing
    // the same register again empties the list too. None is checked at the start, which agrees
    // with chosen_ being -1.
    for (int i = 0; i < 4; ++i) {
        categories_[i] = new QRadioButton(QString::fromLatin1(captions[i]), categoryBox);
        categories_[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        categoryRow->addWidget(categories_[i]);
        const MailSource source = kSources[i];
        connectGuarded(categories_[i], &QRadioButton::clicked, [this, source] { categoryClick(source); });
    }

    auto* birthdayRow = new QHBoxLayout;
    birthdayRow->addWidget(new QLabel(QStringLiteral("Aniversariantes do dia"), this));
    fromDay_ = twoDigitEdit(this, "Edit1");
    birthdayRow->addWidget(fromDay_);
    birthdayRow->addWidget(new QLabel(QStringLiteral("ao"), this));
    toDay_ = twoDigitEdit(this, "Edit2");
    birthdayRow->addWidget(toDay_);
    birthdayRow->addWidget(new QLabel(QStringLiteral("do Mês"), this));
    month_ = twoDigitEdit(this, "Edit3");
    birthdayRow->addWidget(month_);
    process_ = new QPushButton(QStringLiteral("Processar"), this);
    process_->setObjectName(QStringLiteral("BtProcessar"));
    birthdayRow->addWidget(process_);
    birthdayRow->addStretch();

    // Radio buttons exclude one another within the same parent, so this group needs a box of its
    // own: placed with the categories, choosing labels would uncheck the register.
    auto* outputBox = new QGroupBox(this);
    auto* outputRow = new QHBoxLayout(outputBox);
    labels_ = new QRadioButton(QStringLiteral("Etiquetas"), outputBox);
    labels_->setObjectName(QStringLiteral("RadioButton5"));
    list_ = new QRadioButton(QStringLiteral("Relatório"), outputBox);
    list_->setObjectName(QStringLiteral("RadioButton6"));
    list_->setChecked(true);
    outputRow->addWidget(labels_);
    outputRow->addWidget(list_);
    print_ = new QPushButton(QStringLiteral("Imprimir"), this);
    print_->setObjectName(QStringLiteral("BtImprimir"));
    auto* leave = new QPushButton(QStringLiteral("Sair"), this);
    leave->setObjectName(QStringLiteral("BtSair"));
    auto* buttonsRow = new QHBoxLayout;
    buttonsRow->addWidget(outputBox);
    buttonsRow->addStretch();
    buttonsRow->addWidget(print_);
    buttonsRow->addWidget(leave);

    gauge_ = new ui::ProgressGauge(this);
    gauge_->setObjectName(QStringLiteral("ProgressBar1"));
    auto* sourceColumn = new QVBoxLayout;
    sourceColumn->addWidget(gauge_);
    // The queries are only prepared here and are opened in showEvent. The four grids share one
    // column of the layout and start hidden; categoryClick makes a single one visible.
    for (int i = 0; i < 4; ++i) {
        sources_[i] = std::make_unique<db::Query>(*IBTransaction1_);
        const registers::MailSourceColumns& c = registers::mailSourceColumns(kSources[i]);
        sources_[i]->setSql(QStringLiteral("SELECT %1 FROM %2")
                                .arg(registers::mailSourceSelectList(kSources[i]).join(QStringLiteral(", ")), c.table));
        sources_[i]->setReadOnly(true);
        grids_[i] = new ui::DbGrid(this);
        grids_[i]->setObjectName(QStringLiteral("DBGrid%1").arg(i + 1));
        grids_[i]->setColumns(gridColumns(kSources[i]));
        grids_[i]->setQuery(sources_[i].get());
        grids_[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grids_[i]->horizontalHeader()->setStretchLastSection(true);
        grids_[i]->hide();
        sourceColumn->addWidget(grids_[i], 1);
        connectGuarded(grids_[i], &ui::DbGrid::rowDoubleClicked, [this] { addFromSource(); });
    }

    auto* listColumn = new QVBoxLayout;
    auto* listHead = new QHBoxLayout;
    listHead->addWidget(new QLabel(QStringLiteral("Etiquetas a Imprimir"), this));
    count_ = new QLabel(QStringLiteral("0"), this);
    count_->setObjectName(QStringLiteral("LbQuantidade"));
    listHead->addWidget(count_);
    listHead->addStretch();
    listColumn->addLayout(listHead);
    listGrid_ = new ui::DbGrid(this);
    listGrid_->setObjectName(QStringLiteral("DBGrid5"));
    QList<ui::GridColumn> listColumns;
    for (const char* column : {"NOME", "ENDER", "BAIRRO", "CIDADE", "ESTADO", "CEP"})
        listColumns << ui::gridColumn(QString::fromLatin1(column));
    // Index 1 is ENDER in the array above, so a column inserted before it would take this title
    // instead.
    listColumns[1].title = QStringLiteral("ENDEREÇO");   // as the source lists title the street
    listGrid_->setColumns(listColumns);
    listGrid_->setQuery(tCarta_.get());
    listGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listColumn->addWidget(listGrid_, 1);
    connectGuarded(listGrid_, &ui::DbGrid::rowDoubleClicked, [this] { removeFromList(); });

    auto* grids = new QHBoxLayout;
    grids->addLayout(sourceColumn, 3);
    grids->addLayout(listColumn, 2);
    auto* page = new QVBoxLayout(this);
    page->addWidget(categoryBox);
    page->addLayout(birthdayRow);
    page->addLayout(grids, 1);
    page->addLayout(buttonsRow);
    resize(980, 560);

    connectGuarded(process_, &QPushButton::clicked, [this] { processClick(); });
    connectGuarded(print_, &QPushButton::clicked, [this] { printClick(); });
    connectGuarded(leave, &QPushButton::clicked, [this] { close(); });
}

// Defined here rather than in the header, where db::Query and db::Transaction are only declared:
// unique_ptr needs the complete types to delete them.
TF_Mdireta1::~TF_Mdireta1() = default;

db::Query& TF_Mdireta1::source(MailSource source) const { return *sources_[static_cast<int>(source)]; }

ui::DbGrid* TF_Mdireta1::sourceGrid(MailSource source) const { return grids_[static_cast<int>(source)]; }

QRadioButton* TF_Mdireta1::categoryButton(MailSource source) const { return categories_[static_cast<int>(source)]; }

void TF_Mdireta1::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    for (auto& source : sources_)
        source->open();
}

// Both tests are needed. When categoryClick cannot commit its clearing it leaves tCarta_ closed,
// while chosen_ may still hold an earlier register.
bool TF_Mdireta1::chosen() const { return chosen_ >= 0 && tCarta_->isActive(); }

void TF_Mdireta1::showCount(int count) { count_->setText(QString::number(count)); }

// A row whose post failed may still be in edit state, so it is cancelled before the list is read
// from the table again.
void TF_Mdireta1::reopenList() {
    if (tCarta_->isEditing())
        tCarta_->cancel();
    shell::workrows::open(*tCarta_, kList, kListOrder);
}

// The list is closed before its rows are deleted, and opened again after the commit so that it
// starts on the emptied table. If the clearing fails, the early return keeps chosen_ as it was and
// the list closed, so the other actions do nothing until a category click succeeds.
void TF_Mdireta1::categoryClick(MailSource source) {
    handCount_ = 0;
    if (tCarta_->isEditing())
        tCarta_->cancel();
    tCarta_->close();
    // Whatever the user's list held goes, whichever register it came from.
    if (!shell::runAndCommit(*IBTransaction1_, [this] { shell::workrows::clear(*IBTransaction1_, kList); }))
        return;
    shell::workrows::open(*tCarta_, kList, kListOrder);
    chosen_ = static_cast<int>(source);
    for (int i = 0; i < 4; ++i)
        grids_[i]->setVisible(i == chosen_);
    showCount(0);
}

// Copies the row the chosen register's grid stands on. Nothing here looks for the addressee in the
// list first, so a second double-click on the same row appends it again. The count goes up only
// once the row is committed.
void TF_Mdireta1::addFromSource() {
    if (!chosen())
        return;
    db::Query& row = *sources_[chosen_];
    if (!row.isActive() || row.isEmpty())
        return;
    registers::appendAddressee(*tCarta_, row, kSources[chosen_]);
    if (shell::postAndCommit(*tCarta_, *IBTransaction1_)) {
        showCount(++handCount_);
        return;
    }
    reopenList();
}

void TF_Mdireta1::removeFromList() {
    if (!chosen() || tCarta_->isEmpty())
        return;
    if (shell::removeAndCommit(*tCarta_, *IBTransaction1_)) {
        showCount(--handCount_);
        return;
    }
    reopenList();
}

void TF_Mdireta1::processClick() {
    if (!chosen())
        return;
    const MailSource source = kSources[chosen_];
    const auto range = registers::birthdayRange(fromDay_->text(), toDay_->text(), month_->text());
    db::Query born(*IBTransaction1_);
    born.setReadOnly(true);
    if (range)
        registers::openBirthdays(born, source, *range);
    // All rows are fetched first so that recordCount gives the full total, which sets the length
    // of the gauge.
    if (born.isActive())
        born.fetchAll();
    const int total = born.isActive() ? born.recordCount() : 0;
    const registers::MailSourceColumns& c = registers::mailSourceColumns(source);

    // The whole run lands in one commit, or none of it.
    int added = 0;
    ui::LongTask task(gauge_, total);
    // Without a valid range born was never opened: the total is 0, the block returns at once and
    // the run ends as a success that added nothing.
    const bool kept = shell::runAndCommit(*IBTransaction1_, [&] {
        if (!born.isActive())
            return;
        for (born.first(); !born.eof(); born.next()) {
            // A register that names no registry number column lets each row through; otherwise the
            // row's number must pass hasRegistryNumber.
            if (c.registryNumber.isEmpty() || registers::hasRegistryNumber(born.fieldByName(c.registryNumber).asString())) {
                registers::appendAddressee(*tCarta_, born, source);
                // A plain post, unlike the postAndCommit of addFromSource: a commit per row would
                // leave half a run behind when a later row fails.
                tCarta_->post();
                showCount(++added);
            }
            // Skipped rows count as steps too, because the total was taken before the registry
            // number test. With 10 born and 4 skipped, the gauge still makes 10 steps.
            task.step();
        }
    });
    // The rows appended by the loop were undone, so the list is read again.
    if (!kept) {
        reopenList();
        showCount(handCount_);
        return;
    }
    gauge_->setValue(gauge_->maximum());
}

void TF_Mdireta1::printClick() {
    // Read again so that rows added since print in name order too; before a register is chosen
    // the list is the one the user left here last time.
    if (tCarta_->isEditing())
        tCarta_->cancel();
    shell::workrows::open(*tCarta_, kList, kListOrder);
    if (labels_->isChecked()) {
        TfrmEtiqueta labels(*tCarta_);
        labels.preview(this);
    } else {
        TfrmEtiqueta1 birthdays(*tCarta_);
        birthdays.preview(this);
    }
}

// An unposted edit is dropped, not saved. The queries close before the commit that ends their
// shared transaction, and the base class closes the form last, outside the guarded block.
void TF_Mdireta1::done(int result) {
    ui::runGuarded([this] {
        for (auto& source : sources_)
            source->close();
        if (tCarta_->isEditing())
            tCarta_->cancel();
        tCarta_->close();
        if (IBTransaction1_->isActive())
            IBTransaction1_->commit();
    });
    ui::Form::done(result);
}

#include "moc_U_Mdireta1.cpp"
