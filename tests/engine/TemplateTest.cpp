/*
 * Writes templates, scenes and materials as JSON, loads them and checks what the copies hold and
 * how bad files are refused. kHolder, used by several tests, is a small tree whose Recorder
 * components refer to other objects by path, so a copy can be checked for references into itself.
 * A test writes the file, loads it by its name without the .json ending, then makes copies with
 * Instantiate or through a scene that names the template. Recorder's journal shows which lifecycle
 * methods ran and in what order.
 */
#include "engine/LayerMask.h"
#include "engine/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "support/EngineTest.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::Template;
using testing_support::EngineTest;
using testing_support::Recorder;
using testing_support::TempResources;

namespace {
// Paths in component fields start below the root, so Arm/Point leads from Holder through its child
// Arm to the grandchild Point.
const char* kHolder = R"({
  "type": "Template",
  "root": {
    "name": "Holder", "tag": "Player", "layer": "Cube", "position": [1, 2, 3], "rotation": [0, 90, 0],
    "components": [{"type": "Recorder", "label": "holder", "target": "Arm/Point", "object": ""}],
    "children": [
      {"name": "Arm", "children": [
        {"name": "Point", "position": [0, 1, 0],
         "components": [{"type": "Recorder", "label": "point", "other": "", "logUpdates": false}]}]}
    ]
  }
})";
}  // namespace

TEST_F(EngineTest, TemplateCopiesPointIntoThemselves) {
    TempResources res;
    // kHolder gives its layer by name, and a layer name that is not known makes a load fail, so
    // the name is set before the file is read.
    engine::LayerMask::SetLayerName(8, "Cube");
    res.Write("Prefabs/Holder.json", kHolder);
    const Template* t = engine::Resources::Load<Template>("Prefabs/Holder");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->RootName(), "Holder");
    GameObject* a = engine::Instantiate(*t);
    GameObject* b = engine::Instantiate(*t);
    ASSERT_NE(a, b);
    // Both copies get the same checks, with point looked up inside the copy at hand. A reference
    // shared by the copies would be wrong in at least one of them.
    for (GameObject* copy : {a, b}) {
        auto* r = copy->GetComponent<Recorder>();
        engine::Transform* point = copy->transform().Find("Arm/Point");
        ASSERT_NE(point, nullptr);
        // The field's type decides what a path resolves to: target gives a Transform, object a
        // GameObject, and other the Recorder on the object found.
        EXPECT_EQ(r->target.get(), point);
        EXPECT_EQ(r->object.get(), copy);
        EXPECT_EQ(point->gameObject().GetComponent<Recorder>()->other.get(), r);
        EXPECT_EQ(copy->Tag(), "Player");
        EXPECT_EQ(copy->Layer(), 8);
        // The copy has no parent here, so its world position and angles equal the values in the
        // template.
        EXPECT_NEAR(copy->transform().Position().z, 3.0f, 1e-5);
        EXPECT_NEAR(copy->transform().EulerAngles().y, 90.0f, 1e-3);
    }
}

TEST_F(EngineTest, InstantiateWakesTheCopyBeforeReturning) {
    TempResources res;
    engine::LayerMask::SetLayerName(8, "Cube");
    res.Write("Prefabs/Holder.json", kHolder);
    const Template* t = engine::Resources::Load<Template>("Prefabs/Holder");
    // Cleared after the load, so the exact list below holds only what comes later.
    Recorder::Journal().clear();
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* copy = engine::Instantiate(*t, &parent->transform());
    // Taken before a Step, so these lines were made inside Instantiate. The root runs Awake and
    // OnEnable before its descendant begins, and Start waits for the next frame.
    EXPECT_EQ(Recorder::Take(), (std::vector<std::string>{"holder:Awake", "holder:OnEnable", "point:Awake", "point:OnEnable"}));
    // Under a parent the template's own placement is local to it.
    EXPECT_NEAR(copy->transform().Position().x, 11.0f, 1e-5);
    Step();
    EXPECT_EQ(Recorder::Take().front(), "holder:Start");
}

TEST_F(EngineTest, SceneCopiesATemplateAndOverridesItsFields) {
    TempResources res;
    engine::LayerMask::SetLayerName(8, "Cube");
    res.Write("Prefabs/Holder.json", kHolder);
    // The entry for Copy changes the template's root: name and position replace its own, the
    // Recorder entry is merged into the Recorder it already has, and Extra is added beside Arm.
    res.Write("Scenes/S.json", R"({"type": "Scene", "objects": [
        {"name": "Target"},
        {"template": "Prefabs/Holder", "name": "Copy", "position": [0, 0, 5],
         "components": [{"type": "Recorder", "label": "override"}],
         "children": [{"name": "Extra"}]}]})");
    rt->LoadScene("S");
    engine::Scene* s = rt->ActiveScene();
    // Target and Copy are the roots; Extra lies under Copy and does not count. The next line reads
    // index 1, so a wrong size has to end the test.
    ASSERT_EQ(s->RootObjects().size(), 2u);
    GameObject* copy = s->RootObjects()[1];
    EXPECT_EQ(copy->Name(), "Copy");
    EXPECT_NEAR(copy->transform().Position().z, 5.0f, 1e-5);
    std::vector<Recorder*> recorders;
    copy->GetComponents(recorders);
    ASSERT_EQ(recorders.size(), 1u);  // overridden, not added
    EXPECT_EQ(recorders[0]->label, "override");
    EXPECT_EQ(recorders[0]->target.get(), copy->transform().Find("Arm/Point"));  // the template's own references stay
    EXPECT_NE(copy->transform().Find("Extra"), nullptr);
}

TEST_F(EngineTest, BadFilesAreRefusedWithTheFileAndTheEntry) {
    // root is the JSON of the template's root object, which the loop wraps in a whole Template
    // document. message is a part of the expected error text, and what labels the case in a
    // failure.
    struct Case {
        const char* what;
        std::string root;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"unknown component", R"({"name": "X", "components": [{"type": "NoSuchThing"}]})", "unknown component 'NoSuchThing'"},
        {"unknown field", R"({"name": "X", "components": [{"type": "Recorder", "colour": 3}]})", "unknown field 'colour'"},
        {"missing object", R"({"name": "X", "components": [{"type": "Recorder", "target": "Nowhere"}]})", "no object at path 'Nowhere'"},
        {"wrong component", R"({"name": "X", "children": [{"name": "Plain"}], "components": [{"type": "Recorder", "other": "Plain"}]})", "has no Recorder"},
        {"wrong value", R"({"name": "X", "components": [{"type": "Recorder", "label": 5}]})", "expected a string"},
        {"unknown layer", R"({"name": "X", "layer": "Nope"})", "unknown layer"},
        {"unknown key", R"({"name": "X", "colour": [1, 0, 0]})", "unknown key 'colour'"},
        {"missing template", R"({"name": "X", "children": [{"template": "Prefabs/Nope"}]})", "no template named 'Prefabs/Nope'"},
        {"climbing template", R"({"name": "X", "children": [{"template": "../secret"}]})", "refused template name"},
    };
    for (const Case& c : cases) {
        // Each case gets resources of its own, since all of them write to the same name.
        TempResources res;
        res.Write("Prefabs/Bad.json", R"({"type": "Template", "root": )" + c.root + "}");
        try {
            engine::Resources::Load<Template>("Prefabs/Bad");
            // Reached only if Load returned. Without this line a bad file that was accepted would
            // pass unnoticed.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const engine::LoadError& e) {
            // An exception of another type is not caught here and fails the test, so the kind of
            // error is checked as well as its text.
            std::string m = e.what();
            EXPECT_NE(m.find("Prefabs/Bad"), std::string::npos) << c.what << ": " << m;
            EXPECT_NE(m.find(c.message), std::string::npos) << c.what << ": " << m;
        }
    }
    // Nothing half-made is left behind by the refused trial copies.
    EXPECT_EQ(rt->ObjectCount(), 0u);
}

TEST_F(EngineTest, ASceneWithABadReferenceLeavesNothingBuilt) {
    TempResources res;
    // A is sound and stands before B, so a loader that built and woke objects one at a time would
    // leave A behind or log its Awake. B's path fails at its second part: A exists but has no
    // child Missing.
    res.Write("Scenes/Broken.json", R"({"type": "Scene", "objects": [
        {"name": "A", "components": [{"type": "Recorder"}]},
        {"name": "B", "components": [{"type": "Recorder", "other": "A/Missing"}]}]})");
    Recorder::Journal().clear();
    EXPECT_THROW(rt->LoadScene("Broken"), engine::LoadError);
    EXPECT_EQ(rt->GetSceneByName("Broken"), nullptr);
    EXPECT_EQ(rt->ObjectCount(), 0u);
    EXPECT_TRUE(Recorder::Journal().empty());  // no Awake ran
}

TEST(Resources, NamesThatLeaveTheResourcesAreRefused) {
    // Lvl/../../x begins like an ordinary name, but the first .. only cancels Lvl and the second
    // climbs out of the root, so looking at the start of a name is not enough.
    for (const char* bad : {"/etc/passwd", "../x", "Lvl/../../x", "a\\b", "", "~/x", "a//b"}) {
        std::string why;
        EXPECT_FALSE(engine::Resources::IsValidName(bad, &why)) << bad;
        EXPECT_FALSE(why.empty());
        // LoadText checks the name as well, so a caller that did not ask IsValidName first is
        // refused too.
        EXPECT_FALSE(engine::Resources::LoadText(bad).has_value()) << bad;
    }
    EXPECT_TRUE(engine::Resources::IsValidName("Lvl/lvl_1"));
    EXPECT_TRUE(engine::Resources::IsValidName("Animation/giftbox_idle"));
    EXPECT_TRUE(engine::Debug::Contains("refused name '../x'"));
}

TEST(Resources, DataAssetsAreCheckedAgainstTheirType) {
    TempResources res;
    res.Write("Materials/Red.json", R"({"type": "Material", "color": [1, 0, 0, 1]})");
    // The key is spelt colour, which Material does not have. The load must throw and not leave
    // color at its default without a word.
    res.Write("Materials/Odd.json", R"({"type": "Material", "colour": [1, 0, 0, 1]})");
    const auto* m = engine::Resources::Load<engine::Material>("Materials/Red");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(engine::Resources::Load<engine::Material>("Materials/Red"), m);  // cached
    // A file that does not exist gives null, while one that exists but does not fit its type
    // throws, so callers can tell the two apart.
    EXPECT_EQ(engine::Resources::Load<engine::Material>("Materials/None"), nullptr);
    EXPECT_THROW(engine::Resources::Load<engine::Material>("Materials/Odd"), engine::LoadError);
}

// A model written inside a template is made once: every copy draws with the same model and
// material, so a level's hundred coins do not make a hundred models, and a cleared cache makes
// it afresh rather than pointing at what it freed.
TEST_F(EngineTest, CopiesShareTheAssetsTheirTemplateWritesInline) {
    TempResources res;
    // The two parts have materials of different colours, so the checks can tell sharing between
    // copies from mixing up the parts of one model.
    res.Write("Prefabs/Coin.json", R"({"type": "Template", "root": {"name": "Coin", "components": [
      {"type": "MeshRenderer", "model": {"type": "Model", "parts": [
        {"primitive": "Cylinder", "material": {"type": "Material", "color": [1, 0.7, 0.1, 1]}},
        {"primitive": "Cube", "material": {"type": "Material", "color": [1, 1, 1, 1]}}]}}]}})");
    const Template* t = engine::Resources::Load<Template>("Prefabs/Coin");
    ASSERT_NE(t, nullptr);
    auto* a = engine::Instantiate(*t)->GetComponent<engine::MeshRenderer>();
    auto* b = engine::Instantiate(*t)->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(a->GetModel(), nullptr);
    EXPECT_EQ(a->GetModel(), b->GetModel());
    ASSERT_EQ(a->GetModel()->parts.size(), 2u);
    // Sharing goes by place in the template: part 0 has one material in both copies, while parts 0
    // and 1 of the same model keep separate ones.
    EXPECT_EQ(a->GetModel()->parts[0].material, b->GetModel()->parts[0].material);
    EXPECT_NE(a->GetModel()->parts[0].material, a->GetModel()->parts[1].material);
    EXPECT_EQ(a->GetModel()->parts[0].material->color, engine::Color(1, 0.7f, 0.1f, 1));

    // The same file loaded again after the cache is cleared: its copies get a model of their own.
    engine::Resources::ClearCache();
    const Template* again = engine::Resources::Load<Template>("Prefabs/Coin");
    auto* c = engine::Instantiate(*again)->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(c->GetModel(), nullptr);
    ASSERT_EQ(c->GetModel()->parts.size(), 2u);
    // Reads through the new model's own pointer, so a material left over from the first load would
    // show here.
    EXPECT_EQ(c->GetModel()->parts[1].material->color, engine::Color(1, 1, 1, 1));
    // Another copy made after the reload has the same model as c, so sharing works for the new
    // template just as it did for the first.
    EXPECT_EQ(c->GetModel(), engine::Instantiate(*again)->GetComponent<engine::MeshRenderer>()->GetModel());
}
