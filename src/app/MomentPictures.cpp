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
  if (enabled()) due_ = moment;
}

void MomentPictures::WriteDue(const Display& display) {
  if (due_.empty()) return;
  char number[8];
  std::snprintf(number, sizeof number, "%02d-", taken_);
  const std::filesystem::path file = folder_ / (number + due_ + ".png");
  due_.clear();
  if (display.headless() || !display.WritePng(file)) {
    Log::Error("Pictures: could not write " + file.string());
    return;
  }
  ++taken_;
}
