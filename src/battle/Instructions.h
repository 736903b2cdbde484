#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Json.h"

// One pool instruction of an area: adds units or relics to the game root's base pools.
// Stored in content as {"type": "<class name>", "fields": {...}}.
class InstructBase {
 public:
  virtual ~InstructBase() = default;
  void Init() { execute(); }
  virtual void execute() {}
  virtual const char* TypeName() const { return "InstructBase"; }
  virtual engine::ordered_json WriteFields() const { return engine::ordered_json::object(); }
  virtual void ReadFields(const engine::ordered_json&) {}
};

// Every configuration of a unit library (a content asset) whose IsEnemy matches.
class AddFigureConfigItemToPool : public InstructBase {
 public:
  std::string FigureLibConfig;
  bool IsEnemy = false;

  template <class V>
  void Visit(V& v) {
    v("FigureLibConfig", FigureLibConfig);
    v("IsEnemy", IsEnemy);
  }
  void execute() override;
  const char* TypeName() const override { return "AddFigureConfigItemToPool"; }
  engine::ordered_json WriteFields() const override { return engine::ToJson(*this); }
  void ReadFields(const engine::ordered_json& j) override { engine::FromJson(j, *this); }
};

// The game root's unit of each id, in list order.
class AddFigureToPool : public InstructBase {
 public:
  std::vector<int> AddCardList;

  template <class V>
  void Visit(V& v) {
    v("AddCardList", AddCardList);
  }
  void execute() override;
  const char* TypeName() const override { return "AddFigureToPool"; }
  engine::ordered_json WriteFields() const override { return engine::ToJson(*this); }
  void ReadFields(const engine::ordered_json& j) override { engine::FromJson(j, *this); }
};

// Every relic of a relic library (a content asset).
class AddSacredConfigToPool : public InstructBase {
 public:
  std::string LibConfig;

  template <class V>
  void Visit(V& v) {
    v("LibConfig", LibConfig);
  }
  void execute() override;
  const char* TypeName() const override { return "AddSacredConfigToPool"; }
  engine::ordered_json WriteFields() const override { return engine::ToJson(*this); }
  void ReadFields(const engine::ordered_json& j) override { engine::FromJson(j, *this); }
};

// The game root's relic of each id, in list order.
class AddSacredToPool : public InstructBase {
 public:
  std::vector<int> AddList;

  template <class V>
  void Visit(V& v) {
    v("AddList", AddList);
  }
  void execute() override;
  const char* TypeName() const override { return "AddSacredToPool"; }
  engine::ordered_json WriteFields() const override { return engine::ToJson(*this); }
  void ReadFields(const engine::ordered_json& j) override { engine::FromJson(j, *this); }
};

// An instruction of a known type name; null for an unknown one.
std::unique_ptr<InstructBase> MakeInstruction(std::string_view type);

void JsonWrite(engine::ordered_json& out, const std::shared_ptr<InstructBase>& instruction);
bool JsonRead(const engine::ordered_json& in, std::shared_ptr<InstructBase>& instruction);
