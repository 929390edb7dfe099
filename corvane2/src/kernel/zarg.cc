#include "kernel/zarg.h"

//------------------------------------------------------------------------------
void zArg::Delete()
{
    switch (this->type)
    {
        case String:
            if (this->s)
            {
                zMemFree(this->s);
            }
            break;
        case Matrix44:
            z_assert(this->m44);
            delete this->m44;
            break;
        case List:
            if (this->l)
            {
                delete[] this->l;
            }
            this->listLen = 0;
            break;
        default:
            break;
    }
    this->s = nullptr;
    this->type = Void;
}

void zArg::Copy(const zArg& rhs)
{
    if (&rhs == this)
    {
        return;
    }
    this->Delete();
    switch (rhs.type)
    {
        case Void:
            break;
        case String:
            this->SetS(rhs.s);
            break;
        case Matrix44:
            z_assert(rhs.m44);
            this->SetM44(*rhs.m44);
            break;
        case List:
        {
            zArg* list = nullptr;
            if (rhs.l)
            {
                list = new zArg[rhs.listLen];
                for (int index = 0; index < rhs.listLen; index++)
                {
                    list[index].Copy(rhs.l[index]);
                }
            }
            this->SetL(list, rhs.listLen);
            break;
        }
        default:
            // every other type lives inline
            this->type = rhs.type;
            this->f4[0] = rhs.f4[0];
            this->f4[1] = rhs.f4[1];
            this->f4[2] = rhs.f4[2];
            this->f4[3] = rhs.f4[3];
            break;
    }
}

void zArg::SetType(char sigChar)
{
    switch (sigChar)
    {
        case 'b': this->SetB(false); break;
        case 'f': this->SetF(0.0f); break;
        case 'i': this->SetI(0); break;
        case 'l': this->SetL(nullptr, 0); break;
        case 'o': this->SetO(nullptr); break;
        case 's': this->SetS(nullptr); break;
        default: break;
    }
}
