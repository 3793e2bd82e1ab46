#pragma once

#include <string>

#include "platform/scene/scene_object.h"

namespace nimbrel {

/// The interface templates built into the game ("Dialogs/Message", "Perf/Perf"), whose pictures are
/// built-in resources too ("Shared/Icons/Close.png").
namespace BuiltInTemplates {

/// A copy of the template in the current scene, or null when the game has no such template. Throws
/// TemplateError when the template does not fit the components.
SceneObject* Instantiate(const std::string& path);

}  // namespace BuiltInTemplates
}  // namespace nimbrel
