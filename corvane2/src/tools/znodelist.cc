/*
 * Keeps a list of scene entries, each a transform node under /usr/scene paired with the render
 * context at the same index in refNodes and renderContexts. Loads go through AddObjectEntry to
 * AddEntry, which fills both arrays, and the node is told of its context a second time once the
 * file's content is in. Hardpoint objects are ordinary entries that are also noted in a second
 * pair of arrays. The variable and kernel servers must exist before the list is created, because
 * the constructor uses both.
 */
#include "tools/znodelist.h"

#include "character/zcharacter3set.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/ztimeserver.h"
#include "scene/ztransformnode.h"
#include "script/zscriptserver.h"
#include "variable/zvariableserver.h"

zNodeList* zNodeList::Singleton = nullptr;

namespace
{
const char* const UsrScenePath = "/usr/scene";
const char* const LightScript = "home:bin/stdlight.tcl";
const char* const AutoSkinList = "/skinlists/_auto_default_.xml";
}

//------------------------------------------------------------------------------
zNodeList* zNodeList::Create()
{
    z_assert(0 == Singleton);
    Singleton = new zNodeList;
    return Singleton;
}

// The destructor resets Singleton, so Create may be called again afterwards.
void zNodeList::Destroy()
{
    z_assert(0 != Singleton);
    delete Singleton;
}

zNodeList* zNodeList::Instance()
{
    z_assert(0 != zNodeList::Singleton);
    return Singleton;
}

zNodeList::zNodeList() :
    numElements(0),
    renderContexts(0, 4),
    refNodes(0, 4),
    scriptServer("/sys/servers/script"),
    loadLight(true),
    firstVarHandle(zVariable::InvalidHandle),
    pathVarHandle(zVariable::InvalidHandle),
    numHardpointObjects(0),
    hardpoints(0, 4),
    hardpointObjects(0, 4)
{
    zVariableServer* varServer = zVariableServer::Instance();
    z_assert(varServer);
    // Despite its name, firstVarHandle is the handle of "time". Both handles are looked up once
    // here and reused for each entry.
    this->firstVarHandle = varServer->GetVariableHandleByName("time");
    this->pathVarHandle = varServer->GetVariableHandleByName("resourcePath");
    this->Clear();
}

zNodeList::~zNodeList()
{
    // Entries go before the scene root, so that nodes still alive can be told that their contexts
    // are ending.
    this->ReleaseEntries();
    if (this->refUsrScene.isvalid())
    {
        this->refUsrScene.get()->Release();
    }
    Singleton = nullptr;
}

//------------------------------------------------------------------------------
zTransformNode* zNodeList::GetNodeAt(int index)
{
    z_assert(index < this->numElements);
    z_assert(this->refNodes[index].isvalid());
    return this->refNodes[index].get();
}

zRenderContext& zNodeList::GetRenderContextAt(int index)
{
    z_assert(index < this->numElements);
    return this->renderContexts[index];
}

// The index counts hardpoint objects, not entries: 0 is the first one LoadHardpointObject added
// since the last Clear.
zTransformNode* zNodeList::GetHardpointObjectAt(int index) const
{
    return this->hardpointObjects[index].get_unsafe();
}

//------------------------------------------------------------------------------
void zNodeList::ReleaseEntries()
{
    for (int i = 0; i < this->numElements; i++)
    {
        // a node a script released meanwhile has nothing left to tell
        if (this->refNodes[i].isvalid())
        {
            this->refNodes[i]->RenderContextDestroyed(&this->renderContexts[i]);
        }
    }
    this->numElements = 0;
    this->renderContexts.Clear();
    this->refNodes.Clear();
}

void zNodeList::Clear()
{
    // Must come before the scene root is released, while the nodes can still receive
    // RenderContextDestroyed.
    this->ReleaseEntries();
    zKernelServer* ks = zKernelServer::Instance();
    // Looks the scene up by path rather than through refUsrScene, so a /usr/scene made by someone
    // else is replaced too.
    if (zRoot* usrScene = ks->Lookup(UsrScenePath))
    {
        usrScene->Release();
    }
    this->numHardpointObjects = 0;
    this->hardpoints.Clear();
    this->hardpointObjects.Clear();
    this->refUsrScene.set(static_cast<zSceneNode*>(ks->NewNoFail("zscenenode", UsrScenePath)));
    z_assert(this->refUsrScene.isvalid());
}

// Appends one node and one context together and raises numElements last, which keeps the two
// arrays and the count in step. The name becomes the last part of the node's path.
void zNodeList::AddEntry(const char* name)
{
    zString path(UsrScenePath);
    path.Append("/");
    path.Append(name);
    zTransformNode* node = static_cast<zTransformNode*>(zKernelServer::Instance()->New("ztransformnode", path.Get()));
    this->refNodes.Append(zRef<zTransformNode>(node));

    zVariableServer* varServer = zVariableServer::Instance();
    zRenderContext renderContext;
    zVariableContext& vars = renderContext.GetVariableContext();
    vars.AddVariable(zVariable(this->firstVarHandle, 0.5f));
    vars.AddVariable(zVariable(varServer->GetVariableHandleByName("one"), 1.0f));
    vars.AddVariable(zVariable(zVariable::Float4, varServer->GetVariableHandleByName("wind"),
                               vector4(1.0f, 0.0f, 0.0f, 0.5f)));
    renderContext.SetRootNode(node);
    this->renderContexts.Append(renderContext);
    // The node is given the address of the stored element, not of the local renderContext, which
    // is gone when this method returns.
    node->RenderContextCreated(&this->renderContexts.Back());
    this->numElements++;
}

void zNodeList::AddDefaultEntry()
{
    this->AddEntry("default");
    if (this->loadLight)
    {
        // The entry already exists at this point, so a missing script server costs only the light.
        zScriptServer* script = this->scriptServer.check();
        if (!script)
        {
            LogPrintf("zNodeList: no script server for '%s', the default entry has no light\n",
                      LightScript);
            return;
        }
        zString result;
        script->RunScript(LightScript, result);
    }
}

void zNodeList::AddObjectEntry(const zString& path)
{
    zString name = path.ExtractFileName();
    name.StripExtension();
    zString entryName;
    // The running count keeps names apart when the same file is loaded twice: "chair" loaded as
    // the fourth entry becomes "chair.3", and loaded again it becomes "chair.4".
    entryName.Format("%s.%d", name.Get(), this->numElements);
    this->AddEntry(entryName.Get());

    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(this->refUsrScene.get());
    // The file is loaded with the new node as current directory. PopCwd then undoes the PushCwd,
    // so the caller's directory is not changed.
    ks->SetCwd(this->refNodes.Back().get());
    ks->Load(path.Get());
    ks->PopCwd();
}

void zNodeList::LoadObject(const zString& path)
{
    this->AddObjectEntry(path);
    zRenderContext& renderContext = this->renderContexts.Back();
    renderContext.GetVariableContext().AddVariable(zVariable(this->pathVarHandle, path.Get()));
    // AddEntry already made this call, but on a node with nothing loaded into it. It is repeated
    // now that the content is there and the context holds the resource path.
    this->refNodes.Back()->RenderContextCreated(&renderContext);
    zTimeServer::Instance()->ResetTime();
    // Comes last because it searches the render contexts, including the one just announced to the
    // loaded node.
    this->FindAutoSkinList(path);
}

// Works like LoadObject, but records the hardpoint number and the node at the same index of two
// arrays. It sets no resource path and looks for no skin list.
void zNodeList::LoadHardpointObject(const zString& path, int hardpoint)
{
    this->AddObjectEntry(path);
    zTransformNode* node = this->refNodes.Back().get();
    node->RenderContextCreated(&this->renderContexts.Back());
    this->numHardpointObjects++;
    this->hardpoints.Append(hardpoint);
    this->hardpointObjects.Append(zRef<zTransformNode>(node));
    zTimeServer::Instance()->ResetTime();
}

void zNodeList::FindAutoSkinList(const zString& path)
{
    const zVariable::Handle charSetHandle =
        zVariableServer::Instance()->GetVariableHandleByName("charSetPointer");
    const zVariable* charSetVar = nullptr;
    // The search runs from the oldest entry and stops at the first context that has the variable,
    // so with several characters loaded the earliest one gets the skin list.
    for (int i = 0; (i < this->numElements) && !charSetVar; i++)
    {
        charSetVar = this->renderContexts[i].GetVariableContext().GetVariable(charSetHandle);
    }
    if (!charSetVar || (zVariable::Object != charSetVar->GetType()) || !charSetVar->GetObj())
    {
        return;
    }
    // The list is sought in a folder named after the object: "chars/hero.n2" gives
    // "chars/hero/skinlists/_auto_default_.xml". If there is no such file, the character set is
    // left as it was.
    zString skinList = path;
    skinList.StripExtension();
    skinList.Append(AutoSkinList);
    if (zFileServer2::Instance()->FileExists(skinList))
    {
        // The cast is unchecked: whatever sets charSetPointer must store a zCharacter3Set in it.
        static_cast<zCharacter3Set*>(charSetVar->GetObj())->SetSkinListFileName(skinList);
    }
}
