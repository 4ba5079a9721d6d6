/*
 * Turns the registered cameras, mesh renderers, lights, settings and submitted UI lists into drawn
 * frames. Render gathers the objects once, warms materials, then for each camera in depth order
 * builds the draw queue, picks lights and particles and hands them to the renderer, with screen UI
 * last. The renderer is built on demand and dropped when a display is attached. Components and UI
 * lists are held as plain pointers, so components must be removed before they die, and UI lists
 * must last until EndFrame.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace {

constexpr int kUiLayer = 5;  // the built-in "UI" layer

// Wall time a frame spends warming a staged scene's materials before it stops; one
// new shading path costs llvmpipe some 3-8 ms to build.
constexpr double kStagedWarmUpMs = 8.0;

// Every material the scene's mesh renderers hold, once each, inactive ones too:
// they may be switched on in play.
std::vector<std::shared_ptr<Material>> MaterialsOf(const Scene& scene) {
  std::vector<std::shared_ptr<Material>> materials;
  for (const auto& entity : scene.entities()) {
    for (const MeshRenderer* renderer : entity->GetAll<MeshRenderer>()) {
      // Slot 0 is asked for even when a renderer reports no materials.
      for (int m = 0; m < std::max(1, renderer->materialCount()); ++m) {
        const std::shared_ptr<Material>& material = renderer->material(m);
        if (std::find(materials.begin(), materials.end(), material) == materials.end()) materials.push_back(material);
      }
    }
  }
  return materials;
}

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  // Adding an item again keeps its first position, which matters because list order breaks ties
  // between cameras and picks the sun.
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void RemoveItem(std::vector<T*>& list, T& item) {
  std::erase(list, &item);
}

// Insertion sort: stable, in place, and cheap for the handful of entries it sees.
template <class T, class Less>
void StableSortSmall(std::vector<T>& items, Less less) {
  for (size_t i = 1; i < items.size(); ++i) {
    for (size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
  }
}

// Pixels one unit spans at one unit in front of a perspective camera drawing `viewportHeight` rows.
float PixelsPerUnit(const glm::mat4& projection, int viewportHeight) {
  // The matrix entry is the cotangent of half the vertical field of view. At 90 degrees it is 1,
  // so 1080 rows give 540 pixels per unit.
  return projection[1][1] * 0.5f * static_cast<float>(viewportHeight);
}

CameraView MakeView(const Camera& camera) {
  CameraView v;
  v.viewport = camera.pixelRect();
  v.clear = camera.clearFlags;
  v.background = camera.backgroundColor;
  v.view = camera.ViewMatrix();
  v.projection = camera.ProjectionMatrix();
  v.viewProjection = v.projection * v.view;
  const Transform& t = camera.transform();
  v.position = t.Position();
  v.right = t.Right();
  v.up = t.Up();
  v.mask = camera.cullingMask;
  return v;
}

}  // namespace

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

void RenderSystem::AttachDisplay(Display* display) {
  display_ = display;
  // The renderer's GL objects belong to the old display's context, so it is built anew on the next
  // use. Clearing the failure flag gives the new display its own attempt.
  renderer_.reset();
  rendererFailed_ = false;
}

const std::shared_ptr<GpuContext>& RenderSystem::gpuContext() const {
  return display_ ? display_->gpuContext() : noGpuContext_;
}

glm::ivec2 RenderSystem::screenSize() const { return display_ ? display_->size() : headlessSize_; }

void RenderSystem::SetRenderScale(float scale) { renderScale_ = std::clamp(scale, 0.25f, 1.0f); }

glm::ivec2 RenderSystem::SceneSize(glm::ivec2 screen) const {
  // At least one pixel is kept per axis: a height of 1 at scale 0.25 would round to 0.
  return glm::max(glm::ivec2(glm::round(glm::vec2(screen) * renderScale_)), glm::ivec2(1));
}

void RenderSystem::SubmitUi(const UiDrawList* list) {
  if (list) uiLists_.push_back(list);
}

void RenderSystem::Add(Camera& camera) { AddOnce(cameras_, camera); }
void RenderSystem::Remove(Camera& camera) { RemoveItem(cameras_, camera); }
void RenderSystem::Add(MeshRenderer& renderer) { renderers_.Add(renderer); }
void RenderSystem::Remove(MeshRenderer& renderer) { renderers_.Remove(renderer); }
void RenderSystem::Add(Light& light) { AddOnce(lights_, light); }
void RenderSystem::Remove(Light& light) { RemoveItem(lights_, light); }
void RenderSystem::Add(RenderSettings& settings) { AddOnce(settings_, settings); }
void RenderSystem::Remove(RenderSettings& settings) { RemoveItem(settings_, settings); }

void RenderSystem::GatherObjects() {
  objects_.clear();
  for (MeshRenderer* renderer : renderers_.Live()) {
    const std::shared_ptr<Mesh>& mesh = renderer->sharedMesh();
    if (!mesh || mesh->indices.empty()) continue;
    const glm::mat4 model = renderer->transform().LocalToWorldMatrix();
    // The longest axis scales the bounding radius, so that uneven scaling can't make it too small:
    // a scale of (1, 3, 1) multiplies it by 3.
    const float scale = std::max(
        {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    const glm::vec3 center = glm::vec3(model * glm::vec4(mesh->bounds.center(), 1.0f));
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scale. Stretching
    // x by 2 halves the normal's x part, where the model matrix would double it.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
    const InstanceData instance{
        model, glm::mat3x4(glm::vec4(normals[0], 0.0f), glm::vec4(normals[1], 0.0f), glm::vec4(normals[2], 0.0f))};
    objects_.push_back({instance, mesh.get(), renderer, renderer->entity().layer, center,
                        glm::length(mesh->bounds.extents()) * scale});
  }
}

void RenderSystem::SortCameras() {
  // Sorting a copy leaves cameras_ in the order of enabling, which cameras of equal depth then
  // keep. Lower depths draw first.
  drawOrder_.assign(cameras_.begin(), cameras_.end());
  StableSortSmall(drawOrder_, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void RenderSystem::SplitUiLists() {
  worldUi_.clear();
  screenUi_.clear();
  // World lists stay in submission order; only the screen lists are sorted.
  for (const UiDrawList* list : uiLists_) (list->worldSpace ? worldUi_ : screenUi_).push_back(list);
  StableSortSmall(screenUi_, [](const UiDrawList* a, const UiDrawList* b) { return a->sortOrder < b->sortOrder; });
}

SceneLighting RenderSystem::Lighting(glm::vec3 cameraPosition) const {
  SceneLighting l;
  if (const RenderSettings* s = settings()) {
    l.ambient = glm::vec3(s->ambientColor);
    l.fogMode = s->fogMode;
    l.fogColor = glm::vec3(s->fogColor);
    l.fogParams = {s->fogStart, s->fogEnd, s->fogDensity};
  } else {
    l.ambient = glm::vec3(RenderSettings::kDefaultAmbient);
  }
  bool haveSun = false;
  // The nearest point lights to the camera, nearest first.
  std::array<float, SceneLighting::kMaxPointLights> nearest{};
  for (const Light* light : lights_) {
    const glm::vec3 color = glm::vec3(light->color) * light->intensity;
    if (light->lightType == LightType::Directional) {
      // The first directional light in the list is the sun, and later ones are ignored.
      if (haveSun) continue;
      haveSun = true;
      // The sign is flipped so that the vector points towards the sun, not along its rays.
      l.sunDirection = -light->transform().Forward();
      l.sunColor = color;
      continue;
    }
    const glm::vec3 position = light->transform().Position();
    const float d = glm::distance(position, cameraPosition);
    // The search runs from the far end. With distances 2, 5 and 9 held, a light at 4 stops at slot
    // 1 and pushes 5 and 9 back; one at an equal distance goes behind the earlier light.
    int slot = l.pointCount;
    while (slot > 0 && nearest[slot - 1] > d) --slot;
    // Slot and limit are equal when the list is full and this light is no nearer than any in it.
    if (slot >= SceneLighting::kMaxPointLights) continue;
    // In a full list the shift starts at the last slot, overwriting the farthest light; otherwise
    // it opens a new slot at the end.
    const int last = std::min(l.pointCount, SceneLighting::kMaxPointLights - 1);
    for (int i = last; i > slot; --i) {
      nearest[i] = nearest[i - 1];
      l.pointPositionRange[i] = l.pointPositionRange[i - 1];
      l.pointColor[i] = l.pointColor[i - 1];
    }
    nearest[slot] = d;
    l.pointPositionRange[slot] = glm::vec4(position, std::max(light->range, 1e-3f));
    l.pointColor[slot] = color;
    l.pointCount = std::min(l.pointCount + 1, SceneLighting::kMaxPointLights);
  }
  return l;
}

void RenderSystem::GatherParticles(const CameraView& view) {
  particles_.clear();
  for (const ParticleSystem* system : ParticleSystem::Live()) {
    // The layer mask differs between cameras, so the list is filled again for each view.
    if (view.mask.Includes(system->entity().layer) && !system->particles().empty()) particles_.push_back(system);
  }
}

const DrawQueue& RenderSystem::BuildQueue(const Camera& camera) {
  // This can be called outside Render, so it gathers the objects itself. The returned queue is the
  // one DrawCamera fills, so its contents last only until the next build.
  GatherObjects();
  const Transform& t = camera.transform();
  queue_.Build(objects_, camera.ViewProjectionMatrix(), t.Position(), camera.cullingMask,
               PixelsPerUnit(camera.ProjectionMatrix(), camera.pixelRect().w));
  return queue_;
}

void RenderSystem::DrawCamera(const Camera& camera, glm::vec2 viewportScale) {
  CameraView view = MakeView(camera);
  // Camera rectangles are in display pixels and must shrink with the scene target: at half scale
  // (960, 0, 960, 1080) becomes (480, 0, 480, 540).
  view.viewport = glm::ivec4(glm::round(glm::vec4(view.viewport) * glm::vec4(viewportScale, viewportScale)));
  // The scaled height is passed so that sizes in pixels match the rows really drawn.
  queue_.Build(objects_, view.viewProjection, view.position, view.mask,
               PixelsPerUnit(view.projection, view.viewport.w));
  GatherParticles(view);
  const auto& worldUi = view.mask.Includes(kUiLayer) ? worldUi_ : noUi_;
  renderer_->DrawCamera(view, queue_, Lighting(view.position), worldUi, particles_, stats_);
  ++stats_.cameras;
}

bool RenderSystem::Drawing() const {
  return display_ && !display_->headless() && display_->gpuContext() && !rendererFailed_;
}

bool RenderSystem::EnsureRenderer() {
  if (renderer_) return true;
  renderer_ = std::make_unique<Renderer>();
  std::string error;
  if (renderer_->Build(&error)) return true;
  Log::Error("Render: the shaders did not build: " + error);
  // The failure is remembered because Drawing checks it: the build isn't retried and the error
  // isn't logged again each frame until a display is attached.
  rendererFailed_ = true;
  renderer_.reset();
  return false;
}

void RenderSystem::WarmUpNow(const Scene& scene) {
  if (!Drawing() || !EnsureRenderer() || !warmUpTarget_.Prepare({1, 1})) return;
  renderer_->BeginWarmUp(warmUpTarget_.framebuffer());
  // Unlike WarmStagedSlice, this has no time limit and warms all of the scene's materials before
  // returning.
  for (const auto& material : MaterialsOf(scene)) renderer_->WarmMaterial(*material);
  renderer_->EndWarmUp();
}

void RenderSystem::Render() {
  // The counters are reset before the early return, so a frame that isn't drawn reports zeros.
  stats_ = {};
  if (!Drawing() || !EnsureRenderer()) return;
  display_->gpuContext()->CollectGarbage();
  const glm::ivec2 size = display_->size();
  const glm::ivec2 sceneSize = SceneSize(size);
  // If the smaller target can't be prepared, the scene is drawn straight to the display at full
  // size.
  const bool scaled = sceneSize != size && scaledTarget_.Prepare(sceneSize);
  // The UI lists and objects must be ready before WarmUpNewScene, which passes them to the
  // renderer.
  SplitUiLists();
  GatherObjects();
  WarmUpNewScene();
  WarmStagedSlice();
  // The flag is used up by one frame, which does its warming and begins on the display but draws
  // no cameras or screen UI.
  if (warmOnlyNextFrame_) {
    warmOnlyNextFrame_ = false;
    renderer_->BeginFrame(display_->framebuffer(), size, noUi_);
    return;
  }
  // A scaled frame gets no UI here, because the screen UI is drawn on the display after the blit,
  // at full resolution.
  renderer_->BeginFrame(scaled ? scaledTarget_.framebuffer() : display_->framebuffer(), scaled ? sceneSize : size,
                        scaled ? noUi_ : screenUi_);
  SortCameras();
  const glm::vec2 viewportScale = scaled ? glm::vec2(sceneSize) / glm::vec2(size) : glm::vec2(1.0f);
  for (const Camera* camera : drawOrder_) DrawCamera(*camera, viewportScale);
  if (scaled) scaledTarget_.BlitTo(display_->framebuffer(), size);
  renderer_->DrawScreenUi(screenUi_, size, stats_);
}

// A newly active scene's first drawn frame is counted as part of its load: the
// time to build shader variants for its materials and canvases is spent there.
void RenderSystem::WarmUpNewScene() {
  const int64_t activation = SceneManager::activationCount();
  // The activation is marked as warmed only once the target is ready, so a failed attempt is
  // repeated next frame.
  if (activation == warmedActivation_ || !warmUpTarget_.Prepare({1, 1})) return;
  warmedActivation_ = activation;
  renderer_->WarmUp(warmUpTarget_.framebuffer(), objects_, screenUi_, worldUi_);
}

// While the scene before it is still drawn (a loading screen), a staged scene's
// materials are warmed a few a frame, so its first frame finds them built.
void RenderSystem::WarmStagedSlice() {
  if (stagedMaterials_.empty() || !warmUpTarget_.Prepare({1, 1})) return;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  renderer_->BeginWarmUp(warmUpTarget_.framebuffer());
  // At least one material is warmed per call, so the list shrinks even if one takes longer than
  // the budget. At 3 ms each, the clock reads 3, 6 and 9, and the loop ends after three.
  do {
    renderer_->WarmMaterial(*stagedMaterials_.back());
    stagedMaterials_.pop_back();
  } while (!stagedMaterials_.empty() &&
           std::chrono::duration<double, std::milli>(Clock::now() - start).count() < kStagedWarmUpMs);
  renderer_->EndWarmUp();
}

bool RenderSystem::PrepareActivation(const Scene& staged) {
  // Without drawing, no frame would empty the list, so waiting for it would hold up the activation
  // forever.
  if (!Drawing()) return true;
  // The first call for a scene just collects its materials and answers false, even if there are
  // none. Render then works through them, and a later call answers true once the list is empty.
  if (&staged != stagedFor_) {
    stagedFor_ = &staged;
    stagedMaterials_ = MaterialsOf(staged);
    return false;
  }
  return stagedMaterials_.empty();
}

void RenderSystem::OnSceneLoaded(Scene&) {
  // Scenes are told apart by address, so the pointer is cleared in case a later scene is allocated
  // at the same place.
  stagedFor_ = nullptr;
  stagedMaterials_.clear();
}

// Without this, the next frame would draw the old lists again, through pointers that may no longer
// be valid.
void RenderSystem::EndFrame() { uiLists_.clear(); }
