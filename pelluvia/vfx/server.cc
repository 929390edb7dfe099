/*
 * Runs the active visual effects frame by frame and hands out new ones. AttachEffect activates an
 * effect and stores a counted reference in activeEffects; EndFrame calls OnFrame on the unfinished
 * ones and then cuts the finished ones from the array. FindEffect and CreateEffect pass through to
 * the bank, which is there only from LoadEffectBank until Close, while CreateShakeEffect needs no
 * bank. Created effects come back unattached, so the caller can still set a start delay or a
 * followed entity before AttachEffect starts their clock. ComputeShakeIntensity walks the same
 * array.
 */
#include "vfx/server.h"

#include <algorithm>

#include "kernel/zarg.h"

FOUNDATION_IMPLEMENT_CLASS(VFX::Server, "VFX::Server", Foundation::RefCounted);

namespace VFX
{
Server* Server::Singleton = 0;

//------------------------------------------------------------------------------
Server::Server() :
    isOpen(false),
    time(0.0),
    activeEffects(256, 256),
    watchNumEffects("vfxNumEffects", zArg::Int)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
Server::~Server()
{
    z_assert(Singleton);
    Singleton = 0;
    if (this->isOpen)
    {
        this->Close();
    }
}

//------------------------------------------------------------------------------
Server* Server::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool Server::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
bool Server::Open()
{
    z_assert(!this->isOpen);
    this->isOpen = true;
    return true;
}

//------------------------------------------------------------------------------
//  The effects are finished while the bank still exists: a graphics effect
//  takes its entity out of the level when it finishes.
//------------------------------------------------------------------------------
void Server::Close()
{
    z_assert(this->isOpen);
    // The array is cleared only after this loop, so each effect is still referenced during its own
    // OnFinish. Effects that have finished since the last EndFrame are still listed here and must
    // not be finished twice.
    for (int i = 0; i < this->activeEffects.Size(); i++)
    {
        if (!this->activeEffects[i]->IsFinished())
        {
            this->activeEffects[i]->OnFinish();
        }
    }
    this->activeEffects.Clear();
    this->watchNumEffects.SetI(0);
    // A server that was opened without LoadEffectBank has no bank to close. Clearing the pointer
    // lets LoadEffectBank pass its assertion after the next Open.
    if (this->effectBank.isvalid())
    {
        this->effectBank->Close();
        this->effectBank = 0;
    }
    this->isOpen = false;
}

//------------------------------------------------------------------------------
void Server::LoadEffectBank(const zString& filename)
{
    z_assert(!this->effectBank.isvalid());
    this->effectBank = Bank::Create();
    this->effectBank->SetFilename(filename);
    this->effectBank->Open();
}

//------------------------------------------------------------------------------
void Server::AttachEffect(Effect* effect)
{
    z_assert(0 != effect);
    // Activation comes before the append: without a start delay it starts the effect at once, so
    // OnStart has already run when the effect enters the array. Activate is fatal on an effect
    // that is not fresh, which also keeps one effect from being listed twice.
    effect->Activate();
    this->activeEffects.Append(effect);
}

//------------------------------------------------------------------------------
void Server::RemoveEffect(Effect* effect)
{
    z_assert(0 != effect);
    for (int i = 0; i < this->activeEffects.Size(); i++)
    {
        if (this->activeEffects[i].get_unsafe() == effect)
        {
            // the array may hold the last count: keep the effect alive through OnFinish
            Ptr<Effect> keep(effect);
            if (!effect->IsFinished())
            {
                effect->OnFinish();
            }
            this->activeEffects.Erase(i);
            return;
        }
    }
}

//------------------------------------------------------------------------------
GraphicsEffect* Server::FindEffect(const zString& name) const
{
    if (!this->effectBank.isvalid())
    {
        return 0;
    }
    return this->effectBank->FindEffect(name);
}

//------------------------------------------------------------------------------
GraphicsEffect* Server::CreateEffect(const zString& templateName, const matrix44& transform)
{
    if (!this->effectBank.isvalid())
    {
        return 0;
    }
    return this->effectBank->CreateEffect(templateName, transform);
}

//------------------------------------------------------------------------------
ShakeEffect* Server::CreateShakeEffect(const matrix44& transform, float range, float duration, float intensity)
{
    ShakeEffect* effect = ShakeEffect::Create();
    effect->SetTransform(transform);
    effect->SetRange(range);
    effect->SetDuration(duration);
    effect->SetIntensity(intensity);
    return effect;
}

//------------------------------------------------------------------------------
void Server::BeginFrame()
{
}

//------------------------------------------------------------------------------
//  An effect's frame may attach further effects (they are appended and run
//  in this same pass) or remove some; the index walk re-reads the size, and
//  each effect is held while its frame runs.
//------------------------------------------------------------------------------
void Server::EndFrame()
{
    for (int i = 0; i < this->activeEffects.Size(); i++)
    {
        Ptr<Effect> effect = this->activeEffects[i];
        // An effect may have been finished by another effect's frame or by a direct OnFinish since
        // the last pass. OnFrame is fatal on a finished effect, so this test is required.
        if (!effect->IsFinished())
        {
            effect->OnFrame();
        }
    }
    // one pass moves the effects that go on to the front, in their order; the finished ones
    // are then cut from the end, without shifting the rest once per finished effect
    int kept = 0;
    // With A, B, C, D, E in the array and B and D finished, C moves to slot 1 and E to slot 2. The
    // array then reads A, C, E, D, E with kept at 3, and the loop below cuts the last two.
    for (int i = 0; i < this->activeEffects.Size(); i++)
    {
        if (!this->activeEffects[i]->IsFinished())
        {
            if (kept != i)
            {
                this->activeEffects[kept] = this->activeEffects[i];
            }
            kept++;
        }
    }
    while (this->activeEffects.Size() > kept)
    {
        this->activeEffects.Erase(this->activeEffects.Size() - 1);
    }
    this->watchNumEffects.SetI(this->activeEffects.Size());
}

//------------------------------------------------------------------------------
float Server::ComputeShakeIntensity(const vector3& position) const
{
    float sum = 0.0f;
    for (int i = 0; i < this->activeEffects.Size(); i++)
    {
        Effect* effect = this->activeEffects[i];
        // The array mixes all kinds of effects, so the RTTI test must come before the static_cast
        // below. Shakes that still wait or have finished add nothing.
        if (!effect->IsA(ShakeEffect::RTTI) || !effect->IsPlaying())
        {
            continue;
        }
        ShakeEffect* shake = static_cast<ShakeEffect*>(effect);
        const vector3 offset = effect->GetTransform().translation() - position;
        const float d = offset.len();
        const float range = shake->GetRange();
        // A distance is never negative, so passing this test means the range is above 0 and the
        // division is defined. With range 10, distance 4 and current intensity 0.5 the shake adds
        // (1 - 0.4) * 0.5 = 0.3.
        if (range > d)
        {
            sum += (1.0f - std::clamp(d / range, 0.0f, 1.0f)) * shake->GetCurrentIntensity();
        }
    }
    return sum;
}
}
