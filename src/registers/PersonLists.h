#pragma once

#include "platform/ui/Form.h"

#include <QList>
#include <QString>

#include <memory>

class QPushButton;
class QRadioButton;

namespace db {
class Query;
class Transaction;
}
namespace report {
class Report;
struct Document;
}

namespace registers {

// One value printed after its caption on a line of a person's block.
struct ListValue {
    QString caption;
    QString field;
    bool lowerCase = false;
};

// What one address list prints and how its window orders it.
struct PersonListLayout {
    QString objectName;            // "F_Relcli"
    QString caption;               // the window's caption and the printed title
    QString firstLine;             // "SELECT * FROM CLIENTES "
    QString codeOrderCaption, codeOrderLine;
    QString nameOrderCaption, nameOrderLine;
    QString codeField, nameField;
    QString nameCaption;           // "CÓDIGO/NOME:"
    QString addressCaption;
    QStringList addressFields;     // street, district, postal code, city, state
    QList<QList<ListValue>> lines; // the further lines of a block
    double companyPointSize = 14;
    bool companyUnderlined = true;
    bool pageNumber = true;
};

// The address columns of the registers whose columns carry no prefix, in a block's order.
QStringList plainAddressFields();

// The list of a register of people keyed by CODIGO and named by NOME: "Em Ordem de Código" or
// "Em Ordem Alfabética", the address block and a line of telephone, mobile and e-mail (lower
// case). Each list adds what it prints besides.
PersonListLayout peopleList(const QString& objectName, const QString& caption, const QString& table);

// The address line as the lists print it: "street-district  CEP: code - city-state".
QString addressLine(const QString& street, const QString& district, const QString& postalCode, const QString& city,
                    const QString& state);

// The printed address list: a framed page header with the company, the title, date and time, and
// one block per row of the query, in its order, closed by a rule.
class PersonListPrint {
public:
    PersonListPrint(const PersonListLayout& layout, db::Query& rows, db::Transaction& transaction);
    ~PersonListPrint();

    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    std::unique_ptr<report::Report> report_;
};

// The selection window of an address list: the order (alphabetical at opening), "Imprimir", which
// reads the rows again in the order chosen and shows the list, and "Sair". The window stays open
// for another print.
class PersonListWindow : public ui::Form {
    Q_OBJECT
public:
    ~PersonListWindow() override;

    db::Query& Query1() const { return *query_; }
    QRadioButton* codeOrder() const { return codeOrder_; }
    QRadioButton* nameOrder() const { return nameOrder_; }
    QPushButton* printButton() const { return print_; }

    void printClick();
    void done(int result) override;

protected:
    PersonListWindow(PersonListLayout layout, QWidget* owner);

private:
    PersonListLayout layout_;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> query_;
    QRadioButton* codeOrder_;
    QRadioButton* nameOrder_;
    QPushButton* print_;
};

} // namespace registers

// The customers' address list.
class TF_Relcli : public registers::PersonListWindow {
    Q_OBJECT
public:
    explicit TF_Relcli(QWidget* owner = nullptr);
};

// The suppliers' address list.
class TF_Relfor : public registers::PersonListWindow {
    Q_OBJECT
public:
    explicit TF_Relfor(QWidget* owner = nullptr);
};

// The architects' address list.
class TF_Relarquiteto : public registers::PersonListWindow {
    Q_OBJECT
public:
    explicit TF_Relarquiteto(QWidget* owner = nullptr);
};

// The contacts' address list.
class TF_Relcont : public registers::PersonListWindow {
    Q_OBJECT
public:
    explicit TF_Relcont(QWidget* owner = nullptr);
};
