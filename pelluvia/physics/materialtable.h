#pragma once
//------------------------------------------------------------------------------
//  Physics::MaterialTable: the physics materials of the process, read once
//  from "data:tables/materials.xml".
//
//  A material has a name and a density (for the masses of body shapes);
//  every pair of materials has a friction, a bounce and optionally the name
//  of a collision sound. Code knows materials by index, looked up by name.
//  The pair table is symmetric: only the cells on and above the diagonal of
//  the file's square sheets are read, then mirrored.
//
//  The file is data from outside: a friction, bounce or sound sheet naming
//  something that is not a material, or a number that is not finite, refuses
//  the whole file with a log line naming the cell, and the tables loaded
//  before stay as they were. A missing or misshapen sheet is fatal. The
//  physics server also requires the materials it names itself (see
//  HasRequiredMaterials) and stops at start-up without them.
//  Static data only; written on the main thread at start-up, read afterwards.
//------------------------------------------------------------------------------
#include "util/zfixedarray.h"
#include "util/zstring.h"

class zXmlTable;

namespace Physics
{
class MaterialTable
{
public:
    // reads the file and replaces the tables; false (logged) when the file is refused
    static bool Load();
    // true when the loaded table has "Wood", "Character" and "Metal", the materials the
    // physics asks for by name itself; false with one log line naming those missing
    static bool HasRequiredMaterials();
    // the index of the material of exactly that name, or -1
    static int StringToMaterial(const zString& name);
    // the number of materials
    static int GetNumMaterials();
    static const zString& GetMaterialName(int t);
    static float GetDensity(int t);
    static float GetFriction(int t0, int t1);
    static float GetBounce(int t0, int t1);
    // empty: the pair makes no sound
    static const zString& GetCollisionSound(int t0, int t1);

    // one row of the "materials" sheet
    struct Material
    {
        zString name;
        float density = 0.0f;
    };
    // one cell of the pair sheets
    struct MaterialPair
    {
        float friction = 0.0f;
        float bounce = 0.0f;
        zString sound;
    };

private:
    // the three tables as one, so a refused file replaces none of them
    struct Tables
    {
        int materialCount = 0;
        zFixedArray<Material> materials;
        zFixedArray<MaterialPair> pairs;   // (t0, t1) at t0 * materialCount + t1

        int Find(const zString& name) const;
    };
    // which value of a pair a sheet fills
    enum PairValue
    {
        Friction,
        Bounce,
        Sound,
    };
    // fills one value of every pair from a square sheet; false (logged) for a name that is
    // not a material or a number that is not finite
    static bool ReadPairSheet(Tables& tables, const zXmlTable* sheet, PairValue value);

    static int materialCount;
    static zFixedArray<Material> materials;
    static zFixedArray<MaterialPair> materialPairs;
};
}
