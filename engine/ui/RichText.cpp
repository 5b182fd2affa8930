/*
 * Turns tagged text into styled runs in one scan from left to right. Text between tags is appended
 * in the current style; an accepted opening tag pushes its name and the style before it on a
 * stack, and the matching closing tag brings that style back. Whatever is not accepted as a tag is
 * appended as it stands, so parsing has no failure result. A tag left open applies to the end of
 * the text.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace engine {

namespace {

// The whole string must be used up, so "12abc" fails. std::from_chars takes no leading plus sign,
// which is why it is stripped first: "+12px" gives 12.
std::optional<float> ParseNumber(std::string_view s) {
  if (s.size() > 2 && s.substr(s.size() - 2) == "px") s.remove_suffix(2);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float value = 0.0f;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || error != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Names match in lower case only; hex digits may be either case. One matching pair of quotes
// around the value is dropped.
std::optional<Color> ParseColor(std::string_view s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {{"black", {0, 0, 0, 1}},  {"white", {1, 1, 1, 1}},    {"red", {1, 0, 0, 1}},
                                     {"green", {0, 1, 0, 1}},  {"blue", {0, 0, 1, 1}},     {"yellow", {1, 0.92f, 0.016f, 1}},
                                     {"orange", {1, 0.5f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
  for (const Named& n : kNames) {
    if (s == n.name) return n.color;
  }
  if (s.empty() || s.front() != '#') return std::nullopt;
  s.remove_prefix(1);
  if (s.size() != 6 && s.size() != 8) return std::nullopt;
  // Alpha starts at 1 and keeps that value when only six digits are given.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < s.size() / 2; ++i) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(s.data() + 2 * i, s.data() + 2 * i + 2, value, 16);
    // The end check catches a pair that is only half hex, such as "4G", where from_chars succeeds
    // after one digit. "#FF800040" yields about 1, 0.502, 0 and 0.251.
    if (error != std::errc{} || end != s.data() + 2 * i + 2) return std::nullopt;
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

struct OpenTag {
  std::string name;
  TextStyle before;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
  std::vector<TextRun> runs;
  std::vector<OpenTag> open;
  TextStyle style = base;
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    // Joining equal neighbours keeps literal brackets from splitting a run: "a < b" is appended in
    // pieces but ends as one run.
    if (!runs.empty() && runs.back().style == style) {
      runs.back().text += piece;
    } else {
      runs.push_back({std::string(piece), style});
    }
  };

  size_t i = 0;
  while (i < text.size()) {
    const size_t lt = text.find('<', i);
    if (lt == std::string_view::npos) {
      append(text.substr(i));
      break;
    }
    append(text.substr(i, lt - i));
    const size_t gt = text.find('>', lt + 1);
    const size_t nextLt = text.find('<', lt + 1);
    // Another '<' before the next '>' means this one opens no tag. Only that character is emitted
    // and the scan resumes right after it, so in "1 < 2 <b>x</b>" the bold tag is still found.
    if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
      append(text.substr(lt, 1));
      i = lt + 1;
      continue;
    }
    const std::string_view tag = text.substr(lt + 1, gt - lt - 1);
    bool recognised = false;
    if (!tag.empty() && tag.front() == '/') {
      const std::string_view name = tag.substr(1);
      // Searches from the innermost tag outwards; testing before the decrement lets the unsigned
      // index stop at 0 without wrapping.
      for (size_t k = open.size(); k-- > 0;) {
        if (open[k].name == name) {
          // In "<b>x<u>y</b>z" this makes z plain, and a later </u> finds nothing open and stays
          // literal.
          style = open[k].before;
          // Tags opened inside the closed one end with it.
          open.resize(k);
          recognised = true;
          break;
        }
      }
    } else {
      const size_t eq = tag.find('=');
      const std::string_view name = tag.substr(0, eq);
      const std::string_view value = eq == std::string_view::npos ? std::string_view{} : tag.substr(eq + 1);
      // Changes go to a copy, so a tag with a bad value leaves the current style untouched.
      TextStyle next = style;
      if (name == "b" && eq == std::string_view::npos) {
        next.bold = true;
        recognised = true;
      } else if (name == "u" && eq == std::string_view::npos) {
        next.underline = true;
        recognised = true;
      } else if (name == "size" && eq != std::string_view::npos) {
        // Zero and negative sizes are refused here, while voffset accepts them.
        if (auto n = ParseNumber(value); n && *n > 0.0f) {
          next.size = *n;
          recognised = true;
        }
      } else if (name == "voffset" && eq != std::string_view::npos) {
        if (auto n = ParseNumber(value)) {
          next.voffset = *n;
          recognised = true;
        }
      } else if (name == "color" && eq != std::string_view::npos) {
        if (auto c = ParseColor(value)) {
          next.hasColor = true;
          next.color = *c;
          recognised = true;
        }
      }
      if (recognised) {
        // The old style must be saved before it is replaced, or the closing tag would restore the
        // wrong one.
        open.push_back({std::string(name), style});
        style = next;
      }
    }
    if (!recognised) append(text.substr(lt, gt - lt + 1));
    i = gt + 1;
  }
  return runs;
}

}  // namespace engine
