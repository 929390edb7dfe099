// The script property: bindings from the preset table, the override text and the limited
// scripts; the four script messages; charges used up and kept in "LimitedScript"; the hook
// entities while scripts run; AttachActionScript handing the hook target a limited record, which
// a receiving script property takes among its own.
#include <gtest/gtest.h>

#include "actions/interaction/combine.h"
#include "actions/interaction/look.h"
#include "actions/script/onscript.h"
#include "actions/sequenceaction.h"
#include "gameworld.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/scripttemplatemanager.h"
#include "msg/behaviour/newactionscript.h"
#include "msg/script/canaction.h"
#include "msg/script/evalcanaction.h"
#include "msg/script/executeonaction.h"
#include "msg/script/onaction.h"
#include "properties/behaviour/scriptproperty.h"
#include "scripttables.h"
#include "storytestclasses.h"

namespace
{
// Keeps the attached scripts it is handed.
class AttachedScripts : public Game::Property
{
public:
    // A plain new runs just the constructor, so OnCreated is called here by hand before the
    // property is handed to an entity.
    static AttachedScripts* Make()
    {
        AttachedScripts* prop = new AttachedScripts;
        prop->OnCreated();
        return prop;
    }
    // The class has no type record of its own: asked for its type it answers as a plain
    // Game::Property.
    const Foundation::Rtti* GetRtti() const override { return &Game::Property::RTTI; }
    void SetupAcceptedMessages() override
    {
        // HandleMessage casts to NewActionScript without looking at the message's id, so
        // registering a further message here would need a check there first.
        this->RegisterMessage(Message::NewActionScript::Id);
        Game::Property::SetupAcceptedMessages();
    }
    void HandleMessage(Message::Msg* msg) override
    {
        Message::NewActionScript* attached = static_cast<Message::NewActionScript*>(msg);
        // Both lists grow by one per message, so the same index in types and records belongs to
        // the same attached script.
        this->types.push_back(attached->GetScriptName().Get());
        this->records.push_back(attached->GetScript());
    }
    std::vector<std::string> types;
    std::vector<Message::NewActionScript::Script> records;
};

// Mara carries a script property and Tobin the recorder above. Bound() adds the entity under test,
// "Bell", from three texts; the tests then send it messages and compare which tags ran with what
// is left in its "LimitedScript" attribute.
class ScriptPropertyTest : public gametest::GameWorldTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        scripttest::ScriptTables t(statements);
        // A script and its statement are tied by the two numbers, which the second call takes in
        // swapped order: wave is 10, 1 here and 1, 10 below. Its tag is "w" and not "wave", so
        // that is what the tests find in Ran().
        t.ActionScript("wave", 10, 1);
        t.Statement(1, 10, "TestRecord tag=w", "Action");
        t.ActionScript("nod", 11, 2);
        t.Statement(2, 11, "TestRecord tag=nod", "Action");
        t.ActionScript("bow", 12, 3);
        t.Statement(3, 12, "TestRecord tag=bow", "Action");
        t.ActionScript("preset", 13, 4);
        t.Statement(4, 13, "TestRecord tag=preset", "Action");
        t.ConditionScript("allowed", 20, 5);
        t.Condition(5, 20, "TestSwitch name=allowed", "Atom");
        // The switch is named "a" and the script "sayA": override texts use the script's name,
        // SwitchCondition's values and asked use the switch's.
        t.ConditionScript("sayA", 21, 6);
        t.Condition(6, 21, "TestSwitch name=a", "Atom");
        t.ConditionScript("sayB", 22, 7);
        t.Condition(7, 22, "TestSwitch name=b", "Atom");
        statements.push_back("CREATE TABLE '_VEK_Preset' ( \"PresetName\" TEXT,\"PresetActionName\" TEXT,"
                             "\"PresetType\" TEXT,\"PresetScriptName\" TEXT)");
        statements.push_back("INSERT INTO _VEK_Preset VALUES ('Looker', 'Look', 'OnAction', 'preset')");
        statements.push_back("INSERT INTO _VEK_Preset VALUES ('Looker', 'Look', 'CanAction', 'allowed')");
        // "Sometimes" is neither of the two types used above. Were the row bound all the same,
        // "bow" would turn up beside "preset" when a Looker is looked at.
        statements.push_back("INSERT INTO _VEK_Preset VALUES ('Looker', 'Look', 'Sometimes', 'bow')");
        // No entity here is given the preset "Other"; the row is there for a lookup of "Looker" to
        // pass over.
        statements.push_back("INSERT INTO _VEK_Preset VALUES ('Other', 'Combine', 'OnAction', 'bow')");
    }
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        // The templates come up before the behaviour scripts and, in TearDown, go down after them;
        // the entities are made once both are active and released before either stops.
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
        // These records are static and outlive the fixture, so what one test leaves in them would
        // show up in the next. The onExecute hook matters most: it may hold references to locals
        // of a test that has ended.
        storytest::RecordAction::executed.clear();
        storytest::RecordAction::onExecute = nullptr;
        storytest::SwitchCondition::values.clear();
        storytest::SwitchCondition::asked.clear();
        this->bound = 0;
        this->mara = 0;
        this->tobin = 0;
        this->attached = 0;
        this->scripts->OnDeactivate();
        this->scripts = 0;
        this->templates->OnDeactivate();
        this->templates = 0;
        gametest::GameWorldTest::TearDown();
    }

    // an entity with a script property whose three texts are given, loaded
    Ptr<Game::Entity> Bound(const char* preset, const char* overrides, const char* limited)
    {
        // Each call replaces script and bound, so the helpers below act on the entity bound last.
        // Ran() is not cleared by it.
        this->script = Properties::ScriptProperty::Create();
        this->bound = this->Named("Bell", {this->script.get()});
        // The texts must be in place before OnLoad, which is where the property reads them; a text
        // set later is not bound until another load.
        this->bound->SetString(Attr::ScriptPreset, preset);
        this->bound->SetString(Attr::ScriptOverride, overrides);
        this->bound->SetString(Attr::LimitedScript, limited);
        this->script->OnLoad();
        return this->bound;
    }
    // the entity's on-action scripts for the action run
    void Execute(Actions::Action* action)
    {
        Ptr<Message::ExecuteOnAction> run = Message::ExecuteOnAction::Create();
        run->SetAction(action);
        this->bound->HandleMessage(run);
    }
    void ExecuteLook()
    {
        // A new Look each time, with neither user nor target: the scripts are found by the
        // action's class, not by the object.
        Ptr<Actions::Look> look = Actions::Look::Create();
        this->Execute(look);
    }
    // This is the saved text and not the property's own list, which LimitedScriptsToString gives.
    // The two can differ: until the property writes the attribute, it holds what Bound() put
    // there.
    std::string Limited() const { return this->bound->GetString(Attr::LimitedScript).Get(); }
    // A reference to the static list itself, so a test can clear it between two runs.
    static std::vector<std::string>& Ran() { return storytest::RecordAction::executed; }

    Ptr<Properties::ScriptProperty> script;
    Ptr<Game::Entity> bound;
    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::BehaviourScriptManager> scripts;
    Ptr<AttachedScripts> attached;
    Ptr<Game::Entity> mara;
    Ptr<Game::Entity> tobin;
};

TEST_F(ScriptPropertyTest, AnAttachedScriptReachesTheHookTargetAsALimitedRecord)
{
    // The hook target is who receives the record, so it has to be set before the action executes.
    this->scripts->SetTargetEntity(this->tobin);
    this->MakeAction("AttachActionScript createdOnType=Look createdOnScript=wave createdOnCharges=2 targetEntity=Mara")
        ->Execute();
    ASSERT_EQ(1u, this->attached->records.size());
    EXPECT_EQ("Look", this->attached->types[0]);
    const Message::NewActionScript::Script& record = this->attached->records[0];
    EXPECT_STREQ("wave", record.scriptName.Get());
    // The action names Mara as targetEntity, yet the record's target is "Self": the name does not
    // come through in this field.
    EXPECT_STREQ("Self", record.target.Get());
    EXPECT_EQ(2, record.charges);
    // The record brings the built sequence along with the script's name.
    ASSERT_TRUE(record.sequence.isvalid());
    EXPECT_TRUE(record.sequence->IsA(Actions::SequenceAction::RTTI));
}

TEST_F(ScriptPropertyTest, WithoutAHookTargetTheRequestIsLoggedAndDropped)
{
    // No target entity is set in this test; SetUp's newly created manager is relied on to have
    // none.
    this->MakeAction("AttachActionScript createdOnType=Look createdOnScript=wave createdOnCharges=2 targetEntity=Mara")
        ->Execute();
    EXPECT_TRUE(this->attached->records.empty());
    EXPECT_TRUE(this->engineLog.Contains("without a hook target"));
}

TEST_F(ScriptPropertyTest, ALimitedScriptRunsAsOftenAsItsChargesThenGoesAndMinusOneRunsAlways)
{
    this->Bound("", "", "Look:wave:2;Look:nod:-1;Look:bow:0");
    // Loading drops nothing, not even the record with 0 charges, and the text is written with a
    // closing semicolon that the input lacked.
    EXPECT_STREQ("Look:wave:2;Look:nod:-1;Look:bow:0;", this->script->LimitedScriptsToString().Get());
    this->ExecuteLook();
    EXPECT_EQ((std::vector<std::string>{"w", "nod"}), Ran()) << "the record with no charge left is not used";
    EXPECT_EQ("Look:wave:1;Look:nod:-1;", this->Limited()) << "and is gone";
    this->ExecuteLook();
    // A record that spends its last charge stays in the text as 0 and goes at the next run. Here
    // wave counts 2, 1, 0 over two runs, and the third removes it without running it, while nod
    // stays at -1 throughout.
    EXPECT_EQ("Look:wave:0;Look:nod:-1;", this->Limited());
    Ran().clear();
    this->ExecuteLook();
    EXPECT_EQ((std::vector<std::string>{"nod"}), Ran());
    EXPECT_EQ("Look:nod:-1;", this->Limited());
}

TEST_F(ScriptPropertyTest, ALimitedScriptWithATargetReadsBackUnchangedAndItsLastRecordGoingEmptiesTheText)
{
    this->Bound("", "", "Look:wave:1:Mara");
    EXPECT_STREQ("Look:wave:1:Mara;", this->script->LimitedScriptsToString().Get()) << "read back unchanged";
    this->ExecuteLook();
    EXPECT_EQ("Look:wave:0:Mara;", this->Limited());
    // This second run finds wave at 0: nothing is executed, but the record is removed, so Ran()
    // still holds the single "w" of the first.
    this->ExecuteLook();
    EXPECT_EQ((std::vector<std::string>{"w"}), Ran());
    // the last record gone is written too: a saved game must not bring it back on load
    EXPECT_EQ("", this->Limited());
    // With the last record gone the property has nothing bound for Look, so the question whether
    // it has an on-action script is answered with false.
    Ptr<Message::OnAction> ask = Message::OnAction::Create();
    ask->SetAction(Actions::Look::Create());
    this->bound->HandleMessage(ask);
    EXPECT_FALSE(ask->GetResult());
}

TEST_F(ScriptPropertyTest, TheChargesLeftSurviveALoadFromTheAttribute)
{
    this->Bound("", "", "Look:wave:3");
    this->ExecuteLook();
    const std::string saved = this->Limited();
    EXPECT_EQ("Look:wave:2;", saved);
    // a saved game loads the entity again from its attributes
    this->Bound("", "", saved.c_str());
    // Two charges are left, so of these three runs the first two execute wave and the third
    // removes the record. With the run before the load that makes three "w", as many as the
    // charges given at first.
    this->ExecuteLook();
    this->ExecuteLook();
    this->ExecuteLook();
    EXPECT_EQ((std::vector<std::string>{"w", "w", "w"}), Ran());
    EXPECT_EQ("", this->Limited());
}

TEST_F(ScriptPropertyTest, AnOnOverrideReplacesThePresetsScriptsForLook)
{
    // The override lists two scripts, parted by a comma and a space; they run in that order, and
    // the preset's own script does not run beside them.
    this->Bound("Looker", "on:Look:nod, bow", "");
    this->ExecuteLook();
    EXPECT_EQ((std::vector<std::string>{"nod", "bow"}), Ran());

    Ran().clear();
    this->Bound("Looker", "", "");
    this->ExecuteLook();
    EXPECT_EQ((std::vector<std::string>{"preset"}), Ran()) << "the preset alone; its unknown type is ignored";
}

TEST_F(ScriptPropertyTest, TheQuestionsAnswerPerActionClassAndCombineWithOtherProperties)
{
    this->Bound("Looker", "", "Combine:wave:1");
    struct Case
    {
        // A bare pointer: the Ptr variables declared below keep the actions alive while the cases
        // are used.
        Actions::Action* action;
        bool onAction;
        bool canAction;
    };
    Ptr<Actions::Action> look = Actions::Look::Create();
    Ptr<Actions::Action> combine = Actions::Combine::Create();
    Ptr<Actions::Action> onScript = Actions::OnScript::Create();
    // Look has both kinds from the preset. Combine has just its limited script, which counts as an
    // on-action script and not as a condition. OnScript has nothing bound, so both answers are
    // false.
    const Case cases[] = {{look, true, true}, {combine, true, false}, {onScript, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.action->GetRtti()->GetName().Get());
        Ptr<Message::OnAction> on = Message::OnAction::Create();
        on->SetAction(c.action);
        this->bound->HandleMessage(on);
        EXPECT_EQ(c.onAction, on->GetResult());
        Ptr<Message::CanAction> can = Message::CanAction::Create();
        can->SetAction(c.action);
        this->bound->HandleMessage(can);
        EXPECT_EQ(c.canAction, can->GetResult());
    }
}

TEST_F(ScriptPropertyTest, EvalCanActionIsTrueOnlyWhenBothScriptPropertiesSayTrue)
{
    // two script properties on one entity: one asks the switch "a", the other "b"
    Ptr<Properties::ScriptProperty> second = Properties::ScriptProperty::Create();
    this->script = Properties::ScriptProperty::Create();
    this->bound = this->Named("Bell", {this->script.get(), second.get()});
    // Both properties read the same attribute of the one entity, so the text is changed between
    // the two loads: the first keeps sayA, the second sayB.
    this->bound->SetString(Attr::ScriptOverride, "can:Look:sayA");
    this->script->OnLoad();
    this->bound->SetString(Attr::ScriptOverride, "can:Look:sayB");
    second->OnLoad();
    const bool answers[][2] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& answer : answers)
    {
        SCOPED_TRACE(testing::Message() << answer[0] << " " << answer[1]);
        storytest::SwitchCondition::values["a"] = answer[0];
        storytest::SwitchCondition::values["b"] = answer[1];
        storytest::SwitchCondition::asked.clear();
        Ptr<Message::EvalCanAction> eval = Message::EvalCanAction::Create();
        eval->SetAction(Actions::Look::Create());
        this->bound->HandleMessage(eval);
        EXPECT_EQ(answer[0] && answer[1], eval->GetResult());
        // Both switches are asked in all four cases, even where "a" has already said false: a
        // false answer does not stop the second property from evaluating its own script.
        EXPECT_EQ((std::vector<std::string>{"a", "b"}), storytest::SwitchCondition::asked);
    }
    // Neither property has a condition for Combine. The answers are joined by "and", but with none
    // given the result must still be false rather than true.
    Ptr<Message::EvalCanAction> unanswered = Message::EvalCanAction::Create();
    unanswered->SetAction(Actions::Combine::Create());
    this->bound->HandleMessage(unanswered);
    EXPECT_FALSE(unanswered->GetResult()) << "nobody answering is false";
}

TEST_F(ScriptPropertyTest, ScriptsOfAHookActionSeeItsEntitiesAndTheOldOnesComeBack)
{
    // With -1 charges the script is not used up, so the test is about the entities alone.
    this->Bound("", "", "OnScript:wave:-1");
    Ptr<Game::Entity> before = this->Named("Before");
    this->scripts->SetUserEntity(before);
    // The old target is deliberately none, so the check at the end shows that an empty target is
    // put back too, and Mara does not linger as the target.
    this->scripts->SetTargetEntity(0);
    std::vector<std::string> seen;
    // Called while the script's action executes, which is the moment the hook's user and target
    // should be in place. It captures the local list by reference, and TearDown unhooks it.
    storytest::RecordAction::onExecute = [&](const std::string&) {
        Game::Entity* user = this->scripts->GetUserEntity();
        Game::Entity* target = this->scripts->GetTargetEntity();
        seen.push_back(std::string(user ? user->GetString(Attr::Name).Get() : "-") + " " +
                       (target ? target->GetString(Attr::Name).Get() : "-"));
    };
    Ptr<Actions::OnScript> hook = Actions::OnScript::Create();
    hook->SetUser(this->tobin);
    hook->SetTarget(this->mara);
    this->Execute(hook);
    EXPECT_EQ((std::vector<std::string>{"Tobin Mara"}), seen);
    EXPECT_EQ(before.get(), this->scripts->GetUserEntity());
    EXPECT_EQ(nullptr, this->scripts->GetTargetEntity());
}

TEST_F(ScriptPropertyTest, MalformedEntriesAreLoggedAndSkippedAndTheRestStillBind)
{
    // One sound entry stands last in each text, after the bad ones. In the override, "on:Look" has
    // too few parts, the next one too many, and the third names an unknown action. In the limited
    // text, "Look:wave" lacks its charges, the second has five parts, and the third names an
    // unknown script.
    this->Bound("", "on:Look;can:Look:allowed:extra;on:NoSuchAction:wave;on:Look:nod",
                "Look:wave;Look:a:b:c:d;Look:nosuchscript:1;Look:bow:1");
    EXPECT_TRUE(this->engineLog.Contains("not 'type:action:scripts'"));
    EXPECT_TRUE(this->engineLog.Contains("not 'action:script:charges[:target]'"));
    EXPECT_TRUE(this->engineLog.Contains("no action class 'Actions::NoSuchAction'"));
    EXPECT_TRUE(this->engineLog.Contains("'nosuchscript' the world does not have"));
    EXPECT_STREQ("Look:bow:1;", this->script->LimitedScriptsToString().Get());
    this->ExecuteLook();
    // The override's script runs before the limited one.
    EXPECT_EQ((std::vector<std::string>{"nod", "bow"}), Ran());
}

TEST_F(ScriptPropertyTest, AnEntityWithAScriptPropertyTakesAnAttachedScriptAsItsOwn)
{
    this->Bound("", "", "");
    this->scripts->SetTargetEntity(this->bound);
    this->MakeAction("AttachActionScript createdOnType=Look createdOnScript=wave createdOnCharges=2 targetEntity=Mara")
        ->Execute();
    // The record is written to the attribute as soon as it is attached, before any run, so a game
    // saved at this point would keep it.
    EXPECT_EQ("Look:wave:2:Self;", this->Limited());
    this->ExecuteLook();
    EXPECT_EQ((std::vector<std::string>{"w"}), Ran());
    EXPECT_EQ("Look:wave:1:Self;", this->Limited());
}

TEST_F(ScriptPropertyTest, ExecutingWithoutScriptsForTheActionIsLoggedAndRunsNothing)
{
    this->Bound("", "", "Combine:wave:1");
    this->ExecuteLook();
    EXPECT_TRUE(Ran().empty());
    EXPECT_TRUE(this->engineLog.Contains("no on-action script for 'Actions::Look'"));
    // The missing closing semicolon is the proof: had the property written its list back, the text
    // would read "Combine:wave:1;".
    EXPECT_EQ("Combine:wave:1", this->Limited()) << "untouched";
}
}
