#include "gui/zguiipaddressentry.h"

#include "kernel/zmodule.h"

// no commands of its own: the text entry's apply
z_implement_class(zguiipaddressentry, zGuiIpAddressEntry, "zguitextentry", nullptr)

zGuiIpAddressEntry::zGuiIpAddressEntry()
{
}

zGuiIpAddressEntry::~zGuiIpAddressEntry()
{
}

void zGuiIpAddressEntry::OnChar(unsigned char chr)
{
    if (this->active && (('.' == chr) || ((chr >= '0') && (chr <= '9'))))
    {
        this->lineEditor->InsertChar(static_cast<char>(chr));
    }
}
