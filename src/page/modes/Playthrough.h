// The built-in playthrough: the events file of a run that wins the game
// level by level, built into the page so that nothing but the page, its
// script and its wasm is fetched.
#pragma once

extern const char* const builtInPlaythrough;
