#pragma once
// A kernel with what scene nodes and the viewer scene need: the Tcl script server, the
// variable server, the resource server and a graphics server whose textures "load" when their
// file exists (no device). Also a scene node class that gives every render context a
// character set, as a character's skin animator does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/zcharacter3set.h"
#include "corvane2/kernel/kernelfixture.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/ztexture2.h"
#include "scene/zrendercontext.h"
#include "scene/zscenenode.h"
#include "script/ztclserver.h"

namespace scenetest
{
// loads when its file exists; counts its loads
class FakeTexture : public zTexture2
{
public:
    ~FakeTexture() override;
    bool LoadResource() override;
    void UnloadResource() override;

    static int numLoads;
};

// reports the feature set override as its feature set (none set: InvalidFeatureSet); counts
// the meshes and debug shapes it is asked to draw
class FakeGfxServer : public zGfxServer2
{
public:
    FakeGfxServer();
    int GetFeatureSet() override { return this->GetFeatureSetOverride(); }
    void DrawIndexedNS(PrimitiveType primType) override
    {
        this->numDraws++;
        zGfxServer2::DrawIndexedNS(primType);
    }
    void DrawShapePrimitives(PrimitiveType type, int numPrimitives, const float* vertexData, int vertexWidth,
                             const matrix44& model, const vector4& color) override
    {
        this->numDraws++;
        zGfxServer2::DrawShapePrimitives(type, numPrimitives, vertexData, vertexWidth, model, color);
    }
    int GetNumDraws() const { return this->numDraws; }

private:
    int numDraws = 0;
};

// script class "zscenetestcharnode": each render context gets a "charSetPointer" variable
// holding a character set of its own (kept when the context is announced again), released
// when the context is destroyed
class CharNode : public zSceneNode
{
public:
    void RenderContextCreated(zRenderContext* renderContext) override;
    void RenderContextDestroyed(zRenderContext* renderContext) override;

    // every set made, in order (owned by the node until its context is destroyed)
    std::vector<zCharacter3Set*> sets;
    int numCreated = 0;
    int numDestroyed = 0;
    // contexts destroyed by any node of the class, for nodes that are gone
    static int allDestroyed;
};

class SceneTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // runs text through the Tcl server with failOnError cleared; the result or the error
    std::string Run(const std::string& text, bool* ok = nullptr);
    // a file in the test's own folder, written with text; returns its path
    std::string Write(const std::string& name, const std::string& text);
    // an object script of the class whose body is text
    std::string WriteObject(const std::string& name, const std::string& cls, const std::string& body);

    zTclServer* tcl = nullptr;
    FakeGfxServer* gfx = nullptr;
    std::string dir;
};

using kerneltest::CaptureOutput;
}
