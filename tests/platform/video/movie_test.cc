#include "platform/video/movie.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/video/moviefixture.h"
#include "support/testenv.h"

namespace
{
using platform::video::Movie;
using videotest::MovieClip;

std::string MakeMovie(const std::string& name, const MovieClip& clip)
{
    const std::string path = testenv::MakeTempDir("movie") + "/" + name;
    EXPECT_TRUE(videotest::WriteMovie(path, clip)) << "could not encode " << path;
    return path;
}

int ShownFrame(const Movie& m)
{
    return videotest::FrameOfGrey(m.GetPicture()[0]);
}

TEST(Movie, OpensAnAviAndAnMpegFileAtTheirOwnSize)
{
    struct Row
    {
        const char* container;
        const char* name;
        int width, height;
    };
    const Row rows[] = {{"avi", "clip.avi", 64, 48}, {"mpeg", "clip.mpg", 48, 32}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        MovieClip clip;
        clip.container = r.container;
        clip.width = r.width;
        clip.height = r.height;
        std::string error;
        auto movie = Movie::Open(MakeMovie(r.name, clip).c_str(), error);
        ASSERT_NE(nullptr, movie) << error;
        EXPECT_EQ(r.width, movie->GetWidth());
        EXPECT_EQ(r.height, movie->GetHeight());
        EXPECT_FALSE(movie->HasAudio());
        EXPECT_TRUE(movie->AdvanceTo(0.0));
        EXPECT_EQ(0, ShownFrame(*movie));
        EXPECT_EQ(255, movie->GetPicture()[3]) << "pictures are opaque";
    }
}

TEST(Movie, ReportsASoundTrack)
{
    MovieClip clip;
    clip.withSound = true;
    std::string error;
    auto movie = Movie::Open(MakeMovie("sound.avi", clip).c_str(), error);
    ASSERT_NE(nullptr, movie) << error;
    EXPECT_TRUE(movie->HasAudio());
}

TEST(Movie, ShowsTheFrameWhoseTimeHasComeAndDropsThoseItPassed)
{
    MovieClip clip;  // 10 frames at 25 per second
    std::string error;
    auto movie = Movie::Open(MakeMovie("pace.avi", clip).c_str(), error);
    ASSERT_NE(nullptr, movie) << error;
    ASSERT_TRUE(movie->AdvanceTo(0.0));
    EXPECT_FALSE(movie->AdvanceTo(0.039)) << "frame 1 shows at 0.04 s";
    ASSERT_TRUE(movie->AdvanceTo(0.2));
    EXPECT_EQ(5, ShownFrame(*movie));
    EXPECT_EQ(2, movie->GetFramesShown()) << "frames 1 to 4 are decoded but never converted";
    EXPECT_GE(movie->GetFramesDecoded(), 6);
}

TEST(Movie, FinishesOnceTheLastFramesTimeIsOver)
{
    MovieClip clip;
    std::string error;
    auto movie = Movie::Open(MakeMovie("end.avi", clip).c_str(), error);
    ASSERT_NE(nullptr, movie) << error;
    movie->AdvanceTo(0.39);
    EXPECT_EQ(9, ShownFrame(*movie));
    EXPECT_FALSE(movie->IsFinished()) << "the last frame shows from 0.36 s to 0.40 s";
    movie->AdvanceTo(0.41);
    EXPECT_TRUE(movie->IsFinished());
    EXPECT_FALSE(movie->AdvanceTo(5.0));
    EXPECT_EQ(9, ShownFrame(*movie)) << "the last picture stays";
}

TEST(Movie, AMissingOrForeignFileIsNotOpenedAndSaysWhy)
{
    const std::string dir = testenv::MakeTempDir("bad");
    ASSERT_TRUE(testenv::WriteFile(dir + "/text.avi", std::string(3000, 'x')));
    const std::string paths[] = {dir + "/missing.avi", dir + "/text.avi"};
    for (const std::string& p : paths)
    {
        SCOPED_TRACE(p);
        std::string error;
        EXPECT_EQ(nullptr, Movie::Open(p.c_str(), error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(Movie, ATruncatedFilePlaysAsFarAsItGoesAndFinishes)
{
    MovieClip clip;
    clip.frames = 20;
    const std::string whole = testenv::ReadFile(MakeMovie("whole.avi", clip));
    ASSERT_GT(whole.size(), 2000u);
    const std::string dir = testenv::MakeTempDir("cut");
    const size_t cuts[] = {whole.size() / 2, whole.size() - 7, 400};
    for (size_t cut : cuts)
    {
        SCOPED_TRACE(cut);
        const std::string path = dir + "/cut" + std::to_string(cut) + ".avi";
        ASSERT_TRUE(testenv::WriteFile(path, whole.substr(0, cut)));
        std::string error;
        auto movie = Movie::Open(path.c_str(), error);
        if (!movie)
        {
            EXPECT_FALSE(error.empty());
            continue;
        }
        double t = 0.0;
        while (!movie->IsFinished() && t < 10.0)
        {
            movie->AdvanceTo(t);
            t += 0.04;
        }
        EXPECT_TRUE(movie->IsFinished());
        EXPECT_LE(movie->GetFramesDecoded(), 20);
    }
}
}
