#pragma once
//------------------------------------------------------------------------------
//  VFX::Server: runs the visual effects. It owns the effect bank (the
//  graphics-effect templates of the effects table) and the active effects:
//  AttachEffect activates an effect and keeps it; EndFrame runs every active
//  effect once and drops the ones that finished, so an effect leaves in the
//  frame it finishes in. The camera shake utility asks it how strongly the
//  playing shakes act at the camera (ComputeShakeIntensity).
//
//  Created with the application; the game state opens it (and loads the
//  bank) when entered and closes it when left, which finishes every effect
//  still running. The system time source writes its time each frame. The
//  number of active effects is published as "/sys/var/vfxNumEffects".
//  A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "misc/zwatched.h"
#include "util/zarray.h"
#include "util/zstring.h"
#include "vfx/bank.h"
#include "vfx/effect.h"
#include "vfx/graphicseffect.h"
#include "vfx/shakeeffect.h"

namespace VFX
{
class Server : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Server);

public:
    // fatal when one exists already
    Server();
    // closes an open server
    ~Server() override;
    // fatal when none exists
    static Server* Instance();
    static bool HasInstance();

    //--- virtual operations after the root's, in this order ---------------------------
    // fatal when open; always true
    virtual bool Open();
    // finishes every unfinished effect, forgets them, drops the bank; fatal when closed
    virtual void Close();
    // activates the effect and keeps it; fatal when null
    virtual void AttachEffect(Effect* effect);
    // finishes the effect (unless finished) and lets it go; nothing when it is not
    // attached. Fatal when null
    virtual void RemoveEffect(Effect* effect);
    // the bank's template of that name, or null
    virtual GraphicsEffect* FindEffect(const zString& name) const;
    // a new effect from the bank's template, not attached; null for an unknown name
    virtual GraphicsEffect* CreateEffect(const zString& templateName, const matrix44& transform);
    // a new shake, not attached
    virtual ShakeEffect* CreateShakeEffect(const matrix44& transform, float range, float duration,
                                           float intensity);
    // early in the frame; nothing to do yet
    virtual void BeginFrame();
    // late in the frame: runs the effects, drops the finished ones
    virtual void EndFrame();

    bool IsOpen() const;
    // creates and opens the bank of that table; fatal with a bank loaded already or an empty
    // name; a table that cannot be read is fatal (see Bank::Open)
    void LoadEffectBank(const zString& filename);
    // null until a bank is loaded
    Bank* GetEffectBank() const;
    // the sum, over the playing shakes whose range reaches the position, of their current
    // strength scaled down linearly with the distance; 0 without any
    float ComputeShakeIntensity(const vector3& position) const;

    // written by the system time source each frame
    void SetTime(double t);
    double GetTime() const;
    int GetNumEffects() const;
    Effect* GetEffectAt(int index) const;

private:
    static Server* Singleton;

    bool isOpen;
    double time;
    Ptr<Bank> effectBank;
    zArray<Ptr<Effect>> activeEffects;
    zWatched watchNumEffects;
};

//------------------------------------------------------------------------------
inline bool Server::IsOpen() const
{
    return this->isOpen;
}

inline Bank* Server::GetEffectBank() const
{
    return this->effectBank.get_unsafe();
}

inline void Server::SetTime(double t)
{
    this->time = t;
}

inline double Server::GetTime() const
{
    return this->time;
}

inline int Server::GetNumEffects() const
{
    return this->activeEffects.Size();
}

inline Effect* Server::GetEffectAt(int index) const
{
    return this->activeEffects[index];
}
}
