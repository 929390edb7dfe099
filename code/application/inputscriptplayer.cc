/*
 * Plays a loaded input script inside the running program, one step after another, a little in each
 * frame. Load reads the script, OnFrame starts the current step and lets Advance carry it on until
 * it is done, and OnProgramEnd settles the result if the program ends first. Acting steps post
 * mouse, key and close events to the window system, while waiting steps ask Holds about the state
 * of the game in each frame. The phase, frame count, points and hold timer belong to the current
 * step and are reset when the next one starts. Failure and success both end in Finish, which keeps
 * the exit code and asks the program to quit.
 */
#include "application/inputscriptplayer.h"

#include <stdio.h>
#include <stdlib.h>

#include "application/app.h"
#include "attr/attributedefinitionbase.h"
#include "attr/attrid.h"
#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "foundation/server.h"
#include "game/entity.h"
#include "gfx2/zgfxserver2.h"
#include "graphics/cameraentity.h"
#include "graphics/entity.h"
#include "graphics/server.h"
#include "kernel/zlog.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/entitymanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/setupmanager.h"
#include "managers/story/vekoffmanager.h"
#include "managers/variables/countermanager.h"
#include "mathlib/bbox3.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector4.h"
#include "message/gfxgetgraphicsentities.h"
#include "misc/zcaptureserver.h"
#include "msg/behaviour/getactionplayerinfo.h"
#include "platform/window/window.h"
#include "script/zscriptserver.h"
#include "ui/canvas.h"
#include "ui/server.h"
#include "ui/textlabel.h"
#include "ui/vekinventoryui.h"
#include "ui/window.h"

namespace Application
{
namespace
{
// frames between the mouse moving onto a point and the game's answer to it: the window's
// events are pumped at the next frame, the entity under the mouse found in the one after
const int FramesToSettle = 2;
// Tobin must stand this long for "idle": the camera that follows him settles meanwhile
const double IdleSeconds = 0.5;
// "near": a walk ends about a step short of the spot clicked
const float NearMetres = 0.5f;
// how long a target must stay on the screen, the camera still, for "wait onscreen"
const double OnScreenSeconds = 0.25;

// the fractions of an entity's box tried in turn, from its middle outwards and upwards
const float BoxHeights[] = {0.5f, 0.75f, 0.25f, 0.9f, 0.1f};
// Pairs of fractions along the box's x and z axes. With the five heights they make up to 25 points
// to try, the exact middle of the box first.
const float BoxAcross[][2] = {{0.5f, 0.5f}, {0.3f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.3f}, {0.5f, 0.7f}};

// a visible element of the name below the element, depth first
UI::Element* FindShownBelow(UI::Element* e, const zString& name)
{
    // A hidden child is skipped with everything below it, since its children are not seen either.
    // The element passed in is not tested itself.
    for (int i = 0; i < e->GetNumChildElements(); i++)
    {
        UI::Element* child = e->GetChildElementAt(i);
        if (!child->IsVisible())
        {
            continue;
        }
        // A child's own name is compared before its children are searched. Since this goes depth
        // first, a match below the first child wins over a second child of that name.
        UI::Element* found = (child->GetName() == name) ? child : FindShownBelow(child, name);
        if (found)
        {
            return found;
        }
    }
    return nullptr;
}

// a visible element of the name in an open window, the most recently opened window first: a
// direct child of its canvas, else one further down (a button of a group)
UI::Element* FindShownElement(const std::string& name)
{
    // A script may ask before the user interface exists; that counts as nothing being shown.
    if (!UI::Server::HasInstance())
    {
        return nullptr;
    }
    const zString wanted(name.c_str());
    UI::Server* server = UI::Server::Instance();
    for (int i = server->GetNumWindowEntries() - 1; i >= 0; i--)
    {
        UI::Window* window = server->GetWindowEntry(i);
        if (!window || !window->IsOpen() || !window->GetCanvas())
        {
            continue;
        }
        // If the direct child of that name is hidden, the search still goes deeper, as another
        // element of the same name may be visible further down.
        UI::Element* e = window->GetCanvas()->FindChildElement(wanted);
        if (e && e->IsVisible())
        {
            return e;
        }
        e = FindShownBelow(window->GetCanvas(), wanted);
        if (e)
        {
            return e;
        }
    }
    return nullptr;
}

// a visible text label below the element showing exactly the text, depth first
UI::Element* FindTextBelow(UI::Element* e, const zString& text)
{
    // Tests the element itself, unlike FindShownBelow, so a hidden canvas ends the search of its
    // window at once.
    if (!e->IsVisible())
    {
        return nullptr;
    }
    // The type is checked before the cast, as other elements have no text to read. The whole text
    // must match: "Goodbye" does not find "Goodbye."
    if (e->IsA(UI::TextLabel::RTTI) && (static_cast<UI::TextLabel*>(e)->GetText() == text))
    {
        return e;
    }
    for (int i = 0; i < e->GetNumChildElements(); i++)
    {
        UI::Element* found = FindTextBelow(e->GetChildElementAt(i), text);
        if (found)
        {
            return found;
        }
    }
    return nullptr;
}

// a visible text label of an open window showing the text, the most recently opened first
UI::Element* FindShownText(const std::string& text)
{
    if (!UI::Server::HasInstance())
    {
        return nullptr;
    }
    UI::Server* server = UI::Server::Instance();
    for (int i = server->GetNumWindowEntries() - 1; i >= 0; i--)
    {
        UI::Window* window = server->GetWindowEntry(i);
        // The entry may be empty, closed or without a canvas; each of these counts as finding
        // nothing and the next window is tried.
        UI::Element* found = (window && window->IsOpen() && window->GetCanvas())
                                 ? FindTextBelow(window->GetCanvas(), zString(text.c_str()))
                                 : nullptr;
        if (found)
        {
            return found;
        }
    }
    return nullptr;
}

// The steady clock does not jump when the system's time is changed, so pauses and time-outs keep
// their length.
double SecondsSince(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}
}

//------------------------------------------------------------------------------
InputScriptPlayer::InputScriptPlayer() :
    current(0),
    finished(false),
    exitCode(Played),
    started(false),
    phase(0),
    framesInPhase(0),
    pointIndex(0),
    holding(false)
{
}

//------------------------------------------------------------------------------
bool InputScriptPlayer::Load(const std::string& path)
{
    // The reason goes to the log and to the error stream alike, so whoever started the program
    // sees it without opening the log.
    if (!this->script.Load(path))
    {
        LogPrintf("InputScript: refused: %s\n", this->script.GetError().c_str());
        fprintf(stderr, "InputScript: refused: %s\n", this->script.GetError().c_str());
        // Marking the run as finished makes OnFrame do nothing but ask for the quit, so the steps
        // of a refused script are not looked at.
        this->finished = true;
        this->exitCode = ScriptRefused;
        return false;
    }
    LogPrintf("InputScript: '%s', %d steps to play\n", path.c_str(), this->script.GetNumPlayedSteps());
    return true;
}

//------------------------------------------------------------------------------
void InputScriptPlayer::OnFrame()
{
    // a game left for the main menu is not the end of the program: the quit is asked for again
    // until a state ends it
    if (this->finished)
    {
        RequestQuit();
        return;
    }
    // Reached in the frame after the last step was done, as a step's completion only moves the
    // index on.
    if (this->current >= this->script.GetNumPlayedSteps())
    {
        this->PlayedToItsEnd();
        return;
    }
    // The reference stays good through the step, because the script is not parsed again while it
    // is being played.
    const Step& step = this->script.GetSteps()[size_t(this->current)];
    // Everything a previous step left behind is cleared here. An old phase, for instance, would
    // make a click start with its button already counted as down. The start time is what pauses,
    // waits and the limit of "close" are measured from.
    if (!this->started)
    {
        this->started = true;
        this->phase = 0;
        this->framesInPhase = 0;
        this->pointIndex = 0;
        this->points.clear();
        this->holding = false;
        this->stepStart = std::chrono::steady_clock::now();
        LogPrintf("InputScript: line %d: %s\n", step.line, step.text.c_str());
    }
    // One step at most is completed in a frame, so even a wait that holds at once takes a frame.
    // After a failure the index stays on the failed step.
    if (this->Advance(step) && !this->finished)
    {
        this->current++;
        this->started = false;
    }
}

//------------------------------------------------------------------------------
//  The last step played may end the program itself (the main menu's quit and
//  its "Ok"): the program then ends before the next frame could tell that
//  every step was played, and the script counts as played to its end.
//------------------------------------------------------------------------------
void InputScriptPlayer::OnProgramEnd()
{
    // The result is settled already, by a failure or by the last step, and must not be
    // overwritten.
    if (this->finished)
    {
        return;
    }
    const std::vector<Step>& steps = this->script.GetSteps();
    // The program's end is what a "close" step waits for, but only once its event was posted,
    // which phase 1 tells. The started flag makes sure that this phase belongs to the current step
    // and is not left over from the one before. The index is tested first, as it may lie past the
    // played steps.
    const bool closed = (this->current < this->script.GetNumPlayedSteps()) && this->started && (this->phase == 1) &&
                        (steps[size_t(this->current)].kind == InputScript::Close);
    if (closed)
    {
        LogPrintf("InputScript: '%s' played to its end (%d steps), the program ended by its window's close\n",
                  this->script.GetFileName().c_str(), this->script.GetNumPlayedSteps());
        this->finished = true;
        this->exitCode = Played;
        return;
    }
    if (this->current >= this->script.GetNumPlayedSteps())
    {
        this->PlayedToItsEnd();
        return;
    }
    // A step was still open, or not yet begun, when the program ended, so the run counts as
    // failed.
    this->Fail(steps[size_t(this->current)], "the program ended before the step was done");
}

//------------------------------------------------------------------------------
void InputScriptPlayer::PlayedToItsEnd()
{
    LogPrintf("InputScript: '%s' played to its end (%d steps)\n", this->script.GetFileName().c_str(),
              this->script.GetNumPlayedSteps());
    this->Finish(Played);
}

//------------------------------------------------------------------------------
//  A step's work is spread over frames: the mouse is moved, and the button
//  pressed and released, each in a frame of its own, as a hand does it; the
//  game reads the window's events at the start of the next frame.
//------------------------------------------------------------------------------
bool InputScriptPlayer::Advance(const Step& step)
{
    // Counted on entry, so the first frame after a change of phase sees 1. Each change of phase
    // must set the count back to 0 where a later test reads it.
    this->framesInPhase++;
    switch (step.kind)
    {
        // Not reached in play, since the number of played steps stops before the first "end".
        case InputScript::End:
            return true;
        case InputScript::Close:
            // the window's close reaches the game in its next frame; the program's end then
            // finishes the step (OnProgramEnd)
            if (this->phase == 0)
            {
                if (!platform::PostWindowClose())
                {
                    this->Fail(step, "the window's close could not be posted");
                    return false;
                }
                this->phase = 1;
                return false;
            }
            // The step does not complete by itself: it either fails here or is settled by
            // OnProgramEnd. The time runs from the start of the step, which is also the frame in
            // which the close was posted.
            if (SecondsSince(this->stepStart) > InputScript::DefaultWaitSeconds)
            {
                this->Fail(step, "the program did not end after its window was closed");
            }
            return false;
        case InputScript::Pause:
            return SecondsSince(this->stepStart) >= step.seconds;
        case InputScript::Capture:
        {
            // Done within a single frame; a missing capture server fails the step just as a failed
            // write does.
            zCaptureServer* capture = zCaptureServer::Instance();
            if (!capture || !capture->SaveNamedScreenshot(zString(step.name.c_str())))
            {
                this->Fail(step, "the frame could not be written as \"" + step.name + ".png\"");
                return false;
            }
            zString picture;
            // Built for the log only: the capture server was given the bare name and chose the
            // folder itself.
            picture.Format("%s/%s.png", capture->GetBaseDirectory().Get(), step.name.c_str());
            LogPrintf("InputScript: the frame saved as '%s'\n", zFileServer2::Instance()->ManglePath(picture).Get());
            return true;
        }
        case InputScript::Key:
            // The press and the release are posted together in the first frame; the following ones
            // just give the game time to react before the next step begins.
            if (this->phase == 0)
            {
                PostKey(step.key);
                this->phase = 1;
                this->framesInPhase = 0;
                return false;
            }
            return this->framesInPhase >= FramesToSettle;
        case InputScript::Wait:
            // Asked before the time-out is looked at, so a condition that comes true in the very
            // last frame still counts. This also lets the condition be tested at least once,
            // however short the time.
            if (this->Holds(step))
            {
                return true;
            }
            if (SecondsSince(this->stepStart) > step.seconds)
            {
                char why[128];
                snprintf(why, sizeof(why), "not so within %g s", step.seconds);
                std::string reason = why;
                if ((step.condition == InputScript::CursorIs) && Managers::MouseCursorManager::HasInstance())
                {
                    // what was seen instead, for the reader of the log
                    const Managers::MouseCursorManager* cursor = Managers::MouseCursorManager::Instance();
                    const UI::Label* label = cursor->GetItemCursorLabel();
                    snprintf(why, sizeof(why), " (the cursor's kind is %d%s)", cursor->GetCursor(),
                             (cursor->IsItemCursorActive() && label && label->IsVisible()) ? ", an item drawn at it"
                                                                                            : "");
                    reason += why;
                }
                this->Fail(step, reason);
            }
            return false;
        case InputScript::Move:
        case InputScript::Click:
        case InputScript::Press:
        case InputScript::Release:
            break;
    }
    // 0: the points; 1: the mouse on a point, waiting for the game to see it; 2: the button
    // down (a press ends here, holding it); 3: the button up
    if (this->phase == 0)
    {
        // The points are worked out once, in the step's first frame. If the target or the camera
        // moves afterwards, the mouse still goes to the places found here, which is why a script
        // can put a "wait onscreen" in front.
        std::string why;
        if (!this->TargetPoints(step, this->points, why))
        {
            this->Fail(step, why);
            return false;
        }
        // There is a first point whenever TargetPoints succeeds, as it returns true only with at
        // least one point in the list.
        PostMouseMove(this->points[0]);
        this->phase = 1;
        this->framesInPhase = 0;
        return false;
    }
    // The list does not change after phase 0, so the button goes down and up at the same point.
    const vector2& at = this->points[this->pointIndex];
    if (this->phase == 1)
    {
        // Asking sooner would give the entity found under the mouse's former place.
        if (this->framesInPhase < FramesToSettle)
        {
            return false;
        }
        // The game itself is asked whether the mouse is on the entity, since something else may
        // stand in front of it. The entity is looked up by name again, as it may have gone since
        // the points were computed. Other targets are used at their point without such a question.
        if (step.target == InputScript::EntityTarget)
        {
            Game::Entity* entity = FindEntity(step.name);
            const bool under = entity && Managers::UserInteraction::HasInstance() &&
                               (Managers::UserInteraction::Instance()->GetEntityUnderMouse() == entity);
            if (!under)
            {
                // The next point gets its own settling time, so 10 points tried in vain cost about
                // 20 frames. When none is left the step fails instead of clicking on something
                // else.
                this->pointIndex++;
                if (this->pointIndex >= this->points.size())
                {
                    this->Fail(step, "the entity is not under the mouse at any point of its box on the screen");
                    return false;
                }
                PostMouseMove(this->points[this->pointIndex]);
                this->framesInPhase = 0;
                return false;
            }
        }
        // A move is done once the mouse has settled, so the next step finds the game already aware
        // of it.
        if (step.kind == InputScript::Move)
        {
            return true;
        }
        // a release lets go of the button a press left down
        const bool down = (step.kind != InputScript::Release);
        // A release skips phase 2 and goes straight to the last phase, for its button is up with
        // this one event.
        PostMouseButton(at, step.rightButton, down);
        this->phase = down ? 2 : 3;
        this->framesInPhase = 0;
        this->pressedAt = std::chrono::steady_clock::now();
        return false;
    }
    if (this->phase == 2)
    {
        // No release is posted, so the button stays down through the following steps until a
        // "release" step lets it go.
        if (step.kind == InputScript::Press)
        {
            return this->framesInPhase >= 1;
        }
        // a click held as a hand holds it: the mouse stays where it went down
        if ((step.heldSeconds > 0.0) && (SecondsSince(this->pressedAt) < step.heldSeconds))
        {
            return false;
        }
        // Without "held" this comes in the frame after the press; with "held 2" the frames before
        // it return early until two seconds have passed since the button went down.
        PostMouseButton(at, step.rightButton, false);
        this->phase = 3;
        this->framesInPhase = 0;
        return false;
    }
    // One more frame passes after the button went up, so the next step does not start in the same
    // frame as the release.
    return this->framesInPhase >= 1;
}

//------------------------------------------------------------------------------
bool InputScriptPlayer::TargetPoints(const Step& step, std::vector<vector2>& out, std::string& why) const
{
    // The points are fractions of the screen, 0 to 1, with y running downwards; the posting
    // methods turn them into pixels. On failure "why" holds the reason for the log.
    out.clear();
    switch (step.target)
    {
        case InputScript::ScreenTarget:
            out.push_back(vector2(step.x, step.y));
            return true;
        case InputScript::UiTarget:
        {
            UI::Element* e = FindShownElement(step.name);
            if (!e)
            {
                why = "no open window shows an element \"" + step.name + "\"";
                return false;
            }
            const rectangle& r = e->GetScreenSpaceRect();
            // A fraction of the rectangle's own width and height: with sides at 0.2 and 0.6, an fx
            // of 0.25 gives 0.2 + 0.25 * 0.4 = 0.3 of the screen.
            out.push_back(vector2(r.lo.x + step.x * (r.hi.x - r.lo.x), r.lo.y + step.y * (r.hi.y - r.lo.y)));
            return true;
        }
        case InputScript::PlaceTarget:
        {
            vector2 seen;
            if (!OnScreen(vector3(step.x, step.y, step.z), seen))
            {
                // The message tells where the place would be seen, which helps to correct the
                // coordinates. (-1, -1) there means that it lies behind the camera or that there
                // is no camera.
                char where[96];
                snprintf(where, sizeof(where), "the place is not on the screen (it is seen at (%.2f, %.2f))", seen.x, seen.y);
                why = where;
                return false;
            }
            out.push_back(seen);
            return true;
        }
        case InputScript::TextTarget:
        {
            UI::Element* e = FindShownText(step.name);
            if (!e)
            {
                why = "no open window shows the text \"" + step.name + "\"";
                return false;
            }
            out.push_back(e->GetScreenSpaceRect().midpoint());
            return true;
        }
        case InputScript::ItemTarget:
        {
            // The step does not open the bar by itself; the script has to do that first, and can
            // wait for it with "wait inventory".
            if (!UI::VekInventoryUI::HasInstance() || !UI::VekInventoryUI::Instance()->IsOpen())
            {
                why = "the inventory bar is not open";
                return false;
            }
            UI::VekInventoryUI* bar = UI::VekInventoryUI::Instance();
            for (int i = 0; i < bar->GetSlotCount(); i++)
            {
                const UI::VekInventoryUI::Slot& slot = bar->GetSlot(i);
                // An empty slot or one whose element is gone is passed over before its element is
                // used. The first slot with the item is taken.
                if (!slot.empty && slot.element.isvalid() && (slot.itemName == step.name.c_str()))
                {
                    out.push_back(slot.element->GetScreenSpaceRect().midpoint());
                    return true;
                }
            }
            why = "the inventory bar shows no slot with \"" + step.name + "\"";
            return false;
        }
        case InputScript::EntityTarget:
        {
            Game::Entity* entity = FindEntity(step.name);
            if (!entity)
            {
                why = "no entity of the level is named \"" + step.name + "\"";
                return false;
            }
            vector3 middle;
            vector2 seen;
            // The middle and the place where it is seen are handed back for the message, which
            // tells whether the entity is beside the view or behind it.
            if (!EntityPoints(entity, out, middle, seen))
            {
                char where[160];
                snprintf(where, sizeof(where),
                         "the entity is nowhere on the screen (its middle (%.2f, %.2f, %.2f) is seen at (%.2f, %.2f))",
                         middle.x, middle.y, middle.z, seen.x, seen.y);
                why = where;
                return false;
            }
            return true;
        }
        case InputScript::NoTarget:
            break;
    }
    why = "the step has no target";
    return false;
}

//------------------------------------------------------------------------------
//  The box the graphics the entity shows fill (its place, a metre up, when it
//  shows none), its middle first: a table's middle may lie under the can on it, so
//  points further out and up follow until the game finds the entity itself
//  under the mouse.
//------------------------------------------------------------------------------
bool InputScriptPlayer::EntityPoints(Game::Entity* entity, std::vector<vector2>& out, vector3& middle, vector2& seen)
{
    // Without a camera nothing can be projected onto the screen, so there are no points to give.
    if (!Graphics::Server::HasInstance() || !Graphics::Server::Instance()->GetCamera())
    {
        return false;
    }
    bbox3 box;
    // The entity is asked by a message and its graphics put their answer into it; ShownBox then
    // gives the box around what is shown, or false if nothing is.
    Ptr<Message::GfxGetGraphicsEntities> ask = Message::GfxGetGraphicsEntities::Create();
    entity->HandleMessage(ask);
    bool boxed = ask->ShownBox(box);
    // An entity without shown graphics still gets a small upright box at its place, so that it can
    // be aimed at. Without a transform there is no place either, and the search fails.
    if (!boxed && entity->HasAttr(Attr::Transform))
    {
        const vector3 at = entity->GetMatrix44(Attr::Transform).translation();
        box.set(at + vector3(0.0f, 1.0f, 0.0f), vector3(0.2f, 1.0f, 0.2f));
        boxed = true;
    }
    if (!boxed)
    {
        return false;
    }
    middle = box.center();
    // The result is not needed here: the middle may be off the screen while other points are on
    // it. Only the place where it is seen is wanted, for the message of a failure.
    OnScreen(middle, seen);
    // The five places across are tried at one height before the next height. For a box 2 wide, 1
    // high and 1 deep with its corner at 0, the first point is (1, 0.5, 0.5) and the second (0.6,
    // 0.5, 0.5).
    for (float fy : BoxHeights)
    {
        for (const float* across : BoxAcross)
        {
            const vector3 world(box.vmin.x + across[0] * (box.vmax.x - box.vmin.x),
                                box.vmin.y + fy * (box.vmax.y - box.vmin.y),
                                box.vmin.z + across[1] * (box.vmax.z - box.vmin.z));
            vector2 p;
            // A point off the screen is left out alone, so an entity seen only in part can still
            // be reached through the rest of its box.
            if (!OnScreen(world, p))
            {
                continue;
            }
            // A point closer than a hundredth of the screen to one already kept is dropped. A
            // small, distant entity thus ends up with a few points instead of 25, and no frames
            // are spent on trying nearly the same spot again.
            bool near = false;
            for (const vector2& q : out)
            {
                near = near || ((q - p).len() < 0.01f);
            }
            if (!near)
            {
                out.push_back(p);
            }
        }
    }
    return !out.empty();
}

//------------------------------------------------------------------------------
//  Off the screen's edge by a hair counts as off it: the window takes no
//  click on its border.
//------------------------------------------------------------------------------
bool InputScriptPlayer::OnScreen(const vector3& world, vector2& seen)
{
    // Stays like this when there is no camera or the point is behind it, so callers that print the
    // place have a defined value.
    seen = vector2(-1.0f, -1.0f);
    if (!Graphics::Server::HasInstance() || !Graphics::Server::Instance()->GetCamera())
    {
        return false;
    }
    const matrix44& viewProjection = Graphics::Server::Instance()->GetCamera()->GetViewProjection();
    const vector4 clip = vector4(world.x, world.y, world.z, 1.0f) * viewProjection;
    // A point at or behind the camera's plane has no place on the screen; dividing by a negative w
    // would mirror it into the view as if it stood in front.
    if (clip.w <= 0.0f)
    {
        return false;
    }
    // Turns the projected range of -1 to 1 into 0 to 1 and flips y, which points up in the
    // projection and down on the screen: a projected (0.5, 0.5) becomes (0.75, 0.25).
    seen = vector2(0.5f + 0.5f * clip.x / clip.w, 0.5f - 0.5f * clip.y / clip.w);
    return (seen.x >= 0.01f) && (seen.x <= 0.99f) && (seen.y >= 0.01f) && (seen.y <= 0.99f);
}

//------------------------------------------------------------------------------
bool InputScriptPlayer::HeldFor(bool holdsNow, double seconds)
{
    // One frame in which the condition fails starts the time anew, so it has to hold without a
    // break in the frames asked about.
    if (!holdsNow)
    {
        this->holding = false;
        return false;
    }
    if (!this->holding)
    {
        // The first frame in which it holds starts the clock. OnFrame clears the flag for a new
        // step, so time gathered by an earlier wait does not count.
        this->holding = true;
        this->heldSince = std::chrono::steady_clock::now();
    }
    return SecondsSince(this->heldSince) >= seconds;
}

//------------------------------------------------------------------------------
bool InputScriptPlayer::Holds(const Step& step)
{
    App* app = App::Instance();
    // Most conditions about the game's managers demand this as well, so they do not hold in the
    // main menu.
    const bool inGame = (app->GetCurrentState() == "Game");
    switch (step.condition)
    {
        case InputScript::StateIs:
            return app->GetCurrentState() == step.name.c_str();
        case InputScript::LevelIs:
            // The name alone is not enough: the player's entity must exist and the fade must be
            // over, or the steps that follow could click into a level not yet ready. A missing
            // manager means not yet, and the wait goes on.
            return inGame && Managers::SetupManager::HasInstance() &&
                   (Managers::SetupManager::Instance()->GetCurrentLevel() == step.name.c_str()) &&
                   Managers::VekPcManager::HasInstance() && Managers::VekPcManager::Instance()->GetPcEntity() &&
                   Managers::VekCameraManager::HasInstance() && !Managers::VekCameraManager::Instance()->IsFading();
        case InputScript::Idle:
        {
            bool idle = inGame && Managers::VekPcManager::HasInstance() && Managers::UserInteraction::HasInstance() &&
                        Managers::VekOffManager::HasInstance();
            // Stays null when one of the managers is missing, so the questions below are asked
            // only where there is someone to answer them.
            Game::Entity* tobin = idle ? Managers::VekPcManager::Instance()->GetPcEntity() : nullptr;
            if (tobin)
            {
                // The entity reports its running action through the message; an empty class means
                // that no action is playing.
                Ptr<Message::GetActionPlayerInfo> info = Message::GetActionPlayerInfo::Create();
                tobin->HandleMessage(info);
                // a click while the game takes none (a stifle after a walk, an exit leading out) is lost
                idle = info->GetActionClass().IsEmpty() && !Managers::VekOffManager::Instance()->IsOffTextShown() &&
                       (Managers::UserInteraction::Instance()->GetGameState() == Managers::UserInteraction::Normal) &&
                       !(Managers::VekCameraManager::HasInstance() && Managers::VekCameraManager::Instance()->IsFading()) &&
                       Managers::VekInputManager::HasInstance() && Managers::VekInputManager::Instance()->TakesClicks();
            }
            // The entity is tested once more here, because "idle" alone is still true when the
            // managers exist but the player's entity does not.
            return this->HeldFor(idle && tobin, IdleSeconds);
        }
        case InputScript::OnScreen:
        {
            // a view still turning may pass over the target and leave it again
            const Managers::VekCameraManager* camera =
                Managers::VekCameraManager::HasInstance() ? Managers::VekCameraManager::Instance() : nullptr;
            // Without a camera manager nothing moves the view, so it counts as still. A change
            // that is merely pending counts as movement too, since the view is about to turn.
            const bool still = !camera || !(camera->IsBlending() || camera->IsPathChangePending() ||
                                            camera->IsFocusChangePending() || camera->IsFading());
            std::vector<vector2> seen;
            std::string why;
            // Only whether points are found matters here; the points and the reason are thrown
            // away, and the click that follows computes its own. While the camera moves the target
            // is not looked for at all, and the quarter of a second starts over.
            return this->HeldFor(still && this->TargetPoints(step, seen, why), OnScreenSeconds);
        }
        case InputScript::GameStateIs:
            // The value is the number that ParseWait stored for the state's name.
            return inGame && Managers::UserInteraction::HasInstance() &&
                   (Managers::UserInteraction::Instance()->GetGameState() == atoi(step.value.c_str()));
        case InputScript::Remark:
            return inGame && Managers::VekOffManager::HasInstance() &&
                   Managers::VekOffManager::Instance()->IsOffTextShown();
        case InputScript::Shown:
            return FindShownElement(step.name) != nullptr;
        case InputScript::Hidden:
            // Also holds when there is no such element, when its window is closed and when there
            // is no user interface, so a misspelt name passes at once.
            return FindShownElement(step.name) == nullptr;
        case InputScript::Enabled:
        case InputScript::Disabled:
        {
            UI::Element* e = FindShownElement(step.name);
            // Both conditions need a visible element, so "disabled" is not simply the opposite of
            // "enabled": for an absent element neither holds.
            return e && (e->IsEnabled() == (step.condition == InputScript::Enabled));
        }
        case InputScript::Fading:
            return inGame && Managers::VekCameraManager::HasInstance() &&
                   Managers::VekCameraManager::Instance()->IsFading();
        case InputScript::Near:
        {
            Game::Entity* entity = FindEntity(step.name);
            // An entity that does not exist yet is no failure; the wait goes on until it appears
            // or the time is up.
            if (!entity || !entity->HasAttr(Attr::Transform))
            {
                return false;
            }
            const vector3 at = entity->GetMatrix44(Attr::Transform).translation();
            // The distance is taken in all three directions, height included: an entity at (10.3,
            // 0, 5.3) is about 0.42 from (10, 0, 5) and counts as near.
            return (at - vector3(step.x, step.y, step.z)).len() <= NearMetres;
        }
        case InputScript::TextShown:
            return FindShownText(step.name) != nullptr;
        case InputScript::InventoryOpen:
        case InputScript::InventoryShut:
            // Both conditions need the running game and its inventory manager, so "noinventory"
            // does not hold in the main menu either.
            return inGame && Managers::VekInventoryManager::HasInstance() &&
                   (Managers::VekInventoryManager::Instance()->IsInventoryOpen() ==
                    (step.condition == InputScript::InventoryOpen));
        case InputScript::Carried:
        case InputScript::NotCarried:
        {
            // what the player sees in the bar: the story keeps items it has used up (and some it
            // will give later) carried but hidden
            const bool carried = inGame && Managers::VekInventoryManager::HasInstance() &&
                                 Managers::VekInventoryManager::Instance()->GetVisibleItemNames().Find(
                                     zString(step.name.c_str())) != nullptr;
            // "notcarried" is the plain opposite, so it also holds outside the game, where nothing
            // counts as carried.
            return carried == (step.condition == InputScript::Carried);
        }
        case InputScript::Held:
        case InputScript::NotHeld:
        {
            // the combination in progress is the item at the cursor; the cursor's picture goes
            // with it, though it is not drawn over the journal, the quest log or a talk
            const Managers::VekCombineManager* combines =
                (inGame && Managers::VekCombineManager::HasInstance()) ? Managers::VekCombineManager::Instance() : nullptr;
            if (step.condition == InputScript::Held)
            {
                return combines && combines->IsCombineActive() && (combines->GetHeldItem() == step.name.c_str());
            }
            // Both the combination and the item cursor must be gone, so the next click is not
            // taken as using the item while one of them lingers. Where the managers do not exist
            // nothing can be held, and the condition holds.
            return !(combines && combines->IsCombineActive()) &&
                   !(Managers::MouseCursorManager::HasInstance() &&
                     Managers::MouseCursorManager::Instance()->IsItemCursorActive());
        }
        case InputScript::AttrIs:
        {
            Game::Entity* entity = FindEntity(step.name);
            const Attr::AttributeDefinitionBase* def =
                Attr::AttributeDefinitionBase::FindByName(zString(step.attribute.c_str()));
            // An unknown attribute name looks the same as an entity not there yet: the condition
            // stays false until the time-out.
            if (!entity || !def)
            {
                return false;
            }
            const Attr::AttrId id(def);
            const Attr::ValueType type = id.GetValueType();
            // Values of these two types are not compared as text. The entity must also have the
            // attribute before it is read.
            if ((type == Attr::VoidType) || (type == Attr::BlobType) || !entity->HasAttr(id))
            {
                return false;
            }
            // Compared as text and not as a number, so the script must spell the value as the
            // attribute writes it: "1" and "1.0" are different.
            return entity->GetAttr(id).AsString() == step.value.c_str();
        }
        case InputScript::CounterIs:
        {
            if (!Managers::CounterManager::HasInstance())
            {
                return false;
            }
            Managers::CounterManager* counters = Managers::CounterManager::Instance();
            const zString name(step.name.c_str());
            // A counter not yet set counts as 0, so waiting for 0 holds before the story first
            // touches the variable.
            const int value = counters->HasCounterVariable(name) ? counters->GetCounter(name) : 0;
            return value == atoi(step.value.c_str());
        }
        case InputScript::CursorIs:
        {
            if (!inGame || !Managers::MouseCursorManager::HasInstance())
            {
                return false;
            }
            const Managers::MouseCursorManager* cursor = Managers::MouseCursorManager::Instance();
            const UI::Label* label = cursor->GetItemCursorLabel();
            // An active item cursor is not enough, as its label may be hidden at times; what
            // counts is what the player sees.
            const bool itemDrawn = cursor->IsItemCursorActive() && label && label->IsVisible();
            const int kind = atoi(step.value.c_str());
            // The -1 stored for "Item" asks for a drawn item. For a kind such as 3 the cursor must
            // be of kind 3 with no item drawn at it.
            return (kind < 0) ? itemDrawn : (!itemDrawn && (cursor->GetCursor() == kind));
        }
        case InputScript::NoCondition:
            break;
    }
    return false;
}

//------------------------------------------------------------------------------
void InputScriptPlayer::Fail(const Step& step, const std::string& why)
{
    // Names the script, the line and the step as written, so the failing place can be found from
    // the log or from the error stream alone.
    LogPrintf("InputScript: %s:%d: step \"%s\" failed: %s\n", this->script.GetFileName().c_str(), step.line,
              step.text.c_str(), why.c_str());
    fprintf(stderr, "InputScript: %s:%d: step \"%s\" failed: %s\n", this->script.GetFileName().c_str(), step.line,
            step.text.c_str(), why.c_str());
    this->Finish(StepFailed);
}

//------------------------------------------------------------------------------
//  The quit a script's quit asks for: the current state leaves at its next
//  frame and the world is saved as when the player quits.
//------------------------------------------------------------------------------
void InputScriptPlayer::Finish(int code)
{
    // Set before the quit is asked for: from here on OnFrame plays no more steps but repeats the
    // request, and OnProgramEnd leaves the exit code as it is.
    this->finished = true;
    this->exitCode = code;
    RequestQuit();
}

void InputScriptPlayer::RequestQuit()
{
    // Without a server or its script server the request is dropped for now; OnFrame makes it again
    // in the next frame.
    if (Foundation::Server::HasInstance() && Foundation::Server::Instance()->GetScriptServer())
    {
        Foundation::Server::Instance()->GetScriptServer()->SetQuitRequested(true);
    }
}

//------------------------------------------------------------------------------
Game::Entity* InputScriptPlayer::FindEntity(const std::string& name)
{
    // Callers treat a null as an entity that is not there, so a missing manager needs no test of
    // its own in them.
    if (!Managers::EntityManager::HasInstance())
    {
        return nullptr;
    }
    return Managers::EntityManager::Instance()->FindLiveEntityByName(zString(name.c_str()));
}

//------------------------------------------------------------------------------
//  The window system's events, in the window's pixels: the program's window
//  takes them in at its next pump, as it takes a player's.
//------------------------------------------------------------------------------
void InputScriptPlayer::PostMouseMove(const vector2& at)
{
    // Turns the fractions of the screen into pixels of the display mode: 0.5 of a width of 1280 is
    // pixel 640. The conversion drops any fraction of a pixel.
    const zDisplayMode2& mode = zGfxServer2::Instance()->GetDisplayMode();
    if (!platform::PostMouseMove(int(at.x * mode.GetWidth()), int(at.y * mode.GetHeight())))
    {
        LogPrintf("InputScript: the mouse move was not posted\n");
    }
}

void InputScriptPlayer::PostMouseButton(const vector2& at, bool right, bool down)
{
    const zDisplayMode2& mode = zGfxServer2::Instance()->GetDisplayMode();
    // The window system's buttons are numbered here as 0 for left and 1 for right. An event that
    // was not posted is only logged; the step goes on.
    if (!platform::PostMouseButton(int(at.x * mode.GetWidth()), int(at.y * mode.GetHeight()), right ? 1 : 0, down))
    {
        LogPrintf("InputScript: the mouse button was not posted\n");
    }
}

void InputScriptPlayer::PostKey(int key)
{
    // The press comes first and then the release. If the press is not posted, the release is not
    // tried, so no lone release reaches the window.
    if (!platform::PostKey(key, true) || !platform::PostKey(key, false))
    {
        LogPrintf("InputScript: the key was not posted\n");
    }
}
}
