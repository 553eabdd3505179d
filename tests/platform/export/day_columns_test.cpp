// A day stored in a date column reads back as that day on every workstation, whatever its time
// zone: on the days its clock skipped midnight too (summer time beginning at 00:00, and Apia's
// 30/12/2011, a day its clock never showed). Each day is written the ways a window writes one and
// read the ways a user sees one.

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/export/DatasetExport.h"
#include "platform/ui/DbGrid.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <ostream>

namespace {

// The workstation's zone, for the C library and Qt alike, while the object lives.
class WorkstationZone {
public:
    explicit WorkstationZone(const QByteArray& zone) : had_(qEnvironmentVariableIsSet("TZ")), before_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~WorkstationZone() {
        if (had_)
            qputenv("TZ", before_);
        else
            qunsetenv("TZ");
        tzset();
    }
    WorkstationZone(const WorkstationZone&) = delete;
    WorkstationZone& operator=(const WorkstationZone&) = delete;

private:
    bool had_;
    QByteArray before_;
};

// The days whose midnight the zone's clock skipped: at each change to a larger offset, the clock
// jumps from its reading before to its reading after, and every midnight in between never shows.
QList<QDate> daysWithoutMidnight(const QTimeZone& zone) {
    const auto reading = [](const QDate& day) { return QDateTime(day, QTime(0, 0), Qt::UTC); };
    QList<QDate> days;
    const auto changes = zone.transitions(reading(QDate(1900, 1, 1)), reading(QDate(2100, 1, 1)));
    for (const QTimeZone::OffsetData& change : changes) {
        const int before = zone.offsetFromUtc(change.atUtc.addSecs(-1));
        if (change.offsetFromUtc <= before)
            continue;
        const QDateTime readBefore = change.atUtc.addSecs(before), readAfter = change.atUtc.addSecs(change.offsetFromUtc);
        for (QDate d = readBefore.date(); d <= readAfter.date(); d = d.addDays(1))
            if (readBefore <= reading(d) && reading(d) < readAfter)
                days.append(d);
    }
    return days;
}

struct Case {
    QByteArray zone;
    int skippedDays;   // at least this many: the zone's history as the system's time zone files tell it
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.zone.constData(); }

// Each way a day gets into the column.
enum class Writer { DayParameter, LocalMidnightParameter, FieldValue, TypedText };
const char* writerName(Writer w) {
    switch (w) {
    case Writer::DayParameter: return "a day bound";
    case Writer::LocalMidnightParameter: return "a local midnight bound";
    case Writer::FieldValue: return "a field's value";
    case Writer::TypedText: return "a field's typed text";
    }
    return "";
}
constexpr Writer kWriters[] = {Writer::DayParameter, Writer::LocalMidnightParameter, Writer::FieldValue, Writer::TypedText};

class DayColumns : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        t.exec(QStringLiteral("CREATE TABLE DIAS (ID INTEGER NOT NULL PRIMARY KEY, DIA DATE)"));
    }

    // Writes every day by every writer, rows numbered from 1 in that order.
    void write(const QList<QDate>& days) {
        db::Transaction tr(t.db());
        db::Statement insert(tr, QStringLiteral("INSERT INTO DIAS (ID, DIA) VALUES (:ID, :DIA)"));
        db::Query q(tr, QStringLiteral("SELECT ID, DIA FROM DIAS"));
        q.open();
        int id = 0;
        for (const Writer w : kWriters)
            for (const QDate& day : days) {
                ++id;
                if (w == Writer::DayParameter || w == Writer::LocalMidnightParameter) {
                    insert.bind(QStringLiteral("ID"), id);
                    insert.bind(QStringLiteral("DIA"), w == Writer::DayParameter ? QVariant(day) : QVariant(QDateTime(day, QTime(0, 0))));
                    insert.execute();
                    continue;
                }
                q.append();
                q.fieldByName(QStringLiteral("ID")).setAsInteger(id);
                const QString typed = day.toString(QStringLiteral("dd/MM/yyyy"));
                try {
                    if (w == Writer::FieldValue)
                        q.fieldByName(QStringLiteral("DIA")).setValue(day);
                    else
                        q.fieldByName(QStringLiteral("DIA")).setAsString(typed);
                } catch (const db::Error& e) {
                    // The row stays, without its day: every reading of it counts as wrong too.
                    ADD_FAILURE() << typed.toStdString() << " refused: " << e.message().toStdString();
                }
                q.post();
                // The posted row, as the dataset keeps it.
                const db::Field& dia = q.fieldByName(QStringLiteral("DIA"));
                if (dia.asString() != typed || dia.asDate() != day) {
                    ++wrongAtWrite;
                    ADD_FAILURE() << typed.toStdString() << " written by " << writerName(w) << " reads "
                                  << dia.asString().toStdString() << " in its dataset";
                }
            }
        tr.commit();
    }

    testsupport::TestDatabase t;
    int wrongAtWrite = 0;   // refused, or wrong in the dataset that wrote it
};

} // namespace

TEST_P(DayColumns, EveryDayReadsAsTheDayWritten) {
    const Case c = GetParam();
    const QTimeZone zone(c.zone);
    ASSERT_TRUE(zone.isValid()) << c.zone.constData();
    const QList<QDate> skipped = daysWithoutMidnight(zone);
    EXPECT_GE(skipped.size(), c.skippedDays) << c.zone.constData();
    const QList<QDate> days = skipped + QList<QDate>{QDate(2016, 2, 29), QDate(1900, 1, 1), QDate(9999, 12, 31)};

    const WorkstationZone workstation(c.zone);
    // Qt follows the zone set in the process: its local time skips the same midnights.
    ASSERT_EQ(QTimeZone::systemTimeZoneId(), c.zone);
    for (const QDate& day : skipped)
        ASSERT_FALSE(QDateTime(day, QTime(0, 0)).isValid()) << day.toString(Qt::ISODate).toStdString();

    write(days);

    db::Transaction tr(t.db());
    db::Query q(tr, QStringLiteral("SELECT ID, DIA FROM DIAS ORDER BY ID"));
    ui::DbGrid grid;
    grid.setQuery(&q);
    q.open();
    q.fetchAll();
    QTemporaryDir dir;
    const QString exported = dir.filePath(QStringLiteral("dias.tsv"));
    exporting::ExportOptions options;
    options.format = exporting::Format::Tsv;
    exporting::exportDataset(q, exported, options);
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::map<int, QString> exportedText;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> cells = line.trimmed().split('\t');
        bool isRow = false;
        const int id = cells.size() == 2 ? cells[0].toInt(&isRow) : 0;
        if (isRow)
            exportedText[id] = QString::fromLatin1(cells[1]);
    }

    ASSERT_EQ(q.recordCount(), days.size() * 4);
    int failures = 0;
    for (int row = 0; row < q.recordCount(); ++row) {
        q.setRecNo(row + 1);
        const QDate day = days[row % days.size()];
        const QString text = day.toString(QStringLiteral("dd/MM/yyyy"));
        const db::Field& dia = q.fieldByName(QStringLiteral("DIA"));
        const std::map<QString, QString> read{
            {QStringLiteral("asDate"), dia.asDate().toString(QStringLiteral("dd/MM/yyyy"))},
            {QStringLiteral("asString"), dia.asString()},
            {QStringLiteral("the grid's cell"), grid.model()->index(row, 1).data().toString()},
            {QStringLiteral("the export"), exportedText[q.fieldByName(QStringLiteral("ID")).asInteger()]},
        };
        for (const auto& [reader, shown] : read)
            if (shown != text) {
                ++failures;
                ADD_FAILURE() << c.zone.constData() << ": " << text.toStdString() << " written by "
                              << writerName(kWriters[row / days.size()]) << " reads " << shown.toStdString() << " by "
                              << reader.toStdString();
            }
    }

    // A search of the dataset for the day finds every row of it.
    for (const QDate& day : days) {
        q.setFilter(QStringLiteral("DIA = '%1'").arg(day.toString(QStringLiteral("dd/MM/yyyy"))));
        q.setFiltered(true);
        q.fetchAll();
        if (q.recordCount() != 4) {
            ++failures;
            ADD_FAILURE() << c.zone.constData() << ": a search of " << day.toString(QStringLiteral("dd/MM/yyyy")).toStdString()
                          << " finds " << q.recordCount() << " of its 4 rows";
        }
    }
    q.setFiltered(false);
    std::printf("%s: %lld days (%lld without midnight) x 4 writers, %d refused or wrong in their dataset, %d figures wrong\n", c.zone.constData(),
                static_cast<long long>(days.size()), static_cast<long long>(skipped.size()), wrongAtWrite, failures);
}

INSTANTIATE_TEST_SUITE_P(Zones, DayColumns,
                         ::testing::Values(Case{"America/Sao_Paulo", 45}, Case{"America/Manaus", 15}, Case{"Pacific/Apia", 3},
                                           Case{"UTC", 0}, Case{"Europe/Lisbon", 11}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             QByteArray name = info.param.zone;
                             return name.replace('/', '_').toStdString();
                         });
