//------------------------------------------------------------------------------
//  Script commands of zblendshapeanimator: the animation and its group.
//------------------------------------------------------------------------------
#include "scene/zblendshapeanimator.h"
#include "scene/zanimatoranimationcmds.h"

void zblendshapeanimator_initcmds(zClass* cl)
{
    cl->BeginCmds();
    zanimatoranimationcmds::Add<zBlendShapeAnimator>(cl, FourCC("SANG"), FourCC("GANG"));
    cl->EndCmds();
}
