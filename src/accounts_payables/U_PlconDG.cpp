/*
 * Maintains the groups that expense chart items can be related to, kept in TABDES_GRU. The list is
 * reordered and searched through the register's Query1, and the base register drives the hooks
 * below when a group is saved or deleted. A group that items still refer to is kept from deletion,
 * and the D.A. mark is changed by a double click on the grid while altering.
 */
#include "accounts_payables/U_PlconDG.h"

#include "accounts_payables/ChartLog.h"
#include "accounts_payables/ChartSearch.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SearchNote.h"
#include "registers/BoxLayout.h"
#include "registers/FieldEdits.h"
#include "registers/SearchWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QToolButton>
#include <QLineEdit>
#include <QVBoxLayout>

TF_PlconDG::TF_PlconDG(QWidget* owner)
    : accounts_payables::ListRegister(accounts_payables::listProfile(QStringLiteral("F_PlconDG"),
                                                                     QStringLiteral("Manutenção dos Grupos do Plano de Contas da Despesa"),
                                                                     QStringLiteral("TABDES_GRU"), QStringLiteral("Descricao"),
                                                                     QStringLiteral("CODIGO"), QStringLiteral("GEN_TABDES_GRU_ID")),
                                      owner) {
    addChartBoxes(QStringLiteral("DESCRICAO"), false);
    QWidget* b = body();
    QGridLayout* boxes = this->boxes();
    byCode_ = new QCheckBox(QStringLiteral("Ordenar Por Código"), b);
    byCode_->setObjectName(QStringLiteral("CheckBox1"));
    search_ = new QLineEdit(b);
    search_->setObjectName(QStringLiteral("Edit1"));
    search_->setMaxLength(50);
    // The check box spans the first two columns of row 1, so the search caption starts at column
    // 2.
    boxes->addWidget(byCode_, 1, 0, 1, 2);
    registers::place(boxes, 1, 2, registers::caption(b, QStringLiteral("Pesquisa:")), search_);
    grid_ = addGrid(b, {registers::searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 70),
                        registers::searchColumn("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 320),
                        registers::searchColumn("DA", QStringLiteral("D.A."), 50)});
    note_ = new ui::SearchNote(b);
    bodyLayout()->addWidget(note_);
    bodyLayout()->addWidget(grid_, 1);
    resize(560, 460);

    // The whole table is reopened in the new order. CODIGO is sorted as it stands, without the
    // special code order that the expense chart uses for PLCON.
    connect(byCode_, &QCheckBox::clicked, this, ui::guarded([this] {
        accounts_payables::reopenChart(Query1(), QStringLiteral("select * from TABDES_GRU"),
                                       byCode_->isChecked() ? QStringLiteral("Order By CODIGO")
                                                            : QStringLiteral("Order By DESCRICAO"));
    }));
    connect(search_, &QLineEdit::textEdited, this, ui::guarded([this](const QString& typed) {
        accounts_payables::searchChart(Query1(), QStringLiteral("TABDES_GRU"), QStringLiteral("DESCRICAO"), typed);
        note_->follow(Query1());
    }));
    connect(grid_, &ui::DbGrid::rowDoubleClicked, this, ui::guarded([this] { DBGrid1DblClick(); }));
    // A deletion is logged with it, in the same transaction.
    Query1().beforeDelete = [this](db::Query&) {
        accounts_payables::logChartChange(IBTransaction1(), accounts_payables::chartlog::groups,
                                          accounts_payables::chartlog::groupDeleted);
    };
}

QWidget* TF_PlconDG::firstField() const { return fieldBox(QStringLiteral("DESCRICAO")); }

// Allows the deletion unless some item of TABDES carries this group's code in COD_GRU. With no
// current row there is nothing to look up, so it answers true.
bool TF_PlconDG::checkBeforeDelete() {
    if (!Query1().isActive() || Query1().isEmpty())
        return true;
    // One matching row is enough to refuse, so the query asks for the first only.
    db::Statement st(IBTransaction1(), QStringLiteral("select first 1 CODIGO from TABDES where COD_GRU = :G"));
    st.bind(QStringLiteral("G"), Query1().value(QStringLiteral("CODIGO")));
    st.openCursor();
    const bool used = st.fetch();
    // The cursor is closed before the message, so it is not held open while the user reads it.
    st.closeCursor();
    if (used)
        ui::Messages::showMessage(QStringLiteral("Este Código Foi Utilizado no Plano de Contas, Não Pode Ser Excluido"));
    return !used;
}

// Acts only on a new group's first save. The mark starts as '0' rather than null, and the log
// entry is written in the transaction that saves the group.
void TF_PlconDG::beforePost() {
    if (ModoEdicao() != QLatin1String("1") || Query1().state() != db::DatasetState::Insert)
        return;
    Query1().fieldByName(QStringLiteral("DA")).setValue(QStringLiteral("0"));
    accounts_payables::logChartChange(IBTransaction1(), accounts_payables::chartlog::groups,
                                      accounts_payables::chartlog::groupSaved);
}

// Turns the D.A. mark over, but only in mode "2", the altering mode; in any other mode the user
// gets a message and the row stays as it is.
void TF_PlconDG::DBGrid1DblClick() {
    if (ModoEdicao() != QLatin1String("2")) {
        ui::Messages::showMessage(QStringLiteral("Não esta em edição"));
        return;
    }
    db::Query& q = Query1();
    if (q.isEmpty())
        return;
    // The row may already be in edit because of the alteration under way; a new edit is started
    // only if it is not.
    if (!q.isEditing())
        q.edit();
    db::Field& da = q.fieldByName(QStringLiteral("DA"));
    // Only 'X' turns into '0'. Everything else, an empty mark included, turns into 'X', so a group
    // with '0' becomes 'X' and the next double click brings back '0'.
    da.setValue(da.asString() == QLatin1String("X") ? QStringLiteral("0") : QStringLiteral("X"));
    // The post saves the row as a whole, so other changes pending in the same edit go with the
    // mark.
    q.post();
}

#include "moc_U_PlconDG.cpp"
