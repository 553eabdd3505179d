/*
 * Lets the user choose a period and, if wanted, one material, and prints the purchase entries of
 * that period with their totals. One read-only query fills the product grid, which the code and
 * description fields search; a second one, built on each press of the print button, reads the
 * entry items. The window hands that open query to a report object, which keeps a pointer to it
 * and reads its current row while the bands print. Both queries share the window's transaction, so
 * they must be closed before the window lets it go.
 */
#include "purchasing_stock/U_Relsai.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SearchNote.h"
#include "platform/ui/TextInput.h"
#include "purchasing_stock/StockReportParts.h"
#include "purchasing_stock/StockWindowParts.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using purchasing_stock::computedColumn;
using purchasing_stock::StockColumn;

namespace {

const QString kEntryAmount = QStringLiteral("#######,0.00");
// The trailing space matters: the first listing appends its ORDER BY straight to this text, and
// without the space the table name and the keyword would run together.
const QString kEntryProducts = QStringLiteral("SELECT CODIGO, DESCRICAO FROM PRODUTOS ");

} // namespace

// Builds the widgets and queries but opens nothing; the product list is read in firstShow. The
// header declares transaction_ before the two queries, so it exists when they are built from it
// and is destroyed after them.
TF_Relsai::TF_Relsai(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      produtos_(std::make_unique<db::Query>(*transaction_)), entrada1_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Relsai"));
    setWindowTitle(QStringLiteral("Relatório de Entrada (Contábil)"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    produtos_->setReadOnly(true);
    produtos_->setSql(kEntryProducts + QStringLiteral("ORDER BY DESCRICAO"));
    entrada1_->setReadOnly(true);
    from_ = new ui::MaskEdit(this);
    from_->setObjectName(QStringLiteral("MaskEdit1"));
    to_ = new ui::MaskEdit(this);
    to_->setObjectName(QStringLiteral("MaskEdit2"));
    for (ui::MaskEdit* m : {from_, to_})
        m->setEditMask(purchasing_stock::kDateMask);
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("EvDBGrid3D1"));
    grid_->setQuery(produtos_.get());
    grid_->setColumns({purchasing_stock::gridColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), 70),
                       purchasing_stock::gridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), 320)});
    byCode_ = new ui::Edit(this);
    byCode_->setObjectName(QStringLiteral("Edit1"));
    byDescription_ = new ui::Edit(this);
    byDescription_->setObjectName(QStringLiteral("Edit2"));
    onlySelected_ = purchasing_stock::tickedBox(this, "CheckBox1", QStringLiteral("Imprimir somente o selecionado"));
    onlySelected_->setChecked(false);
    print_ = purchasing_stock::namedButton(this, "BitBtn3", QStringLiteral("Imprimir"));
    auto* leave = purchasing_stock::namedButton(this, "BitBtn1", QStringLiteral("&Sair"));

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Período:"), this));
    period->addWidget(from_);
    period->addWidget(new QLabel(QStringLiteral("Até"), this));
    period->addWidget(to_);
    period->addStretch(1);
    auto* searches = new QHBoxLayout;
    searches->addWidget(new QLabel(QStringLiteral("Código"), this));
    searches->addWidget(byCode_);
    searches->addWidget(new QLabel(QStringLiteral("Descrição"), this));
    searches->addWidget(byDescription_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(onlySelected_);
    buttons->addStretch(1);
    buttons->addWidget(print_);
    buttons->addWidget(leave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addLayout(searches);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(640, 480);

    ui::onExit(byCode_, [this] { codeExit(); });
    // Each change of the text closes the list, rewrites its SQL and opens it again, so the row
    // that was current is lost. The code search and the single-material print then work on this
    // narrowed list.
    connectGuarded(byDescription_, &QLineEdit::textChanged, [this] {
        produtos_->close();
        produtos_->sql() = {kEntryProducts, QStringLiteral("WHERE UPPER(DESCRICAO) LIKE :N AND LINHA = '1'"),
                            QStringLiteral("Order By Descricao")};
        // The text goes in as a parameter between two wildcards, so it may match anywhere: "gran"
        // becomes %GRAN%. It is put in upper case because the column side is UPPER(DESCRICAO). An
        // empty field gives %%, which matches any description.
        produtos_->setParam(QStringLiteral("N"), QStringLiteral("%%1%").arg(ui::applyCharCase(byDescription_->text(),
                                                                                                ui::CharCase::Upper)));
        produtos_->open();
        note_->follow(*produtos_);
    });
    // The handler above reads note_ only when the text changes, so setting it after the connection
    // is enough as long as nothing in this constructor fills the field.
    note_ = ui::SearchNote::below(byDescription_);
    connectGuarded(print_, &QPushButton::clicked, [this] { BitBtn3Click(); });
    connectGuarded(leave, &QPushButton::clicked, [this] { close(); });
}

// Defined here because the header only forward-declares the query and transaction classes, and
// unique_ptr needs the complete types to delete them.
TF_Relsai::~TF_Relsai() = default;

void TF_Relsai::firstShow() { produtos_->open(); }

// The data is released before the base class ends the window, while the queries and their
// transaction still exist.
void TF_Relsai::done(int result) {
    purchasing_stock::closeWindowData(*transaction_, {entrada1_.get(), produtos_.get()});
    ui::Form::done(result);
}

// Runs when the code field loses the focus and looks for the product among the rows now listed. An
// empty field passes without a message, so the user can tab through it.
void TF_Relsai::codeExit() {
    const QString code = byCode_->text().trimmed();
    if (code.isEmpty())
        return;
    bool whole = false;
    const int value = code.toInt(&whole);
    // A text such as "12a", or a number too large for an int, leaves whole false and gets the same
    // message as an unknown code; locate is then not called at all.
    if (!whole || !produtos_->locate(QStringLiteral("CODIGO"), value)) {
        ui::Messages::showMessage(QStringLiteral("Produto Não Encontrado..."));
        byCode_->clear();
    }
}

// Checks both dates before touching the query, so a date that can't be read ends the print with
// the earlier entry query unchanged. Both ends of the period are included.
void TF_Relsai::BitBtn3Click() {
    const auto from = purchasing_stock::typedDate(*from_);
    if (!from)
        return;
    const auto to = purchasing_stock::typedDate(*to_);
    if (!to)
        return;
    // The LEFT JOIN keeps items whose entry row is missing; their tax, invoice, CFOP and supplier
    // are then null. VLICMS belongs to the entry, not the item: three items of one entry each
    // carry the same figure, so adding up that column would count it three times.
    QStringList lines{QStringLiteral("SELECT I.DATA_MOVIMENTO, I.COD_PRO, I.PRODUTO, I.QTDE, I.VALOR, D.VLICMS, "
                                     "D.N_NOTA, D.CFOP, D.FORNECEDOR FROM ENTRADA1 I "
                                     "LEFT JOIN ENTRADA D ON D.CODIGO = I.N_ENTRADA"),
                      QStringLiteral("WHERE I.DATA_MOVIMENTO >= :D1 AND I.DATA_MOVIMENTO <= :D2")};
    entrada1_->close();
    // The :C parameter is used only when one material is chosen, so a value left from an earlier
    // print must go before the SQL is rebuilt without it.
    entrada1_->clearParams();
    if (onlySelected_->isChecked()) {
        // A description search without matches leaves no current row to take CODIGO from.
        if (produtos_->isEmpty()) {
            ui::Messages::showMessage(QStringLiteral("Selecione um material na lista."));
            return;
        }
        lines << QStringLiteral("AND I.COD_PRO = :C");
        entrada1_->setParam(QStringLiteral("C"), produtos_->fieldByName(QStringLiteral("CODIGO")).asInteger());
    }
    lines << QStringLiteral("ORDER BY I.DATA_MOVIMENTO");
    entrada1_->sql() = lines;
    entrada1_->setParam(QStringLiteral("D1"), *from);
    entrada1_->setParam(QStringLiteral("D2"), *to);
    entrada1_->open();
    // The report reads entrada1_ through a pointer, so the query has to stay open and unchanged
    // until preview returns.
    TF_Relsai1 printout(*entrada1_, purchasing_stock::dateText(*from), purchasing_stock::dateText(*to));
    printout.preview(this);
}

// Lays out the bands once; the figures are read later through the functions stored in the columns
// and bands. These keep pointers to the query and to this object, so both must outlive the
// printing.
TF_Relsai1::TF_Relsai1(db::Query& items, const QString& from, const QString& to)
    : report_(std::make_unique<report::Report>()) {
    report::Report& r = *report_;
    r.setTitle(QStringLiteral("Relatório de Saida (Contabil)"));
    r.setPage(report::PageSetup::a4(report::Orientation::Landscape).setMargins(10, 10, 10, 10));
    db::Query* q = &items;
    // Returns a function that looks the field up each time it is called, so every detail line gets
    // the value of its own row. The name is copied into the function.
    auto fieldText = [q](const char* f) {
        const QString name = QString::fromLatin1(f);
        return [q, name] { return q->fieldByName(name).asString(); };
    };
    auto amount = [q](const char* f) {
        const QString name = QString::fromLatin1(f);
        return [q, name] { return text::formatFloat(kEntryAmount, q->fieldByName(name).asFloat()); };
    };
    // Used for both the line's cell and the grand total, so the two can't drift apart: 12.5 at
    // 80.00 gives 1000.00 in each.
    auto total = [q] {
        return q->fieldByName(QStringLiteral("QTDE")).asFloat() * q->fieldByName(QStringLiteral("VALOR")).asFloat();
    };
    // Each entry gives a left edge and a width. The last column ends at 225 + 52 = 277, which is
    // the 297 mm of a landscape A4 page less its two 10 mm margins, so widening one column means
    // taking space from another.
    const QList<StockColumn> columns = {
        computedColumn(0, 20, QStringLiteral("Data"), QStringLiteral("DATA_MOVIMENTO"),
                       [q] { return q->fieldByName(QStringLiteral("DATA_MOVIMENTO")).asDate().toString(QStringLiteral("dd/MM/yyyy")); },
                       false),
        computedColumn(21, 78, QStringLiteral("Material"), QStringLiteral("MATERIAL"),
                       [q] {
                           // Code and name share one cell: code 15 with the name MARMORE prints as
                           // "15 - MARMORE". Both come from the entry item, not from the product
                           // list.
                           return q->fieldByName(QStringLiteral("COD_PRO")).asString() + QStringLiteral(" - ") +
                                  q->fieldByName(QStringLiteral("PRODUTO")).asString();
                       },
                       false),
        computedColumn(100, 8, QStringLiteral("Un"), QStringLiteral("UN"), [] { return QStringLiteral("M2"); }, false),
        computedColumn(109, 20, QStringLiteral("Vl. Unit."), QStringLiteral("VALOR"), amount("VALOR")),
        computedColumn(130, 18, QStringLiteral("Qtde M2"), QStringLiteral("QTDE"), amount("QTDE")),
        computedColumn(149, 22, QStringLiteral("Vl. Total"), QStringLiteral("TOTAL"),
                       [total] { return text::formatFloat(kEntryAmount, total()); }),
        computedColumn(172, 18, QStringLiteral("ICMS"), QStringLiteral("VLICMS"), amount("VLICMS")),
        computedColumn(191, 18, QStringLiteral("NF"), QStringLiteral("N_NOTA"), fieldText("N_NOTA"), false),
        computedColumn(210, 14, QStringLiteral("CFOP"), QStringLiteral("CFOP"), fieldText("CFOP"), false),
        computedColumn(225, 52, QStringLiteral("Fornecedor"), QStringLiteral("FORNECEDOR"), fieldText("FORNECEDOR"), false)};

    auto& header = r.addPageHeader(16);
    header.setName(QStringLiteral("QRBand1"));
    header.addNamed<report::Label>(QStringLiteral("QRLabelTitulo"), QRectF(0, 0, 200, 6),
                                   QStringLiteral("Relatório de Entrada do período de: ") + from + QStringLiteral("  Até  ") + to)
        .setFont(purchasing_stock::stockFont(11, true));
    purchasing_stock::addHeadings(header, 9, columns);
    header.add<report::Line>(QRectF(0, 15, r.page().contentWidth(), 0));
    auto& detail = r.addDetail(&items, 5);
    detail.setName(QStringLiteral("QRBand2"));
    purchasing_stock::addCells(detail, &items, columns);
    // The sums live in the object, not in the report, so they are set to zero at the start;
    // otherwise a second run would add to the first.
    r.beforePrint = [this](report::Report&) {
        quantity_ = 0;
        value_ = 0;
    };
    // Adds a row while the query still stands on it. The sums use the unrounded fields, so they
    // may differ slightly from the sum of the printed, rounded figures.
    detail.afterPrint = [this, q, total](report::Band&) {
        quantity_ += q->fieldByName(QStringLiteral("QTDE")).asFloat();
        value_ += total();
    };
    auto& summary = r.addSummary(8);
    summary.setName(QStringLiteral("QRBand3"));
    summary.setBorder(report::Border{report::Top});
    summary.addNamed<report::Label>(QStringLiteral("QRLabelTotais"), QRectF(100, 1.5, 28, 4.5), QStringLiteral("TOTAIS:"))
        .setFont(purchasing_stock::stockFont(8, true));
    // Evaluated when the summary prints, after the last detail row. The left edges and widths
    // repeat those of the quantity and total columns (130 and 18, 149 and 22), so a change there
    // must be made here too.
    auto& quantity = summary.addNamed<report::Expression>(QStringLiteral("TotalQtde"), QRectF(130, 1.5, 18, 4.5),
                                                          [this] { return text::formatFloat(kEntryAmount, quantity_); });
    auto& value = summary.addNamed<report::Expression>(QStringLiteral("TotalValor"), QRectF(149, 1.5, 22, 4.5),
                                                       [this] { return text::formatFloat(kEntryAmount, value_); });
    for (report::TextItem* t : {static_cast<report::TextItem*>(&quantity), static_cast<report::TextItem*>(&value)}) {
        t->setFont(purchasing_stock::stockFont(8, true));
        t->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

TF_Relsai1::~TF_Relsai1() = default;

report::Document TF_Relsai1::run() { return report_->run(); }

void TF_Relsai1::preview(QWidget* owner) { report::preview(*report_, owner); }

#include "moc_U_Relsai.cpp"
