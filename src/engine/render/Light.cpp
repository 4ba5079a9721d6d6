/*
 * Registers a light with the current engine's render system on enable, removes it on disable, and
 * names its settings for reflection.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

void Light::Reflect(TypeBuilder<Light>& t) {
  t.Field("lightType", &Light::lightType)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range);
}

void Light::OnEnable() { Engine::Current().System<RenderSystem>().Add(*this); }

void Light::OnDisable() { Engine::Current().System<RenderSystem>().Remove(*this); }
