/*
 * Switches one list of entities on and another off each time Act runs. The two lists sit in a
 * nested struct with its own Reflect, so they are registered as one field beside TargetFunction.
 */
#include "game/sceneutil/EnableDisableGos.h"

void ClsEnableDisableGos::Reflect(TypeBuilder<ClsEnableDisableGos>& t) {
  t.Field("EnableGos", &ClsEnableDisableGos::EnableGos).Field("DisableGos", &ClsEnableDisableGos::DisableGos);
}

void EnableDisableGos::Reflect(TypeBuilder<EnableDisableGos>& t) {
  t.Field("EnableDisableObjs", &EnableDisableGos::EnableDisableObjs)
      .Field<TargetFunctions>("TargetFunction", &EnableDisableGos::TargetFunction);
}

void EnableDisableGos::Act() {
  // Copies: an entity switched here may run hooks that change these lists.
  const std::vector<Ref<Entity>> enable = EnableDisableObjs.EnableGos;
  const std::vector<Ref<Entity>> disable = EnableDisableObjs.DisableGos;
  for (Entity* e : enable) {
    if (e) e->SetActive(true);
  }
  for (Entity* e : disable) {
    if (e) e->SetActive(false);
  }
}
