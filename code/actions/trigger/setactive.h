#pragma once
//------------------------------------------------------------------------------
//  Actions::SetActive: switches an entity on or off: a sound object, a click
//  exit, click physics, an ambience bubble, a light or a click trigger.
//  "entity" or "light" names it ("light" is read after "entity" and wins;
//  one of them is required), "status" (optional, off when absent) says on or
//  off. A name that no live entity carries ends the action quietly.
//
//  A live target is handed the action, and its properties switch themselves.
//  A sleeping one (set in code) has no running properties: its "Active"
//  attribute, when it has one, takes the status. Either way the console
//  shows "SetActive entity='<name>' status='<0|1>'".
//
//  Saves the target name, the light flag and the status after the framework
//  part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"
#include "attr/attributedefinition.h"

namespace Actions
{
class SetActive : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetActive);
    MESSAGE_DECLARE_ID;

public:
    SetActive();
    ~SetActive() override;

    void Execute() override;
    // the target name non-empty
    void AssertValid() override;
    // "entity", then "light", then "status", all optional; then the base's. Fatal when neither
    // name is given
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetStatus(bool b);
    bool GetStatus() const;
    bool IsLight() const;
    void SetTargetName(const zString& s);
    const zString& GetTargetName() const;
    // the entity to switch, found by name when the action runs unless set here
    void SetTarget(Game::Entity* e);
    Game::Entity* GetTarget() const;

private:
    bool status;
    bool isLight;
    zString targetName;
    Ptr<Game::Entity> target;
};

//------------------------------------------------------------------------------
inline void SetActive::SetStatus(bool b)
{
    this->status = b;
}

inline bool SetActive::GetStatus() const
{
    return this->status;
}

inline bool SetActive::IsLight() const
{
    return this->isLight;
}

inline const zString& SetActive::GetTargetName() const
{
    return this->targetName;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetActive);

namespace Attr
{
// a sleeping entity's switch, taken over by its properties when it wakes
extern const BoolAttributeDefinition Active;
}
