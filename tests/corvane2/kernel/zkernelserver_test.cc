/*
 * Exercises a kernel server through its public calls: making and finding objects by path,
 * registering classes, moving the current object, switching log handlers and publishing heap
 * counters. Most tests use the server the shared fixture provides as ks, with one probe class
 * registered on top; the two shutdown tests build and delete their own server, because the
 * deletion is what they check. Probe objects and the counting init function report through two
 * globals that SetUp resets before each test. Printed text is captured and compared, and
 * statements that must stop the program run in death tests.
 */
#include "kernel/zkernelserver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/zenv.h"
#include "kernel/zheap.h"
#include "kernel/zloghandler.h"
#include "kernel/zmodule.h"
#include "kernelfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "util/zlinebuffer.h"

using kerneltest::CaptureOutput;
using kerneltest::KernelTest;

namespace
{
// Every Initialize call, as "<full name> under <parent's name>", in order.
std::vector<std::string> initialized;

class zProbe : public zRoot
{
public:
    // The recorded text shows how far creation had got when this ran: an object not yet linked
    // would have no parent and be listed with "(none)" instead of its parent's name.
    void Initialize() override
    {
        initialized.push_back(std::string(this->GetFullName().Get()) + " under " +
                              (this->GetParent() ? this->GetParent()->GetName() : "(none)"));
    }
};
// Tells a repeated registration that was ignored from one that ran the init function again.
int probeInitCalls = 0;
}

// registration functions of the test classes, as z_implement_class writes them
z_implement_class(zprobe, zProbe, "zroot", nullptr)

namespace
{
bool CountingInit(zClass* cl, zKernelServer* ks)
{
    // Counts first, then hands over to the init function made by the macro, so the class itself is
    // set up in the usual way.
    probeInitCalls++;
    return zprobe_init(cl, ks);
}

// Records whose class destructor ran by watching the super class counts at shutdown.
zRoot* NewRoot()
{
    // Shared by all the hand-written classes below. Their objects would be plain roots, but no
    // test creates one: only the class records matter.
    return new zRoot;
}
// InitA, InitB and InitC form the chain zroot, za, zb, zc. Each finds its super class by
// registered name, so the modules must be added in this order; AddClass stops the program when the
// super class is not registered yet.
bool InitA(zClass* cl, zKernelServer* ks)
{
    cl->SetProperName("zA");
    ks->AddClass("zroot", cl);
    return true;
}
bool InitB(zClass* cl, zKernelServer* ks)
{
    cl->SetProperName("zB");
    ks->AddClass("za", cl);
    return true;
}
bool InitC(zClass* cl, zKernelServer* ks)
{
    cl->SetProperName("zC");
    ks->AddClass("zb", cl);
    return true;
}
bool InitOrphan(zClass* cl, zKernelServer* ks)
{
    // No test registers this super class, so AddClass stops the program here and the return is not
    // reached.
    ks->AddClass("znosuchclass", cl);
    return true;
}
using kerneltest::NoOp;
bool InitCollidingWithSuper(zClass* cl, zKernelServer* ks)
{
    ks->AddClass("zenv", cl);
    cl->BeginCmds();
    cl->AddCmd("v_reset_v", FourCC("RSET"), NoOp);
    // This is the id that zenv's own geti command has. The clash sits in the second command, so
    // the check has to look past the first one added.
    cl->AddCmd("i_mygeti_v", FourCC("GETI"), NoOp);
    cl->EndCmds();
    return true;
}
bool InitCollidingWithin(zClass* cl, zKernelServer* ks)
{
    ks->AddClass("zroot", cl);
    cl->BeginCmds();
    // Here the clash is between two commands of the class itself, not with the super class. The
    // report names them in the order they are added.
    cl->AddCmd("v_first_v", FourCC("SAME"), NoOp);
    cl->AddCmd("v_second_v", FourCC("SAME"), NoOp);
    cl->EndCmds();
    return true;
}

class KernelServerTest : public KernelTest
{
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        initialized.clear();
        // Must be reset before AddModule, which runs CountingInit at once: every test therefore
        // starts with a count of 1, not 0.
        probeInitCalls = 0;
        this->ks->AddModule("zprobe", CountingInit, zprobe_new);
    }
};
}

TEST_F(KernelServerTest, TheConstructorMakesTheRootTheCurrentObjectAndTheMemoryCounters)
{
    zRoot* root = this->ks->GetRoot();
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("/", root->GetName());
    EXPECT_EQ(root, this->ks->GetCwd());
    EXPECT_EQ(this->ks, zKernelServer::Instance());
    for (const char* path : {"/sys/var/mem_highwatersize", "/sys/var/mem_totalsize", "/sys/var/mem_totalcount"})
    {
        SCOPED_TRACE(path);
        zRoot* obj = this->ks->Lookup(path);
        ASSERT_NE(nullptr, obj);
        ASSERT_TRUE(obj->IsInstanceOf("zenv"));
        // Void means the variable exists but has not been given a number yet.
        EXPECT_EQ(zArg::Void, static_cast<zEnv*>(obj)->GetType());
    }
    EXPECT_TRUE(this->ks->Lookup("/sys")->IsInstanceOf("zroot"));
}

TEST_F(KernelServerTest, NewCreatesMissingIntermediateObjectsAsRootsAndInitialisesEachAfterLinking)
{
    zRoot* obj = this->ks->New("zprobe", "/a/b/c");
    ASSERT_NE(nullptr, obj);
    EXPECT_TRUE(obj->IsInstanceOf("zprobe"));
    EXPECT_EQ("/a/b/c", std::string(obj->GetFullName().Get()));
    EXPECT_TRUE(this->ks->Lookup("/a")->IsInstanceOf("zroot"));
    EXPECT_TRUE(this->ks->Lookup("/a/b")->IsInstanceOf("zroot"));
    EXPECT_EQ(1, obj->GetRefCount());
    // Only probes write to the list, so the roots made for /a and /a/b leave no entry. The single
    // entry shows that Initialize ran once, with the parent and the full path already in place.
    EXPECT_EQ(std::vector<std::string>{"/a/b/c under b"}, initialized);
}

TEST_F(KernelServerTest, NewOnAnExistingPathReturnsThatObjectWhateverItsClass)
{
    zRoot* env = this->ks->New("zenv", "/x/value");
    zRoot* again = this->ks->New("zprobe", "/x/value");
    EXPECT_EQ(env, again);
    EXPECT_TRUE(again->IsInstanceOf("zenv"));
    // An empty list proves that no probe was created, not even one that was thrown away again.
    EXPECT_TRUE(initialized.empty());
}

TEST_F(KernelServerTest, NewSkipsEmptyPartsAndStartsRelativePathsAtTheCurrentObject)
{
    zRoot* a = this->ks->New("zroot", "/a");
    // The doubled and the trailing slash give empty parts, so only "a" and "b" count as names.
    zRoot* b = this->ks->New("zprobe", "/a//b/");
    EXPECT_EQ(b, this->ks->Lookup("/a/b"));
    this->ks->SetCwd(a);
    zRoot* c = this->ks->New("zprobe", "c");
    EXPECT_EQ(std::string("/a/c"), c->GetFullName().Get());
    // From /a, ".." climbs to the root, "a" comes back down, "." stays there and "c" is the object
    // made above, so New returns it instead of making a second one.
    EXPECT_EQ(c, this->ks->New("zprobe", "../a/./c"));
}

TEST_F(KernelServerTest, LookupResolvesAbsoluteAndRelativePaths)
{
    zRoot* y = this->ks->New("zroot", "/x/y");
    zRoot* x = this->ks->Lookup("/x");
    struct Row
    {
        const char* cwd;
        const char* path;
        zRoot* expected;
    };
    // Null comes back for an empty path, for a step above the root and for a name without a child.
    // An absolute path ignores the current object: from /x/y, "/x" gives x, while "../.." climbs
    // two steps to the root.
    const Row rows[] = {
        {"/", "", nullptr},
        {"/", "/", this->ks->GetRoot()},
        {"/", "..", nullptr},
        {"/", "x/./y", y},
        {"/", "x/y", y},
        {"/", "/x/y/", y},
        {"/", "x/z", nullptr},
        {"/x", "y", y},
        {"/x", "..", this->ks->GetRoot()},
        {"/x/y", "../..", this->ks->GetRoot()},
        {"/x/y", "/x", x},
        {"/x/y", ".", y},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string("cwd ") + row.cwd + ", path '" + row.path + "'");
        // The row's cwd is itself absolute, so finding it does not depend on where the previous
        // row left the current object.
        this->ks->SetCwd(this->ks->Lookup(row.cwd));
        EXPECT_EQ(row.expected, this->ks->Lookup(row.path));
    }
}

// Each part of a path names a child exactly: a name that begins another, or that another
// begins, is not found in its place, and dots count as steps only on their own.
TEST_F(KernelServerTest, LookupMatchesEachPartOfAPathWhole)
{
    // These siblings begin with one another's names. A comparison that stopped at the shorter name
    // could return ab for "/p/abc", or abc for "/p/abcd", which has no object at all.
    zRoot* ab = this->ks->New("zroot", "/p/ab");
    zRoot* abc = this->ks->New("zroot", "/p/abc");
    zRoot* a = this->ks->New("zroot", "/p/a");
    zRoot* dots = this->ks->New("zroot", "/p/...");
    zRoot* p = this->ks->Lookup("/p");
    const struct
    {
        const char* path;
        zRoot* expected;
    } rows[] = {
        {"/p/ab", ab}, {"/p/abc", abc}, {"/p/a", a}, {"/p/abcd", nullptr}, {"/p/b", nullptr},
        {"//p//ab", ab}, {"/p/ab/", ab}, {"/p/ab/.", ab}, {"/p/ab/..", p}, {"/p/...", dots},
        {"/p/.a", nullptr}, {"/p/ab/../abc", abc},
    };
    this->ks->SetCwd(this->ks->GetRoot());
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(row.expected, this->ks->Lookup(row.path));
        // Skipping one character drops the leading slash, so "/p/ab" is looked up as "p/ab". The
        // row "//p//ab" keeps one slash and stays absolute.
        EXPECT_EQ(row.expected, this->ks->Lookup(row.path + 1)) << "the same path from the root as relative";
    }
}

TEST_F(KernelServerTest, APathLongerThanTheBufferIsRefusedNotCut)
{
    // A path whose first 511 characters name an existing object must not find it.
    std::string name(509, 'n');
    zRoot* existing = this->ks->New("zroot", ("/" + name).c_str());
    ASSERT_NE(nullptr, existing);
    // 1 + 509 + 4 = 514 characters. Cut to 511 it would be the existing object's path plus a
    // slash, and a trailing slash is accepted, so a cut path would wrongly find that object.
    const std::string longPath = "/" + name + "/x/y";
    std::string out = CaptureOutput([&] { EXPECT_EQ(nullptr, this->ks->Lookup(longPath.c_str())); });
    EXPECT_NE(std::string::npos, out.find("refused")) << out;
    out = CaptureOutput([&] { EXPECT_EQ(nullptr, this->ks->NewNoFail("zenv", longPath.c_str())); });
    EXPECT_NE(std::string::npos, out.find("Couldn't create object of class 'zenv'")) << out;
    // No child means that the refused call did not leave part of the path behind, under the object
    // a cut path would have reached.
    EXPECT_EQ(nullptr, existing->GetHead());

    // 511 characters are still a path
    const std::string fits = "/" + std::string(510, 'm');
    EXPECT_NE(nullptr, this->ks->New("zroot", fits.c_str()));
    EXPECT_NE(nullptr, this->ks->Lookup(fits.c_str()));
}

TEST_F(KernelServerTest, NewNoFailLogsAndReturnsNullForAnUnknownClassOrAnEmptyPath)
{
    std::string out = CaptureOutput([&] { EXPECT_EQ(nullptr, this->ks->NewNoFail("znosuchclass", "/a/b")); });
    // Two messages are expected for each failure: the first gives the cause, the second is the
    // general one that ends both cases.
    EXPECT_EQ("zKernelServer: Couldn't create object '/a/b' of class 'znosuchclass'.\n"
              "zKernelServer: Couldn't create object of class 'znosuchclass'.\n",
              out);
    // This path consists of empty parts only, so no name is left for the new object.
    out = CaptureOutput([&] { EXPECT_EQ(nullptr, this->ks->NewNoFail("zenv", "//")); });
    EXPECT_EQ("zKernelServer: Empty name for new object of class 'zenv'!\n"
              "zKernelServer: Couldn't create object of class 'zenv'.\n",
              out);
    EXPECT_EQ(nullptr, this->ks->NewUnnamedObject("znosuchclass"));
}

TEST_F(KernelServerTest, NewCannotCreateAnObjectNamedDotDotAboveTheRoot)
{
    // Nothing lies above the root, so ".." is a missing part here. Missing parts are normally
    // created, which would give a child with the name "..", and no path could then reach it.
    std::string out = CaptureOutput([&] { EXPECT_EQ(nullptr, this->ks->NewNoFail("zenv", "/../x")); });
    EXPECT_NE(std::string::npos, out.find("Couldn't create object '..' in path '/../x'")) << out;
    EXPECT_EQ(nullptr, this->ks->GetRoot()->Find("..")) << "no object named '..' was created";
}

TEST_F(KernelServerTest, NewStopsTheProgramOnAnUnknownClass)
{
    // New does not return null on failure as NewNoFail does, so its callers need no check. The
    // backslashes escape the full stop, since the expected text is a regular expression.
    EXPECT_ENGINE_DEATH(this->ks->New("znosuchclass", "/a"),
                        "zKernelServer: Couldn't create object '/a' of class 'znosuchclass'\\.");
}

TEST_F(KernelServerTest, RegisteringAClassTwiceKeepsTheFirstAndDoesNotInitAgain)
{
    zClass* first = this->ks->FindClass("zprobe");
    this->ks->AddModule("zprobe", CountingInit, zprobe_new);
    EXPECT_EQ(first, this->ks->FindClass("zprobe"));
    // The one call comes from SetUp. The second AddModule left the class alone, so pointers to it
    // stay valid.
    EXPECT_EQ(1, probeInitCalls);
    EXPECT_EQ(nullptr, this->ks->FindClass("ZPROBE")) << "class names are case-sensitive";
}

TEST_F(KernelServerTest, AClassWithAnUnregisteredSuperClassStopsTheProgram)
{
    EXPECT_ENGINE_DEATH(this->ks->AddModule("zorphan", InitOrphan, NewRoot),
                        "zKernelServer::AddClass\\(\\): Could not open super class 'znosuchclass'");
}

TEST_F(KernelServerTest, ACommandIdEqualToAnInheritedOneStopsTheProgramWithBothNames)
{
    EXPECT_ENGINE_DEATH(this->ks->AddModule("zcollide", InitCollidingWithSuper, NewRoot),
                        "Command id collision in class 'zcollide'\ncmd 'mygeti' and cmd 'geti' both have "
                        "id '0x47455449'\n");
}

TEST_F(KernelServerTest, TwoCommandsOfOneClassWithOneIdStopTheProgram)
{
    // S, A, M and E are the bytes 53, 41, 4d and 45.
    EXPECT_ENGINE_DEATH(this->ks->AddModule("zcollide", InitCollidingWithin, NewRoot),
                        "Command id collision in class 'zcollide'\ncmd 'first' and cmd 'second' both have "
                        "id '0x53414d45'\n");
}

TEST(KernelServerShutdown, FreesAClassHierarchyFromTheLeavesUpAndLogsToStandardOutput)
{
    zKernelServer* ks = new zKernelServer;
    ks->AddModule("za", InitA, NewRoot);
    ks->AddModule("zb", InitB, NewRoot);
    ks->AddModule("zc", InitC, NewRoot);
    // Registering a class does not count as a reference, but a subclass holds one on its super
    // class: zb holds za, and zc holds zb.
    EXPECT_EQ(1, ks->FindClass("za")->GetRefCount());
    EXPECT_EQ(1, ks->FindClass("zb")->GetRefCount());
    // This object and the root made for /left are not released, so the server is deleted while
    // they still exist.
    ks->New("zenv", "/left/behind");
    // A class freed before its subclass would fail its count checks and stop the program.
    const std::string out = CaptureOutput([&] { delete ks; });
    EXPECT_EQ(std::string::npos, out.find("ref_count error")) << out;
    // The destructor has to clear both global pointers, or they would point to a deleted server
    // and its handler.
    EXPECT_EQ(nullptr, zKernelServer::Instance());
    EXPECT_EQ(nullptr, zGetLogHandler());
}

TEST_F(KernelServerTest, ReleasingAnObjectThatIsCurrentMakesTheRootCurrent)
{
    zRoot* a = this->ks->New("zroot", "/a");
    this->ks->New("zroot", "/a/b");
    this->ks->SetCwd(this->ks->Lookup("/a/b"));
    // The current object is not the one released but its child, which goes with it. Without the
    // move to the root, the current object would be a dangling pointer.
    a->Release();
    EXPECT_EQ(this->ks->GetRoot(), this->ks->GetCwd());
    EXPECT_EQ(nullptr, this->ks->Lookup("/a"));
}

TEST_F(KernelServerTest, PushAndPopCwdRestoreEarlierObjectsAndSurviveADeadOne)
{
    zRoot* a = this->ks->New("zroot", "/a");
    zRoot* b = this->ks->New("zroot", "/b");
    this->ks->PushCwd(a);
    EXPECT_EQ(a, this->ks->GetCwd());
    this->ks->PushCwd(b);
    // PopCwd returns the object that was current until now, not the one it restores.
    EXPECT_EQ(b, this->ks->PopCwd());
    EXPECT_EQ(a, this->ks->GetCwd());
    EXPECT_EQ(a, this->ks->PopCwd());
    EXPECT_EQ(this->ks->GetRoot(), this->ks->GetCwd());

    // the object pushed as current died while on the stack: popping lands on the root
    this->ks->SetCwd(a);
    this->ks->PushCwd(b);
    a->Release();
    this->ks->PopCwd();
    EXPECT_EQ(this->ks->GetRoot(), this->ks->GetCwd());

    // a pop on an empty stack leaves no current object: relative paths find nothing
    this->ks->PopCwd();
    EXPECT_EQ(nullptr, this->ks->GetCwd());
    EXPECT_EQ(nullptr, this->ks->Lookup("b"));
    EXPECT_EQ(b, this->ks->Lookup("/b"));
    std::string out = CaptureOutput([&] { EXPECT_EQ(nullptr, this->ks->NewNoFail("zroot", "c")); });
    EXPECT_NE(std::string::npos, out.find("Couldn't create object 'c'")) << out;
    // Pushing null stands for the root, which gives a way out of the state without a current
    // object.
    this->ks->PushCwd(nullptr);
    EXPECT_EQ(this->ks->GetRoot(), this->ks->GetCwd());
}

namespace
{
class OpenCountingHandler : public zLogHandler
{
public:
    bool Open() override
    {
        this->opened++;
        // The base versions keep the open state that IsOpen reports, so both overrides must pass
        // the call on.
        return zLogHandler::Open();
    }
    void Close() override
    {
        this->closed++;
        zLogHandler::Close();
    }
    int opened = 0;
    int closed = 0;
};
}

TEST_F(KernelServerTest, SetLogHandlerClosesTheOldHandlerAndNullBringsBackTheDefault)
{
    zLogHandler* defaultHandler = this->ks->GetLogHandler();
    ASSERT_NE(nullptr, defaultHandler);
    EXPECT_TRUE(defaultHandler->IsOpen());
    EXPECT_EQ(defaultHandler, zGetLogHandler());

    // A local object: it has to be taken out again before the test ends, or the kernel would keep
    // a pointer to a dead handler.
    OpenCountingHandler handler;
    this->ks->SetLogHandler(&handler);
    EXPECT_FALSE(defaultHandler->IsOpen());
    EXPECT_EQ(&handler, zGetLogHandler());
    EXPECT_EQ(&handler, this->ks->GetLogHandler());
    EXPECT_EQ(1, handler.opened);

    this->ks->SetLogHandler(nullptr);
    EXPECT_EQ(1, handler.closed);
    EXPECT_EQ(defaultHandler, zGetLogHandler());
    // The default handler was only closed, not deleted, so the same object can be opened again.
    EXPECT_TRUE(defaultHandler->IsOpen());
}

TEST_F(KernelServerTest, PrintGoesThroughTheCurrentHandler)
{
    const std::string out = CaptureOutput([&] { this->ks->Print("%s %d\n", "kernel", 7); });
    EXPECT_EQ("kernel 7\n", out);
    const char* lines[4] = {};
    // The line buffer keeps the text without its line feed. The assertion stops the test when no
    // line was delivered, as lines[0] would then still be null.
    ASSERT_GE(this->ks->GetLogHandler()->GetLineBuffer()->GetLines(lines, 4), 1);
    EXPECT_STREQ("kernel 7", lines[0]);
}

TEST_F(KernelServerTest, TheHeapCountersArePublishedAndFollowTheHeaps)
{
    zHeap* heap = new zHeap("kernel test");
    this->ks->Trigger();
    // The variable's name comes from the heap's name, with the space turned into an underscore.
    zRoot* obj = this->ks->Lookup("/sys/var/heap_kernel_test_count");
    ASSERT_NE(nullptr, obj);
    zEnv* env = static_cast<zEnv*>(obj);
    EXPECT_EQ(0, env->GetI());
    void* block = heap->AllocBlock(16);
    // The variables change only when the kernel is triggered, so each change to the heap needs a
    // Trigger before it can be read.
    this->ks->Trigger();
    EXPECT_EQ(1, env->GetI());
    heap->Free(block);
    this->ks->Trigger();
    EXPECT_EQ(0, env->GetI());
    delete heap;

    zRoot* strings = this->ks->Lookup("/sys/var/heap_string_text_count");
    ASSERT_NE(nullptr, strings);
    EXPECT_EQ(zArg::Int, static_cast<zEnv*>(strings)->GetType());
}

TEST_F(KernelServerTest, ReplacingTheFileServerPutsAnObjectOfTheNewClassAtItsPath)
{
    zRoot* before = this->ks->Lookup("/sys/servers/file2");
    ASSERT_NE(nullptr, before);
    EXPECT_TRUE(before->IsInstanceOf("zfileserver2"));
    this->ks->ReplaceFileServer("zzpkfileserver");
    // The path has to be looked up again, because the pointer from before does not lead to the new
    // object. The classes are compared, not the addresses.
    zRoot* after = this->ks->Lookup("/sys/servers/file2");
    ASSERT_NE(nullptr, after);
    EXPECT_TRUE(after->IsInstanceOf("zzpkfileserver"));
}

TEST(KernelServerShutdown, AClassStillReferencedAtShutdownIsReportedAndStopsTheProgram)
{
    zKernelServer* ks = new zKernelServer;
    // An extra reference that is not given back before the deletion. It keeps zenv alive, and zenv
    // in turn keeps its reference to zroot, so both classes are listed with a count of 1.
    ks->FindClass("zenv")->AddRef();
    EXPECT_ENGINE_DEATH(delete ks, "~zKernelServer\\(\\): ref_count error cleaning up class list!\n"
                                   "Offending classes:\nzroot: refcount 1\nzenv: refcount 1\n"
                                   "zKernelServer: Refcount errors occured during cleanup, check log for "
                                   "details!\n");
    // The death test ran in a child process, so the server here is still whole. Giving the
    // reference back lets this real deletion succeed.
    ks->FindClass("zenv")->RemRef();
    delete ks;
}
