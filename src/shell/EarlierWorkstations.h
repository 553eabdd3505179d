#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace db {
class Transaction;
}

namespace shell {

// What the record of a new version takes from the workstations of the earlier versions, so that a
// program of an earlier version reaches none of the program's tables from then on. It takes only
// what the program made: the workstations' roles it made for other versions, and the privileges on
// the program's own tables and generators that its first builds gave each workstation's user
// itself. Every other login, role and grant stays as the database's administrator set it (a shop's
// own tables and logins, a report's login, a role of the shop's whose name happens to begin alike).

// The program's own objects: the tables and generators its schema scripts define.
struct ProgramObjects {
    QSet<QString> tables;
    QSet<QString> generators;
};

// A workstations' role the program made: TARVO_ESTACAO (the versions before 0.5 all logged in with
// it) or TARVO_ESTACAO_<major>_<minor> (one per version from 0.5 on). Nothing else beginning so.
bool isProgramRole(const QString& name);

// What was taken, from whom.
struct TakenPrivileges {
    // The program's roles of other versions that held privileges, emptied (they keep their members,
    // whom the role's update hands over to this version's role before dropping them).
    QStringList roles;
    // A user the first builds set up as a workstation, and what it held itself of the program's.
    struct User {
        QString name;
        QMap<QString, int> tables;   // privilege (SELECT, INSERT, UPDATE, DELETE) -> tables
        int generators = 0;          // USAGE on generators
        bool alterAnySequence = false;
    };
    QList<User> users;

    bool isEmpty() const { return roles.isEmpty() && users.isEmpty(); }
};

// Takes them, in the transaction that records the version (the database's owner or SYSDBA, who
// alone make that start, take any grant whoever granted it):
// - every privilege of the program's roles of other versions (REVOKE ALL ON ALL FROM ROLE);
// - from each user the first builds set up as a workstation, the privileges that script gave it on
//   the program's tables and generators (SELECT, INSERT, UPDATE, DELETE; USAGE; ALTER ANY
//   SEQUENCE), each taken as its grantor granted it, which leaves the user's roles and anything
//   else it holds; such a user is then given this version's role (made, without privileges, where
//   missing), which the role's update gives the tables. Such a user holds itself ALTER ANY SEQUENCE
//   and every row privilege on USUARIOS, as that script (scripts/server-app-user, before there was a
//   workstations' role) granted them: no other script gave a user either, and a login of the
//   shop's that writes some table of the program is none.
TakenPrivileges holdEarlierWorkstationsOff(db::Transaction& tr, const ProgramObjects& program);

// What the database's owner reads when the record took something: from whom, what, and that
// everything else stayed as it was.
QString takenPrivilegesText(const QString& database, const TakenPrivileges& taken);

} // namespace shell
