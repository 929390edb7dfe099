#pragma once
//------------------------------------------------------------------------------
//  Actions::DoTransform: puts a being ("who", or the entity given in code)
//  where another entity ("target", or given) stands, or, set in code, on a
//  given transform, by sending it Message::SetTransform. A name of nobody
//  ends the action silently.
//
//  Saved: the who name (the name, else the being's "Name"), whether a
//  transform was given, then its four rows or the target name. A name that
//  is neither given nor known is written empty, so that the saved form
//  always has the token its reader expects. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"
#include "mathlib/matrix44.h"

namespace Actions
{
class DoTransform : public VekAction
{
    FOUNDATION_DECLARE_CLASS(DoTransform);
    MESSAGE_DECLARE_ID;

public:
    DoTransform();
    ~DoTransform() override;

    void Execute() override;
    // "target" and "who", optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not null
    void SetTargetEntity(Game::Entity* e);
    void SetWhoEntity(Game::Entity* e);
    // the being goes exactly there; wins over the target
    void SetTransform(const matrix44& m);
    const zString& GetWho() const { return this->who; }
    const zString& GetTarget() const { return this->target; }
    bool GetUseTransform() const { return this->useTransform; }
    const matrix44& GetTransform() const { return this->transform; }

private:
    zString target;
    zString who;
    Ptr<Game::Entity> targetEntity;
    Ptr<Game::Entity> whoEntity;
    matrix44 transform;
    bool useTransform;
};
}
FOUNDATION_REGISTER_CLASS(Actions::DoTransform);
