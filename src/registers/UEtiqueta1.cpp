/*
 * Lays out the printed birthday list on Letter paper: a page header with title and column
 * headings, and a detail band fed by the caller's query. The constructor only places items and
 * stores functions that read the query's current row when they are called. The query is held by
 * pointer, so it must outlive this form.
 */
#include "registers/UEtiqueta1.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"

namespace {

// Columns of the list, in millimetres from the left margin.
constexpr double kWidth = 195.9;   // US Letter less the 10 mm margins
// Left edges of the second to fourth columns. Headings and values both use them, so moving one
// here shifts the two together.
constexpr double kPhone = 100;
constexpr double kMobile = 135;
constexpr double kBorn = 168;
// Height of one addressee's block. Its two text lines start at 1 and 6 mm and end at 11 mm, which
// leaves 1.7 mm above the closing rule.
constexpr double kBlock = 12.7;
constexpr double kLine = 5;

} // namespace

TfrmEtiqueta1::TfrmEtiqueta1(db::Query& tCarta) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Relação de Aniversariantes"));
    r.setPage(report::PageSetup::letter().setMargins(10, 10, 10, 2));
    const QFont plain = report::font(QStringLiteral("Arial"), 10);

    auto& header = r.addPageHeader(20);
    header.setName(QStringLiteral("PageHeaderBand1"));
    header.addNamed<report::Label>(QStringLiteral("QRLabelTitulo"), QRectF(0, 0, kWidth, 8),
                                   QStringLiteral("Relação de Aniversariantes"))
        .setFont(report::font(QStringLiteral("Arial"), 14, report::Bold));
    header.add<report::Line>(QRectF(0, 9, kWidth, 0));
    const struct {
        const char* caption;
        double left, right;
    } heads[] = {{"Nome/Endereço", 0, kPhone}, {"Fone", kPhone, kMobile}, {"Celular", kMobile, kBorn},
                 {"Data Nasc.", kBorn, kWidth}};
    // Each heading stops 1 mm short of the next column, so the phone heading runs from 100 to 134
    // mm. The captions hold accented letters and are read as UTF-8.
    for (const auto& h : heads)
        header.add<report::Label>(QRectF(h.left, 12, h.right - h.left - 1, kLine), QString::fromUtf8(h.caption))
            .setFont(plain);

    auto& detail = r.addDetail(&tCarta, kBlock);
    detail.setName(QStringLiteral("DetailBand1"));
    detail.add<report::Line>(QRectF(0, 0, kWidth, 0));
    // The stored functions copy this pointer; a reference to a local of the constructor would
    // dangle once it returns.
    db::Query* list = &tCarta;
    auto text = [list](const char* column) { return list->fieldByName(QString::fromLatin1(column)).asString(); };
    auto value = [&](const char* name, double left, double right, double top, report::Expression::Function f) {
        detail.addNamed<report::Expression>(QString::fromLatin1(name), QRectF(left, top, right - left - 1, kLine),
                                            std::move(f))
            .setFont(plain);
    };
    value("QRNome", 0, kPhone, 1, [text] { return text("NOME"); });
    value("QRFone", kPhone, kMobile, 1, [text] { return text("FONE"); });
    value("QRCelular", kMobile, kBorn, 1, [text] { return text("CELULAR"); });
    value("QRDtnas", kBorn, kWidth, 1, [list] {
        const db::Field& born = list->fieldByName(QStringLiteral("DTNAS"));
        // A missing birth date prints as blank.
        return born.isNull() ? QString() : born.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    });
    value("QREndereco", 0, kPhone, 1 + kLine, [text] {
        return text("ENDER") + QStringLiteral(", ") + QStringLiteral("Bairro:  ") + text("BAIRRO") + QStringLiteral(" - ") +
               QStringLiteral("Cidade: ") + text("CIDADE") + QLatin1Char('-') + text("ESTADO");
    });
    value("QREmail", kPhone, kWidth, 1 + kLine, [text] { return QStringLiteral("Email:") + text("EMAIL"); });
    // This rule falls where the next block draws its top rule, so neighbouring blocks share one
    // visible line.
    detail.add<report::Line>(QRectF(0, kBlock, kWidth, 0));
}
