#pragma once
//------------------------------------------------------------------------------
//  matrix33: a 3x3 rotation and scale matrix, nine floats row by row. Rows are
//  the transformed x, y and z axes; vectors are rows multiplied on the left.
//------------------------------------------------------------------------------
#include "mathlib/vector3.h"

class matrix33
{
public:
    static const matrix33 identity;

    //--- construction ---
    // the identity
    matrix33();
    // from the three axes (rows)
    matrix33(const vector3& xaxis, const vector3& yaxis, const vector3& zaxis);
    matrix33(float _m00, float _m01, float _m02, float _m10, float _m11, float _m12, float _m20,
             float _m21, float _m22);

    bool isequal(const matrix33& other, float tol) const;

    // m[row][column]
    float m[3][3];
};

// the row-vector product v . M; both argument orders mean the same product
inline vector3 operator*(const vector3& v, const matrix33& m);
inline vector3 operator*(const matrix33& m, const vector3& v);

//------------------------------------------------------------------------------
inline matrix33::matrix33(float _m00, float _m01, float _m02, float _m10, float _m11, float _m12,
                          float _m20, float _m21, float _m22)
{
    m[0][0] = _m00; m[0][1] = _m01; m[0][2] = _m02;
    m[1][0] = _m10; m[1][1] = _m11; m[1][2] = _m12;
    m[2][0] = _m20; m[2][1] = _m21; m[2][2] = _m22;
}

inline matrix33::matrix33() : matrix33(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f) {}

inline const matrix33 matrix33::identity;

inline matrix33::matrix33(const vector3& xaxis, const vector3& yaxis, const vector3& zaxis)
    : matrix33(xaxis.x, xaxis.y, xaxis.z, yaxis.x, yaxis.y, yaxis.z, zaxis.x, zaxis.y, zaxis.z)
{
}

inline bool
matrix33::isequal(const matrix33& other, float tol) const
{
    for (int r = 0; r < 3; r++)
    {
        for (int c = 0; c < 3; c++)
        {
            if (std::fabs(this->m[r][c] - other.m[r][c]) > tol) return false;
        }
    }
    return true;
}

inline vector3
operator*(const vector3& v, const matrix33& m)
{
    return vector3(v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
                   v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
                   v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]);
}

inline vector3
operator*(const matrix33& m, const vector3& v)
{
    return v * m;
}
