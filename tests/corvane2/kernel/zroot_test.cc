/*
 * Tests the named tree object: its life by reference count, its children and paths, and its
 * commands. Objects come from the fixture's kernel server with one reference, and giving back the
 * last one destroys the object together with its subtree, whatever the counts of the children are.
 * Weak references and path lookups show from outside whether an object is gone. The command tests
 * reach the same behaviour by a second route: they fill the inputs of a zCmd, dispatch it to an
 * object and read its outputs.
 */
#include "kernel/zroot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/zenv.h"
#include "kernel/zref.h"
#include "kernelfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using kerneltest::Call;
using kerneltest::FindProto;
using kerneltest::KernelTest;

namespace
{
class RootTest : public KernelTest
{
protected:
    // Missing parents on the path are created too: after making only "/a/b", a lookup of "/a"
    // finds an object.
    zRoot* Make(const char* path) { return this->ks->New("zroot", path); }

    // Follows the sibling links from the head, so the names come in list order. An object without
    // children gives an empty vector. The names are copied, so the result stays usable after the
    // objects are gone.
    std::vector<std::string> ChildNames(zRoot* parent)
    {
        std::vector<std::string> names;
        for (zRoot* child = parent->GetHead(); child; child = child->GetSucc())
        {
            names.push_back(child->GetName());
        }
        return names;
    }
};
}

TEST_F(RootTest, ReleasingAParentDestroysAChildWithExtraReferencesAndClearsReferencesToIt)
{
    zRoot* parent = this->Make("/p");
    zRoot* child = this->Make("/p/c");
    this->Make("/p/c/grandchild");
    // The count of the child is 3 after these two calls. The parent's destruction does not ask for
    // it: the child goes too, and holders of counted references to a child are not protected.
    child->AddRef();
    child->AddRef();
    zRef<zRoot> toChild(child);
    zRef<zRoot> toGrandchild(this->ks->Lookup("/p/c/grandchild"));

    EXPECT_TRUE(parent->Release());
    EXPECT_FALSE(toChild.isvalid());
    EXPECT_FALSE(toGrandchild.isvalid());
    EXPECT_EQ(nullptr, this->ks->Lookup("/p"));
}

TEST_F(RootTest, ReleaseDestroysOnlyWhenTheCountReachesZero)
{
    zRoot* obj = this->Make("/o");
    obj->AddRef();
    EXPECT_EQ(2, obj->GetRefCount());
    // The result says whether the object was destroyed: false for 2 to 1, true for 1 to 0.
    EXPECT_FALSE(obj->Release());
    EXPECT_EQ(obj, this->ks->Lookup("/o"));
    EXPECT_TRUE(obj->Release());
    EXPECT_EQ(nullptr, this->ks->Lookup("/o"));
}

TEST_F(RootTest, AReleaseBelowOneReferenceIsAnAssertion)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the second release reaches an object that is gone: the memory and thread checks stop it first";
#endif
    zRoot* obj = this->ks->NewUnnamedObject("zroot");
    obj->Release();
    EXPECT_ENGINE_DEATH(obj->Release(), testenv::AssertionRegex("refCount > 0", "kernel/zroot.cc"));
}

TEST_F(RootTest, ChildrenAreDestroyedFirstToLast)
{
    zRoot* parent = this->Make("/p");
    this->Make("/p/one");
    this->Make("/p/two");
    zRef<zRoot> second(this->ks->Lookup("/p/two"));
    // destroying "one" first leaves "two" valid until its own turn
    parent->GetHead()->Release();
    EXPECT_TRUE(second.isvalid());
    EXPECT_EQ(std::vector<std::string>{"two"}, this->ChildNames(parent));
}

TEST_F(RootTest, FindKnowsDotAndDotDotAndComparesNamesExactly)
{
    zRoot* root = this->ks->GetRoot();
    zRoot* a = this->Make("/a");
    this->Make("/A");
    EXPECT_EQ(a, a->Find("."));
    EXPECT_EQ(root, a->Find(".."));
    EXPECT_EQ(root, root->Find("."));
    // The root has no parent, so ".." finds nothing there.
    EXPECT_EQ(nullptr, root->Find(".."));
    EXPECT_EQ(a, root->Find("a"));
    EXPECT_NE(a, root->Find("A"));
    // Names are compared in full, with no trimming: the trailing space makes this a different
    // name.
    EXPECT_EQ(nullptr, root->Find("a "));
    EXPECT_ENGINE_DEATH(root->Find(nullptr), testenv::AssertionRegex("str", "kernel/zroot.cc"));
}

TEST_F(RootTest, SortOrdersChildrenByTheirBytesCapitalsFirst)
{
    zRoot* p = this->Make("/p");
    // The byte 0xe4 has to come last, so bytes are compared as unsigned values. As a signed byte
    // it would be -28 and sort before "C". A name that begins another one, like "a" for "ab",
    // comes first.
    for (const char* name : {"b", "a", "C", "ab", "\xe4"})
    {
        this->Make((std::string("/p/") + name).c_str());
    }
    p->Sort();
    EXPECT_EQ((std::vector<std::string>{"C", "a", "ab", "b", "\xe4"}), this->ChildNames(p));
    zRoot* empty = this->Make("/empty");
    empty->Sort();
    EXPECT_EQ(nullptr, empty->GetHead());
}

TEST_F(RootTest, GetFullNameAndGetRelPathFollowTheTree)
{
    zRoot* ab = this->Make("/a/b");
    zRoot* ac = this->Make("/a/c");
    zRoot* abx = this->Make("/a/b/x");
    zRoot* a = this->ks->Lookup("/a");
    EXPECT_EQ(std::string("/a/b/x"), abx->GetFullName().Get());
    EXPECT_EQ(std::string("/"), this->ks->GetRoot()->GetFullName().Get());

    struct Row
    {
        zRoot* from;
        zRoot* to;
        const char* expected;
    };
    // The path climbs one ".." per level to the nearest common ancestor and then goes down by
    // name. From /a/b/x to /a/c that is up to b, up to a, then c: "../../c". An object relative to
    // itself is ".".
    const Row rows[] = {
        {ab, ac, "../c"}, {ab, a, ".."}, {ab, abx, "x"}, {ab, ab, "."},
        {a, abx, "b/x"},  {abx, ac, "../../c"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(std::string(row.expected), row.from->GetRelPath(row.to).Get());
    }
}

TEST_F(RootTest, AnObjectOutsideTheTreeHasAPathWithoutTheLeadingSlash)
{
    zRoot* top = this->ks->NewUnnamedObject("zroot");
    // This object has no parent, so the path of anything below it starts with its bare name
    // instead of the root's slash.
    top->SetName("top");
    zRoot* below = this->ks->NewUnnamedObject("zroot");
    below->SetName("below");
    top->AddTail(below);
    EXPECT_EQ(std::string("top/below"), below->GetFullName().Get());
    EXPECT_ENGINE_DEATH(top->GetSucc(), testenv::AssertionRegex("this->succ", "util/znode.h"));
    // Takes below with it, since that is now a child; a separate release of below would be one too
    // many.
    top->Release();
}

TEST_F(RootTest, AnUnlinkedObjectLivesOnAndCanBeLinkedElsewhere)
{
    zRoot* a = this->Make("/a");
    zRoot* b = this->Make("/b");
    zRoot* item = this->Make("/a/item");
    // Taking an object out of the tree does not release it: the caller still has a valid object
    // with its one reference, which paths no longer reach.
    item->Unlink();
    EXPECT_EQ(nullptr, item->GetParent());
    EXPECT_EQ(nullptr, a->Find("item"));
    EXPECT_EQ(nullptr, this->ks->Lookup("/a/item"));
    // Unlinking an object that is already unlinked must do nothing.
    item->Unlink();
    b->AddTail(item);
    EXPECT_EQ(item, this->ks->Lookup("/b/item"));
    EXPECT_EQ(1, item->GetRefCount());
}

TEST_F(RootTest, TreeSizeAddsTheInstanceSizesOfTheSubtree)
{
    zRoot* p = this->Make("/p");
    this->ks->New("zenv", "/p/e");
    this->Make("/p/r");
    EXPECT_EQ(int(sizeof(zRoot)), p->GetInstanceSize());
    // The object itself counts too: /p and /p/r are the two zroot sizes, /p/e is the zenv one.
    EXPECT_EQ(int(2 * sizeof(zRoot) + sizeof(zEnv)), p->GetTreeSize());
}

TEST_F(RootTest, IsAFollowsTheSuperClassesAndIsInstanceOfOnlyTheClass)
{
    zRoot* env = this->ks->New("zenv", "/e");
    EXPECT_TRUE(env->IsA("zenv"));
    EXPECT_TRUE(env->IsA("zroot"));
    EXPECT_FALSE(env->IsA("znosuchclass"));
    EXPECT_TRUE(env->IsInstanceOf("zenv"));
    EXPECT_FALSE(env->IsInstanceOf("zroot"));
    EXPECT_FALSE(env->IsInstanceOf("znosuchclass"));
}

TEST_F(RootTest, GetCmdsListsTheClassesOwnCommandsBeforeTheInheritedOnes)
{
    zRoot* env = this->ks->New("zenv", "/e");
    std::vector<std::string> protos;
    // The first function fills the inputs and the second reads the outputs. The texts are copied
    // into strings inside the reader, so nothing points into the command afterwards.
    Call(env, FindProto(env, "getcmds"), [](zCmd*) {},
         [&](zCmd* cmd)
         {
             zArg* list = nullptr;
             const int num = cmd->Out()->GetL(list);
             for (int i = 0; i < num; i++)
             {
                 protos.push_back(list[i].GetS());
             }
         });
    // Of the 35 entries, 0 to 12 belong to zenv itself and 13 to 34 come from zroot. A command
    // added to either class changes these counts and may shift the positions checked below.
    ASSERT_EQ(13u + 22u, protos.size());
    EXPECT_EQ("s_gettype_v", protos.front());
    EXPECT_EQ("v_setf4_ffff", protos[12]);
    EXPECT_EQ("i_getrefcount_v", protos[13]);
    EXPECT_EQ("i_gettreesize_v", protos.back());
}

TEST_F(RootTest, TreeCommandsAnswerThroughDispatch)
{
    zRoot* a = this->Make("/a");
    zRoot* b = this->Make("/a/b");
    zRoot* c = this->Make("/a/c");

    std::vector<zRoot*> children;
    Call(a, FindProto(a, "getchildren"), [](zCmd*) {},
         [&](zCmd* cmd)
         {
             zArg* list = nullptr;
             const int num = cmd->Out()->GetL(list);
             for (int i = 0; i < num; i++)
             {
                 children.push_back(static_cast<zRoot*>(list[i].GetO()));
             }
         });
    EXPECT_EQ((std::vector<zRoot*>{b, c}), children);

    Call(b, FindProto(b, "getrelpath"), [&](zCmd* cmd) { cmd->In()->SetO(c); },
         [](zCmd* cmd) { EXPECT_STREQ("../c", cmd->Out()->GetS()); });
    Call(a, FindProto(a, "find"), [](zCmd* cmd) { cmd->In()->SetS("c"); },
         [&](zCmd* cmd) { EXPECT_EQ(c, cmd->Out()->GetO()); });
    Call(b, FindProto(b, "getsucc"), [](zCmd*) {}, [&](zCmd* cmd) { EXPECT_EQ(c, cmd->Out()->GetO()); });
    Call(c, FindProto(c, "getsucc"), [](zCmd*) {}, [&](zCmd* cmd) { EXPECT_EQ(nullptr, cmd->Out()->GetO()); });
    // The root has no parent and so no siblings. The command answers null here, whereas calling
    // GetSucc directly on an object that is in no list is an assertion.
    Call(this->ks->GetRoot(), FindProto(a, "getsucc"), [](zCmd*) {},
         [&](zCmd* cmd) { EXPECT_EQ(nullptr, cmd->Out()->GetO()); });
    // The rename must come before getfullname, which then shows that the path is built from the
    // current names.
    Call(b, FindProto(b, "setname"), [](zCmd* cmd) { cmd->In()->SetS("renamed"); }, [](zCmd*) {});
    Call(b, FindProto(b, "getfullname"), [](zCmd*) {},
         [](zCmd* cmd) { EXPECT_STREQ("/a/renamed", cmd->Out()->GetS()); });
    Call(b, FindProto(b, "getclass"), [](zCmd*) {}, [](zCmd* cmd) { EXPECT_STREQ("zroot", cmd->Out()->GetS()); });
    Call(b, FindProto(b, "isa"), [](zCmd* cmd) { cmd->In()->SetS("zroot"); },
         [](zCmd* cmd) { EXPECT_TRUE(cmd->Out()->GetB()); });
    Call(b, FindProto(b, "getrefcount"), [](zCmd*) {}, [](zCmd* cmd) { EXPECT_EQ(1, cmd->Out()->GetI()); });
}

TEST_F(RootTest, DispatchRewindsTheCallBeforeAndAfterTheHandler)
{
    zRoot* a = this->Make("/a");
    zCmdProto* proto = FindProto(a, "find");
    zCmd* cmd = proto->NewCmd();
    // Writing the argument moves the position in the inputs. The handler can read "." only because
    // Dispatch goes back to the start first.
    cmd->In()->SetS(".");
    a->Dispatch(cmd);
    // the outputs are read from the start again
    EXPECT_EQ(a, cmd->Out()->GetO());
    // The command goes back to the prototype that made it. This has to come last, as the output
    // above is read from the same command.
    proto->RelCmd(cmd);
}
