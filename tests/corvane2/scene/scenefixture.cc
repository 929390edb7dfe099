/*
 * Stands in for the graphics side of the engine so that scene code runs without a device. The
 * macros register three script classes; SetUp makes them known to the kernel before it creates the
 * servers by class name, so the order there matters. A texture of the fake graphics server loads
 * when its file exists. Write and WriteObject put files into the test's own folder, and Run drives
 * the engine through Tcl.
 */
#include "corvane2/scene/scenefixture.h"

#include <filesystem>

#include "file/zfileserver2.h"
#include "kernel/zmodule.h"
#include "support/testenv.h"
#include "variable/zvariableserver.h"

z_implement_class(zscenetesttexture, scenetest::FakeTexture, "ztexture2", nullptr)
z_implement_class(zscenetestgfx, scenetest::FakeGfxServer, "zgfxserver2", nullptr)
z_implement_class(zscenetestcharnode, scenetest::CharNode, "zscenenode", nullptr)

namespace scenetest
{
int FakeTexture::numLoads = 0;
int CharNode::allDestroyed = 0;

FakeTexture::~FakeTexture()
{
    // Unloaded here, since by the time the base destructor runs a virtual call no longer reaches
    // this class.
    if (!this->IsUnloaded())
    {
        this->Unload();
    }
}

bool FakeTexture::LoadResource()
{
    if (!zFileServer2::Instance()->FileExists(this->GetFilename()))
    {
        return false;
    }
    numLoads++;
    this->SetState(Valid);
    return true;
}

void FakeTexture::UnloadResource()
{
    this->SetState(Unloaded);
}

FakeGfxServer::FakeGfxServer()
{
    this->textureClass = "zscenetesttexture";
}

// A second announcement of the same context still counts but makes no second set: after two,
// numCreated is 2 and sets has one entry.
void CharNode::RenderContextCreated(zRenderContext* renderContext)
{
    zSceneNode::RenderContextCreated(renderContext);
    this->numCreated++;
    const zVariable::Handle h = zVariableServer::Instance()->GetVariableHandleByName("charSetPointer");
    if (renderContext->GetVariableContext().GetVariable(h))
    {
        return;
    }
    zCharacter3Set* set = new zCharacter3Set;
    this->sets.push_back(set);
    renderContext->GetVariableContext().AddVariable(zVariable(h, static_cast<void*>(set)));
}

void CharNode::RenderContextDestroyed(zRenderContext* renderContext)
{
    zSceneNode::RenderContextDestroyed(renderContext);
    this->numDestroyed++;
    allDestroyed++;
    const zVariable::Handle h = zVariableServer::Instance()->GetVariableHandleByName("charSetPointer");
    zVariable* var = renderContext->GetVariableContext().GetVariable(h);
    if (var && var->GetObj())
    {
        static_cast<zCharacter3Set*>(var->GetObj())->Release();
        // Cleared so that a second call for the context does not release the set twice. The entry
        // in sets stays, so it must not be dereferenced after this.
        var->SetObj(nullptr);
    }
}

void SceneTest::SetUp()
{
    KernelTest::SetUp();
    FakeTexture::numLoads = 0;
    CharNode::allDestroyed = 0;
    this->ks->AddModule("zscenetesttexture", zscenetesttexture_init, zscenetesttexture_new);
    this->ks->AddModule("zscenetestgfx", zscenetestgfx_init, zscenetestgfx_new);
    this->ks->AddModule("zscenetestcharnode", zscenetestcharnode_init, zscenetestcharnode_new);
    this->tcl = static_cast<zTclServer*>(this->ks->New("ztclserver", "/sys/servers/script"));
    this->ks->New("zvariableserver", "/sys/servers/variable");
    this->ks->New("zresourceserver", "/sys/servers/resource");
    this->gfx = static_cast<FakeGfxServer*>(this->ks->New("zscenetestgfx", "/sys/servers/gfx"));
    this->dir = testenv::MakeTempDir("scene");
}

void SceneTest::TearDown()
{
    KernelTest::TearDown();
    this->tcl = nullptr;
    this->gfx = nullptr;
}

std::string SceneTest::Run(const std::string& text, bool* ok)
{
    // With the flag cleared a script error comes back as the result. It ends up set afterwards,
    // whatever it was before.
    this->tcl->SetFailOnError(false);
    zString result;
    const bool success = this->tcl->Run(text.c_str(), result);
    this->tcl->SetFailOnError(true);
    if (ok)
    {
        *ok = success;
    }
    return result.Get();
}

std::string SceneTest::Write(const std::string& name, const std::string& text)
{
    const std::string path = this->dir + "/" + name;
    // The name may hold subfolders, which have to exist before the file is written.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(testenv::WriteFile(path, text)) << path;
    return path;
}

std::string SceneTest::WriteObject(const std::string& name, const std::string& cls, const std::string& body)
{
    return this->Write(name, "# $parser:ztclserver$ $class:" + cls + "$\n" + body);
}
}
