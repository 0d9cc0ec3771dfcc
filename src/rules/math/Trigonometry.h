// Sine and cosine of a float, the same bits on every platform. The C
// libraries round their float sine and cosine differently (glibc, musl and
// MinGW each miss different angles by an ulp), and a random gust or a black
// mage's aim taken from one of them would make a different game on each.
// These are plain IEEE 754 double arithmetic rounded once to float: correctly
// rounded for every angle the random source can name, within one ulp
// elsewhere in [0, 2 Pi], and finite within [-1, 1] for every finite float.
#pragma once

float sine(float x);
float cosine(float x);
