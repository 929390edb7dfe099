#pragma once
//------------------------------------------------------------------------------
//  Util::NavigationMapTool: builds the navigation map of the level loaded in
//  the physics world by probing its collision geometry.
//
//  Vertical rays on a grid find the walkable floors (ScanningPass), nearby
//  floor points are linked where a walker fits between them
//  (ConnectingPass), flat open ground is thinned out (one ReducePass per
//  reduce step), the connected groups are found (SegmentingPass), small ones
//  are thrown away (DeletePass) and the rest becomes a Navigation::Map
//  (CleanupPass). The work is cut into passes and each pass into slices:
//  the generation state calls Step once per frame and shows the progress and
//  status text until Step returns true, then takes the map.
//
//  Created empty ("Uninitialized"), set up once, stepped to the end
//  ("Finished"). Settings out of their limits are refused at Setup (logged,
//  false) so a typing error on the command line does not stop the program.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "navigation/map.h"
#include "util/navmappass.h"
#include "util/navmapsettings.h"
#include "util/navmapworkmap.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Util
{
class NavigationMapTool : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Util::NavigationMapTool);

public:
    // the most reduce steps: a reduce pass thins grid rank 0 or 1
    static const int MaxReduceSteps = 2;

    NavigationMapTool();
    // deletes what is left of an unfinished work map
    ~NavigationMapTool() override;

    // true when every setting lies within its limits; logs each one that does not
    static bool CheckSettings(const NavMapSettings& s);
    // creates the maps and the chain of passes; false (logged, nothing created) for settings
    // out of their limits
    bool Setup(const NavMapSettings& s);
    // runs a slice of the current pass; true once no pass is left (the map is complete)
    bool Step();
    // the current pass's progress 0..1; 0 when none runs
    float GetProgress() const;
    // "Uninitialized" before Setup, the running pass's text, "Finished" afterwards
    zString GetStatusText() const;

    // the result, complete after Step returned true; null before Setup
    Navigation::Map* GetNavMap() const;
    const NavMapSettings& GetSettings() const;
    // the passes in run order, the running one (null before Setup and at the end) and the
    // work map, for progress displays and checks
    const zArray<Ptr<NavMapPass>>& GetPasses() const;
    NavMapPass* GetCurrentPass() const;
    NavMapWorkMap* GetWorkMap() const;

private:
    zArray<Ptr<NavMapPass>> passes;
    NavMapPass* currentPass;   // one of passes, or null
    NavMapSettings settings;
    Ptr<NavMapWorkMap> workMap;
    Ptr<Navigation::Map> navMap;
};

//------------------------------------------------------------------------------
inline Navigation::Map* NavigationMapTool::GetNavMap() const
{
    return this->navMap.get_unsafe();
}

inline const NavMapSettings& NavigationMapTool::GetSettings() const
{
    return this->settings;
}

inline const zArray<Ptr<NavMapPass>>& NavigationMapTool::GetPasses() const
{
    return this->passes;
}

inline NavMapPass* NavigationMapTool::GetCurrentPass() const
{
    return this->currentPass;
}

inline NavMapWorkMap* NavigationMapTool::GetWorkMap() const
{
    return this->workMap.get_unsafe();
}
}
