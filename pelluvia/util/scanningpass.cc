#include "util/scanningpass.h"

#include "kernel/zassert.h"
#include "physics/level.h"
#include "physics/mesh.h"
#include "physics/meshshape.h"
#include "physics/server.h"

FOUNDATION_IMPLEMENT_CLASS(Util::ScanningPass, "ScanningPass", Util::NavMapPass);

namespace Util
{
const float ScanningPass::MinScanHeight = 1.0f;

ScanningPass::ScanningPass() :
    curPos(0.0f, 0.0f, 0.0f),
    column(0),
    row(0)
{
    this->stepsPerCall = 1000;
}

zString ScanningPass::GetStatusText() const
{
    zString text;
    text.Format("Scanning. Found nodes: %u.", this->workMap->GetNumNodes());
    return text;
}

float ScanningPass::GetProgress() const
{
    const float w = this->scanBox.vmax.x - this->scanBox.vmin.x;
    const float d = this->scanBox.vmax.z - this->scanBox.vmin.z;
    if (0.0f == w * d)
    {
        return 1.0f;
    }
    return (w * (this->curPos.z - this->scanBox.vmin.z) + (this->curPos.x - this->scanBox.vmin.x)) / (w * d);
}

void ScanningPass::Begin()
{
    NavMapPass::Begin();
    Physics::Level* physicsLevel = Physics::Server::Instance()->GetLevel();
    z_assert(0 != physicsLevel);

    // the box starts as the zero box at the origin, so the origin is always inside
    this->scanBox = bbox3();
    for (int i = 0; i < physicsLevel->GetNumShapes(); i++)
    {
        Physics::Shape* shape = physicsLevel->GetShapeAt(i);
        if (Physics::Shape::Mesh == shape->GetType())
        {
            Physics::MeshShape* meshShape = static_cast<Physics::MeshShape*>(shape);
            Physics::Mesh* mesh = meshShape->GetMesh();
            z_assert(0 != mesh);
            bbox3 box = mesh->GetGroupAt(meshShape->GetMeshGroupIndex()).GetBoundingBox();
            box.transform(shape->GetTransform());
            this->scanBox.extend(box);
        }
    }
    this->prober.Setup(this->settings);

    const bbox3& b = this->scanBox;
    this->curPos.set(b.vmin.x, b.vmax.y + 0.1f * this->ScanHeight(), b.vmin.z);
    this->column = 0;
    this->row = 0;
}

bool ScanningPass::Step()
{
    const bbox3& b = this->scanBox;
    int handled = 0;
    while (b.vmax.z > this->curPos.z)
    {
        while (b.vmax.x > this->curPos.x)
        {
            if (handled > this->stepsPerCall)
            {
                return false;
            }
            this->ScanPoint();
            handled++;
            this->curPos.x += this->settings.stepSize;
            this->column++;
        }
        this->curPos.x = b.vmin.x;
        this->curPos.z += this->settings.stepSize;
        this->column = 0;
        this->row++;
    }
    return true;
}

void ScanningPass::Finish()
{
    this->workMap->GetKdTree().Build();
}

float ScanningPass::ScanHeight() const
{
    // A level whose meshes all lie flat at height 0 has a box without height (the origin is
    // always inside it): its rays would have no length and find none of its floor.
    const float height = this->scanBox.vmax.y - this->scanBox.vmin.y;
    return (height > 0.0f) ? height : MinScanHeight;
}

short ScanningPass::GridLevel(int column, int row)
{
    short level = 0;
    while (level < 2)
    {
        const int cell = 2 << level;
        if ((column % cell) != 0 || (row % cell) != 0)
        {
            break;
        }
        level++;
    }
    return level;
}

void ScanningPass::ScanPoint()
{
    const short level = GridLevel(this->column, this->row);
    const vector3 ray(0.0f, -2.0f * this->ScanHeight(), 0.0f);
    this->prober.ProbeGround(this->curPos, ray, this->samples);

    // from the highest floor down
    for (int i = this->samples.Size() - 1; i >= 0; i--)
    {
        const NavMapSample& sample = this->samples[i];
        if (NavMapSample::NoGo == sample.kind)
        {
            // the inside of a no-go volume, its closing boundary and the floor the volume
            // stands on carry no nodes; an open volume closes the rest of the column
            int closing = i - 1;
            while (closing >= 0 && NavMapSample::NoGo != this->samples[closing].kind)
            {
                closing--;
            }
            if (closing < 0)
            {
                break;
            }
            i = closing - 1;
        }
        else if (NavMapSample::Free == sample.kind)
        {
            this->workMap->AddNode(sample.position, sample.normal, level);
        }
    }
}
}
