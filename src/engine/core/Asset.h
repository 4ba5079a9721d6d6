#pragma once

#include <string>

#include "engine/core/Object.h"

// Shared, read-only content loaded from the assets folder (catalogues, prefabs,
// clips, textures). `name` is the asset's name (the file's "name" or its stem);
// `path` the assets-relative path it was loaded from.
class Asset : public Object {
 public:
  std::string name;
  std::string path;
};
