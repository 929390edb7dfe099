/*
 * Builds the kernel objects that emitter tests run on and implements the mesh, curve table and
 * vertex sink they share. SetUp creates the servers, the one-vertex mesh and the neutral curves; a
 * test then sets the curves it needs and calls NewEmitter, which hands over the table and the
 * mesh. The emitter later writes through RecordingSink, which copies each filled part of its
 * buffer before the buffer is used again.
 */
#include "corvane2/particle/particlefixture.h"

#include "gfx2/zmeshgroup.h"
#include "kernel/zmodule.h"
#include "mathlib/zrandom.h"

// The init and new functions that SetUp passes to AddModule come from this macro.
z_implement_class(zparticletestmesh, particletest::MemoryMesh, "zmesh2", nullptr)

namespace particletest
{
void MemoryMesh::Fill(const std::vector<float>& verts, const std::vector<uint16_t>& idx)
{
    this->vertices = verts;
    this->indices = idx;
    this->SetVertexWidth(6);
    // Six floats make a vertex, so 12 floats give 2 vertices.
    this->SetNumVertices(static_cast<int>(verts.size()) / 6);
    this->SetNumIndices(static_cast<int>(idx.size()));
    // The group is made only once, so a test can call Fill again on the same mesh.
    if (0 == this->GetNumGroups())
    {
        this->SetNumGroups(1);
    }
    this->GetGroup(0).SetFirstIndex(0);
    this->GetGroup(0).SetNumIndices(static_cast<int>(idx.size()));
    // loaded, as far as the mesh knows: its unload frees the groups
    this->SetState(Valid);
}

void CurveTable::Set(zParticle2Emitter::CurveType column, float value, int from, int to)
{
    for (int row = from; row <= to; row++)
    {
        // A row holds the values of all curves side by side, so one column is a whole row width
        // apart from one sample to the next.
        this->values[row * zParticle2Emitter::CurveTypeCount + column] = value;
    }
}

RecordingSink::RecordingSink(int room) :
    buffer(static_cast<size_t>(room) * zParticle2Emitter::FloatsPerVertex),
    room(room)
{
}

void RecordingSink::Begin(float*& vertexPointer, int& maxVertices)
{
    vertexPointer = this->buffer.data();
    maxVertices = this->room;
}

void RecordingSink::Swap(int numVertices, float*& vertexPointer)
{
    // The copy has to come before the pointer goes back to the start, as the emitter then
    // overwrites the buffer.
    this->Keep(numVertices);
    vertexPointer = this->buffer.data();
}

void RecordingSink::End(int numVertices)
{
    this->Keep(numVertices);
}

void RecordingSink::Keep(int numVertices)
{
    // A count of 0 is recorded as well, so a test sees each Swap and End.
    this->draws.push_back(numVertices);
    this->drawn.insert(this->drawn.end(), this->buffer.begin(),
                       this->buffer.begin() + numVertices * zParticle2Emitter::FloatsPerVertex);
}

//------------------------------------------------------------------------------
void ParticleTest::SetUp()
{
    KernelTest::SetUp();
    // The class must be known to the kernel before New can make "/mesh" from it.
    this->ks->AddModule("zparticletestmesh", zparticletestmesh_init, zparticletestmesh_new);
    this->ks->New("zvariableserver", "/sys/servers/variable");
    this->ks->New("zresourceserver", "/sys/servers/resource");
    this->gfx = static_cast<zGfxServer2*>(this->ks->New("zgfxserver2", "/sys/servers/gfx"));
    this->server = static_cast<zParticleServer2*>(this->ks->New("zparticleserver2", "/sys/servers/particle2"));
    this->server->Open();
    this->mesh = static_cast<MemoryMesh*>(this->ks->New("zparticletestmesh", "/mesh"));
    this->mesh->Fill({0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f}, {0});
    // The table starts at 0 throughout; these three factors are set to 1 so that a test need only
    // set the curves it is about.
    this->table.Set(zParticle2Emitter::TimeManipulator, 1.0f);
    this->table.Set(zParticle2Emitter::ParticleMass, 1.0f);
    this->table.Set(zParticle2Emitter::ParticleVelocityFactor, 1.0f);
    // The generator is shared by all tests in the process, so each starts from the same seed.
    zRandom::Seed(1);
}

void ParticleTest::TearDown()
{
    KernelTest::TearDown();
}

zParticle2Emitter* ParticleTest::NewEmitter()
{
    zParticle2Emitter* e = this->server->NewParticleEmitter();
    e->SetStaticCurves(this->table.values);
    e->SetEmitterMesh(this->mesh);
    e->SetValid(true);
    return e;
}
}
