#pragma once
//------------------------------------------------------------------------------
//  zArg: one typed input or output of a script command.
//
//  Rules:
//  - A fresh argument is Void. A setter asserts that the argument is Void or
//    already of the type it sets; a getter asserts its type. Changing to
//    another type needs Delete first.
//  - The argument owns its text (a process-heap block from StrDup, freed with
//    zMemFree), its list (an array made with new zArg[n]) and its matrix (a
//    block of the engine-wide operator new). The object pointer is not owned.
//  - Copying copies what the argument owns: texts are duplicated, lists are
//    copied element by element, the matrix by value.
//  - The type codes are the argument's own; they differ from zVariant's.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "kernel/zmemory.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector4.h"

class zArg
{
public:
    // the argument types; signature letters select Int 'i', Float 'f', String 's',
    // Bool 'b', Object 'o' and List 'l'
    enum Type
    {
        Void = 0,
        Int = 1,
        Float = 2,
        String = 3,
        Bool = 4,
        Object = 5,
        List = 6,
        Float4 = 7,
        Matrix44 = 8,
    };

    //--- construction and release ---------------------------------------------
    zArg();
    // a deep copy of rhs
    zArg(const zArg& rhs);
    ~zArg();
    // Delete, then a deep copy of rhs
    zArg& operator=(const zArg& rhs);
    // frees what the argument owns and makes it Void
    void Delete();
    // makes this argument a deep copy of rhs, freeing the old value first
    void Copy(const zArg& rhs);

    //--- type -----------------------------------------------------------------
    Type GetType() const;
    // the type of a signature letter (b, f, i, l, o, s) with an empty value; any other
    // letter leaves the argument untouched
    void SetType(char sigChar);

    //--- setting --------------------------------------------------------------
    void SetI(int i);
    void SetF(float f);
    void SetB(bool b);
    // duplicates the text; a null text gives a String argument without a text
    void SetS(const char* s);
    // the object stays the caller's
    void SetO(void* o);
    // takes ownership of an array made with new zArg[len]; a null array gives length 0
    void SetL(zArg* list, int len);
    void SetF4(const vector4& f4);
    void SetM44(const matrix44& m);

    //--- reading --------------------------------------------------------------
    int GetI() const;
    float GetF() const;
    bool GetB() const;
    // the text owned by the argument (may be null), valid until it changes
    const char* GetS() const;
    void* GetO() const;
    // the element array (owned by the argument, may be null); returns the element count
    int GetL(zArg*& outList) const;
    vector4 GetF4() const;
    // the matrix owned by the argument, valid until it changes
    const matrix44& GetM44() const;

private:
    int type;          // a Type code
    union
    {
        int i;
        float f;
        bool b;
        char* s;       // owned StrDup block, or null
        void* o;       // not owned
        zArg* l;       // owned array of listLen elements (new[]), or null
        float f4[4];
        matrix44* m44; // owned block of the engine-wide operator new
    };
    int listLen;       // elements of a List, 0 otherwise
};

//------------------------------------------------------------------------------
inline zArg::zArg() : type(Void), f4{0.0f, 0.0f, 0.0f, 0.0f}, listLen(0)
{
    this->s = nullptr;
}

inline zArg::zArg(const zArg& rhs) : zArg()
{
    this->Copy(rhs);
}

inline zArg::~zArg()
{
    this->Delete();
}

inline zArg& zArg::operator=(const zArg& rhs)
{
    this->Copy(rhs);
    return *this;
}

inline zArg::Type zArg::GetType() const
{
    return static_cast<Type>(this->type);
}

inline void zArg::SetI(int i)
{
    z_assert((Void == this->type) || (Int == this->type));
    this->type = Int;
    this->i = i;
}

inline void zArg::SetF(float f)
{
    z_assert((Void == this->type) || (Float == this->type));
    this->type = Float;
    this->f = f;
}

inline void zArg::SetB(bool b)
{
    z_assert((Void == this->type) || (Bool == this->type));
    this->type = Bool;
    this->b = b;
}

inline void zArg::SetS(const char* s)
{
    z_assert((Void == this->type) || (String == this->type));
    this->Delete();
    this->type = String;
    this->s = s ? StrDup(s) : nullptr;
}

inline void zArg::SetO(void* o)
{
    z_assert((Void == this->type) || (Object == this->type));
    this->type = Object;
    this->o = o;
}

inline void zArg::SetL(zArg* list, int len)
{
    z_assert((Void == this->type) || (List == this->type));
    this->Delete();
    this->type = List;
    this->l = list;
    this->listLen = list ? len : 0;
}

inline void zArg::SetF4(const vector4& f4)
{
    z_assert((Void == this->type) || (Float4 == this->type));
    this->type = Float4;
    this->f4[0] = f4.x;
    this->f4[1] = f4.y;
    this->f4[2] = f4.z;
    this->f4[3] = f4.w;
}

inline void zArg::SetM44(const matrix44& m)
{
    z_assert((Void == this->type) || (Matrix44 == this->type));
    if (Matrix44 == this->type)
    {
        *this->m44 = m;
    }
    else
    {
        this->type = Matrix44;
        this->m44 = new matrix44(m);
    }
}

inline int zArg::GetI() const
{
    z_assert(Int == this->type);
    return this->i;
}

inline float zArg::GetF() const
{
    z_assert(Float == this->type);
    return this->f;
}

inline bool zArg::GetB() const
{
    z_assert(Bool == this->type);
    return this->b;
}

inline const char* zArg::GetS() const
{
    z_assert(String == this->type);
    return this->s;
}

inline void* zArg::GetO() const
{
    z_assert(Object == this->type);
    return this->o;
}

inline int zArg::GetL(zArg*& outList) const
{
    z_assert(List == this->type);
    outList = this->l;
    return this->listLen;
}

inline vector4 zArg::GetF4() const
{
    z_assert(Float4 == this->type);
    return vector4(this->f4[0], this->f4[1], this->f4[2], this->f4[3]);
}

inline const matrix44& zArg::GetM44() const
{
    z_assert(Matrix44 == this->type);
    z_assert(this->m44);
    return *this->m44;
}
