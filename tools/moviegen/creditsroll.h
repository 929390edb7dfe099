#pragma once
// The sample's credits movie: the credits' title and lines, as the content's credits file sets
// them for the credits window ("creditsTitle", "creditsLines"), rolling up a dark screen from
// below its foot until past its top, each line centred across the picture as the window
// centres it, drawn with the window's face through the data's font map, over a soft tune of
// plucked notes. The text is drawn once into a block of ink, which each frame samples at its
// place in the roll.
#include <cstdint>
#include <string>
#include <vector>

#include "moviegen/moviewriter.h"

namespace moviegen
{
class CreditsRoll
{
public:
    // the picture's size and frame rate
    static const int Width = 640;
    static const int Height = 480;
    static const int Fps = 25;

    // reads the title and the lines the credits file sets, evaluated in a safe interpreter of
    // its own (plain "set" commands); false, with the reason, for a file that does not run or
    // lacks either
    bool ReadCredits(const std::string& path, std::string& error);
    // maps the face names of a font map ("name = font file" a line, "#" comments, a relative
    // file from the map's folder) for the faces drawn here; false, with the reason, when the
    // map cannot be read
    static bool MapFonts(const std::string& path, std::string& error);
    // draws the credits into the block with the face; false, with the reason, when the face
    // cannot be opened or draws nothing
    bool Draw(const std::string& faceName, std::string& error);

    // the movie: its frames roll the block once through the picture, its sound is the tune
    moviewriter::MovieSpec Spec() const;
    const std::string& GetTitle() const { return this->title; }
    const std::vector<std::string>& GetLines() const { return this->lines; }

    // a colour in studio-range Y, U, V
    struct Ink
    {
        uint8_t y, u, v;
    };

private:
    // one line of text in the face of that height, centred across the block at the top (a row
    // of the block, which grows to hold it), in the ink of that index; the height the line
    // takes, 0 (with the reason) when nothing could be drawn
    int DrawLine(const std::string& text, const std::string& faceName, int faceHeight, int top, uint8_t ink,
                 std::string& error);
    // the picture's pixel of frame n
    void Pixel(int n, int x, int y, uint8_t& yv, uint8_t& uv, uint8_t& vv) const;
    // the block's ink at a row between two rows, mixed; coverage 0 to 1
    void Sample(int x, float row, float& coverage, Ink& ink) const;

    std::string title;
    std::vector<std::string> lines;
    // the block: Width x blockHeight pixels of coverage (0 to 255) and the ink each pixel takes
    int blockHeight = 0;
    std::vector<uint8_t> coverage;
    std::vector<uint8_t> inkIndex;
    std::vector<Ink> inks;
    Ink ground = {16, 128, 128};
};
}
