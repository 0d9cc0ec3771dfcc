// x to the fourth power, the same bits on every platform: the C libraries'
// float power functions round as each sees fit, and the level built from it
// must be one level.
#pragma once

// x^4 correctly rounded to float for every x the level builders pass (a test
// checks them all against the exact value).
float fourthPower(float x);
