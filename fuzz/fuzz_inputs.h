#pragma once
// The ways data from outside enters the client, each as one call over a block of bytes: what the server
// streams, a recorded session or arena graph, the bundle manifest, and a downloaded bundle. The fuzzers
// and the corpus replay both call these. A call refuses bad data the way the game does (an exception
// that the caller logs, or nothing decoded); anything else, a crash, a hang or memory without bound, is
// a fault in the client.

#include <cstdint>
#include <span>

namespace nimbrel::FuzzInputs {

/// The server's TCP stream: cut into frames in the transport's receive buffer, arriving in pieces
/// whose sizes the first byte chooses, each frame decoded (gzip included), written out again and read
/// back, as the client logs and replays records.
void RecordStream(std::span<const uint8_t> bytes);

/// A binary object-graph stream, read as a recorded session (whose records are then decoded) and as
/// an arena's navigation graph.
void ObjectGraph(std::span<const uint8_t> bytes);

/// A bundle manifest as the content server sends it, laid over the one before it and looked up by the
/// names it lists.
void Manifest(std::span<const uint8_t> bytes);

/// A downloaded bundle: opened as an archive, every template and material in it read, and every
/// template built into a scene with the game's own component classes, then destroyed.
void BundleWithTemplates(std::span<const uint8_t> bytes);

}  // namespace nimbrel::FuzzInputs
