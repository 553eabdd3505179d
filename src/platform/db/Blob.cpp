/*
 * Copies whole blobs between the engine and a byte array, in pieces of at most 32768 bytes. Each
 * function opens or creates its own blob handle and gives it up through close on success, or
 * through release when a call throws.
 */
#include "platform/db/Blob.h"

#include "platform/db/Database.h"
#include "platform/db/FbClient.h"
#include "platform/db/Transaction.h"

namespace db {

QByteArray readBlob(Transaction& transaction, const ISC_QUAD& id) {
    return fb::call([&] {
        fb::Status st;
        ISC_QUAD blobId = id;
        Firebird::IBlob* blob =
            transaction.database().handle()->openBlob(&st, transaction.readHandle(), &blobId, 0, nullptr);
        QByteArray data;
        char chunk[32768];
        try {
            for (;;) {
                unsigned got = 0;
                // A segment longer than the chunk arrives in pieces over several calls, so each
                // round appends just the bytes it got, and only RESULT_NO_DATA ends the loop.
                const int rc = blob->getSegment(&st, sizeof chunk, chunk, &got);
                if (rc == Firebird::IStatus::RESULT_NO_DATA)
                    break;
                data.append(chunk, static_cast<int>(got));
            }
            blob->close(&st);
        } catch (...) {
            blob->release();
            throw;
        }
        return data;
    });
}

ISC_QUAD writeBlob(Database& database, Firebird::ITransaction* transaction, const QByteArray& data) {
    return fb::call([&] {
        fb::Status st;
        ISC_QUAD blobId{};
        Firebird::IBlob* blob =
            database.handle()->createBlob(&st, transaction, &blobId, 0, nullptr);
        try {
            constexpr int kSegment = 32768;
            // 70000 bytes go out as segments of 32768, 32768 and 4464. Empty data writes no
            // segment and still yields a blob id.
            for (int pos = 0; pos < data.size(); pos += kSegment) {
                const int len = std::min(kSegment, static_cast<int>(data.size()) - pos);
                blob->putSegment(&st, static_cast<unsigned>(len), data.constData() + pos);
            }
            blob->close(&st);
        } catch (...) {
            blob->release();
            throw;
        }
        return blobId;
    });
}

} // namespace db
