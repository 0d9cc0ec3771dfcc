/*
 * Uploads the built-in atlas pixels into a new texture on unit 0, reporting each failed step but
 * carrying on regardless.
 */
#include "gl/AtlasTexture.h"

#include "atlas/Atlas.h"
#include "gl/GlApi.h"
#include "gl/GlError.h"

uint32_t newAtlasTexture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  reportGlError("Failed to generate texture.");
  glActiveTexture(GL_TEXTURE0);
  reportGlError("Failed to activate texture.");
  glBindTexture(GL_TEXTURE_2D, texture);
  reportGlError("Failed to bind texture.");
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, AtlasWidth, AtlasHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               atlasPixels.data());
  reportGlError("Failed to upload texture.");
  // One atlas pixel per cell, read exactly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture would be
  // incomplete without this line.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  return texture;
}
