/*
 * Backs the table checks of the header: check_rows opens each problem with row_name and tests each
 * text with formats, and stop_on_problems ends the program when the collected text is not empty.
 */
#include "scene/table_check.hpp"

#include <cstdio>
#include <cstdlib>

#include "engine/diagnostics.hpp"

namespace ck::content {

std::string row_name(std::string_view table, std::size_t i, const char* key) {
  return std::string(table) + " row " + std::to_string(i) + " (" + (key ? key : "") + "): ";
}

bool formats(std::string_view pattern, std::size_t numbers) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '}') return false;  // a close without its open
    if (pattern[i] != '{') continue;
    const std::size_t close = pattern.find('}', i + 1);
    if (close == std::string_view::npos || close == i + 1) return false;
    std::size_t index = 0;
    for (std::size_t k = i + 1; k < close; ++k) {
      const char c = pattern[k];
      // At most six digits pass, so index stays below 1000000 and cannot overflow.
      if (c < '0' || c > '9' || k - i > 6) return false;
      index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    // With one number, "{0}" passes and "{1}" fails, since 1 >= 1.
    if (index >= numbers) return false;
    // Moves past the close, which the stray-close test above would otherwise refuse.
    i = close;
  }
  return true;
}

void stop_on_problems(std::string_view what, const std::string& problems) {
  if (problems.empty()) return;
  const std::string message = "crystalkeep: " + std::string(what) + ":\n" + problems;
  engine::diagnostic_log().write(message);
  std::fputs(message.c_str(), stderr);
  std::fflush(stderr);
  std::abort();
}

}  // namespace ck::content
