/*
 * Keeps one audio entity in step with an on/off switch and the audio manager's category switches.
 * OnLoad settles the category and the switch, OnActivate creates and places the audio entity, and
 * OnBeginFrame then asks each frame whether it should be started. The messages flip the switch,
 * act on the sound, or do both, but each start goes through StartIfAllowed. The sound pointer may
 * be null, so it is tested before it is used.
 */
#include "properties/audio/soundobjectproperty.h"

#include "actions/audio/playsound.h"
#include "actions/audio/startsoundobject.h"
#include "actions/audio/stopsound.h"
#include "actions/audio/stopsoundobject.h"
#include "actions/trigger/setactive.h"
#include "attr/frameworkattributes.h"
#include "audio/entity.h"
#include "audio/server.h"
#include "audio3/zsound3.h"
#include "game/entity.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/audio/vekaudiomanager.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::SoundObjectProperty, "Properties::SoundObjectProperty", Game::Property);

namespace Attr
{
const StringAttributeDefinition CueName("CueName", ReadOnly, "");
const BoolAttributeDefinition AmbientSound("AmbientSound", ReadOnly, false);
const StringAttributeDefinition SoundSubsystem("SoundSubsystem", ReadOnly, "");
}

namespace Properties
{
//------------------------------------------------------------------------------
SoundObjectProperty::SoundObjectProperty() :
    active(true),
    category("Effect")
{
}

SoundObjectProperty::~SoundObjectProperty()
{
}

//------------------------------------------------------------------------------
void SoundObjectProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::PlaySound::Id);
    this->RegisterMessage(Actions::SetActive::Id);
    this->RegisterMessage(Actions::StopSound::Id);
    this->RegisterMessage(Actions::StopSoundObject::Id);
    this->RegisterMessage(Actions::StartSoundObject::Id);
    Game::Property::SetupAcceptedMessages();
}

void SoundObjectProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    Game::Entity* entity = this->GetEntity();
    // With these added, OnActivate and HandleMessage read them without a fallback; the subsystem
    // and active attributes are not added here, so their readers test for them first.
    entity->AddAttr(Attr::AmbientSound);
    entity->AddAttr(Attr::CueName);
}

void SoundObjectProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::BeginFrame);
}

//------------------------------------------------------------------------------
void SoundObjectProperty::OnActivate()
{
    Game::Property::OnActivate();
    if (!Audio::Server::HasInstance())
    {
        // a world without sound (a tool, a test of other things): the object stays silent
        LogPrintf("Properties::SoundObjectProperty: no audio server; '%s' stays silent\n",
                  this->GetEntity()->HasAttr(Attr::CueName) ? this->GetEntity()->GetString(Attr::CueName).Get() : "");
        // The sound pointer stays null from here on, which StartIfAllowed, OnDeactivate and the
        // stop messages test for.
        return;
    }
    Audio::Server* server = Audio::Server::Instance();
    this->sound = server->CreateEntity();
    z_assert(this->sound.isvalid());
    Game::Entity* entity = this->GetEntity();
    z_assert(entity->HasAttr(Attr::CueName));
    z_assert(entity->HasAttr(Attr::Transform));
    // Cue and ambient flag are set before the entity is attached, so the server receives it
    // already configured.
    this->sound->SetResourceName(entity->GetString(Attr::CueName));
    this->sound->SetAmbient(entity->GetBool(Attr::AmbientSound));
    server->AttachEntity(this->sound);
    const matrix44 transform = entity->GetMatrix44(Attr::Transform);
    zSound3* engineSound = this->sound->GetSound();
    // The engine sound may be missing, so it gets the transform only if present, while the audio
    // entity gets it in either case. The class sets the position nowhere else, so it does not
    // follow an emitter that moves after activation.
    if (engineSound)
    {
        engineSound->SetTransform(transform);
    }
    this->sound->SetTransform(transform);
}

void SoundObjectProperty::OnDeactivate()
{
    // A valid pointer means OnActivate had a server to create the sound from. The sound is stopped
    // while still attached, then removed, and clearing the pointer turns later start and stop
    // requests into no-ops.
    if (this->sound.isvalid())
    {
        this->sound->Stop();
        Audio::Server::Instance()->RemoveEntity(this->sound);
        this->sound = 0;
    }
    Game::Property::OnDeactivate();
}

//------------------------------------------------------------------------------
void SoundObjectProperty::OnLoad()
{
    Game::Entity* entity = this->GetEntity();
    const zString subsystem = entity->HasAttr(Attr::SoundSubsystem) ? entity->GetString(Attr::SoundSubsystem) : "";
    // "Atmo" becomes "Music", "GuiEffect" and an empty or absent subsystem become "Effect", and a
    // name not listed here, such as "Speech", is used as it stands.
    if (subsystem.IsEmpty())
    {
        this->category = "Effect";
    }
    else if ((subsystem == "Ambient") || (subsystem == "Atmo") || (subsystem == "GuiAtmo"))
    {
        this->category = "Music";
    }
    else if (subsystem == "GuiEffect")
    {
        this->category = "Effect";
    }
    else
    {
        this->category = subsystem;
    }
    // Without the attribute the switch keeps its value, which is true from the constructor.
    if (entity->HasAttr(Attr::Active))
    {
        this->active = entity->GetBool(Attr::Active);
    }
    Game::Property::OnLoad();
}

//------------------------------------------------------------------------------
void SoundObjectProperty::StartIfAllowed(const zString& categoryName)
{
    // The playing test keeps the call in each frame from restarting a cue that is still running.
    // The category is asked about at each call, so switching it on takes effect at the next
    // begin-frame; switching it off prevents new starts, but this class does not stop a cue
    // already playing.
    if (this->sound.isvalid() && !this->sound->IsPlaying() && Managers::VekAudioManager::HasInstance() &&
        Managers::VekAudioManager::Instance()->IsCategoryEnabled(categoryName))
    {
        this->sound->Play();
    }
}

void SoundObjectProperty::OnBeginFrame()
{
    if (this->active)
    {
        this->StartIfAllowed(this->category);
    }
}

// Mirrors the switch into the entity's attribute, where OnLoad reads it back. The sound itself is
// not touched: after switching off, a playing cue runs on, and OnBeginFrame does not start it
// again.
void SoundObjectProperty::SetActive(bool b)
{
    this->active = b;
    Game::Entity* entity = this->GetEntity();
    if (entity->HasAttr(Attr::Active))
    {
        entity->SetBool(Attr::Active, b);
    }
}

//------------------------------------------------------------------------------
void SoundObjectProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    Game::Entity* entity = this->GetEntity();
    if (msg->CheckId(Actions::StopSound::Id))
    {
        if (this->sound.isvalid() &&
            (static_cast<Actions::StopSound*>(msg)->GetSoundName() == entity->GetString(Attr::CueName)))
        {
            this->sound->Stop();
        }
    }
    else if (msg->CheckId(Actions::PlaySound::Id))
    {
        Actions::PlaySound* play = static_cast<Actions::PlaySound*>(msg);
        if (play->GetSoundName() == entity->GetString(Attr::CueName))
        {
            // Asks about the message's own subsystem, without the mapping OnLoad applies to the
            // attribute. The switch is left alone, so an inactive object can sound without
            // becoming active.
            this->StartIfAllowed(play->GetSubsystem());
        }
    }
    else if (msg->CheckId(Actions::StartSoundObject::Id))
    {
        Actions::StartSoundObject* start = static_cast<Actions::StartSoundObject*>(msg);
        if (start->GetSoundObjectName() == entity->GetString(Attr::Name))
        {
            // Switched on first: if the message's subsystem is refused in the next call,
            // OnBeginFrame goes on trying with the object's own category.
            this->SetActive(true);
            this->StartIfAllowed(start->GetSubsystem());
        }
    }
    else if (msg->CheckId(Actions::StopSoundObject::Id))
    {
        if (static_cast<Actions::StopSoundObject*>(msg)->GetSoundObjectName() == entity->GetString(Attr::Name))
        {
            // Stopped explicitly because SetActive leaves the sound alone; the switch must go off
            // too, or the next frame would start the cue again.
            if (this->sound.isvalid() && this->sound->IsPlaying())
            {
                this->sound->Stop();
            }
            this->SetActive(false);
        }
    }
    else if (msg->CheckId(Actions::SetActive::Id))
    {
        this->SetActive(static_cast<Actions::SetActive*>(msg)->GetStatus());
    }
}

//------------------------------------------------------------------------------
Audio::Entity* SoundObjectProperty::GetSound() const
{
    // The property holds its reference until deactivation, so a caller should not keep this raw
    // pointer beyond that.
    return this->sound.get_unsafe();
}

const zString& SoundObjectProperty::GetCategory() const
{
    return this->category;
}

bool SoundObjectProperty::IsActive() const
{
    return this->active;
}
}
