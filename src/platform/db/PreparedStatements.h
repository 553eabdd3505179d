#pragma once

#include <QByteArray>

#include <list>
#include <mutex>

namespace Firebird { class IStatement; }

namespace db {

// Statements kept prepared on an attachment between uses, by their text. Preparing is most of
// what a short statement costs the engine, and a posting runs the same few dozen statements each
// time. A kept statement is taken out while it is in use (an engine statement runs one cursor at a
// time) and given back when its user is done; the least recently given go beyond the capacity.
// Changing the schema through any attachment of the process, or detaching, frees them all: a
// statement given back after that is freed.
class PreparedStatements {
public:
    explicit PreparedStatements(int capacity = 64);
    ~PreparedStatements();
    PreparedStatements(const PreparedStatements&) = delete;
    PreparedStatements& operator=(const PreparedStatements&) = delete;

    struct Taken {
        Firebird::IStatement* statement = nullptr;   // null: none kept, prepare it
        int generation = 0;                          // what give() is told back
    };
    Taken take(const QByteArray& text);
    void give(const QByteArray& text, Firebird::IStatement* statement, int generation);
    void clear();
    int size() const;
    // Frees them all when the schema's stamp is not the one they were kept under, and keeps it.
    void freeIfSchemaChanged(const QByteArray& stamp);
    // Frees those of every attachment of the process: a schema change is about to run (one kept
    // on another attachment would also keep the change waiting for it).
    static void clearEverywhere();

    // Frees an engine statement; one whose attachment is gone is only released.
    static void free(Firebird::IStatement* statement);

private:
    struct Kept {
        QByteArray text;
        Firebird::IStatement* statement;
    };
    mutable std::mutex mutex_;
    std::list<Kept> kept_;   // the most recently given first
    int capacity_;
    int generation_ = 0;     // raised by clear()
    QByteArray schemaStamp_;
};

} // namespace db
