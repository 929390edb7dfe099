#pragma once
//------------------------------------------------------------------------------
//  Util::NavMapPass: one stage of the navigation-map tool ("Pass").
//
//  The tool chains its passes through next and runs them in order: Begin once
//  before the first Step, Step until it returns true, then Finish. A Step
//  handles at most stepsPerCall + 1 items and then returns false, so the
//  generation state can run one slice per frame and show the progress and
//  status text of the running pass. All passes share the tool's work map and
//  its result map and keep their own copy of the settings.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "navigation/map.h"
#include "util/navmapsettings.h"
#include "util/navmapworkmap.h"
#include "util/zstring.h"

namespace Util
{
class NavMapPass : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_ABSTRACT_CLASS(Util::NavMapPass);

public:
    NavMapPass();
    ~NavMapPass() override;

    //--- virtual operations, in this order --------------------------------------------
    // keeps the two maps and a copy of the settings (one body for every pass)
    virtual void Setup(NavMapWorkMap* work, Navigation::Map* result, const NavMapSettings& s);
    // 0..1 of the pass's work
    virtual float GetProgress() const = 0;
    virtual zString GetStatusText() const = 0;
    // marks the pass as started
    virtual void Begin();
    // true when the pass is complete; the base has nothing to do
    virtual bool Step();
    virtual void Finish();

    bool IsStarted() const;
    // the following pass (not counted: the tool holds every pass), null for the last
    void SetNext(NavMapPass* pass);
    NavMapPass* GetNext() const;

protected:
    // done / total, and 1 when there is nothing to do
    static float Ratio(float done, float total);
    // one slice of a walk over the work nodes in list order: hands each node from cur on to
    // handle (which may delete it) and counts it, stepsPerCall + 1 at the most; true when the
    // list is done
    template <class HANDLE> bool WalkNodes(NavMapWorkNode*& cur, int& counter, HANDLE handle);

    Ptr<NavMapWorkMap> workMap;
    Ptr<Navigation::Map> navMap;
    NavMapSettings settings;
    NavMapPass* next;
    bool started;
    int stepsPerCall;
};

//------------------------------------------------------------------------------
inline bool NavMapPass::IsStarted() const
{
    return this->started;
}

inline void NavMapPass::SetNext(NavMapPass* pass)
{
    this->next = pass;
}

inline NavMapPass* NavMapPass::GetNext() const
{
    return this->next;
}

template <class HANDLE> bool NavMapPass::WalkNodes(NavMapWorkNode*& cur, int& counter, HANDLE handle)
{
    int handled = 0;
    while (cur)
    {
        if (handled > this->stepsPerCall)
        {
            return false;
        }
        // the handler may delete the node: step on first
        NavMapWorkNode* node = cur;
        cur = node->GetNext();
        handle(node);
        handled++;
        counter++;
    }
    return true;
}
}
