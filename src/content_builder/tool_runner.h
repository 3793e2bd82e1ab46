#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace nimbrel {

/// Runs one of the external tools the content build relies on (rsvg-convert, espeak-ng) with an
/// argument vector, never through a shell, so that no file name or text can turn into a command.
/// Standard input is empty; standard output and error go to `log`. Throws ContentError, with the end
/// of the log, when the tool cannot start or does not exit with status 0.
void RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& log);

}  // namespace nimbrel
