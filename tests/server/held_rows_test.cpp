// Windows of a workstation on the server whose rows another workstation holds at the same time.

#include "PrivateServer.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "shell/U_Correcao_os.h"
#include "shell/U_DM.h"
#include "support/FirstValue.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

// The column of a grid that shows the field.
int gridColumn(const ui::DbGrid& grid, const QString& field) {
    // Matches on the header text the view shows, so a field is found only while its column's title
    // equals the field name.
    const QAbstractItemModel* model = grid.model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == field)
            return c;
    // No column carries that title; the caller asserts the result is at least 0 before it builds
    // an index from it.
    return -1;
}

} // namespace

// One edit is posted by leaving its row, a second stays open on a row locked elsewhere, and then
// the window is closed. Closing must report the second and keep the first.
TEST(HeldRows, ClosingTheProductionOrderCorrectionKeepsWhatWasPostedWhenARowIsHeldElsewhere) {
    servertest::PrivateServer& s = servertest::server();
    const QString location = s.freshDatabase();
    auto administrator = db::Database::attach(location, s.administrator());
    for (const char* sql : {"insert into MOVENTREGA (CODIGO, TIPO, N_VENDA) values (1, '1', 500)",
                            "insert into MOVENTREGA1 (I_VENDAS, N_VENDAS, TIPO, DESCRICAO) values (1, 1, '1', 'PIA')",
                            "insert into MOVENTREGA1 (I_VENDAS, N_VENDAS, TIPO, DESCRICAO) values (2, 1, '1', 'SOLEIRA')"})
        administrator->executeImmediate(QString::fromLatin1(sql));

    testsupport::ScriptedUi scripted;
    TDM dm(location, s.workstationUser());
    // Set before the window is built and cleared at the end, while dm still exists, so the global
    // pointer never outlives the local object.
    setDM(&dm);
    // Another workstation is changing the second item and has not committed yet.
    auto other = db::Database::attach(location, s.workstationUser());
    db::Transaction held(*other);
    db::Statement hold(held, QStringLiteral("update MOVENTREGA1 set DESCRICAO = 'SOLEIRA 2' where I_VENDAS = 2"));
    // Executed but not committed: the new row version stays pending and blocks other writers of
    // item 2 until the rollback below.
    hold.execute();
    {
        TF_Correcao_os w;
        testsupport::activate(&w);
        auto* grid = w.findChild<ui::DbGrid*>(QStringLiteral("DBGrid2"));
        ASSERT_EQ(grid->model()->rowCount(), 2);
        const int description = gridColumn(*grid, QStringLiteral("DESCRICAO"));
        ASSERT_GE(description, 0);
        // The first item typed over and left, which posts it; then the held one typed over.
        grid->setCurrentIndex(grid->model()->index(0, description));
        ASSERT_TRUE(grid->model()->setData(grid->model()->index(0, description), QStringLiteral("PIA DUPLA")));
        grid->setCurrentIndex(grid->model()->index(1, description));
        // Moving to the second row has already posted the first, so no edit is open before the
        // held row is typed over.
        EXPECT_FALSE(w.items().isEditing());
        ASSERT_TRUE(grid->model()->setData(grid->model()->index(1, description), QStringLiteral("SOLEIRA LONGA")));
        // Registered before the close, because closing is what tries to post the open edit and
        // raises the message.
        scripted.messages().expectMessage(QStringLiteral("A linha em edição não foi gravada: outra estação está alterando o "
                                                         "mesmo registro. As alterações gravadas antes dela foram mantidas."));
        w.close();
        scripted.verify();
    }
    // Drops 'SOLEIRA 2' as well, so item 2 reading 'SOLEIRA' below shows that neither
    // workstation's text was stored.
    held.rollback();
    auto committed = [&](int item) {
        return testsupport::firstValue(*administrator, QStringLiteral("select DESCRICAO from MOVENTREGA1 where I_VENDAS = %1").arg(item)).toString();
    };
    EXPECT_EQ(committed(1), QStringLiteral("PIA DUPLA"));
    EXPECT_EQ(committed(2), QStringLiteral("SOLEIRA"));
    setDM(nullptr);
}
