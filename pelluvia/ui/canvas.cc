/*
 * Ties a window's node tree to the element tree and hands it to the scene server for drawing.
 * OnCreate finds the nodes and builds the elements; OnRender updates them first and then, inside
 * an open scene, attaches the render context, which is created at the first such draw. The flag
 * renderContextCreated pairs creation and destruction of that context, so either may be called
 * repeatedly.
 */
#include "ui/canvas.h"

#include "file/zfileserver2.h"
#include "graphics/serverlink.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "scene/zsceneserver.h"
#include "ui/server.h"
#include "ui/window.h"
#include "variable/zvariableserver.h"

FOUNDATION_IMPLEMENT_CLASS(UI::Canvas, "UI::Canvas", UI::Element);

namespace UI
{
//------------------------------------------------------------------------------
Canvas::Canvas() :
    renderContextCreated(false),
    timeVarHandle(zVariable::InvalidHandle),
    timeOrigin(0.0)
{
}

//------------------------------------------------------------------------------
Canvas::~Canvas()
{
    this->DestroyRenderContext();
}

//------------------------------------------------------------------------------
void Canvas::OnCreate(Element* parentElement)
{
    z_assert(0 == parentElement);
    z_assert(this->resourceName.IsValid());
    zString path("gfxlib:");
    path.Append(this->resourceName);
    path.Append(".z2");
    // Returning before Element::OnCreate leaves the canvas invalid, and OnRender then does
    // nothing. A resource name "main" is looked up as "gfxlib:main.z2".
    if (!zFileServer2::Instance()->FileExists(path.Get()))
    {
        LogPrintf("UI::Canvas::OnCreate(): graphics resource doesn't exist '%s'!\n", path.Get());
        return;
    }
    zRoot* root = this->window.isvalid() ? this->window->GetResourceNode() : 0;
    if (0 == root || !root->IsA("zscenenode"))
    {
        // the window logged why its tree did not load
        return;
    }
    this->refRootNode.set(static_cast<zSceneNode*>(root));
    zTransformNode* canvasNode = this->FindGuiNode(root, "Canvas");
    // Unlike a missing file, a loaded tree without a Canvas node is fatal.
    z_assert(canvasNode);
    this->gfxNode.set(canvasNode);
    Element::OnCreate(0);
}

//------------------------------------------------------------------------------
void Canvas::OnDestroy()
{
    this->GiveUpFocusWithin();
    // Has to come before the root reference is cleared: DestroyRenderContext needs the root to
    // tell it that the context is going.
    this->DestroyRenderContext();
    this->refRootNode.set(0);
    Element::OnDestroy();
}

//------------------------------------------------------------------------------
void Canvas::CreateRenderContext()
{
    if (this->renderContextCreated || !this->refRootNode.isvalid())
    {
        return;
    }
    this->timeVarHandle = zVariableServer::Instance()->GetVariableHandleByName("time");
    // OnRender writes this variable at each draw and asserts that it is there, so it must be added
    // before the context is used.
    this->renderContext.GetVariableContext().AddVariable(zVariable(this->timeVarHandle, 0.0f));
    // the UI lies in front of everything: nothing may find it hidden
    this->renderContext.SetFlags(this->renderContext.GetFlags() & ~uint32_t(zRenderContext::DoOcclusionQuery));
    this->renderContext.SetRootNode(this->refRootNode.get());
    this->refRootNode->RenderContextCreated(&this->renderContext);
    this->renderContextCreated = true;
}

//------------------------------------------------------------------------------
void Canvas::DestroyRenderContext()
{
    if (!this->renderContextCreated)
    {
        return;
    }
    // When the tree has gone first there is no node to notify, and only the flag is reset.
    if (this->refRootNode.isvalid())
    {
        this->refRootNode->RenderContextDestroyed(&this->renderContext);
    }
    this->renderContextCreated = false;
}

//------------------------------------------------------------------------------
//  Outside a scene (the loading screen, tools, tests) the elements still
//  update their nodes; only the drawing waits for a scene.
//------------------------------------------------------------------------------
void Canvas::OnRender()
{
    if (!this->isValid || !this->IsVisible())
    {
        return;
    }
    Element::OnRender();
    // an event posted while the elements rendered may have closed the window
    if (!this->isValid)
    {
        return;
    }
    zSceneServer* sceneServer = zSceneServer::InstanceIfAny();
    if (!sceneServer || !sceneServer->IsInBeginScene())
    {
        return;
    }
    this->CreateRenderContext();
    zVariable* var = this->renderContext.GetVariableContext().GetVariable(this->timeVarHandle);
    z_assert(var);
    // The difference is taken in double and only then narrowed, which keeps fine steps when the
    // origin is close to the present: time 5000.25 with origin 5000.0 gives 0.25.
    var->SetFloat(float(Server::Instance()->GetTime() - this->timeOrigin));
    this->renderContext.SetFrameId(Graphics::ServerLink::GetFrameId());
    sceneServer->Attach(&this->renderContext);
}

//------------------------------------------------------------------------------
void Canvas::CopyValuesTo(Element* target)
{
    Element::CopyValuesTo(target);
    z_assert(target->IsA(Canvas::RTTI));
    // Copying the name loads nothing; it takes effect when the target's OnCreate reads it.
    static_cast<Canvas*>(target)->resourceName = this->resourceName;
}
}
