#include "shell/U_Cortabdes.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ProgressGauge.h"
#include "shell/ChartCodeSql.h"
#include "shell/U_DM.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

TF_Cortabdes::TF_Cortabdes(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_Cortabdes"));
    setWindowTitle(QStringLiteral("F_Cortabdes"));
    run_ = new QPushButton(QStringLiteral("Executar"), this);
    run_->setObjectName(QStringLiteral("BitBtn1"));
    gauge_ = new ui::ProgressGauge(this);
    gauge_->setObjectName(QStringLiteral("ProgressBar1"));
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    auto* page = new QVBoxLayout(this);
    page->addWidget(run_, 0, Qt::AlignLeft);
    page->addWidget(gauge_);
    page->addWidget(memo_, 1);
    resize(520, 420);
    connectGuarded(run_, &QPushButton::clicked, [this] { runClick(); });
}

void TF_Cortabdes::runClick() {
    db::Transaction tr(DM()->IBDatabase1(), db::TransactionParams::readCommitted());
    // The chart of accounts is short: its codes are read once, as numbers.
    QSet<qint64> accounts;
    {
        db::Statement chart(tr, QStringLiteral("SELECT PLCON FROM TABDES"));
        chart.openCursor();
        while (chart.fetch()) {
            bool ok = false;
            const qint64 code = chart.value(0).toString().trimmed().toLongLong(&ok);
            if (ok)
                accounts.insert(code);
        }
    }
    // The expense codes: above 5000 as numbers ("10000" is, "6" is not); a code that is no number
    // is listed when it sorts after "5000" as text, as before.
    db::Statement cash(tr, QStringLiteral("SELECT PLCON, HIST FROM CAIXA WHERE %1 ORDER BY %2")
                               .arg(shell::chartCodeAbove(QStringLiteral("PLCON"), 5000),
                                    shell::chartCodeOrder(QStringLiteral("PLCON"))));
    cash.openCursor();
    QList<QPair<QString, QString>> rows;
    while (cash.fetch())
        rows.append({cash.value(0).toString(), cash.value(1).toString()});
    tr.rollback();

    ui::LongTask task(gauge_, rows.size());
    for (const auto& [code, history] : rows) {
        bool ok = false;
        const qint64 number = code.trimmed().toLongLong(&ok);
        // A code that is no number has no account either: it is listed, marked so.
        if (!ok)
            memo_->appendPlainText(code + QStringLiteral(" - ") + history + QStringLiteral("  (código não numérico)"));
        else if (!accounts.contains(number))
            memo_->appendPlainText(code + QStringLiteral(" - ") + history);
        task.step();
    }
    gauge_->setValue(gauge_->maximum());
}

#include "moc_U_Cortabdes.cpp"
