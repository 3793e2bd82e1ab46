#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/scene/component.h"
#include "platform/ui/events/event_handlers.h"

namespace nimbrel {

class Input;

/// The on-screen stick: a knob the player presses and drags within `movementRange` canvas units of
/// where it rests. It follows the finger, held to a circle of that radius, and publishes how far it
/// is pushed, -1 to 1 on each axis, as Input's virtual axes named `horizontalAxisName` and
/// `verticalAxisName`. Let go, or switched off, it springs back and the axes return to 0.
class OnScreenStick : public Component,
                      public PointerDownHandler,
                      public DragHandler,
                      public PointerUpHandler {
 public:
  enum class Axes { Both, OnlyHorizontal, OnlyVertical };

  float movementRange = 100;
  Axes axesToUse = Axes::Both;
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";

  /// Where the virtual axes go; the game's Input unless a test gives another.
  void SetInput(Input* input) { inputOverride = input; }

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Input& GetInput() const;
  void Follow(const PointerEventData& data);
  void Publish(glm::vec2 offset);

  Input* inputOverride = nullptr;
  glm::vec2 rest{0};
  int pointerId = -1;

  NIMBREL_COMPONENT(OnScreenStick, Component, movementRange, axesToUse, horizontalAxisName, verticalAxisName)
};

/// An on-screen button, such as the fire control: held while a pointer is pressed on it, published
/// as Input's virtual button `buttonName`. SetDownState and SetUpState do the same for data that
/// wires other events to it.
class OnScreenButton : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  std::string buttonName = "Fire1";

  void SetInput(Input* input) { inputOverride = input; }
  void SetDownState();
  void SetUpState();

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

  NIMBREL_METHODS(SetDownState, SetUpState)

 protected:
  void OnDisable() override;

 private:
  Input& GetInput() const;

  Input* inputOverride = nullptr;
  int pressedBy = 0;

  NIMBREL_COMPONENT(OnScreenButton, Component, buttonName)
};

}  // namespace nimbrel
