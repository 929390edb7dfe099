// zString against std::string: setting, appending and comparing.
#include "util/zstring.h"

#include <string>

#include <benchmark/benchmark.h>

namespace
{
const char* const ShortText = "short name";                                       // stays inside the object
const char* const LongText = "gfxlib:characters/brinholt/innkeeper/skin.z2";   // goes to the heap

void BM_ZStringSetShort(benchmark::State& state)
{
    for (auto _ : state)
    {
        zString str(ShortText);
        benchmark::DoNotOptimize(str.Get());
    }
}
BENCHMARK(BM_ZStringSetShort);

void BM_StdStringSetShort(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::string str(ShortText);
        benchmark::DoNotOptimize(str.data());
    }
}
BENCHMARK(BM_StdStringSetShort);

void BM_ZStringSetLong(benchmark::State& state)
{
    for (auto _ : state)
    {
        zString str(LongText);
        benchmark::DoNotOptimize(str.Get());
    }
}
BENCHMARK(BM_ZStringSetLong);

void BM_StdStringSetLong(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::string str(LongText);
        benchmark::DoNotOptimize(str.data());
    }
}
BENCHMARK(BM_StdStringSetLong);

void BM_ZStringAppend(benchmark::State& state)
{
    for (auto _ : state)
    {
        zString str;
        for (int i = 0; i < 100; i++)
        {
            str.Append("word ");
        }
        benchmark::DoNotOptimize(str.Get());
    }
}
BENCHMARK(BM_ZStringAppend);

void BM_StdStringAppend(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::string str;
        for (int i = 0; i < 100; i++)
        {
            str.append("word ");
        }
        benchmark::DoNotOptimize(str.data());
    }
}
BENCHMARK(BM_StdStringAppend);

void BM_ZStringEqual(benchmark::State& state)
{
    zString a(LongText);
    zString b(LongText);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a == b);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ZStringEqual);

void BM_StdStringEqual(benchmark::State& state)
{
    std::string a(LongText);
    std::string b(LongText);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a == b);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StdStringEqual);

void BM_ZStringLess(benchmark::State& state)
{
    zString a(LongText);
    zString b(LongText);
    b[b.Length() - 1] = 'x';
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a < b);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ZStringLess);

void BM_StdStringLess(benchmark::State& state)
{
    std::string a(LongText);
    std::string b(LongText);
    b.back() = 'x';
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a < b);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StdStringLess);
}
