// Fonts for the game's Chinese texts: found through fontconfig, checked for coverage, opened at
// the sizes the labels ask for, with a second font for the glyphs the first one lacks.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene.hpp"

namespace ck::frontend {

struct FontFace {
  std::string file;
  int index = 0;  // the face inside a collection (.ttc)
  std::string family;
};

struct FontChoice {
  FontFace main;
  std::vector<FontFace> fallbacks;
  std::string error;  // set when no usable font was found; names the package to install
  bool ok() const { return error.empty(); }
};

// The package the game asks for when no font can show its texts.
inline constexpr const char* kFontPackage = "fonts-wqy-microhei";

// The code points of UTF-8 text (invalid bytes are skipped).
std::vector<char32_t> code_points(std::string_view utf8);

// The title, digits, punctuation and Latin letters, then the texts the scene's presentation
// lists and every label under its canvas and world text of the scene (hidden panels included).
std::vector<std::string> game_texts(engine::Scene* scene);

// Asks fontconfig (as configured now: FONTCONFIG_FILE is honoured) for a font covering every
// character of `texts`, preferring simplified Chinese faces; a second font covers what the main
// one lacks. `override_file` (--font) is used instead when given.
FontChoice choose_fonts(const std::vector<std::string>& texts,
                        const std::string& override_file = {});

// The fonts opened at the sizes asked; needs TTF_Init. Characters the main font lacks are drawn
// with the first fallback that has them.
class FontSet {
 public:
  explicit FontSet(FontChoice choice) : choice_(std::move(choice)) {}
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  const FontChoice& choice() const { return choice_; }
  // Font `which` (0: main, then the fallbacks) at `pixels`; null when it cannot be opened.
  TTF_Font* get(int which, int pixels);
  int count() const { return 1 + static_cast<int>(choice_.fallbacks.size()); }
  // The font that has the character: the main one unless a fallback has it and it does not.
  int font_for(char32_t c, int pixels);

 private:
  FontChoice choice_;
  std::map<std::pair<int, int>, TTF_Font*> open_;
  std::map<std::pair<int, char32_t>, int> glyph_font_;
};

}  // namespace ck::frontend
