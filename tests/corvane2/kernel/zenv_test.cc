/*
 * Checks the typed value object of the kernel through its direct methods and through the commands
 * scripts would use. The fixture creates a fresh object for each test; a command is looked up as a
 * prototype, its inputs are filled by one callback and its outputs read by another. The tests rely
 * on one rule throughout: the first set fixes the type, so a value of another type needs a new
 * object.
 */
#include "kernel/zenv.h"

#include <gtest/gtest.h>

#include <string>

#include "kernelfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using kerneltest::Call;
using kerneltest::FindProto;
using kerneltest::KernelTest;

namespace
{
class EnvTest : public KernelTest
{
protected:
    void SetUp() override
    {
        // The base supplies this->ks, which the next line uses, so it has to run first.
        KernelTest::SetUp();
        this->env = static_cast<zEnv*>(this->ks->New("zenv", "/sys/env/test"));
    }

    // Asks through the command instead of GetType, so the script-side type names are checked. The
    // text is copied into a string while the callback still holds the command.
    std::string TypeName()
    {
        std::string name;
        Call(this->env, FindProto(this->env, "gettype"), [](zCmd*) {},
             [&](zCmd* cmd) { name = cmd->Out()->GetS(); });
        return name;
    }

    zEnv* env = nullptr;
};
}

TEST_F(EnvTest, AFreshValueIsVoidAndItsFirstSetFixesTheType)
{
    EXPECT_EQ("void", this->TypeName());
    Call(this->env, FindProto(this->env, "setf"), [](zCmd* cmd) { cmd->In()->SetF(2.5f); }, [](zCmd*) {});
    EXPECT_EQ("float", this->TypeName());
    EXPECT_FLOAT_EQ(2.5f, this->env->GetF());
    // Looked up before the death test, so that the child has only the call itself left to fail.
    zCmdProto* seti = FindProto(this->env, "seti");
    EXPECT_ENGINE_DEATH(Call(this->env, seti, [](zCmd* cmd) { cmd->In()->SetI(1); }, [](zCmd*) {}),
                        testenv::AssertionRegex("(Void == this->type) || (Int == this->type)", "kernel/zarg.h"));
    // Reading is stricter than writing: a set also accepts a void value, a get wants exactly its
    // own type.
    EXPECT_ENGINE_DEATH(this->env->GetI(), testenv::AssertionRegex("Int == this->type", "kernel/zarg.h"));
}

TEST_F(EnvTest, EveryTypeRoundTripsThroughItsCommandsAndNames)
{
    struct Row
    {
        const char* set;
        const char* get;
        const char* type;
        void (*fill)(zCmd*);
        void (*check)(zCmd*);
    };
    // The table holds plain function pointers, which only lambdas without captures convert to. A
    // static variable can be used in them without being captured.
    static zRoot* target = nullptr;
    target = this->ks->GetRoot();
    const Row rows[] = {
        {"seti", "geti", "int", [](zCmd* c) { c->In()->SetI(-7); }, [](zCmd* c) { EXPECT_EQ(-7, c->Out()->GetI()); }},
        {"setf", "getf", "float", [](zCmd* c) { c->In()->SetF(0.25f); },
         [](zCmd* c) { EXPECT_FLOAT_EQ(0.25f, c->Out()->GetF()); }},
        {"setb", "getb", "bool", [](zCmd* c) { c->In()->SetB(true); }, [](zCmd* c) { EXPECT_TRUE(c->Out()->GetB()); }},
        {"sets", "gets", "string", [](zCmd* c) { c->In()->SetS("home:bin"); },
         [](zCmd* c) { EXPECT_STREQ("home:bin", c->Out()->GetS()); }},
        {"seto", "geto", "object", [](zCmd* c) { c->In()->SetO(target); },
         [](zCmd* c) { EXPECT_EQ(target, c->Out()->GetO()); }},
        {"setf4", "getf4", "float4",
         [](zCmd* c)
         {
             for (float f : {1.0f, 2.0f, 3.0f, 4.0f})
             {
                 c->In()->SetF(f);
             }
         },
         [](zCmd* c)
         {
             for (float f : {1.0f, 2.0f, 3.0f, 4.0f})
             {
                 EXPECT_FLOAT_EQ(f, c->Out()->GetF());
             }
         }},
    };
    int i = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.type);
        // Each row needs a new object, because the type of the previous one is already fixed. The
        // counter gives the names v0, v1 and so on.
        this->env = static_cast<zEnv*>(this->ks->New("zenv", ("/sys/var/v" + std::to_string(i++)).c_str()));
        Call(this->env, FindProto(this->env, row.set), row.fill, [](zCmd*) {});
        EXPECT_EQ(row.type, this->TypeName());
        Call(this->env, FindProto(this->env, row.get), [](zCmd*) {}, row.check);
    }
}

TEST_F(EnvTest, CommandsAreFoundByNameAndByFourCC)
{
    zClass* cl = this->env->GetClass();
    // Both lookups must end at the same prototype object, not merely at equal ones.
    EXPECT_EQ(cl->FindCmdByName("setf4"), cl->FindCmdById(FourCC("STV4")));
    EXPECT_EQ(cl->FindCmdByName("getname"), cl->FindCmdById(FourCC("GNAM"))) << "inherited from zroot";
    EXPECT_EQ(nullptr, cl->FindCmdById(FourCC("NONE")));
    EXPECT_EQ(nullptr, cl->FindCmdByName("nosuchcommand"));
    // The command gives nothing back and takes four floats, written as v before the name and ffff
    // after it.
    EXPECT_STREQ("v_setf4_ffff", cl->FindCmdById(FourCC("STV4"))->GetProtoDef());
    EXPECT_STREQ("zEnv", cl->GetProperName());
    EXPECT_EQ(this->ks->FindClass("zroot"), cl->GetSuperClass());
}

TEST_F(EnvTest, AStringValueIsCopiedAndReplaced)
{
    std::string text = "first";
    this->env->SetS(text.c_str());
    // Had the object kept only the pointer, it would now show the changed text.
    text = "changed";
    EXPECT_STREQ("first", this->env->GetS());
    // Null is a legal string value: it clears the text, but the type stays String and does not
    // fall back to void.
    this->env->SetS(nullptr);
    EXPECT_EQ(nullptr, this->env->GetS());
    EXPECT_EQ(zArg::String, this->env->GetType());
}

TEST_F(EnvTest, AWindowHandleKeepsAllSixtyFourBits)
{
    zEnv* hwnd = static_cast<zEnv*>(this->ks->New("zenv", "/sys/env/hwnd"));
    EXPECT_FALSE(hwnd->HasHandle());
    EXPECT_ENGINE_DEATH(hwnd->GetHandle(), testenv::AssertionRegex("this->hasHandle", "kernel/zenv.cc"));
    // The upper half is in use, so a store of 32 bits would show: it would give back only
    // 0x76543210.
    const uint64_t handle = 0xfedcba9876543210ull;
    hwnd->SetHandle(handle);
    EXPECT_EQ(handle, hwnd->GetHandle());
}
