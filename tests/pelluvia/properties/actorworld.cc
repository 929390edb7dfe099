/*
 * Builds the level that the actor tests run in, with shortcuts to make characters, send them
 * movement messages and see what came of it. SetUp lays the floor and opens the navigation server
 * before a test makes its characters; TearDown takes the level down first and closes that server
 * last. WriteHero puts an object and an animation table on disk, and Actor writes a mapping name
 * and a skin set into a character's row before the entity is made from it. Goto and Walk hand
 * messages to an entity, WalkUntilStopped runs frames, and a recorder from Record keeps the
 * messages the entity's dispatcher passes on.
 */
#include "actorworld.h"

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "message/gfxsetanimation.h"
#include "message/movedirection.h"
#include "message/movegoto.h"
#include "message/movestop.h"
#include "pelluvia/graphics/animtablefixture.h"
#include "support/testenv.h"
#include "zax2/zax2writer.h"

FOUNDATION_IMPLEMENT_CLASS(propertytest::MoveRecorder, "propertytest::MoveRecorder", Message::Port);
// made by the factory under the properties' prefix, like the property it stands in for
FOUNDATION_IMPLEMENT_CLASS(propertytest::ScriptedPathActorPhysics, "Properties::ScriptedPathActorPhysics",
                           Properties::ActorPhysicsProperty);

namespace propertytest
{
void MoveRecorder::SetupAcceptedMessages()
{
    // HandleMessage takes whatever is neither of the first two for a GfxSetAnimation, so a further
    // id registered here needs a branch of its own there.
    this->RegisterMessage(Message::MoveDirection::Id);
    this->RegisterMessage(Message::MoveStop::Id);
    this->RegisterMessage(Message::GfxSetAnimation::Id);
}

void MoveRecorder::HandleMessage(Message::Msg* msg)
{
    if (msg->CheckId(Message::MoveDirection::Id))
    {
        const Message::MoveDirection* walk = static_cast<Message::MoveDirection*>(msg);
        this->walks.push_back({walk->GetDirection(), walk->GetFactor()});
    }
    else if (msg->CheckId(Message::MoveStop::Id))
    {
        this->stops++;
    }
    else
    {
        const Message::GfxSetAnimation* anim = static_cast<Message::GfxSetAnimation*>(msg);
        // Each request adds one element to all three lists, so the same index in them means the
        // same request.
        this->animations.push_back(anim->GetBaseAnimation().Get());
        this->timeOffsets.push_back(anim->GetBaseAnimTimeOffset());
        this->randomValues.push_back(anim->GetAnimRandomValue());
    }
}

Ptr<Navigation::Path3D> ScriptedPathActorPhysics::FindPath(const vector3&, const vector3& to)
{
    // The start point is ignored: the path is made of the scripted points, whatever place the
    // entity walks from.
    Ptr<Navigation::Path3D> path = Navigation::Path3D::Create();
    zArray<vector3> wayPoints;
    for (const vector3& p : this->points)
    {
        wayPoints.Append(p);
    }
    // The path is completed before it is returned, so the caller has its way points at once and no
    // search runs.
    path->Complete(wayPoints, to);
    return path;
}

void ActorWorldTest::SetUp()
{
    PropertyWorldTest::SetUp();
    zFileServer2::Instance()->SetAssign("meshes", BRINHOLT_DATA_DIR "/export/meshes/");
    this->navServer = Navigation::Server::Create();
    this->navServer->Open();
    this->Add({"floor_a", "scenery/floor", "", Place(vector3(0.0f, 0.0f, 0.0f))});
}

void ActorWorldTest::TearDown()
{
    PropertyWorldTest::TearDown();
    this->animTable = 0;
    // googletest calls TearDown even when SetUp ended early, and then there may be no server to
    // close.
    if (this->navServer.isvalid())
    {
        this->navServer->Close();
        this->navServer = 0;
    }
}

std::string ActorWorldTest::WriteHero(const std::vector<std::vector<std::string>>& moreRows)
{
    std::vector<uint8_t> bytes;
    std::string error;
    // The checks are EXPECT and not ASSERT because ASSERT returns without a value, which a
    // function returning a string cannot do. After a failure the function therefore goes on.
    EXPECT_TRUE(zax2::WriteZax2(graphicstest::RigAnimation(), bytes, error)) << error;
    const std::string animFile = this->gfxlibDir + "/rig.zax2";
    EXPECT_TRUE(testenv::WriteFile(animFile, std::string(bytes.begin(), bytes.end())));
    this->WriteObject("people/hero",
                      ".setlocalbox 0 1 0 0.5 1 0.5\n" + graphicstest::RigScript(animFile, {"idle_a", "walk", "pose"}));
    // The first row is the heading, with the mapping's name over the clips; each row below pairs
    // an animation name with a clip.
    graphicstest::Rows rows = {{"", "Hero"}, {"Idle", "idle_a"}, {"Gehen", "walk"}, {"Laufen", "pose"}};
    rows.insert(rows.end(), moreRows.begin(), moreRows.end());
    EXPECT_TRUE(testenv::WriteFile(this->gfxlibDir + "/anims.xml", graphicstest::SpreadsheetText(rows)));
    this->animTable = Graphics::AnimTable::Create();
    this->animTable->SetFilename("gfxlib:anims.xml");
    EXPECT_TRUE(this->animTable->Open());
    return animFile;
}

Game::Entity* ActorWorldTest::Actor(const char* resource, const char* animSet, const char* characterSet,
                                    std::initializer_list<const char*> properties)
{
    this->table->AddColumn(Attr::AnimSet);
    this->table->AddColumn(Attr::CharacterSet);
    // The row starts with id, resource and place; the two sets go in by column index afterwards,
    // but before MakeOnRow makes the entity.
    const int row = this->AddRow({"tobin", resource, "", Place(vector3(1, 0, 1))});
    this->table->SetString(this->table->GetColumnIndex(Attr::AnimSet), row, animSet);
    this->table->SetString(this->table->GetColumnIndex(Attr::CharacterSet), row, characterSet);
    return this->MakeOnRow(row, properties);
}

Game::Entity* ActorWorldTest::Character(const char* id, const matrix44& place,
                                        std::initializer_list<const char*> properties)
{
    return this->Make(enventitytest::Row{id, "", "", place}, properties);
}

MoveRecorder* ActorWorldTest::Record(Game::Entity* entity)
{
    Ptr<MoveRecorder> recorder = MoveRecorder::Create();
    entity->GetDispatcher()->AttachPort(recorder);
    // The local Ptr gives up its reference here, so the plain pointer is good for as long as the
    // dispatcher holds the port.
    return recorder;
}

Properties::ActorPhysicsProperty* ActorWorldTest::ActorOf(Game::Entity* entity)
{
    return static_cast<Properties::ActorPhysicsProperty*>(
        entity->FindProperty(Properties::ActorPhysicsProperty::RTTI));
}

int ActorWorldTest::WalkUntilStopped(Game::Entity* entity, int maxFrames)
{
    int frames = 0;
    // A walk that does not end gives maxFrames, and an entity that is not moving gives 0. With
    // maxFrames at 120 the wait is at most two seconds of game time.
    while (frames < maxFrames && entity->GetBool(Attr::Moving))
    {
        this->NextGameFrame(1.0 / 60.0);
        frames++;
    }
    return frames;
}

matrix44 ActorWorldTest::Facing(const vector3& pos, const vector3& direction)
{
    matrix44 m;
    // lookat turns z from the target to the position: the entity looks along -z
    m.lookat(direction, vector3(0.0f, 1.0f, 0.0f));
    // The move comes after the turn: lookat ran with the matrix at the origin, where the target
    // point and the direction are the same. Once moved, the target would have to be pos +
    // direction.
    m.translate(pos);
    return m;
}

void ActorWorldTest::Goto(Game::Entity* entity, const vector3& pos, float distance)
{
    Ptr<Message::MoveGoto> msg = Message::MoveGoto::Create();
    msg->SetPosition(pos);
    msg->SetDistance(distance);
    entity->HandleMessage(msg);
}

void ActorWorldTest::Walk(Game::Entity* entity, const vector3& direction, float factor)
{
    Ptr<Message::MoveDirection> msg = Message::MoveDirection::Create();
    msg->SetDirection(direction);
    msg->SetFactor(factor);
    entity->HandleMessage(msg);
}
}
