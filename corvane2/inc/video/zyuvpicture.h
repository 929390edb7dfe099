#pragma once
//------------------------------------------------------------------------------
//  zYUVPicture: a decoded video picture as three planes (full-size luma,
//  chroma at the same or half resolution), and its conversion into the BGRA
//  pixels textures take.
//
//  The planes belong to the decoder that filled the record; they are valid
//  until its next decode call.
//------------------------------------------------------------------------------
#include <cstdint>

struct zYUVPicture
{
    const uint8_t* y;  // luma, yWidth x yHeight samples, rows yStride bytes apart
    const uint8_t* u;  // chroma, uvWidth x uvHeight samples, rows uvStride bytes apart
    const uint8_t* v;
    int yWidth;
    int yHeight;
    int yStride;
    int uvWidth;
    int uvHeight;
    int uvStride;
};

// Converts the width x height area of pic whose top-left luma sample is (x0, y0) into dst:
// one 4-byte pixel per sample, written B, G, R (the fourth byte keeps its value), rows
// dstPitch bytes apart. Studio-range BT.601 in 8.8 fixed point:
//   C = 298 * (Y - 16), D = U - 128, E = V - 128,
//   R = (C + 409 E + 128) >> 8, G = (C - 100 D - 208 E + 128) >> 8, B = (C + 516 D + 128) >> 8,
// each clamped to 0..255. The area is clipped to the luma plane: samples outside it are never
// read and their pixels not written.
void zYUVToBGRA(const zYUVPicture& pic, int x0, int y0, int width, int height, uint8_t* dst, int dstPitch);
