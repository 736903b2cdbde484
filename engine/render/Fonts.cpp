/*
 * Finds the files of the text and emoji fonts by trying sources in order: a path set by code, an
 * environment variable, fontconfig, then fixed paths. The first acceptable existing file wins, so
 * an override that does not exist falls through to the next source instead of failing. The lookup
 * is repeated on each call, so a changed override takes effect at the next one.
 */
#include "engine/render/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {
std::string g_textOverride, g_emojiOverride;

std::string Query(const char* pattern) {
  std::string out;
  if (!FcInit()) return out;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!pat) return out;
  // Both substitutions must come before FcFontMatch, which expects a pattern completed by the
  // configuration and the defaults.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  if (match) {
    FcChar8* file = nullptr;
    // The string belongs to the match, so it is copied out before the match is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      out = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return out;
}

bool Usable(const std::string& p) { return !p.empty() && std::filesystem::exists(p); }

std::string Find(const std::string& override, const char* env, const char* pattern, const char* mustContain,
                 std::initializer_list<const char*> debianPaths) {
  if (Usable(override)) return override;
  if (const char* e = std::getenv(env); e && Usable(e)) return e;
  // fontconfig answers its best match even when the family is missing; accept only the family asked for.
  std::string q = Query(pattern);
  if (Usable(q) && q.find(mustContain) != std::string::npos) return q;
  for (const char* p : debianPaths)
    if (Usable(p)) return p;
  return {};
}
}  // namespace

std::string TextFontPath() {
  return Find(g_textOverride, "FERNGATE_FONT", "WenQuanYi Micro Hei", "wqy",
              {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"});
}

std::string EmojiFontPath() {
  return Find(g_emojiOverride, "FERNGATE_EMOJI_FONT", "Noto Color Emoji", "Emoji",
              {"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"});
}

void SetTextFontPath(const std::string& path) { g_textOverride = path; }
void SetEmojiFontPath(const std::string& path) { g_emojiOverride = path; }

}  // namespace engine
