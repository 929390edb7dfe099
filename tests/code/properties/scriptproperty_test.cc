// The script property's part so far: an AttachActionScript sent to an entity hands the hook
// target a limited script record with the sequence built from the script; without a hook target
// the request is logged and dropped.
#include <gtest/gtest.h>

#include "actions/sequenceaction.h"
#include "gameworld.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/scripttemplatemanager.h"
#include "msg/behaviour/newactionscript.h"
#include "properties/behaviour/scriptproperty.h"
#include "scripttables.h"
#include "storytestclasses.h"

namespace
{
// Keeps the attached scripts it is handed.
class AttachedScripts : public Game::Property
{
public:
    static AttachedScripts* Make()
    {
        AttachedScripts* prop = new AttachedScripts;
        prop->OnCreated();
        return prop;
    }
    const Foundation::Rtti* GetRtti() const override { return &Game::Property::RTTI; }
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::NewActionScript::Id);
        Game::Property::SetupAcceptedMessages();
    }
    void HandleMessage(Message::Msg* msg) override
    {
        Message::NewActionScript* attached = static_cast<Message::NewActionScript*>(msg);
        this->types.push_back(attached->GetScriptName().Get());
        this->records.push_back(attached->GetScript());
    }
    std::vector<std::string> types;
    std::vector<Message::NewActionScript::Script> records;
};

class ScriptPropertyTest : public gametest::GameWorldTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        scripttest::ScriptTables t(statements);
        t.ActionScript("wave", 10, 1);
        t.Statement(1, 10, "TestRecord tag=w", "Action");
    }
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        this->templates = Managers::ScriptTemplateManager::Create();
        this->templates->OnActivate();
        this->scripts = Managers::BehaviourScriptManager::Create();
        this->scripts->OnActivate();
        this->mara = this->Named("Mara", {Properties::ScriptProperty::Create()});
        this->attached = AttachedScripts::Make();
        this->tobin = this->Named("Tobin", {this->attached.get()});
    }
    void TearDown() override
    {
        this->mara = 0;
        this->tobin = 0;
        this->attached = 0;
        this->scripts->OnDeactivate();
        this->scripts = 0;
        this->templates->OnDeactivate();
        this->templates = 0;
        gametest::GameWorldTest::TearDown();
    }

    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::BehaviourScriptManager> scripts;
    Ptr<AttachedScripts> attached;
    Ptr<Game::Entity> mara;
    Ptr<Game::Entity> tobin;
};

TEST_F(ScriptPropertyTest, AnAttachedScriptReachesTheHookTargetAsALimitedRecord)
{
    this->scripts->SetTargetEntity(this->tobin);
    this->MakeAction("AttachActionScript createdOnType=Look createdOnScript=wave createdOnCharges=2 targetEntity=Mara")
        ->Execute();
    ASSERT_EQ(1u, this->attached->records.size());
    EXPECT_EQ("Look", this->attached->types[0]);
    const Message::NewActionScript::Script& record = this->attached->records[0];
    EXPECT_STREQ("wave", record.scriptName.Get());
    EXPECT_STREQ("Self", record.target.Get());
    EXPECT_EQ(2, record.charges);
    ASSERT_TRUE(record.sequence.isvalid());
    EXPECT_TRUE(record.sequence->IsA(Actions::SequenceAction::RTTI));
}

TEST_F(ScriptPropertyTest, WithoutAHookTargetTheRequestIsLoggedAndDropped)
{
    this->MakeAction("AttachActionScript createdOnType=Look createdOnScript=wave createdOnCharges=2 targetEntity=Mara")
        ->Execute();
    EXPECT_TRUE(this->attached->records.empty());
    EXPECT_TRUE(this->engineLog.Contains("without a hook target"));
}
}
