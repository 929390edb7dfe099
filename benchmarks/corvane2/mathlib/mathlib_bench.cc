// The hot math operations against straightforward scalar code over plain float
// arrays. Compare each engine benchmark with the Plain one of the same name.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "mathlib/bbox3.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"

namespace
{
// Every fixture holds this many elements and one timed pass walks them all, so items processed is
// iterations times Count. Keep engine and plain loops on the same count, or their items per second
// stop being comparable.
const int Count = 1024;

// The seed fixes the sequence, so an engine benchmark and its plain partner that pass the same
// seed work on equal matrices. Only rotations, a scale and a translation go in, which keeps the
// input affine for BM_Matrix44InvertAffine.
std::vector<matrix44> RandomMatrices(unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-2.0f, 2.0f);
    std::vector<matrix44> m(Count);
    for (matrix44& x : m)
    {
        x.rotate_x(u(rng));
        x.rotate_y(u(rng));
        // The x factor lies between 1.1 and 1.9 (1.5 plus or minus 0.4), so no scale factor comes
        // near zero and the matrices stay invertible.
        x.scale(vector3(1.5f + u(rng) * 0.2f, 1.0f, 0.8f));
        x.translate(vector3(u(rng), u(rng), u(rng)));
    }
    return m;
}

//--- the plain versions ---------------------------------------------------------
struct Plain44
{
    float m[4][4];
};

// Element r, c is row r of a times column c of b. out must be a different object from a and b,
// because its elements are stored while the inputs are still being read.
void PlainMultiply(const Plain44& a, const Plain44& b, Plain44& out)
{
    for (int r = 0; r < 4; r++)
    {
        for (int c = 0; c < 4; c++)
        {
            float s = 0.0f;
            for (int k = 0; k < 4; k++)
            {
                s += a.m[r][k] * b.m[k][c];
            }
            out.m[r][c] = s;
        }
    }
}

// Gauss-Jordan elimination with partial pivoting
bool PlainInvert(Plain44& a)
{
    // Starts as the identity and receives every row operation applied to a; once a has been
    // reduced to the identity, this holds the inverse.
    float inv[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (int c = 0; c < 4; c++)
    {
        int pivot = c;
        for (int r = c + 1; r < 4; r++)
        {
            // Picks the largest magnitude on or below the diagonal, which avoids dividing by a
            // small pivot. On a tie the upper row stays.
            if (std::fabs(a.m[r][c]) > std::fabs(a.m[pivot][c])) pivot = r;
        }
        // No usable pivot means the matrix is singular. The caller then gets false and an a that
        // earlier columns may already have partly reduced.
        if (a.m[pivot][c] == 0.0f) return false;
        for (int k = 0; k < 4; k++)
        {
            std::swap(a.m[c][k], a.m[pivot][k]);
            std::swap(inv[c][k], inv[pivot][k]);
        }
        // Taken before the loop, which overwrites the pivot itself when k reaches c.
        float d = 1.0f / a.m[c][c];
        for (int k = 0; k < 4; k++)
        {
            a.m[c][k] *= d;
            inv[c][k] *= d;
        }
        for (int r = 0; r < 4; r++)
        {
            if (r == c) continue;
            // Saved first because the loop clears this element: with f = 3 and a pivot row already
            // scaled to 1 in column c, it becomes 3 - 3 * 1 = 0.
            float f = a.m[r][c];
            for (int k = 0; k < 4; k++)
            {
                a.m[r][k] -= f * a.m[c][k];
                inv[r][k] -= f * inv[c][k];
            }
        }
    }
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) a.m[r][c] = inv[r][c];
    return true;
}

// Normalises three floats in place: (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0). A vector no
// longer than 1e-7 is left unchanged, so a zero vector causes no division by zero.
void PlainNorm(float* v)
{
    float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l > 1e-7f)
    {
        for (int i = 0; i < 3; i++) v[i] /= l;
    }
}

// Transforms the eight corners to clip space and gives each one a bit per plane it lies beyond.
// Returns 1 if the box is inside, 0 if it is outside and 2 if it is neither for certain.
int PlainClipStatus(const float lo[3], const float hi[3], const Plain44& m)
{
    int andCode = 0xFFFF, orCode = 0;
    for (int i = 0; i < 8; i++)
    {
        // The low three bits of i choose the corner: i = 5 (binary 101) takes lo x, hi y and lo z.
        float p[4] = {(i & 1) ? lo[0] : hi[0], (i & 2) ? lo[1] : hi[1], (i & 4) ? lo[2] : hi[2], 1.0f};
        float t[4];
        for (int c = 0; c < 4; c++)
        {
            t[c] = 0.0f;
            // The corner is a row vector multiplied from the left, so the translation comes from
            // row 3 of m.
            for (int k = 0; k < 4; k++) t[c] += p[k] * m.m[k][c];
        }
        int code = 0;
        for (int axis = 0; axis < 3; axis++)
        {
            // Each axis owns two bits: for y (axis 1), below -w sets 4 and above w sets 8.
            if (t[axis] < -t[3]) code |= 1 << (2 * axis);
            else if (t[axis] > t[3]) code |= 2 << (2 * axis);
        }
        andCode &= code;
        orCode |= code;
    }
    // No bit in any corner means fully inside. A bit common to all eight means one plane has the
    // whole box on its far side. A box outside only by a combination of planes still yields 2.
    return (0 == orCode) ? 1 : ((0 != andCode) ? 0 : 2);
}

std::vector<Plain44> ToPlain(const std::vector<matrix44>& src)
{
    std::vector<Plain44> out(src.size());
    for (size_t i = 0; i < src.size(); i++)
    {
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 4; c++) out[i].m[r][c] = src[i].m[r][c];
    }
    return out;
}

//--- multiply ---------------------------------------------------------------------
void BM_Matrix44Multiply(benchmark::State& state)
{
    std::vector<matrix44> a = RandomMatrices(1), b = RandomMatrices(2), out(Count);
    for (auto _ : state)
    {
        for (int i = 0; i < Count; i++) out[i] = a[i] * b[i];
        // Together with ClobberMemory this makes the compiler treat the results as used, so the
        // stores in the loop can't be dropped.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_Matrix44Multiply);

void BM_PlainMultiply(benchmark::State& state)
{
    // Same seeds as BM_Matrix44Multiply; the conversion happens before the timed loop.
    std::vector<Plain44> a = ToPlain(RandomMatrices(1)), b = ToPlain(RandomMatrices(2)), out(Count);
    for (auto _ : state)
    {
        for (int i = 0; i < Count; i++) PlainMultiply(a[i], b[i], out[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_PlainMultiply);

//--- invert -----------------------------------------------------------------------
void BM_Matrix44Invert(benchmark::State& state)
{
    const std::vector<matrix44> src = RandomMatrices(3);
    std::vector<matrix44> work(Count);
    for (auto _ : state)
    {
        for (int i = 0; i < Count; i++)
        {
            // Inversion works in place, so each pass starts from a fresh copy; otherwise it would
            // invert the previous pass's result. The copy is timed here and in the other two
            // invert benchmarks alike.
            work[i] = src[i];
            work[i].invert();
        }
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_Matrix44Invert);

void BM_Matrix44InvertAffine(benchmark::State& state)
{
    const std::vector<matrix44> src = RandomMatrices(3);
    std::vector<matrix44> work(Count);
    for (auto _ : state)
    {
        for (int i = 0; i < Count; i++)
        {
            work[i] = src[i];
            work[i].invert_affine();
        }
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_Matrix44InvertAffine);

void BM_PlainInvert(benchmark::State& state)
{
    const std::vector<Plain44> src = ToPlain(RandomMatrices(3));
    std::vector<Plain44> work(Count);
    for (auto _ : state)
    {
        for (int i = 0; i < Count; i++)
        {
            work[i] = src[i];
            PlainInvert(work[i]);
        }
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_PlainInvert);

//--- normalise --------------------------------------------------------------------
std::vector<vector3> RandomVectors()
{
    // The fixed seed gives both normalise benchmarks the same vectors.
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> u(-10.0f, 10.0f);
    std::vector<vector3> v(Count);
    for (vector3& x : v) x.set(u(rng), u(rng), u(rng));
    return v;
}

void BM_Vector3Norm(benchmark::State& state)
{
    const std::vector<vector3> src = RandomVectors();
    std::vector<vector3> work(Count);
    for (auto _ : state)
    {
        for (int i = 0; i < Count; i++)
        {
            work[i] = src[i];
            work[i].norm();
        }
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_Vector3Norm);

void BM_PlainNorm(benchmark::State& state)
{
    const std::vector<vector3> vsrc = RandomVectors();
    // Vectors are packed without gaps: vector 2 occupies floats 6, 7 and 8.
    std::vector<float> src(Count * 3), work(Count * 3);
    for (int i = 0; i < Count; i++)
    {
        src[3 * i] = vsrc[i].x;
        src[3 * i + 1] = vsrc[i].y;
        src[3 * i + 2] = vsrc[i].z;
    }
    for (auto _ : state)
    {
        for (int i = 0; i < Count; i++)
        {
            for (int k = 0; k < 3; k++) work[3 * i + k] = src[3 * i + k];
            PlainNorm(&work[3 * i]);
        }
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_PlainNorm);

//--- clip status ------------------------------------------------------------------
// boxes scattered around a camera looking along -z: inside, outside and clipped
std::vector<bbox3> RandomBoxes()
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-60.0f, 60.0f);
    std::uniform_real_distribution<float> ext(0.5f, 8.0f);
    std::vector<bbox3> boxes(Count);
    for (bbox3& b : boxes)
    {
        // Subtracting 60 moves the z positions from -60..60 to -120..0, ahead of a camera that
        // looks along -z.
        b.set(vector3(pos(rng), pos(rng), pos(rng) - 60.0f), vector3(ext(rng), ext(rng), ext(rng)));
    }
    return boxes;
}

matrix44 ViewProjection()
{
    matrix44 view;
    view.translate(vector3(0, 0, -5));
    matrix44 proj;
    proj.perspective_rh(1.0f, 1.3333334f, 0.1f, 100.0f);
    // With row vectors the left matrix applies first: world to view, then projection.
    // PlainClipStatus multiplies in the same order.
    return view * proj;
}

void BM_Bbox3ClipStatus(benchmark::State& state)
{
    const std::vector<bbox3> boxes = RandomBoxes();
    const matrix44 m = ViewProjection();
    for (auto _ : state)
    {
        // Summing the statuses and handing the sum to DoNotOptimize keeps each call's result in
        // use.
        int sum = 0;
        for (int i = 0; i < Count; i++) sum += boxes[i].clipstatus(m);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_Bbox3ClipStatus);

void BM_PlainClipStatus(benchmark::State& state)
{
    const std::vector<bbox3> boxes = RandomBoxes();
    // The corners are unpacked before timing starts, so the loop measures only the test itself.
    std::vector<float> lo(Count * 3), hi(Count * 3);
    for (int i = 0; i < Count; i++)
    {
        lo[3 * i] = boxes[i].vmin.x; lo[3 * i + 1] = boxes[i].vmin.y; lo[3 * i + 2] = boxes[i].vmin.z;
        hi[3 * i] = boxes[i].vmax.x; hi[3 * i + 1] = boxes[i].vmax.y; hi[3 * i + 2] = boxes[i].vmax.z;
    }
    // The matrix passes through ToPlain as a one-element list, so both clip benchmarks test
    // against the same values.
    const Plain44 m = ToPlain({ViewProjection()})[0];
    for (auto _ : state)
    {
        int sum = 0;
        for (int i = 0; i < Count; i++) sum += PlainClipStatus(&lo[3 * i], &hi[3 * i], m);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_PlainClipStatus);
}
