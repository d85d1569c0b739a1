/*
 * Checks how a MeshRenderer is filled from JSON and when it appears in RenderWorld's list of
 * things to draw. The first test writes a model and a template to temporary resources,
 * instantiates the template and inspects the components, then feeds in a bad mesh name. The second
 * watches one renderer enter and leave the list as its object, its parent and the component itself
 * are switched.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "support/EngineTest.h"

using engine::MeshRenderer;
using engine::RenderWorld;
using testing_support::EngineTest;
using testing_support::TempResources;

TEST_F(EngineTest, MeshRenderersComeFromFilesByPrimitiveOrModel) {
    TempResources res;
    // Ball's second renderer names this file by its resource path without the extension, so it
    // must exist before Ball is loaded.
    res.Write("Props/Hat.json", R"({"type": "Model", "parts": [
        {"primitive": "Cylinder", "scale": [1, 0.1, 1], "material": {"type": "Material", "color": [1, 0, 0]}},
        {"primitive": "Sphere", "position": [0, 0.4, 0]}]})");
    res.Write("Ball.json", R"({"type": "Template", "root": {"name": "Ball", "components": [
        {"type": "MeshRenderer", "mesh": "Sphere", "castShadow": true},
        {"type": "MeshRenderer", "model": "Props/Hat"}]}})");
    auto* t = engine::Resources::Load<engine::Template>("Ball");
    ASSERT_NE(t, nullptr);
    auto* go = engine::Instantiate(*t);
    std::vector<MeshRenderer*> rs;
    go->GetComponents(rs);
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_EQ(rs[0]->GetMesh(), engine::PrimitiveType::Sphere);
    EXPECT_TRUE(rs[0]->castShadow);
    ASSERT_NE(rs[1]->GetModel(), nullptr);
    ASSERT_EQ(rs[1]->GetModel()->parts.size(), 2u);
    EXPECT_EQ(rs[1]->GetModel()->parts[0].material->color, engine::Color(1, 0, 0));
    // A part that names no material keeps a null one; it does not take over the material of the
    // part before it.
    EXPECT_EQ(rs[1]->GetModel()->parts[1].material, nullptr);

    res.Write("Bad.json", R"({"type": "Template", "root": {"name": "Bad", "components": [
        {"type": "MeshRenderer", "mesh": "Blob"}]}})");
    try {
        engine::Resources::Load<engine::Template>("Bad");
        // Reached only when Load() does not throw; a LoadError jumps straight to the handler,
        // which checks that the message names the bad value.
        FAIL() << "an unknown primitive must be refused";
    } catch (const engine::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown primitive 'Blob'"), std::string::npos) << e.what();
    }
}

TEST_F(EngineTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
    auto* parent = engine::GameObject::Create("Stack");
    auto* child = engine::GameObject::Create("Cube", &parent->transform());
    auto* r = child->AddComponent<MeshRenderer>();
    const auto& list = rt->Get<RenderWorld>().Renderers();
    // The list is held by reference, so each call sees its current content. Exactly one entry is
    // demanded: a renderer registered twice after being switched back on would fail too.
    auto drawn = [&] { return std::count(list.begin(), list.end(), r) == 1; };
    EXPECT_TRUE(drawn());
    parent->SetActive(false);
    EXPECT_FALSE(drawn());
    parent->SetActive(true);
    EXPECT_TRUE(drawn());
    r->SetEnabled(false);
    EXPECT_FALSE(drawn());
    r->SetEnabled(true);
    engine::Destroy(*child);
    // The list is checked only after a frame has passed, giving the destruction time to complete.
    // The check asks for an empty list, as r should no longer be used.
    Step();
    EXPECT_TRUE(list.empty());
}
