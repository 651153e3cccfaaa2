// The commands of the modify menu bar that work on the marked button or on
// the current page. Every change goes through the item store, which marks
// the menu modified, so Done knows to save it.
#include <string>

#include "features/dialog_parts.h"
#include "features/editor.h"
#include "features/prompts.h"
#include "features/shell_api.h"

namespace features {

namespace {

constexpr int16_t kCascade = 24;
constexpr int kCascadeSteps = 10;
constexpr int16_t kNotEnoughMemory = -100;

uint8_t Page() {
  return ShellData().CurrentPage;
}

int CountOnPage(int page) {
  int count = 0;
  for (MenuItem* m = Store().ItemList[page - 1]; m; m = m->Next) ++count;
  return count;
}

MenuItem* LastOnPage(int page) {
  MenuItem* last = Store().ItemList[page - 1];
  while (last && last->Next) last = last->Next;
  return last;
}

// The marked button, or a word that one is needed.
MenuItem* NeedSelected() {
  MenuItem* item = SelectedItem();
  if (!item) Tell("First click the button to work on.");
  return item;
}

// Keeps the links of the stored record when the dialog's copy is written.
void WriteFields(MenuItem& item, const MenuItem& fields) {
  MenuItem* prev = item.Prev;
  MenuItem* next = item.Next;
  item = fields;
  item.Prev = prev;
  item.Next = next;
}

// The button takes the exact size its title needs, and stays placed: only
// placed buttons are drawn once modify mode ends.
void FitExactly(MenuItem& item) {
  Svc().SetPlaced(item, false);
  Svc().SetPlaced(item, true);
}

int16_t ParsePage(std::string_view text) {
  int page = 0;
  return ParseNumber(text, page) && page >= 1 && page <= kPageCount ? static_cast<int16_t>(page)
                                                                    : 0;
}

}  // namespace

// New buttons fall in a cascade from the top-left corner, so a second one
// does not hide the first.
void ModifyAdd() {
  MenuItem draft = DefaultButton();
  int16_t step = static_cast<int16_t>(kCascade * (CountOnPage(Page()) % kCascadeSteps));
  draft.X = Snapped(static_cast<int16_t>(16 + step));
  draft.Y = Snapped(static_cast<int16_t>(16 + step));
  if (!EditButton(draft, "Add a Button")) return CloseDialog();
  MenuItem* item = Svc().NewItem ? Svc().NewItem() : nullptr;
  if (!item) {
    ReportError(kNotEnoughMemory);
    return CloseDialog();
  }
  WriteFields(*item, draft);
  Svc().AppendItem(Page(), item);
  FitExactly(*item);
  CloseDialog();
  SelectItem(item, 1);
}

bool EditSelectedButton() {
  MenuItem* item = NeedSelected();
  if (!item) return false;
  MenuItem draft = *item;
  bool confirmed = EditButton(draft, "Edit the Button");
  if (confirmed) {
    WriteFields(*item, draft);
    Svc().SetPlaced(*item, item->Placed);
  }
  CloseDialog();
  DrawItem(*item, true);
  return confirmed;
}

void ModifyEdit() {
  EditSelectedButton();
}

// The copy lies a little below and right of the original, on top of it.
void ModifyCopy() {
  MenuItem* item = NeedSelected();
  if (!item) return;
  if (!Svc().CopyItem || !Svc().CopyItem(*item)) return ReportError(kNotEnoughMemory);
  MenuItem* copy = LastOnPage(Page());
  copy->X = Snapped(static_cast<int16_t>(copy->X + 16));
  copy->Y = Snapped(static_cast<int16_t>(copy->Y + 16));
  Unselect();
  SelectItem(copy, 1);
}

void ModifyMove() {
  MenuItem* item = NeedSelected();
  if (!item) return;
  PathText answer;
  bool given = Prompt("Move the button to which page (1 to 40)?", answer);
  int16_t page = ParsePage(answer);
  if (given && !answer.empty() && page == 0) {
    Tell("There is no page " + answer.str() + ": the pages are 1 to 40.");
  }
  if (!given || page == 0 || page == Page()) return;
  Rect before = ItemScreenRect(*item);
  Editor.Selected = nullptr;
  Svc().MoveItemToPage(item, Page(), page);
  RedrawMenuArea(before, true);
}

// Back to the size its title needs.
void ModifySize() {
  MenuItem* item = NeedSelected();
  if (!item) return;
  Rect before = ItemScreenRect(*item);
  FitExactly(*item);
  RedrawMenuArea(before, true);
  DrawItem(*item, true);
}

void ModifyDelete() {
  MenuItem* item = NeedSelected();
  if (!item) return;
  bool yes = Confirm("Delete this button?");
  if (!yes) return;
  Rect before = ItemScreenRect(*item);
  Editor.Selected = nullptr;
  Svc().DeleteItem(Page(), item);
  RedrawMenuArea(before, true);
}

void ModifyTitle() {
  PathText title = Pages().Titles[Page() - 1];
  // A page nobody has named starts with an empty field, so what is typed
  // becomes the whole title rather than following "Untitled".
  bool unnamed = title.view() == kUntitled;
  bool given = Prompt("Title of this page:^" + (unnamed ? std::string() : title.str()), title);
  if (!given) return;
  if (title.size() > PageTitleText::kCapacity) {
    MessageBox("A page title holds at most " + std::to_string(PageTitleText::kCapacity) +
               " characters.");
    return CloseDialog();
  }
  if (unnamed && title.empty()) title = kUntitled;
  Pages().Titles[Page() - 1] = title;
  ShellData().MenuModified = true;
  RepaintScreen();
}

}  // namespace features
