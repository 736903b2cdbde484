#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/data/Json.h"

class GameRoot;
class SystemSL;

// Names of the assets content may refer to. A category without a list (its catalogue is not in
// the content yet) is not checked name by name: its references are counted in one warning.
struct KnownAssets {
  std::optional<std::set<std::string>> templates;  // content/templates/<name>.json
  std::optional<std::set<std::string>> sprites;    // the keys of content/sprites.json
  std::optional<std::set<std::string>> skeletons;  // content/skeletons/<name>.json
  std::optional<std::set<std::string>> sounds;     // content/sounds/<name>.<ext>

  // The catalogues present in the current content folder.
  static KnownAssets FromContent();
};

struct ValidationReport {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  bool ok() const { return errors.empty(); }
};

// Checks loaded content: ids equal keys, the id ranges of the four unit libraries, every id a
// record or the save system's starting pools refer to, the root's tables cover every value of
// their enumeration, the chapter settings, the room configurations under 房间配置/, and every template,
// sprite, skeleton and sound named.
ValidationReport ValidateContent(const GameRoot& root, const SystemSL* saveSystem, const KnownAssets& known);

// The component fields of one template tree that the game would refuse or mend: the offers' weight
// tables, a drag arrow without a body piece, the room choosers. Each line starts with where and the
// object's path.
ValidationReport TemplateFieldProblems(const engine::ordered_json& tree, const std::string& where);

// What makes the content unusable, so that the game must not start: the content folder missing or
// empty, the root or save-system file or a library that cannot be read, no battlefield. Empty when
// the game can start. One line each, naming the file.
std::vector<std::string> FatalContentProblems();
