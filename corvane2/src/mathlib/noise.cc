/*
 * Computes smooth gradient noise for a point in space. The point is split into a lattice cell and
 * a position inside it, the permutation table hashes the cell's eight corners, and the corners'
 * gradient values are blended with eased weights. The result depends on the coordinates alone, and
 * the pattern repeats every 256 units along each axis.
 */
#include "mathlib/noise.h"

#include <cmath>

namespace
{
// the reference permutation of 0..255
constexpr int permutation[256] = {
    151, 160, 137, 91, 90, 15, 131, 13, 201, 95, 96, 53, 194, 233, 7, 225,
    140, 36, 103, 30, 69, 142, 8, 99, 37, 240, 21, 10, 23, 190, 6, 148,
    247, 120, 234, 75, 0, 26, 197, 62, 94, 252, 219, 203, 117, 35, 11, 32,
    57, 177, 33, 88, 237, 149, 56, 87, 174, 20, 125, 136, 171, 168, 68, 175,
    74, 165, 71, 134, 139, 48, 27, 166, 77, 146, 158, 231, 83, 111, 229, 122,
    60, 211, 133, 230, 220, 105, 92, 41, 55, 46, 245, 40, 244, 102, 143, 54,
    65, 25, 63, 161, 1, 216, 80, 73, 209, 76, 132, 187, 208, 89, 18, 169,
    200, 196, 135, 130, 116, 188, 159, 86, 164, 100, 109, 198, 173, 186, 3, 64,
    52, 217, 226, 250, 124, 123, 5, 202, 38, 147, 118, 126, 255, 82, 85, 212,
    207, 206, 59, 227, 47, 16, 58, 17, 182, 189, 28, 42, 223, 183, 170, 213,
    119, 248, 152, 2, 44, 154, 163, 70, 221, 153, 101, 155, 167, 43, 172, 9,
    129, 22, 39, 253, 19, 98, 108, 110, 79, 113, 224, 232, 178, 185, 112, 104,
    218, 246, 97, 228, 251, 34, 242, 193, 238, 210, 144, 12, 191, 179, 162, 241,
    81, 51, 145, 235, 249, 14, 239, 107, 49, 192, 214, 31, 181, 199, 106, 157,
    184, 84, 204, 176, 115, 121, 50, 45, 127, 4, 150, 254, 138, 236, 205, 93,
    222, 114, 67, 29, 24, 72, 243, 141, 128, 195, 78, 66, 215, 61, 156, 180,
};

constexpr std::array<int, 512>
Doubled()
{
    std::array<int, 512> t{};
    for (int i = 0; i < 512; i++)
    {
        // The second half repeats the first, so sample() can add a coordinate and 1 to an entry
        // without wrapping: the largest index is 255 + 255 + 1 = 511.
        t[i] = permutation[i & 255];
    }
    return t;
}
}

// constant-initialised: filled before any code runs
constinit const std::array<int, 512> noise::perm = Doubled();

namespace
{
inline float
Fade(float f)
{
    // Slope and curvature are zero at 0 and 1, so neighbouring cells join without visible creases.
    // Fade(0.5) = 0.125 * (0.5 * -12 + 10) = 0.5.
    return f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
}

inline float
Lerp(float f, float a, float b)
{
    return a + f * (b - a);
}

inline float
Grad(int hash, float x, float y, float z)
{
    // The low four bits choose two of the three axes, and bits 0 and 1 their signs. A hash of 6
    // gives x - z.
    int h = hash & 15;
    float a = (h < 8) ? x : y;
    float b = (h < 4) ? y : (((h == 12) || (h == 14)) ? x : z);
    return (((h & 1) == 0) ? a : -a) + (((h & 2) == 0) ? b : -b);
}
}

float
noise::sample(float x, float y, float z)
{
    const int* P = perm.data();
    // floor, not a cast, keeps negative input continuous: -0.25 falls in cell -1, which the mask
    // turns into 255, with 0.75 left as the position inside the cell.
    float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    int X = static_cast<int>(fx) & 255;
    int Y = static_cast<int>(fy) & 255;
    int Z = static_cast<int>(fz) & 255;
    x -= fx;
    y -= fy;
    z -= fz;
    float u = Fade(x), v = Fade(y), w = Fade(z);
    int A = P[X] + Y, AA = P[A] + Z, AB = P[A + 1] + Z;
    int B = P[X + 1] + Y, BA = P[B] + Z, BB = P[B + 1] + Z;
    // Each corner's gradient gets the offset from that corner, hence the - 1 terms. Blending runs
    // along x, then y, then z; at whole-number coordinates the result is 0.
    return Lerp(w,
                Lerp(v, Lerp(u, Grad(P[AA], x, y, z), Grad(P[BA], x - 1, y, z)),
                     Lerp(u, Grad(P[AB], x, y - 1, z), Grad(P[BB], x - 1, y - 1, z))),
                Lerp(v, Lerp(u, Grad(P[AA + 1], x, y, z - 1), Grad(P[BA + 1], x - 1, y, z - 1)),
                     Lerp(u, Grad(P[AB + 1], x, y - 1, z - 1), Grad(P[BB + 1], x - 1, y - 1, z - 1))));
}
