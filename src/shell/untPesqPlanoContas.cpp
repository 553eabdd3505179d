/*
 * Sets up an account picker on top of the shared lookup form, whose search box and list it reuses
 * under names of its own. The constructor gives the list its SQL and columns, search() runs it for
 * the text typed, and choose() copies two fields of the current row into choice_.
 */
#include "shell/untPesqPlanoContas.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"

TfrmPesqPlanoContas::TfrmPesqPlanoContas(db::Transaction& transaction, QWidget* parent)
    : shell::LookupForm(transaction, QStringLiteral("Pesquisa de Plano de Contas"), QStringLiteral("Descrição"),
                        QStringLiteral("edtDescricao"), parent),
      edtDescricao(searchBox_), qrPlanoContas(list_) {
    setObjectName(QStringLiteral("frmPesqPlanoContas"));
    qrPlanoContas->setObjectName(QStringLiteral("qrPlanoContas"));
    qrPlanoContas->sql() = {QStringLiteral("select * "), QStringLiteral("from tabdes"),
                            QStringLiteral("where Descri like :xDescricao"), QStringLiteral("order by Descri")};
    gridDados->setColumns({gridColumn(QStringLiteral("CODIGO"), QStringLiteral("Código")),
                           gridColumn(QStringLiteral("DESCRI"), QStringLiteral("Descrição")),
                           gridColumn(QStringLiteral("PLCON"), QStringLiteral("Plano Contas"))});
}

void TfrmPesqPlanoContas::search() {
    qrPlanoContas->close();
    // The text may stand anywhere in the description: "luz" becomes "%luz%". An empty box gives
    // "%%", which lists every account that has a description.
    qrPlanoContas->setParam(QStringLiteral("xDescricao"), QStringLiteral("%") + edtDescricao->text() + QStringLiteral("%"));
    qrPlanoContas->open();
}

void TfrmPesqPlanoContas::choose() {
    Choice c;
    if (qrPlanoContas->isActive() && !qrPlanoContas->isEmpty()) {
        c.plcon = qrPlanoContas->fieldByName(QStringLiteral("PLCON")).asString();
        c.descri = qrPlanoContas->fieldByName(QStringLiteral("DESCRI")).asString();
    }
    choice_ = c;
}
