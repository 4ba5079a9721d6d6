// How well a chasing crowd steers, watched frame by frame from the first frame:
// how soon each agent first comes within reach of its target, how far agents
// sink into one another, and how many stand stuck (moving under half a metre in
// 2 s while out of reach). Reported beside a bench's cost counters.
#pragma once

#include <benchmark/benchmark.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <deque>
#include <vector>

class SteeringQuality {
 public:
  static constexpr float kReach = 2.0f;
  static constexpr float kStuckSeconds = 2.0f;
  static constexpr float kStuckMove = 0.5f;

  SteeringQuality(int agents, float radius, float dt)
      : radius_(radius), dt_(dt), reachedAt_(agents, -1.0f), stuck_(agents, false) {}

  // One frame's agent positions and, for each agent, where its target stands.
  void Observe(const std::vector<glm::vec3>& agents, const std::vector<glm::vec3>& targets) {
    ++frames_;
    const float now = static_cast<float>(frames_) * dt_;
    for (size_t i = 0; i < agents.size(); ++i) {
      if (reachedAt_[i] < 0.0f && Flat(agents[i], targets[i]) <= kReach) reachedAt_[i] = now;
    }
    CountOverlaps(agents);
    WatchForStuck(agents, targets);
  }

  void Report(benchmark::State& state) const {
    const double agents = static_cast<double>(reachedAt_.size());
    double reachedTime = 0.0;
    int reached = 0;
    for (float at : reachedAt_) {
      if (at < 0.0f) continue;
      reachedTime += at;
      ++reached;
    }
    state.counters["reached_share"] = reached / agents;
    state.counters["mean_s_to_target"] = reached > 0 ? reachedTime / reached : 0.0;
    state.counters["overlap_pairs_per_agent"] = overlapPairs_ / (agents * frames_);
    state.counters["overlap_cm_mean"] = overlapPairs_ > 0 ? overlapDepth_ / overlapPairs_ * 100.0 : 0.0;
    state.counters["stuck_share"] = static_cast<double>(std::count(stuck_.begin(), stuck_.end(), true)) / agents;
  }

 private:
  static float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

  void CountOverlaps(const std::vector<glm::vec3>& agents) {
    const float touching = radius_ * 2.0f;
    for (size_t i = 0; i < agents.size(); ++i) {
      for (size_t j = i + 1; j < agents.size(); ++j) {
        const float apart = Flat(agents[i], agents[j]);
        if (apart >= touching) continue;
        overlapPairs_ += 1.0;
        overlapDepth_ += touching - apart;
      }
    }
  }

  // Positions are kept every tenth of the stuck window; an agent is stuck when,
  // out of reach, it stands within kStuckMove of where it stood a window ago.
  void WatchForStuck(const std::vector<glm::vec3>& agents, const std::vector<glm::vec3>& targets) {
    const int samplesPerWindow = 10;
    const int framesPerSample = std::max(1, static_cast<int>(kStuckSeconds / dt_) / samplesPerWindow);
    if (frames_ % framesPerSample != 0) return;
    history_.push_back(agents);
    if (static_cast<int>(history_.size()) <= samplesPerWindow) return;
    const std::vector<glm::vec3>& before = history_.front();
    for (size_t i = 0; i < agents.size(); ++i) {
      if (Flat(agents[i], targets[i]) > kReach && Flat(agents[i], before[i]) < kStuckMove) stuck_[i] = true;
    }
    history_.pop_front();
  }

  float radius_;
  float dt_;
  int frames_ = 0;
  std::vector<float> reachedAt_;
  std::vector<bool> stuck_;
  double overlapPairs_ = 0.0;
  double overlapDepth_ = 0.0;
  std::deque<std::vector<glm::vec3>> history_;
};
