#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

// Rules of the supplier list and data windows that need no window: the save checks, the address
// in capitals by the shop's option, the activity-log entry of a deletion and what a company found
// in the registry writes into the supplier.
namespace registers {

// Option 84 of PARAM.CONTROLE1 ("V": looked-up texts in capitals), read when it is needed.
bool lookupCapitalsOption();
// The text in capitals (a to z only; accented letters stay) when the option is on.
QString lookupCase(const QString& text, bool capitals);

// Which box a refusal sends the user to.
enum class SupplierBox { None, Number, Name };
struct SupplierRefusal {
    QString message;   // empty: the supplier may be saved
    SupplierBox box = SupplierBox::None;
};
struct SupplierEntry {
    QString tipo;          // "1" person, "2" company
    QString number;        // the registry-number box's text
    QString numberLabel;   // "CPF" or "CNPJ"
    QString name;
    QString nameLabel;     // "Nome Completo" or "Razão Social"
};
// The data window's checks before a save, in their order.
SupplierRefusal supplierSaveRefusal(const SupplierEntry& entry);

// The activity-log entry of a deleted supplier (three lines, see shell/ActivityLog.h).
QString supplierDeletionLog(int code, const QString& razao, const QDateTime& when = QDateTime::currentDateTime());

// A company as the registry returns it.
struct CompanyRecord {
    QString razao;
    QString fantasia;     // not used: the supplier's trade name becomes the company name
    QString logradouro;
    QString numero;
    QString complemento;
    QString bairro;
    QString municipio;
    QString uf;
    QString cep;
    QString telefone;
    QString email;
};
// The columns of FORNECEDORES a lookup writes, in the order it writes them: the number as typed,
// the postal code as nnnnn-nnn, phone and e-mail as returned, then the names and the address,
// in capitals when the option is on.
QList<QPair<QString, QString>> registryColumns(const CompanyRecord& company, const QString& typedNumber, bool capitals);

} // namespace registers
