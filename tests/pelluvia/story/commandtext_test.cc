// Story command texts: actions and conditions made from the grammar's table of examples,
// lists, and what shipped data may not do.
#include "story/commandtext.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fixtures/commandtexts.h"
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
