/*
 * Checks a one-line text editor of fixed capacity: where typed text goes, where the cursor ends up
 * and which characters are refused. The text holds one character fewer than the size given to the
 * constructor, and the cursor may stand at 0 up to the text length. Set replaces the text and puts
 * the cursor at 0, so tests that edit elsewhere move it first. Typed characters pass a filter that
 * refuses control codes and, in file name mode, path characters too.
 */
#include "util/zeditline.h"

#include <gtest/gtest.h>

#include <string>

#include "support/enginedeath.h"
#include "support/testenv.h"

TEST(zEditLineTest, TypingInsertsAtTheCursor)
{
    zEditLine e(32);
    EXPECT_STREQ("", e.GetContent());
    e.InsertString("hllo");
    // InsertString left the cursor behind its last character, at 4. Going back to 1 puts the 'e'
    // between 'h' and 'l'.
    e.SetCursorPos(1);
    e.InsertChar('e');
    EXPECT_STREQ("hello", e.GetContent());
    EXPECT_EQ(2, e.GetCursorPos());
    e.CursorEnd();
    e.InsertString(" world");
    EXPECT_STREQ("hello world", e.GetContent());
    EXPECT_EQ(11, e.GetMaxValidCursorPos());
}

TEST(zEditLineTest, AFullLineKeepsItsSizeMinusOneCharacters)
{
    zEditLine e(8);
    // Ten characters meet room for seven: the first seven stay, the rest are dropped, and the
    // cursor stops at 7.
    e.InsertString("abcdefghij");
    EXPECT_STREQ("abcdefg", e.GetContent()) << "at most 7 characters";
    EXPECT_EQ(7, e.GetCursorPos());
    e.InsertChar('z');
    EXPECT_STREQ("abcdefg", e.GetContent()) << "typing at the end of a full text changes nothing";
    e.SetCursorPos(3);
    // Typing at 3 in "abcdefg" pushes "defg" one place right, and the 'g' no longer fits.
    e.InsertChar('X');
    EXPECT_STREQ("abcXdef", e.GetContent()) << "inserting in the middle drops the last character";
    EXPECT_EQ(4, e.GetCursorPos());
}

TEST(zEditLineTest, OverstrikeReplacesAndGrowsOnlyAtTheEnd)
{
    zEditLine e(6);
    e.Set("abc");
    e.SetOverstrike(true);
    // Set left the cursor at 0, so the 'X' replaces the 'a' and the length stays 3.
    e.InsertChar('X');
    EXPECT_STREQ("Xbc", e.GetContent());
    e.CursorEnd();
    // At the end there is nothing to replace, so the text grows from 3 to 5 characters, the most a
    // size of 6 allows.
    e.InsertString("de");
    EXPECT_STREQ("Xbcde", e.GetContent());
    e.InsertChar('f');
    EXPECT_STREQ("Xbcde", e.GetContent()) << "no room for a sixth";
    e.ToggleOverstrike();
    EXPECT_FALSE(e.GetOverstrike());
}

TEST(zEditLineTest, FileNameModeRefusesPathCharactersAndALeadingBlank)
{
    zEditLine e(32);
    e.SetFileNameMode(true);
    // Refused characters are skipped one by one and the rest still goes in: the blank falls at the
    // start and the dot is barred in this mode, which leaves "ab".
    e.InsertString(" a.b");
    EXPECT_STREQ("ab", e.GetContent());
    e.InsertString("\\/:*?\"<>|");
    EXPECT_STREQ("ab", e.GetContent());
    e.InsertChar(' ');
    e.InsertChar('\xe9');
    EXPECT_STREQ("ab \xe9", e.GetContent()) << "a blank after the start and 8-bit letters are fine";
}

TEST(zEditLineTest, ControlCodesAreRefusedInEveryMode)
{
    zEditLine e(16);
    EXPECT_FALSE(e.IsValidChar('\t'));
    EXPECT_FALSE(e.IsValidChar('\n'));
    EXPECT_FALSE(e.IsValidChar('\0'));
    EXPECT_TRUE(e.IsValidChar('.'));
    // Where char is signed, 0xff is -1 and would look smaller than a blank, so the filter has to
    // judge bytes as unsigned.
    EXPECT_TRUE(e.IsValidChar('\xff'));
    // 0x1f is the last code below the blank, so this covers the upper edge of the refused range.
    e.InsertString("a\tb\x1f");
    EXPECT_STREQ("ab", e.GetContent());
}

TEST(zEditLineTest, SetCopiesWhatFitsAndPutsTheCursorAtTheStart)
{
    zEditLine e(5);
    e.Set("abcdefgh");
    EXPECT_STREQ("abcd", e.GetContent());
    EXPECT_EQ(0, e.GetCursorPos());
    e.Set("x");
    EXPECT_STREQ("x", e.GetContent());
}

TEST(zEditLineTest, DeleteAndBackspaceRemoveAroundTheCursor)
{
    zEditLine e(16);
    e.Set("abcd");
    e.SetCursorPos(1);
    // Delete takes the character at the cursor, the 'b' at index 1, and the cursor stays.
    // Backspace then takes the 'a' before it and moves the cursor to 0.
    e.Delete();
    EXPECT_STREQ("acd", e.GetContent());
    e.Backspace();
    EXPECT_STREQ("cd", e.GetContent());
    EXPECT_EQ(0, e.GetCursorPos());
    e.Backspace();
    EXPECT_STREQ("cd", e.GetContent());
    e.CursorEnd();
    e.Delete();
    EXPECT_STREQ("cd", e.GetContent());
    e.CursorLeft();
    e.CursorLeft();
    // One step more than the two characters need, to show that the cursor stops at 0. The three
    // steps right stop at 2 in the same way.
    e.CursorLeft();
    EXPECT_EQ(0, e.GetCursorPos());
    e.CursorRight();
    e.CursorRight();
    e.CursorRight();
    EXPECT_EQ(2, e.GetCursorPos());
}

TEST(zEditLineTest, WordMovesLandOnWordStarts)
{
    struct Row
    {
        const char* text;
        int from;
        bool right;
        int to;
    };
    // Positions count from 0. Going left from 8, the end of "abc  def", lands on 5, the start of
    // "def"; from 5, already a word start, it passes both blanks and lands on 0. Where no word
    // follows, a move right stops at the end of the text.
    const Row rows[] = {
        {"abc def", 0, true, 4},
        {"abc def", 2, true, 7},
        {"abc def", 3, true, 7},
        {"abc def", 7, true, 7},
        {"abc def ghi", 1, true, 4},
        {"abc  def", 8, false, 5},
        {"abc  def", 5, false, 0},
        {"abc  def", 6, false, 5},
        {"abc  def", 0, false, 0},
        {"", 0, false, 0},
        {"", 0, true, 0},
    };
    zEditLine e(32);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string("'") + row.text + "' from " + std::to_string(row.from) +
                     (row.right ? " right" : " left"));
        e.Set(row.text);
        // The position is checked against the current text and Set moves the cursor to 0, so the
        // start position has to be set after the text.
        e.SetCursorPos(row.from);
        if (row.right)
        {
            e.CursorWordRight();
        }
        else
        {
            e.CursorWordLeft();
        }
        EXPECT_EQ(row.to, e.GetCursorPos());
    }
}

TEST(zEditLineTest, TheWordToTheCursorAndDeletingBackToASeparator)
{
    zEditLine e(64);
    e.Set("sel /sys/servers/fi");
    e.CursorEnd();
    // Only the blank ends the word here, so the slashes stay part of it.
    EXPECT_STREQ("/sys/servers/fi", e.GetWordToCursor().Get());
    // Removes "fi" and stops at the slash, which stays in the text.
    e.DeleteToSeparator(" /");
    EXPECT_STREQ("sel /sys/servers/", e.GetContent());
    e.InsertString("file2");
    EXPECT_STREQ("sel /sys/servers/file2", e.GetContent());
    // Position 4 is right behind the blank, so no word lies between the blank and the cursor.
    e.SetCursorPos(4);
    EXPECT_TRUE(e.GetWordToCursor().IsEmpty());
    e.SetCursorPos(2);
    EXPECT_STREQ("se", e.GetWordToCursor().Get());
}

TEST(zEditLineDeathTest, ACursorOutsideTheTextOrANullTextStops)
{
    // "ab" allows positions 0 to 2, so 3 is the first one refused.
    EXPECT_ENGINE_DEATH(
        {
            zEditLine e(8);
            e.Set("ab");
            e.SetCursorPos(3);
        },
        testenv::AssertionBanner + "\\(pos >= 0\\) && \\(pos <= this->GetMaxValidCursorPos\\(\\)\\)\nfile: util/zeditline.h\n");
    EXPECT_ENGINE_DEATH(
        {
            zEditLine e(8);
            e.Set(nullptr);
        },
        testenv::AssertionBanner + "str\nfile: util/zeditline.h\n");
    EXPECT_ENGINE_DEATH(
        {
            zEditLine e(8);
            e.DeleteToSeparator(nullptr);
        },
        testenv::AssertionBanner + "separators\nfile: util/zeditline.h\n");
}
