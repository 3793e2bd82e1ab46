/*
 * Keeps the reminder schedule in memory and mirrors it to a JSON file. The constructor loads the
 * file, the scheduling calls change the pending list, and Poll takes out what is due. These
 * changes end in Store, which turns the list into text and compares it with the text last known to
 * be on disk. While a group of changes is open Store does nothing, and the outermost EndChanges
 * calls it again.
 */
#include "platform/device/desktop_notifications.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/engine_log.h"
#include "platform/storage/atomic_file.h"

namespace nimbrel {
namespace {

using Json = nlohmann::json;

Json ToJson(const DesktopNotifications::Entry& entry) {
  const Notification& n = entry.notification;
  return {{"id", entry.id},       {"due", entry.due},
          {"every", entry.every}, {"title", n.title},
          {"message", n.message}, {"color", {n.color.r, n.color.g, n.color.b, n.color.a}},
          {"sound", n.sound},     {"vibrate", n.vibrate},
          {"lights", n.lights},   {"largeIcon", n.largeIcon},
          {"channel", n.channel}};
}

DesktopNotifications::Entry FromJson(const Json& json) {
  DesktopNotifications::Entry entry;
  entry.id = json.at("id").get<int>();
  entry.due = json.at("due").get<int64_t>();
  // A missing interval reads as 0, and a negative one becomes 0, because Poll divides by any
  // interval other than 0.
  entry.every =
      std::max<int64_t>(0, json.value("every", int64_t{0}));  // schedules kept before repeating ones
  Notification& n = entry.notification;
  n.title = json.at("title").get<std::string>();
  n.message = json.at("message").get<std::string>();
  const auto& color = json.at("color");
  n.color = Color(color.at(0).get<float>(), color.at(1).get<float>(), color.at(2).get<float>(),
                  color.at(3).get<float>());
  n.sound = json.at("sound").get<bool>();
  n.vibrate = json.at("vibrate").get<bool>();
  n.lights = json.at("lights").get<bool>();
  n.largeIcon = json.at("largeIcon").get<std::string>();
  n.channel = json.at("channel").get<std::string>();
  return entry;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path file, Clock clock)
    : file(std::move(file)), clock(std::move(clock)) {
  Load();
}

void DesktopNotifications::Load() {
  try {
    const auto bytes = ReadWholeFile(file);
    // Without a file the schedule starts empty and may be written later.
    if (!bytes) return;
    const Json document = Json::parse(bytes->begin(), bytes->end());
    for (const auto& entry : document.at("pending")) pending.push_back(FromJson(entry));
    // Made again from the entries, not copied from the file's bytes, because Store compares
    // against the text Document produces.
    stored = Document();
    return;
  } catch (const std::exception& problem) {
    EngineLog::Warning(std::string("The notification schedule cannot be read: ") + problem.what());
  }
  // Entries read before the failure are dropped too, so half a schedule is never taken for the
  // whole.
  pending.clear();
  if (const auto aside = SetFileAside(file)) {
    EngineLog::Warning("The notification schedule was set aside as " + aside->string());
  } else {
    // The unreadable file is still in place, so Store writes nothing from now on and the schedule
    // lives only in memory.
    mustNotOverwrite = true;
  }
}

std::string DesktopNotifications::Document() const {
  Json entries = Json::array();
  for (const auto& entry : pending) entries.push_back(ToJson(entry));
  const Json document = {{"pending", entries}};
  return document.dump(1, ' ', false, Json::error_handler_t::replace);
}

// Each write is made whole on the disk before it replaces the file, which takes a while on a slow one:
// the hangar's refreshes reschedule every reminder at once, mostly as it was.
void DesktopNotifications::Store() {
  if (mustNotOverwrite || openChanges > 0) return;
  std::string document = Document();
  if (document == stored) return;
  try {
    WriteFileAtomically(file, document, kPrivateFile);
    // Updated only after the write succeeds, so a failed write is tried again at the next Store.
    stored = std::move(document);
  } catch (const std::filesystem::filesystem_error& problem) {
    EngineLog::Warning(std::string("The notification schedule cannot be saved: ") + problem.what());
  }
}

void DesktopNotifications::BeginChanges() {
  ++openChanges;
}

void DesktopNotifications::EndChanges() {
  // An end without a beginning is ignored, which keeps the count from going below 0.
  if (openChanges == 0) return;
  if (--openChanges == 0) Store();
}

void DesktopNotifications::ClearShown() {
  shown.clear();
}

void DesktopNotifications::Cancel(int id) {
  const auto removed = std::erase_if(pending, [id](const Entry& entry) { return entry.id == id; });
  if (removed) Store();
}

int DesktopNotifications::Schedule(int id, std::chrono::seconds delay, const Notification& notification) {
  return ScheduleRepeating(id, delay, std::chrono::seconds(0), notification);
}

int DesktopNotifications::ScheduleRepeating(int id, std::chrono::seconds delay, std::chrono::seconds interval,
                                            const Notification& notification) {
  // Entries of the same id go first, so the new one replaces them rather than being shown beside
  // them.
  std::erase_if(pending, [id](const Entry& entry) { return entry.id == id; });
  pending.push_back({id, clock() + delay.count(), std::max<int64_t>(0, interval.count()), notification});
  Store();
  return id;
}

std::vector<DesktopNotifications::Entry> DesktopNotifications::Poll() {
  const int64_t now = clock();
  std::vector<Entry> due;
  std::erase_if(pending, [&](Entry& entry) {
    if (entry.due > now) return false;
    // Copied before the due time moves on, so the caller gets the time that has just come.
    due.push_back(entry);
    if (entry.every == 0) return true;
    // Skips all missed times in one step. With due 100, every 60 and now 250, 150 / 60 + 1 is 3
    // steps, giving 280. When due equals now it still moves one interval, so the result is later
    // than now.
    entry.due += ((now - entry.due) / entry.every + 1) * entry.every;
    return false;
  });
  if (due.empty()) return due;
  // Oldest first; reminders due at the same second keep their order in the schedule.
  std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.due < b.due; });
  shown.insert(shown.end(), due.begin(), due.end());
  Store();
  return due;
}

}  // namespace nimbrel
