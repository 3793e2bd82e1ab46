#include "client/host/client_hooks.h"

#include <mutex>

#include "client/host/client_services.h"

namespace nimbrel {
namespace {

// Both are set once at start-up and read from then on; a swap under the lock hands every reader one
// whole set.
template <class T>
struct Slot {
  std::mutex lock;
  std::shared_ptr<const T> current = std::make_shared<const T>();

  std::shared_ptr<const T> Get() {
    std::lock_guard guard(lock);
    return current;
  }
  void Put(T value) {
    auto next = std::make_shared<const T>(std::move(value));
    std::lock_guard guard(lock);
    current = std::move(next);
  }
};

Slot<ClientHooks>& Hooks() {
  static Slot<ClientHooks> slot;
  return slot;
}

Slot<ClientServices>& Services() {
  static Slot<ClientServices> slot;
  return slot;
}

}  // namespace

std::shared_ptr<const ClientHooks> ClientHooks::Current() {
  return Hooks().Get();
}

void ClientHooks::Set(ClientHooks hooks) {
  Hooks().Put(std::move(hooks));
}

std::shared_ptr<const ClientServices> ClientServices::Current() {
  return Services().Get();
}

void ClientServices::Set(ClientServices services) {
  Services().Put(std::move(services));
}

}  // namespace nimbrel
