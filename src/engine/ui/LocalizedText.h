#pragma once
// A text label whose words come from the term tables: it shows its term's text, with its named
// parameters filled in, on the Text of its own object, and shows it again at once when the term,
// a parameter or the language changes. The result screen's multiplier reads "x{PARAM}" with
// SetParameterValue("PARAM", "5").
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Localization.h"

namespace engine {

class LocalizedText : public Behaviour {
    ENGINE_TYPE(LocalizedText);

public:
    const std::string& Term() const { return term_; }
    void SetTerm(std::string term);
    /// Sets (or adds) a named parameter and refreshes the text.
    void SetParameterValue(const std::string& name, std::string value);
    /// The parameter's value; empty when it was never set.
    std::string GetParameterValue(const std::string& name) const;
    /// Writes the term's text, parameters filled in, to the Text on this object.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    std::string term_;
    Localization::Parameters parameters_;
    ListenerHandle languageListener_;
};

}  // namespace engine
