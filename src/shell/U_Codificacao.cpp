#include "shell/U_Codificacao.h"

#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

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

QList<Counter> allCounters() {
    QList<Counter> out;
    for (const Kind& k : kinds())
        out << k.counters;
    return out;
}

qint64 highestKey(db::Transaction& tr, const Counter& c) {
    // The highest key, read by the table's index; an empty table gives 0.
    db::Statement st(tr, QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(c.key), QLatin1String(c.table)));
    st.openCursor();
    return st.fetch() && !st.value(0).isNull() ? st.value(0).toLongLong() : 0;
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
        const qint64 value = boxes_[i]->text().trimmed().toLongLong(&ok);
        if (!ok || value < 0) {
            ui::Messages::showMessage(QStringLiteral("Valor inválido para %1: informe um número inteiro.")
                                          .arg(QString::fromLatin1(counters[i].column)));
            boxes_[i]->setFocus();
            return;
        }
        typed.insert(i, value);
    }

    // Only the counters ticked or typed over are written, so that a counter another workstation
    // advances meanwhile is not put back.
    db::Transaction tr(DM()->IBDatabase1());
    QStringList sets;
    QVariantMap values;
    int index = 0;
    for (int k = 0; k < kinds().size(); ++k) {
        for (const Counter& c : kinds()[k].counters) {
            const QString column = QString::fromLatin1(c.column);
            if (ticks_[k]->isChecked())
                values.insert(column, highestKey(tr, c));
            else if (typed.contains(index))
                values.insert(column, typed.value(index));
            if (values.contains(column))
                sets << QStringLiteral("%1 = :%1").arg(column);
            ++index;
        }
    }
    tr.rollback();
    if (shell::writeOneRow(DM()->IBDatabase1(),
                           QStringLiteral("UPDATE CODIFICADOR SET %1 WHERE CODIGO = (SELECT MIN(CODIGO) FROM CODIFICADOR)")
                               .arg(sets.join(QStringLiteral(", "))),
                           values))
        loadCounters();
}

#include "moc_U_Codificacao.cpp"
