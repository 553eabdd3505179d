/*
 * Hands out the engine's entry points and turns its exceptions into db::Error. The three interface
 * pointers are fetched on first use and kept for the process, the other two through master(). A
 * Status clears its status object before a call sequence; when a call fails, rethrow reads the
 * engine's status vector, fills an Error from it and throws that.
 */
#include "platform/db/FbClient.h"

#include "platform/db/Error.h"

#include <ibase.h>

#include <QVector>

#include <atomic>

namespace db::fb {

Firebird::IMaster* master() {
    static Firebird::IMaster* m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil* util() {
    static Firebird::IUtil* u = master()->getUtilInterface();
    return u;
}

Firebird::IProvider* provider() {
    static Firebird::IProvider* p = master()->getDispatcher();
    return p;
}

namespace {

std::atomic<unsigned> connectionLosses{0};

Firebird::IStatus* threadStatus() {
    // One object per thread, so that calls running on two threads do not write their errors into
    // the same status.
    thread_local Firebird::IStatus* status = master()->getStatus();
    return status;
}

} // namespace

// The status object is reused, so init() clears what an earlier call left in it.
Status::Status() : status_(threadStatus()), wrapper_(status_) { status_->init(); }

Status::Status(Firebird::IStatus* status) : status_(status), wrapper_(status_) { status_->init(); }

void rethrow(const Firebird::FbException& e) {
    Firebird::IStatus* status = e.getStatus();
    char text[2048];
    util()->formatStatus(text, sizeof text, status);

    QVector<long> codes;
    QVector<long> systemErrors;
    QStringList texts;
    QList<std::pair<long, QStringList>> textsByCode;
    QVector<long> numbers;
    qint64 holdingTransaction = 0;
    const ISC_STATUS* v = status->getErrors();
    // The vector is a run of clusters, each led by its kind. Arguments follow the gds code they
    // belong to, which is why codes.last() tells whose argument is being read.
    while (v && *v != isc_arg_end) {
        const ISC_STATUS kind = v[0];
        if (kind == isc_arg_gds) {
            codes.append(static_cast<long>(v[1]));
            textsByCode.append(std::pair<long, QStringList>(codes.last(), QStringList()));
        }
        else if (kind == isc_arg_unix)
            systemErrors.append(static_cast<long>(v[1]));
        // The argument of "concurrent transaction number is": a number, or its digits as a text when
        // it is too large for one.
        else if (!codes.isEmpty() && codes.last() == isc_concurrent_transaction && kind == isc_arg_number)
            holdingTransaction = static_cast<qint64>(v[1]);
        else if (!codes.isEmpty() && codes.last() == isc_concurrent_transaction && kind == isc_arg_string)
            holdingTransaction = QByteArray(reinterpret_cast<const char*>(v[1])).toLongLong();
        else if (kind == isc_arg_number)
            numbers.append(static_cast<long>(v[1]));
        else if (kind == isc_arg_string || kind == isc_arg_cstring) {
            // A counted string holds its length in v[1] and its pointer in v[2], which is also why
            // the step below is 3 cells for it and 2 for the other kinds.
            texts.append(kind == isc_arg_string
                             ? QString::fromUtf8(reinterpret_cast<const char*>(v[1]))
                             : QString::fromUtf8(reinterpret_cast<const char*>(v[2]), static_cast<qsizetype>(v[1])));
            if (!textsByCode.isEmpty())
                textsByCode.last().second.append(texts.last());
        }
        v += (kind == isc_arg_cstring) ? 3 : 2;
    }
    const int sqlCode = static_cast<int>(isc_sqlcode(status->getErrors()));
    Error error(QString::fromUtf8(text).trimmed(), codes, sqlCode);
    if (error.isConnectionLost()) {
        ++connectionLosses;
        // The engine says it on every try, in English; the next operation attaches again
        // (Database::reattachIfLost), so this is said once.
        error = Error::connectionLost(codes, sqlCode);
    }
    // The details are set after the lost-connection branch because that branch replaces the whole
    // Error object; set earlier, they would be gone.
    error.setSystemErrors(std::move(systemErrors));
    error.setTexts(std::move(texts));
    error.setTextsByCode(std::move(textsByCode));
    error.setNumbers(std::move(numbers));
    error.setHoldingTransaction(holdingTransaction);
    throw error;
}

unsigned connectionLossesSeen() { return connectionLosses.load(); }

} // namespace db::fb
