// The UI's text: 200 marked-up texts per frame (bold, italic and coloured words, a line break,
// word breaking in half of them), each laid out and measured, or laid out and rendered into a
// texture of its own, as text controls do when their texts change. The graphics server runs on
// an off-screen window of 1024 x 768 opened from the built data folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/ptr.h"
#include "kernel/zkernelserver.h"
#include "scene/zabstractshadernode.h"
#include "support/graphicsscreen.h"
#include "util/textrenderer.h"

namespace
{
constexpr int NumTexts = 200;

class TextWorld
{
public:
    TextWorld()
    {
        this->node = static_cast<zAbstractShaderNode*>(zKernelServer::Instance()->New("zshapenode", "/usr/scene/bench"));

        for (int i = 0; i < NumTexts; i++)
        {
            char text[256];
            std::snprintf(text, sizeof(text),
                          "Line %d: <b>Tobin</b> hands <i>Mara</i> the <color=#ffcc00>brass lamp</color> "
                          "and says: \"Mind the <b><i>gate</i></b>.\"\\nIt is %d past nine.",
                          i, i % 60);
            Ptr<Util::TextRenderer> r = Util::TextRenderer::Create();
            r->SetText(text);
            r->SetLocalize(false);
            r->SetFontHeight(16);
            r->SetColor(vector4(1.0f, 1.0f, 1.0f, 1.0f));
            r->SetWordBreak(0 == (i % 2));
            r->SetRect(rectangle(vector2(0.1f, 0.1f), vector2(0.6f, 0.3f)));
            r->SetShaderNode(this->node);
            this->renderers.push_back(r);
        }
    }

    ~TextWorld()
    {
        this->renderers.clear();
        this->node->Release();
    }

    benchsupport::GraphicsScreen screen;   // opened first, closed last
    zAbstractShaderNode* node = nullptr;
    std::vector<Ptr<Util::TextRenderer>> renderers;
};

// one frame: every text laid out into lines and measured
void BM_LayOut200Texts(benchmark::State& state)
{
    TextWorld world;
    float sum = 0.0f;
    for (auto _ : state)
    {
        for (Ptr<Util::TextRenderer>& r : world.renderers)
        {
            sum += r->GetTextExtent(r->GetWordBreak()).y;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["texts_per_frame"] = NumTexts;
}

// one frame: every text laid out and rendered into a new texture bound to its node
void BM_Render200Texts(benchmark::State& state)
{
    TextWorld world;
    for (auto _ : state)
    {
        for (Ptr<Util::TextRenderer>& r : world.renderers)
        {
            r->RenderTexture();
        }
    }
    state.counters["texts_per_frame"] = NumTexts;
}
}

BENCHMARK(BM_LayOut200Texts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render200Texts)->Unit(benchmark::kMillisecond);
