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
#ifndef _WIN32
#include <unistd.h>
#endif

#include "BoundedRead.h"
#include "ToolMain.h"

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

}  // namespace
