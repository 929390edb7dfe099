// zArray against std::vector: appending, inserting at the front and binary search.
#include "util/zarray.h"

#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "util/zstring.h"

namespace
{
void BM_ZArrayAppendInt(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        zArray<int> array;
        for (int i = 0; i < count; i++)
        {
            array.Append(i);
        }
        benchmark::DoNotOptimize(array.Begin());
    }
}
BENCHMARK(BM_ZArrayAppendInt)->Arg(1000);

void BM_VectorAppendInt(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        std::vector<int> vector;
        for (int i = 0; i < count; i++)
        {
            vector.push_back(i);
        }
        benchmark::DoNotOptimize(vector.data());
    }
}
BENCHMARK(BM_VectorAppendInt)->Arg(1000);

void BM_ZArrayAppendString(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const zString text("a name of twenty-four ch");
    for (auto _ : state)
    {
        zArray<zString> array;
        for (int i = 0; i < count; i++)
        {
            array.Append(text);
        }
        benchmark::DoNotOptimize(array.Begin());
    }
}
BENCHMARK(BM_ZArrayAppendString)->Arg(1000);

void BM_VectorAppendString(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::string text("a name of twenty-four ch");
    for (auto _ : state)
    {
        std::vector<std::string> vector;
        for (int i = 0; i < count; i++)
        {
            vector.push_back(text);
        }
        benchmark::DoNotOptimize(vector.data());
    }
}
BENCHMARK(BM_VectorAppendString)->Arg(1000);

void BM_ZArrayInsertFront(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        zArray<int> array;
        for (int i = 0; i < count; i++)
        {
            array.Insert(0, i);
        }
        benchmark::DoNotOptimize(array.Begin());
    }
}
BENCHMARK(BM_ZArrayInsertFront)->Arg(1000);

void BM_VectorInsertFront(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        std::vector<int> vector;
        for (int i = 0; i < count; i++)
        {
            vector.insert(vector.begin(), i);
        }
        benchmark::DoNotOptimize(vector.data());
    }
}
BENCHMARK(BM_VectorInsertFront)->Arg(1000);

void BM_ZArrayBinarySearch(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    zArray<int> array;
    for (int i = 0; i < count; i++)
    {
        array.Append(2 * i);
    }
    int key = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(array.BinarySearchIndex(key));
        key = (key + 7919) % (2 * count);
    }
}
BENCHMARK(BM_ZArrayBinarySearch)->Arg(4096);

void BM_VectorBinarySearch(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<int> vector;
    for (int i = 0; i < count; i++)
    {
        vector.push_back(2 * i);
    }
    int key = 0;
    for (auto _ : state)
    {
        auto it = std::lower_bound(vector.begin(), vector.end(), key);
        int index = (it != vector.end() && *it == key) ? static_cast<int>(it - vector.begin()) : -1;
        benchmark::DoNotOptimize(index);
        key = (key + 7919) % (2 * count);
    }
}
BENCHMARK(BM_VectorBinarySearch)->Arg(4096);
}
