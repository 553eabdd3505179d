/*
 * Checks that text boxes hold only what the database's WIN1252 character set can store, and that a
 * box's letter case is applied within that limit. The plain functions are tested first on tables
 * of cases, then an Edit in a shown dialog is typed and pasted into. The scripted message host
 * must be told of each warning before the input that causes it.
 */
#include "platform/ui/Edit.h"
#include "platform/ui/TextInput.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"

using namespace ui;

TEST(TextInput, TellsTheCharactersTheDatabaseCannotHold) {
    struct Case {
        QString text;
        QString foreign;
    };
    // Only the first foreign character is returned, so "Łódź" gives Ł though ź is foreign too. The
    // emoji takes two UTF-16 units and must come back whole, not as half a pair.
    const Case cases[] = {
        {QStringLiteral("São João, açúcar, pé, Ç"), {}},
        {QStringLiteral("€ – “aspas” … ™ Œ ž Ÿ"), {}},      // WIN1252's own 0x80-0x9F
        {QStringLiteral("Łódź"), QStringLiteral("Ł")},
        {QStringLiteral("bom 😀 dia"), QStringLiteral("😀")},
        {QStringLiteral("東京"), QStringLiteral("東")},
        {QStringLiteral("linha\r\nlinha\tcoluna"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstForeignCharacter(c.text), c.foreign) << c.text.toStdString();
}

TEST(TextInput, CharacterCaseKeepsLettersWhoseOtherCaseWouldNotFit) {
    struct Case {
        QString text;
        CharCase charCase;
        QString expected;
    };
    // ß stays because its capital is two letters, and µ because its capital lies outside WIN1252;
    // ÿ does change, since Ÿ is in the set.
    const Case cases[] = {
        {QStringLiteral("joão ação"), CharCase::Upper, QStringLiteral("JOÃO AÇÃO")},
        {QStringLiteral("straße µm ÿ"), CharCase::Upper, QStringLiteral("STRAßE µM Ÿ")},
        {QStringLiteral("Contato@Loja.COM.BR"), CharCase::Lower, QStringLiteral("contato@loja.com.br")},
        {QStringLiteral("Mármore"), CharCase::Normal, QStringLiteral("Mármore")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(applyCharCase(c.text, c.charCase), c.expected) << c.text.toStdString();
}

namespace {

class EditBox : public ::testing::Test {
protected:
    void SetUp() override {
        // Given the window as parent, the layout installs itself there and belongs to it, so no
        // pointer is kept.
        new QVBoxLayout(&window);
        edit = new Edit(&window);
        window.layout()->addWidget(edit);
        testsupport::activate(&window);
    }
    testsupport::ScriptedUi scripted;
    QDialog window;
    Edit* edit = nullptr;
};

} // namespace

TEST_F(EditBox, UpperCaseBoxUpperCasesWhatIsTyped) {
    edit->setCharCase(CharCase::Upper);
    testsupport::typeText(edit, QStringLiteral("mármore são gabriel"));
    EXPECT_EQ(edit->text(), QStringLiteral("MÁRMORE SÃO GABRIEL"));
}

TEST_F(EditBox, ForeignCharactersTypedOrPastedAreLeftOutWithAMessageAndTheRestKept) {
    const QString refusal = foreignCharacterMessage(QStringLiteral("😀"));
    const QString pasted = foreignCharactersMessage({QStringLiteral("Ł"), QStringLiteral("ź")});
    EXPECT_TRUE(pasted.contains(QStringLiteral("\"Ł\", \"ź\""))) << pasted.toStdString();
    scripted.messages().expectWarning(refusal).expectWarning(pasted);
    testsupport::typeText(edit, QStringLiteral("ok😀"));
    EXPECT_EQ(edit->text(), QStringLiteral("ok"));

    // Ł and ź are dropped and " ód!" follows "ok", which makes six characters and puts the cursor
    // at 6.
    QApplication::clipboard()->setText(QStringLiteral(" Łódź!"));
    testsupport::pressKey(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("ok ód!"));
    EXPECT_EQ(edit->cursorPosition(), 6);   // after what was pasted
    scripted.verify();

    // Both € and é exist in WIN1252, so this paste enters whole and without a message.
    QApplication::clipboard()->setText(QStringLiteral(" € é"));
    testsupport::pressKey(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("ok ód! € é"));
    EXPECT_EQ(scripted.messages().requests().size(), 0);
}
