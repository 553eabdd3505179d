/*
 * Builds the A4 installation control report of one order: a page header naming the order and its
 * site, then one line per item with the quantity sold, the quantity installed and the balance. The
 * header title is read from movimento while the constructor runs, so that query must already stand
 * on the wanted order. The detail texts are callbacks that read items when a line is printed.
 */
#include "operations/U_Ctrcolo.h"

#include "operations/ReportColumns.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "registers/RecordSheet.h"

using operations::numberOf;

TF_Ctrcolo::TF_Ctrcolo(db::Query& movimento, db::Query& items, db::Transaction& transaction) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Controle de Colocaçao"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QFont plain = report::font(QStringLiteral("Arial"), 8);
    const QFont bold = report::font(QStringLiteral("Arial"), 8, report::Bold);
    const QString mask = QStringLiteral("#########,0.00");

    auto& header = r.addPageHeader(30);
    header.setName(QStringLiteral("PageHeaderBand1"));
    registers::addCompanyName(header, QRectF(0, 0, 150, 8), report::font(QStringLiteral("Arial"), 14, report::Bold),
                              transaction);
    header.addNamed<report::SystemData>(QStringLiteral("QRSysDataPagina"), QRectF(155, 0, 35, 5),
                                        report::SystemData::Kind::PageNumber, QStringLiteral("Pag.: "))
        .setFont(plain);
    header.addNamed<report::SystemData>(QStringLiteral("QRSysDataData"), QRectF(155, 5, 35, 5),
                                        report::SystemData::Kind::Date)
        .setFont(plain);
    // Put together once as fixed text; moving movimento to another record afterwards does not
    // change the title.
    const QString title = QStringLiteral("Controle de Colocaçao do Pedido:  ") +
                          movimento.fieldByName(QStringLiteral("CODIGO")).asString() + QStringLiteral("  -  ") +
                          movimento.fieldByName(QStringLiteral("OBRA")).asString();
    header.addNamed<report::Label>(QStringLiteral("QRLabelTitulo"), QRectF(0, 11, 190, 6), title)
        .setFont(report::font(QStringLiteral("Arial"), 11, report::Bold));
    header.add<report::Line>(QRectF(0, 22, 190, 0));
    // Each column gives its left edge and width. The first six run on without gaps, as 0 + 18 = 18
    // and 18 + 14 = 32, up to 158. The last starts at 160 and ends at 190, the width A4 leaves
    // between two margins of 10, so widening one column means taking room from another.
    const operations::ReportColumn date{0, 18, "Data"}, order{18, 14, "Ped.:"}, description{32, 78, "Descrição:"},
        sold{110, 16, "Qtde_V", true}, installed{126, 16, "Qtde_L", true}, left{142, 16, "Saldo", true},
        installer{160, 30, "Colocador"};
    operations::addColumnHeads(header, {date, order, description, sold, installed, left, installer}, 24, bold);

    auto& detail = r.addDetail(&items, 5);
    detail.setName(QStringLiteral("DetailBand1"));
    // The callbacks below copy this pointer and not the query, so items has to outlive the report.
    db::Query* q = &items;
    using operations::addColumnText;
    addColumnText(detail, QStringLiteral("QRDtcol"), date, plain, [q] { return operations::dateTextOf(*q, "DTCOL"); });
    addColumnText(detail, QStringLiteral("QRPedido"), order, plain,
                  [q] { return q->fieldByName(QStringLiteral("N_VENDAS")).asString(); });
    addColumnText(detail, QStringLiteral("QRDescricao"), description, plain, [q] {
        // The separator is added in every case, so an item with an empty AMBIENTE prints its
        // description followed by a dash.
        return q->fieldByName(QStringLiteral("DESCRICAO")).asString() + QStringLiteral(" - ") +
               q->fieldByName(QStringLiteral("AMBIENTE")).asString();
    });
    addColumnText(detail, QStringLiteral("QRQtdeV"), sold, plain,
                  [q, mask] { return text::formatFloat(mask, numberOf(*q, "QTDE")); });
    addColumnText(detail, QStringLiteral("QRQtdeL"), installed, plain,
                  [q, mask] { return text::formatFloat(mask, numberOf(*q, "METRAGEM")); });
    // The balance is worked out per line and not stored: 12.50 in QTDE less 8.00 in METRAGEM
    // prints 4.50. It is not held at zero, so a METRAGEM above QTDE gives a negative figure.
    addColumnText(detail, QStringLiteral("QRSaldo"), left, plain,
                  [q, mask] { return text::formatFloat(mask, numberOf(*q, "QTDE") - numberOf(*q, "METRAGEM")); });
    addColumnText(detail, QStringLiteral("QRColocador"), installer, plain,
                  [q] { return q->fieldByName(QStringLiteral("NOMCOL")).asString(); });
}

TF_Ctrcolo::~TF_Ctrcolo() = default;
