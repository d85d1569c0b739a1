/*
 * Keeps the label on the same object showing a translated term. Setting the term or a parameter,
 * waking, enabling and a language change all end in Refresh, which rebuilds the whole text from
 * the stored term and parameters. The language subscription lasts from OnEnable until OnDisable or
 * OnDestroy.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::SetTerm(std::string term) {
    term_ = std::move(term);
    Refresh();
}

void LocalizedText::SetParameterValue(const std::string& name, std::string value) {
    for (auto& [n, v] : parameters_)
        if (n == name) {
            v = std::move(value);
            Refresh();
            return;
        }
    parameters_.emplace_back(name, std::move(value));
    Refresh();
}

std::string LocalizedText::GetParameterValue(const std::string& name) const {
    for (const auto& [n, v] : parameters_)
        if (n == name) return v;
    return {};
}

void LocalizedText::Refresh() {
    // No term yet: the label keeps what the layout wrote on it.
    if (term_.empty()) return;
    if (Text* label = GetComponent<Text>())
        label->text = Localization::ApplyParameters(Localization::GetTranslation(term_), parameters_);
}

void LocalizedText::Awake() { Refresh(); }

void LocalizedText::OnEnable() {
    // Drops any earlier subscription first, so that enabling twice does not leave two listeners.
    Unsubscribe();
    // Held by handle: a runtime torn down without OnDisable leaves a listener that does nothing.
    languageListener_ = Localization::OnLanguageChanged().AddListener([self = Ref<LocalizedText>(this)] {
        if (self) self->Refresh();
    });
    // Catches up with a language change made while the component was not listening.
    Refresh();
}

void LocalizedText::OnDisable() { Unsubscribe(); }
void LocalizedText::OnDestroy() { Unsubscribe(); }

void LocalizedText::Unsubscribe() {
    if (languageListener_) Localization::OnLanguageChanged().RemoveListener(languageListener_);
    // Clearing the handle makes a second call harmless, as when OnDestroy follows OnDisable.
    languageListener_ = {};
}

ENGINE_REGISTER_COMPONENT(LocalizedText, "LocalizedText") {
    type.Field("term", &LocalizedText::term_).Method("SetTerm", &LocalizedText::SetTerm);
}

}  // namespace engine
