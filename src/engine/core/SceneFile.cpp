/*
 * Builds entity trees from the JSON of scene files and prefabs. Builder walks the nodes, creating
 * entities and components and setting their fields, while references wait as fixups until the ids
 * they name are registered. Each file or prefab copy gets its own Scope, so the same id in two
 * copies of a prefab does not clash. Lifecycle hooks are held back as long as the Builder lives,
 * and a failure throws out of the walk to a caller that discards what was created. Waking is a
 * separate step: prefab instantiation does it here, while a scene's caller must do it after going
 * live. Validation and description run the same build in a scratch scene.
 */
#include "engine/core/SceneFile.h"

#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/HookPass.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {

class Builder;

// The ids of one file (the scene, or one prefab copy) and how its references resolve.
class Scope : public LoadContext {
 public:
  Scope(Builder& builder, std::string file) : LoadContext(std::move(file)), builder_(builder) {}

  // Text before the first slash is the id and the rest is a child path: "z1/Arm/Hand" finds the
  // entity named "z1" and asks it for "Arm/Hand". Without a slash the whole text is the id.
  Entity* ResolveEntity(std::string_view id, const std::string& path) override {
    size_t slash = id.find('/');
    auto it = entities_.find(std::string(id.substr(0, slash)));
    if (it == entities_.end())
      Fail(path, "expected the id of an entity in this file, found \"" + std::string(id) + "\"");
    if (slash == std::string_view::npos) return it->second;
    Entity* child = it->second->FindChild(id.substr(slash + 1));
    if (!child) Fail(path, "expected a child path under \"" + it->first + "\", found \"" + std::string(id) + "\"");
    return child;
  }
  // An unknown id gives null instead of failing, so that a listener argument can go on to try the
  // same id as an entity.
  Component* ResolveComponent(std::string_view id, const std::string&) override {
    auto it = components_.find(std::string(id));
    return it == components_.end() ? nullptr : it->second;
  }
  void Defer(std::function<void()> fixup) override;

  void NameEntity(const std::string& id, Entity* e, const std::string& path) {
    if (!entities_.emplace(id, e).second) Fail(path, "expected an id used once in the file, \"" + id + "\" repeats");
  }
  void NameComponent(const std::string& id, Component* c, const std::string& path) {
    if (!components_.emplace(id, c).second) Fail(path, "expected an id used once in the file, \"" + id + "\" repeats");
  }

 private:
  Builder& builder_;
  // Borrowed pointers: the scene owns the entities, so the entries are good only until the build
  // ends or is discarded.
  std::map<std::string, Entity*> entities_;
  std::map<std::string, Component*> components_;
};

// Counts the entities of one Builder across all its files. The check comes before each creation,
// so the 100000th entity is still made and the next one fails.
constexpr size_t kMaxEntitiesPerLoad = 100000;

// Turns entity nodes into entities with lifecycle hooks held back, so that every
// field and reference is set before the first Awake.
class Builder {
 public:
  // Suspending here and resuming in the destructor keeps the two paired even when a node fails and
  // the build is left by an exception.
  explicit Builder(Scene& scene) : scene_(scene) { Engine::Current().SuspendLifecycle(); }
  ~Builder() { Engine::Current().ResumeLifecycle(); }

  // Scopes stay at a fixed address until the Builder ends, because fixups hold references to them
  // and an outer scope is still in use while nested prefabs add theirs. The first one is the
  // outermost file, which CountEntity names in its error.
  Scope& NewScope(std::string file) { return *scopes_.emplace_back(std::make_unique<Scope>(*this, std::move(file))); }
  void Defer(std::function<void()> fixup) { deferred_.push_back(std::move(fixup)); }
  const std::vector<Entity*>& created() const { return created_; }

  // Builds one node and, through recursion, everything under it. For a prefab node `e` is the root
  // of a finished copy, and the node's keys are laid over it: a position replaces the copy's,
  // while components and children are added to those it has. Overrides come last because they look
  // up children and components that must exist by then.
  Entity* BuildNode(const Json& node, Entity* parent, Scope& scope, const std::string& path) {
    if (!node.is_object()) scope.Fail(path, "expected an entity object");
    CheckKeys(node, scope, path);
    Entity* e = nullptr;
    if (node.contains("prefab")) {
      e = BuildPrefabInstance(node, parent, scope, path);
    } else {
      // The prefab branch does not count, since its entities pass through here when the prefab's
      // own nodes are built.
      CountEntity(scope, path);
      e = scene_.CreateEntity(TextOr(node, "name", "Entity", scope, path), parent);
      created_.push_back(e);
    }
    ApplyProperties(*e, node, scope, path);
    // For a prefab node this registers the copy's root in the enclosing file's scope; ids inside
    // the prefab stay in the copy's scope.
    if (node.contains("id")) scope.NameEntity(Text(node["id"], scope, path + "/id"), e, path + "/id");
    if (node.contains("components")) AddComponents(*e, node["components"], scope, path + "/components");
    if (node.contains("children")) {
      const Json& children = node["children"];
      if (!children.is_array()) scope.Fail(path + "/children", "expected an array of entities");
      // A bounded hierarchy keeps a hostile or broken file from exhausting the stack.
      constexpr int kMaxNesting = 256;
      // Counts the open "children" arrays, including those of enclosing files when a prefab is
      // being built, so 256 levels pass and the next one fails.
      if (++nesting_ > kMaxNesting) {
        scope.Fail(path + "/children", "expected at most " + std::to_string(kMaxNesting) + " nested levels");
      }
      for (size_t i = 0; i < children.size(); ++i) {
        BuildNode(children[i], e, scope, path + "/children/" + std::to_string(i));
      }
      --nesting_;
    }
    if (node.contains("overrides")) ApplyOverrides(*e, node["overrides"], scope, path + "/overrides");
    return e;
  }

  // Resolves the references still waiting once all nodes are built, so a reference may name an
  // entity that comes later in the file. Must run before the entities are woken.
  void Finish() { RunDeferredFrom(0); }

 private:
  // Nested prefabs multiply: a few small files can ask for millions of entities. One
  // load (a scene or one prefab instantiation, its prefabs included) stops at a bound.
  void CountEntity(Scope& scope, const std::string& path) {
    if (created_.size() < kMaxEntitiesPerLoad) return;
    scope.Fail(path, "expected at most " + std::to_string(kMaxEntitiesPerLoad) + " entities from " +
                         scopes_.front()->file() + " with its prefabs expanded");
  }

  // Without this check a misspelt key such as "postion" would be ignored, as BuildNode looks up
  // only the names it knows.
  static void CheckKeys(const Json& node, Scope& scope, const std::string& path) {
    static const std::vector<std::string> known = {"id",         "name",     "tag",      "layer",
                                                   "active",     "position", "rotation", "scale",
                                                   "components", "children", "prefab",   "overrides"};
    for (auto& [key, value] : node.items()) {
      if (std::find(known.begin(), known.end(), key) == known.end()) {
        scope.Fail(path + "/" + key, "expected an entity property (no property \"" + key + "\")");
      }
    }
  }

  static std::string Text(const Json& v, Scope& scope, const std::string& path) {
    if (!v.is_string()) scope.Fail(path, "expected a text");
    return v.get<std::string>();
  }

  // The fallback serves only a missing key; a value that is present but not text fails the load.
  static std::string TextOr(const Json& node, const char* key, const char* fallback, Scope& scope,
                            const std::string& path) {
    return node.contains(key) ? Text(node[key], scope, path + "/" + key) : std::string(fallback);
  }

  // The prefab's nodes start from an empty path in a new scope, so error paths read relative to
  // the prefab file.
  Entity* BuildPrefabInstance(const Json& node, Entity* parent, Scope& scope, const std::string& path) {
    std::string prefabPath = Text(node["prefab"], scope, path + "/prefab");
    auto prefab = std::static_pointer_cast<Prefab>(scope.LoadAsset(typeid(Prefab), prefabPath, path + "/prefab"));
    // Sixteen prefabs may be open inside one another. A prefab whose root node is itself a prefab
    // reference adds no entity and no "children" level on the way down, so neither of the other
    // two bounds would end such a loop.
    if (++depth_ > 16) scope.Fail(path + "/prefab", "expected prefabs that do not contain themselves");
    // Marks where the copy's own fixups begin. With 5 already waiting and 3 added by the copy,
    // entries 5 to 7 run and are dropped, while the first 5 keep waiting for ids of the enclosing
    // files that may not be registered yet.
    const size_t pendingBefore = deferred_.size();
    Entity* root = BuildNode(prefab->root, parent, NewScope(prefabPath), "");
    // The copy's references point inside the copy, so they resolve now: the instance's
    // overrides may replace those very fields (and the lists holding them) next.
    RunDeferredFrom(pendingBefore);
    --depth_;
    return root;
  }

  void RunDeferredFrom(size_t first) {
    for (size_t i = first; i < deferred_.size(); ++i) deferred_[i]();
    deferred_.resize(first);
  }

  void ApplyProperties(Entity& e, const Json& node, Scope& scope, const std::string& path) {
    // A plain entity got its name when it was created; only a prefab copy still carries the
    // prefab's name and needs it replaced.
    if (node.contains("name") && node.contains("prefab")) e.name = Text(node["name"], scope, path + "/name");
    if (node.contains("tag")) e.tag = Text(node["tag"], scope, path + "/tag");
    if (node.contains("layer")) e.layer = ReadLayer(node["layer"], scope, path + "/layer");
    if (node.contains("active")) {
      bool active = true;
      FieldCodec<bool>::Read(node["active"], active, scope, path + "/active");
      e.SetActive(active);
    }
    Transform& t = e.transform();
    // Absent keys leave the transform alone, so a prefab instance without "position" keeps the one
    // its root node set.
    if (node.contains("position")) {
      glm::vec3 p{};
      FieldCodec<glm::vec3>::Read(node["position"], p, scope, path + "/position");
      t.SetLocalPosition(p);
    }
    if (node.contains("rotation")) {
      glm::quat r{};
      FieldCodec<glm::quat>::Read(node["rotation"], r, scope, path + "/rotation");
      t.SetLocalRotation(r);
    }
    if (node.contains("scale")) {
      glm::vec3 s{};
      FieldCodec<glm::vec3>::Read(node["scale"], s, scope, path + "/scale");
      t.SetLocalScale(s);
    }
  }

  // Takes a layer name or a number. NameToLayer reports an unknown name with a negative result,
  // and numbers must lie in 0..31.
  static int ReadLayer(const Json& v, Scope& scope, const std::string& path) {
    if (v.is_string()) {
      int layer = Layers::NameToLayer(v.get<std::string>());
      if (layer < 0) scope.Fail(path, "expected a layer name, found \"" + v.get<std::string>() + "\"");
      return layer;
    }
    int layer = 0;
    FieldCodec<int>::Read(v, layer, scope, path);
    if (layer < 0 || layer > 31) scope.Fail(path, "expected a layer 0..31");
    return layer;
  }

  void AddComponents(Entity& e, const Json& list, Scope& scope, const std::string& path) {
    if (!list.is_array()) scope.Fail(path, "expected an array of components");
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = path + "/" + std::to_string(i);
      const Json& entry = list[i];
      if (!entry.is_object() || !entry.contains("type")) scope.Fail(at, "expected a component object with a \"type\"");
      std::string typeName = Text(entry["type"], scope, at + "/type");
      const TypeInfo* type = TypeRegistry::Get().Find(typeName);
      if (!type || !type->createComponent) {
        scope.Fail(at + "/type", "expected a component type, found \"" + typeName + "\"");
      }
      // The component joins its entity before its fields are read; this works because hooks are
      // suspended, so no Awake sees the default values.
      Component* c = e.AddComponent(type->createComponent());
      if (entry.contains("enabled")) {
        bool enabled = true;
        FieldCodec<bool>::Read(entry["enabled"], enabled, scope, at + "/enabled");
        c->SetEnabled(enabled);
      }
      if (entry.contains("id")) scope.NameComponent(Text(entry["id"], scope, at + "/id"), c, at + "/id");
      ReadFields(*type, c, entry, scope, at, {"type", "id", "enabled"});
    }
  }

  // [{"entity": "Child/Path" or "", "component": "Type", "fields": {...}} or {"entity": ..., "active": false}]
  void ApplyOverrides(Entity& root, const Json& list, Scope& scope, const std::string& path) {
    if (!list.is_array()) scope.Fail(path, "expected an array of overrides");
    // Keyed by the component found rather than by the type name written, so two entries that reach
    // one component through a base and a derived type name still count as repeats.
    std::set<std::pair<const Component*, std::string>> overridden;
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = path + "/" + std::to_string(i);
      const Json& o = list[i];
      if (!o.is_object()) scope.Fail(at, "expected an override object");
      // A missing "entity" means the root, the same as an empty one.
      std::string target = o.contains("entity") ? Text(o["entity"], scope, at + "/entity") : std::string();
      Entity* e = target.empty() ? &root : root.FindChild(target);
      if (!e) scope.Fail(at + "/entity", "expected a child path of the prefab, found \"" + target + "\"");
      if (o.contains("active")) {
        bool active = true;
        FieldCodec<bool>::Read(o["active"], active, scope, at + "/active");
        e->SetActive(active);
      }
      if (!o.contains("component")) continue;
      std::string typeName = Text(o["component"], scope, at + "/component");
      Component* c = nullptr;
      // The first match wins and a base type name matches too, so of two components of the same
      // type only the first can be overridden.
      for (auto& candidate : e->components()) {
        const TypeInfo* t = candidate->typeInfo();
        if (t && t->IsA(typeName)) {
          c = candidate.get();
          break;
        }
      }
      if (!c) scope.Fail(at + "/component", "expected \"" + e->name + "\" to have a " + typeName + " component");
      // An entry without "fields" still checks that the component exists.
      if (!o.contains("fields")) continue;
      // A second value for one field would leave the first one's pending references pointing into replaced data.
      if (o["fields"].is_object()) {
        for (auto& [field, value] : o["fields"].items()) {
          if (!overridden.emplace(c, field).second) {
            scope.Fail(at + "/fields/" + field, "expected each field overridden once, \"" + field + "\" repeats");
          }
        }
      }
      // Runs with the enclosing file's scope, so ids in overridden fields name things in that file
      // and not inside the prefab.
      ReadFields(*c->typeInfo(), c, o["fields"], scope, at + "/fields");
    }
  }

  Scene& scene_;
  std::deque<std::unique_ptr<Scope>> scopes_;
  std::vector<std::function<void()>> deferred_;
  std::vector<Entity*> created_;
  // `depth_` counts the prefab instances being built and `nesting_` the "children" arrays being
  // walked; both drop back as the recursion returns.
  int depth_ = 0;
  int nesting_ = 0;
};

void Scope::Defer(std::function<void()> fixup) { builder_.Defer(std::move(fixup)); }

Json ReadJsonFile(const std::string& assetPath) {
  std::ifstream in(Assets::Resolve(assetPath));
  if (!in) throw ContentError(assetPath, "", "expected a readable file");
  // With exceptions turned off the parser marks bad input as discarded, which becomes a
  // ContentError that names the file.
  Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded()) throw ContentError(assetPath, "", "expected well-formed JSON");
  return doc;
}

// Returns each entity the build made, prefab contents included, with parents ahead of their
// children. WakeEntities follows this order.
std::vector<Entity*> BuildInto(const SceneBlueprint& blueprint, Scene& scene) {
  // Declared outside the try so that it is still alive in the catch: created() can be read there,
  // and hooks stay suspended while the entities are discarded.
  Builder builder(scene);
  try {
    Scope& scope = builder.NewScope(blueprint.assetPath);
    const Json& entities = blueprint.doc["entities"];
    for (size_t i = 0; i < entities.size(); ++i) {
      builder.BuildNode(entities[i], nullptr, scope, "/entities/" + std::to_string(i));
    }
    builder.Finish();
  } catch (...) {
    scene.Discard(builder.created());
    throw;
  }
  return builder.created();
}

// Indents two spaces per level, with components one level deeper than their entity. A component
// without type information is listed without fields.
void Describe(const Entity& e, int depth, std::ostringstream& out) {
  out << std::string(depth * 2, ' ') << e.name << " [tag " << e.tag << ", layer " << e.layer
      << (e.activeSelf() ? "" : ", inactive") << "]\n";
  for (auto& c : e.components()) {
    const TypeInfo* type = c->typeInfo();
    out << std::string(depth * 2 + 2, ' ') << (type ? type->name : "Component") << (c->enabled() ? "" : " (disabled)");
    if (type) out << " " << WriteFields(*type, c.get()).dump();
    out << "\n";
  }
  for (Entity* child : e.children()) Describe(*child, depth + 1, out);
}

}  // namespace

SceneBlueprint ReadSceneFile(const std::string& assetPath) {
  SceneBlueprint blueprint;
  blueprint.assetPath = assetPath;
  blueprint.doc = ReadJsonFile(assetPath);
  if (!blueprint.doc.is_object()) throw ContentError(assetPath, "", "expected a scene object");
  if (!blueprint.doc.contains("entities") || !blueprint.doc["entities"].is_array()) {
    throw ContentError(assetPath, "/entities", "expected an array of entities");
  }
  // A missing or non-text name falls back to the file name: "scenes/menu.json" gives "menu".
  blueprint.name = blueprint.doc.contains("name") && blueprint.doc["name"].is_string()
                       ? blueprint.doc["name"].get<std::string>()
                       : std::filesystem::path(assetPath).stem().string();
  return blueprint;
}

std::vector<Entity*> BuildScene(const SceneBlueprint& blueprint, Scene& scene) { return BuildInto(blueprint, scene); }

void WakeEntities(const std::vector<Entity*>& built) {
  HookPass pass;
  // Handles instead of pointers, because a hook of one entity may destroy another later in the
  // list; its handle then reads false and it is skipped.
  std::vector<Ref<Entity>> handles(built.begin(), built.end());
  for (auto& e : handles) {
    if (e) e->Wake();
  }
}

Entity* InstantiatePrefab(const Prefab& prefab, Entity* parent, const glm::vec3* position, const glm::quat* rotation) {
  Scene& scene = parent ? parent->scene() : SceneManager::GetActiveScene();
  std::vector<Entity*> created;
  Entity* root = nullptr;
  {
    // The inner block ends the Builder, and with it the suspension of hooks, before the copy is
    // woken below. The list of created entities is copied out for that reason.
    Builder builder(scene);
    try {
      root = builder.BuildNode(prefab.root, parent, builder.NewScope(prefab.path), "");
      builder.Finish();
      created = builder.created();
    } catch (const std::exception& e) {
      // Removes the partial copy before reporting, so a failed call leaves nothing behind in a
      // live scene and returns null.
      scene.Discard(builder.created());
      Log::Error(std::string("Instantiate failed: ") + e.what());
      return nullptr;
    }
  }
  // Set after the build so that it replaces the prefab's own placement, and before waking so that
  // Awake already sees it.
  if (position) root->transform().SetPosition(*position);
  if (rotation) root->transform().SetRotation(*rotation);
  Ref<Entity> instance(root);
  WakeEntities(created);
  return instance.Get();  // null when its own hooks destroyed it outside a frame
}

// The build stops at its first error, so the list holds at most one message.
std::vector<std::string> ValidateSceneFile(const std::string& assetPath) {
  try {
    SceneBlueprint blueprint = ReadSceneFile(assetPath);
    Scene scratch(blueprint.name, -1, assetPath);
    BuildInto(blueprint, scratch);
    return {};
  } catch (const std::exception& e) {
    return {e.what()};
  }
}

// Builds the scene first so that the text shows prefabs expanded and overrides applied. Unlike
// ValidateSceneFile, it lets errors reach the caller.
std::string DescribeSceneFile(const std::string& assetPath) {
  SceneBlueprint blueprint = ReadSceneFile(assetPath);
  Scene scratch(blueprint.name, -1, assetPath);
  BuildInto(blueprint, scratch);
  std::ostringstream out;
  out << "Scene " << blueprint.name << " (" << assetPath << ")\n";
  for (Entity* root : scratch.RootEntities()) Describe(*root, 1, out);
  return out.str();
}
