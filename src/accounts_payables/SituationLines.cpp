#include "accounts_payables/SituationLines.h"

namespace accounts_payables {

namespace {

using Figures = SituationFigures;
using G = SituationGroup;

SituationLine line(G group, const char* caption, const char* name, std::function<double(const Figures&)> value,
                   std::function<int(const Figures&)> rows = {}) {
    return {group, QString::fromUtf8(caption), QString::fromLatin1(name), std::move(value), std::move(rows)};
}

// The receivables' lines of a period or of all time.
void receivables(std::vector<SituationLine>& out, G group, const ReceivableFigures Figures::*of, bool period) {
    auto f = [of](const Figures& s) -> const ReceivableFigures& { return s.*of; };
    const QString suffix = period ? QStringLiteral("Per") : QStringLiteral("Ger");
    auto add = [&](const char* periodCaption, const char* overallCaption, const char* name,
                   std::function<double(const ReceivableFigures&)> value, std::function<int(const ReceivableFigures&)> rows) {
        SituationLine l = line(group, period ? periodCaption : overallCaption, name,
                               [f, value](const Figures& s) { return value(f(s)); },
                               [f, rows](const Figures& s) { return rows(f(s)); });
        l.name += suffix;
        out.push_back(std::move(l));
    };
    auto open = [](const ReceivableFigures& r) { return r.openRows; };
    auto all = [](const ReceivableFigures& r) { return r.allRows; };
    add("A Vencer no Período:", "Total a Vencer", "lbRecVencer", [](const ReceivableFigures& r) { return r.toCome; }, open);
    add("Vencidas no Período:", "Total Vencidas", "lbRecVencidas", [](const ReceivableFigures& r) { return r.overdue; }, open);
    add("Juros no Período", "Total de Juros", "lbRecJuros", [](const ReceivableFigures& r) { return r.interest; }, open);
    add("Cartório no Período", "Total em Cartório", "lbRecCartorio", [](const ReceivableFigures& r) { return r.notaryFees; }, all);
    add("Tarifas no Período", "Total de Tarifas", "lbRecTarifas", [](const ReceivableFigures& r) { return r.bankFees; }, all);
    add("Multas no Período", "Total de Multas", "lbRecMultas", [](const ReceivableFigures& r) { return r.fines; }, all);
    add("Recebidas no Período", "Total Recebidas", "lbRecRecebidas", [](const ReceivableFigures& r) { return r.received; },
        [](const ReceivableFigures& r) { return r.receivedRows; });
    add("Total A Receber", "Total Geral", "lbRecTotal", [](const ReceivableFigures& r) { return r.total(); }, open);
}

void payables(std::vector<SituationLine>& out, G group, const PayableFigures Figures::*of, bool period) {
    auto f = [of](const Figures& s) -> const PayableFigures& { return s.*of; };
    const QString suffix = period ? QStringLiteral("Per") : QStringLiteral("Ger");
    auto add = [&](const char* periodCaption, const char* overallCaption, const char* name,
                   std::function<double(const PayableFigures&)> value, std::function<int(const PayableFigures&)> rows) {
        SituationLine l = line(group, period ? periodCaption : overallCaption, name,
                               [f, value](const Figures& s) { return value(f(s)); },
                               [f, rows](const Figures& s) { return rows(f(s)); });
        l.name += suffix;
        out.push_back(std::move(l));
    };
    auto open = [](const PayableFigures& p) { return p.openRows; };
    add("A Vencer no Período:", "Total a Vencer", "lbPagVencer", [](const PayableFigures& p) { return p.toCome; }, open);
    add("Vencidas no Período:", "Total Vencidas", "lbPagVencidas", [](const PayableFigures& p) { return p.overdue; }, open);
    add("Pagas No Período", "Total Pagas", "lbPagPagas", [](const PayableFigures& p) { return p.paid; },
        [](const PayableFigures& p) { return p.paidRows; });
    add("Total a Pagar", "Total Geral", "lbPagTotal", [](const PayableFigures& p) { return p.total(); }, open);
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
