/*
 * Keeps the pilot's goal as one value, replaced whole by SetTarget and Explore, and works out what
 * other objects are by looking them up in the live registry at each call. The team questions run
 * as a chain: ShipPlayer finds the model, ShipTeam takes its team, and IsEnemy and IsTeamMate
 * compare that with the pilot's own. An object that is no registered ship therefore has no team
 * and is neither enemy nor team mate.
 */
#include "ai/pilot/memory.h"

#include <stdexcept>

#include "ai/pilot/ai_player_view.h"
#include "battle/player.h"
#include "foundation/scene/registry.h"

namespace nimbrel {

std::string Memory::AIStateClass::ToString() const {
  const SceneObject* object = target.Get();
  // The qualifier is needed: inside this class the plain name finds the member function, which
  // takes no argument.
  return std::string(nimbrel::ToString(type)) + ", Target: " + (object ? object->Name() : "null") +
         ", Point: " + (point ? VectorText(*point) : "");
}

const char* ToString(Memory::AIStateType type) {
  switch (type) {
    case Memory::AIStateType::EXPLORING:
      return "EXPLORING";
    case Memory::AIStateType::ATTACK_ENEMY:
      return "ATTACK_ENEMY";
    case Memory::AIStateType::ATTACK_BEACON:
      return "ATTACK_BEACON";
  }
  // Reached only by a value outside the enumerators, since each of them returns inside the switch.
  return "EXPLORING";
}

const char* ToString(Memory::ObjectType type) {
  switch (type) {
    case Memory::ObjectType::FRIEND:
      return "FRIEND";
    case Memory::ObjectType::ENEMY:
      return "ENEMY";
    case Memory::ObjectType::BEACON:
      return "BEACON";
    case Memory::ObjectType::OTHER:
      return "OTHER";
  }
  return "OTHER";
}

Memory::Memory(std::shared_ptr<AIConfigClass> config, SceneObject& ship, int index)
    : Log(Logger::Get("Memory", LogLevel::DEBUG)),
      me(&ship),
      meAIView(ship.GetComponent<AIPlayerView>()),
      aiConfig(std::move(config)),
      index(index) {
  // Must come before MePlayer, which dereferences the view.
  if (!meAIView) throw std::invalid_argument("an AI pilot flies only a ship with an AI ship view");
  const auto player = MePlayer();
  if (!player) throw std::invalid_argument("an AI pilot needs its ship's model");
  // Read once; modules take their thresholds from this copy, not from the model.
  level = player->AILevel();
  Log.SetContext(player->Name());
}

AIPlayerView& Memory::MeAIView() const {
  return *meAIView;
}

std::shared_ptr<Player> Memory::MePlayer() const {
  return meAIView->player;
}

std::optional<Vector3> Memory::GetTargetPoint() const {
  if (State.type == AIStateType::EXPLORING) return State.point;
  // A target whose object is gone has no position; the target choice replaces it at its next turn.
  if (!State.target) return std::nullopt;
  // Read from the object at each call, so the point moves along with the target.
  return State.target->Position();
}

void Memory::SetTarget(SceneObject& target) {
  State = AIStateClass{IsBeacon(&target) ? AIStateType::ATTACK_BEACON : AIStateType::ATTACK_ENEMY,
                       Ref<SceneObject>(&target), std::nullopt};
}

void Memory::Explore(std::optional<Vector3> point) {
  State = AIStateClass{AIStateType::EXPLORING, nullptr, point};
}

std::shared_ptr<Player> Memory::ShipPlayer(const SceneObject* object) const {
  if (!object) return nullptr;
  // The registry's key is a reference to a non-const object, hence the cast; the object is only
  // looked up, not changed.
  const Ref<View>* view = Registry::Players().Find(Ref<SceneObject>(const_cast<SceneObject*>(object)));
  // Null in three cases: the object is not registered, its view is empty, or the view's model is
  // not a Player.
  return view && *view ? std::dynamic_pointer_cast<Player>((*view)->Model()) : nullptr;
}

std::optional<int32_t> Memory::ShipTeam(const SceneObject* object) const {
  const auto player = ShipPlayer(object);
  if (!player) return std::nullopt;
  return player->TeamId();
}

bool Memory::IsEnemy(const SceneObject* object) const {
  const auto team = ShipTeam(object);
  // An unknown team gives false before the comparison, so "not an enemy" does not mean "a team
  // mate".
  return team && *team != MePlayer()->TeamId();
}

bool Memory::IsTeamMate(const SceneObject* object) const {
  const auto team = ShipTeam(object);
  return team && *team == MePlayer()->TeamId();
}

bool Memory::IsBeacon(const SceneObject* object) const {
  return object && Registry::Beacons().Contains(Ref<SceneObject>(const_cast<SceneObject*>(object)));
}

// A registered ship with a model is either enemy or friend, so OTHER is left for null and for
// objects that are neither a beacon nor such a ship.
Memory::ObjectType Memory::GetType(const SceneObject* object) const {
  if (!object) return ObjectType::OTHER;
  if (IsBeacon(object)) return ObjectType::BEACON;
  if (IsEnemy(object)) return ObjectType::ENEMY;
  if (IsTeamMate(object)) return ObjectType::FRIEND;
  return ObjectType::OTHER;
}

}  // namespace nimbrel
