//------------------------------------------------------------------------------
//  physics/materialtable.cc
//------------------------------------------------------------------------------
#include "physics/materialtable.h"

#include <cmath>
#include <cstdlib>

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "xml/zxmlspreadsheet.h"
#include "xml/zxmltable.h"

namespace Physics
{
// Loads the physics materials from a spreadsheet file into static tables and answers lookups by
// material index. Load() fills a local set of tables first: the material rows give names and
// densities, then ReadPairSheet() turns the titles of each pair sheet into indices and writes both
// orders of a pair. The static count and arrays are replaced together at the end, so a refused
// file leaves the earlier contents in force. StringToMaterial() supplies the indices the getters
// take; they assert the range, so callers must catch a -1 themselves.
int MaterialTable::materialCount = 0;
zFixedArray<MaterialTable::Material> MaterialTable::materials;
zFixedArray<MaterialTable::MaterialPair> MaterialTable::materialPairs;

namespace
{
const char* const TableFile = "data:tables/materials.xml";

// the number in a cell; text that does not start with a number is 0, as the sheets were
// always read
bool CellNumber(const zXmlTable* sheet, int row, int col, float& value)
{
    // atof() reads "1.5 kg" as 1.5, but it also accepts "nan" and "inf", hence the test that
    // follows. The value is written even when the result is false, so the caller must drop it
    // then.
    value = float(atof(sheet->Cell(row, col).Get()));
    if (!std::isfinite(value))
    {
        LogPrintf("Physics::MaterialTable: '%s' sheet '%s' row %d column %d: '%s' is not a finite number!\n",
                  TableFile, sheet->Name().Get(), row, col, sheet->Cell(row, col).Get());
        return false;
    }
    return true;
}
}

//------------------------------------------------------------------------------
int MaterialTable::Tables::Find(const zString& name) const
{
    // Searches the tables being filled, not the static ones StringToMaterial() reads. With
    // duplicate names the lowest index wins.
    for (int i = 0; i < this->materialCount; i++)
    {
        if (this->materials[i].name == name)
        {
            return i;
        }
    }
    return -1;
}

//------------------------------------------------------------------------------
bool MaterialTable::ReadPairSheet(Tables& tables, const zXmlTable* sheet, PairValue value)
{
    const int count = tables.materialCount;
    for (int r = 2; r < sheet->NumRows(); r++)
    {
        const int t0 = tables.Find(sheet->Cell(r, 0));
        if (-1 == t0)
        {
            LogPrintf("Physics::MaterialTable: '%s' sheet '%s' row %d: '%s' is no material!\n", TableFile,
                      sheet->Name().Get(), r, sheet->Cell(r, 0).Get());
            return false;
        }
        // only the cells on and above the diagonal; the pair table is mirrored
        for (int c = r - 1; c < sheet->NumColumns(); c++)
        {
            // Column 0 holds the row titles, so material n sits in row n + 2 and column n + 1 when
            // the sheet keeps the materials' order. Row 3 is then material 1 and starts at c = 2,
            // its own column; with three materials the rows read 3, 2 and 1 cells.
            const int t1 = tables.Find(sheet->Cell(0, c));
            if (-1 == t1)
            {
                LogPrintf("Physics::MaterialTable: '%s' sheet '%s' column %d: '%s' is no material!\n", TableFile,
                          sheet->Name().Get(), c, sheet->Cell(0, c).Get());
                return false;
            }
            // Both orders are written because the getters index with the pair as given. With a
            // count of 3, pair (1, 2) is entry 5 and its mirror (2, 1) entry 7; on the diagonal
            // both references name one entry.
            MaterialPair& pair = tables.pairs[t0 * count + t1];
            MaterialPair& mirror = tables.pairs[t1 * count + t0];
            if (Sound == value)
            {
                // an empty cell clears the sound of both orders
                pair.sound = sheet->Cell(r, c);
                mirror.sound = pair.sound;
                continue;
            }
            float number = 0.0f;
            if (!CellNumber(sheet, r, c, number))
            {
                return false;
            }
            if (Friction == value)
            {
                pair.friction = mirror.friction = number;
            }
            else
            {
                pair.bounce = mirror.bounce = number;
            }
        }
    }
    return true;
}

//------------------------------------------------------------------------------
bool MaterialTable::Load()
{
    zXmlSpreadSheet materialDb;
    materialDb.SetFilename(TableFile);
    // a file that cannot be read is fatal in the reader
    materialDb.Open(zXmlSpreadSheet::OwnFile, "");
    z_assert(materialDb.IsOpen());

    Tables tables;
    const zXmlTable* matTable = materialDb.FindTable("materials");
    z_assert(0 != matTable);
    // row 0 the column titles, row 1 a second header row
    tables.materialCount = matTable->NumRows() - 2;
    if (tables.materialCount < 0)
    {
        // A sheet without its two header rows would give a negative array size; it counts as an
        // empty table instead.
        tables.materialCount = 0;
    }
    // the file's own count; the table's stays until the file is accepted
    const int materialCount = tables.materialCount;
    tables.materials.SetSize(materialCount);
    tables.pairs.SetSize(materialCount * materialCount);
    for (int row = 2; row < matTable->NumRows(); row++)
    {
        // Sheet row 2 becomes index 0; this order defines the indices that Find() and later
        // StringToMaterial() return.
        Material& material = tables.materials[row - 2];
        material.name = matTable->Cell(row, "Name");
        // a sheet without the column is fatal in the reader
        matTable->Cell(row, "Density");
        if (!CellNumber(matTable, row, matTable->GetColumnIndex("Density"), material.density))
        {
            materialDb.Close();
            return false;
        }
    }

    const zXmlTable* frictionTable = materialDb.FindTable("friction");
    z_assert(0 != frictionTable);
    // Two header rows and one title column frame the square: three materials need 5 rows and 4
    // columns.
    z_assert(frictionTable->NumRows() == materialCount + 2);
    z_assert(frictionTable->NumColumns() == materialCount + 1);
    const zXmlTable* bounceTable = materialDb.FindTable("bouncyness");
    z_assert(0 != bounceTable);
    z_assert(bounceTable->NumRows() == materialCount + 2);
    z_assert(bounceTable->NumColumns() == materialCount + 1);
    const zXmlTable* soundTable = materialDb.FindTable("sound");
    if (soundTable)
    {
        z_assert(soundTable->NumRows() == materialCount + 2);
        z_assert(soundTable->NumColumns() == materialCount + 1);
    }
    // The chain stops at the first refused sheet. Without a sound sheet each pair keeps its empty
    // default sound.
    const bool valid = ReadPairSheet(tables, frictionTable, Friction) &&
                       ReadPairSheet(tables, bounceTable, Bounce) &&
                       (0 == soundTable || ReadPairSheet(tables, soundTable, Sound));
    materialDb.Close();
    if (!valid)
    {
        return false;
    }
    // The qualifier is needed because the local materialCount hides the static one. Count and
    // arrays must change together, since the getters use the count both as range limit and as row
    // width of the pair table.
    MaterialTable::materialCount = tables.materialCount;
    materials = tables.materials;
    materialPairs = tables.pairs;
    return true;
}

//------------------------------------------------------------------------------
//  The physics asks for these by name where no data names a material: a
//  shape's default ("Metal"), the character's capsule ("Character") and the
//  box and sphere of the collision queries ("Wood"). Without them it would
//  compute a mass from material -1, far from the file that lacks them.
//------------------------------------------------------------------------------
bool MaterialTable::HasRequiredMaterials()
{
    static const char* const Required[] = {"Wood", "Character", "Metal"};
    zString missing;
    for (const char* name : Required)
    {
        // Looks in the static tables, so Load() must have succeeded first; while the count is
        // still 0, all three names are reported.
        if (-1 == StringToMaterial(name))
        {
            missing.Append(missing.IsEmpty() ? "'" : ", '");
            missing.Append(name);
            missing.Append("'");
        }
    }
    if (missing.IsEmpty())
    {
        return true;
    }
    LogPrintf("Physics::MaterialTable: '%s' sheet 'materials' lacks the material(s) %s the physics itself uses!\n",
              TableFile, missing.Get());
    return false;
}

//------------------------------------------------------------------------------
int MaterialTable::StringToMaterial(const zString& name)
{
    for (int i = 0; i < materialCount; i++)
    {
        if (materials[i].name == name)
        {
            return i;
        }
    }
    return -1;
}

int MaterialTable::GetNumMaterials()
{
    return materialCount;
}

const zString& MaterialTable::GetMaterialName(int t)
{
    z_assert(t >= 0 && t < materialCount);
    // The reference points into the static table, so it should not be kept across another
    // successful Load().
    return materials[t].name;
}

float MaterialTable::GetDensity(int t)
{
    z_assert(t >= 0 && t < materialCount);
    return materials[t].density;
}

float MaterialTable::GetFriction(int t0, int t1)
{
    z_assert(t0 >= 0 && t0 < materialCount);
    z_assert(t1 >= 0 && t1 < materialCount);
    return materialPairs[t0 * materialCount + t1].friction;
}

float MaterialTable::GetBounce(int t0, int t1)
{
    z_assert(t0 >= 0 && t0 < materialCount);
    z_assert(t1 >= 0 && t1 < materialCount);
    return materialPairs[t0 * materialCount + t1].bounce;
}

const zString& MaterialTable::GetCollisionSound(int t0, int t1)
{
    z_assert(t0 >= 0 && t0 < materialCount);
    z_assert(t1 >= 0 && t1 < materialCount);
    return materialPairs[t0 * materialCount + t1].sound;
}
}
