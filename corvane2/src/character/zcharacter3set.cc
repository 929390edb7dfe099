#include "character/zcharacter3set.h"

zCharacter3Set::zCharacter3Set() = default;

zCharacter3Set::~zCharacter3Set() = default;
