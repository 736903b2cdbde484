#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

class GameRoot;

// Every chapter button (WorldIcon) of the templates names a chapter of `AreaSceanName` whose scene
// template exists (`templates`: the known template names; none leaves that part unchecked). One
// line per button that does not.
std::vector<std::string> ChapterSelectProblems(const GameRoot& root, const std::optional<std::set<std::string>>& templates);
