/*
 * Runs animations through both file formats of the memory animation, text and binary, and checks
 * what is loaded, what sampling returns and how bad files end. A test builds an animation, or
 * patches the bytes or text of one, writes it to the fixture's folder and loads it from there;
 * what loads has to be released by the test. Bad files end in two ways that must be kept apart:
 * some are refused, with a null result and a logged reason, while others stop the program and
 * belong in the death test at the end.
 */
#include "anim2/zmemoryanimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "corvane2/anim2/animfixture.h"
#include "support/testenv.h"

namespace
{
using animtest::AnimTest;
using animtest::SampleAnimation;

// The binary file as a string, so that a test can patch single bytes before writing it. An error
// of the writer fails the test, but the function still returns.
std::string Zax2Bytes(const zax2::Animation& anim)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(zax2::WriteZax2(anim, bytes, error)) << error;
    return std::string(bytes.begin(), bytes.end());
}

// Overwrites four bytes with v, lowest byte first, as the format stores them: 1000 becomes e8 03
// 00 00. The text does not grow, so offset + 4 must lie within it. The cast to unsigned comes
// before the shift so that negative values shift in zeros; -1 gives four ff bytes.
void PutInt(std::string& bytes, size_t offset, int32_t v)
{
    for (int i = 0; i < 4; i++)
    {
        bytes[offset + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
    }
}

// Compares each component, so a quaternion and its negation count as different although they are
// the same turn. The rows for the short path rely on this.
void ExpectNear(const vector4& expected, const vector4& actual, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z, actual.z, 1e-4f);
    EXPECT_NEAR(expected.w, actual.w, 1e-4f);
}

class MemoryAnimationTest : public AnimTest
{
protected:
    // writes the file and loads it, expecting a refusal; what the load logged
    std::string LoadRefused(const std::string& name, const std::string& bytes)
    {
        const std::string path = this->Write(name, bytes);
        zMemoryAnimation* anim = nullptr;
        // The load runs inside the capture, and the reference lets its result out, so a test can
        // check both the null result and the logged reason.
        const std::string out = kerneltest::CaptureOutput([&] { anim = this->Load(path); });
        EXPECT_EQ(nullptr, anim) << "loaded";
        return out;
    }
};

TEST_F(MemoryAnimationTest, BothFormatsSampleEveryKindOfCurveAtAndPastTheEnds)
{
    // A quaternion holds the sine and cosine of half its angle. Half way from identity to 90
    // degrees is a turn of 45, hence 22.5 here; half way from 90 to 180 is 135, hence 67.5 below.
    const float s225 = std::sin(static_cast<float>(M_PI) / 8.0f);   // 22.5 degrees
    const float c225 = std::cos(static_cast<float>(M_PI) / 8.0f);
    const float s675 = std::sin(3.0f * static_cast<float>(M_PI) / 8.0f);
    const float c675 = std::cos(3.0f * static_cast<float>(M_PI) / 8.0f);
    struct Row
    {
        int group;
        float time;
        vector4 values[4];  // the group's curves in order (group 1 has two)
        const char* why;
    };
    const vector4 constant(1, 2, 3, 4);
    const vector4 constant1(7, 8, 9, 1);
    // Group 0 has 0.5 s per key frame, so 1.75 s is frame 3.5 and blends x from 30 back to 0,
    // which gives 15. Time -0.75 is frame -1.5, cut to -1 and wrapped to key frame 3. Group 1
    // starts at key 2 with 1 s per key frame: 2.5 s is 0.5 after its first key, half way from 100
    // to 200.
    const Row rows[] = {
        {0, 0.0f, {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}, constant}, "the first key frame"},
        {0, 0.25f, {{5, -0.5f, 0, 1}, {0, s225, 0, c225}, {0, 0, 0, 0}, constant}, "half way: step holds"},
        // the short path negates the start: 135 degrees about y, as the negated quaternion
        {0, 0.75f, {{15, -1.5f, 0, 1}, {0, -s675, 0, -c675}, {1, 1, 1, 1}, constant},
         "quat takes the short path to the negated turn"},
        {0, 1.75f, {{15, -1.5f, 0, 1}, {0, 0, 0, 1}, {3, 3, 3, 3}, constant},
         "the last key frame blends into the first"},
        {0, 2.25f, {{5, -0.5f, 0, 1}, {0, s225, 0, c225}, {0, 0, 0, 0}, constant}, "repeat: one length later"},
        {0, -0.25f, {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}, constant},
         "a negative time truncates to frame 0 with no fraction"},
        {0, -0.75f, {{30, -3, 0, 1}, {0, 0, 0, 1}, {3, 3, 3, 3}, constant}, "frame -1 wraps to the last"},
        {1, 0.5f, {{100, 0, 0, 0}, constant1}, "clamp before the start key gives the first"},
        {1, 2.5f, {{150, 0, 0, 0}, constant1}, "the start key offset"},
        {1, 3.5f, {{250, 0, 0, 0}, constant1}, "between the last two"},
        {1, 4.0f, {{300, 0, 0, 0}, constant1}, "at the end"},
        {1, 100.0f, {{300, 0, 0, 0}, constant1}, "clamp past the end gives the last"},
    };
    // Both files come from this one animation, so a single table of values serves the two loaders.
    const zax2::Animation source = SampleAnimation();
    zMemoryAnimation* text = this->Load(this->WriteAnimation("sample.zanim2", source));
    zMemoryAnimation* binary = this->Load(this->WriteAnimation("sample.zax2", source));
    ASSERT_NE(nullptr, text);
    ASSERT_NE(nullptr, binary);
    for (zMemoryAnimation* anim : {text, binary})
    {
        for (const Row& row : rows)
        {
            const int n = anim->GetGroupAt(row.group).GetNumCurves();
            vector4 out[4];
            anim->SampleCurves(row.time, row.group, 0, n, out);
            for (int i = 0; i < n; i++)
            {
                ExpectNear(row.values[i], out[i],
                           std::string(anim == text ? "zanim2 " : "zax2 ") + row.why + ", curve " + std::to_string(i));
            }
        }
        // a part of the curves lands at the start of the output
        vector4 one;
        anim->SampleCurves(0.25f, 0, 3, 1, &one);
        ExpectNear(constant, one, "curve 3 alone");
    }
    // Group 0 has 4 key frames of 3 keyed curves and group 1 has 3 of one, 15 keys in all, each
    // four floats of 4 bytes.
    EXPECT_EQ(15 * 16, binary->GetByteSize());
    text->Release();
    binary->Release();
}

TEST_F(MemoryAnimationTest, BothFormatsGiveTheSameGroupsCurvesAndMetadata)
{
    const zax2::Animation source = SampleAnimation();
    zMemoryAnimation* text = this->Load(this->WriteAnimation("sample.zanim2", source));
    zMemoryAnimation* binary = this->Load(this->WriteAnimation("sample.zax2", source));
    ASSERT_NE(nullptr, text);
    ASSERT_NE(nullptr, binary);
    for (zMemoryAnimation* anim : {text, binary})
    {
        SCOPED_TRACE(anim == text ? "zanim2" : "zax2");
        // The counts must stop the test when wrong, because the loops below index the source by
        // them.
        ASSERT_EQ(2, anim->GetNumGroups());
        ASSERT_EQ(15, anim->GetNumKeys());
        for (int g = 0; g < 2; g++)
        {
            const zAnimation::Group& group = anim->GetGroupAt(g);
            const zax2::Group& expected = source.groups[g];
            EXPECT_EQ(expected.startKey, group.GetStartKey());
            EXPECT_EQ(expected.numKeys, group.GetNumKeys());
            EXPECT_EQ(expected.keyStride, group.GetKeyStride());
            // Exact equality is fair in the text format too, since 0.5 and 1 have exact binary
            // values.
            EXPECT_EQ(expected.keyTime, group.GetKeyTime());
            EXPECT_EQ(expected.fadeInFrames, group.GetFadeInFrames());
            EXPECT_EQ(expected.loopType, group.GetLoopType());
            ASSERT_EQ(int(expected.curves.size()), group.GetNumCurves());
            for (int c = 0; c < group.GetNumCurves(); c++)
            {
                EXPECT_EQ(expected.curves[c].ipolType, group.GetCurveAt(c).ipolType);
                EXPECT_EQ(expected.curves[c].firstKeyIndex, group.GetCurveAt(c).firstKeyIndex);
                EXPECT_EQ(expected.curves[c].isAnimated, group.GetCurveAt(c).isAnimated);
            }
        }
        zAnimation::Group& group = anim->GetGroupAt(0);
        EXPECT_FLOAT_EQ(0.5f, group.GetMetaData("Weighting").GetFloat());
        ASSERT_EQ(2, group.GetNumHotspots());
        EXPECT_EQ(1.0, group.GetHotspotFrameAt(0));
        EXPECT_EQ(3.0, group.GetHotspotFrameAt(1));
        EXPECT_EQ(0, anim->GetGroupAt(1).GetNumHotspots());
    }
    text->Release();
    binary->Release();
}

TEST_F(MemoryAnimationTest, TheBinaryFileIsLaidOutInFixedLittleEndianRecords)
{
    // All group headers come first, then all curve headers, then the keys: 12 + 568 + 168 + 240 =
    // 988 bytes. The curves therefore start at byte 580 and the keys at 748, numbers that return
    // in the refusals below.
    const std::string bytes = Zax2Bytes(SampleAnimation());
    // header, two group headers, six curve headers, fifteen keys
    ASSERT_EQ(size_t(12 + 2 * 284 + 6 * 28 + 15 * 16), bytes.size());
    EXPECT_EQ("3XAZ", bytes.substr(0, 4)) << "'ZAX3' with its first character as the high byte";
    // The group count 2 and the key count 15. The length 8 is given because the text would
    // otherwise end at its first zero byte.
    EXPECT_EQ(std::string("\x02\0\0\0\x0f\0\0\0", 8), bytes.substr(4, 8));
    // the first group's metadata text sits at offset 28 of its header
    EXPECT_EQ("float=Weighting=0.5;", bytes.substr(12 + 28, 20));
    // the second curve header of the first group: quat, first key 1
    EXPECT_EQ(std::string("\x02\0\0\0\x01\0\0\0", 8), bytes.substr(12 + 2 * 284 + 28, 8));
}

TEST_F(MemoryAnimationTest, AnAnimationWithoutKeysLoadsAndSamplesItsConstants)
{
    zax2::Animation anim;
    // The curves keep their defaults apart from one component each, and that makes them constants.
    // Their values lie in the curve headers, so a file with no keys at all is valid and can be
    // sampled at any time.
    zax2::Group g;
    g.curves.resize(2);
    g.curves[0].constValue[0] = 5.0f;
    g.curves[1].constValue[3] = 1.0f;
    anim.groups = {g};
    for (const char* name : {"empty.zax2", "empty.zanim2"})
    {
        SCOPED_TRACE(name);
        zMemoryAnimation* loaded = this->Load(this->WriteAnimation(name, anim));
        ASSERT_NE(nullptr, loaded);
        EXPECT_EQ(0, loaded->GetNumKeys());
        vector4 out[2];
        loaded->SampleCurves(3.0f, 0, 0, 2, out);
        ExpectNear(vector4(5, 0, 0, 0), out[0], "constant 0");
        ExpectNear(vector4(0, 0, 0, 1), out[1], "constant 1");
        loaded->Release();
    }
}

TEST_F(MemoryAnimationTest, OnlyTheTwoExtensionsLoadAndUnloadingEmptiesTheResource)
{
    // All three files hold the same valid text, so the name alone decides whether a loader is
    // chosen.
    const std::string text = zax2::WriteZanim2(SampleAnimation());
    EXPECT_EQ(nullptr, this->Load(this->Write("sample.txt", text))) << "an unknown extension loads nothing";
    EXPECT_EQ(nullptr, this->Load(this->Write("sample.ZANIM2", text))) << "the extension is compared exactly";
    zMemoryAnimation* anim = this->Load(this->Write("sample.zanim2", text));
    ASSERT_NE(nullptr, anim);
    // Unloading drops the groups and keys but not the object, which can load again as long as its
    // file exists.
    anim->Unload();
    EXPECT_TRUE(anim->IsUnloaded());
    EXPECT_EQ(0, anim->GetNumGroups());
    EXPECT_EQ(0, anim->GetNumKeys());
    EXPECT_TRUE(anim->Load()) << "loads again from its file";
    EXPECT_EQ(2, anim->GetNumGroups());
    anim->Release();
}

// Files whose counts or key indices do not fit are refused with a reason, never read past.
TEST_F(MemoryAnimationTest, CountsAndKeyIndicesOutsideTheFileAreRefused)
{
    const std::string good = Zax2Bytes(SampleAnimation());
    // Offsets into the valid file: the first group header follows the 12 bytes of the file header,
    // and the first curve header follows both group headers. Within a group header the rows patch
    // the curve count at 0, the key frames at 8, the stride at 12 and the key time at 16; within a
    // curve header, the first key at 4.
    const size_t group0 = 12;
    const size_t curves = 12 + 2 * 284;
    struct Row
    {
        const char* why;
        size_t offset;
        int32_t value;
        const char* logged;
    };
    // A curve's last key is its first key plus (key frames - 1) * stride: 15 + 3 * 3 = 24, or 13 +
    // 2 * 1 = 15, one past the last of 15 keys. A group spans that distance plus one: 6 key frames
    // give 5 * 3 + 1 = 16, a stride of 65536 gives 196609. The huge curve count is added to the 2
    // curves of group 1, and the sum no longer fits an int.
    const Row rows[] = {
        {"a negative group count", 4, -1, "byte 4: a negative group count"},
        {"more groups than the file holds", 4, 1000, "byte 12: the 1000 group headers"},
        {"a negative key count", 8, -5, "byte 8: a negative key count"},
        {"more keys than the file holds", 8, 16, "byte 580: the 6 curves and 16 keys"},
        {"a huge curve count", group0, 0x7fffffff, "byte 580: the 2147483649 curves"},
        {"a negative curve count", group0, -3, "byte 12: group 0 counts -3 curves"},
        {"a first key past the keys", curves + 4, 15, "byte 580: curve 0 of group 0 reads keys 15 .. 24 of 15"},
        {"a negative first key", curves + 4, -2, "byte 580: curve 0 of group 0 reads keys -2"},
        {"a first key past the keys in the second group", curves + 4 * 28 + 4, 13,
         "byte 692: curve 0 of group 1 reads keys 13 .. 15 of 15"},
        {"more key frames than keys", group0 + 8, 6, "byte 12: group 0 spans 16 keys"},
        {"a key stride past the keys", group0 + 12, 9, "byte 12: group 0 spans 28 keys"},
        {"a huge key stride", group0 + 12, 65536, "byte 12: group 0 spans 196609 keys"},
        {"a negative key stride", group0 + 12, -3, "byte 12: group 0 has keyed curves -3 keys apart"},
        {"no key frames for keyed curves", group0 + 8, 0, "byte 12: group 0 has keyed curves but 0 key frames"},
        {"a zero key time", group0 + 16, 0, "byte 12: group 0 has keyed curves"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.why);
        // Each row starts from a fresh copy, so one wrong value is the only fault. The logged byte
        // is the start of the header at fault, not of the patched field: a first key patched at
        // 584 is reported at 580.
        std::string bytes = good;
        PutInt(bytes, row.offset, row.value);
        const std::string out = this->LoadRefused("bad.zax2", bytes);
        EXPECT_NE(std::string::npos, out.find("bad.zax2' refused, " + std::string(row.logged))) << out;
    }
    // cut anywhere inside the curves or keys
    for (size_t size : {size_t(10), curves + 5, good.size() - 1})
    {
        // 10 bytes end inside the file header, 585 inside the first curve header, and 987 are one
        // byte short of the last key. Only the refusal matters here, not its text.
        SCOPED_TRACE("cut to " + std::to_string(size));
        this->LoadRefused("cut.zax2", good.substr(0, size));
    }
    // the text format: counts that no file of its size can fill, and indices past the keys
    const struct
    {
        // A group line gives curves, start key, key frames, stride, key time, fade-in frames and
        // loop type. In the last row the curve reads keys 0 and 1 where the file has only key 0.
        const char* why;
        const char* text;
    } texts[] = {
        {"a negative key count", "numgroups 1\nnumkeys -1\n"},
        {"a key count above the file's size", "numgroups 1\nnumkeys 1000000000\n"},
        {"a group count above the file's size", "numgroups 2000000000\n"},
        {"a curve count above the file's size", "numgroups 1\ngroup 900000000 0 1 1 1 0 clamp\n"},
        {"a key index past the keys", "numgroups 1\nnumkeys 1\ngroup 1 0 2 1 1 0 clamp\n"
                                      "curve linear 0 1 0 0 0 0\nkey 1 2 3 4\n"},
    };
    for (const auto& t : texts)
    {
        SCOPED_TRACE(t.why);
        const std::string out = this->LoadRefused("bad.zanim2", t.text);
        EXPECT_NE(std::string::npos, out.find("bad.zanim2")) << "the reason names the file: " << out;
    }
}

// A group whose curves are all constant reads no keys, whatever key count and stride its
// exporter wrote: it loads, and sampling never turns its times into key offsets (a stride and
// key count like these overflowed there).
TEST_F(MemoryAnimationTest, AGroupOfConstantsLoadsAndSamplesWhateverItsKeyFramesSay)
{
    zax2::Animation anim;
    zax2::Group g;
    g.keyTime = 0.25f;
    g.curves.resize(2);
    g.curves[0].constValue[0] = 5.0f;
    // The type is quat, but the curve stays constant: having a type does not make a curve read
    // keys.
    g.curves[1].ipolType = 2;
    g.curves[1].constValue[3] = 1.0f;
    anim.groups = {g};
    const struct
    {
        const char* why;
        int numKeys;
        int keyStride;
    } rows[] = {
        {"no stride", 4, 0},
        {"a stride and no keys to step over", 4, 1},
        {"a huge stride and key count", 524291, 65536},
        {"a negative stride", 4, -1},
        {"a negative key count", -4, 2},
    };
    for (const auto& row : rows)
    {
        // Both numbers would be refused in a group with keyed curves; here they have to pass
        // through both writers and loaders.
        anim.groups[0].numKeys = row.numKeys;
        anim.groups[0].keyStride = row.keyStride;
        for (const char* name : {"constants.zax2", "constants.zanim2"})
        {
            SCOPED_TRACE(std::string(row.why) + " in " + name);
            zMemoryAnimation* loaded = this->Load(this->WriteAnimation(name, anim));
            ASSERT_NE(nullptr, loaded);
            // At 0.25 s per key frame, 131000.3 s is frame 524001. Times the stride of 65536 that
            // is more than 34 billion, far beyond an int, so the row with the huge stride shows
            // that no offset is formed.
            for (float time : {0.0f, 0.6f, 131000.3f, -7.0f})
            {
                vector4 values[2];
                loaded->SampleCurves(time, 0, 0, 2, values);
                ExpectNear(vector4(5, 0, 0, 0), values[0], "the first constant");
                ExpectNear(vector4(0, 0, 0, 1), values[1], "the second constant");
            }
            loaded->Release();
        }
    }
}

// Every array of the text format is sized by its count line before the lines that fill it;
// a second count, or a line beyond its count, is refused with the line that broke the rule.
TEST_F(MemoryAnimationTest, TextLinesBeyondTheirCountsOrASecondCountAreRefusedWithTheirLine)
{
    const std::string head = "type zanim2\nnumgroups 2\nnumkeys 2\n"
                             "group 2 0 2 1 0.5 0 repeat (Name=a)\n"
                             "curve linear 0 1 0 0 0 0\n";
    const std::string rest = "curve step -1 0 1 2 3 4\n"
                             "group 1 0 1 0 1 0 clamp\n"
                             "curve linear -1 0 0 0 0 0\n"
                             "key 1 2 3 4\nkey 5 6 7 8\n";
    zMemoryAnimation* good = this->Load(this->Write("good.zanim2", head + rest));
    ASSERT_NE(nullptr, good) << "the file the rows break";
    good->Release();
    const struct
    {
        // In the row with a key index past the keys, the substr drops the first line of the rest,
        // since the new curve takes its place. That curve starts at key 1 and has two key frames,
        // so it reads keys 1 and 2 where the last is 1. Its refusal names the curve's own line,
        // not the key lines that follow.
        const char* why;
        std::string text;
        const char* logged;
    } rows[] = {
        // the fault fuzzing found: the reader held the first group while the array was resized
        {"a second group count between a group and its curves", head + "numgroups 1\n" + rest,
         "line 6: a second \"numgroups\" line"},
        {"a second group count of the same value", head + "numgroups 2\n" + rest, "line 6: a second \"numgroups\""},
        {"a second key count", head + rest + "numkeys 3\n", "line 11: a second \"numkeys\" line"},
        {"a group beyond the count", head + rest + "group 0 0 1 0 1 0 clamp\n", "line 11: group 2 beyond the 2 groups"},
        {"a group before the count", "group 0 0 1 0 1 0 clamp\nnumgroups 1\n", "line 1: group 0 beyond the 0 groups"},
        {"a curve beyond its group's count", head + rest + "curve linear -1 0 0 0 0 0\n",
         "line 11: curve 1 beyond the 1 curves of group 1"},
        {"a key beyond the count", head + rest + "key 0 0 0 0\n", "line 11: key 2 beyond the 2 keys"},
        {"a key before the count", "numgroups 1\nkey 0 0 0 0\nnumkeys 1\n", "line 2: key 0 beyond the 0 keys"},
        {"a key index past the keys", head + "curve linear 1 1 0 0 0 0\n" + rest.substr(rest.find("group")),
         "line 6: curve 1 of group 0 reads keys 1 .. 2 of 2"},
        {"a group that spans more keys than there are",
         "numgroups 1\nnumkeys 1\ngroup 1 0 3 1 1 0 clamp\ncurve linear 0 1 0 0 0 0\nkey 0 0 0 0\n",
         "line 3: group 0 spans 3 keys"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.why);
        const std::string out = this->LoadRefused("bad.zanim2", row.text);
        EXPECT_NE(std::string::npos, out.find("bad.zanim2' refused, " + std::string(row.logged))) << out;
    }
}

// A line longer than the reader's buffer comes in pieces; the places of later lines still count
// whole lines.
TEST_F(MemoryAnimationTest, ALongLineCountsOnceInThePlaceOfARefusal)
{
    const std::string text = "numgroups 1\n" + std::string(3000, ' ') + "\nnumgroups 1\n";
    const std::string out = this->LoadRefused("long.zanim2", text);
    EXPECT_NE(std::string::npos, out.find("long.zanim2' refused, line 3: a second \"numgroups\" line")) << out;
}

TEST_F(MemoryAnimationTest, MetadataWithoutATerminatingZeroIsReadWithinItsField)
{
    zax2::Animation anim = SampleAnimation();
    anim.groups[1].metaData = "";
    std::string bytes = Zax2Bytes(anim);
    // fill the second group's whole field with one valid item and no terminator
    const size_t field = 12 + 284 + 28;
    std::string meta = "Name=";
    meta += std::string(256 - meta.size(), 'x');
    // 256 bytes replace 256, so the later records keep their offsets. The curve headers start
    // right behind the field at 580; reading on to a zero would add their bytes to the value. Five
    // bytes go to "Name=", which leaves the 251 expected below.
    bytes.replace(field, 256, meta);
    zMemoryAnimation* loaded = this->Load(this->Write("full.zax2", bytes));
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(std::string(251, 'x'), loaded->GetGroupAt(1).GetMetaData("Name").GetString().Get());
    loaded->Release();
}

TEST_F(MemoryAnimationTest, TheTextFormatReadsItsKeywordsAndToleratesWhatItMayLeaveOut)
{
    // The text also holds an empty line, a tab between tokens and a Windows line end, and has no
    // type line; the loader has to accept them all.
    const std::string text = "# no type line\n"
                             "numgroups 1\n"
                             "numkeys 2\n"
                             "\n"
                             "group 2 0 2 1 0.5 3.5 repeat\n"
                             "curve linear 0 1 0 0 0 0\n"
                             "curve mystery -1 0 1 1 1 1\n"
                             "key 0 0 0 0\n"
                             "key\t2 4 6 8\r\n";
    // "#" is no keyword: strip that line for the reader, which knows no comments
    zMemoryAnimation* anim = this->Load(this->Write("plain.zanim2", text.substr(text.find('\n') + 1)));
    ASSERT_NE(nullptr, anim);
    const zAnimation::Group& group = anim->GetGroupAt(0);
    EXPECT_EQ(zAnimation::Repeat, group.GetLoopType());
    EXPECT_FLOAT_EQ(3.5f, group.GetFadeInFrames());
    EXPECT_EQ(zAnimation::Linear, group.GetCurveAt(1).ipolType) << "an unknown type word is linear";
    vector4 out;
    // 0.25 s of 0.5 s per key frame is half way from key 0, all zeros, to key 1, (2, 4, 6, 8).
    anim->SampleCurves(0.25f, 0, 0, 1, &out);
    ExpectNear(vector4(1, 2, 3, 4), out, "half way between the two keys");
    anim->Release();
}

using MemoryAnimationDeathTest = MemoryAnimationTest;

TEST_F(MemoryAnimationDeathTest, TheConditionsTheFormatsMakeFatalStopWithTheirTexts)
{
    zax2::Animation anim = SampleAnimation();
    std::string obsolete = Zax2Bytes(anim);
    // The first byte of the file is the digit 3 of the format's mark, so this turns it into an
    // older one.
    obsolete[0] = '2';
    const std::string old = this->Write("old.zax2", obsolete);
    EXPECT_ENGINE_DEATH(this->Load(old), "File .*old.zax2 has obsolete file format!");
    std::string noGroups = Zax2Bytes(anim);
    // A group count of 0 stops the program, while the negative count in the test above is only
    // refused. The next patch sets the type of the first curve, at byte 580, to None.
    PutInt(noGroups, 4, 0);
    const std::string none = this->Write("none.zax2", noGroups);
    EXPECT_ENGINE_DEATH(this->Load(none), "File .*none.zax2 has no groups! Invalid Export \\?");
    std::string noneType = Zax2Bytes(anim);
    PutInt(noneType, 12 + 2 * 284, 0);
    const std::string untyped = this->Write("untyped.zax2", noneType);
    EXPECT_ENGINE_DEATH(this->Load(untyped), "expression: t != None");
    // A file that cannot be opened is fatal too and gives no null result, in both formats.
    EXPECT_ENGINE_DEATH(this->Load(this->dir + "/missing.zax2"),
                        "zMemoryAnimation::LoadZax2\\(\\): Could not open file .*missing.zax2!");

    const struct
    {
        // The messages are patterns, so brackets and question marks are escaped. "group 1 0 1 0 1"
        // has six tokens with its keyword, where at least eight are needed. The metadata in round
        // brackets is reported without them, and the last row shows that the loader builds the
        // hotspots itself once the text has parsed.
        const char* text;
        const char* message;
    } texts[] = {
        {"type zanim3\n", "has invalid type zanim3, must be 'zanim2'"},
        {"numgroups 0\n", "LoadZanim2\\(\\): File .* has no groups! Invalid Export \\?"},
        {"numgroups 1\nframe 3\n", "Unknown keyword frame in zanim2 file"},
        {"numgroups 1\ncurve linear 0 1 0 0 0 0\n", "expression: curGroup"},
        {"numgroups 1\ngroup 1 0 1 0 1 0 clamp\ncurve none -1 0 0 0 0 0\n", "expression: t != None"},
        {"numgroups 1\ngroup 1 0 1 0 1\n", "expression: numTokens > 7"},
        {"numgroups 1\ngroup 0 0 1 0 1 0 clamp (a=b=c=d)\n", "MetaData error:\n String: a=b=c=d\n"},
        {"numgroups 1\ngroup 0 0 1 0 1 0 clamp Hotspot=a#b\n",
         "BuildHotspots\\(\\) Hotspot has wrong format!"},
    };
    for (const auto& t : texts)
    {
        SCOPED_TRACE(t.text);
        const std::string path = this->Write("fatal.zanim2", t.text);
        EXPECT_ENGINE_DEATH(this->Load(path), t.message);
    }
    EXPECT_ENGINE_DEATH(this->Load(this->dir + "/missing.zanim2"),
                        "zMemoryAnimation::LoadZanim2\\(\\): Could not open file .*missing.zanim2");
}
}
