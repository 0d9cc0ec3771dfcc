// An animated GIF made picture by picture from the renderer's RGBA frames,
// encoded with giflib. Colours are kept exact: the game draws with a few
// dozen colours (the atlas's, the sky, and the few blends of its
// translucent pixels), so one palette of at most 255 holds every colour
// of a clip, each in its own entry, in the order they first appear. Each
// picture after the first stores only the rectangle that changed, and in it
// the unchanged pixels as the transparent entry, which compresses to
// almost nothing; a picture equal to the one before lengthens its delay.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GifFileType;

// Palette entries for colours; the last of 256 is the transparent one.
inline constexpr int32_t GifColourLimit = 255;
inline constexpr uint8_t GifTransparentIndex = 255;
// The longest delay a picture's control block holds, in centiseconds.
inline constexpr int32_t GifMaxDelayCentiseconds = 65535;

struct GifClip {
  GifFileType* gif = nullptr;  // giflib's encoder, writing into `bytes`
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bytes;     // the file so far
  std::vector<uint8_t> indexOf;   // per 0xRRGGBB colour: its palette entry, or GifTransparentIndex
  std::vector<uint32_t> palette;  // 0xRRGGBB, in the order of first appearance
  std::vector<uint32_t> shown;    // 0xRRGGBB per pixel, top row first: what a viewer sees
  int32_t pictures = 0;           // pictures written or pending
  // The picture whose delay is not known yet: a repeat may lengthen it.
  bool pending = false;
  int32_t left = 0, top = 0, pendingWidth = 0, pendingHeight = 0;
  std::vector<uint8_t> pendingIndices;  // pendingWidth x pendingHeight, top row first
  int32_t pendingDelay = 0;             // centiseconds

  GifClip() = default;
  ~GifClip();
  GifClip(const GifClip&) = delete;
  GifClip& operator=(const GifClip&) = delete;
};

// Starts a clip of width x height pixels that loops forever. On failure
// returns false with `error` set.
bool openClip(GifClip& clip, int32_t width, int32_t height, std::string& error);

// Adds a picture (RGBA, top row first, alpha ignored as a screen ignores it)
// to be shown for `delayCentiseconds`. Fails when the clip would need more
// than GifColourLimit colours.
bool addPicture(GifClip& clip, const uint8_t* rgba, int32_t delayCentiseconds, std::string& error);

// Writes the last picture, completes the file and saves it at `path`.
bool finishClip(GifClip& clip, const std::string& path, std::string& error);
