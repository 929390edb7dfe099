#pragma once
//------------------------------------------------------------------------------
//  Application::StateHandler: one application state, found by the
//  application under its state name. The application calls OnFrame once per
//  main-loop pass and switches to the state whose name it returns.
//
//  Every operation does nothing here; the default OnFrame returns "", a name
//  no state has, so every concrete state overrides it.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "util/zstring.h"

namespace Application
{
class StateHandler : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(StateHandler);

public:
    StateHandler();
    ~StateHandler() override;

    //--- virtual operations after the root's, in this order ------------------------------
    // AddStateHandler has taken the handler
    virtual void OnAttachToApplication();
    // the application cleans its states up (no OnStateLeave before)
    virtual void OnRemoveFromApplication();
    // the state becomes current; prevState is the state left ("" at the first)
    virtual void OnStateEnter(const zString& prevState);
    // the state stops being current; nextState is the state that follows
    virtual void OnStateLeave(const zString& nextState);
    // one frame of the state; the name of the state that should run next
    virtual zString OnFrame();
    // before a world is set up from a database
    virtual void OnLoadBefore();
    // after a world was set up from a database
    virtual void OnLoadAfter();

    void SetName(const zString& n);
    const zString& GetName() const;

private:
    zString stateName;
};

//------------------------------------------------------------------------------
inline void StateHandler::SetName(const zString& n)
{
    this->stateName = n;
}

inline const zString& StateHandler::GetName() const
{
    return this->stateName;
}
}
