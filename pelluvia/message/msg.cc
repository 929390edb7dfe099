#include "message/msg.h"

#include "kernel/zarg.h"
#include "kernel/zenv.h"
#include "kernel/zkernelserver.h"
#include "kernel/zref.h"
#include "kernel/zstatvalue.h"

FOUNDATION_IMPLEMENT_CLASS(Message::Msg, "Message::Msg", Foundation::RefCounted);

namespace Message
{
Message::Id Msg::Id;

namespace
{
// The published creation count. A plain reference, not a zWatched: when the
// kernel that held the value has gone (tests make several in one process), the
// next message makes the value again in the kernel that exists now.
zRef<zEnv>& CreatedCounter()
{
    static zRef<zEnv> counter;
    return counter;
}
}

//------------------------------------------------------------------------------
Msg::Msg()
{
    zRef<zEnv>& counter = CreatedCounter();
    if (!counter.isvalid())
    {
        // nothing to publish into before the engine runs (tools and tests without a kernel)
        if (0 == zKernelServer::Instance())
        {
            return;
        }
        bool created;
        zEnv* env = zFindOrNewStatValue("Msg.CreatedPerFrame", created);
        if (created)
        {
            env->SetI(0);
        }
        counter.set(env);
    }
    counter->SetI(counter->GetI() + 1);
}

//------------------------------------------------------------------------------
const Message::Id* Msg::GetId() const
{
    return &Msg::Id;
}

//------------------------------------------------------------------------------
void Msg::ResetCreatedCounter()
{
    zRef<zEnv>& counter = CreatedCounter();
    if (counter.isvalid())
    {
        counter->SetI(0);
    }
}
}
