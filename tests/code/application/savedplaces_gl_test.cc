// The sample's route savedplaces.txt (sample/scripts/), played by the program through its window:
// a save made through the in-game menu in the cottage, then one in the garden, after the wall
// safe's camera view had given Tobin the cottage's set-up entry ("cottage_inside"), which he
// carried through the door. Each save is named, and so captioned in the load/save lists, after
// the place it was made in, as the sample's locale table calls it. A run of minutes: it runs with
// the play-through ("make playthrough").
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "programrun.h"

using programtest::ProgramRun;
using programtest::RunProgram;

namespace
{
// a save's name: the place, blanks made "_", then the moment in 19 characters, then ".bh"
const size_t MomentAndExtension = 19 + 3;

TEST(SavedPlacesTest, ASaveIsCaptionedWithThePlaceItWasMadeIn)
{
    const ProgramRun run = RunProgram(
        "SavedPlaces", {"-level", "cottage", "-inputscript", BRINHOLT_DATA_DIR "/export/scripts/savedplaces.txt"},
        300);
    ASSERT_EQ(0, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("savedplaces.txt' played to its end")) << run.log;
    EXPECT_EQ(std::string::npos, run.log.find("not found!!")) << "every text of the saves is in the locale table";

    // the saves in the order they were made
    std::vector<std::filesystem::path> saves;
    for (const auto& file : std::filesystem::directory_iterator(programtest::ProfileFolder(run.home) + "save"))
    {
        if (file.path().extension() == ".bh")
        {
            saves.push_back(file.path());
        }
    }
    std::sort(saves.begin(), saves.end(), [](const std::filesystem::path& a, const std::filesystem::path& b) {
        return std::filesystem::last_write_time(a) < std::filesystem::last_write_time(b);
    });
    // the place each caption shows: the name up to its moment, "_" shown as blanks
    std::vector<std::string> places;
    for (const std::filesystem::path& save : saves)
    {
        std::string place = save.filename().string();
        ASSERT_GT(place.size(), MomentAndExtension) << place;
        place.resize(place.size() - MomentAndExtension);
        std::replace(place.begin(), place.end(), '_', ' ');
        places.push_back(place);
    }
    EXPECT_EQ((std::vector<std::string>{"The Cottage", "The Garden"}), places);
}
}
