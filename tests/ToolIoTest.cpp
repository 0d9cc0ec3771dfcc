// What every developer tool's main shares: an input file read whole but no
// further than the bound, whatever kind of file it is, and a guard that
// turns an exception into one line and exit code 2.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "common/Arguments.h"
#include "common/BoundedRead.h"
#include "common/ToolMain.h"

namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    // A folder that did not exist before: create_directory says so.
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
      const fs::path candidate =
          fs::temp_directory_path() / ("snowcaster-toolio-test-" + std::to_string(random()));
      std::error_code ec;
      if (fs::create_directory(candidate, ec)) path = candidate;
    }
  }
  ~TempDir() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

std::string writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

TEST(BoundedRead, ReadsAWholeFileUpToTheBoundExactly) {
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  // Every byte as it is: a NUL, a CR LF, and the Ctrl+Z that ends a file
  // read in the text mode of Windows.
  const std::string text("0 key press d\n\0x\r\n\x1a\n", 20);
  std::string bytes;
  std::string error;
  ASSERT_TRUE(readBoundedFile(writeFile(dir.path / "a", text), bytes, error)) << error;
  EXPECT_EQ(bytes, text);
  EXPECT_EQ(error, "");

  // At the bound it is read; one byte more and it is refused, with nothing kept.
  const std::string atBound = writeFile(dir.path / "b", std::string(100, 'x'));
  ASSERT_TRUE(readBoundedFile(atBound, bytes, error, 100)) << error;
  EXPECT_EQ(bytes.size(), 100u);
  const std::string past = writeFile(dir.path / "c", std::string(101, 'x'));
  EXPECT_FALSE(readBoundedFile(past, bytes, error, 100));
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(error, past + ": longer than 100 bytes, the most a tool reads from one file");

  const std::string empty = writeFile(dir.path / "d", "");
  EXPECT_TRUE(readBoundedFile(empty, bytes, error));
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(MaxInputBytes, 64u * 1024u * 1024u);
}

TEST(BoundedRead, RefusesAFolderAndAMissingFileInOneLine) {
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  std::string bytes = "old";
  std::string error;
  EXPECT_FALSE(readBoundedFile(dir.path.string(), bytes, error));
  EXPECT_EQ(error, dir.path.string() + ": cannot read: it is a folder");
  EXPECT_EQ(bytes, "");
  const std::string missing = (dir.path / "missing").string();
  EXPECT_FALSE(readBoundedFile(missing, bytes, error));
  EXPECT_EQ(error, missing + ": cannot open: No such file or directory");
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

// Devices and pipes named as files are POSIX's.
#ifndef _WIN32
TEST(BoundedRead, StopsEarlyOnAnEndlessDevice) {
  std::string bytes;
  std::string error;
  EXPECT_FALSE(readBoundedFile("/dev/zero", bytes, error, 1u << 20));
  EXPECT_EQ(error, "/dev/zero: longer than 1048576 bytes, the most a tool reads from one file");
  EXPECT_EQ(bytes, "");
}

TEST(BoundedRead, ReadsAPipeWhoseSizeIsUnknown) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string text(200000, 'p');  // more than a pipe holds at once
  std::thread writer([&] {
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = write(ends[1], text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    close(ends[1]);
  });
  std::string bytes;
  std::string error;
  const bool read = readBoundedFile("/dev/fd/" + std::to_string(ends[0]), bytes, error);
  writer.join();
  close(ends[0]);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(bytes, text);
}
#endif

TEST(GuardedMain, PassesTheExitCodeOfTheBodyThrough) {
  EXPECT_EQ(guardedMain("tool", [] { return 0; }), 0);
  EXPECT_EQ(guardedMain("tool", [] { return 7; }), 7);
}

TEST(GuardedMain, EndsAnExceptionInOneLineAndExitCodeTwo) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(guardedMain("snowcaster-x", []() -> int { throw std::bad_alloc(); }), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "snowcaster-x: out of memory\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(guardedMain("snowcaster-x", []() -> int { throw std::runtime_error("no such thing"); }), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "snowcaster-x: no such thing\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(guardedMain("snowcaster-x", []() -> int { throw 5; }), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "snowcaster-x: stopped by an unexpected error\n");
}

// Every tool reads its command line through one walk: a table of command
// lines, what each leaves set, and the one line said where one is refused.
TEST(Arguments, ReadsOptionsValuesAndPlainWordsOrRefusesInOneLine) {
  const struct {
    std::vector<const char*> args;
    std::optional<int> stop;
    const char* problem;  // the first line on the error stream
    int64_t level;
    std::string file;
    bool quick;
  } cases[] = {
      {{}, std::nullopt, "", 3, "", false},
      {{"--level", "7", "run.events", "--quick"}, std::nullopt, "", 7, "run.events", true},
      {{"--help", "--bogus"}, 0, "", 3, "", false},
      {{"--bogus"}, 2, "tool: unknown option '--bogus'", 3, "", false},
      {{"--level"}, 2, "tool: --level needs a value", 3, "", false},
      {{"--level", "11"}, 2, "tool: --level takes a whole number from 0 to 10", 3, "", false},
      {{"--level", "-1"}, 2, "tool: --level takes a whole number from 0 to 10", 3, "", false},
      {{"a", "b"}, 2, "tool: one file only", 3, "a", false},
  };
  for (const auto& c : cases) {
    int64_t level = 3;
    std::string file;
    bool quick = false;
    std::vector<char*> argv{const_cast<char*>("tool")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const std::optional<int> stop =
        readArguments(static_cast<int>(argv.size()), argv.data(), "tool", "usage: tool\n",
                      {numberOption<int64_t>("--level", 0, 10, level),
                       {"--quick", false,
                        [&quick](std::string_view) {
                          quick = true;
                          return Problem();
                        }}},
                      [&file](std::string_view word) -> Problem {
                        if (!file.empty()) return "one file only";
                        file = word;
                        return "";
                      });
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string line = c.args.empty() ? "" : c.args.front();
    EXPECT_EQ(stop, c.stop) << line;
    EXPECT_EQ(err.substr(0, err.find('\n')), c.problem) << line;
    if (stop == 2) {
      EXPECT_EQ(err, std::string(c.problem) + "\nusage: tool\n") << line;
    }
    EXPECT_EQ(out, stop == 0 ? "usage: tool\n" : "") << line;
    EXPECT_EQ(level, c.level) << line;
    EXPECT_EQ(file, c.file) << line;
    EXPECT_EQ(quick, c.quick) << line;
  }
}

}  // namespace
