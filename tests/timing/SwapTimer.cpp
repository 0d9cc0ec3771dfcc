// A timing shim for the real game: preloaded into it (LD_PRELOAD), it
// stands in for glfwSwapBuffers, times every swap and the interval between
// swaps, and writes a summary when the process ends. The game's own frame
// work is measured by the benchmarks; this tells what a player gets, where
// the software renderer's rasterising shows up inside the swap.
//
//   SNOWCASTER_SWAP_LOG=FILE  where the summary goes (standard error if unset)
//   SNOWCASTER_SWAP_SKIP=N    frames left out at the start (default 60)
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

struct GLFWwindow;

namespace {

using Clock = std::chrono::steady_clock;

struct Samples {
  std::vector<double> swapMillis;      // how long each swap took
  std::vector<double> intervalMillis;  // from one swap's start to the next one's
  Clock::time_point lastStart{};
  long seen = 0;

  ~Samples() { report(); }

  static double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
  }
  static double mean(const std::vector<double>& v) {
    double sum = 0.0;
    for (double x : v) sum += x;
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
  }

  void report() const {
    const char* path = std::getenv("SNOWCASTER_SWAP_LOG");
    std::FILE* out = path != nullptr ? std::fopen(path, "w") : stderr;
    if (out == nullptr) return;
    const double interval = mean(intervalMillis);
    std::fprintf(out,
                 "frames %zu fps %.1f interval-ms mean %.2f p95 %.2f swap-ms mean %.2f p50 %.2f p95 %.2f\n",
                 intervalMillis.size(), interval > 0.0 ? 1000.0 / interval : 0.0, interval,
                 percentile(intervalMillis, 0.95), mean(swapMillis), percentile(swapMillis, 0.5),
                 percentile(swapMillis, 0.95));
    if (out != stderr) std::fclose(out);
  }
};

Samples samples;

long skipFrames() {
  const char* text = std::getenv("SNOWCASTER_SWAP_SKIP");
  return text != nullptr ? std::atol(text) : 60;
}

}  // namespace

extern "C" void glfwSwapBuffers(GLFWwindow* window) {
  using Swap = void (*)(GLFWwindow*);
  static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glfwSwapBuffers"));
  static const long skip = skipFrames();
  const Clock::time_point start = Clock::now();
  real(window);
  const Clock::time_point end = Clock::now();
  const auto millis = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  if (samples.seen++ >= skip) {
    samples.swapMillis.push_back(millis(end - start));
    if (samples.lastStart != Clock::time_point{})
      samples.intervalMillis.push_back(millis(start - samples.lastStart));
  }
  samples.lastStart = start;
}
