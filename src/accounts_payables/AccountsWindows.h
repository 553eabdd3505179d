#pragma once

namespace accounts_payables {

// Puts the accounts and payables windows built here in the window registry (the program's start).
void registerWindows();

} // namespace accounts_payables
