#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>
#include <utility>

namespace db {

// A failure reported by the engine or by the data layer itself. Carries the engine's text and every
// code of its status vector, so callers can tell the usual conflicts apart.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, QVector<long> gdsCodes = {}, int sqlCode = 0);

    QString message() const { return message_; }
    // First engine code of the status vector, 0 when the error is the data layer's own.
    long gdsCode() const { return gdsCodes_.isEmpty() ? 0 : gdsCodes_.first(); }
    const QVector<long>& gdsCodes() const { return gdsCodes_; }
    int sqlCode() const { return sqlCode_; }
    bool hasCode(long gdsCode) const { return gdsCodes_.contains(gdsCode); }
    // The operating system's error numbers the status vector carries (errno of a file the engine
    // could not open, say): none for most errors.
    const QVector<long>& systemErrors() const { return systemErrors_; }
    bool hasSystemError(long number) const { return systemErrors_.contains(number); }
    void setSystemErrors(QVector<long> numbers) { systemErrors_ = std::move(numbers); }
    // The texts the status vector carries, in order: the operation, the right and the file or folder
    // the engine names ("open", "/tmp/firebird/fb_init"); none for most errors.
    const QStringList& texts() const { return texts_; }
    void setTexts(QStringList texts) { texts_ = std::move(texts); }
    // The texts that follow one code in the status vector, wherever it stands, in order: the
    // constraint and table of a check constraint's refusal, the privilege, kind and name of an
    // object a refusal of rights names.
    QStringList textsOf(long gdsCode) const;
    void setTextsByCode(QList<std::pair<long, QStringList>> texts) { textsByCode_ = std::move(texts); }
    // The numbers the status vector carries, in order: the on-disk structure the engine found in a
    // file and the newest it supports ("found 13.0, support 12.2": 13, 0, 12, 2); none for most errors.
    const QVector<long>& numbers() const { return numbers_; }
    void setNumbers(QVector<long> numbers) { numbers_ = std::move(numbers); }
    // The transaction that holds the row a statement met (the number the engine gives after "concurrent
    // transaction number is"); 0 when the error names none.
    qint64 holdingTransaction() const { return holdingTransaction_; }
    void setHoldingTransaction(qint64 number) { holdingTransaction_ = number; }

    // A row another transaction holds (a "nowait" transaction fails at once), or one it changed
    // or erased under this statement: trying again meets the row as the other left it.
    bool isLockConflict() const;
    // The row was changed by a transaction that committed after ours started, or erased by one that
    // committed between this statement's reading it and its changing it.
    bool isUpdateConflict() const;
    // That last case alone: the engine's "cannot update erased record".
    bool isErasedMeanwhile() const;
    // A primary key or unique index refused a duplicate.
    bool isUniqueViolation() const;
    // A foreign key refused the change.
    bool isForeignKeyViolation() const;
    // A statement that gives at most one row (a singleton select, a RETURNING) met more than one.
    bool isMoreThanOneRow() const;
    // The attachment is gone (the server stopped or restarted, the network fell, an administrator
    // ended it): nothing more goes through it.
    bool isConnectionLost() const;
    // That error, in the program's words, with the engine's codes (a read of the connection failed
    // when none are given).
    static Error connectionLost(QVector<long> gdsCodes = {}, int sqlCode = -902);
    // The connection was lost while a commit that wrote was on its way: the server may have stored
    // it or not. Still a lost connection (isConnectionLost), told in the program's words.
    static Error commitOutcomeUnknown(QVector<long> gdsCodes = {}, int sqlCode = -902);
    bool isOutcomeUnknown() const { return outcomeUnknown_; }

private:
    QString message_;
    QVector<long> gdsCodes_;
    QVector<long> systemErrors_;
    QStringList texts_;
    QList<std::pair<long, QStringList>> textsByCode_;
    QVector<long> numbers_;
    qint64 holdingTransaction_ = 0;
    int sqlCode_;
    bool outcomeUnknown_ = false;
};

// Thrown by a before-event handler to abandon the operation without a message, as the
// original platform's silent abort did.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "operation aborted"; }
};

} // namespace db
