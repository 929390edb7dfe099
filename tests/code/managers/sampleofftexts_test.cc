// The sample's remarks and narrator lines as the off-voice window times them, read from the built
// world database and played with the sample's sound banks: Tobin's look-at, pick-up and examined
// remarks of the cottage's and the garden's things, the answers to the combinations, and every
// narrator line. Each page must stay on the screen as long as it takes to read it (a second and a
// half, and a second for every fifteen letters), whatever its speech cue and delay; each that
// falls short is named with where it comes from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attr/frameworkattributes.h"
#include "db2/reader.h"
#include "game/systemtimesource.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/setupmanager.h"
#include "managers/story/vekoffmanager.h"
#include "pelluvia/managers/samplebanks.h"
#include "pelluvia/managers/samplegameworld.h"
#include "ui/story/vekoffui.h"

namespace
{
using Managers::VekOffManager;

// the least time a line of so many letters is on the screen to be read
double ReadingTime(size_t letters)
{
    return 1.5 + double(letters) / 15.0;
}

// the window's frames, a twentieth of a second each
const double FrameSeconds = 0.05;

class SampleOffTextsTest : public sampletest::SampleGameWorldTest
{
protected:
    void SetUp() override
    {
        sampletest::SampleGameWorldTest::SetUp();
        this->systemTime = Game::SystemTimeSource::Create();
        this->globals = Managers::GlobalAttrsManager::Create();
        this->setup = Managers::SetupManager::Create();
        this->gameServer->AttachManager(this->globals);
        this->gameServer->AttachManager(this->setup);
        this->banks.Open();
        if (this->HasFatalFailure())
        {
            return;
        }
        this->sounds = Managers::VekAudioManager::Create();
        this->sounds->OnActivate();
        this->off = VekOffManager::Create();
        this->off->OnActivate();
        this->off->OnStart();
    }
    void TearDown() override
    {
        if (this->off.isvalid())
        {
            this->off->OnDeactivate();
            this->off = 0;
        }
        if (this->sounds.isvalid())
        {
            this->sounds->OnDeactivate();
            this->sounds = 0;
        }
        this->banks.Close();
        this->gameServer->RemoveManager(this->setup);
        this->gameServer->RemoveManager(this->globals);
        this->setup = 0;
        this->globals = 0;
        this->systemTime = 0;
        sampletest::SampleGameWorldTest::TearDown();
    }

    // The text the request shows, watched frame by frame until it is over: every page that falls
    // short of its reading time is a failure naming where it comes from.
    template<typename Show> void ExpectReadable(const std::string& where, Show show)
    {
        SCOPED_TRACE(where);
        show();
        if (!this->off->IsOffTextShown())
        {
            ADD_FAILURE() << "nothing is shown";
            return;
        }
        this->texts++;
        UI::VekOffUI* window = this->off->GetOffUI();
        std::string page;
        double seconds = 0.0;
        for (double t = 0.0; t < 60.0; t += FrameSeconds)
        {
            const std::string shown = window->GetShownText().Get();
            if (shown != page)
            {
                this->ExpectReadTime(page, seconds);
                page = shown;
                seconds = 0.0;
            }
            if (!this->off->IsOffTextShown())
            {
                break;
            }
            seconds += FrameSeconds;
            this->systemTime->Game::TimeSource::UpdateTime(FrameSeconds);
            window->OnFrame();
        }
        this->ExpectReadTime(page, seconds);
        this->off->ClearOff();
    }
    void ExpectReadTime(const std::string& page, double seconds)
    {
        if (page.empty() || (page == " "))
        {
            return;
        }
        EXPECT_GE(seconds + FrameSeconds, ReadingTime(page.size()))
            << "\"" << page << "\" is on the screen for " << seconds << " s";
    }

    Ptr<Game::SystemTimeSource> systemTime;
    Ptr<Managers::GlobalAttrsManager> globals;
    Ptr<Managers::SetupManager> setup;
    sampletest::SampleBanks banks;
    Ptr<Managers::VekAudioManager> sounds;
    Ptr<VekOffManager> off;
    int texts = 0;
};

TEST_F(SampleOffTextsTest, EveryRemarkAndNarratorLineStaysOnTheScreenLongEnoughToBeRead)
{
    using T = VekOffManager::LookAtText;
    // Tobin's remarks on the things of each place, as he looks at them, picks them up and examines
    // them
    for (const char* level : {"cottage", "garden"})
    {
        this->setup->SetCurrentLevel(level);
        this->off->OnLoad();
        const zArray<T> records = this->off->GetLookAtRecords();
        for (int i = 0; i < records.Size(); i++)
        {
            const T& r = records[i];
            const std::string id = r.texts[T::EntityId].Get();
            this->ExpectReadable(id + "'s look",
                                 [&] { this->off->StartOffText(r.texts[T::EntityId], VekOffManager::LookAt); });
            if (r.texts[T::PickUpText].IsValid())
            {
                this->ExpectReadable(id + "'s pick-up",
                                     [&] { this->off->StartOffText(r.texts[T::EntityId], VekOffManager::PickUp); });
            }
            if (r.texts[T::ExaminedText].IsValid() && (r.texts[T::ExaminedText] != "<empty>"))
            {
                this->ExpectReadable(id + "'s examined look", [&] {
                    this->off->ShowText(r.texts[T::ExaminedText], VekOffManager::LookAt, r.texts[T::ExaminedCues],
                                        r.texts[T::ExaminedDelays]);
                });
            }
        }
    }

    // the answers to the combinations: made, locked, still locked
    Ptr<Db2::Reader> combines = Db2::Reader::Create();
    combines->SetTableName(Managers::VekCombineManager::CombineTextsTable);
    ASSERT_TRUE(combines->Open());
    for (int row = 0; row < combines->GetNumRows(); row++)
    {
        combines->SetToRow(row);
        const std::string id = combines->GetString(Attr::Id).Get();
        const struct
        {
            const char* kind;
            const Attr::StringAttributeDefinition& text;
            const Attr::StringAttributeDefinition& cues;
            const Attr::StringAttributeDefinition& delays;
        } answers[] = {
            {"made", Attr::CombineText, Attr::CombineSoundId, Attr::CombineSoundDelay},
            {"locked", Attr::CombineIsLockedText, Attr::CombineIsLockedSoundId, Attr::CombineIsLockedSoundDelay},
            {"still locked", Attr::CombineIsStillLockedText, Attr::CombineIsStillLockedSoundId,
             Attr::CombineIsStillLockedSoundDelay},
        };
        for (const auto& answer : answers)
        {
            const zString text = combines->GetString(answer.text);
            if (text.IsEmpty())
            {
                continue;
            }
            const zString cues = combines->GetString(answer.cues);
            const zString delays = combines->GetString(answer.delays);
            this->ExpectReadable(id + " " + answer.kind,
                                 [&] { this->off->ShowText(text, VekOffManager::Combine, cues, delays); });
        }
    }
    combines->Close();

    // the narrator's lines, each of its pages
    Ptr<Db2::Reader> lines = Db2::Reader::Create();
    lines->SetTableName("_Template_Offtext");
    ASSERT_TRUE(lines->Open());
    for (int row = 0; row < lines->GetNumRows(); row++)
    {
        lines->SetToRow(row);
        const zString id = lines->GetString(Attr::Id);
        this->ExpectReadable(std::string("narrator line ") + id.Get(),
                             [&] { this->off->PlayOffText(id, zString(), zString()); });
    }
    lines->Close();

    // the oil can's and Mara's remarks, the flower bed's and the gate's lines, the story's end ...
    EXPECT_GE(this->texts, 12);
}
}
