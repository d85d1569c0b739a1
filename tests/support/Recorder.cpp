/*
 * Registers the component with its settable fields; the updates counter is not among them.
 */
#include "support/Recorder.h"

namespace testing_support {
ENGINE_REGISTER_COMPONENT(Recorder, "Recorder") {
    type.Field("label", &Recorder::label)
        .Field("logUpdates", &Recorder::logUpdates)
        .Field("other", &Recorder::other)
        .Field("target", &Recorder::target)
        .Field("object", &Recorder::object);
}
}  // namespace testing_support
