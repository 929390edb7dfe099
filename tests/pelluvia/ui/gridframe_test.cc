// Grid frames on "ysGui" nodes made in the kernel (no device): the icon children become
// disabled slots, the first one's texture stands for an empty slot, and owners fill and empty
// slots by index.
#include <gtest/gtest.h>

#include "ui/gridframe.h"
#include "uifixture.h"

namespace
{
class GridFrameTest : public uitest::UiTest
{
protected:
    // a grid frame with a caption label and icons of those textures, in that order
    UI::GridFrame* NewGrid(std::initializer_list<const char*> textures)
    {
        zTransformNode* node = this->NewSized(nullptr, "grid", "GridFrame", vector3(0.0f, 0.0f, 0.0f), vector2(2.0f, 2.0f));
        zTransformNode* caption =
            this->NewSized(node, "caption", "Label", vector3(0.0f, 0.8f, 0.0f), vector2(1.0f, 0.2f));
        this->NewShape(caption, "shape", "textures:caption.dds");
        int i = 0;
        for (const char* t : textures)
        {
            zTransformNode* icon = this->NewSized(node, "slot" + std::to_string(i), "Icon",
                                                  vector3(-0.6f + 0.4f * i, 0.0f, 0.0f), vector2(0.3f, 0.3f));
            this->NewShape(icon, "shape", t);
            i++;
        }
        return static_cast<UI::GridFrame*>(this->NewRoot(node, "GridFrame").get());
    }
};
}

TEST_F(GridFrameTest, WithoutIconsAnEmptySlotIsPlainWhite)
{
    UI::GridFrame* grid = this->NewGrid({});
    EXPECT_EQ(0, grid->GetNumSlots());
    EXPECT_STREQ("textures:system/white.dds", grid->GetEmptySlotTexture().Get());
    EXPECT_EQ(vector4(1.0f, 1.0f, 1.0f, 1.0f), grid->GetEmptySlotColor());
    EXPECT_EQ(nullptr, grid->GetSlot(0));
    EXPECT_FALSE(grid->FillSlot(0, "textures:key.dds"));
    EXPECT_FALSE(grid->EmptySlot(-1));
}

TEST_F(GridFrameTest, TheFirstIconGivesTheEmptySlotAndEverySlotStartsDisabled)
{
    UI::GridFrame* grid = this->NewGrid({"textures:empty.dds", "textures:other.dds", "textures:third.dds"});
    ASSERT_EQ(3, grid->GetNumSlots());
    EXPECT_STREQ("textures:empty.dds", grid->GetEmptySlotTexture().Get());
    EXPECT_EQ(vector4(0.0f, 0.0f, 0.0f, 0.0f), grid->GetEmptySlotColor());
    for (int i = 0; i < 3; i++)
    {
        EXPECT_STREQ(("slot" + std::to_string(i)).c_str(), grid->GetSlot(i)->GetName().Get());
        EXPECT_FALSE(grid->GetSlot(i)->IsEnabled());
    }
    // the caption is no slot and stays enabled
    EXPECT_TRUE(grid->FindChildElement("caption")->IsEnabled());
}

TEST_F(GridFrameTest, AFilledSlotShowsItsItemAndAnEmptiedOneTheEmptyLook)
{
    UI::GridFrame* grid = this->NewGrid({"textures:empty.dds", "textures:other.dds"});
    ASSERT_TRUE(grid->FillSlot(1, "textures:key.dds", vector4(1.0f, 0.5f, 0.5f, 1.0f)));
    UI::Icon* slot = grid->GetSlot(1);
    EXPECT_TRUE(slot->IsEnabled());
    EXPECT_STREQ("textures:key.dds", slot->GetTexture().Get());
    EXPECT_EQ(vector4(1.0f, 0.5f, 0.5f, 1.0f), slot->GetColor());
    ASSERT_TRUE(grid->EmptySlot(1));
    EXPECT_FALSE(slot->IsEnabled());
    EXPECT_STREQ("textures:empty.dds", slot->GetTexture().Get());
    EXPECT_EQ(vector4(0.0f, 0.0f, 0.0f, 0.0f), slot->GetColor());
    EXPECT_FALSE(grid->FillSlot(2, "textures:key.dds"));
}
