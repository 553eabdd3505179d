/*
 * Brings the numbering counters of the CODIFICADOR row into line with the keys in use. One static
 * table of kinds drives everything: the constructor builds a tick box per kind and an edit box per
 * counter from it, loadCounters() reads the columns in its order, and runClick() walks it again to
 * build a single UPDATE. Tick boxes and edit boxes are matched to the table by position alone, so
 * the three must stay in the same order. After a successful write the boxes are loaded again from
 * the database.
 */
#include "shell/U_Codificacao.h"

#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "shell/KeyCounters.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCountersBusy = QStringLiteral("Os contadores estão em uso em outra estação. Tente de novo em alguns instantes.");

// Ties a counter column of CODIFICADOR to the table it numbers and to that table's key column. The
// names go into the SQL text itself, since identifiers cannot be bound as parameters, so they must
// stay fixed constants of this file.
struct Counter {
    const char* column;
    const char* table;
    const char* key;
};

// Each tick box sets one or two counters, in this order.
struct Kind {
    const char* caption;
    QList<Counter> counters;
};

// The order here fixes the positions in ticks_ and boxes_. They drift apart once a kind has two
// counters: Vendas is kind 12 counting from 0 and owns boxes 12 and 13, Compras is kind 13 with
// boxes 14 and 15, and Contatos, kind 14, has box 16. A new entry needs no other change in this
// file.
const QList<Kind>& kinds() {
    static const QList<Kind> all{
        {"Codificação do Arquivo de Arquitetos", {{"ARQUITETO", "ARQUITETO", "CODIGO"}}},
        {"Codificação do Arquivo de Clientes", {{"CLIENTES", "CLIENTES", "CLI_NUMERO"}}},
        {"Codificação do Arquivo de Fornecedores", {{"FORNECEDORES", "FORNECEDORES", "CODIGO"}}},
        {"Codificação do Arquivo de Funcionários", {{"FUNCIONARIOS", "FUNCIONARIOS", "CODIGO"}}},
        {"Codificação do Arquivo de Grupo de Produtos", {{"G_PRODUTO", "GRUPOS", "CODIGO"}}},
        {"Codificação do Arquivo de Grupo de Serviços", {{"G_SERVICO", "SERVICO", "CODIGO"}}},
        {"Codificação do Arquivo de Grupo de Ambientes", {{"G_AMBIENTE", "AMBIENTES", "CODIGO"}}},
        {"Codificação do Arquivo de Marcas", {{"MARCAS", "MARCAS", "CODIGO"}}},
        {"Codificação do Arquivo de Pedreiros/Mestre de Obras", {{"PEDREIRO", "PEDREIRO", "CODIGO"}}},
        {"Codificação do Arquivo de Patrimonio", {{"PATRIMONIO", "PATRIMONIO", "CODIGO"}}},
        {"Codificação do Arquivo de Produtos", {{"PRODUTOS", "PRODUTOS", "CODIGO"}}},
        {"Codificação do Arquivo de Colocação", {{"COLOCACAO", "COLOCACAO", "CODIGO"}}},
        {"Codificação do Arquivo de Vendas", {{"VENDAS", "MOVIMENTO", "CODIGO"}, {"VENDAS1", "MOVIMENTO1", "I_VENDAS"}}},
        {"Codificação do Arquivo de Compras",
         {{"COMPRAS", "MOVCOMPRA", "SEQUENCIA"}, {"COMPRAS1", "MOVCOMPRA1", "SEQUENCIA"}}},
        {"Codificação do Arquivo de Contatos", {{"CONTATOS", "CONTATOS", "CODIGO"}}},
        {"Codificação do Arquivo de Agenda", {{"AGENDA", "AGENDA_I", "CODIGO"}}},
    };
    return all;
}

// Flattens the kinds into one list whose index is also the index into boxes_.
QList<Counter> allCounters() {
    QList<Counter> out;
    for (const Kind& k : kinds())
        out << k.counters;
    return out;
}

// The counter moves up to the highest key of its table and never down (an empty table leaves it
// as it is): a number another workstation drew meanwhile stays drawn.
QString raisedToHighestKey(const Counter& c) {
    // A counter at 40 with highest key 57 becomes 57; one at 60 stays 60. Both COALESCE calls are
    // needed because MAXVALUE yields NULL as soon as one argument is NULL, which would happen with
    // an unset counter or an empty table.
    return QStringLiteral("%1 = MAXVALUE(COALESCE(%1, 0), COALESCE((SELECT MAX(%2) FROM %3), 0))")
        .arg(QLatin1String(c.column), QLatin1String(c.key), QLatin1String(c.table));
}

} // namespace

TF_Codificacao::TF_Codificacao(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_Codificacao"));
    setWindowTitle(QStringLiteral("Atualizar todas as Codificaçoes"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    auto* grid = new QGridLayout;
    int row = 0;
    for (const Kind& k : kinds()) {
        auto* tick = new QCheckBox(QString::fromUtf8(k.caption), this);
        tick->setObjectName(QStringLiteral("CheckBox%1").arg(row + 1));
        tick->setChecked(true);
        ticks_ << tick;
        grid->addWidget(tick, row, 0);
        int col = 1;
        for (const Counter& c : k.counters) {
            auto* box = new QLineEdit(this);
            // The box is named after its column, which is how counterBox() finds it.
            box->setObjectName(QString::fromLatin1(c.column));
            box->setMaximumWidth(110);
            boxes_ << box;
            grid->addWidget(box, row, col++);
        }
        ++row;
    }
    run_ = new QPushButton(QStringLiteral("Executar"), this);
    run_->setObjectName(QStringLiteral("BitBtn1"));
    auto* leave = new QPushButton(QStringLiteral("Sair"), this);
    leave->setObjectName(QStringLiteral("BitBtn2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(run_);
    buttons->addWidget(leave);
    auto* page = new QVBoxLayout(this);
    page->addLayout(grid);
    page->addLayout(buttons);
    connectGuarded(run_, &QPushButton::clicked, [this] { runClick(); });
    connectGuarded(leave, &QPushButton::clicked, [this] { close(); });
}

TF_Codificacao::~TF_Codificacao() = default;

// Matches the whole caption exactly and gives null when no box has it; counterBox() does the same
// with the column name.
QCheckBox* TF_Codificacao::tick(const QString& caption) const {
    for (QCheckBox* t : ticks_)
        if (t->text() == caption)
            return t;
    return nullptr;
}

QLineEdit* TF_Codificacao::counterBox(const QString& column) const {
    for (QLineEdit* b : boxes_)
        if (b->objectName() == column)
            return b;
    return nullptr;
}

void TF_Codificacao::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    loadCounters();
}

// Column i of the SELECT belongs to box i, as both come from the same flattened list. A NULL
// counter, or a table without a row, leaves the box empty.
void TF_Codificacao::loadCounters() {
    db::Transaction tr(DM()->IBDatabase1());
    QStringList columns;
    for (const Counter& c : allCounters())
        columns << QString::fromLatin1(c.column);
    db::Statement st(tr, QStringLiteral("SELECT %1 FROM CODIFICADOR").arg(columns.join(QStringLiteral(", "))));
    st.openCursor();
    const bool found = st.fetch();
    for (int i = 0; i < boxes_.size(); ++i) {
        boxes_[i]->setText(found && !st.value(i).isNull() ? QString::number(st.value(i).toLongLong()) : QString());
        // runClick() takes the modified flag as the sign that the user typed a value, so a freshly
        // loaded box must not carry it.
        boxes_[i]->setModified(false);
    }
}

void TF_Codificacao::runClick() {
    bool anyTicked = false;
    for (QCheckBox* t : ticks_)
        anyTicked = anyTicked || t->isChecked();
    if (!anyTicked)
        return;
    // Typed values are checked first: nothing is written while one of them is not a number.
    const QList<Counter> counters = allCounters();
    QMap<int, qint64> typed;
    for (int i = 0; i < boxes_.size(); ++i) {
        if (!boxes_[i]->isModified())
            continue;
        bool ok = false;
        // A box that was edited and left empty fails the conversion and stops the run like any
        // other text that is not a number; zero is accepted, negative values are not.
        const qint64 value = boxes_[i]->text().trimmed().toLongLong(&ok);
        if (!ok || value < 0) {
            ui::Messages::showMessage(QStringLiteral("Valor inválido para %1: informe um número inteiro.")
                                          .arg(QString::fromLatin1(counters[i].column)));
            boxes_[i]->setFocus();
            return;
        }
        typed.insert(i, value);
    }

    // Only the counters ticked or typed over are written. The highest keys are read by the statement
    // that writes them, under the lock of the counter row, which the numbering windows hold while
    // they draw a number: nothing committed between a reading and the writing is missed.
    QStringList sets;
    QVariantMap values;
    int index = 0;
    for (int k = 0; k < kinds().size(); ++k) {
        for (const Counter& c : kinds()[k].counters) {
            const QString column = QString::fromLatin1(c.column);
            // The tick wins over a typed value: with 900 typed, 40 stored and 57 the highest key,
            // a ticked counter becomes 57. Unticked, it is set to 900, even if that is lower than
            // the stored one.
            if (ticks_[k]->isChecked()) {
                sets << raisedToHighestKey(c);
            } else if (typed.contains(index)) {
                sets << QStringLiteral("%1 = :%1").arg(column);
                values.insert(column, typed.value(index));
            }
            // Counts on for counters that are not written too; otherwise the later typed values
            // would land on the wrong columns.
            ++index;
        }
    }
    // The list of assignments cannot be empty here, since at least one kind is ticked and each
    // kind has a counter. The condition picks a single row, the one with the lowest CODIGO.
    const QString sql = QStringLiteral("UPDATE CODIFICADOR SET %1 WHERE CODIGO = (SELECT MIN(CODIGO) FROM CODIFICADOR)")
                            .arg(sets.join(QStringLiteral(", ")));
    try {
        // Each attempt starts a transaction of its own and runs the whole statement again, so the
        // highest keys are read afresh after a wait for the lock. The SQL text and typed values do
        // not change between attempts.
        shell::retryWhileLocked(shell::LockRetry{}, kCountersBusy, [&] {
            db::Transaction tr(DM()->IBDatabase1());
            db::Statement st(tr, sql);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                st.bind(it.key(), it.value());
            st.execute();
            // With no row in CODIFICADOR the UPDATE succeeds but changes nothing; throwing here
            // keeps that from passing for a finished run.
            if (st.affectedRows() != 1)
                throw db::Error(QStringLiteral("A tabela CODIFICADOR não tem o seu registro."));
            tr.commit();
        });
    } catch (const db::Error& e) {
        ui::Messages::showMessage(e.isLockConflict() ? kCountersBusy : shell::kWriteFailed);
        // Leaving without a reload keeps the typed values and their modified flags, so the user
        // can press the button again.
        return;
    }
    loadCounters();
}

#include "moc_U_Codificacao.cpp"
