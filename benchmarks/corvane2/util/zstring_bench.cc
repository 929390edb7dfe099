// zString against std::string: setting, appending, comparing and tokenizing.
// Each benchmark runs once per string type through the small adapters below.
#include "util/zstring.h"

#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace
{
const char* const ShortText = "short name";                                    // stays inside the object
const char* const LongText = "gfxlib:characters/brinholt/innkeeper/skin.z2";   // goes to the heap

const char* Text(const zString& str) { return str.Get(); }
const char* Text(const std::string& str) { return str.c_str(); }
void Add(zString& str, const char* text) { str.Append(text); }
void Add(std::string& str, const char* text) { str.append(text); }
void ChangeLast(zString& str) { str[str.Length() - 1] = 'x'; }
void ChangeLast(std::string& str) { str.back() = 'x'; }

// construction from a short or a long text, and release
template<class STRING, bool LONG>
void BM_Set(benchmark::State& state)
{
    const char* text = LONG ? LongText : ShortText;
    for (auto _ : state)
    {
        STRING str(text);
        benchmark::DoNotOptimize(Text(str));
    }
}
BENCHMARK_TEMPLATE(BM_Set, zString, false);
BENCHMARK_TEMPLATE(BM_Set, std::string, false);
BENCHMARK_TEMPLATE(BM_Set, zString, true);
BENCHMARK_TEMPLATE(BM_Set, std::string, true);

// a 500-character text built from 100 pieces
template<class STRING>
void BM_Append(benchmark::State& state)
{
    for (auto _ : state)
    {
        STRING str;
        for (int i = 0; i < 100; i++)
        {
            Add(str, "word ");
        }
        benchmark::DoNotOptimize(Text(str));
    }
}
BENCHMARK_TEMPLATE(BM_Append, zString);
BENCHMARK_TEMPLATE(BM_Append, std::string);

// equal texts of 44 characters, and texts that differ in their last character
template<class STRING>
void BM_Compare(benchmark::State& state)
{
    STRING a(LongText);
    STRING same(LongText);
    STRING other(LongText);
    ChangeLast(other);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a == same);
        benchmark::DoNotOptimize(a < other);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_TEMPLATE(BM_Compare, zString);
BENCHMARK_TEMPLATE(BM_Compare, std::string);
}

//------------------------------------------------------------------------------
// Tokenize against a plain splitting loop over std::string, on the texts it meets: a matrix
// value (16 numbers) and long lines of numbers. Compare the two benchmarks of the same
// argument (the number of tokens).
namespace
{
const char* const Separators = ", \t";

// count numbers written as the matrix text form writes them
std::string MakeText(int count)
{
    std::string text;
    for (int i = 0; i < count; i++)
    {
        if (i > 0)
        {
            text += ", ";
        }
        text += std::to_string(i * 37 % 1000) + ".250000";
    }
    return text;
}

// the loop a programmer would write without the engine's string
std::vector<std::string> PlainSplit(const std::string& text, const char* separators)
{
    std::vector<std::string> tokens;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n)
    {
        while ((i < n) && std::strchr(separators, text[i]))
        {
            i++;
        }
        size_t start = i;
        while ((i < n) && !std::strchr(separators, text[i]))
        {
            i++;
        }
        if (i > start)
        {
            tokens.emplace_back(text, start, i - start);
        }
    }
    return tokens;
}

void BM_ZStringTokenize(benchmark::State& state)
{
    zString text(MakeText(static_cast<int>(state.range(0))).c_str());
    for (auto _ : state)
    {
        zArray<zString> tokens = text.Tokenize(Separators);
        benchmark::DoNotOptimize(tokens.Size());
    }
}

void BM_PlainLoopTokenize(benchmark::State& state)
{
    std::string text = MakeText(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        std::vector<std::string> tokens = PlainSplit(text, Separators);
        benchmark::DoNotOptimize(tokens.size());
    }
}
}

BENCHMARK(BM_ZStringTokenize)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(BM_PlainLoopTokenize)->Arg(16)->Arg(256)->Arg(4096);
