/*
 * Decodes one code point at a time and moves the position past it. The other functions step by
 * calling the decoder, so counting and moving either way agree on where a malformed byte ends.
 */
#include "engine/ui/Utf8.h"

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

uint32_t DecodeUtf8(std::string_view text, size_t& at) {
  // `at` must be below text.size(); the decoder does not check it.
  const auto lead = static_cast<unsigned char>(text[at]);
  int length = 0;
  uint32_t cp = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    ++at;
    return kReplacement;
  }
  if (at + length > text.size()) {
    ++at;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(c)) {
      ++at;
      return kReplacement;
    }
    // Six bits join per continuation byte: E2 82 AC gives 0x2, 0x82, then 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms (C0 80 gives 0, below 0x80), surrogates and values past U+10FFFF.
  if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++at;
    return kReplacement;
  }
  at += length;
  return cp;
}

size_t PreviousCodepointStart(std::string_view text, size_t at) {
  if (at == 0) return 0;
  size_t start = at - 1;
  while (start > 0 && at - start < 4 && IsContinuation(static_cast<unsigned char>(text[start]))) --start;
  // Decoding forwards confirms the guess: in 61 80 with `at` 2, the guess 0 ends at 1, so the
  // stray byte at 1 is its own step.
  size_t probe = start;
  DecodeUtf8(text, probe);
  return probe == at ? start : at - 1;
}

size_t NextCodepointStart(std::string_view text, size_t at) {
  if (at >= text.size()) return text.size();
  DecodeUtf8(text, at);
  return at;
}

size_t CodepointCount(std::string_view text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size(); ++count) DecodeUtf8(text, at);
  return count;
}
