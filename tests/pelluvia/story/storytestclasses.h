#pragma once
// Story classes for tests: actions, conditions and a property that answers them, registered
// with the factory under "Actions::Test..." and "Conditions::Test...", so that command texts
// and saved token texts can name them. Any test folder may list storytestclasses.cc among its
// sources.
//
//   Actions::TestPrint       stands in for an off-voice text: "id" required (read without a
//                            presence test), "offCategory" optional; saves both as texts
//   Actions::TestArgs        keeps every argument it was given; "duration" (float) sets its duration
//   Conditions::TestAnswer   answers "answer" (bool, default true) without asking anybody; with
//                            "valid=false" its Validate reports "<tag> is invalid" and fails;
//                            counts its evaluations and keeps the entity of each; saves answer and tag
//   Conditions::TestAsked    a plain condition: asked, it is sent to its entity
//   Actions::TestRecord      "tag" required: Execute notes the tag in RecordAction::executed and
//                            calls RecordAction::onExecute with it; with "valid=false" its
//                            Validate reports "<tag> is invalid"; needs no entity
//   Conditions::TestSwitch   "name" required: answers SwitchCondition::values[name] (false when
//                            unset), noting the name in SwitchCondition::asked; needs no entity
//   Actions::TestNoStoryObject, Conditions::TestNoStoryObject
//                            a class that is neither: constructing it stops the program with
//                            "a class that is no story object was constructed"
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ptr.h"
#include "game/property.h"
#include "story/action.h"
#include "story/condition.h"

namespace storytest
{
class PrintAction : public Actions::Action
{
    FOUNDATION_DECLARE_CLASS(PrintAction);
    MESSAGE_DECLARE_ID;

public:
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    zString id;
    zString offCategory;
};

class ArgsAction : public Actions::Action
{
    FOUNDATION_DECLARE_CLASS(ArgsAction);

public:
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void SetDuration(double d) { this->duration = d; }

    std::unique_ptr<Util::CmdLineArgs> args;   // a copy of what ParseArgs was given
};

class AnswerCondition : public Conditions::Condition
{
    FOUNDATION_DECLARE_CLASS(AnswerCondition);

public:
    // a new one with the answer and tag, valid
    static Ptr<AnswerCondition> Make(bool answer, const char* tag);

    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Evaluate() override;
    bool Validate(Ptr<Util::InfoLog> log) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    using Conditions::Condition::Evaluate;

    bool answer = true;
    bool valid = true;
    zString tag;
    int evaluations = 0;
    std::vector<Game::Entity*> entitiesSeen;   // the entity at each evaluation, not held
};

class AskedCondition : public Conditions::Condition
{
    FOUNDATION_DECLARE_CLASS(AskedCondition);
    MESSAGE_DECLARE_ID;
};

// Takes every framework action id, the blockade actions and Conditions::TestAsked: notes each
// as "<class> <objectName>" (the blockade actions) or "<class>", and answers TestAsked with answer.
class AnsweringProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(AnsweringProperty);

public:
    static AnsweringProperty* Make(std::vector<std::string>* log, bool answer);

    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;

    std::vector<std::string>* log = nullptr;
    bool answer = true;
};

class RecordAction : public Actions::Action
{
    FOUNDATION_DECLARE_CLASS(RecordAction);

public:
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Execute() override;
    bool Validate(Ptr<Util::InfoLog> log) override;

    // the tags of the executed actions, in order; tests clear it
    static std::vector<std::string> executed;
    // called after noting the tag, when set; tests reset it
    static std::function<void(const std::string&)> onExecute;

    zString tag;
    bool valid = true;
};

class SwitchCondition : public Conditions::Condition
{
    FOUNDATION_DECLARE_CLASS(SwitchCondition);

public:
    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Evaluate() override;

    using Conditions::Condition::Evaluate;

    // the answers by name; tests clear it
    static std::map<std::string, bool> values;
    // the names asked, in order; tests clear it
    static std::vector<std::string> asked;

    zString name;
};

class NoStoryObject : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(NoStoryObject);

public:
    NoStoryObject();
};
}
FOUNDATION_REGISTER_CLASS(storytest::PrintAction);
FOUNDATION_REGISTER_CLASS(storytest::ArgsAction);
FOUNDATION_REGISTER_CLASS(storytest::AnswerCondition);
FOUNDATION_REGISTER_CLASS(storytest::AskedCondition);
FOUNDATION_REGISTER_CLASS(storytest::AnsweringProperty);
FOUNDATION_REGISTER_CLASS(storytest::NoStoryObject);
FOUNDATION_REGISTER_CLASS(storytest::RecordAction);
FOUNDATION_REGISTER_CLASS(storytest::SwitchCondition);
