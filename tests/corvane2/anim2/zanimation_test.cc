/*
 * Checks an animation group by itself, built in memory with no file behind it. Metadata text is
 * parsed into typed values, its Hotspot item is then built into a list of frames with names, and
 * an interval of time is turned into the events of the hotspots it passes. The order matters:
 * hotspots are built from metadata already parsed, and emission also needs the number of key
 * frames and the key time. Other tests turn times into key offsets, and the death tests hold
 * inputs that stop the program.
 */
#include "anim2/zanimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane2/kernel/kernelfixture.h"
#include "support/testenv.h"

namespace
{
using AnimationGroupTest = kerneltest::KernelTest;

// Semicolons part the items, and the empty ones at the start are skipped. One equals sign gives
// name and value, stored as a string; two give type, name and value.
TEST_F(AnimationGroupTest, MetadataItemsAreNameValueOrTypeNameValue)
{
    zAnimation::Group group;
    EXPECT_TRUE(group.ParseMetaData(";;Label=left foot;INT=Count=12;float=Weighting=0.5;Bool=Loud=yes;"
                                    "vector3=Dir=1,2,3;color=Tint=0.1 0.2 0.3 1;guid=Id=abc;int=Junk=x"));
    EXPECT_EQ(zVariant::String, group.GetMetaData("Label").GetType());
    EXPECT_STREQ("left foot", group.GetMetaData("Label").GetString().Get());
    EXPECT_EQ(12, group.GetMetaData("Count").GetInt()) << "type names are read in any case";
    EXPECT_FLOAT_EQ(0.5f, group.GetMetaData("Weighting").GetFloat());
    EXPECT_TRUE(group.GetMetaData("Loud").GetBool());
    // Dir parts its numbers with commas and Tint with spaces; the four numbers of a color are read
    // back as a vector4.
    EXPECT_FLOAT_EQ(3.0f, group.GetMetaData("Dir").GetVector3().z);
    EXPECT_FLOAT_EQ(0.3f, group.GetMetaData("Tint").GetVector4().z);
    EXPECT_STREQ("abc", group.GetMetaData("Id").GetString().Get()) << "other types keep the text";
    EXPECT_EQ(0, group.GetMetaData("Junk").GetInt()) << "text that is no number reads as 0";
    EXPECT_TRUE(group.ParseMetaData("")) << "an empty text is valid";
    // a name again replaces its value and type
    EXPECT_TRUE(group.ParseMetaData("float=Count=1.5"));
    EXPECT_FLOAT_EQ(1.5f, group.GetMetaData("Count").GetFloat());
}

TEST_F(AnimationGroupTest, AMalformedItemStillStoresTheOthersAndFailsTheText)
{
    zAnimation::Group group;
    // The first item has four parts and the last only one, where two or three are valid. Kept
    // stands between them, so it is stored only if parsing goes on after a failure. A false result
    // therefore still leaves the valid items in the group.
    EXPECT_FALSE(group.ParseMetaData("a=b=c=d;Kept=1;alone"));
    EXPECT_TRUE(group.HasMetaData("Kept"));
    EXPECT_FALSE(group.HasMetaData("a"));
    EXPECT_FALSE(group.HasMetaData("alone"));
}

TEST_F(AnimationGroupTest, HotspotsAreNamedFramesInFrameOrder)
{
    zAnimation::Group group;
    // ">" parts the entries and "#" parts a name from its frame; an entry without a name is called
    // "default". The four entries give three frames, because 32 occurs twice and collects both
    // names in the order of the text.
    ASSERT_TRUE(group.ParseMetaData("Hotspot=32>left_feet_1#20>12>left_feet_1#32"));
    group.BuildHotspots();
    ASSERT_EQ(3, group.GetNumHotspots());
    const double frames[] = {12.0, 20.0, 32.0};
    const std::vector<std::vector<std::string>> names = {{"default"}, {"left_feet_1"}, {"default", "left_feet_1"}};
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(frames[i], group.GetHotspotFrameAt(i));
        const zArray<zString>& list = group.GetHotspotNamesAt(i);
        // A wrong count must stop the test here, since the loop below indexes the expected names
        // by the size of the real list.
        ASSERT_EQ(int(names[i].size()), list.Size());
        for (int k = 0; k < list.Size(); k++)
        {
            EXPECT_EQ(names[i][k], list[k].Get()) << "frame " << frames[i];
        }
    }
}

// A group of 8 key frames of 0.125 s (length 1 s) with hotspots at frames 1, 4 and 7 (0.125 s,
// 0.5 s and 0.875 s); times that binary floating point holds exactly.
class HotspotEmissionTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        this->group.SetNumKeys(8);
        this->group.SetKeyTime(0.125f);
        ASSERT_TRUE(this->group.ParseMetaData("Hotspot=start#1>mid#4>end#7"));
        this->group.BuildHotspots();
    }

    // The names of the events for [start, end), in the order they were emitted and joined by
    // single spaces, or an empty text for none. The return value of EmitHotspots goes to count if
    // the caller passes one.
    std::string Emit(double start, double end, int* count = nullptr)
    {
        zArray<zAnimEvent> events;
        const int n = this->group.EmitHotspots(start, end, events);
        if (count)
        {
            *count = n;
        }
        std::string names;
        for (int i = 0; i < events.Size(); i++)
        {
            // An event does not carry the time of its hotspot: each comes out with time 0 and full
            // weight.
            EXPECT_EQ(0.0, events[i].time);
            EXPECT_EQ(1.0f, events[i].weight);
            names += std::string(names.empty() ? "" : " ") + events[i].name.Get();
        }
        return names;
    }

    zAnimation::Group group;
};

TEST_F(HotspotEmissionTest, AHotspotFiresWhenItsFrameLiesInTheIntervalModuloTheLength)
{
    // Times are taken modulo the length of 1 s. So 2.1 to 2.6 is 0.1 to 0.6 and holds 0.125 and
    // 0.5, while 0.85 to 1.15 is 0.85 to 1 and then 0 to 0.15, which gives "end" before "start".
    const struct
    {
        double start;
        double end;
        const char* names;
        const char* why;
    } rows[] = {
        {0.0, 0.3, "start", "inside one pass"},
        {0.125, 0.5, "start", "the start frame is in, the end frame is out"},
        {2.1, 2.6, "start mid", "a later loop"},
        {0.85, 1.15, "end start", "wrapped: the end of the group, then its start"},
        {0.95, 1.05, "", "wrapped past no hotspot"},
        {0.6, 1.3, "end start", "wrapped around a hotspot left out"},
        // no hotspot lies between the wrapped end and the start, so both ends find the same
        // hotspot index: the interval still holds the hotspots behind its start and before its end
        {0.6, 1.55, "end start mid", "wrapped over almost a whole length"},
        {0.25, 1.25, "", "exactly one length"},
        {0.5, 0.5, "", "an empty interval"},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.names, this->Emit(row.start, row.end)) << row.why << " [" << row.start << ", " << row.end << ")";
    }
    int count = 0;
    // From 0.85 to 1.6 the interval passes 0.875, then 0.125 and 0.5 of the next loop.
    this->Emit(0.85, 1.6, &count);
    EXPECT_EQ(3, count) << "the count is of hotspots passed";
}

TEST_F(HotspotEmissionTest, AGroupWithoutLengthEmitsNothing)
{
    this->group.SetKeyTime(0.0f);
    // Starts at -1, so the 0 expected below must come from the call.
    int count = -1;
    EXPECT_EQ("", this->Emit(0.0, 1.0, &count));
    EXPECT_EQ(0, count);
}

TEST_F(AnimationGroupTest, TimeToIndexLoopsOrClampsTheKeyFrames)
{
    zAnimation::Group group;
    group.SetNumKeys(4);
    group.SetKeyStride(3);
    group.SetKeyTime(0.5f);
    group.SetStartKey(1);
    const struct
    {
        // k0 and k1 are key offsets, the key frame times the stride of 3. Time 0.75 is frame 1.5;
        // less the start key that is 0.5, so key frames 0 and 1, offsets 0 and 3. Time 2.25 gives
        // 3.5: Repeat blends key frame 3 into 0, offsets 9 and 0, while Clamp holds both at 9 and
        // keeps the fraction.
        int loopType;
        float time;
        int k0;
        int k1;
        float inbetween;
    } rows[] = {
        {zAnimation::Repeat, 0.75f, 0, 3, 0.5f},   // frame 1 is the start key
        {zAnimation::Repeat, 0.25f, 9, 0, 0.5f},   // before the start key: the last frame
        {zAnimation::Repeat, 2.25f, 9, 0, 0.5f},   // frame 4 is the last again
        {zAnimation::Repeat, 1e30f, 9, 0, 0.0f},   // far past the end: no overflow
        {zAnimation::Clamp, 0.25f, 0, 0, 0.5f},
        {zAnimation::Clamp, 2.25f, 9, 9, 0.5f},
        {zAnimation::Clamp, -1e30f, 0, 0, 0.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.time));
        group.SetLoopType(zAnimation::LoopType(row.loopType));
        int k0 = -1;
        int k1 = -1;
        float inbetween = -1.0f;
        group.TimeToIndex(row.time, k0, k1, inbetween);
        EXPECT_EQ(row.k0, k0);
        EXPECT_EQ(row.k1, k1);
        EXPECT_FLOAT_EQ(row.inbetween, inbetween);
    }
}

TEST_F(AnimationGroupTest, TypeTextsAndGroupFieldsHaveTheirDefaults)
{
    // These words are compared exactly, unlike the type names in metadata: "Step" is unknown and
    // falls back to Linear. An unknown loop word such as "loop" gives Clamp, although a new group
    // starts as Repeat.
    EXPECT_EQ(zAnimation::None, zAnimation::StringToIpolType("none"));
    EXPECT_EQ(zAnimation::Step, zAnimation::StringToIpolType("step"));
    EXPECT_EQ(zAnimation::Quat, zAnimation::StringToIpolType("quat"));
    EXPECT_EQ(zAnimation::Linear, zAnimation::StringToIpolType("Step"));
    EXPECT_EQ(zAnimation::Repeat, zAnimation::StringToLoopType("repeat"));
    EXPECT_EQ(zAnimation::Clamp, zAnimation::StringToLoopType("loop"));
    zAnimation::Group group;
    EXPECT_EQ(zAnimation::Repeat, group.GetLoopType());
    EXPECT_EQ(0, group.GetNumCurves());
    group.SetNumCurves(1);
    const zAnimation::Curve& curve = group.GetCurveAt(0);
    EXPECT_EQ(zAnimation::None, curve.ipolType);
    EXPECT_EQ(-1, curve.firstKeyIndex);
    EXPECT_EQ(1, curve.isAnimated);
    EXPECT_EQ(0.0f, curve.weight);
}

using AnimationGroupDeathTest = AnimationGroupTest;

// Key offsets are key frames times the stride, exact up to the top of int; a group no loader
// checked, whose offsets no int holds, stops instead of handing out an offset that wrapped
// around to some other key.
TEST_F(AnimationGroupDeathTest, KeyOffsetsAreExactUpToIntAndStopBeyond)
{
    // With a key time of 1 s, a time is its own frame number.
    auto clampGroup = [](int numKeys, int keyStride) {
        zAnimation::Group group;
        group.SetNumKeys(numKeys);
        group.SetKeyStride(keyStride);
        group.SetKeyTime(1.0f);
        group.SetLoopType(zAnimation::Clamp);
        return group;
    };
    int k0 = -1;
    int k1 = -1;
    float inbetween = -1.0f;
    const zAnimation::Group large = clampGroup(3, 1000000000);
    large.TimeToIndex(1.5f, k0, k1, inbetween);
    EXPECT_EQ(1000000000, k0);
    EXPECT_EQ(2000000000, k1);
    const zAnimation::Group huge = clampGroup(524291, 65536);
    huge.TimeToIndex(0.5f, k0, k1, inbetween);
    EXPECT_EQ(0, k0) << "frame 0 and 1 are in reach";
    EXPECT_EQ(65536, k1);
    // Key frame 524290 times 65536 is 34359869440. Cut to 32 bits that would be 131072, the valid
    // offset of key frame 2, so the wrong key would be read without notice.
    EXPECT_ENGINE_DEATH(huge.TimeToIndex(524290.5f, k0, k1, inbetween), "expression: \\(offset0 >= 0\\)");
}

TEST_F(AnimationGroupDeathTest, MissingMetadataAndMalformedHotspotsStop)
{
    zAnimation::Group group;
    // Reading a name that is not there stops the program, so code that is not sure of a name has
    // to ask HasMetaData first.
    EXPECT_ENGINE_DEATH(group.GetMetaData("Weighting"), "MetaData Weighting does not exist!");
    // Each text is valid metadata, and only BuildHotspots looks inside the value. The faults are
    // an empty frame, three parts, a lone word where a frame is expected, and a frame that is no
    // number.
    for (const char* text : {"Hotspot=left#", "Hotspot=a#1#2", "Hotspot=left", "Hotspot=1#x"})
    {
        zAnimation::Group bad;
        ASSERT_TRUE(bad.ParseMetaData(text));
        EXPECT_ENGINE_DEATH(bad.BuildHotspots(), "BuildHotspots\\(\\) Hotspot has wrong format!") << text;
    }
    EXPECT_ENGINE_DEATH(zAnimation::StringToIpolType(nullptr), "expression: str");
}
}
