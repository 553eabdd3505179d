#pragma once

namespace testsupport { class TestDatabase; }
namespace ui { class DbGrid; }

namespace settledcredits {

// How a supplier's credit of -200,00 came to have something paid, as the older settlement writes it
// from account 101: netted whole with a bill of 1.000,00, or -50,00 of it brought in alone.
enum class Settled { NettedWhole, PaidInPart };

// A case of the payables windows' refusals: the credit settled before the window read it, or at
// another workstation while the window shows it with nothing paid.
struct Case {
    const char* name;
    Settled how;
    bool afterTheWindowRead;
};
inline constexpr Case kCases[] = {
    {"netted whole", Settled::NettedWhole, false},
    {"paid in part", Settled::PaidInPart, false},
    {"netted whole after the window read it", Settled::NettedWhole, true},
    {"paid in part after the window read it", Settled::PaidInPart, true},
};

// Settles the credit (with the bill when netted) at another workstation: an attachment of its own.
void settle(const testsupport::TestDatabase& database, Settled how, int credit, int bill);

// The grid's row of the bill, its whole query read; -1 when the bill is not listed.
int rowOf(ui::DbGrid* grid, int bill);
// A click on the bill's row, as a user picks it; fails the test when it is not listed.
void clickBill(ui::DbGrid* grid, int bill);

} // namespace settledcredits
