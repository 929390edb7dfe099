// The script hooks: OnScript runs named action scripts of "_Scripts_Statements" in order with the
// hook entities set and restored, the hook's arguments read until a name of nobody, saved by
// "Guid"; SendAction hands a turn-then-walk sequence to Tobin's action player, which replaces
// its running action at the next frame; ClearBaseAction drops the base action.
#include <gtest/gtest.h>

#include <cstdio>

#include "actions/behaviour/performgoto.h"
#include "actions/behaviour/performmoveandturnto.h"
#include "actions/script/clearbaseaction.h"
#include "actions/script/onscript.h"
#include "actions/script/sendaction.h"
#include "actions/sequenceaction.h"
#include "gametestclasses.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/scripttemplatemanager.h"
#include "movementworld.h"
#include "properties/behaviour/actionplayerproperty.h"
#include "story/actionreader.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "util/infolog.h"

namespace
{
using Strings = std::vector<std::string>;

// the SQL literal and the text form of the GUID numbered n
std::string GuidSql(int n)
{
    // n fills the last two bytes as four upper-case hex digits: 10 ends the literal in 000A, 30 in
    // 001E. Four digits are a minimum width, so an n above 65535 would print more of them and the
    // blob would no longer be sixteen bytes long.
    char text[64];
    std::snprintf(text, sizeof(text), "X'5A00000000000000000000000000%04X'", n);
    return text;
}
// Must name the same GUID as GuidSql for the same n, because List statements refer to their parts
// by this text while the rows are keyed by the blob. The blob's leading byte 5A is the lowest byte
// of the first field and so is printed last in it; the bytes holding n keep their order, so 21
// ends in 0015 in both forms.
std::string GuidText(int n)
{
    char text[64];
    // the first field is stored little-endian
    std::snprintf(text, sizeof(text), "0000005a-0000-0000-0000-00000000%04x", n);
    return text;
}

// Puts the script tables into the world's data and brings up the two managers that read them, with
// Tobin and Mara standing by. RecordAction's static list of executed tags shows the tests what ran
// and in which order.
class ScriptHookTest : public gametest::MovementWorldTest
{
protected:
    // script "a": one action statement; script "b": a list of two statements of its block;
    // script "c": a list naming a statement that is not there and an action statement (broken)
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.push_back("CREATE TABLE '_Scripts_ActionScripts' ( \"ScriptName\" TEXT,\"StatementRef\" BLOB,"
                             "\"StatementBlock\" BLOB)");
        statements.push_back("CREATE TABLE '_Scripts_Statements' ( \"StatementBlockGUID\" BLOB,\"StatementGUID\" BLOB,"
                             "\"StatementContent\" TEXT,\"StatementType\" TEXT)");
        auto script = [&](const char* name, int ref, int block) {
            statements.push_back("INSERT INTO _Scripts_ActionScripts VALUES ('" + std::string(name) + "', " +
                                 GuidSql(ref) + ", " + GuidSql(block) + ")");
        };
        auto statement = [&](int block, int guid, const std::string& content, const char* type) {
            statements.push_back("INSERT INTO _Scripts_Statements VALUES (" + GuidSql(block) + ", " + GuidSql(guid) +
                                 ", '" + content + "', '" + type + "')");
        };
        script("a", 10, 1);
        statement(1, 10, "TestRecord tag=a1;TestRecord tag=a2", "Action");
        script("b", 20, 2);
        // The script starts at 20, which is the second row of its block. A run that began with the
        // first row instead would give b1 alone, so the expected b1, b2 proves that the reference
        // is followed and the list worked through.
        statement(2, 21, "TestRecord tag=b1", "Action");
        statement(2, 20, GuidText(21) + ";" + GuidText(22), "List");
        statement(2, 22, "TestRecord tag=b2", "Action");
        script("c", 30, 3);
        statement(3, 30, GuidText(39) + ";" + GuidText(31), "List");
        statement(3, 31, "TestRecord tag=c1", "Action");
    }
    void SetUp() override
    {
        gametest::MovementWorldTest::SetUp();
        this->templates = Managers::ScriptTemplateManager::Create();
        this->templates->OnActivate();
        this->scripts = Managers::BehaviourScriptManager::Create();
        this->scripts->OnActivate();
        // Both are static and outlive a test, so tags or a hook left by an earlier test would show
        // up here without this reset.
        storytest::RecordAction::executed.clear();
        storytest::RecordAction::onExecute = nullptr;
        this->tobin = this->Being("Tobin", 2.2f, 0, 1.4f);
        this->mara = this->Being("Mara", 1.8f, 0, -2.6f);
    }
    void TearDown() override
    {
        // A test may have set a hook that captures its local variables by reference. Those are
        // gone by now, so the hook is dropped before anything else is taken down.
        storytest::RecordAction::onExecute = nullptr;
        this->scripts->OnDeactivate();
        this->scripts = 0;
        this->templates->OnDeactivate();
        this->templates = 0;
        gametest::MovementWorldTest::TearDown();
    }

    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::BehaviourScriptManager> scripts;
    Ptr<Game::Entity> tobin;
    Ptr<Game::Entity> mara;
};

//------------------------------------------------------------------------------
TEST_F(ScriptHookTest, OnScriptRunsEachScriptsActionsOnceInOrder)
{
    this->MakeAction("OnScript scriptNames=a,b")->Execute();
    EXPECT_EQ((Strings{"a1", "a2", "b1", "b2"}), storytest::RecordAction::executed);
    storytest::RecordAction::executed.clear();
    // Three parts, the middle one empty. The names now stand the other way round, which shows that
    // the order comes from the argument and not from the rows of the table.
    this->MakeAction("OnScript scriptNames=b,,a")->Execute();
    EXPECT_EQ((Strings{"b1", "b2", "a1", "a2"}), storytest::RecordAction::executed) << "empty parts dropped";
}

TEST_F(ScriptHookTest, UnknownScriptsAreReportedAndLeftOut)
{
    this->MakeAction("OnScript scriptNames=nothing,a")->Execute();
    EXPECT_EQ((Strings{"a1", "a2"}), storytest::RecordAction::executed);
    EXPECT_TRUE(this->engineLog.Contains("Action script 'nothing' does not exist!"));
}

TEST_F(ScriptHookTest, AStatementNamingNoStatementOfItsBlockStopsTheProgram)
{
    // the scripts are the program's own data: a broken link is not played around
    EXPECT_ENGINE_DEATH(this->MakeAction("OnScript scriptNames=c")->Execute(), "index != -1");
}

TEST_F(ScriptHookTest, TheHooksAreTheActionsWhileItsScriptsRunAndRestoredAfterwards)
{
    // Lamp appears in none of the rows below. Finding it in both hooks after a run therefore means
    // that the earlier entities were put back, not that the last ones were left in place.
    Ptr<Game::Entity> before = this->Being("Lamp", 0, 0, 0);
    this->scripts->SetUserEntity(before);
    this->scripts->SetTargetEntity(before);
    struct Row
    {
        const char* cmd;
        const char* user;   // the hook user's name while the script runs; "" for the empty default
        const char* target;
    };
    const Row rows[] = {
        {"OnScript scriptNames=a user=Tobin target=Mara", "Tobin", "Mara"},
        {"OnScript scriptNames=a user=Mara", "Mara", ""},
        {"OnScript scriptNames=a", "", ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        Strings seen;
        // Called as each RecordAction runs, while OnScript still has its entities in the hooks.
        // Script a holds two of these actions, so seen gets four entries per row: Tobin, Mara,
        // Tobin, Mara for the first row.
        storytest::RecordAction::onExecute = [&](const std::string&) {
            Game::Entity* u = this->scripts->GetUserEntity();
            Game::Entity* t = this->scripts->GetTargetEntity();
            // A null hook and an entity without a Name attribute both count as empty here. For an
            // argument left out, the row expects that empty name and not Lamp.
            seen.push_back(u && u->HasAttr(Attr::Name) ? u->GetString(Attr::Name).Get() : "");
            seen.push_back(t && t->HasAttr(Attr::Name) ? t->GetString(Attr::Name).Get() : "");
        };
        this->MakeAction(row.cmd)->Execute();
        EXPECT_EQ((Strings{row.user, row.target, row.user, row.target}), seen);
        EXPECT_EQ(before.get(), this->scripts->GetUserEntity());
        EXPECT_EQ(before.get(), this->scripts->GetTargetEntity());
    }
}

TEST_F(ScriptHookTest, ANameOfNobodyLeavesTheRestOfTheArgumentsUnread)
{
    struct Row
    {
        const char* cmd;
        bool entity, user, target, executeafter;
    };
    // Each row fails at a different name or at none, and whatever follows it keeps its default. In
    // the third row Tobin is taken for what, then user=Nobody ends the reading, so target=Tobin
    // and executeafter=true have no effect although both are valid.
    const Row rows[] = {
        {"OnScript scriptNames=a what=Tobin user=Mara target=Tobin executeafter=true", true, true, true, true},
        {"OnScript scriptNames=a what=Nobody user=Mara target=Tobin executeafter=true", false, false, false, false},
        {"OnScript scriptNames=a what=Tobin user=Nobody target=Tobin executeafter=true", true, false, false, false},
        {"OnScript scriptNames=a user=Mara target=Nobody track=3 executeafter=true", false, true, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        Ptr<Actions::Action> made = this->MakeAction(row.cmd);
        auto* action = static_cast<Actions::OnScript*>(made.get());
        EXPECT_EQ(row.entity, action->HasEntity());
        // User and target are dereferenced without a null check even where the argument went
        // unread: the action then holds an empty entity, which is told from a real one by its
        // missing Name.
        EXPECT_EQ(row.user, action->GetUser()->HasAttr(Attr::Name));
        EXPECT_EQ(row.target, action->GetTarget()->HasAttr(Attr::Name));
        EXPECT_EQ(row.executeafter, action->GetExecuteAfter());
    }
}

TEST_F(ScriptHookTest, WithoutScriptNamesTheReportSaysSoAsSpelled)
{
    // Made with Create, since building it from a text with empty names already stops the program,
    // as the last line of this test checks. Validate only reports into the log and returns false,
    // whereas AssertValid stops.
    Ptr<Actions::OnScript> action = Actions::OnScript::Create();
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    EXPECT_FALSE(action->Validate(log));
    Strings lines;
    for (int i = 0; i < log->GetLines().Size(); i++)
    {
        lines.push_back(log->GetLines()[i].Get());
    }
    EXPECT_EQ((Strings{"$beg$<Actions::OnScript>", "No srcipt names specified!", "$end$</Actions::OnScript>"}), lines);
    EXPECT_ENGINE_DEATH(action->AssertValid(), "this->script.IsValid()");
    EXPECT_ENGINE_DEATH(Actions::Action::CreateActionFromString("OnScript scriptNames=\"\""), "s.IsValid()");
}

TEST_F(ScriptHookTest, TheHookEntitiesAreSavedByGuidAndEmptyOnesAsNone)
{
    Ptr<Actions::Action> action = this->MakeAction("OnScript scriptNames=a,b user=Tobin");
    Story::ActionReader writer;
    action->Write(writer);
    const std::string text = writer.GetText().Get();
    EXPECT_NE(std::string::npos, text.find(GuidOf(this->tobin)));
    EXPECT_NE(std::string::npos, text.find("none*;a,b"));
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Actions::Action> read = reader.ReadAction();
    ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
    auto* again = static_cast<Actions::OnScript*>(read.get());
    // Tobin is found again through his GUID, so the very same entity comes back. The target was
    // saved as none and still counts as present, because the action holds a nameless empty entity
    // in its place.
    EXPECT_EQ(this->tobin.get(), again->GetUser());
    EXPECT_TRUE(again->HasTarget());
    EXPECT_FALSE(again->GetTarget()->HasAttr(Attr::Name)) << "a new empty entity";
    EXPECT_STREQ("a,b", again->GetScriptNames().Get());
}

TEST_F(ScriptHookTest, AGuidNoEntityCarriesFailsTheReadingWithoutStoppingTheProgram)
{
    Ptr<Actions::Action> action = this->MakeAction("OnScript scriptNames=a user=Mara");
    Story::ActionReader writer;
    action->Write(writer);
    std::string text = writer.GetText().Get();
    const std::string guid = GuidOf(this->mara);
    // Only the GUID is exchanged, for one of the same length, so the rest of the record still
    // parses and the failure has to come from the entity lookup. If Mara's GUID were not in the
    // text, find would give npos and replace would throw.
    text.replace(text.find(guid), guid.size(), "11111111-2222-3333-4444-555555555555");
    Story::ActionReader reader;
    reader.SetText(text.c_str());
    EXPECT_FALSE(reader.ReadAction().isvalid());
    EXPECT_TRUE(reader.HasFailed());
}

//------------------------------------------------------------------------------
TEST_F(ScriptHookTest, ATurnThenAGoToSentToTobinReplacesHisRunningActionNextFrame)
{
    Ptr<Properties::ActionPlayerProperty> player = Properties::ActionPlayerProperty::Create();
    this->entityManager->RemoveEntity(this->tobin);
    this->tobin = this->Being("Tobin", 2.2f, 0, 1.4f, {player.get()});
    matrix44 intoTheRoom;   // Tobin looks into the room (-x), Mara is on his left
    intoTheRoom.rotate_y(1.5707963f);
    intoTheRoom.set_translation(vector3(2.2f, 0, 1.4f));
    this->tobin->SetMatrix44(Attr::Transform, intoTheRoom);
    this->props["Tobin"]->durations = {{"Drehung_90_rechts", 0.5}, {"Drehung_90_links", 0.5},
                                       {"Drehung_180_links", 0.5}, {"Drehung_180_rechts", 0.5}};
    Ptr<gametest::StepsAction> idle = gametest::StepsAction::Create();
    // Far more steps than the frames run below, so the idle action cannot end by itself and its
    // disappearance shows the replacement.
    idle->steps = 1000;
    idle->SetEntity(this->tobin);
    idle->Execute();
    player->OnBeginFrame();
    ASSERT_EQ(idle.get(), player->GetCurrentAction());

    Ptr<Actions::PerformMoveAndTurnTo> turn = Actions::PerformMoveAndTurnTo::Create();
    turn->SetTarget("Mara");
    turn->SetTurnOnly(true);
    Ptr<Actions::PerformGoto> walk = Actions::PerformGoto::Create();
    walk->ParseArgs(Util::CmdLineArgs("PerformGoto target=Mara"));
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    sequence->AppendAction(turn);
    sequence->AppendAction(walk);
    Ptr<Actions::SendAction> send = Actions::SendAction::Create();
    send->SetReceiver(this->tobin);
    send->SetAction(sequence);
    send->Execute();
    EXPECT_EQ(idle.get(), player->GetCurrentAction()) << "not before the next frame";

    this->heard.clear();
    // Two seconds of game time in steps of 0.1, enough for a half-second turn and the start of the
    // walk. Time advances before the player's frame, so each frame sees the new time.
    for (int frame = 0; frame < 20; frame++)
    {
        this->Advance(0.1);
        player->OnBeginFrame();
    }
    EXPECT_EQ(sequence.get(), player->GetCurrentAction());
    const matrix44& m = this->tobin->GetMatrix44(Attr::Transform);
    // Forward is the negative z axis. From where Tobin was placed the way to Mara is (-0.4, 0,
    // -4.0); both heights are zeroed so that only the heading is compared.
    vector3 forward = -m.z_axis();
    vector3 toMara = vector3(1.8f, 0, -2.6f) - m.translation();
    forward.y = toMara.y = 0.0f;
    EXPECT_NEAR(0.0f, vector3::angle(forward, toMara), 1e-3) << "Tobin faces Mara";
    EXPECT_NE(this->heard.end(), std::find(this->heard.begin(), this->heard.end(), "MoveGoto 1.80 0.00 -2.60 dist=0.20"))
        << "and walks to her";
}

TEST_F(ScriptHookTest, TheReceiverNameSelectsTheReceiverWhenNoneIsGiven)
{
    Ptr<Properties::ActionPlayerProperty> player = Properties::ActionPlayerProperty::Create();
    this->entityManager->RemoveEntity(this->mara);
    this->mara = this->Being("Mara", 1.8f, 0, -2.6f, {player.get()});
    // No SetReceiver call here, so the name from the text has to find Mara, who was made again
    // with an action player of her own. No frame is run either, which is why the action is still
    // pending and not current.
    Ptr<Actions::Action> made = this->MakeAction("SendAction receiver=Mara");
    auto* send = static_cast<Actions::SendAction*>(made.get());
    send->SetAction(gametest::StepsAction::Create());
    send->Execute();
    EXPECT_EQ(send->GetAction(), player->GetPendingAction());
    Ptr<Actions::Action> nobody = this->MakeAction("SendAction receiver=Nobody");
    static_cast<Actions::SendAction*>(nobody.get())->SetAction(gametest::StepsAction::Create());
    nobody->Execute();
    EXPECT_TRUE(this->engineLog.Contains("no live entity named 'Nobody' to receive"));
}

TEST_F(ScriptHookTest, ClearBaseActionDropsTheBaseActionAtTheNextFrame)
{
    Ptr<Properties::ActionPlayerProperty> player = Properties::ActionPlayerProperty::Create();
    this->tobin = this->Being("Tobin with a base action", 0, 0, 0, {player.get()});
    // a saved game in which Tobin has a base action and no other
    this->tobin->SetString(Attr::CurrAction, "true;Actions::TestSteps;none*;0.000000;false;false;");
    // Loading is what turns the CurrAction text into actions, so the attribute has to be set
    // before this call and the player asked after it.
    this->tobin->OnLoad();
    Ptr<Actions::Action> base = player->GetBaseAction();
    ASSERT_TRUE(base.isvalid());
    Ptr<Actions::ClearBaseAction> clear = Actions::ClearBaseAction::Create();
    clear->SetEntity(this->tobin);
    clear->Execute();
    EXPECT_EQ(base.get(), player->GetBaseAction()) << "not before the next frame";
    player->OnBeginFrame();
    EXPECT_EQ(nullptr, player->GetBaseAction());
}
}
