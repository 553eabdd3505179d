#pragma once

#include <QString>

#include <initializer_list>

namespace shell {

// The user logged in at this workstation, as the login found the row of USUARIOS. Guarded actions
// read it at the moment they are asked for. Empty until a login (and after the service code).
struct LoggedUser {
    QString codigo;   // five digits with leading zeros
    QString nome;
    QString libera;   // rights string
    QString master;   // "S" for an administrator
    bool isLoggedIn() const { return !codigo.isEmpty(); }
};

const LoggedUser& currentUser();
void setCurrentUser(const LoggedUser& user);   // the login; tests
void clearCurrentUser();

// The four tests on the current user, and the refusal they show.
bool userHasPosition(int position);
bool userIsAdministrator();
bool userIsAdministratorOrHas(int position);
// Tests the position and, when it is denied, shows the standard refusal; true when granted.
bool requirePosition(int position);
bool requireAdministrator();
// Granted when any one of the positions is.
bool requireAnyPosition(std::initializer_list<int> positions);
bool requireAdministratorOrPosition(int position);
// Shows a refusal: the standard text when none is given; a warning box when a caption is given.
void refuse(const QString& text = {}, const QString& caption = {});

} // namespace shell
