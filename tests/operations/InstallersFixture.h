#pragma once

#include "../accounts_payables/CashFixture.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class QAbstractItemView;

namespace operations {
class InstallerList;
}
namespace ui {
class DbLookupComboBox;
}

namespace installerstest {

// A test of the installation windows: the cash fixture's database, logged user and accounts, the
// orders' installation items and the installers, with what a test reads back committed.
class InstallersFixture : public cashtest::CashFixture {
protected:
    // An installer of the register, committed; returns his code.
    int addInstaller(const QString& name, const QString& celular = {});
    int addInstallerRow(const QVariantMap& columns);
    // An order (TIPO '2') of a customer with its work site, as the order window saved it.
    void addInstallationOrder(int number, int customer = 0, const QString& tipo = QStringLiteral("2"));
    // An item of the order; TIPO_ITEM '4' is an installation. Returns its key.
    int addItem(int order, const QString& description, double qtde, double price, const QString& room = QStringLiteral("COZINHA"),
                const QString& tipoItem = QStringLiteral("4"));
    // An expense item of the chart.
    void addExpense(const QString& description, const QString& plcon);
    // A ledger row written as another window would have, committed.
    void addLedgerRow(int installer, const QString& name, const QDate& date, double credi, double debit = 0, int venda = 0,
                      double metragem = 0);

    QVariantMap item(int key);
    // The longest name the register holds typed into a window's installer filter: the filter keeps
    // the name's column less the two "%" of its search and still finds the installer.
    void typeTheLongestName(operations::InstallerList& installers);
    QList<QVariantMap> ledger();
    // Σ CREDI − Σ DEBIT of the installer's committed ledger rows.
    double ledgerBalance(int installer);

    // A user's click on a row of a grid, and a double click.
    static void clickRow(QAbstractItemView* grid, int row, int column = 1);
    static void doubleClickRow(QAbstractItemView* grid, int row, int column = 1);
    // The user opens the lookup's list and chooses the row that shows the text.
    static void choose(ui::DbLookupComboBox* box, const QString& text);
};

} // namespace installerstest
