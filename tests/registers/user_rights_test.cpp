// The rules of the users register that need no window: codes, the rights string and its boxes.

#include "registers/UserRights.h"

#include <QSet>

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"

using registers::RightBoxes;

namespace {

// A nullopt in next means the call must refuse to give a code, which is a different result from
// returning an empty string.
struct CodeCase {
    const char* highest;
    std::optional<QString> next;
};

class NextUserCode : public ::testing::TestWithParam<CodeCase> {};

} // namespace

// The comparison is on text, not on numbers, so the leading zeros count: 00099 must carry to 00100
// and keep its width of five.
TEST_P(NextUserCode, IsTheNextNumberInFiveDigits) {
    const CodeCase& c = GetParam();
    EXPECT_EQ(registers::nextUserCode(QString::fromLatin1(c.highest)), c.next) << c.highest;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, NextUserCode,
    ::testing::Values(CodeCase{"", QStringLiteral("00001")}, CodeCase{"00001", QStringLiteral("00002")},
                      CodeCase{"00009", QStringLiteral("00010")}, CodeCase{"00099", QStringLiteral("00100")},
                      CodeCase{"09999", QStringLiteral("10000")}, CodeCase{"99998", QStringLiteral("99999")},
                      // No five-digit code is left, or the highest code is no number: no code at all.
                      CodeCase{"99999", std::nullopt}, CodeCase{"ADMIN", std::nullopt}));

TEST(UserRights, TheStringIsAlwaysOneSOrNPerPositionWhateverWasLoaded) {
    struct Case {
        QString stored;
        QString saved;
    };
    const int n = shell::kRightPositions;   // 140
    const Case cases[] = {
        {QString(), QString(n, QLatin1Char('N'))},
        {QStringLiteral("SNS"), QStringLiteral("SNS") + QString(n - 3, QLatin1Char('N'))},
        {QStringLiteral("snS"), QStringLiteral("NNS") + QString(n - 3, QLatin1Char('N'))},   // only a capital S grants
        {QString(141, QLatin1Char('S')), QString(140, QLatin1Char('S'))},   // a former version's 141st dropped
        {QString(n, QLatin1Char('S')), QString(n, QLatin1Char('S'))},
        {QString(202, QLatin1Char('S')), QString(n, QLatin1Char('S'))},                         // nothing past the last
        {QString(22, QLatin1Char('N')) + QLatin1Char('S'), QString(22, QLatin1Char('N')) + QLatin1Char('S') + QString(n - 23, QLatin1Char('N'))},
    };
    // Each stored string goes to boxes and back, so the two functions are checked as a pair. SNS
    // fills positions 1 to 3 and the other 137 come back as N, while 202 letters are cut to 140.
    for (const Case& c : cases)
        EXPECT_EQ(registers::liberaFromBoxes(registers::boxesFromLibera(c.stored)), c.saved) << c.stored.toStdString();
}

TEST(UserRights, TickingTheAdministratorBoxTicksAllButFiveBoxes) {
    for (const bool before : {false, true}) {
        RightBoxes boxes;
        if (before)
            boxes.set();
        const RightBoxes after = registers::withAdministratorTicked(boxes);
        for (int p = 1; p <= shell::kRightPositions; ++p) {
            // Positions 123 and 131 keep the state they had, and 135 to 137 end up unticked even
            // if they were ticked before. The outer loop runs from both a clear and a full set
            // because one start alone could not tell kept from forced.
            const bool expected = p == 123 || p == 131 ? before : !(p >= 135 && p <= 137);
            // Positions count from 1 but the boxes are indexed from 0, so position 123 is read at
            // index 122.
            EXPECT_EQ(after[static_cast<size_t>(p - 1)], expected) << "position " << p << ", ticked before " << before;
        }
    }
}

TEST(UserRights, BoxNamesStepOverTheAdministratorAndClearAllBoxes) {
    // The pairs sit on both sides of each skipped number: the name equals the position up to 98,
    // is one higher from 99 to 101, and two higher from 102 on.
    const std::pair<int, const char*> cases[] = {{1, "CheckBox1"},    {98, "CheckBox98"},   {99, "CheckBox100"},
                                                 {101, "CheckBox102"}, {102, "CheckBox104"}, {140, "CheckBox142"}};
    for (const auto& [position, name] : cases)
        EXPECT_EQ(registers::rightBoxName(position), QString::fromLatin1(name)) << position;
    QSet<QString> names;
    for (int p = 1; p <= shell::kRightPositions; ++p)
        names.insert(registers::rightBoxName(p));
    // A set drops duplicates, so a full count proves that no two positions share a box.
    EXPECT_EQ(names.size(), shell::kRightPositions);
    EXPECT_FALSE(names.contains(QStringLiteral("CheckBox99")));
    EXPECT_FALSE(names.contains(QStringLiteral("CheckBox103")));
}
