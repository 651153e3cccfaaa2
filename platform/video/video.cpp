#include "platform/video/video.h"

#include <cstdlib>
#include <cstring>

#include "platform/speaker/speaker.h"
#include "platform/video/presenter.h"

namespace video {
namespace {

class NoPresenter : public Presenter {
 public:
  bool Headless() const override { return true; }
  void Pump(int) override {}
};

std::unique_ptr<Presenter> presenter;
void (*close_handler)() = nullptr;

void ShowNow() {
  Pump(0);
}

// TW_SCALE as a whole factor 1..8; 0 lets the window choose.
int ScaleSetting() {
  const char* value = std::getenv("TW_SCALE");
  if (value == nullptr) return 0;
  int scale = std::atoi(value);
  return scale >= 1 && scale <= 8 ? scale : 0;
}

}  // namespace

void Start() {
  const char* kind = std::getenv("TW_VIDEO");
  if (kind == nullptr || std::strcmp(kind, "headless") != 0) {
    presenter = OpenWindow(ScaleSetting());
  }
  if (presenter == nullptr) presenter = std::make_unique<NoPresenter>();
  speaker::SetDelayHook(ShowNow);
}

void Stop() {
  presenter.reset();
}

void SetCloseHandler(void (*handler)()) {
  close_handler = handler;
}

void Close() {
  if (close_handler == nullptr) std::exit(0);
  close_handler();
}

bool Headless() {
  return presenter == nullptr || presenter->Headless();
}

void Pump(int wait_ms) {
  if (presenter != nullptr) presenter->Pump(wait_ms);
}

}  // namespace video
