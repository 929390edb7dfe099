#pragma once
// Game actions for tests, registered with the factory under "Actions::Test..." so that command
// texts and saved token texts can name them, and a property that hears game actions. Any test
// folder of the game may list gametestclasses.cc among its sources.
//
//   Actions::TestChecked     a message action of its own id with two checked arguments: "who"
//                            ("<Who>" / "No valid Who Name!" without entity and name) and
//                            "target" ("<Target>" / "No valid Target Name: '<target>'!" when it
//                            is not "Mara"); AssertValid requires an entity or "who"; fields saved after the framework part: who, count
//                            (int), offset (vector3, set in code), fast (bool)
//   Actions::TestOwnArgs     reads only "text" and leaves the game action's arguments unread,
//                            as the few classes that must not read them do
//   Actions::TestSteps       a continuous action that runs for "steps" steps (default 2) after
//                            its start; counts starts, steps and finishes; a test may act
//                            during its steps
//   Actions::TestNote        a one-shot that appends its "label" to NoteAction::notes when
//                            executed, with or without entity; saves the label
//   Actions::TestHooks       a state-machine action that counts its three hooks (the signals'
//                            values in order)
//   gametest::HearingProperty  accepts the ids it is given and notes the class of each action
//                            it hears
#include <functional>
#include <string>
#include <vector>

#include "actions/behaviour/continuousaction.h"
#include "actions/fsmaction.h"
#include "actions/vekaction.h"
#include "game/property.h"
#include "mathlib/vector3.h"

namespace gametest
{
class CheckedAction : public Actions::VekAction
{
    FOUNDATION_DECLARE_CLASS(CheckedAction);
    MESSAGE_DECLARE_ID;

public:
    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Validate(Ptr<Util::InfoLog> log) override;
    // without entity the name is required: "this->who.IsValid()"
    void AssertValid() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    zString who;
    zString target = "Mara";
    int count = 0;
    vector3 offset;
    bool fast = false;
};

class OwnArgsAction : public Actions::VekAction
{
    FOUNDATION_DECLARE_CLASS(OwnArgsAction);

public:
    void ParseArgs(const Util::CmdLineArgs& args) override;

    zString text;
};

class StepsAction : public Actions::ContinuousAction
{
    FOUNDATION_DECLARE_CLASS(StepsAction);

public:
    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Trigger() override;
    void Finish() override;
    bool OnStart() override;

    int steps = 2;
    std::function<void()> duringStep;   // run in every step after the start, when set
    int starts = 0;
    int stepsDone = 0;
    int finishes = 0;
};

class NoteAction : public Actions::VekAction
{
    FOUNDATION_DECLARE_CLASS(NoteAction);

public:
    // a new one with the label
    static Ptr<NoteAction> Make(const char* label);

    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Execute() override;
    // notes the label in infos
    void ShowInfo() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    zString label;
    static std::vector<std::string> notes;   // every execution's label, in order; tests clear it
    static std::vector<std::string> infos;   // the label of every information request, in order
};

class HooksAction : public Actions::FSMAction
{
    FOUNDATION_DECLARE_CLASS(HooksAction);

public:
    void Signal(int value) override { this->signals.push_back(value); }
    void Reset() override { this->resets++; }
    void OnStateLeave() override { this->leaves++; }

    std::vector<int> signals;
    int resets = 0;
    int leaves = 0;
};

class HearingProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(HearingProperty);

public:
    static HearingProperty* Make(std::vector<std::string>* heard, std::vector<const Message::Id*> ids);

    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;

    std::vector<std::string>* heard = nullptr;
    std::vector<const Message::Id*> ids;
};
}
FOUNDATION_REGISTER_CLASS(gametest::CheckedAction);
FOUNDATION_REGISTER_CLASS(gametest::OwnArgsAction);
FOUNDATION_REGISTER_CLASS(gametest::StepsAction);
FOUNDATION_REGISTER_CLASS(gametest::NoteAction);
FOUNDATION_REGISTER_CLASS(gametest::HooksAction);
