#include "platform/db/Database.h"

#include "platform/db/Error.h"
#include "platform/db/FbClient.h"
#include "platform/db/Transaction.h"
#include "platform/db/Statement.h"

#include <ibase.h>

#include <QFileInfo>

namespace db {

namespace {

constexpr unsigned kDialect = 1;

bool isDriveLetterPath(const QString& text) {
    return text.size() >= 2 && text[1] == QLatin1Char(':') && text[0].isLetter();
}

// Builds the attachment parameters. The embedded engine is pinned for plain paths so that a
// missing file is reported as such and never sent to a server by accident.
Firebird::IXpbBuilder* buildDpb(fb::Status& st, const Location& location, const ConnectOptions& options,
                                bool forCreate) {
    auto* dpb = fb::util()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
    // The name, login and password go as UTF-8 whatever the process's locale; without this tag the
    // client converts them from the locale's character set and refuses a password with an accent
    // when the program starts without a locale.
    dpb->insertTag(&st, isc_dpb_utf8_filename);
    dpb->insertString(&st, isc_dpb_user_name, options.user.toUtf8().constData());
    if (!options.password.isEmpty())
        dpb->insertString(&st, isc_dpb_password, options.password.toUtf8().constData());
    if (!options.role.isEmpty())
        dpb->insertString(&st, isc_dpb_sql_role_name, options.role.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    if (location.isEmbedded())
        dpb->insertString(&st, isc_dpb_config, "Providers=Engine12");
    if (forCreate) {
        dpb->insertInt(&st, isc_dpb_sql_dialect, kDialect);
        dpb->insertString(&st, isc_dpb_set_db_charset, "WIN1252");
        dpb->insertInt(&st, isc_dpb_page_size, options.pageSize);
        dpb->insertInt(&st, isc_dpb_force_write, options.forcedWrites ? 1 : 0);
    }
    return dpb;
}

} // namespace

Location Location::parse(const QString& text) {
    Location loc;
    const QString t = text.trimmed();
    const int colon = t.indexOf(QLatin1Char(':'));
    if (colon <= 0 || isDriveLetterPath(t)) {
        loc.path = t;
        return loc;
    }
    const QString server = t.left(colon);
    loc.path = t.mid(colon + 1);
    const int slash = server.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        loc.host = server.left(slash);
        loc.port = server.mid(slash + 1);
    } else {
        loc.host = server;
    }
    return loc;
}

QString Location::connectionString() const {
    if (isEmbedded())
        return path;
    return port.isEmpty() ? host + QLatin1Char(':') + path
                          : host + QLatin1Char('/') + port + QLatin1Char(':') + path;
}

Database::Database(Location location, ConnectOptions options, Firebird::IAttachment* attachment)
    : location_(std::move(location)), options_(std::move(options)), attachment_(attachment),
      lossesSeen_(fb::connectionLossesSeen()) {}

Database::~Database() {
    try {
        detach();
    } catch (...) {
        // Detaching fails only when the connection is already gone; nothing is left to release.
    }
}

std::unique_ptr<Database> Database::open(const QString& text, const ConnectOptions& options, bool create) {
    const Location loc = Location::parse(text);
    return fb::call([&] {
        fb::Status st;
        auto* dpb = buildDpb(st, loc, options, create);
        const QByteArray name = loc.connectionString().toUtf8();
        Firebird::IAttachment* att = nullptr;
        try {
            const unsigned length = dpb->getBufferLength(&st);
            const unsigned char* buffer = dpb->getBuffer(&st);
            att = create ? fb::provider()->createDatabase(&st, name.constData(), length, buffer)
                         : fb::provider()->attachDatabase(&st, name.constData(), length, buffer);
        } catch (...) {
            dpb->dispose();
            throw;
        }
        dpb->dispose();
        return std::unique_ptr<Database>(new Database(loc, options, att));
    });
}

std::unique_ptr<Database> Database::attach(const QString& text, const ConnectOptions& options) {
    return open(text, options, false);
}

std::unique_ptr<Database> Database::create(const QString& text, const ConnectOptions& options) {
    return open(text, options, true);
}

bool Database::exists(const QString& text) {
    const Location loc = Location::parse(text);
    if (loc.isEmbedded())
        return QFileInfo::exists(loc.path);
    try {
        attach(text);
        return true;
    } catch (const Error&) {
        return false;
    }
}

void Database::executeImmediate(const QString& sql) {
    Transaction tr(*this, TransactionParams::snapshot());
    tr.start();
    Statement st(tr, sql);
    st.execute();
    tr.commit();
}

std::int64_t Database::genId(const QString& generator, std::int64_t step) {
    Transaction tr(*this);
    return tr.genId(generator, step);
}

void Database::reattachIfLost() {
    const unsigned losses = fb::connectionLossesSeen();
    if (losses == lossesSeen_ || !attachment_)
        return;
    try {
        fb::call([&] {
            fb::Status st;
            attachment_->ping(&st);
        });
        lossesSeen_ = losses;
        return;
    } catch (const Error& e) {
        if (!e.isConnectionLost())
            throw;
    }
    std::unique_ptr<Database> fresh = attach(location_.connectionString(), options_);
    prepared_.clear();
    // The lost attachment is left as it is, neither detached nor released: a window's cursor or
    // transaction may still hold its children, which then fail as lost (detaching made closing
    // such a cursor crash in the engine).
    attachment_ = fresh->attachment_;
    fresh->attachment_ = nullptr;
    ++generation_;
    lossesSeen_ = fb::connectionLossesSeen();
}

unsigned Database::connectionLossesSeen() { return fb::connectionLossesSeen(); }

void Database::detach() {
    if (!attachment_)
        return;
    prepared_.clear();
    fb::call([&] {
        fb::Status st;
        attachment_->detach(&st);
    });
    attachment_ = nullptr;
}

} // namespace db
