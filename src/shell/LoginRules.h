#pragma once

#include <QString>

#include <optional>

namespace db {
class Query;
class Transaction;
}

namespace shell {

// The login's rules, apart from the main window that builds and wires the screen: finding the
// user by the password alone, replacing a password kept in clear by its hash, the access-log row
// and the in-use mark. It works on the main window's datasets, which it is given.
class LoginRules {
public:
    struct Datasets {
        db::Query& users;                  // Qy_Usuario: "Select * from Usuarios"
        db::Query& marks;                  // Qy_Abertura: the rows whose in-use mark is written
        db::Query& log;                    // Qy_Quegal: the access log
        db::Transaction& main;             // IBTransaction1
        db::Transaction& marksTransaction; // IB_Abertura
    };
    explicit LoginRules(Datasets datasets) : d_(datasets) {}

    // The row of the users whose stored password (a hash, or a clear value from before) matches
    // the typed one: the first in the table's natural order, the rows read again so that a user
    // added or altered at another workstation meanwhile is found as the row now stands. The users
    // dataset stands on it. Nothing when none matches (an empty password never does).
    std::optional<int> findUser(const QString& typed);
    // The name of the user when that user's row is marked in use ("2") right now; the marks are
    // read again and stand on the user's row.
    std::optional<QString> markedInUse(const QString& codigo);
    // A password found in clear is stored as its hash, unless the row changed meanwhile; a failure
    // leaves it in clear for the next login to try again.
    void upgradeClearPassword(const QString& codigo, const QString& typed, const QString& stored);
    // The access-log row of a login, committed; false (after telling the user) when it could not be.
    bool writeAccessLog(const QString& nome);
    // Writes the mark of the marks' current row, committed at once; false (after telling the user)
    // when another workstation holds the row: the mark is advisory, so the caller goes on.
    bool markInUse(const QString& value);
    // At closing: the user's mark as it stands now goes from "2" (in use) to "1".
    void releaseMark(const QString& codigo);

private:
    Datasets d_;
};

} // namespace shell
