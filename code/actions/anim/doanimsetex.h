#pragma once
//------------------------------------------------------------------------------
//  Actions::DoAnimSetEx: a story action that makes a being play a state of
//  an anim set: the animation of an anim-set object ("set"), which the being
//  walks up to and turns towards first, or an anim script of the
//  animation-script manager ("id"), whose state is played with the states
//  that follow it. The being's behaviour property does the playing.
//
//  A name of nobody ends the action silently. Without a being, or without
//  both an anim-set object and an anim script, the action stops the program
//  when executed. With an anim script the anim-set object is neither looked
//  up nor saved. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class DoAnimSetEx : public VekAction
{
    FOUNDATION_DECLARE_CLASS(DoAnimSetEx);
    MESSAGE_DECLARE_ID;

public:
    DoAnimSetEx();
    ~DoAnimSetEx() override;

    void Execute() override;
    bool Validate(Ptr<Util::InfoLog> log) override;
    void AssertValid() override;
    // "who", "set", "id", "goto", "turnto", "movesmall", "movesmallfast", "fast", "dist",
    // "state", "loop", all optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetWho(const zString& w);
    void SetAnimSet(const zString& w);
    const zString& GetAnimSet() const;
    void SetAnimScriptID(const zString& s);
    const zString& GetAnimScriptID() const;
    void SetState(const zString& a);
    // fatal while empty
    const zString& GetState() const;
    // not null
    void SetAnimSetObjEntity(Game::Entity* w);
    // null while unresolved
    Game::Entity* GetAnimSetObjEntity() const;

    int GetLoop() const;
    float GetDist() const;
    bool GetGoto() const;
    bool GetFast() const;
    bool GetTurnTo() const;
    bool GetMoveSmall() const;
    bool GetMoveSmallFast() const;

private:
    zString who;
    zString animSetObjName;
    zString state;
    zString animScriptID;
    int loop;
    float dist;
    bool goTo;   // "goto"
    bool fast;
    bool turnto;
    bool movesmall;
    bool movesmallfast;
    Ptr<Game::Entity> animSetObjEntity;
};

//------------------------------------------------------------------------------
inline const zString& DoAnimSetEx::GetAnimSet() const
{
    return this->animSetObjName;
}

inline const zString& DoAnimSetEx::GetAnimScriptID() const
{
    return this->animScriptID;
}

inline Game::Entity* DoAnimSetEx::GetAnimSetObjEntity() const
{
    return this->animSetObjEntity.get_unsafe();
}

inline int DoAnimSetEx::GetLoop() const
{
    return this->loop;
}

inline float DoAnimSetEx::GetDist() const
{
    return this->dist;
}

inline bool DoAnimSetEx::GetGoto() const
{
    return this->goTo;
}

inline bool DoAnimSetEx::GetFast() const
{
    return this->fast;
}

inline bool DoAnimSetEx::GetTurnTo() const
{
    return this->turnto;
}

inline bool DoAnimSetEx::GetMoveSmall() const
{
    return this->movesmall;
}

inline bool DoAnimSetEx::GetMoveSmallFast() const
{
    return this->movesmallfast;
}
}
FOUNDATION_REGISTER_CLASS(Actions::DoAnimSetEx);
