// Lookups in the engine's associative containers against the standard library's.
// Compare each engine benchmark with the std one of the same key count.
#include <benchmark/benchmark.h>

#include "support/ratiomain.h"
#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "util/zdictionary.h"
#include "util/zhashlist.h"
#include "util/zhashtable.h"
#include "util/zkeyarray.h"
#include "util/zstring.h"

namespace
{
// names shaped like the attribute and class names the tables hold
std::vector<std::string> MakeNames(int count)
{
    std::vector<std::string> names;
    names.reserve(count);
    char buf[64];
    for (int i = 0; i < count; i++)
    {
        // The index times 7919 makes every name distinct, and the prefix depends on i % 3: i = 3
        // gives "Attr_Physics_23757" and i = 4 gives "Attr_Graphics_31676". At the largest count
        // used here, 10000, the product peaks at 79182081, which fits an int and leaves the name
        // well inside the 64-byte buffer.
        std::snprintf(buf, sizeof(buf), "Attr_%s_%d", (i % 3) ? "Graphics" : "Physics", i * 7919);
        names.push_back(buf);
    }
    return names;
}

// Converts the names ahead of the timed loops, so that building zString objects is not counted as
// lookup time. The result keeps the order of the input: keys[i] is names[i].
std::vector<zString> ToStrings(const std::vector<std::string>& names)
{
    std::vector<zString> keys;
    keys.reserve(names.size());
    for (const std::string& name : names)
    {
        keys.emplace_back(name.c_str());
    }
    return keys;
}

// the order in which the keys are looked up: shuffled, so no cache-friendly walk
std::vector<int> LookupOrder(int count)
{
    std::vector<int> order(count);
    for (int i = 0; i < count; i++)
    {
        order[i] = i;
    }
    // The fixed seed gives every benchmark of the same count the same permutation, so an engine
    // container and its std counterpart are probed in the same order and their times can be
    // compared.
    std::shuffle(order.begin(), order.end(), std::mt19937(42));
    return order;
}

void BM_zHashTable_Lookup(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> names = MakeNames(n);
    const std::vector<zString> keys = ToStrings(names);
    const std::vector<int> order = LookupOrder(n);
    // The runs with 100 and 1000 keys pass 512 here and the run with 10000 keys passes 4096, so
    // the ratio of keys to this argument differs between the three sizes.
    zHashTable<zString, int> table(n >= 4096 ? 4096 : 512);
    for (int i = 0; i < n; i++)
    {
        table.Add(keys[i], i);
    }
    for (auto _ : state)
    {
        // Every key is present, so the sum ends at n * (n - 1) / 2, which is 49995000 for n =
        // 10000. An int holds it up to n = 65536; larger counts would need a wider type.
        int sum = 0;
        for (int i : order)
        {
            // A hit costs two searches, one in Contains and one in operator[], whereas the
            // unordered_map loop gets by with a single find. The ratio titles at the end name both
            // calls for this reason.
            if (table.Contains(keys[i]))
            {
                sum += table[keys[i]];
            }
        }
        // Makes the sum count as used; otherwise the compiler would be free to drop the lookups
        // that produce it.
        benchmark::DoNotOptimize(sum);
    }
    // One iteration looks up all n keys, so the item rate is lookups per second and can be
    // compared across key counts.
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_StdUnorderedMap_Lookup(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> keys = MakeNames(n);
    const std::vector<int> order = LookupOrder(n);
    std::unordered_map<std::string, int> table;
    for (int i = 0; i < n; i++)
    {
        table.emplace(keys[i], i);
    }
    for (auto _ : state)
    {
        int sum = 0;
        for (int i : order)
        {
            auto it = table.find(keys[i]);
            if (it != table.end())
            {
                sum += it->second;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_zDictionary_Lookup(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> names = MakeNames(n);
    const std::vector<zString> keys = ToStrings(names);
    const std::vector<int> order = LookupOrder(n);
    zDictionary<zString, int> dict;
    for (int i = 0; i < n; i++)
    {
        dict.Add(keys[i], i);
    }
    // Reads keys[0], so n must be at least 1.
    dict.FindIndex(keys[0]);  // the one sort after filling, outside the timing
    for (auto _ : state)
    {
        int sum = 0;
        for (int i : order)
        {
            // The index is used straight away, and nothing is added to the dictionary inside the
            // loop that could shift its entries.
            const int index = dict.FindIndex(keys[i]);
            if (index != InvalidIndex)
            {
                sum += dict.ValueAtIndex(index);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_StdMap_Lookup(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> keys = MakeNames(n);
    const std::vector<int> order = LookupOrder(n);
    std::map<std::string, int> dict;
    for (int i = 0; i < n; i++)
    {
        dict.emplace(keys[i], i);
    }
    for (auto _ : state)
    {
        int sum = 0;
        for (int i : order)
        {
            auto it = dict.find(keys[i]);
            if (it != dict.end())
            {
                sum += it->second;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// integer keys: the key array against std::map<int, ...>
void BM_zKeyArray_Lookup(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<int> order = LookupOrder(n);
    zKeyArray<int> arr(n, 16);
    for (int i = 0; i < n; i++)
    {
        // Keys are multiples of 3 and arrive in ascending order: i = 5 stores value 5 under key
        // 15. The lookup below has to apply the same factor to find them.
        arr.Add(i * 3, i);
    }
    for (auto _ : state)
    {
        int sum = 0;
        for (int i : order)
        {
            int v = 0;
            if (arr.Find(i * 3, v))
            {
                sum += v;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_StdMapInt_Lookup(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<int> order = LookupOrder(n);
    std::map<int, int> m;
    for (int i = 0; i < n; i++)
    {
        // Same keys and values as in BM_zKeyArray_Lookup, so the two differ only in the container.
        m.emplace(i * 3, i);
    }
    for (auto _ : state)
    {
        int sum = 0;
        for (int i : order)
        {
            auto it = m.find(i * 3);
            if (it != m.end())
            {
                sum += it->second;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// the kernel's class registry: a hash list of 16 buckets found by name
void BM_zHashList_Find(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> names = MakeNames(n);
    const std::vector<int> order = LookupOrder(n);
    // Sized once and never grown afterwards, because the list is given pointers to these elements
    // and a reallocation would leave them dangling.
    std::vector<zHashNode> nodes(n);
    zHashList list;
    for (int i = 0; i < n; i++)
    {
        nodes[i].SetName(names[i].c_str());
        list.AddTail(&nodes[i]);
    }
    for (auto _ : state)
    {
        int found = 0;
        for (int i : order)
        {
            // Adds 1 for each name found, so found reaches n when every lookup succeeds.
            found += (nullptr != list.Find(names[i].c_str()));
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * n);
    // Unlinks every node while both the list and the nodes are still alive. The vector owns the
    // nodes, so the returned pointers are dropped and must not be deleted.
    while (list.RemHead())
    {
    }
}
}

BENCHMARK(BM_zHashTable_Lookup)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_StdUnorderedMap_Lookup)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_zDictionary_Lookup)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_StdMap_Lookup)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_zKeyArray_Lookup)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_StdMapInt_Lookup)->Arg(100)->Arg(1000)->Arg(10000);
// Stops at 1000 names: spread over 16 buckets, that is already about 62 nodes per bucket on
// average. No std benchmark is registered as its partner.
BENCHMARK(BM_zHashList_Find)->Arg(100)->Arg(1000);

// The second and third strings of each entry are benchmark names as the library forms them,
// function name, slash, argument. Renaming a function or changing an Arg above means changing them
// here too.
BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS(
    {"zHashTable lookup (Contains, []) vs unordered_map, 100", "BM_zHashTable_Lookup/100",
     "BM_StdUnorderedMap_Lookup/100", benchratio::Slower, 1.5},
    {"zHashTable lookup (Contains, []) vs unordered_map, 1000", "BM_zHashTable_Lookup/1000",
     "BM_StdUnorderedMap_Lookup/1000", benchratio::Slower, 1.5},
    {"zHashTable lookup (Contains, []) vs unordered_map, 10000", "BM_zHashTable_Lookup/10000",
     "BM_StdUnorderedMap_Lookup/10000", benchratio::Slower, 1.5})
