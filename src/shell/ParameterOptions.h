#pragma once

#include <QString>

#include <array>
#include <vector>

namespace shell {

// The pages of the parameters window; the last two exist but are not shown.
enum class ParamPage { Comissoes, ContrOrcPed, Relatorios, TabelaFinanceira, ImpOrcPed, ImpLogo, Outros, ComProducao, DadosBoleto };

// How a one-character flag column of PARAM is read into a check box and written back.
enum class FlagKind {
    OneZero,      // "1" ticked, "0" not
    XZero,        // RT: "X" ticked, "0" not
    VF,           // ETIQMOD06..08: "V" ticked, "F" not
    LoadsOnly,    // COLOCA: "1" loads ticked, every save writes "0"
};

struct FlagBox {
    ParamPage page;
    const char* caption;
    const char* column;
    FlagKind kind;
    bool shown;
};

// The check boxes that stand for a column of their own, in the order the window loads them.
const std::vector<FlagBox>& parameterFlags();

// One position of the option string CONTROLE, 2 to 42.
struct OptionPosition {
    int position;
    ParamPage page;
    const char* caption;
    bool shown;
};
const std::vector<OptionPosition>& controlePositions();

constexpr int kControleLength = 42;
// The slab label models that exclude one another: these positions and ETIQMOD06..08.
constexpr std::array<int, 5> kLabelModelPositions = {36, 37, 38, 41, 42};

// Position 1 of CONTROLE: which product code the printouts carry.
enum class ProductCode { Neither, Cadastro, Fabricante };

// CONTROLE as boxes: on[p] for positions 2..42 (index 0 and 1 unused).
struct ControleOptions {
    ProductCode productCode = ProductCode::Neither;
    std::array<bool, kControleLength + 1> on{};
};

// A position holding "V" is on; position 1 holds "C", "F" or anything else (neither). Positions the
// string does not reach are off.
ControleOptions parseControle(const QString& stored);
// Exactly 42 characters: "C"/"F"/"V", then "V" or "F" per position; what lay beyond is dropped.
QString buildControle(const ControleOptions& options);

// The print model number (1..6) from the six boxes: the last ticked, or 0 when none is.
int printModel(const std::array<bool, 6>& ticked);

} // namespace shell
