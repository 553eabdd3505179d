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
// own tables and logins, a report's login, a role of the shop's whose name happens to begin alike);
// a login that holds privileges of its own on the program's objects and stays is named, with what
// it holds, so that the administrator sees it.

// The program's own objects: the tables and generators its schema scripts define.
struct ProgramObjects {
    QSet<QString> tables;
    QSet<QString> generators;
};

// A workstations' role the program made: TARVO_ESTACAO (the versions before 0.5 all logged in with
// it) or TARVO_ESTACAO_<major>_<minor> (one per version from 0.5 on). Nothing else beginning so.
bool isProgramRole(const QString& name);

// What was taken, from whom, and who kept what.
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
    // A login holding privileges of its own on the program's objects that does not show it to be a
    // first builds' workstation, left with all it had: its name and what it holds, in the owner's words
    // ("SELECT, INSERT e UPDATE em 1 tabela do programa e USAGE em 1 gerador").
    struct Kept {
        QString name;
        QString holds;
    };
    QList<Kept> kept;

    bool isEmpty() const { return roles.isEmpty() && users.isEmpty() && kept.isEmpty(); }
};

// Takes them, in the transaction that records the version (the database's owner or SYSDBA, who
// alone make that start, take any grant whoever granted it):
// - every privilege of the program's roles of other versions (REVOKE ALL ON ALL FROM ROLE);
// - from each user the first builds set up as a workstation, the privileges that script gave it on
//   the program's tables and generators, each taken as its grantor granted it, which leaves the
//   user's roles; such a user is then given this version's role (made, without privileges, where
//   missing), which the role's update gives the tables.
// A first builds' workstation is a user whose own privileges on the program's objects are all of the
// kinds that script gave (SELECT, INSERT, UPDATE, DELETE on a whole table; USAGE on a generator;
// ALTER ANY SEQUENCE), however few the administrator left it, and who holds nothing that script
// never gave (REFERENCES, a column's privilege, a grant option, a privilege on an object that is not
// the program's, a role the program did not make); and whose privileges still show the script's
// hand: ALTER ANY SEQUENCE, or INSERT, UPDATE or DELETE on USUARIOS (the program's users and their
// rights), which no later script gave a user; without either, its grants cannot tell a workstation
// narrowed that far from a login of the shop's. Any other user holding privileges of its own on the
// program's objects (an integration writing some of the program's tables, a report's login, a
// second administrator, a workstation made after a table of the shop's) keeps all it has and is
// told as kept.
TakenPrivileges holdEarlierWorkstationsOff(db::Transaction& tr, const ProgramObjects& program);

// What the database's owner reads when the record took something or left a login its privileges on
// the program's objects: from whom, what, who kept what, and that everything else stayed as it was.
QString takenPrivilegesText(const QString& database, const TakenPrivileges& taken);

} // namespace shell
