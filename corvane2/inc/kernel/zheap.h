#pragma once
//------------------------------------------------------------------------------
//  Engine memory: the process heap behind the global allocation operators, and
//  the private counted heaps of the value types (string text, string objects,
//  arrays, GUIDs, blobs).
//
//  Rules of the module:
//  - The engine replaces the global operator new/new[]/delete/delete[] (plain,
//    sized and nothrow forms) for the whole process. Every block they hand out
//    carries a 16-byte header naming its heap: null for the process heap, the
//    zHeap for blocks taken with zHeap::Alloc. Any such block may be given to
//    operator delete (or zHeap::Delete), which returns it to the heap that
//    made it.
//  - Blocks taken with zHeap::AllocBlock carry no header; their owner gives
//    them back with zHeap::Free on the same heap, never with operator delete.
//  - A private heap counts its live blocks. Every thread keeps counts of its
//    own, so counting takes no locked instruction on the string and array
//    paths; GetAllocCount adds them up. A heap may be used from any thread, and
//    a block may go back on another thread than the one that took it.
//    Enumerate lists every heap with its count.
//  - Nothing throws: a header-carrying allocation that cannot be served is a
//    fatal error, the nothrow operators and AllocBlock return null.
//  - Guard mode, for hunting heap damage: with CORVANE_HEAP_GUARD=1 in the
//    environment when the process takes its first block, every block of the
//    engine's heaps (operator new, Alloc, AllocBlock) is made with a canary
//    before and after the caller's bytes. Giving it back checks both: a block
//    written past its end or before its start (or given back twice) stops the
//    program with a message naming the block, its size and its heap, at the
//    free of the damaged block rather than in some later malloc. The freed
//    bytes are filled with 0xdd, so a use after the free reads garbage at once.
//    The mode holds for the whole process; it costs 32 bytes a block and a
//    fill and a check per free.
//------------------------------------------------------------------------------
#include <atomic>
#include <cstddef>
#include <cstdlib>

class zHeap
{
public:
    // a named private heap with no live block; it links itself into the heap list
    explicit zHeap(const char* name);
    // only a heap without live blocks may go (the engine's own heaps never do)
    ~zHeap();
    zHeap(const zHeap&) = delete;
    zHeap& operator=(const zHeap&) = delete;

    //--- counted blocks without a header, given back with Free ----------------
    // counts the block; null (and nothing counted) when it cannot be supplied
    void* AllocBlock(size_t size);
    // gives a block of this heap back; returns the new live-block count
    int Free(void* block);
    // gives a block of this heap back without adding up the count: the value
    // types' path, which runs for every string and array block
    void Release(void* block);

    //--- blocks with a header, given back with Delete or operator delete ------
    // a block of this heap that operator delete returns here; fatal when exhausted
    static void* Alloc(size_t size, zHeap* heap);
    // what operator new does: a process-heap block with a null header
    static void* New(size_t size);
    // what operator delete does; null does nothing
    static void Delete(void* ptr);
    // the heap named in the header of a block from New or Alloc (null: the process heap)
    static zHeap* HeapOf(const void* ptr);
    // true when the block carries the engine's header (ptr must not be null)
    static bool IsEngineBlock(const void* ptr);

    //--- diagnosis -----------------------------------------------------------
    // heaps that count on the threads' tables; later ones count on their shared atomic
    static constexpr int MaxSlots = 64;
    const char* GetName() const { return this->name; }
    // the live blocks of every thread added up (takes a lock: for diagnosis)
    int GetAllocCount() const;
    // calls visit for every live private heap, in order of creation; visit runs under the
    // heap list's lock, so it must not make (first use of a zLazyHeap) or destroy a heap
    static void Enumerate(void (*visit)(const zHeap& heap, void* context), void* context);
    // true when the operator new/delete the process resolves are the engine's
    static bool ServesGlobalOperators();
    // the file of the object whose operator new the process resolves ("" when unknown)
    static const char* GlobalOperatorsOwner();
    // true when the process runs in guard mode (decided at its first block, then fixed)
    static bool IsGuarded();

private:
    friend class zLazyHeap;
    friend struct zHeapCounts;

    // one block more or less on the calling thread
    void CountUp();
    void CountDown();
    // the cases of the two above that make a thread's table or count on the shared atomic
    [[gnu::noinline, gnu::cold]] void CountUpSlow();
    [[gnu::noinline, gnu::cold]] void CountDownSlow();
    // the counts of threads without a count table of their own, and of heaps without a slot
    void CountShared(int delta);
    // the live-block count before a block goes back; stops on a heap without one
    void CheckOwnsABlock();
    // AllocBlock and Release when the guard mode is on or not yet decided
    [[gnu::noinline]] static void* AllocBlockGuardable(size_t size);
    [[gnu::noinline]] void ReleaseGuarded(void* block);

    // whether the blocks carry guards: undecided until the process's first block, then fixed
    enum GuardState
    {
        GuardUndecided,
        GuardOff,
        GuardOn,
    };
    static std::atomic<int> guardState;

    const char* name;                  // static text, not owned
    int slot = -1;                     // this heap's entry in every thread's counts, -1: none free
    std::atomic<int> sharedCount{0};   // counts of finished threads, and all counts without a slot
    zHeap* next = nullptr;             // heap list, guarded by the list's mutex

    // The calling thread's count table (an entry per slot), null until the
    // thread first counts and again once it ends. The engine library is loaded
    // with the program, so the variable lives in the static TLS block and is
    // read without a call, also from code inlined into other libraries.
    [[gnu::tls_model("initial-exec")]] static constinit thread_local std::atomic<int>* threadCountTable;
};

//------------------------------------------------------------------------------
// Every string and array block passes here, so the common case is inline: a
// thread that has its table and a heap that has a slot count with a plain add
// (only the thread writes its entry, no locked instruction); the rest, and a
// release that would take the thread's count below zero, go out of line.
inline void zHeap::CountUp()
{
    std::atomic<int>* table = threadCountTable;
    int index = this->slot;
    if (table && (index >= 0)) [[likely]]
    {
        table[index].store(table[index].load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        return;
    }
    this->CountUpSlow();
}

inline void zHeap::CountDown()
{
    std::atomic<int>* table = threadCountTable;
    int index = this->slot;
    if (table && (index >= 0)) [[likely]]
    {
        int own = table[index].load(std::memory_order_relaxed);
        if (own > 0) [[likely]]
        {
            table[index].store(own - 1, std::memory_order_relaxed);
            return;
        }
    }
    this->CountDownSlow();
}

inline void* zHeap::AllocBlock(size_t size)
{
    void* block = nullptr;
    if (GuardOff == guardState.load(std::memory_order_relaxed)) [[likely]]
    {
        block = std::malloc(size ? size : 1);
    }
    else
    {
        block = AllocBlockGuardable(size);
    }
    if (block)
    {
        this->CountUp();
    }
    return block;
}

inline void zHeap::Release(void* block)
{
    this->CountDown();
    if (GuardOn == guardState.load(std::memory_order_relaxed)) [[unlikely]]
    {
        this->ReleaseGuarded(block);
        return;
    }
    std::free(block);
}

//------------------------------------------------------------------------------
//  A private heap made with operator new on first use and never destroyed.
//  Constant-initialised, so it may live in a static of any translation unit and
//  be reached from any thread, also during static initialisation.
//------------------------------------------------------------------------------
class zLazyHeap
{
public:
    constexpr explicit zLazyHeap(const char* name) : name(name) {}

    // the heap, made now if it does not exist yet
    zHeap* Get()
    {
        zHeap* heap = this->heap.load(std::memory_order_acquire);
        return heap ? heap : this->Create();
    }
    // the heap, or null when it was never made
    zHeap* Peek() const { return this->heap.load(std::memory_order_acquire); }

private:
    zHeap* Create();

    const char* name;                   // static text, not owned
    std::atomic<zHeap*> heap{nullptr};  // made once, never freed
};
