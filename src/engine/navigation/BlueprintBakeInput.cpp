/*
 * Collects the bake input from a scene file's JSON without building the scene. FileReader turns
 * each root entity into a small tree, expanding prefabs and attaching overrides as further field
 * layers. InputGatherer then walks the tree, carries the transforms down it and reads the layers
 * into temporary components, which it passes to NavMeshBakeInput. The tree keeps pointers to JSON
 * fields rather than copies, so values are converted only during that walk.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSources.h"
#include "engine/navigation/NavMeshSurface.h"

namespace {

// One JSON object of field values for a navigation component, and where it was written.
struct FieldLayer {
  // Not owned: points into parsed JSON, which must stay alive and unmoved until ReadComponent has
  // read it.
  const Json* fields;
  // Kept for each layer because a component's entry may come from a prefab's file and its override
  // from the scene's.
  std::string file;
  std::string path;
};

struct FileComponent {
  std::string type;
  bool enabled = true;
  std::vector<FieldLayer> layers;  // the component's entry, then overrides in order
};

// An entity of the scene file reduced to what baking reads. Structural faults are
// skipped here: building the scene reports them with its own messages.
struct FileEntity {
  std::string name;
  bool active = true;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  std::vector<FileComponent> components;
  std::vector<std::unique_ptr<FileEntity>> children;

  // Follows a slash-separated path of names below this entity. Siblings may share a name, so a
  // match without the rest of the path does not end the search: with two children "Arm", only the
  // second holding "Hand", "Arm/Hand" finds the one under the second.
  FileEntity* FindChild(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& child : children) {
      if (child->name != head) continue;
      if (slash == std::string_view::npos) return child.get();
      if (FileEntity* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
  }
  // Returns the first match, so when an entity has two components of one type an override reaches
  // only the first.
  FileComponent* FindComponent(std::string_view type) {
    for (FileComponent& c : components) {
      if (c.type == type) return &c;
    }
    return nullptr;
  }
};

// ReadComponents drops all other types, so an override for one of those finds no component and its
// fields are ignored.
bool IsNavigationType(std::string_view type) {
  return type == "NavMeshSurface" || type == "NavMeshObstacle" || type == "NavMeshSettings";
}

// A value of the wrong type counts as missing, so it yields the fallback instead of an exception
// from the JSON library.
std::string TextOr(const Json& node, const char* key, std::string fallback) {
  auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool BoolOr(const Json& node, const char* key, bool fallback) {
  auto it = node.find(key);
  return it != node.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Takes exactly three numbers. Anything else gives nothing, and ReadNode then keeps the value from
// the prefab or the default.
std::optional<glm::vec3> Vector(const Json& node, const char* key) {
  auto it = node.find(key);
  if (it == node.end() || !it->is_array() || it->size() != 3) return std::nullopt;
  for (const Json& n : *it) {
    if (!n.is_number()) return std::nullopt;
  }
  return glm::vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

class FileReader {
 public:
  // The order decides which value wins. A prefab's root is read first, then the node's own keys
  // replace what it set, then components and children are added. Overrides come last, so their
  // paths can name the prefab's children and the node's own. Null means the node is not an object
  // or its prefab could not be read, and the caller leaves the entity out.
  std::unique_ptr<FileEntity> ReadNode(const Json& node, const std::string& file, const std::string& path) {
    if (!node.is_object()) return nullptr;
    std::unique_ptr<FileEntity> e = node.contains("prefab") ? ReadPrefab(node) : std::make_unique<FileEntity>();
    if (!e) return nullptr;
    // A prefab instance without a name keeps the prefab's; a plain entity without one becomes
    // "Entity".
    if (!node.contains("prefab") || node.contains("name")) e->name = TextOr(node, "name", "Entity");
    e->active = BoolOr(node, "active", e->active);
    if (auto p = Vector(node, "position")) e->position = *p;
    if (auto r = Vector(node, "rotation")) e->rotation = QuatFromEulerDegrees(*r);
    if (auto s = Vector(node, "scale")) e->scale = *s;
    ReadComponents(*e, node, file, path);
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
      for (size_t i = 0; i < it->size(); ++i) {
        // The path uses the position in the file's array, so it stays right even when an earlier
        // child was skipped.
        if (auto child = ReadNode((*it)[i], file, path + "/children/" + std::to_string(i))) {
          e->children.push_back(std::move(child));
        }
      }
    }
    ApplyOverrides(*e, node, file, path);
    return e;
  }

 private:
  std::unique_ptr<FileEntity> ReadPrefab(const Json& node) {
    const Json& prefabPath = node["prefab"];
    // Sixteen prefabs may nest. The limit also stops a prefab that contains itself, which would
    // otherwise recurse without end.
    if (!prefabPath.is_string() || depth_ >= 16) return nullptr;
    std::shared_ptr<Prefab> prefab;
    try {
      prefab = Assets::Load<Prefab>(prefabPath.get<std::string>());
    } catch (const std::exception&) {
      return nullptr;
    }
    ++depth_;
    // The path starts empty because the fields below are located from the root of the prefab's own
    // file.
    auto root = ReadNode(prefab->root, prefab->path, "");
    --depth_;
    return root;
  }

  static void ReadComponents(FileEntity& e, const Json& node, const std::string& file, const std::string& path) {
    auto it = node.find("components");
    if (it == node.end() || !it->is_array()) return;
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& entry = (*it)[i];
      if (!entry.is_object()) continue;
      const std::string type = TextOr(entry, "type", "");
      if (!IsNavigationType(type)) continue;
      FileComponent c{type, BoolOr(entry, "enabled", true), {}};
      c.layers.push_back({&entry, file, path + "/components/" + std::to_string(i)});
      e.components.push_back(std::move(c));
    }
  }

  // Fields are appended as layers, not merged, so ReadComponent can read them in order. An
  // instance's overrides are applied after those inside its prefab have been, and therefore land
  // behind them.
  static void ApplyOverrides(FileEntity& root, const Json& node, const std::string& file, const std::string& path) {
    auto it = node.find("overrides");
    if (it == node.end() || !it->is_array()) return;
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& o = (*it)[i];
      if (!o.is_object()) continue;
      const std::string target = TextOr(o, "entity", "");
      // An override without an entity path addresses the root. One whose path matches nothing is
      // skipped.
      FileEntity* e = target.empty() ? &root : root.FindChild(target);
      if (!e) continue;
      // Applies even when the override names no component.
      e->active = BoolOr(o, "active", e->active);
      FileComponent* c = e->FindComponent(TextOr(o, "component", ""));
      auto fields = o.find("fields");
      if (c && fields != o.end())
        c->layers.push_back({&*fields, file, path + "/overrides/" + std::to_string(i) + "/fields"});
    }
  }

  int depth_ = 0;
};

// The registry is only read here (this runs on the worker); the types were
// registered on the game thread when navigation was installed.
template <class T>
std::unique_ptr<T> ReadComponent(const FileComponent& c) {
  const TypeInfo* type = TypeRegistry::Get().Find<T>();
  auto component = std::make_unique<T>();
  // All layers are read into the same object, first the component's entry and then the overrides:
  // cellSize 0.2 in the entry and 0.3 in an override end at 0.3.
  for (const FieldLayer& layer : c.layers) {
    LoadContext ctx(layer.file);
    ReadFields(*type, component.get(), *layer.fields, ctx, layer.path, {"type", "id", "enabled"});
  }
  return component;
}

class InputGatherer {
 public:
  explicit InputGatherer(NavMeshBakeInput& input) : input_(input) {}

  void Visit(const FileEntity& e, const glm::mat4& parentWorld) {
    // Leaves out the whole subtree, so an active child of an inactive parent adds nothing.
    if (!e.active) return;
    // Scale acts first, then rotation, then translation: under an identity parent, without
    // rotation, scale 2 and position x 5 take local x 1 to 7.
    glm::mat4 world = glm::translate(parentWorld, e.position) * glm::mat4_cast(e.rotation);
    world = glm::scale(world, e.scale);
    for (const FileComponent& c : e.components) {
      if (!c.enabled) continue;
      if (c.type == "NavMeshSurface") {
        input_.AddSurface(*ReadComponent<NavMeshSurface>(c), world, e.name);
      } else if (c.type == "NavMeshObstacle") {
        input_.AddObstacle(*ReadComponent<NavMeshObstacle>(c), world);
      } else if (c.type == "NavMeshSettings" && !settingsFound_) {
        input_.settings = ReadComponent<NavMeshSettings>(c)->BakeSettings();
        settingsFound_ = true;
      }
    }
    for (const auto& child : e.children) Visit(*child, world);
  }

 private:
  NavMeshBakeInput& input_;
  // The first enabled settings component on an active entity wins, a parent's before its
  // children's; later ones are ignored.
  bool settingsFound_ = false;
};

}  // namespace

NavMeshBakeInput CollectBakeInput(const SceneBlueprint& blueprint) {
  // Returned as it stands when the document has no entity array; BakeNavMesh gives no mesh for
  // such an empty input and logs nothing.
  NavMeshBakeInput input;
  auto entities = blueprint.doc.find("entities");
  if (entities == blueprint.doc.end() || !entities->is_array()) return input;
  FileReader reader;
  // Shared by all roots, so settings found under one root also rule out those under the next.
  InputGatherer gatherer(input);
  for (size_t i = 0; i < entities->size(); ++i) {
    if (auto e = reader.ReadNode((*entities)[i], blueprint.assetPath, "/entities/" + std::to_string(i))) {
      gatherer.Visit(*e, glm::mat4(1.0f));
    }
  }
  return input;
}
