#pragma once
// The camera manager on the entity tests' small world: Tobin (the player character) at a
// position the test gives, the game camera entity with its property, camera markers made by the
// test, the input and GUI clocks stepped by the test, an open effect server and a console that
// keeps its lines. The fades make windowless effects (the tests have no UI server); their names,
// resources and durations are what the game's GUI effects get.
#include <string>
#include <vector>

#include "game/guitimesource.h"
#include "game/inputtimesource.h"
#include "game/systemtimesource.h"
#include "gameworld.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/player/vekpcmanager.h"
#include "properties/camera/vekcameraproperty.h"
#include "properties/chasecameraproperty.h"
#include "recordingconsole.h"
#include "vfx/effect.h"
#include "vfx/server.h"

namespace cameratest
{
// the GUI clock without the UI servers it feeds in the game
class SteppedGuiClock : public Game::GuiTimeSource
{
public:
    void UpdateTime(double frameTime) override { Game::TimeSource::UpdateTime(frameTime); }
};

// the manager with effects that open no window; every fade effect made is kept
class TestCameraManager : public Managers::VekCameraManager
{
public:
    struct Made
    {
        std::string resource;
        double duration;
        std::string name;
    };
    std::vector<Made> made;

protected:
    Ptr<VFX::Effect> CreateFadeEffect(const zString& resource, double duration, const zString& name) override
    {
        this->made.push_back({resource.Get(), duration, name.Get()});
        Ptr<VFX::Effect> effect = VFX::Effect::Create();
        effect->SetDuration(duration);
        effect->SetName(name);
        effect->SetTimeSource(Game::GuiTimeSource::Instance());
        return effect;
    }
};

class CameraWorldTest : public gametest::GameWorldTest
{
protected:
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        this->console = new gametest::RecordingConsole;
        this->gui = new SteppedGuiClock;
        this->input = Game::InputTimeSource::Create();
        this->systemClock = Game::SystemTimeSource::Create();
        this->effects = VFX::Server::Create();
        this->effects->Open();
        this->pcs = Managers::VekPcManager::Create();
        this->camera = new TestCameraManager;
        this->tobin = this->Make("Tobin", "PC", {});
        this->pcs->SetPcEntity(this->tobin);
    }
    // the categories of the camera's world, each with an empty instance table of its own (the
    // entities are bound to rows of "Item")
    void AddTables(std::vector<std::string>& statements) override
    {
        for (const char* category : {"PC", "CameraMarker", "GameCamera", "AmbienceBubble", "Character", "Dummy"})
        {
            const std::string table = std::string("_Instance_") + category;
            statements.push_back(std::string("INSERT INTO _Categories VALUES ('") + category + "', 0, 0, '', '" +
                                 table + "')");
            statements.push_back("CREATE TABLE '" + table +
                                 "' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"_Level\" TEXT)");
        }
    }
    void TearDown() override
    {
        this->cameraEntity = 0;
        this->tobin = 0;
        this->camera = 0;
        this->pcs = 0;
        if (this->effects->IsOpen())
        {
            this->effects->Close();
        }
        this->effects = 0;
        this->systemClock = 0;
        this->input = 0;
        this->gui = 0;
        this->console = 0;
        gametest::GameWorldTest::TearDown();
    }

    // an attached live entity of the category on a new row of "Item" with the attributes
    Ptr<Game::Entity> Make(const char* name, const char* category, const std::vector<Attr::Attribute>& attrs,
                           const std::vector<Game::Property*>& props = {})
    {
        zGuid guid;
        guid.Generate();
        zArray<Attr::Attribute> all;
        all.Append(Attr::Attribute(Attr::Guid, guid));
        all.Append(Attr::Attribute(Attr::Name, zString(name)));
        all.Append(Attr::Attribute(Attr::Transform, matrix44()));
        for (const Attr::Attribute& attr : attrs)
        {
            all.Append(attr);
        }
        Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs("Item", all);
        Ptr<Game::Entity> entity =
            entityworld::CreateBareEntity(category, entry.GetValues(), entry.GetRowIndex(), Game::Entity::LivePool);
        for (Game::Property* prop : props)
        {
            entity->AttachProperty(prop);
        }
        this->entityManager->AttachEntity(entity);
        return entity;
    }
    // a camera marker; index < 0 makes a static set-up named by name
    Ptr<Game::Entity> Marker(const char* name, const char* path, int index, const vector3& position,
                             const vector3& cameraOffset = vector3(0.0f, 0.0f, 0.0f),
                             const vector3& focusOffset = vector3(0.0f, 0.0f, 0.0f), float waving = 0.0f,
                             float fov = 60.0f, const char* focus = "PC")
    {
        std::vector<Attr::Attribute> attrs;
        attrs.push_back(Attr::Attribute(Attr::Path, zString(path)));
        attrs.push_back(Attr::Attribute(Attr::Index, index));
        attrs.push_back(Attr::Attribute(Attr::CameraOffset, cameraOffset));
        attrs.push_back(Attr::Attribute(Attr::FocusOffset, focusOffset));
        attrs.push_back(Attr::Attribute(Attr::WavingFactor, waving));
        attrs.push_back(Attr::Attribute(Attr::FieldOfView, fov));
        attrs.push_back(Attr::Attribute(Attr::FocusEntity, zString(focus)));
        Ptr<Game::Entity> marker = this->Make(name, "CameraMarker", attrs);
        marker->SetMatrix44(Attr::Transform, At(position.x, position.y, position.z));
        return marker;
    }
    // the game camera, its state naming the path (null: none) on the axis
    Ptr<Game::Entity> Camera(const char* path, const char* axis = "NONE", bool blending = false, bool spline = false)
    {
        std::vector<Attr::Attribute> attrs;
        {
            attrs.push_back(Attr::Attribute(Attr::CameraPath, zString(path ? path : "")));
            attrs.push_back(Attr::Attribute(Attr::PathAxis, zString(axis)));
            attrs.push_back(Attr::Attribute(Attr::RotDirection, zString("Fast")));
            attrs.push_back(Attr::Attribute(Attr::CameraSpeed, 0.0f));
            attrs.push_back(Attr::Attribute(Attr::Blending, blending));
            attrs.push_back(Attr::Attribute(Attr::UseSplineCam, spline));
            attrs.push_back(Attr::Attribute(Attr::UseFocusBlending, false));
            attrs.push_back(Attr::Attribute(Attr::FocusBlendingTime, 0.0f));
            attrs.push_back(Attr::Attribute(Attr::PathChangeTime, 0.0f));
            attrs.push_back(Attr::Attribute(Attr::BlendingTime, 0.0f));
        }
        attrs.push_back(Attr::Attribute(Attr::FieldOfView, 60.0f));
        this->cameraEntity = this->Make("GameCamera", "GameCamera", attrs, {Properties::VekCameraProperty::Create()});
        return this->cameraEntity;
    }
    void PutTobin(float x, float y, float z) { this->tobin->SetMatrix44(Attr::Transform, At(x, y, z)); }
    vector3 CameraPosition() const { return this->cameraEntity->GetMatrix44(Attr::Transform).translation(); }
    // frames of the given seconds on the input and GUI clocks, each with the camera manager's
    // begin-frame and the effect server's frame
    void Step(int frames, double seconds)
    {
        for (int i = 0; i < frames; i++)
        {
            this->input->UpdateTime(seconds);
            this->gui->UpdateTime(seconds);
            this->camera->OnBeginFrame();
            this->effects->EndFrame();
        }
    }
    // how many active effects bear the name
    int EffectsNamed(const char* name) const
    {
        int n = 0;
        for (int i = 0; i < this->effects->GetNumEffects(); i++)
        {
            n += (this->effects->GetEffectAt(i)->GetName() == name) ? 1 : 0;
        }
        return n;
    }
    int ConsoleCount(const std::string& line) const
    {
        int n = 0;
        for (const std::string& l : this->console->lines)
        {
            n += (l == line) ? 1 : 0;
        }
        return n;
    }

    Ptr<gametest::RecordingConsole> console;
    Ptr<SteppedGuiClock> gui;
    Ptr<Game::InputTimeSource> input;
    Ptr<Game::SystemTimeSource> systemClock;
    Ptr<VFX::Server> effects;
    Ptr<Managers::VekPcManager> pcs;
    Ptr<TestCameraManager> camera;
    Ptr<Game::Entity> tobin;
    Ptr<Game::Entity> cameraEntity;
};
}
