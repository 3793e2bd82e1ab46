#pragma once

namespace nimbrel {

/// Fills the lesson's hooks that reach into the battle's heads-up display beyond its texts and help:
/// the battle clock, which the lesson does without. Call once the battle screens' hooks are set; it
/// adds to them.
void InstallTutorialScreens();

}  // namespace nimbrel
