/*
 * Fills in the record fields that follow from a library key or from other fields, and logs failed
 * lookups.
 */
#include "core/Libraries.h"

#include "core/GameLog.h"

void library_detail::LogMissing(const char* library, int id) {
  GameLog(std::string(library) + ": no record with id " + std::to_string(id));
}

namespace {
// Single precision, in the authors' order of operations; the figure must match their editor.
float PowerValueOf(const FigureConfig& config) {
  const AttributeBase& a = config.attributeBase;
  // Each step scales the one before. MHP 150, ATK 15, CRT 0, ASPEED 1 and CRT_D 150 give 100, 100,
  // 200 and 300; a shooter keeps 300, other attack types get about 240. The health and attack
  // factor reaches zero at ATK 7.5 and is negative for positive values below that.
  float p = (a.MHP / 15.f) * (20.f - 150.f / a.ATK);
  p = (a.CRT * 0.01f + 1.f) * p;
  p = (3.f - a.ASPEED) * p;
  p = (a.CRT_D * 0.01f) * p;
  const float k = config.AttackType == ATTACK_TYPE::SHOOTER ? 1.0f : 0.8f;
  return k * p;
}
}  // namespace

void FigureLibConfig::AutoSetID() {
  for (auto& [key, config] : dic) {
    config.ID = key;
    config.PowerValue = PowerValueOf(config);
  }
}

void BuffLibConfig::AutoSetID() {
  for (auto& [key, config] : Dic) {
    (void)key;
    if (config.ExecuteType == BUFF_EXECUTE_TYPE::MAGIC ||
        config.ExecuteType == BUFF_EXECUTE_TYPE::SKILL)
      config.ShowSkillBar = true;
  }
}

void SacredLibConfig::AutoSetID() {
  for (auto& [key, config] : dic) config.SacredData.ID = key;
}

void EngravingLibConfig::AutoSetID() {
  for (auto& [key, config] : dic) config.SacredData.ID = key;
}

void ConsumablesLibConfig::AutoSetID() {
  for (auto& [key, config] : dic) config.ID = key;
}
