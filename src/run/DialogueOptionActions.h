#pragma once
#include <memory>
#include <string_view>

#include "core/Enums.h"
#include "core/ValueRecords.h"
#include "engine/data/Json.h"
#include "engine/data/OrderedMap.h"

// One action behind a dialogue option button. Stored in content as {"type": "<class name>",
// "fields": {...}}.
class DialogueOpptionInstructBase {
 public:
  virtual ~DialogueOpptionInstructBase() = default;
  virtual void execute() {}
  virtual const char* TypeName() const { return "DialogueOpptionInstructBase"; }
  virtual engine::ordered_json WriteFields() const { return engine::ordered_json::object(); }
  virtual bool ReadFields(const engine::ordered_json&) { return true; }
};

// Visit-based fields, written and read through the record's own visitor.
template <class Self>
class DialogueOption : public DialogueOpptionInstructBase {
 public:
  engine::ordered_json WriteFields() const override { return engine::ToJson(static_cast<const Self&>(*this)); }
  bool ReadFields(const engine::ordered_json& j) override { return engine::FromJson(j, static_cast<Self&>(*this)); }
};

// The player's team effect table entry _SkillData.ID grows by the option's first three arguments,
// each truncated.
class GetGlobalBuff : public DialogueOption<GetGlobalBuff> {
 public:
  SkillData _SkillData;

  template <class V>
  void Visit(V& v) {
    v("_SkillData", _SkillData);
  }
  void execute() override;
  const char* TypeName() const override { return "GetGlobalBuff"; }
};

// Gold, with the relic bonus of the usual gain.
class GetGold : public DialogueOption<GetGold> {
 public:
  int Num = 0;

  template <class V>
  void Visit(V& v) {
    v("Num", Num);
  }
  void execute() override;
  const char* TypeName() const override { return "GetGold"; }
};

// More hearts, both the maximum and the current ones.
class GetLife : public DialogueOption<GetLife> {
 public:
  int Num = 0;

  template <class V>
  void Visit(V& v) {
    v("Num", Num);
  }
  void execute() override;
  const char* TypeName() const override { return "GetLife"; }
};

// A relic: the player's (FRIEND) or the enemy's (any other team).
class GetSacred : public DialogueOption<GetSacred> {
 public:
  TEAM Team = TEAM::NOONE;
  int ID = 0;

  template <class V>
  void Visit(V& v) {
    v("Team", Team);
    v("ID", ID);
  }
  void execute() override;
  const char* TypeName() const override { return "GetSacred"; }
};

// The rank of a random draw: from the weights when UseProbability is set, else Rank; kept in _rank.
struct RandomRankDraw {
  bool UseProbability = false;
  RANK Rank = RANK::NORMAL;
  engine::OrderedMap<RANK, int> _data;
  RANK _rank = RANK::NORMAL;

  RANK Draw();
};

// One relic of a rank.
class GetRandomSacred : public DialogueOption<GetRandomSacred>, public RandomRankDraw {
 public:
  template <class V>
  void Visit(V& v) {
    v("UseProbability", UseProbability);
    v("Rank", Rank);
    v("_data", _data);
    v("_rank", _rank);
  }
  void execute() override;
  const char* TypeName() const override { return "GetRandomSacred"; }
};

// One consumable of a rank.
class GetRandomConsumables : public DialogueOption<GetRandomConsumables>, public RandomRankDraw {
 public:
  template <class V>
  void Visit(V& v) {
    v("UseProbability", UseProbability);
    v("Rank", Rank);
    v("_data", _data);
    v("_rank", _rank);
  }
  void execute() override;
  const char* TypeName() const override { return "GetRandomConsumables"; }
};

// A new card: a unit of the pool of the rank and, unless Trammel is NULL_, of that bond.
class GetRandomFigure : public DialogueOption<GetRandomFigure>, public RandomRankDraw {
 public:
  TRAMMELS Trammel = TRAMMELS::NULL_;

  template <class V>
  void Visit(V& v) {
    v("Trammel", Trammel);
    v("UseProbability", UseProbability);
    v("Rank", Rank);
    v("_data", _data);
    v("_rank", _rank);
  }
  void execute() override;
  const char* TypeName() const override { return "GetRandomFigure"; }
};

// An action of a known type name; null for an unknown one.
std::unique_ptr<DialogueOpptionInstructBase> MakeDialogueOption(std::string_view type);

// An unknown type or an unreadable entry reads as null (logged), which the player skips.
void JsonWrite(engine::ordered_json& out, const std::shared_ptr<DialogueOpptionInstructBase>& action);
bool JsonRead(const engine::ordered_json& in, std::shared_ptr<DialogueOpptionInstructBase>& action);
