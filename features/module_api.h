// The boundary between TW_PROG and its feature module TW_PROG.OVR. The module
// is a shared library with one exported C entry point: the shell hands it the
// table of shell services (its shared data and the operations the module may
// call back) and receives the table of the module's operations. The module
// reaches the shell only through these tables, so it links against nothing
// of the shell. Other units add service entries as they come; an entry left
// null means the service is not there, and the module does without it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/text.h"

struct ShellState;
struct SettingsRecord;
struct PageTableRecord;
struct ItemStoreState;
struct MenuItem;
struct ScreenState;
struct EventState;
struct DialogState;
struct NetworkState;

// Name of the exported entry point.
inline constexpr const char* kFeatureEntryName = "TarnwellFeatureEntry";

struct ShellServices {
  // Shared data, owned by the shell.
  ShellState* shell = nullptr;
  SettingsRecord* settings = nullptr;
  PageTableRecord* page_table = nullptr;
  ItemStoreState* items = nullptr;

  // Menu file and hand-off.
  bool (*MenuLoad)(std::string_view file_name) = nullptr;
  void (*BatchWrite)(uint8_t mode, std::string_view title, std::string_view directory,
                     std::string_view commands, bool pause) = nullptr;

  // Item store.
  MenuItem* (*NewItem)() = nullptr;
  void (*AppendItem)(int page, MenuItem* item) = nullptr;
  void (*UnlinkItem)(int page, MenuItem* item) = nullptr;
  void (*DeleteItem)(int page, MenuItem* item) = nullptr;
  void (*FreeAllItems)() = nullptr;
  void (*BringToFront)(MenuItem* item) = nullptr;
  void (*MoveItemToPage)(MenuItem* item, int from_page, int to_page) = nullptr;
  bool (*CopyItem)(const MenuItem& item) = nullptr;
  void (*FitToTitle)(MenuItem& item) = nullptr;
  void (*SetPlaced)(MenuItem& item, bool placed) = nullptr;

  // Files and paths (DOS names through the shell's DOS personality).
  // Reads a whole file; a DOS or I/O status code, 0 on success.
  int16_t (*ReadWholeFile)(std::string_view dos_path, std::string& contents) = nullptr;
  // Writes a file through a new file renamed into place; a status code.
  int16_t (*ReplaceFile)(std::string_view dos_path, std::string_view contents) = nullptr;
  // Appends to a file, creating it; a status code.
  int16_t (*AppendToFile)(std::string_view dos_path, std::string_view contents) = nullptr;
  PathText (*JoinPath)(std::string_view directory, std::string_view name) = nullptr;

  // The backdrop picture and the screen blankers, which the shell draws.
  // Loads a PCX picture as the menu area's backdrop; a status code, 0 when
  // loaded (a failure leaves the plain background).
  int16_t (*LoadPicture)(std::string_view dos_path) = nullptr;
  void (*FreePicture)() = nullptr;
  // Blanks the screen (0 black, 1 a moving clock, 2 a star field) until a
  // key or a mouse event wakes it; the caller repaints.
  void (*ShowBlanker)(uint8_t kind) = nullptr;

  // Dialogs and messages.
  void (*ShowError)(int16_t code) = nullptr;
  // Prints a line on the text console (before graphics start).
  void (*PrintLine)(std::string_view text) = nullptr;
  // Date and time as "YYYY-MM-DD" and "HH:MM:SS".
  void (*DateTimeText)(Text<10>& date, Text<8>& time) = nullptr;

  // Screen, input and dialogs, for the module's screens and the menu editor.
  ScreenState* screen = nullptr;
  EventState* events = nullptr;
  DialogState* dialog = nullptr;
  uint8_t (*ReadEvent)(uint8_t& code) = nullptr;
  // One wait for input inside a drag loop (scripted input is applied here).
  void (*WaitForInput)() = nullptr;
  void (*OpenDialog)(uint8_t focus, int16_t width_cells, int16_t height_cells) = nullptr;
  uint8_t (*AddControl)(uint8_t kind, int16_t a, int16_t b, int16_t c, int16_t x, int16_t y,
                        int16_t w, int16_t h, std::string_view text, uint8_t state, uint8_t key,
                        uint8_t letter) = nullptr;
  uint8_t (*RunDialog)(std::string_view prompt, bool full) = nullptr;
  void (*CloseDialog)() = nullptr;
  void (*MessageBox)(std::string_view text) = nullptr;
  bool (*AskYesNo)(std::string_view text) = nullptr;
  bool (*InputBox)(std::string_view prompt, PathText& value) = nullptr;
  // The menus of the home directory in a list, with a way to name a new one;
  // true with the full file name. The dialog stays open.
  bool (*MenuFileDialog)(std::string_view caption, PathText& name, std::string_view mask) = nullptr;
  void (*Beep)() = nullptr;
  // Repaints a screen rectangle of the menu area from the menu data.
  void (*RedrawMenuArea)(int16_t x, int16_t y, int16_t w, int16_t h, bool full) = nullptr;
  // Draws a button of the current page at its place, plain or marked.
  void (*DrawItem)(const MenuItem& item, bool highlighted) = nullptr;
  // The three bars and the whole menu area.
  void (*RepaintScreen)() = nullptr;
  // Commands of the menu bar and page changes, as the main loop runs them.
  void (*Dispatch)(uint8_t command) = nullptr;
  void (*GoToPage)(int16_t page, bool stepping) = nullptr;
  PathText (*DefaultPath)(std::string_view directory, std::string_view name,
                          std::string_view extension) = nullptr;
  // Creates a file that must not exist yet; a status code (80 when it does).
  int16_t (*CreateNewFile)(std::string_view dos_path, std::string_view contents) = nullptr;
  int16_t (*DeleteFile)(std::string_view dos_path) = nullptr;
  // The display name of a colour slot 0..30.
  std::string_view (*ColourSlotName)(int slot) = nullptr;
  // The browse dialog of the file dialogs: true with the chosen file's
  // directory and name. The dialog stays open.
  bool (*BrowseDialog)(std::string_view title, PathText& mask, PathText& path, PathText& name,
                       bool whole_drive, bool with_new) = nullptr;
  // After the module wrote the menu file: the shell's change watch takes
  // the new stamp, so the shell's own save is not a change by another user.
  void (*MenuWritten)(std::string_view menu_file) = nullptr;
  // Sets one of the 16 palette entries to an EGA colour number 0..63.
  void (*SetPalette)(uint8_t index, uint8_t ega_colour) = nullptr;

  // The modem dialer: dials number through serial port (0 = COM1), by tone
  // when tone is 1, else by pulse, and leaves its dialog or message open.
  void (*DialNumber)(std::string_view name, std::string_view number, uint8_t port,
                     uint8_t tone) = nullptr;

  // The feature screens: the command bar of a screen mode and the three
  // bars; a text view list box over a rectangle in the settings' list
  // colours (its slot, 0 when none is free); plain painting for the screens
  // the module lays out itself (text left-aligned, centred on y).
  void (*BuildMenuBar)(uint8_t mode, std::string_view text) = nullptr;
  void (*RepaintBars)() = nullptr;
  uint8_t (*OpenTextView)(std::string_view dos_path, int16_t x, int16_t y, int16_t w,
                          int16_t h) = nullptr;
  void (*CloseList)(uint8_t slot) = nullptr;
  void (*FillBox)(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t colour) = nullptr;
  void (*WriteText)(int16_t x, int16_t y, uint8_t colour, std::string_view text) = nullptr;
  // A drive 0 = A: .. 25 = Z:: false when it is not there, else its host
  // directory and free bytes.
  bool (*DriveFacts)(int drive, std::string& host_dir, int64_t& free_bytes) = nullptr;
  // The file screen: a directory list box of files by mask with several
  // chosen at once; its directory and the names picked (the selected files,
  // else the entry under the cursor, which may be a directory or a drive).
  uint8_t (*OpenFileList)(std::string_view path, std::string_view mask, int16_t x, int16_t y,
                          int16_t w, int16_t h) = nullptr;
  bool (*ListChoice)(uint8_t slot, PathText& path, std::vector<PathText>& names,
                     bool& directory) = nullptr;
  void (*ActivateList)(uint8_t slot) = nullptr;
  // Fills the list again from the disk and draws it.
  void (*RefreshList)(uint8_t slot) = nullptr;
  // File operations; status codes. A copy shows a progress box that ESC
  // interrupts (255); it is written beside its target and renamed into
  // place, so a failed copy leaves no part of a file. It replaces a file
  // only when told to (80 when the target exists), and only once the copy
  // is whole, so a copy that fails keeps the file it was to replace.
  int16_t (*CopyFile)(std::string_view from, std::string_view to, bool replace) = nullptr;
  int16_t (*RenameFile)(std::string_view from, std::string_view to) = nullptr;
  int16_t (*MakeDirectory)(std::string_view path) = nullptr;

  // Network mode: the network state (message, sender, mail count) and the
  // calls of the mail and message screens.
  NetworkState* network = nullptr;
  void (*SendMessage)(std::string_view machine, std::string_view text) = nullptr;
  uint8_t (*FindUserConnection)(uint8_t low, uint8_t high, std::string_view name) = nullptr;
  // connections: a length byte n, then n connection numbers.
  std::array<uint8_t, 256> (*SendBroadcast)(std::string_view text,
                                            const uint8_t* connections) = nullptr;
  // Mail lists: files of fixed-size records that several users change at
  // once, each change made under the file's lock. AppendRecord adds one at
  // the end (creating the file); RemoveRecord takes out the first record
  // equal to the one given (2 when none is). Status codes.
  int16_t (*AppendRecord)(std::string_view dos_path, std::string_view record) = nullptr;
  int16_t (*RemoveRecord)(std::string_view dos_path, std::string_view record) = nullptr;
  // Where the lists and the mail texts lie, whatever directory a list box
  // last left the process in.
  PathText (*MailDirectory)() = nullptr;

  // Printing on a port 1..3 as the host maps it: a job opened, its pieces
  // and its end, so a print command gets the job as one text. Status codes
  // (160 when the printer's file or command failed).
  int16_t (*OpenPrinter)(uint8_t port) = nullptr;
  int16_t (*PrintPiece)(std::string_view text) = nullptr;
  int16_t (*ClosePrinter)() = nullptr;
  // The progress box of long operations: the number of steps (0: no bar),
  // the line and the steps done, and whether the user wants to stop (with
  // ask, only after saying Yes). CloseDialog takes the box away.
  void (*BeginProgress)(int16_t total) = nullptr;
  void (*ShowProgress)(std::string_view label, std::string_view path, int16_t done) = nullptr;
  bool (*CheckInterrupt)(bool ask) = nullptr;
  // Bytes, files and directories below a directory, counted under a
  // progress box that ESC interrupts; false when interrupted.
  bool (*TreeUsage)(std::string_view directory, uint64_t& bytes, uint32_t& files,
                    uint32_t& directories) = nullptr;
  // A file list moved to a directory, its cursor on name when it is there.
  void (*ShowInList)(uint8_t slot, std::string_view path, std::string_view name) = nullptr;
};

// The module's operations, as the shell calls them.
struct FeatureOperations {
  bool (*AskPassword)(std::string_view caption, uint8_t ask, std::string_view password,
                      uint8_t for_modify, uint8_t for_command) = nullptr;
  uint8_t (*StepToPage)(int16_t wanted, uint8_t current, uint8_t highest) = nullptr;
  bool (*PickMenuFile)(std::string_view caption, PathText& name, std::string_view mask) = nullptr;
  bool (*BeginModify)(std::string_view menu_file, uint8_t flag) = nullptr;
  void (*EndModify)(std::string_view menu_file, uint8_t flag) = nullptr;
  // A status code: 0 when the file was written.
  int16_t (*SaveMenu)(std::string_view menu_file) = nullptr;
  bool (*ConvertOldMenu)(std::string_view menu_file, int16_t& error) = nullptr;
  void (*EmptyMenuHook)(std::string_view menu_file) = nullptr;
  void (*LoadSettings)() = nullptr;
  void (*SaveSettings)() = nullptr;
  void (*LoadBackdrop)(std::string_view file_name) = nullptr;
  void (*FreeBackdrop)() = nullptr;
  void (*TimeLogEntry)(uint8_t kind, std::string_view title) = nullptr;
  bool (*FillPrompts)(std::string_view directory, std::string_view command, LongText& result,
                      bool not_internal) = nullptr;
  void (*RunInternalCommand)(std::string_view title, std::string_view command) = nullptr;
  bool (*SelectItem)(MenuItem* item, uint8_t flag) = nullptr;
  bool (*ChangeItem)(MenuItem* item, uint8_t a, uint8_t b) = nullptr;
  void (*ResizeItem)(MenuItem* item) = nullptr;
  // Draws the marked button of modify mode marked again, after the shell
  // repainted the menu area under it.
  void (*ShowSelected)() = nullptr;
  void (*ModifyAdd)() = nullptr;
  void (*ModifyEdit)() = nullptr;
  void (*ModifyCopy)() = nullptr;
  void (*ModifyMove)() = nullptr;
  void (*ModifySize)() = nullptr;
  void (*ModifyDelete)() = nullptr;
  void (*ModifyTitle)() = nullptr;
  void (*ModifyProtect)() = nullptr;
  void (*ModifySetup)() = nullptr;
  void (*BlankScreen)() = nullptr;
  void (*InfoScreen)() = nullptr;
  void (*PageScreen)() = nullptr;
  void (*FileScreen)() = nullptr;
  void (*UtilityScreen)() = nullptr;
  void (*HelpScreen)() = nullptr;
  void (*MailScreen)() = nullptr;
  void (*FeatureKeyF3)() = nullptr;
  void (*FeatureKeyF6)() = nullptr;
  void (*FeatureKeyF8)() = nullptr;
  void (*MailWaitingNotice)() = nullptr;
  void (*StartupOptionH)() = nullptr;
  void (*FreshStartHook)() = nullptr;
  void (*NetworkUserMissing)() = nullptr;
  void (*ShowNetworkMessage)() = nullptr;
  // Whether a typed password matches a stored one (plain or hashed).
  bool (*PasswordMatches)(std::string_view stored, std::string_view typed) = nullptr;
};

extern "C" {
using FeatureEntryFunction = const FeatureOperations* (*)(const ShellServices* services);
}
