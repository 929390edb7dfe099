#pragma once
//------------------------------------------------------------------------------
//  Image files other than DDS: decoding (JPEG, PNG, TGA, BMP) into pixels and
//  encoding pixels into files (BMP, JPEG, TGA, PNG, PPM, HDR, PFM).
//
//  Pixels are 32-bit, B, G, R, A in memory (the device's A8R8G8B8), rows from
//  the top. Decoding refuses what the decoder cannot read completely; it
//  never hands out a partly filled image.
//------------------------------------------------------------------------------
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::gfx
{
// The longest edge, in pixels, of an image the readers accept (DDS and the other formats alike):
// a header claiming more is refused before anything is allocated for it
constexpr int MaxImageEdge = 16384;

struct DecodedImage
{
    int width = 0;
    int height = 0;
    bool hasAlpha = false;        // the file has an alpha channel
    bool isJpeg = false;
    std::vector<uint8_t> bgra;    // width x height x 4 bytes
};

// false with the reason when the bytes are no image it reads (or larger than 16384 pixels
// along an edge): the other formats the decoder knows (GIF, PSD, HDR, PIC, PNM) are refused,
// and so is a file whose header claims more than its bytes hold
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& image, std::string& error);

// The file bytes of a width x height image of B, G, R, A pixels (pitch bytes from one row
// to the next) in a file format of the engine's numbering: 0 BMP, 1 JPEG, 2 TGA, 3 PNG,
// 5 PPM, 6 DIB (as BMP), 7 HDR, 8 PFM. DDS (4) is written by WriteDds. false with a
// reason for another code or a failed encoder.
bool EncodeImage(int fileFormat, int width, int height, const uint8_t* bgra, int pitch, std::vector<uint8_t>& file,
                 std::string& error);
}
