/*
 * Checks how a filter set turns a sequence of calls into an expression. The fixture installs the
 * fake back end's factory before each test, so the filters made here write their tokens back as
 * text that can be compared. Malformed blocks are expected to stop the program in EndBlock, and
 * the dirty flag is followed through each kind of change. The last test uses no fixture, because
 * it is about the base class alone.
 */
#include "db2/filterset.h"

#include <functional>

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "fakebackendtest.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace Db2Test;

namespace
{
class FilterSetTest : public FakeBackendTest
{
protected:
    // Relies on SetUp having made the fake factory the singleton.
    Ptr<Db2::FilterSet> MakeFilter() { return Db2::Factory::Instance()->CreateFilterSet(); }
};

TEST_F(FilterSetTest, CallsInReadingOrderBuildTheExpression)
{
    Ptr<Db2::FilterSet> filter = this->MakeFilter();
    EXPECT_TRUE(filter->IsEmpty());
    filter->AddEqualCheck(Attr::Attribute(Attr::Name, "Tobin"));
    filter->And();
    filter->Not();
    filter->BeginBlock();
    filter->AddEqualCheck(Attr::Attribute(Attr::Level_, "cottage"));
    filter->Or();
    filter->AddEqualCheck(Attr::Attribute(Attr::AnimIndex, 2));
    filter->EndBlock();
    EXPECT_FALSE(filter->IsEmpty());
    // Values stay out of the text: each comparison writes a "?" and keeps its value aside, so the
    // three marks here stand for Tobin, cottage and 2, in that order.
    EXPECT_STREQ("Name==? AND NOT ( _Level==? OR AnimIndex==? )", filter->AsSqlWhere().Get());
    // the compared values, in the order the comparisons were added
    ASSERT_EQ(3, filter->GetValues().Size());
    EXPECT_STREQ("Tobin", filter->GetValues()[0].GetString().Get());
    EXPECT_STREQ("cottage", filter->GetValues()[1].GetString().Get());
    EXPECT_EQ(2, filter->GetValues()[2].GetInt());
    // after a closed block, tokens go to the block's parent again
    filter->And();
    filter->AddEqualCheck(Attr::Attribute(Attr::Collide, true));
    EXPECT_STREQ("Name==? AND NOT ( _Level==? OR AnimIndex==? ) AND Collide==?", filter->AsSqlWhere().Get());
}

// Not may open a block because its operand follows it; And and Or in that place are rejected by
// the table in the next test.
TEST_F(FilterSetTest, ABlockStartingWithNotIsAccepted)
{
    Ptr<Db2::FilterSet> filter = this->MakeFilter();
    filter->BeginBlock();
    filter->Not();
    filter->AddEqualCheck(Attr::Attribute(Attr::Name, "Mara"));
    filter->EndBlock();
    EXPECT_STREQ("( NOT Name==? )", filter->AsSqlWhere().Get());
}

TEST_F(FilterSetTest, EndBlockRejectsMalformedBlocks)
{
    // Declared outside the table because the lambdas capture it by reference and run later, in the
    // loop.
    const Attr::Attribute name(Attr::Name, "Tobin");
    struct Row
    {
        const char* what;
        std::function<void(Db2::FilterSet*)> build;   // leaves the block to close as the current token
        std::string assertion;
    };
    // Each row breaks a single rule. "Ending in Not" puts And before Not so that the block is
    // otherwise well formed, and the empty block is caught by a check on elements and size instead
    // of one on token types.
    const Row rows[] = {
        {"ending in And", [&](Db2::FilterSet* f) { f->BeginBlock(); f->AddEqualCheck(name); f->And(); },
         "this->curToken->Back().Value().GetType() != Token::And"},
        {"ending in Or", [&](Db2::FilterSet* f) { f->BeginBlock(); f->AddEqualCheck(name); f->Or(); },
         "this->curToken->Back().Value().GetType() != Token::Or"},
        {"ending in Not", [&](Db2::FilterSet* f) { f->BeginBlock(); f->AddEqualCheck(name); f->And(); f->Not(); },
         "this->curToken->Back().Value().GetType() != Token::Not"},
        {"starting with And", [&](Db2::FilterSet* f) { f->BeginBlock(); f->And(); f->AddEqualCheck(name); },
         "this->curToken->Front().Value().GetType() != Token::And"},
        {"starting with Or", [&](Db2::FilterSet* f) { f->BeginBlock(); f->Or(); f->AddEqualCheck(name); },
         "this->curToken->Front().Value().GetType() != Token::Or"},
        {"empty", [&](Db2::FilterSet* f) { f->BeginBlock(); }, "this->elements && (this->size > 0)"},
        {"at the root", [&](Db2::FilterSet* f) { f->AddEqualCheck(name); }, "this->curToken->HasParent()"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A fresh filter for each row, since a row leaves its unfinished tokens in the filter it
        // built on.
        Ptr<Db2::FilterSet> filter = this->MakeFilter();
        row.build(filter);
        // The assertion texts hold parentheses, dots and other regex characters, so they are
        // escaped before they are matched.
        EXPECT_ENGINE_DEATH(filter->EndBlock(), "expression: " + testenv::EscapeRegex(row.assertion));
    }
}

TEST_F(FilterSetTest, ClearEmptiesTheFilterAndMarksItDirty)
{
    Ptr<Db2::FilterSet> filter = this->MakeFilter();
    // The block stays open on purpose: Clear has to leave it as well, or the comparison added at
    // the end would land inside it.
    filter->BeginBlock();
    filter->AddEqualCheck(Attr::Attribute(Attr::Name, "Tobin"));
    // Without this the flag raised by AddEqualCheck would hide whether Clear raises it too.
    filter->SetDirty(false);
    filter->Clear();
    EXPECT_TRUE(filter->IsDirty());
    EXPECT_TRUE(filter->IsEmpty());
    EXPECT_EQ(0, filter->GetValues().Size());
    // the root is current again
    filter->AddEqualCheck(Attr::Attribute(Attr::Name, "Mara"));
    EXPECT_STREQ("Name==?", filter->AsSqlWhere().Get());
}

TEST_F(FilterSetTest, EveryChangeButIsEmptyMarksTheFilterDirty)
{
    Ptr<Db2::FilterSet> filter = this->MakeFilter();
    // The changes run in order on one filter. The second comparison is needed to fill the block,
    // as EndBlock would stop the program on an empty one.
    const std::function<void(Db2::FilterSet*)> changes[] = {
        [](Db2::FilterSet* f) { f->AddEqualCheck(Attr::Attribute(Attr::Name, "Tobin")); },
        [](Db2::FilterSet* f) { f->And(); },
        [](Db2::FilterSet* f) { f->Or(); },
        [](Db2::FilterSet* f) { f->Not(); },
        [](Db2::FilterSet* f) { f->BeginBlock(); },
        [](Db2::FilterSet* f) { f->AddEqualCheck(Attr::Attribute(Attr::Name, "Mara")); },
        [](Db2::FilterSet* f) { f->EndBlock(); },
        [](Db2::FilterSet* f) { f->Clear(); },
    };
    int step = 0;
    for (const auto& change : changes)
    {
        SCOPED_TRACE(step++);
        // Lowered before each step, so that every change has to raise the flag by itself.
        filter->SetDirty(false);
        change(filter);
        EXPECT_TRUE(filter->IsDirty());
    }
    filter->SetDirty(false);
    (void)filter->IsEmpty();
    EXPECT_FALSE(filter->IsDirty());
}

TEST(FilterSetDeathTest, TheBaseCannotWriteOrBind)
{
    Ptr<Db2::FilterSet> filter = Db2::FilterSet::Create();
    EXPECT_ENGINE_DEATH(filter->AsSqlWhere(), testenv::EscapeRegex("Db2::FilterSet::AsSqlWhere() called!"));
    EXPECT_ENGINE_DEATH(filter->BindValuesToCommand(nullptr, 0),
                        testenv::EscapeRegex("Db2::FilterSet::BindValuesToCommand() called!"));
}
}
