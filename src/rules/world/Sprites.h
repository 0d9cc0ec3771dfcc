// The sprite indices that the rules store: in decorations, as an entity's
// base frame, or as a letter of the tile font. An index picks one of the
// pictures of the built-in atlas; the rules never look at the pictures.
#pragma once

#include <cstdint>

inline constexpr int32_t WizardSprite = 0;       // the player, frames 0 and 1
inline constexpr int32_t WizardPose2Sprite = 1;  // the wizard's second frame, shown alone in a tutorial
inline constexpr int32_t DoorSprite = 2;         // every goal
inline constexpr int32_t SnowSprite = 3;         // a Snow cell; glitters among 3, 4 and 5
inline constexpr int32_t GroundSprite = 6;       // a Ground cell; also every snowflake
inline constexpr int32_t ArrowUpSprite = 10;     // tutorial arrows
inline constexpr int32_t ArrowLeftSprite = 11;
inline constexpr int32_t ArrowRightSprite = 12;
inline constexpr int32_t WindSpellSprite = 38;  // the tutorials' pictures of the two spells
inline constexpr int32_t SnowSpellSprite = 39;
inline constexpr int32_t BlackMageSprite = 40;  // frames 40 and 41
inline constexpr int32_t SnowmanSprite = 42;    // frames 42 and 43
