#pragma once

#include <QByteArray>
#include <QVariant>
#include <QVector>

namespace Firebird {
class IMessageMetadata;
class ITransaction;
}

namespace db {

class Database;

// The parameters of a prepared statement, laid out as the values' own types so that the engine does
// the conversion to the column types. The layout is rebuilt only when a value needs another shape.
class InputMessage {
public:
    // Takes its own reference to the statement's described input metadata.
    explicit InputMessage(Firebird::IMessageMetadata* described);
    ~InputMessage();
    InputMessage(const InputMessage&) = delete;
    InputMessage& operator=(const InputMessage&) = delete;

    int count() const { return static_cast<int>(described_.size()); }
    // Lays out and fills the message; blobs are written in the engine transaction the statement
    // runs in.
    void fill(const QVector<QVariant>& values, Database& database, Firebird::ITransaction* transaction);

    Firebird::IMessageMetadata* metadata() const { return built_; }
    unsigned char* buffer() { return reinterpret_cast<unsigned char*>(buffer_.data()); }

private:
    struct Slot {
        unsigned type = 0;
        int subType = 0;
        unsigned length = 0;
        int scale = 0;
        unsigned charSet = 0;
        bool operator==(const Slot&) const = default;
    };

    Slot slotFor(int index, const QVariant& value);
    void rebuild(const QVector<Slot>& layout);
    void put(int index, const QVariant& value, Database& database, Firebird::ITransaction* transaction);

    Firebird::IMessageMetadata* describedMetadata_ = nullptr;
    Firebird::IMessageMetadata* built_ = nullptr;
    QVector<Slot> described_;
    QVector<Slot> current_;
    QVector<Slot> wanted_;   // reused by every fill
    QVector<unsigned> offsets_;
    QVector<unsigned> nullOffsets_;
    QByteArray buffer_;
    QVector<QByteArray> textBytes_;   // text values as UTF-8, converted once per fill
};

} // namespace db
