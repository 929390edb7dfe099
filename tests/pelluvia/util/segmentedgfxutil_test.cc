// A static model cut into one graphics entity per segment node: names, shadows, placement and
// attachment, the forms without segments, and the sample garden's ground.
#include "util/segmentedgfxutil.h"

#include <gtest/gtest.h>

#include "graphics/resource.h"
#include "graphics/resourcemanager.h"
#include "graphics/serverlink.h"
#include "pelluvia/util/gfxutilfixture.h"
#include "scene/zscenenode.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using Util::SegmentedGfxUtil;
using gfxutiltest::ExpectNear;
using gfxutiltest::GfxUtilTest;

namespace
{
using Names = std::vector<std::pair<std::string, std::string>>;

// each entity's resource and shadow resource names, in order
Names NamesOf(const zArray<Ptr<Graphics::Entity>>& entities)
{
    Names names;
    for (int i = 0; i < entities.Size(); i++)
    {
        // An entity without a shadow gives an empty second string, as the expected tables have it.
        names.emplace_back(entities[i]->GetResourceName().Get(), entities[i]->GetShadowResourceName().Get());
    }
    return names;
}

class SegmentedGfxUtilTest : public GfxUtilTest
{
};

// A segment is a ztransformnode directly below "model" whose hints contain 4. The value is tested
// as a bit: 5 is 4 + 1 and counts, 2 does not. In the last case "post" drops out for want of
// hints, although it has a shadow, and "plain" is a node of another class.
TEST_F(SegmentedGfxUtilTest, SegmentsAreHintedTransformNodesBelowModel)
{
    struct Case
    {
        const char* what;
        const char* script;
        Names expected;
    };
    const std::string segment = "new ztransformnode %s\nsel %s\n.addhints 4\nsel ..\n";
    const Case cases[] = {
        {"no model child: one entity named like the resource",
         "new ztransformnode lawn\nsel lawn\n.addhints 4\nsel ..\n",
         {{"scenery/yard", ""}}},
        {"a model child without hinted nodes: one entity named like the resource",
         "new ztransformnode model\nsel model\nnew ztransformnode lawn\nsel lawn\n.addhints 2\nsel ..\nsel ..\n",
         {{"scenery/yard", ""}}},
        {"hinted nodes in child order; a shadow only where the shadow child has the segment",
         "new ztransformnode model\nsel model\n"
         "new ztransformnode lawn\nsel lawn\n.addhints 4\nsel ..\n"
         "new ztransformnode post\nsel post\nsel ..\n"
         "new zscenenode plain\n"
         "new ztransformnode path\nsel path\n.addhints 5\nsel ..\n"
         "sel ..\n"
         "new ztransformnode shadow\nsel shadow\nnew ztransformnode lawn\nnew ztransformnode post\nsel ..\n",
         {{"scenery/yard/model/lawn", "scenery/yard/shadow/lawn"}, {"scenery/yard/model/path", ""}}},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        // a fresh name per case: loaded trees stay cached for the level
        const std::string name = "scenery/yard" + std::to_string(n++);
        this->WriteObject(name, c.script);
        const matrix44 place = Place(vector3(2, 0, -3), 30.0f);
        // The added slash must not show up doubled in the names of the segments.
        zArray<Ptr<Graphics::Entity>> entities = SegmentedGfxUtil::CreateGraphics((name + "/").c_str(), place, false);
        Names expected = c.expected;
        for (auto& e : expected)
        {
            for (std::string* s : {&e.first, &e.second})
            {
                // The tables are written with "scenery/yard", 12 characters long, which is swapped
                // for this case's own name: in the third case "scenery/yard/model/lawn" becomes
                // "scenery/yard2/model/lawn". Empty shadow names do not begin with it and stay
                // empty.
                if (s->rfind("scenery/yard", 0) == 0)
                {
                    s->replace(0, 12, name);
                }
            }
        }
        // Without segments the name is handed on untouched, so here the slash stays at the end.
        // The segmented case has two entries and is left alone.
        if (expected.size() == 1 && expected[0].first == name)
        {
            expected[0].first = name + "/";  // the resource name as given
        }
        EXPECT_EQ(expected, NamesOf(entities)) << c.what;
        for (int i = 0; i < entities.Size(); i++)
        {
            ExpectNear(place, entities[i]->GetTransform(), c.what);
            EXPECT_FALSE(entities[i]->IsActive()) << c.what;
        }
        // Entities that are not attached hold no resource yet, so a count above 0 would mean that
        // the one loaded to look for segments was kept.
        EXPECT_EQ(0, this->resourceManager->GetNumResources()) << c.what << ": the resource was given back";
    }
}

TEST_F(SegmentedGfxUtilTest, AttachedSegmentsAreActiveInTheLevel)
{
    this->WriteObject("scenery/yard", "new ztransformnode model\nsel model\n"
                                      "new ztransformnode a\nsel a\n.addhints 4\n.setlocalbox 0 0 0 1 1 1\nsel ..\n"
                                      "new ztransformnode b\nsel b\n.addhints 4\n.setlocalbox 5 0 0 1 1 1\nsel ..\n"
                                      "sel ..\n");
    zArray<Ptr<Graphics::Entity>> entities = SegmentedGfxUtil::CreateGraphics("scenery/yard", matrix44(), true);
    this->Keep(entities);
    ASSERT_EQ(2, entities.Size());
    for (int i = 0; i < entities.Size(); i++)
    {
        EXPECT_TRUE(entities[i]->IsActive());
        EXPECT_NE(nullptr, entities[i]->GetCell());
    }
    // Attaching loads one resource per segment, here for "a" and "b"; a third would be the whole
    // yard, still held after the search for segments.
    EXPECT_EQ(2, this->resourceManager->GetNumResources()) << "only the entities hold resources";
}

TEST_F(SegmentedGfxUtilTest, NoSegmentsWithoutAGraphicsLevel)
{
    // The object does exist, so the absent level is the only thing that can stop the call.
    this->WriteObject("scenery/yard", "");
    Graphics::ServerLink::SetLevel(0);
    EXPECT_ENGINE_DEATH(SegmentedGfxUtil::CreateGraphics("scenery/yard", matrix44(), false),
                        testenv::AssertionRegex("graphicsLevel", "util/segmentedgfxutil.cc"));
    // Undoes the static setting above, as it is not a member of this test.
    Graphics::ServerLink::SetLevel(this->level);
}
}
