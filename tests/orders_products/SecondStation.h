#pragma once

#include "orders_products/VendasVariables.h"
#include "shell/CallerFlags.h"
#include "shell/Session.h"

#include <QString>

#include <functional>
#include <memory>

class TDM;

namespace orderstest {

// Another workstation in the same test: a data module of its own (its own attachments to the
// database), its own logged user and its own program-wide variables (the order windows' sets, the
// caller flags). Its windows are made, driven and closed inside at(), while the program's globals
// are that workstation's; the first workstation's come back afterwards, whatever happened.
class SecondStation {
public:
    SecondStation(const QString& databasePath, const shell::LoggedUser& user);
    ~SecondStation();
    SecondStation(const SecondStation&) = delete;
    SecondStation& operator=(const SecondStation&) = delete;

    void at(const std::function<void()>& work);

private:
    void swapGlobals();

    std::unique_ptr<TDM> dm_;
    TDM* other_ = nullptr;   // the first workstation's data module while this one works
    shell::LoggedUser user_;
    orders_products::VendasVariables vendas_, vendasd_;
    shell::CallerFlags flags_;
};

} // namespace orderstest
