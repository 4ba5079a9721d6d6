#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Assets-relative paths of the files below an assets folder whose names end in one of
// `extensions` (".json", ".ttf"), in a stable order; none when the folder is missing.
std::vector<std::string> AssetFilesUnder(const std::string& folder, std::initializer_list<std::string_view> extensions);
