/*
 * Exposes the ambient and fog fields to reflection under fixed names and keeps the component
 * registered with the render system from OnEnable until OnDisable, so that disabled settings have
 * no effect on lighting.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& t) {
  t.Field("ambientColor", &RenderSettings::ambientColor)
      .Field("fogMode", &RenderSettings::fogMode)
      .Field("fogColor", &RenderSettings::fogColor)
      .Field("fogStart", &RenderSettings::fogStart)
      .Field("fogEnd", &RenderSettings::fogEnd)
      .Field("fogDensity", &RenderSettings::fogDensity);
}

void RenderSettings::OnEnable() { Engine::Current().System<RenderSystem>().Add(*this); }

void RenderSettings::OnDisable() { Engine::Current().System<RenderSystem>().Remove(*this); }
