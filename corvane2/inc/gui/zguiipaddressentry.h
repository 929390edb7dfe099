#pragma once
//------------------------------------------------------------------------------
//  zGuiIpAddressEntry: a text entry that takes only digits and dots. The form
//  of the address is left to whoever reads it: any number of dots is taken.
//------------------------------------------------------------------------------
#include "gui/zguitextentry.h"

class zGuiIpAddressEntry : public zGuiTextEntry
{
public:
    zGuiIpAddressEntry();
    ~zGuiIpAddressEntry() override;

    void OnChar(unsigned char chr) override;
};
