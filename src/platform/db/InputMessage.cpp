/*
 * Turns a row of QVariant parameters into the byte message the Firebird engine reads when a
 * statement runs. fill() asks slotFor() which shape each value needs, calls rebuild() when those
 * shapes differ from the ones in force, then has put() write the values at the offsets the engine
 * gave. Text is converted in slotFor() and copied in put(), so both must see the same values in
 * that order. Metadata interfaces are reference counted by hand.
 */
#include "platform/db/InputMessage.h"

#include "platform/db/Blob.h"
#include "platform/db/Error.h"
#include "platform/db/FbClient.h"

#include <ibase.h>

#include <QDateTime>
#include <QStringEncoder>

#include <cstring>

namespace db {

namespace {

// Upper limit of a varying slot. slotFor() cuts the slot to it, and put() then refuses a longer
// value instead of shortening it.
constexpr unsigned kMaxVarying = 32765;

bool isText(unsigned type) { return type == SQL_TEXT || type == SQL_VARYING; }

bool isIntegral(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Next multiple of step at or above n. With step 64, 13 gives 64, 64 stays 64 and 65 gives 128.
unsigned roundUp(unsigned n, unsigned step) { return ((n + step - 1) / step) * step; }

// The value's text as UTF-8, into a buffer kept from one row to the next (no allocation once it is
// large enough).
void toUtf8(const QVariant& value, QByteArray& out) {
    const QString text = value.typeId() == QMetaType::QString ? *static_cast<const QString*>(value.constData())
                                                              : value.toString();
    // UTF-8 needs at most three bytes for one UTF-16 unit, so the buffer is sized for the worst
    // case and then cut to what the encoder wrote.
    out.resize(text.size() * 3);
    QStringEncoder utf8(QStringEncoder::Utf8);
    out.truncate(static_cast<qsizetype>(utf8.appendToBuffer(out.data(), text) - out.data()));
}

// Copies byte by byte, so p need not be aligned for T.
template <typename T>
void store(char* p, const T& v) {
    std::memcpy(p, &v, sizeof v);
}

// The engine's day and time numbers, as its utility encodes them: days since 17 November 1858,
// ten-thousandths of a second since midnight.
ISC_DATE encodeDate(const QDate& d) { return static_cast<ISC_DATE>(d.toJulianDay() - QDate(1858, 11, 17).toJulianDay()); }

// Milliseconds times ten give the engine's unit: 00:00:01.500 is 1500 ms and becomes 15000.
ISC_TIME encodeTime(const QTime& t) { return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10; }

} // namespace

InputMessage::InputMessage(Firebird::IMessageMetadata* described) : describedMetadata_(described) {
    describedMetadata_->addRef();
    fb::call([&] {
        fb::Status st;
        const unsigned n = described->getCount(&st);
        for (unsigned i = 0; i < n; ++i) {
            Slot s;
            // The low bit of an SQL type only says that nulls are allowed. Clearing it lets the
            // type be compared with the plain SQL_ constants.
            s.type = described->getType(&st, i) & ~1u;
            s.subType = described->getSubType(&st, i);
            s.length = described->getLength(&st, i);
            s.scale = described->getScale(&st, i);
            s.charSet = described->getCharSet(&st, i);
            described_.append(s);
        }
    });
}

InputMessage::~InputMessage() {
    if (built_)
        built_->release();
    describedMetadata_->release();
}

// Picks the shape from the value's own type and looks at the described column for blobs, booleans
// and text width. Text and bytes are converted on the way, because their size decides the slot. A
// null keeps the current slot, so rows that switch between null and a value do not force a new
// layout each time.
InputMessage::Slot InputMessage::slotFor(int i, const QVariant& value) {
    const Slot& desc = described_[i];
    const bool haveCurrent = i < current_.size();
    if (!value.isValid() || value.isNull())
        return haveCurrent ? current_[i] : desc;   // a null fits any shape

    Slot s;
    // A blob column keeps its described slot whatever the value's type, as the data itself does
    // not travel in the message.
    if (desc.type == SQL_BLOB) {
        s = desc;
        return s;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        if (desc.type == SQL_BOOLEAN)
            return desc;
        s.type = SQL_INT64;
        s.length = 8;
        return s;
    case QMetaType::Double:
    case QMetaType::Float:
        s.type = SQL_DOUBLE;
        s.length = 8;
        return s;
    // A plain date shares the timestamp shape, so dates and date-times can alternate in one
    // layout.
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        s.type = SQL_TIMESTAMP;
        s.length = 8;
        return s;
    case QMetaType::QTime:
        s.type = SQL_TYPE_TIME;
        s.length = 4;
        return s;
    case QMetaType::QByteArray: {
        s.type = SQL_VARYING;
        s.charSet = fb::kCharSetOctets;
        textBytes_[i] = value.toByteArray();
        // The added one keeps the length above zero: an empty value gets 64 bytes, 63 bytes also
        // give 64, and 64 give 128.
        s.length = roundUp(static_cast<unsigned>(textBytes_[i].size()) + 1, 64);
        break;
    }
    default:
        if (isIntegral(value)) {
            s.type = SQL_INT64;
            s.length = 8;
            return s;
        }
        s.type = SQL_VARYING;
        s.charSet = fb::kCharSetUtf8;
        toUtf8(value, textBytes_[i]);
        s.length = roundUp(static_cast<unsigned>(textBytes_[i].size()) + 1, 64);
        // The described width is the least a UTF-8 text slot gets. With a width of 200, a value of
        // 10 bytes gets 200 and not 64, which leaves room for longer values in later rows.
        if (isText(desc.type) && desc.charSet == fb::kCharSetUtf8)
            s.length = std::max(s.length, desc.length);
        break;
    }
    // Keep a wider text slot already laid out, so a shorter value does not cost a new layout.
    if (haveCurrent && current_[i].type == s.type && current_[i].charSet == s.charSet)
        s.length = std::max(s.length, current_[i].length);
    // Applied last, so that neither the rounding nor a kept width can pass the limit.
    s.length = std::min(s.length, kMaxVarying);
    return s;
}

// Builds engine metadata for the layout and reads back where each value and its null flag lie. The
// new buffer is zeroed, so fill() has to write the parameters after this.
void InputMessage::rebuild(const QVector<Slot>& layout) {
    fb::call([&] {
        fb::Status st;
        Firebird::IMetadataBuilder* builder = describedMetadata_->getBuilder(&st);
        try {
            for (int i = 0; i < layout.size(); ++i) {
                const Slot& s = layout[i];
                const auto idx = static_cast<unsigned>(i);
                builder->setType(&st, idx, s.type);
                builder->setSubType(&st, idx, s.subType);
                builder->setLength(&st, idx, s.length);
                builder->setScale(&st, idx, s.scale);
                builder->setCharSet(&st, idx, s.charSet);
            }
            Firebird::IMessageMetadata* md = builder->getMetadata(&st);
            builder->release();
            builder = nullptr;
            // The old metadata goes once the new one exists. A builder that fails leaves built_ as
            // it was.
            if (built_)
                built_->release();
            built_ = md;
        } catch (...) {
            if (builder)
                builder->release();
            throw;
        }
        offsets_.resize(layout.size());
        nullOffsets_.resize(layout.size());
        for (int i = 0; i < layout.size(); ++i) {
            offsets_[i] = built_->getOffset(&st, static_cast<unsigned>(i));
            nullOffsets_[i] = built_->getNullOffset(&st, static_cast<unsigned>(i));
        }
        buffer_ = QByteArray(static_cast<int>(built_->getMessageLength(&st)), '\0');
    });
    current_ = layout;
}

void InputMessage::fill(const QVector<QVariant>& values, Database& database, Firebird::ITransaction* transaction) {
    if (values.size() != described_.size())
        throw Error(QStringLiteral("A instrução espera %1 parâmetros e recebeu %2.")
                        .arg(described_.size())
                        .arg(values.size()));
    wanted_.resize(values.size());
    textBytes_.resize(values.size());
    for (int i = 0; i < values.size(); ++i)
        wanted_[i] = slotFor(i, values[i]);
    // built_ is tested too, because a statement without parameters has an empty layout, equal to
    // the empty current_ it starts with.
    if (!built_ || wanted_ != current_)
        rebuild(wanted_);
    for (int i = 0; i < values.size(); ++i)
        put(i, values[i], database, transaction);
}

void InputMessage::put(int i, const QVariant& value, Database& database, Firebird::ITransaction* transaction) {
    char* base = buffer_.data();
    const bool isNull = !value.isValid() || value.isNull();
    // -1 marks a null and 0 a value. Both are written, since the buffer may still hold the flags
    // of the row before.
    store<short>(base + nullOffsets_[i], isNull ? -1 : 0);
    if (isNull)
        return;
    char* p = base + offsets_[i];
    const Slot& s = current_[i];
    switch (s.type) {
    case SQL_VARYING: {
        const QByteArray& bytes = textBytes_[i];
        if (static_cast<unsigned>(bytes.size()) > s.length)
            throw Error(QStringLiteral("Texto longo demais para o parâmetro %1.").arg(i + 1));
        // A varying value is a two-byte count followed by its bytes. The slot's length does not
        // include those two.
        store<unsigned short>(p, static_cast<unsigned short>(bytes.size()));
        std::memcpy(p + 2, bytes.constData(), static_cast<size_t>(bytes.size()));
        break;
    }
    case SQL_INT64:
        store<ISC_INT64>(p, value.typeId() == QMetaType::LongLong ? *static_cast<const qint64*>(value.constData())
                            : value.typeId() == QMetaType::Bool   ? (value.toBool() ? 1 : 0)
                                                                  : value.toLongLong());
        break;
    case SQL_DOUBLE:
        store<double>(p, value.typeId() == QMetaType::Double ? *static_cast<const double*>(value.constData())
                                                             : value.toDouble());
        break;
    case SQL_BOOLEAN:
        store<unsigned char>(p, value.toBool() ? 1 : 0);
        break;
    case SQL_TIMESTAMP: {
        // A day goes in at midnight as it is: made a local date and time first, it cost a look at
        // the system's time zone file (a system call) every time.
        ISC_TIMESTAMP ts;
        if (value.typeId() == QMetaType::QDate) {
            ts.timestamp_date = encodeDate(value.toDate());
            ts.timestamp_time = 0;
        } else {
            const QDateTime dt = value.toDateTime();
            ts.timestamp_date = encodeDate(dt.date());
            ts.timestamp_time = encodeTime(dt.time());
        }
        store(p, ts);
        break;
    }
    case SQL_TYPE_TIME:
        store<ISC_TIME>(p, encodeTime(value.toTime()));
        break;
    case SQL_BLOB: {
        const QByteArray data = value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                                         : value.toString().toUtf8();
        // The blob is written first, in the statement's own transaction, and the message carries
        // what writeBlob() returned.
        store(p, writeBlob(database, transaction, data));
        break;
    }
    default:
        throw Error(QStringLiteral("Tipo de parâmetro não suportado na posição %1.").arg(i + 1));
    }
}

} // namespace db
