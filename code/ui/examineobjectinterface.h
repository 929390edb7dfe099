#pragma once
//------------------------------------------------------------------------------
//  UI::ExamineObjectInterface: the examine window, in which a carried item
//  is looked at close up.
//
//  The item's model ("Inventory_Graphics_Low" in the graphics setting
//  "Low", else "Inventory_Graphics_High") is drawn by an offscreen renderer
//  (512 x 512, render path section "offscreen") lit by a light of its own,
//  into the texture of the window's label "Placeholder". While the mouse is
//  over the picture, the input mappings "lmbPressed" (turn), "rmbPressed"
//  (zoom), "vwrReset" and the sliders "vwrRight", "vwrLeft", "vwrDown",
//  "vwrUp" move the view (UI::ExamineViewer) and the model is drawn again;
//  off the picture the cursor shows kind 7 and a left click closes the
//  window in its next frame (playing "Back Button" and running the close
//  script: the window's own, else the item's "On3dClosingScript").
//
//  Turning the item far enough about both axes explores it: "Explored" is
//  set, the examined look-at text replaces the look-at text, and
//  "OnExploredScript" runs; an explored item is never explored again.
//  Opening runs "On3dOpeningScript" and starts the item's remark (off-text
//  kind 3); showing a second item in the open window stops the speech of
//  the first.
//
//  A thing with words written on it (a letter: its "LetterText", a text or
//  the bytes of a blob, UTF-8) shows them beside its picture, in the window's
//  word-broken text "ItemText" when the resource has one, over its ground
//  "ItemTextGround" when there is one; for a thing without words both are
//  hidden.
//
//  The model is a graphics entity of its own, attached to the current
//  graphics level while shown; it leaves the level and the renderer and the
//  light are closed when another item replaces it or the window closes. The
//  item entity is sent the identity transform when it is shown (the game's
//  items are examined from the inventory, where their place is none).
//
//  Without a UI server and an open graphics server (a game run headless)
//  the window keeps its state only. A singleton, made by the inventory
//  manager when it starts (not creatable by name). The manager clears the
//  registration when it is deactivated, so that the next game's manager can
//  make its own window while this one is still held elsewhere. Main thread
//  only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "graphics/entity.h"
#include "graphics/lightentity.h"
#include "graphics/offscreenentityrenderer.h"
#include "ui/examineviewer.h"
#include "ui/label.h"
#include "ui/textlabel.h"
#include "ui/window.h"
#include "util/zstring.h"

namespace UI
{
class ExamineObjectInterface : public Window
{
    FOUNDATION_DECLARE_CLASS(ExamineObjectInterface);

public:
    // fatal when one exists already
    ExamineObjectInterface();
    // closes an open window; clears the registration when it is still this window's
    ~ExamineObjectInterface() override;
    // fatal when none exists
    static ExamineObjectInterface* Instance();
    static bool HasInstance();
    // the registration goes; the window itself lives on while held
    void ClearSingleton();

    // the object must be set; fatal when open already
    void Open() override;
    // the object, the model, the renderer and the close script are dropped; the game state
    // ExamineItem is left for Normal
    void Close() override;
    // a close asked for by a click runs here; else the elements' frame
    void OnFrame() override;
    // per frame while open, after the cursor's choice: the cursor over or off the picture, and
    // over it the view and the drawing
    void OnPictureFrame();
    // a left click off the picture closes the window (CloseByClick)
    bool HandleInput(const Input2::InputEvent& inputEvent) override;
    //--- the window's own slot, after the window's ----------------------------------------
    // the window, not the UI window below it, answers: it keeps its state when not drawn
    virtual bool IsOpen() const;

    // another item in the open window; its close script is dropped and the speech stopped
    void SetExamineObject(Game::Entity* entity);
    // "Back Button", the close script, and the window closes in its next frame
    void CloseByClick();
    // the item shown; held counted
    void SetObject(Game::Entity* entity);
    Game::Entity* GetObject() const;
    // run when the window closes instead of the item's own closing script
    void SetCloseActionScript(const zString& script);
    const zString& GetCloseActionScript() const;

    //--- the picture ------------------------------------------------------------------------
    // the input of this frame from the engine's mappings into the viewer, the view, and the
    // item explored when it was turned far enough
    void ComputeView();
    // the model through the viewer's matrix into the label's texture
    void Render();
    ExamineViewer& GetViewer();
    // null while not drawn
    Graphics::OffscreenEntityRenderer* GetRenderer() const;
    Graphics::Entity* GetGraphicsEntity() const;
    Graphics::LightEntity* GetLight() const;
    Label* GetPicture() const;
    // the words written on the item, empty without any
    static zString WritingOf(Game::Entity* item);
    bool IsMouseOffObject() const;
    bool IsClosePending() const;
    // a window of the element tree and a renderer are open
    bool IsDrawn() const;

    // the picture's size in pixels
    static const int PictureSize = 512;
    // an open renderer of the picture: section "offscreen", 512 x 512, A8R8G8B8, a camera of 45
    // degrees, aspect 1, near 0.01, far 70
    static Ptr<Graphics::OffscreenEntityRenderer> CreatePictureRenderer();
    // the picture's light: directional, warm white, no shadows
    static Ptr<Graphics::LightEntity> CreatePictureLight();
    // one drawing of the model through the view, lit from over the viewer's shoulder; the light
    // must be the renderer's
    static void RenderPicture(Graphics::OffscreenEntityRenderer* renderer, Graphics::Entity* model,
                              Graphics::LightEntity* light, const matrix44& view);

private:
    static ExamineObjectInterface* Singleton;

    // renderer and camera; the viewer from the item's attributes
    void SetupView();
    void SetupLight();
    // the picture label, the model in the level, the item's identity transform, its words
    void ShowItem();
    // the item's words in "ItemText", which is hidden with its ground for an item without any
    void ShowWriting();
    // the model leaves the renderer and the level, the renderer closes, the light goes
    void ReleasePicture();
    // off-text kind 3 of the item, and its opening script
    void StartItem();
    // runs the action script of the name when it is not empty
    static void RunScript(const zString& script);
    void Explore();

    bool open;   // the window's state, drawn or not
    Ptr<Game::Entity> examinedEntity;
    Ptr<Graphics::Entity> graphicsEntity;
    zString closeActionScript;
    Ptr<Graphics::OffscreenEntityRenderer> renderer;
    Ptr<Graphics::LightEntity> light;
    ExamineViewer viewer;
    Ptr<Label> examinedObjectLabel;
    Ptr<TextLabel> writingLabel;
    bool mouseOffObject;
    bool closePending;
};

//------------------------------------------------------------------------------
inline void ExamineObjectInterface::SetObject(Game::Entity* entity)
{
    this->examinedEntity = entity;
}

inline Game::Entity* ExamineObjectInterface::GetObject() const
{
    return this->examinedEntity.get_unsafe();
}

inline void ExamineObjectInterface::SetCloseActionScript(const zString& script)
{
    this->closeActionScript = script;
}

inline const zString& ExamineObjectInterface::GetCloseActionScript() const
{
    return this->closeActionScript;
}

inline ExamineViewer& ExamineObjectInterface::GetViewer()
{
    return this->viewer;
}

inline Graphics::OffscreenEntityRenderer* ExamineObjectInterface::GetRenderer() const
{
    return this->renderer.get_unsafe();
}

inline Graphics::Entity* ExamineObjectInterface::GetGraphicsEntity() const
{
    return this->graphicsEntity.get_unsafe();
}

inline Graphics::LightEntity* ExamineObjectInterface::GetLight() const
{
    return this->light.get_unsafe();
}

inline Label* ExamineObjectInterface::GetPicture() const
{
    return this->examinedObjectLabel.get_unsafe();
}

inline bool ExamineObjectInterface::IsMouseOffObject() const
{
    return this->mouseOffObject;
}

inline bool ExamineObjectInterface::IsClosePending() const
{
    return this->closePending;
}
}
