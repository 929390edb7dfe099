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
}

//------------------------------------------------------------------------------
zHeap::zHeap(const char* name) : name(name)
{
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
    z_assert(0 == this->allocCount);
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

void* zHeap::AllocBlock(size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (block)
    {
        this->allocCount.fetch_add(1, std::memory_order_relaxed);
    }
    return block;
}

int zHeap::Free(void* block)
{
    // A heap with no live block cannot own this one: freeing it would corrupt malloc.
    int success = this->allocCount.load(std::memory_order_relaxed) > 0;
    z_assert(0 != success);
    std::free(block);
    return this->allocCount.fetch_sub(1, std::memory_order_relaxed) - 1;
}

void* zHeap::Alloc(size_t size, zHeap* heap)
{
    void* ptr = TakeHeaderBlock(size, heap);
    if (!ptr)
    {
        OutOfMemory(size);
    }
    heap->allocCount.fetch_add(1, std::memory_order_relaxed);
    return ptr;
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
        heap->Free(header);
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
