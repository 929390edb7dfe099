/*
 * Loads effect templates from a spreadsheet and makes new effects by copying them. SetFilename
 * comes first, then Open, which filters the rows and passes the good ones to AddGraphicsEffect;
 * that fills the template list the other methods share. FindEffect searches this list, both to
 * keep names unique while loading and to find the template CreateEffect copies. Close empties the
 * list.
 */
#include "vfx/bank.h"

#include <cstdlib>

#include "kernel/zlog.h"
#include "xml/zxmlspreadsheet.h"

FOUNDATION_IMPLEMENT_CLASS(VFX::Bank, "VFX::Bank", Foundation::RefCounted);

namespace VFX
{
//------------------------------------------------------------------------------
Bank::Bank()
{
}

//------------------------------------------------------------------------------
Bank::~Bank()
{
}

//------------------------------------------------------------------------------
void Bank::SetFilename(const zString& name)
{
    if (name.IsEmpty())
    {
        FatalError("VFX::Bank::SetFilename(): got no filename!");
    }
    this->filename = name;
}

//------------------------------------------------------------------------------
//  Rows are checked here, before AddGraphicsEffect, whose rules are
//  contract assertions: a designer's typo in the table must not stop the
//  game. A row without a file defines nothing, so it is not checked at all
//  (blank rows at the end of a sheet are common). Rows are numbered as the
//  sheet counts them, the title row being row 1.
//------------------------------------------------------------------------------
bool Bank::Open()
{
    zXmlSpreadSheet sheet;
    sheet.SetFilename(this->filename);
    if (!sheet.Open(zXmlSpreadSheet::OwnFile, zString()))
    {
        FatalError("VFX::Bank::Open(): failed to load '%s'", this->filename.Get());
    }
    // A table with just its title row passes here: the row loop then has nothing to do and Open
    // gives true with no effects added.
    if ((sheet.NumTables() < 1) || (sheet.TableAt(0)->NumRows() < 1))
    {
        LogPrintf("VFX::Bank::Open(): '%s' has no table with a title row, no effects loaded\n",
                  this->filename.Get());
        return false;
    }
    const zXmlTable& table = *sheet.TableAt(0);
    const int nameCol = table.GetColumnIndex("Name");
    const int fileCol = table.GetColumnIndex("File");
    const int timeoutCol = table.GetColumnIndex("Timeout");
    const int hotspotCol = table.GetColumnIndex("Hotspot");
    if ((-1 == nameCol) || (-1 == fileCol) || (-1 == timeoutCol))
    {
        LogPrintf("VFX::Bank::Open(): '%s' lacks one of the columns 'Name', 'File' and 'Timeout', "
                  "no effects loaded\n",
                  this->filename.Get());
        return false;
    }

    // Index 0 holds the titles, so data starts at 1; messages print row + 1, so the first data row
    // is reported as row 2.
    for (int row = 1; row < table.NumRows(); row++)
    {
        const zString& name = table.Cell(row, nameCol);
        const zString& file = table.Cell(row, fileCol);
        const zString& timeout = table.Cell(row, timeoutCol);
        // atof gives 0 for text that does not start with a number, so an empty Timeout or "abc"
        // ends in the "not above 0" branch below, while "2.5s" passes as 2.5.
        const double duration = atof(timeout.Get());
        const double hotspot = (-1 == hotspotCol) ? 0.0 : atof(table.Cell(row, hotspotCol).Get());
        if (file.IsEmpty())
        {
            continue;
        }
        // The empty name has to be ruled out before FindEffect is reached, because FindEffect
        // asserts on it.
        if (name.IsEmpty())
        {
            LogPrintf("VFX::Bank::Open(): '%s' row %d: no Name, row skipped\n", this->filename.Get(), row + 1);
        }
        else if (!(duration > 0.0))
        {
            LogPrintf("VFX::Bank::Open(): '%s' row %d: effect '%s' has the Timeout '%s', which is not above 0, "
                      "row skipped\n",
                      this->filename.Get(), row + 1, name.Get(), timeout.Get());
        }
        else if (this->FindEffect(name))
        {
            LogPrintf("VFX::Bank::Open(): '%s' row %d: Bank::AddGraphicsEffect: Effect exists already: %s, "
                      "row skipped\n",
                      this->filename.Get(), row + 1, name.Get());
        }
        else
        {
            this->AddGraphicsEffect(name, file, duration, hotspot);
        }
    }
    sheet.Close();
    return true;
}

//------------------------------------------------------------------------------
void Bank::Close()
{
    // The filename stays, so Open can load the same table again. Without the clearing, a second
    // Open would find each name already held and skip its row.
    this->templates.Clear();
}

//------------------------------------------------------------------------------
void Bank::AddGraphicsEffect(const zString& effectName, const zString& file, double duration, double hotspot)
{
    z_assert(effectName.IsValid());
    z_assert(duration > 0.0);
    z_assert2(!this->FindEffect(effectName),
              (zString("Bank::AddGraphicsEffect: Effect exists already: ") + effectName).Get());
    // Tested after the assertions, so a call without a file must still bring a new name and a
    // duration above 0.
    if (file.IsEmpty())
    {
        return;
    }
    Ptr<GraphicsEffect> effect = GraphicsEffect::Create();
    effect->SetName(effectName);
    effect->SetResourceName(file);
    effect->SetDuration(duration);
    effect->SetHotspot(hotspot);
    this->templates.Append(effect);
}

//------------------------------------------------------------------------------
GraphicsEffect* Bank::FindEffect(const zString& name) const
{
    z_assert(name.IsValid());
    for (int i = 0; i < this->templates.Size(); i++)
    {
        // A linear search in the order of adding. Loading calls it for each candidate row, so its
        // cost grows with the square of the table's length.
        if (this->templates[i]->GetName() == name)
        {
            return this->templates[i];
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
GraphicsEffect* Bank::CreateEffect(const zString& templateEffectName, const matrix44& transform)
{
    z_assert(templateEffectName.IsValid());
    GraphicsEffect* templ = this->FindEffect(templateEffectName);
    if (0 == templ)
    {
        return 0;
    }
    // The bank keeps no reference to the copy, so later changes to it leave the template as it
    // was. A property added to templates must be copied here as well, or new effects will lack it.
    GraphicsEffect* effect = GraphicsEffect::Create();
    effect->SetName(templ->GetName());
    effect->SetResourceName(templ->GetResourceName());
    effect->SetDuration(templ->GetDuration());
    effect->SetHotspot(templ->GetHotspot());
    effect->SetTransform(transform);
    return effect;
}
}
