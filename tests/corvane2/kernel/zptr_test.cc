/*
 * Exercises the reference-holding pointer and the counted base class beneath it. A fresh counted
 * object starts at zero references; a pointer bound to it adds one and gives it back on rebinding,
 * on null or at the end of its scope. Giving back the last one does not delete the object: it dies
 * in an explicit Release at count zero, so the tests release the raw pointer after the smart ones
 * have let go. The last test holds a tree object instead, whose creation already counts as one
 * reference.
 */
#include "kernel/zptr.h"

#include <gtest/gtest.h>

#include "kernel/zrefcounted.h"
#include "kernel/zroot.h"
#include "kernelfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using kerneltest::KernelTest;

namespace
{
// Counts the instances alive.
class Counted : public zRefCounted
{
public:
    Counted() { alive++; }
    ~Counted() override { alive--; }
    static int alive;
};
int Counted::alive = 0;
}

TEST(Ptr, ACountedObjectHeldAndReleasedByOnePtrLivesOnUntilItsCreatorReleasesIt)
{
    Counted* obj = new Counted;
    {
        zPtr<Counted> ptr(obj);
        EXPECT_EQ(1, obj->GetRefCount());
    }
    EXPECT_EQ(1, Counted::alive);
    EXPECT_EQ(0, obj->GetRefCount());
    // Release returns 0 both when it lowers the count to zero and when it destroys at zero, so the
    // result cannot tell whether the object is gone. The alive counter can.
    EXPECT_EQ(0, obj->Release());
    EXPECT_EQ(0, Counted::alive);
}

TEST(Ptr, AssigningTheHeldObjectChangesNoCountAndNullGivesTheReferenceBack)
{
    Counted* obj = new Counted;
    zPtr<Counted> ptr(obj);
    ptr = obj;
    zPtr<Counted> same(ptr);
    same = ptr;
    // Two pointers, two references: assigning what a pointer already holds must leave no extra
    // count behind.
    EXPECT_EQ(2, obj->GetRefCount());
    same = nullptr;
    EXPECT_FALSE(same.isvalid());
    EXPECT_EQ(1, obj->GetRefCount());
    ptr = zPtr<Counted>();
    EXPECT_EQ(0, obj->GetRefCount());
    obj->Release();
}

TEST(Ptr, ComparisonsAreByIdentity)
{
    Counted* a = new Counted;
    Counted* b = new Counted;
    zPtr<Counted> empty;
    zPtr<Counted> pa(a);
    zPtr<Counted> pa2(a);
    zPtr<Counted> pb(b);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_TRUE(pa == pa2);
    EXPECT_TRUE(pa != pb);
    EXPECT_TRUE(pa == a);
    EXPECT_TRUE(pa != nullptr);
    // The chain runs from right to left, so b falls from 1 to 0 and a from 2 to 0 before the
    // releases that destroy them.
    pa = pa2 = pb = nullptr;
    a->Release();
    b->Release();
}

TEST(Ptr, AccessThroughAnEmptyPtrStopsTheProgramWithTheFormOfAccess)
{
    zPtr<Counted> empty;
    EXPECT_EQ(nullptr, empty.get_unsafe());
    EXPECT_ENGINE_DEATH(empty->GetRefCount(),
                        "programmer says: NULL pointer access in Ptr::operator->\\(\\)!\nexpression: this->ptr\n");
    EXPECT_ENGINE_DEATH((*empty).GetRefCount(), "NULL pointer access in Ptr::operator\\*\\(\\)!");
    EXPECT_ENGINE_DEATH(static_cast<Counted*>(empty)->GetRefCount(),
                        "NULL pointer access in Ptr::operator TYPE\\*\\(\\)!");
    EXPECT_ENGINE_DEATH(empty.get(), "NULL pointer access in Ptr::get\\(\\)!");
}

TEST(RefCounted, ReleaseWithANegativeCountOrDestructionWhileHeldIsFatal)
{
    struct Broken : public zRefCounted
    {
        void Corrupt() { this->refCount = -1; }
        void Restore() { this->refCount = 0; }
    };
    Broken* broken = new Broken;
    broken->Corrupt();
    EXPECT_ENGINE_DEATH(broken->Release(), testenv::AssertionRegex("this->refCount >= 0", "kernel/zrefcounted.cc"));
    // The count must be 0 again before AddRef makes it 1 for the check of a delete while held. The
    // two releases at the end then take it to 0 and destroy the object.
    broken->Restore();
    broken->AddRef();
    EXPECT_ENGINE_DEATH(delete broken, testenv::AssertionRegex("0 == this->refCount", "kernel/zrefcounted.cc"));
    EXPECT_EQ(0, broken->Release());
    EXPECT_EQ(0, broken->Release());
}

namespace
{
using RootPtrTest = KernelTest;
}

TEST_F(RootPtrTest, ARootPtrKeepsATreeObjectAliveBeyondTheTreesRelease)
{
    zRoot* obj = this->ks->New("zroot", "/held");
    {
        zRootPtr<zRoot> ptr(obj);
        // One reference from the creation and one from ptr. The release below lowers 2 to 1 and so
        // returns false; the end of the scope gives back the last one, which destroys the object.
        EXPECT_EQ(2, obj->GetRefCount());
        EXPECT_FALSE(obj->Release());
        EXPECT_EQ(obj, this->ks->Lookup("/held"));
    }
    EXPECT_EQ(nullptr, this->ks->Lookup("/held"));
}
