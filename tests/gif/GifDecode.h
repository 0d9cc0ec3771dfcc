// A GIF decoded with giflib into the pictures a viewer sees, one per image:
// each drawn over the last as its control block says (transparent entries
// leave what was there; the disposal of the image before is applied first),
// with its delay, so the tests compare what is shown, not how it is coded.
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <string>
#include <vector>

struct DecodedGif {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<std::vector<uint32_t>> pictures;  // 0xRRGGBB per pixel, top row first
  std::vector<int32_t> delays;                  // centiseconds
  bool loops = false;                           // the "NETSCAPE2.0" loop block is there
  int32_t paletteSize = 0;                      // the global palette's entries
};

inline bool decodeGif(const std::string& path, DecodedGif& out, std::string& error) {
  int code = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
  if (gif == nullptr) {
    error = "cannot open: " + std::string(GifErrorString(code));
    return false;
  }
  if (DGifSlurp(gif) == GIF_ERROR) {
    error = "cannot decode: " + std::string(GifErrorString(gif->Error));
    DGifCloseFile(gif, nullptr);
    return false;
  }
  out = DecodedGif{};
  out.width = gif->SWidth;
  out.height = gif->SHeight;
  out.paletteSize = gif->SColorMap != nullptr ? gif->SColorMap->ColorCount : 0;
  std::vector<uint32_t> canvas(static_cast<size_t>(out.width) * out.height, 0);
  std::vector<uint32_t> saved;
  int disposal = DISPOSAL_UNSPECIFIED;
  GifImageDesc last{};
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    for (int b = 0; b < image.ExtensionBlockCount; ++b) {
      const ExtensionBlock& block = image.ExtensionBlocks[b];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0")
        out.loops = true;
    }
    // What the image before asked to be done with its rectangle.
    if (disposal == DISPOSE_BACKGROUND) {
      for (int y = last.Top; y < last.Top + last.Height; ++y)
        for (int x = last.Left; x < last.Left + last.Width; ++x)
          canvas[static_cast<size_t>(y) * out.width + x] = 0;
    } else if (disposal == DISPOSE_PREVIOUS) {
      canvas = saved;
    }
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, i, &control);
    const ColorMapObject* map =
        image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
    const GifImageDesc& d = image.ImageDesc;
    if (control.DisposalMode == DISPOSE_PREVIOUS) saved = canvas;
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const int index = image.RasterBits[static_cast<size_t>(y) * d.Width + x];
        if (index == control.TransparentColor) continue;
        const GifColorType c = map->Colors[index];
        canvas[static_cast<size_t>(d.Top + y) * out.width + d.Left + x] =
            (uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue;
      }
    }
    out.pictures.push_back(canvas);
    out.delays.push_back(control.DelayTime);
    disposal = control.DisposalMode;
    last = d;
  }
  DGifCloseFile(gif, nullptr);
  return true;
}

// An RGBA picture (top row first) as the 0xRRGGBB a screen shows.
inline std::vector<uint32_t> rgbOf(const std::vector<uint8_t>& rgba) {
  std::vector<uint32_t> rgb(rgba.size() / 4);
  for (size_t i = 0; i < rgb.size(); ++i)
    rgb[i] = (uint32_t{rgba[4 * i]} << 16) | (uint32_t{rgba[4 * i + 1]} << 8) | rgba[4 * i + 2];
  return rgb;
}
