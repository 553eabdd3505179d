/*
 * Searches the finishing profiles among the products of line '3' and shows the picture of the
 * current one. The base search window takes the profile and filter built here; a scroll or reset
 * of its query leads to showPicture, which refills shown_. When the window ends, done copies
 * shown_ into chosenPicture_ for the caller.
 */
#include "operations/U_Perfil.h"

#include "operations/MeasurementVisits.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "registers/ProductPicture.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Shared by the full list and the filtered one, so both yield the same fields; the trailing space
// lets WHERE follow directly.
const QString kColumns = QStringLiteral("SELECT CODIGO, DESCRICAO, UN, LINHA FROM PRODUTOS ");

registers::SearchProfile profileSearch() {
    using registers::searchColumn;
    registers::SearchProfile p;
    p.objectName = QStringLiteral("F_Perfil");
    p.caption = QStringLiteral("Pesquisa de Perfil de Acabamento");
    p.listSql = kColumns + QStringLiteral("WHERE LINHA = '3' ORDER BY DESCRICAO");
    p.keyField = QStringLiteral("CODIGO");
    p.nameField = QStringLiteral("DESCRICAO");
    p.columns = {searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 70), searchColumn("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 320),
                 searchColumn("UN", QStringLiteral("UN"), 50)};
    return p;
}

} // namespace

TF_Perfil::TF_Perfil(QWidget* owner) : registers::SearchWindow(profileSearch(), owner) {
    const QList<QRadioButton*> choices = addChoices({QStringLiteral("Por Codigo"), QStringLiteral("Por Descrição")});
    byCode_ = choices[0];
    byDescription_ = choices[1];
    byDescription_->setChecked(true);
    picture_ = new registers::PictureBox(this);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setFixedSize(200, 150);
    leave_ = ui::commandButton(this, "BitBtn1", QStringLiteral("&Sair"));
    auto* row = new QHBoxLayout;
    row->addWidget(picture_);
    row->addStretch(1);
    row->addWidget(leave_, 0, Qt::AlignBottom);
    formLayout()->addLayout(row);

    connectGuarded(leave_, &QPushButton::clicked, [this] { close(); });
    connect(&Query1(), &db::Query::scrolled, this, [this] { ui::runGuarded([this] { showPicture(); }); });
    connect(&Query1(), &db::Query::reset, this, [this] { ui::runGuarded([this] { showPicture(); }); });
}

// The column side is upper-cased, so letters in :N must be upper case to match.
QStringList TF_Perfil::filterLines() const {
    const QString column = byCode_->isChecked() ? QStringLiteral("Codigo") : QStringLiteral("Descricao");
    return {kColumns, QStringLiteral("WHERE UPPER(%1) LIKE :N AND LINHA = '3'").arg(column), QStringLiteral("ORDER BY DESCRICAO")};
}

// Clears first, so a closed or empty list leaves no bytes. Bytes the box cannot show are dropped
// too, which keeps shown_ equal to what is on screen.
void TF_Perfil::showPicture() {
    db::Query& q = Query1();
    shown_.clear();
    if (q.isActive() && !q.isEmpty())
        shown_ = operations::profilePicture(*q.transaction(), q.fieldByName(QStringLiteral("CODIGO")).asString());
    if (!picture_->showPicture(shown_))
        shown_.clear();
}

// The copy is taken before the base closes, since a reset of the query during closing would run
// showPicture and change shown_.
void TF_Perfil::done(int result) {
    chosenPicture_ = shown_;
    registers::SearchWindow::done(result);
}

#include "moc_U_Perfil.cpp"
