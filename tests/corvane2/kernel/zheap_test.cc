/*
 * Checks the engine's heaps: which heap a block belongs to, exact counts of live blocks across
 * threads, the fatal errors on misuse, and the guard mode that finds damaged blocks. Blocks from
 * Alloc and New go back through Delete, which finds the owner from the block alone, while blocks
 * from AllocBlock go back through the heap that made them. A heap must be empty when it is
 * destroyed, so tests give back what they take. Cases that end the program run in a death test's
 * child, which leaves the parent's heaps untouched.
 */
#include "kernel/zheap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/enginedeath.h"
#include "support/heapcounts.h"
#include "support/testenv.h"

namespace
{
bool IsAligned16(const void* ptr)
{
    return 0 == (reinterpret_cast<uintptr_t>(ptr) % 16);
}

// why the global operators may not be the engine's in this run, or null when they must be
const char* OperatorsTakenOver()
{
    // valgrind preloads its allocator and redirects calls without changing symbol lookup
    const char* preload = std::getenv("LD_PRELOAD");
    // An empty variable preloads nothing and counts as unset.
    if (preload && *preload)
    {
        return "a preloaded library may redirect operator new";
    }
    // a sanitizer runtime defines the operators itself; the C++ runtime must never win
    std::string owner = zHeap::GlobalOperatorsOwner();
    // If the C++ runtime owns the operators, this falls through to null on purpose: the caller
    // then runs its check and fails, instead of skipping over a wrong link order.
    if (!zHeap::ServesGlobalOperators() && (owner.find("libstdc++") == std::string::npos))
    {
        return "operator new comes from a checker's runtime";
    }
    return nullptr;
}

// Returns the count as the heap list reports it, or -1 if the heap is not listed, which keeps a
// missing heap apart from an empty one. Heaps are compared by address because several may share a
// name.
int CountOf(const zHeap& heap)
{
    int found = -1;
    struct Search
    {
        const zHeap* heap;
        int* found;
    } search{&heap, &found};
    zHeap::Enumerate(
        [](const zHeap& each, void* context)
        {
            auto* s = static_cast<Search*>(context);
            if (&each == s->heap)
            {
                *s->found = each.GetAllocCount();
            }
        },
        &search);
    return found;
}
}

TEST(HeapTest, AHeaderBlockAndAProcessBlockAreBothFreedByTheEnginesDelete)
{
    zHeap heap("test");
    // Alloc records the heap with the block, while New names none, so HeapOf gives null for the
    // second although both are engine blocks.
    void* own = zHeap::Alloc(40, &heap);
    void* plain = zHeap::New(40);
    EXPECT_EQ(&heap, zHeap::HeapOf(own));
    EXPECT_EQ(nullptr, zHeap::HeapOf(plain));
    EXPECT_EQ(1, heap.GetAllocCount());

    zHeap::Delete(own);
    EXPECT_EQ(0, heap.GetAllocCount()) << "the block went back to the heap named in its header";
    zHeap::Delete(plain);
    EXPECT_EQ(0, heap.GetAllocCount()) << "a process-heap block touches no private heap";
}

TEST(HeapTest, TheCountRisesByOnePerAllocationAndFallsByOnePerFree)
{
    zHeap heap("test");
    void* a = zHeap::Alloc(16, &heap);
    void* b = heap.AllocBlock(16);
    // A request for zero bytes still yields a block that counts and has to be given back.
    void* c = heap.AllocBlock(0);
    EXPECT_EQ(3, heap.GetAllocCount());
    EXPECT_EQ(3, CountOf(heap)) << "the heap list shows the same count";
    // Free returns the number of blocks still live: 2 after the first of three, then 1.
    EXPECT_EQ(2, heap.Free(b));
    EXPECT_EQ(1, heap.Free(c));
    zHeap::Delete(a);
    EXPECT_EQ(0, heap.GetAllocCount());
}

TEST(HeapTest, DeletingANullPointerHasNoEffect)
{
    zHeap heap("test");
    int* none = nullptr;
    delete none;
    delete[] none;
    ::operator delete(nullptr);
    zHeap::Delete(nullptr);
    EXPECT_EQ(0, heap.GetAllocCount());
}

TEST(HeapTest, EveryBlockKeepsTheSixteenByteAlignment)
{
    zHeap heap("test");
    // The sizes lie on and around the 16-byte step, where a rounding mistake would show: nothing,
    // one byte, one short of the step, the step itself and a size that is no multiple of it.
    for (size_t size : {size_t(0), size_t(1), size_t(15), size_t(16), size_t(100)})
    {
        SCOPED_TRACE(size);
        void* own = zHeap::Alloc(size, &heap);
        void* plain = zHeap::New(size);
        void* raw = heap.AllocBlock(size);
        EXPECT_TRUE(IsAligned16(own));
        EXPECT_TRUE(IsAligned16(plain));
        EXPECT_TRUE(IsAligned16(raw));
        zHeap::Delete(own);
        zHeap::Delete(plain);
        heap.Free(raw);
    }
}

TEST(HeapTest, ABlockThatCannotBeSuppliedIsNullAndNotCounted)
{
    zHeap heap("test");
    // Volatile hides the value from the compiler, which could otherwise warn about the impossible
    // size or settle the call itself.
    volatile size_t tooLarge = SIZE_MAX / 2;
    EXPECT_EQ(nullptr, heap.AllocBlock(tooLarge));
    EXPECT_EQ(0, heap.GetAllocCount());
}

TEST(HeapTest, AHeaderBlockThatCannotBeSuppliedIsFatal)
{
    zHeap heap("test");
    // Storing the result in a volatile keeps the allocation from being optimised away. The
    // assignment happens in the child only, so it is still null here at the end.
    void* volatile sink = nullptr;
    // So close to the limit that adding a header of more than 8 bytes would wrap round to a tiny
    // size. Half of it no longer wraps but is still more than can be supplied, so both ways to
    // fail are covered.
    volatile size_t tooLarge = SIZE_MAX - 8;
    EXPECT_ENGINE_DEATH(sink = zHeap::New(tooLarge), "Out of memory: cannot allocate [0-9]+ bytes!");
    EXPECT_ENGINE_DEATH(sink = zHeap::Alloc(tooLarge / 2, &heap), "Out of memory: cannot allocate [0-9]+ bytes!");
    EXPECT_EQ(nullptr, sink);
}

TEST(HeapTest, DeletingABlockTheEngineDidNotMakeIsFatal)
{
    // reached through a plain function, so the compiler does not see the mismatch it is about
    // The block has room in front of it, so looking for the engine's header stays inside
    // memory the test owns.
    void* (*volatile allocate)(size_t) = std::malloc;
    char* foreign = static_cast<char*>(allocate(128));
    // Zeroed, so that no leftover bytes can pass for an engine header.
    std::memset(foreign, 0, 128);
    EXPECT_ENGINE_DEATH(zHeap::Delete(foreign + 64), "was not allocated by the engine's heaps!");
    std::free(foreign);
}

TEST(HeapTest, TheEnginesOperatorsServeTheWholeProcess)
{
    if (const char* reason = OperatorsTakenOver())
    {
        GTEST_SKIP() << reason;
    }
    // the engine library comes before the C++ runtime in the link
    ASSERT_TRUE(zHeap::ServesGlobalOperators()) << "operator new comes from " << zHeap::GlobalOperatorsOwner();
    // a buffer grown inside the C++ runtime's own code carries the engine's header
    std::ostringstream text;
    for (int i = 0; i < 1000; i++)
    {
        text << "line " << i << "\n";
    }
    // The text has 10 * 7 + 90 * 8 + 900 * 9 = 8890 characters, far too many to sit inside the
    // string object, so data() points to an allocated block.
    std::string copy = text.str();
    EXPECT_TRUE(zHeap::IsEngineBlock(copy.data()));
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; i++)
    {
        // 64 characters do not fit inside a string object either, so every name takes a block of
        // its own, and each thread frees its blocks before it ends.
        threads.emplace_back([] { std::vector<std::string> names(100, std::string(64, 'x')); });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
}

//------------------------------------------------------------------------------
// The global operators themselves; skipped where a preloaded checker replaces them.
class GlobalOperatorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip raised in SetUp also keeps the test body from running.
        if (const char* reason = OperatorsTakenOver())
        {
            GTEST_SKIP() << reason;
        }
    }
};

TEST_F(GlobalOperatorTest, AHeaderBlockAndAnOperatorNewBlockAreBothFreedByOperatorDelete)
{
    zHeap heap("test");
    void* own = zHeap::Alloc(40, &heap);
    void* plain = ::operator new(40);
    EXPECT_EQ(nullptr, zHeap::HeapOf(plain)) << "operator new takes from the process heap";
    ::operator delete(own);
    EXPECT_EQ(0, heap.GetAllocCount()) << "the block went back to the heap named in its header";
    ::operator delete(plain);
    EXPECT_EQ(0, heap.GetAllocCount());
}

TEST_F(GlobalOperatorTest, TheArrayFormsAndTheSizedFormsFreeLikeThePlainOne)
{
    // Each line below takes a block from the private heap and frees it with another form of the
    // operator. The count returns to zero only if every form finds its way back to this heap.
    zHeap heap("test");
    ::operator delete[](zHeap::Alloc(8, &heap));
    ::operator delete(zHeap::Alloc(8, &heap), size_t(8));
    ::operator delete[](zHeap::Alloc(8, &heap), size_t(8));
    ::operator delete(zHeap::Alloc(8, &heap), std::nothrow);
    ::operator delete[](zHeap::Alloc(8, &heap), std::nothrow);
    EXPECT_EQ(0, heap.GetAllocCount());

    int* numbers = new int[10];
    EXPECT_TRUE(zHeap::IsEngineBlock(numbers));
    EXPECT_EQ(nullptr, zHeap::HeapOf(numbers));
    delete[] numbers;
}

TEST_F(GlobalOperatorTest, TheNothrowFormsReturnNullWhenTheBlockCannotBeMade)
{
    volatile size_t tooLarge = SIZE_MAX - 8;
    // The nothrow forms promise null to their caller, so they must not take the fatal path of the
    // plain ones.
    EXPECT_EQ(nullptr, ::operator new(tooLarge, std::nothrow));
    EXPECT_EQ(nullptr, ::operator new[](tooLarge / 2, std::nothrow));
}

TEST_F(GlobalOperatorTest, AnOperatorNewThatCannotBeServedIsFatal)
{
    void* volatile sink = nullptr;
    volatile size_t tooLarge = SIZE_MAX - 8;
    EXPECT_ENGINE_DEATH(sink = ::operator new(tooLarge), "Out of memory: cannot allocate [0-9]+ bytes!");
    EXPECT_ENGINE_DEATH(sink = ::operator new[](tooLarge), "Out of memory: cannot allocate [0-9]+ bytes!");
    EXPECT_EQ(nullptr, sink);
}

TEST_F(GlobalOperatorTest, OperatorDeleteOfABlockTheEngineDidNotMakeIsFatal)
{
    void* (*volatile allocate)(size_t) = std::malloc;
    void* foreign = allocate(64);
    std::memset(foreign, 0, 64);
    EXPECT_ENGINE_DEATH(::operator delete(foreign), "was not allocated by the engine's heaps!");
    std::free(foreign);
}

TEST(HeapTest, FreeingOnAHeapWithoutLiveBlocksIsFatal)
{
    zHeap heap("test");
    zHeap other("other");
    void* block = other.AllocBlock(8);
    // This heap has no live blocks, so its count would drop below zero; that is what the assertion
    // stops.
    EXPECT_ENGINE_DEATH(heap.Free(block), testenv::AssertionRegex("0 != success", "kernel/zheap.cc"));
    // Only the child tried the wrong heap. Here the block is still live and must go back, or the
    // destructor of its heap would fail.
    other.Free(block);
}

TEST(HeapTest, DestroyingAHeapWithLiveBlocksIsFatal)
{
    // The inner braces destroy the heap at the end of the statement, with one block still out.
    EXPECT_ENGINE_DEATH(
        {
            zHeap heap("test");
            heap.AllocBlock(8);
        },
        testenv::AssertionRegex("0 == this->GetAllocCount()", "kernel/zheap.cc"));
}

TEST(HeapTest, TheHeapListNamesEveryLiveHeapUntilItIsDestroyed)
{
    // Made with new so the test can choose the moment of destruction and look at the list before
    // and after.
    auto* heap = new zHeap("listed");
    std::set<std::string> names;
    zHeap::Enumerate([](const zHeap& each, void* context)
                     { static_cast<std::set<std::string>*>(context)->insert(each.GetName()); },
                     &names);
    EXPECT_EQ(1u, names.count("listed"));
    // Zero means listed and empty; a heap missing from the list would give -1.
    EXPECT_EQ(0, CountOf(*heap));
    delete heap;
    names.clear();
    zHeap::Enumerate([](const zHeap& each, void* context)
                     { static_cast<std::set<std::string>*>(context)->insert(each.GetName()); },
                     &names);
    EXPECT_EQ(0u, names.count("listed"));
}

TEST(HeapTest, ALazyHeapIsMadeOnceOnFirstUseEvenByRacingThreads)
{
    static zLazyHeap lazy("lazy");
    EXPECT_EQ(nullptr, lazy.Peek());
    // Sized before the threads start and written at one index per thread, so the threads share no
    // element and need no lock.
    std::vector<zHeap*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; i++)
    {
        threads.emplace_back([&seen, i] { seen[i] = lazy.Get(); });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    for (zHeap* heap : seen)
    {
        EXPECT_EQ(lazy.Peek(), heap);
    }
    // Without this check the loop above would also pass if every thread had got null.
    EXPECT_NE(nullptr, lazy.Peek());
}

TEST(HeapTest, CountsStayExactWhenThreadsShareAHeap)
{
    zHeap heap("shared");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++)
    {
        threads.emplace_back(
            [&heap]
            {
                // Together 4 * 10000 = 40000 pairs; a single lost update would leave the count
                // away from zero.
                for (int i = 0; i < 10000; i++)
                {
                    zHeap::Delete(zHeap::Alloc(24, &heap));
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(0, heap.GetAllocCount());
}

TEST(HeapTest, BlocksTakenOnOneThreadAndGivenBackOnAnotherKeepTheCountExact)
{
    zHeap heap("crossing");
    std::vector<void*> blocks;
    // the taking thread ends before its blocks go back: its counts must outlive it
    std::thread taker(
        [&heap, &blocks]
        {
            for (int i = 0; i < 3; i++)
            {
                blocks.push_back(heap.AllocBlock(32));
            }
            blocks.push_back(zHeap::Alloc(32, &heap));
        });
    taker.join();
    EXPECT_EQ(4, heap.GetAllocCount());
    // this thread took none of them: giving them back must still be allowed
    EXPECT_EQ(3, heap.Free(blocks[0]));
    heap.Release(blocks[1]);
    zHeap::Delete(blocks[3]);
    // Four blocks were taken; Free, Release and Delete gave back one each, which leaves 4 - 3 = 1.
    EXPECT_EQ(1, heap.GetAllocCount());
    std::thread giver([&heap, &blocks] { heap.Release(blocks[2]); });
    giver.join();
    EXPECT_EQ(0, heap.GetAllocCount());
}

TEST(HeapTest, AHeapMadeInTheSlotOfADestroyedOneStartsFromNothing)
{
    void* block = nullptr;
    {
        zHeap first("first");
        // Taking on one thread and freeing on another leaves entries that cancel out only in the
        // sum, which is what a later heap in the same slot must not inherit.
        std::thread other([&first, &block] { block = first.AllocBlock(8); });
        other.join();
        first.Free(block);   // this thread's entry is now -1, the other thread's +1 (folded)
    }
    for (int i = 0; i < 80; i++)   // more heaps than there are per-thread slots
    {
        zHeap next("next");
        // A leftover -1 from an earlier heap would show here, before this one has handed out
        // anything.
        EXPECT_EQ(0, next.GetAllocCount());
        void* own = next.AllocBlock(8);
        EXPECT_EQ(1, next.GetAllocCount());
        next.Free(own);
    }
}

TEST(HeapTest, HeapsBeyondThePerThreadSlotsCountExactlyToo)
{
    std::vector<std::unique_ptr<zHeap>> heaps;
    for (int i = 0; i < 70; i++)
    {
        // These heaps stay alive together, unlike those of the loop in the test before, so the
        // slots run out and the last heap has to count without one.
        heaps.push_back(std::make_unique<zHeap>("many"));
    }
    zHeap& last = *heaps.back();
    void* a = last.AllocBlock(8);
    void* b = zHeap::Alloc(8, &last);
    EXPECT_EQ(2, last.GetAllocCount());
    EXPECT_EQ(1, last.Free(a));
    zHeap::Delete(b);
    EXPECT_EQ(0, last.GetAllocCount());
    // The count is back at zero, so one more free must be refused just as for a heap that has a
    // slot.
    EXPECT_ENGINE_DEATH(last.Free(a), testenv::AssertionRegex("0 != success", "kernel/zheap.cc"));
}

//------------------------------------------------------------------------------
// The guard mode is chosen at a process's first block, so each case runs in a death test's
// child, started again with CORVANE_HEAP_GUARD=1 in its environment.
class HeapGuardTest : public testing::Test
{
protected:
    // The child inherits the environment, so the variable is set here, before the death test
    // starts it.
    void SetUp() override { setenv("CORVANE_HEAP_GUARD", "1", 1); }
    // Children of later tests must start without the guard, so the variable may not stay behind.
    void TearDown() override { unsetenv("CORVANE_HEAP_GUARD"); }

    // a block of each kind, the bytes the caller may use, and how it is given back; the global
    // operators only where they are the engine's (a checker's runtime guards its own)
    struct Kind
    {
        const char* name;
        // All kinds share one signature so the tests can loop over them; those that use the
        // process heap ignore the heap argument.
        unsigned char* (*make)(zHeap& heap, size_t size);
        void (*free)(zHeap& heap, void* block);
    };
    static std::vector<Kind> Kinds()
    {
        std::vector<Kind> kinds = {
            {"New", [](zHeap&, size_t size) { return static_cast<unsigned char*>(zHeap::New(size)); },
             [](zHeap&, void* block) { zHeap::Delete(block); }},
            {"Alloc", [](zHeap& heap, size_t size) { return static_cast<unsigned char*>(zHeap::Alloc(size, &heap)); },
             [](zHeap&, void* block) { zHeap::Delete(block); }},
            {"AllocBlock", [](zHeap& heap, size_t size) { return static_cast<unsigned char*>(heap.AllocBlock(size)); },
             [](zHeap& heap, void* block) { heap.Free(block); }},
        };
        // A checker's own operators would not print the engine's guard messages, so this kind is
        // left out there.
        if (!OperatorsTakenOver())
        {
            kinds.push_back({"operator new",
                             [](zHeap&, size_t size) { return static_cast<unsigned char*>(::operator new(size)); },
                             [](zHeap&, void* block) { ::operator delete(block); }});
        }
        return kinds;
    }
};

TEST_F(HeapGuardTest, AWritePastABlocksEndIsCaughtAtItsFree)
{
    // the first byte beyond, and the last the tail covers; sizes that do and do not fill malloc's grain
    struct Case
    {
        size_t size;
        size_t beyond;
        const char* expected;
    };
    // The message counts from one: with 40 bytes the write goes to index 40 and is reported as 1
    // beyond the end, with 7 bytes it goes to 7 + 15 = 22 and is reported as 16.
    const Case cases[] = {
        {40, 0, "zHeap guard: the block at 0x[0-9a-f]+ \\(40 bytes\\) of the [a-z]+ heap was written past its "
                "end, 1 byte\\(s\\) beyond it!"},
        {7, 15, "\\(7 bytes\\) of the [a-z]+ heap was written past its end, 16 byte\\(s\\) beyond it!"},
    };
    for (const Kind& kind : Kinds())
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << kind.name << ", " << c.size << " bytes");
            // The write itself goes unnoticed; the free is what checks the tail. The volatile
            // index keeps the compiler from seeing that the write lies outside the block.
            EXPECT_ENGINE_DEATH(
                {
                    zHeap heap("guarded");
                    unsigned char* block = kind.make(heap, c.size);
                    volatile size_t at = c.size + c.beyond;
                    block[at] = 0;
                    kind.free(heap, block);
                },
                c.expected);
        }
    }
}

TEST_F(HeapGuardTest, AWriteBelowABlocksStartIsCaughtAtItsFree)
{
    for (const Kind& kind : Kinds())
    {
        SCOPED_TRACE(kind.name);
        // Index -1 is the byte directly in front of the block. The pattern accepts the message
        // with or without the heap's name.
        EXPECT_ENGINE_DEATH(
            {
                zHeap heap("guarded");
                unsigned char* block = kind.make(heap, 24);
                volatile ptrdiff_t at = -1;
                block[at] = 0;
                kind.free(heap, block);
            },
            "zHeap guard: the block at 0x[0-9a-f]+ (of the [a-z]+ heap )?is damaged before its start");
    }
}

TEST_F(HeapGuardTest, ABlockGivenBackTwiceIsCaught)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the second free reads a block that is gone: the memory and thread checks stop it first";
#endif
    for (const Kind& kind : Kinds())
    {
        SCOPED_TRACE(kind.name);
        // Without the second block the count would reach zero at the first free, and the assertion
        // on the count could end the child before the guard has its say. The second free is where
        // the child must die, so the last free is not reached.
        EXPECT_ENGINE_DEATH(
            {
                zHeap heap("guarded");
                unsigned char* block = kind.make(heap, 24);
                unsigned char* keep = kind.make(heap, 24);  // the count stays above zero
                kind.free(heap, block);
                kind.free(heap, block);
                kind.free(heap, keep);
            },
            "zHeap guard: the block at 0x[0-9a-f]+ (of the [a-z]+ heap )?is damaged before its start: .*given back "
            "twice");
    }
}

TEST_F(HeapGuardTest, ABlockUsedWithinItsBoundsComesAndGoesAsWithoutTheGuard)
{
    // Everything runs in the child, where the guard is on, and the result travels back as the exit
    // code, since a failed expectation there would not reach the parent. _Exit does not flush the
    // streams, hence the flush just before it.
    EXPECT_EXIT(
        {
            bool ok = zHeap::IsGuarded();
            zHeap heap("guarded");
            for (const Kind& kind : Kinds())
            {
                // The guard must leave the usual promises intact: a block even for zero bytes, and
                // 16-byte alignment.
                for (size_t size : {size_t(0), size_t(1), size_t(15), size_t(16), size_t(100), size_t(4000)})
                {
                    unsigned char* block = kind.make(heap, size);
                    ok = ok && block && IsAligned16(block);
                    // Fills the block exactly up to its last allowed byte; the guard must not
                    // object when the block is freed.
                    std::memset(block, 0x5a, size);
                    kind.free(heap, block);
                }
            }
            // a string grown by the C++ runtime's own code, through the global operators
            std::string text;
            for (int i = 0; i < 1000; i++)
            {
                // 1000 rounds of 5 characters give the 5000 checked below, and the string has to
                // move to larger blocks several times on the way.
                text += "line ";
            }
            ok = ok && (0 == heap.GetAllocCount()) && (5000 == text.size());
            std::fflush(stdout);
            std::_Exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
