#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// Keeps a copy of a player-record text in the data folder, in a file named with
// `label` and the local time: "<data folder>/<label>-YYYYMMDD-HHMMSS.xml" ("-2",
// "-3"... when that name is taken). A file of the same label that already holds
// exactly this text is reused rather than copied again. Written atomically; the
// file's path, or nothing when it could not be written.
std::optional<std::filesystem::path> KeepRecordTextAside(std::string_view label, std::string_view text);

// Removes the temporaries a copy leaves when its program dies while writing it
// ("<label>-<time>.xml.tmp-*" older than a minute, so never one being written).
void RemoveStaleRecordTemporaries();
