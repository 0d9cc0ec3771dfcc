// What the route finder ranks its lines of play by, the lowest first: the
// distance to the goal, made worse by crowding into areas that other lines
// have already been through and by the health lost on the way.
#pragma once

#include "entities/Entity.h"

inline constexpr float VisitPenalty = 0.25f;  // cells added to the score per earlier visit of an area
inline constexpr float HealthWeight = 0.05f;  // cells of score per point of health lost

// In cells: `distance` to the goal, `visits` earlier visits of the line's area.
inline float lineScore(float distance, float visits, float health) {
  return distance + VisitPenalty * visits + HealthWeight * (FullHealth - health);
}
