//------------------------------------------------------------------------------
//  Script commands of ztransformcurveanimator: the animation and its group.
//------------------------------------------------------------------------------
#include "scene/ztransformcurveanimator.h"
#include "scene/zanimatoranimationcmds.h"

void ztransformcurveanimator_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // SAGR and GAGR are the ids given to the shared helper; the template argument tells it which
    // class its handlers are to work on.
    zanimatoranimationcmds::Add<zTransformCurveAnimator>(cl, FourCC("SAGR"), FourCC("GAGR"));
    cl->EndCmds();
}
