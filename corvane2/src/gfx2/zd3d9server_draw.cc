// zD3D9Server: the frame, clearing, binding meshes, shaders and render targets,
// the transforms on the shared shader, the draw calls and the lights.
#include "gfx2/zd3d9server.h"

#include "gfx2/zd3d9mesh.h"
#include "gfx2/zd3d9mesharray.h"
#include "gfx2/zd3d9texture.h"
#include "gfx2/zshader2.h"
#include "kernel/zlog.h"
#include "platform/gfx/device.h"
#include "platform/gfx/texture.h"

namespace gfx = platform::gfx;
using platform::gfx::SUCCEEDED;

namespace
{
// Drops the fourth column of a row. The matrices here keep their axes in rows 0 to 2 and the
// translation in row 3, so Row3(m, 3) is a position and Row3(m, 2) the z axis.
vector3 Row3(const matrix44& m, int row)
{
    return vector3(m.m[row][0], m.m[row][1], m.m[row][2]);
}
}

//------------------------------------------------------------------------------
bool zD3D9Server::BeginScene()
{
    z_assert(this->displayOpen);
    if (!zGfxServer2::BeginScene())
    {
        return false;
    }
    // The flag stays false until the device has accepted the scene. If BeginScene() fails below,
    // the method returns with it false, and the asserts in DrawWithPasses and DrawInPass then stop
    // a draw outside a scene.
    this->inBeginScene = false;
    if (this->refSharedShader.isvalid())
    {
        // Both values depend on the size of the current render target, so they are refreshed at
        // the start of each scene rather than once at display open.
        const vector2 size = this->GetRenderTargetSize();
        this->refSharedShader->SetVector4(zShaderState::DisplayResolution, vector4(size.x, size.y, 0.0f, 0.0f));
        // Half a pixel as a fraction of the target: at 800 x 600 this is 0.5 / 800 = 0.000625 and
        // 0.5 / 600 = about 0.000833. Direct3D 9 puts pixel centres and texel centres half a pixel
        // apart, which shaders can correct with this offset.
        this->refSharedShader->SetVector4(zShaderState::HalfPixelSize,
                                          vector4(0.5f / size.x, 0.5f / size.y, 0.0f, 0.0f));
    }
    if (this->d3d9Device->BeginScene() != gfx::Result::Ok)
    {
        LogPrintf("zD3D9Server: BeginScene() on d3d device failed!\n");
        return false;
    }
    this->inBeginScene = true;
    return true;
}

void zD3D9Server::EndScene()
{
    z_assert(this->inBeginScene);
    const gfx::Result hr = this->d3d9Device->EndScene();
    z_assert2(SUCCEEDED(hr), "EndScene() on D3D device failed!");
    zGfxServer2::EndScene();
}

void zD3D9Server::PresentScene()
{
    // The scene has to be closed before it is shown: Direct3D 9 refuses Present between BeginScene
    // and EndScene.
    z_assert(!this->inBeginScene);
    // A failed present is logged and not asserted, because losing the device is a normal event at
    // run time. The base class is still told, so its side of the frame is completed either way.
    if (this->d3d9Device->Present() != gfx::Result::Ok)
    {
        // a lost device is taken care of by the next BeginFrame
        LogPrintf("zD3D9Server::PresentScene(): failed to present scene!\n");
    }
    zGfxServer2::PresentScene();
}

// Translates the engine's buffer bits into device bits one at a time, since the two sets of flags
// are independent. The values for buffers that were not asked for are passed on as well, but the
// device ignores them without their flag.
void zD3D9Server::Clear(int flags, float red, float green, float blue, float alpha, float z, int stencil)
{
    z_assert(this->d3d9Device);
    uint32_t d3dFlags = 0;
    if (flags & ColorBuffer)
    {
        d3dFlags |= gfx::ClearTarget;
    }
    if (flags & DepthBuffer)
    {
        d3dFlags |= gfx::ClearZBuffer;
    }
    const gfx::Format depthFormat = this->presentParams.autoDepthStencilFormat;
    // Direct3D 9 fails the whole Clear call if stencil is requested and the depth buffer has no
    // stencil bits. The request is therefore dropped for depth formats other than these two, and
    // colour and depth are still cleared. A new depth format with stencil must be added here, or
    // its stencil would silently stay uncleared.
    if ((flags & StencilBuffer) && (depthFormat == gfx::Format::D24S8 || depthFormat == gfx::Format::D24X4S4))
    {
        d3dFlags |= gfx::ClearStencil;
    }
    const gfx::Result hr = this->d3d9Device->Clear(d3dFlags, PackColor(red, green, blue, alpha), z, uint32_t(stencil));
    z_assert2(SUCCEEDED(hr), "In zD3D9Server::Clear(): Clear() on D3D device failed!");
}

//------------------------------------------------------------------------------
void zD3D9Server::SetRenderTarget(int index, zTexture2* texture)
{
    z_assert((index >= 0) && (index < MaxRenderTargets));
    // The base class records the target even for an index the device does not support, so its
    // bookkeeping covers the full range up to MaxRenderTargets. With 4 supported targets, index 4
    // is recorded and then ignored by the device part below.
    zGfxServer2::SetRenderTarget(index, texture);
    if (index >= this->caps.maxSimultaneousRTs)
    {
        return;
    }
    if (texture)
    {
        gfx::Surface* surface = static_cast<zD3D9Texture*>(texture)->GetSurface();
        if (surface)
        {
            const gfx::Result hr = this->d3d9Device->SetRenderTarget(index, surface);
            z_assert2(SUCCEEDED(hr), "SetRenderTarget() on D3D device failed!");
        }
    }
    else if (0 == index)
    {
        // Target 0 may not be null in Direct3D 9, so a null texture means a return to the back
        // buffer here. The higher targets can be unbound with null, as the last branch does.
        const gfx::Result hr = this->d3d9Device->SetRenderTarget(0, this->backBufferSurface);
        z_assert2(SUCCEEDED(hr), "SetRenderTarget() on D3D device failed! (index == 0)");
    }
    else
    {
        const gfx::Result hr = this->d3d9Device->SetRenderTarget(index, nullptr);
        z_assert2(SUCCEEDED(hr), "SetRenderTarget() on D3D device failed! (index != 0)");
    }
    // Direct3D 9 sets the scissor rectangle back to the full target when the render target
    // changes, so the one in force has to be applied again after the switch.
    this->ApplyScissorRect();
}

// Binds one mesh for vertices and one for indices, which may be the same object. Both pointers
// must be given or both be null; null unbinds stream 0 and the indices. The base class is updated
// last, because the comparison with GetVertexMesh and GetIndexMesh needs the previous pair.
void zD3D9Server::SetMesh(zMesh2* vertexMesh, zMesh2* indexMesh)
{
    z_assert((vertexMesh == 0) == (indexMesh == 0));
    // A mesh array may occupy several streams, while this method sets stream 0 alone. Without this
    // step the array's higher streams would stay bound beside the new mesh.
    if (this->refMeshArray.isvalid())
    {
        this->SetMeshArray(nullptr);
    }
    if (!vertexMesh)
    {
        gfx::Result hr = this->d3d9Device->SetStreamSource(0, nullptr, 0, 0);
        z_assert2(SUCCEEDED(hr), "SetStreamSource() on D3D device failed!");
        hr = this->d3d9Device->SetIndices(nullptr);
        z_assert2(SUCCEEDED(hr), "SetIndices() on D3D device failed!");
    }
    else if (vertexMesh != this->GetVertexMesh() || indexMesh != this->GetIndexMesh())
    {
        zD3D9Mesh* vm = static_cast<zD3D9Mesh*>(vertexMesh);
        zD3D9Mesh* im = static_cast<zD3D9Mesh*>(indexMesh);
        gfx::VertexBuffer* d3dVBuf = vm->GetVertexBuffer();
        z_assert(d3dVBuf);
        gfx::VertexDeclaration* d3dVDecl = vm->GetVertexDeclaration();
        z_assert(d3dVDecl);
        gfx::IndexBuffer* d3dIBuf = nullptr;
        // A mesh without indices is allowed: d3dIBuf stays null, which also removes the index
        // buffer of the previous mesh. Such a mesh can be drawn with Draw or DrawNS but not with
        // the indexed variants.
        if (im->GetNumIndices() > 0)
        {
            d3dIBuf = im->GetIndexBuffer();
            z_assert(d3dIBuf);
        }
        // The vertex width counts 4-byte components and the device wants a stride in bytes: a
        // width of 8 gives 32.
        gfx::Result hr = this->d3d9Device->SetStreamSource(0, d3dVBuf, 0, vm->GetVertexWidth() * 4);
        z_assert2(SUCCEEDED(hr), "SetStreamSource() on D3D device failed!");
        hr = this->d3d9Device->SetVertexDeclaration(d3dVDecl);
        z_assert2(SUCCEEDED(hr), "SetVertexDeclaration() on D3D device failed!");
        hr = this->d3d9Device->SetIndices(d3dIBuf);
        z_assert2(SUCCEEDED(hr), "SetIndices() on D3D device failed!");
    }
    zGfxServer2::SetMesh(vertexMesh, indexMesh);
}

// Binds one mesh per vertex stream, with a shared declaration and index buffer from the array.
// Null unbinds every stream and the indices. That branch returns without calling SetMesh, which is
// what keeps the calls between the two methods from going round in circles.
void zD3D9Server::SetMeshArray(zMeshArray* meshArray)
{
    if (!meshArray)
    {
        for (int stream = 0; stream < zMeshArray::MaxVertexStreams; stream++)
        {
            const gfx::Result hr = this->d3d9Device->SetStreamSource(stream, nullptr, 0, 0);
            z_assert2(SUCCEEDED(hr), "SetStreamSource() on D3D device failed!");
        }
        const gfx::Result hr = this->d3d9Device->SetIndices(nullptr);
        z_assert2(SUCCEEDED(hr), "SetIndices() on D3D device failed!");
        zGfxServer2::SetMeshArray(nullptr);
        return;
    }
    // A single mesh pair and a mesh array exclude each other, so the pair is released through
    // SetMesh, which also clears the base class's record of it.
    if (this->refVertexMesh.isvalid() || this->refIndexMesh.isvalid())
    {
        this->SetMesh(nullptr, nullptr);
    }
    if (meshArray != this->GetMeshArray())
    {
        // Empties all streams first. The loop below skips slots with no mesh or no vertices, and
        // these would otherwise keep the buffers of the previous array. If the old array used
        // streams 0 to 2 and the new one uses 0 and 1, stream 2 ends up unbound.
        this->SetMeshArray(nullptr);
        for (int stream = 0; stream < zMeshArray::MaxVertexStreams; stream++)
        {
            zD3D9Mesh* mesh = static_cast<zD3D9Mesh*>(meshArray->GetMeshAt(stream));
            if (mesh && mesh->GetNumVertices() > 0)
            {
                const gfx::Result hr = this->d3d9Device->SetStreamSource(stream, mesh->GetVertexBuffer(), 0,
                                                                         mesh->GetVertexWidth() * 4);
                z_assert2(SUCCEEDED(hr), "SetStreamSource() on D3D device failed!");
            }
        }
        zD3D9MeshArray* d3dArray = static_cast<zD3D9MeshArray*>(meshArray);
        gfx::VertexDeclaration* d3dVDecl = d3dArray->GetVertexDeclaration();
        z_assert(d3dVDecl);
        gfx::Result hr = this->d3d9Device->SetVertexDeclaration(d3dVDecl);
        z_assert2(SUCCEEDED(hr), "SetVertexDeclaration() on D3D device failed!");
        gfx::IndexBuffer* indexBuffer = d3dArray->GetIndexBuffer();
        // The index buffer is mandatory for an array, unlike in SetMesh, where a mesh without
        // indices is accepted.
        z_assert2(indexBuffer, "The mesh at stream 0 must provide a valid IndexBuffer!\n");
        hr = this->d3d9Device->SetIndices(indexBuffer);
        z_assert2(SUCCEEDED(hr), "SetIndices() on D3D device failed!");
    }
    zGfxServer2::SetMeshArray(meshArray);
}

// No device call: the shader binds its own effect when it begins.
void zD3D9Server::SetShader(zShader2* shader)
{
    if (shader != this->GetShader())
    {
        zGfxServer2::SetShader(shader);
    }
}

//------------------------------------------------------------------------------
void zD3D9Server::SetTransform(TransformType type, const matrix44& matrix)
{
    // The base class goes first, because the uploads below read this->transforms, including the
    // products and inverses that belong to the new matrix. Without a valid shared shader the
    // matrices are still stored, but nothing is uploaded.
    zGfxServer2::SetTransform(type, matrix);
    if (!this->refSharedShader.isvalid())
    {
        return;
    }
    zShader2* shader = this->refSharedShader.get();
    // With this hint the separate matrices and EyePos are left out. ModelViewProjection,
    // ModelEyePos and EyeDir are still uploaded when the changed transform affects them.
    const bool mvpOnly = 0 != (this->hints & MvpOnly);
    bool setModelViewProjection = false;
    bool setEyePos = false;
    bool setModelEyePos = false;
    bool setEyeDir = false;
    const matrix44* t = this->transforms;
    switch (type)
    {
        // Moving the model leaves the camera where it is in the world, so EyePos and EyeDir need
        // no update. The eye seen from model space does change.
        case Model:
            if (!mvpOnly)
            {
                shader->SetMatrix(zShaderState::Model, t[Model]);
                shader->SetMatrix(zShaderState::InvModel, t[InvModel]);
                shader->SetMatrix(zShaderState::ModelView, t[ModelView]);
                shader->SetMatrix(zShaderState::InvModelView, t[InvModelView]);
            }
            setModelEyePos = true;
            setModelViewProjection = true;
            break;
        case View:
            if (!mvpOnly)
            {
                shader->SetMatrix(zShaderState::View, t[View]);
                shader->SetMatrix(zShaderState::InvView, t[InvView]);
                shader->SetMatrix(zShaderState::ModelView, t[ModelView]);
                shader->SetMatrix(zShaderState::InvModelView, t[InvModelView]);
                setEyePos = true;
            }
            setModelEyePos = true;
            setEyeDir = true;
            setModelViewProjection = true;
            break;
        // The projection has no part in the eye's position or direction, so just the combined
        // matrix follows it.
        case Projection:
            if (!mvpOnly)
            {
                shader->SetMatrix(zShaderState::Projection, t[Projection]);
            }
            setModelViewProjection = true;
            break;
        // Other types, Light among them, are stored by the base class and upload nothing here.
        // AddLight reads the stored Light matrix back and sets the light parameters itself.
        default:
            break;
    }
    if (setModelViewProjection)
    {
        shader->SetMatrix(zShaderState::ModelViewProjection, t[ModelViewProjection]);
    }
    if (setEyePos && !mvpOnly)
    {
        // The translation row of the inverse view matrix is the camera's position in world space.
        // The same row of the inverse model-view matrix, used below, is its position in model
        // space.
        shader->SetVector3(zShaderState::EyePos, Row3(t[InvView], 3));
    }
    if (setModelEyePos)
    {
        shader->SetVector3(zShaderState::ModelEyePos, Row3(t[InvModelView], 3));
    }
    if (setEyeDir)
    {
        const vector3 dir = Row3(t[View], 2);
        shader->SetVector3(zShaderState::EyeDir, vector3(-dir.x, -dir.y, -dir.z));
    }
}

//------------------------------------------------------------------------------
void zD3D9Server::CountDraw(int drawCalls, int numPrims)
{
    if (this->hints & CountStats)
    {
        this->numDrawCalls += drawCalls;
        this->numPrimitives += numPrims;
    }
}

// Issues the device call for the current ranges, without touching shader or statistics. The caller
// has to have a shader pass active.
void zD3D9Server::DeviceDraw(bool indexed, PrimitiveType primType)
{
    const gfx::PrimitiveType type = ToDevicePrimitive(primType);
    if (indexed)
    {
        const int numPrims = GetNumPrimitives(primType, this->indexRangeNum);
        // The base vertex is 0, so the indices count from the start of the vertex buffer. The
        // vertex range only tells the device which vertices the indices may reach; it does not
        // shift them.
        const gfx::Result hr = this->d3d9Device->DrawIndexedPrimitive(type, 0, this->vertexRangeFirst,
                                                                      this->vertexRangeNum, this->indexRangeFirst,
                                                                      numPrims);
        z_assert2(SUCCEEDED(hr), "DrawIndexedPrimitive() failed!");
    }
    else
    {
        const int numPrims = GetNumPrimitives(primType, this->vertexRangeNum);
        const gfx::Result hr = this->d3d9Device->DrawPrimitive(type, this->vertexRangeFirst, numPrims);
        z_assert2(SUCCEEDED(hr), "DrawPrimitive() failed!");
    }
}

// Runs the whole shader around the draw: Begin gives the number of passes, and the same ranges are
// drawn once in each. It must not be called between the caller's own Begin and End; DrawInPass
// serves that case.
void zD3D9Server::DrawWithPasses(bool indexed, PrimitiveType primType)
{
    z_assert(this->d3d9Device && this->inBeginScene);
    zShader2* shader = this->GetShader();
    z_assert(shader);
    const int numPasses = shader->Begin(false);
    for (int pass = 0; pass < numPasses; pass++)
    {
        shader->BeginPass(pass);
        this->DeviceDraw(indexed, primType);
        shader->EndPass();
        this->CountDraw(1, 0);
    }
    shader->End();
    // The primitives are counted once, after the loop, however many passes there were. A draw of
    // 100 primitives in 3 passes adds 3 draw calls and 100 primitives.
    this->CountDraw(0, GetNumPrimitives(primType, indexed ? this->indexRangeNum : this->vertexRangeNum));
}

// Draws inside a pass that the caller has already begun, so several draws can share one Begin and
// End. Ending the pass stays with the caller.
void zD3D9Server::DrawInPass(bool indexed, PrimitiveType primType)
{
    z_assert(this->d3d9Device && this->inBeginScene);
    zShader2* shader = this->GetShader();
    z_assert(shader);
    // There is no BeginPass here to send parameters to the device, so values changed since the
    // pass began have to be committed before the draw.
    shader->CommitChanges();
    this->DeviceDraw(indexed, primType);
    this->CountDraw(1, GetNumPrimitives(primType, indexed ? this->indexRangeNum : this->vertexRangeNum));
}

void zD3D9Server::DrawIndexed(PrimitiveType primType)
{
    this->DrawWithPasses(true, primType);
}

void zD3D9Server::Draw(PrimitiveType primType)
{
    this->DrawWithPasses(false, primType);
}

void zD3D9Server::DrawIndexedNS(PrimitiveType primType)
{
    this->DrawInPass(true, primType);
}

void zD3D9Server::DrawNS(PrimitiveType primType)
{
    this->DrawInPass(false, primType);
}

//------------------------------------------------------------------------------
void zD3D9Server::ClearLights()
{
    zGfxServer2::ClearLights();
    if (FFP == this->lightMode)
    {
        // At most 8 lights are switched off, fewer if the device supports fewer: a limit of 4
        // gives 4 calls, a limit of 16 gives 8.
        const int num = this->caps.maxActiveLights < 8 ? this->caps.maxActiveLights : 8;
        for (int i = 0; i < num; i++)
        {
            const gfx::Result hr = this->d3d9Device->LightEnable(i, false);
            z_assert(SUCCEEDED(hr));
        }
    }
}

void zD3D9Server::RemoveLight(int index)
{
    zGfxServer2::RemoveLight(index);
    // Higher indices have no counterpart on the device, so for them the base class's removal is
    // enough.
    if (index < this->caps.maxActiveLights)
    {
        const gfx::Result hr = this->d3d9Device->LightEnable(index, false);
        z_assert(SUCCEEDED(hr));
    }
}

// Stores the light in the base class and then hands it on according to lightMode: the matrix alone
// for Off, a device light for FFP, shared shader parameters for Shader. The range must be above
// zero, since the FFP branch divides by it. Returns the new number of lights.
int zD3D9Server::AddLight(const zLight& light)
{
    z_assert(light.GetRange() > 0.0f);
    const int numLights = zGfxServer2::AddLight(light);
    switch (this->lightMode)
    {
        case Off:
            this->SetTransform(Light, light.GetTransform());
            break;
        case FFP:
        {
            // The device has one global ambient colour, not one per light, so the first light
            // added decides it and later ones leave it alone.
            if (1 == numLights)
            {
                const vector4& a = light.GetAmbient();
                this->d3d9Device->SetRenderState(gfx::RenderState::Ambient, PackColor(a.x, a.y, a.z, a.w));
            }
            gfx::LightDesc desc;
            switch (light.GetType())
            {
                case zLight::Directional: desc.type = gfx::LightType::Directional; break;
                case zLight::Spot: desc.type = gfx::LightType::Spot; break;
                default: desc.type = gfx::LightType::Point; break;
            }
            const vector4* colors[3] = {&light.GetDiffuse(), &light.GetSpecular(), &light.GetAmbient()};
            float* targets[3] = {desc.diffuse, desc.specular, desc.ambient};
            for (int c = 0; c < 3; c++)
            {
                targets[c][0] = colors[c]->x;
                targets[c][1] = colors[c]->y;
                targets[c][2] = colors[c]->z;
                targets[c][3] = colors[c]->w;
            }
            const matrix44& m = light.GetTransform();
            for (int k = 0; k < 3; k++)
            {
                desc.position[k] = m.m[3][k];
                // A light shines along its negative z axis, hence the sign. The position is the
                // translation row of the same matrix.
                desc.direction[k] = -m.m[2][k];
            }
            desc.range = light.GetRange();
            desc.falloff = 1.0f;
            desc.attenuation0 = 0.0f;
            // Direct3D divides the light by attenuation0 + attenuation1 * d + attenuation2 * d *
            // d, so here the factor is range / (5 * d). For a range of 10, attenuation1 is 0.5:
            // the factor is 1 at distance 2 and 0.2 at distance 10, where the range cuts the light
            // off.
            desc.attenuation1 = 5.0f / light.GetRange();
            desc.attenuation2 = 0.0f;
            desc.theta = 0.0f;
            // Theta and phi matter for spot lights alone. An outer angle of pi is the widest cone
            // Direct3D accepts, and with theta 0 the light fades from the axis outwards.
            desc.phi = 3.14159265f;
            // numLights already includes the new light, so its zero-based device index is one
            // less: the first light goes to slot 0.
            gfx::Result hr = this->d3d9Device->SetLight(numLights - 1, desc);
            z_assert(SUCCEEDED(hr));
            hr = this->d3d9Device->LightEnable(numLights - 1, true);
            z_assert(SUCCEEDED(hr));
            break;
        }
        case Shader:
        {
            this->SetTransform(Light, light.GetTransform());
            if (!this->refSharedShader.isvalid())
            {
                break;
            }
            zShader2* shader = this->refSharedShader.get();
            const matrix44& lt = this->transforms[Light];
            // Each parameter is checked before it is set, so a shared shader that declares just
            // some of them works too.
            if (shader->IsParameterUsed(zShaderState::LightPos))
            {
                // A directional light has no position. It sends its z axis instead, which points
                // against the direction of the light, so shaders must look at LightType to know
                // how to read LightPos.
                shader->SetVector3(zShaderState::LightPos,
                                   Row3(lt, light.GetType() == zLight::Directional ? 2 : 3));
            }
            if (shader->IsParameterUsed(zShaderState::LightType))
            {
                shader->SetInt(zShaderState::LightType, int(light.GetType()));
            }
            if (shader->IsParameterUsed(zShaderState::LightRange))
            {
                shader->SetFloat(zShaderState::LightRange, light.GetRange());
            }
            if (shader->IsParameterUsed(zShaderState::LightDiffuse))
            {
                shader->SetVector4(zShaderState::LightDiffuse, light.GetDiffuse());
            }
            if (shader->IsParameterUsed(zShaderState::LightSpecular))
            {
                shader->SetVector4(zShaderState::LightSpecular, light.GetSpecular());
            }
            if (shader->IsParameterUsed(zShaderState::LightAmbient))
            {
                shader->SetVector4(zShaderState::LightAmbient, light.GetAmbient());
            }
            if (shader->IsParameterUsed(zShaderState::LightBackColor))
            {
                shader->SetVector4(zShaderState::LightBackColor, light.GetBackColor());
            }
            if (shader->IsParameterUsed(zShaderState::LightBackFactor))
            {
                shader->SetFloat(zShaderState::LightBackFactor, light.GetBackFactor());
            }
            if (shader->IsParameterUsed(zShaderState::ShadowIndex))
            {
                shader->SetVector4(zShaderState::ShadowIndex, light.GetShadowLightMask());
            }
            break;
        }
    }
    return numLights;
}
