/*
 * Turns each report into a single SDK event, using the SDK's own event names where the code refers
 * to them and the header's three strings for the rest. Level start, failure and completion share
 * one level parameter, so the events of a level can be matched.
 */
#include "services/FirebaseAnalytics.h"

#include "engine/sdk/LocalAnalyticsSdk.h"

using Sdk = engine::LocalAnalyticsSdk;

void FirebaseAnalytics::GameplayStarted() { Sdk::LogEvent(EventGameStart); }

// The braces widen int to int64_t without narrowing.
void FirebaseAnalytics::LevelStarted(int levelId) { Sdk::LogEvent(Sdk::EventLevelStart, {{Sdk::ParamLevel, int64_t{levelId}}}); }

void FirebaseAnalytics::LevelFailed(int levelID) { Sdk::LogEvent(EventLevelFail, {{Sdk::ParamLevel, int64_t{levelID}}}); }

void FirebaseAnalytics::LevelCompleted(int levelID) { Sdk::LogEvent(Sdk::EventLevelEnd, {{Sdk::ParamLevel, int64_t{levelID}}}); }

void FirebaseAnalytics::SuggestedRewardedAd(const std::string& rewardedAdName) {
    // The facade's request name, such as "Skip_Level_Reward", becomes the ad unit name.
    Sdk::LogEvent(Sdk::EventAdImpression, {{Sdk::ParamAdUnitName, rewardedAdName}});
}

void FirebaseAnalytics::ViewItem(const std::string& type, const std::string& id) {
    Sdk::LogEvent(Sdk::EventViewItem, {{Sdk::ParamItemCategory, type}, {Sdk::ParamItemId, id}});
}

void FirebaseAnalytics::BuyItem(const std::string& type, const std::string& id) {
    Sdk::LogEvent(EventBuyItem, {{Sdk::ParamItemCategory, type}, {Sdk::ParamItemId, id}});
}
