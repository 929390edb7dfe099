// Which instance rows a level loads: the layer test of the loaders, and the level's box and
// active layers as the level loader reads them from the level row.
#include "loader/layerfilter.h"

#include <gtest/gtest.h>

#include <string>

#include "attr/attributetable.h"
#include "attr/frameworkattributes.h"
#include "foundation/ptr.h"
#include "loader/levelloader.h"

namespace
{
zArray<zString> Layers(std::initializer_list<const char*> names)
{
    zArray<zString> layers;
    for (const char* name : names)
    {
        layers.Append(name);
    }
    return layers;
}

// a table of one "_Layers" column holding the values, a row each
Ptr<Attr::AttributeTable> LayeredRows(std::initializer_list<const char*> values)
{
    Ptr<Attr::AttributeTable> table = Attr::AttributeTable::Create();
    table->AddColumn(Attr::Layers_);
    for (const char* value : values)
    {
        const int row = table->AddRow();
        table->SetString(table->GetColumnIndex(Attr::Layers_), row, value);
    }
    return table;
}
}

TEST(LayerFilterTest, ARowLoadsWhenItBelongsToNoLayerOrToAnActiveOne)
{
    struct Case
    {
        const char* rowLayers;
        std::initializer_list<const char*> active;
        bool loads;
    };
    const Case cases[] = {
        {"", {}, true},                          // no layer: always
        {"", {"High"}, true},
        {"Low", {}, false},                      // an empty level list activates nothing
        {"Low;High", {"High", "UltraHigh"}, true},
        {"Low", {"High", "UltraHigh"}, false},
        {"UltraHigh", {"High", "UltraHigh"}, true},
        {"high", {"High"}, false},               // exact, case included
        {"Hig", {"High"}, false},                // whole names, no prefixes
        {"High;", {"High"}, true},               // an empty name in the list is no layer
        {";;Low", {"Low"}, true},
        {"items quest", {"items"}, false},       // ";" separates, a blank does not
    };
    for (const Case& c : cases)
    {
        Ptr<Attr::AttributeTable> table = LayeredRows({c.rowLayers});
        EXPECT_EQ(c.loads, Loader::LayerFilter::IsInActiveLayers(table, 0, Layers(c.active)))
            << "'" << c.rowLayers << "' with " << c.active.size() << " active layers";
    }
}

TEST(LayerFilterTest, ATableWithoutALayerColumnLoadsEveryRow)
{
    Ptr<Attr::AttributeTable> table = Attr::AttributeTable::Create();
    table->AddColumn(Attr::Id);
    table->AddRow();
    EXPECT_TRUE(Loader::LayerFilter::IsInActiveLayers(table, 0, Layers({})));
    EXPECT_TRUE(Loader::LayerFilter::IsInActiveLayers(table, 0, Layers({"Low"})));
}

TEST(LayerFilterTest, EachRowOfATableIsJudgedByItsOwnValue)
{
    Ptr<Attr::AttributeTable> table = LayeredRows({"Low;High", "Low", "", "UltraHigh"});
    const zArray<zString> active = Layers({"High", "UltraHigh"});
    bool loaded[4];
    for (int row = 0; row < 4; row++)
    {
        loaded[row] = Loader::LayerFilter::IsInActiveLayers(table, row, active);
    }
    EXPECT_TRUE(loaded[0]);
    EXPECT_FALSE(loaded[1]);
    EXPECT_TRUE(loaded[2]);
    EXPECT_TRUE(loaded[3]);
}

TEST(LevelLoaderTest, TheLevelBoxSpansTheRowsExtentsAndAnyHeight)
{
    const bbox3 box = Loader::LevelLoader::LevelBox(vector3(0.0f, 10.0f, 0.0f), vector3(100.0f, 20.0f, 100.0f));
    EXPECT_FLOAT_EQ(-100.0f, box.vmin.x);
    EXPECT_FLOAT_EQ(-5000.0f, box.vmin.y);
    EXPECT_FLOAT_EQ(-100.0f, box.vmin.z);
    EXPECT_FLOAT_EQ(100.0f, box.vmax.x);
    EXPECT_FLOAT_EQ(5000.0f, box.vmax.y);
    EXPECT_FLOAT_EQ(100.0f, box.vmax.z);

    // off the origin the x and z extents keep the centre
    const bbox3 moved = Loader::LevelLoader::LevelBox(vector3(50.0f, -3.0f, -20.0f), vector3(10.0f, 1.0f, 5.0f));
    EXPECT_FLOAT_EQ(40.0f, moved.vmin.x);
    EXPECT_FLOAT_EQ(60.0f, moved.vmax.x);
    EXPECT_FLOAT_EQ(-25.0f, moved.vmin.z);
    EXPECT_FLOAT_EQ(-15.0f, moved.vmax.z);
    EXPECT_FLOAT_EQ(-5000.0f, moved.vmin.y);
}

TEST(LevelLoaderTest, TheLevelRowsLayerTextGivesTheActiveLayers)
{
    const zArray<zString> layers = Loader::LevelLoader::SplitLayers("High;UltraHigh");
    ASSERT_EQ(2, layers.Size());
    EXPECT_STREQ("High", layers[0].Get());
    EXPECT_STREQ("UltraHigh", layers[1].Get());
    EXPECT_EQ(0, Loader::LevelLoader::SplitLayers("").Size());
}
