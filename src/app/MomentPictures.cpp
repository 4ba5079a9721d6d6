/*
 * Holds at most one picture request and writes it once the frame is drawn. Take and Retake only
 * note the name and whether the last number is reused, so a later request in the same frame
 * replaces the earlier one.
 */
#include "app/MomentPictures.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/Display.h"

MomentPictures::MomentPictures(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (folder_.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) Log::Error("Pictures: cannot make the folder " + folder_.string() + ": " + ec.message());
}

void MomentPictures::Take(const std::string& moment) {
  if (!enabled()) return;
  due_ = moment;
  replacing_ = false;
}

void MomentPictures::Retake(const std::string& moment) {
  if (!enabled() || taken_ == 0) return;
  due_ = moment;
  replacing_ = true;
}

void MomentPictures::WriteDue(const Display& display) {
  if (due_.empty()) return;
  char number[8];
  // With three pictures taken, a new one is numbered 02 + 1 = 03, while a retake uses 02 again.
  // Retake refuses when none is taken, so the number cannot be negative.
  std::snprintf(number, sizeof number, "%02d-", replacing_ ? taken_ - 1 : taken_);
  const std::filesystem::path file = folder_ / (number + due_ + ".png");
  // Cleared before writing, so a failed picture is not tried again on the next frame; its number
  // stays free.
  due_.clear();
  if (display.headless() || !display.WritePng(file)) {
    Log::Error("Pictures: could not write " + file.string());
    return;
  }
  if (!replacing_) ++taken_;
}
