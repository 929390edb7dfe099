/*
 * Turns an entity's shape and filter attributes into a volume that can be searched and drawn. Read
 * comes first: it stores the shape, builds the conditions and decides the usable flag, without
 * which Query returns an empty array and DrawDebug draws nothing. Query does not look at the
 * filter; Passes applies it to one entity, as a separate step for the caller. The transform is not
 * stored but passed in with each call, so the volume has no position of its own.
 */
#include "properties/trigger/triggervolume.h"

#include <cmath>

#include "attr/frameworkattributes.h"
#include "gfx2/zgfxserver2.h"
#include "kernel/zlog.h"
#include "managers/envquerymanager.h"
#include "story/commandtext.h"
#include "story/condition.h"

namespace Attr
{
const StringAttributeDefinition Shape("Shape", ReadOnly, zString());
const StringAttributeDefinition EntityFilter("EntityFilter", ReadOnly, zString());
const BoolAttributeDefinition OneWayTrigger("OneWayTrigger", ReadOnly, false);
}

namespace Properties
{
//------------------------------------------------------------------------------
TriggerVolume::TriggerVolume() :
    usable(false)
{
}

TriggerVolume::~TriggerVolume()
{
}

//------------------------------------------------------------------------------
//  Every filter entry is checked before any is built: the condition parser
//  stops the program on a text it cannot build, and one wrong entry in a
//  level must not end the game.
//------------------------------------------------------------------------------
bool TriggerVolume::Read(Game::Entity* entity, const char* owner)
{
    // Both are reset before anything can return, so a repeated Read neither adds to the old
    // conditions nor keeps an earlier success.
    this->conditions.Clear();
    this->usable = false;
    this->shape = entity->HasAttr(Attr::Shape) ? entity->GetString(Attr::Shape) : zString();

    // A bad entry clears this but does not end the loop, so one Read logs all the wrong entries of
    // the filter.
    bool filterOk = true;
    const zString filter = entity->HasAttr(Attr::EntityFilter) ? entity->GetString(Attr::EntityFilter) : zString();
    const zArray<zString> entries = Story::CommandText::SplitList(filter);
    for (int i = 0; i < entries.Size(); i++)
    {
        zString className;
        const Story::CommandText::Problem problem =
            Story::CommandText::Check(entries[i], "Conditions::", Conditions::Condition::RTTI, className);
        if (Story::CommandText::NoProblem != problem)
        {
            LogPrintf("%s: '%s' has an 'EntityFilter' entry that builds no condition (%s); the trigger stays "
                      "quiet\n",
                      owner, NameOf(entity).Get(), Story::CommandText::Describe(problem, entries[i], className).Get());
            filterOk = false;
        }
    }
    // The filter is built whole or not at all: with a good, a bad and a good entry no condition is
    // made, so the volume never reacts with a looser filter than the level asked for.
    if (filterOk)
    {
        for (int i = 0; i < entries.Size(); i++)
        {
            this->conditions.Append(Conditions::Condition::CreateConditionFromString(entries[i]));
        }
    }

    // The shape is checked even when the filter has already failed, so that both problems reach
    // the log in the same Read.
    if (this->shape.IsEmpty())
    {
        LogPrintf("%s: '%s' has no 'Shape'; the trigger stays quiet\n", owner, NameOf(entity).Get());
        return false;
    }
    // Past this check the shape is one of two words. Query and DrawDebug rely on it: each compares
    // with one word and takes the other for granted, so a third shape needs a branch in both.
    if ((this->shape != "box") && (this->shape != "sphere"))
    {
        LogPrintf("%s: '%s' has the 'Shape' '%s', neither 'box' nor 'sphere'; the trigger stays quiet\n", owner,
                  NameOf(entity).Get(), this->shape.Get());
        return false;
    }
    this->usable = filterOk;
    return this->usable;
}

const vector4 TriggerVolume::ReactingColor(0.0f, 1.0f, 0.0f, 0.3f);
const vector4 TriggerVolume::QuietColor(1.0f, 0.0f, 0.0f, 0.3f);

//------------------------------------------------------------------------------
//  The graphics server's shapes are of unit size and centred on their origin:
//  the transform sizes them. A designer places a box trigger on the floor, so
//  its box is drawn raised by half its height, standing on the position; the
//  sphere is drawn centred on it.
//------------------------------------------------------------------------------
void TriggerVolume::DrawDebug(const matrix44& transform, bool reacting) const
{
    if (!this->usable)
    {
        return;
    }
    const vector4& color = reacting ? ReactingColor : QuietColor;
    if (this->shape == "sphere")
    {
        zGfxServer2::Instance()->DrawShape(zGfxServer2::Sphere, transform, color);
        return;
    }
    // Only the copy's position changes, and along the world's y axis even when the box is tilted.
    // An upright box of y scale 2 at height 0 is drawn with its centre at height 1 and reaches
    // from 0 to 2.
    matrix44 standing = transform;
    vector3 position = standing.translation();
    position.y += std::fabs(ScaleOf(transform).y) * 0.5f;
    standing.set_translation(position);
    zGfxServer2::Instance()->DrawShape(zGfxServer2::Box, standing, color);
}

//------------------------------------------------------------------------------
vector3 TriggerVolume::ScaleOf(const matrix44& m)
{
    // Turning a row does not change its length, so the size survives any rotation: a first row of
    // (0, 3, 4) gives an x size of 5. A mirrored axis also comes out positive.
    return vector3(vector3(m.m[0][0], m.m[0][1], m.m[0][2]).len(), vector3(m.m[1][0], m.m[1][1], m.m[1][2]).len(),
                   vector3(m.m[2][0], m.m[2][1], m.m[2][2]).len());
}

//------------------------------------------------------------------------------
//  An entity may own several bodies (a character's and its look-ahead
//  probe): it counts once, at its first.
//------------------------------------------------------------------------------
zArray<Ptr<Game::Entity>> TriggerVolume::Query(const matrix44& transform, bool raiseSphere) const
{
    zArray<Ptr<Game::Entity>> unique;
    if (!this->usable || !Managers::EnvQueryManager::HasInstance())
    {
        return unique;
    }
    const Managers::EnvQueryManager* envQuery = Managers::EnvQueryManager::Instance();
    const vector3 scale = ScaleOf(transform);
    zArray<Ptr<Game::Entity>> found;
    if (this->shape == "box")
    {
        found = envQuery->GetEntitiesInBox(scale, transform);
    }
    else
    {
        // The position is the centre unless the caller asks for the raise: at height 1 with a y
        // scale of 4 the raised centre lies at height 3. The radius is the z scale either way.
        vector3 centre = transform.translation();
        if (raiseSphere)
        {
            centre.y += std::fabs(scale.y) * 0.5f;
        }
        found = envQuery->GetEntitiesInSphere(centre, scale.z);
    }
    // A linear search keeps the order of the first sightings: A, B, A becomes A, B. The cost grows
    // with the square of the number found.
    for (int i = 0; i < found.Size(); i++)
    {
        if (-1 == unique.FindIndex(found[i]))
        {
            unique.Append(found[i]);
        }
    }
    return unique;
}

//------------------------------------------------------------------------------
bool TriggerVolume::Passes(Game::Entity* entity) const
{
    // The condition objects are shared by all the entities tested, so each one is given the entity
    // before it is validated and evaluated. The usable flag is not asked here: after a refused
    // filter the list is empty and the loop lets everyone through, so it is the empty Query that
    // keeps the trigger quiet.
    for (int i = 0; i < this->conditions.Size(); i++)
    {
        Conditions::Condition* condition = this->conditions[i];
        condition->SetEntity(entity);
        condition->AssertValid();
        if (!condition->Evaluate())
        {
            return false;
        }
    }
    return true;
}

//------------------------------------------------------------------------------
zString TriggerVolume::NameOf(Game::Entity* entity)
{
    if (entity->HasAttr(Attr::Name))
    {
        return entity->GetString(Attr::Name);
    }
    return zString("(unnamed)");
}
}
