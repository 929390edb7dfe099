// The material table: the sample's materials from the built data folder, the diagonal rule of
// the pair sheets, and tables refused or fatal.
#include "physics/materialtable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane2/xml/sheetfixture.h"
#include "physicsfixture.h"
#include "support/enginedeath.h"

using namespace sheettest;
using Physics::MaterialTable;

namespace
{
// Cells as text, one inner vector per sheet row. In a pair sheet a row begins with its own
// material name, so { "A", "0.1", "0.2" } gives 0.1 for A on A and 0.2 for A on B.
typedef std::vector<std::vector<std::string>> Grid;

// a square pair sheet: the header row of column names, the note row, then one row per name
std::string PairSheet(const std::string& sheetName, const std::vector<std::string>& columns, const Grid& rows)
{
    std::vector<std::string> xmlRows;
    // The blank corner cell keeps the column names above their values, since each data row spends
    // its first cell on a name. For A and B the header is a blank, "A", "B".
    std::vector<std::string> header = { "" };
    header.insert(header.end(), columns.begin(), columns.end());
    xmlRows.push_back(Texts(header));
    // One cell more than there are columns, to cover the name column too. With the header this
    // puts two rows ahead of the data, so the first material stands in row 2, counted from 0.
    xmlRows.push_back(Texts(std::vector<std::string>(columns.size() + 1, "note")));
    for (const auto& row : rows)
    {
        // Rows are passed on unchecked, which lets tests build sheets with wrong names or too few
        // rows.
        xmlRows.push_back(Texts(row));
    }
    return Worksheet(sheetName, xmlRows);
}

std::string MaterialsSheet(const Grid& materials)
{
    // The same two leading rows as in a pair sheet; the first material's density is therefore at
    // row 2, column 1.
    std::vector<std::string> rows = { Texts({ "Name", "Density" }), Texts({ "name", "kg/l" }) };
    for (const auto& m : materials)
    {
        rows.push_back(Texts(m));
    }
    return Worksheet("materials", rows);
}

// two materials A and B, friction and bounce as given, and a sound sheet when given
std::string TwoMaterials(const Grid& friction, const Grid& bounce, const Grid& sound = {})
{
    // Row order fixes the indices the tests use: A is 0 and B is 1.
    std::vector<std::string> sheets = { MaterialsSheet({ { "A", "1" }, { "B", "2.5" } }),
                                        PairSheet("friction", { "A", "B" }, friction),
                                        PairSheet("bouncyness", { "A", "B" }, bounce) };
    // An empty grid leaves the sheet out of the workbook altogether, which is a different case
    // from a sound sheet whose cells are blank.
    if (!sound.empty())
    {
        sheets.push_back(PairSheet("sound", { "A", "B" }, sound));
    }
    return Workbook(sheets);
}

// Both plain grids are symmetric, so they read the same whichever side of the diagonal is used,
// and only the sheet under test can cause a refusal.
const Grid PlainFriction = { { "A", "0.1", "0.2" }, { "B", "0.2", "0.3" } };
const Grid PlainBounce = { { "A", "0.5", "0.6" }, { "B", "0.6", "0.7" } };

// The base SetUp has already loaded the sample table, so a test that writes no file of its own
// starts with those eight materials.
class MaterialTableTest : public physicstest::PhysicsTest
{
};
}

TEST_F(MaterialTableTest, TheSampleTableNamesItsMaterialsInRowOrder)
{
    const std::vector<std::string> names = { "Wood", "Metal", "Character", "Probe", "Trigger", "NoGoArea", "Gravel", "Planks" };
    ASSERT_EQ(int(names.size()), MaterialTable::GetNumMaterials());
    for (int i = 0; i < int(names.size()); i++)
    {
        // The position in the list is the expected index, so reordering the sample's rows breaks
        // this test even if the names stay the same.
        EXPECT_EQ(i, MaterialTable::StringToMaterial(names[i].c_str())) << names[i];
    }
    const int wood = Material("Wood");
    const int metal = Material("Metal");
    EXPECT_FLOAT_EQ(0.7f, MaterialTable::GetDensity(wood));
    EXPECT_FLOAT_EQ(0.4f, MaterialTable::GetFriction(wood, metal));
    // The same pair the other way round must give the same value.
    EXPECT_FLOAT_EQ(0.4f, MaterialTable::GetFriction(metal, wood));
    EXPECT_FLOAT_EQ(0.25f, MaterialTable::GetBounce(metal, wood));
    // the sound sheet names cues of the sample's sound bank
    EXPECT_STREQ("bell", MaterialTable::GetCollisionSound(metal, metal).Get());
    EXPECT_TRUE(MaterialTable::GetCollisionSound(wood, Material("Character")).IsEmpty());
}

TEST_F(MaterialTableTest, NamesMatchExactly)
{
    // Lookup neither folds case nor trims blanks; a name without a match gives -1, an index the
    // table's getters assert on.
    EXPECT_EQ(-1, MaterialTable::StringToMaterial("wood"));
    EXPECT_EQ(-1, MaterialTable::StringToMaterial("Wood "));
    EXPECT_EQ(-1, MaterialTable::StringToMaterial(""));
}

TEST_F(MaterialTableTest, ATableOfTwoRowsHasNoMaterials)
{
    // Writing the file also points the "data" assign at it, so the next Load reads this workbook
    // and not the sample's.
    physicstest::WriteMaterialFile("empty", Workbook({ MaterialsSheet({}), PairSheet("friction", {}, {}),
                                                       PairSheet("bouncyness", {}, {}) }));
    // No materials is still a successful load: each pair sheet has its two leading rows, which
    // matches a count of 0 plus 2. The sample's eight materials are replaced by none.
    ASSERT_TRUE(MaterialTable::Load());
    EXPECT_EQ(0, MaterialTable::GetNumMaterials());
    EXPECT_EQ(-1, MaterialTable::StringToMaterial("Wood"));
}

TEST_F(MaterialTableTest, OnlyTheCellsOnAndAboveTheDiagonalCountAndHoldBothWays)
{
    // below the diagonal (B, A) the sheets disagree with the cell above it; that cell wins
    physicstest::WriteMaterialFile("diagonal", TwoMaterials({ { "A", "0.1", "0.2" }, { "B", "0.9", "0.3" } },
                                                            { { "A", "0.5", "0.6" }, { "B", "0.8", "0.7" } }));
    ASSERT_TRUE(MaterialTable::Load());
    ASSERT_EQ(2, MaterialTable::GetNumMaterials());
    EXPECT_FLOAT_EQ(2.5f, MaterialTable::GetDensity(1));
    EXPECT_FLOAT_EQ(0.1f, MaterialTable::GetFriction(0, 0));
    EXPECT_FLOAT_EQ(0.2f, MaterialTable::GetFriction(0, 1));
    // Row B, column A holds 0.9, but the lookup (1, 0) goes to row A, column B and gives 0.2.
    EXPECT_FLOAT_EQ(0.2f, MaterialTable::GetFriction(1, 0));
    EXPECT_FLOAT_EQ(0.3f, MaterialTable::GetFriction(1, 1));
    // Likewise 0.6 from above the diagonal, not the 0.8 below it.
    EXPECT_FLOAT_EQ(0.6f, MaterialTable::GetBounce(1, 0));
    // without a sound sheet nothing sounds
    EXPECT_TRUE(MaterialTable::GetCollisionSound(0, 1).IsEmpty());
}

TEST_F(MaterialTableTest, AnEmptySoundCellIsSilentAndANamedOneSoundsBothWays)
{
    // "bell" is above the diagonal and "sea_loop" below it, so "bell" must come back for both
    // orders and "sea_loop" for neither.
    physicstest::WriteMaterialFile("sound", TwoMaterials(PlainFriction, PlainBounce,
                                                         { { "A", "", "bell" }, { "B", "sea_loop", "" } }));
    ASSERT_TRUE(MaterialTable::Load());
    EXPECT_TRUE(MaterialTable::GetCollisionSound(0, 0).IsEmpty());
    EXPECT_TRUE(MaterialTable::GetCollisionSound(1, 1).IsEmpty());
    EXPECT_STREQ("bell", MaterialTable::GetCollisionSound(0, 1).Get());
    EXPECT_STREQ("bell", MaterialTable::GetCollisionSound(1, 0).Get());
}

TEST_F(MaterialTableTest, LoadingAgainLeavesTheSameTables)
{
    // Values are taken before the second load and compared after it with the materials swapped,
    // which checks symmetry as well. A load that appended to the old tables would show as a
    // doubled count.
    const int count = MaterialTable::GetNumMaterials();
    const float friction = MaterialTable::GetFriction(Material("Gravel"), Material("Character"));
    const zString sound = MaterialTable::GetCollisionSound(Material("Metal"), Material("Gravel"));
    ASSERT_TRUE(MaterialTable::Load());
    EXPECT_EQ(count, MaterialTable::GetNumMaterials());
    EXPECT_FLOAT_EQ(friction, MaterialTable::GetFriction(Material("Character"), Material("Gravel")));
    EXPECT_EQ(sound, MaterialTable::GetCollisionSound(Material("Gravel"), Material("Metal")));
}

// A file the table refuses: the log names the cell, and the tables loaded before stay.
struct RefusedCase
{
    const char* label;
    std::string book;
    const char* logged;
};

TEST_F(MaterialTableTest, ATableNamingNoMaterialOrHoldingNoFiniteNumberIsRefused)
{
    // Rows and columns in the messages count from 0 and include the leading ones: the second
    // material is row 3, and the second pair column is column 2 because column 0 holds the row
    // names. The lower-case 'b' shows that sheet names must match as exactly as lookups do.
    const std::vector<RefusedCase> cases = {
        { "friction row", TwoMaterials({ { "A", "0.1", "0.2" }, { "C", "0.2", "0.3" } }, PlainBounce),
          "sheet 'friction' row 3: 'C' is no material" },
        { "bounce column",
          Workbook({ MaterialsSheet({ { "A", "1" }, { "B", "2" } }), PairSheet("friction", { "A", "B" }, PlainFriction),
                     PairSheet("bouncyness", { "A", "X" }, PlainBounce) }),
          "sheet 'bouncyness' column 2: 'X' is no material" },
        { "sound row", TwoMaterials(PlainFriction, PlainBounce, { { "A", "", "" }, { "b", "", "" } }),
          "sheet 'sound' row 3: 'b' is no material" },
        { "density", Workbook({ MaterialsSheet({ { "A", "nan" }, { "B", "2" } }),
                                PairSheet("friction", { "A", "B" }, PlainFriction),
                                PairSheet("bouncyness", { "A", "B" }, PlainBounce) }),
          "sheet 'materials' row 2 column 1: 'nan' is not a finite number" },
        { "friction", TwoMaterials({ { "A", "0.1", "inf" }, { "B", "0.2", "0.3" } }, PlainBounce),
          "sheet 'friction' row 2 column 2: 'inf' is not a finite number" },
    };
    const int wood = Material("Wood");
    for (const RefusedCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        physicstest::WriteMaterialFile("refused", c.book);
        // Cleared for each case, so that a line logged by an earlier one cannot satisfy the check
        // below.
        this->log.text.clear();
        EXPECT_FALSE(MaterialTable::Load());
        EXPECT_TRUE(this->log.Contains(c.logged)) << "the log holds: " << this->log.text;
        // the sample's tables are still there
        EXPECT_EQ(8, MaterialTable::GetNumMaterials());
        // The refused books name only A and B, so a table replaced in part would lose "Wood" or
        // change its index.
        EXPECT_EQ(wood, MaterialTable::StringToMaterial("Wood"));
    }
}

// "Wood", "Character" and "Metal" are asked for by the physics itself; a table without them
// is named in one line, with every one it lacks.
TEST_F(MaterialTableTest, TheMaterialsThePhysicsNamesItselfAreChecked)
{
    EXPECT_TRUE(MaterialTable::HasRequiredMaterials()) << "the sample's table has them";
    // The blank after the closing quote in 'Wood' and 'Character' is part of the check: a further
    // missing name would put a comma there, as in the first case.
    const struct
    {
        const char* label;
        Grid materials;
        const char* logged;
    } cases[] = {
        { "none of them", { { "A", "1" }, { "B", "2" } }, "lacks the material(s) 'Wood', 'Character', 'Metal'" },
        { "lower case", { { "wood", "1" }, { "Character", "2" }, { "Metal", "3" } }, "lacks the material(s) 'Wood' " },
        { "one missing", { { "Metal", "1" }, { "Wood", "2" }, { "Gravel", "2" } }, "lacks the material(s) 'Character' " },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        std::vector<std::string> names;
        Grid friction;
        for (const auto& m : c.materials)
        {
            names.push_back(m[0]);
        }
        // Fills a square grid with 0.5, one row per material: three names give three rows of a
        // name and three values. Friction and bounce share it, as only the names matter here.
        for (const auto& n : names)
        {
            std::vector<std::string> row = { n };
            row.insert(row.end(), names.size(), "0.5");
            friction.push_back(row);
        }
        physicstest::WriteMaterialFile("required", Workbook({ MaterialsSheet(c.materials), PairSheet("friction", names, friction),
                                                              PairSheet("bouncyness", names, friction) }));
        // Load accepts a table without the required names; that check is a separate call. If Load
        // failed, the previous tables would be the ones examined below, so the test stops.
        ASSERT_TRUE(MaterialTable::Load()) << "the file itself is sound";
        // Cleared after Load, so the text checked comes from HasRequiredMaterials alone.
        this->log.text.clear();
        EXPECT_FALSE(MaterialTable::HasRequiredMaterials());
        EXPECT_TRUE(this->log.Contains(c.logged)) << this->log.text;
        EXPECT_TRUE(this->log.Contains("'data:tables/materials.xml' sheet 'materials'")) << this->log.text;
    }
}

TEST_F(MaterialTableTest, AMissingOrMisshapenSheetIsFatal)
{
    // One material and a bounce sheet that fits it, so the absent friction sheet is the only thing
    // wrong.
    const std::string noFriction =
        Workbook({ MaterialsSheet({ { "A", "1" } }), PairSheet("bouncyness", { "A" }, { { "A", "0" } }) });
    // The bounce sheet has just its two leading rows, while one material calls for 1 + 2 = 3.
    const std::string shortBounce = Workbook({ MaterialsSheet({ { "A", "1" } }), PairSheet("friction", { "A" }, { { "A", "0" } }),
                                               PairSheet("bouncyness", { "A" }, {}) });
    physicstest::WriteMaterialFile("nofriction", noFriction);
    // Unlike an unknown name or a bad number, which make Load return false, a wrong sheet layout
    // ends in an assertion.
    EXPECT_ENGINE_DEATH(MaterialTable::Load(), testenv::AssertionRegex("0 != frictionTable", "physics/materialtable.cc"));
    physicstest::WriteMaterialFile("shortbounce", shortBounce);
    EXPECT_ENGINE_DEATH(MaterialTable::Load(),
                        testenv::AssertionRegex("bounceTable->NumRows() == materialCount + 2", "physics/materialtable.cc"));
}

TEST_F(MaterialTableTest, AnIndexOutsideTheTableIsAnAssertion)
{
    // The sample has eight materials, 0 to 7, so 8 is the first index past the end.
    EXPECT_ENGINE_DEATH(MaterialTable::GetDensity(8),
                        testenv::AssertionRegex("t >= 0 && t < materialCount", "physics/materialtable.cc"));
    // -1 is what StringToMaterial returns for an unknown name, so a result passed on unchecked
    // stops here.
    EXPECT_ENGINE_DEATH(MaterialTable::GetFriction(0, -1),
                        testenv::AssertionRegex("t1 >= 0 && t1 < materialCount", "physics/materialtable.cc"));
}
