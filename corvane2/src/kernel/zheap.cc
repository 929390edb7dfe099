#include "kernel/zheap.h"

#include <cstdint>
#include <cstdlib>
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

void* TakeHeaderBlock(size_t size, zHeap* heap)
{
    if (size > SIZE_MAX - sizeof(BlockHeader))
    {
        return nullptr;
    }
    void* block = std::malloc(size + sizeof(BlockHeader));
    if (!block)
    {
        return nullptr;
    }
    BlockHeader* header = static_cast<BlockHeader*>(block);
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
    if (heap)
    {
        heap->Release(header);
    }
    else
    {
        std::free(header);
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
