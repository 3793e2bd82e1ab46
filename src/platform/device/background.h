#pragma once

#include <functional>

namespace nimbrel {

/// Sends the game to the background, as the player leaving for the home screen would.
class BackgroundService {
 public:
  virtual ~BackgroundService() = default;
  /// False when the platform cannot do it.
  virtual bool MoveToBackground() = 0;
};

/// On a desktop the window does it by minimising itself, through the hook it fills once it is open.
class WindowBackground : public BackgroundService {
 public:
  void SetHook(std::function<void()> minimise) { hook = std::move(minimise); }
  bool MoveToBackground() override;

 private:
  std::function<void()> hook;
};

}  // namespace nimbrel
