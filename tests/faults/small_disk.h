// A real, small file system for one test: a tmpfs of a few kilobytes mounted
// on a fresh directory under /tmp, or on a directory the test names (a
// directory of a drive, so that one drive holds a roomy and a small part),
// which a test fills to the last byte to see how a save behaves on a full
// disk. Mounting needs root; without it the disk is not mounted and the test
// skips.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class SmallDisk {
 public:
  explicit SmallDisk(int kilobytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-disk-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    root_ = pattern;
    own_root_ = true;
    Mount(kilobytes);
  }
  SmallDisk(int kilobytes, const std::string& directory) : root_(directory) { Mount(kilobytes); }
  ~SmallDisk() {
    if (mounted_) std::system(("umount '" + root_ + "' 2>/dev/null").c_str());
    std::error_code ignored;
    if (own_root_) std::filesystem::remove_all(root_, ignored);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& root() const { return root_; }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

  // Takes every free block, so that the next byte written anywhere fails.
  void Fill() const {
    std::FILE* filler = std::fopen(Path(kFiller).c_str(), "ab");
    if (filler == nullptr) return;
    std::setvbuf(filler, nullptr, _IONBF, 0);
    static const char block[4096] = {};
    while (std::fwrite(block, 1, sizeof block, filler) == sizeof block) {
    }
    while (std::fwrite(block, 1, 1, filler) == 1) {
    }
    std::fclose(filler);
  }
  void Free() const { std::filesystem::remove(Path(kFiller)); }

  // Names in the root other than the filler: what a failed save left.
  std::vector<std::string> Names(const std::string& relative = "") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Path(relative))) {
      std::string name = entry.path().filename().string();
      if (name != kFiller) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  void Mount(int kilobytes) {
    std::string mount = "mount -t tmpfs -o size=" + std::to_string(kilobytes) + "k tmpfs '" +
                        root_ + "' 2>/dev/null";
    mounted_ = std::system(mount.c_str()) == 0;
  }

  static constexpr const char* kFiller = "FILLER";
  std::string root_;
  bool own_root_ = false;
  bool mounted_ = false;
};

#define TW_REQUIRE_SMALL_DISK(disk)                                                        \
  if (!(disk).mounted())                                                                   \
  GTEST_SKIP() << "a small tmpfs could not be mounted (needs root and mount permission); " \
                  "the full-disk cases are not run"
