/*
 * Builds a small lit scene with known geometry, so that tests can predict what is visible and
 * where a shadow falls. The constructor writes two mesh files and loads them through the graphics
 * and shadow servers; Fill passes shapes, one light and two casters to a walker, using an opened
 * render path to find the shader. SetCamera must run before Project, which reads the current view
 * and projection from the graphics server. The scene holds the mesh and casters until its
 * destructor, so it has to outlive the walker's use of them.
 */
#include "samplescene.h"

#include <cmath>
#include <cstdio>

#include "gfx2/zgfxserver2.h"
#include "gfx2/zlight.h"
#include "gfx2/zmesh2.h"
#include "meshfixture.h"
#include "renderpath/zrenderpath2.h"
#include "shadow2/zshadowserver2.h"
#include "shadow2/zstaticshadowcaster2.h"
#include "shadowmeshes.h"

namespace rpscene
{
namespace
{
// A cube of half size 1 with a normal per face (24 corners), for drawing.
meshtest::MeshData FlatCube()
{
    meshtest::MeshData m;
    m.components = zMesh2::Coord | zMesh2::Normal;
    for (int axis = 0; axis < 3; axis++)
    {
        for (int sign = -1; sign <= 1; sign += 2)
        {
            // Cyclic order keeps u x v pointing along +axis: for axis 1 (y), u is z and v is x.
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            // Every face adds four corners of its own, so the third face, axis 1 with sign -1,
            // starts at vertex 8.
            const int first = m.NumVertices();
            for (int j = 0; j < 2; j++)
            {
                // The corners come out as 0 (-u, -v), 1 (+u, -v), 2 (-u, +v) and 3 (+u, +v), the
                // numbering the triangles below depend on.
                for (int i = 0; i < 2; i++)
                {
                    float p[3], n[3] = {0.0f, 0.0f, 0.0f};
                    p[axis] = float(sign);
                    p[u] = i ? 1.0f : -1.0f;
                    p[v] = j ? 1.0f : -1.0f;
                    n[axis] = float(sign);
                    m.vertices.insert(m.vertices.end(), {p[0], p[1], p[2], n[0], n[1], n[2]});
                }
            }
            // outward: u x v = axis, so (0, 1, 3) turns counter-clockwise seen from +axis
            const uint16_t a = uint16_t(first), b = uint16_t(first + 1), c = uint16_t(first + 2),
                           d = uint16_t(first + 3);
            if (sign > 0)
            {
                m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
            }
            else
            {
                // Seen from the negative side the order above would turn clockwise, so both
                // triangles are reversed: a, b, d becomes a, d, b.
                m.indices.insert(m.indices.end(), {a, d, b, a, c, d});
            }
        }
    }
    m.groups = {{0, m.NumVertices(), 0, m.NumTriangles(), 0, 0}};
    return m;
}

// the benchmark shares this scene and has no test support: plain files
void WriteFile(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps the bytes unchanged where text mode would translate line ends. If the file
    // cannot be opened, nothing is written and nothing is reported.
    FILE* f = fopen(path.c_str(), "wb");
    if (f)
    {
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
}

matrix44 Place(const vector3& scale, const vector3& position)
{
    matrix44 m;
    // Scaling first leaves the position in world units; the other order would scale the
    // translation as well.
    m.scale(scale);
    m.translate(position);
    return m;
}

zStaticShadowCaster2* LoadCaster(const std::string& path)
{
    auto* caster = static_cast<zStaticShadowCaster2*>(
        zShadowServer2::Instance()->NewShadowCaster(zShadowServer2::Static, ""));
    // The group and file name have to be set before Load, which works from them.
    caster->SetMeshGroupIndex(0);
    caster->SetFilename(path.c_str());
    caster->Load();
    return caster;
}
}

vector3 Layout::RedShadowCenter()
{
    const vector3 light(LightX, LightY, LightZ);
    const vector3 through = RedBoxCenter();
    // Follows the ray from the light through the box centre down to y = 0. A light at height 6 and
    // a centre at height 2 would give t = 6 / 4 = 1.5, half as far again beyond the centre. The
    // light must be higher than the centre.
    const float t = light.y / (light.y - through.y);
    return vector3(light.x + t * (through.x - light.x), 0.0f, light.z + t * (through.z - light.z));
}

SampleScene::SampleScene(const std::string& folder)
{
    const std::string boxPath = folder + "/samplebox.zvx2";
    const std::string casterPath = folder + "/samplecaster.zvx2";
    WriteFile(boxPath, meshtest::ToZvx2(FlatCube()));
    WriteFile(casterPath, meshtest::ToZvx2(shadowtest::Cube(zMesh2::Coord)));
    this->box = zGfxServer2::Instance()->NewMesh("samplebox");
    // The mesh is requested by name and may already be loaded, in which case the file is not read
    // again.
    if (!this->box->IsLoaded())
    {
        this->box->SetFilename(boxPath.c_str());
        this->box->Load();
    }
    // two casters of one file: each keeps its own face flags for its own placement
    this->casterRed = LoadCaster(casterPath);
    this->casterBlue = LoadCaster(casterPath);
}

SampleScene::~SampleScene()
{
    this->casterRed->Release();
    this->casterBlue->Release();
    this->box->Release();
}

void SampleScene::Fill(zRpSceneWalker& walker, zRenderPath2& renderPath)
{
    const int bucket = renderPath.FindShaderIndex("static");
    auto add = [&](const vector3& scale, const vector3& position, const vector4& color, bool occlusionTest) {
        zRpSceneWalker::Shape shape;
        shape.mesh = this->box;
        shape.shaderIndex = bucket;
        shape.model = Place(scale, position);
        shape.color = color;
        shape.occlusionTest = occlusionTest;
        return walker.AddShape(shape);
    };
    const float grey = Layout::FloorGrey;
    // Half height 0.1 around y = -0.1 puts the top of the floor at y = 0, the plane that
    // RedShadowCenter assumes.
    add(vector3(6.0f, 0.1f, 6.0f), vector3(0.0f, -0.1f, 0.0f), vector4(grey, grey, grey, 1.0f), false);
    this->redBox = add(vector3(0.6f, 0.6f, 0.6f), Layout::RedBoxCenter(), vector4(0.9f, 0.2f, 0.2f, 1.0f), true);
    const vector3 blueCenter(1.8f, 0.4f, -1.2f);
    add(vector3(0.4f, 0.4f, 0.4f), blueCenter, vector4(0.2f, 0.3f, 0.9f, 1.0f), true);
    this->wall = add(vector3(1.0f, 1.0f, 0.1f), vector3(-2.0f, 1.0f, -1.0f), vector4(0.3f, 0.7f, 0.3f, 1.0f), false);
    // Stands completely behind the wall for the eye set in SetCamera: the line from (0, 4, 7) to
    // this centre crosses z = -1 near (-1.68, 1.05), inside the wall's x from -3 to -1 and y from
    // 0 to 2. Moving the eye, the wall or this box can break that.
    this->hiddenBox = add(vector3(0.3f, 0.3f, 0.3f), vector3(-2.0f, 0.5f, -2.5f), vector4(0.9f, 0.9f, 0.1f, 1.0f), true);

    zLight light;
    light.SetType(zLight::Point);
    matrix44 lightMatrix;
    lightMatrix.set_translation(vector3(Layout::LightX, Layout::LightY, Layout::LightZ));
    light.SetTransform(lightMatrix);
    light.SetRange(50.0f);
    light.SetDiffuse(vector4(1.0f, 1.0f, 1.0f, 1.0f));
    light.SetCastShadows(true);
    walker.AddLight(light);

    zRpSceneWalker::Caster caster;
    caster.caster = this->casterRed;
    // Scale and position repeat those of the drawn red box, and likewise for the blue one below;
    // change them together or the shadow parts from its box. The floor, wall and hidden box have
    // no caster.
    caster.model = Place(vector3(0.6f, 0.6f, 0.6f), Layout::RedBoxCenter());
    walker.AddCaster(caster);
    caster.caster = this->casterBlue;
    caster.model = Place(vector3(0.4f, 0.4f, 0.4f), blueCenter);
    walker.AddCaster(caster);
}

void SampleScene::SetCamera(float aspect)
{
    this->camera.SetAngleOfView(1.0471976f);  // radians: 60 degrees
    this->camera.SetAspectRatio(aspect);
    this->camera.SetNearPlane(0.1f);
    this->camera.SetFarPlane(200.0f);
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->SetCamera(this->camera);
    matrix44 eye;
    eye.set_translation(vector3(0.0f, 4.0f, 7.0f));
    eye.lookat(vector3(0.0f, 0.5f, 0.0f), vector3(0.0f, 1.0f, 0.0f));
    // Up to here the matrix places the camera in the world; the view transform is its inverse,
    // taking world points to camera space. The position is set before lookat because the direction
    // depends on it.
    eye.invert_affine();
    gfx->SetTransform(zGfxServer2::View, eye);
}

void SampleScene::Project(const vector3& p, int width, int height, int& column, int& row)
{
    const matrix44& viewProjection = zGfxServer2::Instance()->GetTransform(zGfxServer2::ViewProjection);
    const vector4 clip = viewProjection * vector4(p.x, p.y, p.z, 1.0f);
    // The divide needs a point in front of the camera, where w is positive.
    const float x = clip.x / clip.w;
    const float y = clip.y / clip.w;
    // Maps -1..1 to pixels, so x = 0 at width 320 gives column 160. Rounding down rather than
    // toward zero turns -0.3 into -1, so a point just off the left edge does not pass as column 0.
    column = int(std::floor((x * 0.5f + 0.5f) * float(width)));
    // Clip space y points up while rows count from the top, hence the minus: y = 1 gives row 0.
    row = int(std::floor((0.5f - y * 0.5f) * float(height)));
}

bool OpenSampleRenderPath(zRenderPath2& renderPath)
{
    renderPath.SetFilename("shaders:renderpath.xml");
    if (!renderPath.OpenXml())
    {
        return false;
    }
    // The result is kept so that the XML document is closed whether or not Open succeeds.
    const bool opened = renderPath.Open();
    renderPath.CloseXml();
    return opened;
}
}
