// brinholt_moviegen: writes the sample's movies into a data folder.
//
//   brinholt_moviegen <output folder> <credits file> <font map>
//
// Writes <output folder>/movies/quorrel.mpg (MPEG-1 with an MP2 sound track: the maker's
// logo movie), lumenreel_logo.avi (MPEG-4 part 2 with MP2: the publisher's movie) and logo.ogg
// (Ogg Theora with a Vorbis sound track: a video texture), each a second and a half of a small
// logo: a light square growing on a dark blue ground with a red bar along its foot, over a tone
// that tells the movies apart by ear. And credit.avi (MPEG-4 part 2 with MP2): the credits the
// credits file sets rolling up the screen, drawn with the face the credits window uses through
// the font map (see creditsroll.h).
#include <tcl.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "moviegen/creditsroll.h"
#include "moviegen/moviewriter.h"

namespace
{
const int Width = 160;
const int Height = 120;
const int Fps = 25;
const int Frames = 38;  // about 1.5 s
// the face of the credits window's text (gfxlib/gui/uiparts.tcl)
const char* const CreditsFace = "Arial";

// the logo at frame n, in studio-range Y, U, V
void Logo(int n, int x, int y, uint8_t& yv, uint8_t& uv, uint8_t& vv)
{
    const int half = 8 + n;  // the square grows by a pixel a frame on each side
    const int cx = Width / 2;
    const int cy = Height / 2 - 8;
    const bool inSquare = x >= cx - half && x < cx + half && y >= cy - half && y < cy + half;
    const bool inBar = y >= Height - 24 && y < Height - 16 && x >= 16 && x < 16 + (Width - 32) * (n + 1) / Frames;
    if (inSquare)
    {
        yv = 220, uv = 128, vv = 128;  // near white
    }
    else if (inBar)
    {
        yv = 81, uv = 90, vv = 240;  // red
    }
    else
    {
        yv = 35, uv = 160, vv = 118;  // dark blue
    }
}

moviewriter::MovieSpec Spec(int toneHz)
{
    moviewriter::MovieSpec spec;
    spec.width = Width;
    spec.height = Height;
    spec.fpsNum = Fps;
    spec.frames = Frames;
    spec.keyframeEvery = 16;
    spec.pixel = Logo;
    spec.withSound = true;
    spec.toneHz = toneHz;
    spec.toneAmplitude = 6000;
    return spec;
}
}

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s <output folder> <credits file> <font map>\n", argv[0]);
        return 2;
    }
    Tcl_FindExecutable(argv[0]);
    moviegen::CreditsRoll credits;
    std::string error;
    if (!credits.ReadCredits(argv[2], error) || !moviegen::CreditsRoll::MapFonts(argv[3], error) ||
        !credits.Draw(CreditsFace, error))
    {
        std::fprintf(stderr, "%s: the credits movie cannot be made: %s\n", argv[0], error.c_str());
        return 1;
    }
    const std::filesystem::path out = std::filesystem::path(argv[1]) / "movies";
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec)
    {
        std::fprintf(stderr, "%s: cannot make %s: %s\n", argv[0], out.c_str(), ec.message().c_str());
        return 1;
    }
    struct Movie
    {
        const char* name;
        const char* container;  // null: Ogg Theora
        moviewriter::MovieSpec spec;
    };
    const Movie movies[] = {{"quorrel.mpg", "mpeg", Spec(440)},
                            {"credit.avi", "avi", credits.Spec()},
                            {"logo.ogg", nullptr, Spec(550)},
                            {"lumenreel_logo.avi", "avi", Spec(660)}};
    for (const Movie& m : movies)
    {
        const std::string path = (out / m.name).string();
        bool ok = false;
        if (m.container)
        {
            ok = moviewriter::WriteFFmpegMovie(path, m.container, m.spec);
        }
        else
        {
            const std::string bytes = moviewriter::EncodeOgg(m.spec);
            FILE* f = std::fopen(path.c_str(), "wb");
            ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
            ok = f && std::fclose(f) == 0 && ok;
        }
        if (!ok)
        {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    return 0;
}
