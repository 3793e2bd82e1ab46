#pragma once

namespace nimbrel::server {

class HandlerTable;

/// The battle's spoken lines. Each moment that concerns the pilot becomes a `ResVoiceOverQueue` that
/// names one of its kind's clips, drawn at random: the start, the first kill, the pilot's kills and
/// streaks, beacons taken by either side, the pilot under fire and the pilot's rank at the end. Beacon
/// and attack lines are low-priority chatter, spoken at most once in the configured time and then only
/// with the configured probability.
void AddVoiceOver(HandlerTable& table);

}  // namespace nimbrel::server
