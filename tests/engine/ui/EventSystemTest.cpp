/*
 * Drives simulated fingers against buttons on a canvas and checks who receives each touch: the
 * button, something beneath it, or the game. The fixture holds one canvas and a RunStarter, whose
 * count rises when a touch begins off the interface, so tests read clicks and runs side by side.
 * The last tests load buttons from template files, whose click actions name methods of MenuProbe
 * that were registered beforehand.
 */
#include "engine/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "support/UiTest.h"

using namespace engine;
using testing_support::TempResources;
using testing_support::UiTest;

namespace {

// Stands in for the rider: the first touch that does not land on the interface starts a run.
class RunStarter : public Behaviour {
public:
    int runs = 0;
    void Update() override {
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            // Began lasts for one frame, so a touch counts at most once. The interface must
            // already know in that frame what lies under the finger, or a tap on a button would
            // start a run as well.
            if (t.phase == TouchPhase::Began && !Input::IsPointerOverUI(t.fingerId)) ++runs;
        }
    }
};

}  // namespace

class PointerTest : public UiTest {
protected:
    // The base set-up comes first, before the canvas and the rider are made.
    void SetUp() override {
        UiTest::SetUp();
        hud = &MakeCanvas();
        starter = GameObject::Create("Rider")->AddComponent<RunStarter>();
    }
    Canvas* hud = nullptr;
    RunStarter* starter = nullptr;
};

TEST_F(PointerTest, TapOnAButtonFiresItOnceAndStartsNoRun) {
    int clicks = 0;
    // Offsets are from the middle of a 1080 x 1920 screen with y upwards: -600 puts the centre at
    // (540, 360), and the button reaches from y 285 to 435. The second tap, at y 800, is well
    // clear of it.
    MakeButton("Shop", hud->transform(), {0, -600}, {300, 150}, &clicks);
    Tap({540, 360});
    // Extra frames with no finger down, in which a repeated click would show.
    Step(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(starter->runs, 0);
    // The same tap beside the button is a tap on the game.
    Tap({540, 800});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(starter->runs, 1);
}

TEST_F(PointerTest, DisabledButtonIgnoresTapsButStillCoversTheGame) {
    int clicks = 0;
    Button& b = MakeButton("Upgrade", hud->transform(), {0, 0}, {300, 150}, &clicks);
    b.interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(starter->runs, 0);
    // A group that is not interactable disables the buttons under it the same way.
    b.interactable = true;
    // The button itself is interactable again by now, so only the group can be what stops this
    // click.
    b.gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(starter->runs, 0);
}

TEST_F(PointerTest, ClickNeedsThePressToEndInsideTheElementItBeganOn) {
    int first = 0, second = 0;
    // A covers x 140 to 340 and B x 740 to 940, both y 860 to 1060. The finger positions below
    // follow from this.
    MakeButton("A", hud->transform(), {-300, 0}, {200, 200}, &first);
    MakeButton("B", hud->transform(), {300, 0}, {200, 200}, &second);
    // Down on A, up on B: neither clicks.
    Fingers().FingerDown(0, {240, 960});
    // A Step after each finger call gives press, move and release a frame of their own.
    Step();
    Fingers().FingerMove(0, {840, 960});
    Step();
    Fingers().FingerUp(0, {840, 960});
    Step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    // Down on A, out and back in, up on A: one click.
    Fingers().FingerDown(0, {240, 960});
    Step();
    // y 1400 is outside A, but leaving does not cancel the press: only where it began and where it
    // ends decide.
    Fingers().FingerMove(0, {240, 1400});
    Step();
    Fingers().FingerMove(0, {250, 960});
    Step();
    Fingers().FingerUp(0, {250, 960});
    Step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(PointerTest, TopmostElementTakesTheTapAndGroupsCanLetTouchesThrough) {
    int below = 0, above = 0;
    MakeButton("Below", hud->transform(), {0, 0}, {400, 400}, &below);
    // Made later under the same parent, so it lies on top where the two overlap.
    Button& top = MakeButton("Above", hud->transform(), {0, 0}, {200, 200}, &above);
    Tap({540, 960});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // The upper button's group lets touches through: the one below gets them.
    top.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({540, 960});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
    // A plain image that is no touch target covers nothing.
    below = 0;
    // Stretched over the whole canvas and added last, so it lies above both buttons and would take
    // the tap if it were a target.
    RectTransform& deco = Element("Deco", hud->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    deco.gameObject().AddComponent<Image>()->raycastTarget = false;
    Tap({540, 960});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(starter->runs, 0);
    // Hidden buttons take nothing; the tap reaches the game.
    hud->gameObject().SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(below, 1);
    // The first run of this test: until the canvas was hidden, one of its elements covered the
    // point at each tap.
    EXPECT_EQ(starter->runs, 1);
}

TEST_F(PointerTest, ButtonScaledToNothingTakesNoTouch) {
    int clicks = 0;
    Button& b = MakeButton("Next", hud->transform(), {0, 0}, {300, 150}, &clicks);
    // At zero scale the button has no area, so it is missed even by a tap on its own centre, and
    // the touch counts for the game.
    b.transform().SetLocalScale({0, 0, 0});  // about to pop in
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(starter->runs, 1);
}

TEST_F(PointerTest, ClickActionsListCanBeClearedAndRefilled) {
    int old = 0, fresh = 0;
    Button& b = MakeButton("Cell", hud->transform(), {0, 0}, {200, 200}, &old);
    // MakeButton's own counter is a listener in this list too, so clearing removes it and old
    // stays 0.
    b.onClick.RemoveAllListeners();
    b.onClick.AddListener([&] { ++fresh; });
    Tap({540, 960});
    EXPECT_EQ(old, 0);
    EXPECT_EQ(fresh, 1);
}

TEST_F(PointerTest, PressedLookTintsTheTargetWhileTheFingerIsDown) {
    Button& b = MakeButton("B", hud->transform(), {0, 0}, {200, 200}, nullptr);
    Graphic* g = b.targetGraphic.get();
    ASSERT_NE(g, nullptr);
    Fingers().FingerDown(0, {540, 960});
    Step();
    EXPECT_TRUE(b.IsPressed());
    EXPECT_EQ(g->tint, b.pressedColor);
    Fingers().FingerUp(0, {540, 960});
    Step();
    EXPECT_EQ(g->tint, b.normalColor);
    b.interactable = false;
    // No finger is involved here: a frame alone brings the tint in line with interactable.
    Step();
    EXPECT_EQ(g->tint, b.disabledColor);
}

// A menu controller whose method the button's file actions call.
class MenuProbe : public Behaviour {
    ENGINE_TYPE(MenuProbe);

public:
    int opened = 0;
    // Starts at -1, which no action in these tests passes, so the 2 seen later can only come from
    // the call.
    int lastTab = -1;
    void OpenShop() { ++opened; }
    void OnTabChange(int idx) { lastTab = idx; }
};
// Files refer to components and methods by these strings. A method left out here cannot be named
// in a click action, as the CloseShop test shows.
ENGINE_REGISTER_COMPONENT(MenuProbe, "MenuProbe") {
    type.Method("OpenShop", &MenuProbe::OpenShop).Method("OnTabChange", &MenuProbe::OnTabChange);
}

TEST_F(PointerTest, ClickActionsWrittenInATemplateCallTheirMethods) {
    TempResources res;
    // The file has to be written before Load asks for it. Its button lists two actions, which one
    // tap must run both, the second with the argument 2.
    res.Write("Menu.json", R"({"type": "Template", "root": {"name": "Menu",
        "components": [{"type": "MenuProbe"}, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
        "children": [{"name": "ShopButton", "components": [
            {"type": "RectTransform", "sizeDelta": [300, 150]},
            {"type": "Image", "color": [1, 0.5, 0, 1]},
            {"type": "Button", "onClick": [
                {"target": "", "component": "MenuProbe", "method": "OpenShop"},
                {"target": "", "component": "MenuProbe", "method": "OnTabChange", "argument": 2}]}]}]}})");
    const Template* t = Resources::Load<Template>("Menu");
    ASSERT_NE(t, nullptr);
    // Placed under the canvas, with a root stretched over it, so the button sits at the screen's
    // centre where the tap lands.
    MenuProbe* menu = Instantiate<MenuProbe>(*t, &hud->transform());
    ASSERT_NE(menu, nullptr);
    Tap({540, 960});
    EXPECT_EQ(menu->opened, 1);
    EXPECT_EQ(menu->lastTab, 2);
    EXPECT_EQ(starter->runs, 0);
}

TEST_F(PointerTest, ActionNamingAnUnknownMethodIsRefusedWithItsPlace) {
    TempResources res;
    res.Write("Bad.json", R"({"type": "Template", "root": {"name": "Bad", "components": [{"type": "MenuProbe"},
        {"type": "Button", "onClick": [{"target": "", "component": "MenuProbe", "method": "CloseShop"}]}]}})");
    // The mistake must surface on loading, not at the first tap. If Load returns normally, FAIL
    // ends the test; otherwise the message has to give both the unknown method and its position in
    // the list.
    try {
        Resources::Load<Template>("Bad");
        FAIL() << "the template was accepted";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("CloseShop"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("onClick[0]"), std::string::npos) << e.what();
    }
}
