/*
 * Builds an animated GIF in memory and saves it once complete. openClip writes the header with a
 * black palette and the loop block, addPicture is then called once per picture, and finishClip
 * ends the clip. addPicture holds the newest picture back and writes it only when a different one
 * arrives, since a repeat may still lengthen its delay. Colours get palette entries as they
 * appear, and finishClip patches them into the header bytes before saving.
 */
#include "GifClip.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// indexOf is a direct lookup with one byte per possible colour, so each open clip holds 16 MiB for
// it.
constexpr size_t ColourCount = size_t{1} << 24;  // every 0xRRGGBB
constexpr int32_t PaletteEntries = 256;          // 8 bits per pixel
// A GIF89a file starts with its 6-byte signature and the 7-byte screen
// descriptor; the global colour table follows at once.
constexpr size_t GlobalPaletteOffset = 13;
constexpr int32_t LoopForever = 0;  // the application extension's loop count

// giflib's output callback: UserData is the clip's bytes vector, and the returned count tells
// giflib that everything was written.
int appendBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto& bytes = *static_cast<std::vector<uint8_t>*>(gif->UserData);
  bytes.insert(bytes.end(), data, data + length);
  return length;
}

std::string gifError(const char* what, int code) {
  const char* text = GifErrorString(code);
  return std::string(what) + ": " + (text != nullptr ? text : "giflib error " + std::to_string(code));
}

// pixel counts pixels, not bytes; the bytes 12 34 56 ff in hex give 0x123456.
uint32_t rgbAt(const uint8_t* rgba, size_t pixel) {
  const uint8_t* p = rgba + pixel * 4;
  return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[2]};
}

// Writes the pending picture: its control block (delay, transparency, left
// in place for the next to draw over), its descriptor and its rows.
bool writePending(GifClip& clip, std::string& error) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = std::min(clip.pendingDelay, GifMaxDelayCentiseconds);
  control.TransparentColor = GifTransparentIndex;
  GifByteType block[4];
  EGifGCBToExtension(&control, block);
  // A control block applies to the image that follows it, so it has to go out before the
  // descriptor.
  if (EGifPutExtension(clip.gif, GRAPHICS_EXT_FUNC_CODE, sizeof block, block) == GIF_ERROR ||
      EGifPutImageDesc(clip.gif, clip.left, clip.top, clip.pendingWidth, clip.pendingHeight, false,
                       nullptr) == GIF_ERROR) {
    error = gifError("cannot write a picture", clip.gif->Error);
    return false;
  }
  for (int32_t row = 0; row < clip.pendingHeight; ++row) {
    GifPixelType* line = clip.pendingIndices.data() + static_cast<size_t>(row) * clip.pendingWidth;
    if (EGifPutLine(clip.gif, line, clip.pendingWidth) == GIF_ERROR) {
      error = gifError("cannot write a picture", clip.gif->Error);
      return false;
    }
  }
  // Cleared only once every row is written.
  clip.pending = false;
  return true;
}

}  // namespace

// Closes the encoder of a clip that was never finished; finishClip sets gif to null, so it is not
// closed twice. Closing may still append to bytes, which outlives this body.
GifClip::~GifClip() {
  if (gif != nullptr) EGifCloseFile(gif, nullptr);
}

bool openClip(GifClip& clip, int32_t width, int32_t height, std::string& error) {
  int code = 0;
  clip.gif = EGifOpen(&clip.bytes, appendBytes, &code);
  if (clip.gif == nullptr) {
    error = gifError("cannot start a GIF", code);
    return false;
  }
  clip.width = width;
  clip.height = height;
  // The transparent index doubles as the mark for a colour without an entry, which works because
  // real entries stop at 254.
  clip.indexOf.assign(ColourCount, GifTransparentIndex);
  clip.shown.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // The table's entries are filled in as colours appear and written into
  // the file when it is complete; until then it is all black.
  ColorMapObject* palette = GifMakeMapObject(PaletteEntries, nullptr);
  if (palette == nullptr) {
    error = "cannot start a GIF: no memory for its palette";
    return false;
  }
  EGifSetGifVersion(clip.gif, true);  // the control blocks and the loop are GIF89a
  const bool ok = EGifPutScreenDesc(clip.gif, width, height, 8, 0, palette) != GIF_ERROR;
  // giflib keeps its own copy of the table, so this one is freed whether or not the descriptor was
  // written.
  GifFreeMapObject(palette);
  // The application extension that browsers read as "play again from the start".
  const GifByteType loop[3] = {1, LoopForever & 0xff, (LoopForever >> 8) & 0xff};
  if (!ok || EGifPutExtensionLeader(clip.gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(clip.gif, 11, "NETSCAPE2.0") == GIF_ERROR ||
      EGifPutExtensionBlock(clip.gif, sizeof loop, loop) == GIF_ERROR ||
      EGifPutExtensionTrailer(clip.gif) == GIF_ERROR) {
    error = gifError("cannot start a GIF", clip.gif->Error);
    return false;
  }
  return true;
}

// Compares the frame with shown, then either lengthens the pending picture or writes it out and
// makes this frame the pending one. After a failure shown may be partly updated, so no more
// pictures should be added.
bool addPicture(GifClip& clip, const uint8_t* rgba, int32_t delayCentiseconds, std::string& error) {
  const int32_t w = clip.width;
  const int32_t h = clip.height;
  // The rectangle of the pixels that differ from what is shown; all of the
  // first picture.
  int32_t x0 = 0, y0 = 0, x1 = w, y1 = h;
  if (clip.pictures > 0) {
    // Starts inside out so that the first changed pixel sets all four edges; x1 and y1 are
    // exclusive. If only the pixel at x 2, y 1 differs, the result is x0 2, x1 3, y0 1, y1 2.
    x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int32_t y = 0; y < h; ++y) {
      const size_t row = static_cast<size_t>(y) * w;
      for (int32_t x = 0; x < w; ++x) {
        if (rgbAt(rgba, row + x) == clip.shown[row + x]) continue;
        x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
        y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
      }
    }
    if (x0 >= x1) {
      // Nothing changed: the picture on screen stays that much longer.
      clip.pendingDelay = std::min(clip.pendingDelay + delayCentiseconds, GifMaxDelayCentiseconds);
      return true;
    }
  }
  // The older picture must go out before its rectangle and indices are overwritten below.
  if (clip.pending && !writePending(clip, error)) return false;

  clip.left = x0, clip.top = y0, clip.pendingWidth = x1 - x0, clip.pendingHeight = y1 - y0;
  clip.pendingIndices.resize(static_cast<size_t>(clip.pendingWidth) * clip.pendingHeight);
  uint8_t* out = clip.pendingIndices.data();
  // The first picture stores every pixel as a colour: shown starts as zeros, so black pixels would
  // otherwise match it and become transparent with nothing beneath them.
  const bool first = clip.pictures == 0;
  for (int32_t y = y0; y < y1; ++y) {
    for (int32_t x = x0; x < x1; ++x) {
      const size_t at = static_cast<size_t>(y) * w + x;
      const uint32_t colour = rgbAt(rgba, at);
      if (!first && colour == clip.shown[at]) {
        *out++ = GifTransparentIndex;
        continue;
      }
      uint8_t& index = clip.indexOf[colour];
      if (index == GifTransparentIndex) {
        // With 255 colours the entries 0 to 254 are taken, and the next index would be the
        // transparent one.
        if (static_cast<int32_t>(clip.palette.size()) == GifColourLimit) {
          error = "the pictures have more than " + std::to_string(GifColourLimit) +
                  " colours; an exact palette cannot hold them";
          return false;
        }
        // The size before the push is the new entry's position: the first colour gets 0, the 255th
        // gets 254.
        index = static_cast<uint8_t>(clip.palette.size());
        clip.palette.push_back(colour);
      }
      *out++ = index;
      clip.shown[at] = colour;
    }
  }
  clip.pending = true;
  clip.pendingDelay = std::min(delayCentiseconds, GifMaxDelayCentiseconds);
  clip.pictures += 1;
  return true;
}

bool finishClip(GifClip& clip, const std::string& path, std::string& error) {
  // No later picture will push this one out, so it is written here, its delay now final.
  if (clip.pending && !writePending(clip, error)) return false;
  int code = 0;
  const int closed = EGifCloseFile(clip.gif, &code);
  // Cleared before the result is checked, so the destructor cannot close the encoder again.
  clip.gif = nullptr;
  if (closed == GIF_ERROR) {
    error = gifError("cannot complete the GIF", code);
    return false;
  }
  // Entry i lies at byte 13 + 3 * i, red first, so entry 2 fills bytes 19 to 21. Entries beyond
  // the palette's size stay black, and no pixel uses them as a colour.
  for (size_t i = 0; i < clip.palette.size(); ++i) {
    uint8_t* entry = clip.bytes.data() + GlobalPaletteOffset + 3 * i;
    entry[0] = static_cast<uint8_t>(clip.palette[i] >> 16);
    entry[1] = static_cast<uint8_t>(clip.palette[i] >> 8);
    entry[2] = static_cast<uint8_t>(clip.palette[i]);
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = path + ": cannot open for writing: " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(clip.bytes.data(), 1, clip.bytes.size(), file) == clip.bytes.size();
  // Saved because fclose may change errno before the message is made.
  const int writeErrno = errno;
  // Buffered bytes may reach the disk only on closing, so a failed close counts as a failed write.
  const bool closedFile = std::fclose(file) == 0;
  if (!written || !closedFile) {
    // The message is built before remove, which may change errno as well; removing the file leaves
    // no partial GIF behind.
    error = path + ": cannot write: " + std::strerror(written ? errno : writeErrno);
    std::remove(path.c_str());
    return false;
  }
  return true;
}
