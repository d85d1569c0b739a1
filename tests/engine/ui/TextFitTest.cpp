// A label that shrinks to fit: the largest size up to its own at which its lines fit the box's
// width and height, never under its smallest size; a label that may not shrink keeps its size.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "support/UiTest.h"

using namespace engine;

class TextFitTest : public testing_support::UiTest {
protected:
    Text& Label(Vector2 box) {
        Canvas& canvas = MakeCanvas();
        RectTransform& r = Element("Label", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, box);
        Text* t = r.gameObject().AddComponent<Text>();
        t->fontSize = 48;
        t->bestFit = true;
        t->minFontSize = 20;
        return *t;
    }
};

TEST_F(TextFitTest, ALabelShrinksToItsBoxAndGrowsBackWhenTheWordsAllowIt) {
    Text& t = Label({400, 70});
    struct Case {
        const char* text;
        bool shrinks;  // below 48
        bool fits;     // inside the box
    };
    for (Case c : {Case{"Next", false, true}, Case{"Überspringen Überspringen", true, true},
                   Case{"Two\nlines", true, true},  // too tall at 48 for a 70-unit box
                   Case{"Fortschritt kann nicht gespeichert werden: kein Platz mehr auf dem Gerät", true, false},
                   Case{"Next", false, true}}) {
        t.text = c.text;
        const int size = t.AppliedFontSize();
        EXPECT_EQ(size < 48, c.shrinks) << c.text << " at " << size;
        EXPECT_GE(size, 20) << c.text;
        EXPECT_EQ(t.PreferredWidth() <= 400 && t.PreferredHeight() <= 70, c.fits) << c.text << " at " << size;
        if (c.shrinks && c.fits) {
            // The largest size that fits: one more would not.
            t.fontSize = size + 1;
            t.bestFit = false;
            EXPECT_TRUE(t.PreferredWidth() > 400 || t.PreferredHeight() > 70) << c.text;
            t.fontSize = 48;
            t.bestFit = true;
        }
    }
    // A wider box gives the same words their size back; a label that may not shrink overflows.
    t.text = "Überspringen Überspringen";
    RectTransform::Of(t.gameObject()).SetSizeDelta({1000, 70});
    Step();
    EXPECT_EQ(t.AppliedFontSize(), 48);
    RectTransform::Of(t.gameObject()).SetSizeDelta({200, 70});
    Step();
    t.bestFit = false;
    EXPECT_EQ(t.AppliedFontSize(), 48);
    EXPECT_GT(t.PreferredWidth(), 200);
}
