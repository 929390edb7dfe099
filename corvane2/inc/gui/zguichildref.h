#pragma once
//------------------------------------------------------------------------------
//  Releasing the children that compound widgets build in OnShow. A child
//  belongs to the widget alone: releasing it must destroy it, which the
//  reference, now invalid, confirms (anyone else holding it would be a
//  leak that keeps an invisible widget in the tree).
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "kernel/zref.h"

template<class TYPE> void zGuiReleaseChild(zRef<TYPE>& ref)
{
    if (ref.isvalid())
    {
        ref->Release();
    }
    z_assert(!ref.isvalid());
}

// The same where the assertion names the member as it stands ("!this->refOkButton.isvalid()"):
// the text of the failed check is made from the argument.
#define z_gui_release_child(REF)          \
    do                                    \
    {                                     \
        if ((REF).isvalid())              \
        {                                 \
            (REF)->Release();             \
        }                                 \
        z_assert(!REF.isvalid());         \
    } while (0)
