/*
 * Drives the rating dialog through its stars, submit button and Close, then checks the two answers
 * it stores: a rated mark and a count of dismissals. Store pages go to a recording service, so the
 * tests read which address was asked for. A dialog serves one answer, hence the Step after it and
 * a new Offer for the next try. ReadBack reloads the preferences before many checks, as a value
 * that was set but not saved would otherwise pass.
 */
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/platform/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "support/EngineTest.h"
#include "ui/InfoPopup.h"
#include "ui/rate/RateDialog.h"
#include "ui/rate/StoreUltils.h"

using engine::PlayerPrefs;
using Tessaly::StoreName;
using Tessaly::StoreUltils;
using Tessaly::RateApp::RateDialog;

namespace {

// Starts each test with no stored answers, a fresh recorder and the identifier that leads to
// Google Play. dialogLayer points into the canvas made in SetUp and owns nothing.
class RateDialogTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::DeleteAll();
        engine::Application::SetServices(std::make_unique<engine::platform::RecordingServices>());
        engine::Application::SetIdentifier("com.tessaly.pendlow");
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        dialogLayer = &canvas->transform();
    }
    // The shipped dialog, shown as the HUD shows it.
    RateDialog* Offer() {
        RateDialog* d = RateDialog::Create(dialogLayer);
        // EXPECT with a return of its own, as a GoogleTest ASSERT can't be used in a function that
        // returns a value.
        EXPECT_NE(d, nullptr);
        if (!d) return nullptr;
        EXPECT_FALSE(d->gameObject().ActiveSelf());
        d->Show();
        return d;
    }
    const std::vector<std::string>& Opened() { return engine::Application::recorder()->openedUrls; }
    static int Rated() { return PlayerPrefs::GetInt(RateDialog::KEY_RATED); }
    static int Dismissals() { return PlayerPrefs::GetInt(RateDialog::KEY_RATE_IRGONE_COUNT); }
    // What a later session would read from the preference file.
    static void ReadBack() { PlayerPrefs::Reload(); }

    engine::Transform* dialogLayer = nullptr;
};

}  // namespace

TEST_F(RateDialogTest, TenDismissalsAreCountedThenTheEleventhMarksRated) {
    auto offer = [this] {
        RateDialog* d = Offer();
        // The limit is a field of the dialog, so each new one needs it set again.
        if (d) d->maxIrgoneNumber = 10;  // the dialog's own default; the shipped one asks fewer times
        return d;
    };
    for (int i = 0; i < 10; ++i) {
        RateDialog* d = offer();
        ASSERT_NE(d, nullptr);
        d->Close();
        Step();
    }
    ReadBack();
    EXPECT_EQ(Dismissals(), 10);
    EXPECT_EQ(Rated(), 0);
    EXPECT_FALSE(RateDialog::RateAvaiable());
    // With the count already at the limit of 10, this Close writes the rated mark instead of an
    // eleventh count. RateAvaiable turns true along with that mark.
    offer()->Close();
    Step();
    ReadBack();
    EXPECT_EQ(Dismissals(), 10);
    EXPECT_EQ(Rated(), 1);
    EXPECT_TRUE(RateDialog::RateAvaiable());
    EXPECT_TRUE(Opened().empty());
}

TEST_F(RateDialogTest, SubmittingNeedsAStarAndAReStarReplacesTheEarlierPick) {
    RateDialog* d = Offer();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->submitButton->interactable);
    d->submitButton->Press();  // not yet: no star picked
    Step();
    ASSERT_TRUE(d->gameObject().ActiveSelf());
    EXPECT_EQ(Dismissals(), 0);

    d->starArray[3]->gameObject().GetComponent<engine::Button>()->Press();
    // Star indexes start at 0: index 3 is a rating of four, and index 1 then lowers it to two.
    // Stars 0 and 1 stay lit while 2 and 3 go back to the normal sprite.
    d->starArray[1]->gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(d->StarNumber(), 2);
    int lit = 0;
    for (const auto& star : d->starArray) lit += star->sprite == d->activeSprite ? 1 : 0;
    EXPECT_EQ(lit, 2);
    EXPECT_EQ(d->starArray[2]->sprite, d->normalSprite);
    EXPECT_EQ(d->starArray[3]->sprite, d->normalSprite);

    engine::Ref<RateDialog> ref(d);
    d->submitButton->Press();  // two stars: a dismissal, and the dialog goes
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Dismissals(), 1);
    EXPECT_TRUE(Opened().empty());
}

TEST_F(RateDialogTest, ThresholdDecidesWhichRatingsOpenTheStore) {
    struct Case {
        int threshold;
        int stars;
        bool opens;
    };
    // A rating has to be above the threshold: with 3, three stars count as a dismissal and four
    // open the store. A threshold of 0 still holds back one star but lets two through, as 1 would,
    // and 7 is out of reach for five stars.
    for (auto c : {Case{3, 3, false}, Case{3, 4, true}, Case{0, 1, false}, Case{0, 2, true}, Case{7, 5, false},
                   Case{-4, 2, true}}) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << ", " << c.stars << " stars");
        // The cases share one fixture, so both the stored answers and the recorded addresses are
        // emptied; otherwise one case's counts would run into the next.
        PlayerPrefs::DeleteAll();
        engine::Application::recorder()->openedUrls.clear();
        RateDialog* d = Offer();
        ASSERT_NE(d, nullptr);
        d->minStarToOpenStore = c.threshold;
        d->StarClicked(c.stars - 1);
        d->submitButton->Press();
        Step();
        ReadBack();
        EXPECT_EQ(Opened().size(), c.opens ? 1u : 0u);
        EXPECT_EQ(Rated(), c.opens ? 1 : 0);
        EXPECT_EQ(Dismissals(), c.opens ? 0 : 1);
    }
}

TEST_F(RateDialogTest, HighRatingOpensTheStorePageOfTheBuild) {
    struct Case {
        std::string identifier;
        std::string page;  // empty: no page for that store
    };
    for (const auto& c : {
             Case{"com.tessaly.pendlow", "https://play.google.com/store/apps/details?id=com.tessaly.pendlow"},
             Case{"com.tessaly.pendlow.gs",
                  "https://apps.samsung.com/appquery/AppRating.as?appId=com.tessaly.pendlow.gs"},
             Case{"com.tessaly.pendlow.huawei", ""},
             Case{"com.tessaly.pendlow.qooapp ", ""},
             // Whatever the identifier holds stays inside the query's value.
             Case{"com.x&id=evil#frag", "https://play.google.com/store/apps/details?id=com.x%26id%3Devil%23frag"},
         }) {
        SCOPED_TRACE(c.identifier);
        PlayerPrefs::DeleteAll();
        engine::Application::recorder()->openedUrls.clear();
        engine::Application::SetIdentifier(c.identifier);
        RateDialog* d = Offer();
        ASSERT_NE(d, nullptr);
        d->StarClicked(4);
        d->submitButton->Press();
        Step();
        if (c.page.empty()) {
            EXPECT_TRUE(Opened().empty());
            EXPECT_EQ(Rated(), 0);
            EXPECT_EQ(Dismissals(), 0);  // a store without a page records nothing
        } else {
            ASSERT_EQ(Opened().size(), 1u);
            EXPECT_EQ(Opened()[0], c.page);
            EXPECT_EQ(Rated(), 1);
        }
    }
}

// The order of the checks decides, not the order within the identifier: with both ".gs" and
// ".huawei" present, either way round, the result is GalaxyStore. The trailing space is part of
// the QooApp suffix, so the same name without it matches nothing and falls back to GooglePlay.
TEST(StoreUltils, FirstSuffixFoundNamesTheStore) {
    struct Case {
        const char* identifier;
        StoreName store;
    };
    for (auto c : {Case{"com.tessaly.pendlow", StoreName::GooglePlay},
                   Case{"com.tessaly.pendlow.huawei.gs", StoreName::GalaxyStore},
                   Case{"com.tessaly.pendlow.gs.huawei", StoreName::GalaxyStore},
                   Case{"com.tessaly.pendlow.huawei", StoreName::Huawei},
                   Case{"com.tessaly.pendlow.unity.migc", StoreName::MiGetApp},
                   Case{"com.tessaly.pendlow.qooapp ", StoreName::QooApp},
                   Case{"com.tessaly.pendlow.qooapp", StoreName::GooglePlay}}) {
        EXPECT_EQ(StoreUltils::GetAppStore(c.identifier), c.store) << c.identifier;
    }
}

// The offer reads what the player answered: every tenth level once as it is reached (its retries
// and a restart on it are not), never again once a rating opened the store, nor after the
// shipped dialog has been dismissed three times.
TEST_F(RateDialogTest, OfferedOnReachingATenthLevelUntilRatedOrDismissedAFewTimes) {
    struct Case {
        int level;
        bool offered;
    };
    // OfferOnLevel remembers the level it offered, so the cases depend on their order: 10 is
    // offered once and then refused. Level 0 is refused although it divides by ten.
    for (const Case c : {Case{9, false}, Case{10, true}, Case{10, false}, Case{11, false}, Case{0, false},
                         Case{20, true}, Case{20, false}})
        EXPECT_EQ(RateDialog::OfferOnLevel(c.level), c.offered) << "level " << c.level;
    ReadBack();
    EXPECT_FALSE(RateDialog::OfferOnLevel(20)) << "a restart on the same level";

    PlayerPrefs::DeleteAll();
    int offers = 0;
    // Ten levels are reached but only three offers come: the third Close leaves the rated mark, as
    // the eleventh does with a limit of ten.
    for (int level = 10; level <= 100; level += 10) {
        if (!RateDialog::OfferOnLevel(level)) continue;
        ++offers;
        Offer()->Close();
        Step();
    }
    EXPECT_EQ(offers, 3);
    EXPECT_EQ(Rated(), 1);

    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(RateDialog::OfferOnLevel(10));
    RateDialog* d = Offer();
    d->StarClicked(4);
    d->submitButton->Press();
    Step();
    ASSERT_EQ(Opened().size(), 1u);
    ReadBack();
    for (int level = 20; level <= 100; level += 10) EXPECT_FALSE(RateDialog::OfferOnLevel(level)) << level;
}

TEST_F(RateDialogTest, ARatingIsThankedAndADismissalIsNot) {
    auto thanks = [this] {
        std::vector<Tessaly::RateApp::InfoPopup*> popups;
        dialogLayer->gameObject().GetComponentsInChildren(popups);
        return popups;
    };
    Offer()->Close();
    Step();
    EXPECT_TRUE(thanks().empty());
    // Two stars are stored as a dismissal and five open the store, yet both are thanked: the popup
    // follows a submitted rating, not the store. Pressing its button removes it, so the second
    // round finds only its own.
    for (int stars : {2, 5}) {
        RateDialog* d = Offer();
        d->StarClicked(stars - 1);
        d->submitButton->Press();
        Step();
        auto shown = thanks();
        ASSERT_EQ(shown.size(), 1u) << stars << " stars";
        EXPECT_TRUE(shown[0]->gameObject().ActiveInHierarchy());
        EXPECT_EQ(shown[0]->title->Term(), "h_rate_thanks");
        EXPECT_EQ(shown[0]->message->Term(), "m_rate_thanks");
        shown[0]->button->Press();
        Step();
        EXPECT_TRUE(thanks().empty());
    }
}
