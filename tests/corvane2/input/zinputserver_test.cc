/*
 * Drives the input server through its fixture: a test opens a mapping pass, binds device channels
 * to state names or script commands, links events, runs a frame and then reads the states.
 * Bindings are evaluated in the frame call, so a linked event has no effect on a button or slider
 * before it. Held keys and axis values carry over from one frame to the next, which is why the
 * order of frames inside a test matters. The tests at the end check the assertions on pass
 * nesting, on linking an event twice and on asking for the server too early.
 */
#include "input/zinputserver.h"

#include "corvane2/input/inputfixture.h"
#include "input/zinputstate.h"
#include "kernel/zenv.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using inputtest::InputServerTest;
using kerneltest::CaptureOutput;

// These are the numbers behind key= in the channel texts: the space channel of keyb0 reads key=13,
// so an event must carry index 13 to reach a keyb0:space binding.
const int space = 13;
const int keyA = 39;

std::string Channel(zKernelServer* ks, const char* path)
{
    // The cast is unchecked, so the path has to name a zenv object. A path that finds nothing
    // gives "<missing>", which turns up as a readable mismatch in the comparison.
    zEnv* env = static_cast<zEnv*>(ks->Lookup(path));
    return env ? env->GetS() : "<missing>";
}

TEST_F(InputServerTest, TheDefaultKeyboardAndMousePublishTheirChannels)
{
    // A channel's text holds what an event is matched by: the device id, an event type number and
    // the key, button or axis number.
    EXPECT_EQ("devid=65536 type=0 key=13", Channel(this->ks, "/sys/share/input/devs/keyb0/channels/space"));
    EXPECT_EQ("devid=65536 type=0 key=4", Channel(this->ks, "/sys/share/input/devs/keyb0/channels/bs"));
    EXPECT_EQ("devid=65536 type=0 key=120", Channel(this->ks, "/sys/share/input/devs/keyb0/channels/equality"));
    EXPECT_EQ("Keyboard 0", Channel(this->ks, "/sys/share/input/devs/keyb0/inst_name"));
    EXPECT_EQ("Default Keyboard", Channel(this->ks, "/sys/share/input/devs/keyb0/prod_name"));
    EXPECT_EQ("devid=131072 type=5 btn=2", Channel(this->ks, "/sys/share/input/devs/mouse0/channels/btn2"));
    EXPECT_EQ("Default Mouse", Channel(this->ks, "/sys/share/input/devs/mouse0/prod_name"));
    EXPECT_NE(nullptr, this->ks->Lookup("/sys/share/input/states"));

    // Counting the children catches a key channel that is added or lost without any of the names
    // above changing.
    int keys = 0;
    for (zRoot* c = this->ks->Lookup("/sys/share/input/devs/keyb0/channels")->GetHead(); c; c = c->GetSucc())
    {
        keys++;
    }
    EXPECT_EQ(117, keys);
}

TEST_F(InputServerTest, EventsAreListedInArrivalOrderUntilFlushed)
{
    EXPECT_EQ(nullptr, this->is->FirstEvent());
    // This event is never linked, so it isn't in the server's list and the test deletes it itself.
    zInputEvent* fresh = this->is->NewEvent();
    EXPECT_EQ(zInputEvent::NoType, fresh->GetType());
    delete fresh;

    this->Key(zInputEvent::KeyDown, space);
    this->Key(zInputEvent::Char, 32);
    this->Key(zInputEvent::KeyUp, space);
    std::vector<inputtest::Ev> got = inputtest::Snapshot(this->is);
    ASSERT_EQ(3u, got.size());
    EXPECT_EQ(zInputEvent::KeyDown, got[0].type);
    EXPECT_EQ(zInputEvent::Char, got[1].type);
    EXPECT_EQ(zInputEvent::KeyUp, got[2].type);

    // Takes out the middle event, the Char, to show that the two around it stay linked to each
    // other.
    this->is->ReleaseEvent(this->is->NextEvent(this->is->FirstEvent()));
    EXPECT_EQ(2u, inputtest::Snapshot(this->is).size());
    this->is->FlushEvents();
    EXPECT_EQ(nullptr, this->is->FirstEvent());
}

TEST_F(InputServerTest, LoggingWritesOneLinePerEventInItsTypesFormat)
{
    this->is->StartLogging();
    this->Key(zInputEvent::KeyDown, space);
    zInputEvent* e = this->is->NewEvent();
    e->SetType(zInputEvent::MouseMove);
    e->SetDeviceId(zInputEvent::Mouse);
    e->SetAbsPos(40, 30);
    e->SetRelPos(0.1f, 0.25f);
    this->is->LinkEvent(e);
    e = this->is->NewEvent();
    e->SetType(zInputEvent::ButtonDown);
    e->SetDeviceId(zInputEvent::Mouse);
    e->SetIndex(1);
    e->SetAbsPos(40, 30);
    this->is->LinkEvent(e);
    // The device number is or-ed into the low bits of the device id. This id has no device name in
    // the log, so the line says "unknown" followed by the number 1.
    this->Axis(zInputEvent::RelMouse | 1, 3, 0.5f);
    e = this->is->NewEvent();
    // A type without a log format of its own still gives one line, the "unknown event!" at the end
    // of the expected text.
    e->SetType(zInputEvent::DoubleClick);
    e->SetDeviceId(zInputEvent::Mouse);
    this->is->LinkEvent(e);

    // Linking prints nothing that is checked here; the lines come out while the frame runs, in the
    // order the events were linked.
    const std::string out = CaptureOutput([&] { this->Frame(); });
    EXPECT_EQ("dev=keyb0 type=key_down key=13\n"
              "dev=mouse0 type=mouse_move abs=[40,30] rel=[0.100000,0.250000]\n"
              "dev=mouse0 type=button_down btn=1 xy=[40,30]\n"
              "dev=unknown1 type=axis_move axis=3 val=0.500000\n"
              "unknown event!\n",
              out);
    EXPECT_TRUE(this->is->IsLogging());
}

TEST_F(InputServerTest, TheLoggingSwitchesSayWhenTheyChangeNothing)
{
    // Logging is off at the start, so stopping comes first here. Only a switch that changes
    // nothing prints its message; the first StartLogging is silent and the second one complains.
    EXPECT_EQ("not logging!\n", CaptureOutput([&] { this->is->StopLogging(); }));
    EXPECT_FALSE(this->is->IsLogging());
    EXPECT_EQ("", CaptureOutput([&] { this->is->StartLogging(); }));
    EXPECT_EQ("already logging\n", CaptureOutput([&] { this->is->StartLogging(); }));
    EXPECT_TRUE(this->is->IsLogging());
}

TEST_F(InputServerTest, TheMousePositionIsTheLastMoveOfMouseZero)
{
    // Both moves are linked before a single frame, so the position has to come from the second
    // row, neither from the first nor from a sum of the two.
    const float rows[][2] = {{0.2f, 0.3f}, {0.6f, 0.7f}};
    for (const auto& row : rows)
    {
        zInputEvent* e = this->is->NewEvent();
        e->SetType(zInputEvent::MouseMove);
        e->SetDeviceId(zInputEvent::Mouse);
        e->SetRelPos(row[0], row[1]);
        this->is->LinkEvent(e);
    }
    this->Frame();
    float x = 0.0f;
    float y = 0.0f;
    this->is->GetMousePos(x, y);
    EXPECT_FLOAT_EQ(0.6f, x);
    EXPECT_FLOAT_EQ(0.7f, y);
}

TEST_F(InputServerTest, ADownBindingIsActiveOnlyInTheFrameOfThePress)
{
    this->is->BeginMap();
    EXPECT_TRUE(this->is->Map("keyb0:space.down", "jump"));
    this->is->EndMap();
    // Mapping alone creates a state that reads false until a frame has seen the key.
    EXPECT_FALSE(this->is->GetButton("jump"));

    this->Key(zInputEvent::KeyDown, space);
    this->Frame();
    EXPECT_TRUE(this->is->GetButton("jump"));
    EXPECT_FLOAT_EQ(1.0f, this->is->GetSlider("jump"));

    this->Frame();  // still held
    EXPECT_FALSE(this->is->GetButton("jump"));
    EXPECT_FLOAT_EQ(0.0f, this->is->GetSlider("jump"));

    // No KeyUp came in between, so the key still counts as held and a second KeyDown is not a new
    // press. Without that rule a held key would trigger the binding again at each repeat.
    this->Key(zInputEvent::KeyDown, space);  // a key repeat
    this->Frame();
    EXPECT_FALSE(this->is->GetButton("jump"));
}

TEST_F(InputServerTest, EachModifierIsActiveInItsOwnFrames)
{
    this->is->BeginMap();
    this->is->Map("keyb0:space.pressed", "run");
    this->is->Map("keyb0:space.down", "go");
    this->is->Map("keyb0:space.up", "stop");
    // A key binding without a modifier is accepted but stays inactive in all the frames below.
    this->is->Map("keyb0:space", "nothing");
    this->is->EndMap();

    struct Row
    {
        std::vector<int> events;
        bool run, go, stop;
    };
    // The rows are consecutive frames of one server, so their order matters: the second row has no
    // events and "run" is true only because the key is held from the first. In the last row the
    // key is up again at the end of the frame, so "run" is false, yet both edges were seen and
    // "go" and "stop" are both true.
    const Row rows[] = {
        {{zInputEvent::KeyDown}, true, true, false},
        {{}, true, false, false},
        {{zInputEvent::KeyUp}, false, false, true},
        {{}, false, false, false},
        {{zInputEvent::KeyDown, zInputEvent::KeyUp}, false, true, true},  // both edges in one frame
    };
    int frame = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "frame " << frame++);
        for (int type : row.events)
        {
            this->Key(type, space);
        }
        this->Frame();
        EXPECT_EQ(row.run, this->is->GetButton("run"));
        EXPECT_EQ(row.go, this->is->GetButton("go"));
        EXPECT_EQ(row.stop, this->is->GetButton("stop"));
        EXPECT_FALSE(this->is->GetButton("nothing"));
    }
}

TEST_F(InputServerTest, AxisBindingsWithoutModifiersAddUpToAClampedSlider)
{
    const int id = zInputEvent::RelMouse;
    // The test publishes this device's channels itself, because Map looks a channel up by its path
    // in the object tree. The devid in the texts has to equal the id the Axis events carry, and
    // axis= tells the two directions apart.
    this->ks->New("zroot", "/sys/share/input/devs/relmouse0/channels");
    static_cast<zEnv*>(this->ks->New("zenv", "/sys/share/input/devs/relmouse0/channels/-x"))
        ->SetS("devid=2097152 type=4 axis=0");
    static_cast<zEnv*>(this->ks->New("zenv", "/sys/share/input/devs/relmouse0/channels/+x"))
        ->SetS("devid=2097152 type=4 axis=1");
    this->is->BeginMap();
    // Both channels feed the same state, so their values are added: 0.2 + 0.3 gives 0.5 in the
    // first frame.
    this->is->Map("relmouse0:-x", "turn");
    this->is->Map("relmouse0:+x", "turn");
    this->is->EndMap();

    this->Axis(id, 0, 0.2f);
    this->Axis(id, 1, 0.3f);
    this->Frame();
    EXPECT_FLOAT_EQ(0.5f, this->is->GetSlider("turn"));
    // A slider value alone doesn't make a button: without a modifier the binding never counts as
    // active.
    EXPECT_FALSE(this->is->GetButton("turn"));

    // The later value of axis 1 replaces the earlier 0.1 instead of adding to it, so the sum is
    // 0.4 + 0.9 = 1.3, which is clamped to 1.0.
    this->Axis(id, 0, 0.4f);
    this->Axis(id, 1, 0.1f);
    this->Axis(id, 1, 0.9f);  // the last one wins
    this->Frame();
    EXPECT_FLOAT_EQ(1.0f, this->is->GetSlider("turn"));

    this->Frame();  // no events: the axis values stay
    EXPECT_FLOAT_EQ(1.0f, this->is->GetSlider("turn"));
}

TEST_F(InputServerTest, AMappingPassKeepsWhatItMapsAgainAndDropsTheRestWithTheirStates)
{
    this->is->BeginMap();
    EXPECT_TRUE(this->is->Map("keyb0:space.pressed", "run"));
    // Mapping the same pair again in one pass succeeds without a second binding, so the count
    // below is 2 for three calls and "run" has a single reference.
    EXPECT_TRUE(this->is->Map("keyb0:space.pressed", "run"));
    EXPECT_TRUE(this->is->Map("keyb0:a.pressed", "left"));
    this->is->EndMap();
    EXPECT_EQ(2, this->is->GetNumMappings());
    EXPECT_EQ(1, this->is->FindState("run")->GetRefCount());

    this->Key(zInputEvent::KeyDown, space);
    this->Frame();
    EXPECT_TRUE(this->is->GetButton("run"));

    // The second pass doesn't name "left", so EndMap removes that binding, and with it the state
    // FindState would return. "run" is mapped again and its existing binding is reused.
    this->is->BeginMap();
    this->is->Map("keyb0:space.pressed", "run");
    this->is->EndMap();
    EXPECT_EQ(1, this->is->GetNumMappings());
    EXPECT_EQ(nullptr, this->is->FindState("left"));
    EXPECT_NE(nullptr, this->ks->Lookup("/sys/share/input/states/left"));  // the tree object stays
    // No key event is linked for this frame. A binding built anew would not know that space is
    // down, so "run" stays true only if the old one survived the pass.
    this->Frame();
    EXPECT_TRUE(this->is->GetButton("run"));  // the kept binding kept its held flag
}

TEST_F(InputServerTest, BadEventDescriptionsAreLoggedAndBindNothing)
{
    // The rows fail at successive steps: no colon, an unknown device, an unknown channel and an
    // empty channel name. The second message quotes the event as 'keyb9:space', so the modifier is
    // already cut off when the device is looked up.
    const struct
    {
        const char* description;
        const char* log;
    } rows[] = {
        {"keyb0", "':' expected in input event 'keyb0'\n"},
        {"keyb9:space.down", "zInputServer::ParseEvent(): no input device 'keyb9' in input event 'keyb9:space'\n"},
        {"keyb0:spacebar.down", "zInputServer::ParseEvent(): input device 'keyb0' has no channel 'spacebar'\n"},
        {"mouse0:.down", "zInputServer::ParseEvent(): input device 'mouse0' has no channel ''\n"},
    };
    this->is->BeginMap();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.description);
        // Starts as true so that a Map call that fails to report its error is noticed.
        bool ok = true;
        EXPECT_EQ(row.log, CaptureOutput([&] { ok = this->is->Map(row.description, "jump"); }));
        EXPECT_FALSE(ok);
    }
    bool ok = true;
    EXPECT_EQ("zInputServer::Map(keyb0:space.down,): input state name expected\n",
              CaptureOutput([&] { ok = this->is->Map("keyb0:space.down", ""); }));
    EXPECT_FALSE(ok);
    this->is->EndMap();
    // A refused Map leaves neither a binding nor a state behind, not even the state name that was
    // valid.
    EXPECT_EQ(0, this->is->GetNumMappings());
    EXPECT_EQ(nullptr, this->is->FindState("jump"));
}

TEST_F(InputServerTest, AnInvalidModifierIsLoggedAndItsBindingNeverFires)
{
    this->is->BeginMap();
    bool ok = false;
    EXPECT_EQ("zInputServer::Map(keyb0:space.held,jump): invalid modifier 'held'!\n",
              CaptureOutput([&] { ok = this->is->Map("keyb0:space.held", "jump"); }));
    // Unlike a wrong device or channel, a wrong modifier doesn't make Map fail. The binding exists
    // but has no mode that could become active, so only the log tells the caller.
    EXPECT_TRUE(ok);
    this->is->EndMap();
    this->Key(zInputEvent::KeyDown, space);
    this->Frame();
    EXPECT_FALSE(this->is->GetButton("jump"));
}

TEST_F(InputServerTest, TextUpToTheAmpersandIsIgnored)
{
    this->is->BeginMap();
    // No control key is pressed in this test, and the binding fires all the same: what stands
    // before the ampersand is no condition.
    EXPECT_TRUE(this->is->Map("ctrl&keyb0:a.down", "select"));
    this->is->EndMap();
    this->Key(zInputEvent::KeyDown, keyA);
    this->Frame();
    EXPECT_TRUE(this->is->GetButton("select"));
}

TEST_F(InputServerTest, AScriptBindingRunsItsCommandInTheFramesItIsActive)
{
    this->Tcl("set ::hits 0");
    this->is->BeginMap();
    this->is->Map("keyb0:space.down", "script:incr ::hits");
    this->is->EndMap();
    // The "script:" prefix marks the target as a command, so no input state is created under that
    // text.
    EXPECT_EQ(nullptr, this->is->FindState("script:incr ::hits"));

    this->Key(zInputEvent::KeyDown, space);
    this->Frame();
    EXPECT_EQ("1", this->Tcl("set ::hits"));
    this->Frame();
    EXPECT_EQ("1", this->Tcl("set ::hits"));
    // The key has to go up before it can count as pressed again; without this frame the next
    // KeyDown would be taken as a repeat and the counter would stay at 1.
    this->Key(zInputEvent::KeyUp, space);
    this->Frame();
    this->Key(zInputEvent::KeyDown, space);
    this->Frame();
    EXPECT_EQ("2", this->Tcl("set ::hits"));
}

TEST_F(InputServerTest, OnlySixteenCommandsRunPerFrameInMappingOrder)
{
    this->Tcl("set ::ran {}");
    this->is->BeginMap();
    // Binds the keys a to q, one more than the limit, each to a command that appends its own
    // number. The key codes follow each other from keyA, so keyA + i below is the key of binding
    // i.
    for (int i = 0; i < 17; i++)
    {
        const std::string ie = std::string("keyb0:") + char('a' + i) + ".down";
        const std::string cmd = "script:lappend ::ran " + std::to_string(i);
        this->is->Map(ie.c_str(), cmd.c_str());
    }
    this->is->EndMap();
    // The keys are pressed in reverse, so an ascending result can come only from the order of
    // mapping. Binding 16 is pressed first and is still the one left out.
    for (int i = 16; i >= 0; i--)
    {
        this->Key(zInputEvent::KeyDown, keyA + i);
    }
    this->Frame();
    EXPECT_EQ("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", this->Tcl("set ::ran"));
}

TEST_F(InputServerTest, LosingTheFocusReleasesHeldBindingsInTheNextFrame)
{
    this->is->BeginMap();
    this->is->Map("keyb0:space.pressed", "run");
    this->is->EndMap();
    this->Key(zInputEvent::KeyDown, space);
    this->Frame();
    ASSERT_TRUE(this->is->GetButton("run"));

    // Losing the focus is queued as an event like any other, and the held flag is cleared when the
    // frame handles it. No KeyUp is linked here, so without the reset "run" would stay true.
    this->is->ResetMappingsOnFocusLost();
    ASSERT_NE(nullptr, this->is->FirstEvent());
    EXPECT_EQ(zInputEvent::FocusLost, this->is->FirstEvent()->GetType());
    this->Frame();
    EXPECT_FALSE(this->is->GetButton("run"));

    this->is->ResetMappingsOnFocusGained();
    // FocusGained being first in the list shows that the frame before emptied it. Gaining the
    // focus doesn't bring the held key back.
    EXPECT_EQ(zInputEvent::FocusGained, this->is->FirstEvent()->GetType());
    this->Frame();
    EXPECT_FALSE(this->is->GetButton("run"));
}

TEST_F(InputServerTest, EventsTheConsoleTookAreIgnoredByTheBindings)
{
    this->is->BeginMap();
    this->is->Map("keyb0:space.down", "jump");
    this->is->EndMap();
    this->Key(zInputEvent::KeyDown, space);
    // The flag is set after linking and before the frame, since the frame is where bindings look
    // at the events. The event stays in the list; it is only passed over.
    this->is->FirstEvent()->SetFlags(zInputEvent::Consumed);
    this->Frame();
    EXPECT_FALSE(this->is->GetButton("jump"));
}

TEST_F(InputServerTest, UnmappedStatesReadAsFalseAndZero)
{
    // Neither getter asserts on an unknown name, so callers may ask for a state that no mapping
    // has created.
    EXPECT_FALSE(this->is->GetButton("moveForward"));
    EXPECT_FLOAT_EQ(0.0f, this->is->GetSlider("moveForward"));
}

TEST_F(InputServerTest, ScriptCommandsMapAndQueryStates)
{
    this->Tcl("/sys/servers/input.beginmap");
    EXPECT_EQ("true", this->Tcl("/sys/servers/input.map keyb0:space.down jump"));
    EXPECT_EQ("false", this->Tcl("/sys/servers/input.map keyb0:nokey.down jump"));
    this->Tcl("/sys/servers/input.endmap");
    this->Key(zInputEvent::KeyDown, space);
    this->Frame();
    EXPECT_EQ("true", this->Tcl("/sys/servers/input.getbutton jump"));
    // The slider is compared as a number, so the test doesn't depend on how many digits the script
    // server prints.
    EXPECT_EQ(1.0f, std::stof(this->Tcl("/sys/servers/input.getslider jump")));

    // The two mouse setters report the new value on standard output, so the calls are captured and
    // the values are then read back by their own commands.
    EXPECT_EQ("zInputServer::SetMouseFactor(2.500000)\n",
              CaptureOutput([&] { this->Tcl("/sys/servers/input.setmousefactor 2.5"); }));
    EXPECT_EQ(2.5f, std::stof(this->Tcl("/sys/servers/input.getmousefactor")));
    EXPECT_EQ("zInputServer::SetInvertMouse(true)\n",
              CaptureOutput([&] { this->Tcl("/sys/servers/input.setmouseinvert true"); }));
    EXPECT_EQ("true", this->Tcl("/sys/servers/input.getmouseinvert"));
    EXPECT_EQ("false", this->Tcl("/sys/servers/input.islogging"));
    this->Tcl("/sys/servers/input.startlogging");
    EXPECT_EQ("true", this->Tcl("/sys/servers/input.islogging"));
    this->Tcl("/sys/servers/input.stoplogging");
}

using InputServerDeathTest = InputServerTest;

TEST_F(InputServerDeathTest, MappingOutsideAPassAndUnbalancedPassesAreAssertions)
{
    // No pass is open for the first two checks. The third opens one and tries to open another
    // inside it, which would replace the running pass.
    EXPECT_ENGINE_DEATH(this->is->Map("keyb0:space.down", "jump"), "expression: this->in_begin_map");
    EXPECT_ENGINE_DEATH(this->is->EndMap(), "expression: this->in_begin_map");
    EXPECT_ENGINE_DEATH(
        {
            this->is->BeginMap();
            this->is->BeginMap();
        },
        "expression: !this->in_begin_map");
}

TEST_F(InputServerDeathTest, LinkingAListedEventTwiceIsAnAssertion)
{
    this->Key(zInputEvent::KeyDown, space);
    // The expected text is a regular expression, hence the escaped parentheses. An event sits in
    // one list at a time, so it must be unlinked before it can be linked again.
    EXPECT_ENGINE_DEATH(this->is->LinkEvent(this->is->FirstEvent()), "expression: !e->IsLinked\\(\\)");
}

TEST(InputServerSingletonDeathTest, AskingForTheServerBeforeItExistsIsAnAssertion)
{
    // A plain TEST without the fixture, because the fixture already has a server and Instance
    // would find it.
    EXPECT_ENGINE_DEATH(zInputServer::Instance(), "expression: Singleton");
}
}
