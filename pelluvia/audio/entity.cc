/*
 * Binds an emitter to one engine sound. Activate creates and loads that sound, Play and Stop drive
 * it through the engine audio server, and Deactivate ends its life; the sound pointer tells the
 * other methods whether there is anything to act on. Settings live in the entity's own fields and
 * reach the sound at different moments: the ambient flag before loading, the volume at Play, the
 * transform at once.
 */
#include "audio/entity.h"

#include <cstdio>

#include "audio/server.h"
#include "audio3/zaudioserver3.h"
#include "audio3/zsound3.h"
#include "gfx2/zfont2.h"
#include "gfx2/zgfxserver2.h"
#include "mathlib/rectangle.h"
#include "mathlib/vector4.h"
#include "resource/zresource.h"
#include "resource/zresourceserver.h"

FOUNDATION_IMPLEMENT_CLASS(Audio::Entity, "Audio::Entity", Foundation::RefCounted);

namespace Audio
{
//------------------------------------------------------------------------------
Entity::Entity() :
    active(false),
    ambient(false),
    transform(matrix44::identity),
    velocity(0.0f, 0.0f, 0.0f),
    volume(1.0f),
    sound(0),
    started(false)
{
}

//------------------------------------------------------------------------------
Entity::~Entity()
{
    if (this->active)
    {
        // Inside the destructor this virtual call runs Entity's own version, since any derived
        // part is already gone.
        this->Deactivate();
    }
}

//------------------------------------------------------------------------------
void Entity::Activate()
{
    // A second activation would overwrite the sound pointer and lose the reference it owns.
    z_assert(!this->active);
    z_assert(0 == this->sound);
    z_assert(!this->resourceName.IsEmpty());
    this->sound = Server::Instance()->CreateSound(this->resourceName);
    if (zResource::Valid != this->sound->GetState())
    {
        // the flag decides how the cue is prepared, so it must be on the sound before loading
        this->sound->SetAmbient(this->ambient);
        bool success = this->sound->Load();
        z_assert(success);
    }
    // From here the field holds the sound's own volume; a later SetVolume changes only the field
    // until the next Play.
    this->volume = this->sound->GetVolume();
    this->active = true;
}

//------------------------------------------------------------------------------
void Entity::Deactivate()
{
    z_assert(this->active);
    if (this->sound)
    {
        // Must come before the pointer is cleared: Stop returns early without a sound and would
        // leave the started latch set, so a reactivated entity would claim to be playing.
        if (this->IsPlaying())
        {
            this->Stop();
        }
        this->sound->Unload();
        // the one engine reference is ours: releasing it takes the sound out of the tree
        this->sound->Release();
        this->sound = 0;
    }
    this->active = false;
}

//------------------------------------------------------------------------------
void Entity::Play()
{
    if (0 == this->sound)
    {
        return;
    }
    // SetVolume also marks the volume changed, so the engine applies it at the start
    this->sound->SetVolume(this->volume);
    zAudioServer3::Instance()->StartSound(this->sound);
    this->started = true;
}

//------------------------------------------------------------------------------
void Entity::Stop()
{
    if (0 == this->sound)
    {
        return;
    }
    zAudioServer3::Instance()->StopSound(this->sound);
    this->started = false;
}

//------------------------------------------------------------------------------
bool Entity::IsPlaying() const
{
    if (0 == this->sound)
    {
        return false;
    }
    if (this->started)
    {
        return true;
    }
    return this->sound->IsPlaying();
}

//------------------------------------------------------------------------------
void Entity::SetTransform(const matrix44& m)
{
    // Kept even without a sound, but Activate doesn't pass it on, so place the entity after
    // activating it.
    this->transform = m;
    if (this->sound)
    {
        // also marks the sound's 3D properties changed
        this->sound->SetTransform(m);
    }
}

//------------------------------------------------------------------------------
void Entity::RenderDebug()
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    zFont2* font = static_cast<zFont2*>(zResourceServer::Instance()->FindResource("FontVeryTiny", zResource::Font));
    if (font)
    {
        gfx->SetFont(font);
    }

    // Asks the sound itself, not the latch, so an ended cue shows red while IsPlaying still
    // returns true.
    const bool playing = (0 != this->sound) && this->sound->IsPlaying();
    const vector4 color = playing ? vector4(0.2f, 0.5f, 0.2f, 0.5f) : vector4(0.8f, 0.0f, 0.0f, 0.5f);
    gfx->DrawShape(zGfxServer2::Sphere, this->transform, color);

    const vector3 pos = this->transform.translation();
    const vector4 projected = vector4(pos.x, pos.y, pos.z, 1.0f) * gfx->GetTransform(zGfxServer2::ViewProjection);
    // Guards the divisions below against a w of zero. They map -1..1 to 0..1 with y pointing down:
    // x = y = 2 with w = 4 gives 0.75 across and 0.25 down.
    const float w = (projected.w != 0.0f) ? projected.w : 1.0f;
    const float x = (projected.x / w + 1.0f) * 0.5f;
    const float y = 1.0f - (projected.y / w + 1.0f) * 0.5f;
    const vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
    const unsigned int flags = zFont2::Left | zFont2::VCenter;

    vector2 extent = gfx->GetTextExtent(this->resourceName.Get());
    // Twice the text's extent, centred on the point: x = 0.75 and a width of 0.1 span 0.65 to
    // 0.85.
    rectangle rect(vector2(x - extent.x, y - extent.y), vector2(x + extent.x, y + extent.y));
    gfx->DrawText(this->resourceName.Get(), white, rect, flags, true);

    // the camera stands where the inverse view transform puts the eye
    const vector3 eye = gfx->GetTransform(zGfxServer2::InvView).translation();
    char text[64];
    snprintf(text, sizeof(text), "d = %d", int((pos - eye).len()));
    rect.lo.y += 0.02f;
    rect.hi.y += 0.02f;
    gfx->DrawText(text, white, rect, flags, true);
}
}
