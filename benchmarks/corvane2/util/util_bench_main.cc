// The ratios of the string and array benchmarks to their standard-library references.
#include "support/ratiomain.h"

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS(
    {"zString set of a 44-character text vs std::string", "BM_Set<zString, true>", "BM_Set<std::string, true>",
     benchratio::Slower, 1.2},
    {"zArray<zString> append of 1,000 vs vector<string>", "BM_Append<zArray<zString>, zString>",
     "BM_Append<std::vector<std::string>, std::string>", benchratio::Slower, 1.2})
