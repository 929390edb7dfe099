#pragma once
//------------------------------------------------------------------------------
//  Actions::BeingSpeedAction: the common part of the movement control
//  actions (stopping a being, its speeds, walking or running) and of the
//  actions that set a being's animation states: the being is
//  the live entity named by "who", else the given one; a name of nobody
//  leaves the action without effect. Sending a speed sets the velocity to
//  the being's speed attribute as a fraction of its "MaxVelocity". The
//  classes that check their being report a missing one in a "<Who>"
//  section. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"
#include "attr/attributedefinition.h"

namespace Actions
{
class BeingSpeedAction : public VekAction
{
public:
    BeingSpeedAction();
    ~BeingSpeedAction() override;

    // "who" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // not empty
    void SetWho(const zString& s);
    const zString& GetWho() const { return this->who; }

protected:
    // the report of a class that needs a being: the message when there is neither entity nor who
    bool ReportWho(Ptr<Util::InfoLog> log, const char* message);
    // asserts "this->who.IsValid()" when the action has no entity
    void AssertWho();
    // who as a string token
    void WriteWho(Story::ActionReader& reader);
    void ReadWho(Story::ActionReader& reader);
    // the framework part and the being's name, for the classes that save nothing else; a
    // record of a save made before the name was kept ends after the framework part
    void WriteWithWho(Story::ActionReader& reader);
    void ReadWithWho(Story::ActionReader& reader);
    // the named being becomes the entity; false when the name names nobody
    bool TakeNamedBeing();
    // Message::MoveSetVelocity with speed / "MaxVelocity" (both attributes must be there)
    static void SendSpeed(Game::Entity* being, const Attr::FloatAttributeDefinition& speed);

    zString who;
};
}
