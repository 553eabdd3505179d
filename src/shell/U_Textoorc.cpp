/*
 * Shows the texts of one TEXTOS row in a memo per column and lets them be changed and saved. The
 * constructor binds the memos to a single query, firstShow opens it, BtAlterarClick puts the row
 * into edit, and BtGravaClick posts and commits it. The enabled state of those two buttons and the
 * memos' read-only flag together form the window's mode, so they are switched together. Closing
 * the window closes the query.
 */
#include "shell/U_Textoorc.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbMemo.h"
#include "shell/CommitOrUndo.h"
#include "shell/SingleRow.h"
#include "shell/U_DM.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One row per text column. The strings are UTF-8, since captions carry accents, and the column
// name also serves as the key in memos_ and as the tail of the memo's object name.
struct TextBox {
    const char* column;
    const char* caption;
    bool shown;
};

// PRODUCAO is neither read nor written here.
const TextBox kBoxes[] = {
    {"PEDIDO", "Pedido", true},
    {"ORCAMENTO", "Orçamento", true},
    {"NORMAS", "Normas para execução do pedido", true},
    {"ENTREGA", "Romaneio de Entrega", true},
    {"COLOCACAO", "Ordem de Colocação", false},
    {"COND_PGTO", "Condições de Pagamento", true},
};

} // namespace

// Builds the transaction, then the query on it, then the memos bound to that query. No row is
// fetched yet; that waits for firstShow.
TF_Textoorc::TF_Textoorc(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_Textoorc"));
    setWindowTitle(QStringLiteral("Edição de Textos"));
    transaction_ = std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted(),
                                                     db::EndAction::Rollback);
    // Each column in kBoxes must be selected here, as the memos are bound by name. CODIGO has no
    // box: its order decides which row first() lands on if there are several.
    Qy_Textos_ = std::make_unique<db::Query>(
        *transaction_, QStringLiteral("Select CODIGO, PEDIDO, ORCAMENTO, NORMAS, ENTREGA, COLOCACAO, COND_PGTO "
                                      "from TEXTOS order by CODIGO"));

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int cell = 0;
    for (const TextBox& box : kBoxes) {
        const QString column = QString::fromUtf8(box.column);
        auto* memo = new ui::DbMemo(this);
        memo->setObjectName(QStringLiteral("Memo") + column);
        memo->setField(Qy_Textos_.get(), column);
        memo->setReadOnly(true);
        memos_.insert(column, memo);
        // A hidden memo is still bound and stored in memos_, but skipping the rest leaves cell as
        // it was, so the layout has no gap.
        if (!box.shown) {
            memo->hide();
            continue;
        }
        auto* label = new QLabel(QString::fromUtf8(box.caption), this);
        // Two boxes stand side by side, each taking two grid rows, label above memo. ENTREGA is
        // cell 3: label in row 2, memo in row 3, column 1. COND_PGTO is then cell 4: rows 4 and 5,
        // column 0.
        grid->addWidget(label, (cell / 2) * 2, cell % 2);
        grid->addWidget(memo, (cell / 2) * 2 + 1, cell % 2);
        ++cell;
    }
    outer->addLayout(grid, 1);

    auto* buttons = new QHBoxLayout;
    BtAlterar_ = new QPushButton(QStringLiteral("&Alterar"), this);
    BtAlterar_->setObjectName(QStringLiteral("BtAlterar"));
    connectGuarded(BtAlterar_, &QPushButton::clicked, [this] { BtAlterarClick(); });
    BtGrava_ = new QPushButton(QStringLiteral("&Grava"), this);
    BtGrava_->setObjectName(QStringLiteral("BtGrava"));
    // Matches the read-only memos: there is nothing to save until BtAlterarClick.
    BtGrava_->setEnabled(false);
    connectGuarded(BtGrava_, &QPushButton::clicked, [this] { BtGravaClick(); });
    BtSair_ = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair_->setObjectName(QStringLiteral("BtSair"));
    connect(BtSair_, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(BtAlterar_);
    buttons->addWidget(BtGrava_);
    buttons->addStretch(1);
    buttons->addWidget(BtSair_);
    outer->addLayout(buttons);
    resize(760, 560);
}

// Defined here, where Query and Transaction should be complete types for the unique_ptr members.
TF_Textoorc::~TF_Textoorc() = default;

void TF_Textoorc::firstShow() {
    Qy_Textos_->open();
    Qy_Textos_->first();
}

void TF_Textoorc::setBoxesEditable(bool editable) {
    for (ui::DbMemo* memo : memos_)
        memo->setReadOnly(!editable);
}

void TF_Textoorc::BtAlterarClick() {
    // The row goes into edit here, so that the boxes write into it as they are typed in.
    shell::editFirstRow(*Qy_Textos_);
    // Reached only once the row is in edit; if that step throws, the buttons and memos keep their
    // read-only mode.
    BtAlterar_->setEnabled(false);
    BtGrava_->setEnabled(true);
    setBoxesEditable(true);
    memos_.value(QStringLiteral("PEDIDO"))->setFocus(Qt::OtherFocusReason);
}

void TF_Textoorc::BtGravaClick() {
    if (!shell::postAndCommit(*Qy_Textos_, *transaction_))
        return;   // still in edit with what was typed; "&Grava" again
    BtAlterar_->setEnabled(true);
    BtGrava_->setEnabled(false);
    setBoxesEditable(false);
}

void TF_Textoorc::closeEvent(QCloseEvent* event) {
    Qy_Textos_->close();   // what was not saved is dropped
    ui::Form::closeEvent(event);
}

#include "moc_U_Textoorc.cpp"
