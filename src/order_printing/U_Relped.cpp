/*
 * Builds the printed list of quotes and orders from a query that the caller owns. The constructor
 * lays out the bands once and gives them small functions that read the query's current row or the
 * running totals, so the rows are read during a print run and not before. As each detail row is
 * printed it is also added to summary_, and the closing band then prints the finished counts,
 * values and shares. The query has to outlive the object, because the bands keep a pointer to it.
 */
#include "order_printing/U_Relped.h"

#include "platform/db/Query.h"
#include "platform/report/Fonts.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"

#include <functional>

namespace {

// Reads the row the query stands on at the moment of the call, so the bands call it from inside
// their functions and not while the layout is built.
QString fieldText(db::Query& q, const char* field) { return q.fieldByName(QString::fromLatin1(field)).asString(); }

// Sets an item's font and alignment in one go.
template <class T>
T& styled(T& item, const QFont& font, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    item.setFont(font);
    item.setAlignment(alignment);
    return item;
}

// The value has to arrive in per cent already: 12.5 is printed as 12.5 with two decimals and a
// sign, not multiplied by 100.
QString percent(double value) { return text::formatFloat(QStringLiteral("######,0.00"), value) + QLatin1Char('%'); }

} // namespace

// The marks go to summary_ alone; the letter printed in front of a row does not depend on them.
TF_Relped::TF_Relped(db::Query& movimento, order_printing::ListSummary::Marks marks)
    : report_(std::make_unique<report::Report>()), summary_(marks) {
    report::Report& r = *report_;
    r.setTitle(QStringLiteral("Relação de Orçamentos e Pedidos"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QFont plain = report::font(QStringLiteral("Arial"), 9);
    const QFont bold = report::font(QStringLiteral("Arial"), 9, report::Bold);
    db::Query* q = &movimento;
    // The functions below keep this plain pointer. It stays good because the class holds a
    // unique_ptr and declares its own destructor, so an object can be neither copied nor moved.
    order_printing::ListSummary* sum = &summary_;
    // The totals are emptied at the start of a run. Without this, a second run of the same object
    // would count each document twice.
    r.beforePrint = [sum](report::Report&) { sum->clear(); };

    auto& header = r.addPageHeader(24);
    header.setName(QStringLiteral("PageHeaderBand1"));
    header.setBorder(report::Border{report::Bottom});
    header.add<report::Label>(QRectF(0, 1, 140, 7), QStringLiteral("RELAÇÃO DE ORÇAMENTO E PEDIDOS"))
        .setFont(report::font(QStringLiteral("Arial"), 12, report::Bold));
    header.addNamed<report::SystemData>(QStringLiteral("QRSysData1"), QRectF(150, 1, 40, 5),
                                        report::SystemData::Kind::PageNumber, QStringLiteral("Pag.: "))
        .setFont(plain);
    header.addNamed<report::SystemData>(QStringLiteral("QRSysData2"), QRectF(150, 6, 40, 5),
                                        report::SystemData::Kind::Date, QStringLiteral("Data: "))
        .setFont(plain);
    header.addNamed<report::SystemData>(QStringLiteral("QRSysData3"), QRectF(150, 11, 40, 5),
                                        report::SystemData::Kind::Time, QStringLiteral("Data: "))
        .setFont(plain);
    header.add<report::Label>(QRectF(0, 18, 25, 5), QStringLiteral("Ped/Orç")).setFont(bold);
    header.add<report::Label>(QRectF(27, 18, 100, 5), QStringLiteral("Descr/Histórico")).setFont(bold);
    header.add<report::Label>(QRectF(130, 18, 22, 5), QStringLiteral("Data")).setFont(bold);
    styled(header.add<report::Label>(QRectF(155, 18, 35, 5), QStringLiteral("Valor")), bold, Qt::AlignRight);

    auto& detail = r.addDetail(q, 10);
    detail.setName(QStringLiteral("DetailBand1"));
    // Gets no text here: the band's beforePrint finds the label by the name QRMarca and fills it
    // for each row, so the name has to stay the same in both places.
    auto& mark = detail.addNamed<report::Label>(QStringLiteral("QRMarca"), QRectF(0, 0.5, 5, 4.5));
    mark.setFont(bold);
    detail.addNamed<report::Expression>(QStringLiteral("QRCodigo"), QRectF(6, 0.5, 19, 4.5),
                                        [q] { return fieldText(*q, "CODIGO"); }).setFont(plain);
    detail.addNamed<report::Expression>(QStringLiteral("QRNomcli"), QRectF(27, 0.5, 100, 4.5),
                                        [q] { return fieldText(*q, "NOMCLI"); }).setFont(plain);
    detail.addNamed<report::Expression>(QStringLiteral("QRData"), QRectF(130, 0.5, 22, 4.5), [q] {
        return text::formatDateTime(QStringLiteral("dd/mm/yyyy"), q->fieldByName(QStringLiteral("DATA")).asDate());
    }).setFont(plain);
    styled(detail.addNamed<report::Expression>(QStringLiteral("QRValor"), QRectF(155, 0.5, 35, 4.5), [q] {
        return text::formatFloat(QStringLiteral("##########,0.00"), q->fieldByName(QStringLiteral("VALOR")).asFloat());
    }), plain, Qt::AlignRight);
    auto& comment = detail.addNamed<report::Expression>(QStringLiteral("QRComentario"), QRectF(27, 5, 163, 4.5),
                                                        [q] { return fieldText(*q, "COMENTARIO"); });
    comment.setFont(plain);
    comment.setFit(report::TextFit::Text);
    // The one place where rows reach the totals, so what the closing band shows follows the rows
    // that went through this band.
    detail.beforePrint = [q, sum](report::Band& b, bool&) {
        const QString tipo = fieldText(*q, "TIPO");
        const QString op = fieldText(*q, "OP");
        const bool lost = op == QLatin1String("X");
        auto* m = b.itemAs<report::Label>(QStringLiteral("QRMarca"));
        // An X in OP wins over the type: TIPO 1 with OP X gives X, TIPO 1 with any other OP gives
        // O, and any other TIPO, an empty one included, gives P.
        m->setText(lost ? QStringLiteral("X") : tipo == QLatin1String("1") ? QStringLiteral("O") : QStringLiteral("P"));
        // The same label serves all rows, so black has to be set again or the rows after a lost
        // one would stay red.
        m->setColor(lost ? Qt::red : Qt::black);
        // TIPO and OP are passed as read, not as the letter chosen above, because the marks given
        // to summary_ settle whether a marked order counts as lost.
        sum->add(tipo, op, q->fieldByName(QStringLiteral("VALOR")).asFloat());
    };

    auto& summary = r.addSummary(50);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.setBorder(report::Border{report::Top});
    struct Line {
        const char* name;
        QString caption;
        std::function<QString()> value;
        std::function<QString()> share;
    };
    const QString count = QStringLiteral("######,0");
    const QString money = QStringLiteral("######,0.00");
    // The captures copy the format strings and the pointer, not the totals, so the functions
    // outlive the constructor and still see the final figures.
    const QList<Line> lines = {
        {"QRNOrcamentos", QStringLiteral("N. ORÇAMENTOS:"), [=] { return text::formatFloat(count, sum->openQuotes()); },
         [=] { return percent(sum->openQuotesShare()); }},
        {"QRNDescart", QStringLiteral("N. DESCART."), [=] { return text::formatFloat(count, sum->lost()); },
         [=] { return percent(sum->lostShare()); }},
        {"QRNPedidos", QStringLiteral("N. PEDIDOS:"), [=] { return text::formatFloat(count, sum->orders()); },
         [=] { return percent(sum->ordersShare()); }},
        {"QRTodos", QStringLiteral("TODOS:"), [=] { return text::formatFloat(count, sum->all()); }, nullptr},
        {"QRVlrOrcamentos", QStringLiteral("VLR. ORÇAMENTOS:"), [=] { return text::formatFloat(money, sum->openQuotesValue()); },
         [=] { return percent(sum->openQuotesValueShare()); }},
        {"QRVlrDescart", QStringLiteral("VLR. DESCART."), [=] { return text::formatFloat(money, sum->lostValue()); },
         [=] { return percent(sum->lostValueShare()); }},
        {"QRVlrPedidos", QStringLiteral("VLR. PEDIDOS:"), [=] { return text::formatFloat(money, sum->ordersValue()); },
         [=] { return percent(sum->ordersValueShare()); }},
        {"QRVlrTotal", QStringLiteral("VALOR TOTAL:"), [=] { return text::formatFloat(money, sum->totalValue()); }, nullptr},
    };
    // Eight rows set 5.5 apart start at 2, so the last runs from 40.5 to 45.5 inside the band's
    // 50. A ninth would end at 51, and the band would have to grow.
    double y = 2;
    for (const Line& l : lines) {
        summary.add<report::Label>(QRectF(60, y, 40, 5), l.caption).setFont(bold);
        styled(summary.addNamed<report::Expression>(QString::fromLatin1(l.name), QRectF(100, y, 35, 5), l.value), plain, Qt::AlignRight);
        // The nullptr of the two grand totals becomes an empty std::function, which tests false
        // here; calling it would throw.
        if (l.share)
            styled(summary.addNamed<report::Expression>(QString::fromLatin1(l.name) + QStringLiteral("Perc"), QRectF(140, y, 30, 5), l.share), plain, Qt::AlignRight);
        y += 5.5;
    }
}

// Defined here, where report::Report is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TF_Relped::~TF_Relped() = default;

report::Document TF_Relped::run() { return report_->run(); }

void TF_Relped::preview(QWidget* owner) { report::preview(*report_, owner); }
