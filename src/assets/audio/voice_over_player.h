#pragma once

#include <deque>
#include <memory>

#include "foundation/log/logger.h"
#include "foundation/records/server_records.h"
#include "platform/components/audio_source_component.h"
#include "platform/scene/component.h"

namespace nimbrel {

/// The battle's spoken announcements, on the persistent main camera. Two queues: high-priority lines
/// play on their own source and duck the low-priority one. A line whose announcement or kind is
/// already waiting is dropped (unless the configuration allows it), and low-priority lines may get a
/// random pitch. Each source plays its queue in order: it asks for one clip and takes the next line
/// only once that clip has arrived and finished, so a line queued while a clip loads waits its turn.
/// A load that never arrives (stopped by a restart, or its download given up) frees its queue all the
/// same, when the loader lets go of it.
class VoiceOverPlayer : public Component {
  NIMBREL_COMPONENT(VoiceOverPlayer, Component)

  void QueueClip(const ResVoiceOverQueue& clipData);
  bool CheckForDuplicatedHighPriority(const ResVoiceOverQueue& clipData);
  bool CheckForDuplicatedLowPriority(const ResVoiceOverQueue& clipData);

  Ref<AudioSourceComponent> VoiceOverAudioSourceLowPriority;
  std::deque<ResVoiceOverQueue> ClipsDataLowPriority;
  Ref<AudioSourceComponent> VoiceOverAudioSourceHighPriority;
  std::deque<ResVoiceOverQueue> ClipsDataHighPriority;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  enum class Queue { Low, High };
  bool IsDuplicated(const std::deque<ResVoiceOverQueue>& queue, const ResVoiceOverQueue& clipData, bool warn);
  void PlayNext(Queue which);
  void Play(Queue which, const ResVoiceOverQueue& clipData, std::shared_ptr<AudioClip> clip);

  Logger Log = Logger::Get("VoiceOverPlayer");
  /// Held by the completion of each source's load while it waits for its clip: the source waits for
  /// as long as the loader keeps that completion, to deliver it or not.
  struct Waiting {};
  std::weak_ptr<Waiting> lowLoading;
  std::weak_ptr<Waiting> highLoading;
};

}  // namespace nimbrel
