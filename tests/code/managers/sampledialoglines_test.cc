// The sample's dialog lines as the dialog bar times them, read from the built world database and
// the sample's sound banks: the bar keeps a take, or the player's answer, on the screen for its
// speech and the seconds of its time tag. The sample speaks with a short stand-in tone, so every
// line must carry the time to read it (the game's one rule, UI::VekOffUI::ReadingSeconds) in its
// tag or in a cue as long. Each line that falls short is named with its take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attr/frameworkattributes.h"
#include "db2/reader.h"
#include "managers/audio/vekaudiomanager.h"
#include "pelluvia/managers/samplebanks.h"
#include "pelluvia/managers/samplegameworld.h"
#include "story/storyattributes.h"
#include "ui/story/vekdialoguiembedded2.h"
#include "ui/story/vekoffui.h"

namespace
{
using UI::VekDialogUIEmbedded2;

// a line of the sample's dialogs as the bar shows it
struct DialogLine
{
    std::string take;   // the dialog and the take
    std::string shown;  // the text, its markup taken out
    double seconds;     // the cue's length and the tag's seconds
    bool next;          // passes without waiting ("<Next>"): not shown
};

class SampleDialogLinesTest : public sampletest::SampleGameWorldTest
{
protected:
    void SetUp() override
    {
        sampletest::SampleGameWorldTest::SetUp();
        this->banks.Open();
        if (this->HasFatalFailure())
        {
            return;
        }
        this->sounds = Managers::VekAudioManager::Create();
        this->sounds->OnActivate();
    }
    void TearDown() override
    {
        if (this->sounds.isvalid())
        {
            this->sounds->OnDeactivate();
            this->sounds = 0;
        }
        this->banks.Close();
        sampletest::SampleGameWorldTest::TearDown();
    }
    // Every take of every dialog with a text, read as the dialog reads the table (a take speaks
    // its sound only while "TakeSoundActiv" is set) and marked up as the bar marks it up.
    static std::vector<DialogLine> Lines()
    {
        std::vector<DialogLine> lines;
        Ptr<Db2::Reader> reader = Db2::Reader::Create();
        reader->SetTableName("_Story_DialogTakes");
        EXPECT_TRUE(reader->Open());
        for (int row = 0; row < reader->GetNumRows(); row++)
        {
            reader->SetToRow(row);
            zString text = reader->GetString(Attr::TakeText);
            if (text.IsEmpty())
            {
                continue;
            }
            const bool next = VekDialogUIEmbedded2::HasNextMarker(text);
            zString cue = reader->GetBool(Attr::TakeSoundActiv) ? reader->GetString(Attr::TakeSound) : zString();
            cue.Substitute(".wav", "");
            bool noEsc = false;
            zString tag;
            VekDialogUIEmbedded2::ApplyMarkup(text, noEsc, tag);
            text.Substitute("<i>", "");
            text.Substitute("</i>", "");
            lines.push_back({std::string(reader->GetString(Attr::TakeId).Get()), text.Get(),
                             UI::VekOffUI::CueSeconds(cue) + double(tag.AsFloat()), next});
        }
        reader->Close();
        return lines;
    }

    sampletest::SampleBanks banks;
    Ptr<Managers::VekAudioManager> sounds;
};

TEST_F(SampleDialogLinesTest, EveryTakeAndAnswerStaysOnTheScreenLongEnoughToBeRead)
{
    const std::vector<DialogLine> lines = Lines();
    // Mara's greeting, her story of the gate, the combination, and Tobin's three answers
    ASSERT_GE(lines.size(), 6u);
    for (const DialogLine& line : lines)
    {
        SCOPED_TRACE(line.take + ": \"" + line.shown + "\"");
        EXPECT_FALSE(line.next) << "a line passed at once is never read";
        EXPECT_GE(line.seconds, UI::VekOffUI::ReadingSeconds(zString(line.shown.c_str())))
            << "it is on the screen for " << line.seconds << " s";
    }
}
}
