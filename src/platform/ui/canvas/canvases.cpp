/*
 * Lays the scene out in a temporary frame, then lets each visible graphic add its quads to one
 * shared list, so list order is drawing order. The immediate-mode interface gets that list last.
 */
#include "platform/ui/canvas/canvases.h"

#include <exception>
#include <string>

#include "platform/core/engine_log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas/canvas_frame.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/graphics/quad_sink.h"
#include "platform/ui/gui/gui.h"

namespace nimbrel::Canvases {
namespace {

glm::ivec2& Screen() {
  static glm::ivec2 size{0};
  return size;
}

}  // namespace

glm::ivec2 ScreenSize() {
  return Screen();
}

void SetScreenSize(glm::ivec2 size) {
  Screen() = size;
}

std::vector<UiQuad> Collect(Scene& scene, glm::ivec2 screenSize) {
  CanvasFrame frame;
  frame.Build(scene, screenSize);
  std::vector<UiQuad> quads;
  for (const CanvasElement& element : frame.Elements()) {
    Graphic* graphic = element.graphic.Get();
    if (!element.visible || !graphic) continue;
    QuadSink sink(quads, graphic->Object().LocalToWorld(), element.alpha);
    // Quads from this index on belong to this graphic, which is how the blur mark reaches them and
    // no earlier ones.
    const size_t first = quads.size();
    try {
      graphic->Populate(sink);
      for (size_t i = first; i < quads.size(); ++i) quads[i].underBlur = element.underBlur;
    } catch (const std::exception& error) {
      // A graphic that throws is logged by type and name, and the loop goes on with the next.
      EngineLog::Write(LogSeverity::Exception,
                       std::string(graphic->Type().Name()) + " on " + graphic->Name() + ": " + error.what());
    }
  }
  Gui::TakeQuads(quads);
  return quads;
}

}  // namespace nimbrel::Canvases
