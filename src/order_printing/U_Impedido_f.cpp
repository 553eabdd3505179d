/*
 * Lays out a printed quote grouped by room: a room heading, one line for each row of X_MOVITEMP2,
 * the room's subtotal, then the closing block and the footer. The constructor only builds the
 * bands; texts, values and heights are filled in during printing by beforePrint handlers that read
 * the current row of items(). roomTotal_ ties them together: the room band resets it, the item
 * lines add to it and the subtotal band reads it, so the bands must keep that order.
 */
#include "order_printing/U_Impedido_f.h"

#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/report/TextMetrics.h"
#include "platform/report/Units.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace order_printing {

namespace {

using namespace blocks;
using report::units96ToMm;

// AMBIENTE = :NOME holds the rows to one room and COD1 fixes their order. The line handler in the
// constructor reads its fields by name, so those columns have to stay in this list.
const QString kPrintLines = QStringLiteral(
    "SELECT DESCRICAO, HIST_MOD3, TOTAL_VISTA, COD_PRODUTO FROM X_MOVITEMP2 "
    "WHERE USUARIO = :USUARIO AND AMBIENTE = :NOME ORDER BY COD1");

} // namespace

TF_Impedido_f::TF_Impedido_f(PrintedOrder order, db::Transaction& transaction)
    : QuotePrintForm(std::move(order), transaction, QStringLiteral("TF_Impedido_f")) {
    setItemsSql(kPrintLines);
    const PrintedOrder& o = order_;
    report::Report& r = report();
    const double w = width();
    // Assigning beforePrint replaces the handler already there, so it is kept and called first.
    // Clearing roomTotal_ afterwards lets a second run of the same report start from zero.
    const auto start = r.beforePrint;
    r.beforePrint = [this, start](report::Report& report) {
        start(report);
        roomTotal_ = 0;
    };

    // With kFormularioPronto on, the header gets a default-constructed, invalid QColor in place of
    // the light grey.
    const bool white = o.option(controle::kFormularioPronto);
    addHeader(r, o.empresa,
              quoteHeader(white ? QColor() : QColor(0xF2, 0xF2, 0xF2),
                          headerText(QStringLiteral("QRVendedor"), QStringLiteral("Vendedor: ") + o.vendedor, 0, 0, arial(8))));
    addCustomer({CustomerBlock::Sets, 105, false, QString(), QString()});

    auto& room = r.addDetail(&rooms(), units96ToMm(26));
    room.setName(QStringLiteral("QRBand4"));
    rule(room, 0.3, 0, w);
    expression(room, QStringLiteral("QRAmbiente"), QRectF(0, 0.8, w, 5.8), arial(12, report::Bold | report::Underline),
               [this] { return currentRoom(); });
    // The total restarts here, before the room's lines print; without it each subtotal would also
    // carry the rooms above.
    room.beforePrint = [this](report::Band&, bool&) { roomTotal_ = 0; };

    // The set line: its text, and the set's value on the text's last line with a rule under it.
    const double points = o.option(controle::kFonte10) ? 10 : 8;
    // The width is given in 96ths of an inch: 437 / 96 * 25.4 is about 115.6 mm, and the 16 of the
    // minimum height about 4.2 mm.
    const double textWidth = units96ToMm(437);
    const double minimum = units96ToMm(16);
    auto& line = r.addSubDetail(room, &items(), minimum);
    line.setName(QStringLiteral("QRSubDetail1"));
    auto& text = label(line, QStringLiteral("QRDescricao"), QRectF(0, 0.2, textWidth, minimum - 0.4), arial(points), QString(),
                       Qt::AlignLeft | Qt::AlignTop);
    text.setWordWrap(true);
    text.setAutoStretch(true);
    auto& caption = label(line, QStringLiteral("QRConjuntoCap"), QRectF(w - 58, 0.2, 26, 4.4), arial(points), QStringLiteral("Vlr. do Conj.:"),
                          Qt::AlignRight | Qt::AlignTop);
    auto& value = label(line, QStringLiteral("QRConjunto"), QRectF(w - 30, 0.2, 30, 4.4), arial(points), QString(),
                        Qt::AlignRight | Qt::AlignTop);
    auto& setRule = line.add<report::Line>(QRectF(0, 4.4, w, 0));
    // The labels and the rule are captured by reference and changed for every row, so they must
    // live as long as the band that keeps this handler.
    line.beforePrint = [this, &text, &caption, &value, &setRule, points, textWidth, minimum, w](report::Band& band, bool&) {
        db::Query& q = items();
        // With a closed or empty query the line prints blank and adds 0 to the room.
        const bool none = !q.isActive() || q.isEmpty();
        const QString description = none ? QString() : q.fieldByName(QStringLiteral("DESCRICAO")).asString();
        const QString composed = none ? QString() : q.fieldByName(QStringLiteral("HIST_MOD3")).asString();
        const double total = none ? 0 : q.fieldByName(QStringLiteral("TOTAL_VISTA")).asFloat();
        // Added before the test on priced, so an amount that is not shown, such as a negative one,
        // still counts in the subtotal.
        roomTotal_ += total;
        // A service line prints its text from the third character, at most 60 of them.
        const bool service = description.startsWith(QLatin1Char('.'));
        // A service stays at 8 points even when kFonte10 raises the other lines to 10.
        const QFont font = arial(service ? 8 : points);
        text.setFont(font);
        text.setText(service ? QLatin1Char(' ') + composed.mid(2, 60) : composed);
        // The text is measured with the same font and width as the label, so that the line count
        // agrees with what is printed. An empty text still counts as one line.
        auto& metrics = report::detail::TextMetrics::instance();
        const double spacing = metrics.metrics(font).lineSpacing;
        const int lines = std::max<qsizetype>(1, metrics.wrap(font, text.text(), textWidth).size());
        // With three lines at a spacing of 4 mm, the value sits at 0.2 + 2 * 4 = 8.2, the rule at
        // 0.2 + 12 + 0.4 = 12.6, and the band becomes 12.6 + 0.6 = 13.2 mm high.
        const double lastLine = 0.2 + (lines - 1) * spacing;
        const bool priced = total > 0;
        caption.setVisible(priced);
        value.setVisible(priced);
        setRule.setVisible(priced);
        caption.setFont(font);
        value.setFont(font);
        caption.setRect(QRectF(caption.rect().left(), lastLine, caption.rect().width(), spacing + 0.3));
        value.setRect(QRectF(value.rect().left(), lastLine, value.rect().width(), spacing + 0.3));
        value.setText(text::formatFloat(QStringLiteral("#########,0.00"), total));
        const double under = 0.2 + lines * spacing + 0.4;
        setRule.setRect(QRectF(0, under, w, 0));
        band.setHeight(std::max({minimum, under + 0.6, lastLine + spacing + 0.3}));
    };

    // This band has no query of its own. It follows the item lines, so roomTotal_ is complete when
    // its expression is evaluated.
    auto& subtotal = r.addSubDetail(room, nullptr, units96ToMm(29));
    subtotal.setName(QStringLiteral("QRSubDetail2"));
    rule(subtotal, 0.3, w - 80, 80);
    label(subtotal, QStringLiteral("QRSubTotalAmbienteCap"), QRectF(w - 80, 0.8, 46, 4.5), arial(9, report::Bold),
          QStringLiteral("Total do Ambiente.:"));
    expression(subtotal, QStringLiteral("QRSubTotalAmbiente"), QRectF(w - 34, 0.8, 34, 4.5), arial(9, report::Bold),
               [this] { return text::formatFloat(QStringLiteral("#########,0.00"), roomTotal_); }, Qt::AlignRight | Qt::AlignVCenter);
    rule(subtotal, 5.8, w - 80, 80);

    ClosingSpec closing = standardClosing();
    closing.descontoCaption = QStringLiteral("(-)Desconto...............:");
    closing.ipiCaption = QStringLiteral("(+)IPI.........................:");
    closing.honourOption13 = false;
    addClosing(closing);
    addFooter(r, o);
}

} // namespace order_printing
