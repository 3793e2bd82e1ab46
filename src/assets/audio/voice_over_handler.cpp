/*
 * Takes the voice-over record out of a server response and queues it on the player component of
 * the main camera's object.
 */
#include "assets/audio/voice_over_handler.h"

#include "assets/audio/voice_over_player.h"
#include "foundation/records/server_records.h"
#include "platform/components/camera_component.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

void VoiceOverHandler::Handle(MessageResponse& res) {
  if (res.As<ResVoiceOverQueue>()) HandleResVoiceOverQueue(res);
}

void VoiceOverHandler::HandleResVoiceOverQueue(MessageResponse& res) {
  const auto* record = res.As<ResVoiceOverQueue>();
  if (!record) return;
  CameraComponent* camera = CameraComponent::Main();
  if (!camera) return;
  // A camera without that component drops the record too, and nothing is logged.
  if (auto* player = camera->Object().GetComponent<VoiceOverPlayer>()) player->QueueClip(*record);
}

}  // namespace nimbrel
