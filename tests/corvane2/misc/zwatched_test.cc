/*
 * Checks that a zWatched creates or finds its variable under /sys/var in the kernel and passes
 * reads and writes on to it. Each test makes a kernel of its own and compares the wrapper with the
 * zenv object that Var looks up directly.
 */
#include "misc/zwatched.h"

#include <gtest/gtest.h>

#include "kernel/zkernelserver.h"
#include "support/testenv.h"

namespace
{
class WatchedTest : public testing::Test
{
protected:
    void SetUp() override { this->ks = new zKernelServer; }
    // The zWatched objects are locals of the test bodies, so they are gone before the kernel is
    // deleted.
    void TearDown() override { delete this->ks; }

    zEnv* Var(const char* path) { return static_cast<zEnv*>(this->ks->Lookup(path)); }

    zKernelServer* ks = nullptr;
};

TEST_F(WatchedTest, ANewValueStartsWithTheInitialValueOfItsType)
{
    zWatched i("statInt", zArg::Int);
    zWatched f("statFloat", zArg::Float);
    zWatched s("statString", zArg::String);
    zWatched b("statBool", zArg::Bool);
    zWatched o("statObject", zArg::Object);
    zWatched v("statFloat4", zArg::Float4);
    zWatched l("statList", zArg::List);

    EXPECT_EQ(zArg::Int, this->Var("/sys/var/statInt")->GetType());
    EXPECT_EQ(0, this->Var("/sys/var/statInt")->GetI());
    EXPECT_EQ(0.0f, this->Var("/sys/var/statFloat")->GetF());
    EXPECT_STREQ("empty", this->Var("/sys/var/statString")->GetS());
    EXPECT_FALSE(this->Var("/sys/var/statBool")->GetB());
    EXPECT_EQ(nullptr, this->Var("/sys/var/statObject")->GetO());
    // Set to 1 so that the zeros can only come from GetF4.
    float x = 1, y = 1, z = 1, w = 1;
    this->Var("/sys/var/statFloat4")->GetF4(x, y, z, w);
    EXPECT_EQ(0.0f, x + y + z + w);
    EXPECT_EQ(zArg::Void, this->Var("/sys/var/statList")->GetType()) << "other types stay Void";
}

TEST_F(WatchedTest, AnExistingValueIsLeftUntouched)
{
    // A wrongly applied initial value would show as 0 instead of 12.
    static_cast<zEnv*>(this->ks->New("zenv", "/sys/var/Msg.CreatedPerFrame"))->SetI(12);
    zWatched w("Msg.CreatedPerFrame", zArg::Int);
    EXPECT_EQ(12, w.GetI());
}

TEST_F(WatchedTest, WritingGoesToTheEnvironmentValue)
{
    zWatched w;
    w.Initialize("statDrawn", zArg::Int);
    w.SetI(42);
    EXPECT_EQ(42, this->Var("/sys/var/statDrawn")->GetI());
    zWatched f("statMs", zArg::Float);
    f.SetF(1.5f);
    EXPECT_EQ(1.5f, f.GetF());
}

TEST_F(WatchedTest, AValueThatWasDestroyedAndMadeAgainIsFoundByItsPath)
{
    zWatched w("statAgain", zArg::Int);
    this->Var("/sys/var/statAgain")->Release();
    zEnv* again = static_cast<zEnv*>(this->ks->New("zenv", "/sys/var/statAgain"));
    // The first object is released by now, so the write has to reach the new one through its path.
    w.SetI(5);
    EXPECT_EQ(5, again->GetI());
}

TEST_F(WatchedTest, WritingAnotherTypeIsFatal)
{
    zWatched w("statTyped", zArg::Float);
    // Void or the same type may be written; the variable is already a Float.
    EXPECT_ENGINE_DEATH(w.SetI(1), "\\(Void == this->type\\) \\|\\| \\(Int == this->type\\)");
}

TEST_F(WatchedTest, AnEmptyNameIsFatal)
{
    zWatched w;
    EXPECT_ENGINE_DEATH(w.Initialize("", zArg::Int), "expression: name.IsValid\\(\\)");
}
}
