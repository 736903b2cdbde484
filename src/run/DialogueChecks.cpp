/*
 * Gathers problem lines about dialogue content into one list and changes nothing in that content.
 * Each dialogue file is examined twice: first as raw JSON, where unknown type names are still
 * visible, then as the typed object the game would play, where values such as counts, weights and
 * sprites are checked. A second pass walks the scene templates and checks that the dialogues they
 * name exist. The helpers append to a shared output vector, and the caller uses its growth to tell
 * whether a file's read failure has already been explained.
 */
#include "run/DialogueChecks.h"

#include <string_view>

#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "run/DialogueLibConfig.h"

namespace {

using engine::ordered_json;

// Gives null for a non-object as well as for a missing key, so lookups can be chained on malformed
// content. The pointer refers into the given JSON and lives only as long as it does.
const ordered_json* Member(const ordered_json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it != object.end() ? &*it : nullptr;
}

// A missing or non-string type becomes an empty string, which no factory accepts, so it is
// reported as unknown type "".
std::string TypeOf(const ordered_json& entry) {
  const ordered_json* type = Member(entry, "type");
  return type && type->is_string() ? type->get<std::string>() : std::string();
}

// The type names as the file gives them: the typed read turns an unknown one into nothing.
void CheckTypeNames(const ordered_json& file, const std::string& where, std::vector<std::string>& out) {
  const ordered_json* list = Member(file, "DialogueListData");
  if (!list || !list->is_array()) return;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const ordered_json& entry = (*list)[i];
    const std::string at = where + " DialogueListData[" + std::to_string(i) + "]";
    const std::string type = TypeOf(entry);
    // The object made here is dropped at once; only whether the factory knows the name matters.
    // Asking the factory keeps this check in step with the types the typed read can build.
    if (!MakeDialogueInstruct(type)) {
      out.push_back(at + ": unknown instruction type \"" + type + "\"");
      continue;
    }
    const ordered_json* fields = Member(entry, "fields");
    const ordered_json* options = fields ? Member(*fields, "DialogueOptionBtnDatas") : nullptr;
    if (!options || !options->is_array()) continue;
    for (std::size_t j = 0; j < options->size(); ++j) {
      const ordered_json* actions = Member((*options)[j], "executeList");
      if (!actions || !actions->is_array()) continue;
      for (std::size_t k = 0; k < actions->size(); ++k)
        if (const std::string action = TypeOf((*actions)[k]); !MakeDialogueOption(action))
          out.push_back(at + ".DialogueOptionBtnDatas[" + std::to_string(j) + "].executeList[" + std::to_string(k) +
                        "]: unknown option action type \"" + action + "\"");
    }
  }
}

void CheckDraw(const RandomRankDraw& draw, const std::string& at, std::vector<std::string>& out) {
  // Without UseProbability the weights are not examined. With it, each rank lacking one gets its
  // own line, so a table holding only NORMAL and RARE yields two.
  if (!draw.UseProbability) return;
  for (RANK rank : {RANK::NORMAL, RANK::RARE, RANK::EPIC, RANK::LEGEND})
    if (!draw._data.Get(rank))
      out.push_back(at + ": UseProbability is set but _data has no weight for rank " +
                    std::to_string(static_cast<int>(rank)));
}

void CheckAction(const DialogueOpptionInstructBase& action, const std::string& at, std::vector<std::string>& out) {
  if (const auto* life = dynamic_cast<const GetLife*>(&action); life && life->Num < 1)
    out.push_back(at + ": GetLife Num " + std::to_string(life->Num) + " is below 1");
  if (const auto* draw = dynamic_cast<const RandomRankDraw*>(&action)) CheckDraw(*draw, at, out);
}

void CheckDialogue(const DialogueLibConfig& dialogue, const std::string& where,
                   const std::optional<std::set<std::string>>& sprites, std::vector<std::string>& out) {
  for (std::size_t i = 0; i < dialogue.DialogueListData.size(); ++i) {
    // Null for an entry of unknown type. Both casts below then give null, so the entry is passed
    // over while the later indices still match the file.
    const DialogueInstructBase* instruction = dialogue.DialogueListData[i].get();
    const std::string at = where + " DialogueListData[" + std::to_string(i) + "]";
    // A portrait is checked only when the line changes the image and a catalogue was given. An
    // empty name is allowed, as it hides the picture.
    if (const auto* line = dynamic_cast<const ChangeText*>(instruction);
        line && line->ChangeImage && sprites && !line->Imgae.empty() && !sprites->contains(line->Imgae))
      out.push_back(at + ": sprite \"" + line->Imgae + "\" is not in sprites.json");
    const auto* choice = dynamic_cast<const EventOptions*>(instruction);
    if (!choice) continue;
    if (choice->DialogueOptionBtnDatas.empty()) out.push_back(at + ": EventOptions has no options");
    for (std::size_t j = 0; j < choice->DialogueOptionBtnDatas.size(); ++j) {
      // Actions of unknown type are null here and were reported from the raw JSON, so they are
      // skipped before being dereferenced.
      const auto& actions = choice->DialogueOptionBtnDatas[j].executeList;
      for (std::size_t k = 0; k < actions.size(); ++k)
        if (actions[k])
          CheckAction(*actions[k], at + ".DialogueOptionBtnDatas[" + std::to_string(j) + "].executeList[" +
                                       std::to_string(k) + "]",
                      out);
    }
  }
}

// The dialogue names of a scene template: its areas' three and its tower's level lists.
void NamesInNode(const ordered_json& node, std::vector<std::string>& names) {
  if (const ordered_json* comps = Member(node, "components"); comps && comps->is_array())
    for (const ordered_json& comp : *comps) {
      const std::string type = TypeOf(comp);
      const ordered_json* fields = Member(comp, "fields");
      if (!fields) continue;
      // An empty string means no dialogue is set, so it is not collected as a name to look up.
      auto text = [&](const ordered_json* value) {
        if (value && value->is_string() && !value->get<std::string>().empty()) names.push_back(value->get<std::string>());
      };
      if (type == "AreaContrl")
        for (const char* key : {"StartDialogue", "BossBattleDialogue", "BossEndDialogue"}) text(Member(*fields, key));
      if (type != "TowerContrl") continue;
      if (const ordered_json* first = Member(*fields, "FirstEnterDialogues"); first && first->is_array())
        for (const ordered_json& name : *first) text(&name);
      // This field is a list of lists, one inner list per level, unlike the flat list above.
      if (const ordered_json* later = Member(*fields, "NormalizationEnterDialogues"); later && later->is_array())
        for (const ordered_json& level : *later)
          if (level.is_array())
            for (const ordered_json& name : level) text(&name);
    }
  // Components can sit at any depth of the tree, so every child is searched the same way.
  if (const ordered_json* children = Member(node, "children"); children && children->is_array())
    for (const ordered_json& child : *children) NamesInNode(child, names);
}

}  // namespace

std::vector<std::string> DialogueProblems(const std::optional<std::set<std::string>>& sprites) {
  std::vector<std::string> out;
  for (const std::string& file : engine::Assets::List(kDialogueFolder, ".json")) {
    const ordered_json* json = engine::Assets::ReadJson(file);
    if (!json || !json->is_object()) {
      out.push_back(file + ": cannot be read as a dialogue");
      continue;
    }
    // If the type check adds a line, say growing the list from 3 to 4, the general read failure
    // below stays silent for this file.
    const std::size_t before = out.size();
    CheckTypeNames(*json, file, out);
    DialogueLibConfig dialogue;
    // An unknown type also fails the read; it is reported once, above.
    if (!engine::FromJson(*json, dialogue) && out.size() == before)
      out.push_back(file + ": has fields that do not read (see the log)");
    // Runs even after a failed read, on whatever was read, so one pass can show several problems
    // of a file.
    CheckDialogue(dialogue, file, sprites, out);
  }
  for (const std::string& file : engine::Assets::List("templates/scenes", ".json")) {
    const ordered_json* tree = engine::Assets::ReadJson(file);
    if (!tree) continue;
    // Duplicates are kept: a missing dialogue named twice in a scene gives two lines.
    std::vector<std::string> names;
    NamesInNode(*tree, names);
    for (const std::string& name : names)
      if (!engine::Assets::Exists(std::string(kDialogueFolder) + name + ".json"))
        out.push_back(file + ": dialogue \"" + name + "\" is not under " + std::string(kDialogueFolder));
  }
  return out;
}
