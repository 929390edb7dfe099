// 10,000 story command texts made into actions, saved as token text and read back: what a
// level's scripts cost when they are read, and what saving and loading their pending actions
// costs. The texts are the blockade actions' with quoted and plain names, as the story
// tables hold them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "foundation/ptr.h"
#include "navigation/activateblockade.h"
#include "navigation/deactivateblockade.h"
#include "story/action.h"
#include "story/actionreader.h"

namespace
{
// All four benchmarks work on the same number of commands, which pass through Texts, Parse, Write
// and Read in that order. The first three each time one stage and prepare its input before the
// loop; the last times parsing, writing and reading together.
const int NumTexts = 10000;

// The low bit of the index picks the form: text 0 is ActivateBlockade objectName=Gate0, text 1 is
// DeactivateBlockade objectName="Garden Gate 1".
std::vector<zString> Texts()
{
    std::vector<zString> texts;
    for (int i = 0; i < NumTexts; i++)
    {
        std::string text = (i & 1) ? "DeactivateBlockade objectName=\"Garden Gate " : "ActivateBlockade objectName=Gate";
        text += std::to_string(i);
        // The closing quote comes after the number, so that the number belongs to the quoted name.
        if (i & 1)
        {
            text += "\"";
        }
        texts.push_back(zString(text.c_str()));
    }
    return texts;
}

// Keeps one entry per text, in order. Write calls through each entry, so every text has to yield
// an action.
zArray<Ptr<Actions::Action>> Parse(const std::vector<zString>& texts)
{
    zArray<Ptr<Actions::Action>> actions;
    for (const zString& text : texts)
    {
        actions.Append(Actions::Action::CreateActionFromString(text));
    }
    return actions;
}

zString Write(const zArray<Ptr<Actions::Action>>& actions)
{
    Story::ActionReader writer;
    // The count goes first because Read takes its loop bound from it.
    writer.WriteInt(actions.Size());
    for (int i = 0; i < actions.Size(); i++)
    {
        actions[i]->Write(writer);
    }
    return writer.GetText();
}

// Returns how many actions came back valid, which can be less than the stored count.
int Read(const zString& text)
{
    Story::ActionReader reader;
    reader.SetText(text);
    const int count = reader.ReadInt();
    int read = 0;
    for (int i = 0; i < count; i++)
    {
        read += reader.ReadAction().isvalid() ? 1 : 0;
    }
    return read;
}

void BM_ParseCommandTexts(benchmark::State& state)
{
    const std::vector<zString> texts = Texts();
    for (auto _ : state)
    {
        // The array lives inside the loop, so releasing the actions is timed too.
        zArray<Ptr<Actions::Action>> actions = Parse(texts);
        benchmark::DoNotOptimize(actions.Size());
    }
    state.SetItemsProcessed(state.iterations() * NumTexts);
}
BENCHMARK(BM_ParseCommandTexts)->Unit(benchmark::kMillisecond);

void BM_WriteTokenText(benchmark::State& state)
{
    const zArray<Ptr<Actions::Action>> actions = Parse(Texts());
    for (auto _ : state)
    {
        zString text = Write(actions);
        benchmark::DoNotOptimize(text.Length());
    }
    state.SetItemsProcessed(state.iterations() * NumTexts);
}
BENCHMARK(BM_WriteTokenText)->Unit(benchmark::kMillisecond);

void BM_ReadTokenText(benchmark::State& state)
{
    const zString text = Write(Parse(Texts()));
    for (auto _ : state)
    {
        // Valid actions are counted, so a single failed one ends the run with an error instead of
        // a figure.
        if (Read(text) != NumTexts)
        {
            state.SkipWithError("an action did not read back");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * NumTexts);
}
BENCHMARK(BM_ReadTokenText)->Unit(benchmark::kMillisecond);

// the whole way: parsed, written and read
void BM_ParseWriteRead(benchmark::State& state)
{
    const std::vector<zString> texts = Texts();
    for (auto _ : state)
    {
        // The temporary actions and text are also freed within the timed iteration.
        benchmark::DoNotOptimize(Read(Write(Parse(texts))));
    }
    state.SetItemsProcessed(state.iterations() * NumTexts);
}
BENCHMARK(BM_ParseWriteRead)->Unit(benchmark::kMillisecond);
}
