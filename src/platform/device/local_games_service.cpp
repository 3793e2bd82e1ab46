/*
 * Stands in for an online games service with files in one folder. The constructor makes the folder
 * and loads or creates the random player id, from which the avatar is drawn. Authenticate must
 * come before opening or committing a saved game can succeed. Reads and commits find the file
 * through PathOf and pass its bytes through the sealer under a name derived from the game's, and
 * callbacks run before the call returns.
 */
#include "platform/device/local_games_service.h"

#include <sodium.h>

#include "platform/core/engine_log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_directories.h"

namespace nimbrel {
namespace {

constexpr size_t kPlayerIdBytes = 16;
constexpr size_t kNameDigestBytes = 8;
constexpr int kRgba = 4;
constexpr uint8_t kOpaque = 255;
constexpr uint8_t kLighter = 96;

// Sealing and opening both take the name from here, so they agree; changing the text would make
// the two differ for files already written.
std::string SealingName(const std::string& savedGame) {
  return "saved game " + savedGame;
}

/// A picture of the player's own: a disc in the player's colour on a darker ground.
Image MakeAvatar(const std::vector<uint8_t>& playerId) {
  Image image(LocalGamesService::kAvatarSize, LocalGamesService::kAvatarSize, kRgba);
  // Needs at least three bytes; the constructor passes 16.
  const uint8_t red = playerId[0], green = playerId[1], blue = playerId[2];
  const int centre = LocalGamesService::kAvatarSize / 2;
  for (int y = 0; y < image.height; ++y) {
    uint8_t* pixel = image.Row(y);
    for (int x = 0; x < image.width; ++x, pixel += kRgba) {
      const int dx = x - centre, dy = y - centre;
      // Compares squared distances to avoid a root: with a centre of 48 the limit is 1152, a
      // radius of about 34 pixels.
      const bool inside = dx * dx + dy * dy < centre * centre / 2;
      const auto lift = [&](uint8_t channel) {
        // The sum is an int, so a channel of 200 gives 296 and is capped at 255 instead of
        // wrapping. Outside the disc it becomes 100.
        return inside ? static_cast<uint8_t>(std::min(255, channel + kLighter))
                      : static_cast<uint8_t>(channel / 2);
      };
      pixel[0] = lift(red);
      pixel[1] = lift(green);
      pixel[2] = lift(blue);
      pixel[3] = kOpaque;
    }
  }
  return image;
}

}  // namespace

LocalGamesService::LocalGamesService(std::filesystem::path folder, Sealer sealer)
    : folder(std::move(folder)), sealer(sealer) {
  DataDirectories{this->folder, this->folder, this->folder}.Create();
  const auto idFile = this->folder / "player.id";
  auto id = ReadWholeFile(idFile);
  // An id of the wrong length is replaced like a missing one. Otherwise the stored id is kept, so
  // the picture stays the same between runs.
  if (!id || id->size() != kPlayerIdBytes) {
    id = std::vector<uint8_t>(kPlayerIdBytes);
    randombytes_buf(id->data(), id->size());
    WriteFileAtomically(idFile, *id, kPrivateFile);
  }
  avatar = MakeAvatar(*id);
}

void LocalGamesService::Authenticate(std::function<void(bool success)> done) {
  authenticated = true;
  if (done) done(true);
}

std::filesystem::path LocalGamesService::PathOf(const std::string& name) const {
  uint8_t digest[kNameDigestBytes];
  // Hashing lets a name hold any characters, slashes included, and still give a plain file name:
  // "saved-", 16 hex digits and ".sealed". No key is used, so a name leads to the same file on
  // every run.
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const uint8_t*>(name.data()), name.size(),
                     nullptr, 0);
  std::string file = "saved-";
  for (uint8_t byte : digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    file += kDigits[byte >> 4];
    file += kDigits[byte & 0xF];
  }
  return folder / (file + ".sealed");
}

void LocalGamesService::OpenSavedGame(const std::string& name,
                                      std::function<void(bool success, SavedGame game)> done) {
  // Nothing is read or created here; a saved game that does not exist yet opens too.
  if (done) done(authenticated, SavedGame{name});
}

void LocalGamesService::ReadSavedGame(const SavedGame& game,
                                      std::function<void(bool success, std::vector<uint8_t> bytes)> done) {
  std::optional<std::vector<uint8_t>> sealed;
  try {
    sealed = ReadWholeFile(PathOf(game.name));
  } catch (const std::filesystem::filesystem_error& problem) {
    EngineLog::Warning(std::string("A saved game cannot be read: ") + problem.what());
    if (done) done(false, {});
    return;
  }
  if (!sealed) {
    // A game never committed is a success with no bytes, unlike a file that cannot be read or
    // unsealed.
    if (done) done(true, {});
    return;
  }
  auto plain = sealer.Open(*sealed, SealingName(game.name));
  // Moving the bytes out leaves the optional engaged, so the success flag is right whichever
  // argument is evaluated first.
  if (done) done(plain.has_value(), plain ? std::move(*plain) : std::vector<uint8_t>());
}

void LocalGamesService::CommitSavedGame(const SavedGame& game, std::vector<uint8_t> bytes,
                                        std::function<void(bool success)> done) {
  // Without a sign-in nothing is written and the answer is false.
  bool written = authenticated;
  if (written) {
    try {
      WriteFileAtomically(PathOf(game.name), sealer.Seal(bytes, SealingName(game.name)), kPrivateFile);
    } catch (const std::filesystem::filesystem_error& problem) {
      EngineLog::Warning(std::string("A saved game cannot be written: ") + problem.what());
      written = false;
    }
  }
  if (done) done(written);
}

void LocalGamesService::DeleteSavedGame(const SavedGame& game) {
  std::error_code ignored;
  std::filesystem::remove(PathOf(game.name), ignored);
}

}  // namespace nimbrel
