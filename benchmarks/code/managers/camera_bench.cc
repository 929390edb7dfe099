// Sixty frames of the camera manager in a garden like the sample's: Tobin walks along x past a
// camera path of three markers while the camera follows him and ten ambience bubbles sway with
// the sea. The camera on the path's B-spline (a search of the closest sample every frame) against
// the same path as a polyline (the segment's slopes): what the smoother curve costs.
#include <benchmark/benchmark.h>

#include "attr/frameworkattributes.h"
#include "game/guitimesource.h"
#include "game/inputtimesource.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/player/vekpcmanager.h"
#include "pelluvia/properties/benchworld.h"
#include "properties/camera/vekcameraproperty.h"
#include "properties/chasecameraproperty.h"
#include "support/ratiomain.h"

namespace
{
// This is the number of frames in one timed iteration and also the length of Tobin's walk one way,
// so changing it changes his speed as well.
const int FramesPerRun = 60;
const int NumBubbles = 10;
const double FrameTime = 1.0 / 60.0;

// Each category row names the instance table that holds its entities. The attributes Garden sets
// by name on markers, bubbles and the camera each have a column in their category's table, so a
// new one set there needs its column here.
const char* const Tables =
    "CREATE TABLE '_Categories' ( \"CategoryName\" TEXT PRIMARY KEY ON CONFLICT REPLACE,"
    "\"IsVirtualCategory\" INTEGER,\"IsSpecialCategory\" INTEGER,\"CategoryTemplateTable\" TEXT,"
    "\"CategoryInstanceTable\" TEXT);"
    "INSERT INTO _Categories VALUES ('PC', 0, 0, '', '_Instance_PC');"
    "INSERT INTO _Categories VALUES ('CameraMarker', 0, 0, '', '_Instance_CameraMarker');"
    "INSERT INTO _Categories VALUES ('GameCamera', 0, 0, '', '_Instance_GameCamera');"
    "INSERT INTO _Categories VALUES ('AmbienceBubble', 0, 0, '', '_Instance_AmbienceBubble');"
    "CREATE TABLE '_Instance_PC' ( \"Guid\" BLOB,\"_Level\" TEXT,\"Name\" TEXT,\"Transform\" BLOB);"
    "CREATE TABLE '_Instance_CameraMarker' ( \"Guid\" BLOB,\"_Level\" TEXT,\"Name\" TEXT,\"Transform\" BLOB,"
    "\"Path\" TEXT,\"Index\" INTEGER,\"CameraOffset\" BLOB,\"FocusOffset\" BLOB,\"WavingFactor\" REAL,"
    "\"FieldOfView\" REAL,\"FocusEntity\" TEXT);"
    "CREATE TABLE '_Instance_GameCamera' ( \"Guid\" BLOB,\"_Level\" TEXT,\"Name\" TEXT,\"Transform\" BLOB,"
    "\"FieldOfView\" REAL,\"CameraFocus\" INTEGER,\"CameraPath\" TEXT,\"PathAxis\" TEXT,\"RotDirection\" TEXT,"
    "\"CameraSpeed\" REAL,\"Blending\" INTEGER,\"UseSplineCam\" INTEGER,\"UseFocusBlending\" INTEGER,"
    "\"FocusBlendingTime\" REAL,\"BlendingTime\" REAL,\"PathChangeTime\" REAL);"
    "CREATE TABLE '_Instance_AmbienceBubble' ( \"Guid\" BLOB,\"_Level\" TEXT,\"Name\" TEXT,\"Transform\" BLOB,"
    "\"BackUpTransformFlag\" INTEGER,\"BackUpTransform\" BLOB);";

// made once, never taken down (its servers must not be destroyed open at exit)
propertiesbench::BenchWorld& World()
{
    static propertiesbench::BenchWorld* world = new propertiesbench::BenchWorld("camera.db4", Tables, "garden");
    return *world;
}

// the garden's path, the camera on it and the bubbles, each benchmark its own
struct Garden
{
    // Time sources and managers are made first, then the entities, and the camera manager is
    // started last. Two Gardens must not overlap, because they share one world and the destructor
    // removes every entity in it.
    explicit Garden(bool spline)
    {
        propertiesbench::BenchWorld& world = World();
        this->input = Game::InputTimeSource::Create();
        this->gui = Game::GuiTimeSource::Create();
        this->pcs = Managers::VekPcManager::Create();
        this->camera = Managers::VekCameraManager::Create();
        this->tobin = this->Attach("PC", vector3(-3.9f, 0.0f, -0.6f));
        this->pcs->SetPcEntity(this->tobin);
        // The middle marker stands further back in z, with a higher offset and a narrower field of
        // view than its neighbours, so position, offset and field of view all change along the
        // path.
        const struct
        {
            float x, z;
            vector3 offset;
            float fov;
        } markers[] = {{-3.0f, -0.6f, vector3(-0.6f, 1.8f, -3.0f), 60.0f},
                       {0.5f, -1.2f, vector3(-0.3f, 2.2f, -2.6f), 55.0f},
                       {3.5f, -0.6f, vector3(-0.6f, 1.8f, -3.0f), 60.0f}};
        for (int i = 0; i < 3; i++)
        {
            Ptr<Game::Entity> marker = this->Attach("CameraMarker", vector3(markers[i].x, 0.0f, markers[i].z));
            marker->SetString(Attr::Path, "garden_path");
            // The indices 0, 1, 2 follow the markers' rising x (-3.0, 0.5, 3.5), the direction in
            // which Tobin sets out.
            marker->SetInt(Attr::Index, i);
            marker->SetVector3(Attr::CameraOffset, markers[i].offset);
            marker->SetVector3(Attr::FocusOffset, vector3(0.3f, -0.3f, 1.5f));
            marker->SetFloat(Attr::WavingFactor, 2.0f);
            marker->SetFloat(Attr::FieldOfView, markers[i].fov);
            marker->SetString(Attr::FocusEntity, "PC");
        }
        for (int i = 0; i < NumBubbles; i++)
        {
            Ptr<Game::Entity> bubble = this->Attach("AmbienceBubble", vector3(float(i), 2.0f, 0.0f));
            bubble->SetBool(Attr::BackUpTransformFlag, false);
        }
        zArray<Attr::Attribute> none;
        // The camera is put together by hand instead of through Attach, so that its property is on
        // it before it enters the world. The table and row index tie the entity to its new row,
        // and the attributes are written after that.
        Managers::CategoryManager::Entry entry = world.categories->CreateInstanceFromAttrs("GameCamera", none);
        this->cameraEntity = Game::Entity::Create();
        this->cameraEntity->SetCategory("GameCamera");
        this->cameraEntity->SetAttrTable(entry.GetValues());
        this->cameraEntity->SetAttrTableRowIndex(entry.GetRowIndex());
        this->cameraEntity->AttachProperty(Properties::VekCameraProperty::Create());
        world.entities->AttachEntity(this->cameraEntity);
        // The name has to equal the Path given to the markers, and the axis is the one Tobin walks
        // along.
        this->cameraEntity->SetString(Attr::CameraPath, "garden_path");
        this->cameraEntity->SetString(Attr::PathAxis, "X");
        // This flag is the only difference between the two benchmarks.
        this->cameraEntity->SetBool(Attr::UseSplineCam, spline);
        // Started only now, when the markers, the bubbles and the camera with its path name are
        // all in the world.
        this->camera->OnStart();
    }
    // The entities leave the world while the managers and time sources still exist; then Garden
    // drops its references in the reverse of the order it made them. The references to Tobin and
    // the camera entity go last, after this body.
    ~Garden()
    {
        World().entities->RemoveAllEntities();
        this->camera = 0;
        this->pcs = 0;
        this->gui = 0;
        this->input = 0;
    }
    Ptr<Game::Entity> Attach(const char* category, const vector3& position)
    {
        Ptr<Game::Entity> entity = propertiesbench::NewInstance(World().categories, category, position);
        World().entities->AttachEntity(entity);
        return entity;
    }
    // Tobin walks from the door to the fence and back over sixty frames
    void SixtyFrames()
    {
        for (int frame = 0; frame < FramesPerRun; frame++)
        {
            // The step runs through 0 to 119 and lives on between calls, so the walk continues
            // from one iteration to the next without a jump. It is advanced before use, so the
            // first frame shows step 1.
            this->step = (this->step + 1) % (2 * FramesPerRun);
            // Folds the step into a way out and a way back: step 30 gives 30, step 60 gives 60,
            // step 90 gives 30 again. One call thus covers one direction, and the next call the
            // other.
            const int along = (this->step < FramesPerRun) ? this->step : (2 * FramesPerRun - this->step);
            matrix44 m;
            // x runs from -3.9 to 4.1 (step 30 gives 0.1), a little beyond the first marker at
            // -3.0 and the last at 3.5, so the frames also cover Tobin being past either end of
            // the path.
            m.set_translation(vector3(-3.9f + 8.0f * float(along) / FramesPerRun, 0.0f, -0.6f));
            // Tobin is moved and the input time advanced before the camera's frame, so the camera
            // works with this frame's position and time.
            this->tobin->SetMatrix44(Attr::Transform, m);
            this->input->UpdateTime(FrameTime);
            this->camera->OnBeginFrame();
        }
    }

    Ptr<Game::InputTimeSource> input;
    Ptr<Game::GuiTimeSource> gui;
    Ptr<Managers::VekPcManager> pcs;
    Ptr<Managers::VekCameraManager> camera;
    Ptr<Game::Entity> tobin;
    Ptr<Game::Entity> cameraEntity;
    int step = 0;
};

// Building and clearing the garden fall outside the timed loop. One iteration is sixty frames, and
// the items processed are counted in frames, so the reported rate is frames per second.
void Run(benchmark::State& state, bool spline)
{
    Garden garden(spline);
    for (auto _ : state)
    {
        garden.SixtyFrames();
    }
    // Reading the camera's final transform keeps the result of the frames in use.
    benchmark::DoNotOptimize(garden.cameraEntity->GetMatrix44(Attr::Transform));
    state.SetItemsProcessed(state.iterations() * FramesPerRun);
}

void BM_GardenFramesOnTheSpline(benchmark::State& state)
{
    Run(state, true);
}
BENCHMARK(BM_GardenFramesOnTheSpline)->Unit(benchmark::kMicrosecond);

void BM_GardenFramesOnThePolyline(benchmark::State& state)
{
    Run(state, false);
}
BENCHMARK(BM_GardenFramesOnThePolyline)->Unit(benchmark::kMicrosecond);
}

// Both times are for the same sixty frames, so they compare directly. The two names must match the
// functions above, since BENCHMARK registers each under its function's name.
BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"60 garden frames, spline against polyline", "BM_GardenFramesOnTheSpline",
                                     "BM_GardenFramesOnThePolyline", benchratio::Slower, 1.5})
