// zD3D9Server: the frame, clearing, the current shader and the lights.
#include "gfx2/zd3d9server.h"

#include "kernel/zlog.h"
#include "platform/gfx/device.h"
#include "platform/gfx/texture.h"

namespace gfx = platform::gfx;
using platform::gfx::SUCCEEDED;

//------------------------------------------------------------------------------
bool zD3D9Server::BeginScene()
{
    z_assert(this->displayOpen);
    if (!zGfxServer2::BeginScene())
    {
        return false;
    }
    this->inBeginScene = false;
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
    z_assert(!this->inBeginScene);
    if (this->d3d9Device->Present() != gfx::Result::Ok)
    {
        // a lost device is taken care of by the next BeginFrame
        LogPrintf("zD3D9Server::PresentScene(): failed to present scene!\n");
    }
    zGfxServer2::PresentScene();
}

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
    if ((flags & StencilBuffer) && (depthFormat == gfx::Format::D24S8 || depthFormat == gfx::Format::D24X4S4))
    {
        d3dFlags |= gfx::ClearStencil;
    }
    const gfx::Result hr = this->d3d9Device->Clear(d3dFlags, PackColor(red, green, blue, alpha), z, uint32_t(stencil));
    z_assert2(SUCCEEDED(hr), "In zD3D9Server::Clear(): Clear() on D3D device failed!");
}

//------------------------------------------------------------------------------
void zD3D9Server::SetShader(zShader2* shader)
{
    this->currentShader = shader;
}

//------------------------------------------------------------------------------
void zD3D9Server::ClearLights()
{
    zGfxServer2::ClearLights();
    if (FFP == this->lightMode)
    {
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
    if (index < this->caps.maxActiveLights)
    {
        const gfx::Result hr = this->d3d9Device->LightEnable(index, false);
        z_assert(SUCCEEDED(hr));
    }
}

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
                desc.direction[k] = -m.m[2][k];
            }
            desc.range = light.GetRange();
            desc.falloff = 1.0f;
            desc.attenuation0 = 0.0f;
            desc.attenuation1 = 5.0f / light.GetRange();
            desc.attenuation2 = 0.0f;
            desc.theta = 0.0f;
            desc.phi = 3.14159265f;
            gfx::Result hr = this->d3d9Device->SetLight(numLights - 1, desc);
            z_assert(SUCCEEDED(hr));
            hr = this->d3d9Device->LightEnable(numLights - 1, true);
            z_assert(SUCCEEDED(hr));
            break;
        }
        case Shader:
            this->SetTransform(Light, light.GetTransform());
            break;
    }
    return numLights;
}
