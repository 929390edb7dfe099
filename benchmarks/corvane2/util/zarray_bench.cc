// zArray against std::vector: appending, inserting at the front and binary search.
// Each benchmark runs once per container through the small adapters below.
#include "util/zarray.h"

#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "util/zstring.h"

namespace
{
// Overloaded adapters give both containers one set of calls, so each benchmark template is written
// once and overload resolution on the container type picks the real operation. The adapters have
// to stay above the templates that call them, because argument-dependent lookup would not find
// them here later. Append and front insertion time whole container lifetimes, while the search
// reuses one filled container.
template<class T> void Add(zArray<T>& array, const T& value) { array.Append(value); }
template<class T> void Add(std::vector<T>& vector, const T& value) { vector.push_back(value); }
template<class T> void AddFront(zArray<T>& array, const T& value) { array.Insert(0, value); }
template<class T> void AddFront(std::vector<T>& vector, const T& value) { vector.insert(vector.begin(), value); }
template<class T> const T* Data(const zArray<T>& array) { return array.Begin(); }
template<class T> const T* Data(const std::vector<T>& vector) { return vector.data(); }

int Search(const zArray<int>& array, int key)
{
    return array.BinarySearchIndex(key);
}

int Search(const std::vector<int>& vector, int key)
{
    auto it = std::lower_bound(vector.begin(), vector.end(), key);
    // lower_bound yields the first element not less than the key, so a miss needs both tests: key
    // 5 lands on 6, and key 8191 lands on end().
    return (it != vector.end() && *it == key) ? static_cast<int>(it - vector.begin()) : -1;
}

// At 24 characters the text exceeds the inline buffer of the common std::string implementations,
// so each copy allocates.
template<class TEXT> TEXT MakeText() { return TEXT("a name of twenty-four ch"); }
template<> int MakeText<int>() { return 7; }

// 1000 appends to a fresh container
template<class CONTAINER, class T>
void BM_Append(benchmark::State& state)
{
    const T value = MakeText<T>();
    for (auto _ : state)
    {
        // Built inside the loop, so growth from empty and destruction are timed too.
        CONTAINER container;
        for (int i = 0; i < 1000; i++)
        {
            Add(container, value);
        }
        benchmark::DoNotOptimize(Data(container));
    }
}
BENCHMARK_TEMPLATE(BM_Append, zArray<int>, int);
BENCHMARK_TEMPLATE(BM_Append, std::vector<int>, int);
BENCHMARK_TEMPLATE(BM_Append, zArray<zString>, zString);
BENCHMARK_TEMPLATE(BM_Append, std::vector<std::string>, std::string);

// 1000 inserts at index 0 of a fresh container
template<class CONTAINER>
void BM_InsertFront(benchmark::State& state)
{
    for (auto _ : state)
    {
        CONTAINER container;
        for (int i = 0; i < 1000; i++)
        {
            // Each vector insert shifts everything already stored, 499,500 element moves per pass.
            AddFront(container, i);
        }
        benchmark::DoNotOptimize(Data(container));
    }
}
BENCHMARK_TEMPLATE(BM_InsertFront, zArray<int>);
BENCHMARK_TEMPLATE(BM_InsertFront, std::vector<int>);

// one search in 4096 sorted even numbers; half of the keys are missing
template<class CONTAINER>
void BM_BinarySearch(benchmark::State& state)
{
    CONTAINER container;
    for (int i = 0; i < 4096; i++)
    {
        Add(container, 2 * i);
    }
    int key = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Search(container, key));
        // The step is odd and so coprime to 8192: keys run 0, 7919, 7646, alternating hit and
        // miss, and visit all 8192 values before repeating.
        key = (key + 7919) % 8192;
    }
}
BENCHMARK_TEMPLATE(BM_BinarySearch, zArray<int>);
BENCHMARK_TEMPLATE(BM_BinarySearch, std::vector<int>);
}
