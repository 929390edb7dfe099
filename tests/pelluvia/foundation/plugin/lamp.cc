/*
 * Supplies the lamp's type record, with Foundation::RefCounted as its parent.
 */
#include "lamp.h"

FOUNDATION_IMPLEMENT_CLASS(FoundationPlugin::Lamp, "FoundationPlugin::Lamp", Foundation::RefCounted);
