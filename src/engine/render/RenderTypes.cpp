/*
 * Enters the render component and asset classes in the shared type registry and ties texture
 * assets to the function that loads them.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Assets.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureAsset.h"

void RegisterRenderTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<Camera>();
  types.Register<MeshRenderer>();
  types.Register<Light>();
  types.Register<RenderSettings>();
  types.Register<Material>();
  types.Register<Sprite>();
  types.Register<TextureDescription>();
  // The loader is keyed by the typeid of Texture, while the registry above holds
  // TextureDescription instead.
  Assets::RegisterLoader(typeid(Texture), LoadTextureAsset);
}
