#pragma once
//------------------------------------------------------------------------------
//  zWatched: a statistics value published as the environment value
//  "/sys/var/<name>", which engine servers and framework managers write each
//  frame (for example "Msg.CreatedPerFrame").
//
//  The value keeps the type it was created with; writing another type is
//  fatal. The reference resolves its path again when the value object was
//  destroyed and re-created. Main thread only.
//------------------------------------------------------------------------------
#include "kernel/zarg.h"
#include "kernel/zenv.h"
#include "kernel/zref.h"
#include "util/zstring.h"

class zWatched
{
public:
    // unbound
    zWatched();
    // bound at once, as Initialize
    zWatched(const zString& name, int type);

    // Binds to "/sys/var/<name>"; the name must not be empty. An existing value keeps what it
    // holds. A missing one is created with the initial value of type (a zArg type code): Int
    // 0, Float 0.0, String "empty", Bool false, Object null, Float4 (0, 0, 0, 0); any other
    // type leaves it Void.
    void Initialize(const zString& name, int type);

    //--- the value; fatal when nothing is bound or the type differs ---------------
    void SetI(int i);
    void SetF(float f);
    int GetI();
    float GetF();

private:
    zAutoRef<zEnv> ref;
};

//------------------------------------------------------------------------------
inline zWatched::zWatched()
{
}

inline zWatched::zWatched(const zString& name, int type)
{
    this->Initialize(name, type);
}

inline void zWatched::SetI(int i)
{
    this->ref->SetI(i);
}

inline void zWatched::SetF(float f)
{
    this->ref->SetF(f);
}

inline int zWatched::GetI()
{
    return this->ref->GetI();
}

inline float zWatched::GetF()
{
    return this->ref->GetF();
}
