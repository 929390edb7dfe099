/*
 * Shows one item of the game as a model the player can turn and zoom, rendered offscreen into a
 * texture that a label of the window displays. SetExamineObject must come before Open and may come
 * again while the window is open, to swap the item. From then on OnPictureFrame feeds the mouse to
 * the viewer and renders anew, while OnFrame carries out a close that a click has asked for. The
 * open flag is kept apart from the base window's state, so opening, closing and the item's scripts
 * also work without graphics.
 */
#include "ui/examineobjectinterface.h"

#include "actions/script/runactionscript.h"
#include "application/vekapp.h"
#include "attr/frameworkattributes.h"
#include "conditions/entity/isexplored.h"
#include "game/entityattrs.h"
#include "graphics/cell.h"
#include "gfx2/zcamera2.h"
#include "gfx2/ztexture2.h"
#include "graphics/cameraentity.h"
#include "graphics/level.h"
#include "graphics/server.h"
#include "input/zinputserver.h"
#include "kernel/zassert.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/story/vekoffmanager.h"
#include "message/settransform.h"
#include "properties/interaction/vekitemexamineproperty.h"
#include "ui/interfaceaudio.h"
#include "ui/server.h"

FOUNDATION_IMPLEMENT_CLASS(UI::ExamineObjectInterface, "UI::ExamineObjectInterface", UI::Window);

namespace Attr
{
// the item's model in the examine window, by graphics setting
const StringAttributeDefinition Inventory_Graphics_Low("Inventory_Graphics_Low", ReadOnly, zString());
const StringAttributeDefinition Inventory_Graphics_High("Inventory_Graphics_High", ReadOnly, zString());
// run when the examine window closes
const StringAttributeDefinition On3dClosingScript("On3dClosingScript", ReadOnly, zString());
}

namespace UI
{
namespace
{
// the off-text kind of a look-at remark
const int LookAtKind = 3;
// where the picture's light comes from in the view's frame (x right, y up, z back toward the
// viewer): over the viewer's left shoulder
const vector3 LightFromTheViewer(-0.5f, 0.7f, 1.0f);

// Each HasInstance is asked before its Instance, which must not be called without one. The level
// is needed because the model is attached to it. When any of these is missing, the window opens
// without a picture.
bool GraphicsAvailable()
{
    return Server::HasInstance() && Graphics::Server::HasInstance() && Graphics::Server::Instance()->IsOpen() &&
           Graphics::Server::Instance()->GetLevel();
}
}

ExamineObjectInterface* ExamineObjectInterface::Singleton = 0;

//------------------------------------------------------------------------------
ExamineObjectInterface::ExamineObjectInterface() :
    open(false),
    viewer(this),
    mouseOffObject(false),
    closePending(false)
{
    // Another window can be made only after the former one was destroyed or gave up its place
    // through ClearSingleton.
    z_assert(0 == Singleton);
    Singleton = this;
    this->SetResourceName("gui/examineobject");
}

//------------------------------------------------------------------------------
ExamineObjectInterface::~ExamineObjectInterface()
{
    // If the window is destroyed while open, this still takes the model out of the level and
    // resets the game state; on a closed window it does nothing.
    this->Close();
    // After ClearSingleton the pointer may be null or belong to a newer window, so only this
    // window's own entry is cleared.
    if (Singleton == this)
    {
        Singleton = 0;
    }
}

//------------------------------------------------------------------------------
ExamineObjectInterface* ExamineObjectInterface::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool ExamineObjectInterface::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::ClearSingleton()
{
    if (Singleton == this)
    {
        Singleton = 0;
    }
}

//------------------------------------------------------------------------------
bool ExamineObjectInterface::IsDrawn() const
{
    // Not the same as IsOpen: a window opened without graphics is open but not drawn.
    return Window::IsOpen() && this->renderer.isvalid();
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::Open()
{
    z_assert(!this->IsOpen());
    z_assert(this->examinedEntity.isvalid());
    if (Managers::UserInteraction::HasInstance())
    {
        Managers::UserInteraction::Instance()->SetGameState(Managers::UserInteraction::ExamineItem, false);
    }
    this->open = true;
    this->closePending = false;
    if (GraphicsAvailable())
    {
        // The order matters. SetupView makes the renderer that takes the light and whose target
        // ShowItem gives to the label. Window::Open precedes ShowItem, which stops the program if
        // the canvas has no such label. ShowItem sets the centre the view turns about, so
        // ComputeView and Render follow it.
        this->SetupView();
        this->SetupLight();
        this->renderer->AddLightEntity(this->light);
        Window::Open();
        this->ShowItem();
        this->ComputeView();
        this->Render();
    }
    else
    {
        this->SetupView();
    }
    // Started last, so that the item's opening script finds the window open and the picture drawn.
    this->StartItem();
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::SetExamineObject(Game::Entity* entity)
{
    z_assert(entity);
    // the model of the item shown so far goes, with its renderer and light
    this->ReleasePicture();
    this->examinedEntity = entity;
    // A closing script counts for one item only: one set before this call is dropped, so it has to
    // be set after it.
    this->closeActionScript = zString();
    // A window already on screen gets its new picture at once. Before Open only the renderer and
    // the viewer are prepared, and Open goes through the setup again.
    if (this->IsOpen() && GraphicsAvailable() && Window::IsOpen())
    {
        this->SetupView();
        this->SetupLight();
        this->renderer->AddLightEntity(this->light);
        this->ShowItem();
        this->ComputeView();
        this->Render();
    }
    else
    {
        this->SetupView();
    }
    if (this->IsOpen())
    {
        if (Managers::VekAudioManager::HasInstance())
        {
            // Needed only for a swap in the open window: words being spoken for the former item
            // would otherwise run on over the new one.
            Managers::VekAudioManager::Instance()->StopSpeech();
        }
        this->StartItem();
    }
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::StartItem()
{
    Game::Entity* item = this->examinedEntity.get_unsafe();
    // an item without an "Id" has no remark to start
    const zString id = EntityAttrs::StringOf(item, Attr::Id);
    if (Managers::VekOffManager::HasInstance() && id.IsValid())
    {
        Managers::VekOffManager* off = Managers::VekOffManager::Instance();
        off->StartOffText(id, LookAtKind);
        // Whether StartOffText raised this flag or it was already set, it is down before the
        // opening script runs.
        if (off->IsLookAtTextShowing())
        {
            off->SetLookAtTextShowing(false);
        }
    }
    RunScript(EntityAttrs::StringOf(item, Attr::On3dOpeningScript));
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::RunScript(const zString& script)
{
    // Having no script is an ordinary case: the callers pass on an attribute's text without
    // checking it.
    if (script.IsEmpty())
    {
        return;
    }
    Ptr<Actions::RunActionScript> run = Actions::RunActionScript::Create();
    run->SetScript(script);
    run->Execute();
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::SetupView()
{
    if (GraphicsAvailable())
    {
        this->renderer = CreatePictureRenderer();
    }
    // The viewer is set up with or without a renderer. The item is used unchecked below, so it
    // must have been set before.
    this->viewer.Initialize();
    const Game::Entity* item = this->examinedEntity.get_unsafe();
    // A missing Explored counts as false and a missing start angle as no turn. Only x and y of the
    // start angle are used; a z in the data has no effect.
    const bool explored = item->HasAttr(Attr::Explored) && item->GetBool(Attr::Explored);
    const vector3 start = item->HasAttr(Attr::StartRotationAngle) ? item->GetVector3(Attr::StartRotationAngle)
                                                                   : vector3(0.0f, 0.0f, 0.0f);
    this->viewer.Setup(EntityAttrs::FloatOf(item, Attr::StartZoom), EntityAttrs::FloatOf(item, Attr::ExamineMinZoom),
                       EntityAttrs::FloatOf(item, Attr::ExamineMaxZoom), explored,
                       EntityAttrs::FloatOf(item, Attr::ExplorationAngle), start.x, start.y);
}

//------------------------------------------------------------------------------
Ptr<Graphics::OffscreenEntityRenderer> ExamineObjectInterface::CreatePictureRenderer()
{
    Ptr<Graphics::OffscreenEntityRenderer> r = Graphics::OffscreenEntityRenderer::Create();
    r->SetRenderPathSection("offscreen");
    r->SetWidth(PictureSize);
    r->SetHeight(PictureSize);
    r->SetFormat(zTexture2::A8R8G8B8);
    r->Open();
    // The angle of view is 45 degrees, the aspect ratio 1, the near plane 0.01 and the far plane
    // 70. The ratio fits the square target; changing only its width or height would distort the
    // model. Whatever lies nearer to the eye than 0.01 or farther than 70 is cut off.
    r->GetCamera()->SetCamera(zCamera2(45.0f, 1.0f, 0.01f, 70.0f));
    return r;
}

//------------------------------------------------------------------------------
Ptr<Graphics::LightEntity> ExamineObjectInterface::CreatePictureLight()
{
    // Only the colours are settled here. The direction is set for each picture by RenderPicture,
    // because it depends on the view.
    Ptr<Graphics::LightEntity> l = Graphics::LightEntity::Create();
    zLight description;
    description.SetType(zLight::Directional);
    // as bright as the daylight outside, warm white: the things' own colours, not a dim tint
    // that left them darker than the picture's ground
    description.SetDiffuse(vector4(1.0f, 0.97f, 0.92f, 1.0f));
    description.SetSpecular(vector4(0.3f, 0.3f, 0.3f, 1.0f));
    // Keeps the sides turned away from the light from going fully black.
    description.SetAmbient(vector4(0.2f, 0.2f, 0.2f, 1.0f));
    description.SetCastShadows(false);
    l->SetLight(description);
    if (l->IsActive())
    {
        l->UpdateLightNode();
    }
    return l;
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::SetupLight()
{
    this->light = CreatePictureLight();
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::RenderPicture(Graphics::OffscreenEntityRenderer* renderer, Graphics::Entity* model,
                                           Graphics::LightEntity* light, const matrix44& view)
{
    // The model is in the renderer for one picture only and is taken out again after Render, so
    // the next call can add it afresh, or add another model without this one staying in the
    // picture.
    renderer->AddGraphicsEntity(model, true);
    renderer->GetCamera()->SetTransform(view);
    // A directional light shines along the z axis of its transform, and the view's z axis points
    // from the thing back to the eye: lit along the view, the thing would be lit from behind and
    // show the viewer a dark silhouette. The light comes from over the viewer's left shoulder
    // instead (above, left of and behind the eye, in the view's frame), so the side the viewer
    // sees is lit, its upper left more than its lower right, however the thing is turned.
    matrix44 lightMatrix;
    lightMatrix.lookat(LightFromTheViewer, vector3(0.0f, 1.0f, 0.0f));
    // The direction was given in the eye's frame; the product carries it into the world, as view
    // is also the camera's transform. Without this step the light would stay fixed while the eye
    // moves round the thing, and the visible side would darken at some angles.
    lightMatrix *= view;
    light->SetTransform(lightMatrix);
    renderer->Render();
    renderer->RemoveAllGraphicsEntities(true);
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::ShowItem()
{
    Element* e = this->canvas.isvalid() ? this->canvas->FindChildElement("Placeholder") : 0;
    if (!e || !e->IsA(Label::RTTI))
    {
        // This label is required, since the picture has no other place to appear; the elements for
        // the writing are optional.
        FatalError("GUI Label 'Placeholder' expected! (%s)\n", this->resName.Get());
    }
    this->examinedObjectLabel = static_cast<Label*>(e);
    // The label finds the picture by the name of the render target. Each item gets a new renderer,
    // so the texture has to be set again each time.
    this->examinedObjectLabel->SetTexture(this->renderer->GetRenderTargetName());
    this->examinedObjectLabel->OnRender();

    Game::Entity* item = this->examinedEntity.get_unsafe();
    // Any setting other than "Low" selects the high model, and so does the absence of an
    // application object.
    const bool low = Application::VekApp::HasInstance() &&
                     (Application::VekApp::Instance()->GetGraphicsSetting() == "Low");
    // a thing the data gives no examine model shows an empty picture rather than stopping the game
    const zString model =
        EntityAttrs::StringOf(item, low ? Attr::Inventory_Graphics_Low : Attr::Inventory_Graphics_High);
    // In this case graphicsEntity stays null, as ReleasePicture left it, and Render returns
    // without drawing.
    if (model.IsEmpty())
    {
        LogPrintf("UI::ExamineObjectInterface: '%s' has no examine model (\"%s\"); the picture stays empty\n",
                  EntityAttrs::StringOf(item, Attr::Id).Get(),
                  low ? "Inventory_Graphics_Low" : "Inventory_Graphics_High");
    }
    else
    {
        this->graphicsEntity = Graphics::Entity::Create();
        this->graphicsEntity->SetResourceName(model);
        Graphics::Server::Instance()->GetLevel()->AttachEntity(this->graphicsEntity);
        // the view turns about the model's middle, which lies in the middle of the picture: the
        // items' models stand on their origin
        this->viewer.SetCenter(this->graphicsEntity->GetLocalBox().center());
    }

    // the item's place becomes the origin, where the model is drawn
    Ptr<Message::SetTransform> identity = Message::SetTransform::Create();
    identity->SetMatrix(matrix44());
    item->HandleMessage(identity);
    this->ShowWriting();
}

//------------------------------------------------------------------------------
//  The words are data the world defines ("LetterText" is none of the
//  program's own attributes): whatever the world stores them as, text or
//  blob, they are read as the UTF-8 text they are.
//------------------------------------------------------------------------------
zString ExamineObjectInterface::WritingOf(Game::Entity* item)
{
    const zString name("LetterText");
    // The name is checked before an AttrId is made from it: a world that does not define the
    // attribute simply gives an empty text.
    if (!item || !Attr::AttrId::IsValidName(name))
    {
        return zString();
    }
    const Attr::AttrId id(name);
    if (!item->HasAttr(id))
    {
        return zString();
    }
    zString words;
    // An attribute of a type other than string or blob leaves the words empty.
    if (Attr::StringType == id.GetValueType())
    {
        words = item->GetString(id);
    }
    else if (Attr::BlobType == id.GetValueType())
    {
        const zBlob& blob = item->GetBlob(id);
        if (blob.Size() > 0)
        {
            // A blob need not end in a zero byte, so its size is given as the length.
            words.Set(static_cast<const char*>(blob.Get()), blob.Size());
        }
    }
    // Converts in place what either branch has read. In the Western code page, for example, an e
    // with an acute accent comes in as the two bytes C3 A9 and leaves as the single byte E9.
    words.Utf8ToAnsi();
    return words;
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::ShowWriting()
{
    Element* e = this->canvas.isvalid() ? this->canvas->FindChildElement("ItemText") : 0;
    // A layout without this element, or with one of another type, is accepted: the writing is then
    // not shown.
    this->writingLabel = (e && e->IsA(TextLabel::RTTI)) ? static_cast<TextLabel*>(e) : nullptr;
    if (!this->writingLabel.isvalid())
    {
        return;
    }
    const zString words = WritingOf(this->examinedEntity.get_unsafe());
    this->writingLabel->SetText(words);
    // Set for every item, in both directions: when a letter is followed by a thing without
    // writing, the label and its ground must disappear again.
    this->writingLabel->SetVisible(!words.IsEmpty());
    if (Element* ground = this->canvas->FindChildElement("ItemTextGround"))
    {
        ground->SetVisible(!words.IsEmpty());
    }
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::ReleasePicture()
{
    // Each part is checked by itself, so a second call, or one for a picture never made, does
    // nothing. The renderer lets go of the model and the light before it is closed.
    if (this->renderer.isvalid())
    {
        this->renderer->RemoveAllGraphicsEntities(true);
        this->renderer->RemoveAllLightEntities();
        this->renderer->Close();
        this->renderer = nullptr;
    }
    if (this->graphicsEntity.isvalid())
    {
        // The graphics server may already be gone when the window is taken down; then only the
        // reference is dropped. A model without a cell is not removed from the level either.
        Graphics::Level* level = Graphics::Server::HasInstance() ? Graphics::Server::Instance()->GetLevel() : 0;
        // the renderer borrowed it from the level; now it leaves the level too
        if (level && this->graphicsEntity->GetCell())
        {
            level->RemoveEntity(this->graphicsEntity);
        }
        this->graphicsEntity = nullptr;
    }
    this->light = nullptr;
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::ComputeView()
{
    const zInputServer* input = zInputServer::InstanceOrNull();
    bool turn = false;
    bool zoomDrag = false;
    bool reset = false;
    float dx = 0.0f;
    float dy = 0.0f;
    // Without an input server the values stay false and zero, and the viewer is still updated, so
    // that Open gets its first view.
    if (input)
    {
        reset = input->GetButton("vwrReset");
        turn = input->GetButton("lmbPressed");
        zoomDrag = input->GetButton("rmbPressed");
        // Opposite sliders become one signed value, with right and down positive: 0.3 to the right
        // and 0.1 to the left give a dx of 0.2.
        dx = input->GetSlider("vwrRight") - input->GetSlider("vwrLeft");
        dy = input->GetSlider("vwrDown") - input->GetSlider("vwrUp");
    }
    // Applies at a width of exactly 800, where a dx of 0.2 becomes 0.4; at other widths the
    // movement stays as read.
    if (Application::VekApp::HasInstance() && (Application::VekApp::Instance()->GetScreenWidth() == 800))
    {
        dx *= 2.0f;
        dy *= 2.0f;
    }
    this->viewer.SetInput(turn, zoomDrag, reset, dx, dy);
    // The viewer decides when the item counts as explored and reports it through this result.
    if (this->viewer.Update())
    {
        this->Explore();
    }
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::Explore()
{
    Game::Entity* item = this->examinedEntity.get_unsafe();
    if (!item)
    {
        return;
    }
    // Kept on the item rather than in the window: SetupView reads it when the item is shown again
    // and passes it to the viewer.
    item->SetBool(Attr::Explored, true);
    // The remark changes only for an item that has both texts; the script below runs whether or
    // not it does.
    if (item->HasAttr(Attr::LookAtText) && item->HasAttr(Attr::ExaminedLookAtText) &&
        Managers::VekOffManager::HasInstance())
    {
        Managers::VekOffManager::Instance()->ShowExaminedText(item);
    }
    RunScript(EntityAttrs::StringOf(item, Attr::OnExploredScript));
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::Render()
{
    // Without graphics there is no renderer, and an item without an examine model has no entity;
    // neither case is an error.
    if (!this->renderer.isvalid() || !this->graphicsEntity.isvalid())
    {
        return;
    }
    RenderPicture(this->renderer, this->graphicsEntity, this->light, this->viewer.GetViewMatrix());
}

//------------------------------------------------------------------------------
//  The close asked for by a click comes first, in the frame after it: the
//  click's own handling never takes the window down under it.
//------------------------------------------------------------------------------
void ExamineObjectInterface::OnFrame()
{
    if (this->closePending)
    {
        this->closePending = false;
        this->Close();
        return;
    }
    // Without graphics the base window was never opened, so only the pending close above concerns
    // it.
    if (Window::IsOpen())
    {
        Window::OnFrame();
    }
}

//------------------------------------------------------------------------------
//  Run in the inventory manager's frame, after the user-interaction manager
//  has chosen its cursor for the frame: off the picture the turn cursor is
//  the window's.
//------------------------------------------------------------------------------
void ExamineObjectInterface::OnPictureFrame()
{
    // ShowItem sets the label and Close drops it, so a valid label means the window was built with
    // a GUI server, which is used unchecked below. Once a close is pending, the picture and the
    // cursor are left alone.
    if (!this->IsOpen() || this->closePending || !this->examinedObjectLabel.isvalid())
    {
        return;
    }
    const vector2 mouse = Server::Instance()->GetMousePos();
    Managers::MouseCursorManager* cursors =
        Managers::MouseCursorManager::HasInstance() ? Managers::MouseCursorManager::Instance() : 0;
    if (this->examinedObjectLabel->Inside(mouse))
    {
        // HandleInput reads this flag, so a click is judged by where the mouse was in the latest
        // picture frame, not by a position in the event.
        this->mouseOffObject = false;
        if (cursors)
        {
            cursors->SetCursor(Managers::MouseCursorManager::Standard);
        }
        // The view is updated only while the mouse is over the picture; off it the label keeps the
        // last one rendered.
        this->ComputeView();
        this->Render();
    }
    else
    {
        this->mouseOffObject = true;
        if (cursors)
        {
            cursors->SetCursor(Managers::MouseCursorManager::Turn);
        }
    }
}

//------------------------------------------------------------------------------
bool ExamineObjectInterface::HandleInput(const Input2::InputEvent& inputEvent)
{
    // The flag starts false, so a click that arrives before the first picture frame cannot close
    // the window. All other input goes to the base window.
    if ((inputEvent.GetType() == Input2::InputEvent::MouseButtonDown) &&
        (inputEvent.GetButton() == Input2::InputEvent::LeftButton) && this->mouseOffObject && this->IsOpen())
    {
        this->CloseByClick();
        return true;
    }
    return Window::HandleInput(inputEvent);
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::CloseByClick()
{
    if (Managers::VekAudioManager::HasInstance())
    {
        Managers::VekAudioManager::Instance()->PlaySound(InterfaceAudio::Category, "Back Button", 0.0f, 0);
    }
    // A script given to the window takes the place of the item's own closing script; a click runs
    // one of them, not both. Close itself starts neither, so closing the window directly skips
    // them.
    if (this->closeActionScript.IsValid())
    {
        // Copied and cleared first, so that it runs once and its text outlasts any change the
        // script causes to the member.
        const zString script = this->closeActionScript;
        this->closeActionScript = zString();
        RunScript(script);
    }
    else if (this->examinedEntity.isvalid())
    {
        RunScript(EntityAttrs::StringOf(this->examinedEntity, Attr::On3dClosingScript));
    }
    // Set after the script, which therefore starts while the window and its item are still there.
    this->closePending = true;
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::Close()
{
    if (!this->open)
    {
        return;
    }
    // Cleared before anything is taken down, so a call that comes back to Close during the steps
    // below returns at once.
    this->open = false;
    this->closePending = false;
    // The references to elements of the canvas are dropped before the base window closes.
    this->examinedObjectLabel = nullptr;
    this->writingLabel = nullptr;
    this->ReleasePicture();
    if (Window::IsOpen())
    {
        Window::Close();
    }
    this->examinedEntity = nullptr;
    this->closeActionScript = zString();
    this->mouseOffObject = false;
    if (Managers::UserInteraction::HasInstance())
    {
        // The counterpart of SetGameState in Open, done last, when the item and the picture have
        // already been let go.
        Managers::UserInteraction::Instance()->ResetGameState(Managers::UserInteraction::Normal,
                                                             Managers::UserInteraction::ExamineItem);
    }
}

//------------------------------------------------------------------------------
bool ExamineObjectInterface::IsOpen() const
{
    return this->open;
}
}
