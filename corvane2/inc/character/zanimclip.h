#pragma once
//------------------------------------------------------------------------------
//  zAnimClip: one clip a skin animator offers: a name for a group of its
//  animation, and how many curves the skeleton needs from it.
//------------------------------------------------------------------------------
#include "util/zstring.h"

class zAnimClip
{
public:
    zAnimClip() = default;
    zAnimClip(const zString& clipName, int group, int curves) :
        name(clipName),
        groupIndex(group),
        numCurves(curves)
    {
    }

    const zString& GetName() const { return this->name; }
    int GetGroupIndex() const { return this->groupIndex; }
    // three per joint of the skeleton when the clip was set
    int GetNumCurves() const { return this->numCurves; }

private:
    zString name;
    int groupIndex = 0;
    int numCurves = 0;
};
