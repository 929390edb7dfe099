#include "kernel/zheap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <new>

#include "kernel/zassert.h"

//------------------------------------------------------------------------------
//  Block layout: a 16-byte header (keeps the 16-byte alignment of malloc), then
//  the caller's bytes. The header names the heap (null: the process heap) and
//  carries a mark, so that a pointer that never came from the engine (or a block
//  given back twice: malloc reuses the mark's word) stops the program instead of
//  corrupting a heap.
//------------------------------------------------------------------------------
namespace
{
struct BlockHeader
{
    zHeap* heap;
    uint64_t mark;
};
static_assert(sizeof(BlockHeader) == 16, "the header keeps malloc's alignment");

constexpr uint64_t EngineMark = 0x7a48656170426c6bull;

// Runs before any static initialiser of the process may allocate: constant-initialised.
constinit std::mutex heapListMutex;
constinit zHeap* heapList = nullptr;

//------------------------------------------------------------------------------
//  Guard mode layout: a 16-byte guard (the caller's size, then a canary), the
//  block header for header blocks, the caller's bytes, then 16 tail bytes of a
//  known value. A write just below the caller's bytes meets the canary (or the
//  header's mark, itself a canary) before the size the tail is found by; a run
//  of writes up from the block below is caught by that block's own tail.
//------------------------------------------------------------------------------
struct BlockGuard
{
    size_t size;
    uint64_t canary;
};
static_assert(sizeof(BlockGuard) == 16, "the guard keeps malloc's alignment");

constexpr uint64_t GuardCanary = 0x4775617264426c6bull;
constexpr size_t GuardTailBytes = 16;
constexpr unsigned char GuardTailByte = 0xfd;
constexpr unsigned char GuardFreedByte = 0xdd;

// the caller's bytes of a new guarded block, with extra bytes (the header) between the guard and
// them; null when the block cannot be made
unsigned char* TakeGuardedBlock(size_t size, size_t extra)
{
    if (size > SIZE_MAX - sizeof(BlockGuard) - extra - GuardTailBytes)
    {
        return nullptr;
    }
    BlockGuard* guard = static_cast<BlockGuard*>(std::malloc(sizeof(BlockGuard) + extra + size + GuardTailBytes));
    if (!guard)
    {
        return nullptr;
    }
    guard->canary = GuardCanary;
    guard->size = size;
    unsigned char* bytes = reinterpret_cast<unsigned char*>(guard + 1) + extra;
    std::memset(bytes + size, GuardTailByte, GuardTailBytes);
    return bytes;
}

// Checks both ends of a guarded block (a damaged one is fatal), fills it with the freed pattern
// and gives it back to malloc.
void FreeGuardedBlock(unsigned char* bytes, size_t extra, const zHeap* heap)
{
    const char* heapName = heap ? heap->GetName() : "process";
    BlockGuard* guard = reinterpret_cast<BlockGuard*>(bytes - extra) - 1;
    if (GuardCanary != guard->canary)
    {
        FatalError("zHeap guard: the block at %p of the %s heap is damaged before its start: written below its "
                   "first byte, or given back twice!\n",
                   static_cast<void*>(bytes), heapName);
    }
    const size_t size = guard->size;
    for (size_t i = 0; i < GuardTailBytes; i++)
    {
        if (GuardTailByte != bytes[size + i])
        {
            FatalError("zHeap guard: the block at %p (%zu bytes) of the %s heap was written past its end, "
                       "%zu byte(s) beyond it!\n",
                       static_cast<void*>(bytes), size, heapName, i + 1);
        }
    }
    std::memset(guard, GuardFreedByte, sizeof(BlockGuard) + extra + size + GuardTailBytes);
    std::free(guard);
}

void* TakeHeaderBlock(size_t size, zHeap* heap)
{
    BlockHeader* header = nullptr;
    if (zHeap::IsGuarded())
    {
        unsigned char* bytes = TakeGuardedBlock(size, sizeof(BlockHeader));
        header = bytes ? reinterpret_cast<BlockHeader*>(bytes) - 1 : nullptr;
    }
    else if (size <= SIZE_MAX - sizeof(BlockHeader))
    {
        header = static_cast<BlockHeader*>(std::malloc(size + sizeof(BlockHeader)));
    }
    if (!header)
    {
        return nullptr;
    }
    header->heap = heap;
    header->mark = EngineMark;
    return header + 1;
}

[[noreturn]] void OutOfMemory(size_t size)
{
    FatalError("Out of memory: cannot allocate %zu bytes!\n", size);
}

BlockHeader* HeaderOf(const void* ptr)
{
    BlockHeader* header = const_cast<BlockHeader*>(static_cast<const BlockHeader*>(ptr)) - 1;
    if (header->mark != EngineMark)
    {
        if (zHeap::IsGuarded())
        {
            FatalError("zHeap guard: the block at %p is damaged before its start: written below its first byte, "
                       "given back twice, or it was not allocated by the engine's heaps!\n",
                       ptr);
        }
        FatalError("operator delete: the block at %p was not allocated by the engine's heaps!\n", ptr);
    }
    return header;
}

//------------------------------------------------------------------------------
//  Per-thread counts. A locked add on one shared counter per string made and
//  released cost as much as the allocation itself, so each thread counts in a
//  table of its own: an entry per heap slot, written by its thread alone and
//  read by GetAllocCount under the table list's lock. A finishing thread folds
//  its table into the heaps' shared counts. Heaps beyond the slots, and threads
//  past their table's end (exit-time destructors), count on the shared atomic.
//------------------------------------------------------------------------------
constexpr int MaxHeapSlots = zHeap::MaxSlots;

struct ThreadCounts
{
    std::atomic<int> counts[MaxHeapSlots];
    ThreadCounts* next;
};

// guards the table list, the slot owners and every fold; never held while the heap list's is taken
constinit std::mutex countsMutex;
constinit ThreadCounts* threadCountsList = nullptr;
constinit zHeap* slotOwners[MaxHeapSlots] = {};

// The engine library is loaded with the program, never opened later: its thread
// locals can live in the static block, reached without a call per access.
[[gnu::tls_model("initial-exec")]] constinit thread_local ThreadCounts* threadCounts = nullptr;
[[gnu::tls_model("initial-exec")]] constinit thread_local bool threadCountsFinished = false;

// its destructor folds the thread's table into the heaps when the thread ends
struct ThreadCountsOwner
{
    ~ThreadCountsOwner();
};
}

[[gnu::tls_model("initial-exec")]] constinit thread_local std::atomic<int>* zHeap::threadCountTable = nullptr;

// A friend of zHeap: the fold writes the shared counts of the heaps, and the
// thread's table is published to the inline counting.
struct zHeapCounts
{
    static void SetThreadTable(std::atomic<int>* table)
    {
        zHeap::threadCountTable = table;
    }

    static void Fold(ThreadCounts* table)
    {
        for (int slot = 0; slot < MaxHeapSlots; slot++)
        {
            int count = table->counts[slot].load(std::memory_order_relaxed);
            if ((0 != count) && slotOwners[slot])
            {
                slotOwners[slot]->sharedCount.fetch_add(count, std::memory_order_relaxed);
            }
        }
    }
};

namespace
{
ThreadCountsOwner::~ThreadCountsOwner()
{
    ThreadCounts* table = threadCounts;
    threadCounts = nullptr;
    zHeapCounts::SetThreadTable(nullptr);
    threadCountsFinished = true;
    if (!table)
    {
        return;
    }
    std::lock_guard<std::mutex> lock(countsMutex);
    zHeapCounts::Fold(table);
    for (ThreadCounts** link = &threadCountsList; *link; link = &(*link)->next)
    {
        if (*link == table)
        {
            *link = table->next;
            break;
        }
    }
    table->~ThreadCounts();
    std::free(table);
}

// the calling thread's table, made on its first count; null once the thread is ending
ThreadCounts* ThisThreadsCounts()
{
    if (threadCounts || threadCountsFinished)
    {
        return threadCounts;
    }
    void* memory = std::malloc(sizeof(ThreadCounts));
    if (!memory)
    {
        return nullptr;
    }
    ThreadCounts* table = ::new (memory) ThreadCounts();
    static thread_local ThreadCountsOwner owner;
    (void)&owner;
    std::lock_guard<std::mutex> lock(countsMutex);
    table->next = threadCountsList;
    threadCountsList = table;
    threadCounts = table;
    zHeapCounts::SetThreadTable(table->counts);
    return table;
}
}

//------------------------------------------------------------------------------
zHeap::zHeap(const char* name) : name(name)
{
    {
        std::lock_guard<std::mutex> lock(countsMutex);
        for (int i = 0; i < MaxHeapSlots; i++)
        {
            if (!slotOwners[i])
            {
                slotOwners[i] = this;
                this->slot = i;
                break;
            }
        }
    }
    std::lock_guard<std::mutex> lock(heapListMutex);
    zHeap** link = &heapList;
    while (*link)
    {
        link = &(*link)->next;
    }
    *link = this;
}

zHeap::~zHeap()
{
    z_assert(0 == this->GetAllocCount());
    if (this->slot >= 0)
    {
        // The entries add up to zero but need not each be zero: a block may have
        // gone back on another thread. The slot's next heap starts from nothing.
        std::lock_guard<std::mutex> lock(countsMutex);
        for (ThreadCounts* table = threadCountsList; table; table = table->next)
        {
            table->counts[this->slot].store(0, std::memory_order_relaxed);
        }
        slotOwners[this->slot] = nullptr;
    }
    std::lock_guard<std::mutex> lock(heapListMutex);
    for (zHeap** link = &heapList; *link; link = &(*link)->next)
    {
        if (*link == this)
        {
            *link = this->next;
            break;
        }
    }
}

void zHeap::CountUpSlow()
{
    ThreadCounts* table = (this->slot >= 0) ? ThisThreadsCounts() : nullptr;
    if (!table)
    {
        this->CountShared(1);
        return;
    }
    std::atomic<int>& count = table->counts[this->slot];
    count.store(count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

void zHeap::CountDownSlow()
{
    ThreadCounts* table = (this->slot >= 0) ? ThisThreadsCounts() : nullptr;
    if (!table)
    {
        this->CheckOwnsABlock();
        this->CountShared(-1);
        return;
    }
    std::atomic<int>& count = table->counts[this->slot];
    int own = count.load(std::memory_order_relaxed);
    if (own <= 0)
    {
        // This thread took fewer blocks than it gives back; only the sum tells
        // whether the heap has one to take.
        this->CheckOwnsABlock();
    }
    count.store(own - 1, std::memory_order_relaxed);
}

int zHeap::Free(void* block)
{
    this->Release(block);
    return this->GetAllocCount();
}

void* zHeap::Alloc(size_t size, zHeap* heap)
{
    void* ptr = TakeHeaderBlock(size, heap);
    if (!ptr)
    {
        OutOfMemory(size);
    }
    heap->CountUp();
    return ptr;
}

int zHeap::GetAllocCount() const
{
    if (this->slot < 0)
    {
        return this->sharedCount.load(std::memory_order_relaxed);
    }
    // read under the lock a finishing thread folds under, so its counts are seen once
    std::lock_guard<std::mutex> lock(countsMutex);
    int count = this->sharedCount.load(std::memory_order_relaxed);
    for (ThreadCounts* table = threadCountsList; table; table = table->next)
    {
        count += table->counts[this->slot].load(std::memory_order_relaxed);
    }
    return count;
}

void zHeap::CountShared(int delta)
{
    this->sharedCount.fetch_add(delta, std::memory_order_relaxed);
}

void zHeap::CheckOwnsABlock()
{
    // A heap with no live block cannot own this one: freeing it would corrupt malloc.
    int success = this->GetAllocCount() > 0;
    z_assert(0 != success);
}

void* zHeap::New(size_t size)
{
    void* ptr = TakeHeaderBlock(size, nullptr);
    if (!ptr)
    {
        OutOfMemory(size);
    }
    return ptr;
}

void zHeap::Delete(void* ptr)
{
    if (!ptr)
    {
        return;
    }
    BlockHeader* header = HeaderOf(ptr);
    zHeap* heap = header->heap;
    header->mark = 0;
    if (GuardOn == guardState.load(std::memory_order_relaxed))
    {
        if (heap)
        {
            heap->CountDown();
        }
        FreeGuardedBlock(static_cast<unsigned char*>(ptr), sizeof(BlockHeader), heap);
        return;
    }
    if (heap)
    {
        heap->Release(header);
    }
    else
    {
        std::free(header);
    }
}

//------------------------------------------------------------------------------
constinit std::atomic<int> zHeap::guardState{zHeap::GuardUndecided};

bool zHeap::IsGuarded()
{
    int state = guardState.load(std::memory_order_relaxed);
    if (GuardUndecided == state)
    {
        // Read before the process's first block, when only one thread runs; a second reader
        // would find the same environment and store the same state.
        const char* setting = std::getenv("CORVANE_HEAP_GUARD");
        state = (setting && (0 == std::strcmp(setting, "1"))) ? GuardOn : GuardOff;
        guardState.store(state, std::memory_order_relaxed);
    }
    return GuardOn == state;
}

void* zHeap::AllocBlockGuardable(size_t size)
{
    if (IsGuarded())
    {
        return TakeGuardedBlock(size, 0);
    }
    return std::malloc(size ? size : 1);
}

void zHeap::ReleaseGuarded(void* block)
{
    if (block)
    {
        FreeGuardedBlock(static_cast<unsigned char*>(block), 0, this);
    }
}

zHeap* zHeap::HeapOf(const void* ptr)
{
    return HeaderOf(ptr)->heap;
}

bool zHeap::IsEngineBlock(const void* ptr)
{
    return (static_cast<const BlockHeader*>(ptr) - 1)->mark == EngineMark;
}

void zHeap::Enumerate(void (*visit)(const zHeap& heap, void* context), void* context)
{
    std::lock_guard<std::mutex> lock(heapListMutex);
    for (zHeap* heap = heapList; heap; heap = heap->next)
    {
        visit(*heap, context);
    }
}

bool zHeap::ServesGlobalOperators()
{
    // The symbols the dynamic linker hands to every object of the process must be
    // defined in the same object as this function.
    Dl_info self;
    if (!dladdr(reinterpret_cast<void*>(&zHeap::ServesGlobalOperators), &self))
    {
        return false;
    }
    const char* symbols[] = {"_Znwm", "_Znam", "_ZdlPv", "_ZdaPv", "_ZdlPvm", "_ZdaPvm",
                             "_ZnwmRKSt9nothrow_t", "_ZnamRKSt9nothrow_t"};
    for (const char* symbol : symbols)
    {
        Dl_info found;
        void* address = dlsym(RTLD_DEFAULT, symbol);
        if (!address || !dladdr(address, &found) || found.dli_fbase != self.dli_fbase)
        {
            return false;
        }
    }
    return true;
}

const char* zHeap::GlobalOperatorsOwner()
{
    Dl_info found;
    void* address = dlsym(RTLD_DEFAULT, "_Znwm");
    return (address && dladdr(address, &found) && found.dli_fname) ? found.dli_fname : "";
}

//------------------------------------------------------------------------------
zHeap* zLazyHeap::Create()
{
    // Two threads may meet here on a heap's first use; one of them makes it.
    static constinit std::mutex createMutex;
    std::lock_guard<std::mutex> lock(createMutex);
    zHeap* made = this->heap.load(std::memory_order_acquire);
    if (!made)
    {
        made = new zHeap(this->name);
        this->heap.store(made, std::memory_order_release);
    }
    return made;
}

//------------------------------------------------------------------------------
//  The global allocation operators of the whole process. The align_val_t forms
//  stay with the C++ runtime, which pairs them among themselves.
//------------------------------------------------------------------------------
void* operator new(size_t size)
{
    return zHeap::New(size);
}

void* operator new[](size_t size)
{
    return zHeap::New(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return TakeHeaderBlock(size, nullptr);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return TakeHeaderBlock(size, nullptr);
}

void operator delete(void* ptr) noexcept
{
    zHeap::Delete(ptr);
}

void operator delete[](void* ptr) noexcept
{
    zHeap::Delete(ptr);
}

void operator delete(void* ptr, size_t) noexcept
{
    zHeap::Delete(ptr);
}

void operator delete[](void* ptr, size_t) noexcept
{
    zHeap::Delete(ptr);
}

void operator delete(void* ptr, const std::nothrow_t&) noexcept
{
    zHeap::Delete(ptr);
}

void operator delete[](void* ptr, const std::nothrow_t&) noexcept
{
    zHeap::Delete(ptr);
}
