/*
 * Runs the supplier search and hands its result to the window that asked for it. The profile
 * supplies the list and the filter on RAZAO, and the second radio button switches the filter to
 * FANTAZIA. On closing, done reads the caller flag and either leaves the choice for the caller,
 * writes it into the payables window, or drops it.
 */
#include "registers/U_Pesqfor.h"

#include "platform/ui/Form.h"
#include "shell/CallerFlags.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QLineEdit>

namespace {

registers::SearchProfile supplierSearch() {
    registers::SearchProfile p;
    p.objectName = QStringLiteral("F_Pesqfor");
    p.caption = QStringLiteral("Pesquisa de Fornecedores");
    p.listSql = QStringLiteral("Select * from Fornecedores Order By Razao");
    p.filterSql = {QStringLiteral("SELECT * FROM FORNECEDORES "), QStringLiteral("WHERE UPPER(RAZAO) LIKE :N"),
                   QStringLiteral("Order By Razao")};
    p.keyField = QStringLiteral("CODIGO");
    const auto column = registers::searchColumn;
    p.columns = {column("CODIGO", QStringLiteral("CÓDIGO"), 70), column("RAZAO", QStringLiteral("NOME"), 260),
                 column("FANTAZIA", QStringLiteral("FANTASIA"), 200),
                 column("TELEFONE", QStringLiteral("TELEFONE"), 120)};
    return p;
}

} // namespace

TF_Pesqfor::TF_Pesqfor(QWidget* owner) : registers::SearchWindow(supplierSearch(), owner) {
    const QList<QRadioButton*> choices = addChoices({QStringLiteral("Razão Social"), QStringLiteral("Fantasia")});
    RadioButton1 = choices[0];
    RadioButton2 = choices[1];
}

QStringList TF_Pesqfor::filterLines() const {
    if (!RadioButton2->isChecked())
        return SearchWindow::filterLines();
    return {QStringLiteral("SELECT * FROM FORNECEDORES "), QStringLiteral("WHERE UPPER(FANTAZIA) LIKE :N"),
            QStringLiteral("Order By Razao")};
}

// The base class closes first, then the flag decides. Origin "1" returns before forgetChoice, so
// the chosen row stays available; every other origin clears it. The result code is not looked at
// here: an empty row is what stops the hand-over.
void TF_Pesqfor::done(int result) {
    registers::SearchWindow::done(result);
    const QString origin = shell::callerFlags().OrigemPesqfor;
    if (origin == QLatin1String("1"))
        return;
    // Copied before forgetChoice, because the code and the name are still needed below.
    const QVariantMap row = chosenRow();
    forgetChoice();
    if (origin != QLatin1String("2") || row.isEmpty())
        return;
    // The payables entry window takes the code and the name as they are, without its own check.
    if (ui::Form* payables = ui::Form::find(QStringLiteral("F_ContasP"))) {
        // Each target is looked up by object name and skipped on its own when absent, so renaming
        // Edit1 or Label3 silently ends that part of the hand-over.
        if (auto* box = payables->findChild<QLineEdit*>(QStringLiteral("Edit1")))
            box->setText(QString::number(row.value(QStringLiteral("CODIGO")).toInt()));
        if (auto* caption = payables->findChild<QLabel*>(QStringLiteral("Label3")))
            caption->setText(row.value(QStringLiteral("RAZAO")).toString());
    }
}

#include "moc_U_Pesqfor.cpp"
