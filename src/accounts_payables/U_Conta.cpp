#include "accounts_payables/U_Conta.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Messages.h"
#include "registers/BoxLayout.h"
#include "registers/FieldEdits.h"
#include "registers/SearchWindow.h"

#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kHasMovement = QStringLiteral("Esta Conta Possui Movimento, Não Pode Ser Excluida");

bool hasMovement(db::Transaction& tr, const QVariant& conta) {
    db::Statement st(tr, QStringLiteral("select first 1 CODIGO from CAIXA where CONTA = :CONTA"));
    st.bind(QStringLiteral("CONTA"), conta);
    st.openCursor();
    const bool found = st.fetch();
    st.closeCursor();
    return found;
}

} // namespace

TF_Conta::TF_Conta(QWidget* owner)
    : accounts_payables::ListRegister(accounts_payables::listProfile(QStringLiteral("F_Conta"),
                                                                     QStringLiteral("Manutenção do Cadastro de Contas Correntes"),
                                                                     QStringLiteral("CONTAS"), QStringLiteral("CONTA"),
                                                                     QStringLiteral("CONTA")),
                                      owner) {
    QWidget* b = body();
    QGridLayout* boxes = this->boxes();
    const struct {
        const char* column;
        const char* label;
        int row, col;
    } fields[] = {{"CONTA", "CONTA", 0, 0},     {"BANCO", "BANCO", 0, 2},      {"DESCRI", "DESCRIÇÃO", 1, 0},
                  {"AGENCIA", "AGÊNCIA", 1, 2}, {"TITUL", "TITULAR", 2, 0},    {"RECUR", "RECURSO", 2, 2}};
    for (const auto& f : fields)
        registers::place(boxes, f.row, f.col, registers::caption(b, QString::fromUtf8(f.label)),
                         fieldEdit(b, QString::fromLatin1(f.column)));
    boxes->setColumnStretch(1, 1);
    boxes->setColumnStretch(3, 1);
    bodyLayout()->addWidget(addGrid(b, {registers::searchColumn("CONTA", QStringLiteral("CONTA"), 90),
                                  registers::searchColumn("BANCO", QStringLiteral("BANCO"), 60),
                                  registers::searchColumn("DESCRI", QStringLiteral("DESCRIÇÃO"), 170),
                                  registers::searchColumn("AGENCIA", QStringLiteral("AGÊNCIA"), 90),
                                  registers::searchColumn("TITUL", QStringLiteral("TITULAR"), 200),
                                  registers::searchColumn("RECUR", QStringLiteral("RECURSO"), 150)}),
                      1);
    resize(760, 480);

    // An account posted to meanwhile at another workstation is not deleted either: its row is held
    // while the delete looks at the cash book again, so that no posting can slip in between.
    Query1().beforeDelete = [this](db::Query& q) {
        const QVariant conta = q.value(QStringLiteral("CONTA"));
        db::Transaction& tr = IBTransaction1();
        bool held = false;
        try {
            db::Statement hold(tr, QStringLiteral("update CONTAS set CONTA = CONTA where CONTA = :CONTA"));
            hold.bind(QStringLiteral("CONTA"), conta);
            hold.execute();
        } catch (const db::Error& e) {
            if (!e.isLockConflict())
                throw;
            held = true;   // a posting to it is being written at this moment
        }
        if (held || hasMovement(tr, conta)) {
            tr.rollbackRetaining();
            ui::Messages::showMessage(kHasMovement);
            throw db::Abort();
        }
    };
}

QWidget* TF_Conta::firstField() const {
    // An altered account keeps its number: the focus goes to the first box that can change.
    return ModoEdicao() == QLatin1String("2") ? fieldBox(QStringLiteral("BANCO")) : fieldBox(QStringLiteral("CONTA"));
}

bool TF_Conta::allowsEditing(QWidget* control) const {
    return !(control == fieldBox(QStringLiteral("CONTA")) && ModoEdicao() == QLatin1String("2"));
}

bool TF_Conta::checkBeforeDelete() {
    if (Query1().isActive() && !Query1().isEmpty() && hasMovement(IBTransaction1(), Query1().value(QStringLiteral("CONTA")))) {
        ui::Messages::showMessage(kHasMovement);
        return false;
    }
    return true;
}

#include "moc_U_Conta.cpp"
