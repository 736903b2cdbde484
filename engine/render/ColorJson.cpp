#include "engine/render/ColorJson.h"

#include "engine/data/Json.h"

namespace engine {

void JsonWrite(nlohmann::ordered_json& out, const Color& c) {
  out = nlohmann::ordered_json::object();
  // Channels follow the data layer's float rule (shortest text that reads back as the same float).
  out["r"] = ToJson(c.r);
  out["g"] = ToJson(c.g);
  out["b"] = ToJson(c.b);
  out["a"] = ToJson(c.a);
}

bool JsonRead(const nlohmann::ordered_json& in, Color& c) {
  if (in.is_string()) return Color::FromHex(in.get<std::string>().c_str(), &c);
  if (!in.is_object()) return false;
  Color out = c;
  float* ch[4] = {&out.r, &out.g, &out.b, &out.a};
  const char* keys[4] = {"r", "g", "b", "a"};
  for (int i = 0; i < 4; ++i) {
    auto it = in.find(keys[i]);
    if (it == in.end()) continue;
    if (!it->is_number()) return false;
    *ch[i] = JsonToFloat(*it);
  }
  c = out;
  return true;
}

}  // namespace engine
