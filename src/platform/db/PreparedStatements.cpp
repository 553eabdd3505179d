/*
 * Keeps prepared statements by text and lends each to one user at a time: take() removes an entry,
 * give() puts it back at the front, and entries past the capacity leave from the end. take() also
 * hands out the current generation, which clear() raises, so give() can tell a statement that was
 * out during a clear and free it.
 */
#include "platform/db/PreparedStatements.h"

#include "platform/db/FbClient.h"

#include <firebird/Interface.h>

#include <set>
#include <vector>

namespace db {

namespace {

// Every attachment's statements, for clearEverywhere().
std::mutex everyMutex;
// Built on first use. Callers hold everyMutex.
std::set<PreparedStatements*>& every() {
    static std::set<PreparedStatements*> all;
    return all;
}

} // namespace

PreparedStatements::PreparedStatements(int capacity) : capacity_(capacity) {
    const std::lock_guard lock(everyMutex);
    every().insert(this);
}

PreparedStatements::~PreparedStatements() {
    {
        // The instance leaves the set first, so clearEverywhere() cannot reach one that is being
        // destroyed.
        const std::lock_guard lock(everyMutex);
        every().erase(this);
    }
    clear();
}

void PreparedStatements::clearEverywhere() {
    // The lock order is everyMutex, then the instance's mutex_ inside clear(). Taking them the
    // other way round could deadlock.
    const std::lock_guard lock(everyMutex);
    for (PreparedStatements* kept : every())
        kept->clear();
}

PreparedStatements::Taken PreparedStatements::take(const QByteArray& text) {
    const std::lock_guard lock(mutex_);
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->text == text) {
            Firebird::IStatement* statement = it->statement;
            kept_.erase(it);
            return {statement, generation_};
        }
    }
    return {nullptr, generation_};
}

void PreparedStatements::give(const QByteArray& text, Firebird::IStatement* statement, int generation) {
    // Collected under the lock and freed after it, so engine calls do not hold up other users of
    // the list.
    std::vector<Firebird::IStatement*> leaving;
    {
        const std::lock_guard lock(mutex_);
        bool keep = generation == generation_ && capacity_ > 0;
        for (const Kept& k : kept_)
            keep = keep && k.text != text;   // two were in use at once: one is enough
        if (keep) {
            kept_.push_front({text, statement});
            while (static_cast<int>(kept_.size()) > capacity_) {
                leaving.push_back(kept_.back().statement);
                kept_.pop_back();
            }
        } else {
            leaving.push_back(statement);
        }
    }
    for (Firebird::IStatement* s : leaving)
        free(s);
}

void PreparedStatements::clear() {
    std::list<Kept> leaving;
    {
        const std::lock_guard lock(mutex_);
        ++generation_;
        leaving.swap(kept_);
    }
    for (const Kept& k : leaving)
        free(k.statement);
}

void PreparedStatements::freeIfSchemaChanged(const QByteArray& stamp) {
    {
        const std::lock_guard lock(mutex_);
        const bool first = schemaStamp_.isEmpty();   // nothing was kept before the first look
        if (stamp == schemaStamp_)
            return;
        schemaStamp_ = stamp;
        if (first)
            return;
    }
    // Called after the lock's scope has ended: clear() takes mutex_ itself, and a std::mutex
    // cannot be locked twice by one thread.
    clear();
}

int PreparedStatements::size() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(kept_.size());
}

void PreparedStatements::free(Firebird::IStatement* statement) {
    try {
        fb::Status st;
        statement->free(&st);   // releases the interface on success
    } catch (const Firebird::FbException&) {
        statement->release();
    }
}

} // namespace db
