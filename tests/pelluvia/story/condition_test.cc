// Story conditions and condition trees on entities of a small world.
#include "story/condition.h"

#include <gtest/gtest.h>

#include "pelluvia/managers/entityworld.h"
#include "story/actionreader.h"
#include "story/and.h"
#include "story/not.h"
#include "story/or.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using storytest::AnswerCondition;
using Strings = std::vector<std::string>;

class StoryConditionTest : public entityworld::EntityWorldTest
{
protected:
    Strings heard;
};

TEST_F(StoryConditionTest, AConditionIsAnsweredByTheEntitysProperty)
{
    Ptr<Game::Entity> yes = this->AttachNew({storytest::AnsweringProperty::Make(&this->heard, true)});
    Ptr<Conditions::Condition> asked = Conditions::Condition::CreateConditionFromString("TestAsked");
    EXPECT_TRUE(asked->Evaluate(yes));
    EXPECT_EQ((Strings{"Conditions::TestAsked"}), this->heard);
    EXPECT_EQ(yes.get(), asked->GetEntity());
}

TEST_F(StoryConditionTest, AnUnansweredConditionGivesFalseThenItsLastAnswer)
{
    Ptr<Game::Entity> silent = this->AttachNew();
    Ptr<Game::Entity> yes = this->AttachNew({storytest::AnsweringProperty::Make(&this->heard, true)});
    Ptr<Conditions::Condition> asked = Conditions::Condition::CreateConditionFromString("TestAsked");
    EXPECT_FALSE(asked->Evaluate(silent)) << "a new condition nobody answers";
    EXPECT_TRUE(asked->Evaluate(yes));
    EXPECT_TRUE(asked->Evaluate(silent)) << "the answer stored last stays";
}

TEST_F(StoryConditionTest, AConditionIsAMessageWhoseTypeRecordIsNone)
{
    Ptr<Conditions::Condition> condition = Conditions::Condition::Create();
    EXPECT_FALSE(condition->IsA(Message::Msg::RTTI));
    EXPECT_EQ(&Foundation::RefCounted::RTTI, Conditions::Condition::RTTI.GetParent());
    EXPECT_EQ(&Conditions::Condition::Id, condition->GetId());
    EXPECT_EQ(&Conditions::Condition::RTTI, Conditions::And::RTTI.GetParent());
    EXPECT_EQ(&Conditions::Condition::RTTI, Conditions::Or::RTTI.GetParent());
    EXPECT_EQ(&Conditions::Condition::RTTI, Conditions::Not::RTTI.GetParent());
    for (const char* name : {"Conditions::Condition", "Conditions::And", "Conditions::Or", "Conditions::Not"})
    {
        EXPECT_TRUE(Foundation::Factory::Instance()->ClassExists(name)) << name;
    }
}

//------------------------------------------------------------------------------
//  Trees of counting conditions
//------------------------------------------------------------------------------
TEST_F(StoryConditionTest, AndStopsAtTheFirstFalseOrAtTheFirstTrue)
{
    const struct
    {
        bool isAnd;
        bool first;
        bool second;
        bool answer;
        int secondEvaluations;
    } rows[] = {
        {true, false, true, false, 0}, {true, true, false, false, 1}, {true, true, true, true, 1},
        {false, true, false, true, 0}, {false, false, true, true, 1}, {false, false, false, false, 1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.isAnd ? "And " : "Or ") + (row.first ? "true " : "false ") +
                     (row.second ? "true" : "false"));
        Ptr<AnswerCondition> first = AnswerCondition::Make(row.first, "first");
        Ptr<AnswerCondition> second = AnswerCondition::Make(row.second, "second");
        zArray<Ptr<Conditions::Condition>> both;
        both.Append(first.get());
        both.Append(second.get());
        Ptr<Conditions::Condition> tree;
        if (row.isAnd)
        {
            Ptr<Conditions::And> composite = Conditions::And::Create();
            composite->SetConditions(both);
            tree = composite.get();
        }
        else
        {
            Ptr<Conditions::Or> composite = Conditions::Or::Create();
            composite->SetConditions(both);
            tree = composite.get();
        }
        EXPECT_EQ(row.answer, tree->Evaluate());
        EXPECT_EQ(1, first->evaluations);
        EXPECT_EQ(row.secondEvaluations, second->evaluations);
        EXPECT_FALSE(tree->GetResult()) << "a composite stores no answer";
    }
}

TEST_F(StoryConditionTest, NotAnswersTheOpposite)
{
    Ptr<Conditions::Not> negation = Conditions::Not::Create();
    Ptr<AnswerCondition> inner = AnswerCondition::Make(true, "inner");
    negation->SetCondition(inner);
    EXPECT_FALSE(negation->Evaluate());
    inner->answer = false;
    EXPECT_TRUE(negation->Evaluate());
    EXPECT_EQ(2, inner->evaluations);
}

TEST_F(StoryConditionTest, AnAndWithTwoInvalidConditionsReportsBoth)
{
    Ptr<Conditions::And> composite = Conditions::And::Create();
    Ptr<AnswerCondition> first = AnswerCondition::Make(true, "first");
    Ptr<AnswerCondition> good = AnswerCondition::Make(true, "good");
    Ptr<AnswerCondition> second = AnswerCondition::Make(true, "second");
    first->valid = false;
    second->valid = false;
    composite->AddCondition(first);
    composite->AddCondition(good);
    composite->AddCondition(second);
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    EXPECT_FALSE(composite->Validate(log));
    std::string lines;
    for (int i = 0; i < log->GetLines().Size(); i++)
    {
        lines += std::string(log->GetLines()[i].Get()) + "\n";
    }
    EXPECT_NE(std::string::npos, lines.find("first is invalid")) << lines;
    EXPECT_NE(std::string::npos, lines.find("second is invalid")) << lines;
    EXPECT_EQ(std::string::npos, lines.find("good")) << lines;
}

TEST_F(StoryConditionTest, AnAndHandsItsEntityDownAtOnceAnOrOnlyWhenUsed)
{
    Ptr<Game::Entity> entity = this->AttachNew();
    Ptr<AnswerCondition> underAnd = AnswerCondition::Make(true, "and");
    Ptr<AnswerCondition> underOr = AnswerCondition::Make(true, "or");
    Ptr<Conditions::And> all = Conditions::And::Create();
    Ptr<Conditions::Or> any = Conditions::Or::Create();
    all->AddCondition(underAnd);
    any->AddCondition(underOr);

    all->SetEntity(entity);
    any->SetEntity(entity);
    EXPECT_EQ(entity.get(), underAnd->GetEntity());
    EXPECT_EQ(nullptr, underOr->GetEntity());

    EXPECT_TRUE(any->Evaluate());
    EXPECT_EQ((std::vector<Game::Entity*>{entity.get()}), underOr->entitiesSeen);
}

TEST_F(StoryConditionTest, AnOrValidatedHandsItsEntityDown)
{
    Ptr<Game::Entity> entity = this->AttachNew();
    Ptr<AnswerCondition> inner = AnswerCondition::Make(true, "inner");
    Ptr<Conditions::Or> any = Conditions::Or::Create();
    any->AddCondition(inner);
    any->SetEntity(entity);
    EXPECT_TRUE(any->Validate(Util::InfoLog::Create()));
    EXPECT_EQ(entity.get(), inner->GetEntity());
}

TEST_F(StoryConditionTest, EvaluatingWithAnEntityGivesItToTheWholeTree)
{
    Ptr<Game::Entity> entity = this->AttachNew();
    Ptr<Conditions::Not> negation = Conditions::Not::Create();
    Ptr<AnswerCondition> inner = AnswerCondition::Make(false, "inner");
    negation->SetCondition(inner);
    EXPECT_TRUE(negation->Evaluate(entity));
    EXPECT_EQ((std::vector<Game::Entity*>{entity.get()}), inner->entitiesSeen);
}

//------------------------------------------------------------------------------
//  Composites from text
//------------------------------------------------------------------------------
TEST_F(StoryConditionTest, AnEmptyCompositeWithATextMakesItsConditionsWhenFirstAsked)
{
    Ptr<Conditions::And> all = Conditions::And::Create();
    all->SetConditionCmd("TestAnswer tag=a;TestAnswer answer=no tag=b");
    EXPECT_EQ(0, all->GetConditions().Size());
    EXPECT_FALSE(all->Evaluate());
    ASSERT_EQ(2, all->GetConditions().Size());
    EXPECT_STREQ("b", static_cast<AnswerCondition*>(all->GetConditions()[1].get())->tag.Get());

    Ptr<Conditions::Not> negation = Conditions::Not::Create();
    negation->SetCmd("TestAnswer answer=no");
    EXPECT_TRUE(negation->Evaluate());
    EXPECT_NE(nullptr, negation->GetCondition());
}

TEST_F(StoryConditionTest, CompositesWrittenAsCommandTextsNameTheirConditionsInOneArgument)
{
    Ptr<Game::Entity> entity = this->AttachNew();
    Ptr<Conditions::Condition> all =
        Conditions::Condition::CreateConditionFromString("And conditions=\"TestAnswer tag=a;TestAnswer tag=b\"");
    ASSERT_TRUE(all->IsInstanceOf(Conditions::And::RTTI));
    const zArray<Ptr<Conditions::Condition>>& subs = static_cast<Conditions::And*>(all.get())->GetConditions();
    ASSERT_EQ(2, subs.Size());
    EXPECT_TRUE(subs[0]->IsInstanceOf(AnswerCondition::RTTI)) << "the composite does not make itself again";
    EXPECT_STREQ("TestAnswer tag=a;TestAnswer tag=b", static_cast<Conditions::And*>(all.get())->GetConditionCmd().Get());
    EXPECT_TRUE(all->Evaluate(entity));

    Ptr<Conditions::Condition> any = Conditions::Condition::CreateConditionFromString("Or conditions=TestAsked");
    EXPECT_TRUE(static_cast<Conditions::Or*>(any.get())->GetConditions()[0]->IsInstanceOf(storytest::AskedCondition::RTTI));

    Ptr<Conditions::Condition> negation =
        Conditions::Condition::CreateConditionFromString("Not condition=\"TestAnswer answer=no\"");
    EXPECT_TRUE(negation->Evaluate(entity));
}

TEST(StoryConditionDeathTest, AnEmptyCompositeWithoutTextHasNoAnswer)
{
    Ptr<Conditions::And> all = Conditions::And::Create();
    Ptr<Conditions::Or> any = Conditions::Or::Create();
    Ptr<Conditions::Not> negation = Conditions::Not::Create();
    const std::string expected = testenv::EscapeRegex("expression: this->conditionCmd.IsValid()");
    EXPECT_ENGINE_DEATH(all->Evaluate(), expected);
    EXPECT_ENGINE_DEATH(any->Evaluate(), expected);
    EXPECT_ENGINE_DEATH(negation->Evaluate(), expected);
    EXPECT_ENGINE_DEATH(all->Validate(Util::InfoLog::Create()), expected);
    EXPECT_ENGINE_DEATH(any->AssertValid(), expected);
}

TEST(StoryConditionDeathTest, MisuseOfTheCompositesIsAnAssertion)
{
    Ptr<Conditions::And> all = Conditions::And::Create();
    EXPECT_ENGINE_DEATH(all->SetConditions(zArray<Ptr<Conditions::Condition>>()),
                        testenv::EscapeRegex("expression: conditions.Size()"));
    EXPECT_ENGINE_DEATH(all->AddCondition(nullptr), testenv::EscapeRegex("expression: condition"));
    EXPECT_ENGINE_DEATH(all->SetConditionCmd(""), testenv::EscapeRegex("expression: Cmd.IsValid()"));
    EXPECT_ENGINE_DEATH(all->SetEntity(nullptr), testenv::EscapeRegex("expression: gameEntity"));
    EXPECT_ENGINE_DEATH(Conditions::Not::Create()->SetCondition(nullptr), testenv::EscapeRegex("expression: condition"));
    EXPECT_ENGINE_DEATH(Conditions::Condition::CreateConditionFromString("And conditions=\"\""),
                        testenv::EscapeRegex("expression: conditions.Size()"));
}

TEST(StoryConditionDeathTest, AskingWithoutEntityIsANullAccess)
{
    Ptr<Conditions::Condition> condition = Conditions::Condition::Create();
    EXPECT_ENGINE_DEATH(condition->Evaluate(), testenv::EscapeRegex("NULL pointer access in Ptr::operator->()!"));
}
}
