/*
 * Runs a callback with the program's globals exchanged for a second workstation's, by one swap
 * before it and the same swap after.
 */
#include "SecondStation.h"

#include "shell/U_DM.h"
#include "support/TestDatabase.h"

#include <utility>

namespace orderstest {

SecondStation::SecondStation(const QString& databasePath, const shell::LoggedUser& user)
    : dm_(std::make_unique<TDM>(databasePath, testsupport::testConnectOptions())), user_(user) {}

// Defined here, where TDM is complete, because the header only forward-declares it and unique_ptr
// must delete it.
SecondStation::~SecondStation() = default;

void SecondStation::swapGlobals() {
    std::swap(orders_products::vendasVariables(), vendas_);
    std::swap(orders_products::vendasdVariables(), vendasd_);
    std::swap(shell::callerFlags(), flags_);
    shell::LoggedUser mine = shell::currentUser();
    shell::setCurrentUser(user_);
    user_ = std::move(mine);
    TDM* current = DM();
    // A null other_ means dm_ goes in and the current module is remembered; otherwise the
    // remembered one returns.
    setDM(other_ ? other_ : dm_.get());
    other_ = other_ ? nullptr : current;
}

void SecondStation::at(const std::function<void()>& work) {
    swapGlobals();
    // The destructor swaps back even when work throws.
    struct Back {
        SecondStation& s;
        ~Back() { s.swapGlobals(); }
    } back{*this};
    work();
}

} // namespace orderstest
