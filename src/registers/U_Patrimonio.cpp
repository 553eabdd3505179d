/*
 * Maintains the PATRIMONIO table on top of RegisterFrame, which receives a profile and calls back
 * through the overridden hooks. Most columns are edited in boxes tied to Query1, but the
 * acquisition date lives in a separate picker: followRow copies it from the row, and beforePost
 * writes it back just before the row is stored. The ordering buttons swap the statement of that
 * same query, and the totals and the printed list are taken from it as well.
 */
#include "registers/U_Patrimonio.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "registers/BoxLayout.h"
#include "registers/FieldEdits.h"
#include "registers/PatrimonyTotals.h"
#include "registers/SearchWindow.h"
#include "registers/U_Relpatri.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTotalFormat = QStringLiteral("#########,0.00");
// The boxes that blankEdits empties. DATA is left out because its control is the date picker, not
// a FieldEdit.
const QStringList kEditedColumns = {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("VALOR_AQUISICAO"),
                                    QStringLiteral("NUMERO_NF"), QStringLiteral("VALOR_ATUAL")};

// The list opens in code order; orderBy later replaces the whole statement, not just this part of
// it.
registers::RegisterProfile patrimonyProfile() {
    registers::RegisterProfile p;
    p.objectName = QStringLiteral("F_Patrimonio");
    p.caption = QStringLiteral("Manutenção do Cadastro de Patrimônio");
    p.table = QStringLiteral("PATRIMONIO");
    p.orderBy = QStringLiteral("Codigo");
    p.keyField = QStringLiteral("CODIGO");
    p.generator = QStringLiteral("GEN_PATRIMONIO_ID");
    p.includePosition = 71;
    p.alterPosition = 72;
    p.deletePosition = 73;
    p.style = registers::RegisterStyle::List;
    p.keys = ui::EnterKeys::Full;
    return p;
}

// Describes a search with two boxes, one for the code and one for the description. UPPER turns the
// column to capitals, so the pattern bound to :N must be in capitals as well: a stored "Mesa" is
// compared as "MESA" and would never match "%mesa%".
registers::SearchProfile patrimonySearch() {
    using registers::searchColumn;
    registers::SearchProfile p;
    p.objectName = QStringLiteral("F_Pespatri");
    p.caption = QStringLiteral("Pesquisa de Patrimônio");
    p.label = QStringLiteral("Pesquisa   Código:");
    p.listSql = QStringLiteral("Select * from PATRIMONIO Order By DESCRICAO");
    // The code is matched as text, anywhere in it, in the table's own order.
    p.filterSql = {QStringLiteral("SELECT * FROM PATRIMONIO "), QStringLiteral("WHERE UPPER(CODIGO) LIKE :N")};
    // Unlike the code filter this one sorts, in the same order as the unfiltered list.
    p.moreFilters = {{QStringLiteral("Descrição:"), QStringLiteral("Edit2"),
                      {QStringLiteral("SELECT * FROM PATRIMONIO "), QStringLiteral("WHERE UPPER(DESCRICAO) LIKE :N"),
                       QStringLiteral("Order By DESCRICAO")}}};
    p.keyField = QStringLiteral("CODIGO");
    p.columns = {searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 60),
                 searchColumn("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 220), searchColumn("DATA", QStringLiteral("DATA"), 80),
                 searchColumn("VALOR_AQUISICAO", QStringLiteral("VLR. AQUISIÇÃO"), 100),
                 searchColumn("VALOR_ATUAL", QStringLiteral("VLR. ATUAL"), 100),
                 searchColumn("NUMERO_NF", QStringLiteral("Nº N.F."), 80)};
    return p;
}

} // namespace

// The fields of Query1 are formatted at once, so the base constructor has to have set them up from
// the profile by then.
TF_Patrimonio::TF_Patrimonio(QWidget* owner) : registers::RegisterFrame(patrimonyProfile(), owner) {
    db::Query& q = Query1();
    for (const char* column : {"VALOR_AQUISICAO", "VALOR_ATUAL"}) {
        db::Field& f = q.fieldByName(QString::fromLatin1(column));
        f.setDisplayFormat(QStringLiteral("##########,0.00"));
        f.setEditFormat(QStringLiteral("###########,0.00"));
    }
    q.fieldByName(QStringLiteral("DESCRICAO")).setDisplayLabel(QStringLiteral("Descrição"));
    q.fieldByName(QStringLiteral("DATA")).setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    print_ = addToolbarButton(QStringLiteral("btImpressao"), QStringLiteral("&Impressao"));
    connectGuarded(print_, &QToolButton::clicked, [this] { imprimir(); });
    // A navigator click calls followRow in addition to the scrolled signal connected at the end.
    // Running it twice does no harm, as it only copies the row's date to the picker.
    connectGuarded(addNavigator(), &ui::DbNavigator::clicked, [this] { followRow(); });

    using registers::caption;
    using registers::place;
    QWidget* b = body();
    auto* layout = new QVBoxLayout(b);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* g = new QGridLayout;
    layout->addLayout(g);
    placeCodeKey(b, g, QStringLiteral("Código:"));
    place(g, 0, 2, caption(b, QStringLiteral("Descrição:")), fieldEdit(b, QStringLiteral("DESCRICAO")), 3);
    picker_ = new QDateEdit(b);
    picker_->setObjectName(QStringLiteral("DateTimePicker1"));
    picker_->setCalendarPopup(true);
    // Qt reads MM as the month and mm as minutes, so the capitals matter here, although the format
    // of the DATA field above is written with small letters.
    picker_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    addRecordControl(picker_);
    place(g, 1, 0, caption(b, QStringLiteral("Data Aquisição:")), picker_);
    place(g, 1, 2, caption(b, QStringLiteral("Vlr. Aquisição:")), fieldEdit(b, QStringLiteral("VALOR_AQUISICAO")));
    auto* invoice = fieldEdit(b, QStringLiteral("NUMERO_NF"));
    place(g, 2, 0, caption(b, QStringLiteral("Nº NF.:")), invoice);
    place(g, 2, 2, caption(b, QStringLiteral("Vlr. Atual:")), fieldEdit(b, QStringLiteral("VALOR_ATUAL")));
    connectGuarded(invoice, &registers::FieldEdit::exited, [this] { invoiceExit(); });

    auto* orders = new QHBoxLayout;
    layout->addLayout(orders);
    const struct { const char* name; const char* caption; const char* sql; } orderButtons[] = {
        {"btAlfabetica", "Ordem Alfabética", "SELECT * FROM PATRIMONIO ORDER BY DESCRICAO "},
        {"btData", "Ordem de Data", "SELECT * FROM PATRIMONIO ORDER BY DATA "},
        {"btCodigo", "Ordem de Código", "SELECT * FROM PATRIMONIO ORDER BY CODIGO "}};
    for (const auto& o : orderButtons) {
        auto* button = new QPushButton(QString::fromUtf8(o.caption), b);
        button->setObjectName(QString::fromLatin1(o.name));
        // Without focus of its own the button does not pull the keyboard out of the box being
        // edited, so a click on it does not count as leaving that box.
        button->setFocusPolicy(Qt::NoFocus);
        // Copied into a QString that the handler captures by value, since the table of buttons is
        // local to this constructor.
        const QString sql = QString::fromLatin1(o.sql);
        connectGuarded(button, &QPushButton::clicked, [this, sql] { orderBy(sql); });
        orders->addWidget(button);
    }
    orders->addStretch(1);

    grid_ = addGrid(b, {registers::searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 60),
                        registers::searchColumn("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 240),
                        registers::searchColumn("DATA", QStringLiteral("DATA"), 85),
                        registers::searchColumn("VALOR_AQUISICAO", QStringLiteral("VLR. AQUISIÇÃO"), 110),
                        registers::searchColumn("VALOR_ATUAL", QStringLiteral("VLR. ATUAL"), 110),
                        registers::searchColumn("NUMERO_NF", QStringLiteral("Nº NF."), 90)});
    layout->addWidget(grid_, 1);

    auto* totals = new QHBoxLayout;
    layout->addLayout(totals);
    auto* calculate = new QPushButton(QStringLiteral("Calcular"), b);
    calculate->setObjectName(QStringLiteral("btCalcular"));
    calculate->setFocusPolicy(Qt::NoFocus);
    connectGuarded(calculate, &QPushButton::clicked, [this] { calcular(); });
    totals->addWidget(calculate);
    totals->addStretch(1);
    // Both totals stay at 0,00 until calcular runs. Saving a row or changing the order does not
    // refresh them, so they show the state at the last calculation.
    totalAcquisition_ = new QLabel(QStringLiteral("0,00"), b);
    totalAcquisition_->setObjectName(QStringLiteral("lblTotalAquisicao"));
    totalCurrent_ = new QLabel(QStringLiteral("0,00"), b);
    totalCurrent_->setObjectName(QStringLiteral("lblTotalAtual"));
    totals->addWidget(caption(b, QStringLiteral("Vlr. Aquis.:")));
    totals->addWidget(totalAcquisition_);
    totals->addSpacing(20);
    totals->addWidget(caption(b, QStringLiteral("Vlr. Atual:")));
    totals->addWidget(totalCurrent_);

    // The picker shows the date of whichever row the register stands on, however it got there, so
    // an alteration keeps the row's own date.
    connect(&q, &db::Query::scrolled, this, [this] { followRow(); });
    resize(780, 540);
}

QWidget* TF_Patrimonio::firstField() const { return fieldBox(QStringLiteral("DESCRICAO")); }

// Today's date is the starting value, before any row has been followed.
void TF_Patrimonio::started() {
    picker_->setDate(QDate::currentDate());
    focusToolbar();
}

// The picker still shows the date of the row left behind, and beforePost would store that in the
// new row if it were not set to today here.
void TF_Patrimonio::included() { picker_->setDate(QDate::currentDate()); }

// Stays out while a row is being edited, because the picker may then hold a date the user has just
// chosen and beforePost has yet to store. A closed or empty query has no row to read from.
void TF_Patrimonio::followRow() {
    db::Query& q = Query1();
    if (!q.isActive() || q.isEmpty() || q.isEditing())
        return;
    const QDate date = q.fieldByName(QStringLiteral("DATA")).asDate();
    if (date.isValid())
        picker_->setDate(date);
}

// The one place where the picker's date reaches the row, for new and altered rows alike; without
// it a date changed on screen would be lost.
void TF_Patrimonio::beforePost() { Query1().fieldByName(QStringLiteral("DATA")).setValue(picker_->date()); }

void TF_Patrimonio::saved() {
    blankEdits();
    focusToolbar();
}

// Leaving the box empty during an edit stores "Não Informado", while a typed number such as 123 is
// kept. Outside an edit it returns at once, so merely passing through the box does not try to
// change the row.
void TF_Patrimonio::invoiceExit() {
    if (!Query1().isEditing())
        return;
    db::Field& f = Query1().fieldByName(QStringLiteral("NUMERO_NF"));
    if (f.asString().isEmpty())
        f.setValue(QStringLiteral("Não Informado"));
}

// Clears the text of the boxes without assigning to the fields itself. The cast gives null for a
// column with no box or with another kind of control, and such a column is skipped.
void TF_Patrimonio::blankEdits() {
    for (const QString& column : kEditedColumns)
        if (auto* box = qobject_cast<registers::FieldEdit*>(fieldBox(column)))
            box->setText(QString());
}

// The query is closed before its statement is replaced and then opened anew, so all rows are read
// again and the earlier position in the list is not restored. The statement runs exactly as given;
// the buttons pass the fixed texts from the constructor.
void TF_Patrimonio::orderBy(const QString& statement) {
    db::Query& q = Query1();
    q.close();
    q.setSql(statement);
    q.open();
    blankEdits();
}

// Adds up the rows of the register's own query, so it takes the list as it is currently open.
void TF_Patrimonio::calcular() {
    const registers::PatrimonyTotals totals = registers::sumPatrimony(Query1());
    totalAcquisition_->setText(text::formatFloat(kTotalFormat, totals.acquisition));
    totalCurrent_->setText(text::formatFloat(kTotalFormat, totals.current));
    blankEdits();
}

// The report borrows the register's query and transaction instead of opening its own. The record
// buttons are enabled again once preview returns.
void TF_Patrimonio::imprimir() {
    TF_Relpatri list(Query1(), IBTransaction1());
    list.preview(this);
    setRecordButtonsEnabled(true);
}

std::unique_ptr<registers::SearchWindow> TF_Patrimonio::createSearchWindow() {
    return std::make_unique<TF_Pespatri>(this);
}

TF_Pespatri::TF_Pespatri(QWidget* owner) : registers::SearchWindow(patrimonySearch(), owner) {}

#include "moc_U_Patrimonio.cpp"
