// The content files that load through their own readers, on arbitrary bytes. The first
// byte picks the kind (audio recipe, WAV, texture description, material, animation
// clip, animator controller, build list, layer names); the rest is the file. A bad
// file must fail with a ContentError (anything else escaping is a crash for the
// game); what loads must hold together as its users read it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "ScratchAssets.h"
#include "engine/all/EngineTypes.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

// A behaviour type controller files may name, so that behaviour lists are read field by field.
struct FuzzBehaviour : StateMachineBehaviour {
  int count = 0;
  std::string label;
  static void Reflect(TypeBuilder<FuzzBehaviour>& t) {
    t.Field("count", &FuzzBehaviour::count).Field("label", &FuzzBehaviour::label);
  }
};

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

// Files the fuzzed ones may point at: an image, a clip a controller's states may play.
void Setup(ScratchAssets& assets) {
  RegisterEngineTypes();
  RegisterStateMachineBehaviour<FuzzBehaviour>();
  constexpr uint8_t kOnePixelPng[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
      0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xff, 0xff, 0x3f, 0x00, 0x05, 0xfe, 0x02, 0xfe, 0xa7,
      0x35, 0x81, 0x84, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  assets.Write("textures/pixel.png", kOnePixelPng, sizeof kOnePixelPng);
  assets.Write("animations/idle.json", R"({"length": 1, "loop": true,
    "channels": [{"path": "", "property": "position.y", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]})");
}

template <class T>
std::shared_ptr<T> Load(const std::string& assetPath) {
  Assets::ClearCache();
  try {
    return Assets::Load<T>(assetPath);
  } catch (const ContentError&) {
    return nullptr;
  }
}

void LoadAudioClip(ScratchAssets& assets, const std::string& assetPath, std::string_view bytes) {
  assets.Write(assetPath, bytes);
  if (const auto clip = Load<AudioClip>(assetPath)) Require(clip->channels() > 0 && clip->frequency() > 0);
}

void LoadTexture(ScratchAssets& assets, std::string_view bytes) {
  assets.Write("textures/fuzz.json", bytes);
  if (const auto texture = Load<Texture>("textures/fuzz.json")) {
    Require(texture->pixels().size() == static_cast<size_t>(texture->width()) * texture->height() * 4);
  }
}

template <class T>
void LoadFile(ScratchAssets& assets, const std::string& assetPath, std::string_view bytes) {
  assets.Write(assetPath, bytes);
  Load<T>(assetPath);
}

void LoadController(ScratchAssets& assets, std::string_view bytes) {
  assets.Write("animations/fuzz_controller.json", bytes);
  const auto controller = Load<AnimatorController>("animations/fuzz_controller.json");
  if (!controller) return;
  for (const AnimatorState& state : controller->states) {
    for (const auto& behaviour : state.behaviours) Require(behaviour != nullptr);
  }
}

// The build list is read through the scene manager of an engine, so each input gets an engine of
// its own over the scratch folder.
void ReadBuildList(ScratchAssets& assets, std::string_view bytes) {
  assets.Write("build.json", bytes);
  Engine engine(Engine::Options{assets.root(), assets.root() / "data"});
  const int scenes = SceneManager::sceneCountInBuildSettings();
  for (int i = 0; i < scenes; ++i) {
    const std::string stem = std::filesystem::path(SceneManager::ScenePathByBuildIndex(i)).stem().string();
    const int found = SceneManager::BuildIndexByName(stem);
    Require(found >= 0 && found <= i);
  }
}

void ReadLayerNames(ScratchAssets& assets, std::string_view bytes) {
  assets.Write("layers/fuzz.json", bytes);
  Engine::Current().layers() = LayerNames();  // the built-in names only
  try {
    Layers::LoadDefinitions("layers/fuzz.json");
  } catch (const ContentError&) {
  }
  for (int layer = 0; layer < 32; ++layer) {
    const std::string name = Layers::LayerToName(layer);
    if (!name.empty()) Require(Layers::NameToLayer(name) <= layer);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ScratchAssets& assets = ScratchAssets::Get(Setup);
  const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 8) {
    case 0: LoadAudioClip(assets, "audio/fuzz.json", file); break;
    case 1: LoadAudioClip(assets, "audio/fuzz.wav", file); break;
    case 2: LoadTexture(assets, file); break;
    case 3: LoadFile<Material>(assets, "materials/fuzz.json", file); break;
    case 4: LoadFile<AnimationClip>(assets, "animations/fuzz.json", file); break;
    case 5: LoadController(assets, file); break;
    case 6: ReadBuildList(assets, file); break;
    case 7: ReadLayerNames(assets, file); break;
  }
  return 0;
}
