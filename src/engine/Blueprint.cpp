/*
 * Turns the JSON of a scene or template into a tree of nodes, and that tree into objects as often
 * as asked. Compile walks the document through CompileNode and rejects bad structure, layers,
 * types and field names before any of its objects is built. Build then works in passes: MakeNode
 * creates the hierarchy and queues the listed components, their fields are read once every object
 * exists, and the lifecycle runs last if wanted. Templates nest in both stages: CompileNode loads
 * them through the loader registered at the end, and MakeNode calls their own Build.
 */
#include "engine/Blueprint.h"

#include "engine/Debug.h"
#include "engine/LayerMask.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& reason) {
    throw LoadError(file + ": " + where + ": " + reason);
}

Vector3 ReadVec3(const Json& v, const std::string& file, const std::string& where) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        Fail(file, where, "expected [x, y, z]");
    BuildContext ctx;
    ctx.file = file;
    ctx.entry = where;
    return {detail::ReadFloat(v[0], ctx), detail::ReadFloat(v[1], ctx), detail::ReadFloat(v[2], ctx)};
}

}  // namespace

// Compiles one entry and, by recursion, its children. Name and template are read first because the
// path is made from them, and the messages for the remaining keys quote that path.
Blueprint::Node Blueprint::CompileNode(const Json& j, const std::string& file, const std::string& parentPath, bool) {
    Node n;
    if (!j.is_object()) Fail(file, parentPath.empty() ? "object" : "child of '" + parentPath + "'", "an object entry must be a JSON object");
    if (j.contains("name")) {
        if (!j["name"].is_string()) Fail(file, "object under '" + parentPath + "'", "\"name\" must be a string");
        n.name = j["name"].get<std::string>();
        if (n.name.find('/') != std::string::npos) Fail(file, "object '" + n.name + "'", "a name cannot contain '/'");
    }
    if (j.contains("template")) {
        const Json& t = j["template"];
        if (!t.is_string()) Fail(file, "object '" + n.name + "'", "\"template\" must be a resource name");
        std::string tname = t.get<std::string>();
        std::string why;
        if (!Resources::IsValidName(tname, &why)) Fail(file, "object '" + n.name + "'", "refused template name '" + tname + "': " + why);
        const Template* templ = nullptr;
        // The first load of a nested template compiles it too, so an error can come from deep
        // inside. Wrapping it puts this file and object in front of the inner message.
        try {
            templ = Resources::Load<Template>(tname);
        } catch (const LoadError& e) {
            Fail(file, "object '" + n.name + "'", std::string("template '") + tname + "' cannot be used: " + e.what());
        }
        if (!templ) Fail(file, "object '" + n.name + "'", "no template named '" + tname + "'");
        n.templ = templ;
    }
    // An unnamed copy is shown under its template's root name: below 'Menu', a copy of a template
    // with root 'Gem' gets the path 'Menu/Gem'. The stored name stays empty, which tells MakeNode
    // to keep the copy's own name.
    std::string shown = n.name.empty() && n.templ ? n.templ->RootName() : n.name;
    n.path = parentPath.empty() ? shown : parentPath + "/" + shown;
    const std::string where = "object '" + n.path + "'";
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const Json& v = it.value();
        // These four are handled outside this loop. Any other key without a branch below is an
        // error, so a misspelt key cannot be silently ignored.
        if (k == "name" || k == "template" || k == "components" || k == "children") continue;
        if (k == "tag") {
            if (!v.is_string()) Fail(file, where, "\"tag\" must be a string");
            n.tag = v.get<std::string>();
        } else if (k == "layer") {
            // Stays -1, and is refused below, unless the value is a name or an integer from 0 to
            // 31. The range is tested in 64 bits before narrowing, since 4294967297 would
            // otherwise shrink to 1 and pass.
            int layer = -1;
            if (v.is_string()) layer = LayerMask::NameToLayer(v.get<std::string>());
            else if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 31) layer = v.get<int>();
            if (layer < 0 || layer > 31) Fail(file, where, "unknown layer " + v.dump());
            n.layer = layer;
        } else if (k == "active") {
            if (!v.is_boolean()) Fail(file, where, "\"active\" must be true or false");
            n.active = v.get<bool>();
        } else if (k == "position") {
            n.position = ReadVec3(v, file, where + ", position");
        } else if (k == "rotation") {
            n.rotation = ReadVec3(v, file, where + ", rotation");
        } else if (k == "scale") {
            n.scale = ReadVec3(v, file, where + ", scale");
        } else {
            Fail(file, where, "unknown key '" + k + "'");
        }
    }
    if (j.contains("components")) {
        const Json& comps = j["components"];
        if (!comps.is_array()) Fail(file, where, "\"components\" must be an array");
        for (const Json& c : comps) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                Fail(file, where, "every component needs a \"type\"");
            const std::string type = c["type"].get<std::string>();
            const TypeInfo* info = TypeRegistry::Get().Find(type);
            if (!info || info->kind != TypeInfo::Kind::Component) Fail(file, where, "unknown component '" + type + "'");
            ComponentSpec described;
            described.type = info;
            described.fields = Json::object();
            for (auto f = c.begin(); f != c.end(); ++f) {
                if (f.key() == "type") continue;
                if (f.key() == "enabled") {
                    if (!f.value().is_boolean()) Fail(file, where + ", " + type, "\"enabled\" must be true or false");
                    described.enabled = f.value().get<bool>();
                    continue;
                }
                // Build uses the result of this same lookup without a null test, so it depends on
                // this check.
                if (!info->FindField(f.key())) Fail(file, where + ", " + type, "unknown field '" + f.key() + "'");
                described.fields[f.key()] = f.value();
            }
            n.components.push_back(std::move(described));
        }
    }
    if (j.contains("children")) {
        const Json& ch = j["children"];
        if (!ch.is_array()) Fail(file, where, "\"children\" must be an array");
        for (const Json& c : ch) n.children.push_back(CompileNode(c, file, n.path, false));
    }
    return n;
}

// A template yields exactly one root, which MakeNode relies on when it takes the front of a nested
// build. A scene may have no objects at all.
std::shared_ptr<Blueprint> Blueprint::Compile(const Json& doc, const std::string& file, bool isTemplate) {
    auto bp = std::make_shared<Blueprint>();
    bp->file_ = file;
    bp->isTemplate_ = isTemplate;
    if (!doc.is_object()) Fail(file, "(file)", "expected a JSON object");
    if (isTemplate) {
        if (!doc.contains("root")) Fail(file, "(file)", "a template needs a \"root\" object");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "type" && it.key() != "root") Fail(file, "(file)", "unknown key '" + it.key() + "'");
        bp->roots_.push_back(CompileNode(doc["root"], file, "", true));
        if (bp->roots_.front().name.empty() && !bp->roots_.front().templ)
            Fail(file, "root", "a template's root object needs a name (it is the template's name)");
    } else {
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "type" && it.key() != "objects" && it.key() != "settings")
                Fail(file, "(file)", "unknown key '" + it.key() + "'");
        if (doc.contains("objects")) {
            if (!doc["objects"].is_array()) Fail(file, "(file)", "\"objects\" must be an array");
            for (const Json& o : doc["objects"]) bp->roots_.push_back(CompileNode(o, file, "", false));
        }
        if (doc.contains("settings")) bp->settings_ = doc["settings"];
    }
    return bp;
}

// Creates a node's object and its children but leaves the listed fields unread. The queue holds
// pointers into this blueprint's nodes, so these must not change until Build has worked through
// it.
GameObject* Blueprint::MakeNode(Runtime& rt, const Node& n, Scene* scene, Transform* parent,
                                std::vector<Pending>& pending) const {
    GameObject* go = nullptr;
    if (n.templ) {
        // The nested build sets the template's own field values before it returns. Fields listed
        // on this node are read later, from the outer queue, and so override them.
        auto made = n.templ->GetBlueprint().Build(rt, scene, parent, false);
        go = made.front();
        if (!n.name.empty()) go->SetName(n.name);
    } else {
        go = rt.CreateObject(n.name.empty() ? "GameObject" : n.name, scene);
        if (parent) go->transform().SetParent(parent, false);
    }
    // Only values present in the file are applied, so a template copy keeps its own tag, layer,
    // placement and active flag where the entry is silent.
    if (n.tag) go->SetTag(*n.tag);
    if (n.layer) go->SetLayer(*n.layer);
    if (n.position) go->transform().SetLocalPosition(*n.position);
    if (n.rotation) go->transform().SetLocalEulerAngles(*n.rotation);
    if (n.scale) go->transform().SetLocalScale(*n.scale);
    if (n.active) go->SetActive(*n.active);
    for (const ComponentSpec& described : n.components) {
        Component* c = nullptr;
        if (n.templ) {
            // On a template copy a listed component overrides the fields of one it already has.
            for (const auto& existing : go->Components()) {
                const Component& e = *existing;
                // isInstance alone would also accept a component of a derived type. The second
                // test demands the very type named in the file; without such a component a new one
                // is added.
                if (described.type->isInstance(e) && TypeRegistry::Get().Find(std::type_index(typeid(e))) == described.type) {
                    c = existing.get();
                    break;
                }
            }
        }
        if (!c) c = described.type->addTo(*go, false);
        if (described.enabled)
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(*described.enabled);
        pending.push_back({c, &described, &n});
    }
    // On a template copy these children are added to those the template made; they are not matched
    // by name.
    for (const Node& child : n.children) MakeNode(rt, child, scene, &go->transform(), pending);
    return go;
}

std::vector<GameObject*> Blueprint::Build(Runtime& rt, Scene* scene, Transform* parent, bool runLifecycle) const {
    std::vector<GameObject*> made;
    // Tested again before each use, because Awake of one root may destroy another before its turn.
    std::vector<Ref<GameObject>> madeRefs;
    {
        Runtime::BuildScope building(rt);
        try {
            std::vector<Pending> pending;
            for (const Node& n : roots_) {
                made.push_back(MakeNode(rt, n, scene, parent, pending));
                madeRefs.emplace_back(made.back());
            }
            BuildContext ctx;
            ctx.file = file_;
            ctx.roots = made;
            ctx.rootRelative = isTemplate_;
            ctx.inlineAssets = &inlineAssets_;
            // Fields wait until all objects exist, so a path can refer to an object listed later
            // in the file. The entry text gives an error its place, such as "object 'Menu/Play',
            // Button.label".
            for (const Pending& p : pending) {
                for (auto it = p.described->fields.begin(); it != p.described->fields.end(); ++it) {
                    ctx.entry = "object '" + p.node->path + "', " + p.described->type->name + "." + it.key();
                    p.described->type->FindField(it.key())->read(p.component, it.value(), ctx);
                }
            }
        } catch (...) {
            for (auto& r : madeRefs)
                if (r) rt.DestroyImmediate(*r);
            throw;
        }
    }
    // Runs after the build scope has closed. Nested builds pass false and leave activation to the
    // outermost Build, which activates each whole tree from its root.
    if (runLifecycle)
        for (auto& r : madeRefs)
            if (r) rt.ActivateTree(*r);
    return made;
}

ENGINE_REGISTER_ASSET(Template, "Template") {}

namespace {
// Templates are checked when first loaded: a trial copy is built (no lifecycle) and thrown away,
// so a bad reference is found before the game relies on the template.
const bool g_templateLoader = [] {
    // Registered during static initialisation; the constant exists only to trigger that. Null
    // means there is no such resource, while unusable content throws LoadError, and CompileNode
    // reports the two differently.
    Resources::RegisterLoader(std::type_index(typeid(Template)), [](const std::string& name) -> std::unique_ptr<Asset> {
        auto parsed = LoadJsonResource(name);
        if (!parsed) return nullptr;
        const Json& doc = *parsed;
        if (FileType(doc) != "Template")
            throw LoadError(name + ": (file): not a template (its \"type\" must be \"Template\")");
        auto t = std::make_unique<Template>();
        t->SetName(name);
        t->SetBlueprint(Blueprint::Compile(doc, name, true));
        // Without a runtime there is nowhere to build a trial copy, so only the checks made by
        // Compile apply.
        if (Runtime* rt = Runtime::TryCurrent()) {
            Scene* limbo = rt->LimboScene();
            auto made = t->GetBlueprint().Build(*rt, limbo, nullptr, false);
            for (GameObject* go : made) rt->DestroyImmediate(*go);
        }
        return t;
    });
    return true;
}();
}  // namespace

}  // namespace engine
