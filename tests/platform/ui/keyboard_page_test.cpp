// The keyboard's rule is written once: the tables of src/platform/ui/KeyRules.cpp, which the
// windows follow, and docs/keyboard.md, which shows them. The page and the tables say the same.

#include "platform/ui/KeyRules.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"

using namespace ui::keys;

namespace {

QString page() {
    QFile file(QStringLiteral(TARVO_DOCS_DIR "/keyboard.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

QString row(std::initializer_list<const char*> cells) {
    QString line = QStringLiteral("|");
    for (const char* cell : cells)
        line += QLatin1Char(' ') + QString::fromUtf8(cell) + QStringLiteral(" |");
    return line;
}

} // namespace

TEST(KeyboardPage, ShowsTheTablesTheWindowsFollow) {
    const QString text = page();
    QStringList missing;
    for (const ControlRule& r : controlRules())
        if (const QString line = row({r.name, r.enter, r.arrows, r.letGo}); !text.contains(line + QLatin1Char('\n')))
            missing << line;
    if (const QString line = QString::fromUtf8(captionLetter()) + QLatin1Char('\n'); !text.contains(line))
        missing << line;
    int step = 0;
    for (const char* sentence : letterRule())
        if (const QString line = QStringLiteral("%1. %2\n").arg(++step).arg(QString::fromUtf8(sentence)); !text.contains(line))
            missing << line;
    for (const EnterException& e : enterExceptions())
        if (const QString line = row({e.what, e.where}); !text.contains(line + QLatin1Char('\n')))
            missing << line;
    for (const StillWindow& w : stillWindows())
        if (const QString line = QStringLiteral("| `%1` | %2 |\n").arg(QString::fromLatin1(w.window), QString::fromUtf8(w.what));
            !text.contains(line))
            missing << line;
    EXPECT_EQ(missing, QStringList());
    // Nothing more in its tables than the code's rows: a row of the page's tables names a kind of
    // control, a job or a window of the code.
    const qsizetype tableRows = text.count(QStringLiteral("\n| ")) - 3;   // less the three header rows
    EXPECT_EQ(tableRows, qsizetype(controlRules().size() + enterExceptions().size() + stillWindows().size()));
}
