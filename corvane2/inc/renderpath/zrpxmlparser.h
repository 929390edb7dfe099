#pragma once
//------------------------------------------------------------------------------
//  zRpXmlParser: reads the render path XML file into a zRenderPath2.
//
//  Every value is an attribute; elements of other names are skipped. Reading
//  failures name the offending element in the log and then stop the program:
//  a render path that is only partly read would draw wrong frames. Only a
//  file that cannot be loaded at all is a false result.
//------------------------------------------------------------------------------
#include "gfx2/zshaderarg.h"
#include "gfx2/zshaderparams.h"
#include "mathlib/vector4.h"
#include "util/zarray.h"
#include "util/zstring.h"
#include "variable/zvariable.h"

class TiXmlDocument;
class TiXmlElement;
class zRenderPath2;
class zRpPass;
class zRpSequence;
class zTexture2;

class zRpXmlParser
{
public:
    zRpXmlParser();
    // deletes an open document
    ~zRpXmlParser();
    zRpXmlParser(const zRpXmlParser&) = delete;
    zRpXmlParser& operator=(const zRpXmlParser&) = delete;

    // not owned
    void SetRenderPath(zRenderPath2* rp) { this->renderPath = rp; }
    zRenderPath2* GetRenderPath() const { return this->renderPath; }

    // loads the render path's file and copies name and shader path; false when the file
    // cannot be loaded
    bool OpenXml();
    // hands every shader, render target, variable and section to the render path
    bool ParseRenderPath();
    void CloseXml();
    bool IsOpen() const { return nullptr != this->xmlDocument; }

    // a global variable of the element (Int, Float, Float4 or Texture)
    zVariable ParseGlobalVariable(zVariable::Type dataType, TiXmlElement* elm);
    // a shader state of a pass or a sequence
    void ParseShaderState(zShaderArg::Type type, TiXmlElement* elm, zRpPass& pass);
    void ParseShaderState(zShaderArg::Type type, TiXmlElement* elm, zRpSequence& seq);

    //--- attribute readers: a missing or empty attribute gives the default ---------------
    static bool HasAttr(TiXmlElement* elm, const char* name);
    static zString GetString(TiXmlElement* elm, const char* name);
    static int GetInt(TiXmlElement* elm, const char* name, int defaultValue);
    static float GetFloat(TiXmlElement* elm, const char* name, float defaultValue);
    // "true", "True", "on", "On", "yes", "Yes" are true; other texts false
    static bool GetBool(TiXmlElement* elm, const char* name, bool defaultValue);
    // four numbers separated by blanks; fewer stop the program
    static vector4 GetVector4(TiXmlElement* elm, const char* name, const vector4& defaultValue);

private:
    void ParseShaders();
    void ParseRenderTarget(TiXmlElement* elm);
    void ParseSection(TiXmlElement* elm);
    void ParsePass(TiXmlElement* elm, class zRpSection& section);
    void ParsePhase(TiXmlElement* elm, zRpPass& pass);
    void ParseSequence(TiXmlElement* elm, class zRpPhase& phase);
    // the type of a global variable or shader state element, by element name; false for others
    static bool VariableTypeOf(const char* elmName, zVariable::Type& varType, zShaderArg::Type& argType);
    // the state into params, or a binding into bindings
    void ParseShaderState(zShaderArg::Type type, TiXmlElement* elm, zShaderParams& params,
                          zArray<zVariable>& bindings);
    // a texture by file name, loaded; fatal when it cannot be
    zTexture2* LoadTexture(const zString& filename);
    // logs a reading error that names the element and where it is
    void LogElementError(TiXmlElement* elm, const char* what) const;

    TiXmlDocument* xmlDocument;  // owned; null while closed
    zRenderPath2* renderPath;    // not owned
    zString mangledPath;
};
