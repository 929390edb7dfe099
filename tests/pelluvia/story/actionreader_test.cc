// The token text of saved actions and conditions: what each writer appends, what the readers
// take back, and damaged text from a saved game, which never stops the program.
#include "story/actionreader.h"

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "pelluvia/managers/entityworld.h"
#include "story/and.h"
#include "story/not.h"
#include "story/or.h"
#include "storytestclasses.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using storytest::AnswerCondition;
using storytest::PrintAction;

// The five tokens are the class name, the entity, the duration and the two texts of TestPrint
// itself. The executeafter of the command text leaves no token.
TEST(StoryActionReaderTest, TheWorkedExampleIsSavedAsFiveTokens)
{
    Ptr<Actions::Action> action =
        Actions::Action::CreateActionFromString("TestPrint id=Intro1 offCategory=Thoughts executeafter=yes");
    Story::ActionReader writer;
    action->Write(writer);
    EXPECT_STREQ("Actions::TestPrint;none*;0.000000;Intro1*;Thoughts*;", writer.GetString().Get());

    Story::ActionReader reader;
    // The text is taken with GetText and set with SetString here, so both pairs of names must deal
    // in the same text.
    reader.SetString(writer.GetText());
    Ptr<Actions::Action> read = reader.ReadAction();
    // Stops the test on null, as the lines below go through the pointer.
    ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
    EXPECT_STREQ("Intro1", static_cast<PrintAction*>(read.get())->id.Get());
    EXPECT_STREQ("Thoughts", static_cast<PrintAction*>(read.get())->offCategory.Get());
    EXPECT_FALSE(reader.HasFailed());
}

TEST(StoryActionReaderTest, EachKindOfValueIsWrittenAsItsToken)
{
    Story::ActionReader writer;
    writer.WriteString("");
    writer.WriteString("ends in *");
    // Floats are written with six decimals, so 0.0000001 becomes 0.000000 and comes back as
    // exactly 0.
    writer.WriteFloat(0.0000001f);
    writer.WriteFloat(1.5f);
    writer.WriteInt(-1);
    writer.WriteBool(true);
    writer.WriteBool(false);
    writer.WriteInt(5);
    // The empty string is written as a lone "*". Without that mark it would be an empty piece,
    // which the reader skips, and each later value would be read one place too early.
    EXPECT_STREQ("*;ends in **;0.000000;1.500000;-1;true;false;5;", writer.GetText().Get());

    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    // Tokens carry no type, apart from the mark on texts, so the reads must follow the order of
    // the writes.
    EXPECT_STREQ("", reader.ReadString().Get());
    EXPECT_STREQ("ends in *", reader.ReadString().Get()) << "only the last character is removed";
    EXPECT_EQ(0.0f, reader.ReadFloat());
    EXPECT_EQ(1.5f, reader.ReadFloat());
    EXPECT_EQ(-1, reader.ReadInt());
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_FALSE(reader.ReadBool());
    EXPECT_EQ(5, reader.ReadInt());
    EXPECT_FALSE(reader.HasFailed());
}

TEST(StoryActionReaderTest, BoolsAreTheSixWordsInAnyCaseAndNumbersTheirLeadingDigits)
{
    Story::ActionReader reader;
    // The first six tokens are for ReadBool, the next two for ReadInt and the last two for
    // ReadFloat.
    reader.SetText("YES;On;off;No;TRUE;fAlSe;12abc;x;2.5e1;-3.9z;");
    const bool bools[] = {true, true, false, false, true, false};
    for (bool expected : bools)
    {
        EXPECT_EQ(expected, reader.ReadBool());
    }
    EXPECT_EQ(12, reader.ReadInt());
    // A token without digits reads as 0 and is no failure, unlike an unknown word for a bool.
    // "12abc" gives 12 in the same way: reading stops at the first character that does not fit.
    EXPECT_EQ(0, reader.ReadInt());
    EXPECT_EQ(25.0f, reader.ReadFloat());
    EXPECT_FLOAT_EQ(-3.9f, reader.ReadFloat());
    EXPECT_FALSE(reader.HasFailed());
}

TEST(StoryActionReaderTest, EmptyPiecesAreNoTokensAndReadingPastTheLastFails)
{
    Story::ActionReader reader;
    // Five separators, but "a*" is the only token and has index 0.
    reader.SetText(";;a*;;");
    EXPECT_STREQ("a", reader.ReadString().Get());
    EXPECT_FALSE(reader.HasFailed());
    // The value returned past the end is a plain 0, so a caller can tell it from a saved 0 only by
    // asking HasFailed.
    EXPECT_EQ(0, reader.ReadInt());
    EXPECT_TRUE(reader.HasFailed());
    EXPECT_STREQ("action reader: no tokens left", reader.GetFailure().Get());
    // The index is the place where a token was expected: 1, just behind the only one.
    EXPECT_EQ(1, reader.GetFailedTokenIndex());

    reader.SetText("");
    EXPECT_FALSE(reader.HasFailed()) << "a new text starts afresh";
    EXPECT_STREQ("", reader.ReadClassName().Get());
    EXPECT_STREQ("action reader: no tokens left", reader.GetFailure().Get());
    // The reader has failed already, so this gives null without looking at the text.
    EXPECT_EQ(nullptr, reader.ReadAction());
}

TEST(StoryActionReaderTest, ARecordRefusedByItsReaderFailsAtTheTokenReadLastAndTheFirstFailureSticks)
{
    Story::ActionReader reader;
    reader.SetText("3;false;x*;");
    EXPECT_EQ(3, reader.ReadInt());
    EXPECT_FALSE(reader.ReadBool());
    // Refuse lets the code that reads a record reject values that are well formed but make no
    // sense. The blame goes to the token read last: "3" is 0, "false" is 1, and "x*" has not been
    // read yet.
    reader.Refuse("no such record");
    EXPECT_TRUE(reader.HasFailed());
    EXPECT_STREQ("no such record", reader.GetFailure().Get());
    EXPECT_EQ(1, reader.GetFailedTokenIndex());
    EXPECT_STREQ("false", reader.GetFailedToken().Get());
    // The first message is kept because later ones are often just its consequences.
    reader.Refuse("a later complaint");
    EXPECT_STREQ("no such record", reader.GetFailure().Get());
    EXPECT_STREQ("", reader.ReadString().Get()) << "nothing is read after a failure";
}

// A text holding ";" would come back as two tokens and shift every token after it.
TEST(StoryActionReaderTest, TextsHoldingTheSeparatorAreEscapedAndReadBackWhole)
{
    const char* texts[] = {"a;b", ";", "100%;", "%3B;", "50%", "x%", ""};
    Story::ActionReader writer;
    for (const char* text : texts)
    {
        writer.WriteString(text);
    }
    writer.WriteInt(7);
    // A text that holds ";" is escaped and ends in "%" instead of "*", which tells the reader to
    // undo the escapes. "100%;" becomes 100%25%3B and the closing "%". The percent sign is escaped
    // too, or the literal "%3B" in the fourth text would come back as ";". "50%" has no separator,
    // so it is written as it is, with the usual "*".
    EXPECT_STREQ("a%3Bb%;%3B%;100%25%3B%;%253B%3B%;50%*;x%*;*;7;", writer.GetText().Get());
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    for (const char* text : texts)
    {
        EXPECT_STREQ(text, reader.ReadString().Get());
    }
    // The number behind the texts would be read wrongly if one of them had split into two tokens.
    EXPECT_EQ(7, reader.ReadInt());
    EXPECT_FALSE(reader.HasFailed());
}

// A record reads a field older saves lack when the token in its place is a text.
TEST(StoryActionReaderTest, TheNextTokenIsATextOnlyWhenWrittenAsOneAndNothingHasFailed)
{
    Story::ActionReader writer;
    writer.WriteString("plain");
    writer.WriteString("semi;colon");
    writer.WriteString("");
    writer.WriteBool(true);
    writer.WriteInt(4);
    Ptr<PrintAction> print = PrintAction::Create();
    // A class name is written bare, without the mark of a text, so it can be told from one.
    writer.WriteClassName(print.get_unsafe());
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    // The three texts end in three ways: "plain*" with the usual mark, the escaped one with "%",
    // and the empty one as nothing but the mark.
    for (int i = 0; i < 3; i++)
    {
        EXPECT_TRUE(reader.NextIsString()) << i;
        // NextIsString does not move on, so the token has to be read before the next one can be
        // asked about.
        reader.ReadString();
    }
    EXPECT_FALSE(reader.NextIsString()) << "a bool";
    reader.ReadBool();
    EXPECT_FALSE(reader.NextIsString()) << "an integer";
    reader.ReadInt();
    EXPECT_FALSE(reader.NextIsString()) << "a class name";
    reader.ReadClassName();
    EXPECT_FALSE(reader.NextIsString()) << "no token left";
    EXPECT_FALSE(reader.HasFailed()) << "asking reads nothing";

    reader.SetText("x*;");
    reader.Refuse("damaged");
    // The token "x*" is still there and is a text; the answer is false because of the failure
    // alone.
    EXPECT_FALSE(reader.NextIsString()) << "nothing is read after a failure";
}

// Read on an existing object expects text of exactly its class, and a mismatch is a programming
// error that stops the program. ReadAction and ReadCondition choose the class from the text
// instead and report what is wrong with it.
TEST(StoryActionReaderDeathTest, AnotherClassesReadStopsAtTheClassName)
{
    Ptr<Actions::Action> action = Actions::Action::CreateActionFromString("TestPrint id=Intro1");
    Story::ActionReader writer;
    action->Write(writer);
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Actions::Action> other = Actions::Action::CreateActionFromString("TestArgs a=1");
    EXPECT_ENGINE_DEATH(other->Read(reader),
                        testenv::AssertionRegex("className == this->GetRtti()->GetName()", "story/actionreader.cc"));
    Ptr<Conditions::Condition> condition = Conditions::Condition::Create();
    // Not is a condition as well, but the names must be equal; a related class is not enough.
    reader.SetText("Conditions::Not;none*;false;");
    EXPECT_ENGINE_DEATH(condition->Read(reader),
                        testenv::AssertionRegex("className == this->GetRtti()->GetName()", "story/actionreader.cc"));
}

//------------------------------------------------------------------------------
//  On entities of a small world
//------------------------------------------------------------------------------
class StoryActionReaderWorldTest : public entityworld::EntityWorldTest
{
protected:
    void SetUp() override
    {
        // The base class makes the kernel server and the entity manager that the next lines use,
        // so it has to go first.
        entityworld::EntityWorldTest::SetUp();
        // From here on the engine's messages are collected in the member below, where a test can
        // search them.
        this->ks->SetLogHandler(&this->log);
        this->LoadLevel("cottage");
        this->oilCan = this->entityManager->GetEntityByName("Oil Can", false);
        this->letter = this->entityManager->GetEntityByName("Letter", false);
    }

    // The GUID as it stands in saved text, without the "*" that follows it there.
    std::string Guid(Game::Entity* entity) const { return entity->GetGuid(Attr::Guid).AsString().Get(); }

    testenv::CapturingLog log;
    Ptr<Game::Entity> oilCan;
    Ptr<Game::Entity> letter;
};

TEST_F(StoryActionReaderWorldTest, AConditionTreeReadsBackWithItsClassesEntitiesAndAnswers)
{
    Ptr<Conditions::And> all = Conditions::And::Create();
    // The text adds no condition here, as conditions are added by hand below: the saved count is
    // 3, not 4.
    all->SetConditionCmd("TestAnswer tag=unused");
    Ptr<AnswerCondition> first = AnswerCondition::Make(false, "first");
    Ptr<Conditions::Or> any = Conditions::Or::Create();
    Ptr<AnswerCondition> inOr = AnswerCondition::Make(true, "in or");
    any->AddCondition(inOr);
    // This condition has an entity of its own and keeps it. The others are given none and are
    // saved with the oil can, which is set on the root.
    inOr->SetEntity(this->letter);
    Ptr<Conditions::Not> negation = Conditions::Not::Create();
    negation->SetCondition(Conditions::Condition::Create());
    negation->GetCondition()->SetResult(true);
    all->AddCondition(first);
    all->AddCondition(any);
    all->AddCondition(negation);
    all->SetEntity(this->oilCan);

    Story::ActionReader writer;
    all->Write(writer);
    const std::string oil = this->Guid(this->oilCan);
    const std::string letterGuid = this->Guid(this->letter);
    // Each record starts with class, entity and result. And and Or go on with the number of their
    // conditions and then the conditions themselves, in order; Not holds exactly one and writes no
    // number. TestAnswer adds its answer and tag, so "false;true;in or*" is a result not yet
    // evaluated, the answer true and the tag.
    EXPECT_EQ("Conditions::And;" + oil + "*;false;3;" +                      //
                  "Conditions::TestAnswer;" + oil + "*;false;false;first*;" +  //
                  "Conditions::Or;" + oil + "*;false;1;" +                   //
                  "Conditions::TestAnswer;" + letterGuid + "*;false;true;in or*;" +
                  "Conditions::Not;" + oil + "*;false;" + "Conditions::Condition;" + oil + "*;true;",
              writer.GetText().Get());

    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Conditions::Condition> read = reader.ReadCondition();
    ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
    ASSERT_TRUE(read->IsInstanceOf(Conditions::And::RTTI));
    // The cast checks nothing at run time; the class test above is what it rests on.
    Conditions::And* readAll = static_cast<Conditions::And*>(read.get());
    EXPECT_FALSE(readAll->GetConditionCmd().IsValid()) << "the text is not saved";
    EXPECT_EQ(this->oilCan.get(), readAll->GetEntity());
    // Stops here if the number is wrong, as the lines below index the array.
    ASSERT_EQ(3, readAll->GetConditions().Size());
    AnswerCondition* readFirst = static_cast<AnswerCondition*>(readAll->GetConditions()[0].get());
    EXPECT_STREQ("first", readFirst->tag.Get());
    EXPECT_FALSE(readFirst->answer);
    Conditions::Or* readAny = static_cast<Conditions::Or*>(readAll->GetConditions()[1].get());
    ASSERT_TRUE(readAny->IsInstanceOf(Conditions::Or::RTTI));
    ASSERT_EQ(1, readAny->GetConditions().Size());
    EXPECT_EQ(this->letter.get(), readAny->GetConditions()[0]->GetEntity());
    Conditions::Not* readNot = static_cast<Conditions::Not*>(readAll->GetConditions()[2].get());
    ASSERT_TRUE(readNot->IsInstanceOf(Conditions::Not::RTTI));
    EXPECT_TRUE(readNot->GetCondition()->IsInstanceOf(Conditions::Condition::RTTI));
    EXPECT_TRUE(readNot->GetCondition()->GetResult());
}

// The composite's text is not saved: one saved before it was ever asked used to lose its
// conditions and stop the program when asked after loading.
TEST_F(StoryActionReaderWorldTest, ACompositeSavedBeforeItWasAskedKeepsItsConditions)
{
    Ptr<Conditions::Or> any = Conditions::Or::Create();
    // Two conditions separated by ";". Neither composite has been evaluated yet, so writing has to
    // make the conditions from the text first, or it would save a count of 0.
    any->SetConditionCmd("TestAnswer answer=no;TestAnswer");
    Ptr<Conditions::Not> negation = Conditions::Not::Create();
    negation->SetConditionCmd("TestAnswer answer=no");
    Story::ActionReader writer;
    // Both go into one writer and are read back one after the other, so each read must end exactly
    // where the next record begins.
    any->Write(writer);
    negation->Write(writer);
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Conditions::Condition> readAny = reader.ReadCondition();
    Ptr<Conditions::Condition> readNot = reader.ReadCondition();
    ASSERT_TRUE(readAny.isvalid() && readNot.isvalid()) << reader.GetFailure().Get();
    EXPECT_EQ(2, static_cast<Conditions::Or*>(readAny.get())->GetConditions().Size());
    // The first condition says no, so the Or is true only if the second one, which says yes by
    // default, was saved as well.
    EXPECT_TRUE(readAny->Evaluate());
    EXPECT_TRUE(readNot->Evaluate());
}

TEST_F(StoryActionReaderWorldTest, AnEntityOnlyInTheDatabaseIsMadeWhenItsGuidIsRead)
{
    Story::ActionReader reader;
    reader.SetText("9e3d802c-307f-4c61-bd0e-9f807b6c5d02*;");
    // Checked before the read, so that the entity found below must have been made by reading its
    // GUID.
    EXPECT_FALSE(this->entityManager->ExistsLiveEntityByName("Rusty Key"));
    Ptr<Game::Entity> key = reader.ReadEntity();
    ASSERT_TRUE(key.isvalid()) << reader.GetFailure().Get();
    EXPECT_EQ(zString("Rusty Key"), key->GetString(Attr::Name));
}

// Saved games are files on disk: whatever is wrong with a text, the reader reports it, the
// caller drops what it was reading, and nothing stops.
TEST_F(StoryActionReaderWorldTest, DamagedTextIsReportedNeverFatal)
{
    const std::string oil = this->Guid(this->oilCan);
    // A row gives the damaged text, which of the two readers takes it, the message expected and
    // the token that is blamed. The token is empty where the text simply ran out. In the last row
    // the first sub-condition is sound and the second is not, which must refuse the whole And
    // instead of returning it with one condition.
    const struct
    {
        const char* label;
        std::string text;
        bool asCondition;
        const char* failure;
        const char* token;
    } rows[] = {
        {"no tokens", "", false, "action reader: no tokens left", ""},
        {"cut short", "Actions::TestPrint;none*;0.000000;Intro1*;", false, "action reader: no tokens left", ""},
        {"an unknown class", "Actions::Gone;none*;0.000000;", false, "action reader: unknown class", "Actions::Gone"},
        {"a condition read as action", "Conditions::TestAsked;none*;true;", false, "action reader: wrong action type",
         "Conditions::TestAsked"},
        {"an action read as condition", "Actions::Action;none*;0.000000;", true,
         "action reader: wrong condition type", "Actions::Action"},
        {"no story object", "Actions::TestNoStoryObject;none*;", false, "action reader: wrong action type",
         "Actions::TestNoStoryObject"},
        {"a class the factory does not create", "Foundation::RefCounted;", true, "action reader: unknown class",
         "Foundation::RefCounted"},
        {"a bad bool", "Conditions::TestAsked;none*;maybe;", true, "Invalid string value for bool!", "maybe"},
        {"an entity that is no GUID", "Actions::Action;door*;0.000000;", false,
         "action reader: entity token is no GUID", "door*"},
        {"an unknown GUID", "Actions::Action;00000000-0000-0000-0000-0000000000aa*;0.000000;", false,
         "action reader: no entity has the GUID", "00000000-0000-0000-0000-0000000000aa*"},
        {"a bad sub-condition", "Conditions::And;" + oil + "*;false;2;Conditions::TestAsked;none*;false;Oops;", true,
         "action reader: unknown class", "Oops"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.label);
        // Each row needs its own reader or a new text, since a failure sticks.
        Story::ActionReader reader;
        reader.SetText(row.text.c_str());
        const bool read = row.asCondition ? reader.ReadCondition().isvalid() : reader.ReadAction().isvalid();
        // Null and the failure flag are checked separately, because callers may rely on either
        // one.
        EXPECT_FALSE(read);
        EXPECT_TRUE(reader.HasFailed());
        EXPECT_STREQ(row.failure, reader.GetFailure().Get());
        EXPECT_STREQ(row.token, reader.GetFailedToken().Get());
    }
}

// A save cut short anywhere, even inside a token, reads as a failure or as the whole tree
// (cut after its last token), and never stops the program.
TEST_F(StoryActionReaderWorldTest, EveryTruncationOfASavedTreeFailsOrReadsWhole)
{
    Ptr<Conditions::Or> any = Conditions::Or::Create();
    // The tree mixes a quoted value with a blank, a condition nested in a Not and a plain last
    // one, so the cuts fall into different kinds of tokens and on different levels.
    any->SetConditionCmd("TestAnswer tag=\"a b\";Not condition=TestAsked;TestAsked");
    any->SetEntity(this->oilCan);
    any->AssertValid();
    Story::ActionReader writer;
    any->Write(writer);
    const std::string text = writer.GetText().Get();
    // Runs from the empty text up to and including the full length, hence "<=". The full text and
    // the one that lacks just its last ";" still hold every token; one character less cuts the
    // final bool to a word that is not known.
    for (size_t length = 0; length <= text.size(); length++)
    {
        SCOPED_TRACE(length);
        Story::ActionReader reader;
        reader.SetText(text.substr(0, length).c_str());
        Ptr<Conditions::Condition> read = reader.ReadCondition();
        // The pointer and the flag must agree at each cut: a tree without a failure, or a failure
        // without a tree.
        EXPECT_EQ(read.isvalid(), !reader.HasFailed());
        if (read.isvalid())
        {
            Story::ActionReader again;
            read->Write(again);
            // Writing the tree again shows that nothing was lost. A shortened tree that passed as
            // complete would give a different text.
            EXPECT_EQ(text, again.GetText().Get());
        }
    }
}

// How a saver's load goes: each entity's attribute holds a count and the actions; the one
// that is damaged is dropped with a line naming entity, attribute and token, the others load.
TEST_F(StoryActionReaderWorldTest, TheCallerDropsADamagedTextAndTheRestLoads)
{
    // The first and third texts are sound. The second holds a good action followed by one whose
    // entity is no GUID. The null entity belongs to a sound text, so it is not passed to
    // LogDropped.
    const std::vector<std::pair<Game::Entity*, std::string>> saved = {
        {this->oilCan.get(), "1;Actions::TestPrint;none*;0.000000;Intro1*;*;"},
        {this->letter.get(), "2;Actions::TestPrint;none*;0.000000;Intro2*;*;Actions::Action;nonsense*;0.000000;"},
        {nullptr, "1;Actions::TestPrint;none*;0.000000;Intro3*;Thoughts*;"},
    };
    std::vector<std::string> loaded;
    for (const auto& [entity, text] : saved)
    {
        Story::ActionReader reader;
        reader.SetText(text.c_str());
        // A damaged number at the start is read as 0, in which case the loop below does not run.
        const int count = reader.ReadInt();
        zArray<Ptr<Actions::Action>> actions;
        for (int i = 0; i < count; i++)
        {
            // Once the reader has failed this appends null, so the array must not be used before
            // HasFailed has been asked.
            actions.Append(reader.ReadAction());
        }
        // Asked once, behind the loop, since a failure sticks. It drops the whole text of this
        // entity: Intro2 was read without trouble and still is not loaded.
        if (reader.HasFailed())
        {
            reader.LogDropped(entity, "CurrAction");
            continue;
        }
        for (int i = 0; i < actions.Size(); i++)
        {
            // The cast holds for the texts that get this far, as they contain TestPrint actions
            // only.
            loaded.push_back(static_cast<PrintAction*>(actions[i].get())->id.Get());
        }
    }
    EXPECT_EQ((std::vector<std::string>{"Intro1", "Intro3"}), loaded);
    // Token 7 counts from 0 over the letter's text: the number 2 is token 0, the first action
    // takes 1 to 5, the second action's class name is 6 and its entity is 7.
    EXPECT_TRUE(this->log.Contains("action reader: dropped the saved objects of entity 'Letter' (" +
                                   this->Guid(this->letter) + ") in attribute 'CurrAction': action reader: entity "
                                                              "token is no GUID at token 7 'nonsense*'"))
        << this->log.text;
}
}
