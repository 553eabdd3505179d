/*
 * Prints the figures of the situation window in three columns, copying their text and colours from
 * the window's labels instead of computing anything. The constructor walks the six parts, keeping
 * a separate height for each column, and puts every item in the title band, which is then
 * stretched to the longest column. Label texts and colours are fetched by name when the band
 * prints, so the window has to outlive the printout.
 */
#include "accounts_payables/U_Situacao1.h"

#include "accounts_payables/FinancePrintParts.h"
#include "accounts_payables/SituationLines.h"
#include "accounts_payables/U_Situacao.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "registers/RecordSheet.h"

#include <QLabel>

#include <algorithm>

using namespace accounts_payables;

namespace {

constexpr double kSituationColumn = 64;   // mm from one group to the next
constexpr double kSituationLine = 4.5;

// A part without a heading continues the column begun by the part before it.
struct SituationPart {
    SituationGroup group;
    const char* heading;     // the group's heading, above its period part
    const char* subheading;
    int column;
};
// The order matters within a column, because each part is placed below the one before. `column`
// indexes an array of three heights, so it must stay between 0 and 2.
const SituationPart kSituationParts[] = {{SituationGroup::ReceivablesOfPeriod, "A RECEBER", "Por Período:", 0},
                       {SituationGroup::Receivables, nullptr, "Geral", 0},
                       {SituationGroup::PayablesOfPeriod, "A PAGAR", "Por Período:", 1},
                       {SituationGroup::Payables, nullptr, "Geral", 1},
                       {SituationGroup::ResultOfPeriod, "RESULTADO", "Por Período:", 2},
                       {SituationGroup::Result, nullptr, "Geral", 2}};

} // namespace

TF_Situacao1::TF_Situacao1(const TF_Situacao& window, db::Transaction& transaction) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Situação Financeira - relatório"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const double width = r.page().contentWidth();

    auto& header = r.addPageHeader(20);
    header.setName(QStringLiteral("PageHeaderBand1"));
    registers::addCompanyName(header, QRectF(0, 0, width - 45, 6), printFont(12, true), transaction);
    header.addNamed<report::SystemData>(QStringLiteral("QRSysDataData"), QRectF(width - 40, 0, 40, 4),
                                        report::SystemData::Kind::Date, QStringLiteral("Data: "))
        .setFont(printFont(8));
    // The window's title, which carries the period, is read here at construction, unlike the
    // figures.
    addText(header, QStringLiteral("QRLabelPeriodo"), QRectF(0, 9, width, 5), window.windowTitle(), true)
        .setFont(printFont(10, true));
    header.add<report::Line>(QRectF(0, 17, width, 0));

    // The next free height in each column, in millimetres.
    double y[3] = {0, 0, 0};
    auto& title = r.addTitle(10);
    title.setName(QStringLiteral("TitleBand1"));
    const TF_Situacao* w = &window;
    for (const SituationPart& part : kSituationParts) {
        const double x = part.column * kSituationColumn;
        // A reference, so that each step down is kept for the next part of the same column.
        double& at = y[part.column];
        if (part.heading) {
            addText(title, QString(), QRectF(x, at, kSituationColumn - 4, 5), QString::fromUtf8(part.heading), true)
                .setFont(printFont(10, true));
            // With a heading, the subheading stands at 6 and the figures start at 11. After three
            // figures the column is at 24.5, and the part below, having no heading, puts its
            // subheading at 26.5.
            at += 6;
        } else {
            at += 2;
        }
        addText(title, QString(), QRectF(x, at, kSituationColumn - 4, kSituationLine), QString::fromUtf8(part.subheading), true);
        at += kSituationLine + 0.5;
        // Goes through the whole list for each part, so figures keep the list's order within their
        // group.
        for (const SituationLine& l : situationLines()) {
            if (l.group != part.group)
                continue;
            addText(title, QString(), QRectF(x, at, 36, kSituationLine), l.caption);
            // The caption takes 36 mm and the value 24, leaving 4 before the next column. The name
            // is copied into the callback, which looks the label up at print time and prints blank
            // if there is none.
            auto& value = addAmount(title, l.name, QRectF(x + 36, at, kSituationColumn - 40, kSituationLine), [w, name = l.name] {
                const QLabel* label = w->figure(name);
                return label ? label->text() : QString();
            }, l.isResult);
            if (l.isResult) {
                report::TextItem* item = &value;
                const QString name = l.name;
                // The band has one callback for all results, so each result wraps the one set
                // before it. Assigning without calling `previous` would colour only the last
                // result.
                auto previous = title.beforePrint;
                title.beforePrint = [previous, item, w, name](report::Band& b, bool& print) {
                    if (previous)
                        previous(b, print);
                    item->setColor(w->colour(name));
                };
            }
            at += kSituationLine;
        }
    }
    // Replaces the provisional height of 10 with that of the longest column, plus 2 mm below it.
    title.setHeight(std::max({y[0], y[1], y[2]}) + 2);
}

TF_Situacao1::~TF_Situacao1() = default;
