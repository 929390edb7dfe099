#pragma once
// A main for benchmark executables that compare an engine path with a plain reference in
// the same run: every benchmark runs as usual (all Google Benchmark flags work), then each
// ratio of the executable is printed from the times of that run. With repetitions the
// medians are compared, else the single runs. The times are the process's CPU time per
// iteration (user and system): on a machine busy with other work the wall time mostly
// measures the waiting, while every benchmark compared here runs on one thread.
//
//   BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS(
//       {"zHashTable lookup, 100 keys", "BM_zHashTable_Lookup/100", "BM_StdUnorderedMap_Lookup/100", benchratio::Slower, 1.5})
#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace benchratio
{
// Slower: subject time / reference time, the goal an upper bound ("at most 1.5x").
// Throughput: reference time / subject time for the same bytes, the goal a lower bound.
enum Kind
{
    Slower,
    Throughput,
};

struct Ratio
{
    const char* label;
    const char* subject;    // run name, e.g. "BM_FileServerLoose/4096"
    const char* reference;
    Kind kind;
    double goal;
};

// Passes every run to the console as usual and keeps the CPU time per iteration of each
// plain run and each median.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate)
            {
                if (run.aggregate_name == "median")
                {
                    this->medians[name] = run.GetAdjustedCPUTime();
                }
            }
            else if (!run.error_occurred)
            {
                this->singles[name] = run.GetAdjustedCPUTime();
            }
        }
        benchmark::ConsoleReporter::ReportRuns(runs);
    }

    // the median when there is one, else the last single run; negative when not run
    double TimeOf(const std::string& name) const
    {
        auto median = this->medians.find(name);
        if (median != this->medians.end())
        {
            return median->second;
        }
        auto single = this->singles.find(name);
        return (single != this->singles.end()) ? single->second : -1.0;
    }

private:
    std::map<std::string, double> medians;
    std::map<std::string, double> singles;
};

inline int RunWithRatios(int argc, char** argv, std::initializer_list<Ratio> ratios)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios (CPU time per iteration in this run):\n");
    for (const Ratio& ratio : ratios)
    {
        const double subject = reporter.TimeOf(ratio.subject);
        const double reference = reporter.TimeOf(ratio.reference);
        if (subject <= 0.0 || reference <= 0.0)
        {
            std::printf("  %-52s not measured (filtered out)\n", ratio.label);
            continue;
        }
        const double value = (ratio.kind == Slower) ? subject / reference : reference / subject;
        const bool met = (ratio.kind == Slower) ? (value <= ratio.goal) : (value >= ratio.goal);
        std::printf("  %-52s %6.2fx  (goal %s %.2fx: %s)\n", ratio.label, value,
                    ratio.kind == Slower ? "at most" : "at least", ratio.goal, met ? "met" : "NOT met");
    }
    benchmark::Shutdown();
    return 0;
}
}

#define BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS(...)                        \
    int main(int argc, char** argv)                                     \
    {                                                                   \
        return benchratio::RunWithRatios(argc, argv, {__VA_ARGS__});    \
    }
