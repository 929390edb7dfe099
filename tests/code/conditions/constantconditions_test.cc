// The constant conditions: True and False whatever their entity, ModifiedOutside's required
// description.
#include <gtest/gtest.h>

#include <string>

#include "conditions/false.h"
#include "conditions/quest/modifiedoutside.h"
#include "conditions/true.h"
#include "gameworld.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
class ConstantConditionsTest : public gametest::GameWorldTest
{
};

// Each row is asked twice, without an entity and with Mara, and must give the same answer, so the
// result rests on the condition's name alone. The description is then looked for in the written
// text.
TEST_F(ConstantConditionsTest, EachAnswersItsConstantWithOrWithoutEntityAndSavesNoDescription)
{
    const struct
    {
        const char* text;
        bool answer;
    } rows[] = {
        {"True", true},
        {"True description=\"the gate is open\"", true},
        {"False description=later", false},
        {"ModifiedOutside description=\"set by the safe\"", false},
    };
    Ptr<Game::Entity> mara = this->Named("Mara");
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        Ptr<Conditions::Condition> c = Conditions::Condition::CreateConditionFromString(row.text);
        EXPECT_EQ(row.answer, c->Evaluate());
        EXPECT_EQ(row.answer, c->Evaluate(mara));
        c->AssertValid();
        Story::ActionReader writer;
        c->Write(writer);
        // Two of the True and False rows and the ModifiedOutside row carry a description, quoted
        // or bare; it is accepted on reading but dropped on writing, so a saved condition doesn't
        // bring it back.
        EXPECT_EQ(std::string::npos, std::string(writer.GetText().Get()).find("description"));
        EXPECT_EQ(3, zString(writer.GetText()).Tokenize(";").Size()) << "the plain condition part only";
    }
}

TEST_F(ConstantConditionsTest, ModifiedOutsideNeedsADescription)
{
    // A missing description already stops the program while the condition is being made, whereas
    // an empty one passes creation and is caught only by AssertValid.
    EXPECT_ENGINE_DEATH(Conditions::Condition::CreateConditionFromString("ModifiedOutside"),
                        "CmdLine: arg 'description' not found in line 'ModifiedOutside'!");
    Ptr<Conditions::Condition> empty =
        Conditions::Condition::CreateConditionFromString("ModifiedOutside description=\"\"");
    // The expected text is a regular expression, hence the escaped brackets.
    EXPECT_ENGINE_DEATH(empty->AssertValid(), "this->description.IsValid\\(\\)");
}
}
