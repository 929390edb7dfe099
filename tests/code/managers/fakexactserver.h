#pragma once
// A stand-in for the engine's XACT server and its sounds, and a world for the game's audio tests
// on it: the sounds know the cues of a small table (length and loop count) and write what the
// engine is asked to do into one log, so the tests see every start, immediate stop, release and
// pause without a sound device. The entity tests' small world gives the live entities (with a
// sound-object category), the user profile comes from a loader server made on demand, and the
// delays run on the input time source.
#include <map>
#include <string>
#include <vector>

#include "actions/trigger/setactive.h"
#include "audio3/zxactsound3.h"
#include "audio3/zxactsoundserver3.h"
#include "game/inputtimesource.h"
#include "itemworld.h"
#include "loader/server.h"
#include "loader/userprofile.h"
#include "managers/audio/vekaudiomanager.h"
#include "properties/audio/soundobjectproperty.h"
#include "resource/zresourceserver.h"

class zKernelServer;

namespace audiomanagertest
{
using Strings = std::vector<std::string>;
struct Cue
{
    float durationMs;
    int loopCount;
};

// what the stand-in engine was asked to do, as "start bell", "stop bell" (at once),
// "release bell" (with the release phase), "pause bell", "resume bell"
extern std::vector<std::string> EngineLog;

// the cues the stand-in sounds know: bell, sea_loop (loops), theme, line, hum (loops),
// kapiteljingle (loops), "Title Theme", the two option examples and speech (three seconds, longer
// than a short line takes to read)
const std::map<std::string, Cue>& Cues();

class FakeSound;
// the sound made last, while it lives
extern FakeSound* LastMade;

// a sound whose cue comes from the table; an unknown cue has no length and no loop count
class FakeSound : public zXACTSound3
{
public:
    FakeSound() { LastMade = this; }
    ~FakeSound() override
    {
        if (LastMade == this)
        {
            LastMade = nullptr;
        }
    }
    void Start() override
    {
        this->SetState(zResource::Valid);
        this->Note(this->paused ? "resume " : "start ");
        this->paused = false;
        this->playing = true;
    }
    void Stop() override
    {
        this->Note("stop ");
        this->playing = false;
    }
    void StopPlayback() override
    {
        this->Note("release ");
        this->playing = false;
    }
    void Pause() override
    {
        this->Note("pause ");
        this->paused = true;
    }
    bool IsPlaying() override { return this->playing && !this->paused; }
    float GetDuration() override
    {
        auto cue = Cues().find(this->GetFilename().Get());
        return (cue == Cues().end()) ? -1.0f : cue->second.durationMs;
    }
    int GetLoopCount() override
    {
        auto cue = Cues().find(this->GetFilename().Get());
        return (cue == Cues().end()) ? -1 : cue->second.loopCount;
    }
    // the engine noticed the cue's end: the sound server unloads an ended cue
    void End()
    {
        this->playing = false;
        this->SetState(zResource::Unloaded);
    }

private:
    void Note(const char* what) { EngineLog.push_back(std::string(what) + this->GetFilename().Get()); }
    bool playing = false;
    bool paused = false;
};

// an XACT server that makes the stand-in sounds and hands them the operations at once
class FakeServer : public zXACTSoundServer3
{
public:
    zSound3* NewSound() override
    {
        return static_cast<zSound3*>(
            zResourceServer::Instance()->NewResource("zfakexactsound", nullptr, zResource::SoundInstance));
    }
    void StartSound(zSound3* sound) override { sound->Start(); }
    void StopSound(zSound3* sound) override { sound->StopPlayback(); }
    void PauseSound(zSound3* sound) override { sound->Pause(); }
};

// the kernel classes "zfakexactsound" and "zfakexactsoundserver"
void AddFakeXactModules(zKernelServer* ks);

// the stand-in server at "/sys/servers/audio", an input time source at 0 and an active audio manager
class AudioWorldTest : public itemtest::ItemWorldTest
{
protected:
    void SetUp() override
    {
        itemtest::ItemWorldTest::SetUp();
        EngineLog.clear();
        if (0 == this->ks->Lookup("/sys/servers/resource"))
        {
            this->ks->New("zresourceserver", "/sys/servers/resource");
        }
        AddFakeXactModules(this->ks);
        this->engine = static_cast<zXACTSoundServer3*>(this->ks->New("zfakexactsoundserver", "/sys/servers/audio"));
        this->input = Game::InputTimeSource::Create();
        this->input->UpdateTime(0.0);
        this->sounds = Managers::VekAudioManager::Create();
        this->sounds->OnActivate();
    }
    void TearDown() override
    {
        if (this->sounds.isvalid())
        {
            this->sounds->OnDeactivate();
            this->sounds = 0;
        }
        if (this->loader.isvalid())
        {
            this->loader->Close();
            this->loader = 0;
        }
        this->input = 0;
        if (this->engine)
        {
            this->engine->Release();
        }
        itemtest::ItemWorldTest::TearDown();
    }
    // the engine log since the last call
    Strings Heard()
    {
        Strings heard = EngineLog;
        EngineLog.clear();
        return heard;
    }
    // one frame of the manager at the input time t (the time source adds frame times)
    void FrameAt(double t)
    {
        this->input->UpdateTime(t - this->input->GetTime());
        this->sounds->OnFrame();
    }
    FakeSound* Tracked(int category, const char* cue) const
    {
        return static_cast<FakeSound*>(this->sounds->GetSound(category, cue));
    }
    // a loaded user profile whose settings hold the volumes given
    void Profile(const std::map<std::string, std::string>& volumes)
    {
        Loader::UserProfile::SetApplicationNames("Brinholt", "AudioManagerTest");
        this->loader = Loader::Server::Create();
        ASSERT_TRUE(this->loader->Open());
        zStream& settings = this->loader->GetUserProfile()->GetStream();
        for (const auto& [key, value] : volumes)
        {
            settings.SetString(key.c_str(), value.c_str());
        }
    }

    // the sound objects' category, with the attributes the audio manager looks them up by
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.push_back("INSERT INTO _Categories VALUES ('SoundObject', 0, 0, '', '_Instance_SoundObject')");
        statements.push_back("CREATE TABLE '_Instance_SoundObject' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,"
                             "\"_Level\" TEXT,\"Name\" TEXT,\"Transform\" BLOB,\"CueName\" TEXT,"
                             "\"SoundSubsystem\" TEXT,\"Active\" INTEGER,\"AmbientSound\" INTEGER)");
    }
    // a live sound object of the cue and category, active, at the origin
    Ptr<Game::Entity> SoundObject(const char* name, const char* cue, const char* subsystem)
    {
        zArray<Attr::Attribute> attrs;
        attrs.Append(Attr::Attribute(Attr::Name, zString(name)));
        attrs.Append(Attr::Attribute(Attr::CueName, zString(cue)));
        attrs.Append(Attr::Attribute(Attr::SoundSubsystem, zString(subsystem)));
        attrs.Append(Attr::Attribute(Attr::Active, true));
        attrs.Append(Attr::Attribute(Attr::AmbientSound, true));
        attrs.Append(Attr::Attribute(Attr::Transform, matrix44::identity));
        Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs("SoundObject", attrs);
        Ptr<Game::Entity> entity = entityworld::CreateBareEntity("SoundObject", entry.GetValues(), entry.GetRowIndex(),
                                                                 Game::Entity::LivePool);
        entity->AttachProperty(Properties::SoundObjectProperty::Create());
        this->entityManager->AttachEntity(entity);
        return entity;
    }

    zXACTSoundServer3* engine = nullptr;
    Ptr<Game::InputTimeSource> input;
    Ptr<Managers::VekAudioManager> sounds;
    Ptr<Loader::Server> loader;
};
}
