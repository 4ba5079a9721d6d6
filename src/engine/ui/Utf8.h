#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// UTF-8 stepping for text layout and editing. Malformed bytes read as U+FFFD,
// one byte each, so any input lays out without stalling.
uint32_t DecodeUtf8(std::string_view text, size_t& at);
// The start of the code point before `at` (0 at the start).
size_t PreviousCodepointStart(std::string_view text, size_t at);
// The byte after the code point starting at `at`.
size_t NextCodepointStart(std::string_view text, size_t at);
// The number of code points.
size_t CodepointCount(std::string_view text);
