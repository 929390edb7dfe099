#pragma once
//------------------------------------------------------------------------------
//  zRenderPath2: how a frame is drawn, as read from the render path XML file:
//  the shader aliases (each with its six variants), the offscreen render
//  targets, the global render variables it declared, and the sections of
//  passes, phases and sequences the scene server walks every frame.
//
//  Opening order: OpenXml (name and shader path), then the owner sets the
//  "shaders" assign and opens the display, then Open reads and validates the
//  rest, then CloseXml. Close keeps the shaders and variable handles; they go
//  with the render path.
//------------------------------------------------------------------------------
#include "renderpath/zrprendertarget.h"
#include "renderpath/zrpsection.h"
#include "renderpath/zrpshader.h"
#include "renderpath/zrpxmlparser.h"
#include "util/zarray.h"
#include "util/zstring.h"
#include "variable/zvariable.h"

class zRenderPath2
{
public:
    // closed and empty
    zRenderPath2();
    ~zRenderPath2();
    zRenderPath2(const zRenderPath2&) = delete;
    zRenderPath2& operator=(const zRenderPath2&) = delete;

    //--- opening and closing -------------------------------------------------------
    void SetFilename(const zString& n) { this->filename = n; }
    const zString& GetFilename() const { return this->filename; }
    // loads the file: false when it cannot be loaded
    bool OpenXml();
    // reads the shaders, render targets, variables and sections, and validates them
    bool Open();
    void CloseXml();
    // drops the name, sections and render targets
    void Close();
    bool IsOpen() const { return this->isOpen; }

    //--- filled by the reader ----------------------------------------------------------
    void SetName(const zString& n) { this->name = n; }
    const zString& GetName() const { return this->name; }
    void SetShaderPath(const zString& p) { this->shaderPath = p; }
    const zString& GetShaderPath() const { return this->shaderPath; }
    // loads the variants, appends a copy and gives it its bucket index
    void AddShader(const zRpShader& s);
    // creates the texture and appends a copy
    void AddRenderTarget(const zRpRenderTarget& rt);
    // sets the variable in the variable server's global context and keeps its handle
    void AddVariable(const zVariable& var);
    // appends a copy
    void AddSection(const zRpSection& s);
    void Validate();

    //--- lookups: the first of the name, -1 when none --------------------------------------
    int FindSectionIndex(const zString& n) const;
    int FindShaderIndex(const zString& alias) const;
    int FindRenderTargetIndex(const zString& n) const;

    int GetNumSections() const { return this->sections.Size(); }
    zRpSection& GetSection(int i) { return this->sections[i]; }
    int GetNumShaders() const { return this->shaders.Size(); }
    const zRpShader& GetShader(int i) const { return this->shaders[i]; }
    int GetNumRenderTargets() const { return this->renderTargets.Size(); }
    const zRpRenderTarget& GetRenderTarget(int i) const { return this->renderTargets[i]; }
    const zArray<zVariable::Handle>& GetVariableHandles() const { return this->variableHandles; }

    // makes the shader current for the device's draw calls (a plain reference)
    static void SetCurrentShader(zShader2* shader);

private:
    bool isOpen;
    zString filename;
    zString name;
    zString shaderPath;
    zRpXmlParser xmlParser;
    zArray<zRpSection> sections;
    zArray<zRpRenderTarget> renderTargets;
    zArray<zRpShader> shaders;
    zArray<zVariable::Handle> variableHandles;
};
