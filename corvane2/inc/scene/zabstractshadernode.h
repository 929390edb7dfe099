#pragma once
//------------------------------------------------------------------------------
//  zAbstractShaderNode: the scene node that carries what a shader needs
//  besides geometry: shader parameters by zShaderState index and texture
//  bindings (a texture resource name per texture parameter). Never drawn by
//  itself; material, shape and light nodes derive from it.
//
//  It also keeps a position, euler rotation and scale for each of the four
//  uv layers, which the uv animator and object scripts set.
//
//  Textures bind by name: SetTexture records the name and marks the node's
//  resources invalid, and the texture loads at the node's next
//  LoadResources through the graphics server. A loaded texture is held with
//  one counted reference and given to the parameter block as a Texture
//  argument. "The node has a value for a parameter" means that the block
//  holds an argument for it.
//------------------------------------------------------------------------------
#include "gfx2/zshaderparams.h"
#include "gfx2/zshaderstate.h"
#include "gfx2/ztexture2.h"
#include "kernel/zref.h"
#include "mathlib/matrix33.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector2.h"
#include "mathlib/vector4.h"
#include "scene/ztransformnode.h"
#include "util/zarray.h"
#include "util/zstring.h"

class zAbstractShaderNode : public zTransformNode
{
public:
    zAbstractShaderNode();
    // releases textures still loaded
    ~zAbstractShaderNode() override;

    bool SaveCmds(zPersistServer* ps) override;
    // the scene-node part, then every bound texture (failures are logged, not passed on)
    bool LoadResources() override;
    void UnloadResources() override;
    // whether the node's shader uses a texture parameter; unused bindings are not loaded
    virtual bool IsTextureUsed(zShaderState::Param param);

    //--- parameters (InvalidParameter logs a warning and changes nothing) -----------------
    void SetInt(zShaderState::Param param, int val);
    void SetFloat(zShaderState::Param param, float val);
    void SetVector(zShaderState::Param param, const vector4& val);
    void SetMatrix(zShaderState::Param param, const matrix44& val);
    // the getters require the parameter to be set with that type
    int GetInt(zShaderState::Param param) const;
    float GetFloat(zShaderState::Param param) const;
    vector4 GetVector(zShaderState::Param param) const;
    const matrix44& GetMatrix(zShaderState::Param param) const;
    // the block holds an argument for param
    bool HasParam(zShaderState::Param param) const;
    const zShaderParams& GetShaderParams() const;

    //--- textures --------------------------------------------------------------------------
    // binds a texture file to a texture parameter (texName not null); a rebound parameter
    // drops its loaded texture at once
    void SetTexture(zShaderState::Param param, const char* texName);
    // the bound name, null when param has no binding
    const char* GetTexture(zShaderState::Param param) const;
    int GetNumTextures() const;

    //--- uv layers (layer 0 .. 3) ----------------------------------------------------------
    void SetUvPos(int layer, const vector2& p);
    const vector2& GetUvPos(int layer) const;
    void SetUvEuler(int layer, const vector2& e);
    const vector2& GetUvEuler(int layer) const;
    void SetUvScale(int layer, const vector2& s);
    const vector2& GetUvScale(int layer) const;

protected:
    // one texture parameter's binding
    class TextureBinding
    {
    public:
        // the invalid parameter, no name, no texture
        TextureBinding();
        TextureBinding(const TextureBinding& rhs);
        TextureBinding& operator=(const TextureBinding& rhs);

        zShaderState::Param shaderParameter;
        zString texName;             // the resource name, which is also the file name
        zRef<zTexture2> refTexture;  // one counted reference while valid
    };

    // the texture-coordinate transform of one uv layer
    class UvTransform
    {
    public:
        // position (0, 0), euler (0, 0), scale (1, 1), identity matrix, unchanged
        UvTransform();

        vector2 pos;
        vector2 euler;
        vector2 scale;
        matrix33 matrix;  // cached; out of date while changed is set
        bool changed;
    };

    // the transform of layer, which must be 0 .. 3
    UvTransform& Layer(int layer);
    const UvTransform& Layer(int layer) const;

    // loads the binding's texture when it is used and not loaded; false on a load failure
    bool LoadTexture(int index);
    // releases the binding's texture; its argument stays in the block
    void UnloadTexture(int index);
    // logs the invalid-parameter warning when param is invalid
    bool CheckParam(zShaderState::Param param) const;

private:
    zArray<TextureBinding> texNodeArray;  // in the order each parameter was first bound
    UvTransform uvTransforms[4];          // one per texture stage
    zShaderParams shaderParams;
};

//------------------------------------------------------------------------------
inline zAbstractShaderNode::TextureBinding::TextureBinding() :
    shaderParameter(zShaderState::InvalidParameter)
{
}

inline zAbstractShaderNode::TextureBinding::TextureBinding(const TextureBinding& rhs) :
    shaderParameter(rhs.shaderParameter),
    texName(rhs.texName),
    refTexture(rhs.refTexture)
{
}

inline zAbstractShaderNode::TextureBinding&
zAbstractShaderNode::TextureBinding::operator=(const TextureBinding& rhs)
{
    this->shaderParameter = rhs.shaderParameter;
    this->texName = rhs.texName;
    this->refTexture = rhs.refTexture;
    return *this;
}

inline zAbstractShaderNode::UvTransform::UvTransform() :
    scale(1.0f, 1.0f),
    matrix(matrix33::identity),
    changed(false)
{
}

inline bool zAbstractShaderNode::HasParam(zShaderState::Param param) const
{
    return (param >= 0) && (param < zShaderState::NumParameters) &&
           this->shaderParams.IsParameterValid(param);
}

inline const zShaderParams& zAbstractShaderNode::GetShaderParams() const
{
    return this->shaderParams;
}

inline int zAbstractShaderNode::GetNumTextures() const
{
    return this->texNodeArray.Size();
}
