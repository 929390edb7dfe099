// Frames of a level with the examine window's picture drawn in each (the letter's
// model lit by the picture's light through the viewer's turning view into the 512 x 512 texture,
// as the window draws it while the mouse is over it), against the same frames without it. The
// screen is an off-screen window of 1024 x 768 over the built data folder; the level holds the
// cottage's room and a light. Their ratio is what the examine render costs a frame.
#include <benchmark/benchmark.h>

#include "graphics/cameraentity.h"
#include "graphics/celltreebuilder.h"
#include "graphics/entity.h"
#include "graphics/level.h"
#include "graphics/lightentity.h"
#include "graphics/offscreenentityrenderer.h"
#include "graphics/serverlink.h"
#include "support/graphicsscreen.h"
#include "support/ratiomain.h"
#include "ui/examineobjectinterface.h"
#include "ui/examineviewer.h"

namespace
{
struct ExamineWorld
{
    ExamineWorld()
    {
        this->level = Graphics::Level::Create();
        Graphics::CellTreeBuilder builder;
        builder.Build(this->level, 2, bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(20.0f, 5.0f, 20.0f)));
        this->screen.server->SetLevel(this->level);
        Graphics::CameraEntity* camera = this->level->GetCamera();
        camera->SetCamera(zCamera2(60.0f, 1.3333334f, 0.1f, 100.0f));
        matrix44 eye;
        eye.set_translation(vector3(0.0f, 1.6f, 6.0f));
        eye.lookat(vector3(0.0f, 0.5f, 0.0f), vector3(0.0f, 1.0f, 0.0f));
        camera->SetTransform(eye);
        this->table = Graphics::Entity::Create();
        this->table->SetResourceName("cottage/room");
        this->level->AttachEntity(this->table);
        this->lamp = Graphics::LightEntity::Create();
        this->lamp->SetRange(20.0f);
        this->lamp->SetTransform(matrix44());
        this->level->AttachEntity(this->lamp);

        // the window's picture, as it is made for an item
        this->window = UI::ExamineObjectInterface::Create();
        this->viewer = new UI::ExamineViewer(this->window);
        this->viewer->Initialize();
        this->viewer->Setup(0.35f, 0.15f, 1.0f, false, 0.5f, -1.0f, 0.3f);
        this->renderer = UI::ExamineObjectInterface::CreatePictureRenderer();
        this->light = UI::ExamineObjectInterface::CreatePictureLight();
        this->renderer->AddLightEntity(this->light);
        this->model = Graphics::Entity::Create();
        this->model->SetResourceName("items/letter");
    }

    // one frame of the level; with the picture, the view turned a little and drawn first
    void Frame(bool examine)
    {
        if (examine)
        {
            this->viewer->SetInput(true, false, false, 0.01f, 0.01f);
            this->viewer->Update();
            UI::ExamineObjectInterface::RenderPicture(this->renderer, this->model, this->light,
                                                      this->viewer->GetViewMatrix());
        }
        if (this->screen.server->BeginRender())
        {
            this->screen.server->Render();
            this->screen.server->EndRender();
        }
    }

    benchsupport::GraphicsScreen screen;
    Ptr<Graphics::Level> level;
    Ptr<Graphics::Entity> table;
    Ptr<Graphics::LightEntity> lamp;
    Ptr<UI::ExamineObjectInterface> window;
    UI::ExamineViewer* viewer = nullptr;
    Ptr<Graphics::OffscreenEntityRenderer> renderer;
    Ptr<Graphics::LightEntity> light;
    Ptr<Graphics::Entity> model;
};

// made once, never taken down
ExamineWorld& World()
{
    static ExamineWorld* world = new ExamineWorld;
    return *world;
}

void BM_FramesWithTheExamineRender(benchmark::State& state)
{
    ExamineWorld& world = World();
    for (auto _ : state)
    {
        world.Frame(true);
    }
}
BENCHMARK(BM_FramesWithTheExamineRender)->Unit(benchmark::kMillisecond);

void BM_FramesWithoutTheExamineRender(benchmark::State& state)
{
    ExamineWorld& world = World();
    for (auto _ : state)
    {
        world.Frame(false);
    }
}
BENCHMARK(BM_FramesWithoutTheExamineRender)->Unit(benchmark::kMillisecond);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"frames with the examine render / without", "BM_FramesWithTheExamineRender",
                                     "BM_FramesWithoutTheExamineRender", benchratio::Slower, 3.0})
