// Story command texts: actions and conditions made from the grammar's table of examples,
// lists, and what shipped data may not do.
#include "story/commandtext.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fixtures/commandtexts.h"
#include "kernel/zlog.h"
#include "support/capturinglog.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Story::CommandText;

// the row's text with its command name made the test class's
zString AsTestArgs(const fixtures::CommandTextCase& row)
{
    std::string text = row.text;
    text.replace(text.find(row.cmdName), row.cmdName.size(), "TestArgs");
    return zString(text.c_str());
}

TEST(StoryCommandTextTest, EveryWellFormedExampleCreatesItsActionWithTheRowsPairs)
{
    for (const fixtures::CommandTextCase& row : fixtures::CommandTextCases())
    {
        if (!row.wellFormed)
        {
            continue;
        }
        SCOPED_TRACE(row.label);
        const zString text = AsTestArgs(row);
        zString className;
        ASSERT_EQ(CommandText::NoProblem, CommandText::Check(text, "Actions::", Actions::Action::RTTI, className));
        EXPECT_STREQ("Actions::TestArgs", className.Get());
        Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(text);
        ASSERT_TRUE(action->IsA(storytest::ArgsAction::RTTI));
        EXPECT_FALSE(action->HasEntity());
        const Util::CmdLineArgs& args = *static_cast<storytest::ArgsAction*>(action.get())->args;
        ASSERT_EQ(int(row.args.size()), args.GetNumArgs());
        std::set<std::string> seen;
        for (const auto& [name, value] : row.args)
        {
            if (seen.insert(name).second)
            {
                // the first of equal names counts
                EXPECT_STREQ(value.c_str(), args.GetStringArg(name.c_str()).Get()) << name;
            }
        }
    }
}

TEST(StoryCommandTextTest, TheCheckAnswersWhatCreatingWouldStopAt)
{
    const struct
    {
        const char* text;
        const char* prefix;
        CommandText::Problem problem;
        const char* className;
    } rows[] = {
        {"TestAnswer answer=no", "Conditions::", CommandText::NoProblem, "Conditions::TestAnswer"},
        {"", "Actions::", CommandText::Empty, ""},
        {"TestArgs target", "Actions::", CommandText::Malformed, ""},
        {"Nowhere a 1", "Actions::", CommandText::UnknownClass, "Actions::Nowhere"},
        {"testargs", "Actions::", CommandText::UnknownClass, "Actions::testargs"},
        {"TestAnswer", "Actions::", CommandText::UnknownClass, "Actions::TestAnswer"},
        {"TestNoStoryObject", "Actions::", CommandText::WrongKind, "Actions::TestNoStoryObject"},
        {"TestNoStoryObject", "Conditions::", CommandText::WrongKind, "Conditions::TestNoStoryObject"},
        {"TestPrint id=1", "Conditions::", CommandText::UnknownClass, "Conditions::TestPrint"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        const Foundation::Rtti& base =
            (std::string("Actions::") == row.prefix) ? Actions::Action::RTTI : Conditions::Condition::RTTI;
        zString className;
        EXPECT_EQ(row.problem, CommandText::Check(row.text, row.prefix, base, className));
        EXPECT_STREQ(row.className, className.Get());
        EXPECT_EQ(row.problem == CommandText::NoProblem,
                  !CommandText::Describe(row.problem, row.text, className).IsValid());
    }
}

// Names go into command texts that the game builds (the combination after a fetch, the
// pick-up of a hot spot): each reads back whole from the text, and from a list of them.
TEST(StoryCommandTextTest, EveryNameAppendedAsAnArgumentReadsBackWhole)
{
    const char* names[] = {
        "Oil Can",           "Rusty Key",   "a  b",       " leading blank", "trailing blank ",
        "x=1",               "a = b",       "tab\there",  "line\nfeed",     "Mara's Key",
        "it's \"fine\" now?", "",           "plain",      "the \"key\"",     "ends\"",
        "in\"side",          "a\"b\"c",     "==",         "'single'",       "percent %3B %",
    };
    for (const char* name : names)
    {
        SCOPED_TRACE(std::string("name '") + name + "'");
        const zString value(name);
        zString cmd("TestArgs");
        const bool carried = CommandText::AppendArg(cmd, "item", value);
        EXPECT_EQ(carried, CommandText::CanCarry(value));
        if (!carried)
        {
            // only a double quote the grammar cannot hold is refused here, and the text is
            // left as it was
            EXPECT_NE(-1, value.FindCharIndex('"', 0));
            EXPECT_STREQ("TestArgs", cmd.Get());
            continue;
        }
        CommandText::AppendArg(cmd, "who", "Tobin");
        zString className;
        ASSERT_EQ(CommandText::NoProblem, CommandText::Check(cmd, "Actions::", Actions::Action::RTTI, className))
            << cmd.Get();
        const zString list = zString("TestPrint id=first;") + cmd + ";";
        zArray<Ptr<Actions::Action>> actions = Actions::Action::CreateActionListFromString(list);
        ASSERT_EQ(2, actions.Size());
        const Util::CmdLineArgs& args = *static_cast<storytest::ArgsAction*>(actions[1].get())->args;
        ASSERT_EQ(2, args.GetNumArgs()) << cmd.Get();
        EXPECT_STREQ(name, args.GetStringArg("item").Get()) << cmd.Get();
        EXPECT_STREQ("Tobin", args.GetStringArg("who").Get()) << cmd.Get();
    }
}

// The grammar has no escape: a double quote at a word's start or beside a separator cannot be
// written, and a ";" would split the list; such names are refused rather than misread.
TEST(StoryCommandTextTest, ANameTheGrammarCannotHoldIsRefused)
{
    const char* names[] = {"\"Key\"", "\"", "the \"key\"", "a \"b", "x=\"y\"", "Oil;Can", ";"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        zString cmd("TestArgs");
        EXPECT_FALSE(CommandText::CanCarry(name));
        EXPECT_FALSE(CommandText::AppendArg(cmd, "item", name));
        EXPECT_STREQ("TestArgs", cmd.Get());
    }
    // a single word keeps its double quotes as letters
    zString cmd("TestArgs");
    EXPECT_TRUE(CommandText::AppendWord(cmd, "in\"side"));
    EXPECT_TRUE(CommandText::AppendWord(cmd, "a b;c"));
    EXPECT_FALSE(CommandText::AppendWord(cmd, "a \"b"));
    EXPECT_STREQ("TestArgs in\"side \"a b;c\"", cmd.Get());
}

// A text met while playing (a hot spot's, a trigger's, a save's) that would stop creation is
// logged with where it was met and skipped; the good ones around it are made.
TEST(StoryCommandTextTest, ATextThatMakesNoActionWhilePlayingIsLoggedAndSkipped)
{
    const struct
    {
        const char* text;
        const char* logged;
    } rows[] = {
        {"Combine item=Oil Can", "CmdLineArgs::Parse(): invalid command line Combine item=Oil Can"},
        {"TestArgs target", "CmdLineArgs::Parse(): invalid command line TestArgs target"},
        {"Nowhere a=1", "unknown class 'Actions::Nowhere'"},
        {"TestNoStoryObject", "class 'Actions::TestNoStoryObject' in 'TestNoStoryObject' is of the wrong kind"},
        {"", "empty command text"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        testenv::CapturingLog log;
        zSetLogHandler(&log);
        Ptr<Actions::Action> action = Actions::Action::CreatePlayedAction(row.text, "the test's hot spot");
        zArray<Ptr<Actions::Action>> list = Actions::Action::CreatePlayedActionList(
            zString("TestPrint id=a;") + row.text + ";TestPrint id=b", "the test's hot spot");
        zSetLogHandler(nullptr);
        EXPECT_FALSE(action.isvalid());
        EXPECT_TRUE(log.Contains(std::string("the test's hot spot: skipped the action that cannot be made: ") +
                                 row.logged))
            << log.text;
        ASSERT_EQ(2, list.Size());
        EXPECT_STREQ("a", static_cast<storytest::PrintAction*>(list[0].get())->id.Get());
        EXPECT_STREQ("b", static_cast<storytest::PrintAction*>(list[1].get())->id.Get());
    }
    Ptr<Actions::Action> good = Actions::Action::CreatePlayedAction("TestPrint id=\"Oil Can\"", "the test");
    ASSERT_TRUE(good.isvalid());
    EXPECT_STREQ("Oil Can", static_cast<storytest::PrintAction*>(good.get())->id.Get());
}

TEST(StoryCommandTextTest, ListsSplitAsTheirRowsSay)
{
    for (const fixtures::CommandListCase& row : fixtures::CommandListCases())
    {
        SCOPED_TRACE(row.label);
        const zArray<zString> commands = CommandText::SplitList(row.text.c_str());
        ASSERT_EQ(int(row.commands.size()), commands.Size());
        for (int i = 0; i < commands.Size(); i++)
        {
            EXPECT_STREQ(row.commands[i].c_str(), commands[i].Get());
        }
    }
}

TEST(StoryCommandTextTest, AListMakesOneObjectPerCommandInTextOrder)
{
    zArray<Ptr<Actions::Action>> actions =
        Actions::Action::CreateActionListFromString("TestPrint id=a;;TestPrint id=\"b c\";");
    ASSERT_EQ(2, actions.Size());
    EXPECT_STREQ("a", static_cast<storytest::PrintAction*>(actions[0].get())->id.Get());
    EXPECT_STREQ("b c", static_cast<storytest::PrintAction*>(actions[1].get())->id.Get());

    EXPECT_EQ(0, Actions::Action::CreateActionListFromString(" ;\t;=;; = ").Size());
    zArray<Ptr<Conditions::Condition>> conditions =
        Conditions::Condition::CreateConditionListFromString("TestAnswer answer=no;\tTestAsked;");
    ASSERT_EQ(2, conditions.Size());
    EXPECT_TRUE(conditions[0]->IsA(storytest::AnswerCondition::RTTI));
    EXPECT_TRUE(conditions[1]->IsA(storytest::AskedCondition::RTTI));
}

// Written one command per line, a list ends in a line feed after its last ";"; that piece
// used to be parsed as a command without words, which is fatal.
TEST(StoryCommandTextTest, ALoneLineFeedAfterTheLastSeparatorIsNoCommand)
{
    EXPECT_EQ(2, Actions::Action::CreateActionListFromString("TestPrint id=a;\nTestPrint id=b;\n").Size());
    EXPECT_EQ(1, Conditions::Condition::CreateConditionListFromString("TestAsked;\r\n").Size());
}

TEST(StoryCommandTextDeathTest, EveryMalformedExampleStopsBothCreationsWithTheParsersText)
{
    for (const fixtures::CommandTextCase& row : fixtures::CommandTextCases())
    {
        if (row.wellFormed || row.text.empty())
        {
            continue;
        }
        SCOPED_TRACE(row.label);
        const std::string expected = testenv::EscapeRegex("CmdLineArgs::Parse(): invalid command line " + row.text +
                                                          "\n(must be command name, followed by name/value pairs!");
        EXPECT_ENGINE_DEATH(Actions::Action::CreateActionFromString(row.text.c_str()), expected);
        EXPECT_ENGINE_DEATH(Conditions::Condition::CreateConditionFromString(row.text.c_str()), expected);
    }
}

TEST(StoryCommandTextDeathTest, AnEmptyTextStopsBothCreations)
{
    EXPECT_ENGINE_DEATH(Actions::Action::CreateActionFromString(""), testenv::EscapeRegex("cmd.IsValid()"));
    EXPECT_ENGINE_DEATH(Conditions::Condition::CreateConditionFromString(""), testenv::EscapeRegex("cmd.IsValid()"));
}

TEST(StoryCommandTextDeathTest, ALineBreakBeforeACommandShiftsItsWords)
{
    EXPECT_ENGINE_DEATH(Actions::Action::CreateActionListFromString("TestPrint id=a;\r\nTestPrint id=b"),
                        testenv::EscapeRegex("CmdLineArgs::Parse(): invalid command line \r\nTestPrint id=b"));
}

TEST(StoryCommandTextDeathTest, AnUnknownClassStopsWithTheFullClassName)
{
    EXPECT_ENGINE_DEATH(Actions::Action::CreateActionFromString("Nowhere a=1"),
                        testenv::EscapeRegex("Factory::Create('Actions::Nowhere'): unknown class name!"));
    EXPECT_ENGINE_DEATH(Conditions::Condition::CreateConditionFromString("Nowhere a=1"),
                        testenv::AssertionMsgRegex(
                            "Condition::CreateConditionFromString: Unknown class \"Conditions::Nowhere\"",
                            "Factory::Instance()->ClassExists(className)", "story/condition.cc"));
}

// The class is checked by its type record: an object of the wrong kind is never constructed
// (the test class stops the program with a text of its own when it is).
TEST(StoryCommandTextDeathTest, AClassOfTheWrongKindStopsBeforeItIsConstructed)
{
    EXPECT_ENGINE_DEATH(Actions::Action::CreateActionFromString("TestNoStoryObject"),
                        testenv::EscapeRegex("expression: action && action->IsA(Action::RTTI)"));
    EXPECT_ENGINE_DEATH(Conditions::Condition::CreateConditionFromString("TestNoStoryObject"),
                        testenv::EscapeRegex("expression: condition && condition->IsA(Condition::RTTI)"));
}

TEST(StoryCommandTextDeathTest, ARequiredArgumentReadWithoutATestStopsNamingItAndTheLine)
{
    EXPECT_ENGINE_DEATH(Actions::Action::CreateActionFromString("TestPrint offCategory=Thoughts"),
                        testenv::EscapeRegex("CmdLine: arg 'id' not found in line 'TestPrint offCategory=Thoughts'!"));
}
}
