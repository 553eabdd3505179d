#include "accounts_payables/SituationLines.h"

namespace accounts_payables {

namespace {

using Figures = SituationFigures;
using G = SituationGroup;

SituationLine line(G group, const char* caption, const char* name, std::function<double(const Figures&)> value,
                   std::function<int(const Figures&)> rows = {}) {
    return {group, QString::fromUtf8(caption), QString::fromLatin1(name), std::move(value), std::move(rows)};
}

// Adds the lines of one part of the figures (the receivables or payables, of the period or of all
// time), each named with the part's suffix.
template <class Part>
auto lineAdder(std::vector<SituationLine>& out, G group, const Part Figures::*of, bool period) {
    return [&out, group, of, period](const char* periodCaption, const char* overallCaption, const char* name,
                                     std::function<double(const Part&)> value, std::function<int(const Part&)> rows) {
        SituationLine l = line(group, period ? periodCaption : overallCaption, name,
                               [of, value](const Figures& s) { return value(s.*of); },
                               [of, rows](const Figures& s) { return rows(s.*of); });
        l.name += period ? QStringLiteral("Per") : QStringLiteral("Ger");
        out.push_back(std::move(l));
    };
}

void receivables(std::vector<SituationLine>& out, G group, const ReceivableFigures Figures::*of, bool period) {
    using R = ReceivableFigures;
    auto add = lineAdder(out, group, of, period);
    auto open = [](const R& r) { return r.openRows; };
    auto all = [](const R& r) { return r.allRows; };
    add("A Vencer no Período:", "Total a Vencer", "lbRecVencer", [](const R& r) { return r.toCome; }, open);
    add("Vencidas no Período:", "Total Vencidas", "lbRecVencidas", [](const R& r) { return r.overdue; }, open);
    add("Juros no Período", "Total de Juros", "lbRecJuros", [](const R& r) { return r.interest; }, open);
    add("Cartório no Período", "Total em Cartório", "lbRecCartorio", [](const R& r) { return r.notaryFees; }, all);
    add("Tarifas no Período", "Total de Tarifas", "lbRecTarifas", [](const R& r) { return r.bankFees; }, all);
    add("Multas no Período", "Total de Multas", "lbRecMultas", [](const R& r) { return r.fines; }, all);
    add("Recebidas no Período", "Total Recebidas", "lbRecRecebidas", [](const R& r) { return r.received; },
        [](const R& r) { return r.receivedRows; });
    add("Total A Receber", "Total Geral", "lbRecTotal", [](const R& r) { return r.total(); }, open);
}

void payables(std::vector<SituationLine>& out, G group, const PayableFigures Figures::*of, bool period) {
    using P = PayableFigures;
    auto add = lineAdder(out, group, of, period);
    auto open = [](const P& p) { return p.openRows; };
    add("A Vencer no Período:", "Total a Vencer", "lbPagVencer", [](const P& p) { return p.toCome; }, open);
    add("Vencidas no Período:", "Total Vencidas", "lbPagVencidas", [](const P& p) { return p.overdue; }, open);
    add("Pagas No Período", "Total Pagas", "lbPagPagas", [](const P& p) { return p.paid; }, [](const P& p) { return p.paidRows; });
    add("Total a Pagar", "Total Geral", "lbPagTotal", [](const P& p) { return p.total(); }, open);
}

// The five lines of a result and the result itself.
void result(std::vector<SituationLine>& out, G group, bool period) {
    const QString suffix = period ? QStringLiteral("Per") : QStringLiteral("Ger");
    const ReceivableFigures Figures::*rec = period ? &Figures::receivablesOfPeriod : &Figures::receivables;
    const PayableFigures Figures::*pay = period ? &Figures::payablesOfPeriod : &Figures::payables;
    std::vector<SituationLine> lines{
        line(group, "Receber a Vencer:", "lbResRecVencer", [rec](const Figures& s) { return (s.*rec).toCome; }),
        line(group, "Receber Vencidas:", "lbResRecVencidas", [rec](const Figures& s) { return (s.*rec).overdue; }),
        line(group, "Pagar a Vencer:", "lbResPagVencer", [pay](const Figures& s) { return (s.*pay).toCome; }),
        line(group, "Pagar Vencidas:", "lbResPagVencidas", [pay](const Figures& s) { return (s.*pay).overdue; }),
        line(group, "Saldo das Contas:", "lbResContas", [](const Figures& s) { return s.accounts; },
             [](const Figures& s) { return s.accountRows; }),
        line(group, "Resultado:", "lbResultado",
             [period](const Figures& s) { return period ? s.resultOfPeriod() : s.result(); }),
    };
    lines[4].accountsMask = true;
    lines[5].isResult = true;
    for (SituationLine& l : lines) {
        l.name += suffix;
        out.push_back(std::move(l));
    }
}

} // namespace

const std::vector<SituationLine>& situationLines() {
    static const std::vector<SituationLine> lines = [] {
        std::vector<SituationLine> out;
        receivables(out, G::ReceivablesOfPeriod, &Figures::receivablesOfPeriod, true);
        receivables(out, G::Receivables, &Figures::receivables, false);
        payables(out, G::PayablesOfPeriod, &Figures::payablesOfPeriod, true);
        payables(out, G::Payables, &Figures::payables, false);
        result(out, G::ResultOfPeriod, true);
        result(out, G::Result, false);
        return out;
    }();
    return lines;
}

} // namespace accounts_payables
