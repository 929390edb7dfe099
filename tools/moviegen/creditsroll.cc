/*
 * Turns a list of credits into a movie that rolls up the screen. A Tcl script gives the title and
 * lines, which are drawn once into a single tall coverage bitmap with an ink number for each
 * pixel; every frame then samples that bitmap at a shifting row. ReadCredits and MapFonts must
 * come before Draw, and Draw before Spec, whose frame count rests on the drawn height. The spec's
 * pixel callback keeps a pointer to this object, so the object must outlive the spec's use and
 * stay unchanged meanwhile.
 */
#include "moviegen/creditsroll.h"

#include <tcl.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/gfx/fontface.h"
#include "platform/gfx/textlayout.h"

namespace moviegen
{
namespace
{
// the roll: pixels a frame, and the band at the top and the foot over which the text fades
const float RollSpeed = 2.0f;
const float FadeBand = 40.0f;
// the faces' cell heights in pixels, and the room a line of the list takes (of its height)
const int TitleHeight = 52;
const int LineHeight = 30;
const float LineSpacing = 1.6f;

// Channels run from 0 to 1, the scale that the weights in ToInk expect.
struct Rgb
{
    double r, g, b;
};

// Clamps before the cast, since a value past 255 would otherwise wrap round to a dark one.
uint8_t Byte(double v)
{
    return uint8_t(std::lround(std::clamp(v, 0.0, 255.0)));
}

// the colour in studio-range Y, U, V (BT.601), as the movie's decoder reads it back
CreditsRoll::Ink ToInk(const Rgb& c)
{
    // White gives 16 + 65.481 + 128.553 + 24.966 = 235 for Y, black gives 16, and any grey leaves
    // U and V at 128. The backdrop comes out as 23, 132, 126.
    return {Byte(16.0 + 65.481 * c.r + 128.553 * c.g + 24.966 * c.b),
            Byte(128.0 - 37.797 * c.r - 74.203 * c.g + 112.0 * c.b),
            Byte(128.0 + 112.0 * c.r - 93.786 * c.g - 18.214 * c.b)};
}

const Rgb Background = {0.02, 0.03, 0.06};  // the credits window's backdrop
const Rgb TitleColour = {0.95, 0.8, 0.45};  // its title
const Rgb LineColour = {0.95, 0.9, 0.8};    // its lines

// A blank string has no first character to keep and gives an empty one; the carriage return is in
// the set so that files with CRLF endings read alike.
std::string Trim(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t\r\n");
    const size_t last = s.find_last_not_of(" \t\r\n");
    return (std::string::npos == first) ? std::string() : s.substr(first, last - first + 1);
}

// a plucked note: a quick rise, then a fall, with a little of its octave
double Pluck(double hz, double t)
{
    // The 8 ms ramp starts each note from zero, which avoids a click; by the next note, half a
    // second on, the decay has brought it down to about 0.17.
    const double rise = std::min(1.0, t / 0.008);
    const double envelope = rise * std::exp(-3.5 * t);
    return envelope * (std::sin(2.0 * M_PI * hz * t) + 0.25 * std::sin(4.0 * M_PI * hz * t));
}
}

//------------------------------------------------------------------------------
bool CreditsRoll::ReadCredits(const std::string& path, std::string& error)
{
    Tcl_Interp* interp = Tcl_CreateInterp();
    // Hides Tcl's file and process commands from the script. The file itself still loads, because
    // it is evaluated from C and not by a script command.
    Tcl_MakeSafe(interp);
    Tcl_Obj* file = Tcl_NewStringObj(path.c_str(), -1);
    // Tcl's file calls need a path object that someone holds a reference to; the matching
    // decrement frees it.
    Tcl_IncrRefCount(file);
    const bool ran = (TCL_OK == Tcl_FSEvalFileEx(interp, file, "utf-8"));
    Tcl_DecrRefCount(file);
    bool ok = false;
    if (!ran)
    {
        error = path + ": " + Tcl_GetStringResult(interp);
    }
    else
    {
        const char* titleText = Tcl_GetVar(interp, "creditsTitle", TCL_GLOBAL_ONLY);
        Tcl_Obj* list = Tcl_GetVar2Ex(interp, "creditsLines", nullptr, TCL_GLOBAL_ONLY);
        int count = 0;
        Tcl_Obj** items = nullptr;
        // A plain string also parses as a Tcl list, so a single word passes as one line, while an
        // empty value or unbalanced braces end up here. The old title and lines stay untouched on
        // failure.
        if (!titleText || !list || (TCL_OK != Tcl_ListObjGetElements(interp, list, &count, &items)) || (0 == count))
        {
            error = path + ": sets no \"creditsTitle\" or no list \"creditsLines\" of lines";
        }
        else
        {
            this->title = titleText;
            this->lines.clear();
            for (int i = 0; i < count; i++)
            {
                this->lines.push_back(Tcl_GetString(items[i]));
            }
            ok = true;
        }
    }
    // The title, the list items and the result text belong to the interpreter, so they must all be
    // copied out before this point.
    Tcl_DeleteInterp(interp);
    return ok;
}

//------------------------------------------------------------------------------
bool CreditsRoll::MapFonts(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    if (!in)
    {
        error = path + ": cannot be read";
        return false;
    }
    const size_t slash = path.rfind('/');
    const std::string folder = (std::string::npos == slash) ? std::string() : path.substr(0, slash + 1);
    std::string text;
    while (std::getline(in, text))
    {
        // Each entry reads "face = file". Text after '#' is dropped, and only the first '='
        // splits, so a file name may hold another. Entries lacking either half are skipped.
        std::istringstream line(text.substr(0, text.find('#')));
        std::string name, file;
        std::getline(line, name, '=');
        std::getline(line, file);
        name = Trim(name);
        file = Trim(file);
        if (!name.empty() && !file.empty())
        {
            // A relative file is taken from the map's own folder: "b.ttf" listed in "a/fonts.map"
            // becomes "a/b.ttf".
            platform::gfx::MapFontFace(name, ('/' == file[0]) ? file : folder + file);
        }
    }
    return true;
}

//------------------------------------------------------------------------------
//  The title, a line's room below it, then the lines, each centred as the
//  credits window centres its labels.
//------------------------------------------------------------------------------
bool CreditsRoll::Draw(const std::string& faceName, std::string& error)
{
    this->blockHeight = 0;
    this->coverage.clear();
    this->inkIndex.clear();
    this->inks = {ToInk(TitleColour), ToInk(LineColour)};
    this->ground = ToInk(Background);
    int top = this->DrawLine(this->title, faceName, TitleHeight, 0, 0, error);
    if (top <= 0)
    {
        return false;
    }
    // Leaves int(30 * 1.6) = 48 pixels under the title's cell.
    top += int(LineHeight * LineSpacing);
    for (const std::string& line : this->lines)
    {
        const int height = this->DrawLine(line, faceName, LineHeight, top, 1, error);
        if (height <= 0)
        {
            return false;
        }
        // Steps by the height the face reports, which need not equal LineHeight.
        top += int(height * LineSpacing);
    }
    return true;
}

//------------------------------------------------------------------------------
int CreditsRoll::DrawLine(const std::string& text, const std::string& faceName, int faceHeight, int top,
                          uint8_t ink, std::string& error)
{
    platform::gfx::FaceRequest request;
    request.family = faceName;
    request.height = faceHeight;
    std::unique_ptr<platform::gfx::FontFace> face = platform::gfx::FontFace::Open(request);
    // A substitute counts as failure, so a missing map entry stops the run and does not put
    // another typeface in the movie.
    if (!face || face->IsSubstitute())
    {
        error = "no font file for the face '" + faceName + "' (the font map names none that can be read)";
        return 0;
    }
    platform::gfx::TextMetrics metrics;
    metrics.lineHeight = face->GetLineHeight();
    metrics.averageCharWidth = face->GetAverageCharWidth();
    metrics.advance = [&face](char32_t c) { return face->GetAdvance(face->GetGlyphIndex(c)); };
    const platform::gfx::Rect rect = {0, top, Width, top + metrics.lineHeight};
    const platform::gfx::TextLayout layout =
        platform::gfx::LayoutText(platform::gfx::DecodeText(text.c_str()), metrics, rect,
                                  platform::gfx::TextCenter | platform::gfx::TextSingleLine);
    this->blockHeight = std::max(this->blockHeight, rect.bottom);
    // Rows are stored one after another at a fixed width, so growing the height appends blank rows
    // and keeps what earlier lines drew.
    this->coverage.resize(size_t(Width) * size_t(this->blockHeight), 0);
    this->inkIndex.resize(this->coverage.size(), 0);
    bool drawn = false;
    for (const platform::gfx::LaidGlyph& glyph : layout.glyphs)
    {
        platform::gfx::GlyphBitmap bitmap;
        if (!face->Render(face->GetGlyphIndex(glyph.character), bitmap))
        {
            continue;
        }
        const int x0 = glyph.x + bitmap.left;
        // Goes from the top of the line down to the baseline, then up by the bitmap's rise above
        // it.
        const int y0 = glyph.y + face->GetAscent() - bitmap.top;
        for (int row = 0; row < bitmap.height; row++)
        {
            for (int col = 0; col < bitmap.width; col++)
            {
                const int x = x0 + col;
                const int y = y0 + row;
                if ((x < 0) || (x >= Width) || (y < 0) || (y >= this->blockHeight))
                {
                    continue;
                }
                const size_t at = size_t(y) * Width + size_t(x);
                const uint8_t c = bitmap.coverage[size_t(row) * size_t(bitmap.width) + size_t(col)];
                // Neighbouring glyph boxes may overlap; keeping the stronger coverage stops the
                // empty edge of one from erasing the other. Zero coverage never passes, so a blank
                // line leaves "drawn" false and fails the whole Draw.
                if (c > this->coverage[at])
                {
                    this->coverage[at] = c;
                    this->inkIndex[at] = ink;
                    drawn = true;
                }
            }
        }
    }
    if (!drawn)
    {
        error = "the face '" + faceName + "' draws nothing of \"" + text + "\"";
        return 0;
    }
    return metrics.lineHeight;
}

//------------------------------------------------------------------------------
void CreditsRoll::Sample(int x, float row, float& c, Ink& ink) const
{
    c = 0.0f;
    ink = this->inks[1];
    const int r0 = int(std::floor(row));
    const float f = row - float(r0);
    uint8_t strongest = 0;
    // Blends two neighbouring rows by distance: row 10.25 takes 0.75 of row 10 and 0.25 of row 11.
    // Rows outside the block add nothing, which leaves bare ground above and below the text. The
    // ink is not blended but taken from the row with more coverage.
    for (int r : {r0, r0 + 1})
    {
        if ((r < 0) || (r >= this->blockHeight))
        {
            continue;
        }
        const size_t at = size_t(r) * Width + size_t(x);
        c += ((r == r0) ? (1.0f - f) : f) * float(this->coverage[at]) / 255.0f;
        if (this->coverage[at] > strongest)
        {
            strongest = this->coverage[at];
            ink = this->inks[this->inkIndex[at]];
        }
    }
}

void CreditsRoll::Pixel(int n, int x, int y, uint8_t& yv, uint8_t& uv, uint8_t& vv) const
{
    const Ink& ground = this->ground;
    float c = 0.0f;
    Ink ink = ground;
    // The block's top edge sits at Height - RollSpeed * n, so frame 0 has it just below the screen
    // and each frame lifts it by two pixels.
    this->Sample(x, float(y) - (float(Height) - RollSpeed * float(n)), c, ink);
    const float edge = std::min(float(y), float(Height - 1 - y)) / FadeBand;
    const float fade = std::clamp(edge, 0.0f, 1.0f);
    // Smoothstep eases the fade at both ends: 10 pixels from the edge, fade is 0.25 and the text
    // keeps about 0.16 of its coverage. The factor stays within 0 to 1, so the blends below need
    // no clamp.
    const float a = c * fade * fade * (3.0f - 2.0f * fade);
    yv = uint8_t(std::lround(ground.y + a * (ink.y - ground.y)));
    uv = uint8_t(std::lround(ground.u + a * (ink.u - ground.u)));
    vv = uint8_t(std::lround(ground.v + a * (ink.v - ground.v)));
}

//------------------------------------------------------------------------------
//  The tune: a phrase of sixteen plucked notes, one every half second,
//  played over and over, fading out over the last second and a half.
//------------------------------------------------------------------------------
moviewriter::MovieSpec CreditsRoll::Spec() const
{
    moviewriter::MovieSpec spec;
    spec.width = Width;
    spec.height = Height;
    spec.fpsNum = Fps;
    // Runs until the block's foot has left the top, plus one for frame 0: a Height of 480 and a
    // block of 400 give 880 / 2 + 1 = 441 frames, the last one empty.
    spec.frames = int(std::ceil((float(Height) + float(this->blockHeight)) / RollSpeed)) + 1;
    spec.keyframeEvery = Fps;
    spec.pixel = [this](int n, int x, int y, uint8_t& yv, uint8_t& uv, uint8_t& vv) {
        this->Pixel(n, x, y, yv, uv, vv);
    };
    spec.withSound = true;
    const double length = double(spec.frames) / Fps;
    spec.sound = [length](double t) {
        static const double Phrase[16] = {659.26, 783.99, 880.0,  783.99, 659.26, 587.33, 523.25, 587.33,
                                          659.26, 440.0,  523.25, 587.33, 659.26, 587.33, 523.25, 440.0};
        const double NoteLength = 0.5;
        const int note = int(t / NoteLength);
        const double fadeOut = std::clamp((length - t) / 1.5, 0.0, 1.0);
        // The phrase repeats every 8 seconds: at t = 8.25 the note is 16, which wraps to the first
        // pitch, 0.25 s into its pluck.
        return 5000.0 * fadeOut * Pluck(Phrase[note % 16], t - note * NoteLength);
    };
    return spec;
}
}
