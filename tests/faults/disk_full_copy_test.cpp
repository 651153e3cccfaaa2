// The file manager copying onto a disk that fills up, in the staged shell:
// C:\TW\DOCS is a small file system of its own. A copy that does not fit
// must say so, keep the file it was to replace, leave no part of a file
// behind, and leave the manager usable for the next copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/editor/staged_shell.h"
#include "tests/faults/small_disk.h"
#include "tests/screens/text_log.h"

namespace {

class DiskFullCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_UNLESS_STAGED();
    std::filesystem::create_directories(shell_.Host("DOCS"));
    disk_ = std::make_unique<SmallDisk>(128, shell_.Host("DOCS"));
    TW_REQUIRE_SMALL_DISK(*disk_);
  }
  void TearDown() override { disk_.reset(); }

  StagedShell shell_;
  std::unique_ptr<SmallDisk> disk_;
};

TEST_F(DiskFullCopyTest, CopyThatDoesNotFitKeepsTheFileItWasToReplace) {
  std::string large(300 * 1024, '\0');
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 + i / 251);
  shell_.Write("LARGE.BIN", large);
  shell_.Write("NOTE.TXT", "small");
  shell_.Write("DOCS/LARGE.BIN", "earlier");
  // DOCS opened on the right; LARGE.BIN copied over its earlier self (the
  // waits stand for the progress box's looks at the keyboard), the error
  // acknowledged, then NOTE.TXT copied.
  const std::string script =
      "key Alt+F\nkey Tab\nkey D\nkey Enter\nkey Tab\nkey L\nkey F5\nkey Enter\n"
      "wait 10\nwait 10\nwait 10\nwait 10\nshot full\nkey Enter\n"
      "key N\nkey F5\nkey Esc\nkey Esc\nkey Alt+X\nkey Enter\n";
  ASSERT_EQ(shell_.Run(script), 0) << shell_.Output();
  std::string before = TextsBefore(shell_.TextLog(), "full");
  EXPECT_NE(before.find("Copying LARGE.BIN"), std::string::npos) << before;
  EXPECT_NE(before.find("Disk is full."), std::string::npos) << before;
  EXPECT_EQ(shell_.Read("DOCS/LARGE.BIN"), "earlier");
  EXPECT_FALSE(shell_.Exists("DOCS/TWCOPY.TMP"));
  EXPECT_EQ(shell_.Read("DOCS/NOTE.TXT"), "small");
  EXPECT_EQ(shell_.Read("LARGE.BIN"), large);
}

}  // namespace
