/*
 * Makes sure the resource and animation servers exist, then loads one animation and samples it
 * inside the guard, so a stop ends the sampling but still reaches the release.
 */
#include "animfuzz.h"

#include "anim2/zanimationserver.h"
#include "anim2/zmemoryanimation.h"
#include "kernel/zkernelserver.h"

namespace fuzz
{
namespace
{
void Sample(zAnimation* anim)
{
    // Factors of the group's duration: in a group of length 2, -0.01 samples at -0.02 and 2.5 at
    // 5.
    const float times[] = {-7.3f, -0.01f, 0.0f, 0.37f, 1.0f, 2.5f, 1e7f};
    vector4 values[16];
    for (int g = 0; g < anim->GetNumGroups(); g++)
    {
        zAnimation::Group& group = anim->GetGroupAt(g);
        const float length = group.GetDuration();
        // Batches never exceed the 16 entries of values: 35 curves are sampled from 0, 16 and 32,
        // in batches of 16, 16 and 3.
        for (int first = 0; first < group.GetNumCurves(); first += 16)
        {
            const int n = (group.GetNumCurves() - first < 16) ? group.GetNumCurves() - first : 16;
            for (float t : times)
            {
                anim->SampleCurves(t * length, g, first, n, values);
                Consume(values, sizeof(vector4) * size_t(n));
            }
        }
        zArray<zAnimEvent> events;
        // The interval crosses the group's end: for a length of 4 it runs from 3 to 5.
        group.EmitHotspots(0.75 * length, 1.25 * length, events);
        for (int i = 0; i < events.Size(); i++)
        {
            Consume(events[i].name.Get(), size_t(events[i].name.Length()));
        }
    }
}
}

int ReadAnimation(zKernelServer* kernel, const std::string& path)
{
    // a shared kernel keeps its servers from the previous input
    if (!kernel->Lookup("/sys/servers/resource"))
    {
        kernel->New("zresourceserver", "/sys/servers/resource");
    }
    if (!kernel->Lookup("/sys/servers/anim"))
    {
        kernel->New("zanimationserver", "/sys/servers/anim");
    }
    zAnimation* anim = zAnimationServer::Instance()->NewMemoryAnimation(path.c_str());
    anim->SetFilename(path.c_str());
    const int result = Run([&] {
        if (anim->Load())
        {
            Sample(anim);
        }
    });
    // after a stop too: the resource keeps the input's name, which the next input asks for
    anim->Release();
    return result;
}
}
