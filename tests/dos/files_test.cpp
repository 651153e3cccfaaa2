#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos/dos.h"
#include "tests/dos/temp_tree.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.Write("c/DATA.TXT", "hello world");
    tree_.Write("c/LOCKED.TXT", "keep");
    tree_.MakeDirs("c/DIR");
    tree_.MakeDirs("d");
    fs::permissions(tree_.Path("c/LOCKED.TXT"), fs::perms::owner_read | fs::perms::group_read);
    ASSERT_TRUE(tree_.Start("C=" + tree_.Path("c") + ";D=" + tree_.Path("d"), "c"));
  }
  TempTree tree_;
};

TEST_F(FilesTest, CreateWriteSeekReadRoundTrip) {
  uint16_t handle = 0;
  ASSERT_EQ(dos::Create("C:\\dir\\new.dat", 0, &handle), dos::kOk);
  uint32_t done = 0;
  EXPECT_EQ(dos::Write(handle, "abcdefgh", 8, &done), dos::kOk);
  EXPECT_EQ(done, 8u);
  uint32_t position = 0;
  EXPECT_EQ(dos::Seek(handle, -3, dos::SeekOrigin::kEnd, &position), dos::kOk);
  EXPECT_EQ(position, 5u);
  char buffer[16] = {};
  EXPECT_EQ(dos::Read(handle, buffer, sizeof buffer, &done), dos::kOk);
  EXPECT_EQ(std::string(buffer, done), "fgh");
  EXPECT_EQ(dos::Read(handle, buffer, sizeof buffer, &done), dos::kOk);
  EXPECT_EQ(done, 0u);  // at the end: nothing, and no error
  dos::Seek(handle, 4, dos::SeekOrigin::kStart, nullptr);
  EXPECT_EQ(dos::Write(handle, "", 0, &done), dos::kOk);  // cuts the file here
  uint32_t size = 0;
  EXPECT_EQ(dos::FileSize(handle, &size), dos::kOk);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(dos::Seek(handle, -10, dos::SeekOrigin::kStart, nullptr), dos::kSeekError);
  EXPECT_EQ(dos::Close(handle), dos::kOk);
  EXPECT_EQ(tree_.Read("c/DIR/NEW.DAT"), "abcd");
  EXPECT_EQ(dos::Close(handle), dos::kInvalidHandle);
  EXPECT_EQ(dos::Read(handle, buffer, 1, &done), dos::kInvalidHandle);
}

TEST_F(FilesTest, OpenModesAndTheirRefusals) {
  uint16_t handle = 0;
  uint32_t done = 0;
  char byte = 0;
  ASSERT_EQ(dos::Open("DATA.TXT", dos::kReadAccess, &handle), dos::kOk);
  EXPECT_EQ(dos::Write(handle, "x", 1, &done), dos::kAccessDenied);
  dos::Close(handle);
  ASSERT_EQ(dos::Open("DATA.TXT", dos::kWriteAccess, &handle), dos::kOk);
  EXPECT_EQ(dos::Read(handle, &byte, 1, &done), dos::kAccessDenied);
  EXPECT_EQ(dos::Write(handle, "J", 1, &done), dos::kOk);
  dos::Close(handle);
  EXPECT_EQ(tree_.Read("c/DATA.TXT"), "Jello world");
  struct Case {
    const char* path;
    uint8_t mode;
    uint16_t error;
  } cases[] = {
      {"MISSING.TXT", dos::kReadAccess, dos::kFileNotFound},
      {"C:\\NOWHERE\\DATA.TXT", dos::kReadAccess, dos::kPathNotFound},
      {"DIR", dos::kReadAccess, dos::kAccessDenied},
      {"LOCKED.TXT", dos::kSharedReadWrite, dos::kAccessDenied},
      {"LOCKED.TXT", dos::kWriteAccess, dos::kAccessDenied},
      {"LOCKED.TXT", dos::kReadAccess | dos::kDenyNone, dos::kOk},
      {"DATA.TXT", 0x03, dos::kInvalidAccessCode},
      {"X:\\DATA.TXT", dos::kReadAccess, dos::kInvalidDrive},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos::Open(c.path, c.mode, &handle), c.error) << c.path;
    if (c.error == dos::kOk) dos::Close(handle);
  }
  EXPECT_EQ(dos::Create("LOCKED.TXT", 0, &handle), dos::kAccessDenied);
  EXPECT_EQ(dos::Create("DIR", 0, &handle), dos::kAccessDenied);
  EXPECT_EQ(tree_.Read("c/LOCKED.TXT"), "keep");
}

// A drive may hold host devices (D: is the host's / under make run): they
// are no files, so reading one can never hang or run without end, and a
// write, a save, a delete or a rename can never reach, replace or move one.
TEST_F(FilesTest, HostDevicesAreRefusedAsFiles) {
  if (!std::filesystem::exists("/dev/zero") || !std::filesystem::exists("/dev/null")) {
    GTEST_SKIP() << "the host has no /dev/zero and /dev/null";
  }
  ASSERT_TRUE(dos::MapDrive('E', "/dev"));
  uint16_t handle = 0;
  ASSERT_EQ(dos::Open("E:\\ZERO", dos::kReadAccess, &handle), dos::kAccessDenied);
  std::string bytes;
  EXPECT_EQ(dos::ReadWholeFile("E:\\ZERO", &bytes), dos::kAccessDenied);
  EXPECT_EQ(dos::Open("E:\\NULL", dos::kSharedReadWrite, &handle), dos::kAccessDenied);
  EXPECT_EQ(dos::Create("E:\\NULL", 0, &handle), dos::kAccessDenied);
  EXPECT_EQ(dos::WriteFileAtomically("E:\\NULL", "x"), dos::kAccessDenied);
  EXPECT_EQ(dos::Delete("E:\\NULL"), dos::kAccessDenied);
  // Refused before the new name is looked at, so this cannot move a device.
  ASSERT_EQ(dos::Rename("E:\\NULL", "E:\\MISSING\\NULL"), dos::kAccessDenied);
  EXPECT_EQ(dos::Rename("E:\\NULL", "E:\\TWNULL"), dos::kAccessDenied);
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST_F(FilesTest, HandlesRunOutAndComeBack) {
  std::vector<uint16_t> handles;
  uint16_t handle = 0, error = dos::kOk;
  while ((error = dos::Open("DATA.TXT", dos::kReadAccess, &handle)) == dos::kOk) {
    handles.push_back(handle);
    ASSERT_LT(handles.size(), 1000u);
  }
  EXPECT_EQ(error, dos::kTooManyOpenFiles);
  EXPECT_GE(handles.size(), 20u);
  EXPECT_EQ(handles.front(), 5);  // 0 to 4 belong to the standard devices
  dos::Close(handles[3]);
  ASSERT_EQ(dos::Open("DATA.TXT", dos::kReadAccess, &handle), dos::kOk);
  EXPECT_EQ(handle, handles[3]);
}

TEST_F(FilesTest, DeleteAndRenameFollowDosRules) {
  tree_.Write("c/OTHER.TXT");
  struct Case {
    const char* from;
    const char* to;
    uint16_t error;
  } renames[] = {
      {"DATA.TXT", "D:\\DATA.TXT", dos::kNotSameDevice},
      {"DATA.TXT", "OTHER.TXT", dos::kAccessDenied},
      {"MISSING.TXT", "NEW.TXT", dos::kFileNotFound},
      {"DATA.TXT", "C:\\NOWHERE\\NEW.TXT", dos::kPathNotFound},
      {"DATA.TXT", "dir\\moved.txt", dos::kOk},
  };
  for (const Case& c : renames) EXPECT_EQ(dos::Rename(c.from, c.to), c.error) << c.from;
  EXPECT_EQ(tree_.Read("c/DIR/MOVED.TXT"), "hello world");
  struct DeleteCase {
    const char* path;
    uint16_t error;
  } deletes[] = {
      {"LOCKED.TXT", dos::kAccessDenied},  {"DIR", dos::kAccessDenied},
      {"MISSING.TXT", dos::kFileNotFound}, {"*.TXT", dos::kPathNotFound},
      {"DIR\\MOVED.TXT", dos::kOk},
  };
  for (const DeleteCase& c : deletes) EXPECT_EQ(dos::Delete(c.path), c.error) << c.path;
  EXPECT_FALSE(tree_.Exists("c/DIR/MOVED.TXT"));
  EXPECT_TRUE(tree_.Exists("c/LOCKED.TXT"));
}

TEST_F(FilesTest, AttributesAndExecutePermission) {
  uint8_t attributes = 0;
  EXPECT_EQ(dos::GetAttributes("LOCKED.TXT", &attributes), dos::kOk);
  EXPECT_EQ(attributes, dos::kReadOnly | dos::kArchive);
  EXPECT_EQ(dos::SetAttributes("LOCKED.TXT", dos::kArchive), dos::kOk);
  uint16_t handle = 0;
  EXPECT_EQ(dos::Open("LOCKED.TXT", dos::kWriteAccess, &handle), dos::kOk);
  dos::Close(handle);
  EXPECT_EQ(dos::SetAttributes("DATA.TXT", dos::kReadOnly), dos::kOk);
  EXPECT_EQ(dos::Delete("DATA.TXT"), dos::kAccessDenied);
  EXPECT_EQ(dos::GetAttributes("DIR", &attributes), dos::kOk);
  EXPECT_EQ(attributes, dos::kDirectory);
  EXPECT_EQ(dos::SetAttributes("DIR", 0), dos::kAccessDenied);
  EXPECT_EQ(dos::GetAttributes("MISSING", &attributes), dos::kFileNotFound);

  ASSERT_EQ(dos::SetExecutable("LOCKED.TXT", true), dos::kOk);
  fs::perms perms = fs::status(tree_.Path("c/LOCKED.TXT")).permissions();
  EXPECT_EQ(perms & fs::perms::owner_exec, fs::perms::owner_exec);
  EXPECT_EQ(perms & fs::perms::others_exec, fs::perms::none);  // others could not read it
  ASSERT_EQ(dos::SetExecutable("LOCKED.TXT", false), dos::kOk);
  EXPECT_EQ(fs::status(tree_.Path("c/LOCKED.TXT")).permissions() & fs::perms::owner_exec,
            fs::perms::none);
  EXPECT_GT(dos::FreeSpace(2), 0);
  EXPECT_EQ(dos::FreeSpace(7), -1);
}

TEST_F(FilesTest, WholeFilesAndAtomicReplacement) {
  std::string bytes;
  EXPECT_EQ(dos::ReadWholeFile("DATA.TXT", &bytes), dos::kOk);
  EXPECT_EQ(bytes, "hello world");
  EXPECT_EQ(dos::ReadWholeFile("MISSING.TXT", &bytes), dos::kFileNotFound);
  std::string big(200000, 'z');
  EXPECT_EQ(dos::WriteFileAtomically("DATA.TXT", big), dos::kOk);
  EXPECT_EQ(dos::ReadWholeFile("DATA.TXT", &bytes), dos::kOk);
  EXPECT_EQ(bytes, big);
  EXPECT_EQ(dos::WriteFileAtomically("dir\\fresh.bat", "@echo off\r\n"), dos::kOk);
  EXPECT_EQ(tree_.Read("c/DIR/FRESH.BAT"), "@echo off\r\n");
  EXPECT_EQ(dos::WriteFileAtomically("LOCKED.TXT", "no"), dos::kAccessDenied);
  EXPECT_EQ(dos::WriteFileAtomically("C:\\NOWHERE\\X", "no"), dos::kPathNotFound);
  // Nothing but the files themselves is left in the directories.
  EXPECT_EQ(std::distance(fs::directory_iterator(tree_.Path("c")), {}), 3);
  EXPECT_EQ(std::distance(fs::directory_iterator(tree_.Path("c/DIR")), {}), 1);
}

}  // namespace
