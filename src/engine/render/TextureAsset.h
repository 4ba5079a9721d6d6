#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"

template <>
struct EnumNames<Texture::Filter> {
  static constexpr std::array<std::pair<Texture::Filter, const char*>, 2> names{
      {{Texture::Filter::Linear, "linear"}, {Texture::Filter::Nearest, "nearest"}}};
};

template <>
struct EnumNames<Texture::Wrap> {
  static constexpr std::array<std::pair<Texture::Wrap, const char*>, 2> names{
      {{Texture::Wrap::Repeat, "repeat"}, {Texture::Wrap::Clamp, "clamp"}}};
};

enum class TexturePattern { Image, Solid, Checker, Noise };

template <>
struct EnumNames<TexturePattern> {
  static constexpr std::array<std::pair<TexturePattern, const char*>, 4> names{{{TexturePattern::Image, "image"},
                                                                                {TexturePattern::Solid, "solid"},
                                                                                {TexturePattern::Checker, "checker"},
                                                                                {TexturePattern::Noise, "noise"}}};
};

// A texture described in JSON: an image file with sampling settings, or a
// procedural pattern, e.g. {"pattern": "checker", "size": 64, "cells": 8,
// "colors": ["#ffffff", "#303030"], "filter": "nearest"}.
struct TextureDescription {
  TexturePattern pattern = TexturePattern::Image;
  std::string image;  // assets-relative PNG or JPEG, for "image"
  int size = 64;
  int cells = 8;
  float scale = 8.0f;  // noise features across the texture
  uint32_t seed = 1;
  std::vector<glm::vec4> colors;
  Texture::Filter filter = Texture::Filter::Linear;
  Texture::Wrap wrap = Texture::Wrap::Repeat;
  bool mipmaps = true;

  static void Reflect(TypeBuilder<TextureDescription>& t);
};

// The asset loader for textures: .png, .jpg and .jpeg decode; .json describes.
std::shared_ptr<Asset> LoadTextureAsset(const std::filesystem::path& file, const std::string& assetPath);
