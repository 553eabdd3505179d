/*
 * Lists products by line and by a typed key, then writes the chosen row's code and description
 * into two line edits passed in by the opener. A click on a line runs listLine, which reloads
 * Query1 directly, while typed text is searched with the statement from filterLines, built on both
 * radio groups. When the window closes, done does the writing unless the search was cancelled.
 * Button ids, counted from 1, tie the captions to the key columns and to the line digits.
 */
#include "order_printing/U_Pestroca.h"

#include "platform/db/Query.h"
#include "platform/ui/Edit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

registers::SearchProfile replacementSearch() {
    registers::SearchProfile p;
    p.objectName = QStringLiteral("F_Pestroca");
    p.caption = QStringLiteral("Pesquisa de Produtos");
    p.listSql = QStringLiteral("SELECT CODIGO, DESCRICAO, MARCA, UN, VL_VENDA, LINHA FROM PRODUTOS ORDER BY DESCRICAO");
    p.keyField = QStringLiteral("CODIGO");
    p.columns = {registers::searchColumn("CODIGO", QStringLiteral("CODIGO"), 70),
                 registers::searchColumn("DESCRICAO", QStringLiteral("DESCRICAO"), 320),
                 registers::searchColumn("UN", QStringLiteral("UN"), 50),
                 registers::withFormat(registers::searchColumn("VL_VENDA", QStringLiteral("VALOR"), 100), QStringLiteral("##########,0.00"))};
    return p;
}

// The checked argument is counted from 1 like the ids, so 2 for the keys preselects "Por
// Descrição". One button must start checked in each group, because filterLines uses both checked
// ids without testing for -1.
QButtonGroup* choices(QWidget* parent, QHBoxLayout* row, const QString& title, const QStringList& captions, const QString& prefix,
                      int checked) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < captions.size(); ++i) {
        auto* r = new QRadioButton(captions[i], box);
        r->setObjectName(prefix + QString::number(i + 1));
        r->setChecked(i + 1 == checked);
        group->addButton(r, i + 1);
        layout->addWidget(r);
    }
    row->addWidget(box);
    return group;
}

// Indexed by the key button's id, so the order must follow the captions in the constructor. Entry
// 0 only fills the place that no id uses.
const char* const kKeyColumns[] = {"", "UPPER(Codigo)", "UPPER(Descricao)", "UPPER(MARCA)"};

} // namespace

TF_Pestroca::TF_Pestroca(QLineEdit* materialCode, QLineEdit* materialDescription, QWidget* opener)
    : registers::SearchWindow(replacementSearch(), opener), code_(materialCode), description_(materialDescription) {
    Edit1()->setCharCase(ui::CharCase::Upper);
    auto* row = new QHBoxLayout;
    keys_ = choices(this, row, QStringLiteral("Pesquisar"), {QStringLiteral("Por Codigo"), QStringLiteral("Por Descrição"), QStringLiteral("Por Marca")},
                    QStringLiteral("rbChave"), 2);
    lines_ = choices(this, row, QStringLiteral("Linha"),
                     {QStringLiteral("Materia Prima"), QStringLiteral("Insumos"), QStringLiteral("Serviços"), QStringLiteral("Mão de Obra")},
                     QStringLiteral("rbLinha"), 1);
    leave_ = new QPushButton(QStringLiteral("&Sair"), this);
    leave_->setObjectName(QStringLiteral("BitBtn1"));
    leave_->setAutoDefault(false);
    row->addStretch(1);
    row->addWidget(leave_, 0, Qt::AlignBottom);
    formLayout()->insertLayout(1, row);
    // idClicked comes from a click and not from setChecked, so preselecting a line in code does
    // not run listLine.
    connectGuarded(lines_, &QButtonGroup::idClicked, [this] { listLine(); });
    connectGuarded(leave_, &QPushButton::clicked, [this] { close(); });
    resize(640, 480);
}

// Numbers without a button give nullptr, for example keyChoice(4), as there are three keys.
QRadioButton* TF_Pestroca::keyChoice(int n) const { return qobject_cast<QRadioButton*>(keys_->button(n)); }
QRadioButton* TF_Pestroca::lineChoice(int n) const { return qobject_cast<QRadioButton*>(lines_->button(n)); }

// Lists the whole line and ignores any typed text. The digit is bound as a string because LINHA is
// compared as text, just as filterLines puts it in quotes.
void TF_Pestroca::listLine() {
    Query1().close();
    Query1().sql() = {QStringLiteral("SELECT CODIGO, DESCRICAO, MARCA, UN, VL_VENDA, LINHA FROM PRODUTOS WHERE LINHA = :LINHA"),
                      QStringLiteral("Order By Descricao")};
    Query1().setParam(QStringLiteral("LINHA"), QString::number(lines_->checkedId()));
    Query1().open();
}

QStringList TF_Pestroca::filterLines() const {
    // The line is one of four fixed digits; the typed text goes in as :N.
    return {QStringLiteral("SELECT CODIGO, DESCRICAO, MARCA, UN, VL_VENDA, LINHA FROM PRODUTOS "),
            QStringLiteral("WHERE %1 LIKE :N AND LINHA = '%2'").arg(QLatin1String(kKeyColumns[keys_->checkedId()])).arg(lines_->checkedId()),
            QStringLiteral("Order By Descricao")};
}

// The base class finishes first, and only then are cancelled() and chosenRow() read. A cancelled
// search leaves both line edits as they were.
void TF_Pestroca::done(int result) {
    registers::SearchWindow::done(result);
    if (cancelled())
        return;
    const QVariantMap& row = chosenRow();
    // Both targets are guarded pointers, so one that was destroyed while the search was open is
    // skipped. With no row chosen both texts are cleared, since a missing DESCRICAO also turns
    // into an empty string.
    if (code_)
        code_->setText(row.isEmpty() ? QString() : row.value(QStringLiteral("CODIGO")).toString());
    if (description_)
        description_->setText(row.value(QStringLiteral("DESCRICAO")).toString());
}

#include "moc_U_Pestroca.cpp"
