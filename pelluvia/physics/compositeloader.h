#pragma once
//------------------------------------------------------------------------------
//  Physics::CompositeLoader: builds physics objects from composite files.
//
//  A composite file ("physics:<name>.xml") lists under its root "Physics"
//  one or more composites, each of rigid bodies with their collision shapes,
//  joints between the bodies and static mesh shapes. The loader reads one
//  with the engine's XML stream and makes every object through the physics
//  server's creation operations, so a server may hand out kinds of its own.
//
//  Elements are grouped by kind, whatever their order in the file: all
//  bodies before all joints (so a joint may name any body of its composite),
//  joints kind by kind, mesh shapes last; within a body, boxes before
//  spheres before capsules. Angles in the file are degrees.
//
//  A missing file gives an empty result and is the caller's to report; a
//  file that cannot be read or parsed, whose root is another, or that does
//  not hold together (a missing required attribute, counts that differ from
//  the elements, a joint naming a body its composite lacks, a material the
//  material table lacks, a number that is not finite, a shape size below 0)
//  is refused whole: logged, empty result. Stateless: construct one where
//  needed.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/matrix44.h"
#include "physics/composite.h"
#include "physics/shape.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Physics
{
class CompositeLoader
{
public:
    CompositeLoader();
    ~CompositeLoader();

    // every composite of the file of that name, in file order; empty when the file is
    // missing or refused. The name must not be empty.
    zArray<Ptr<Composite>> Load(const zString& filename);
    // the mesh shapes of a file whose first composite holds only meshes, each created
    // with transform m and not attached; empty for any other file and for a refused one
    zArray<Ptr<Shape>> LoadMeshShapes(const zString& filename, const matrix44& m);
};
}
