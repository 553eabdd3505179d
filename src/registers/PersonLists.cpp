/*
 * Prints lists of people, one block per row, and provides the small windows that choose the order
 * and open the preview. A PersonListLayout carries what differs between lists: captions, SQL
 * lines, field names and header style. PersonListWindow joins the first SQL line with the chosen
 * order line, opens its query and hands query, transaction and layout to PersonListPrint, which
 * builds the report bands whose expressions read the query's current row. The four windows at the
 * end add nothing but their layout. Query and transaction belong to the window and are referred to
 * by the print, so they must outlive it.
 */
#include "registers/PersonLists.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Fonts.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "registers/RecordSheet.h"
#include "platform/ui/Guarded.h"
#include "shell/U_DM.h"

#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace registers {

namespace {

constexpr double kWidth = 190;        // A4 less the 10 mm margins
constexpr double kLine = 5;           // mm from one line of a block to the next
constexpr double kCharWidth = 1.75;   // mm a caption's letter takes at 9 pt

// Text of a field as the list prints it: nothing for null, the day for a date, otherwise the
// trimmed text. The lower-case flag has no effect on dates.
QString textOf(db::Query& rows, const QString& field, bool lowerCase = false) {
    const db::Field& f = rows.fieldByName(field);
    if (f.isNull())
        return {};
    // The value's own type decides, not the field's name, so a layout can list a date like any
    // other field. The time of day is dropped: 3 May 1980 14:20 prints as 03/05/1980.
    const QVariant v = f.value();
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString text = f.asString().trimmed();
    return lowerCase ? text.toLower() : text;
}

} // namespace

// The separators are written whether or not the parts are filled: "Rua A", "Centro", "01000-000",
// "Santos", "SP" give "Rua A-Centro  CEP: 01000-000 - Santos-SP", and five empty parts still give
// "-  CEP:  - -".
QString addressLine(const QString& street, const QString& district, const QString& postalCode, const QString& city,
                    const QString& state) {
    return street + QLatin1Char('-') + district + QStringLiteral("  CEP: ") + postalCode + QStringLiteral(" - ") +
           city + QLatin1Char('-') + state;
}

// The order is a contract: the print passes entries 0 to 4 to addressLine as street, district,
// postal code, city and state. Swapping two would print them in each other's place.
QStringList plainAddressFields() {
    return {QStringLiteral("ENDERECO"), QStringLiteral("BAIRRO"), QStringLiteral("CEP"), QStringLiteral("CIDADE"),
            QStringLiteral("UF")};
}

// Layout for a table with the columns CODIGO and NOME, the plain address columns, and TELEFONE,
// CELULAR and EMAIL. The table name goes into the SQL text as it is given, so it must be a real
// table name and not typed text.
PersonListLayout peopleList(const QString& objectName, const QString& caption, const QString& table) {
    PersonListLayout l;
    l.objectName = objectName;
    l.caption = caption;
    l.firstLine = QStringLiteral("SELECT * FROM %1 ").arg(table);
    l.codeOrderCaption = QStringLiteral("Em Ordem de Código");
    l.codeOrderLine = QStringLiteral("Order By CODIGO");
    l.nameOrderCaption = QStringLiteral("Em Ordem Alfabética");
    l.nameOrderLine = QStringLiteral("Order By NOME");
    l.codeField = QStringLiteral("CODIGO");
    l.nameField = QStringLiteral("NOME");
    l.nameCaption = QStringLiteral("CÓDIGO/NOME:");
    l.addressCaption = QStringLiteral("ENDEREÇO.....:");
    l.addressFields = plainAddressFields();
    // One line of three values. The true on the e-mail is the lower-case flag that textOf
    // receives.
    l.lines = {{{QStringLiteral("TELEFONE......:"), QStringLiteral("TELEFONE")},
                {QStringLiteral("CELULAR:"), QStringLiteral("CELULAR")},
                {QStringLiteral("E-MAIL:"), QStringLiteral("EMAIL"), true}}};
    return l;
}

// Only builds the bands; no row is read here. The bands keep pointers to the rows and the
// transaction, so both must live until the last run or preview of this object.
PersonListPrint::PersonListPrint(const PersonListLayout& layout, db::Query& rows, db::Transaction& transaction)
    : report_(std::make_unique<report::Report>()) {
    report::Report& r = *report_;
    r.setTitle(layout.caption);
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QFont plain = report::font(QStringLiteral("Arial"), 9);
    const QFont bold = report::font(QStringLiteral("Arial"), 9, report::Bold);

    auto& header = r.addPageHeader(22);
    header.setName(QStringLiteral("PageHeaderBand1"));
    header.setBorder(report::Border{report::Top | report::Bottom});
    const unsigned companyStyle = layout.companyUnderlined ? report::Bold | report::Underline : report::Bold;
    // Added without a text: the name is filled in by beforePrint below, which finds the label by
    // this object name. Renaming one without the other breaks the lookup.
    header.addNamed<report::Label>(QStringLiteral("QRLabelEmpresa"), QRectF(0, 1, 150, 8))
        .setFont(report::font(QStringLiteral("Arial"), layout.companyPointSize, companyStyle));
    header.addNamed<report::Label>(QStringLiteral("QRLabelTitulo"), QRectF(0, 11, 150, 6), layout.caption)
        .setFont(report::font(QStringLiteral("Arial"), 12, report::Bold));
    // Date, time and page number share a 35 mm column that starts at 155 and so ends at the 190 mm
    // width.
    header.addNamed<report::SystemData>(QStringLiteral("QRSysDataData"), QRectF(155, 1, 35, 5),
                                        report::SystemData::Kind::Date)
        .setFont(plain);
    header.addNamed<report::SystemData>(QStringLiteral("QRSysDataHora"), QRectF(155, 6, 35, 5),
                                        report::SystemData::Kind::Time)
        .setFont(plain);
    if (layout.pageNumber)
        header.addNamed<report::SystemData>(QStringLiteral("QRSysDataPagina"), QRectF(155, 11, 35, 5),
                                            report::SystemData::Kind::PageNumber, QStringLiteral("Pag.: "))
            .setFont(plain);
    // The handler outlives this constructor, so it captures a pointer by value. The company name
    // is read through the caller's transaction when the header is printed, not while the report is
    // built.
    db::Transaction* tr = &transaction;
    header.beforePrint = [tr](report::Band& b, bool&) {
        b.itemAs<report::Label>(QStringLiteral("QRLabelEmpresa"))->setText(registers::companyName(*tr));
    };

    // Two fixed lines for name and address, the layout's own lines, and 3 mm for the space around
    // them and the closing rule. With three own lines that is (2 + 3) * 5 + 3 = 28 mm, and the
    // rule falls at 27.
    auto& detail = r.addDetail(&rows, (2 + layout.lines.size()) * kLine + 3);
    detail.setName(QStringLiteral("DetailBand1"));
    db::Query* q = &rows;
    // A caption and, beside it, a value cut to the room left up to the given right edge.
    auto pair = [&](double x, double y, double right, const QString& caption, report::Expression::Function value,
                    const QString& name, const QFont& valueFont) {
        // The caption's width is estimated from its letter count and not measured. "CELULAR:" has
        // 8 letters and takes 8 * 1.75 + 1 = 15 mm; as the second of three values it starts at
        // 63.3, so its value runs from 78.3 to 125.7.
        const double captionWidth = caption.size() * kCharWidth + 1;
        detail.add<report::Label>(QRectF(x, y, captionWidth, kLine), caption).setFont(plain);
        detail.addNamed<report::Expression>(name, QRectF(x + captionWidth, y, right - x - captionWidth, kLine),
                                            std::move(value))
            .setFont(valueFont);
    };
    // The value functions run while the report prints, after this constructor has returned, so
    // they capture copies of the layout and of each list value, never the parameter or a loop
    // variable by reference.
    const PersonListLayout l = layout;
    pair(0, 1, kWidth, l.nameCaption,
         [q, l] { return textOf(*q, l.codeField) + QStringLiteral(" - ") + textOf(*q, l.nameField); },
         QStringLiteral("QRNome"), bold);
    pair(0, 1 + kLine, kWidth, l.addressCaption,
         [q, l] {
             // Exactly five entries are expected in the layout; a shorter list would be read past
             // its end.
             const QStringList& f = l.addressFields;
             return addressLine(textOf(*q, f[0]), textOf(*q, f[1]), textOf(*q, f[2]), textOf(*q, f[3]),
                                textOf(*q, f[4]));
         },
         QStringLiteral("QREndereco"), plain);
    double y = 1 + 2 * kLine;
    for (const QList<ListValue>& line : l.lines) {
        // The values of a line share the width equally, so one gets 190 mm, two get 95 each and
        // three about 63.3. Each stops 1 mm short of the next caption.
        const double share = kWidth / line.size();
        for (int i = 0; i < line.size(); ++i) {
            const ListValue v = line[i];
            pair(i * share, y, (i + 1) * share - 1, v.caption,
                 [q, v] { return textOf(*q, v.field, v.lowerCase); }, v.field, plain);
        }
        // Advances by the same kLine that the band height counts per line, so the two must change
        // together.
        y += kLine;
    }
    detail.add<report::Line>(QRectF(0, y + 1, kWidth, 0));
}

// Defined where report::Report is a complete type, which the owning pointer needs in order to
// delete it.
PersonListPrint::~PersonListPrint() = default;

// Produces the document without showing it, from the same bands the preview uses.
report::Document PersonListPrint::run() { return report_->run(); }

void PersonListPrint::preview(QWidget* owner) { report::preview(*report_, owner); }

// The query is built on the transaction, so transaction_ must be declared before query_ in the
// class: members are initialised in declaration order, whatever the order written here. Neither is
// started or opened yet; that waits for the first print. The layout parameter is moved from, so
// the body reads layout_.
PersonListWindow::PersonListWindow(PersonListLayout layout, QWidget* owner)
    : ui::Form(owner), layout_(std::move(layout)),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      query_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(layout_.objectName);
    setWindowTitle(layout_.caption);
    query_->setReadOnly(true);
    query_->setSql(layout_.firstLine);
    codeOrder_ = new QRadioButton(layout_.codeOrderCaption, this);
    codeOrder_->setObjectName(QStringLiteral("RadioButton1"));
    nameOrder_ = new QRadioButton(layout_.nameOrderCaption, this);
    nameOrder_->setObjectName(QStringLiteral("RadioButton2"));
    // The two radio buttons have the same parent and therefore exclude each other. One is always
    // checked once this is set, which lets printClick test codeOrder_ alone.
    nameOrder_->setChecked(true);
    print_ = new QPushButton(QStringLiteral("Imprimir"), this);
    print_->setObjectName(QStringLiteral("BitBtn1"));
    auto* leave = new QPushButton(QStringLiteral("Sair"), this);
    leave->setObjectName(QStringLiteral("BitBtn2"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print_);
    buttons->addWidget(leave);
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addWidget(codeOrder_);
    layoutBox->addWidget(nameOrder_);
    layoutBox->addLayout(buttons);
    connectGuarded(print_, &QPushButton::clicked, [this] { printClick(); });
    connectGuarded(leave, &QPushButton::clicked, [this] { close(); });
}

PersonListWindow::~PersonListWindow() = default;

// Each click runs the query again with the order chosen at that moment. The transaction stays open
// between clicks and is ended in done(); being read committed, it lets a second print show rows
// that others have committed since the first.
void PersonListWindow::printClick() {
    query_->close();
    if (!transaction_->isActive())
        transaction_->start();
    // Replaces the whole statement, so the order line of an earlier print does not remain in it.
    query_->sql() = QStringList{layout_.firstLine,
                                codeOrder_->isChecked() ? layout_.codeOrderLine : layout_.nameOrderLine};
    query_->open();
    // Built afresh for each click, after the query is open, since its expressions take their
    // values from the query's current row.
    PersonListPrint print(layout_, *query_, *transaction_);
    print.preview(this);
}

// Releases the database side before the window ends. The transaction may never have been started
// if nothing was printed, hence the test before the commit.
void PersonListWindow::done(int result) {
    ui::runGuarded([this] {
        // The query reads inside the transaction, so it is closed before that is committed.
        query_->close();
        if (transaction_->isActive())
            transaction_->commit();
    });
    ui::Form::done(result);
}

} // namespace registers

using registers::ListValue;
using registers::PersonListLayout;

namespace {

// Customers have their own column names, so the address fields are spelled out, in the order
// addressLine needs.
PersonListLayout customersList() {
    PersonListLayout l;
    l.objectName = QStringLiteral("F_Relcli");
    l.caption = QStringLiteral("Relação de Clientes");
    l.firstLine = QStringLiteral("SELECT * FROM CLIENTES ");
    l.codeOrderCaption = QStringLiteral("Em Ordem de Código");
    l.codeOrderLine = QStringLiteral("Order By Cli_Numero");
    l.nameOrderCaption = QStringLiteral("Em Ordem Alfabética");
    l.nameOrderLine = QStringLiteral("Order By Cli_Nome");
    l.codeField = QStringLiteral("CLI_NUMERO");
    l.nameField = QStringLiteral("CLI_NOME");
    l.nameCaption = QStringLiteral("CÓDIGO/NOME:");
    l.addressCaption = QStringLiteral("ENDEREÇO.....:");
    l.addressFields = {QStringLiteral("CLI_ENDERECO"), QStringLiteral("CLI_BAIRRO"), QStringLiteral("CLI_CEP"),
                       QStringLiteral("CLI_CIDADE"), QStringLiteral("CLI_UF")};
    // Three lines of three, three and one values. The birth date needs no special mark, because
    // textOf formats it by its type.
    l.lines = {{{QStringLiteral("CPF/CNPJ.......:"), QStringLiteral("CLI_CPF")},
                {QStringLiteral("RG/INSC"), QStringLiteral("CLI_RG")},
                {QStringLiteral("DATA NASC.:"), QStringLiteral("CLI_DATA_NASC")}},
               {{QStringLiteral("TELEFONE......:"), QStringLiteral("CLI_TELEFONE")},
                {QStringLiteral("CELULAR:"), QStringLiteral("CLI_CELULAR")},
                {QStringLiteral("FAX:"), QStringLiteral("CLI_FAX")}},
               {{QStringLiteral("E-MAIL............:"), QStringLiteral("CLI_EMAIL")}}};
    return l;
}

// The name comes from RAZAO, which also serves as the alphabetical order. The own lines hold
// three, two and one values, so their columns do not line up from one line to the next.
PersonListLayout suppliersList() {
    PersonListLayout l;
    l.objectName = QStringLiteral("F_Relfor");
    l.caption = QStringLiteral("Relação de Fornecedores");
    l.firstLine = QStringLiteral("SELECT * FROM FORNECEDORES ");
    l.codeOrderCaption = QStringLiteral("Em Ordem de Códigos");
    l.codeOrderLine = QStringLiteral("Order By Codigo");
    l.nameOrderCaption = QStringLiteral("Em Ordem Alfabética");
    l.nameOrderLine = QStringLiteral("Order By RAZAO");
    l.codeField = QStringLiteral("CODIGO");
    l.nameField = QStringLiteral("RAZAO");
    l.nameCaption = QStringLiteral("CÓDIGO/NOME");
    l.addressCaption = QStringLiteral("Endereço....:");
    l.addressFields = registers::plainAddressFields();
    l.lines = {{{QStringLiteral("CNPJ.........:"), QStringLiteral("CGC")},
                {QStringLiteral("INSC.:"), QStringLiteral("INSCRICAO")},
                {QStringLiteral("DATA CAD.:"), QStringLiteral("DTCAD")}},
               {{QStringLiteral("TELEFONE:"), QStringLiteral("TELEFONE")}, {QStringLiteral("FAX:"), QStringLiteral("FAX")}},
               {{QStringLiteral("E-MAIL.......:"), QStringLiteral("EMAIL")}}};
    // The other layouts leave these three at their defaults. Without the page number, the header
    // shows only date and time on its right side.
    l.companyPointSize = 12;
    l.companyUnderlined = false;
    l.pageNumber = false;
    return l;
}

// The name is held in DESCRICAO, so both the printed name and the alphabetical order use it.
PersonListLayout architectsList() {
    PersonListLayout l;
    l.objectName = QStringLiteral("F_Relarquiteto");
    l.caption = QStringLiteral("Relação de Arquitetos");
    l.firstLine = QStringLiteral("SELECT * FROM ARQUITETO ");
    l.codeOrderCaption = QStringLiteral("Por Ordem de Códigos");
    l.codeOrderLine = QStringLiteral("Order By Codigo");
    l.nameOrderCaption = QStringLiteral("Por Ordem Alfabética");
    l.nameOrderLine = QStringLiteral("Order By Descricao");
    l.codeField = QStringLiteral("CODIGO");
    l.nameField = QStringLiteral("DESCRICAO");
    l.nameCaption = QStringLiteral("CÓDIGO/NOME");
    l.addressCaption = QStringLiteral("ENDEREÇO:");
    l.addressFields = registers::plainAddressFields();
    // Two own lines, of three and two values, make the block (2 + 2) * 5 + 3 = 23 mm high.
    l.lines = {{{QStringLiteral("CPF/CNPJ...:"), QStringLiteral("CPF")},
                {QStringLiteral("DATA NASC.:"), QStringLiteral("DTNAS")},
                {QStringLiteral("TELEFONE:"), QStringLiteral("TELEFONE")}},
               {{QStringLiteral("CELULAR....:"), QStringLiteral("CELULAR")},
                {QStringLiteral("E-MAIL........:"), QStringLiteral("EMAIL")}}};
    return l;
}

// Starts from the shared layout, whose column names fit CONTATOS, and changes only what is added
// below.
PersonListLayout contactsList() {
    PersonListLayout l = registers::peopleList(QStringLiteral("F_Relcont"), QStringLiteral("Relação de Contatos"),
                                               QStringLiteral("CONTATOS"));
    // A second line with a single value, which gets the full width. The block height follows by
    // itself, as it is computed from the number of lines.
    l.lines.append({{QStringLiteral("CONTATO.......:"), QStringLiteral("CONTATO")}});
    return l;
}

} // namespace

// The base takes the layout by value and keeps it, so the temporary built here may go once the
// constructor has run.
TF_Relcli::TF_Relcli(QWidget* owner) : PersonListWindow(customersList(), owner) {}
TF_Relfor::TF_Relfor(QWidget* owner) : PersonListWindow(suppliersList(), owner) {}
TF_Relarquiteto::TF_Relarquiteto(QWidget* owner) : PersonListWindow(architectsList(), owner) {}
TF_Relcont::TF_Relcont(QWidget* owner) : PersonListWindow(contactsList(), owner) {}

#include "moc_PersonLists.cpp"
