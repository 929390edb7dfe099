#pragma once
//------------------------------------------------------------------------------
//  Actions::SpeedAttributeAction: the common part of the actions that set one
//  speed attribute of a being ("WalkSpeed", "RunSpeed") to "speed"; a being
//  without the attribute is left unchanged. The being is named by "who" or
//  given (one of them is required); a name of nobody ends the action
//  silently.
//
//  Saved: who and speed, so that a restored action sets what it was given
//  (speed is 0 until given). Main thread only.
//------------------------------------------------------------------------------
#include "actions/behaviour/beingspeedaction.h"

namespace Actions
{
class SpeedAttributeAction : public BeingSpeedAction
{
public:
    // without an attribute of its own: only the subclasses set one
    SpeedAttributeAction();
    ~SpeedAttributeAction() override;

    void Execute() override;
    // "No valid Target Name!" without a being
    bool Validate(Ptr<Util::InfoLog> log) override;
    void AssertValid() override;
    // "who" optional, "speed" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetSpeed(float s) { this->speed = s; }
    float GetSpeed() const { return this->speed; }

protected:
    // the attribute the class sets; not owned, a static definition
    explicit SpeedAttributeAction(const Attr::FloatAttributeDefinition* attribute);

private:
    const Attr::FloatAttributeDefinition* attribute;
    float speed;
};
}
