/*
 * Tints a unit's skeleton in answer to its selection event and to hits. Init must run first: it
 * binds the unit and takes the skeleton's own colour as the resting one. Selection and flashes
 * then change only the applied colour and fall back to CurrentColor.
 */
#include "units/FigureColorContrl.h"

#include "core/GameRoot.h"
#include "units/Figure.h"

void FigureColorContrl::Init(Figure& figure) {
  // On a second Init the previous unit's event must stop calling in here.
  if (Figure* before = m_Belonger.get()) before->OnSelect.UnsubscribeOwner(this);
  m_Belonger = &figure;
  skeleton_ = GetComponent<engine::SkeletonAnimation>();
  BaseColor = skeleton_ ? skeleton_->black() : GameColor::Black();
  CurrentColor = BaseColor;
  applied_ = BaseColor;
  figure.OnSelect.Subscribe(this, [this](bool on) { SelectChange(on); });
}

void FigureColorContrl::SelectChange(bool selected) {
  if (!selected) {
    ChangeColor(CurrentColor);
    return;
  }
  const GameRoot* root = GameRoot::Instance.get();
  if (!root) return;
  const bool friendly = m_Belonger && m_Belonger->m_Team == TEAM::FRIEND;
  ChangeColor(friendly ? root->FriendSelectColor : root->EnemySelectColor);
}

void FigureColorContrl::ChangeColor(GameColor c) {
  applied_ = c;
  if (engine::SkeletonAnimation* s = skeleton_.get()) s->SetBlack(c);
}

void FigureColorContrl::Flash() {
  const GameRoot* root = GameRoot::Instance.get();
  if (!root) return;
  StartRoutine(FlashRoutine(root->flashColor, root->interval));
}

engine::Routine FigureColorContrl::FlashRoutine(GameColor flash, float seconds) {
  ChangeColor(flash);
  co_await engine::Wait(seconds);
  // Read after the wait, so a resting colour changed meanwhile is the one that shows.
  ChangeColor(CurrentColor);
}

void FigureColorContrl::OnDestroy() {
  if (Figure* f = m_Belonger.get()) f->OnSelect.UnsubscribeOwner(this);
}
