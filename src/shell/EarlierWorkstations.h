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
// what the program made: the workstations' roles it made for other versions (of a role of 0.7 or
// later, only the program's tables and generators: what the shop granted it besides goes to this
// version's role), and the privileges on the program's own tables and generators that its first
// builds gave each workstation's user itself. Every other login, role and grant stays as the database's administrator set it (a shop's
// own tables and logins, a report's login, a role of the shop's whose name happens to begin alike);
// a login that writes the program's tables by privileges of its own and stays is named, with what
// it holds, so that the administrator sees it.

// The program's own objects: the tables and generators its schema scripts define.
struct ProgramObjects {
    QSet<QString> tables;
    QSet<QString> generators;
};

// A workstations' role the program made, by its exact name: TARVO_ESTACAO (the versions before 0.5
// all logged in with it) or TARVO_ESTACAO_<major>_<minor> of one of the program's versions from 0.5
// on (schema/versions.txt lists them). Nothing else beginning so, a shop's TARVO_ESTACAO_2024_1
// neither.
bool isProgramRole(const QString& name);

// Whether the program's script granted that role only the program's own objects (the roles of 0.7
// and later): whatever else it holds the shop granted it. The scripts of 0.6 and before granted
// their version's role every table and generator of the database.
bool isRoleOfTheProgramsObjectsOnly(const QString& name);

// A command's word as the shell reads it: bare where it can be, in single quotes otherwise
// ('/srv/dados da loja/TARVO.FDB').
QString shellWord(const QString& word);

// What was taken, from whom, and who kept what.
struct TakenPrivileges {
    // The program's roles of other versions up to 0.6 that held privileges, emptied (they keep their
    // members, whom the role's update hands over to this version's role before dropping them).
    QStringList roles;
    // A role of another version from 0.7 on that held privileges: what the program gave it (the
    // program's tables and generators, setting counters) taken; what the shop granted it on objects
    // that are not the program's given, unchanged, to this version's role, each in the owner's words
    // ("SELECT, INSERT, UPDATE e DELETE em LOJA_METAS"). Its members are handed over as above.
    struct Narrowed {
        QString role;
        QStringList carried;
    };
    QList<Narrowed> narrowed;
    // A user the first builds set up as a workstation, and what it held itself of the program's.
    struct User {
        QString name;
        QMap<QString, int> tables;   // privilege (SELECT, INSERT, UPDATE, DELETE) -> tables
        int generators = 0;          // USAGE on generators
        bool alterAnySequence = false;
    };
    QList<User> users;
    // A login that writes the program's tables by privileges of its own and is no first builds'
    // workstation, left with all it had: its name and what it holds, in the owner's words
    // ("SELECT, INSERT e UPDATE em 1 tabela do programa e USAGE em 1 gerador").
    struct Kept {
        QString name;
        QString holds;
    };
    QList<Kept> kept;

    bool isEmpty() const { return roles.isEmpty() && narrowed.isEmpty() && users.isEmpty() && kept.isEmpty(); }
};

// Takes them, in the transaction that records the version (the database's owner or SYSDBA, who
// alone make that start, take any grant whoever granted it):
// - every privilege of the program's roles of other versions up to 0.6 (REVOKE ALL ON ALL FROM ROLE);
// - from the program's roles of other versions from 0.7 on, their privileges on the program's tables
//   and generators and the right to set counters, each as its grantor granted it; every other
//   privilege they hold is granted as it is (its columns, its grant option, its grantor) to this
//   version's role, which the role's update leaves it when it drops theirs;
// - from each user the first builds set up as a workstation, the privileges that script gave it on
//   the program's tables and generators, each taken as its grantor granted it, which leaves the
//   user's roles; such a user is then given this version's role (made, without privileges, where
//   missing), which the role's update gives the tables.
// A first builds' workstation is a user every privilege of whose own is of a kind that script gave
// (SELECT, INSERT, UPDATE, DELETE on a whole program table; USAGE on a program generator; ALTER ANY
// SEQUENCE; besides, the program's roles), nothing it never gave (REFERENCES, a column's privilege,
// a grant option, anything on an object that is not the program's, a role the program did not
// make), and who by those privileges may write (insert, update or delete) more than half of the
// program's tables. Every other user keeps all it has; one that may write any program table by a
// privilege of its own is told as kept, with the command that moves it to this version's role.
TakenPrivileges holdEarlierWorkstationsOff(db::Transaction& tr, const ProgramObjects& program);

// What the database's owner reads when the record took something or left a login its writes on the
// program's tables: from whom, what, who kept what (with the command that would move each to this
// version's role), and that everything else stayed as it was.
QString takenPrivilegesText(const QString& database, const TakenPrivileges& taken);

} // namespace shell
