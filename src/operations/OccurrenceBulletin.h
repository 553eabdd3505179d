#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace db { class Database; }

namespace operations {

// An occurrence bulletin (BOLETIM row of kind 0) as the bulletin window saves and prints it.
struct OccurrenceBulletin {
    int pedido = 0;
    QDate data;
    int codcli = 0;
    QString cliente, endereco, vendedor, ocorrencia;
    QString colocador;    // the installer's name
    QVariant codcol;      // his code
    QString vistoriador;  // the inspecting employee's name
    QVariant codven;      // his code
};

// The customer's address as the bulletin keeps it: street, district, city and state.
QString bulletinAddress(const QVariantMap& customer);

// Each writes and commits in a transaction of its own and tells the user when it could not; the
// follow-up notes of an order (kind 9), kept in the same table, are never touched.
// The new bulletin's key, or none when it was not saved.
std::optional<int> insertBulletin(db::Database& database, const OccurrenceBulletin& b);
bool updateBulletin(db::Database& database, int codigo, const OccurrenceBulletin& b);
bool deleteBulletin(db::Database& database, int codigo);

} // namespace operations
