/*
 * Ties a watched variable to a named environment value under /sys/var, creating the value if there
 * is none, so that the console's watchers can show it.
 */
#include "misc/zwatched.h"

#include "kernel/zassert.h"
#include "kernel/zstatvalue.h"

//------------------------------------------------------------------------------
void zWatched::Initialize(const zString& name, int type)
{
    z_assert(name.IsValid());
    bool created;
    zEnv* env = zFindOrNewStatValue(name.Get(), created);
    // the path stays with the reference, so a re-created value is found again
    zString path("/sys/var/");
    path.Append(name);
    this->ref.set(path.Get());
    this->ref = env;
    // An existing value keeps its contents, so a second watch of the same name does not reset it.
    if (!created)
    {
        return;
    }
    switch (type)
    {
        case zArg::Int: env->SetI(0); break;
        case zArg::Float: env->SetF(0.0f); break;
        case zArg::String: env->SetS("empty"); break;
        case zArg::Bool: env->SetB(false); break;
        case zArg::Object: env->SetO(nullptr); break;
        case zArg::Float4: env->SetF4(0.0f, 0.0f, 0.0f, 0.0f); break;
        default: break;
    }
}
