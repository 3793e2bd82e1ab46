#pragma once

#include <memory>

#include "platform/ui/graphics/graphic.h"
#include "platform/ui/graphics/sprite.h"

namespace nimbrel {

/// An image on a sprite, or a plain coloured rectangle without one. Simple stretches the sprite over
/// the rectangle. Sliced keeps the sprite's borders at their own size and stretches the middle, so a
/// panel's frame stays sharp at any size (borders wider than the rectangle shrink to fit). Filled
/// shows only part of it, `fillAmount` from 0 to 1: from one edge horizontally (origin 0 left, 1 right)
/// or vertically (0 bottom, 1 top), or swept round the centre like a clock hand, starting from the
/// bottom, right, top or left (origin 0 to 3), clockwise or not: health bars, charge bars and the
/// aiming ring.
class UiImage : public Graphic {
 public:
  enum class ImageType { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
  void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }
  ImageType GetImageType() const { return type; }
  void SetImageType(ImageType value) { type = value; }
  FillMethod GetFillMethod() const { return fillMethod; }
  void SetFillMethod(FillMethod value) { fillMethod = value; }
  int FillOrigin() const { return fillOrigin; }
  void SetFillOrigin(int value) { fillOrigin = value; }
  float FillAmount() const { return fillAmount; }
  /// Held within 0 to 1; a value that is not a number is refused.
  void SetFillAmount(float value);
  bool FillClockwise() const { return fillClockwise; }
  void SetFillClockwise(bool value) { fillClockwise = value; }
  bool FillCenter() const { return fillCenter; }
  void SetFillCenter(bool value) { fillCenter = value; }

  void Populate(QuadSink& sink) override;

 protected:
  void OnCreate() override { SetFillAmount(fillAmount); }

 private:
  void PopulateSliced(QuadSink& sink, const nimbrel::Rect& rect, Color tint);
  void PopulateFilled(QuadSink& sink, const nimbrel::Rect& rect, Color tint);
  void PopulateRadial(QuadSink& sink, const nimbrel::Rect& rect, Color tint);

  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool fillCenter = true;

  NIMBREL_COMPONENT(UiImage, Graphic, sprite, type, fillMethod, fillOrigin, fillAmount, fillClockwise,
                    fillCenter)
};

/// A texture shown whole or in part, without a sprite: an avatar downloaded at run time, a map
/// picture, the hit overlay. `uvRect` is the part shown, in 0 to 1 from the texture's lower left.
class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  nimbrel::Rect uvRect{0, 0, 1, 1};

  void Populate(QuadSink& sink) override;

  NIMBREL_COMPONENT(RawImage, Graphic, texture, uvRect)
};

}  // namespace nimbrel
