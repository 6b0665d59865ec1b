#include "frontend/fonts.hpp"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <functional>

#include "engine/presentation.hpp"
#include "engine/ui.hpp"
#include "frontend/app.hpp"

namespace ck::frontend {

std::vector<char32_t> code_points(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) {
      ++i;
      continue;
    }
    char32_t c = n == 1 ? b : (b & (0x7F >> n));
    for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

std::vector<std::string> game_texts(engine::Scene* scene) {
  // The title, and what numbers and names are made of whatever the scene.
  std::vector<std::string> texts = {"水晶守望",
                                    "截图已保存",
                                    "正在恢复上一局",
                                    "0123456789+-%./:：，。！？（）",
                                    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                    "abcdefghijklmnopqrstuvwxyz"};
  if (!scene) return texts;
  std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& o) {
    if (auto* t = o.get_component<engine::Text>()) texts.push_back(t->plain_text());
    if (auto* f = o.get_component<engine::InputField>()) texts.push_back(f->placeholder);
    for (const engine::ObjectRef& child : o.children())
      if (engine::GameObject* c = child.try_get()) walk(*c);
  };
  if (const engine::Presentation* shown = engine::presentation_of(*scene)) {
    texts.insert(texts.end(), shown->texts.begin(), shown->texts.end());
    if (engine::Canvas* canvas = shown->canvas.try_get()) walk(canvas->game_object());
  }
  scene->each<engine::WorldText>([&](engine::WorldText& w) { texts.push_back(w.text); });
  return texts;
}

namespace {

std::vector<char32_t> needed_chars(const std::vector<std::string>& texts) {
  std::vector<char32_t> chars;
  for (const std::string& t : texts)
    for (char32_t c : code_points(t))
      if (c > 0x20 && c != 0x3000) chars.push_back(c);
  std::sort(chars.begin(), chars.end());
  chars.erase(std::unique(chars.begin(), chars.end()), chars.end());
  return chars;
}

std::string no_font_message(std::size_t missing, const std::string& what) {
  return "crystalkeep: no font can show the game's Chinese texts (" + what + ", " +
         std::to_string(missing) +
         " characters missing); install a CJK font, e.g. 'sudo apt-get install " + kFontPackage +
         "' (or fonts-noto-cjk), or pass --font FILE";
}

#ifndef __EMSCRIPTEN__
std::string string_of(FcPattern* p, const char* object) {
  FcChar8* v = nullptr;
  if (FcPatternGetString(p, object, 0, &v) != FcResultMatch || !v) return {};
  return reinterpret_cast<const char*>(v);
}
#endif

}  // namespace

FontChoice choose_fonts(const std::vector<std::string>& texts, const std::string& override_file) {
  FontChoice out;
  const std::vector<char32_t> chars = needed_chars(texts);
  if (!override_file.empty()) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      out.error = std::string("crystalkeep: SDL_ttf: ") + TTF_GetError();
      return out;
    }
    TTF_Font* f = TTF_OpenFont(override_file.c_str(), 16);
    if (!f) {
      out.error = "crystalkeep: cannot open the font " + override_file + ": " + TTF_GetError();
      return out;
    }
    std::size_t missing = 0;
    for (char32_t c : chars) missing += TTF_GlyphIsProvided32(f, c) ? 0 : 1;
    TTF_CloseFont(f);
    if (missing * 20 > chars.size())  // a few odd symbols may come from a fallback
      out.error = no_font_message(missing, override_file + " lacks them");
    out.main = FontFace{override_file, 0, override_file};
    return out;
  }
#ifdef __EMSCRIPTEN__
  // The page has no font but the one packed into it.
  return choose_fonts(texts, CK_WEB_FONT);
}
#else

  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    out.error = no_font_message(chars.size(), "fontconfig could not be loaded");
    return out;
  }
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);

  struct Candidate {
    FontFace face;
    FcCharSet* charset;
    std::size_t missing;
    bool simplified;
    int order;
  };
  std::vector<Candidate> candidates;
  for (int i = 0; sorted && i < sorted->nfont; ++i) {
    FcPattern* p = sorted->fonts[i];
    FcCharSet* cs = nullptr;
    if (FcPatternGetCharSet(p, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) continue;
    std::string file = string_of(p, FC_FILE);
    if (file.empty()) continue;
    int index = 0;
    FcPatternGetInteger(p, FC_INDEX, 0, &index);
    std::string family = string_of(p, FC_FAMILY);
    std::size_t missing = 0;
    for (char32_t c : chars) missing += FcCharSetHasChar(cs, c) ? 0 : 1;
    FcLangSet* langs = nullptr;
    bool sc = family.find(" SC") != std::string::npos;
    if (FcPatternGetLangSet(p, FC_LANG, 0, &langs) == FcResultMatch && langs)
      sc = sc || FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangEqual;
    candidates.push_back({FontFace{file, index, family}, cs, missing, sc, i});
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) {
                     if (a.missing != b.missing) return a.missing < b.missing;
                     return a.simplified > b.simplified;
                   });
  // Only a font that has Chinese at all may be the main one: fontconfig answers a Latin font
  // when nothing better is installed.
  std::size_t han = 0;
  for (char32_t c : chars) han += (c >= 0x4E00 && c <= 0x9FFF) ? 1 : 0;
  if (candidates.empty() || candidates.front().missing * 20 > chars.size() ||
      (han > 0 && candidates.front().missing >= han)) {
    out.error = no_font_message(candidates.empty() ? chars.size() : candidates.front().missing,
                                "fontconfig found no CJK font");
  } else {
    out.main = candidates.front().face;
    // A fallback that has what the main font lacks, else one for Latin text.
    for (std::size_t k = 1; k < candidates.size() && out.fallbacks.size() < 2; ++k) {
      if (candidates[k].face.file == out.main.file && candidates[k].face.index == out.main.index)
        continue;
      bool helps = FcCharSetHasChar(candidates[k].charset, 'A');
      for (char32_t c : chars)
        if (!FcCharSetHasChar(candidates.front().charset, c) &&
            FcCharSetHasChar(candidates[k].charset, c))
          helps = true;
      if (helps) out.fallbacks.push_back(candidates[k].face);
    }
  }
  if (sorted) FcFontSetDestroy(sorted);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return out;
}
#endif

FontSet::~FontSet() {
  for (auto& [key, font] : open_)
    if (font) TTF_CloseFont(font);
}

TTF_Font* FontSet::get(int which, int pixels) {
  pixels = std::clamp(pixels, 4, 400);
  auto key = std::make_pair(which, pixels);
  auto it = open_.find(key);
  if (it != open_.end()) return it->second;
  const FontFace& face =
      which == 0 ? choice_.main : choice_.fallbacks[static_cast<std::size_t>(which - 1)];
  TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), pixels, face.index);
  open_[key] = f;
  return f;
}

int FontSet::font_for(char32_t c, int pixels) {
  auto key = std::make_pair(0, c);
  auto it = glyph_font_.find(key);
  if (it != glyph_font_.end()) return it->second;
  int chosen = 0;
  TTF_Font* main = get(0, pixels);
  if (!main || !TTF_GlyphIsProvided32(main, c)) {
    for (int k = 1; k < count(); ++k) {
      TTF_Font* f = get(k, pixels);
      if (f && TTF_GlyphIsProvided32(f, c)) {
        chosen = k;
        break;
      }
    }
  }
  glyph_font_[key] = chosen;
  return chosen;
}

}  // namespace ck::frontend
