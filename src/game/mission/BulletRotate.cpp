/*
 * Scales the turn by the frame's time, so the spin rate ignores frame rate.
 */
#include "game/mission/BulletRotate.h"

#include "engine/core/Time.h"

void BulletRotate::Reflect(TypeBuilder<BulletRotate>& t) { t.Field("RotateSpeed", &BulletRotate::RotateSpeed); }

void BulletRotate::Update() { transform().Rotate(RotateSpeed * Time::deltaTime()); }
