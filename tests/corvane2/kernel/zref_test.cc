/*
 * Checks the two references that do not keep their target alive. A plain reference sits in a list
 * of its target, and the target's death empties the references still linked there. An auto
 * reference also holds a path and looks the target up through the kernel server when asked, so it
 * can find an object that appears later or is created again. The tests create targets through the
 * fixture's kernel server, release them and then ask the references what they see.
 */
#include "kernel/zref.h"

#include <gtest/gtest.h>

#include "kernel/zenv.h"
#include "kernelfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using kerneltest::KernelTest;

namespace
{
using RefTest = KernelTest;
}

TEST_F(RefTest, AReferenceBecomesInvalidWhenItsTargetDies)
{
    zRoot* obj = this->ks->New("zroot", "/obj");
    zRef<zRoot> ref(obj);
    zRef<zRoot> copy(ref);
    EXPECT_TRUE(ref.isvalid());
    EXPECT_EQ(obj, copy.get());
    // One release is enough to destroy the object, because neither reference counts as a holder.
    obj->Release();
    EXPECT_FALSE(ref.isvalid());
    EXPECT_FALSE(copy.isvalid());
    EXPECT_EQ(nullptr, ref.get_unsafe());
    EXPECT_ENGINE_DEATH(ref.get(), "programmer says: Null pointer access through zRef!\nexpression: "
                                   "this->targetObject\n");
    EXPECT_ENGINE_DEATH(ref->GetName(), "Null pointer access through zRef!");
    // re-setting the dead reference touches nothing of the dead object
    zRoot* other = this->ks->New("zroot", "/other");
    ref.set(other);
    EXPECT_EQ(other, ref.get());
}

TEST_F(RefTest, SettingTheSameTargetAgainKeepsTheReferenceValidAndLinked)
{
    zRoot* obj = this->ks->New("zroot", "/obj");
    zRef<zRoot> ref;
    EXPECT_FALSE(ref.isvalid());
    ref.set(obj);
    ref.set(obj);
    EXPECT_TRUE(ref.isvalid());
    ref.set(nullptr);
    EXPECT_FALSE(ref.isvalid());
    ref = zRef<zRoot>(obj);
    obj->Release();
    EXPECT_FALSE(ref.isvalid()) << "the node stayed in the target's list";
}

TEST_F(RefTest, AReferenceDestroyedBeforeItsTargetLeavesTheTargetsList)
{
    zRoot* obj = this->ks->New("zroot", "/obj");
    {
        // This reference is gone before obj dies. If its node stayed in the target's list, the
        // release below would reach into a finished scope.
        zRef<zRoot> shortLived(obj);
    }
    zRef<zRoot> longLived(obj);
    obj->Release();
    EXPECT_FALSE(longLived.isvalid());
}

TEST_F(RefTest, AReferenceMadeWithANullTargetIsAnAssertion)
{
    // The constructor that takes an object demands one. An empty reference comes from the default
    // constructor or from set(nullptr).
    EXPECT_ENGINE_DEATH(zRef<zRoot>(nullptr), testenv::AssertionRegex("o", "kernel/zref.h"));
}

TEST_F(RefTest, AnAutoRefFindsItsTargetWhenItAppearsAndAgainAfterItWasRecreated)
{
    zAutoRef<zEnv> ref("/sys/env/value");
    // A miss is not final: check returns null and leaves the path in place, so a later call can
    // still succeed. On the same miss, get is fatal.
    EXPECT_EQ(nullptr, ref.check());
    EXPECT_EQ(nullptr, ref.check());
    EXPECT_ENGINE_DEATH(ref.get(), "zAutoRef: no target object '/sys/env/value'!\n");

    zEnv* first = static_cast<zEnv*>(this->ks->New("zenv", "/sys/env/value"));
    EXPECT_EQ(first, ref.get());
    first->Release();
    EXPECT_FALSE(ref.isvalid());
    EXPECT_STREQ("/sys/env/value", ref.getname()) << "the path outlives the target";

    zEnv* second = static_cast<zEnv*>(this->ks->New("zenv", "/sys/env/value"));
    second->SetI(2);
    // The access looks the path up again after the first target's death. The value 2 was set on
    // the second object alone, so it shows which one was found.
    EXPECT_EQ(2, ref->GetI());
}

TEST_F(RefTest, AnAutoRefResolvesRelativePathsFromTheCurrentObject)
{
    zRoot* obj = this->ks->New("zroot", "/a/b");
    // The path "b" has no leading slash and is looked up from the current object, which therefore
    // has to be /a before check runs.
    this->ks->SetCwd(this->ks->Lookup("/a"));
    zAutoRef<zRoot> ref("b");
    EXPECT_EQ(obj, ref.check());
}

TEST_F(RefTest, AnAutoRefIgnoresAnObjectOfAnotherClassAtItsPath)
{
    this->ks->New("zroot", "/not/an/env");
    // The path does lead to an object, but a zroot is not a zenv, so the result is the same null
    // as for a missing object.
    zAutoRef<zEnv> ref("/not/an/env");
    EXPECT_EQ(nullptr, ref.check());
}

TEST_F(RefTest, AnAutoRefBoundWithoutAPathFailsAsNotInitialisedAfterItsTargetDied)
{
    zEnv* env = static_cast<zEnv*>(this->ks->New("zenv", "/e"));
    zAutoRef<zEnv> ref;
    EXPECT_EQ(nullptr, ref.check());
    // Assigning an object sets the target but gives no path. Once the target dies there is nothing
    // to look up again.
    ref = env;
    EXPECT_EQ(env, ref.get());
    EXPECT_EQ(nullptr, ref.getname());
    env->Release();
    EXPECT_EQ(nullptr, ref.check());
    EXPECT_ENGINE_DEATH(ref.get(), "zAutoRef: no target object 'NOT INITIALIZED'!\n");
}

TEST_F(RefTest, SettingANullPathEmptiesAnAutoRef)
{
    this->ks->New("zroot", "/x");
    zAutoRef<zRoot> ref("/x");
    // Resolving first gives the reference a target as well as a path, so that set(nullptr) has
    // both to clear.
    EXPECT_NE(nullptr, ref.check());
    ref.set(nullptr);
    EXPECT_FALSE(ref.isvalid());
    EXPECT_EQ(nullptr, ref.getname());
    EXPECT_EQ(nullptr, ref.check());
}

TEST_F(RefTest, CopiedAutoRefsKeepTheirOwnPaths)
{
    zRoot* x = this->ks->New("zroot", "/x");
    zAutoRef<zRoot> original("/x");
    // With this check the copy receives a resolved target along with the path. Changing or
    // clearing one reference afterwards must not show in the others.
    original.check();
    zAutoRef<zRoot> copy(original);
    original.set("/y");
    EXPECT_STREQ("/x", copy.getname());
    EXPECT_EQ(x, copy.get_unsafe());
    zAutoRef<zRoot> assigned;
    assigned = copy;
    copy.set(nullptr);
    EXPECT_STREQ("/x", assigned.getname());
    EXPECT_EQ(x, assigned.get());
}

TEST(RefWithoutKernel, AnAutoRefFindsNothingWithoutAKernelServer)
{
    zAutoRef<zRoot> ref("/sys");
    EXPECT_EQ(nullptr, ref.check());
}
