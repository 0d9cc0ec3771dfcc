// Replays fuzz inputs through a fuzz target without libFuzzer, so that the
// saved corpus runs as an ordinary test in any build. Arguments are files or
// folders of files; a target that finds a fault aborts.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Arguments.h"
#include "common/BoundedRead.h"
#include "common/ToolMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

const char* const Usage =
    "usage: snowcaster-replay-TARGET FILE_OR_FOLDER...\n"
    "\n"
    "Runs each file, and each file of each folder, through the fuzz target, in\n"
    "name order; a target that finds a fault aborts.\n";

}  // namespace

static int replay(int argc, char** argv) {
  const char* const tool = argc > 0 ? argv[0] : "snowcaster-replay";
  std::vector<std::filesystem::path> inputs;
  const std::optional<int> stop =
      readArguments(argc, argv, tool, Usage, {}, [&inputs](std::string_view arg) -> Problem {
        const std::filesystem::path p(arg);
        if (std::filesystem::is_directory(p)) {
          for (const auto& entry : std::filesystem::directory_iterator(p)) {
            if (entry.is_regular_file()) inputs.push_back(entry.path());
          }
        } else if (std::filesystem::is_regular_file(p)) {
          inputs.push_back(p);
        } else {
          return std::string(arg) + ": no such file or folder";
        }
        return "";
      });
  if (stop) return *stop;
  std::sort(inputs.begin(), inputs.end());
  if (inputs.empty()) return usageError(tool, Usage, "no inputs to replay");
  for (const auto& path : inputs) {
    std::string bytes;
    std::string error;
    if (!readBoundedFile(path.string(), bytes, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("replayed %zu inputs\n", inputs.size());
  return 0;
}

int main(int argc, char** argv) {
  // A folder that cannot be listed throws; that too ends in one line.
  return guardedMain(argc > 0 ? argv[0] : "snowcaster-replay", [&] { return replay(argc, argv); });
}
