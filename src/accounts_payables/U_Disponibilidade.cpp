/*
 * Shows the rows of CONTAS in a grid and hands them to a printed list. One query feeds both: the
 * grid is bound to it once, and each click on a radio button makes list() close it, change its SQL
 * and open it again. The constructor reads nothing; firstShow() loads the first rows. Query and
 * transaction belong to the window, and the printout borrows them.
 */
#include "accounts_payables/U_Disponibilidade.h"

#include "accounts_payables/U_Relconta.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Guarded.h"
#include "registers/SearchWindow.h"
#include "shell/U_DM.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TF_Disponibilidade::TF_Disponibilidade(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1())),
      contas_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Disponibilidade"));
    setWindowTitle(QStringLiteral("Disponibilidades das Contas"));

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    const QString money = QStringLiteral("##########,0.00");
    grid_->setColumns({registers::searchColumn("CONTA", QStringLiteral("CONTA"), 90),
                       registers::searchColumn("BANCO", QStringLiteral("BANCO"), 60),
                       registers::searchColumn("DESCRI", QStringLiteral("DESCRIÇÃO"), 170),
                       registers::searchColumn("AGENCIA", QStringLiteral("AGÊNCIA"), 80),
                       registers::withFormat(registers::searchColumn("SALDO", QStringLiteral("SALDO"), 110), money),
                       registers::searchColumn("CONTABIL", QStringLiteral("CONTÁBIL"), 70),
                       registers::searchColumn("TITUL", QStringLiteral("TITULAR"), 180),
                       registers::searchColumn("RECUR", QStringLiteral("RECURSO"), 140)});
    // The query has no SQL yet; list() supplies it later, so the grid needs binding only once.
    grid_->setQuery(contas_.get());
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->horizontalHeader()->setStretchLastSection(true);
    all_ = new QRadioButton(QStringLiteral("Imprimir Todas"), this);
    all_->setObjectName(QStringLiteral("RadioButton1"));
    withoutBooks_ = new QRadioButton(QStringLiteral("Desconsirar as Contabeis"), this);
    withoutBooks_->setObjectName(QStringLiteral("RadioButton2"));
    // Must agree with the list(false) in firstShow(), or the button ticked on opening would not
    // describe the rows shown.
    withoutBooks_->setChecked(true);
    print_ = new QPushButton(QStringLiteral("Imprimir"), this);
    print_->setObjectName(QStringLiteral("BitBtn1"));
    close_ = new QPushButton(QStringLiteral("&Sair"), this);
    close_->setObjectName(QStringLiteral("BitBtn2"));

    auto* row = new QHBoxLayout;
    row->addWidget(all_);
    row->addWidget(withoutBooks_);
    row->addStretch(1);
    row->addWidget(print_);
    row->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(row);
    resize(860, 420);

    // Qt sends clicked for the user's clicks but not for setChecked(), and sends it even when the
    // button is already on, so clicking it again repeats the query.
    connect(all_, &QRadioButton::clicked, this, ui::guarded([this] { list(true); }));
    connect(withoutBooks_, &QRadioButton::clicked, this, ui::guarded([this] { list(false); }));
    connect(print_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

TF_Disponibilidade::~TF_Disponibilidade() { contas_->close(); }

void TF_Disponibilidade::firstShow() { list(false); }

void TF_Disponibilidade::list(bool all) {
    contas_->close();
    // Both forms keep the order by CONTA; the shorter one takes an account as a bookkeeping one as
    // soon as CONTABIL holds a value.
    contas_->setSql(all ? QStringLiteral("Select * from CONTAS\nOrder By CONTA")
                        : QStringLiteral("Select * from CONTAS where CONTABIL is null\nOrder By CONTA"));
    contas_->open();
}

void TF_Disponibilidade::BitBtn1Click() {
    // The printout gets the grid's own query, so it follows the filter chosen on screen. It is a
    // local object and lasts only until preview() returns.
    TF_Relconta print(*contas_, *transaction_);
    print.preview(this);
}

#include "moc_U_Disponibilidade.cpp"
