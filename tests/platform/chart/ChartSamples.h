#pragma once

#include "platform/chart/ChartDefinition.h"

// Charts as the analysis windows draw them.
namespace samples {

inline QVector<chart::ChartPoint> months() {
    return {{QStringLiteral("MAR"), 1500.25}, {QStringLiteral("ABR"), 0}, {QStringLiteral("MAI"), 320}};
}

// Bars, one colour per bar, value marks, legend at the bottom.
inline chart::ChartDefinition billing() {
    chart::ChartDefinition d;
    d.title = QStringLiteral("FATURAMENTO");
    chart::Series s;
    s.kind = chart::SeriesKind::Bar;
    s.points = months();
    s.colorEachPoint = true;
    s.marksVisible = true;
    d.series = {s};
    return d;
}

// Two lines of named colours, width 4, no legend.
inline chart::ChartDefinition receiptsAndPayments(int lineWidth = 4) {
    chart::ChartDefinition d;
    d.title = QStringLiteral("RECEITA/DESPESA");
    d.legend = chart::LegendPosition::None;
    chart::Series receipts;
    receipts.kind = chart::SeriesKind::Line;
    receipts.points = months();
    receipts.color = QColor(QStringLiteral("blue"));
    receipts.lineWidth = lineWidth;
    chart::Series payments = receipts;
    payments.points = {{QStringLiteral("MAR"), 900}, {QStringLiteral("ABR"), 1100}, {QStringLiteral("MAI"), 200}};
    payments.color = QColor(QStringLiteral("red"));
    d.series = {receipts, payments};
    return d;
}

// Triangles of size 10, one colour per point.
inline chart::ChartDefinition result() {
    chart::ChartDefinition d;
    d.title = QStringLiteral("RESULTADO");
    chart::Series s;
    s.kind = chart::SeriesKind::Point;
    s.points = {{QStringLiteral("Fatura"), 1820.25}, {QStringLiteral("Rcto"), 1500}, {QStringLiteral("Pgto"), 2200}};
    s.colorEachPoint = true;
    s.pointSize = 10;
    d.series = {s};
    return d;
}

} // namespace samples
