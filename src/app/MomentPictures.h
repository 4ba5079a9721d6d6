#pragma once

#include <filesystem>
#include <string>

class Display;

// The autoplay's pictures: each moment it asks for is written, once the frame is drawn,
// as DIR/NN-<moment>.png, numbered in the order taken (00, 01, ...). With no folder
// given it takes none.
class MomentPictures {
 public:
  explicit MomentPictures(std::filesystem::path folder);

  bool enabled() const { return !folder_.empty(); }
  // Asks for a picture of the frame about to be drawn.
  void Take(const std::string& moment);
  // Asks for the frame about to be drawn in place of the last picture written (same number).
  void Retake(const std::string& moment);
  // Writes the picture asked for, if any; called after the frame is drawn.
  void WriteDue(const Display& display);
  int taken() const { return taken_; }

 private:
  std::filesystem::path folder_;
  std::string due_;
  bool replacing_ = false;
  int taken_ = 0;
};
