#pragma once
//------------------------------------------------------------------------------
//  matrix44: the engine's 4x4 transform, sixteen floats row by row (m[row][col]).
//
//  Conventions, everywhere in the engine:
//  - points and directions are row vectors on the left: p' = p . M;
//  - rows 0..2 are the transformed x, y, z axes, row 3 is the translation; the
//    fourth column is (0, 0, 0, 1) for affine transforms and holds the
//    perspective terms of a projection;
//  - A . B applies A first; every in-place operation that applies another
//    matrix R computes this = this . R, so R acts after what is already held;
//  - views are right-handed and look along -z.
//  Nothing here fails: a singular matrix is left unchanged by the inversions.
//------------------------------------------------------------------------------
#include "mathlib/quaternion.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"

class matrix44
{
public:
    static const matrix44 identity;

    //--- construction and access ---
    // the identity
    matrix44();
    matrix44(float _m00, float _m01, float _m02, float _m03, float _m10, float _m11, float _m12,
             float _m13, float _m20, float _m21, float _m22, float _m23, float _m30, float _m31,
             float _m32, float _m33);
    // the rotation of a unit quaternion (as from_quaternion)
    explicit matrix44(const quaternion& q);
    void set(float _m00, float _m01, float _m02, float _m03, float _m10, float _m11, float _m12,
             float _m13, float _m20, float _m21, float _m22, float _m23, float _m30, float _m31,
             float _m32, float _m33);
    // overwrites all sixteen elements; any translation is lost
    void from_quaternion(const quaternion& q);
    // the rotation of the upper 3x3 block, not normalised
    quaternion get_quaternion() const;
    vector3 x_axis() const { return vector3(m[0][0], m[0][1], m[0][2]); }
    vector3 y_axis() const { return vector3(m[1][0], m[1][1], m[1][2]); }
    vector3 z_axis() const { return vector3(m[2][0], m[2][1], m[2][2]); }
    vector3 translation() const { return vector3(m[3][0], m[3][1], m[3][2]); }
    void set_translation(const vector3& v) { m[3][0] = v.x; m[3][1] = v.y; m[3][2] = v.z; }
    bool isequal(const matrix44& other, float tol) const;
    bool operator==(const matrix44& other) const;
    bool operator!=(const matrix44& other) const { return !(*this == other); }

    //--- in-place changes ---
    // adds v to the translation row only
    void translate(const vector3& v);
    // this . diag(v.x, v.y, v.z, 1): the translation row is scaled too
    void scale(const vector3& v);
    void rotate_x(float angle);
    void rotate_y(float angle);
    void rotate_z(float angle);
    // this . R(axis, angle); a point turns about the axis by the negated angle
    void rotate(const vector3& axis, float angle);
    // full 4x4 product this . other
    void operator*=(const matrix44& other);
    // this . other with other taken as affine; the fourth column becomes (0, 0, 0, 1)
    void mult_affine(const matrix44& other);
    void transpose();
    // full inverse; unchanged when the determinant is exactly 0
    void invert();
    // inverse of a rigid or scaled affine transform; unchanged when singular
    void invert_affine();
    // orients rows 0..2 at the current position so that +z points away from at
    void lookat(const vector3& at, const vector3& up);
    // as lookat, keeping the up axis (not orthogonalised)
    void lookat_keep_up(const vector3& at, const vector3& up);
    // turns +z away from at about the up axis only: y = normalised up, x = y x z (not
    // normalised: its length is the sine of the angle between z and up)
    void billboard(const vector3& at, const vector3& up);
    // right-handed projections: depth 0 at the near plane, 1 at the far plane
    void perspective_rh(float fovy, float aspect, float zn, float zf);
    void orthographic_rh(float w, float h, float zn, float zf);

    //--- transforms (the matrix is not changed) ---
    // (p, 1) . M, divided by the resulting w; no guard against w = 0
    void transform_coord(vector3& out, const vector3& p) const;
    // accum += ((p, 1) . M) * weight
    void mult_add(const vector3& p, vector3& accum, float weight) const;
    float determinant() const;

    // m[row][column]
    float m[4][4];

private:
    // this . R for a rotation in the plane of columns a and b
    void rotate_columns(int a, int b, float angle);
    void minors(float s[6], float c[6]) const;
    static float determinant(const float s[6], const float c[6]);
};

//--- free operations ----------------------------------------------------------
// a . b: applies a first, then b
inline matrix44 operator*(const matrix44& a, const matrix44& b);
// the point (p, 1) . M without division; both argument orders mean the same product
inline vector3 operator*(const vector3& p, const matrix44& m);
inline vector3 operator*(const matrix44& m, const vector3& p);
// the full row-vector product v . M; both argument orders mean the same product
inline vector4 operator*(const vector4& v, const matrix44& m);
inline vector4 operator*(const matrix44& m, const vector4& v);

//------------------------------------------------------------------------------
inline void
matrix44::set(float _m00, float _m01, float _m02, float _m03, float _m10, float _m11, float _m12,
              float _m13, float _m20, float _m21, float _m22, float _m23, float _m30, float _m31,
              float _m32, float _m33)
{
    m[0][0] = _m00; m[0][1] = _m01; m[0][2] = _m02; m[0][3] = _m03;
    m[1][0] = _m10; m[1][1] = _m11; m[1][2] = _m12; m[1][3] = _m13;
    m[2][0] = _m20; m[2][1] = _m21; m[2][2] = _m22; m[2][3] = _m23;
    m[3][0] = _m30; m[3][1] = _m31; m[3][2] = _m32; m[3][3] = _m33;
}

inline matrix44::matrix44(float _m00, float _m01, float _m02, float _m03, float _m10, float _m11,
                          float _m12, float _m13, float _m20, float _m21, float _m22, float _m23,
                          float _m30, float _m31, float _m32, float _m33)
{
    this->set(_m00, _m01, _m02, _m03, _m10, _m11, _m12, _m13, _m20, _m21, _m22, _m23, _m30, _m31,
              _m32, _m33);
}

inline matrix44::matrix44()
    : matrix44(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f,
               0.0f, 1.0f)
{
}

inline const matrix44 matrix44::identity;

inline matrix44::matrix44(const quaternion& q)
{
    this->from_quaternion(q);
}

inline void
matrix44::from_quaternion(const quaternion& q)
{
    float xx = q.x * (q.x * 2.0f), yy = q.y * (q.y * 2.0f), zz = q.z * (q.z * 2.0f);
    float xy = q.x * (q.y * 2.0f), xz = q.x * (q.z * 2.0f), yz = q.y * (q.z * 2.0f);
    float wx = q.w * (q.x * 2.0f), wy = q.w * (q.y * 2.0f), wz = q.w * (q.z * 2.0f);
    m[0][0] = 1.0f - (yy + zz); m[0][1] = xy + wz; m[0][2] = xz - wy; m[0][3] = 0.0f;
    m[1][0] = xy - wz; m[1][1] = 1.0f - (xx + zz); m[1][2] = yz + wx; m[1][3] = 0.0f;
    m[2][0] = xz + wy; m[2][1] = yz - wx; m[2][2] = 1.0f - (xx + yy); m[2][3] = 0.0f;
    m[3][0] = 0.0f; m[3][1] = 0.0f; m[3][2] = 0.0f; m[3][3] = 1.0f;
}

inline quaternion
matrix44::get_quaternion() const
{
    quaternion q;
    float trace = m[0][0] + m[1][1] + m[2][2];
    if (trace > 0.0f)
    {
        float a = trace + 1.0f;
        float s = std::sqrt(a < 0.0f ? 0.0f : a);
        q.w = s * 0.5f;
        s = 0.5f / s;
        q.x = (m[1][2] - m[2][1]) * s;
        q.y = (m[2][0] - m[0][2]) * s;
        q.z = (m[0][1] - m[1][0]) * s;
    }
    else
    {
        // the largest diagonal element picks the axis; ties keep the earlier one
        static const int next[3] = {1, 2, 0};
        int i = 0;
        if (m[0][0] < m[1][1]) i = 1;
        if (m[i][i] < m[2][2]) i = 2;
        int j = next[i];
        int k = next[j];
        float a = m[i][i] - (m[j][j] + m[k][k]) + 1.0f;
        float s = std::sqrt(a < 0.0f ? 0.0f : a);
        float v[3];
        v[i] = s * 0.5f;
        s = 0.5f / s;
        q.w = (m[j][k] - m[k][j]) * s;
        v[j] = (m[i][j] + m[j][i]) * s;
        v[k] = (m[i][k] + m[k][i]) * s;
        q.x = v[0];
        q.y = v[1];
        q.z = v[2];
    }
    return q;
}

inline bool
matrix44::isequal(const matrix44& other, float tol) const
{
    for (int r = 0; r < 4; r++)
    {
        for (int c = 0; c < 4; c++)
        {
            if (std::fabs(this->m[r][c] - other.m[r][c]) > tol) return false;
        }
    }
    return true;
}

inline bool
matrix44::operator==(const matrix44& other) const
{
    for (int r = 0; r < 4; r++)
    {
        for (int c = 0; c < 4; c++)
        {
            if (this->m[r][c] != other.m[r][c]) return false;
        }
    }
    return true;
}

inline void
matrix44::translate(const vector3& v)
{
    m[3][0] += v.x;
    m[3][1] += v.y;
    m[3][2] += v.z;
}

inline void
matrix44::scale(const vector3& v)
{
    for (int r = 0; r < 4; r++)
    {
        m[r][0] *= v.x;
        m[r][1] *= v.y;
        m[r][2] *= v.z;
    }
}

inline void
matrix44::rotate_columns(int a, int b, float angle)
{
    // every row, the translation included: a' = a*c - b*s, b' = a*s + b*c
    float c = std::cos(angle);
    float s = std::sin(angle);
    for (int r = 0; r < 4; r++)
    {
        float va = m[r][a], vb = m[r][b];
        m[r][a] = va * c - vb * s;
        m[r][b] = va * s + vb * c;
    }
}

inline void
matrix44::rotate_x(float angle)
{
    this->rotate_columns(1, 2, angle);
}

inline void
matrix44::rotate_y(float angle)
{
    // x' = x*c + z*s, z' = -x*s + z*c
    this->rotate_columns(2, 0, angle);
}

inline void
matrix44::rotate_z(float angle)
{
    this->rotate_columns(0, 1, angle);
}

inline void
matrix44::rotate(const vector3& axis, float angle)
{
    vector3 a(axis);
    a.norm();
    float c = std::cos(angle);
    float s = std::sin(angle);
    float t = 1.0f - c;
    matrix44 rot;
    rot.m[0][0] = c + t * a.x * a.x;
    rot.m[0][1] = t * a.x * a.y - s * a.z;
    rot.m[0][2] = t * a.x * a.z + s * a.y;
    rot.m[1][0] = t * a.x * a.y + s * a.z;
    rot.m[1][1] = c + t * a.y * a.y;
    rot.m[1][2] = t * a.y * a.z - s * a.x;
    rot.m[2][0] = t * a.x * a.z - s * a.y;
    rot.m[2][1] = t * a.y * a.z + s * a.x;
    rot.m[2][2] = c + t * a.z * a.z;
    *this *= rot;
}

inline void
matrix44::operator*=(const matrix44& o)
{
    // each row is read completely before it is overwritten
    for (int r = 0; r < 4; r++)
    {
        float a0 = m[r][0], a1 = m[r][1], a2 = m[r][2], a3 = m[r][3];
        m[r][0] = a0 * o.m[0][0] + a1 * o.m[1][0] + a2 * o.m[2][0] + a3 * o.m[3][0];
        m[r][1] = a0 * o.m[0][1] + a1 * o.m[1][1] + a2 * o.m[2][1] + a3 * o.m[3][1];
        m[r][2] = a0 * o.m[0][2] + a1 * o.m[1][2] + a2 * o.m[2][2] + a3 * o.m[3][2];
        m[r][3] = a0 * o.m[0][3] + a1 * o.m[1][3] + a2 * o.m[2][3] + a3 * o.m[3][3];
    }
}

inline void
matrix44::mult_affine(const matrix44& o)
{
    for (int r = 0; r < 4; r++)
    {
        float a0 = m[r][0], a1 = m[r][1], a2 = m[r][2];
        m[r][0] = a0 * o.m[0][0] + a1 * o.m[1][0] + a2 * o.m[2][0];
        m[r][1] = a0 * o.m[0][1] + a1 * o.m[1][1] + a2 * o.m[2][1];
        m[r][2] = a0 * o.m[0][2] + a1 * o.m[1][2] + a2 * o.m[2][2];
    }
    m[3][0] += o.m[3][0];
    m[3][1] += o.m[3][1];
    m[3][2] += o.m[3][2];
    m[0][3] = 0.0f;
    m[1][3] = 0.0f;
    m[2][3] = 0.0f;
    m[3][3] = 1.0f;
}

inline void
matrix44::transpose()
{
    for (int r = 0; r < 4; r++)
    {
        for (int c = r + 1; c < 4; c++)
        {
            float t = m[r][c];
            m[r][c] = m[c][r];
            m[c][r] = t;
        }
    }
}

inline void
matrix44::minors(float s[6], float c[6]) const
{
    // 2x2 minors of rows 0 and 1 (s) and the complementary minors of rows 2 and 3 (c)
    s[0] = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    s[1] = m[0][0] * m[1][2] - m[1][0] * m[0][2];
    s[2] = m[0][0] * m[1][3] - m[1][0] * m[0][3];
    s[3] = m[0][1] * m[1][2] - m[1][1] * m[0][2];
    s[4] = m[0][1] * m[1][3] - m[1][1] * m[0][3];
    s[5] = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    c[5] = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    c[4] = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    c[3] = m[2][1] * m[3][2] - m[3][1] * m[2][2];
    c[2] = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    c[1] = m[2][0] * m[3][2] - m[3][0] * m[2][2];
    c[0] = m[2][0] * m[3][1] - m[3][0] * m[2][1];
}

inline float
matrix44::determinant(const float s[6], const float c[6])
{
    // six products, signs +, -, +, +, -, +; rounded to a float before any test against 0
    return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
}

inline float
matrix44::determinant() const
{
    float s[6], c[6];
    this->minors(s, c);
    return determinant(s, c);
}

inline void
matrix44::invert()
{
    float s[6], c[6];
    this->minors(s, c);
    const float s0 = s[0], s1 = s[1], s2 = s[2], s3 = s[3], s4 = s[4], s5 = s[5];
    const float c0 = c[0], c1 = c[1], c2 = c[2], c3 = c[3], c4 = c[4], c5 = c[5];
    float det = determinant(s, c);
    if (det == 0.0f)
    {
        return;
    }
    float d = 1.0f / det;
    matrix44 a(*this);
    m[0][0] = (a.m[1][1] * c5 - a.m[1][2] * c4 + a.m[1][3] * c3) * d;
    m[0][1] = (-a.m[0][1] * c5 + a.m[0][2] * c4 - a.m[0][3] * c3) * d;
    m[0][2] = (a.m[3][1] * s5 - a.m[3][2] * s4 + a.m[3][3] * s3) * d;
    m[0][3] = (-a.m[2][1] * s5 + a.m[2][2] * s4 - a.m[2][3] * s3) * d;
    m[1][0] = (-a.m[1][0] * c5 + a.m[1][2] * c2 - a.m[1][3] * c1) * d;
    m[1][1] = (a.m[0][0] * c5 - a.m[0][2] * c2 + a.m[0][3] * c1) * d;
    m[1][2] = (-a.m[3][0] * s5 + a.m[3][2] * s2 - a.m[3][3] * s1) * d;
    m[1][3] = (a.m[2][0] * s5 - a.m[2][2] * s2 + a.m[2][3] * s1) * d;
    m[2][0] = (a.m[1][0] * c4 - a.m[1][1] * c2 + a.m[1][3] * c0) * d;
    m[2][1] = (-a.m[0][0] * c4 + a.m[0][1] * c2 - a.m[0][3] * c0) * d;
    m[2][2] = (a.m[3][0] * s4 - a.m[3][1] * s2 + a.m[3][3] * s0) * d;
    m[2][3] = (-a.m[2][0] * s4 + a.m[2][1] * s2 - a.m[2][3] * s0) * d;
    m[3][0] = (-a.m[1][0] * c3 + a.m[1][1] * c1 - a.m[1][2] * c0) * d;
    m[3][1] = (a.m[0][0] * c3 - a.m[0][1] * c1 + a.m[0][2] * c0) * d;
    m[3][2] = (-a.m[3][0] * s3 + a.m[3][1] * s1 - a.m[3][2] * s0) * d;
    m[3][3] = (a.m[2][0] * s3 - a.m[2][1] * s1 + a.m[2][2] * s0) * d;
}

inline void
matrix44::invert_affine()
{
    float det = this->determinant();
    if (det == 0.0f)
    {
        return;
    }
    float d = 1.0f / det;
    matrix44 a(*this);
    m[0][0] = d * (a.m[1][1] * a.m[2][2] - a.m[1][2] * a.m[2][1]);
    m[0][1] = d * (a.m[2][1] * a.m[0][2] - a.m[2][2] * a.m[0][1]);
    m[0][2] = d * (a.m[0][1] * a.m[1][2] - a.m[0][2] * a.m[1][1]);
    m[1][0] = d * (a.m[1][2] * a.m[2][0] - a.m[1][0] * a.m[2][2]);
    m[1][1] = d * (a.m[2][2] * a.m[0][0] - a.m[2][0] * a.m[0][2]);
    m[1][2] = d * (a.m[0][2] * a.m[1][0] - a.m[0][0] * a.m[1][2]);
    m[2][0] = d * (a.m[1][0] * a.m[2][1] - a.m[1][1] * a.m[2][0]);
    m[2][1] = d * (a.m[2][0] * a.m[0][1] - a.m[2][1] * a.m[0][0]);
    m[2][2] = d * (a.m[0][0] * a.m[1][1] - a.m[0][1] * a.m[1][0]);
    m[3][0] = d * (a.m[1][0] * (a.m[2][2] * a.m[3][1] - a.m[2][1] * a.m[3][2]) +
                   a.m[1][1] * (a.m[2][0] * a.m[3][2] - a.m[2][2] * a.m[3][0]) +
                   a.m[1][2] * (a.m[2][1] * a.m[3][0] - a.m[2][0] * a.m[3][1]));
    m[3][1] = d * (a.m[2][0] * (a.m[0][2] * a.m[3][1] - a.m[0][1] * a.m[3][2]) +
                   a.m[2][1] * (a.m[0][0] * a.m[3][2] - a.m[0][2] * a.m[3][0]) +
                   a.m[2][2] * (a.m[0][1] * a.m[3][0] - a.m[0][0] * a.m[3][1]));
    m[3][2] = d * (a.m[3][0] * (a.m[0][2] * a.m[1][1] - a.m[0][1] * a.m[1][2]) +
                   a.m[3][1] * (a.m[0][0] * a.m[1][2] - a.m[0][2] * a.m[1][0]) +
                   a.m[3][2] * (a.m[0][1] * a.m[1][0] - a.m[0][0] * a.m[1][1]));
    m[0][3] = 0.0f;
    m[1][3] = 0.0f;
    m[2][3] = 0.0f;
    m[3][3] = 1.0f;
}

inline void
matrix44::lookat(const vector3& at, const vector3& up)
{
    vector3 eye = this->translation();
    vector3 zaxis = eye - at;
    zaxis.norm();
    vector3 xaxis = cross(up, zaxis);
    xaxis.norm();
    vector3 yaxis = cross(zaxis, xaxis);
    m[0][0] = xaxis.x; m[0][1] = xaxis.y; m[0][2] = xaxis.z; m[0][3] = 0.0f;
    m[1][0] = yaxis.x; m[1][1] = yaxis.y; m[1][2] = yaxis.z; m[1][3] = 0.0f;
    m[2][0] = zaxis.x; m[2][1] = zaxis.y; m[2][2] = zaxis.z; m[2][3] = 0.0f;
}

inline void
matrix44::lookat_keep_up(const vector3& at, const vector3& up)
{
    vector3 eye = this->translation();
    vector3 zaxis = eye - at;
    zaxis.norm();
    vector3 yaxis = up;
    yaxis.norm();
    vector3 xaxis = cross(yaxis, zaxis);
    m[0][0] = xaxis.x; m[0][1] = xaxis.y; m[0][2] = xaxis.z; m[0][3] = 0.0f;
    m[1][0] = yaxis.x; m[1][1] = yaxis.y; m[1][2] = yaxis.z; m[1][3] = 0.0f;
    m[2][0] = zaxis.x; m[2][1] = zaxis.y; m[2][2] = zaxis.z; m[2][3] = 0.0f;
}

inline void
matrix44::billboard(const vector3& at, const vector3& up)
{
    this->lookat_keep_up(at, up);
}

inline void
matrix44::perspective_rh(float fovy, float aspect, float zn, float zf)
{
    float h = 1.0f / std::tan(fovy * 0.5f);
    float m22 = zf / (zn - zf);
    this->set(h / aspect, 0.0f, 0.0f, 0.0f,
              0.0f, h, 0.0f, 0.0f,
              0.0f, 0.0f, m22, -1.0f,
              0.0f, 0.0f, zn * m22, 0.0f);
}

inline void
matrix44::orthographic_rh(float w, float h, float zn, float zf)
{
    this->set(2.0f / w, 0.0f, 0.0f, 0.0f,
              0.0f, 2.0f / h, 0.0f, 0.0f,
              0.0f, 0.0f, 1.0f / (zn - zf), 0.0f,
              0.0f, 0.0f, zn / (zn - zf), 1.0f);
}

inline void
matrix44::transform_coord(vector3& out, const vector3& p) const
{
    vector4 v = vector4(p, 1.0f) * *this;
    out.set(v.x / v.w, v.y / v.w, v.z / v.w);
}

inline void
matrix44::mult_add(const vector3& p, vector3& accum, float weight) const
{
    vector3 v = p * *this;
    accum.x += v.x * weight;
    accum.y += v.y * weight;
    accum.z += v.z * weight;
}

inline matrix44
operator*(const matrix44& a, const matrix44& b)
{
    // written out element by element: no loop, 64 multiplications
    return matrix44(
        a.m[0][0] * b.m[0][0] + a.m[0][1] * b.m[1][0] + a.m[0][2] * b.m[2][0] + a.m[0][3] * b.m[3][0],
        a.m[0][0] * b.m[0][1] + a.m[0][1] * b.m[1][1] + a.m[0][2] * b.m[2][1] + a.m[0][3] * b.m[3][1],
        a.m[0][0] * b.m[0][2] + a.m[0][1] * b.m[1][2] + a.m[0][2] * b.m[2][2] + a.m[0][3] * b.m[3][2],
        a.m[0][0] * b.m[0][3] + a.m[0][1] * b.m[1][3] + a.m[0][2] * b.m[2][3] + a.m[0][3] * b.m[3][3],
        a.m[1][0] * b.m[0][0] + a.m[1][1] * b.m[1][0] + a.m[1][2] * b.m[2][0] + a.m[1][3] * b.m[3][0],
        a.m[1][0] * b.m[0][1] + a.m[1][1] * b.m[1][1] + a.m[1][2] * b.m[2][1] + a.m[1][3] * b.m[3][1],
        a.m[1][0] * b.m[0][2] + a.m[1][1] * b.m[1][2] + a.m[1][2] * b.m[2][2] + a.m[1][3] * b.m[3][2],
        a.m[1][0] * b.m[0][3] + a.m[1][1] * b.m[1][3] + a.m[1][2] * b.m[2][3] + a.m[1][3] * b.m[3][3],
        a.m[2][0] * b.m[0][0] + a.m[2][1] * b.m[1][0] + a.m[2][2] * b.m[2][0] + a.m[2][3] * b.m[3][0],
        a.m[2][0] * b.m[0][1] + a.m[2][1] * b.m[1][1] + a.m[2][2] * b.m[2][1] + a.m[2][3] * b.m[3][1],
        a.m[2][0] * b.m[0][2] + a.m[2][1] * b.m[1][2] + a.m[2][2] * b.m[2][2] + a.m[2][3] * b.m[3][2],
        a.m[2][0] * b.m[0][3] + a.m[2][1] * b.m[1][3] + a.m[2][2] * b.m[2][3] + a.m[2][3] * b.m[3][3],
        a.m[3][0] * b.m[0][0] + a.m[3][1] * b.m[1][0] + a.m[3][2] * b.m[2][0] + a.m[3][3] * b.m[3][0],
        a.m[3][0] * b.m[0][1] + a.m[3][1] * b.m[1][1] + a.m[3][2] * b.m[2][1] + a.m[3][3] * b.m[3][1],
        a.m[3][0] * b.m[0][2] + a.m[3][1] * b.m[1][2] + a.m[3][2] * b.m[2][2] + a.m[3][3] * b.m[3][2],
        a.m[3][0] * b.m[0][3] + a.m[3][1] * b.m[1][3] + a.m[3][2] * b.m[2][3] + a.m[3][3] * b.m[3][3]);
}

inline vector3
operator*(const vector3& p, const matrix44& m)
{
    return vector3(p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
                   p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
                   p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]);
}

inline vector3
operator*(const matrix44& m, const vector3& p)
{
    return p * m;
}

inline vector4
operator*(const vector4& v, const matrix44& m)
{
    return vector4(v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + v.w * m.m[3][0],
                   v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + v.w * m.m[3][1],
                   v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + v.w * m.m[3][2],
                   v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + v.w * m.m[3][3]);
}

inline vector4
operator*(const matrix44& m, const vector4& v)
{
    return v * m;
}
