// The autoplay player meets the ads of the real program: with ads that always fill it meets
// some, and with no fill, failing networks, networks that never answer or ads turned off it
// plays through with none shown and nothing paid by them; every mission and store line
// counts what it met.
#include <map>

#include "e2e/OutputLines.h"
#include "e2e/ProgramRun.h"

namespace {

// "shown:1,rewarded:0,skipped:0,failed:0" as its four counts.
std::map<std::string, int> AdCounts(const std::string& field) {
  std::map<std::string, int> counts;
  size_t start = 0;
  while (start < field.size()) {
    const size_t comma = field.find(',', start);
    const std::string part = field.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    counts[part.substr(0, part.find(':'))] = std::stoi(part.substr(part.find(':') + 1));
    start = comma == std::string::npos ? field.size() : comma + 1;
  }
  return counts;
}

TEST_F(Program, TheAutoplayPlaysThroughWhateverTheAdsDo) {
  struct Case {
    const char* ads;
    bool meetsAds;
  };
  for (const Case& c : {Case{"--ads fill=1,seed=3", true}, Case{"--ads fill=0", false}, Case{"--ads fail=1", false},
                        Case{"--ads fill=1,latency=3600", false},  // a network that never answers
                        Case{"--no-ads", false}}) {
    SCOPED_TRACE(c.ads);
    std::filesystem::remove_all(dir / "data");
    const ProgramRun run = Duskridge(DataDir() + " --headless --autoplay --missions 2 " + c.ads);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::map<std::string, int> total;
    for (const char* kind : {"mission", "store"}) {
      const auto lines = LinesOf(run.output, kind);
      ASSERT_EQ(lines.size(), 2u) << run.output;
      for (const LineFields& line : lines) {
        ASSERT_TRUE(line.count("ads")) << kind;
        for (const auto& [what, n] : AdCounts(line.at("ads"))) total[what] += n;
      }
    }
    EXPECT_EQ(total["shown"] > 0, c.meetsAds);
    if (!c.meetsAds) {
      EXPECT_EQ(total["rewarded"], 0);
    }
  }
}

}  // namespace
