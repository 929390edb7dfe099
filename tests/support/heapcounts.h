#pragma once
// Live-block counts of the engine's private heaps, so that a test can show it gives back
// every block it took.
#include <map>

#include <gtest/gtest.h>

#include "kernel/zheap.h"

namespace testenv
{
// every private heap with its live-block count
inline std::map<const zHeap*, int> HeapCounts()
{
    std::map<const zHeap*, int> counts;
    zHeap::Enumerate([](const zHeap& heap, void* context)
                     { (*static_cast<std::map<const zHeap*, int>*>(context))[&heap] = heap.GetAllocCount(); },
                     &counts);
    return counts;
}

// A fixture whose tests must leave every private heap with the count it had before
// (a heap made during the test started at 0).
class HeapBalanceTest : public testing::Test
{
protected:
    void SetUp() override { this->before = HeapCounts(); }
    void TearDown() override
    {
        for (const auto& [heap, count] : HeapCounts())
        {
            auto it = this->before.find(heap);
            int start = (it == this->before.end()) ? 0 : it->second;
            EXPECT_EQ(start, count) << "blocks of the heap '" << heap->GetName() << "' were not given back";
        }
    }

private:
    std::map<const zHeap*, int> before;
};
}
