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
//   Actions::TestNoStoryObject, Conditions::TestNoStoryObject
//                            a class that is neither: constructing it stops the program with
//                            "a class that is no story object was constructed"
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
