#include "registers/Uetiqueta.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"

#include <array>

namespace {

// The sheet's geometry, in millimetres from the band's top-left corner: the label stock the
// shop buys, two labels across, ten rows to a page.
constexpr double kBandHeight = 25.66;
constexpr double kBandWidth = 204.79;
constexpr double kLineHeight = 4.2;

struct LabelPlace {
    const char* suffix;
    double left;
    std::array<double, 3> lines;   // tops of the name, street and city lines
    double width;                  // beyond it the text is cut
};
constexpr LabelPlace kLeft{"1", 5.82, {4.50, 10.05, 15.08}, 71.17};
constexpr LabelPlace kRight{"2", 113.77, {4.76, 10.32, 15.35}, 78.05};

const char* const kLineNames[] = {"QRNome", "QREndereco", "QRCidade"};

QString itemName(int line, const LabelPlace& place) {
    return QString::fromLatin1(kLineNames[line]) + QLatin1String(place.suffix);
}

// The three lines of the addressee the list stands on.
std::array<QString, 3> labelLines(db::Query& list) {
    auto text = [&list](const char* column) { return list.fieldByName(QString::fromLatin1(column)).asString(); };
    return {text("NOME"), text("ENDER") + QStringLiteral(", - ") + text("BAIRRO"),
            text("CEP") + QStringLiteral(" - ") + text("CIDADE") + QLatin1Char(' ') + text("ESTADO")};
}

} // namespace

TfrmEtiqueta::TfrmEtiqueta(db::Query& tCarta) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Etiquetas"));
    r.setPage(report::PageSetup::letter().setMargins(1.0, 12.0, 10.0, 0));
    const QFont font = report::font(QStringLiteral("Arial"), 8);

    auto& band = r.addDetail(&tCarta, kBandHeight);
    band.setFixedHeight(true);   // a row of the label sheet
    band.setName(QStringLiteral("DetailBand1"));
    band.setWidth(kBandWidth);
    for (const LabelPlace* place : {&kLeft, &kRight})
        for (int line = 0; line < 3; ++line)
            band.addNamed<report::Label>(itemName(line, *place),
                                         QRectF(place->left, place->lines[line], place->width, kLineHeight))
                .setFont(font);

    // A band takes two rows: the one the run stands on for the left label and the next for the
    // right one, which stays blank after the last row. The run then goes on from the row after.
    db::Query* list = &tCarta;
    band.beforePrint = [list](report::Band& b, bool&) {
        auto fill = [&b](const LabelPlace& place, const std::array<QString, 3>& lines) {
            for (int line = 0; line < 3; ++line)
                b.itemAs<report::Label>(itemName(line, place))->setText(lines[line]);
        };
        fill(kLeft, labelLines(*list));
        list->next();
        fill(kRight, list->eof() ? std::array<QString, 3>{} : labelLines(*list));
    };
}
